// Tests of the question banks of other programs read as text: GIFT and
// Aiken mapped question by question into the task's questions or skipped
// with their reasons, the files refused with their line, the format told by
// content, HTML and Markdown made plain, and GIFT written from a task and
// read back.
#include "Aiken.h"
#include "BankDescription.h"
#include "Deadline.h"
#include "FormatDetection.h"
#include "Gift.h"
#include "PlainText.h"

#include <QtTest>

using namespace questionimport;
using banktest::Described;
using banktest::Refusal;
using banktest::View;

namespace {

// A test table keeps a bare string literal as a QString, so a QByteArray column needs its value
// wrapped here. The copy ends at the literal's first zero byte.
QByteArray U(const char* text) { return QByteArray(text); }

// Shared tail of the skip reasons for kinds of question a task cannot hold: true or false,
// matching, numerical, essay and description. A change of that wording in the importer is matched
// here once.
const QString OtherType = QStringLiteral("; в задании бывают только вопросы с четырьмя вариантами или с вводом ответа.");

}  // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills a table first, and its
// partner then runs once per row, with QFETCH reading the columns by name. A new test has to be
// declared here as well as defined, and a pair must share its name, or the rows are not found.
class QuestionBankTest : public QObject {
    Q_OBJECT

private slots:
    void giftMapping_data();
    void giftMapping();
    void giftRefusals_data();
    void giftRefusals();
    void aikenMapping_data();
    void aikenMapping();
    void aikenRefusals_data();
    void aikenRefusals();
    void detection_data();
    void detection();
    void plainText_data();
    void plainText();
    void firstWords_data();
    void firstWords();
    void choiceTakesTheKindAndItsOptions();
    void boundsHoldForAMillionQuestions();
    void pathologicalTextsReadInOnePass_data();
    void pathologicalTextsReadInOnePass();
    void giftRoundTrip_data();
    void giftRoundTrip();
    void giftWritesEscapedNumberedQuestions();
};

// Each row holds a GIFT text and the whole expected description of the bank, so an extra, missing
// or misplaced question fails the row as surely as wrong wording does.
void QuestionBankTest::giftMapping_data()
{
    QTest::addColumn<QByteArray>("gift");
    QTest::addColumn<QStringList>("expected");
    // Taking the list as a QStringList parameter lets the rows write it in plain braces, which the
    // table's own stream operator would not accept.
    const auto row = [](const char* name, const char* gift, QStringList expected) {
        QTest::newRow(name) << QByteArray(gift) << expected;
    };
    // The options keep their order in the file and the star follows "=": here "=4" is second, so
    // the question's correct index is 1.
    row("choice in any order", "Сколько будет 2 + 2? {~3 =4 ~5 ~22}",
        {"тест 1: Сколько будет 2 + 2? / 3 / *4 / 5 / 22"});
    row("choice on lines of its own", "// комментарий\n::Q1:: Столица?{\n  =Москва#верно\n  ~Тверь\n  ~Омск\n  ~Тула\n}\n",
        {"тест 2: Столица? / *Москва / Тверь / Омск / Тула"});
    // A weight overrides what "~" says: "~%100%b" is the right option, and "~%0%a" is an ordinary
    // wrong one.
    row("weights 100 and 0", "Q {~%0%a ~%100%b ~c ~d}", {"тест 1: Q / a / *b / c / d"});
    row("short answer", "Самая большая планета? {=Юпитер}", {"ввод 1: Самая большая планета? = Юпитер"});
    // Answers that are all marked "=" make a typed answer, not a choice with several right
    // options; the accepted ones are joined by "|" in one expected string. Compare the row "two
    // right", where "~" is present too.
    row("several accepted", "Кто? {=никто =nobody}", {"ввод 1: Кто? = никто|nobody"});
    // The answer of weight 0 is left out before the wildcard rule can apply; otherwise its "*"
    // would get the question skipped.
    row("short answer drops weight 0", "Кто? {=никто =%0%*#нет}", {"ввод 1: Кто? = никто"});
    // After the C++ escapes the file holds a backslash before each special character. A backslash
    // with "n" turns into a row break, shown as "⏎", and a doubled backslash gives one.
    row("escapes", "Что \\{x\\} \\= \\~ \\# \\: \\\\?\\nстрока {=a\\=b ~c\\~d ~e\\#f ~g\\}h}",
        {"тест 1: Что {x} = ~ # : \\?⏎строка / *a=b / c~d / e#f / g}h"});
    // Text after the closing brace makes the block a gap in the sentence, so "_____" takes its
    // place. A block at the end of the text leaves no gap mark.
    row("missing word", "Москва — {=столица ~деревня ~река ~гора} России.",
        {"тест 1: Москва — _____ России. / *столица / деревня / река / гора"});
    row("missing word before a stop", "Ответ {=да ~нет ~может ~никогда}.",
        {"тест 1: Ответ _____. / *да / нет / может / никогда"});
    row("category and feedback dropped", "$CATEGORY: $course$/Топ\n\nВопрос {=a ~b ~c ~d ####общий отзыв}",
        {"тест 3: Вопрос / *a / b / c / d"});
    // The format marker covers the options as well as the question: "<b>да</b>" loses its tags
    // too.
    row("html made plain", "[html]<p>Текст &laquo;ёлочки&raquo;&nbsp;и&mdash;тире</p><p>второй</p>{=<b>да</b> ~нет ~x ~y}",
        {"тест 1: Текст «ёлочки» и—тире⏎второй / *да / нет / x / y"});
    row("markdown made plain", "[markdown]**Жирный** и [ссылка](http://x){=a ~b ~c ~d}",
        {"тест 1: Жирный и ссылка / *a / b / c / d"});
    row("moodle format literal", "[moodle]Знак <b> {=a}", {"ввод 1: Знак <b> = a"});
    // Under this marker tags and entities are ordinary characters, so the img tag does not count
    // as a picture. The row "picture" has such a tag under [html] and is skipped.
    row("plain format literal", "[plain]Тег <img src=x> &amp; {=<b>}", {"ввод 1: Тег <img src=x> &amp; = <b>"});
    row("lines of a question", "Первая\nвторая {=a}", {"ввод 1: Первая⏎вторая = a"});
    row("true false", "Земля круглая.{T}",
        {"Строка 1: вопрос «Земля круглая.» — это вопрос «верно или неверно»" + OtherType});
    row("true false feedback", "Земля плоская.{FALSE#нет#да}",
        {"Строка 1: вопрос «Земля плоская.» — это вопрос «верно или неверно»" + OtherType});
    row("matching", "Сопоставьте страны и столицы {=Канада -> Оттава =Италия -> Рим =Япония -> Токио}",
        {"Строка 1: вопрос «Сопоставьте страны и столицы» — это вопрос на сопоставление" + OtherType});
    row("numerical", "Год? {#1822:5}", {"Строка 1: вопрос «Год?» — это вопрос с числовым ответом" + OtherType});
    // Empty braces mean an essay, while no braces at all, as in the next row, mean a description.
    row("essay", "Напишите эссе {}", {"Строка 1: вопрос «Напишите эссе» — это вопрос с развёрнутым ответом (эссе)" + OtherType});
    row("description", "Просто текст", {"Строка 1: вопрос «Просто текст» — это вопрос без ответа (описание)" + OtherType});
    row("three options", "Q {=a ~b ~c}", {"Строка 1: вопрос «Q» — вариантов ответа 3, а в вопросе теста их ровно четыре."});
    row("five options", "Q {=a ~b ~c ~d ~e}", {"Строка 1: вопрос «Q» — вариантов ответа 5, а в вопросе теста их ровно четыре."});
    row("two right", "Q {=a =b ~c ~d}",
        {"Строка 1: вопрос «Q» — верных вариантов несколько, а в вопросе теста верный ответ только один."});
    row("no right", "Q {~a ~b ~c ~d}", {"Строка 1: вопрос «Q» — ни один ответ не отмечен как верный."});
    // The reason quotes the first partial weight met, 50, and not the -100 that comes later.
    row("partial choice", "Q {~%50%a ~%50%b ~%-100%c ~%-100%d}",
        {"Строка 1: вопрос «Q» — у ответа частичная оценка (50 %), а в задании ответ либо верен, либо нет."});
    row("partial short answer", "Q {=a =%50%b}",
        {"Строка 1: вопрос «Q» — у ответа частичная оценка (50 %), а в задании ответ либо верен, либо нет."});
    row("wildcard", "Q {=мос*}",
        {"Строка 1: вопрос «Q» — в принимаемом ответе «*» — знак «любые символы», а задание сравнивает ответ целиком."});
    // The bar cannot be kept inside an answer: "a|b" would come back from the task as two answers,
    // "a" and "b".
    row("bar", "Q {=a|b}",
        {"Строка 1: вопрос «Q» — в принимаемом ответе «|», а в задании «|» разделяет разные верные ответы."});
    // The skipped question is named by its first words, at most 40 characters. The tag takes 32
    // and " Что" brings it to 36; " это?" would make 41, so the name is cut before it.
    row("picture", "[html]<img src=\"@@PLUGINFILE@@/a.png\"> Что это? {=кот}",
        {"Строка 1: вопрос «<img src=\"@@PLUGINFILE@@/a.png\"> Что…» — в нём картинка или вложенный файл, а в задании бывает только текст."});
    row("unencodable", "2 × 2? {=4}",
        {"Строка 1: вопрос «2 × 2?» — символ «×» (U+00D7) нельзя записать в кодировке Windows-1251."});
    // The entity is decoded before the check of the encoding, so both the name and the reason show
    // the character itself.
    row("unencodable entity", "[html]2 &times; 2? {=4}",
        {"Строка 1: вопрос «2 × 2?» — символ «×» (U+00D7) нельзя записать в кодировке Windows-1251."});
    // The text has to survive being stored as a line of a task, where a leading "!" would be lost.
    // The next row holds a typed answer to the same rule.
    row("lost line start", "!Внимание {=a}",
        {"Строка 1: вопрос «!Внимание» — текст вопроса начинается с «!», а такое начало строки пропадает при чтении задания."});
    row("answer lost line start", "Q {=!a}",
        {"Строка 1: вопрос «Q» — ответ начинается с «!», а такое начало строки пропадает при чтении задания."});
    row("empty question", "{=a ~b ~c ~d}", {"Строка 1: вопрос без текста — нет текста вопроса."});
    row("empty option", "Q {=a ~ ~c ~d}", {"Строка 1: вопрос «Q» — пустой вариант ответа."});
    row("empty accepted", "Q {=}", {"Строка 1: вопрос «Q» — пустой принимаемый ответ."});
    // The description lists tests, then typed answers, then skips, whatever their order in the
    // file; the line numbers 1, 3 and 5 still tell where each one stood.
    row("mixed file", "A {=1 ~2 ~3 ~4}\n\nB {=да}\n\nC {T}",
        {"тест 1: A / *1 / 2 / 3 / 4", "ввод 3: B = да",
         "Строка 5: вопрос «C» — это вопрос «верно или неверно»" + OtherType});
    row("CR LF and BOM", "\xEF\xBB\xBF" "A {=1 ~2 ~3 ~4}\r\n\r\nB\r\nдва {=да}\r\n",
        {"тест 1: A / *1 / 2 / 3 / 4", "ввод 3: B⏎два = да"});
}

void QuestionBankTest::giftMapping()
{
    QFETCH(QByteArray, gift);
    QFETCH(QStringList, expected);
    QCOMPARE(Described(ReadGift(View(gift))), expected);
}

// A broken structure or encoding refuses the whole file, even when an earlier question is well
// formed, unlike the skips above, which leave the other questions readable.
void QuestionBankTest::giftRefusals_data()
{
    QTest::addColumn<QByteArray>("gift");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed brace") << U("Q1 {=a}\n\nQ2\n{=a ~b\n~c") << QStringLiteral("Строка 4: «{» не закрыта: нет «}» до конца вопроса (вопросы разделяет пустая строка).");
    // An empty line ends the question even inside braces, so the "}" after it does not close the
    // block.
    QTest::newRow("blank line inside braces") << U("Q {\n=a\n\n~b}") << QStringLiteral("Строка 1: «{» не закрыта: нет «}» до конца вопроса (вопросы разделяет пустая строка).");
    QTest::newRow("second block") << U("Q {=a}\nи {=b}") << QStringLiteral("Строка 2: второй блок ответов «{…}» в одном вопросе.");
    QTest::newRow("answers without marks") << U("Q {a b}") << QStringLiteral("Строка 1: ответы в «{…}» начинаются с «=» (верный) или «~» (неверный).");
    // The first line is valid and the bad bytes come after the empty one, so the line reported is
    // 3: the place of the bad character, not the start of the file.
    QTest::newRow("not UTF-8") << U("Q {=a}\n\n\xC0\xE1 {=b}") << QStringLiteral("Строка 3: испорченный символ в кодировке UTF-8: этот формат читается только в UTF-8.");
    QTest::newRow("not text") << U("Q {=a}\n\x01\x02") << QStringLiteral("Строка 2: управляющий символ с кодом 1 недопустим. Это не текст вопросов.");
}

// The bank read is thrown away, as the message alone matters. A file that is read after all gives
// "not refused", which differs from each expected message.
void QuestionBankTest::giftRefusals()
{
    QFETCH(QByteArray, gift);
    QFETCH(QString, message);
    QCOMPARE(Refusal([&] { ReadGift(View(gift)); }), message);
}

void QuestionBankTest::aikenMapping_data()
{
    QTest::addColumn<QByteArray>("aiken");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("four options") << U("Сколько будет 2 + 2?\nA) 3\nB) 4\nC) 5\nD) 22\nANSWER: B\n")
                                  << QStringList{"тест 1: Сколько будет 2 + 2? / 3 / *4 / 5 / 22"};
    QTest::newRow("dots, no empty line") << U("Q1\nA. a\nB. b\nC. c\nD. d\nANSWER: D\nQ2\nA. a\nB. b\nC. c\nD. d\nANSWER: A")
                                         << QStringList{"тест 1: Q1 / a / b / c / *d", "тест 7: Q2 / *a / b / c / d"};
    // A wrong number of options skips the question with a reason and does not refuse the file.
    QTest::newRow("three options") << U("Q\nA) a\nB) b\nC) c\nANSWER: A")
                                   << QStringList{"Строка 1: вопрос «Q» — вариантов ответа 3, а в вопросе теста их ровно четыре."};
    // Lines before the first option all belong to the question text and become its rows.
    QTest::newRow("question of two lines") << U("Первая\nвторая\nA) a\nB) b\nC) c\nD) d\nANSWER: C")
                                           << QStringList{"тест 1: Первая⏎вторая / a / b / *c / d"};
    QTest::newRow("CR LF, BOM") << U("\xEF\xBB\xBFQ\r\nA) a\r\nB) b\r\nC) c\r\nD) d\r\nANSWER: A\r\n")
                                << QStringList{"тест 1: Q / *a / b / c / d"};
    QTest::newRow("unencodable") << U("π?\nA) a\nB) b\nC) c\nD) d\nANSWER: A")
                                 << QStringList{"Строка 1: вопрос «π?» — символ «π» (U+03C0) нельзя записать в кодировке Windows-1251."};
    QTest::newRow("lost line start") << U("!Q\nA) a\nB) b\nC) c\nD) d\nANSWER: A")
                                     << QStringList{"Строка 1: вопрос «!Q» — текст вопроса начинается с «!», а такое начало строки пропадает при чтении задания."};
}

void QuestionBankTest::aikenMapping()
{
    QFETCH(QByteArray, aiken);
    QFETCH(QStringList, expected);
    QCOMPARE(Described(ReadAiken(View(aiken))), expected);
}

void QuestionBankTest::aikenRefusals_data()
{
    QTest::addColumn<QByteArray>("aiken");
    QTest::addColumn<QString>("message");
    QTest::newRow("no ANSWER") << U("Q\nA) a\nB) b\nC) c\nD) d\n") << QStringLiteral("Строка 6: у вопроса нет строки «ANSWER:».");
    // The first question has a single option and causes no refusal; the message is about Q2, which
    // has none.
    QTest::newRow("no options") << U("Q1\nA) a\nANSWER: A\n\nQ2") << QStringLiteral("Строка 5: у вопроса нет вариантов ответа «A)», «B)», ….");
    QTest::newRow("letter missing") << U("Q\nA) a\nB) b\nANSWER: E") << QStringLiteral("Строка 4: в строке «ANSWER:» нужна буква одного из вариантов ответа.");
    QTest::newRow("stray line") << U("Q\nA) a\nпродолжение\nANSWER: A") << QStringLiteral("Строка 3: после вариантов ответа строка, которая не вариант и не «ANSWER:».");
    QTest::newRow("answer first") << U("ANSWER: A") << QStringLiteral("Строка 1: строка «ANSWER:» до вариантов ответа.");
}

void QuestionBankTest::aikenRefusals()
{
    QFETCH(QByteArray, aiken);
    QFETCH(QString, message);
    QCOMPARE(Refusal([&] { ReadAiken(View(aiken)); }), message);
}

void QuestionBankTest::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("extension");
    // The format travels as an int, since a table column of the enum's own type would have to be
    // known to Qt's meta-type system.
    QTest::addColumn<int>("format");
    const int own = int(QuestionFormat::Own), gift = int(QuestionFormat::Gift), aiken = int(QuestionFormat::Aiken),
              xml = int(QuestionFormat::MoodleXml);
    QTest::newRow("own utf-8") << U("Q\nа) 1\n*б) 2\nв) 3\nг) 4") << "txt" << own;
    // The letters are Windows-1251 bytes that are not valid UTF-8, so the signs of the own format
    // must be found in either encoding.
    QTest::newRow("own 1251") << U("Q\n\xE0) 1\n*\xE1) 2") << "txt" << own;
    QTest::newRow("own check") << U("Q\nОтвет: 1") << "" << own;
    // Braces and "Ответ:" are signs of two formats at once. With "txt" the own format wins; the
    // row "gift extension breaks a tie" has the same text and goes the other way by its extension,
    // which may have a dot and capitals.
    QTest::newRow("own with braces stays own") << U("Множество {1, 2}?\nОтвет: 2") << "txt" << own;
    QTest::newRow("gift") << U("Q {=a ~b}") << "txt" << gift;
    QTest::newRow("gift title only") << U("::Q1:: текст") << "txt" << gift;
    QTest::newRow("gift extension breaks a tie") << U("Множество {1, 2}?\nОтвет: 2") << ".GIFT" << gift;
    QTest::newRow("gift escaped brace is no sign") << U("Q \\{ a\nОтвет: b") << "txt" << own;
    QTest::newRow("gift in a comment is no sign") << U("// {x}\nQ\nA) a\nANSWER: A") << "txt" << aiken;
    QTest::newRow("aiken") << U("Q\nA) a\nB) b\nANSWER: B") << "txt" << aiken;
    // Braces do not outweigh the option and ANSWER lines of Aiken.
    QTest::newRow("aiken over gift") << U("{x} Q\nA) a\nANSWER: A") << "txt" << aiken;
    QTest::newRow("xml declaration") << U("\xEF\xBB\xBF  <?xml version=\"1.0\"?><quiz/>") << "txt" << xml;
    QTest::newRow("quiz root") << U("\n<quiz></quiz>") << "" << xml;
    // A leading tag is enough for XML only together with the xml extension; the next row starts
    // with a tag in a txt file and stays own.
    QTest::newRow("tag in xml file") << U("<!-- x --><quiz/>") << "xml" << xml;
    QTest::newRow("tag in text file") << U("<b> вопрос\nОтвет: 1") << "txt" << own;
    // An extension settles a tie but is no sign by itself: without braces or a title the text is
    // taken as own.
    QTest::newRow("no sign") << U("просто текст") << "gift" << own;
    QTest::newRow("utf-16") << U("\xFF\xFEQ\0{\0") << "gift" << own;
}

void QuestionBankTest::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, extension);
    QFETCH(int, format);
    QCOMPARE(int(DetectFormat(View(bytes), extension.toStdString())), format);
}

void QuestionBankTest::plainText_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<bool>("keepBreaks");
    QTest::addColumn<QString>("plain");
    // The line break between the two paragraphs in the source adds no row of its own, so one break
    // comes out and not two.
    QTest::newRow("paragraphs") << U("<p>Один</p>\n<p>Два</p>") << false << "Один\nДва";
    QTest::newRow("br") << U("a<br>b<BR/>c<br />d") << false << "a\nb\nc\nd";
    QTest::newRow("source breaks collapse") << U("a\n  b\t\tc") << false << "a b c";
    // The same kind of break that collapses to a space in the row above survives with
    // Breaks::Keep.
    QTest::newRow("source breaks kept") << U("a\nb") << true << "a\nb";
    QTest::newRow("named entities") << U("&laquo;&nbsp;&mdash;&ndash;&hellip;&raquo;&amp;&lt;&gt;&quot;") << false << "« —–…»&<>\"";
    // 1105 and hexadecimal 451 are the same code, "ё", so decimal and hexadecimal forms must
    // agree.
    QTest::newRow("numeric entities") << U("&#1105;&#x451;&#171;") << false << "ёё«";
    QTest::newRow("unknown entity stays") << U("&foo; & x;") << false << "&foo; & x;";
    QTest::newRow("script dropped") << U("a<script>alert(1)</SCRIPT>b<style>p{}</style>c") << false << "abc";
    // The "<p>" inside the comment must go with it; read as a tag it would start a new row.
    QTest::newRow("comment dropped") << U("a<!-- <p> -->b") << false << "ab";
    // "<" followed by a space opens no tag, so comparisons in a question keep their signs.
    QTest::newRow("lone angle stays") << U("1 < 2 > 0") << false << "1 < 2 > 0";
    QTest::newRow("table cells") << U("<table><tr><td>a</td><td>b</td></tr></table>") << false << "a b";
}

void QuestionBankTest::plainText()
{
    QFETCH(QByteArray, html);
    QFETCH(bool, keepBreaks);
    QFETCH(QString, plain);
    QCOMPARE(QString::fromStdString(HtmlToPlain(View(html), keepBreaks ? Breaks::Keep : Breaks::Collapse)), plain);
}

void QuestionBankTest::firstWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::newRow("short") << "Столица?" << "Столица?";
    // Stopping at the end of the first row adds no "…"; that mark stands for a cut within a row.
    QTest::newRow("first row") << "Первая\nвторая" << "Первая";
    // The words up to "также" take exactly 40 characters, so the limit itself still fits and the
    // cut falls right after them.
    QTest::newRow("cut at a word") << "Сопоставьте страны и их столицы, а также реки и горы" << "Сопоставьте страны и их столицы, а также…";
    // With no space to cut at, the word is cut at 40. Since "ё" takes two bytes in UTF-8, this
    // also shows that the limit counts characters, not bytes.
    QTest::newRow("one long word") << QString(50, QChar(u'ё')) << QString(40, QChar(u'ё')) + "…";
}

void QuestionBankTest::firstWords()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QCOMPARE(QString::fromStdString(FirstWords(text.toStdString())), words);
}

// One bank holds both kinds, and the chosen kind decides which questions and options come out.
void QuestionBankTest::choiceTakesTheKindAndItsOptions()
{
    const QByteArray gift = "A {=1 ~2 ~3 ~4}\n\nB {=да =yes}\n\nC {=нет}";
    const QuestionBank bank = ReadGift(View(gift));
    const BankChoice tests = ChooseQuestions(bank, taskfile::TaskKind::Test);
    QCOMPARE(tests.imported.kind, taskfile::TaskKind::Test);
    QCOMPARE(tests.imported.questions.size(), 1u);
    // A choice of tests must not pick up the options that the typed answers in the same bank call
    // for.
    QVERIFY(taskfile::IsDefault(tests.options));
    const BankChoice checks = ChooseQuestions(bank, taskfile::TaskKind::Check);
    QCOMPARE(checks.imported.kind, taskfile::TaskKind::Check);
    QCOMPARE(checks.imported.questions.size(), 2u);
    QVERIFY(checks.options.lenient);
    // Set because one of the two questions accepts two answers, "да" and "yes"; the other has just
    // one.
    QVERIFY(checks.options.severalAnswers);
    // The test question of the bank is not counted as left over: the count concerns the chosen
    // kind.
    QCOMPARE(checks.leftOver, 0);
}

// 16 MiB of the smallest questions: the bank holds 225 of each kind and 1000
// skips, however many the file has, and is read well within the deadline.
void QuestionBankTest::boundsHoldForAMillionQuestions()
{
    QByteArray gift;
    // One round adds 29 bytes, so the loop ends after 578523 rounds, and the margin of 64 keeps
    // the text below 16 MiB.
    while (gift.size() < 16 * 1024 * 1024 - 64)
        gift += "Q{T}\n\nA{=a}\n\nB{=1 ~2 ~3 ~4}\n\n";
    const Deadline deadline(std::chrono::seconds(60), "reading a million GIFT questions");
    const QuestionBank bank = ReadGift(View(gift));
    // Each round has one question of each kind, so this one count serves for the tests and the
    // skips alike.
    const int each = int(gift.count("Q{T}"));
    QVERIFY(each > 500000);
    QCOMPARE(bank.tests.size(), std::size_t(taskfile::MaxQuestions));
    QCOMPARE(bank.checks.size(), std::size_t(taskfile::MaxQuestions));
    QCOMPARE(bank.skipped.size(), std::size_t(MaxListedSkips));
    // The counters go on after the lists are full, so the totals stay true to the file.
    QCOMPARE(bank.testCount, each);
    QCOMPARE(bank.skippedCount, each);
    const BankChoice choice = ChooseQuestions(bank, taskfile::TaskKind::Test);
    // What was counted but not kept: 578523 - 225 = 578298.
    QCOMPARE(choice.leftOver, each - taskfile::MaxQuestions);
}

// Each text is about 4 MiB of openings that may start a tag, an entity, a link or an escape.
// Searching ahead to the end from each of them would take quadratic time.
void QuestionBankTest::pathologicalTextsReadInOnePass_data()
{
    QTest::addColumn<QByteArray>("text");
    const qsizetype size = 4 * 1024 * 1024;
    QTest::newRow("angles") << "[html]" + QByteArray(size, '<') + "{=a}";
    QTest::newRow("ampersands") << "[html]" + QByteArray(size, '&') + "{=a}";
    QTest::newRow("links") << "[markdown]" + QByteArray("](").repeated(size / 2) + "{=a}";
    QTest::newRow("scripts") << "[html]" + QByteArray("<script>").repeated(size / 8) + "{=a}";
    // The number of backslashes is even, so they pair off and the brace after them still opens the
    // answers. An odd number would escape it.
    QTest::newRow("escapes") << QByteArray("\\").repeated(size) + "{=a}";
    QTest::newRow("one long line of braces") << "Q {=a}" + QByteArray("}").repeated(size);
}

void QuestionBankTest::pathologicalTextsReadInOnePass()
{
    QFETCH(QByteArray, text);
    const Deadline deadline(std::chrono::seconds(60), "reading a pathological GIFT text");
    const QuestionBank bank = ReadGift(View(text));
    // Just the count is checked, for whether such a text becomes a question or a skip is not the
    // point here.
    QCOMPARE(bank.testCount + bank.checkCount + bank.skippedCount, 1);
}

// Every special character of GIFT, line breaks, and texts that would read as
// something else: written, read back, the same questions.
void QuestionBankTest::giftRoundTrip_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<QStringList>("texts");  // test: text, four options, right; check: text, expected
    QTest::addColumn<bool>("several");
    QTest::addColumn<QString>("readBack");  // the expected text read back when it differs
    // The "\\n" here is a backslash and a letter, not a line break, and has to come back as those
    // two characters.
    const QString specials =
        QStringLiteral("~ = # { } : \\ \\n \\\\ «ёлочки» — ё & < > \" ' % $CATEGORY: // ::x:: <img src=x> &amp; @@PLUGINFILE@@");
    QTest::newRow("test of specials") << false << QStringList{specials, "=a", "~b", "#c{d}", "1", "2"} << false << QString();
    // The row breaks and the two spaces that start the third row must both survive the trip.
    QTest::newRow("test of rows") << false << QStringList{"Первая\r\nвторая\r\n  третья", "a", "b", "c", "d", "3"} << false << QString();
    // Written as it stands, the text would be read as HTML and lose its marker and tags.
    QTest::newRow("format marker text") << false << QStringList{"[html]<b>x</b>", "a", "b", "c", "d", "0"} << false << QString();
    QTest::newRow("markup in an option") << false << QStringList{"Тег?", "<svg>", "<b>", "&nbsp;", "![x](y)", "0"} << false << QString();
    // An option that looks like a weight must come back as text, and the right one stays index 1.
    QTest::newRow("weight-like options") << false << QStringList{"Q", "%50%a", "%100%b", "c", "d", "1"} << false << QString();
    QTest::newRow("check of specials") << true << QStringList{specials, "a=b~c#d{e}f:g\\h"} << false << QString();
    // The spaces around the bars are dropped on the way, while "никто" and "Никто" both stay,
    // though the answers are compared without case.
    QTest::newRow("several answers") << true << QStringList{"Кто?", "никто | nobody|Никто"} << true << "никто|nobody|Никто";
}

void QuestionBankTest::giftRoundTrip()
{
    QFETCH(bool, check);
    QFETCH(QStringList, texts);
    QFETCH(bool, several);
    QFETCH(QString, readBack);
    const auto cp = [](const QString& text) {
        return ToCp1251(text.toStdString()).bytes;
    };
    ExportedTask task;
    task.kind = check ? taskfile::TaskKind::Check : taskfile::TaskKind::Test;
    task.options.severalAnswers = several;
    task.options.lenient = true;
    taskfile::Question question;
    question.text = cp(texts[0]);
    if (check) {
        question.expected = cp(texts[1]);
    } else {
        for (int a = 0; a < 4; ++a)
            question.answerLines[std::size_t(a)] = taskfile::AnswerLine(a, cp(texts[a + 1]));
        question.correct = texts[5].toInt();
    }
    // The question goes in twice, so the first must be closed properly for the second to be read
    // as a question of its own.
    task.questions = {question, question};
    const std::string gift = WriteGift(task);
    const QuestionBank bank = ReadGift(gift);
    QCOMPARE(bank.skippedCount, 0);
    const BankChoice choice = ChooseQuestions(bank, task.kind);
    QCOMPARE(choice.imported.questions.size(), 2u);
    taskfile::Question expected = question;
    if (!readBack.isEmpty())
        expected.expected = cp(readBack);
    for (const taskfile::Question& read : choice.imported.questions) {
        // Texts are compared decoded, so a failure prints readable Russian and not Windows-1251
        // bytes.
        QCOMPARE(banktest::Text(read.text), banktest::Text(expected.text));
        QCOMPARE(read.answerLines, expected.answerLines);
        QCOMPARE(read.correct, expected.correct);
        QCOMPARE(banktest::Text(read.expected), banktest::Text(expected.expected));
    }
    // The option is not written as such in the file: it has to be found again from the number of
    // accepted answers.
    QCOMPARE(choice.options.severalAnswers, several);
    QCOMPARE(choice.options.lenient, check);  // GIFT compares short answers without case
}

// Pins the written form exactly, which a round trip cannot do, as reader and writer could change
// together.
void QuestionBankTest::giftWritesEscapedNumberedQuestions()
{
    ExportedTask task;
    task.kind = taskfile::TaskKind::Test;
    taskfile::Question question;
    question.text = ToCp1251("2 + 2 = ?\r\n{ответ}").bytes;
    // The options are "3" to "6", so the correct index 1 is "4", the line that gets "=".
    for (int a = 0; a < 4; ++a)
        question.answerLines[std::size_t(a)] = taskfile::AnswerLine(a, std::to_string(a + 3));
    question.correct = 1;
    task.questions = {question};
    // The CR LF of the text is written as a backslash and "n", keeping the question on one line,
    // while the breaks around the options are real. The empty line at the end separates it from
    // the next question.
    QCOMPARE(QString::fromStdString(WriteGift(task)),
             QStringLiteral("::Вопрос 1::2 + 2 \\= ?\\n\\{ответ\\} {\n\t~3\n\t=4\n\t~5\n\t~6\n}\n\n"));
}

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(QuestionBankTest)
#include "tst_questionbank.moc"
