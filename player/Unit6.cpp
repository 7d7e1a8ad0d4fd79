#include "Unit6.h"

#include "Encoding.h"
#include "ErrorBox.h"
#include "Form.h"
#include "PlayerFont.h"
#include "PlayerProgram.h"
#include "ReviewTable.h"
#include "VerbatimText.h"
#include "WrappingPlaces.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace player {

namespace {
// Row 0 is the header, which leaves rows 1 to 14 for questions, each written at the row of its
// question number.
constexpr int ReviewRows = 15;
constexpr int RowHeight = 26;
}

// The table draws a plain one-pixel frame, so the grid's size is known before
// the table exists.
constexpr int TableFrame = 1;

// cells_ takes its column count from the member columnWidths_, since the parameter has been moved
// from by then; this relies on columnWidths_ being declared before cells_.
TStringGrid::TStringGrid(std::vector<int> columnWidths, int rows, int rowHeight, QWidget* parent)
    : QWidget(parent),
      columnWidths_(std::move(columnWidths)),
      rows_(rows),
      rowHeight_(rowHeight),
      cells_(columnWidths_.size(), std::vector<QString>(static_cast<std::size_t>(rows)))
{
    int width = 2 * TableFrame;
    for (const int column : columnWidths_)
        width += column;
    // The review's columns of 182 and 195 with 15 rows of 26 give 379 by 392 pixels, frame
    // included. The scroll bars are off, so the size has to fit all rows and columns.
    setFixedSize(width, rows_ * rowHeight_ + 2 * TableFrame);
}

void TStringGrid::SetCell(int column, int row, const QString& text)
{
    // The row is a question number and may exceed the grid in a long run; without this check the
    // write would go outside cells_.
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= rows_)
        return;
    cells_[column][row] = text;
    if (table_)
        Publish(column, row);
}

void TStringGrid::SetTableName(const QString& name)
{
    tableName_ = name;
    if (table_)
        table_->setAccessibleName(name);
}

QTableWidgetItem* TStringGrid::item(int row, int column) const
{
    return table_ ? table_->item(row, column) : nullptr;
}

// Later showings find table_ set and keep the existing table, which SetCell has held up to date.
void TStringGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!table_)
        BuildTable();
}

void TStringGrid::BuildTable()
{
    table_ = new ReviewTable(rows_, ColumnCount(), this);
    table_->setAccessibleName(tableName_);
    table_->setTabKeyNavigation(false);
    table_->setGeometry(rect());
    table_->setFrameStyle(QFrame::Box | QFrame::Plain);
    table_->setLineWidth(TableFrame);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    for (int column = 0; column < ColumnCount(); ++column)
        table_->setColumnWidth(column, columnWidths_[column]);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(true);
    for (int column = 0; column < ColumnCount(); ++column)
        for (int row = 0; row < rows_; ++row)
            Publish(column, row);
    table_->show();
}

// A cell shows one line in its fixed column; a text that is longer, or has
// more lines, is shown whole (up to LongTextShownLimit) in the cell's tooltip.
void TStringGrid::Publish(int column, int row)
{
    const QString shown = DisplayText(platform::CutText(cells_[column][row], LongTextShownLimit));
    auto* cell = new QTableWidgetItem(shown);
    // The title row, fixed, takes no keyboard and no click.
    cell->setFlags(row == 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const int textMargin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
    if (shown.contains(QLatin1Char('\n'))
        || table_->fontMetrics().horizontalAdvance(shown) > columnWidths_[column] - 2 * textMargin)
        cell->setToolTip(WrappedToolTip(shown));
    if (row == 0)  // the fixed header row
        cell->setBackground(QColor(Qt::darkYellow));
    table_->setItem(row, column, cell);
}

TForm6::TForm6(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Ошибки"));
    SetColor(QColor(192, 192, 192));

    StringGrid1 = new TStringGrid({182, 195}, ReviewRows, RowHeight, this);
    StringGrid1->SetTableName(windowTitle());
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

// The run's rows are written as the window opens: until then no answer is
// in the grid.
void TForm6::FormShow()
{
    const std::vector<ReviewRow>& rows = program_.TaskRun.ReviewRows();
    for (int row = 1; row <= int(rows.size()) && row < StringGrid1->RowCount(); ++row) {
        StringGrid1->SetCell(0, row, rows[std::size_t(row - 1)].given);
        StringGrid1->SetCell(1, row, rows[std::size_t(row - 1)].correct);
    }
    StringGrid1->SetCell(0, 0, QStringLiteral("Ваш ответ"));
    StringGrid1->SetCell(1, 0, QStringLiteral("Правильный ответ"));
}

void TForm6::Button1Click() { program_.Close(); }

void TForm6::FormClose() { program_.Close(); }

}  // namespace player
