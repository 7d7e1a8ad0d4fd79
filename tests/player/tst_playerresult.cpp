// Tests of the result window (TForm5): counts, percentage and the grade
// worked out from the five grade lines; and of the review window (TForm6)
// the result leads to.
#include "PlayerHarness.h"

#include "AccessibleEvents.h"
#include "ReviewTable.h"

#include <QHeaderView>
#include <QScopeGuard>

using namespace playertest;

namespace {
// Drives the result and review windows from the outside and compares the texts they end up
// showing. The grading tests either write counts or a percentage straight into the result window
// and show it, or play a whole run so that the loaded grade lines and the real answers lead there;
// the panel is then read back together with the errors the player collected. The review tests
// finish a run, press the result window's button and inspect the grid as a table and as an
// accessibility tree. Each data row gets its own Player from init, and showing the result is what
// sets the grading off, so labels and grade lines must be in place before that.
const QString NotGraded = QStringLiteral("?");  // the panel before grading touches it

// Builds the error text expected when a threshold does not parse, with the offending text quoted
// unchanged. BadNumber("abc") gives 'abc' in quotes, and an empty text gives two quotes side by
// side, so comparing the list of errors also proves which characters were taken as the threshold.
QString BadNumber(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}
}  // namespace

class PlayerResultTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not once per test function, so no
    // window text or error carries over from one row to the next.
    void init();
    void cleanup();

    // Qt Test pairs a test with its rows by the _data suffix. Renaming one slot without the other
    // leaves the QFETCH calls without a table to read from.
    void gradeFromCounts_data();
    void gradeFromCounts();
    void gradeFromPercentage_data();
    void gradeFromPercentage();
    void gradeAfterAFullRun_data();
    void gradeAfterAFullRun();
    void gradeLinesInOtherForms_data();
    void gradeLinesInOtherForms();

    void reviewListsEveryAnsweredQuestion_data();
    void reviewListsEveryAnsweredQuestion();
    void reviewCellsCannotBeEdited();
    void reviewGridNamesItsColumnsForScreenReaders();

private:
    // Puts the grade lines where a load leaves them and shows the result.
    void ShowResult(const QStringList& grades);
    // Reads from the grid by its own row numbers, where row 0 holds the column titles and question
    // k stands in row k.
    QString Cell(int row, int column) const;

    // Holds a Player between init and cleanup; the helpers dereference it without a check, so they
    // must not be called outside a running test.
    std::unique_ptr<Player> player_;
};

// The locale is put back to C here because a comma-locale row changes the process-wide default and
// does not undo it itself.
void PlayerResultTest::init()
{
    player_ = std::make_unique<Player>();
    QLocale::setDefault(QLocale::c());
}

void PlayerResultTest::cleanup() { player_.reset(); }

// Stands in for a load when a test wants to grade without playing a run. The texts must be set
// before show(), since grading happens as the window appears.
void PlayerResultTest::ShowResult(const QStringList& grades)
{
    player::TForm5& result = player_->f5();
    result.Label12.Caption = grades.value(0);
    result.Label11.Caption = grades.value(1);
    result.Label10.Caption = grades.value(2);
    result.Label9.Caption = grades.value(3);
    result.Label8.Caption = grades.value(4);
    // With the marker in place, a panel that grading left alone can be told from one that was
    // given a grade. Without it, a text left by the form could pass for a result.
    result.Panel1->setText(NotGraded);
    result.show();
    // A failed QVERIFY leaves just this helper and not the test that called it, which is why
    // callers go through PLAYER_STEP.
    QVERIFY(QTest::qWaitForWindowExposed(&result));
}

// A missing item reads as an empty string, so the tests using this cannot tell a blank cell from
// one without an item; reviewCellsCannotBeEdited checks separately that the items exist.
QString PlayerResultTest::Cell(int row, int column) const
{
    const QTableWidgetItem* item = player_->f6().StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

// ------------------------------------------------------------- grading --

void PlayerResultTest::gradeFromCounts_data()
{
    // The rows sit on both sides of the bounds 90, 70, 50 and 30: 9 of 10 is exactly 90 and earns
    // "5", while 89 of 100 falls just short and earns "4". A bound itself belongs to the better
    // grade.
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("correct");
    QTest::addColumn<bool>("commaLocale");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("grade");

    QTest::newRow("10 of 10") << 10 << 10 << false << "100" << "5";
    QTest::newRow("9 of 10") << 10 << 9 << false << "90" << "5";
    QTest::newRow("89 of 100") << 100 << 89 << false << "89" << "4";
    QTest::newRow("8 of 10") << 10 << 8 << false << "80" << "4";
    QTest::newRow("7 of 10") << 10 << 7 << false << "70" << "4";
    // The percentage text carries 15 significant digits, so two thirds ends in a rounded 7 after
    // twelve sixes behind the separator.
    QTest::newRow("2 of 3") << 3 << 2 << false << "66.6666666666667" << "3";
    // The same count under a comma locale: the text is written with a comma and must be read back
    // with one, or the grading would report a bad number instead of giving "3".
    QTest::newRow("2 of 3, comma") << 3 << 2 << true << "66,6666666666667" << "3";
    QTest::newRow("5 of 10") << 10 << 5 << false << "50" << "3";
    QTest::newRow("49 of 100") << 100 << 49 << false << "49" << "2";
    QTest::newRow("1 of 3, comma") << 3 << 1 << true << "33,3333333333333" << "2";
    QTest::newRow("3 of 10") << 10 << 3 << false << "30" << "2";
    QTest::newRow("29 of 100") << 100 << 29 << false << "29" << "1";
    QTest::newRow("2 of 10") << 10 << 2 << false << "20" << "1";
    QTest::newRow("0 of 10") << 10 << 0 << false << "0" << "1";
}

void PlayerResultTest::gradeFromCounts()
{
    QFETCH(int, questions);
    QFETCH(int, correct);
    QFETCH(bool, commaLocale);
    QFETCH(QString, percentage);
    QFETCH(QString, grade);
    // Must come before WriteRunOutcome, which turns the counts into text. The grading then reads
    // that text under the same locale.
    if (commaLocale)
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Player& p = *player_;

    // Fills the three labels as the end of a run would, so the test covers the step from counts to
    // percentage as well as the one from percentage to grade.
    p.f5().WriteRunOutcome(player::RunOutcome(questions, correct));
    PLAYER_STEP(ShowResult(DefaultGrades()));

    QCOMPARE(p.f5().Label1->text(), QString::number(questions));
    QCOMPARE(p.f5().Label2->text(), QString::number(correct));
    QCOMPARE(p.f5().Label3->text(), percentage);
    QCOMPARE(p.f5().Panel1->text(), grade);
    QVERIFY(p.errors.isEmpty());
}

// The percentage is given as text, not worked out from counts, which allows values a small run
// cannot produce, and grade lines whose thresholds are out of order or unreadable.
void PlayerResultTest::gradeFromPercentage_data()
{
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("errors");

    const QStringList defaults = DefaultGrades();
    QTest::newRow("exactly 90") << defaults << "90" << "5" << QStringList();
    // One unit in the last of the 15 digits below 90. Rounding the percentage before comparing
    // would turn this into a "5".
    QTest::newRow("just below 90") << defaults << "89.9999999999999" << "4" << QStringList();
    QTest::newRow("exactly 70") << defaults << "70" << "4" << QStringList();
    QTest::newRow("exactly 50") << defaults << "50" << "3" << QStringList();
    QTest::newRow("exactly 30") << defaults << "30" << "2" << QStringList();

    // Thresholds that do not fall: every rule that holds overwrites the panel.
    const QStringList rising{QStringLiteral("050 - 5"), QStringLiteral("070 - 4"),
                             QStringLiteral("050 - 3"), QStringLiteral("030 - 2"),
                             QStringLiteral("000 - 1")};
    QTest::newRow("rising thresholds, 60") << rising << "60" << "3" << QStringList();
    QTest::newRow("rising thresholds, 80") << rising << "80" << "5" << QStringList();
    QTest::newRow("rising thresholds, 40") << rising << "40" << "2" << QStringList();

    // Line 5's threshold is never looked at: below line 4 is line 5's grade.
    const QStringList highLast{QStringLiteral("090 - 5"), QStringLiteral("070 - 4"),
                               QStringLiteral("050 - 3"), QStringLiteral("030 - 2"),
                               QStringLiteral("020 - 1")};
    QTest::newRow("threshold 5 ignored, 25") << highLast << "25" << "1" << QStringList();
    QTest::newRow("threshold 5 ignored, 10") << highLast << "10" << "1" << QStringList();

    const QStringList letter{QStringLiteral("090 - A"), QStringLiteral("070 - 4"),
                             QStringLiteral("050 - 3"), QStringLiteral("030 - 2"),
                             QStringLiteral("000 - 1")};
    // The grade is copied as a character and need not be a digit; the threshold part alone is
    // treated as a number.
    QTest::newRow("letter grade, 95") << letter << "95" << "A" << QStringList();
    QTest::newRow("letter grade, 90") << letter << "90" << "A" << QStringList();
    QTest::newRow("letter grade, 85") << letter << "85" << "4" << QStringList();

    // A threshold that is not a number stops the grading where it is first used.
    const QStringList badSecond{QStringLiteral("090 - 9"), QStringLiteral("abc - 4"),
                                QStringLiteral("050 - 3"), QStringLiteral("030 - 2"),
                                QStringLiteral("000 - 1")};
    QTest::newRow("bad line 2, 95") << badSecond << "95" << "9" << QStringList{BadNumber("abc")};
    QTest::newRow("bad line 2, 50") << badSecond << "50" << NotGraded
                                    << QStringList{BadNumber("abc")};
    const QStringList badFourth{QStringLiteral("090 - 5"), QStringLiteral("070 - 4"),
                                QStringLiteral("050 - 3"), QStringLiteral("x2y - 2"),
                                QStringLiteral("000 - 1")};
    QTest::newRow("bad line 4, 60") << badFourth << "60" << "3" << QStringList{BadNumber("x2y")};

    QStringList shortFirst = defaults;
    // "090 - " ends at the sixth character, so the rule holds for 95 but there is no seventh
    // character to show. The panel is emptied, which differs from being left at the marker.
    shortFirst[0] = QStringLiteral("090 - ");
    QTest::newRow("grade line of 6 characters") << shortFirst << "95" << "" << QStringList();
}

void PlayerResultTest::gradeFromPercentage()
{
    QFETCH(QStringList, grades);
    QFETCH(QString, percentage);
    QFETCH(QString, panel);
    QFETCH(QStringList, errors);
    Player& p = *player_;

    // Writes straight into the label the grading reads, with no run behind it; Label1 and Label2
    // play no part here.
    p.f5().Label3->setText(percentage);
    PLAYER_STEP(ShowResult(grades));

    QCOMPARE(p.f5().Panel1->text(), panel);
    QCOMPARE(p.errors, errors);
    // A grading error must leave the result window standing alone on screen, and the percentage
    // below must come through unchanged.
    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label3->text(), percentage);
}

// Covers the way from task file to grade in one go: the grade lines travel through the loader, the
// counts come from real clicks, and the password gate stands between the run and the result.
void PlayerResultTest::gradeAfterAFullRun_data()
{
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("errors");

    const QStringList defaults = DefaultGrades();
    QTest::newRow("all right") << defaults << 3 << 3 << "100" << "5" << QStringList();
    QTest::newRow("1 of 4") << defaults << 4 << 1 << "25" << "1" << QStringList();
    QStringList letter = defaults;
    letter[0] = QStringLiteral("090 - A");
    QTest::newRow("letter grade") << letter << 2 << 2 << "100" << "A" << QStringList();
    QStringList bad = defaults;
    bad[0] = QStringLiteral("090 - 9");
    bad[1] = QStringLiteral("abc - 4");
    QTest::newRow("bad line 2, 100") << bad << 2 << 2 << "100" << "9"
                                     << QStringList{BadNumber("abc")};
    // The panel keeps what it shows before grading.
    QTest::newRow("bad line 2, 50") << bad << 2 << 1 << "50" << "5"
                                    << QStringList{BadNumber("abc")};
    QStringList shortFirst = defaults;
    shortFirst[0] = QStringLiteral("090 - ");
    QTest::newRow("grade line of 6 characters") << shortFirst << 2 << 2 << "100" << ""
                                                << QStringList();
}

void PlayerResultTest::gradeAfterAFullRun()
{
    QFETCH(QStringList, grades);
    QFETCH(int, questions);
    QFETCH(int, correct);
    QFETCH(QString, percentage);
    QFETCH(QString, panel);
    QFETCH(QStringList, errors);
    Player& p = *player_;
    PLAYER_STEP(p.StartTest(TestBody(QStringLiteral("Пароль"), NumberedTestQuestions(questions)),
                            grades));

    // The first `correct` questions right, the rest wrong.
    for (int k = 1; k <= questions; ++k) {
        // Question k of NumberedTestQuestions has its right answer at (k - 1) % 4. The wrong
        // choice is the next one round, so for question 4 (right answer 3) it wraps to 0 and stays
        // a valid button.
        const int right = (k - 1) % 4;
        PLAYER_STEP(p.ChooseAnswer(k <= correct ? right : (right + 1) % 4));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    }
    QVERIFY(p.f4().isVisible());
    // The password is typed as key events, so the gate has to be the active window first.
    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    TypeText(p.f4().Edit1, QStringLiteral("Пароль"));
    QTest::mouseClick(p.f4().Button1, Qt::LeftButton);

    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label1->text(), QString::number(questions));
    QCOMPARE(p.f5().Label2->text(), QString::number(correct));
    QCOMPARE(p.f5().Label3->text(), percentage);
    QCOMPARE(p.f5().Panel1->text(), panel);
    QCOMPARE(p.errors, errors);
    // A bad grade line is reported as an error but must not bring the program to an end.
    QVERIFY(!p.program->Ended());
}

// Grade lines as a task file stores them, in the forms a hand edit leaves:
// the loader reads them with the fixed line read, which keeps blank lines and
// leading spaces, and the result window takes characters 1 to 3 as the
// threshold and character 7 alone as the grade.
void PlayerResultTest::gradeLinesInOtherForms_data()
{
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<int>("correct");  // of 4 questions
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("errors");

    const QStringList defaults = DefaultGrades();
    // Replaces one of the default lines. The line number counts from 1, as in the row names, and
    // must be from 1 to 5 because the list is indexed without a check.
    const auto with = [&defaults](int line, const QString& text) {
        QStringList grades = defaults;
        grades[line - 1] = text;
        return grades;
    };
    // The single message an empty threshold leaves: two quotes with nothing between them.
    const QStringList empty = {BadNumber(QString())};

    QTest::newRow("defaults, 75") << defaults << 3 << "4" << QStringList();

    // Blank lines stay where they are: an empty threshold is no number, an
    // empty grade character an empty panel. Line 5's threshold is never read.
    QTest::newRow("blank line 1, 100") << with(1, QString()) << 4 << "5" << empty;
    QStringList blankSecond = with(2, QString());
    blankSecond[0] = QStringLiteral("090 - A");
    QTest::newRow("blank line 2, 100") << blankSecond << 4 << "A" << empty;
    QTest::newRow("blank line 4, 75") << with(4, QString()) << 3 << "4" << empty;
    QTest::newRow("blank line 5, 0") << with(5, QString()) << 0 << "" << QStringList();
    QTest::newRow("blank line 5, 50") << with(5, QString()) << 2 << "3" << QStringList();
    // The message quotes all three spaces, so the threshold is reported as it was cut out, not
    // trimmed.
    QTest::newRow("line 3 of spaces, 100") << with(3, QStringLiteral("       ")) << 4 << "5"
                                           << QStringList{BadNumber(QStringLiteral("   "))};

    // Leading spaces are kept: "  90 - 5" has the threshold text "  9" (9)
    // and a space as its seventh character.
    QTest::newRow("line 1 led by two spaces, 100")
        << with(1, QStringLiteral("  90 - 5")) << 4 << " " << QStringList();
    QStringList lowOthers{QStringLiteral("  90 - 5"), QStringLiteral("020 - 4"),
                          QStringLiteral("020 - 3"), QStringLiteral("020 - 2"),
                          QStringLiteral("000 - 1")};
    QTest::newRow("line 1 led by two spaces, 25") << lowOthers << 1 << " " << QStringList();
    // " 20 - 2" is exactly seven characters long, so the shift still leaves "2" in seventh place,
    // and the threshold " 20" reads as 20. 25 therefore earns "2", where the default bound of 30
    // would give "1".
    QTest::newRow("line 4 led by a space, 25")
        << with(4, QStringLiteral(" 20 - 2")) << 1 << "2" << QStringList();
    QTest::newRow("line 4 led by a space, 0")
        << with(4, QStringLiteral(" 20 - 2")) << 0 << "1" << QStringList();

    // A four-digit threshold: its first three characters "090" count, and the
    // seventh character is the space before the "5", nothing after it.
    QTest::newRow("0905 - 5x, 100") << with(1, QStringLiteral("0905 - 5x")) << 4 << " "
                                    << QStringList();
    QTest::newRow("0905 - 5x, 75") << with(1, QStringLiteral("0905 - 5x")) << 3 << "4"
                                   << QStringList();
    // A line longer than seven characters: the grade is its seventh only.
    QTest::newRow("090 - 5x, 100") << with(1, QStringLiteral("090 - 5x")) << 4 << "5"
                                   << QStringList();
    QTest::newRow("050 - 3rd, 50") << with(3, QStringLiteral("050 - 3rd")) << 2 << "3"
                                   << QStringList();

    // A two-digit threshold: the threshold text "90 " parses as 90, and the
    // line has no seventh character, so the panel is empty.
    QTest::newRow("90 - 5, 100") << with(1, QStringLiteral("90 - 5")) << 4 << "" << QStringList();
    QTest::newRow("90 - 5, 75") << with(1, QStringLiteral("90 - 5")) << 3 << "4" << QStringList();
    QTest::newRow("70 - 4, 75") << with(2, QStringLiteral("70 - 4")) << 3 << "" << QStringList();
    QTest::newRow("70 - 4, 50") << with(2, QStringLiteral("70 - 4")) << 2 << "3" << QStringList();
}

void PlayerResultTest::gradeLinesInOtherForms()
{
    QFETCH(QStringList, grades);
    QFETCH(int, correct);
    QFETCH(QString, panel);
    QFETCH(QStringList, errors);
    Player& p = *player_;
    const int questions = 4;
    const QStringList body = TestBody(NoPassword(), NumberedTestQuestions(questions));
    // The lines go in as file bytes, not as captions, so the loader's handling of blanks and
    // leading spaces is part of what is tested.
    PLAYER_STEP(ShowAndOpenBytes(p, TaskFileBytes(grades, PlainFiller(), body)));
    QTRY_VERIFY(p.f2().isVisible());

    // The first `correct` questions right, the rest wrong.
    for (int k = 1; k <= questions; ++k) {
        const int right = (k - 1) % 4;
        PLAYER_STEP(p.ChooseAnswer(k <= correct ? right : (right + 1) % 4));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    }
    QTRY_VERIFY(p.f5().isVisible());  // no password: the gate lets it through

    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label1->text(), QString::number(questions));
    QCOMPARE(p.f5().Label2->text(), QString::number(correct));
    // With four questions each right answer is worth 25, so the percentage is a whole number
    // without a decimal separator.
    QCOMPARE(p.f5().Label3->text(), QString::number(correct * 25));
    QCOMPARE(p.f5().Panel1->text(), panel);
    QCOMPARE(p.errors, errors);
}

// -------------------------------------------------------------- review --

void PlayerResultTest::reviewListsEveryAnsweredQuestion_data()
{
    // The grid has 15 rows, one of them for titles, leaving room for 14 questions. 14 fills it
    // exactly, 15 is the first run that does not fit and 20 goes well past the end; the longer
    // runs must finish without an error and show their first 14 questions.
    QTest::addColumn<int>("questions");
    QTest::newRow("1 question") << 1;
    QTest::newRow("5 questions") << 5;
    QTest::newRow("14 questions") << 14;
    QTest::newRow("15 questions") << 15;
    QTest::newRow("20 questions") << 20;
}

void PlayerResultTest::reviewListsEveryAnsweredQuestion()
{
    QFETCH(int, questions);
    Player& p = *player_;
    const QList<TestQuestion> task = NumberedTestQuestions(questions);
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), task)));

    // Every third question unanswered, the others answered with answer k mod 4.
    QList<int> chosen;
    for (int k = 1; k <= questions; ++k) {
        // -1 stands for no answer. The others choose k % 4, one past the right answer (k - 1) % 4,
        // so every answered question is wrong and the two columns differ: question 1 has answer 0
        // right and answer 1 chosen. Swapped columns could not pass.
        chosen << (k % 3 == 0 ? -1 : k % 4);
        if (chosen.last() >= 0)
            p.Radios()[std::size_t(chosen.last())]->click();
        p.f2().Button2->click();
    }
    QTRY_VERIFY(p.f5().isVisible());

    // Nothing is on screen, nor in the widget tree, before the review is shown.
    QVERIFY(!p.f6().StringGrid1->Table());
    QVERIFY(p.f6().findChildren<QTableWidget*>().isEmpty());

    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("6"));
    QTableWidget& grid = *p.f6().StringGrid1->Table();
    QCOMPARE(grid.rowCount(), 15);
    QCOMPARE(grid.columnCount(), 2);
    QCOMPARE(Cell(0, 0), QStringLiteral("Ваш ответ"));
    QCOMPARE(Cell(0, 1), QStringLiteral("Правильный ответ"));
    // Starts at 1 to skip the titles; row r belongs to task[r - 1]. Rows past the last question
    // keep both expected texts empty, and with 15 or 20 questions the grid ends before the task
    // does.
    for (int row = 1; row < grid.rowCount(); ++row) {
        QString yours;
        QString right;
        if (row <= questions) {
            const TestQuestion& question = task[row - 1];
            // An unanswered question has an empty left cell but still shows its right answer.
            if (chosen[row - 1] >= 0)
                yours = Prefix(chosen[row - 1]) + question.answers[chosen[row - 1]];
            right = Prefix(question.correct) + question.answers[question.correct];
        }
        QCOMPARE(Cell(row, 0), yours);
        QCOMPARE(Cell(row, 1), right);
    }
    QVERIFY(p.errors.isEmpty());
}

// Editing is ruled out twice over: the table has no edit triggers, and no item carries the
// editable flag. The test then tries the usual ways into an editor and looks for the line edit one
// would create.
void PlayerResultTest::reviewCellsCannotBeEdited()
{
    Player& p = *player_;
    PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), {{QStringLiteral("Вопрос 1"),
                                                       QStringLiteral("Ответ 1")},
                                                      {QStringLiteral("Вопрос 2"),
                                                       QStringLiteral("Ответ 2")}})));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("Ответ 1")));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("не знаю")));
    QTRY_VERIFY(p.f5().isVisible());
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&p.f6()));

    QTableWidget& grid = *p.f6().StringGrid1->Table();
    QCOMPARE(grid.editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* item = grid.item(row, column);
            // Blank cells must have items too, since a cell without one could not show that its
            // editable flag is off.
            QVERIFY(item);
            QVERIFY(!(item->flags() & Qt::ItemIsEditable));
        }

    // A double click and typing on a cell leave it as it is.
    const QRect cell = grid.visualRect(grid.model()->index(2, 0));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    TypeText(grid.viewport(), QStringLiteral("xyz"));
    QTest::keyClick(grid.viewport(), Qt::Key_F2);
    QVERIFY(grid.findChildren<QLineEdit*>().isEmpty());  // no cell editor opened
    QCOMPARE(Cell(1, 0), QStringLiteral("Ответ 1"));
    QCOMPARE(Cell(1, 1), QStringLiteral("Ответ 1"));
    QCOMPARE(Cell(2, 0), QStringLiteral("не знаю"));
    QCOMPARE(Cell(2, 1), QStringLiteral("Ответ 2"));
    QVERIFY(p.errors.isEmpty());
}

// A screen reader hears "Ваш ответ" and "Правильный ответ" as the titles of
// the columns and the table as "Ошибки", whose first row is question 1,
// headed "1"; the keyboard's moves name the cells the same way. The grid's
// own cells stay as they are on screen, the header row first among them.
void PlayerResultTest::reviewGridNamesItsColumnsForScreenReaders()
{
    Player& p = *player_;
    PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), {{QStringLiteral("Вопрос 1"), QStringLiteral("Ответ 1")},
                                                      {QStringLiteral("Вопрос 2"), QStringLiteral("Ответ 2")}})));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("Ответ 1")));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("не знаю")));
    QTRY_VERIFY(p.f5().isVisible());
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&p.f6()));

    QTableWidget& grid = *p.f6().StringGrid1->Table();
    // Asks for the interface a screen reader would get, so the checks below cover the table as it
    // is announced and not the widget's own rows.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Ошибки"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), 2);
    // The grid's 15 rows less the titles, so accessible row r is grid row r + 1. Both numberings
    // are used below.
    QCOMPARE(cells->rowCount(), 14);  // the questions' rows alone
    QCOMPARE(cells->columnDescription(0), QStringLiteral("Ваш ответ"));
    QCOMPARE(cells->columnDescription(1), QStringLiteral("Правильный ответ"));
    QCOMPARE(cells->rowDescription(0), QStringLiteral("1"));
    QCOMPARE(cells->rowDescription(1), QStringLiteral("2"));

    // Walked child by child: the two titles, then each row's header and cells.
    QStringList columnHeaders;
    QStringList rowHeaders;
    QStringList cellTexts;
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        QVERIFY(child);
        // The index and the parent must lead back to the same place, since a screen reader walks
        // the tree in both directions.
        QCOMPARE(table->indexOfChild(child), i);
        QCOMPARE(child->parent(), table);
        if (child->role() == QAccessible::ColumnHeader)
            columnHeaders << child->text(QAccessible::Name);
        else if (child->role() == QAccessible::RowHeader)
            rowHeaders << child->text(QAccessible::Name);
        else if (child->role() == QAccessible::Cell)
            cellTexts << child->text(QAccessible::Name);
    }
    QCOMPARE(columnHeaders, (QStringList{QStringLiteral("Ваш ответ"), QStringLiteral("Правильный ответ")}));
    QStringList numbers;
    for (int row = 1; row <= 14; ++row)
        numbers << QString::number(row);
    QCOMPARE(rowHeaders, numbers);
    // 14 rows of two cells. The first four texts show the order: across a row first, then down.
    QCOMPARE(cellTexts.size(), 28);
    QCOMPARE(cellTexts.mid(0, 4), (QStringList{QStringLiteral("Ответ 1"), QStringLiteral("Ответ 1"),
                                               QStringLiteral("не знаю"), QStringLiteral("Ответ 2")}));

    // Row 0 is question 1, and each cell knows its titles.
    QAccessibleInterface* first = cells->cellAt(0, 0);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Ответ 1"));
    QAccessibleTableCellInterface* firstCell = first->tableCellInterface();
    QVERIFY(firstCell);
    QCOMPARE(firstCell->rowIndex(), 0);
    QCOMPARE(firstCell->columnIndex(), 0);
    QCOMPARE(firstCell->columnHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("Ваш ответ"));
    QCOMPARE(firstCell->rowHeaderCells().value(0)->text(QAccessible::Name), QStringLiteral("1"));
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("не знаю"));
    QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("Ответ 2"));
    QCOMPARE(cells->cellAt(1, 1)->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
             QStringLiteral("Правильный ответ"));
    // Valid rows are 0 to 13, so 14 is the first one past the end and must give a null interface.
    QVERIFY(!cells->cellAt(14, 0));
    // Where a title stands on screen, a screen reader finds the title.
    const QPoint titleAt = grid.viewport()->mapToGlobal(grid.visualRect(grid.model()->index(0, 1)).center());
    QCOMPARE(table->childAt(titleAt.x(), titleAt.y())->role(), QAccessible::ColumnHeader);
    const QPoint cellAt = grid.viewport()->mapToGlobal(grid.visualRect(grid.model()->index(2, 0)).center());
    QCOMPARE(table->childAt(cellAt.x(), cellAt.y())->text(QAccessible::Name), QStringLiteral("не знаю"));

    // The keyboard comes to question 1 and moves among the questions; each
    // move names the cell as the table above does.
    QList<int> focused;
    // The hook is global and holds references to locals of this test. A failed check inside it
    // leaves just the lambda.
    platform::SetAccessibleEventHook([&](QAccessibleEvent& event) {
        QCOMPARE(event.object(), &grid);
        if (event.type() == QAccessible::Focus)
            focused << event.child();
    });
    // Clears the hook on each way out, including an early return from a failed check. Being
    // declared after the list, it is destroyed first, so no event can reach a dead reference.
    const auto restore = qScopeGuard([] { platform::SetAccessibleEventHook({}); });
    QTest::keyClick(&p.f6(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&grid));
    QCOMPARE(grid.currentIndex().row(), 1);
    QTest::keyClick(&grid, Qt::Key_Up);  // the title row takes no keyboard
    QCOMPARE(grid.currentIndex().row(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    QCOMPARE(grid.currentIndex(), grid.model()->index(2, 1));
    // The Up key must add no entry: the current cell did not change.
    QCOMPARE(focused.size(), 3);  // question 1 as the table takes the keyboard, then two moves
    QCOMPARE(table->child(focused.first())->text(QAccessible::Name), QStringLiteral("Ответ 1"));
    QAccessibleInterface* last = table->child(focused.last());
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("Ответ 2"));
    // Accessible row 1 is grid row 2, the cell reached by Down and then Right.
    QCOMPARE(last->tableCellInterface()->rowIndex(), 1);
    QVERIFY(last->state().focused);

    QCOMPARE(Cell(0, 0), QStringLiteral("Ваш ответ"));
    QCOMPARE(Cell(2, 1), QStringLiteral("Ответ 2"));
    // Both headers stay hidden because the titles are drawn as ordinary cells in row 0.
    QVERIFY(!grid.horizontalHeader()->isVisible());
    QVERIFY(!grid.verticalHeader()->isVisible());
    QVERIFY(p.errors.isEmpty());
}

// Supplies main() for the test program. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(PlayerResultTest)
#include "tst_playerresult.moc"
