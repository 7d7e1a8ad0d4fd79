#include "Unit9.h"

#include "Conversions.h"
#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "GradeLines.h"
#include "Look.h"
#include "OptionsSummary.h"
#include "PrintDialog.h"
#include "TaskFileWriter.h"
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
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include <array>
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
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return text;
}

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
        Paragraph(text, block, QTextCharFormat());
    }

private:
    void Paragraph(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& character)
    {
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

}  // namespace

void WriteTaskDocument(QTextDocument& document, const QString& fileName,
                       const taskfile::TaskContent& content, bool withKey)
{
    document.clear();
    document.setMetaInformation(QTextDocument::DocumentTitle, QFileInfo(fileName).fileName());
    document.setDefaultFont(EditorFont(11, false));
    Page page(document);
    const bool known = content.kind != taskfile::TaskKind::Unknown;
    page.Heading(QFileInfo(fileName).fileName(), 16);
    page.Line(known ? KindText(content.kind) + QStringLiteral(", вопросов: ")
                          + QString::number(content.questions.size())
                    : KindText(content.kind));
    const std::string options =
        taskfile::OptionsSummary(content.options, content.kind, int(content.questions.size()));
    if (known && !options.empty())
        page.Line(QString::fromStdString(options));
    if (!withKey)
        page.Line(QStringLiteral("Фамилия, имя: ____________  Класс: ______"), 0, 12);
    int number = 0;
    for (const taskfile::Question& question : content.questions) {
        page.Line(QString::number(++number) + QStringLiteral(". ") + PageText(question.text), 0, 12);
        if (content.kind == taskfile::TaskKind::Test)
            for (const std::string& answer : question.answerLines)
                page.Line(PageText(answer), 24);
        else
            page.Line(QStringLiteral("Ответ: ______________"), 24, 4);
    }
    if (!known || !withKey)
        return;
    page.Heading(QStringLiteral("Ключ ответов"), 14, true);
    number = 0;
    for (const taskfile::Question& question : content.questions)
        page.Line(QString::number(++number) + Dash + KeyText(content, question));
    WriteCriteria(page, content);
}

QByteArray PdfBytes(const QTextDocument& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("taskeditor"));
        document.print(&writer);
    }
    return buffer.data();
}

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
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(view);
    layout->addWidget(PrintPreview1, 1);
    layout->addLayout(buttons);

    SaveDialog1.Title = QStringLiteral("Сохранить PDF");
    SaveDialog1.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    SaveDialog1.DefaultExt = QStringLiteral("pdf");

    connect(PrintPreview1, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { Document.print(printer); });
    connect(PrintPreview1, &QPrintPreviewWidget::previewChanged, this,
            platform::Handler(this, &TForm9::ShowPageNumber));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button3Click));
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

void TForm9::FormShow()
{
    content_ = taskfile::ReadTaskContent(platform::EncodeFileName(Label1.Caption).toStdString());
    ShowDocument();
    Button3->setFocus();
}

// A new document is read from its start: the preview would otherwise keep
// the place it scrolled to in the last one.
void TForm9::ShowDocument()
{
    WriteTaskDocument(Document, Label1.Caption, content_, CheckBox1->isChecked());
    PrintPreview1->updatePreview();
    ScrollToFirstPage();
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
void TForm9::FormClose() { program_.Form1->show(); }

}  // namespace editor
