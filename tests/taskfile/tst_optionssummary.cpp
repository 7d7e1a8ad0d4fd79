// Tests of the options sentence: it names exactly the options that change a
// run of the task, in a fixed order, the first capitalised.
#include "OptionsSummary.h"

#include <QtTest>

using namespace taskfile;

Q_DECLARE_METATYPE(taskfile::TaskOptions)
Q_DECLARE_METATYPE(taskfile::TaskKind)

class TestOptionsSummary : public QObject {
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
};

void TestOptionsSummary::summary_data()
{
    QTest::addColumn<TaskOptions>("options");
    QTest::addColumn<TaskKind>("kind");
    QTest::addColumn<int>("questionCount");
    QTest::addColumn<QString>("expected");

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
    QTest::newRow("count that asks all is left out")
        << with([](TaskOptions& o) { o.askCount = 10; }) << TaskKind::Test << 10 << "";
    QTest::newRow("count above the file's is left out")
        << with([](TaskOptions& o) { o.askCount = 11; }) << TaskKind::Test << 10 << "";
    QTest::newRow("every option of a test") << with([](TaskOptions& o) {
        o = {true, true, 3, 600, true, true, false};
    }) << TaskKind::Test << 4
        << "Вопросы перемешиваются; ответы перемешиваются; задаётся 3 из 4; время 600 мин; "
           "ошибки ученику не показываются";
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
    QCOMPARE(QString::fromStdString(OptionsSummary(options, kind, questionCount)), expected);
}

QTEST_APPLESS_MAIN(TestOptionsSummary)
#include "tst_optionssummary.moc"
