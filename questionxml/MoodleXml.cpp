/*
 * Reads a Moodle XML quiz into a question bank and writes a task out as such a quiz. Reading
 * descends through a token stream: Read finds the questions, ReadQuestion gathers one whole
 * element into an XmlQuestion, and Map skips it with a reason or passes a candidate to the
 * builder. Tokens are taken in Step alone, so its error and depth checks cover all the readers.
 * Each element reader is called on its element's start tag and returns on the matching end tag.
 * Writing streams the already converted texts of ExportedQuestions in one pass.
 */
#include "MoodleXml.h"

#include "Cp1251.h"
#include "PlainText.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <optional>

namespace questionxml {

using namespace questionimport;

namespace {

// The name of each type the task file has no room for, as the report says
// "это вопрос …".
const char* OtherTypeName(const QString& type)
{
    // The type is compared as the file spells it, case included. One that is not listed gives
    // null, and Map then reports it by its raw name.
    static const std::pair<const char*, const char*> names[] = {
        {"truefalse", "«верно или неверно»"},
        {"matching", "на сопоставление"},
        {"randomsamatch", "на сопоставление"},
        {"numerical", "с числовым ответом"},
        {"essay", "с развёрнутым ответом (эссе)"},
        {"cloze", "со вложенными ответами (Cloze)"},
        {"multianswer", "со вложенными ответами (Cloze)"},
        {"description", "без ответа (описание)"},
        {"calculated", "с вычисляемым ответом"},
        {"calculatedsimple", "с вычисляемым ответом"},
        {"calculatedmulti", "с вычисляемым ответом"},
        {"ddwtos", "на перетаскивание в текст"},
        {"gapselect", "на выбор пропущенных слов"},
        {"ddimageortext", "на перетаскивание на изображение"},
        {"ddmarker", "на перетаскивание маркеров"},
        {"ordering", "на упорядочивание"},
    };
    for (const auto& [name, text] : names)
        if (type == QLatin1String(name))
            return text;
    return nullptr;
}

// An element that wraps a text child, such as questiontext or answer. The format stays empty when
// the attribute is missing, and file is set by a direct file child.
struct XmlText {
    QString format;
    QString text;
    bool file = false;  // an embedded file
};

// The fraction is kept as written so that a skipped question can be reported with it.
struct XmlAnswer {
    XmlText text;
    QString fraction;
};

// One question element as read, before any judgement. The last three fields stay raw because a
// missing or empty value has its own default in use: true for single and shuffle, false for
// usecase.
struct XmlQuestion {
    int line = 0;
    QString type;
    XmlText questionText;
    std::vector<XmlAnswer> answers;
    QString single;
    QString shuffle;
    QString usecase;
};

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Formats are matched exactly; a missing or unknown one reaches the last line and is read as HTML
// with its breaks kept.
std::string Plain(const XmlText& text)
{
    const std::string utf8 = Utf8(text.text);
    if (text.format == QLatin1String("plain_text"))
        return utf8;
    if (text.format == QLatin1String("markdown"))
        return MarkdownToPlain(utf8);
    if (text.format == QLatin1String("html"))
        return HtmlToPlain(utf8, Breaks::Collapse);
    return HtmlToPlain(utf8, Breaks::Keep);  // moodle_auto_format, Moodle's default
}

// A plain text shows what it says, "<img" included.
bool ShowsPicture(const XmlText& text)
{
    return text.format != QLatin1String("plain_text") && HasPicture(Utf8(text.text));
}

// Besides the default for blank text, "true" in any letter case and "1" are the only true values:
// "yes" is false even where the default is true.
bool IsTrue(const QString& value, bool byDefault)
{
    const QString v = value.trimmed().toLower();
    if (v.isEmpty())
        return byDefault;
    return v == QLatin1String("true") || v == QLatin1String("1");
}

// The encoding the XML declaration at the very start names, as written;
// empty where there is none.
std::string_view DeclaredEncoding(std::string_view bytes)
{
    // The declaration is looked for in the first 256 bytes only, however large the file. Text in
    // UTF-16 or behind a byte order mark fails the "<?xml" test and leaves its encoding to Qt's
    // reader.
    const std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 256));
    if (!head.starts_with("<?xml"))
        return {};
    const std::size_t end = head.find("?>");
    const std::size_t key = head.find("encoding", 5);
    if (end == std::string_view::npos || key == std::string_view::npos || key > end)
        return {};
    const std::size_t open = head.find_first_of("\"'", key);
    // The closing quote must be the same character as the opening one: encoding="cp1251" gives
    // cp1251. The comparison with end also guards head[open], since npos is greater than any end
    // found; a missing quote then leaves close at npos and the result empty.
    const std::size_t close = open < end ? head.find(head[open], open + 1) : std::string_view::npos;
    return close < end ? head.substr(open + 1, close - open - 1) : std::string_view();
}

bool IsCp1251(std::string_view name)
{
    const QByteArray lower = QByteArray(name.data(), qsizetype(name.size())).toLower();
    return lower == "windows-1251" || lower == "cp1251";
}

// Windows-1251 is read through the task file's own code page, as the rest
// of the system reads it: Qt knows it only where it has ICU, which its
// Windows build has not. Given as text, the reader applies no declared
// encoding again.
QString Cp1251Text(std::string_view bytes)
{
    // One byte becomes one UTF-16 unit, so the string gets its final size at once, and the loop
    // fills each unit that Qt::Uninitialized left unset.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[qsizetype(i)] = QChar(taskfile::CharOfByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

// Serves one file: Read consumes the stream and returns the builder's result, so it is called once
// per object.
class XmlReader {
public:
    explicit XmlReader(std::string_view bytes) : builder_(BankFormat::MoodleXml)
    {
        // fromRawData wraps the caller's bytes without copying them, so they must stay alive until
        // Read has returned.
        if (IsCp1251(DeclaredEncoding(bytes)))
            xml_.addData(Cp1251Text(bytes));
        else
            xml_.addData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    }
    QuestionBank Read();

private:
    void Step();
    [[noreturn]] void Refuse(const std::string& fault) const;
    void Skip();
    QString ElementText();
    XmlText ReadText();
    XmlAnswer ReadAnswer();
    XmlQuestion ReadQuestion();
    void Map(const XmlQuestion& question);
    void MapChoice(const XmlQuestion& question, const std::string& text);
    void MapShortAnswer(const XmlQuestion& question, const std::string& text);

    QXmlStreamReader xml_;
    BankBuilder builder_;
    // The number of elements now open. A reader saves it on its own start tag, and a smaller value
    // later tells it that this element has closed.
    int depth_ = 0;
};

// The line is where the stream stands, which can be well past the start of the question at fault;
// it is never given as less than 1.
[[noreturn]] void XmlReader::Refuse(const std::string& fault) const
{
    throw ImportError(int(std::max<qint64>(1, xml_.lineNumber())), fault);
}

// One token on; every reader's fault and every level too deep refuses.
void XmlReader::Step()
{
    const QXmlStreamReader::TokenType token = xml_.readNext();
    if (xml_.hasError())
        Refuse("файл не читается как XML: «" + Utf8(xml_.errorString()) + "».");
    if (token == QXmlStreamReader::StartElement && ++depth_ > MaxXmlDepth)
        Refuse("элементы XML вложены глубже " + std::to_string(MaxXmlDepth) + " уровней — это не вопросы Moodle.");
    if (token == QXmlStreamReader::EndElement)
        --depth_;
}

// Past the end of the element whose start was just read.
void XmlReader::Skip()
{
    // The element itself is already counted. If it stands at depth 3, a child goes to 4 and back
    // to 3, and only the element's own end makes 2 and stops the loop.
    const int depth = depth_;
    while (depth_ >= depth)
        Step();
}

// The text of the element whose start was just read, its children's
// included; past its end.
QString XmlReader::ElementText()
{
    QString text;
    const int depth = depth_;
    for (;;) {
        Step();
        if (depth_ < depth)
            return text;
        // CDATA counts as characters too, and one text may arrive in several pieces, so they are
        // appended. Nested tags add no separator: "a<i>b</i>c" gives "abc".
        if (xml_.isCharacters())
            text += xml_.text();
    }
}

XmlText XmlReader::ReadText()
{
    XmlText text;
    // Attributes belong to the current token, so they are read before the first Step moves on.
    text.format = xml_.attributes().value(QLatin1String("format")).toString();
    const int depth = depth_;
    for (;;) {
        Step();
        if (depth_ < depth)
            return text;
        if (!xml_.isStartElement())
            continue;
        // A second text child would replace the first. Any other child is passed over whole, so a
        // file inside an answer's feedback does not set the flag; only a file directly under this
        // element does.
        if (xml_.name() == QLatin1String("text"))
            text.text = ElementText();
        else {
            text.file = text.file || xml_.name() == QLatin1String("file");
            Skip();
        }
    }
}

XmlAnswer XmlReader::ReadAnswer()
{
    XmlAnswer answer;
    // Taken before ReadText, which reads the format from this same start tag and then leaves it
    // behind.
    answer.fraction = xml_.attributes().value(QLatin1String("fraction")).toString();
    answer.text = ReadText();
    return answer;
}

XmlQuestion XmlReader::ReadQuestion()
{
    XmlQuestion question;
    // Saved at the start tag, because by the time Map reports the question the stream stands at
    // its end.
    question.line = int(xml_.lineNumber());
    question.type = xml_.attributes().value(QLatin1String("type")).toString();
    const int depth = depth_;
    for (;;) {
        Step();
        if (depth_ < depth)
            return question;
        if (!xml_.isStartElement())
            continue;
        // This is a view of the reader's data, no longer valid once a branch steps on, so the
        // whole chain compares it before anything more is read.
        const QStringView name = xml_.name();
        if (name == QLatin1String("questiontext"))
            question.questionText = ReadText();
        else if (name == QLatin1String("answer"))
            question.answers.push_back(ReadAnswer());
        else if (name == QLatin1String("single"))
            question.single = ElementText();
        else if (name == QLatin1String("shuffleanswers"))
            question.shuffle = ElementText();
        else if (name == QLatin1String("usecase"))
            question.usecase = ElementText();
        else
            Skip();
    }
}

QuestionBank XmlReader::Read()
{
    // Passes the declaration, comments and a document type. A file without any element makes Step
    // refuse, which ends the loop.
    while (!xml_.isStartElement())
        Step();
    if (xml_.name() != QLatin1String("quiz"))
        Refuse("корневой элемент XML — «" + Utf8(xml_.name().toString()) + "», а у вопросов Moodle это «quiz».");
    // The depth is 1 inside the root. Both branches consume their element to its end, so each
    // start seen here is a direct child of the root, and 0 means the root has closed.
    while (depth_ > 0) {
        Step();
        if (xml_.isStartElement()) {
            if (xml_.name() == QLatin1String("question"))
                Map(ReadQuestion());
            else
                Skip();
        }
    }
    // The rest is read as well so that a fault after the root, such as a second root element,
    // still refuses the file.
    while (!xml_.atEnd())
        Step();
    return builder_.Result();
}

// The tests run in a fixed order, type, picture, single, fractions, and the first that fails gives
// the one reason reported. The plain text is made before them because every skip passes it on.
void XmlReader::Map(const XmlQuestion& question)
{
    // A category holds no question, so it is left out without a report.
    if (question.type == QLatin1String("category"))
        return;
    const std::string text = Plain(question.questionText);
    const bool choice = question.type == QLatin1String("multichoice");
    if (!choice && question.type != QLatin1String("shortanswer")) {
        const char* name = OtherTypeName(question.type);
        return builder_.Skip(question.line, text, SkipReason::OtherType,
                             name ? name : "типа «" + Utf8(question.type) + "»");
    }
    const bool picture = question.questionText.file || ShowsPicture(question.questionText)
                      || std::ranges::any_of(question.answers, [&](const XmlAnswer& a) {
                             // A short answer is taken as typed, so "<img" in it is ordinary text;
                             // for such an answer only an embedded file counts as a picture.
                             return a.text.file || (choice && ShowsPicture(a.text));
                         });
    if (picture)
        return builder_.Skip(question.line, text, SkipReason::Picture);
    if (choice && !IsTrue(question.single, true))
        return builder_.Skip(question.line, text, SkipReason::SeveralRight);
    for (const XmlAnswer& answer : question.answers) {
        // A missing or unreadable fraction converts to 0 and counts as a wrong answer. "100.0"
        // equals 100 and passes, while "50" or "-25" skips the whole question and is quoted in the
        // report.
        const double fraction = answer.fraction.trimmed().toDouble();
        if (fraction != 0 && fraction != 100)
            return builder_.Skip(question.line, text, SkipReason::PartialCredit,
                                 Utf8(answer.fraction.trimmed()));
    }
    if (choice)
        MapChoice(question, text);
    else
        MapShortAnswer(question, text);
}

// Relies on Map having let through no fraction but 0 and 100, and on the candidate's right index
// being negative until an answer is found.
void XmlReader::MapChoice(const XmlQuestion& question, const std::string& text)
{
    BankCandidate candidate;
    candidate.line = question.line;
    candidate.text = text;
    candidate.shuffle = IsTrue(question.shuffle, true);
    for (const XmlAnswer& answer : question.answers) {
        if (answer.fraction.trimmed().toDouble() == 100) {
            // Two full-credit answers can occur even where single is true, and the task has room
            // for one.
            if (candidate.right >= 0)
                return builder_.Skip(question.line, text, SkipReason::SeveralRight);
            // The size before the push is the index of this answer: the third of four gives 2.
            candidate.right = int(candidate.options.size());
        }
        candidate.options.push_back(Plain(answer.text));
    }
    // Tested before the count, so three options with none right are reported as having no right
    // answer, not as a wrong number.
    if (candidate.right < 0)
        return builder_.Skip(question.line, text, SkipReason::NoRight);
    if (candidate.options.size() != 4)
        return builder_.Skip(question.line, text, SkipReason::OptionCount, std::to_string(candidate.options.size()));
    builder_.Take(candidate);
}

void XmlReader::MapShortAnswer(const XmlQuestion& question, const std::string& text)
{
    BankCandidate candidate;
    candidate.line = question.line;
    candidate.text = text;
    candidate.test = false;
    // The flag is the reverse of usecase: "1" gives false, and a missing or empty usecase gives
    // true.
    candidate.caseless = !IsTrue(question.usecase, false);
    // Answers of fraction 0 are dropped here, since a typed question keeps only what it accepts.
    for (const XmlAnswer& answer : question.answers)
        if (answer.fraction.trimmed().toDouble() == 100)
            candidate.accepted.push_back(Utf8(answer.text.text));  // trimmed as every format's, by the builder
    if (candidate.accepted.empty())
        return builder_.Skip(question.line, text, SkipReason::NoRight);
    builder_.Take(candidate);
}

// ---------------------------------------------------------------- writing --

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// A null format writes no attribute, as the question's name needs.
void WriteText(QXmlStreamWriter& xml, const QString& element, const char* format, const std::string& text)
{
    xml.writeStartElement(element);
    if (format)
        xml.writeAttribute(QStringLiteral("format"), QLatin1String(format));
    xml.writeTextElement(QStringLiteral("text"), Q(text));
    xml.writeEndElement();
}

// The fraction is 100 or 0, the two values Map accepts when such a file is read back.
void WriteAnswer(QXmlStreamWriter& xml, bool right, const char* format, const std::string& text)
{
    xml.writeStartElement(QStringLiteral("answer"));
    xml.writeAttribute(QStringLiteral("fraction"), right ? QStringLiteral("100") : QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("format"), QLatin1String(format));
    xml.writeTextElement(QStringLiteral("text"), Q(text));
    xml.writeEndElement();
}

void WriteQuestion(QXmlStreamWriter& xml, const ExportedQuestion& question, const taskfile::TaskOptions& options)
{
    // The kind is told by the accepted list alone: a test leaves it empty, while a typed question
    // has at least one entry, even if that entry is an empty text.
    const bool test = question.accepted.empty();
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), test ? QStringLiteral("multichoice") : QStringLiteral("shortanswer"));
    WriteText(xml, QStringLiteral("name"), nullptr, question.name);
    WriteText(xml, QStringLiteral("questiontext"), "plain_text", question.text);
    xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    if (test) {
        xml.writeTextElement(QStringLiteral("single"), QStringLiteral("true"));
        xml.writeTextElement(QStringLiteral("shuffleanswers"),
                             options.shuffleAnswers ? QStringLiteral("true") : QStringLiteral("false"));
        xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));
        for (std::size_t a = 0; a < question.options.size(); ++a)
            WriteAnswer(xml, int(a) == question.right, "plain_text", question.options[a]);
    } else {
        xml.writeTextElement(QStringLiteral("usecase"), options.lenient ? QStringLiteral("0") : QStringLiteral("1"));
        // Every accepted text gets full credit: "5|five" split at its bar gives two answers of
        // 100, and either is enough.
        for (const std::string& accepted : question.accepted)
            WriteAnswer(xml, true, "moodle_auto_format", accepted);
    }
    xml.writeEndElement();
}

}  // namespace

QuestionBank ReadMoodleXml(std::string_view fileBytes) { return XmlReader(fileBytes).Read(); }

std::string WriteMoodleXml(const ExportedTask& task)
{
    // Done before any XML is written, so an ExportError leaves no partial document.
    const std::vector<ExportedQuestion> questions = ExportedQuestions(task);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // The added indents stand between elements, where ReadQuestion and ReadText look only at start
    // tags, so they do not get into the texts when the file is read back.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    for (const ExportedQuestion& question : questions)
        WriteQuestion(xml, question, task.options);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

}  // namespace questionxml
