// Tests of the matching of a typed answer with the expected one: exact with
// no rules, lenient, with several answers and with both; and the fold of
// every byte of the code page against Qt's own small letters.
#include "AnswerMatch.h"
#include "Encoding.h"

#include <QtTest>

#include <string>

using namespace taskfile;

namespace {
// The tables hold Unicode text while the functions under test take code page bytes, so each text
// of a row passes through here first. A new row should keep to characters the code page has, as ї
// and the no-break space do, or the comparison would no longer be about the text written in the
// row.
std::string Cp1251(const QString& text) { return platform::ToCp1251(text); }
// Wraps a result for QCOMPARE, which can print both values of a QByteArray when they differ. The
// length is passed along, so a zero byte inside would not cut the copy short.
QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }
}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name without the ending. Renaming one of a pair without the other
// leaves the test without its rows.
class TestAnswerMatch : public QObject {
    Q_OBJECT

private slots:
    void answerCounts_data();
    void answerCounts();
    void fold_data();
    void fold();
    // Has no _data partner, so it runs once and does its own loop over the codes.
    void foldOfEveryByte();
    void shownExpectedAnswer_data();
    void shownExpectedAnswer();
};

// Each row gives its values in the order of the columns: expected, typed, lenient, several, and
// then the result. The last three are all bool, so two of them swapped in a row would still
// compile and quietly test another case. The rows go through the four settings of the two flags in
// turn.
void TestAnswerMatch::answerCounts_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("lenient");
    QTest::addColumn<bool>("several");
    QTest::addColumn<bool>("counts");

    const QString tab = QStringLiteral("\t");
    // No rules: byte for byte.
    QTest::newRow("exact") << QStringLiteral("Юпитер") << QStringLiteral("Юпитер") << false << false << true;
    QTest::newRow("exact: case differs") << QStringLiteral("Юпитер") << QStringLiteral("юпитер") << false << false << false;
    QTest::newRow("exact: trailing space") << QStringLiteral("Юпитер") << QStringLiteral("Юпитер ") << false << false << false;
    QTest::newRow("exact: leading space") << QStringLiteral("Юпитер") << QStringLiteral(" Юпитер") << false << false << false;
    // The expected answer is not trimmed either: its trailing space has to be typed.
    QTest::newRow("exact: expected has the space") << QStringLiteral("Юпитер ") << QStringLiteral("Юпитер ") << false << false << true;
    QTest::newRow("exact: ё is not е") << QStringLiteral("ёлка") << QStringLiteral("елка") << false << false << false;
    QTest::newRow("exact: two spaces") << QStringLiteral("два  слова") << QStringLiteral("два слова") << false << false << false;
    QTest::newRow("exact: Latin case") << QStringLiteral("Jupiter") << QStringLiteral("jupiter") << false << false << false;
    // Without the several rule the bar does not divide anything, so one half of the text is a
    // wrong answer and only the whole text, as in the next row, is right.
    QTest::newRow("exact: | is a character") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("Jupiter") << false << false << false;
    QTest::newRow("exact: | whole") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("Юпитер|Jupiter") << false << false << true;
    QTest::newRow("exact: both empty") << QString() << QString() << false << false << true;
    QTest::newRow("exact: empty typed") << QStringLiteral("Юпитер") << QString() << false << false << false;
    QTest::newRow("exact: blank typed, empty expected") << QString() << QStringLiteral(" ") << false << false << false;

    // Lenient.
    QTest::newRow("lenient: small letters") << QStringLiteral("Юпитер") << QStringLiteral("юпитер") << true << false << true;
    // Here the expected answer is the one in small letters, so the row fails if only the expected
    // side is folded. Both texts have to go through the same fold.
    QTest::newRow("lenient: capitals") << QStringLiteral("юпитер") << QStringLiteral("ЮПИТЕР") << true << false << true;
    QTest::newRow("lenient: ё for е") << QStringLiteral("ёлка") << QStringLiteral("елка") << true << false << true;
    QTest::newRow("lenient: е for ё") << QStringLiteral("елка") << QStringLiteral("ёлка") << true << false << true;
    QTest::newRow("lenient: Ё for е") << QStringLiteral("ЁЛКА") << QStringLiteral("елка") << true << false << true;
    QTest::newRow("lenient: Е for ё") << QStringLiteral("ёлка") << QStringLiteral("ЕЛКА") << true << false << true;
    QTest::newRow("lenient: spaces around") << QStringLiteral("Юпитер") << QStringLiteral("  Юпитер  ") << true << false << true;
    QTest::newRow("lenient: expected has spaces around") << QStringLiteral("  Юпитер ") << QStringLiteral("Юпитер") << true << false << true;
    QTest::newRow("lenient: tabs around") << QStringLiteral("Юпитер") << tab + QStringLiteral("Юпитер") + tab + tab << true << false << true;
    QTest::newRow("lenient: two spaces inside") << QStringLiteral("два  слова") << QStringLiteral("два слова") << true << false << true;
    // The run is tab, space, tab. It has to shrink to one space as a whole, not to one blank for
    // each kind.
    QTest::newRow("lenient: tab run inside") << QStringLiteral("два слова") << QStringLiteral("два") + tab + QStringLiteral(" ") + tab + QStringLiteral("слова")
                                             << true << false << true;
    // A run of blanks shrinks to one space but never to none, so words written together and words
    // written apart stay different in both directions.
    QTest::newRow("lenient: space not taken out") << QStringLiteral("два слова") << QStringLiteral("дваслова") << true << false << false;
    QTest::newRow("lenient: space not put in") << QStringLiteral("дваслова") << QStringLiteral("два слова") << true << false << false;
    QTest::newRow("lenient: Latin case") << QStringLiteral("Jupiter") << QStringLiteral("jUPITER") << true << false << true;
    QTest::newRow("lenient: other letter") << QStringLiteral("Юпитер") << QStringLiteral("Юпитор") << true << false << false;
    // The two texts look alike, but the expected one is in Cyrillic letters and the typed one in
    // Latin. They are different bytes, and the fold does not join them.
    QTest::newRow("lenient: Latin is not Cyrillic") << QStringLiteral("Ас") << QStringLiteral("Ac") << true << false << false;
    QTest::newRow("lenient: и is not й") << QStringLiteral("бой") << QStringLiteral("бои") << true << false << false;
    // Ї lies outside the unbroken run from А to Я in the code page and at another distance from
    // its small letter, so a fold that only shifts that run would fail here.
    QTest::newRow("lenient: Ukrainian capitals") << QStringLiteral("їжак") << QStringLiteral("ЇЖАК") << true << false << true;
    // The no-break space has a byte of its own in the code page, and the fold treats only the
    // space and the tab as blanks.
    QTest::newRow("lenient: no-break space is no space") << QStringLiteral("два слова") << QStringLiteral("два\u00A0слова")
                                                         << true << false << false;
    QTest::newRow("lenient: | is a character") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("jupiter") << true << false << false;
    QTest::newRow("lenient: both empty") << QString() << QString() << true << false << true;
    // The typed blanks fold to nothing, which equals the empty expected answer. The same kind of
    // input fails in the exact rows above.
    QTest::newRow("lenient: blank typed, empty expected") << QString() << QStringLiteral(" \t ") << true << false << true;
    QTest::newRow("lenient: empty typed") << QStringLiteral("Юпитер") << QString() << true << false << false;

    // Several answers, exact.
    QTest::newRow("several: first") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("Юпитер") << false << true << true;
    QTest::newRow("several: second") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("Jupiter") << false << true << true;
    QTest::newRow("several: case still counts") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("jupiter") << false << true << false;
    QTest::newRow("several: neither") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("Марс") << false << true << false;
    // Once the text is split, the bar belongs to no part, so typing the whole line matches neither
    // "Юпитер" nor "Jupiter".
    QTest::newRow("several: whole text is not an answer") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("Юпитер|Jupiter")
                                                          << false << true << false;
    QTest::newRow("several: one part") << QStringLiteral("Юпитер") << QStringLiteral("Юпитер") << false << true << true;
    // The split gives "Юпитер " and " Jupiter", and the blanks next to the bar are dropped from
    // the parts even without the lenient rule.
    QTest::newRow("several: parts trimmed") << QStringLiteral("Юпитер | Jupiter") << QStringLiteral("Jupiter") << false << true << true;
    QTest::newRow("several: parts trimmed of tabs") << QStringLiteral("Юпитер\t|\tJupiter") << QStringLiteral("Юпитер")
                                                    << false << true << true;
    // Trimming applies to the expected parts alone. The typed text keeps its leading space and so
    // differs from "Jupiter".
    QTest::newRow("several: typed not trimmed") << QStringLiteral("Юпитер | Jupiter") << QStringLiteral(" Jupiter") << false << true << false;
    QTest::newRow("several: spaces inside a part kept") << QStringLiteral("два  слова|три") << QStringLiteral("два  слова")
                                                        << false << true << true;
    // If the empty part between the bars were kept as an answer, leaving the field empty would
    // count as right.
    QTest::newRow("several: empty part ignored") << QStringLiteral("Юпитер||Jupiter") << QString() << false << true << false;
    QTest::newRow("several: trailing | ignored") << QStringLiteral("Юпитер|") << QString() << false << true << false;
    QTest::newRow("several: leading | ignored") << QStringLiteral("|Юпитер") << QStringLiteral("Юпитер") << false << true << true;
    QTest::newRow("several: blank part ignored") << QStringLiteral("Юпитер| |Jupiter") << QStringLiteral(" ") << false << true << false;
    QTest::newRow("several: both empty") << QString() << QString() << false << true << true;
    // With no part left after the split, the expected answer is taken as empty, so an empty typed
    // text counts and the bar itself, in the next row, does not.
    QTest::newRow("several: | alone, empty typed") << QStringLiteral("|") << QString() << false << true << true;
    QTest::newRow("several: | alone, | typed") << QStringLiteral("|") << QStringLiteral("|") << false << true << false;
    QTest::newRow("several: | alone, text typed") << QStringLiteral("|") << QStringLiteral("Юпитер") << false << true << false;
    // Equal texts that still do not match: the expected blanks leave no part, so only an empty
    // text would count, and two typed spaces are not empty without the lenient rule.
    QTest::newRow("several: blank expected, blank typed") << QStringLiteral("  ") << QStringLiteral("  ") << false << true << false;

    // Several answers, lenient.
    QTest::newRow("both: second, small letters") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("jupiter") << true << true << true;
    QTest::newRow("both: first, capitals") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("ЮПИТЕР") << true << true << true;
    QTest::newRow("both: spaces around |") << QStringLiteral("Юпитер  |  Jupiter") << QStringLiteral("  jupiter ") << true << true << true;
    QTest::newRow("both: ё in a part") << QStringLiteral("ель|ёлка") << QStringLiteral("Елка") << true << true << true;
    QTest::newRow("both: runs inside a part") << QStringLiteral("два  слова|три") << QStringLiteral("два\tслова") << true << true << true;
    QTest::newRow("both: neither") << QStringLiteral("Юпитер|Jupiter") << QStringLiteral("Марс") << true << true << false;
    QTest::newRow("both: empty part ignored") << QStringLiteral("Юпитер| |Jupiter") << QStringLiteral("  ") << true << true << false;
    // The bar leaves no part, so an empty answer is expected, and the typed blanks fold to empty.
    // Without the lenient rule they would not count.
    QTest::newRow("both: | alone, blank typed") << QStringLiteral("|") << QStringLiteral(" \t") << true << true << true;
    QTest::newRow("both: empty expected, text typed") << QString() << QStringLiteral("Юпитер") << true << true << false;
}

void TestAnswerMatch::answerCounts()
{
    QFETCH(QString, expected);
    QFETCH(QString, typed);
    QFETCH(bool, lenient);
    QFETCH(bool, several);
    QFETCH(bool, counts);
    // The typed text goes first here, although the table lists the expected one first. Both are
    // strings, and both rules are bool, so a swap in either pair would compile.
    QCOMPARE(AnswerCounts(Cp1251(typed), Cp1251(expected), AnswerRules{lenient, several}), counts);
}

void TestAnswerMatch::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("capitals") << QStringLiteral("ЮПИТЕР Jupiter") << QStringLiteral("юпитер jupiter");
    QTest::newRow("ё and Ё") << QStringLiteral("Ёж и ёлка") << QStringLiteral("еж и елка");
    QTest::newRow("trimmed") << QStringLiteral(" \t два \t") << QStringLiteral("два");
    // Three different runs, two spaces, one tab, and space-tab-space, each become a single space.
    QTest::newRow("runs made one space") << QStringLiteral("а  б\tв \t г") << QStringLiteral("а б в г");
    QTest::newRow("digits and signs kept") << QStringLiteral("2 + 2 = 4!") << QStringLiteral("2 + 2 = 4!");
    // Carriage return and line feed are not blanks for the fold, so they neither shrink nor turn
    // into a space.
    QTest::newRow("line breaks kept") << QStringLiteral("а\r\nб") << QStringLiteral("а\r\nб");
    QTest::newRow("blank") << QStringLiteral(" \t ") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestAnswerMatch::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(Bytes(FoldForComparison(Cp1251(text))), Bytes(Cp1251(folded)));
}

// Every byte on its own, against Qt's small letter of its character: the
// table must leave no capital of the code page behind and change nothing
// that is not a capital, except "ё", which becomes "е", and the blanks,
// which are trimmed away.
void TestAnswerMatch::foldOfEveryByte()
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        const std::string byte(1, char(code));
        QString small = platform::FromCp1251(byte).toLower();
        // Done after toLower, so it covers both letters: Ё first becomes ё and then е, while ё
        // goes straight to е.
        small.replace(u'ё', u'е');
        // A lone space or tab is at once the start and the end of the text, so trimming leaves an
        // empty string. Every other byte must still give its one character.
        const std::string expected = (code == ' ' || code == '\t') ? std::string() : Cp1251(small);
        // The message is the code in decimal, since the byte itself may not be printable. The test
        // stops at the first code that differs.
        QVERIFY2(FoldForComparison(byte) == expected, qPrintable(QString::number(code)));
    }
}

void TestAnswerMatch::shownExpectedAnswer_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("several");
    QTest::addColumn<QString>("shown");

    QTest::newRow("several: two") << QStringLiteral("Пушкин|А. С. Пушкин") << true
                                  << QStringLiteral("Пушкин или А. С. Пушкин");
    // The blanks around each part go, but the space inside "Марс планета" stays, and the parts
    // keep their order.
    QTest::newRow("several: three, trimmed") << QStringLiteral(" Марс |Mars|\tМарс планета ") << true
                                             << QStringLiteral("Марс или Mars или Марс планета");
    QTest::newRow("several: empty parts left out") << QStringLiteral("|Марс||Mars|") << true
                                                   << QStringLiteral("Марс или Mars");
    QTest::newRow("several: one part") << QStringLiteral("Юпитер") << true << QStringLiteral("Юпитер");
    // Both sides of the bar are blank, so nothing is left to join and the shown text is empty,
    // with no stray "или".
    QTest::newRow("several: no part") << QStringLiteral(" | ") << true << QString();
    QTest::newRow("several: empty") << QString() << true << QString();
    QTest::newRow("one answer: the bar is a character") << QStringLiteral("Пушкин|А. С. Пушкин") << false
                                                        << QStringLiteral("Пушкин|А. С. Пушкин");
    // Under exact matching the outer spaces are part of the answer, so they have to be shown too.
    QTest::newRow("one answer: as it is") << QStringLiteral(" Юпитер ") << false << QStringLiteral(" Юпитер ");
}

// What the review shows counts exactly where AnswerCounts does: each shown
// alternative typed as it stands counts.
void TestAnswerMatch::shownExpectedAnswer()
{
    QFETCH(QString, expected);
    QFETCH(bool, several);
    QFETCH(QString, shown);
    // The lenient rule stays off, so the check below needs each shown part to match byte for byte;
    // with it on, a part shown with wrong case or extra blanks could still pass.
    const AnswerRules rules{false, several};
    const std::string result = ShownExpectedAnswer(Cp1251(expected), rules);
    QCOMPARE(platform::FromCp1251(result), shown);
    // Splitting at " или " undoes the joining, so "Марс или Mars" is tried as "Марс" and then as
    // "Mars". This holds only while no alternative in the table contains " или " itself. An empty
    // shown text gives no parts and skips the loop.
    if (several)
        for (const QString& part : shown.split(QStringLiteral(" или "), Qt::SkipEmptyParts))
            QVERIFY2(AnswerCounts(Cp1251(part), Cp1251(expected), rules), qPrintable(part));
}

// Supplies the main function that creates the test object and runs its slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header,
// and that code needs the full class.
QTEST_MAIN(TestAnswerMatch)
#include "tst_answermatch.moc"
