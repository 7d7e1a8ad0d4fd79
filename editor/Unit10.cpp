#include "Unit10.h"

#include "Conversions.h"
#include "EditorProgram.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "FileRead.h"
#include "Look.h"
#include "QuestionStats.h"
#include "TaskFileWriter.h"
#include "Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace editor {

namespace {

enum Column {
    Date, Time, Student, Computer, TaskFile, Kind, Questions, Correct, Percentage, Grade, Seconds,
    ColumnCount
};

const QStringList ColumnTitles = {
    QStringLiteral("Дата"),     QStringLiteral("Время"),         QStringLiteral("Ученик"),
    QStringLiteral("Компьютер"), QStringLiteral("Файл задания"), QStringLiteral("Вид"),
    QStringLiteral("Вопросов"), QStringLiteral("Верно"),         QStringLiteral("Процент"),
    QStringLiteral("Оценка"),   QStringLiteral("Время, с")};

// Ctrl+1 … Ctrl+9 and Ctrl+0: as many columns as there are digits.
constexpr int KeyedColumns = 10;

const QStringList QuestionTitles = {QStringLiteral("Вопрос"), QStringLiteral("Задан"),
                                    QStringLiteral("Верно"), QStringLiteral("Процент")};

constexpr int SortRole = Qt::UserRole;
constexpr int RecordRole = Qt::UserRole + 1;

const char* const TableFilter = "Таблица CSV (*.csv)|*.csv";

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Two decimals at most, in the user's locale, whichever locale wrote it.
QString PercentageText(double percentage)
{
    return platform::FloatToStr(std::round(percentage * 100) / 100);
}

// Screen readers read the caption without the mark of its Alt letter.
QPushButton* MarkedButton(const QString& caption, QWidget* parent)
{
    QPushButton* button = MakeButton(caption, parent);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

// Where a table is saved first: the user's documents, never the journal
// folder, where the table would sit among the records.
QString TableFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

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

// Records of the same second keep one order: their file names tell them apart.
QList<QStandardItem*> Row(const journal::ResultRecord& record, const QString& fileName, int index)
{
    const QString stamp = Text(journal::SortableStamp(record));
    const double percentage = journal::ParsePercentage(record.percentage).value_or(0);
    QList<QStandardItem*> row = {
        Cell(Text(record.date), stamp + QLatin1Char('|') + fileName),
        Cell(Text(record.time), Text(record.time) + QLatin1Char('|') + stamp + QLatin1Char('|') + fileName),
        Cell(Text(record.student), Text(record.student)),
        Cell(Text(record.computer), Text(record.computer)),
        Cell(Text(record.taskFile), Text(record.taskFile)),
        Cell(Text(record.kind), Text(record.kind)),
        Cell(Text(record.questions), std::stoi(record.questions)),
        Cell(Text(record.correct), std::stoi(record.correct)),
        Cell(PercentageText(percentage), percentage),
        Cell(Text(record.grade), Text(record.grade)),
        // A record from before the time was kept shows none and sorts first.
        Cell(record.seconds ? QString::number(*record.seconds) : QString(), record.seconds.value_or(-1))};
    row[Date]->setData(index, RecordRole);
    return row;
}

// Nothing for a file that is not a record, cannot be read as a regular file
// or is too large: a student may have put anything there under a record's
// name, a FIFO or a link to a device included.
std::optional<journal::ResultRecord> ReadRecordFile(const QString& path)
{
    try {
        return journal::ParseResultRecord(files::ReadRegularFile(
            platform::EncodeFileName(path).toStdString(), TForm10::LargestRecordFile, files::LastLink::Refuse));
    } catch (const files::EInOutError&) {
        return std::nullopt;
    }
}

// A table the teacher reads and moves through but never edits: one Tab stop,
// whole rows selected, columns named by `titles`.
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

// Row `row` of a read-only table: `texts`, each aligned as `alignments` says
// for its column.
void SetRowTexts(QTableWidget& table, int row, const QStringList& texts,
                 const QList<Qt::Alignment>& alignments)
{
    for (int column = 0; column < texts.size(); ++column) {
        auto* cell = new QTableWidgetItem(texts[column]);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setTextAlignment(alignments[column]);
        table.setItem(row, column, cell);
    }
}

}  // namespace

TAnswers::TAnswers(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    resize(460, 380);

    StringGrid1 = ReadOnlyTable(QStringLiteral("Ответы"),
                                {QStringLiteral("Вопрос"), QStringLiteral("Ответ"), QStringLiteral("Итог")}, this);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    Button1 = MakeButton(QStringLiteral("Закрыть"), this);
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TAnswers::Button1Click));
}

void TAnswers::ShowRecord(const journal::ResultRecord& record)
{
    setWindowTitle(Text(record.student) + QStringLiteral(" — ") + Text(record.taskFile));
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(int(record.results.size()));
    const std::vector<int> asked = journal::AskedQuestions(record);
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const journal::QuestionResult& result = record.results[std::size_t(row)];
        const QStringList texts = {QString::number(asked[std::size_t(row)]), Text(result.answer),
                                   result.correct ? QStringLiteral("+") : QStringLiteral("-")};
        SetRowTexts(*StringGrid1, row, texts,
                    {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter});
    }
    StringGrid1->resizeColumnsToContents();
    StringGrid1->setCurrentCell(0, 0);
    StringGrid1->scrollToTop();
    open();
    // As every window that opens, it takes the keyboard.
    activateWindow();
    StringGrid1->setFocus();
}

void TAnswers::Button1Click() { accept(); }

// Closed, it gives the keyboard back to the results window under it.
void TAnswers::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && parentWidget() && parentWidget()->isVisible())
        parentWidget()->activateWindow();
}

TForm10::TForm10(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Результаты"));
    SetColor(QColor(230, 240, 255));
    // Fits a 1024 pixel wide screen; narrower columns give way when needed.
    resize(1000, 560);

    Label1 = new QLabel(QStringLiteral("&Файл задания"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setAccessibleName(QStringLiteral("Файл задания"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Label1->setBuddy(ComboBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("По &вопросам"), this);
    CheckBox1->setAccessibleName(QStringLiteral("По вопросам"));
    CheckBox1->setToolTip(QStringLiteral("Сколько раз задан и сколько раз решён верно каждый вопрос "
                                         "выбранного файла задания, самые трудные сверху"));
    CheckBox1->setEnabled(false);

    table_ = new QStandardItemModel(this);
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(table_);
    shown_->setSortRole(SortRole);
    shown_->setSortLocaleAware(true);
    shown_->setFilterKeyColumn(TaskFile);
    StringGrid1 = new QTableView(this);
    StringGrid1->setModel(shown_);
    StringGrid1->setAccessibleName(QStringLiteral("Результаты"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One stop of the Tab order: the arrows move inside.
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSortingEnabled(true);
    StringGrid1->viewport()->installEventFilter(this);

    // The keys of the sort, shown beside each column's name in the
    // header's context menu.
    QHeaderView* header = StringGrid1->horizontalHeader();
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    header->setToolTip(QStringLiteral("Сортировка по столбцу: щелчок по его заголовку или Ctrl+1 … "
                                      "Ctrl+9, Ctrl+0 для десятого; ещё раз — в обратном порядке"));
    for (int column = 0; column < ColumnCount; ++column) {
        auto* action = new QAction(QStringLiteral("По столбцу «%1»").arg(ColumnTitles[column]), header);
        if (column < KeyedColumns)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + (column + 1) % 10)));
        action->setShortcutContext(Qt::WindowShortcut);
        header->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, column] { platform::RunHandler(this, [&] { SortByColumn(column); }); });
    }
    // The same menu from the keyboard: the menu key on the table.
    StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    StringGrid1->addActions(header->actions());

    // Its order is what it tells: the hardest question first.
    StringGrid2 = ReadOnlyTable(QStringLiteral("По вопросам"), QuestionTitles, this);
    Tables = new QStackedWidget(this);
    Tables->addWidget(StringGrid1);
    Tables->addWidget(StringGrid2);

    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    Button3 = MarkedButton(QStringLiteral("&Обновить"), this);
    Button3->setToolTip(QStringLiteral("Прочитать папку заново (F5)"));
    Button1 = MarkedButton(QStringLiteral("&Сохранить таблицу…"), this);
    Button2 = MarkedButton(QStringLiteral("&Закрыть"), this);
    SaveDialog1.Filter = QString::fromUtf8(TableFilter);
    SaveDialog1.DefaultExt = QStringLiteral("csv");
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    Answers = new TAnswers(this);

    auto* filter = new QHBoxLayout;
    filter->addWidget(Label1);
    filter->addWidget(ComboBox1);
    filter->addSpacing(16);
    filter->addWidget(CheckBox1);
    filter->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(Tables);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            platform::Handler(this, &TForm10::ComboBox1Change));
    connect(CheckBox1, &QCheckBox::clicked, this, platform::Handler(this, &TForm10::CheckBox1Click));
    connect(StringGrid1, &QTableView::activated, this,
            platform::Handler(this, &TForm10::StringGrid1DblClick));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button3Click));
    connect(refresh, &QShortcut::activated, Button3, &QPushButton::click);
}

void TForm10::LoadFolder(const QString& folder)
{
    folder_ = folder;
    ReadRecords();
    FillTable(Date, Qt::AscendingOrder);
    FillFilter(QString());
}

// The filter and the sort stay as they were, the filter as long as some
// record still names its task file.
void TForm10::Button3Click()
{
    const QString taskFile = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    const QHeaderView* header = StringGrid1->horizontalHeader();
    ReadRecords();
    FillTable(header->sortIndicatorSection(), header->sortIndicatorOrder());
    FillFilter(taskFile);
}

// Only names are looked at until one is a record's: a saved table, a file
// being written under a hidden name and anything else is not counted, and
// nothing but a record's name is ever opened.
void TForm10::ReadRecords()
{
    records_.clear();
    fileNamesOfRecords_.clear();
    skipped_ = 0;
    const QDir folder(folder_);
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!journal::IsResultFileName(platform::EncodeFileName(name).toStdString()))
            continue;
        if (auto record = ReadRecordFile(folder.filePath(name))) {
            records_.push_back(std::move(*record));
            fileNamesOfRecords_.push_back(name);
        } else {
            ++skipped_;
        }
    }
}

void TForm10::FillTable(int sortColumn, Qt::SortOrder order)
{
    StringGrid1->setSortingEnabled(false);
    table_->clear();
    table_->setHorizontalHeaderLabels(ColumnTitles);
    for (std::size_t i = 0; i < records_.size(); ++i)
        table_->appendRow(Row(records_[i], fileNamesOfRecords_[i], int(i)));
    StringGrid1->setSortingEnabled(true);
    StringGrid1->sortByColumn(sortColumn, order);
    wholeWidths_.clear();
    FitColumns();
}

// Every column as wide as its contents and its title. When that is more
// than the table has, the text columns give way, the widest first, none
// below its title, so that the last column stays in view; the last one takes
// whatever room is left.
void TForm10::FitColumns()
{
    QHeaderView* header = StringGrid1->horizontalHeader();
    std::vector<int> least(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        least[column] = header->sectionSizeHint(column);
    std::vector<int> whole = wholeWidths_;
    if (whole.empty()) {
        const QAbstractItemView* view = StringGrid1;
        for (int column = 0; column < ColumnCount; ++column)
            whole.push_back(std::max(view->sizeHintForColumn(column), least[column]));
        // Kept once shown: before, the window's fonts may not be its own yet.
        if (StringGrid1->isVisible())
            wholeWidths_ = whole;
    }
    const auto cutTo = [&](int level) {
        std::vector<int> widths = whole;
        for (const Column column : {Student, Computer, TaskFile, Kind})
            widths[column] = std::max(least[column], std::min(whole[column], level));
        return widths;
    };
    const auto sum = [](const std::vector<int>& widths) {
        return std::accumulate(widths.begin(), widths.end(), 0);
    };
    // The highest width the text columns may keep with every column in view.
    const int room = StringGrid1->viewport()->width();
    int low = 0;
    int high = *std::ranges::max_element(whole);
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (sum(cutTo(middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    std::vector<int> widths = cutTo(low);
    widths[ColumnCount - 1] += std::max(0, room - sum(widths));
    for (int column = 0; column < ColumnCount; ++column)
        header->resizeSection(column, widths[column]);
}

// The table's room changes when the window is resized and when a scroll bar
// comes or goes.
bool TForm10::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize)
        platform::RunHandler(this, [this] { FitColumns(); });
    return Form::eventFilter(watched, event);
}

// Shows the rows of `taskFile`, or every row when no record names it.
void TForm10::FillFilter(const QString& taskFile)
{
    QStringList names;
    for (const journal::ResultRecord& record : records_)
        names << Text(record.taskFile);
    names.removeDuplicates();
    std::ranges::sort(names, [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("Все"));
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(taskFile.isEmpty() ? 0 : int(names.indexOf(taskFile)) + 1);
    ComboBox1Change();
}

// Index 0 is every task file. The table by question is one task file's:
// the same number means another question in another file.
void TForm10::ComboBox1Change()
{
    const bool oneFile = ComboBox1->currentIndex() > 0;
    if (!oneFile)
        shown_->setFilterRegularExpression(QString());
    else
        shown_->setFilterRegularExpression(
            QRegularExpression(QRegularExpression::anchoredPattern(
                QRegularExpression::escape(ComboBox1->currentText()))));
    if (!oneFile)
        CheckBox1->setChecked(false);
    CheckBox1->setEnabled(oneFile);
    CheckBox1Click();
    ShowSummary();
}

void TForm10::CheckBox1Click()
{
    if (CheckBox1->isChecked())
        FillQuestionTable();
    Tables->setCurrentWidget(CheckBox1->isChecked() ? static_cast<QWidget*>(StringGrid2)
                                                    : static_cast<QWidget*>(StringGrid1));
}

void TForm10::FillQuestionTable()
{
    const std::vector<journal::QuestionStats> table = journal::QuestionTable(ShownRecords());
    StringGrid2->setRowCount(0);
    StringGrid2->setRowCount(int(table.size()));
    for (int row = 0; row < StringGrid2->rowCount(); ++row) {
        const journal::QuestionStats& stats = table[std::size_t(row)];
        const QStringList texts = {
            QString::number(stats.question), QString::number(stats.asked), QString::number(stats.correct),
            platform::FloatToStr(journal::PercentHundredths(stats) / 100.0)};
        SetRowTexts(*StringGrid2, row, texts,
                    QList<Qt::Alignment>(texts.size(), Qt::AlignRight | Qt::AlignVCenter));
    }
    StringGrid2->resizeColumnsToContents();
    if (StringGrid2->rowCount() > 0)
        StringGrid2->setCurrentCell(0, 0);
}

std::vector<const journal::ResultRecord*> TForm10::ShownRecords() const
{
    std::vector<const journal::ResultRecord*> shown;
    for (int row = 0; row < shown_->rowCount(); ++row)
        shown.push_back(&records_[std::size_t(shown_->index(row, Date).data(RecordRole).toInt())]);
    return shown;
}

// The average of the percentages shown; a record written under another
// locale is read all the same.
void TForm10::ShowSummary()
{
    const auto shown = ShownRecords();
    QString average = QStringLiteral("—");
    if (!shown.empty()) {
        double sum = 0;
        for (const journal::ResultRecord* record : shown)
            sum += journal::ParsePercentage(record->percentage).value_or(0);
        average = PercentageText(sum / double(shown.size()));
    }
    QString summary = QStringLiteral("Записей: %1, средний процент: %2").arg(shown.size()).arg(average);
    if (skipped_ > 0)
        summary += QStringLiteral(", пропущено файлов: %1").arg(skipped_);
    Label2->setText(summary);
}

void TForm10::StringGrid1DblClick()
{
    const QModelIndex current = StringGrid1->currentIndex();
    if (!current.isValid())
        return;
    const int record = shown_->index(current.row(), Date).data(RecordRole).toInt();
    Answers->ShowRecord(records_[std::size_t(record)]);
}

// A second time the order turns round, as a second click on the title does.
void TForm10::SortByColumn(int column)
{
    const QHeaderView* header = StringGrid1->horizontalHeader();
    const bool again =
        header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder;
    StringGrid1->sortByColumn(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// The table shown: the records' rows in the order shown, or the questions.
void TForm10::Button1Click()
{
    const bool byQuestion = CheckBox1->isChecked();
    SaveDialog1.FileName = QDir(TableFolder()).filePath(
        byQuestion ? QStringLiteral("Результаты по вопросам.csv") : QStringLiteral("Результаты.csv"));
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    std::string bytes;
    if (byQuestion) {
        bytes = journal::QuestionTableBytes(journal::QuestionTable(ShownRecords()));
    } else {
        std::vector<journal::ResultRecord> rows;
        for (const journal::ResultRecord* record : ShownRecords())
            rows.push_back(*record);
        bytes = journal::ResultTableBytes(rows);
    }
    files::SaveFileSafely(platform::EncodeFileName(SaveDialog1.FileName).toStdString(), bytes);
}

void TForm10::Button2Click()
{
    hide();
    program_.Form1->show();
}

// Escape leaves as "Закрыть" does, once the control with the focus has let
// it pass.
void TForm10::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        platform::RunHandler(this, [this] { Button2Click(); });
        return;
    }
    Form::keyPressEvent(event);
}

// The window is already on its way out; the main window comes back.
void TForm10::FormClose() { program_.Form1->show(); }

}  // namespace editor
