#include "Unit6.h"

#include "Display.h"
#include "ErrorBox.h"
#include "Form.h"
#include "PlayerProgram.h"
#include "TextPlaces.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ReviewRows = 15;
constexpr int RowHeight = 26;
}

TStringGrid::TStringGrid(int columns, int rows, QWidget* parent)
    : QTableWidget(rows, columns, parent), cells_(columns, std::vector<QString>(rows))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
}

void TStringGrid::SetCell(int column, int row, const QString& text)
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount())
        return;
    cells_[column][row] = text;
    if (published_)
        Publish(column, row);
}

// A cell shows one line in its fixed column; a text that is longer, or has
// more lines, is shown whole (up to LongTextShownLimit) in the cell's tooltip.
void TStringGrid::Publish(int column, int row)
{
    const QString shown = DisplayText(CutText(cells_[column][row], LongTextShownLimit));
    auto* cell = new QTableWidgetItem(shown);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    if (shown.contains(QLatin1Char('\n'))
        || fontMetrics().horizontalAdvance(shown) > columnWidth(column) - 2 * textMargin)
        cell->setToolTip(WrappedToolTip(shown));
    if (row == 0)  // the fixed header row
        cell->setBackground(QColor(Qt::darkYellow));
    setItem(row, column, cell);
}

void TStringGrid::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    if (published_)
        return;
    published_ = true;
    for (int column = 0; column < columnCount(); ++column)
        for (int row = 0; row < rowCount(); ++row)
            Publish(column, row);
}

TForm6::TForm6(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Ошибки"));
    SetColor(QColor(192, 192, 192));

    StringGrid1 = new TStringGrid(2, ReviewRows, this);
    StringGrid1->setColumnWidth(0, 182);
    StringGrid1->setColumnWidth(1, 195);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * StringGrid1->frameWidth();
    StringGrid1->setFixedSize(182 + 195 + frame, ReviewRows * RowHeight + frame);
    StringGrid1->setFont(BoldSerifFont(11));
    platform::SetTextColor(StringGrid1, QColor(Qt::cyan));  // aqua
    QPalette cells = StringGrid1->palette();
    cells.setColor(QPalette::Base, QColor(128, 128, 192));
    StringGrid1->setPalette(cells);

    Button1 = new QPushButton(QStringLiteral("Выход"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm6::Button1Click));
}

void TForm6::FormShow()
{
    StringGrid1->SetCell(0, 0, QStringLiteral("Ваш ответ"));
    StringGrid1->SetCell(1, 0, QStringLiteral("Правильный ответ"));
}

void TForm6::Button1Click() { program_.Close(); }

void TForm6::FormClose() { program_.Close(); }
