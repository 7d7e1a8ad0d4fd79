#include "Unit9.h"

#include "Buttons.h"
#include "Conversions.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "Fonts.h"
#include "GradeLines.h"
#include "OptionsSummary.h"
#include "PrintDialog.h"
#include "TaskFileReader.h"
#include "TaskFileWriter.h"
#include "TaskHead.h"
#include "TaskLineList.h"
#include "Unit1.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPdfWriter>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor {

namespace {

const QString Dash = QStringLiteral(" — ");

// A stored text for the page: a line break inside it (a question typed on
// several rows) breaks the line without starting a new paragraph.
QString PageText(const std::string& bytes)
{
    QString text = platform::FromCp1251(bytes);
    // The pair goes first; otherwise "\r\n" would become two separators and leave an empty line on
    // the page.
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return text;
}

// Appends paragraphs to a document that must be empty when the Page is made and must outlive it,
// since the cursor works directly on that document.
class Page {
public:
    explicit Page(QTextDocument& document) : cursor_(&document) {}

    void Heading(const QString& text, int pointSize, bool newPage = false)
    {
        QTextBlockFormat block;
        block.setTopMargin(newPage ? 0 : 12);
        block.setBottomMargin(6);
        if (newPage)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCharFormat character;
        character.setFontPointSize(pointSize);
        character.setFontWeight(QFont::Bold);
        Paragraph(text, block, character);
    }

    void Line(const QString& text, int indent = 0, int topMargin = 0)
    {
        QTextBlockFormat block;
        block.setLeftMargin(indent);
        block.setTopMargin(topMargin);
        // The empty character format falls back to the document's default font, so a heading's
        // size and weight do not carry over into the line after it.
        Paragraph(text, block, QTextCharFormat());
    }

private:
    void Paragraph(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& character)
    {
        // An empty document already holds one block. The first paragraph formats that block
        // instead of inserting another, which would leave a blank paragraph above the title.
        if (first_) {
            cursor_.setBlockFormat(block);
            cursor_.setBlockCharFormat(character);
        } else {
            cursor_.insertBlock(block, character);
        }
        cursor_.insertText(text, character);
        first_ = false;
    }

    QTextCursor cursor_;
    bool first_ = true;
};

QString KindText(taskfile::TaskKind kind)
{
    if (kind == taskfile::TaskKind::Unknown)
        return QStringLiteral("Вид задания не распознан");
    return QString::fromUtf8(taskfile::KindName(kind));
}

QString KeyText(const taskfile::TaskContent& content, const taskfile::Question& question)
{
    if (content.kind == taskfile::TaskKind::Check)
        return PageText(question.expected);
    if (question.correct < 0)
        return QStringLiteral("правильный ответ не указан");
    return PageText(question.answerLines[std::size_t(question.correct)]);
}

QString PercentText(double percentage) { return platform::FloatToStr(percentage) + QStringLiteral(" %"); }

// The percentages of a span in words; the highest span takes in 100.
QString RangeText(const taskfile::GradeSpan& span, bool highest)
{
    if (span.from <= 0)
        return highest ? QStringLiteral("при любом проценте") : QStringLiteral("ниже ") + PercentText(span.to);
    if (highest)
        return QStringLiteral("от ") + PercentText(span.from);
    return QStringLiteral("от ") + platform::FloatToStr(span.from) + QStringLiteral(" до ")
         + PercentText(span.to);
}

// The grade as the result window's panel shows it; a blank panel in words.
QString GradeCaption(const QString& grade)
{
    return grade.trimmed().isEmpty() ? QStringLiteral("без оценки") : grade;
}

// One line per span of percentages that the result window grades alike,
// highest first, worked out with the player's own grading rules.
//
// Thresholds that fall from line 1 to line 4 give each grade line one span,
// in order; those lines keep their short form, each grade from its
// threshold up to the grade above ("4 — от 70 %"). Any other thresholds get
// every span written out ("3 — от 50 до 95 %") and a line for each grade
// never given. A threshold that is not a number makes the result window
// show its conversion error at every percentage, with whatever grade the
// rules set before it: that error is what gets printed.
QStringList CriteriaLines(const taskfile::GradeLineTexts& gradeLines)
{
    std::array<QString, taskfile::GradeLineCount> grades;
    taskfile::GradeThresholds thresholds;
    std::array<QString, taskfile::ComparedThresholdCount> conversionErrors;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        grades[i] = platform::FromCp1251(taskfile::GradeText(gradeLines[i]));
        if (i >= thresholds.size())
            continue;
        try {
            thresholds[i] =
                double(platform::StrToFloat(platform::FromCp1251(taskfile::GradeThresholdText(gradeLines[i]))));
        } catch (const platform::EConvertError& error) {
            conversionErrors[i] = QString::fromUtf8(error.what());
        }
    }

    std::vector<taskfile::GradeSpan> spans;
    for (const taskfile::GradeSpan& span : taskfile::GradeSpans(thresholds)) {
        // The error box is the same whatever grade came before it.
        if (span.stoppedAt != 0 && !spans.empty() && spans.back().stoppedAt == span.stoppedAt)
            spans.back().from = span.from;
        else
            spans.push_back(span);
    }
    bool staircase = spans.size() == grades.size();
    for (std::size_t i = 0; staircase && i < spans.size(); ++i)
        staircase = spans[i].line == int(i) + 1 && spans[i].stoppedAt == 0;

    QStringList lines;
    QStringList given;
    bool stopped = false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const taskfile::GradeSpan& span = spans[i];
        const bool highest = i == 0;
        if (span.stoppedAt != 0) {
            stopped = true;
            QString range = RangeText(span, highest);
            range[0] = range[0].toUpper();
            lines << range + QStringLiteral(" окно результата сообщает об ошибке «")
                         + conversionErrors[std::size_t(span.stoppedAt - 1)]
                         + QStringLiteral("»: порог в строке оценки %1 — не число.").arg(span.stoppedAt);
            continue;
        }
        const QString& grade = grades[std::size_t(span.line - 1)];
        given << grade;
        const bool lowest = i + 1 == spans.size();
        const QString range = !staircase ? RangeText(span, highest)
                            : lowest     ? QStringLiteral("ниже ") + PercentText(span.to)
                                         : QStringLiteral("от ") + PercentText(span.from);
        lines << GradeCaption(grade) + Dash + range;
    }
    if (staircase || stopped)
        return lines;
    for (const QString& grade : grades)
        if (!grade.trimmed().isEmpty() && !given.contains(grade)) {
            lines << grade + Dash + QStringLiteral("не ставится");
            given << grade;
        }
    return lines;
}

void WriteCriteria(Page& page, const taskfile::TaskContent& content)
{
    page.Heading(QStringLiteral("Критерии оценивания"), 14);
    for (const QString& line : CriteriaLines(content.gradeLines))
        page.Line(line);
}

// The heading, then one question or key line a step; the criteria with the
// last key line.
class TaskDocumentWriter {
public:
    TaskDocumentWriter(QTextDocument& document, const QString& fileName,
                       const taskfile::TaskContent& content, bool withKey)
        : content_(content), page_(document),
          keyed_(withKey && content.kind != taskfile::TaskKind::Unknown)
    {
        document.setMetaInformation(QTextDocument::DocumentTitle, QFileInfo(fileName).fileName());
        document.setDefaultFont(EditorFont(11, false));
        const bool known = content.kind != taskfile::TaskKind::Unknown;
        page_.Heading(QFileInfo(fileName).fileName(), 16);
        page_.Line(known ? KindText(content.kind) + QStringLiteral(", вопросов: ")
                               + QString::number(content.questions.size())
                         : KindText(content.kind));
        const std::string options =
            taskfile::OptionsSummary(content.options, content.kind, int(content.questions.size()));
        if (known && !options.empty())
            page_.Line(QString::fromStdString(options));
        if (!withKey)
            page_.Line(QStringLiteral("Фамилия, имя: ____________  Класс: ______"), 0, 12);
    }

    // Writes up to `count` more questions or key lines; false once the
    // document is whole.
    bool Write(std::size_t count)
    {
        const std::size_t questions = content_.questions.size();
        for (; count > 0 && written_ < Items(); --count, ++written_) {
            if (written_ < questions)
                WriteQuestion(content_.questions[written_], int(written_) + 1);
            else
                WriteKeyLine(written_ - questions);
        }
        return written_ < Items();
    }

    // The share of the document written, from 0 to 1.
    double Done() const { return Items() == 0 ? 1.0 : double(written_) / double(Items()); }

private:
    std::size_t Items() const { return content_.questions.size() * (keyed_ ? 2 : 1); }

    void WriteQuestion(const taskfile::Question& question, int number)
    {
        page_.Line(QString::number(number) + QStringLiteral(". ") + PageText(question.text), 0, 12);
        if (content_.kind == taskfile::TaskKind::Test)
            for (const std::string& answer : question.answerLines)
                page_.Line(PageText(answer), 24);
        else
            page_.Line(QStringLiteral("Ответ: ______________"), 24, 4);
    }

    void WriteKeyLine(std::size_t index)
    {
        if (index == 0)
            page_.Heading(QStringLiteral("Ключ ответов"), 14, true);
        page_.Line(QString::number(index + 1) + Dash + KeyText(content_, content_.questions[index]));
        if (index + 1 == content_.questions.size())
            WriteCriteria(page_, content_);
    }

    const taskfile::TaskContent& content_;
    Page page_;
    bool keyed_;
    std::size_t written_ = 0;
};

}  // namespace

void WriteTaskDocument(QTextDocument& document, const QString& fileName,
                       const taskfile::TaskContent& content, bool withKey)
{
    document.clear();
    TaskDocumentWriter writer(document, fileName, content, withKey);
    while (writer.Write(std::numeric_limits<std::size_t>::max())) {
    }
}

QByteArray PdfBytes(const QTextDocument& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is read, so the returned bytes are
        // a finished PDF. The document has no page size of its own, so print() lays out a copy for
        // A4 and adds the page numbers.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("taskeditor"));
        document.print(&writer);
    }
    return buffer.data();
}

namespace {
// The body is read in parts of this size, as many as fit in a step.
constexpr std::size_t PartBytes = 64 * 1024;
// Questions (or key lines) laid out between two looks at the clock.
constexpr std::size_t ItemsPerWrite = 16;

// The widest letters at 11 points fill a line of an A4 page with some 45,
// and a page holds some 50 lines; fewer are counted, so that the estimate
// below is never short of the truth.
constexpr std::size_t CharactersPerLine = 40;
constexpr std::size_t LinesPerPage = 30;

std::runtime_error TooLargeToPrint()
{
    return std::runtime_error("Задание слишком велико для печати: окно печати вмещает не больше "
                              + std::to_string(MostPrintedPages / 1000) + " 000 страниц.");
}

// The lines a text takes on paper, at most: one, another for every byte
// that may break a line, and one for every CharactersPerLine, a tab
// counted as a quarter of a line (eight tab stops fit in one).
std::size_t PrintedLinesOf(std::string_view text)
{
    constexpr std::size_t TabCharacters = CharactersPerLine / 4;
    const auto breaks = std::ranges::count_if(text, [](char c) {
        return c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
    const auto tabs = std::size_t(std::ranges::count(text, '\t'));
    return 1 + std::size_t(breaks) + (text.size() + tabs * (TabCharacters - 1)) / CharactersPerLine;
}

// More than the lines `content` takes with its key, counted generously.
std::size_t PrintedLinesOf(const taskfile::TaskContent& content)
{
    constexpr std::size_t HeadingAndCriteria = 20;
    constexpr std::size_t KeyNumber = 6;  // "225 — "
    std::size_t lines = HeadingAndCriteria;
    for (const taskfile::Question& question : content.questions) {
        lines += PrintedLinesOf(question.text);
        if (content.kind == taskfile::TaskKind::Check) {
            lines += 1 + PrintedLinesOf(std::string(KeyNumber, ' ') + question.expected);
            continue;
        }
        std::size_t longest = 0;
        for (const std::string& answer : question.answerLines) {
            lines += PrintedLinesOf(answer);
            longest = std::max(longest, answer.size());
        }
        lines += 1 + (KeyNumber + longest) / CharactersPerLine;
    }
    return lines;
}
}  // namespace

struct TForm9::Load {
    taskfile::TaskFileReader reader;
    taskfile::TaskLineList lines;
    taskfile::GradeLineTexts gradeLines;
    taskfile::TaskOptions options;
    std::size_t fileBytes = 0;
    std::size_t parts = 0;  // of the body read so far
    bool read = false;
    std::unique_ptr<TaskDocumentWriter> writer;
    bool progressShown = false;
};

namespace {
QPushButton* ViewButton(const QString& caption, const QString& toolTip, QWidget* parent)
{
    QPushButton* button = MakeButton(caption, parent);
    button->setToolTip(toolTip);
    return button;
}

// The keys work wherever the focus is in the window, the preview included.
void BindKeys(QWidget* window, const QList<QKeySequence>& keys, QPushButton* button)
{
    for (const QKeySequence& key : keys)
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, button, &QPushButton::click);
}
}  // namespace

TForm9::TForm9(EditorProgram& program)
    : program_(program), previewPrinter_(QPrinter::HighResolution)
{
    setWindowTitle(QStringLiteral("Печать задания"));
    SetColor(QColor(230, 240, 255));
    // Room for a page's width on a screen of 1024 by 768, title bar and
    // panels included.
    resize(760, 640);

    Button4 = ViewButton(QStringLiteral("Увеличить"), QStringLiteral("Увеличить (Ctrl++)"), this);
    Button5 = ViewButton(QStringLiteral("Уменьшить"), QStringLiteral("Уменьшить (Ctrl+-)"), this);
    Button6 = ViewButton(QStringLiteral("По ширине"), QStringLiteral("По ширине страницы (Ctrl+0)"), this);
    Button7 = ViewButton(QStringLiteral("Предыдущая"), QStringLiteral("Предыдущая страница (Page Up)"), this);
    Label2 = new QLabel(this);
    Label2->setAlignment(Qt::AlignCenter);
    Button8 = ViewButton(QStringLiteral("Следующая"), QStringLiteral("Следующая страница (Page Down)"), this);

    previewPrinter_.setPageSize(QPageSize(QPageSize::A4));
    PrintPreview1 = new QPrintPreviewWidget(&previewPrinter_, this);
    PrintPreview1->setAccessibleName(QStringLiteral("Предварительный просмотр"));
    PrintPreview1->setZoomMode(QPrintPreviewWidget::FitToWidth);

    CheckBox1 = new QCheckBox(QStringLiteral("С ключом ответов"), this);
    CheckBox1->setAccessibleName(CheckBox1->text());
    CheckBox1->setChecked(true);
    Button1 = MakeButton(QStringLiteral("Печать…"), this);
    Button2 = MakeButton(QStringLiteral("Сохранить PDF…"), this);
    Button3 = MakeButton(QStringLiteral("Закрыть"), this);
    Button3->setToolTip(QStringLiteral("Закрыть (Escape)"));

    auto* view = new QHBoxLayout;
    view->addWidget(Button4);
    view->addWidget(Button5);
    view->addWidget(Button6);
    view->addStretch();
    view->addWidget(Button7);
    view->addWidget(Label2);
    view->addWidget(Button8);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addSpacing(12);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);
    // The progress of a long task, in the preview's place until it is laid out.
    auto* progressPage = new QWidget(this);
    ProgressBar1 = new QProgressBar(progressPage);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setAccessibleName(QStringLiteral("Подготовка к печати"));
    Button9 = MakeButton(QStringLiteral("Отмена"), progressPage);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addStretch();
    progressLayout->addWidget(ProgressBar1);
    progressLayout->addWidget(Button9, 0, Qt::AlignHCenter);
    progressLayout->addStretch();
    Pages = new QStackedWidget(this);
    Pages->addWidget(PrintPreview1);
    Pages->addWidget(progressPage);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(view);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);
    Timer1.setSingleShot(true);
    Timer1.setInterval(0);

    SaveDialog1.Title = QStringLiteral("Сохранить PDF");
    SaveDialog1.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    SaveDialog1.DefaultExt = QStringLiteral("pdf");
    SaveDialog1.ConfirmOverwrite = true;

    connect(PrintPreview1, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { Document.print(printer); });
    connect(PrintPreview1, &QPrintPreviewWidget::previewChanged, this,
            platform::Handler(this, &TForm9::ShowPageNumber));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button3Click));
    connect(Button9, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button3Click));
    connect(&Timer1, &QTimer::timeout, this, platform::Handler(this, &TForm9::LoadStep));
    connect(Button4, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button4Click));
    connect(Button5, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button5Click));
    connect(Button6, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button6Click));
    connect(Button7, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button7Click));
    connect(Button8, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button8Click));
    connect(CheckBox1, &QCheckBox::clicked, this, platform::Handler(this, &TForm9::CheckBox1Click));
    BindKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, Button4);
    BindKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, Button5);
    BindKeys(this, {QKeySequence(Qt::CTRL | Qt::Key_0)}, Button6);
    BindKeys(this, {QKeySequence(Qt::Key_PageUp)}, Button7);
    BindKeys(this, {QKeySequence(Qt::Key_PageDown)}, Button8);
    BindKeys(this, {QKeySequence(Qt::Key_Escape)}, Button3);
}

TForm9::~TForm9() = default;

bool TForm9::ShowTask(const QString& fileName)
{
    Label1.Caption = fileName;
    try {
        taskfile::TaskFileReader reader;
        reader.OpenTaskFile(platform::EncodeFileName(fileName).toStdString());
        taskfile::ReadGradeLines(reader);
        if (reader.BytesLeft() > LargestPrintedBody)
            throw TooLargeToPrint();
    } catch (const std::exception& error) {
        platform::ShowErrorBox(this, platform::ErrorText(error));
        return false;
    }
    show();
    return true;
}

// The first step comes at once: a task of a usual size is read and laid
// out in it, and shows with no progress at all.
void TForm9::FormShow()
{
    StartLoad();
    if (!load_)
        Button3->setFocus();
}

void TForm9::StartLoad()
{
    StopLoad();
    load_ = std::make_unique<Load>();
    load_->reader.OpenTaskFile(platform::EncodeFileName(Label1.Caption).toStdString());
    load_->gradeLines = taskfile::ReadGradeLines(load_->reader, load_->options);
    load_->fileBytes = load_->reader.BytesLeft();
    LoadStep();
}

// Lays out the task read, in steps; the one on show when the key is
// checked or unchecked.
void TForm9::StartLayout()
{
    if (!load_)
        load_ = std::make_unique<Load>();
    load_->read = true;
    Document.clear();
    load_->writer = std::make_unique<TaskDocumentWriter>(Document, Label1.Caption, content_,
                                                         CheckBox1->isChecked());
}

// Reads, then lays out, for StepMilliseconds; a failure or a task too
// large to lay out goes back to the main window, with the error box.
void TForm9::LoadStep()
{
    if (!load_)
        return;
    Load& load = *load_;
    QElapsedTimer clock;
    clock.start();
    try {
        do {
            if (!load.read)
                ReadStep(load);
            else if (!load.writer->Write(ItemsPerWrite)) {
                FinishLoad();
                return;
            }
        } while (clock.elapsed() < StepMilliseconds);
    } catch (...) {
        Button3Click();
        throw;
    }
    const double read = load.fileBytes == 0 ? 1.0
                                            : std::min(1.0, double(load.parts * PartBytes) / double(load.fileBytes));
    ProgressBar1->setValue(int(load.read ? 50 + 50 * load.writer->Done() : 50 * read));
    if (!load.progressShown) {
        load.progressShown = true;
        EnableViewControls(false);
        Pages->setCurrentIndex(1);
        Button9->setFocus();
    }
    Timer1.start();
}

// The next part of the body; once it is all read, the task it holds, and
// its layout begins. The body may have grown since it was measured.
void TForm9::ReadStep(Load& load)
{
    const bool more = load.lines.AppendBodyPart(load.reader, PartBytes);
    if (++load.parts * PartBytes > LargestPrintedBody + PartBytes)
        throw TooLargeToPrint();
    if (more)
        return;
    load.reader.CloseTaskFile();
    taskfile::TaskContent content = taskfile::TaskContentOf(load.gradeLines, load.lines);
    if (PrintedLinesOf(content) > MostPrintedPages * LinesPerPage)
        throw TooLargeToPrint();
    content_ = std::move(content);
    content_.options = load.options;
    StartLayout();
}

// A new document is read from its start: the preview would otherwise keep
// the place it scrolled to in the last one.
void TForm9::FinishLoad()
{
    const bool progressShown = load_->progressShown;
    StopLoad();
    EnableViewControls(true);
    Pages->setCurrentWidget(PrintPreview1);
    PrintPreview1->updatePreview();
    ScrollToFirstPage();
    if (progressShown)
        Button3->setFocus();
}

// Everything but "Закрыть" waits while the task is read and laid out.
void TForm9::EnableViewControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{Button1, Button2, Button4, Button5, Button6,
                                                            Button7, Button8, CheckBox1})
        control->setEnabled(enabled);
}

void TForm9::StopLoad()
{
    Timer1.stop();
    load_.reset();
}

void TForm9::ShowDocument()
{
    StartLayout();
    LoadStep();
}

// The preview moves only to a page other than its current one: on the first
// page itself it is scrolled back to the top by hand.
void TForm9::ScrollToFirstPage()
{
    PrintPreview1->setCurrentPage(1);
    if (auto* view = PrintPreview1->findChild<QAbstractScrollArea*>())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    ShowPageNumber();
}

void TForm9::ShowPageNumber()
{
    Label2->setText(QStringLiteral("Страница %1 из %2")
                        .arg(PrintPreview1->currentPage())
                        .arg(PrintPreview1->pageCount()));
}

void TForm9::Button1Click()
{
    // A printer of its own for the job keeps the choices made in the dialog away from
    // previewPrinter_.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QFileInfo(Label1.Caption).fileName());
    if (platform::ExecutePrintDialog(printer, this))
        Document.print(&printer);
}

// The PDF goes beside the task file by default, named after it.
void TForm9::Button2Click()
{
    const QFileInfo task(Label1.Caption);
    const QString name = task.completeBaseName().isEmpty() ? task.fileName() : task.completeBaseName();
    SaveDialog1.FileName = task.dir().filePath(name + QStringLiteral(".pdf"));
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    const QByteArray pdf = PdfBytes(Document);
    files::SaveFileSafely(platform::EncodeFileName(SaveDialog1.FileName).toStdString(),
                          std::string_view(pdf.constData(), std::size_t(pdf.size())));
}

void TForm9::Button3Click()
{
    StopLoad();
    hide();
    program_.Form1->show();
}

void TForm9::Button4Click() { PrintPreview1->zoomIn(); }

void TForm9::Button5Click() { PrintPreview1->zoomOut(); }

void TForm9::Button6Click() { PrintPreview1->fitToWidth(); }

// The preview tells of a new page only when scrolling reaches it.
void TForm9::Button7Click()
{
    if (PrintPreview1->currentPage() <= 2) {
        ScrollToFirstPage();
        return;
    }
    PrintPreview1->setCurrentPage(PrintPreview1->currentPage() - 1);
    ShowPageNumber();
}

void TForm9::Button8Click()
{
    PrintPreview1->setCurrentPage(PrintPreview1->currentPage() + 1);
    ShowPageNumber();
}

void TForm9::CheckBox1Click() { ShowDocument(); }

// Unlike the other windows of the editor, the close box is the way back to
// the main window here, as "Закрыть" is: printing is an errand from there.
void TForm9::FormClose()
{
    StopLoad();
    program_.Form1->show();
}

}  // namespace editor
