/*
 * Turns stored texts and numbers into the strings cells show, and builds tables that can be
 * selected from but not edited. ReadOnlyTable gives a table with titles and no rows; SetRowTexts
 * fills a row the caller has already added.
 */
#include "ResultCells.h"

#include "Encoding.h"
#include "RecordChecks.h"
#include "ResultRecord.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>

#include <cmath>

namespace editor::results {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
QString Shown(const std::string& utf8) { return Text(journal::VisibleText(utf8)); }

QString PercentageText(double percentage)
{
    // Rounded to whole hundredths before it is formatted: 66.666 becomes 6667.
    return Text(journal::HundredthsText(std::llround(percentage * 100)));
}

QString CellText(std::string_view cp1251)
{
    constexpr qsizetype LongestCellText = 1000;
    QString text = platform::FromCp1251Cut(cp1251, LongestCellText);
    // A run of breaks becomes one space, so CR LF does not leave two. Static, so the pattern is
    // built once.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    return text.replace(lineBreaks, QStringLiteral(" "));
}

QTableWidget* ReadOnlyTable(const QString& name, const QStringList& titles, QWidget* parent)
{
    auto* table = new QTableWidget(0, int(titles.size()), parent);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(titles);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    return table;
}

void SetRowTexts(QTableWidget& table, int row, const QStringList& texts, const QList<Qt::Alignment>& alignments)
{
    // `alignments` needs an entry for each text. The table takes ownership of the cells.
    for (int column = 0; column < texts.size(); ++column) {
        auto* cell = new QTableWidgetItem(texts[column]);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setTextAlignment(alignments[column]);
        table.setItem(row, column, cell);
    }
}

}  // namespace editor::results
