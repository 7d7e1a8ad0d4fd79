/*
 * Turns a task file into a rich-text document and sends that one document to the preview, a
 * printer or a PDF. Showing the window reads the file named in Label1, rebuilds Document through
 * WriteTaskDocument and refreshes the preview, so Label1 has to be filled first. Page does the
 * appending, and the small text helpers turn stored bytes and grade lines into readable wording.
 * Printing and saving reuse Document as the last show left it and do not read the file again.
 */
#include "Unit9.h"

#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Look.h"
#include "PrintDialog.h"
#include "TaskContent.h"
#include "TaskFileWriter.h"
#include "Unit1.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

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
    switch (kind) {
    case taskfile::TaskKind::Test: return QStringLiteral("Тест");
    case taskfile::TaskKind::Check: return QStringLiteral("Проверочная работа");
    case taskfile::TaskKind::Unknown: break;
    }
    return QStringLiteral("Вид задания не распознан");
}

QString KeyText(const taskfile::TaskContent& content, const taskfile::TaskQuestion& question)
{
    if (content.kind == taskfile::TaskKind::Check)
        return PageText(question.expected);
    // A negative index means that no answer is marked, and it must be caught before the cast,
    // which would turn -1 into a huge index. Otherwise correct counts from 0 and has to be below
    // the size of answerLines.
    if (question.correct < 0)
        return QStringLiteral("правильный ответ не указан");
    return PageText(question.answerLines[std::size_t(question.correct)]);
}

// Characters 1 to 3 of a grade line, without the leading zeros that pad a
// number ("090" is 90); anything else as it stands.
QString ThresholdText(const QString& gradeLine)
{
    const QString threshold = gradeLine.left(3);
    bool number = false;
    // toInt reads base 10 here, so "070" gives 70 and not an octal value. A negative number such
    // as "-10" parses too, but is shown as stored.
    const int value = threshold.toInt(&number);
    return number && value >= 0 ? QString::number(value) : threshold;
}

// Character 7 of a grade line is its grade.
QString GradeText(const QString& gradeLine)
{
    // In "090 - 5" the character at index 6 is "5"; a line of fewer than seven characters has no
    // grade to show.
    return gradeLine.size() >= 7 ? gradeLine.mid(6, 1) : QStringLiteral("?");
}

// The result window gives grade lines 1 to 4 from their own threshold up,
// and grade line 5 below the threshold of line 4, whatever its own says.
void WriteCriteria(Page& page, const taskfile::TaskContent& content)
{
    page.Heading(QStringLiteral("Критерии оценивания"), 14);
    for (std::size_t i = 0; i < content.gradeLines.size(); ++i) {
        const QString line = platform::FromCp1251(content.gradeLines[i]);
        const bool last = i + 1 == content.gradeLines.size();
        // The last line borrows the threshold of the line before it. With "030 - 2" and "000 - 1"
        // at the end, the page shows grade 2 from 30 % and grade 1 below 30 %. This needs at least
        // two grade lines, as i - 1 would wrap around for a lone one.
        const QString threshold =
            ThresholdText(platform::FromCp1251(content.gradeLines[last ? i - 1 : i]));
        page.Line(GradeText(line) + Dash + (last ? QStringLiteral("ниже ") : QStringLiteral("от "))
                  + threshold + QStringLiteral(" %"));
    }
}

}  // namespace

void WriteTaskDocument(QTextDocument& document, const QString& fileName,
                       const taskfile::TaskContent& content)
{
    // Clearing comes before the Page is made, because Page counts on finding a single empty block.
    // It also lets the same document be filled again on a later show.
    document.clear();
    document.setMetaInformation(QTextDocument::DocumentTitle, QFileInfo(fileName).fileName());
    document.setDefaultFont(EditorFont(11, false));
    Page page(document);
    const bool known = content.kind != taskfile::TaskKind::Unknown;
    page.Heading(QFileInfo(fileName).fileName(), 16);
    page.Line(known ? KindText(content.kind) + QStringLiteral(", вопросов: ")
                          + QString::number(content.questions.size())
                    : KindText(content.kind));
    int number = 0;
    for (const taskfile::TaskQuestion& question : content.questions) {
        page.Line(QString::number(++number) + QStringLiteral(". ") + PageText(question.text), 0, 12);
        if (content.kind == taskfile::TaskKind::Test)
            for (const std::string& answer : question.answerLines)
                page.Line(PageText(answer), 24);
        else
            page.Line(QStringLiteral("Ответ: ______________"), 24, 4);
    }
    // Without a known kind there is no telling which field holds the answer, so the key and the
    // criteria are left out.
    if (!known)
        return;
    page.Heading(QStringLiteral("Ключ ответов"), 14, true);
    // Counting restarts and the questions are walked in the same order, so a number in the key
    // matches the number on the question pages.
    number = 0;
    for (const taskfile::TaskQuestion& question : content.questions)
        page.Line(QString::number(++number) + Dash + KeyText(content, question));
    WriteCriteria(page, content);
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

TForm9::TForm9(EditorProgram& program)
    : program_(program), previewPrinter_(QPrinter::HighResolution)
{
    setWindowTitle(QStringLiteral("Печать задания"));
    SetColor(QColor(230, 240, 255));
    resize(760, 860);

    previewPrinter_.setPageSize(QPageSize(QPageSize::A4));
    PrintPreview1 = new QPrintPreviewWidget(&previewPrinter_, this);
    PrintPreview1->setAccessibleName(QStringLiteral("Предварительный просмотр"));
    PrintPreview1->setZoomMode(QPrintPreviewWidget::FitToWidth);

    Button1 = MakeButton(QStringLiteral("Печать…"), this);
    Button2 = MakeButton(QStringLiteral("Сохранить PDF…"), this);
    Button3 = MakeButton(QStringLiteral("Закрыть"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrintPreview1, 1);
    layout->addLayout(buttons);

    SaveDialog1.Title = QStringLiteral("Сохранить PDF");
    SaveDialog1.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    SaveDialog1.DefaultExt = QStringLiteral("pdf");

    // The preview widget draws nothing by itself: updatePreview() emits paintRequested, and this
    // handler prints Document into the printer it is given.
    connect(PrintPreview1, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { Document.print(printer); });
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::Handler(this, &TForm9::Button3Click));
}

void TForm9::FormShow()
{
    // The file is read as an argument, before WriteTaskDocument empties Document. The preview is
    // refreshed after that, since it paints whatever Document holds at that moment.
    WriteTaskDocument(Document, Label1.Caption,
                      taskfile::ReadTaskContent(QFile::encodeName(Label1.Caption).toStdString()));
    PrintPreview1->updatePreview();
    Button3->setFocus();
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

void TForm9::Button2Click()
{
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    // The PDF is complete in memory before the target file is touched. The view below borrows
    // these bytes, so pdf must live through the call, and the explicit size keeps zero bytes in
    // the PDF from ending it early.
    const QByteArray pdf = PdfBytes(Document);
    taskfile::SaveFileSafely(QFile::encodeName(SaveDialog1.FileName).toStdString(),
                             std::string_view(pdf.constData(), std::size_t(pdf.size())));
}

void TForm9::Button3Click()
{
    hide();
    program_.Form1->show();
}

// As with every other window of the editor, its close box ends the program;
// "Закрыть" is the way back to the main window.
void TForm9::FormClose() { program_.Close(); }

}  // namespace editor
