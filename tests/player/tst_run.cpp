// The run of a task (Run.h) built and driven directly, with no window: the
// load, the plan, the scoring of both kinds, the review rows and the outcome
// of a run finished or left.
#include "PlayerHarness.h"

#include "Run.h"
#include "SeededRandom.h"
#include "TaskFileReader.h"
#include "TaskHead.h"

#include <set>

using namespace playertest;

// Lets these types travel through QVariant as columns of the data tables. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(taskfile::TaskOptions)
Q_DECLARE_METATYPE(taskfile::TaskKind)

namespace {

std::string Bytes(const QString& text) { return platform::ToCp1251(text); }

// The number of lines is fixed by the type. value() gives an empty string past the end of
// `grades`, so a shorter list leaves the remaining lines empty instead of reading out of range.
taskfile::GradeLineTexts GradeLinesOf(const QStringList& grades)
{
    taskfile::GradeLineTexts lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = Bytes(grades.value(qsizetype(i)));
    return lines;
}

// Empty entries are kept, which testScoring needs for its row with an empty correct-answer line.
std::vector<std::string> LinesOf(const QStringList& body)
{
    std::vector<std::string> lines;
    for (const QString& line : body)
        lines.push_back(Bytes(line));
    return lines;
}

// `run` loads the file at `path`, as the main window opens it.
void LoadFile(player::Run& run, const QString& path, const std::function<void()>& headRead = {})
{
    // The reader is gone when this function returns, so whatever a test later asks of `run` is
    // what the run itself kept from the load. An exception from the load passes through to the
    // caller.
    taskfile::TaskFileReader reader;
    reader.OpenTaskFile(QFile::encodeName(path).toStdString());
    run.Load(reader, path, headRead);
}

// The plan drawn from a generator seeded with `seed`, and the first question shown.
void DrawAndStart(player::Run& run, int seed)
{
    // Seeding by hand makes the plan repeatable. The plan is drawn before Start, because the first
    // question shown is the first one of the plan.
    files::SeededOnFirstDraw random;
    random.seed(std::uint32_t(seed));
    run.DrawPlan(random);
    run.Start();
}

// A run of `body`, loaded as it stands.
void Begin(player::Run& run, const QStringList& body)
{
    // Takes lines without a file, so a test can use layouts a file would not keep. No task options
    // are passed this way; tests that need options write a file and use BeginFile.
    run.LoadLines(GradeLinesOf(DefaultGrades()), LinesOf(body));
    DrawAndStart(run, 1);
}

// A run of the task file at `path`.
void BeginFile(player::Run& run, const QString& path, int seed = 1)
{
    LoadFile(run, path);
    DrawAndStart(run, seed);
}

// A grader that shows which percentage it was asked about.
QString MarkGrade(const QString& percentage) { return QStringLiteral("G") + percentage; }

// Answer texts count from 1 while places count from 0, so for question 1 place 2 holds "Ответ
// 1.3".
QStringList Answers(int k)
{
    QStringList answers;
    for (int a = 1; a <= 4; ++a)
        answers << QStringLiteral("Ответ %1.%2").arg(k).arg(a);
    return answers;
}

}  // namespace

// Each test builds a Run of its own and takes it through the same order of calls: load, draw the
// plan, start, then score question by question. Scoring moves the run on to the next question, so
// whatever concerns the current one (captions, answer order, the choice) has to be read or set
// before the score call.
class RunTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void load_data();
    void load();
    void secondLoadGoesOnBehindTheFirst();
    void headNotReadKeepsTheEarlierLoad();
    void plan_data();
    void plan();
    void testScoring_data();
    void testScoring();
    void shuffledAnswersScoreByPlace_data();
    void shuffledAnswersScoreByPlace();
    void checkScoring_data();
    void checkScoring();
    void checkFirstAnswerFromItsHolder();
    void reviewRowsFollowTheRun();
    void outcome_data();
    void outcome();
    void leftRun_data();
    void leftRun();

private:
    // Shared by the tests of this object and removed with it. Rows of one test write the same file
    // name again, so a test must write its file before loading it.
    QTemporaryDir folder_;
};

// Qt Test calls this before each test function and each of its data rows. The C locale has a
// decimal point, as in the expected percentages such as "12.5".
void RunTest::init() { QLocale::setDefault(QLocale::c()); }

// ---------------------------------------------------------------- load --

void RunTest::load_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<taskfile::TaskOptions>("options");
    QTest::addColumn<taskfile::TaskKind>("kind");

    // Grade lines and options of the row's own, so that a load which ignored the file's head and
    // kept default values would not pass.
    const QStringList otherGrades{QStringLiteral("095 - A"), QStringLiteral("075 - B"),
                                  QStringLiteral("055 - C"), QStringLiteral("035 - D"),
                                  QStringLiteral("000 - E")};
    taskfile::TaskOptions options;
    options.shuffleQuestions = true;
    options.askCount = 2;
    options.minutes = 15;
    options.lenient = true;
    QTest::newRow("test, password")
        << TestBody(QStringLiteral("Секрет"), NumberedTestQuestions(2)) << DefaultGrades()
        << taskfile::TaskOptions{} << taskfile::TaskKind::Test;
    QTest::newRow("check, no password, options")
        << CheckBody(NoPassword(), {{QStringLiteral("Вопрос"), QStringLiteral("Ответ")}}) << otherGrades
        << options << taskfile::TaskKind::Check;
    // A first line that is no kind marker is not an error: the file loads, its second line is
    // still the password line, and the kind is reported as unknown.
    QTest::newRow("unknown kind")
        << QStringList{QStringLiteral("Тест"), QStringLiteral("пароль")} << DefaultGrades()
        << taskfile::TaskOptions{} << taskfile::TaskKind::Unknown;
}

void RunTest::load()
{
    QFETCH(QStringList, body);
    QFETCH(QStringList, grades);
    QFETCH(taskfile::TaskOptions, options);
    QFETCH(taskfile::TaskKind, kind);
    const QString path = folder_.filePath(QStringLiteral("task.zdn"));
    WriteTaskFile(path, body, grades, options);

    player::Run run;
    int headsRead = 0;
    // Run in the middle of the load. A failing check in here returns from the lambda alone, so the
    // failure is recorded while the load goes on.
    LoadFile(run, path, [&] {
        // The head is read, the body not yet.
        ++headsRead;
        QVERIFY(run.GradeLines() == GradeLinesOf(grades));
        QCOMPARE(run.Lines().Count(), 1);
    });
    // Besides the single call, this proves that the checks inside the lambda were reached at all.
    QCOMPARE(headsRead, 1);
    QVERIFY(run.GradeLines() == GradeLinesOf(grades));
    QVERIFY(run.Options() == options);
    QCOMPARE(run.TaskFile(), path);
    QCOMPARE(run.Kind(), kind);
    QCOMPARE(run.PasswordLine(), body[1]);
    // Count() is one more than the number of body lines: 1 before the body is read, and 3 for the
    // two lines of the unknown-kind row.
    QCOMPARE(run.Lines().Count(), body.size() + 1);
    for (int i = 0; i < body.size(); ++i)
        QCOMPARE(run.Lines().Get(i), body[i]);
    // Loading does not start the run; that takes a separate call to Start.
    QVERIFY(!run.Started());
}

// Nothing is ever removed: a second file's lines go behind the first's, and
// its grade lines and options are the ones kept.
void RunTest::secondLoadGoesOnBehindTheFirst()
{
    // "Тест?" is no kind marker. Since the kind comes from the first line held, it must stay
    // unknown even after a proper check body is added behind it.
    const QStringList first{QStringLiteral("Тест?"), QStringLiteral("пароль")};
    const QStringList second = CheckBody(QStringLiteral("второй"), {{QStringLiteral("В"), QStringLiteral("О")}});
    const QStringList secondGrades{QStringLiteral("080 - 5"), QStringLiteral("060 - 4"),
                                   QStringLiteral("040 - 3"), QStringLiteral("020 - 2"),
                                   QStringLiteral("000 - 1")};
    taskfile::TaskOptions hidden;
    // Makes the second file's options differ from the first's, so the comparison below can tell
    // which of them were kept.
    hidden.showReview = false;
    WriteTaskFile(folder_.filePath(QStringLiteral("1.zdn")), first);
    WriteTaskFile(folder_.filePath(QStringLiteral("2.zdn")), second, secondGrades, hidden);

    player::Run run;
    LoadFile(run, folder_.filePath(QStringLiteral("1.zdn")));
    LoadFile(run, folder_.filePath(QStringLiteral("2.zdn")));
    // The extra one is counted once, not once per load: 2 lines of the first file and 4 of the
    // second give 7.
    QCOMPARE(run.Lines().Count(), first.size() + second.size() + 1);
    QCOMPARE(run.Lines().Get(0), first[0]);
    QCOMPARE(run.Kind(), taskfile::TaskKind::Unknown);
    QCOMPARE(run.PasswordLine(), first[1]);
    // The second file's marker is now an ordinary line at index 2, just behind the first file's
    // two lines.
    QCOMPARE(run.Lines().Get(int(first.size())), second[0]);
    QVERIFY(run.GradeLines() == GradeLinesOf(secondGrades));
    QVERIFY(run.Options() == hidden);
    QCOMPARE(run.TaskFile(), folder_.filePath(QStringLiteral("2.zdn")));
}

// A file whose head is no task file's raises before the head is handed on,
// and the run keeps what the load before it read.
void RunTest::headNotReadKeepsTheEarlierLoad()
{
    const QStringList body = TestBody(NoPassword(), NumberedTestQuestions(1));
    WriteTaskFile(folder_.filePath(QStringLiteral("good.zdn")), body);
    // The first line has the form of a grade line, so the reading fails inside the head and not at
    // its very start. The second line is one character longer than a head line may be.
    QByteArray bad = "090 - 5\r\n";
    bad += QByteArray(qsizetype(taskfile::LongestHeadLine) + 1, 'x');
    QVERIFY(WriteBytes(folder_.filePath(QStringLiteral("bad.zdn")), bad));

    player::Run run;
    LoadFile(run, folder_.filePath(QStringLiteral("good.zdn")));
    bool headRead = false;
    QVERIFY_THROWS_EXCEPTION(taskfile::ENotATaskFile,
                             LoadFile(run, folder_.filePath(QStringLiteral("bad.zdn")), [&] { headRead = true; }));
    QVERIFY(!headRead);
    // Grade lines, lines and kind must be those of good.zdn: a failed load may not leave the run
    // half changed.
    QVERIFY(run.GradeLines() == GradeLinesOf(DefaultGrades()));
    QCOMPARE(run.Lines().Count(), body.size() + 1);
    QCOMPARE(run.Kind(), taskfile::TaskKind::Test);
}

// ---------------------------------------------------------------- plan --

void RunTest::plan_data()
{
    QTest::addColumn<taskfile::TaskKind>("kind");
    QTest::addColumn<taskfile::TaskOptions>("options");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("chance");  // whether the plan draws from the generator

    taskfile::TaskOptions shuffled;
    shuffled.shuffleQuestions = true;
    taskfile::TaskOptions answers;
    answers.shuffleAnswers = true;
    taskfile::TaskOptions two;
    two.askCount = 2;
    // Asking for as many questions as the file holds leaves nothing to pick, so the order stays
    // that of the file and no chance is needed.
    taskfile::TaskOptions all;
    all.askCount = 5;
    QTest::newRow("test, no options") << taskfile::TaskKind::Test << taskfile::TaskOptions{} << 5 << false;
    QTest::newRow("check, no options") << taskfile::TaskKind::Check << taskfile::TaskOptions{} << 5 << false;
    QTest::newRow("test, asking as many as there are") << taskfile::TaskKind::Test << all << 5 << false;
    QTest::newRow("test, shuffled") << taskfile::TaskKind::Test << shuffled << 5 << true;
    QTest::newRow("test, answers shuffled") << taskfile::TaskKind::Test << answers << 5 << true;
    // Check questions have no answers to put in another order, so the option has no effect on them
    // and must not cost a draw.
    QTest::newRow("check, answers shuffled") << taskfile::TaskKind::Check << answers << 5 << false;
    // Which two of the five are asked is a matter of chance even though shuffling is not switched
    // on.
    QTest::newRow("check, 2 of 5") << taskfile::TaskKind::Check << two << 2 << true;
}

// The generator asks the system for a seed only where the plan needs chance.
void RunTest::plan()
{
    QFETCH(taskfile::TaskKind, kind);
    QFETCH(taskfile::TaskOptions, options);
    QFETCH(int, asked);
    QFETCH(bool, chance);
    // The questions have the same texts, "Вопрос 1" to "Вопрос 5", in both kinds, so the loop at
    // the end can find a question by its number whichever kind is running.
    QList<CheckQuestion> checks;
    for (int k = 1; k <= 5; ++k)
        checks.append({QStringLiteral("Вопрос %1").arg(k), QStringLiteral("Ответ %1").arg(k)});
    const QStringList body = kind == taskfile::TaskKind::Test ? TestBody(NoPassword(), NumberedTestQuestions(5))
                                                              : CheckBody(NoPassword(), checks);
    const QString path = folder_.filePath(QStringLiteral("plan.zdn"));
    WriteTaskFile(path, body, DefaultGrades(), options);
    player::Run run;
    LoadFile(run, path);
    // An undrawn plan already holds question 1. DrawPlan has to replace it: if it added to it, the
    // 2 of 5 row would end up with three questions.
    QVERIFY(run.Plan().questions == std::vector<int>{1});  // before it is drawn

    // Not seeded here, unlike in DrawAndStart, so that the first draw has to fetch a seed from the
    // system and can be counted.
    files::SeededOnFirstDraw random;
    // The counter goes on across rows, so the difference is what counts. One seed is expected for
    // a whole plan, however many numbers are drawn from it.
    const std::int64_t seeds = files::SystemSeedsDrawn();
    run.DrawPlan(random);
    QCOMPARE(files::SystemSeedsDrawn() - seeds, chance ? 1 : 0);
    QCOMPARE(run.PlanKind(), kind);
    const std::vector<int>& questions = run.Plan().questions;
    QCOMPARE(int(questions.size()), asked);
    // A set drops repeats, so equal sizes mean that no question is asked twice.
    QCOMPARE(std::set<int>(questions.begin(), questions.end()).size(), questions.size());
    for (const int question : questions)
        QVERIFY(question >= 1 && question <= 5);
    // A test has one answer order for each question asked, not for each question in the file; a
    // check has none.
    QCOMPARE(run.Plan().answers.size(), kind == taskfile::TaskKind::Test ? questions.size() : std::size_t(0));

    // The run shows the plan's questions one after another.
    run.Start();
    // Position and the numbers in the plan count from 1, the plan's index from 0. Scoring with
    // nothing chosen or typed moves on just the same, so the loop reaches the end.
    for (std::size_t k = 0; k < questions.size(); ++k) {
        QCOMPARE(run.Position(), int(k) + 1);
        QCOMPARE(Cp(std::string(run.Question().text)), QStringLiteral("Вопрос %1").arg(questions[k]));
        if (kind == taskfile::TaskKind::Test)
            run.ScoreTest();
        else
            run.ScoreCheck(QString());
    }
    QVERIFY(run.Ended());
}

// ------------------------------------------------------------- scoring --

void RunTest::testScoring_data()
{
    QTest::addColumn<QString>("correctLine");
    QTest::addColumn<int>("chosen");  // the place chosen; -1 for none
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("correctShown");  // the place whose caption the review shows; -1 for none

    // Places count from 0, so CorrectLine(2) names the third answer.
    QTest::newRow("right") << CorrectLine(2) << 2 << true << 2;
    QTest::newRow("wrong") << CorrectLine(2) << 0 << false << 2;
    QTest::newRow("none chosen") << CorrectLine(1) << -1 << false << 1;
    // The Latin letter resembles the first answer's, but choosing place 0 is still wrong and the
    // review has no correct answer to show.
    QTest::newRow("letter of no answer") << QStringLiteral("Правильный ответ: a) ") << 0 << false << -1;
    QTest::newRow("line too short") << QStringLiteral("Правильный") << 3 << false << -1;
    // No choice and no correct answer are both -1 in this table. The two must not be taken for a
    // match: the question counts as wrong.
    QTest::newRow("empty line, none chosen") << QString() << -1 << false << -1;
}

void RunTest::testScoring()
{
    QFETCH(QString, correctLine);
    QFETCH(int, chosen);
    QFETCH(bool, right);
    QFETCH(int, correctShown);
    const QStringList answers = Answers(1);
    player::Run run(MarkGrade);
    // Loaded as lines and not through a file, because one row has an empty correct-answer line
    // that a file would drop.
    Begin(run, QStringList{TestMarker(), NoPassword()} + TestBlock(QStringLiteral("Вопрос"), answers, correctLine));

    for (int place = 0; place < 4; ++place)
        QCOMPARE(run.AnswerCaption(place), Prefix(place) + answers[place]);
    // For -1 nothing is called at all, which is how a question goes unanswered.
    if (chosen >= 0)
        run.Choose(chosen);
    QCOMPARE(run.ScoreTest(), right);
    QCOMPARE(run.Correct(), right ? 1 : 0);
    QVERIFY(run.Ended());
    // The review shows whole captions, letter and text, and an empty cell where there was no
    // choice or no correct answer is known.
    const player::ReviewRow expected{chosen >= 0 ? Prefix(chosen) + answers[chosen] : QString(),
                             correctShown >= 0 ? Prefix(correctShown) + answers[correctShown] : QString()};
    QVERIFY((run.ReviewRows() == std::vector<player::ReviewRow>{expected}));
    const player::RunOutcome outcome = run.Outcome(0);
    QCOMPARE(outcome.answers.size(), std::size_t(1));
    // The outcome records the letter alone, unlike the review row, or nothing if no answer was
    // chosen.
    QCOMPARE(QString::fromStdString(outcome.answers[0].answer),
             chosen >= 0 ? Cp(taskfile::AnswerLetters[std::size_t(chosen)]) : QString());
    QCOMPARE(outcome.answers[0].correct, right);
}

void RunTest::shuffledAnswersScoreByPlace_data()
{
    QTest::addColumn<int>("seed");
    // One order drawn by chance could leave the answers where they were and hide a mix-up of
    // places and file answers; six seeds make that unlikely.
    for (int seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %d", seed) << seed;
}

// Shuffled answers are shown with the letters of their places, scored by
// place, and recorded by the letter the task file gives them.
void RunTest::shuffledAnswersScoreByPlace()
{
    QFETCH(int, seed);
    const QList<TestQuestion> questions = NumberedTestQuestions(4);
    taskfile::TaskOptions options;
    options.shuffleAnswers = true;
    const QString path = folder_.filePath(QStringLiteral("shuffled.zdn"));
    WriteTaskFile(path, TestBody(NoPassword(), questions), DefaultGrades(), options);
    player::Run run;
    BeginFile(run, path, seed);

    std::vector<player::ReviewRow> rows;
    for (int k = 1; k <= 4; ++k) {
        const TestQuestion& question = questions[k - 1];
        // Copied before scoring, because the run then goes on to the next question and its order.
        // order[place] is the file's index of the answer shown at that place.
        const taskfile::AnswerOrder order = run.Order();
        QVERIFY(order == run.Plan().answers[std::size_t(k - 1)]);
        // The reverse lookup: with the order 2, 0, 3, 1 and the file's answer 0 correct, the place
        // is 1.
        const int correctPlace = taskfile::PlaceOf(order, question.correct);
        for (int place = 0; place < 4; ++place)
            QCOMPARE(run.AnswerCaption(place), Prefix(place) + question.answers[order[std::size_t(place)]]);
        // Questions 1 and 3 answered right, 2 wrong, 4 not at all.
        const int chosen = k % 2 == 1 ? correctPlace : k == 2 ? (correctPlace + 1) % 4 : -1;
        // Question 2 takes the place after the correct one, going round from 3 to 0, so it is
        // wrong whatever the order. Question 4 makes no choice.
        if (chosen >= 0)
            run.Choose(chosen);
        QCOMPARE(run.ScoreTest(), k % 2 == 1);
        // Back from the place to the file's answer: in the order 2, 0, 3, 1 place 1 gives answer
        // 0. The caption has the place's letter, but the record must have the letter of answer 0.
        const int fileAnswer = chosen >= 0 ? order[std::size_t(chosen)] : -1;
        rows.push_back({chosen >= 0 ? Prefix(chosen) + question.answers[fileAnswer] : QString(),
                        Prefix(correctPlace) + question.answers[question.correct]});
        // An outcome can be taken in the middle of a run; its last answer is the one just scored.
        QCOMPARE(QString::fromStdString(run.Outcome(0).answers.back().answer),
                 chosen >= 0 ? Cp(taskfile::AnswerLetters[std::size_t(fileAnswer)]) : QString());
    }
    QVERIFY(run.ReviewRows() == rows);
    QCOMPARE(run.Correct(), 2);
}

void RunTest::checkScoring_data()
{
    QTest::addColumn<bool>("lenient");
    QTest::addColumn<bool>("several");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("reviewed");  // the review's "Правильный ответ"

    const QString pushkin = QStringLiteral("Пушкин");
    QTest::newRow("exact") << false << false << pushkin << pushkin << true << pushkin;
    // Without the lenient option the typed text has to match exactly, so one space or a small
    // first letter makes it wrong.
    QTest::newRow("trailing space") << false << false << pushkin << pushkin + ' ' << false << pushkin;
    QTest::newRow("other case") << false << false << pushkin << QStringLiteral("пушкин") << false << pushkin;
    QTest::newRow("empty against an answer") << false << false << pushkin << QString() << false << pushkin;
    QTest::newRow("lenient, other case and spaces")
        << true << false << pushkin << QStringLiteral("  пушкин ") << true << pushkin;
    // The bar separates the accepted answers, and any one of them is enough. The review joins them
    // with "или" and does not show the bar.
    QTest::newRow("several, the second")
        << false << true << QStringLiteral("Пушкин|А. С. Пушкин") << QStringLiteral("А. С. Пушкин") << true
        << QStringLiteral("Пушкин или А. С. Пушкин");
    QTest::newRow("several, none of them")
        << false << true << QStringLiteral("Пушкин|А. С. Пушкин") << QStringLiteral("Лермонтов") << false
        << QStringLiteral("Пушкин или А. С. Пушкин");
    // Without the several-answers option the bar is part of the answer, so "a" does not match
    // "a|b" and the review shows the text unchanged.
    QTest::newRow("no rules, the bar kept") << false << false << QStringLiteral("a|b") << QStringLiteral("a")
                                            << false << QStringLiteral("a|b");
}

void RunTest::checkScoring()
{
    QFETCH(bool, lenient);
    QFETCH(bool, several);
    QFETCH(QString, expected);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QFETCH(QString, reviewed);
    taskfile::TaskOptions options;
    options.lenient = lenient;
    options.severalAnswers = several;
    const QString path = folder_.filePath(QStringLiteral("check.zdn"));
    WriteTaskFile(path, CheckBody(NoPassword(), {{QStringLiteral("Кто?"), expected}}), DefaultGrades(), options);
    player::Run run;
    BeginFile(run, path);

    QCOMPARE(run.ScoreCheck(typed), right);
    // The typed text is kept as it was entered: the lenient row keeps its spaces and small letters
    // in both the review and the outcome, although it was scored as right.
    QVERIFY((run.ReviewRows() == std::vector<player::ReviewRow>{{typed, reviewed}}));
    const player::RunOutcome outcome = run.Outcome(0);
    QCOMPARE(QString::fromStdString(outcome.answers[0].answer), typed);
    QCOMPARE(outcome.answers[0].correct, right);
}

// The check window scores question 1 against its hidden holder's text.
void RunTest::checkFirstAnswerFromItsHolder()
{
    player::Run run;
    Begin(run, CheckBody(NoPassword(), {{QStringLiteral("В1"), QStringLiteral("О1")},
                                        {QStringLiteral("В2"), QStringLiteral("О2")}}));
    // Replaces the answer loaded for the current question, so "О1" no longer counts and the review
    // shows "из окна" as the correct answer. It is set after the start and before question 1 is
    // scored.
    run.ExpectAnswer(Bytes(QStringLiteral("из окна")));
    QVERIFY(run.ScoreCheck(QStringLiteral("из окна")));
    QVERIFY(!run.ScoreCheck(QStringLiteral("из окна")));  // question 2 takes its own
    QVERIFY(run.ReviewRows()
            == (std::vector<player::ReviewRow>{{QStringLiteral("из окна"), QStringLiteral("из окна")},
                                       {QStringLiteral("из окна"), QStringLiteral("О2")}}));
}

// One row for every question scored, right or wrong, in the order asked.
void RunTest::reviewRowsFollowTheRun()
{
    player::Run run;
    Begin(run, TestBody(NoPassword(), NumberedTestQuestions(3)));
    // A row is added by scoring; starting the run or showing a question adds none.
    QVERIFY(run.ReviewRows().empty());
    run.Choose(0);  // question 1's correct answer is а
    run.ScoreTest();
    run.Choose(1);  // question 2: the last choice counts
    run.Choose(3);
    run.ScoreTest();
    run.ScoreTest();  // question 3: no choice carries over to it
    // In the numbered questions the correct answer moves on by one place each time: place 0 for
    // question 1, 1 for question 2, 2 for question 3. Each row pairs the caption chosen with the
    // correct one.
    const std::vector<player::ReviewRow> rows{{Prefix(0) + QStringLiteral("Ответ 1.1"), Prefix(0) + QStringLiteral("Ответ 1.1")},
                                      {Prefix(3) + QStringLiteral("Ответ 2.4"), Prefix(1) + QStringLiteral("Ответ 2.2")},
                                      {QString(), Prefix(2) + QStringLiteral("Ответ 3.3")}};
    QVERIFY(run.ReviewRows() == rows);
    QCOMPARE(run.Correct(), 1);
}

// ------------------------------------------------------------- outcome --

void RunTest::outcome_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("percentage");

    QTest::newRow("1 of 1") << 1 << 1 << "100";
    QTest::newRow("0 of 4") << 4 << 0 << "0";
    // 2 * 100 / 3 is given to 15 significant digits, while whole results have no decimal part at
    // all.
    QTest::newRow("2 of 3") << 3 << 2 << "66.6666666666667";
    QTest::newRow("1 of 8") << 8 << 1 << "12.5";
}

void RunTest::outcome()
{
    QFETCH(int, questions);
    QFETCH(int, correct);
    QFETCH(QString, percentage);
    QList<CheckQuestion> checks;
    for (int k = 1; k <= questions; ++k)
        checks.append({QStringLiteral("В%1").arg(k), QStringLiteral("О%1").arg(k)});
    const QString path = folder_.filePath(QStringLiteral("outcome.zdn"));
    WriteTaskFile(path, CheckBody(QStringLiteral("пароль"), checks));
    player::Run run(MarkGrade);
    BeginFile(run, path);
    // The first `correct` questions get their own answer and the others "нет". No option changes
    // the order, so the k-th question asked is question k of the file.
    for (int k = 1; k <= questions; ++k)
        run.ScoreCheck(k <= correct ? QStringLiteral("О%1").arg(k) : QStringLiteral("нет"));
    QVERIFY(run.Ended());

    const player::RunOutcome outcome = run.Outcome(42);
    QCOMPARE(outcome.kind, taskfile::TaskKind::Check);
    QCOMPARE(outcome.taskFile, path);
    QCOMPARE(outcome.questions, questions);
    QCOMPARE(outcome.correct, correct);
    QCOMPARE(outcome.percentage, percentage);
    // The grader is given the very text of the percentage, not a rounded number: 2 of 3 yields
    // "G66.6666666666667".
    QCOMPARE(outcome.grade, QStringLiteral("G") + percentage);
    QCOMPARE(int(outcome.answers.size()), questions);
    QCOMPARE(int(outcome.asked.size()), questions);
    // The entries are question numbers counting from 1, so in file order the last one equals the
    // number of questions.
    QCOMPARE(outcome.asked.back(), questions);
    QCOMPARE(outcome.seconds, 42);
    QVERIFY(outcome.state == journal::RunState::Finished);
}

void RunTest::leftRun_data()
{
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("percentage");

    QTest::newRow("left at the first question") << 0 << 0 << "0";
    // Graded over the four questions of the file, one right answer gives 25; over the one question
    // answered it would be 100.
    QTest::newRow("one right of one answered") << 1 << 1 << "25";
    QTest::newRow("three answered, two right") << 3 << 2 << "50";
}

// A run left before its end is graded over all its questions, those not
// answered counted wrong; its answers and questions are those so far.
void RunTest::leftRun()
{
    QFETCH(int, answered);
    QFETCH(int, right);
    QFETCH(QString, percentage);
    taskfile::TaskOptions options;
    options.shuffleQuestions = true;
    const QString path = folder_.filePath(QStringLiteral("left.zdn"));
    WriteTaskFile(path, TestBody(NoPassword(), NumberedTestQuestions(4)), DefaultGrades(), options);
    player::Run run(MarkGrade);
    BeginFile(run, path, 3);
    for (int k = 0; k < answered; ++k) {
        // Question n has its correct answer at (n - 1) % 4 in the file, so question 3 has answer
        // 2. The questions are shuffled, so n comes from the plan and not from k.
        if (k < right)
            run.Choose(taskfile::PlaceOf(run.Order(), (run.Plan().questions[std::size_t(k)] - 1) % 4));
        // Without a choice the question is scored as wrong, which covers the answered questions
        // beyond `right`.
        run.ScoreTest();
    }
    QVERIFY(run.Started());
    // At most three of the four questions are scored, so the run is still open when LeftOutcome is
    // asked for.
    QVERIFY(!run.Ended());

    const player::RunOutcome outcome = run.LeftOutcome(7);
    QVERIFY(outcome.state == journal::RunState::Interrupted);
    QCOMPARE(outcome.questions, 4);
    QCOMPARE(outcome.correct, right);
    QCOMPARE(outcome.percentage, percentage);
    QCOMPARE(outcome.grade, QStringLiteral("G") + percentage);
    QCOMPARE(int(outcome.answers.size()), answered);
    // The first `answered` entries of the plan, in the shuffled order. The question on show but
    // not yet answered is not among them, and with nothing answered the list is empty.
    const std::vector<int> asked(run.Plan().questions.begin(), run.Plan().questions.begin() + answered);
    QVERIFY(outcome.asked == asked);
    QCOMPARE(outcome.seconds, 7);
}

// No window is built here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(RunTest)
#include "tst_run.moc"
