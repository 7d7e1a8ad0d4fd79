// Tests of the plan of a run: the defaults ask every question in the file's
// order with the answers in place, a part of the questions is drawn
// uniformly and keeps the file's order unless shuffled, every shuffle is a
// reordering of what it shuffles, and answers are shown under the letter of
// their place.
#include "RunPlan.h"
#include "TaskFile.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace taskfile;

// Both types are used as test columns, so they have to be known to the metatype system before the
// tables below.
Q_DECLARE_METATYPE(taskfile::TaskOptions)
Q_DECLARE_METATYPE(taskfile::TaskKind)

namespace {

// An askCount of 0 asks every question. Options not named here keep their defaults.
TaskOptions Options(bool shuffleQuestions, bool shuffleAnswers, int askCount)
{
    TaskOptions options;
    options.shuffleQuestions = shuffleQuestions;
    options.shuffleAnswers = shuffleAnswers;
    options.askCount = askCount;
    return options;
}

std::vector<int> OneTo(int count)
{
    // A negative count would become a huge size in the cast, so it is raised to 0 first.
    std::vector<int> numbers(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// The copy is sorted and compared with the file's order, which is ascending. A repeated or missing
// answer makes the two differ.
bool IsPermutationOfAnswers(const AnswerOrder& order)
{
    AnswerOrder sorted = order;
    std::ranges::sort(sorted);
    return sorted == AnswersInFileOrder;
}

}  // namespace

class TestRunPlan : public QObject {
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void shuffledOrderFollowsTheGenerator();
    void drawnPartIsUniform();
    void shuffleOrderIsUniform();
    void placeOf_data();
    void placeOf();
    void answerLineShownAt_data();
    void answerLineShownAt();
    void timeLeftText_data();
    void timeLeftText();
};

void TestRunPlan::plan_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<TaskKind>("kind");
    QTest::addColumn<TaskOptions>("options");
    QTest::addColumn<int>("asked");  // how many the plan asks

    QTest::newRow("test, defaults") << 10 << TaskKind::Test << TaskOptions{} << 10;
    QTest::newRow("check, defaults") << 10 << TaskKind::Check << TaskOptions{} << 10;
    QTest::newRow("one question") << 1 << TaskKind::Test << Options(true, true, 0) << 1;
    // Three questions are wanted of a file with none. The plan must be empty and not draw from
    // nothing.
    QTest::newRow("no question") << 0 << TaskKind::Test << Options(true, true, 3) << 0;
    // Without a wanted count the number of questions is not limited to 225.
    QTest::newRow("more than 225, defaults") << 300 << TaskKind::Test << TaskOptions{} << 300;
    QTest::newRow("shuffled questions") << 20 << TaskKind::Test << Options(true, false, 0) << 20;
    QTest::newRow("shuffled answers") << 20 << TaskKind::Test << Options(false, true, 0) << 20;
    // This kind has no answers to reorder, so the option must change nothing and the plan holds no
    // answer orders.
    QTest::newRow("check ignores answer shuffle") << 20 << TaskKind::Check << Options(false, true, 0) << 20;
    QTest::newRow("5 of 10 in order") << 10 << TaskKind::Test << Options(false, false, 5) << 5;
    QTest::newRow("5 of 10 shuffled") << 10 << TaskKind::Check << Options(true, false, 5) << 5;
    QTest::newRow("1 of 225") << 225 << TaskKind::Test << Options(false, true, 1) << 1;
    // Asking for exactly as many as there are is not a draw: all ten come, in the file's order.
    QTest::newRow("count equal to the file's") << 10 << TaskKind::Test << Options(false, false, 10) << 10;
    // A count above the file's is cut down to the 7 questions there are.
    QTest::newRow("count above the file's") << 7 << TaskKind::Test << Options(true, false, 225) << 7;
}

void TestRunPlan::plan()
{
    QFETCH(int, count);
    QFETCH(TaskKind, kind);
    QFETCH(TaskOptions, options);
    QFETCH(int, asked);

    // The checks must hold for whatever is drawn, so each row is tried with twenty generators.
    // Fixed seeds make a failure repeatable.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        const RunPlan plan = PlanRun(count, kind, options, random);
        QCOMPARE(int(plan.questions.size()), asked);
        // Each question of the file at most once.
        const std::set<int> distinct(plan.questions.begin(), plan.questions.end());
        QCOMPARE(int(distinct.size()), asked);
        for (const int question : plan.questions)
            QVERIFY(question >= 1 && question <= count);
        // Drawn questions must still come in rising order, for example 2, 3, 6, 7, 9 and not in
        // the order they were drawn.
        if (!options.shuffleQuestions)
            QVERIFY(std::ranges::is_sorted(plan.questions));
        if (asked == count && !options.shuffleQuestions)
            QVERIFY(plan.questions == OneTo(count));

        if (kind == TaskKind::Check) {
            QVERIFY(plan.answers.empty());
            continue;
        }
        // The answer order at an index belongs to the question at the same index, so both lists
        // need the same length.
        QCOMPARE(plan.answers.size(), plan.questions.size());
        for (const AnswerOrder& order : plan.answers) {
            QVERIFY(IsPermutationOfAnswers(order));
            if (!options.shuffleAnswers)
                QVERIFY(order == AnswersInFileOrder);
        }
    }
}

// Two generators seeded apart give two orders, and the same seed the same.
void TestRunPlan::shuffledOrderFollowsTheGenerator()
{
    const TaskOptions options = Options(true, true, 0);
    std::mt19937 first(1);
    std::mt19937 second(2);
    std::mt19937 again(1);
    const RunPlan one = PlanRun(10, TaskKind::Test, options, first);
    const RunPlan two = PlanRun(10, TaskKind::Test, options, second);
    const RunPlan three = PlanRun(10, TaskKind::Test, options, again);
    QVERIFY(one.questions != two.questions);
    QVERIFY(one.answers != two.answers);
    QVERIFY(one.questions == three.questions);
    QVERIFY(one.answers == three.answers);
    // A plan that never shuffled the questions would still pass the comparison with the same seed,
    // so the order is also compared with the file's.
    QVERIFY(one.questions != OneTo(10));
    // One changed order is enough. A fair shuffle of four answers leaves them in place once in 24
    // times, so asking it of all ten could fail without cause.
    QVERIFY(std::ranges::any_of(one.answers,
                                [](const AnswerOrder& order) { return order != AnswersInFileOrder; }));
}

// 5 of 10 drawn 20000 times: each question is asked about half the time.
// The bound is over eight standard deviations (about 71) wide, so only a
// draw that favours some questions fails it.
void TestRunPlan::drawnPartIsUniform()
{
    // One generator serves all runs. Seeding it again in each run would repeat the same draw 20000
    // times.
    std::mt19937 random(7);
    std::map<int, int> times;
    constexpr int runs = 20000;
    for (int run = 0; run < runs; ++run)
        for (const int question : PlanRun(10, TaskKind::Check, Options(false, false, 5), random).questions)
            ++times[question];
    // A question that was never drawn has no entry in the map and would be passed over by the loop
    // below, so the number of entries is checked first.
    QCOMPARE(int(times.size()), 10);
    for (const auto& [question, count] : times)
        QVERIFY2(std::abs(count - runs / 2) < 600, qPrintable(QStringLiteral("question %1 asked %2 times")
                                                                  .arg(question).arg(count)));
}

// Every question and every answer comes first about as often as any other.
void TestRunPlan::shuffleOrderIsUniform()
{
    std::mt19937 random(11);
    std::map<int, int> firstQuestion;
    std::map<int, int> firstAnswer;
    constexpr int runs = 20000;
    for (int run = 0; run < runs; ++run) {
        const RunPlan plan = PlanRun(4, TaskKind::Test, Options(true, true, 0), random);
        ++firstQuestion[plan.questions.front()];
        // This counts which answer is shown in the first place for the first question asked.
        ++firstAnswer[plan.answers.front().front()];
    }
    QCOMPARE(int(firstQuestion.size()), 4);
    QCOMPARE(int(firstAnswer.size()), 4);
    // Each of four values is expected 20000 / 4 = 5000 times with a standard deviation of about
    // 61, so a difference of 600 is not left to chance.
    for (const std::map<int, int>* counts : {&firstQuestion, &firstAnswer})
        for (const auto& [value, count] : *counts)
            QVERIFY2(std::abs(count - runs / 4) < 600, qPrintable(QString::number(count)));
}

void TestRunPlan::placeOf_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("place");
    // In the order tested, 3 2 0 1, answer 0 is at index 2 and so is shown in the third place.
    QTest::newRow("а shown under в") << 0 << 2;
    QTest::newRow("б shown under г") << 1 << 3;
    QTest::newRow("в shown under б") << 2 << 1;
    QTest::newRow("г shown under а") << 3 << 0;
    QTest::newRow("no answer") << -1 << -1;
}

void TestRunPlan::placeOf()
{
    QFETCH(int, answer);
    QFETCH(int, place);
    // The order lists the answer for each place, and PlaceOf looks it up the other way round. This
    // order is not its own inverse: place 0 holds answer 3, but answer 0 has place 2, so mixing up
    // the two directions fails.
    QCOMPARE(PlaceOf(AnswerOrder{3, 2, 0, 1}, answer), place);
}

void TestRunPlan::answerLineShownAt_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("shown");
    const auto prefix = [](int answer) { return QByteArray::fromStdString(AnswerPrefixes[std::size_t(answer)]); };
    QTest::newRow("in its own place") << 1 << 1 << prefix(1) + "Paris" << prefix(1) + "Paris";
    // The line's own prefix is exchanged for that of its new place, and the text after it stays.
    QTest::newRow("а shown under г") << 3 << 0 << prefix(0) + "Paris" << prefix(3) + "Paris";
    QTest::newRow("г shown under а") << 0 << 3 << prefix(3) + "Rome" << prefix(0) + "Rome";
    QTest::newRow("empty text") << 2 << 0 << prefix(0) << prefix(2);
    // The line does not begin with the prefix of answer 0, so nothing is exchanged and it is shown
    // as it is.
    QTest::newRow("prefix of another answer") << 2 << 0 << prefix(1) + "Rome" << prefix(1) + "Rome";
    QTest::newRow("no prefix") << 2 << 0 << QByteArray("Rome") << QByteArray("Rome");
    QTest::newRow("empty line") << 2 << 0 << QByteArray() << QByteArray();
}

void TestRunPlan::answerLineShownAt()
{
    QFETCH(int, place);
    QFETCH(int, answer);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(AnswerLineShownAt(place, answer, line.toStdString())), shown);
}

void TestRunPlan::timeLeftText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("nothing left") << 0 << QByteArray("00:00");
    // A negative rest is shown as zero and gets no minus sign.
    QTest::newRow("past the end") << -5 << QByteArray("00:00");
    QTest::newRow("one second") << 1 << QByteArray("00:01");
    QTest::newRow("one minute") << 60 << QByteArray("01:00");
    // 545 seconds are 9 * 60 + 5, and both parts are filled to two digits.
    QTest::newRow("9:05") << 545 << QByteArray("09:05");
    QTest::newRow("99:59") << 99 * 60 + 59 << QByteArray("99:59");
    // Minutes are not turned into hours; from 100 on they take a third digit.
    QTest::newRow("100 minutes") << 100 * 60 << QByteArray("100:00");
    QTest::newRow("600 minutes") << 600 * 60 << QByteArray("600:00");
}

void TestRunPlan::timeLeftText()
{
    QFETCH(int, seconds);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(TimeLeftText(seconds)), text);
}

// No application object is created, as these tests use neither an event loop nor a window.
QTEST_APPLESS_MAIN(TestRunPlan)
#include "tst_runplan.moc"
