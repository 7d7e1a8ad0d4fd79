// One question walk: the player's run windows and the task file library's
// reader (the one the print window lays out) take the same task bodies
// through the same rules, so both see the same questions, the same correct
// answers and the same number of questions.
#include "PlayerHarness.h"
#include "FileNames.h"

#include "Questions.h"
#include "TaskContent.h"

using namespace playertest;

namespace {

QString Text(const std::string& bytes) { return platform::FromCp1251(bytes); }

// What the review's "Правильный ответ" column shows for `question`.
QString CorrectAnswerShown(taskfile::TaskKind kind, const taskfile::Question& question)
{
    // A check question's expected answer is already text; a test question holds the index of an
    // answer line instead.
    if (kind == taskfile::TaskKind::Check)
        return Text(question.expected);
    // A negative index means the correct-answer line names no answer. The cell is then empty, and
    // testing for it first keeps -1 from being cast to a huge std::size_t.
    return question.correct < 0 ? QString() : Text(question.answerLines[std::size_t(question.correct)]);
}

// Lays the body out entry by entry with no file in between, so empty entries stay where they are.
// The grade lines come from DefaultGrades(), which must hold at least as many entries as
// GradeLineTexts.
taskfile::TaskContent ContentByHand(const QStringList& body)
{
    taskfile::TaskLineList lines;
    for (const QString& line : body)
        lines.Append(platform::ToCp1251(line));
    taskfile::GradeLineTexts grades;
    for (std::size_t i = 0; i < grades.size(); ++i)
        grades[i] = platform::ToCp1251(DefaultGrades()[qsizetype(i)]);
    return taskfile::TaskContentOf(grades, lines);
}

}  // namespace

class QuestionWalkTest : public QObject {
    Q_OBJECT

private slots:
    void playerAndReaderWalkAlike_data();
    void playerAndReaderWalkAlike();
    void runAsksTheFirstQuestionAlways_data();
    void runAsksTheFirstQuestionAlways();
};

// The questions column is a count given by the row itself, so two walks that agree with each other
// but are both wrong still fail.
void QuestionWalkTest::playerAndReaderWalkAlike_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<bool>("byHand");  // empty entries, which no file holds
    QTest::addColumn<int>("questions");

    const QString none = NoPassword();
    // Nothing follows the head, yet one question is expected: question 1 is asked even when its
    // text is not there.
    QTest::newRow("test, head only") << TestBody(none, {}) << false << 1;
    QTest::newRow("check, head only") << CheckBody(none, {}) << false << 1;
    QTest::newRow("test, one question") << TestBody(none, NumberedTestQuestions(1)) << false << 1;
    QTest::newRow("check, one question")
        << CheckBody(none, {{QStringLiteral("Столица России?"), QStringLiteral("Москва")}}) << false << 1;
    QTest::newRow("test, 225 questions") << TestBody(none, NumberedTestQuestions(225)) << false << 225;
    QTest::newRow("test, 300 questions, past the tables of 225")
        << TestBody(none, NumberedTestQuestions(300)) << false << 300;

    QList<CheckQuestion> checks;
    for (int k = 1; k <= 225; ++k)
        checks.append({QStringLiteral("Вопрос %1").arg(k), QStringLiteral("ответ %1").arg(k)});
    QTest::newRow("check, 225 questions") << CheckBody(none, checks) << false << 225;

    // Entries 0 and 1 are the head, and a test question takes six: its text, four answers and the
    // correct-answer line. Question 1 fills entries 2 to 7, question 2 entries 8 to 13.
    QStringList shortLine = TestBody(none, NumberedTestQuestions(2));
    shortLine[7] = QStringLiteral("Правильный ответ");  // 16 characters: no character 19
    QTest::newRow("test, short correct-answer line") << shortLine << false << 2;

    QStringList latin = TestBody(none, NumberedTestQuestions(2));
    // The Latin letter looks like the Cyrillic one but is another byte in cp1251, so it names none
    // of the four answers.
    latin[13] = Cp(taskfile::CorrectAnswerLabel) + QStringLiteral("a) ");
    QTest::newRow("test, Latin letter in the correct-answer line") << latin << false << 2;

    // Question 2 lost its correct-answer line: question 3's text takes its
    // place, and every later block is read one line early.
    QStringList lostLine = TestBody(none, NumberedTestQuestions(4));
    // 26 entries become 25. Question 4's block now starts at entry 20 with what was its first
    // answer and has five lines of six, yet it still counts, hence 4.
    lostLine.removeAt(13);
    QTest::newRow("test, correct-answer line missing in question 2") << lostLine << false << 4;

    QStringList cutShort = TestBody(none, NumberedTestQuestions(1));
    cutShort << QStringLiteral("Вопрос 2") << Prefix(0) + QStringLiteral("да") << Prefix(1) + QStringLiteral("нет");
    QTest::newRow("test, last block cut short") << cutShort << false << 2;

    // An empty expected answer is written as an empty line, which no reader
    // sees: question 2's text becomes question 1's expected answer.
    QTest::newRow("check, empty expected answer")
        << CheckBody(none, {{QStringLiteral("Первый"), QString()},
                            {QStringLiteral("Второй"), QStringLiteral("да")},
                            {QStringLiteral("Третий"), QStringLiteral("нет")}})
        << false << 3;
    QTest::newRow("check, last expected answer missing")
        << (CheckBody(none, {{QStringLiteral("Первый"), QStringLiteral("да")}}) << QStringLiteral("Второй"))
        << false << 2;

    // The walk ends at the first question with an empty text. Question 5 stays whole behind the
    // gap and is still not counted.
    QStringList testGap = TestBody(none, NumberedTestQuestions(5));
    testGap[taskfile::TestQuestionEntry(4)] = QString();
    QTest::newRow("test, gap after question 3") << testGap << true << 3;
    QStringList checkGap = CheckBody(none, checks.mid(0, 5));
    checkGap[taskfile::CheckQuestionEntry(4)] = QString();
    QTest::newRow("check, gap after question 3") << checkGap << true << 3;
    // The empty password entry does not end the walk, but question 2's empty text does, although
    // its expected answer is filled in.
    QTest::newRow("check with no password line, gap after question 1")
        << CheckBody(QString(), {{QStringLiteral("Первый"), QStringLiteral("да")}, {QString(), QStringLiteral("x")},
                                 {QStringLiteral("Третий"), QStringLiteral("нет")}})
        << true << 1;

    // The marker has to match exactly. With one space added the kind is unknown, and the two whole
    // questions behind it do not count.
    QTest::newRow("kind marker with a space: nothing runs")
        << (QStringList{TestMarker() + QLatin1Char(' ')} + TestBody(none, NumberedTestQuestions(2)).mid(1))
        << false << 0;
}

// The player is answered with the reader's correct answers, so it counts
// every question the reader has a correct answer for, and only those.
void QuestionWalkTest::playerAndReaderWalkAlike()
{
    QFETCH(QStringList, body);
    QFETCH(bool, byHand);
    QFETCH(int, questions);
    Player p;
    taskfile::TaskContent content;
    // Both sides must get the same entries. A body with empty ones goes to them directly, since
    // writing it to a file would lose the gaps the row is about.
    if (byHand) {
        content = ContentByHand(body);
        PLAYER_STEP(p.LoadByHand(body));
    } else {
        const QString path = p.Write(QStringLiteral("task.zdn"), body);
        content = taskfile::ReadTaskContent(platform::EncodeFileName(path).toStdString());
        PLAYER_STEP(p.ShowAndOpen(body));
    }
    QCOMPARE(int(content.questions.size()), questions);

    // With an unknown kind the main window stays the one window shown, so there is no run, result
    // or review to compare.
    if (content.kind == taskfile::TaskKind::Unknown) {
        QTRY_VERIFY(!p.f1().Timer2.isActive());
        QCOMPARE(p.VisibleWindows(), QStringLiteral("1"));
        return;
    }
    const bool check = content.kind == taskfile::TaskKind::Check;
    // The two windows have different types, so one pointer is cast to QWidget* to give the
    // conditional a common type.
    QWidget* run = check ? static_cast<QWidget*>(&p.f3()) : &p.f2();
    QTRY_VERIFY(run->isVisible());

    int asked = 0;
    int rightAnswers = 0;
    for (const taskfile::Question& question : content.questions) {
        // The run window closes after its last question. If it is hidden here, the player found
        // fewer questions than the reader.
        QVERIFY2(run->isVisible(), qPrintable(QStringLiteral("the run ended after %1 questions").arg(asked)));
        ++asked;
        const QString number = QString::number(asked);
        if (check) {
            QCOMPARE(p.f3().Label1->text(), number);
            QCOMPARE(p.f3().StaticText1->text(), Text(question.text));
            // The reader's own expected answer must be taken as right, so each check question adds
            // one to the count.
            PLAYER_STEP(p.AnswerCheck(Text(question.expected)));
            QCOMPARE(p.f3().Label4.Caption, QStringLiteral("+"));
            ++rightAnswers;
        } else {
            QCOMPARE(p.f2().Label1->text(), number);
            QCOMPARE(p.f2().StaticText1->text(), Text(question.text));
            for (std::size_t i = 0; i < 4; ++i)
                QCOMPARE(p.Radios()[i]->text(), Text(question.answerLines[i]));
            // With no correct answer known (-1) the first one is chosen, so the question is
            // answered all the same and must be counted wrong.
            PLAYER_STEP(p.ChooseAnswer(std::max(question.correct, 0)));
            QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
            rightAnswers += question.correct >= 0;
        }
    }
    // The loop stops at the reader's count, so a longer run would go unnoticed without this check.
    QVERIFY2(!run->isVisible(), "the run asks more questions than the reader found");

    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QString::number(questions));
    QCOMPARE(p.f5().Label2->text(), QString::number(rightAnswers));
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QVERIFY(p.f6().isVisible());
    const player::TStringGrid& review = *p.f6().StringGrid1;
    // Row 0 is the header, so row 1 belongs to questions[0]. The grid may have fewer rows than the
    // run had questions, so the loop stops at whichever ends first.
    for (int row = 1; row < review.RowCount() && row <= questions; ++row) {
        const QTableWidgetItem* item = review.item(row, 1);
        QVERIFY(item);
        QCOMPARE(item->text(), CorrectAnswerShown(content.kind, content.questions[std::size_t(row - 1)]));
    }
    QVERIFY(p.errors.isEmpty());
}

void QuestionWalkTest::runAsksTheFirstQuestionAlways_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<bool>>("asks");  // questions 1, 2, 3
    // The kind is a column of its own and is not read from the body, so a row may pair a body with
    // a kind its marker does not give.
    QTest::newRow("test, nothing but the head") << QStringList{TestMarker(), NoPassword()}
                                                 << int(taskfile::TaskKind::Test) << QList<bool>{true, false, false};
    QTest::newRow("check, nothing at all") << QStringList{} << int(taskfile::TaskKind::Check)
                                           << QList<bool>{true, false, false};
    // Question 2 is asked although its expected answer is empty: the question's text decides, and
    // question 3 has none.
    QTest::newRow("check, two questions")
        << CheckBody(NoPassword(), {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QString()}})
        << int(taskfile::TaskKind::Check) << QList<bool>{true, true, false};
    QTest::newRow("neither kind") << TestBody(NoPassword(), NumberedTestQuestions(2))
                                  << int(taskfile::TaskKind::Unknown) << QList<bool>{false, false, false};
}

void QuestionWalkTest::runAsksTheFirstQuestionAlways()
{
    QFETCH(QStringList, body);
    QFETCH(int, kind);
    QFETCH(QList<bool>, asks);
    taskfile::TaskLineList lines;
    for (const QString& line : body)
        lines.Append(platform::ToCp1251(line));
    for (int q = 1; q <= asks.size(); ++q)
        QCOMPARE(taskfile::RunAsks(lines, taskfile::TaskKind(kind), q), asks[q - 1]);
    // The total must agree with the single answers above, so the asks column has to list every
    // question its body would ask.
    QCOMPARE(taskfile::QuestionsAsked(lines, taskfile::TaskKind(kind)), int(asks.count(true)));
}

QTEST_MAIN(QuestionWalkTest)
#include "tst_questionwalk.moc"
