#include "Unit6.h"

#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Look.h"
#include "Memo.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskFileWriter.h"
#include "Unit1.h"
#include "Unit8.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace editor {

namespace {
const QString CrLf = QStringLiteral("\r\n");
const QChar CrLfMark(0x21B5);  // ↵
const QChar CrMark(0x240D);    // ␍
const QChar LfMark(0x240A);    // ␊

// The memo as a list of rows: Enter always starts a new row (Shift+Enter
// would otherwise break a row in two without making a new one), and rows
// copied from it, break marks included, can be pasted back.
class LineMemo : public TMemo {
public:
    using TMemo::TMemo;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && event->modifiers() & Qt::ShiftModifier) {
            QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                            event->text(), event->isAutoRepeat(), event->count());
            TMemo::keyPressEvent(&plain);
            event->setAccepted(plain.isAccepted());
            return;
        }
        TMemo::keyPressEvent(event);
    }

    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        if (!source->hasText())
            return false;
        QString text = source->text();
        text.remove(CrLfMark).remove(CrMark).remove(LfMark);
        return platform::IsCp1251(text);
    }
};

// Empty rows that follow the loaded lines: the memo starts with eleven, and
// each body line takes the place of one and adds one behind it.
constexpr int StartRows = 11;
constexpr int RowsBeforeBody = taskfile::GradeLineCount + 2;

// The body is read in parts of this many bytes, and given to the memo in
// texts of about this many characters.
constexpr std::size_t ReadPartBytes = 4 * 1024 * 1024;
constexpr qsizetype ShowPartCharacters = 64 * 1024;
constexpr int ProgressSteps = 1000;

bool HoldsBreakMark(QStringView row)
{
    return std::ranges::any_of(row, [](QChar c) { return c == CrLfMark || c == CrMark || c == LfMark; });
}

// How many characters a stored line takes as a row: CR LF shows as one.
std::size_t ShownLength(std::string_view line)
{
    std::size_t length = line.size();
    for (std::size_t at = line.find("\r\n"); at != std::string_view::npos; at = line.find("\r\n", at + 2))
        --length;
    return length;
}

// A row as the memo shows it: whole, or cut after LongRowLimit characters
// with "…" when the file is only viewed; a long line is decoded only as far
// as it is shown (CR LF pairs shrink it, so twice that many bytes).
QString ShownLine(std::string_view line, bool cut)
{
    if (cut && line.size() > std::size_t(LongRowLimit))
        return platform::CutText(ShownRow(platform::FromCp1251(line.substr(0, 2 * (LongRowLimit + 1)))),
                                 LongRowLimit);
    return ShownRow(platform::FromCp1251(line));
}

// The memo's rows one after another, a row past the last being empty. Each
// row is copied on its own: one copy of the whole text would be fresh memory
// twice the file's size, which costs more than reading the rows.
class MemoRows {
public:
    explicit MemoRows(const QTextDocument* document) : block_(document->firstBlock()) {}
    QString Next()
    {
        if (!block_.isValid())
            return {};
        QString row = block_.text();
        block_ = block_.next();
        return row;
    }

private:
    QTextBlock block_;
};

// A row as the task file stores it, break marks turned back into the
// bytes they stand for; rows without marks are not copied first.
std::string StoredBytes(QStringView row)
{
    return HoldsBreakMark(row) ? platform::ToCp1251(StoredRow(row.toString())) : platform::ToCp1251(row);
}
}  // namespace

// What loading has read and not yet given to the memo.
struct TForm6::Load {
    taskfile::TaskFileReader reader;
    std::size_t fileBytes = 0;
    QStringList head;               // rows 0 to 6 as read, shown as they are unless too long
    std::string body;               // the body lines read, unscrambled, one after another
    std::vector<std::size_t> ends;  // where each body line ends in `body`
    bool read = false;              // no more to read: the file ended, or an error ended it
    std::exception_ptr error;       // the error that ended reading, raised once all is shown
    int given = 0;                  // rows given to the memo, head rows included
    QElapsedTimer clock;            // since the window was shown

    int Rows() const { return int(head.size() + qsizetype(ends.size())); }
    std::string_view BodyLine(std::size_t line) const
    {
        const std::size_t start = line == 0 ? 0 : ends[line - 1];
        return std::string_view(body).substr(start, ends[line] - start);
    }
};

QString ShownRow(QString line)
{
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
        line.replace(CrLf, CrLfMark);
        line.replace(QLatin1Char('\r'), CrMark).replace(QLatin1Char('\n'), LfMark);
    }
    return line;
}

QString StoredRow(QString row)
{
    row.replace(CrLfMark, CrLf);
    return row.replace(CrMark, QLatin1Char('\r')).replace(LfMark, QLatin1Char('\n'));
}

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

    Memo1 = new LineMemo(windowTitle(), this);
    Memo1->setFont(EditorFont(11, false));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QString(StartRows - 1, QLatin1Char('\n')));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, ProgressSteps);
    ProgressBar1->setAccessibleName(QStringLiteral("Загрузка строк"));
    ProgressBar1->hide();
    Button3 = MakeButton(QStringLiteral("Отмена"), this);
    Button3->setFont(EditorFont(12));
    Button3->hide();

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Button2 = MakeButton(QStringLiteral("Сохранить изменения"), this);
    Button1 = MakeButton(QStringLiteral("Выход"), this);
    for (QPushButton* button : {Button2, Button1})
        button->setFont(EditorFont(12));

    // While rows load, the progress takes the memo's place.
    auto* loading = new QWidget(this);
    auto* progress = new QHBoxLayout;
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(Button3);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->setContentsMargins(0, 0, 0, 0);
    loadingLayout->addLayout(progress);
    loadingLayout->addStretch();
    rows_ = new QStackedLayout;
    rows_->addWidget(Memo1);
    rows_->addWidget(loading);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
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
    connect(&Timer1, &QTimer::timeout, this, platform::Handler(this, &TForm6::Timer1Timer));
}

TForm6::~TForm6() = default;

QString TForm6::Row(int row) const
{
    const QTextBlock block = Memo1->document()->findBlockByNumber(row);
    return block.isValid() ? block.text() : QString();
}

// Small files are read and shown here at once; a long one goes on in steps
// of the event loop. Whatever was read before an error is shown all the
// same, and the error comes once it is.
void TForm6::FormShow()
{
    StartLoading();
    LoadStep();
}

void TForm6::Timer1Timer() { LoadStep(); }

// The memo takes rows only from the load while it runs: no edit, no undo,
// no save of half a file. It is out of sight meanwhile, so that no step
// lays out rows to draw them or to size its scroll bars.
void TForm6::StartLoading()
{
    StopLoading();
    SetViewOnly(false);
    rows_->setCurrentIndex(1);
    Memo1->document()->setUndoRedoEnabled(false);
    Memo1->clear();
    Memo1->setReadOnly(true);
    Button2->setEnabled(false);
    load_ = std::make_unique<Load>();
    load_->clock.start();
    try {
        ReadHead();
    } catch (...) {
        load_->error = std::current_exception();
        load_->read = true;
    }
}

void TForm6::ReadHead()
{
    Load& load = *load_;
    load.reader.OpenTaskFile(QFile::encodeName(Label1.Caption).toStdString());
    load.fileBytes = load.reader.BytesLeft();
    for (int line = 0; line < taskfile::GradeLineCount; ++line)
        load.head.append(platform::FromCp1251(load.reader.ReadFixedLine()));
    load.reader.SkipLines(taskfile::FillerLineCount);
    load.head.append(ShownRow(platform::FromCp1251(taskfile::Unscramble(load.reader.ReadFixedLine()))));
    load.reader.ReadFixedLine();  // the password line: the password window's holder has it
    load.head.append(ShownRow(program_.Form8->Label2.Caption));
}

void TForm6::LoadStep()
{
    QElapsedTimer step;
    step.start();
    do {
        if (!load_->read ? !ReadPart() : !ShowPart()) {
            FinishLoading();
            return;
        }
    } while (step.elapsed() < Pacing.stepMilliseconds);
    ShowProgress();
    Timer1.start();
}

// Reads the next part of the body; once the body has been read whole, it
// decides whether the file can be edited. Always true: showing follows.
bool TForm6::ReadPart()
{
    Load& load = *load_;
    try {
        load.read = !taskfile::ReadUnscrambledBodyPart(load.reader, load.body, load.ends, ReadPartBytes);
    } catch (...) {
        load.error = std::current_exception();
        load.read = true;
    }
    if (!load.read)
        return true;
    load.reader.CloseTaskFile();
    const auto tooLong = [](std::size_t length) { return length > std::size_t(LongRowLimit); };
    bool viewOnly = std::ranges::any_of(load.head, [&](const QString& row) { return tooLong(row.size()); });
    for (std::size_t line = 0; line < load.ends.size() && !viewOnly; ++line)
        viewOnly = tooLong(load.BodyLine(line).size()) && tooLong(ShownLength(load.BodyLine(line)));
    SetViewOnly(viewOnly);
    return true;
}

// Gives the memo the next rows, as one text; false once every row is there.
bool TForm6::ShowPart()
{
    Load& load = *load_;
    if (load.given == load.Rows())
        return false;
    QString rows;
    rows.reserve(ShowPartCharacters + 1024);
    for (; load.given < load.Rows() && rows.size() < ShowPartCharacters; ++load.given) {
        if (load.given < load.head.size()) {
            const QString& row = load.head[load.given];
            rows += viewOnly_ ? platform::CutText(row, LongRowLimit) : row;
        } else {
            rows += ShownLine(load.BodyLine(std::size_t(load.given - load.head.size())), viewOnly_);
        }
        rows += QLatin1Char('\n');
    }
    QTextCursor end(Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(rows);
    return true;
}

// The empty rows behind the loaded ones, then the memo as a user finds it:
// unchanged, with nothing to undo.
void TForm6::FinishLoading()
{
    const int filled = load_->given;
    const std::exception_ptr error = load_->error;
    StopLoading();
    const int empty = filled < RowsBeforeBody ? StartRows - filled : StartRows - RowsBeforeBody;
    QTextCursor end(Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(empty - 1, QLatin1Char('\n')));
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setReadOnly(viewOnly_);
    rows_->setCurrentWidget(Memo1);
    Memo1->setFocus();
    Memo1->document()->setUndoRedoEnabled(true);
    Memo1->document()->setModified(false);
    Button2->setEnabled(true);
    if (error)
        std::rethrow_exception(error);
}

void TForm6::StopLoading()
{
    Timer1.stop();
    load_.reset();
    ProgressBar1->hide();
    Button3->hide();
}

void TForm6::ShowProgress()
{
    if (!load_ || load_->clock.elapsed() < Pacing.progressAfterMilliseconds)
        return;
    // Reading counts for the first half, showing for the second.
    const Load& load = *load_;
    double done = 0.5 * double(load.fileBytes - std::min(load.fileBytes, load.reader.BytesLeft()))
                / double(std::max<std::size_t>(load.fileBytes, 1));
    if (load.read)
        done = 0.5 + 0.5 * double(load.given) / double(std::max(load.Rows(), 1));
    ProgressBar1->setValue(int(done * ProgressSteps));
    ProgressBar1->show();
    Button3->show();
}

// Viewing only: the line above the rows says so, and there is no save.
void TForm6::SetViewOnly(bool viewOnly)
{
    viewOnly_ = viewOnly;
    Label2->setVisible(viewOnly);
    Button2->setVisible(!viewOnly);
}

// Nothing was written: the file stays as it is, and the teacher may choose
// it, or another, again.
void TForm6::Button3Click()
{
    StopLoading();
    SetViewOnly(false);
    Memo1->setPlainText(QString(StartRows - 1, QLatin1Char('\n')));
    Memo1->setReadOnly(false);
    rows_->setCurrentWidget(Memo1);
    Memo1->document()->setUndoRedoEnabled(true);
    Button2->setEnabled(true);
    program_.Form8->Forget();
    hide();
    program_.Form1->show();
}

// Goes by row position only: the first five rows are the grade lines, and
// from row 5 on every row is written up to and including the first empty
// one. The writer replaces the file only once everything is on disk, so a
// failed save leaves it as it was, and the rows stay for another try.
void TForm6::Button2Click()
{
    if (IsLoading() || viewOnly_)
        return;
    taskfile::TaskFileWriter writer;
    writer.CreateTaskFile(QFile::encodeName(Label1.Caption).toStdString());
    MemoRows rows(Memo1->document());
    // Grade lines are plain: a break mark there is refused rather than
    // splitting the line and shifting every line after it.
    for (int line = 0; line < taskfile::GradeLineCount; ++line)
        writer.WritePlainLine(platform::ToCp1251(rows.Next()));
    writer.WriteFillerLines();
    for (int row = taskfile::GradeLineCount;; ++row) {
        const QString shown = rows.Next();
        const bool noPassword = row == RowsBeforeBody - 1 && shown.isEmpty();
        writer.WriteScrambledLine(noPassword ? taskfile::NoPasswordMarker : StoredBytes(shown));
        if (shown.isEmpty() && !noPassword)
            break;
    }
    writer.CloseTaskFile();
    program_.Close();
}

// Showing the rows leaves the memo unmodified; any edit marks it.
bool TForm6::WouldLoseWork() const { return isVisible() && Memo1->document()->isModified(); }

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
