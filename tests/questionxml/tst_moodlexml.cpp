// Tests of Moodle XML: every mapping and every skip as rows of a table, the
// files refused with the reader's line and message, entity tricks and deep
// nesting that end at once, the task written and read back the same; and
// the fixture files of every format read through the import's own file
// reading and detection.
#include "BankDescription.h"
#include "Deadline.h"
#include "FileTestSupport.h"
#include "Gift.h"
#include "MoodleXml.h"
#include "QuestionFile.h"

#include <QtTest>

using namespace questionimport;
using namespace questionxml;
using banktest::Described;
using banktest::Refusal;
using banktest::View;

namespace {

// The common ending of the messages about unsupported question types, kept in one place so that a
// change of wording touches one line of the tests.
const QString OtherType = QStringLiteral("; в задании бывают только вопросы с четырьмя вариантами или с вводом ответа.");

QByteArray Quiz(const QByteArray& questions)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "\n</quiz>\n";
}

// `text` is inserted as it is, so callers supply valid XML and choose the escaping themselves,
// which several rows depend on. The number of fractions sets the number of options, and `extra`
// goes between the question text and the answers.
QByteArray Choice(const QByteArray& text, const QList<QByteArray>& fractions, const QByteArray& extra = {})
{
    QByteArray xml = "<question type=\"multichoice\"><questiontext format=\"html\"><text>" + text + "</text></questiontext>"
                   + extra;
    // Options are called a, b, c and so on by position, so the fractions 0, 100, 0, 0 make "b" the
    // right one, shown as "*b" in the expected lists.
    for (qsizetype i = 0; i < fractions.size(); ++i)
        xml += "<answer fraction=\"" + fractions[i] + "\"><text>" + QByteArray(1, char('a' + i)) + "</text></answer>";
    return xml + "</question>";
}

// `answers` is finished XML, normally one or more results of Answer joined together, while `extra`
// takes elements such as usecase.
QByteArray Short(const QByteArray& text, const QByteArray& answers, const QByteArray& extra = {})
{
    return "<question type=\"shortanswer\"><questiontext format=\"html\"><text>" + text + "</text></questiontext>" + extra
         + answers + "</question>";
}

// A fraction of 100 is a fully right answer, which is what most rows need. The percentage is
// passed as text so that forms such as -33.33333 reach the reader unchanged.
QByteArray Answer(const QByteArray& text, const QByteArray& fraction = "100")
{
    return "<answer fraction=\"" + fraction + "\"><text>" + text + "</text></answer>";
}

// FIXTURES_DIR is a string literal set by the build and is joined with the slash at compile time,
// so the tests do not depend on the current folder.
QString Fixture(const char* name) { return QStringLiteral(FIXTURES_DIR "/") + QLatin1String(name); }

}  // namespace

// Tests named in pairs are driven by tables: the slot with _data adds rows and the other one runs
// once for each. Most of them wrap questions in XML, read them into a bank and compare its
// description, a list of strings that shows kept questions and skips alike.
class MoodleXmlTest : public QObject {
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void refusals_data();
    void refusals();
    void entityTricksEndAtOnce_data();
    void entityTricksEndAtOnce();
    void declaredEncodingIsFollowed();
    void boundsHoldForAFileOfTinyQuestions();
    void optionsFollowTheSource();
    void roundTrip_data();
    void roundTrip();
    void writesMoodlesFields();
    void fixtures_data();
    void fixtures();
};

void MoodleXmlTest::mapping_data()
{
    // A kept question appears as its kind, its line, its text and its answers, with "*" before the
    // right option and "⏎" for a line break. A skipped one appears as the message the user would
    // see. One column therefore covers both outcomes.
    QTest::addColumn<QByteArray>("questions");
    QTest::addColumn<QStringList>("expected");
    const QList<QByteArray> one{"0", "100", "0", "0"};
    QTest::newRow("single choice") << Choice("Q?", one) << QStringList{"тест 3: Q? / a / *b / c / d"};
    // Fractions are compared as numbers, so "100.0000000" counts as fully right and "0.0000000" as
    // wrong.
    QTest::newRow("fractions as decimals") << Choice("Q", {"0.0000000", "0", "100.0000000", "0"})
                                           << QStringList{"тест 3: Q / a / b / *c / d"};
    // CDATA hides the markup from the XML parser, which does not know &laquo;. The HTML step then
    // resolves the entities, drops the bold tags and turns paragraph ends and br into line breaks.
    QTest::newRow("html made plain")
        << Choice("<![CDATA[<p>&laquo;Ёлки&raquo;&nbsp;&mdash; <b>это</b>&#8230;</p><p>Второй<br>третий</p>]]>", one)
        << QStringList{"тест 3: «Ёлки» — это…⏎Второй⏎третий / a / *b / c / d"};
    // Two layers are undone in turn. XML turns the source into "a &lt; b<br>c", and HTML turns
    // that into "a < b", a line break and "c".
    QTest::newRow("escaped html") << Choice("a &amp;lt; b&lt;br&gt;c", one) << QStringList{"тест 3: a < b⏎c / a / *b / c / d"};
    // In this format a line feed in the source is a real break, so it must survive the conversion
    // to plain text.
    QTest::newRow("auto format keeps breaks")
        << QByteArray("<question type=\"shortanswer\"><questiontext format=\"moodle_auto_format\"><text>a\nb</text></questiontext>"
                      + Answer("x") + "</question>")
        << QStringList{"ввод 3: a⏎b = x"};
    // Plain text is unescaped once, by XML. What then looks like a tag or an entity is the
    // question's own text and stays as written.
    QTest::newRow("plain text literal")
        << QByteArray("<question type=\"shortanswer\"><questiontext format=\"plain_text\"><text>&lt;b&gt; &amp;nbsp;</text></questiontext>"
                      + Answer("x") + "</question>")
        << QStringList{"ввод 3: <b> &nbsp; = x"};
    // The answer "*" with fraction 0 is a catch-all for wrong replies. It is left out and does not
    // trigger the wildcard skip, which concerns accepted answers.
    QTest::newRow("short answer") << Short("Q", Answer("Юпитер") + Answer("Jupiter") + Answer("*", "0"))
                                  << QStringList{"ввод 3: Q = Юпитер|Jupiter"};
    QTest::newRow("short answer with case") << Short("Q", Answer("Na"), "<usecase>1</usecase>")
                                            << QStringList{"ввод 3: Q = Na, с регистром"};
    // Unlike question texts, accepted answers do not go through the HTML step: after XML "&lt;"
    // remains, because the reply is compared with the text as typed.
    QTest::newRow("answers compared as typed") << Short("Q", Answer("a &amp;lt; b")) << QStringList{"ввод 3: Q = a &lt; b"};
    QTest::newRow("names and feedback dropped")
        << QByteArray("<question type=\"shortanswer\"><name><text>N</text></name><questiontext><text>Q</text></questiontext>"
                      "<generalfeedback><text>G</text></generalfeedback><answer fraction=\"100\"><text>x</text>"
                      "<feedback><text>F</text></feedback></answer></question>")
        << QStringList{"ввод 3: Q = x"};
    // A category entry is not a question, so it is neither kept nor listed as skipped.
    QTest::newRow("category ignored") << QByteArray("<question type=\"category\"><category><text>$course$</text></category></question>")
                                      << QStringList{};
    // The type serves as the row's name and as the attribute in the XML, while `name` is the
    // Russian wording expected in the message. These questions have no answers, which shows that
    // the type is judged before the answers are.
    const auto other = [&](const char* type, const char* name) {
        QTest::newRow(type) << QByteArray("<question type=\"") + type + "\"><questiontext><text>Q</text></questiontext></question>"
                            << QStringList{QStringLiteral("Строка 3: вопрос «Q» — это вопрос ") + QString::fromUtf8(name) + OtherType};
    };
    other("truefalse", "«верно или неверно»");
    other("matching", "на сопоставление");
    other("numerical", "с числовым ответом");
    other("essay", "с развёрнутым ответом (эссе)");
    other("cloze", "со вложенными ответами (Cloze)");
    other("description", "без ответа (описание)");
    other("calculated", "с вычисляемым ответом");
    other("ddwtos", "на перетаскивание в текст");
    other("ordering", "на упорядочивание");
    // A type the reader does not know is quoted by its raw name, so the user can still find the
    // question.
    other("newtype", "типа «newtype»");
    // Just one option is right here, but the question allows ticking several, and that alone is
    // enough to skip it.
    QTest::newRow("several may be ticked") << Choice("Q", one, "<single>false</single>")
                                           << QStringList{"Строка 3: вопрос «Q» — верных вариантов несколько, а в вопросе теста верный ответ только один."};
    QTest::newRow("two right") << Choice("Q", {"100", "100", "0", "0"})
                               << QStringList{"Строка 3: вопрос «Q» — верных вариантов несколько, а в вопросе теста верный ответ только один."};
    QTest::newRow("no right") << Choice("Q", {"0", "0", "0", "0"}) << QStringList{"Строка 3: вопрос «Q» — ни один ответ не отмечен как верный."};
    QTest::newRow("three options") << Choice("Q", {"100", "0", "0"})
                                   << QStringList{"Строка 3: вопрос «Q» — вариантов ответа 3, а в вопросе теста их ровно четыре."};
    // The percentage is shown as it stands in the source. A negative fraction counts as partial
    // and not as simply wrong.
    QTest::newRow("partial choice") << Choice("Q", {"100", "-33.33333", "0", "0"})
                                    << QStringList{"Строка 3: вопрос «Q» — у ответа частичная оценка (-33.33333 %), а в задании ответ либо верен, либо нет."};
    // One partial answer drops the whole question even though "a" is fully right; keeping it would
    // change how "b" is marked.
    QTest::newRow("partial short answer") << Short("Q", Answer("a") + Answer("b", "50"))
                                          << QStringList{"Строка 3: вопрос «Q» — у ответа частичная оценка (50 %), а в задании ответ либо верен, либо нет."};
    QTest::newRow("short answer without a right one") << Short("Q", Answer("a", "0"))
                                                      << QStringList{"Строка 3: вопрос «Q» — ни один ответ не отмечен как верный."};
    QTest::newRow("wildcard") << Short("Q", Answer("мос*"))
                              << QStringList{"Строка 3: вопрос «Q» — в принимаемом ответе «*» — знак «любые символы», а задание сравнивает ответ целиком."};
    // The task format separates accepted answers with "|", so this one answer would be read back
    // as two, "a" and "b".
    QTest::newRow("bar") << Short("Q", Answer("a|b"))
                         << QStringList{"Строка 3: вопрос «Q» — в принимаемом ответе «|», а в задании «|» разделяет разные верные ответы."};
    // The picture tag is left out of the title, so the message can still name the question by its
    // remaining words.
    QTest::newRow("picture") << Choice("&lt;img src=\"x.png\"&gt; Что?", one)
                             << QStringList{"Строка 3: вопрос «Что?» — в нём картинка или вложенный файл, а в задании бывает только текст."};
    QTest::newRow("embedded file")
        << QByteArray("<question type=\"shortanswer\"><questiontext><text>Q</text><file name=\"a.mp3\">AAAA</file></questiontext>"
                      + Answer("x") + "</question>")
        << QStringList{"Строка 3: вопрос «Q» — в нём картинка или вложенный файл, а в задании бывает только текст."};
    QTest::newRow("unencodable") << Short("2 &#215; 2?", Answer("4"))
                                 << QStringList{"Строка 3: вопрос «2 × 2?» — символ «×» (U+00D7) нельзя записать в кодировке Windows-1251."};
    QTest::newRow("lost line start") << Short("!Q", Answer("4"))
                                     << QStringList{"Строка 3: вопрос «!Q» — текст вопроса начинается с «!», а такое начало строки пропадает при чтении задания."};
    QTest::newRow("empty") << Short("", Answer("4")) << QStringList{"Строка 3: вопрос без текста — нет текста вопроса."};
    QTest::newRow("positions") << Choice("A", one) + "\n\n" + Short("B", Answer("b"))
                               << QStringList{"тест 3: A / a / *b / c / d", "ввод 5: B = b"};
}

void MoodleXmlTest::mapping()
{
    QFETCH(QByteArray, questions);
    QFETCH(QStringList, expected);
    // The temporary array from Quiz lives until the whole expression is done, so a view of it
    // stays valid while the reader works.
    QCOMPARE(Described(ReadMoodleXml(View(Quiz(questions)))), expected);
}

void MoodleXmlTest::refusals_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    // The English words inside the quotation marks come from the XML parser itself, so these rows
    // depend on its wording as well as on the reader's.
    QTest::newRow("mismatched tag") << QByteArray("<quiz>\n<question>\n</quiz>")
                                    << QStringLiteral("Строка 3: файл не читается как XML: «Opening and ending tag mismatch.».");
    QTest::newRow("unclosed") << QByteArray("<quiz>\n<question type=\"x\">")
                              << QStringLiteral("Строка 2: файл не читается как XML: «Premature end of document.».");
    // XML predefines five entities and nbsp is not among them. Moodle files carry it escaped or
    // inside CDATA, as the mapping rows do, so a bare one makes the file unreadable.
    QTest::newRow("undeclared entity") << QByteArray("<quiz>\n\n<question>&nbsp;</question></quiz>")
                                       << QStringLiteral("Строка 3: файл не читается как XML: «Entity 'nbsp' not declared.».");
    QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?>\n<html></html>")
                                << QStringLiteral("Строка 2: корневой элемент XML — «html», а у вопросов Moodle это «quiz».");
    QTest::newRow("junk after the root") << QByteArray("<quiz></quiz>\n<quiz/>")
                                         << QStringLiteral("Строка 2: файл не читается как XML: «Extra content at end of document.».");
    // A million open tags are refused for their depth and not for the missing end tags, so reading
    // stops soon after level 64 and does not run through the whole input.
    QTest::newRow("deep nesting") << "<quiz>" + QByteArray("<a>").repeated(1000000)
                                  << QStringLiteral("Строка 1: элементы XML вложены глубже 64 уровней — это не вопросы Moodle.");
    // XML 1.0 does not allow the character with code 1 anywhere in a document.
    QTest::newRow("not text") << QByteArray("<quiz>\x01</quiz>")
                              << QStringLiteral("Строка 1: файл не читается как XML: «Unexpected ''.».");
}

void MoodleXmlTest::refusals()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QCOMPARE(Refusal([&] { ReadMoodleXml(View(xml)); }), message);
}

// A billion laughs, and a file that names another file as an entity: the
// reader refuses the first within its limit and never reads the second.
void MoodleXmlTest::entityTricksEndAtOnce_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("refused");
    // Level l0 is two characters and each of the nine levels above repeats the one below ten
    // times, so l9 would expand to 2 * 10^9 characters from a file of well under a kilobyte or
    // two.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY l0 \"ha\">\n";
    for (int i = 1; i < 10; ++i)
        laughs += QByteArray("<!ENTITY l%1 \"").replace("%1", QByteArray::number(i))
                + QByteArray("&l%1;").replace("%1", QByteArray::number(i - 1)).repeated(10) + "\">\n";
    // Declaring the entities costs little; this single reference to l9 is what would set off the
    // expansion.
    laughs += "]>\n<quiz><question type=\"shortanswer\"><questiontext><text>&l9;</text></questiontext>"
              "<answer fraction=\"100\"><text>a</text></answer></question></quiz>";
    QTest::newRow("billion laughs") << laughs << true;
    // The file is accepted, but the reference contributes nothing: the text is "Q " without it and
    // is expected as "Q". Any content of the named file would show up in that comparison.
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
                      "<quiz><question type=\"shortanswer\"><questiontext><text>Q &secret;</text></questiontext>"
                      "<answer fraction=\"100\"><text>a</text></answer></question></quiz>")
        << false;
}

void MoodleXmlTest::entityTricksEndAtOnce()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, refused);
    // Lives to the end of the function, so both the reading and the checks run under it. An
    // expansion that did not stop would otherwise hold up the whole run.
    const Deadline deadline(std::chrono::seconds(30), "reading an entity trick");
    try {
        const QuestionBank bank = ReadMoodleXml(View(xml));
        // Fails the entity bomb's row if its file is read to the end without an error.
        QVERIFY(!refused);
        QCOMPARE(Described(bank), QStringList{"ввод 3: Q = a"});
    } catch (const ImportError& error) {
        QVERIFY2(refused, error.what());
        // Only the reader's own opening words are required, because the parser's reason that
        // follows them is not what this test is about.
        QVERIFY(QString::fromUtf8(error.what()).contains(QStringLiteral("файл не читается как XML")));
    }
}

void MoodleXmlTest::declaredEncodingIsFollowed()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<quiz>"
                     + Short("\xD1\xF2\xEE\xEB\xE8\xF6\xE0?", Answer("\xCC\xEE\xF1\xEA\xE2\xE0")) + "</quiz>";
    QCOMPARE(Described(ReadMoodleXml(View(xml))), QStringList{"ввод 2: Столица? = Москва"});
}

// 16 MiB of the smallest questions: the bank keeps its bounds and the file
// is read well within the deadline.
void MoodleXmlTest::boundsHoldForAFileOfTinyQuestions()
{
    QByteArray questions;
    const QByteArray skipped = "<question type=\"essay\"/>\n";
    const QByteArray kept = Short("Q", Answer("a"));
    // Stopping 1024 bytes short leaves room for the last pair and for the lines Quiz adds, so the
    // input stays within 16 MiB. A pair takes 168 bytes, which gives close to 100,000 pairs.
    while (questions.size() < 16 * 1024 * 1024 - 1024)
        questions += skipped + kept;
    // Each round adds one skipped and one kept question, so this one number is the expected total
    // for both.
    const int each = int(questions.count(skipped));
    const Deadline deadline(std::chrono::seconds(60), "reading 180,000 XML questions");
    const QuestionBank bank = ReadMoodleXml(View(Quiz(questions)));
    QVERIFY2(each > 90000, qPrintable(QString::number(each)));
    // The stored lists stop at their bounds while the counters go on, so the user can still be
    // told how many questions there were.
    QCOMPARE(bank.checks.size(), std::size_t(taskfile::MaxQuestions));
    QCOMPARE(bank.checkCount, each);
    QCOMPARE(bank.skipped.size(), std::size_t(MaxListedSkips));
    QCOMPARE(bank.skippedCount, each);
}

void MoodleXmlTest::optionsFollowTheSource()
{
    const QByteArray one = Short("A", Answer("a"), "<usecase>1</usecase>");
    const QByteArray several = Short("B", Answer("b") + Answer("c"), "<usecase>1</usecase>");
    const QByteArray caseless = Short("C", Answer("c"), "<usecase>0</usecase>");
    // Runs the whole way from XML to the options of the chosen knowledge check. The options are
    // returned by value, so they outlive the temporary bank and choice.
    const auto options = [](const QByteArray& questions) {
        return ChooseQuestions(ReadMoodleXml(View(Quiz(questions))), taskfile::TaskKind::Check).options;
    };
    // The only question distinguishes case, so the task must compare strictly.
    QVERIFY(!options(one).lenient);
    QVERIFY(!options(one).severalAnswers);
    // One question with two accepted answers is enough to turn this on for the whole task,
    // although the first question has a single one.
    QVERIFY(options(one + several).severalAnswers);
    // With mixed sources the lenient comparison wins: one question that ignores case makes the
    // whole task ignore it.
    QVERIFY(options(one + caseless).lenient);
    const auto shuffled = [](const QByteArray& questions) {
        return ChooseQuestions(ReadMoodleXml(View(Quiz(questions))), taskfile::TaskKind::Test).options.shuffleAnswers;
    };
    const QList<QByteArray> fractions{"100", "0", "0", "0"};
    QVERIFY(shuffled(Choice("A", fractions)));  // Moodle's default
    // Shuffling goes the other way: one question that forbids it switches it off for the task,
    // because its option order may matter.
    QVERIFY(!shuffled(Choice("A", fractions) + Choice("B", fractions, "<shuffleanswers>0</shuffleanswers>")));
}

// Every character XML and HTML hold special, line breaks, every option the
// format carries: written, read back, the same questions and options.
void MoodleXmlTest::roundTrip_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("shuffle");
    QTest::addColumn<bool>("lenient");
    QTest::addColumn<bool>("several");
    // Text that looks like markup, entities, a picture, the end of a CDATA section or Moodle's
    // file marker must return letter for letter. An escaping layer left out on either side would
    // turn part of it into formatting or get the question skipped.
    const QString specials =
        QStringLiteral("<b>&amp;</b> & < > \" ' ]]> &nbsp; «ёлочки» — ё ~ = # { } : \\ %50% * <img src=x> @@PLUGINFILE@@");
    // For a test the list holds the question, four options and the index of the right one, so "2"
    // marks the third option, "&lt;". For a check it holds the question and the expected answer.
    QTest::newRow("test") << false << QStringList{specials, "<p>", "&lt;", "<svg>", "\"'", "2"} << false << false << false;
    // The second row begins with two spaces, which HTML would normally collapse, so the writer has
    // to protect them as well as the line breaks.
    QTest::newRow("test shuffled, rows") << false << QStringList{"Первая\r\n  вторая\r\nтретья", "a", "b", "c", "d", "0"}
                                         << true << false << false;
    QTest::newRow("check exact") << true << QStringList{specials, "Na & <K>"} << false << false << false;
    QTest::newRow("check lenient") << true << QStringList{"Q", "ёлка"} << false << true << false;
    // The bar separates accepted answers in the task. They have to be written as separate answer
    // elements and joined again in the same order.
    QTest::newRow("check several") << true << QStringList{"Q", "один|два|три"} << false << true << true;
}

void MoodleXmlTest::roundTrip()
{
    QFETCH(bool, check);
    QFETCH(QStringList, texts);
    QFETCH(bool, shuffle);
    QFETCH(bool, lenient);
    QFETCH(bool, several);
    // Slots hold Windows-1251 bytes, so the readable test strings are converted before they are
    // put into a question.
    const auto cp = [](const QString& text) { return ToCp1251(text.toStdString()).bytes; };
    ExportedTask task;
    task.kind = check ? taskfile::TaskKind::Check : taskfile::TaskKind::Test;
    task.options.shuffleAnswers = shuffle;
    task.options.lenient = lenient;
    task.options.severalAnswers = several;
    taskfile::Question question;
    question.text = cp(texts[0]);
    if (check) {
        question.expected = cp(texts[1]);
    } else {
        // AnswerLine adds the letter prefix for its index, and texts[0] is the question, so option
        // a comes from texts[a + 1].
        for (int a = 0; a < 4; ++a)
            question.answerLines[std::size_t(a)] = taskfile::AnswerLine(a, cp(texts[a + 1]));
        question.correct = texts[5].toInt();
    }
    // Three equal questions show that none is lost or merged and that the options derived from all
    // of them together still match.
    task.questions = {question, question, question};
    const QuestionBank bank = ReadMoodleXml(WriteMoodleXml(task));
    // Checked first, since a skipped question would otherwise appear further down as nothing more
    // than a wrong count.
    QCOMPARE(bank.skippedCount, 0);
    const BankChoice choice = ChooseQuestions(bank, task.kind);
    QCOMPARE(choice.imported.questions.size(), 3u);
    for (const taskfile::Question& read : choice.imported.questions) {
        // Both sides are converted to readable text so that a failure prints letters and not raw
        // bytes.
        QCOMPARE(banktest::Text(read.text), banktest::Text(question.text));
        QCOMPARE(read.answerLines, question.answerLines);
        QCOMPARE(read.correct, question.correct);
        QCOMPARE(banktest::Text(read.expected), banktest::Text(question.expected));
    }
    // Options not set here keep their defaults, and the whole structure is compared, so an option
    // that reading switched on by itself fails the test too.
    taskfile::TaskOptions expected;
    expected.shuffleAnswers = shuffle;
    expected.lenient = lenient;
    expected.severalAnswers = several;
    QCOMPARE(choice.options, expected);
}

void MoodleXmlTest::writesMoodlesFields()
{
    ExportedTask task;
    task.kind = taskfile::TaskKind::Check;
    task.options.lenient = true;
    taskfile::Question question;
    // ASCII has the same bytes in Windows-1251, so plain literals can fill the slots directly.
    question.text = "Q";
    question.expected = "A";
    task.questions = {question};
    const QString xml = QString::fromStdString(WriteMoodleXml(task));
    QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n")));
    QVERIFY(xml.contains(QStringLiteral("<question type=\"shortanswer\">")));
    // The slots hold no name, so the writer makes one from the question's number. The line break
    // and indentation are part of what is expected.
    QVERIFY(xml.contains(QStringLiteral("<name>\n      <text>Вопрос 1</text>")));
    // Moodle's flag is the reverse of the task's: a lenient comparison is written as usecase 0.
    QVERIFY(xml.contains(QStringLiteral("<usecase>0</usecase>")));
    // The same task is turned into a test by changing its kind and filling the answer slots. The
    // expected answer left in the slot does not matter to the checks below.
    task.kind = taskfile::TaskKind::Test;
    for (int a = 0; a < 4; ++a)
        task.questions[0].answerLines[std::size_t(a)] = taskfile::AnswerLine(a, "x");
    task.questions[0].correct = 3;
    const QString test = QString::fromStdString(WriteMoodleXml(task));
    QVERIFY(test.contains(QStringLiteral("<single>true</single>")));
    QVERIFY(test.contains(QStringLiteral("<shuffleanswers>false</shuffleanswers>")));
    QVERIFY(test.contains(QStringLiteral("<answernumbering>abc</answernumbering>")));
    // The opening quotation mark belongs to the pattern, so fraction="100" is not counted among
    // the zeros. Together the two counts fix one right option out of four.
    QCOMPARE(test.count(QStringLiteral("fraction=\"0\"")), 3);
    QCOMPARE(test.count(QStringLiteral("fraction=\"100\"")), 1);
}

void MoodleXmlTest::fixtures_data()
{
    QTest::addColumn<QString>("file");
    // The expected format is kept as an int, and the test converts the detected one in the same
    // way before comparing them.
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("expected");
    const QString other = OtherType;
    QTest::newRow("moodle-examples.gift")
        << Fixture("moodle-examples.gift") << int(QuestionFormat::Gift)
        << QStringList{
               "тест 6: Who's buried in Grant's tomb? / Grant / Jefferson / *no one / Lincoln",
               "тест 8: Grant is _____ in Grant's tomb. / buried / *entombed / living / born",
               "тест 34: What's the answer to this multiple-choice question? / wrong answer / another wrong answer / *right answer / yet another wrong answer",
               "ввод 12: Who's buried in Grant's tomb? = no one|nobody",
               "Строка 10: вопрос «Grant was buried in a tomb in New York…» — это вопрос «верно или неверно»" + other,
               "Строка 14: вопрос «Match the following countries with their…» — это вопрос на сопоставление" + other,
               "Строка 21: вопрос «When was Ulysses S. Grant born?» — это вопрос с числовым ответом" + other,
               "Строка 23: вопрос «What is the value of pi (to 3 decimal…» — это вопрос с числовым ответом" + other,
               "Строка 25: вопрос «Write a short biography of Dag…» — это вопрос с развёрнутым ответом (эссе)" + other,
               "Строка 27: вопрос «What two people are entombed in Grant's…» — у ответа частичная оценка (-100 %), а в задании ответ либо верен, либо нет.",
               "Строка 42: вопрос «Two plus two equals _____.» — у ответа частичная оценка (50 %), а в задании ответ либо верен, либо нет.",
               "Строка 44: вопрос «Просто описание без ответов: в Moodle…» — это вопрос без ответа (описание)" + other,
               "Строка 46: вопрос «Which is a colour?» — вариантов ответа 3, а в вопросе теста их ровно четыре."};
    QTest::newRow("russian-bank.gift")
        << Fixture("russian-bank.gift") << int(QuestionFormat::Gift)
        << QStringList{
               "тест 3: Кто написал роман «Война и мир»? / *Лев Толстой / Фёдор Достоевский / Антон Чехов / Иван Тургенев",
               "тест 10: Столица России — это… / Санкт-Петербург / *Москва / Казань / Новгород",
               "ввод 17: Как называется самая длинная река Европы? = Волга|река Волга",
               "Строка 19: вопрос «Ёж — это млекопитающее?» — это вопрос «верно или неверно»" + other,
               "Строка 21: вопрос «Сопоставьте страны и их столицы» — это вопрос на сопоставление" + other,
               "Строка 23: вопрос «Сколько будет 2 × 2?» — символ «×» (U+00D7) нельзя записать в кодировке Windows-1251."};
    // Aiken has no marker of its own in the file name, a plain .txt, so this row also shows that
    // the format is told from the content.
    QTest::newRow("russian-bank-aiken.txt")
        << Fixture("russian-bank-aiken.txt") << int(QuestionFormat::Aiken)
        << QStringList{"тест 1: Какой город — столица Франции? / Лион / *Париж / Марсель / Ницца",
                       "тест 8: Что значит «ёлочки»? / *кавычки «» / деревья / тире — / скобки",
                       "Строка 15: вопрос «Сколько материков на Земле?» — вариантов ответа 3, а в вопросе теста их ровно четыре."};
    QTest::newRow("moodle-examples.xml")
        << Fixture("moodle-examples.xml") << int(QuestionFormat::MoodleXml)
        << QStringList{
               "тест 7: Which is the largest planet? / Mars / *Jupiter / Venus / Mercury",
               "ввод 37: Who's buried in Grant's tomb? = no one|nobody",
               "ввод 45: Chemical symbol of sodium? = Na, с регистром",
               "Строка 22: вопрос «Which are prime?» — верных вариантов несколько, а в вопросе теста верный ответ только один.",
               "Строка 31: вопрос «The sun is a star.» — это вопрос «верно или неверно»" + other,
               "Строка 51: вопрос «Match the countries with their capitals.» — это вопрос на сопоставление" + other,
               "Строка 57: вопрос «When was Grant born?» — это вопрос с числовым ответом" + other,
               "Строка 62: вопрос «Write about your summer.» — это вопрос с развёрнутым ответом (эссе)" + other,
               "Строка 67: вопрос «Paris is the capital of…» — это вопрос со вложенными ответами (Cloze)" + other,
               "Строка 71: вопрос «The next questions are about rivers.» — это вопрос без ответа (описание)" + other,
               "Строка 75: вопрос «The [[1]] sat on the [[2]].» — это вопрос на перетаскивание в текст" + other,
               "Строка 79: вопрос «What is shown?» — в нём картинка или вложенный файл, а в задании бывает только текст.",
               "Строка 91: вопрос «Pick one» — вариантов ответа 3, а в вопросе теста их ровно четыре."};
    // Explanations in the question text, such as "Ответ одним словом.", are kept as a further row
    // of it, while a character that Windows-1251 lacks drops just its own question.
    QTest::newRow("russian-bank.xml")
        << Fixture("russian-bank.xml") << int(QuestionFormat::MoodleXml)
        << QStringList{
               "тест 3: Кто автор «Евгения Онегина»?⏎Выберите один ответ… / *А. С. Пушкин / М. Ю. Лермонтов / Н. В. Гоголь / Ф. И. Тютчев",
               "ввод 13: Столица России — ?⏎Ответ одним словом. = Москва",
               "ввод 20: Ёмкость & объём — синонимы? = да|Да, синонимы",
               "Строка 26: вопрос «Волга впадает в Каспийское море.» — это вопрос «верно или неверно»" + other,
               "Строка 30: вопрос «Число π с двумя знаками?» — символ «π» (U+03C0) нельзя записать в кодировке Windows-1251."};
}

void MoodleXmlTest::fixtures()
{
    QFETCH(QString, file);
    QFETCH(int, format);
    QFETCH(QStringList, expected);
    // Only the path is handed over, so the format in the result is the one the import detected.
    // The name is encoded for the file system because the function takes a narrow string.
    const QuestionFile read = ReadQuestionFile(QFile::encodeName(file).toStdString());
    // Compared before the questions, because a wrongly detected format would make the whole list
    // differ and hide the cause.
    QCOMPARE(int(read.format), format);
    QCOMPARE(Described(read.bank), expected);
}

// No application object is created, as reading and writing XML needs neither an event loop nor a
// window system. The moc output is included below because the class is declared in this .cpp file.
QTEST_APPLESS_MAIN(MoodleXmlTest)
#include "tst_moodlexml.moc"
