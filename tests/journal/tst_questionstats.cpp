// Tests of the results window's table by question: which questions the
// records asked, how often they were answered right, hardest first, and the
// table's CSV bytes.
#include "QuestionStats.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace journal;

namespace {

// Passes the length explicitly, so the bytes under test are compared whole, the byte order mark
// included, and a zero byte would not end them early.
QByteArray raw(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// A record from "3 1 2:+-+": the numbers asked and each one's outcome; with
// nothing before the colon, one written before the order was kept; with "~"
// before it all, a run left before its end.
ResultRecord RecordOf(QString text)
{
    // "3 1 2:-++" becomes asked {3, 1, 2}, outcomes wrong, right, right, questions "3" and correct
    // "2". The text must hold a colon, since parts[1] is read without a check.
    ResultRecord record;
    // The mark goes before the split; left in place, "~1" would reach toInt() as no number and be
    // recorded as question 0.
    if (text.startsWith(u'~')) {
        record.state = RunState::Interrupted;
        text.remove(0, 1);
    }
    const QStringList parts = text.split(u':');
    int correct = 0;
    for (const QChar outcome : parts[1]) {
        record.results.push_back({"а", outcome == u'+'});
        correct += outcome == u'+';
    }
    // For ":+-+" the part before the colon is empty. Without SkipEmptyParts it would split into
    // one empty string and add a question 0; skipped, asked stays empty, which is how an old
    // record looks.
    for (const QString& number : parts[0].split(u' ', Qt::SkipEmptyParts))
        record.asked.push_back(number.toInt());
    record.questions = std::to_string(record.results.size());
    record.correct = std::to_string(correct);
    return record;
}

// "question/asked/correct" of every row, top to bottom, one space apart.
QString Rows(const std::vector<QuestionStats>& table)
{
    QStringList rows;
    for (const QuestionStats& stats : table)
        rows << QStringLiteral("%1/%2/%3").arg(stats.question).arg(stats.asked).arg(stats.correct);
    return rows.join(u' ');
}

}  // namespace

// Qt Test runs the private slots as tests and calls each slot ending in _data first to fill the
// rows for its namesake. A slot renamed without its _data partner loses its rows.
class TestQuestionStats : public QObject {
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void percent_data();
    void percent();
    void bytes();
    void bytesWithTexts();
    void hundredthsText_data();
    void hundredthsText();
};

void TestQuestionStats::table_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("rows");  // question/asked/correct, hardest first
    QTest::newRow("no records") << QStringList() << QString();
    // Question 2 was missed and leads with a share of 0. Questions 1 and 3 tie at 1 of 1, so the
    // lower number goes first.
    QTest::newRow("one run in order") << QStringList{"1 2 3:+-+"} << QStringLiteral("2/1/0 1/1/1 3/1/1");
    // With no numbers kept, the position of an outcome is its question: the first outcomes + and -
    // give question 1 one right of two, the second ones give question 2 none of two.
    QTest::newRow("old records count as 1 … n")
        << QStringList{":+-+", ":--+"} << QStringLiteral("2/2/0 1/2/1 3/2/2");
    QTest::newRow("old and shuffled together")
        << QStringList{":+-", "2 1:+-"} << QStringLiteral("1/2/1 2/2/1");
    // The first run has 3 wrong, 1 and 2 right; the second has 2 right, 3 wrong, 1 right. Counting
    // by position instead would mix the questions up.
    QTest::newRow("answers follow the order asked")
        << QStringList{"3 1 2:-++", "2 3 1:+-+"} << QStringLiteral("3/2/0 1/2/2 2/2/2");
    QTest::newRow("a part of the file: only the numbers asked")
        << QStringList{"7 2:+-", "2 9:+-"} << QStringLiteral("9/1/0 2/2/1 7/1/1");
    QTest::newRow("equal share: asked more often first")
        << QStringList{"1 2:--", "2:-", "3 4:++", "4:+"} << QStringLiteral("2/2/0 1/1/0 4/2/2 3/1/1");
    // All three were asked twice, so only share and number decide: 1 and 5 have 0 of 2 and stand
    // in number order, 3 has 2 of 2 and comes last.
    QTest::newRow("equal share, as often: lower number first")
        << QStringList{"5 3 1:-+-", "1 3 5:-+-"} << QStringLiteral("1/2/0 5/2/0 3/2/2");
    // 1 of 3 and 2 of 6 are one share.
    QTest::newRow("runs left before their end are not counted")
        << QStringList{"~1 2:++", "1 2:+-", "~3:-"} << QStringLiteral("2/1/0 1/1/1");
    QTest::newRow("only runs left") << QStringList{"~1 2:++"} << QString();
    // Question 1 gets 1 right of 3, question 2 gets 2 of 6. The shares must compare as exactly
    // equal for the larger count to put question 2 first; if they differed by a rounding error,
    // the order could turn.
    QTest::newRow("one share of different counts")
        << QStringList{"1 2:++", "1 2:--", "1 2:-+", "2:-", "2:-", "2:-"} << QStringLiteral("2/6/2 1/3/1");
}

void TestQuestionStats::table()
{
    QFETCH(QStringList, records);
    QFETCH(QString, rows);
    std::vector<ResultRecord> made;
    for (const QString& record : records)
        made.push_back(RecordOf(record));
    // The pointers are taken only once made is complete, because a push_back that reallocates
    // would leave earlier addresses dangling.
    std::vector<const ResultRecord*> pointers;
    for (const ResultRecord& record : made)
        pointers.push_back(&record);
    QCOMPARE(Rows(QuestionTable(pointers)), rows);
}

void TestQuestionStats::percent_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("hundredths");
    QTest::newRow("none") << 4 << 0 << 0;
    QTest::newRow("all") << 4 << 4 << 10000;
    QTest::newRow("a half") << 2 << 1 << 5000;
    QTest::newRow("a third, down") << 3 << 1 << 3333;
    QTest::newRow("two thirds, up") << 3 << 2 << 6667;
    // 1 of 32 is 3.125 %, or 312.5 hundredths, and the half goes up to 313. A third is 3333.33 and
    // goes down, two thirds are 6666.67 and go up.
    QTest::newRow("a 32nd, half up") << 32 << 1 << 313;
    QTest::newRow("an 8th") << 8 << 1 << 1250;
    // 1 of 20000 is 0.005 %, half a hundredth, the smallest share here that still rounds to 1.
    QTest::newRow("a 20000th of runs, half up") << 20000 << 1 << 1;
    QTest::newRow("a 40000th of runs, half up") << 40000 << 1 << 0;
}

void TestQuestionStats::percent()
{
    QFETCH(int, asked);
    QFETCH(int, correct);
    QFETCH(int, hundredths);
    // The leading 1 is the question number, held fixed because just the two counts vary between
    // rows.
    QCOMPARE(PercentHundredths({1, asked, correct}), hundredths);
}

void TestQuestionStats::bytes()
{
    // The shares are deliberately not in order, 1 of 3 standing before 1 of 8, so the bytes also
    // show that rows are written in the order given and not sorted again.
    const std::vector<QuestionStats> table = {{12, 3, 0}, {3, 3, 1}, {1, 8, 1}, {7, 20, 1}, {2, 3, 2}, {5, 2, 2}};
    QCOMPARE(raw(QuestionTableBytes(table)),
             QByteArray("\xEF\xBB\xBF"
                        "Вопрос;Задан;Верно;Процент\r\n"
                        "12;3;0;0\r\n"
                        "3;3;1;33,33\r\n"
                        "1;8;1;12,5\r\n"
                        "7;20;1;5\r\n"
                        "2;3;2;66,67\r\n"
                        "5;2;2;100\r\n"));
    // An empty table still gives the byte order mark and the heading line.
    QCOMPARE(raw(QuestionTableBytes({})), QByteArray("\xEF\xBB\xBFВопрос;Задан;Верно;Процент\r\n"));
}

// With the task file's question texts, each row ends with its question's:
// line breaks kept inside quotes, a formula behind an apostrophe, nothing for
// a number the file does not have.
void TestQuestionStats::bytesWithTexts()
{
    // Texts are found by question number, counted from 1: question 3 takes the third text though
    // its row is first. Question 5 is past the three texts, so its field is empty but the
    // semicolon before it stays. The first text is quoted because it contains the separator.
    const std::vector<QuestionStats> table = {{3, 3, 1}, {5, 2, 0}, {1, 8, 1}, {2, 3, 2}};
    const std::vector<std::string> texts = {"Сколько; будет?", "=1+1", "две\r\nстроки"};
    QCOMPARE(raw(QuestionTableBytes(table, texts)),
             QByteArray("\xEF\xBB\xBF"
                        "Вопрос;Задан;Верно;Процент;Текст вопроса\r\n"
                        "3;3;1;33,33;\"две\r\nстроки\"\r\n"
                        "5;2;0;0;\r\n"
                        "1;8;1;12,5;\"Сколько; будет?\"\r\n"
                        "2;3;2;66,67;'=1+1\r\n"));
    // An empty list of texts is not the same as no list: the text column keeps its heading.
    QCOMPARE(raw(QuestionTableBytes({}, std::vector<std::string>{})),
             QByteArray("\xEF\xBB\xBFВопрос;Задан;Верно;Процент;Текст вопроса\r\n"));
}

void TestQuestionStats::hundredthsText_data()
{
    // The column type must match both the LL literals in the rows and the type in QFETCH, as Qt
    // Test checks them at run time.
    QTest::addColumn<long long>("hundredths");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0LL << QStringLiteral("0");
    QTest::newRow("whole") << 10000LL << QStringLiteral("100");
    QTest::newRow("one decimal") << 6250LL << QStringLiteral("62,5");
    QTest::newRow("two decimals") << 6667LL << QStringLiteral("66,67");
    QTest::newRow("a hundredth") << 1LL << QStringLiteral("0,01");
    QTest::newRow("a tenth and a hundredth") << 511LL << QStringLiteral("5,11");
    // The digits after the comma need padding: 5 is "0,05", not "0,5". A trailing zero is dropped
    // instead, so 6250 gives "62,5", and 10000 loses the comma altogether.
    QTest::newRow("five hundredths") << 5LL << QStringLiteral("0,05");
}

void TestQuestionStats::hundredthsText()
{
    QFETCH(long long, hundredths);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(HundredthsText(hundredths)), text);
}

// Runs the tests with a QCoreApplication, without a GUI. The .moc include after it is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestQuestionStats)
#include "tst_questionstats.moc"
