// Writes the fuzz targets' seed corpora and dictionaries, which are kept in
// the repository:
//
//   cmake --build build-fuzz --target make_fuzz_seeds
//   build-fuzz/bin/make_fuzz_seeds fuzz
//
// gives fuzz/corpus/<target>/<seed> and fuzz/<target>.dict. The seeds are a
// handful of small tasks each: a test and a knowledge check, with and
// without a password, odd grade lines, and for each target the shapes its
// input format can take; the question banks' are the tests' bank fixtures,
// tasks exported by both writers, and banks made to show every reason a
// question is skipped and every refusal. Every byte is fixed (plain filler
// lines, fixtures kept in the repository), so running it again changes
// nothing.
#include "AuthoredTaskInput.h"
#include "LineEditorRows.h"

#include "Gift.h"
#include "MoodleXml.h"
#include "TaskFile.h"
#include "TaskOptions.h"

#include "tests/player/PlayerHarness.h"

#include <QDir>
#include <cstdio>

namespace {

using namespace playertest;

// The length is passed on explicitly, so a zero byte among the converted ones would not cut the
// result short. Raw does the same for bytes that need no conversion.
QByteArray Cp1251(const QString& text)
{
    const std::string bytes = platform::ToCp1251(text);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QByteArray Raw(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// Stands in for DefaultGrades where a seed needs grade lines out of the usual form: a threshold of
// 100, no number at all, an empty line, a letter after the grade and a threshold of 000.
QStringList OddGrades()
{
    return {QStringLiteral("100 - 5"), QStringLiteral("abc"), QString(), QStringLiteral("50 - 3x"),
            QStringLiteral("000 - 1")};
}

// The last number counts answers from 0, so 1 picks "Москва" and "4". The first text holds a CR
// LF, which makes it a question of two lines.
QList<TestQuestion> CapitalQuestions()
{
    return {{QStringLiteral("Столица\r\nРоссии?"), {"Киев", "Москва", "Минск", "Рига"}, 1},
            {QStringLiteral("2 + 2 = ?"), {"3", "4", "5", "22"}, 1}};
}

QList<CheckQuestion> CheckQuestions()
{
    return {{QStringLiteral("Сколько будет\r\nдважды два?"), QStringLiteral("4")},
            {QStringLiteral("Столица Франции"), QStringLiteral("Париж")}};
}

// Numbers run from 1: a count of 2 gives "Вопрос 1" with "Ответ 1" and "Вопрос 2" with "Ответ 2".
// A count of 0 gives an empty list.
QList<CheckQuestion> NumberedCheckQuestions(int count)
{
    QList<CheckQuestion> questions;
    for (int k = 1; k <= count; ++k)
        questions.append({QStringLiteral("Вопрос %1").arg(k), QStringLiteral("Ответ %1").arg(k)});
    return questions;
}

// Puts `body` behind the grade lines and the fixed filler; a seed that is about the body alone
// leaves the grades at their default.
QByteArray TaskFile(const QStringList& body, const QStringList& grades = DefaultGrades())
{
    return TaskFileBytes(grades, PlainFiller(), body);
}

// ------------------------------------------------------- fuzz_player_load --

// A task file whose first filler line is the options line of `options`.
QByteArray WithOptions(const QByteArray& file, const taskfile::TaskOptions& options)
{
    // Splitting at LF leaves the CR at the end of each piece, so joining with LF again gives back
    // the untouched lines byte for byte.
    QList<QByteArray> lines = file.split('\n');
    const std::string line = taskfile::OptionsLine(options);
    // The filler follows the grade lines, hence the sum as index; the file must be long enough to
    // have that line. The new line needs a CR of its own, since the one split off with the old
    // line is replaced too.
    lines[taskfile::GradeLineCount + taskfile::OptionsFillerLine] =
        QByteArray(line.data(), qsizetype(line.size())) + '\r';
    return lines.join('\n');
}

// Each pair is a file name in the corpus and the bytes of that file. Names must differ within a
// target, as a second file of the same name would overwrite the first.
QList<QPair<QString, QByteArray>> PlayerLoadSeeds()
{
    QStringList missingAnswer = TestBody(NoPassword(), NumberedTestQuestions(2));
    missingAnswer.removeAt(4);  // question 1's answer б
    QStringList oddLines = CheckBody(QStringLiteral(" пробел"), CheckQuestions());
    oddLines[3] += QChar(0x1B) + QStringLiteral("обрезано");  // stored as the end-of-file character
    oddLines.insert(4, QString());
    return {
        {"test", TaskFile(TestBody(NoPassword(), NumberedTestQuestions(3)))},
        {"test-password", TaskFile(TestBody(QStringLiteral("Учитель 7"), CapitalQuestions()))},
        {"check", TaskFile(CheckBody(NoPassword(), CheckQuestions()))},
        {"check-password", TaskFile(CheckBody(QStringLiteral("Пароль"), CheckQuestions()))},
        {"odd-grades", TaskFile(TestBody(NoPassword(), NumberedTestQuestions(1)), OddGrades())},
        {"missing-answer", TaskFile(missingAnswer)},
        {"saved-by-line-editor", TaskFile(CheckBody(NoPassword(), CheckQuestions()) << QString())},
        {"odd-lines", TaskFile(oddLines)},
        {"short", TruncatedTaskFile(DefaultGrades(), 8)},
        // More questions than the review grid has rows.
        {"test-16", TaskFile(TestBody(NoPassword(), NumberedTestQuestions(16)))},
        {"check-16", TaskFile(CheckBody(NoPassword(), NumberedCheckQuestions(16)))},
        // Options: shuffled questions and answers, a part of them asked, no review.
        {"test-options", WithOptions(TaskFile(TestBody(NoPassword(), NumberedTestQuestions(6))),
                                     {true, true, 4, 0, false, false, false})},
        {"check-options", WithOptions(TaskFile(CheckBody(QStringLiteral("Пароль"), NumberedCheckQuestions(5))),
                                      {true, false, 0, 0, true, true, true})},
    };
}

// ------------------------------------------------------- fuzz_line_editor --

// The rows the line editor shows for a task: grade lines, kind marker,
// password (empty for none), body lines, breaks as marks.
QStringList Rows(const QStringList& grades, const QString& password, const QStringList& body)
{
    QStringList rows = grades;
    // value(0) gives an empty string for an empty body where an index would be out of range; the
    // loop from 2 then adds nothing.
    rows << body.value(0) << password;
    // A row is one line, so a break inside a text has to become a mark: "Столица\r\nРоссии?" turns
    // into the single row "Столица↵России?".
    for (qsizetype i = 2; i < body.size(); ++i)
        rows << QString(body[i]).replace(QStringLiteral("\r\n"), QStringLiteral("↵"));
    return rows;
}

// A break mark in a grade line, which the line editor refuses to save.
QStringList BrokenGrades()
{
    // Only the first line of the copy is changed, so the mark in it is the one thing that sets
    // these grades apart from the default ones.
    QStringList grades = DefaultGrades();
    grades[0] = QStringLiteral("090↵ - 5");
    return grades;
}

// Every seed passes through Rows and then EncodeRows, so the target gets rows as the editor shows
// them and not the bytes of a task file. In "marks" the break marks are typed into the texts
// themselves and do not come from a CR LF.
QList<QPair<QString, QByteArray>> LineEditorSeeds()
{
    return {
        {"test", fuzz::EncodeRows(Rows(DefaultGrades(), QString(), TestBody(QString(), CapitalQuestions())))},
        {"check-password", fuzz::EncodeRows(Rows(DefaultGrades(), QStringLiteral("Пароль"),
                                                 CheckBody(QString(), CheckQuestions())))},
        {"marks", fuzz::EncodeRows(Rows(DefaultGrades(), QStringLiteral("a␍b"),
                                        CheckBody(QString(), {{"a␍b␊c↵d", "␊"}, {"x", "y"}})))},
        {"odd-grades", fuzz::EncodeRows(Rows(OddGrades(), QString(),
                                             TestBody(QString(), NumberedTestQuestions(1))))},
        {"lost-starts", fuzz::EncodeRows(Rows(DefaultGrades(), QStringLiteral(" ю"),
                                              CheckBody(QString(), {{" пробел", "!восклицание"}})))},
        {"refused-grade", fuzz::EncodeRows(Rows(BrokenGrades(), QString(), CheckBody(QString(), CheckQuestions())))},
    };
}

// --------------------------------------------------------- fuzz_authoring --

fuzz::AuthoredTask Authored(bool check, const QString& password, std::array<int, 5> thresholds)
{
    // Fills the fields both kinds share first, then the questions of the one kind asked for. The
    // question fields are given by position: text, answers, number of the correct answer, expected
    // answer.
    fuzz::AuthoredTask task;
    task.check = check;
    task.password = password;
    task.thresholds = thresholds;
    if (check) {
        // A check question has no answers to choose from, so its list stays empty and the number 0
        // points at nothing.
        for (const CheckQuestion& question : CheckQuestions())
            task.questions.append({question.text, {}, 0, question.expected});
    } else {
        // The fourth answer gets a space in front, "Рига" becoming " Рига", so that each test seed
        // also has an answer that begins with a blank.
        for (const TestQuestion& question : CapitalQuestions())
            task.questions.append({question.text,
                                   {question.answers[0], question.answers[1], question.answers[2],
                                    " " + question.answers[3]},
                                   question.correct,
                                   {}});
    }
    return task;
}

QList<QPair<QString, QByteArray>> AuthoringSeeds()
{
    // Rising thresholds for the ordinary seeds. "odd-thresholds" has them out of order and one of
    // them twice, and "test-password" has a bare CR inside the password.
    const std::array<int, 5> usual{0, 30, 50, 70, 90};
    return {
        {"test", fuzz::EncodeTask(Authored(false, QString(), usual))},
        {"test-password", fuzz::EncodeTask(Authored(false, QStringLiteral("Учитель\r7"), usual))},
        {"check", fuzz::EncodeTask(Authored(true, QString(), usual))},
        {"check-password", fuzz::EncodeTask(Authored(true, QStringLiteral("Пароль"), usual))},
        {"odd-thresholds", fuzz::EncodeTask(Authored(false, QString(), {100, 0, 55, 7, 100}))},
    };
}

// ---------------------------------------------------- fuzz_question_banks --

// The target's first byte chooses the reader.
enum class BankReader : char { Gift = 0, Aiken = 1, MoodleXml = 2, Detected = 3 };

// The reader goes in front as one raw byte, not as a digit, so a bank of n bytes makes a seed of n
// + 1. Renumbering BankReader would hand the seeds already stored to other readers.
QByteArray BankInput(BankReader reader, const QByteArray& file) { return char(reader) + file; }

QByteArray Fixture(const char* name)
{
    // The folder is joined to "/" as adjacent literals at compile time, so BANK_FIXTURES_DIR must
    // be defined as a quoted string.
    QFile file(QStringLiteral(BANK_FIXTURES_DIR "/") + QLatin1String(name));
    // A missing fixture ends the program: an empty seed in its place would change the corpus
    // without a word.
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    return file.readAll();
}

// The length is found by looking for the terminating zero, so a text given here must not contain a
// zero byte. The literals are taken as they are in the source, which has to be compiled as UTF-8.
QByteArray Utf8(const char* text) { return QByteArray(text); }

// Builds a question in the form a task holds it: texts in code page 1251 and each answer as a
// whole line made by AnswerLine from its number. `correct` counts from 0, as in CapitalQuestions.
taskfile::Question ExportedTest(const QString& text, const std::array<QString, 4>& answers, int correct)
{
    taskfile::Question question;
    question.text = platform::ToCp1251(text);
    for (int i = 0; i < 4; ++i)
        question.answerLines[std::size_t(i)] = taskfile::AnswerLine(i, platform::ToCp1251(answers[std::size_t(i)]));
    question.correct = correct;
    return question;
}

// Sets only the text and the expected answer; the fields for a test's answers keep their defaults.
taskfile::Question ExportedCheck(const QString& text, const QString& expected)
{
    taskfile::Question question;
    question.text = platform::ToCp1251(text);
    question.expected = platform::ToCp1251(expected);
    return question;
}

// Tasks the editor can write, every character the formats escape in them.
questionimport::ExportedTask SpecialTest()
{
    // The answers begin with or contain the signs that GIFT and XML give a meaning to. The correct
    // one is number 2, "#d: e", so a sign that is lost in writing would damage the answer that
    // counts.
    questionimport::ExportedTask task;
    task.kind = taskfile::TaskKind::Test;
    task.options.shuffleAnswers = true;
    task.questions = {
        ExportedTest(QStringLiteral("Что значит {~=#}\r\nв GIFT: \\ и «ёлочки» — тире?"),
                     {QStringLiteral("a = b"), QStringLiteral("~c"), QStringLiteral("#d: e"), QStringLiteral("<x> & y")},
                     2),
        ExportedTest(QStringLiteral("2 + 2?"), {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                                 QStringLiteral("22")}, 1),
    };
    return task;
}

// `lenient` is a parameter so that both settings get exported: the GIFT seed is made with true and
// the XML seed with false.
questionimport::ExportedTask SeveralAnswerCheck(bool lenient)
{
    questionimport::ExportedTask task;
    task.kind = taskfile::TaskKind::Check;
    task.options.lenient = lenient;
    task.options.severalAnswers = true;
    // With severalAnswers set, "|" stands between the answers accepted, as in the first question.
    // The last one expects a lone "=", which is itself a GIFT sign.
    task.questions = {
        ExportedCheck(QStringLiteral("Кто написал «Евгения Онегина»?"), QStringLiteral("Пушкин|А. С. Пушкин")),
        ExportedCheck(QStringLiteral("Ёж — это {зверь}?\r\nОтветьте: да/нет"), QStringLiteral("да")),
        ExportedCheck(QStringLiteral("Знак равенства"), QStringLiteral("=")),
    };
    return task;
}

// One question for every reason a question is skipped, between ones kept.
QByteArray GiftSkips()
{
    // A blank line ends a GIFT question, so each literal but the last closes with two line feeds.
    // Backslashes are doubled for C++ only: "\\:" reaches the seed as "\:", an escaped colon.
    return Utf8("Столица Франции? {~Лион =Париж ~Марсель ~Ницца}\n\n"
                "Земля круглая. {T}\n\n"
                "Сопоставьте. {=Россия -> Москва =Франция -> Париж =Италия -> Рим}\n\n"
                "Сколько будет 2 + 2? {#4:0}\n\n"
                "Опишите осень. {}\n\n"
                "Три варианта? {=a ~b ~c}\n\n"
                "Два верных? {=a =b ~c ~d}\n\n"
                "Частично? {~%50%a =b ~c ~d}\n\n"
                "Шаблон? {=Пуш*}\n\n"
                "Черта? {=a|b}\n\n"
                "Знак × умножения? {=a ~b ~c ~d}\n\n"
                "[html]Картинка <img src=\"a.png\"> здесь? {=a ~b ~c ~d}\n\n"
                "!Внимание: вопрос? {=a}\n\n"
                "Что кричат? {=!ура}\n\n"
                "{=a ~b ~c ~d}\n\n"
                "Пустой вариант? {=a ~ ~c ~d}\n\n"
                "::Имя::[markdown]**Жирный** ответ\\: \\{скобки\\}? {=Да =да}\n");
}

// Markup in a plain text is text, no picture.
QByteArray AikenMarkup()
{
    // The hex escapes are the UTF-8 byte order mark. A hex escape runs on over every hex digit
    // after it, so the text behind it must not start with one; "<" ends it here.
    return Utf8("\xEF\xBB\xBF<single>false</single> — столица Франции?\r\n"
                "A) Лион\r\nB) Париж\r\nC) Марсель\r\nD) <svg> Ницца\r\nANSWER: B\r\n\r\n"
                "Сколько материков на Земле?\r\n"
                "A. пять\r\nB. шесть\r\nC. семь\r\nANSWER: B\r\n");
}

// Moodle XML in the code page its declaration names.
QByteArray XmlCp1251()
{
    // The whole document is converted, declaration included, so the Cyrillic bytes agree with the
    // encoding it names. &nbsp; and &laquo; are unknown to plain XML and can stand only because
    // CDATA keeps them for the HTML step.
    return Cp1251(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<quiz>\n"
        "<question type=\"shortanswer\"><name><text>1</text></name>"
        "<questiontext format=\"html\"><text><![CDATA[<p>Столица&nbsp;&laquo;России&raquo;?</p>]]></text>"
        "</questiontext><usecase>0</usecase>"
        "<answer fraction=\"100\"><text>Москва</text></answer></question>\n</quiz>\n"));
}

// Deeper than any Moodle file nests.
QByteArray DeepXml()
{
    // Both strings grow by one tag a round, so the document stays well-formed and its depth is
    // what it is refused for: 100 <text> elements inside quiz, question and questiontext make 103
    // open at once.
    QByteArray opened, closed;
    for (int depth = 0; depth < 100; ++depth) {
        opened += "<text>";
        closed += "</text>";
    }
    return "<?xml version=\"1.0\"?><quiz><question type=\"shortanswer\"><questiontext>" + opened + "a"
         + closed + "</questiontext></question></quiz>";
}

// Entities that multiply as they are expanded: a is 10 letters, b is ten of a and so 100, c is ten
// of b and so 1,000. The few bytes here would become 2,000 letters, as &c; is used twice.
QByteArray EntityXml()
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY a \"aaaaaaaaaa\">"
           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
           "<quiz><question type=\"shortanswer\"><questiontext><text>&c;</text></questiontext>"
           "<answer fraction=\"100\"><text>&c;</text></answer></question></quiz>\n";
}

QList<QPair<QString, QByteArray>> QuestionBankSeeds()
{
    using R = BankReader;
    // Read once and kept, since several banks are used twice: under the reader they are written
    // for and under Detected, where the reader must be found from the same bytes.
    const QByteArray gift = Fixture("moodle-examples.gift");
    const QByteArray giftRussian = Fixture("russian-bank.gift");
    const QByteArray aiken = Fixture("russian-bank-aiken.txt");
    const QByteArray xml = Fixture("moodle-examples.xml");
    const QByteArray xmlRussian = Fixture("russian-bank.xml");
    return {
        {"gift-examples", BankInput(R::Gift, gift)},
        {"gift-russian", BankInput(R::Gift, giftRussian)},
        {"aiken-russian", BankInput(R::Aiken, aiken)},
        {"xml-examples", BankInput(R::MoodleXml, xml)},
        {"xml-russian", BankInput(R::MoodleXml, xmlRussian)},
        {"detect-gift", BankInput(R::Detected, giftRussian)},
        {"detect-aiken", BankInput(R::Detected, aiken)},
        {"detect-xml", BankInput(R::Detected, xml)},
        {"aiken-markup", BankInput(R::Aiken, AikenMarkup())},
        {"gift-skips", BankInput(R::Gift, GiftSkips())},
        {"gift-exported-test", BankInput(R::Gift, Raw(questionimport::WriteGift(SpecialTest())))},
        {"gift-exported-check", BankInput(R::Gift, Raw(questionimport::WriteGift(SeveralAnswerCheck(true))))},
        {"xml-exported-test", BankInput(R::MoodleXml, Raw(questionxml::WriteMoodleXml(SpecialTest())))},
        {"xml-exported-check",
         BankInput(R::MoodleXml, Raw(questionxml::WriteMoodleXml(SeveralAnswerCheck(false))))},
        {"xml-cp1251", BankInput(R::MoodleXml, XmlCp1251())},
        // Refused: an unclosed "{", XML that is not well-formed or nests too deep.
        {"gift-unclosed", BankInput(R::Gift, Utf8("Вопрос 1 {=a}\n\nВопрос 2 {=a ~b\n~c ~d\n"))},
        {"xml-broken", BankInput(R::MoodleXml, Utf8("<?xml version=\"1.0\"?>\n<quiz><question type=\"x\">\n</quiz>\n"))},
        {"xml-deep", BankInput(R::MoodleXml, DeepXml())},
        {"xml-entities", BankInput(R::MoodleXml, EntityXml())},
    };
}

// ------------------------------------------------------------ dictionaries --

QByteArray Scrambled(const std::string& bytes)
{
    const std::string stored = taskfile::Scramble(bytes);
    return QByteArray(stored.data(), qsizetype(stored.size()));
}

// One dictionary line: the bytes in quotes, anything but printable ASCII as \xNN.
QByteArray DictionaryEntry(const QByteArray& bytes)
{
    QByteArray line = "\"";
    for (const char c : bytes) {
        // The cast to uchar matters where char is signed: a byte such as 0xD0 would otherwise be
        // negative and be printed wrongly. A quote or a backslash is escaped as well, since either
        // has a meaning inside the quotes.
        if (uchar(c) >= 0x20 && uchar(c) < 0x7F && c != '"' && c != '\\')
            line += c;
        else
            line += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return line + "\"\n";
}

QList<QByteArray> PlayerLoadWords()
{
    // The options line is added unscrambled, the way WithOptions puts it into a file.
    QList<QByteArray> words{"\r\n", "\x1A", "090 - 5\r\n", Scrambled(taskfile::TestKindMarker),
                            Scrambled(taskfile::CheckKindMarker), Scrambled(taskfile::NoPasswordMarker),
                            Scrambled(taskfile::CorrectAnswerLabel),
                            // Options pass only whole, their check digits with them.
                            Raw(taskfile::OptionsLine({true, true, 2, 0, true, true, false}) + "\r\n")};
    for (const std::string& prefix : taskfile::AnswerPrefixes)
        words << Scrambled(prefix);
    return words;
}

QList<QByteArray> LineEditorWords()
{
    QList<QByteArray> words{"\n", "090 - 5", Raw(taskfile::TestKindMarker), Raw(taskfile::CheckKindMarker),
                            Raw(taskfile::NoPasswordMarker), Raw(taskfile::CorrectAnswerLabel)};
    for (const std::string& prefix : taskfile::AnswerPrefixes)
        words << Raw(prefix);
    // Each word is two bytes, the escape and a mark number from 0 to 3. They are built by count
    // and character because a literal holding the mark 0 would end at it.
    for (char mark = 0; mark < 4; ++mark)
        words << QByteArray(1, fuzz::RowMarkEscape) + QByteArray(1, mark);
    return words;
}

QList<QByteArray> AuthoringWords()
{
    // The word is converted to code page 1251, where each Cyrillic letter is one byte, so it is 6
    // bytes here against 12 in UTF-8.
    return {"\n", "\r", Cp1251(QStringLiteral("Вопрос")), Raw(taskfile::NoPasswordMarker)};
}

// What each bank format is made of; the texts in UTF-8.
QList<QPair<QByteArray, QList<QByteArray>>> QuestionBankWords()
{
    // The names end up in "# " comment lines of the dictionary, so they must not contain a line
    // break. "\\n" is GIFT's own two-character sign for a break, a backslash and an n.
    return {
        {"GIFT",
         {"{", "}", "=", "~", "#", "####", "::", "//", "->", "%50%", "%100%", "\\n", "\\{", "\\:", "{T}",
          "{#1:1}", "[html]", "[markdown]", "[moodle]", "$CATEGORY:", "\\=", "\\~", "\\#", "\\}", "\\\\", "{F}",
          "%-100%", "[plain]"}},
        {"Aiken", {"A) ", "B. ", "ANSWER: A", "ANSWER: D", "\r\n"}},
        {"HTML", {"<p>", "</p>", "<br>", "<img src=x>", "&nbsp;", "&laquo;", "&#1105;", "&#x451;", "<script>", "<!--", "-->"}},
        {"Moodle XML",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<quiz>", "</quiz>", "<question type=\"multichoice\">",
          "<question type=\"shortanswer\">", "<question type=\"truefalse\">", "</question>",
          "<questiontext format=\"html\">", "<questiontext format=\"plain_text\">", "</questiontext>", "<text>",
          "</text>", "<![CDATA[", "]]>", "<answer fraction=\"100\">", "<answer fraction=\"0\">",
          "<answer fraction=\"50\">", "</answer>", "<single>false</single>", "<usecase>1</usecase>",
          "<shuffleanswers>0</shuffleanswers>", "<shuffleanswers>1</shuffleanswers>", "<usecase>0</usecase>",
          "<single>true</single>", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>",
          "<question type=\"matching\">", "<question type=\"multianswer\">", "<file name=\"a.png\">", "<!DOCTYPE quiz [<!ENTITY a \"aaaa\">]>",
          "&a;"}},
        {"Text", {"ё", "«", "—", "×", "|", "*", "!"}},
    };
}

// ----------------------------------------------------------------- writing --

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opened without text mode, so no platform changes the line ends of a seed. A write that takes
    // fewer bytes than given counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray Dictionary(const QList<QByteArray>& words)
{
    QByteArray dictionary;
    for (const QByteArray& word : words)
        dictionary += DictionaryEntry(word);
    return dictionary;
}

// Words in groups, each headed by a comment line naming it.
QByteArray Dictionary(const QList<QPair<QByteArray, QList<QByteArray>>>& groups)
{
    QByteArray dictionary;
    // The inner call has a plain list of words and so picks the overload above. The group "Aiken"
    // becomes "# Aiken" and five entry lines.
    for (const auto& [name, words] : groups)
        dictionary += "# " + name + "\n" + Dictionary(words);
    return dictionary;
}

void WriteTarget(const QDir& fuzzFolder, const QString& target,
                 const QList<QPair<QString, QByteArray>>& seeds, const QByteArray& dictionary)
{
    const QString corpus = fuzzFolder.filePath(QStringLiteral("corpus/") + target);
    // The folder is cleared first so that a seed renamed or dropped in the code does not stay
    // behind. Everything else in it goes as well, including inputs a fuzzing run has added.
    QDir(corpus).removeRecursively();
    if (!QDir().mkpath(corpus)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(corpus));
        std::exit(1);
    }
    for (const auto& [name, bytes] : seeds)
        Write(corpus + QLatin1Char('/') + name, bytes);
    // The dictionary lies beside the corpus folder, under the target's name, and is simply
    // overwritten.
    Write(fuzzFolder.filePath(target + QStringLiteral(".dict")), dictionary);
}

}  // namespace

int main(int argc, char* argv[])
{
    // A wrong call returns 2, while a file that cannot be read or written ends the program with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FUZZ_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir fuzzFolder(QString::fromLocal8Bit(argv[1]));
    WriteTarget(fuzzFolder, QStringLiteral("fuzz_player_load"), PlayerLoadSeeds(), Dictionary(PlayerLoadWords()));
    WriteTarget(fuzzFolder, QStringLiteral("fuzz_line_editor"), LineEditorSeeds(), Dictionary(LineEditorWords()));
    WriteTarget(fuzzFolder, QStringLiteral("fuzz_authoring"), AuthoringSeeds(), Dictionary(AuthoringWords()));
    // The seeds are made before WriteTarget starts, so a fixture that cannot be read stops the
    // program while this target's old corpus is still in place; the three targets above have been
    // written by then.
    WriteTarget(fuzzFolder, QStringLiteral("fuzz_question_banks"), QuestionBankSeeds(), Dictionary(QuestionBankWords()));
    return 0;
}
