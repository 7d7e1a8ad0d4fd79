/*
 * Reads a folder of result records and shows them as a table that can be sorted, filtered by task
 * file, averaged and saved as CSV. The records stay in records_ in file name order; table_ holds
 * one row for each, and shown_ sorts and filters those rows for the view without moving them. Each
 * row carries its index in records_, and ShownRecords follows these back from the visible rows, so
 * the summary and the saved file both match what is on screen. LoadFolder must fill records, table
 * and filter in that order.
 */
#include "Unit10.h"

#include "Conversions.h"
#include "EditorProgram.h"
#include "ErrorBox.h"
#include "Look.h"
#include "TaskFileWriter.h"
#include "Unit1.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// The values are used as column numbers, so their order must match ColumnTitles and the cells
// built in Row().
enum Column { Date, Time, Student, Computer, TaskFile, Kind, Questions, Correct, Percentage, Grade };

const QStringList ColumnTitles = {
    QStringLiteral("Дата"),     QStringLiteral("Время"),         QStringLiteral("Ученик"),
    QStringLiteral("Компьютер"), QStringLiteral("Файл задания"), QStringLiteral("Вид"),
    QStringLiteral("Вопросов"), QStringLiteral("Верно"),         QStringLiteral("Процент"),
    QStringLiteral("Оценка")};

// Holds the value a cell sorts by, apart from the text it shows.
constexpr int SortRole = Qt::UserRole;
// Holds the row's index in records_; only the Date cell has it.
constexpr int RecordRole = Qt::UserRole + 1;

// A record is a few kilobytes at most; a bigger file is not one and is not read.
constexpr qint64 LargestRecordFile = 16 * 1024 * 1024;

const char* const TableFilter = "Таблица CSV (*.csv)|*.csv";

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Numbers stand right-aligned, so their digits line up.
QStandardItem* Cell(const QString& text, const QVariant& sortKey)
{
    auto* item = new QStandardItem(text);
    // A numeric key sorts by value: 9 comes before 10, where as text "10" would come first.
    item->setData(sortKey, SortRole);
    // An edit in the table would not reach records_, from which the average and the saved file are
    // made.
    item->setEditable(false);
    if (sortKey.typeId() == QMetaType::Int || sortKey.typeId() == QMetaType::Double)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Records of the same second keep one order: their file names tell them apart.
QList<QStandardItem*> Row(const taskfile::ResultRecord& record, const QString& fileName, int index)
{
    const QString stamp = Text(taskfile::SortableStamp(record));
    // The date sorts by the full stamp, then the file name. The time sorts by time of day first,
    // so records made at the same time on different days fall back on the stamp. std::stoi throws
    // on text that does not begin with a number, so both counts must be numeric by now; a
    // percentage that cannot be parsed sorts as 0.
    QList<QStandardItem*> row = {
        Cell(Text(record.date), stamp + QLatin1Char('|') + fileName),
        Cell(Text(record.time), Text(record.time) + QLatin1Char('|') + stamp + QLatin1Char('|') + fileName),
        Cell(Text(record.student), Text(record.student)),
        Cell(Text(record.computer), Text(record.computer)),
        Cell(Text(record.taskFile), Text(record.taskFile)),
        Cell(Text(record.kind), Text(record.kind)),
        Cell(Text(record.questions), std::stoi(record.questions)),
        Cell(Text(record.correct), std::stoi(record.correct)),
        Cell(Text(record.percentage), taskfile::ParsePercentage(record.percentage).value_or(0)),
        Cell(Text(record.grade), Text(record.grade))};
    row[Date]->setData(index, RecordRole);
    return row;
}

std::optional<taskfile::ResultRecord> ReadRecordFile(const QString& path)
{
    QFile file(path);
    // The size is checked before anything is read into memory; a file of exactly the limit still
    // passes. Too large, unreadable and unparsable files all give nullopt, and ReadRecords counts
    // them alike as skipped.
    if (file.size() > LargestRecordFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return taskfile::ParseResultRecord(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

TForm10::TForm10(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Результаты"));
    SetColor(QColor(230, 240, 255));
    resize(960, 540);

    Label1 = new QLabel(QStringLiteral("Файл задания"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setAccessibleName(Label1->text());
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Label1->setBuddy(ComboBox1);

    table_ = new QStandardItemModel(this);
    shown_ = new QSortFilterProxyModel(this);
    // The view sees only the proxy, so a row number in the grid is not a row number in table_ or
    // records_.
    shown_->setSourceModel(table_);
    shown_->setSortRole(SortRole);
    shown_->setSortLocaleAware(true);
    shown_->setFilterKeyColumn(TaskFile);
    StringGrid1 = new QTableView(this);
    StringGrid1->setModel(shown_);
    StringGrid1->setAccessibleName(QStringLiteral("Результаты"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setSortingEnabled(true);

    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    Button1 = MakeButton(QStringLiteral("Сохранить таблицу…"), this);
    Button2 = MakeButton(QStringLiteral("Закрыть"), this);
    SaveDialog1.Filter = QString::fromUtf8(TableFilter);
    SaveDialog1.DefaultExt = QStringLiteral("csv");

    auto* filter = new QHBoxLayout;
    filter->addWidget(Label1);
    filter->addWidget(ComboBox1);
    filter->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(StringGrid1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            platform::Handler(this, &TForm10::ComboBox1Change));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button2Click));
}

void TForm10::LoadFolder(const QString& folder)
{
    ReadRecords(folder);
    FillTable();
    FillFilter();
}

// Hidden files are left out: a record being saved is a hidden file until
// the save is done.
void TForm10::ReadRecords(const QString& folder)
{
    // Each load replaces the last one. The two lists are cleared and grown together, because
    // FillTable pairs them by index.
    records_.clear();
    fileNamesOfRecords_.clear();
    skipped_ = 0;
    // Subfolders are not listed, so they do not count as skipped; a folder that cannot be read
    // gives an empty list.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (auto record = ReadRecordFile(file.filePath())) {
            records_.push_back(std::move(*record));
            fileNamesOfRecords_.push_back(file.fileName());
        } else {
            ++skipped_;
        }
    }
}

void TForm10::FillTable()
{
    StringGrid1->setSortingEnabled(false);
    // Clearing the model removes its header too, so the titles are set again on each load.
    table_->clear();
    table_->setHorizontalHeaderLabels(ColumnTitles);
    for (std::size_t i = 0; i < records_.size(); ++i)
        table_->appendRow(Row(records_[i], fileNamesOfRecords_[i], int(i)));
    StringGrid1->setSortingEnabled(true);
    // Turning sorting on sorts at once by whichever column the header last marked. Coming after
    // it, this call makes each load start by date.
    StringGrid1->sortByColumn(Date, Qt::AscendingOrder);
    StringGrid1->resizeColumnsToContents();
}

// Starts at "Все", which also writes the summary line.
void TForm10::FillFilter()
{
    QStringList names;
    for (const taskfile::ResultRecord& record : records_)
        names << Text(record.taskFile);
    // Three records for "a.zdn", "b.zdn" and "a.zdn" leave two names, so the box offers "Все",
    // "a.zdn" and "b.zdn".
    names.removeDuplicates();
    std::ranges::sort(names, [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    // Clearing and refilling the box changes its current index, which would run ComboBox1Change on
    // a half-filled list. With the signal blocked, the call at the end is what drops the filter of
    // the previous folder.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("Все"));
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
}

// Index 0 is every task file.
void TForm10::ComboBox1Change()
{
    // The index decides, not the text, so a task file that is itself named "Все" can still be
    // picked; -1, no choice, also shows all rows. An empty pattern matches every row. Otherwise
    // the name is escaped and anchored: the dot in "a.zdn" matches only a dot, and "a.zdn" does
    // not let "aa.zdn" through.
    if (ComboBox1->currentIndex() <= 0)
        shown_->setFilterRegularExpression(QString());
    else
        shown_->setFilterRegularExpression(
            QRegularExpression(QRegularExpression::anchoredPattern(
                QRegularExpression::escape(ComboBox1->currentText()))));
    ShowSummary();
}

// The pointers lead into records_ and hold only until the next ReadRecords.
std::vector<const taskfile::ResultRecord*> TForm10::ShownRecords() const
{
    std::vector<const taskfile::ResultRecord*> shown;
    for (int row = 0; row < shown_->rowCount(); ++row)
        shown.push_back(&records_[std::size_t(shown_->index(row, Date).data(RecordRole).toInt())]);
    return shown;
}

// The average of the percentages shown, to two decimals in the user's
// locale; a record written under another locale is read all the same.
void TForm10::ShowSummary()
{
    const auto shown = ShownRecords();
    QString average = QStringLiteral("—");
    // With no rows the dash stays, which avoids dividing by zero. For 50, 100 and 75.5 the sum is
    // 225.5, the mean 75.1666..., times 100 and rounded 7517, so 75.17 is shown. A percentage that
    // cannot be parsed adds 0 but still counts in the divisor.
    if (!shown.empty()) {
        double sum = 0;
        for (const taskfile::ResultRecord* record : shown)
            sum += taskfile::ParsePercentage(record->percentage).value_or(0);
        average = platform::FloatToStr(std::round(sum / double(shown.size()) * 100) / 100);
    }
    QString summary = QStringLiteral("Записей: %1, средний процент: %2").arg(shown.size()).arg(average);
    // Counted over the whole folder, so the number stays the same whatever the filter.
    if (skipped_ > 0)
        summary += QStringLiteral(", пропущено файлов: %1").arg(skipped_);
    Label2->setText(summary);
}

// The rows shown, in the order shown.
void TForm10::Button1Click()
{
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    // Whole records are copied from records_ and not rebuilt from the cell texts.
    std::vector<taskfile::ResultRecord> rows;
    for (const taskfile::ResultRecord* record : ShownRecords())
        rows.push_back(*record);
    taskfile::SaveFileSafely(QFile::encodeName(SaveDialog1.FileName).toStdString(),
                             taskfile::ResultTableBytes(rows));
}

void TForm10::Button2Click()
{
    hide();
    program_.Form1->show();
}

// Goes to program_.Close(), whereas "Закрыть" only hides this window and returns to Form1.
void TForm10::FormClose() { program_.Close(); }

}  // namespace editor
