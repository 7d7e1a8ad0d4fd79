// Tests of the rule that a question is written whole or not at all: which
// part a test's or a knowledge check's question lacks first, and that a
// wholly empty slot lacks nothing.
#include "QuestionGap.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace taskfile;

namespace {

// A gap as the tables write it: "none", "text", "answer 2", "mark", "expected".
QString Written(const QuestionGap& gap)
{
    // The switch has no default, so a compiler can warn when a new QuestionPart is not handled.
    // Such a value would come out as "?", which matches no row and fails the test.
    switch (gap.part) {
    case QuestionPart::None:
        return QStringLiteral("none");
    case QuestionPart::Text:
        return QStringLiteral("text");
    case QuestionPart::Answer:
        // `answer` counts from 0, so "answer 2" is the third answer, в. It is read for this part
        // alone.
        return QStringLiteral("answer %1").arg(gap.answer);
    case QuestionPart::Mark:
        return QStringLiteral("mark");
    case QuestionPart::Expected:
        return QStringLiteral("expected");
    }
    return QStringLiteral("?");
}

}  // namespace

class TestQuestionGap : public QObject {
    Q_OBJECT

private slots:
    void test_data();
    void test();
    void check_data();
    void check();
    void found_data();
    void found();
};

void TestQuestionGap::test_data()
{
    QTest::addColumn<QStringList>("parts");  // text, answers а to г
    // The mark is the index of the right answer, 0 to 3, and -1 stands for none. 0 is therefore a
    // real mark, as the row with a space as an answer shows.
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("gap");
    QTest::addColumn<bool>("empty");
    QTest::newRow("whole") << QStringList{"Q", "1", "2", "3", "4"} << 1 << "none" << false;
    QTest::newRow("wholly empty") << QStringList{"", "", "", "", ""} << -1 << "none" << true;
    QTest::newRow("no mark") << QStringList{"Q", "1", "2", "3", "4"} << -1 << "mark" << false;
    QTest::newRow("no answer а") << QStringList{"Q", "", "2", "3", "4"} << 1 << "answer 0" << false;
    QTest::newRow("no answer в") << QStringList{"Q", "1", "2", "", "4"} << 1 << "answer 2" << false;
    QTest::newRow("no answer г") << QStringList{"Q", "1", "2", "3", ""} << 3 << "answer 3" << false;
    // Answers 1 and 2 are both missing, and the lower index is the one reported.
    QTest::newRow("the first missing answer") << QStringList{"Q", "1", "", "", "4"} << 0 << "answer 1" << false;
    QTest::newRow("answers before the mark") << QStringList{"Q", "1", "2", "", "4"} << -1 << "answer 2" << false;
    QTest::newRow("answers without a question") << QStringList{"", "1", "2", "3", "4"} << 0 << "text" << false;
    QTest::newRow("the text before the answers") << QStringList{"", "", "2", "", ""} << -1 << "text" << false;
    // The mark is enough to make the slot count as used. The same empty texts with -1 are the
    // wholly empty slot above, which lacks nothing.
    QTest::newRow("a mark alone") << QStringList{"", "", "", "", ""} << 2 << "text" << false;
    QTest::newRow("a question alone") << QStringList{"Q", "", "", "", ""} << -1 << "answer 0" << false;
    // Only emptiness counts: a space is a text.
    QTest::newRow("a space as an answer") << QStringList{"Q", " ", "2", "3", "4"} << 0 << "none" << false;
}

void TestQuestionGap::test()
{
    QFETCH(QStringList, parts);
    QFETCH(int, mark);
    QFETCH(QString, gap);
    QFETCH(bool, empty);
    // The strings stay in this array until the end of the test, so the slot may refer to them and
    // need not copy.
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = parts[qsizetype(i)].toStdString();
    const TestSlot slot{texts[0], {texts[1], texts[2], texts[3], texts[4]}, mark};
    QCOMPARE(Written(FirstGap(slot)), gap);
    QCOMPARE(IsEmptySlot(slot), empty);
    // A gap converts to true when something is missing. The check keeps that conversion in step
    // with the part, for the wholly empty slot too.
    QCOMPARE(bool(FirstGap(slot)), gap != QLatin1String("none"));
}

void TestQuestionGap::check_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("gap");
    QTest::addColumn<bool>("empty");
    QTest::newRow("whole") << "Q" << "A" << "none" << false;
    QTest::newRow("wholly empty") << "" << "" << "none" << true;
    QTest::newRow("no expected answer") << "Q" << "" << "expected" << false;
    // The text is looked at first, as in a test's question, so an answer on its own is reported as
    // a missing question.
    QTest::newRow("an answer without a question") << "" << "A" << "text" << false;
}

void TestQuestionGap::check()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, gap);
    QFETCH(bool, empty);
    // Named strings keep the texts alive for as long as the slot is used; temporaries passed
    // straight to it would be gone after that line.
    const std::string question = text.toStdString();
    const std::string answer = expected.toStdString();
    const CheckSlot slot{question, answer};
    // The type of the slot selects the overload, so FirstGap and IsEmptySlot here are the
    // knowledge check's versions.
    QCOMPARE(Written(FirstGap(slot)), gap);
    QCOMPARE(IsEmptySlot(slot), empty);
}

// A question an import found in a file: lines that hold nothing lack their
// text; every other gap is the authoring windows'.
void TestQuestionGap::found_data()
{
    QTest::addColumn<QStringList>("parts");  // a test's text and answers, or a check's text and expected answer
    // The -2 belongs to this table alone. It has to differ from -1, which already means a test's
    // question without a mark.
    QTest::addColumn<int>("mark");           // a test's; -2 for a knowledge check
    QTest::addColumn<QString>("gap");
    QTest::newRow("test, whole") << QStringList{"Q", "1", "2", "3", "4"} << 1 << "none";
    // FirstGap calls this same slot "none" in test_data. FirstGapOfFound has to report it, since a
    // found question that holds nothing is not an unused slot.
    QTest::newRow("test, wholly empty") << QStringList{"", "", "", "", ""} << -1 << "text";
    QTest::newRow("test, marked but empty") << QStringList{"", "", "", "", ""} << 2 << "text";
    QTest::newRow("test, no answer б") << QStringList{"Q", "1", "", "3", "4"} << 1 << "answer 1";
    QTest::newRow("test, no mark") << QStringList{"Q", "1", "2", "3", "4"} << -1 << "mark";
    QTest::newRow("check, whole") << QStringList{"Q", "A"} << -2 << "none";
    QTest::newRow("check, wholly empty") << QStringList{"", ""} << -2 << "text";
    QTest::newRow("check, no expected answer") << QStringList{"Q", ""} << -2 << "expected";
}

void TestQuestionGap::found()
{
    QFETCH(QStringList, parts);
    QFETCH(int, mark);
    QFETCH(QString, gap);
    std::vector<std::string> texts;
    for (const QString& part : parts)
        texts.push_back(part.toStdString());
    // The kind must be settled before the texts are indexed: a check's row has only two, and
    // reading texts[2] to texts[4] there would go past the end of the vector.
    if (mark == -2)
        QCOMPARE(Written(FirstGapOfFound(CheckSlot{texts[0], texts[1]})), gap);
    else
        QCOMPARE(Written(FirstGapOfFound(TestSlot{texts[0], {texts[1], texts[2], texts[3], texts[4]}, mark})), gap);
}

QTEST_APPLESS_MAIN(TestQuestionGap)
#include "tst_questiongap.moc"
