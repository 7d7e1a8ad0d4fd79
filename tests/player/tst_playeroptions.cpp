// Tests of a run under the task options, through the real windows: the
// questions asked in the plan's order and number, the answers shown shuffled
// under the letters of their places, a time limit counted down by the run
// clock, lenient and several typed answers, the review kept from the
// student, and a damaged options line that changes nothing.
#include "PlayerHarness.h"

#include "PlayerProgram.h"
#include "RunPlan.h"
#include "SeededRandom.h"
#include "TaskOptions.h"

#include <QRegularExpression>

#include <chrono>
#include <set>

using namespace playertest;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(taskfile::TaskKind)
Q_DECLARE_METATYPE(taskfile::TaskOptions)

namespace {

// Writes a task file as the editor does, with `options` among its filler.
QString WriteWithOptions(const Player& player, const QStringList& body, const taskfile::TaskOptions& options)
{
    const QString path = player.Path(QStringLiteral("options.zdn"));
    WriteTaskFile(path, body, DefaultGrades(), options);
    return path;
}

// `count` knowledge-check questions "Вопрос k" expecting "Ответ k".
QList<CheckQuestion> NumberedCheckQuestions(int count)
{
    QList<CheckQuestion> questions;
    for (int k = 1; k <= count; ++k)
        questions.append({QStringLiteral("Вопрос %1").arg(k), QStringLiteral("Ответ %1").arg(k)});
    return questions;
}

QStringList NumberedBody(taskfile::TaskKind kind, int count)
{
    return kind == taskfile::TaskKind::Test ? TestBody(NoPassword(), NumberedTestQuestions(count))
                                            : CheckBody(NoPassword(), NumberedCheckQuestions(count));
}

// The file's number k of the shown question "Вопрос k".
int ShownQuestion(const QLabel* questionText)
{
    static const QRegularExpression number(QStringLiteral("^Вопрос (\\d+)$"));
    const QRegularExpressionMatch match = number.match(questionText->text());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

taskfile::TaskOptions Shuffled(bool questions, bool answers, int askCount = 0)
{
    taskfile::TaskOptions options;
    options.shuffleQuestions = questions;
    options.shuffleAnswers = answers;
    options.askCount = askCount;
    return options;
}

}  // namespace

class PlayerOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shuffledRunAnsweredRightScoresAll_data();
    void shuffledRunAnsweredRightScoresAll();
    void shuffledAnswersShowTheirPlacesLetters();
    void partOfTheQuestionsIsAsked_data();
    void partOfTheQuestionsIsAsked();
    void timeLimitEndsTheRun_data();
    void timeLimitEndsTheRun();
    void lateTickEndsTheRunAtTheLimit();
    void lastMinuteWarns_data();
    void lastMinuteWarns();
    void timeLeftMovesNothing_data();
    void timeLeftMovesNothing();
    void typedAnswerRules_data();
    void typedAnswerRules();
    void reviewHidden();
    void damagedOptionsLineIsIgnored_data();
    void damagedOptionsLineIsIgnored();
    void outcomeAskedAndSeconds_data();
    void outcomeAskedAndSeconds();
    void seedDrawnOnlyForChance_data();
    void seedDrawnOnlyForChance();
    void twoRunsAskInTwoOrders();

private:
    // Starts a run of the file at `path` and waits for its window.
    void Start(const QString& path, taskfile::TaskKind kind);
    // Answers the shown question right: the shown place of its correct
    // answer, or its expected answer typed; gives the file's number.
    int AnswerRight(taskfile::TaskKind kind);
    void PressNext(taskfile::TaskKind kind);
    QWidget* RunWindow(taskfile::TaskKind kind) const;
    QLabel* TimeLeft(taskfile::TaskKind kind) const;
    QString Cell(int row, int column) const;

    std::unique_ptr<Player> player_;
    std::chrono::steady_clock::time_point now_;
};

void PlayerOptionsTest::init()
{
    player_ = std::make_unique<Player>();
    QLocale::setDefault(QLocale::c());
    now_ = std::chrono::steady_clock::time_point(1000h);
    player_->program->RunClock = [this] { return now_; };
    player_->program->TickInterval = 1ms;
}

void PlayerOptionsTest::cleanup() { player_.reset(); }

void PlayerOptionsTest::Start(const QString& path, taskfile::TaskKind kind)
{
    Player& p = *player_;
    p.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));
    p.Open(path);
    QTRY_VERIFY(RunWindow(kind)->isVisible());
    QVERIFY(p.errors.isEmpty());
}

QWidget* PlayerOptionsTest::RunWindow(taskfile::TaskKind kind) const
{
    return kind == taskfile::TaskKind::Test ? static_cast<QWidget*>(&player_->f2()) : &player_->f3();
}

QLabel* PlayerOptionsTest::TimeLeft(taskfile::TaskKind kind) const
{
    return kind == taskfile::TaskKind::Test ? player_->f2().Label4 : player_->f3().Label5;
}

int PlayerOptionsTest::AnswerRight(taskfile::TaskKind kind)
{
    Player& p = *player_;
    if (kind == taskfile::TaskKind::Check) {
        const int k = ShownQuestion(p.f3().StaticText1);
        TypeText(p.f3().Edit1, QStringLiteral("Ответ %1").arg(k));
        return k;
    }
    const int k = ShownQuestion(p.f2().StaticText1);
    const QString correct = QStringLiteral("Ответ %1.%2").arg(k).arg((k - 1) % 4 + 1);
    for (int place = 0; place < 4; ++place)
        if (p.Radios()[std::size_t(place)]->text().endsWith(correct))
            p.ChooseAnswer(place);
    return k;
}

void PlayerOptionsTest::PressNext(taskfile::TaskKind kind)
{
    QTest::mouseClick(kind == taskfile::TaskKind::Test ? player_->f2().Button2 : player_->f3().Button1,
                      Qt::LeftButton);
}

QString PlayerOptionsTest::Cell(int row, int column) const
{
    player_->f6().show();  // the grid shows its cells once it is first shown
    const QTableWidgetItem* item = player_->f6().StringGrid1->item(row, column);
    return item ? item->text() : QStringLiteral("<no item>");
}

// ---------------------------------------------------------- the order --

void PlayerOptionsTest::shuffledRunAnsweredRightScoresAll_data()
{
    QTest::addColumn<taskfile::TaskKind>("kind");
    QTest::newRow("test") << taskfile::TaskKind::Test;
    QTest::newRow("check") << taskfile::TaskKind::Check;
}

// Two seeds, two orders; each a reordering of all ten, numbered 1 to 10 as
// asked, all right.
void PlayerOptionsTest::shuffledRunAnsweredRightScoresAll()
{
    QFETCH(taskfile::TaskKind, kind);
    std::vector<std::vector<int>> orders;
    for (const unsigned seed : {1u, 2u}) {
        cleanup();  // a player's hooks go with it, so the old one goes first
        init();
        Player& p = *player_;
        p.program->Random.seed(seed);
        PLAYER_STEP(Start(WriteWithOptions(p, NumberedBody(kind, 10), Shuffled(true, true)), kind));
        std::vector<int> order;
        for (int asked = 1; asked <= 10; ++asked) {
            QVERIFY(RunWindow(kind)->isVisible());
            const QLabel* number = kind == taskfile::TaskKind::Test ? p.f2().Label1 : p.f3().Label1;
            QCOMPARE(number->text(), QString::number(asked));
            order.push_back(AnswerRight(kind));
            PressNext(kind);
        }
        QTRY_VERIFY(p.f5().isVisible());
        QCOMPARE(p.f5().Label1->text(), QStringLiteral("10"));
        QCOMPARE(p.f5().Label2->text(), QStringLiteral("10"));
        QCOMPARE(p.f5().Label3->text(), QStringLiteral("100"));
        QVERIFY(p.f5().Outcome()->asked == order);
        std::vector<int> sorted = order;
        std::ranges::sort(sorted);
        QCOMPARE(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        orders.push_back(order);
    }
    QVERIFY(orders[0] != orders[1]);
}

// Each answer is shown with the letter of its place; the one chosen by its
// place counts by its text, not by the letter the file gave it; the review
// shows what the student saw, the journal's answer the file's letter.
void PlayerOptionsTest::shuffledAnswersShowTheirPlacesLetters()
{
    Player& p = *player_;
    const QList<TestQuestion> questions = NumberedTestQuestions(2);
    // A seed that moves question 1's correct answer from its place and puts
    // another answer in the place of question 2's.
    unsigned seed = 1;
    const auto fits = [&](unsigned tried) {
        std::mt19937 random(tried);
        const taskfile::RunPlan plan = taskfile::PlanRun(2, taskfile::TaskKind::Test, Shuffled(false, true), random);
        return plan.answers[0][std::size_t(questions[0].correct)] != questions[0].correct
            && plan.answers[1][std::size_t(questions[1].correct)] != questions[1].correct;
    };
    while (!fits(seed))
        ++seed;
    p.program->Random.seed(seed);
    PLAYER_STEP(Start(WriteWithOptions(p, TestBody(NoPassword(), questions), Shuffled(false, true)),
                      taskfile::TaskKind::Test));
    const taskfile::RunPlan& plan = p.f1().Plan;

    // Question 1 answered right by the place its correct answer is shown in.
    QStringList shownTexts;
    for (int place = 0; place < 4; ++place) {
        const QString caption = p.Radios()[std::size_t(place)]->text();
        QVERIFY2(caption.startsWith(Prefix(place)), qPrintable(caption));
        shownTexts << caption.mid(Prefix(place).size());
    }
    QCOMPARE(QStringList(shownTexts).join(u'|'), [&] {
        QStringList expected;
        for (int place = 0; place < 4; ++place)
            expected << questions[0].answers[plan.answers[0][std::size_t(place)]];
        return expected.join(u'|');
    }());
    const int rightPlace = int(shownTexts.indexOf(questions[0].answers[questions[0].correct]));
    QVERIFY(rightPlace != questions[0].correct);
    const QString rightCaption = p.Radios()[std::size_t(rightPlace)]->text();
    PLAYER_STEP(p.ChooseAnswer(rightPlace));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);

    // Question 2 answered under the letter the file gave its correct answer,
    // where another answer is shown now.
    const int fileLetter = questions[1].correct;
    QVERIFY2(plan.answers[1][std::size_t(fileLetter)] != fileLetter, "the seed leaves question 2's answer");
    const QString wrongCaption = p.Radios()[std::size_t(fileLetter)]->text();
    const int correctPlace = taskfile::PlaceOf(plan.answers[1], questions[1].correct);
    const QString correctCaption = p.Radios()[std::size_t(correctPlace)]->text();
    QCOMPARE(correctCaption, Prefix(correctPlace) + questions[1].answers[questions[1].correct]);
    PLAYER_STEP(p.ChooseAnswer(fileLetter));
    PLAYER_STEP(p.FinishTestRun());

    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("1"));
    const std::vector<journal::QuestionResult>& answers = p.f5().Outcome()->answers;
    QCOMPARE(answers.size(), std::size_t(2));
    // The journal names each answer by the task file's letter.
    QCOMPARE(QString::fromStdString(answers[0].answer),
             Cp(taskfile::AnswerLetters[std::size_t(questions[0].correct)]));
    QVERIFY(answers[0].correct);
    QCOMPARE(QString::fromStdString(answers[1].answer),
             Cp(taskfile::AnswerLetters[std::size_t(plan.answers[1][std::size_t(fileLetter)])]));
    QVERIFY(!answers[1].correct);

    QCOMPARE(Cell(1, 0), rightCaption);
    QCOMPARE(Cell(1, 1), rightCaption);
    QCOMPARE(Cell(2, 0), wrongCaption);
    QCOMPARE(Cell(2, 1), correctCaption);
}

void PlayerOptionsTest::partOfTheQuestionsIsAsked_data()
{
    QTest::addColumn<taskfile::TaskKind>("kind");
    QTest::addColumn<bool>("shuffle");
    QTest::newRow("test, file's order") << taskfile::TaskKind::Test << false;
    QTest::newRow("check, file's order") << taskfile::TaskKind::Check << false;
    QTest::newRow("test, shuffled") << taskfile::TaskKind::Test << true;
}

// 5 of 10: the run ends after the fifth with 5 questions on the result.
void PlayerOptionsTest::partOfTheQuestionsIsAsked()
{
    QFETCH(taskfile::TaskKind, kind);
    QFETCH(bool, shuffle);
    Player& p = *player_;
    p.program->Random.seed(5);
    PLAYER_STEP(Start(WriteWithOptions(p, NumberedBody(kind, 10), Shuffled(shuffle, false, 5)), kind));
    std::vector<int> shown;
    for (int asked = 1; asked <= 5; ++asked) {
        QVERIFY(RunWindow(kind)->isVisible());
        shown.push_back(AnswerRight(kind));
        PressNext(kind);
    }
    QVERIFY(!RunWindow(kind)->isVisible());
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("100"));
    QVERIFY(p.f5().Outcome()->asked == shown);
    const std::set<int> distinct(shown.begin(), shown.end());
    QCOMPARE(distinct.size(), std::size_t(5));
    QVERIFY(*distinct.begin() >= 1 && *distinct.rbegin() <= 10);
    if (!shuffle)
        QVERIFY(std::ranges::is_sorted(shown));
    QVERIFY(shown != (std::vector<int>{1, 2, 3, 4, 5}));
}

// ------------------------------------------------------------- the seed --

void PlayerOptionsTest::seedDrawnOnlyForChance_data()
{
    QTest::addColumn<taskfile::TaskKind>("kind");
    QTest::addColumn<taskfile::TaskOptions>("options");
    QTest::addColumn<int>("seeds");  // drawn from the system for the run
    taskfile::TaskOptions timed;
    timed.minutes = 5;
    timed.lenient = true;
    timed.showReview = false;
    QTest::newRow("test without options") << taskfile::TaskKind::Test << taskfile::TaskOptions{} << 0;
    QTest::newRow("check without options") << taskfile::TaskKind::Check << taskfile::TaskOptions{} << 0;
    QTest::newRow("time limit, lenient, no review") << taskfile::TaskKind::Check << timed << 0;
    QTest::newRow("all 10 of 10 asked") << taskfile::TaskKind::Test << Shuffled(false, false, 10) << 0;
    QTest::newRow("check, answers shuffled") << taskfile::TaskKind::Check << Shuffled(false, true) << 0;
    QTest::newRow("questions shuffled") << taskfile::TaskKind::Check << Shuffled(true, false) << 1;
    QTest::newRow("test, answers shuffled") << taskfile::TaskKind::Test << Shuffled(false, true) << 1;
    QTest::newRow("5 of 10 asked") << taskfile::TaskKind::Test << Shuffled(false, false, 5) << 1;
    QTest::newRow("everything drawn") << taskfile::TaskKind::Test << Shuffled(true, true, 5) << 1;
}

// The program's start asks the system for nothing; a run asks it for one
// seed when its plan leaves something to chance, and else for none.
void PlayerOptionsTest::seedDrawnOnlyForChance()
{
    QFETCH(taskfile::TaskKind, kind);
    QFETCH(taskfile::TaskOptions, options);
    QFETCH(int, seeds);
    Player& p = *player_;
    const std::int64_t before = files::SystemSeedsDrawn();
    p.program = player::StartPlayer(*qApp);
    QVERIFY(p.f1().isVisible());
    QCOMPARE(files::SystemSeedsDrawn(), before);
    PLAYER_STEP(Start(WriteWithOptions(p, NumberedBody(kind, 10), options), kind));
    QCOMPARE(files::SystemSeedsDrawn(), before + seeds);
    AnswerRight(kind);
    PressNext(kind);
    QCOMPARE(files::SystemSeedsDrawn(), before + seeds);
}

// Two runs of a 225-question task with the questions and answers shuffled,
// seeded by the system as a student's runs are: the same order twice would
// come by chance once in 225! (about 10^433).
void PlayerOptionsTest::twoRunsAskInTwoOrders()
{
    std::vector<taskfile::RunPlan> plans;
    for (int run = 0; run < 2; ++run) {
        cleanup();
        init();
        Player& p = *player_;
        PLAYER_STEP(Start(WriteWithOptions(p, NumberedBody(taskfile::TaskKind::Test, 225), Shuffled(true, true)),
                          taskfile::TaskKind::Test));
        plans.push_back(p.f1().Plan);
        QCOMPARE(ShownQuestion(p.f2().StaticText1), plans.back().questions.front());
        std::vector<int> sorted = plans.back().questions;
        std::ranges::sort(sorted);
        for (int k = 1; k <= 225; ++k)
            QCOMPARE(sorted[std::size_t(k - 1)], k);
    }
    QVERIFY(plans[0].questions != plans[1].questions);
    QVERIFY(plans[0].answers != plans[1].answers);
}

// ------------------------------------------------------- the time limit --

void PlayerOptionsTest::timeLimitEndsTheRun_data()
{
    QTest::addColumn<taskfile::TaskKind>("kind");
    QTest::newRow("test") << taskfile::TaskKind::Test;
    QTest::newRow("check") << taskfile::TaskKind::Check;
}

// One minute for three questions: the first answered, the second answered
// but not sent on, the third never seen when the time is up.
void PlayerOptionsTest::timeLimitEndsTheRun()
{
    QFETCH(taskfile::TaskKind, kind);
    Player& p = *player_;
    taskfile::TaskOptions options;
    options.minutes = 1;
    PLAYER_STEP(Start(WriteWithOptions(p, NumberedBody(kind, 3), options), kind));
    QLabel* left = TimeLeft(kind);
    QVERIFY(left->isVisible());
    QCOMPARE(left->text(), QStringLiteral("Осталось: 01:00"));
    // The box comes while the run window is still up, before the end.
    QStringList said;
    platform::SetMessageBoxHook([&](const QString& title, const QString& text) {
        said << title + QStringLiteral(": ") + text;
        QVERIFY(RunWindow(kind)->isVisible());
        QVERIFY(!p.f4().isVisible() && !p.f5().isVisible());
    });

    now_ += 1500ms;
    QTRY_COMPARE(left->text(), QStringLiteral("Осталось: 00:59"));
    QCOMPARE(AnswerRight(kind), 1);
    PressNext(kind);
    now_ += 28s;  // 29.5 s gone
    QTRY_COMPARE(left->text(), QStringLiteral("Осталось: 00:31"));
    QCOMPARE(AnswerRight(kind), 2);
    now_ += 30s;
    QTRY_COMPARE(left->text(), QStringLiteral("Осталось: 00:01"));
    QVERIFY(RunWindow(kind)->isVisible());
    QVERIFY(said.isEmpty());
    now_ += 500ms;  // exactly the minute

    QTRY_VERIFY(!RunWindow(kind)->isVisible());
    QCOMPARE(said, QStringList{RunWindow(kind)->windowTitle()
                               + QStringLiteral(": Время вышло. На оставшиеся вопросы ответы не засчитаны.")});
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Outcome()->seconds, 60);
    if (kind == taskfile::TaskKind::Test) {
        QCOMPARE(Cell(2, 0), Prefix(1) + QStringLiteral("Ответ 2.2"));
        QCOMPARE(Cell(3, 0), QString());
        QCOMPARE(Cell(3, 1), Prefix(2) + QStringLiteral("Ответ 3.3"));
    } else {
        QCOMPARE(Cell(2, 0), QStringLiteral("Ответ 2"));
        QCOMPARE(Cell(3, 0), QString());
        QCOMPARE(Cell(3, 1), QStringLiteral("Ответ 3"));
    }
    QVERIFY(p.errors.isEmpty());
}

// Ticks alone move nothing; one tick long after the limit ends the run there.
void PlayerOptionsTest::lateTickEndsTheRunAtTheLimit()
{
    Player& p = *player_;
    taskfile::TaskOptions options;
    options.minutes = 2;
    PLAYER_STEP(Start(WriteWithOptions(p, NumberedBody(taskfile::TaskKind::Test, 3), options),
                      taskfile::TaskKind::Test));
    QCOMPARE(p.f2().Label4->text(), QStringLiteral("Осталось: 02:00"));
    QTest::qWait(30);  // many ticks of 1 ms, the clock standing
    QCOMPARE(p.f2().Label4->text(), QStringLiteral("Осталось: 02:00"));
    QVERIFY(p.f2().isVisible());
    now_ += 5min;
    QTRY_VERIFY(!p.f2().isVisible());
    QCOMPARE(p.f2().Label4->text(), QStringLiteral("Осталось: 00:00"));
    QCOMPARE(p.messages.size(), 1);  // said once, however late
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("0"));
}

void PlayerOptionsTest::lastMinuteWarns_data() { timeLimitEndsTheRun_data(); }

// From one minute left the countdown is white on dark red, and nothing
// moves for it, the countdown itself included.
void PlayerOptionsTest::lastMinuteWarns()
{
    QFETCH(taskfile::TaskKind, kind);
    Player& p = *player_;
    taskfile::TaskOptions options;
    options.minutes = 2;
    PLAYER_STEP(Start(WriteWithOptions(p, NumberedBody(kind, 2), options), kind));
    QVERIFY(QTest::qWaitForWindowExposed(RunWindow(kind)));
    QLabel* left = TimeLeft(kind);
    const auto places = [&] {
        QList<QRect> all;
        for (QWidget* child : RunWindow(kind)->findChildren<QWidget*>())
            if (child->isVisible())
                all << QRect(child->mapTo(RunWindow(kind), QPoint()), child->size());
        return all;
    };
    const auto warns = [&] {
        return left->autoFillBackground() && left->palette().color(QPalette::WindowText) == QColor(Qt::white)
            && left->palette().color(QPalette::Window) == QColor(160, 0, 0);
    };
    now_ += 59s;
    QTRY_COMPARE(left->text(), QStringLiteral("Осталось: 01:01"));
    QVERIFY(!warns());
    QVERIFY(!left->autoFillBackground());
    const QList<QRect> before = places();
    now_ += 1s;
    QTRY_COMPARE(left->text(), QStringLiteral("Осталось: 01:00"));
    QVERIFY(warns());
    QCOMPARE(places(), before);
    now_ += 59s;
    QTRY_COMPARE(left->text(), QStringLiteral("Осталось: 00:01"));
    QVERIFY(warns());
    QVERIFY(p.messages.isEmpty());
}

void PlayerOptionsTest::timeLeftMovesNothing_data() { timeLimitEndsTheRun_data(); }

// The longest time left a limit shows takes free room in the top row: every
// other control of the run window stands where it stands without a limit.
void PlayerOptionsTest::timeLeftMovesNothing()
{
    QFETCH(taskfile::TaskKind, kind);
    std::array<QMap<QString, QRect>, 2> places;
    for (const int minutes : {0, taskfile::MaxMinutes}) {
        cleanup();
        init();
        taskfile::TaskOptions options;
        options.minutes = minutes;
        options.lenient = true;  // an options line also when there is no limit
        PLAYER_STEP(Start(WriteWithOptions(*player_, NumberedBody(kind, 2), options), kind));
        QVERIFY(QTest::qWaitForWindowExposed(RunWindow(kind)));
        QLabel* left = TimeLeft(kind);
        QCOMPARE(left->isVisible(), minutes > 0);
        if (minutes > 0) {
            QCOMPARE(left->text(), QStringLiteral("Осталось: 600:00"));
            QVERIFY(RunWindow(kind)->rect().contains(left->geometry()));
        }
        QMap<QString, QRect>& place = places[minutes > 0 ? 1 : 0];
        int unnamed = 0;
        for (QWidget* child : RunWindow(kind)->findChildren<QWidget*>())
            if (child != left && child->isVisible())
                place.insert(child->metaObject()->className() + QString::number(unnamed++),
                             QRect(child->mapTo(RunWindow(kind), QPoint()), child->size()));
    }
    QVERIFY(!places[0].isEmpty());
    QCOMPARE(places[1], places[0]);
}

// --------------------------------------------------- typed answer rules --

void PlayerOptionsTest::typedAnswerRules_data()
{
    QTest::addColumn<bool>("lenient");
    QTest::addColumn<bool>("several");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("counts");
    QTest::addColumn<QString>("reviewed");  // the review's correct answer

    QTest::newRow("exact: same") << false << false << "Юпитер" << "Юпитер" << true << "Юпитер";
    QTest::newRow("exact: small letter") << false << false << "Юпитер" << "юпитер" << false << "Юпитер";
    QTest::newRow("exact: trailing space") << false << false << "Юпитер" << "Юпитер " << false << "Юпитер";
    QTest::newRow("exact: bar is a character") << false << false << "Марс|Mars" << "Mars" << false << "Марс|Mars";
    QTest::newRow("lenient: small letter") << true << false << "Юпитер" << "юпитер" << true << "Юпитер";
    QTest::newRow("lenient: spaces") << true << false << "Красная площадь" << "  красная   ПЛОЩАДЬ " << true << "Красная площадь";
    QTest::newRow("lenient: е for ё") << true << false << "Ёлка" << "елка" << true << "Ёлка";
    QTest::newRow("lenient: other word") << true << false << "Юпитер" << "Сатурн" << false << "Юпитер";
    QTest::newRow("several: second") << false << true << "Марс | Mars" << "Mars" << true << "Марс или Mars";
    QTest::newRow("several: first") << false << true << "Марс|Mars" << "Марс" << true << "Марс или Mars";
    QTest::newRow("several: small letter") << false << true << "Марс|Mars" << "марс" << false << "Марс или Mars";
    QTest::newRow("several: whole text") << false << true << "Марс|Mars" << "Марс|Mars" << false << "Марс или Mars";
    QTest::newRow("several: empty") << false << true << "Марс||" << "" << false << "Марс";
    QTest::newRow("several: three") << false << true << "Пушкин|А. С. Пушкин|Александр Пушкин" << "Пушкин" << true
                                    << "Пушкин или А. С. Пушкин или Александр Пушкин";
    QTest::newRow("both: small letter") << true << true << "Марс|Mars" << "MARS" << true << "Марс или Mars";
}

void PlayerOptionsTest::typedAnswerRules()
{
    QFETCH(bool, lenient);
    QFETCH(bool, several);
    QFETCH(QString, expected);
    QFETCH(QString, typed);
    QFETCH(bool, counts);
    QFETCH(QString, reviewed);
    Player& p = *player_;
    taskfile::TaskOptions options;
    options.lenient = lenient;
    options.severalAnswers = several;
    PLAYER_STEP(Start(WriteWithOptions(p, CheckBody(NoPassword(), {{QStringLiteral("Вопрос"), expected}}), options),
                      taskfile::TaskKind::Check));
    PLAYER_STEP(p.AnswerCheck(typed));
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label2->text(), counts ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(p.f3().Label4.Caption, counts ? QStringLiteral("+") : QStringLiteral("-"));
    QCOMPARE(Cell(1, 0), typed);
    QCOMPARE(Cell(1, 1), reviewed);
}

// ----------------------------------------------------------- the review --

// No button leads from the result to the review: none is shown, Tab never
// reaches one, and the handler refuses.
void PlayerOptionsTest::reviewHidden()
{
    Player& p = *player_;
    taskfile::TaskOptions options;
    options.showReview = false;
    PLAYER_STEP(Start(WriteWithOptions(p, CheckBody(NoPassword(), NumberedCheckQuestions(1)), options),
                      taskfile::TaskKind::Check));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("Ответ 1")));
    QTRY_VERIFY(p.f5().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f5()));
    QVERIFY(!p.f5().Button2->isVisible());
    for (int i = 0; i < 10; ++i) {
        QVERIFY(Focused() != p.f5().Button2);
        Press(Qt::Key_Tab);
    }
    p.f5().Button2Click();
    QVERIFY(!p.f6().isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
}

// ------------------------------------------------- no options, damaged --

void PlayerOptionsTest::damagedOptionsLineIsIgnored_data()
{
    QTest::addColumn<int>("damagedByte");  // counting from 0; -1 leaves no options line at all
    QTest::newRow("no options line") << -1;
    QTest::newRow("marker") << 0;
    QTest::newRow("flags") << 3;
    QTest::newRow("count") << 5;
    QTest::newRow("minutes") << 7;
    QTest::newRow("check digit") << 9;
}

// Everything an options line could set is set, and the line damaged: the
// run is one without options.
void PlayerOptionsTest::damagedOptionsLineIsIgnored()
{
    QFETCH(int, damagedByte);
    Player& p = *player_;
    p.program->Random.seed(1);
    taskfile::TaskOptions options = Shuffled(true, true, 2);
    options.minutes = 5;
    options.lenient = true;
    options.showReview = false;
    std::string line = taskfile::OptionsLine(options);
    QVERIFY(taskfile::ParseOptionsLine(line).has_value());
    QStringList filler = PlainFiller();
    if (damagedByte >= 0) {
        line[std::size_t(damagedByte)] = char(line[std::size_t(damagedByte)] == 'A' ? 'B' : 'A');
        QVERIFY(!taskfile::ParseOptionsLine(line).has_value());
        filler[taskfile::OptionsFillerLine] = Cp(line);
    }
    const QList<TestQuestion> questions = NumberedTestQuestions(4);
    PLAYER_STEP(ShowAndOpenBytes(p, TaskFileBytes(DefaultGrades(), filler, TestBody(NoPassword(), questions))));
    QTRY_VERIFY(p.f2().isVisible());
    QVERIFY(p.f1().Options == taskfile::TaskOptions{});
    QVERIFY(!p.f2().Label4->isVisible());
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(p.f2().Label1->text(), QString::number(k));
        QCOMPARE(p.f2().StaticText1->text(), questions[k - 1].text);
        for (int place = 0; place < 4; ++place)
            QCOMPARE(p.Radios()[std::size_t(place)]->text(),
                     Prefix(place) + questions[k - 1].answers[place]);
        if (k == 1)
            PLAYER_STEP(p.ChooseAnswer(questions[0].correct));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    }
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("4"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("1"));
    QVERIFY(p.f5().Button2->isVisible());
    QVERIFY(p.f5().Outcome()->asked == (std::vector<int>{1, 2, 3, 4}));
}

// --------------------------------------------------------- the outcome --

void PlayerOptionsTest::outcomeAskedAndSeconds_data()
{
    QTest::addColumn<taskfile::TaskKind>("kind");
    QTest::addColumn<bool>("withOptions");
    QTest::newRow("test, no options") << taskfile::TaskKind::Test << false;
    QTest::newRow("check, no options") << taskfile::TaskKind::Check << false;
    QTest::newRow("test, shuffled") << taskfile::TaskKind::Test << true;
    QTest::newRow("check, shuffled") << taskfile::TaskKind::Check << true;
}

// The seconds are whole ones, from the first question shown to the end.
void PlayerOptionsTest::outcomeAskedAndSeconds()
{
    QFETCH(taskfile::TaskKind, kind);
    QFETCH(bool, withOptions);
    Player& p = *player_;
    p.program->Random.seed(4);
    const QString path = withOptions ? WriteWithOptions(p, NumberedBody(kind, 3), Shuffled(true, false))
                                     : p.Write(QStringLiteral("plain.zdn"), NumberedBody(kind, 3));
    PLAYER_STEP(Start(path, kind));
    QVERIFY(!TimeLeft(kind)->isVisible());
    std::vector<int> shown;
    for (const auto taken : {2500ms, 3000ms, 1700ms}) {
        now_ += taken;
        shown.push_back(AnswerRight(kind));
        PressNext(kind);
    }
    QTRY_VERIFY(p.f5().isVisible());
    const player::RunOutcome& outcome = *p.f5().Outcome();
    QCOMPARE(outcome.seconds, 7);
    QVERIFY(outcome.asked == shown);
    if (!withOptions)
        QVERIFY(outcome.asked == (std::vector<int>{1, 2, 3}));
    QCOMPARE(outcome.questions, 3);
    QCOMPARE(outcome.correct, 3);
}

QTEST_MAIN(PlayerOptionsTest)
#include "tst_playeroptions.moc"
