#include "Unit6.h"

#include "Buttons.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "Conversions.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "GradeLines.h"
#include "FileNames.h"
#include "ProgressPage.h"
#include "Questions.h"
#include "RowView.h"
#include "RowViewAccessible.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskHead.h"
#include "TaskFileWriter.h"
#include "Unit1.h"
#include "Unit8.h"
#include "Unit11.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

namespace editor {

namespace {

// Empty rows that follow the loaded lines: the memo starts with eleven, and
// each body line takes the place of one and adds one behind it.
constexpr int StartRows = 11;
constexpr int RowsBeforeBody = taskfile::GradeLineCount + 2;

constexpr int ProgressSteps = 1000;

bool IsTooLong(std::string_view line)
{
    return line.size() > std::size_t(LongRowLimit) && ShownLength(line) > std::size_t(LongRowLimit);
}

constexpr std::size_t KindRow = taskfile::GradeLineCount;
constexpr std::size_t PasswordRow = RowsBeforeBody - 1;

// A threshold as the result window parses it.
bool IsNumber(std::string_view threshold)
{
    try {
        platform::StrToFloat(platform::FromCp1251(threshold));
        return true;
    } catch (const platform::EConvertError&) {
        return false;
    }
}

// What is wrong with grade row `row` (0 to 4), for a message box; empty
// when the result window can grade with it, as the file will give it back.
QString GradeRowFault(std::string_view written, int row)
{
    const std::string_view text = taskfile::PlainLineAsRead(written);
    const int line = row + 1;
    // The grade line the criteria window writes there by default.
    constexpr std::array<std::string_view, taskfile::GradeLineCount> thresholds{"090", "070", "050", "030", "000"};
    const QString example = QStringLiteral("«%1»").arg(
        QString::fromStdString(taskfile::GradeLine(thresholds[std::size_t(row)], taskfile::GradeLineCount - row)));
    const QString layout =
        QStringLiteral(" Строка оценки — порог в процентах тремя знаками, « - » и оценка, например %1.").arg(example);
    switch (taskfile::GradeLineFaultOf(text, line, IsNumber)) {
    case taskfile::GradeLineFault::None:
        break;
    case taskfile::GradeLineFault::Empty:
        return QStringLiteral("Строка %1 пуста, а в ней должна быть строка оценки, например %2.").arg(line).arg(example);
    case taskfile::GradeLineFault::ThresholdNotANumber:
        return QStringLiteral("Строка %1: порог «%2» — не число.")
                   .arg(line)
                   .arg(platform::FromCp1251(taskfile::GradeThresholdText(text)))
             + layout;
    case taskfile::GradeLineFault::NoGrade:
        return QStringLiteral("Строка %1: нет оценки седьмым знаком.").arg(line) + layout;
    }
    return {};
}

QString KindRowFault(std::string_view text)
{
    if (taskfile::KindOf(text) != taskfile::TaskKind::Unknown)
        return {};
    const QString kinds = QStringLiteral("«тест» или «Проверка знаний»");
    if (text.empty())
        return QStringLiteral("Строка 6 пуста, а в ней должен быть вид задания: %1.").arg(kinds);
    return QStringLiteral("Строка 6: «%1» — не вид задания. Нужно %2.").arg(platform::FromCp1251(text), kinds);
}

// The password a password row gives the file: an empty row, none.
std::string_view PasswordOf(std::string_view row)
{
    return row.empty() ? std::string_view(taskfile::NoPasswordMarker) : row;
}
}  // namespace

// What loading has read so far.
struct TForm6::Load {
    taskfile::TaskFileReader reader;
    std::size_t fileBytes = 0;
    std::vector<std::string> head;  // rows 0 to 6 as read
    taskfile::TaskOptions options;  // from the filler
    std::string body;               // the body lines read, unscrambled, one after another
    std::vector<std::size_t> ends;  // where each body line ends in `body`
    std::size_t checked = 0;        // body lines looked at for their length
    bool tooLong = false;           // whether one of them is too long to edit
    std::exception_ptr error;       // the error that ended reading, raised once the rows show
    qint64 shownAt = 0;             // when the window was shown
    int steps = 0;                  // steps that ended with more to do
    bool read = false;              // everything read: the next step shows the rows
    QElapsedTimer clock;            // the real clock, unless a test gives one
};

TForm6::TForm6(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Редактор вопросов"));
    SetColor(QColor(192, 220, 255));
    resize(720, 520);

    Label2 = new QLabel(
        QStringLiteral("Строки длиннее 100 000 знаков: файл открыт только для просмотра"), this);
    Label2->setFont(EditorFont(11));
    Label2->setAccessibleName(Label2->text());
    Label2->hide();

    UseRowViewAccessible();
    Memo1 = new TRowView(windowTitle(), this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->SetRows({}, {}, {}, StartRows);

    // While rows load, the progress takes the memo's place.
    progress_ = new ProgressPage(QStringLiteral("Загрузка строк"), this);
    ProgressBar1 = progress_->Bar;
    ProgressBar1->setRange(0, ProgressSteps);
    Button3 = progress_->Cancel;
    Button3->setFont(EditorFont(12));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Button2 = MakeButton(QStringLiteral("Сохранить изменения"), this);
    Button1 = MakeButton(QStringLiteral("Выход"), this);
    Button4 = MakeButton(QStringLiteral("Параметры…"), this);
    for (QPushButton* button : {Button2, Button4, Button1})
        button->setFont(EditorFont(12));
    // Tab goes along the buttons as they stand.
    setTabOrder(Button2, Button4);
    setTabOrder(Button4, Button1);

    rows_ = new QStackedLayout;
    rows_->addWidget(Memo1);
    rows_->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button4);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(rows_, 1);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);

    Label1.Caption = QStringLiteral("Label1");
    Timer1.setSingleShot(true);
    Timer1.setInterval(0);

    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm6::Button2Click));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm6::Button1Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm6::Button3Click));
    connect(Button4, &QPushButton::clicked, this, platform::Handler(this, &TForm6::Button4Click));
    connect(progress_->EscapeKey, &QShortcut::activated, this, platform::Handler(this, &TForm6::Button3Click));
    connect(&Timer1, &QTimer::timeout, this, platform::Handler(this, &TForm6::Timer1Timer));
}

TForm6::~TForm6() = default;

QString TForm6::Row(int row) const { return Memo1->Row(row); }

// Small files are read and shown here at once; a long one is read in steps
// of the event loop. Whatever was read before an error is shown all the
// same, and the error comes once it is.
void TForm6::FormShow()
{
    StartLoading();
    LoadStep();
}

void TForm6::Timer1Timer() { LoadStep(); }

// The memo is out of sight while the file is read, and takes the rows once
// they are all there: no edit, no save of half a file.
void TForm6::StartLoading()
{
    StopLoading();
    SetViewOnly(false);
    rows_->setCurrentWidget(progress_);
    // Not on "Выход", the first button left, where Enter or Space would end
    // the editor unseen: the focus waits on the progress page for "Отмена".
    progress_->Begin();
    Memo1->SetRows({}, {}, {}, StartRows);
    Button2->setEnabled(false);
    Button4->setEnabled(false);
    Options = {};
    loadedOptions_ = {};
    load_ = std::make_unique<Load>();
    load_->clock.start();
    load_->shownAt = Now();
    try {
        ReadHead();
    } catch (...) {
        load_->error = std::current_exception();
    }
}

void TForm6::ReadHead()
{
    Load& load = *load_;
    load.reader.OpenTaskFile(platform::EncodeFileName(Label1.Caption).toStdString());
    load.fileBytes = load.reader.BytesLeft();
    taskfile::TaskHead head = taskfile::ReadTaskHead(load.reader);
    load.options = head.options;
    load.head.assign(std::make_move_iterator(head.gradeLines.begin()),
                     std::make_move_iterator(head.gradeLines.end()));
    load.head.push_back(std::move(head.kindMarker));
    // The password line is not shown: the password window's holder has the password.
    load.head.push_back(platform::ToCp1251(program_.Form8->Label2.Caption));
}

qint64 TForm6::Now() const { return LoadClock ? LoadClock() : load_->clock.elapsed(); }

// A file read in the first step shows at once; a longer one in a step after
// its last part.
void TForm6::LoadStep()
{
    Load& load = *load_;
    if (load.read) {
        FinishLoading();
        return;
    }
    const qint64 start = Now();
    do {
        if (!ReadPart()) {
            if (load.steps == 0) {
                FinishLoading();
                return;
            }
            load.read = true;
            break;
        }
    } while (Now() - start < Pacing.stepMilliseconds);
    ++load.steps;
    ShowProgress();
    Timer1.start();
}

// Reads the next part of the body; false once there is no more to read.
bool TForm6::ReadPart()
{
    Load& load = *load_;
    if (load.error)
        return false;
    bool more = false;
    try {
        more = taskfile::ReadUnscrambledBodyPart(load.reader, load.body, load.ends, Pacing.partBytes);
        if (!more)
            load.reader.CloseTaskFile();
    } catch (...) {
        load.error = std::current_exception();
    }
    for (; load.checked < load.ends.size(); ++load.checked)
        load.tooLong = load.tooLong || IsTooLong(taskfile::GatheredLine(load.body, load.ends, load.checked));
    return more;
}

// The rows read, the empty rows behind them, then the memo as a user finds
// it: unchanged, with nothing to undo. A row too long to edit makes the
// whole file one only to view.
void TForm6::FinishLoading()
{
    Load& load = *load_;
    const std::exception_ptr error = load.error;
    const bool viewOnly = load.tooLong || std::ranges::any_of(load.head, IsTooLong);
    const int filled = int(load.head.size() + load.ends.size());
    const int empty = filled < RowsBeforeBody ? StartRows - filled : StartRows - RowsBeforeBody;
    Options = load.options;
    loadedOptions_ = load.options;
    loadedPassword_ = load.head.size() > PasswordRow ? load.head[PasswordRow] : std::string();
    Memo1->SetRows(std::move(load.head), std::move(load.body), std::move(load.ends), std::size_t(empty));
    StopLoading();
    SetViewOnly(viewOnly);
    rows_->setCurrentWidget(Memo1);
    Memo1->setFocus();
    Button2->setEnabled(true);
    Button4->setEnabled(true);
    if (error)
        std::rethrow_exception(error);
}

void TForm6::StopLoading()
{
    Timer1.stop();
    load_.reset();
    progress_->End();
}

void TForm6::ShowProgress()
{
    if (!load_ || Now() - load_->shownAt < Pacing.progressAfterMilliseconds)
        return;
    const Load& load = *load_;
    const double done = double(load.fileBytes - std::min(load.fileBytes, load.reader.BytesLeft()))
                      / double(std::max<std::size_t>(load.fileBytes, 1));
    ProgressBar1->setValue(int(done * ProgressSteps));
    progress_->ShowProgress();
}

// Viewing only: the line above the rows says so, long rows show cut, and
// there is no save, nor options that a save would keep.
void TForm6::SetViewOnly(bool viewOnly)
{
    viewOnly_ = viewOnly;
    Label2->setVisible(viewOnly);
    Button2->setVisible(!viewOnly);
    Button4->setVisible(!viewOnly);
    Memo1->SetReadOnly(viewOnly);
    Memo1->SetCutAfter(viewOnly ? LongRowLimit : 0);
}

// Nothing was written: the file stays as it is, and the teacher may choose
// it, or another, again.
void TForm6::Button3Click()
{
    StopLoading();
    SetViewOnly(false);
    Memo1->SetRows({}, {}, {}, StartRows);
    rows_->setCurrentWidget(Memo1);
    Button2->setEnabled(true);
    Button4->setEnabled(true);
    program_.Form8->Forget();
    hide();
    program_.Form1->show();
}

// Goes by row position only: the first five rows are the grade lines, and
// from row 5 on every row is written up to and including the first empty
// one. A head the player cannot read is refused first, and a changed
// password asked about. The writer replaces the file only once everything is on disk, so a
// failed save leaves it as it was, and the rows stay for another try.
void TForm6::Button2Click()
{
    if (IsLoading() || viewOnly_ || RefuseBrokenHead() || !ConfirmPasswordChange())
        return;
    const linerows::LineRows& rows = Memo1->Rows();
    taskfile::TaskFileWriter writer;
    writer.CreateTaskFile(platform::EncodeFileName(Label1.Caption).toStdString());
    for (int line = 0; line < taskfile::GradeLineCount; ++line) {
        const std::string_view grade = rows.Row(std::size_t(line));
        // Grade lines are plain: a line break there is refused rather than
        // splitting the line and shifting every line after it.
        if (grade.find_first_of("\r\n") != std::string_view::npos)
            platform::ToCp1251(Row(line));
        writer.WritePlainLine(grade);
    }
    writer.WriteFillerLines(Options);
    for (std::size_t row = taskfile::GradeLineCount;; ++row) {
        const std::string_view line = rows.Row(row);
        const bool noPassword = row == RowsBeforeBody - 1 && line.empty();
        writer.WriteScrambledLine(noPassword ? std::string_view(taskfile::NoPasswordMarker) : line);
        if (line.empty() && !noPassword)
            break;
    }
    writer.CloseTaskFile();
    program_.Close();
}

// The player grades with rows 0 to 4 and tells the kind by row 5: a file
// whose head it cannot read is not written. Says what is wrong with the
// first row at fault in a box titled as the window, and answers true.
bool TForm6::RefuseBrokenHead()
{
    const linerows::LineRows& rows = Memo1->Rows();
    QString fault;
    for (int row = 0; row < taskfile::GradeLineCount && fault.isEmpty(); ++row)
        fault = GradeRowFault(rows.Row(std::size_t(row)), row);
    if (fault.isEmpty())
        fault = KindRowFault(rows.Row(KindRow));
    if (fault.isEmpty())
        return false;
    platform::ShowMessageBox(this, windowTitle(), fault);
    return true;
}

// A slip in the password row would lock the teacher out of the file.
bool TForm6::ConfirmPasswordChange()
{
    return PasswordOf(Memo1->Rows().Row(PasswordRow)) == PasswordOf(loadedPassword_)
        || platform::AskQuestion(this, QStringLiteral("Пароль задания изменится. Сохранить?"));
}

// The kind is the one row 5 names now, as the saved file will: the teacher
// may have changed it.
void TForm6::Button4Click()
{
    if (IsLoading() || viewOnly_)
        return;
    const linerows::LineRows& rows = Memo1->Rows();
    const taskfile::TaskKind kind = taskfile::KindOf(rows.Row(std::size_t(taskfile::GradeLineCount)));
    // Counted as the player will count them in the saved file, whose body
    // begins with the kind row.
    const int questionCount = taskfile::QuestionsAsked(kind, [&](int entry) {
        return rows.Row(std::size_t(taskfile::GradeLineCount + entry)).empty();
    });
    program_.Form11->ShowOptions(
        this, kind, Options, [this](const taskfile::TaskOptions& options) { Options = options; }, questionCount);
}

// Showing the rows leaves the memo unmodified; any edit marks it.
bool TForm6::WouldLoseWork() const
{
    return isVisible() && (Memo1->IsModified() || Options != loadedOptions_);
}

void TForm6::Button1Click()
{
    if (ConfirmEnd())
        program_.Close();
}

// A window hidden by the program (the program ending) reads no further; one
// the window system merely minimised goes on loading.
void TForm6::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        StopLoading();
    Form::hideEvent(event);
}

void TForm6::FormClose()
{
    StopLoading();
    program_.Close();
}

}  // namespace editor
