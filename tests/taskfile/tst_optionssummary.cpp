// Tests of the options sentence: it names exactly the options that change a
// run of the task, in a fixed order, the first capitalised.
#include "OptionsSummary.h"

#include <QtTest>

using namespace taskfile;

// Both types are table columns below, and QFETCH can read them back only if they are declared as
// metatypes.
Q_DECLARE_METATYPE(taskfile::TaskOptions)
Q_DECLARE_METATYPE(taskfile::TaskKind)

class TestOptionsSummary : public QObject {
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void questionCountText_data();
    void questionCountText();
    void askCountNote_data();
    void askCountNote();
};

void TestOptionsSummary::summary_data()
{
    QTest::addColumn<TaskOptions>("options");
    QTest::addColumn<TaskKind>("kind");
    QTest::addColumn<int>("questionCount");
    QTest::addColumn<QString>("expected");

    // Each row starts from default options and changes only what it names. The row "none" shows
    // that the defaults give an empty sentence, so whatever a row expects comes from its own
    // change.
    const auto with = [](auto change) {
        TaskOptions options;
        change(options);
        return options;
    };
    QTest::newRow("none") << TaskOptions{} << TaskKind::Test << 30 << "";
    QTest::newRow("the example") << with([](TaskOptions& o) {
        o.shuffleQuestions = true;
        o.askCount = 20;
        o.minutes = 15;
    }) << TaskKind::Test << 30 << "Вопросы перемешиваются; задаётся 20 из 30; время 15 мин";
    QTest::newRow("count alone is capitalised")
        << with([](TaskOptions& o) { o.askCount = 5; }) << TaskKind::Check << 10 << "Задаётся 5 из 10";
    // Asking 10 of 10 leaves nothing out, so the count changes nothing about the run. Only a count
    // from 1 to 9 would be named here.
    QTest::newRow("count that asks all is left out")
        << with([](TaskOptions& o) { o.askCount = 10; }) << TaskKind::Test << 10 << "";
    QTest::newRow("count above the file's is left out")
        << with([](TaskOptions& o) { o.askCount = 11; }) << TaskKind::Test << 10 << "";
    // The values are given by position, so a field added to TaskOptions or moved within it shifts
    // them. The 3 is the count, 600 the minutes and the last false hides the review. The two true
    // values before it are the typed-answer rules, which a test does not name.
    QTest::newRow("every option of a test") << with([](TaskOptions& o) {
        o = {true, true, 3, 600, true, true, false};
    }) << TaskKind::Test << 4
        << "Вопросы перемешиваются; ответы перемешиваются; задаётся 3 из 4; время 600 мин; "
           "ошибки ученику не показываются";
    // With the same switches set, a knowledge check names the typed-answer rules and leaves out
    // the shuffling of answers, the reverse of the row above.
    QTest::newRow("every option of a knowledge check") << with([](TaskOptions& o) {
        o = {true, true, 3, 1, true, true, false};
    }) << TaskKind::Check << 4
        << "Вопросы перемешиваются; задаётся 3 из 4; время 1 мин; заглавные и строчные буквы, «ё» и «е» "
           "и лишние пробелы не различаются; несколько верных ответов через «|»; ошибки ученику не "
           "показываются";
    QTest::newRow("answers' shuffle of a knowledge check")
        << with([](TaskOptions& o) { o.shuffleAnswers = true; }) << TaskKind::Check << 4 << "";
    QTest::newRow("typed-answer rules of a test")
        << with([](TaskOptions& o) { o.lenient = o.severalAnswers = true; }) << TaskKind::Test << 4 << "";
    // This is the one switch that is named when it is false, since showing the review is the
    // default.
    QTest::newRow("review hidden alone")
        << with([](TaskOptions& o) { o.showReview = false; }) << TaskKind::Test << 4
        << "Ошибки ученику не показываются";
}

void TestOptionsSummary::summary()
{
    QFETCH(TaskOptions, options);
    QFETCH(TaskKind, kind);
    QFETCH(int, questionCount);
    QFETCH(QString, expected);
    const QString summary = QString::fromStdString(OptionsSummary(options, kind, questionCount));
    // Read with its non-breaking spaces as spaces; the spaces that may break
    // a line come after "; " alone.
    QCOMPARE(QString(summary).replace(QChar(0xA0), QLatin1Char(' ')), expected);
    // Every plain space must belong to a "; ". The sentence with 20 of 30 questions and 15 minutes
    // has two separators, so exactly two plain spaces; all its others must be non-breaking.
    QCOMPARE(summary.count(QLatin1Char(' ')), summary.count(QStringLiteral("; ")));
    // An equal count could still hide a stray space, so each option is checked by itself. An empty
    // sentence splits into one empty piece, which passes.
    for (const QString& option : summary.split(QStringLiteral("; ")))
        QVERIFY2(!option.contains(QLatin1Char(' ')), qPrintable(option));
}

void TestOptionsSummary::questionCountText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // The noun follows the last digit: 1 takes "вопрос", 2 to 4 "вопроса", the rest "вопросов".
    // Numbers ending in 11 to 14 are the exception and take "вопросов", so 112 differs from 122
    // and 111 from 101.
    const std::pair<int, const char*> table[] = {
        {1, "1 вопрос"},     {2, "2 вопроса"},     {3, "3 вопроса"},     {4, "4 вопроса"},
        {5, "5 вопросов"},   {10, "10 вопросов"},  {11, "11 вопросов"},  {12, "12 вопросов"},
        {14, "14 вопросов"}, {15, "15 вопросов"},  {20, "20 вопросов"},  {21, "21 вопрос"},
        {22, "22 вопроса"},  {25, "25 вопросов"},  {101, "101 вопрос"},  {111, "111 вопросов"},
        {112, "112 вопросов"}, {122, "122 вопроса"}, {224, "224 вопроса"}, {225, "225 вопросов"}};
    // The expected text is also the row's name, so a failure shows at once which number it was.
    for (const auto& [count, expected] : table)
        QTest::newRow(expected) << count << QString::fromUtf8(expected);
}

void TestOptionsSummary::questionCountText()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(QuestionCountText(count)), expected);
}

void TestOptionsSummary::askCountNote_data()
{
    QTest::addColumn<int>("askCount");
    QTest::addColumn<int>("questionCount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("10 of 3") << 10 << 3 << "В задании 3 вопроса — будут заданы все.";
    // The noun agrees with the number of questions in the task, not with the number asked for: 2
    // of 1 gives "1 вопрос".
    QTest::newRow("2 of 1") << 2 << 1 << "В задании 1 вопрос — будут заданы все.";
    QTest::newRow("225 of 5") << 225 << 5 << "В задании 5 вопросов — будут заданы все.";
    QTest::newRow("4 of 3") << 4 << 3 << "В задании 3 вопроса — будут заданы все.";
    QTest::newRow("as many as there are") << 3 << 3 << "";
    QTest::newRow("fewer") << 2 << 3 << "";
    // An askCount of 0 means that all questions are asked, so there is nothing to point out.
    QTest::newRow("all") << 0 << 3 << "";
    // A questionCount of 0 stands for a number not known. Although 10 is more than 0, no note may
    // claim that the task has 0 questions.
    QTest::newRow("count not known") << 10 << 0 << "";
}

void TestOptionsSummary::askCountNote()
{
    QFETCH(int, askCount);
    QFETCH(int, questionCount);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(AskCountNote(askCount, questionCount)), expected);
}

QTEST_APPLESS_MAIN(TestOptionsSummary)
#include "tst_optionssummary.moc"
