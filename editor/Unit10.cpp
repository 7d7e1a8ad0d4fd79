#include "Unit10.h"

#include "Buttons.h"
#include "Conversions.h"
#include "EditorProgram.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "Encoding.h"
#include "ProgressPage.h"
#include "QuestionStats.h"
#include "RecordChecks.h"
#include "RecordDoubts.h"
#include "RecordTable.h"
#include "ResultCells.h"
#include "TaskFingerprint.h"
#include "TaskFile.h"
#include "SharedFolder.h"
#include "TaskFileWriter.h"
#include "Unit1.h"
#include "Unit8.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>

namespace editor {

using namespace results;

namespace {

const QStringList QuestionTitles = {QStringLiteral("Вопрос"), QStringLiteral("Задан"),
                                    QStringLiteral("Верно"), QStringLiteral("Процент")};
const QString QuestionTextTitle = QStringLiteral("Текст вопроса");

const char* const TableFilter = "Таблица CSV (*.csv)|*.csv";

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

}  // namespace

TForm10::TForm10(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Результаты"));
    SetColor(QColor(230, 240, 255));
    // Fits a 1024 pixel wide screen, a window frame included; narrower
    // columns give way when needed.
    resize(1016, 560);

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
    shown_->setFilterKeyColumn(TaskFileColumn);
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
    const QStringList titles = ColumnTitles();
    hiddenColumns_.assign(std::size_t(ColumnCount), false);
    for (int column = 0; column < ColumnCount; ++column) {
        auto* action = new QAction(QStringLiteral("По столбцу «%1»").arg(titles[column]), header);
        if (column < KeyedColumns)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + (column + 1) % 10)));
        action->setShortcutContext(Qt::WindowShortcut);
        header->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, column] { platform::RunHandler(this, [&] { SortByColumn(column); }); });
    }
    // The columns hidden at first, to show when the teacher wants them.
    auto* separator = new QAction(header);
    separator->setSeparator(true);
    header->addAction(separator);
    for (int column = 0; column < ColumnCount; ++column) {
        if (!HiddenAtFirst(column))
            continue;
        hiddenColumns_[std::size_t(column)] = true;
        auto* action = new QAction(QStringLiteral("Столбец «%1»").arg(titles[column]), header);
        action->setCheckable(true);
        header->addAction(action);
        connect(action, &QAction::toggled, this,
                [this, column](bool shown) { platform::RunHandler(this, [&] { ShowColumn(column, shown); }); });
    }
    // The same menu from the keyboard: the menu key on the table.
    StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    StringGrid1->addActions(header->actions());

    // Its order is what it tells: the hardest question first.
    StringGrid2 = ReadOnlyTable(QStringLiteral("По вопросам"), QuestionTitles, this);
    Tables = new QStackedWidget(this);
    Tables->addWidget(StringGrid1);
    Tables->addWidget(StringGrid2);
    // While the folder is read, its progress takes the tables' place: how
    // many names a flood holds is not known before they are read, so the
    // bar only shows that reading goes on.
    progress_ = new ProgressPage(QStringLiteral("Чтение папки"), this);
    ProgressBar1 = progress_->Bar;
    ProgressBar1->setRange(0, 0);
    Button5 = progress_->Cancel;
    Tables->addWidget(progress_);
    Timer1.setSingleShot(true);
    Timer1.setInterval(0);

    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    // A long list of reasons is cut rather than widen the window.
    Label3 = new QLabel(this);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label3->setMinimumHeight(Label3->fontMetrics().height());
    // Beside the average it changes, after the table in the Tab order.
    CheckBox2 = new QCheckBox(QStringLiteral("Учитывать &подозрительные"), this);
    CheckBox2->setAccessibleName(QStringLiteral("Учитывать подозрительные"));
    CheckBox2->setToolTip(QStringLiteral("Считать в среднем проценте и по вопросам и записи, "
                                         "у которых в столбце «Проверка» есть причина"));
    Button3 = MarkedButton(QStringLiteral("&Обновить"), this);
    Button3->setToolTip(QStringLiteral("Прочитать папку заново (F5)"));
    Button4 = MarkedButton(QStringLiteral("Файл за&дания…"), this);
    Button4->setToolTip(QStringLiteral("Открыть файл задания этих записей, чтобы видеть тексты вопросов и ответов"));
    Button1 = MarkedButton(QStringLiteral("&Сохранить таблицу…"), this);
    Button2 = MarkedButton(QStringLiteral("&Закрыть"), this);
    SaveDialog1.Filter = QString::fromUtf8(TableFilter);
    SaveDialog1.DefaultExt = QStringLiteral("csv");
    OpenDialog1.Filter = QString::fromUtf8(TaskFileFilter);
    SaveDialog1.ConfirmOverwrite = true;
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    Answers = new TAnswers(this);

    auto* filter = new QHBoxLayout;
    filter->addWidget(Label1);
    filter->addWidget(ComboBox1);
    filter->addSpacing(16);
    filter->addWidget(CheckBox1);
    filter->addStretch();
    auto* summary = new QHBoxLayout;
    summary->addWidget(Label2);
    summary->addSpacing(16);
    summary->addWidget(CheckBox2);
    summary->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    // Narrow margins leave the table the room of its twelve columns.
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(filter);
    layout->addWidget(Tables);
    layout->addWidget(Label3);
    layout->addLayout(summary);
    layout->addLayout(buttons);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            platform::Handler(this, &TForm10::ComboBox1Change));
    connect(CheckBox1, &QCheckBox::clicked, this, platform::Handler(this, &TForm10::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::clicked, this, platform::Handler(this, &TForm10::CheckBox2Click));
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            platform::Handler(this, &TForm10::ShowDoubtsOfCurrent));
    connect(StringGrid1, &QTableView::activated, this,
            platform::Handler(this, &TForm10::StringGrid1DblClick));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button3Click));
    connect(Button4, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button4Click));
    connect(refresh, &QShortcut::activated, Button3, &QPushButton::click);
    connect(Button5, &QPushButton::clicked, this, platform::Handler(this, &TForm10::Button5Click));
    connect(progress_->EscapeKey, &QShortcut::activated, this, platform::Handler(this, &TForm10::Button5Click));
    connect(&Timer1, &QTimer::timeout, this, platform::Handler(this, &TForm10::Timer1Timer));
}

TForm10::~TForm10() = default;

// What reading the folder has read so far, and what shows it once read.
struct TForm10::Reading {
    std::unique_ptr<journal::JournalFolderReading> folder;  // none for a folder that cannot be opened
    std::function<void()> show;  // fills the tables once every record is there
    qint64 startedAt = 0;
    int steps = 0;               // steps that ended with more to do
    bool read = false;           // everything read: the next step shows the records
    QPointer<QWidget> focusBefore;  // where the keyboard was before the progress page took it
    QElapsedTimer clock;
};

// A folder chosen anew starts without a task file.
void TForm10::LoadFolder(const QString& folder)
{
    folder_ = folder;
    taskName_.clear();
    task_ = {};
    taskFingerprint_.clear();
    ReadRecords([this] {
        FillTable(DateColumn, Qt::AscendingOrder);
        FillFilter(QString());
    });
}

// The filter and the sort stay as they were, the filter as long as some
// record still names its task file.
void TForm10::Button3Click()
{
    const QString taskFile = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    const QHeaderView* header = StringGrid1->horizontalHeader();
    const int sortColumn = header->sortIndicatorSection();
    const Qt::SortOrder order = header->sortIndicatorOrder();
    ReadRecords([this, taskFile, sortColumn, order] {
        FillTable(sortColumn, order);
        FillFilter(taskFile);
    });
}

// The tables are out of sight while the folder is read, and show the
// records once they are all there; nothing is sorted, filtered or saved
// from half a folder. The teacher chose the folder, so a link to it is
// followed; inside it, no link is. A folder that cannot be read shows no
// record, as an empty one does.
void TForm10::ReadRecords(std::function<void()> show)
{
    StopReading();
    records_.clear();
    fileNamesOfRecords_.clear();
    ownersOfRecords_.clear();
    skipped_ = 0;
    unread_ = 0;
    moreUnread_ = false;
    table_->removeRows(0, table_->rowCount());
    reading_ = std::make_unique<Reading>();
    reading_->show = std::move(show);
    reading_->clock.start();
    reading_->startedAt = Now();
    try {
        reading_->folder = std::make_unique<journal::JournalFolderReading>(
            platform::EncodeFileName(folder_).toStdString(), files::LastLink::Follow, Bounds);
    } catch (const files::EInOutError&) {
    }
    ReadStep();
}

// Shown once a step did not read the whole folder: a folder read in the
// first step changes nothing else in the window.
void TForm10::ShowReadingPage()
{
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox1, CheckBox1, Button1, Button3, Button4})
        control->setEnabled(false);
    Label2->clear();
    reading_->focusBefore = focusWidget();
    Tables->setCurrentWidget(progress_);
    // Not on "Закрыть", the next control left, where Enter or Space would
    // leave unseen: the focus waits on the progress page for "Отмена".
    progress_->Begin();
}

void TForm10::Timer1Timer() { ReadStep(); }

qint64 TForm10::Now() const { return reading_->clock.elapsed(); }

// A folder read in the first step shows at once; a longer one in a step of
// its own after its last name, as filling the table is a pass over every
// record.
void TForm10::ReadStep()
{
    Reading& reading = *reading_;
    if (!reading.read) {
        const qint64 start = Now();
        const bool more = reading.folder
            && reading.folder->Step(std::numeric_limits<std::size_t>::max(),
                                    [&] { return Now() - start >= Pacing.stepMilliseconds; });
        if (more || reading.steps > 0) {
            reading.read = !more;
            if (reading.steps++ == 0)
                ShowReadingPage();
            ShowProgress();
            Timer1.start();
            return;
        }
    }
    FinishReading();
}

void TForm10::FinishReading()
{
    if (journal::JournalFolderReading* folder = reading_->folder.get()) {
        for (journal::FolderRecord& record : folder->TakeRecords()) {
            records_.push_back(std::move(record.record));
            fileNamesOfRecords_.push_back(platform::FromFilePath(record.fileName));
            ownersOfRecords_.push_back(std::move(record.owner));
        }
        skipped_ = int(folder->Skipped());
        unread_ = folder->Unread();
        moreUnread_ = folder->MoreUnread();
    }
    const std::function<void()> show = std::move(reading_->show);
    const QPointer<QWidget> focusBefore = reading_->focusBefore;
    const bool onPage = reading_->steps > 0 && (focusWidget() == progress_ || focusWidget() == Button5);
    StopReading();
    show();
    // The keyboard goes back where it was, or to the table.
    if (onPage)
        (focusBefore && focusBefore->isEnabled() && focusBefore->isVisibleTo(this) ? focusBefore.data()
                                                                                  : Tables->currentWidget())
            ->setFocus();
}

// The controls come back as they were; the tables stay out of sight until
// they are filled again.
void TForm10::StopReading()
{
    Timer1.stop();
    const bool shown = reading_ && reading_->steps > 0;
    reading_.reset();
    progress_->End();
    if (shown) {
        for (QWidget* control : std::initializer_list<QWidget*>{ComboBox1, Button1, Button3, Button4})
            control->setEnabled(true);
        Tables->setCurrentWidget(StringGrid1);
    }
}

// How many names were looked at so far, beside the bar.
void TForm10::ShowProgress()
{
    if (!reading_ || Now() - reading_->startedAt < Pacing.progressAfterMilliseconds)
        return;
    const std::size_t examined = reading_->folder ? reading_->folder->Examined() : 0;
    Label2->setText(QStringLiteral("Просмотрено файлов: %1").arg(examined));
    progress_->ShowProgress();
}

// Nothing was read into the table: the teacher may choose the folder, or
// another, again.
void TForm10::Button5Click() { Button2Click(); }

void TForm10::FillTable(int sortColumn, Qt::SortOrder order)
{
    StringGrid1->setSortingEnabled(false);
    table_->clear();
    table_->setHorizontalHeaderLabels(ColumnTitles());
    CheckRecords();
    for (std::size_t i = 0; i < records_.size(); ++i)
        table_->appendRow(Row(records_[i], fileNamesOfRecords_[i], doubts_[i], int(i)));
    StringGrid1->setSortingEnabled(true);
    StringGrid1->sortByColumn(sortColumn, order);
    // A model cleared forgets which of its columns were hidden.
    for (int column = 0; column < ColumnCount; ++column)
        StringGrid1->horizontalHeader()->setSectionHidden(column, hiddenColumns_[std::size_t(column)]);
    wholeWidths_.clear();
    FitColumns();
}

// Every column as wide as its contents and its title. When that is more
// than the table has, the text columns give way, the widest first, none
// below its title, so that the last column stays in view; when even their
// titles do not fit, they give way below their titles too, to a few
// letters (the title cut, whole in its tip and for screen readers). The
// last one takes whatever room is left; a hidden column takes none.
void TForm10::FitColumns()
{
    QHeaderView* header = StringGrid1->horizontalHeader();
    std::vector<int> least(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        least[column] = header->isSectionHidden(column) ? 0 : header->sectionSizeHint(column);
    std::vector<int> whole = wholeWidths_;
    if (whole.empty()) {
        const QAbstractItemView* view = StringGrid1;
        for (int column = 0; column < ColumnCount; ++column)
            whole.push_back(std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column)));
        // Kept once shown: before, the window's fonts may not be its own yet.
        if (StringGrid1->isVisible())
            wholeWidths_ = whole;
    }
    for (int column = 0; column < ColumnCount; ++column)
        if (header->isSectionHidden(column))
            whole[column] = 0;
    const int fewLetters = header->fontMetrics().averageCharWidth() * 5;
    const auto cutTo = [&](int level, bool belowTitles) {
        std::vector<int> widths = whole;
        for (int column = 0; column < ColumnCount; ++column)
            if (GivesWay(column) && !header->isSectionHidden(column)) {
                const int floor = belowTitles ? std::min(least[column], fewLetters) : least[column];
                widths[column] = std::max(floor, std::min(whole[column], level));
            }
        return widths;
    };
    const auto sum = [](const std::vector<int>& widths) {
        return std::accumulate(widths.begin(), widths.end(), 0);
    };
    // The highest width the text columns may keep with every column in view.
    const int room = StringGrid1->viewport()->width();
    const bool belowTitles = sum(cutTo(0, false)) > room;
    int low = 0;
    int high = *std::ranges::max_element(whole);
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (sum(cutTo(middle, belowTitles)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    std::vector<int> widths = cutTo(low, belowTitles);
    widths[ColumnCount - 1] += std::max(0, room - sum(widths));
    for (int column = 0; column < ColumnCount; ++column)
        if (!header->isSectionHidden(column))
            header->resizeSection(column, widths[column]);
}

// Shows or hides `column`, as its item of the titles' context menu says.
void TForm10::ShowColumn(int column, bool shown)
{
    hiddenColumns_[std::size_t(column)] = !shown;
    StringGrid1->horizontalHeader()->setSectionHidden(column, !shown);
    FitColumns();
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
        names << Shown(record.taskFile);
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
    setWindowTitle(TaskShown() ? QStringLiteral("Результаты — ") + taskName_ : QStringLiteral("Результаты"));
    CheckBox1Click();
    ShowSummary();
}

// The task file read is the one the filter shows: the same name, as the
// records name it.
bool TForm10::TaskShown() const
{
    return !taskName_.isEmpty() && ComboBox1->currentIndex() > 0
        && ComboBox1->currentText() == Shown(taskName_.toStdString());
}

const taskfile::TaskContent* TForm10::TaskOf(const journal::ResultRecord& record) const
{
    return !taskName_.isEmpty() && Text(record.taskFile) == taskName_ ? &task_ : nullptr;
}

// In UTF-8, question k's at k - 1.
std::vector<std::string> TForm10::QuestionTexts() const
{
    std::vector<std::string> texts;
    for (const taskfile::Question& question : task_.questions)
        texts.push_back(platform::FromCp1251(question.text).toStdString());
    return texts;
}

void TForm10::Button4Click()
{
    if (!OpenDialog1.Execute(this) || OpenDialog1.FileName.isEmpty())
        return;
    program_.Form8->OpenChosen(this, OpenDialog1.FileName, AfterPassword::Results);
}

// A file that cannot be read leaves the window as it was. The records
// that name the file are shown; where none does, the filter stays.
void TForm10::TakeTaskFile(const QString& fileName)
{
    platform::TaskFingerprint fingerprint;
    task_ = taskfile::ReadTaskContent(platform::EncodeFileName(fileName).toStdString(), fingerprint.Visitor());
    taskFingerprint_ = fingerprint.Hex();
    taskName_ = QFileInfo(fileName).fileName();
    for (int index = 1; index < ComboBox1->count(); ++index)
        if (ComboBox1->itemText(index) == taskName_) {
            const QSignalBlocker quiet(ComboBox1);
            ComboBox1->setCurrentIndex(index);
        }
    CheckRecords();
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QList<QStandardItem*> cells = Row(records_[std::size_t(row)], fileNamesOfRecords_[std::size_t(row)],
                                                doubts_[std::size_t(row)], row);
        table_->setItem(row, CheckColumn, cells[CheckColumn]);
        qDeleteAll(cells.begin(), cells.begin() + CheckColumn);
        qDeleteAll(cells.begin() + CheckColumn + 1, cells.end());
    }
    ComboBox1Change();
    ShowDoubtsOfCurrent();
}

// Every record checked anew: the task file read may have changed, and the day.
void TForm10::CheckRecords()
{
    std::vector<ReadRecord> read;
    for (std::size_t i = 0; i < records_.size(); ++i)
        read.push_back({records_[i], fileNamesOfRecords_[i], ownersOfRecords_[i], TaskOf(records_[i]) != nullptr});
    doubts_ = RecordDoubts(read, TaskFactsOf(task_, taskFingerprint_));
}

// The reasons to doubt the current row, whole, in the line under the table.
void TForm10::ShowDoubtsOfCurrent()
{
    const QModelIndex current = StringGrid1->currentIndex();
    const auto index = current.isValid() ? shown_->index(current.row(), DateColumn).data(RecordRole) : QVariant();
    const std::vector<std::string>* doubts =
        index.isValid() && std::size_t(index.toInt()) < doubts_.size() ? &doubts_[std::size_t(index.toInt())] : nullptr;
    Label3->setText(doubts && !doubts->empty() ? QStringLiteral("Проверка: ") + DoubtsText(*doubts) : QString());
}

// Suspect records count or not, in the average and the table by question.
void TForm10::CheckBox2Click()
{
    if (CheckBox1->isChecked())
        FillQuestionTable();
    ShowSummary();
}

void TForm10::CheckBox1Click()
{
    if (CheckBox1->isChecked())
        FillQuestionTable();
    Tables->setCurrentWidget(CheckBox1->isChecked() ? static_cast<QWidget*>(StringGrid2)
                                                    : static_cast<QWidget*>(StringGrid1));
}

// With the task file read, the question's text is last: the longest.
void TForm10::FillQuestionTable()
{
    const std::vector<journal::QuestionStats> table = journal::QuestionTable(CountedRecords());
    const bool texts = TaskShown();
    StringGrid2->setColumnCount(int(QuestionTitles.size()) + (texts ? 1 : 0));
    StringGrid2->setHorizontalHeaderLabels(texts ? QuestionTitles + QStringList{QuestionTextTitle} : QuestionTitles);
    StringGrid2->setRowCount(0);
    StringGrid2->setRowCount(int(table.size()));
    QList<Qt::Alignment> alignments(QuestionTitles.size(), Qt::AlignRight | Qt::AlignVCenter);
    if (texts)
        alignments << (Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < StringGrid2->rowCount(); ++row) {
        const journal::QuestionStats& stats = table[std::size_t(row)];
        QStringList cells = {QString::number(stats.question), QString::number(stats.asked),
                             QString::number(stats.correct),
                             Text(journal::HundredthsText(journal::PercentHundredths(stats)))};
        if (texts)
            cells << (stats.question <= int(task_.questions.size())
                          ? CellText(task_.questions[std::size_t(stats.question - 1)].text)
                          : QString());
        SetRowTexts(*StringGrid2, row, cells, alignments);
    }
    StringGrid2->resizeColumnsToContents();
    if (StringGrid2->rowCount() > 0)
        StringGrid2->setCurrentCell(0, 0);
}

// The records shown that the average and the table by question count:
// the suspect ones only when the teacher includes them.
std::vector<const journal::ResultRecord*> TForm10::CountedRecords() const
{
    std::vector<const journal::ResultRecord*> counted;
    for (const journal::ResultRecord* record : ShownRecords())
        if (CheckBox2->isChecked() || doubts_[std::size_t(record - records_.data())].empty())
            counted.push_back(record);
    return counted;
}

std::vector<const journal::ResultRecord*> TForm10::ShownRecords() const
{
    std::vector<const journal::ResultRecord*> shown;
    for (int row = 0; row < shown_->rowCount(); ++row)
        shown.push_back(&records_[std::size_t(shown_->index(row, DateColumn).data(RecordRole).toInt())]);
    return shown;
}

// The average of the percentages of the runs shown that reached their end;
// a record written under another locale is read all the same.
void TForm10::ShowSummary()
{
    const auto shown = ShownRecords();
    double sum = 0;
    int averaged = 0;
    std::size_t left = 0;
    std::size_t suspect = 0;
    for (const journal::ResultRecord* record : shown) {
        const bool doubted = !doubts_[std::size_t(record - records_.data())].empty();
        suspect += doubted;
        if (record->state != journal::RunState::Finished)
            ++left;
        else if (!doubted || CheckBox2->isChecked()) {
            sum += journal::ParsePercentage(record->percentage).value_or(0);
            ++averaged;
        }
    }
    const QString average = averaged > 0 ? PercentageText(sum / averaged) : QStringLiteral("—");
    QString summary = QStringLiteral("Записей: %1").arg(shown.size());
    if (left > 0)
        summary += QStringLiteral(", прервано: %1").arg(left);
    if (suspect > 0)
        summary += QStringLiteral(", подозрительных: %1").arg(suspect);
    summary += QStringLiteral(", средний процент: %1").arg(average);
    if (skipped_ > 0)
        summary += QStringLiteral(", пропущено файлов: %1").arg(skipped_);
    if (unread_ > 0)
        summary += (moreUnread_ ? QStringLiteral(", не прочитано файлов: более %1")
                                : QStringLiteral(", не прочитано файлов: %1")).arg(unread_);
    if (files::OthersMayReplaceFiles(platform::EncodeFileName(folder_).toStdString()))
        summary += QStringLiteral("; папка без защиты от подмены записей");
    Label2->setText(summary);
}

void TForm10::StringGrid1DblClick()
{
    const QModelIndex current = StringGrid1->currentIndex();
    if (!current.isValid())
        return;
    const journal::ResultRecord& record =
        records_[std::size_t(shown_->index(current.row(), DateColumn).data(RecordRole).toInt())];
    Answers->ShowRecord(record, TaskOf(record));
}

// A second time the order turns round, as a second click on the title does.
void TForm10::SortByColumn(int column)
{
    const QHeaderView* header = StringGrid1->horizontalHeader();
    const bool again =
        header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder;
    StringGrid1->sortByColumn(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// A table of the task file read carries its name.
QString TForm10::TableFileName(const QString& table) const
{
    if (!TaskShown())
        return table + QStringLiteral(".csv");
    const QFileInfo task(taskName_);
    const QString name = task.completeBaseName().isEmpty() ? task.fileName() : task.completeBaseName();
    return table + QStringLiteral(" — ") + name + QStringLiteral(".csv");
}

// The table shown: the records' rows in the order shown, or the questions.
void TForm10::Button1Click()
{
    const bool byQuestion = CheckBox1->isChecked();
    SaveDialog1.FileName = QDir(TableFolder()).filePath(
        TableFileName(byQuestion ? QStringLiteral("Результаты по вопросам") : QStringLiteral("Результаты")));
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    std::string bytes;
    if (byQuestion) {
        bytes = journal::QuestionTableBytes(journal::QuestionTable(ShownRecords()),
                                            TaskShown() ? std::optional(QuestionTexts()) : std::nullopt);
    } else {
        std::vector<journal::ResultRecord> rows;
        std::vector<std::string> checks;
        for (const journal::ResultRecord* record : ShownRecords()) {
            rows.push_back(*record);
            checks.push_back(DoubtsText(doubts_[std::size_t(record - records_.data())]).toStdString());
        }
        bytes = journal::ResultTableBytes(rows, &checks);
    }
    files::SaveFileSafely(platform::EncodeFileName(SaveDialog1.FileName).toStdString(), bytes);
}

void TForm10::Button2Click()
{
    StopReading();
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
void TForm10::FormClose()
{
    StopReading();
    program_.Form1->show();
}

}  // namespace editor
