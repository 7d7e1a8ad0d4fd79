#include "RecordTable.h"

#include "RecordDoubts.h"
#include "ResultCells.h"

#include <QStandardItem>

#include <array>
#include <string_view>

namespace editor::results {

namespace {

// Numbers stand right-aligned, so their digits line up.
QStandardItem* Cell(const QString& text, const QVariant& sortKey)
{
    auto* item = new QStandardItem(text);
    item->setData(sortKey, SortRole);
    item->setEditable(false);
    if (sortKey.typeId() == QMetaType::Int || sortKey.typeId() == QMetaType::Double)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QStandardItem* TextCell(const std::string& text) { return Cell(Text(text), Text(text)); }

// What a row of the table is made of: a record, the name of its file, by
// which records of the same second keep one order, and the reasons to doubt it.
struct RowSource {
    const journal::ResultRecord& record;
    const QString& fileName;
    const std::vector<std::string>& doubts;
};

// Whether the window shows `text` only through VisibleText.
QStandardItem* NameCell(const std::string& text) { return Cell(Shown(text), Shown(text)); }

// A column of the table of records. A new column is one more line of
// TableColumns.
struct TableColumn {
    std::string_view title;
    QStandardItem* (*cell)(const RowSource& row);
    // A text column, cut when the columns do not fit rather than push the
    // last ones out of view.
    bool givesWay = false;
    // Hidden until the teacher shows it through the titles' context menu:
    // fourteen columns do not fit a 1024 pixel screen.
    bool hiddenAtFirst = false;
};

constexpr std::array<TableColumn, ColumnCount> TableColumns = {{
    {"Дата",
     [](const RowSource& row) {
         return Cell(Text(row.record.date), Text(journal::SortableStamp(row.record)) + QLatin1Char('|') + row.fileName);
     }},
    {"Время",
     [](const RowSource& row) {
         return Cell(Text(row.record.time), Text(row.record.time) + QLatin1Char('|')
                                                + Text(journal::SortableStamp(row.record)) + QLatin1Char('|')
                                                + row.fileName);
     }},
    {"Ученик", [](const RowSource& row) { return NameCell(row.record.student); }, true},
    {"Компьютер", [](const RowSource& row) { return NameCell(row.record.computer); }, true, true},
    {"Файл задания", [](const RowSource& row) { return NameCell(row.record.taskFile); }, true},
    {"Вид", [](const RowSource& row) { return TextCell(row.record.kind); }, true, true},
    {"Вопросов", [](const RowSource& row) { return Cell(Text(row.record.questions), std::stoi(row.record.questions)); }},
    {"Верно", [](const RowSource& row) { return Cell(Text(row.record.correct), std::stoi(row.record.correct)); }},
    {"Процент",
     [](const RowSource& row) {
         const double percentage = journal::ParsePercentage(row.record.percentage).value_or(0);
         return Cell(PercentageText(percentage), percentage);
     }},
    {"Оценка", [](const RowSource& row) { return TextCell(row.record.grade); }},
    // A record from before the time was kept shows none and sorts first.
    {"Время, с",
     [](const RowSource& row) {
         const auto& seconds = row.record.seconds;
         return Cell(seconds ? QString::number(*seconds) : QString(), seconds.value_or(-1));
     }},
    {"Работа",
     [](const RowSource& row) { return TextCell(std::string(journal::RunStateName(row.record.state))); }},
    // Beside the reasons, which may name the file's owner.
    {"Пользователь", [](const RowSource& row) { return NameCell(row.record.user); }, true},
    // The reasons to doubt the record, empty for none; the whole text as the
    // cell's tip and in the line under the table.
    {"Проверка",
     [](const RowSource& row) {
         QStandardItem* cell = Cell(DoubtsText(row.doubts), DoubtsText(row.doubts));
         cell->setToolTip(DoubtsText(row.doubts));
         return cell;
     },
     true},
}};

constexpr int ColumnNamed(std::string_view title)
{
    for (std::size_t column = 0; column < TableColumns.size(); ++column)
        if (TableColumns[column].title == title)
            return int(column);
    throw "no such column";
}

static_assert(DateColumn == ColumnNamed("Дата"));
static_assert(TaskFileColumn == ColumnNamed("Файл задания"));
static_assert(CheckColumn == ColumnNamed("Проверка"));

}  // namespace

QStringList ColumnTitles()
{
    QStringList titles;
    for (const TableColumn& column : TableColumns)
        titles << Text(column.title);
    return titles;
}

bool GivesWay(int column) { return TableColumns[std::size_t(column)].givesWay; }

bool HiddenAtFirst(int column) { return TableColumns[std::size_t(column)].hiddenAtFirst; }

QList<QStandardItem*> Row(const journal::ResultRecord& record, const QString& fileName,
                          const std::vector<std::string>& doubts, int index)
{
    QList<QStandardItem*> row;
    for (const TableColumn& column : TableColumns)
        row << column.cell({record, fileName, doubts});
    row[DateColumn]->setData(index, RecordRole);
    return row;
}

}  // namespace editor::results
