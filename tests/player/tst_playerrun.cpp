// Tests of the two runs: the multiple-choice test (TForm2) and the knowledge
// check with typed answers (TForm3), question by question up to the gate or
// the result, with the review rows each run leaves.
#include "PlayerHarness.h"

using namespace playertest;

// Plays the multiple-choice run and the typed-answer run as a user would, one question at a time,
// and checks what each step shows and what the whole run leaves behind. A run starts from a task
// body, goes through answer and Next for each question, and ends at the password gate or the
// result window, where the counts, the percentage and the grade are read. Most tests then open the
// review grid, whose row k must match question k. A fresh Player for each data row keeps the runs
// apart.
class PlayerRunTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testRunGoesQuestionByQuestion_data();
    void testRunGoesQuestionByQuestion();
    void testAnswerScoring_data();
    void testAnswerScoring();
    void testRunResultUnderCommaLocale();
    void testOfMoreThan225QuestionsRunsToItsEnd();

    void checkRunGoesQuestionByQuestion_data();
    void checkRunGoesQuestionByQuestion();
    void checkAnswersCompareExactly_data();
    void checkAnswersCompareExactly();
    void checkRunEnd_data();
    void checkRunEnd();

private:
    // Presses "Следующий" of the shown run window, by the button or by Enter.
    void PressNext(QWidget* window, QPushButton* next, QWidget* keyTarget, bool useEnter);
    // Unlike a plain text lookup, this makes a cell without an item visible as a text of its own,
    // so comparing with an empty string also proves that the item exists.
    QString Cell(int row, int column) const;

    std::unique_ptr<Player> player_;
};

// Runs before each data row. The default locale belongs to the process, so it is set back to C for
// the row that follows a comma-locale one.
void PlayerRunTest::init()
{
    player_ = std::make_unique<Player>();
    QLocale::setDefault(QLocale::c());
}

void PlayerRunTest::cleanup() { player_.reset(); }

// Both ways must advance the run alike. keyTarget is the widget that receives Enter: the window
// itself in the test run, the answer box in the check run. It is not used for the mouse click.
void PlayerRunTest::PressNext(QWidget* window, QPushButton* next, QWidget* keyTarget, bool useEnter)
{
    if (!useEnter) {
        QTest::mouseClick(next, Qt::LeftButton);
        return;
    }
    // The key is sent once the window is active. A failure here returns from the helper alone, so
    // callers wrap it in PLAYER_STEP.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(keyTarget, Qt::Key_Return);
}

QString PlayerRunTest::Cell(int row, int column) const
{
    const QTableWidgetItem* item = player_->f6().StringGrid1->item(row, column);
    return item ? item->text() : QStringLiteral("<no item>");
}

// ------------------------------------------------------------------ test --

void PlayerRunTest::testRunGoesQuestionByQuestion_data()
{
    QTest::addColumn<bool>("useEnter");
    QTest::newRow("Следующий") << false;
    QTest::newRow("Enter") << true;
}

void PlayerRunTest::testRunGoesQuestionByQuestion()
{
    QFETCH(bool, useEnter);
    Player& p = *player_;
    const QList<TestQuestion> questions{
        {QStringLiteral("Столица России?"),
         {QStringLiteral("Москва"), QStringLiteral("Париж"), QStringLiteral("Лондон"),
          QStringLiteral("Рим")},
         0},
        {QStringLiteral("Сколько будет 2 + 2?"),
         {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("22")},
         1},
        {QStringLiteral("Какого цвета небо?"),
         {QStringLiteral("красное"), QStringLiteral("зелёное"), QStringLiteral("синее"),
          QStringLiteral("жёлтое")},
         2}};
    PLAYER_STEP(p.StartTest(TestBody(QStringLiteral("Abc"), questions)));
    QTRY_VERIFY(p.f2().RadioButton1->isVisible());

    // Answer 3 to the second question is wrong, as answer 1 is marked there. -1 means pressing
    // Next with nothing chosen, which must still move the run on.
    const QList<int> choices{0, 3, -1};  // right, wrong, none
    for (int step = 0; step < questions.size(); ++step) {
        const TestQuestion& question = questions[step];
        QCOMPARE(p.f2().Label1->text(), QString::number(step + 1));
        QCOMPARE(p.f2().StaticText1->text(), question.text);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(p.Radios()[std::size_t(i)]->text(), Prefix(i) + question.answers[i]);
            // The buttons are reused from question to question, so the previous choice has to be
            // cleared. A leftover one would count as an answer to a question the user skipped.
            QVERIFY2(!p.Radios()[std::size_t(i)]->isChecked(), "an answer is already chosen");
        }
        if (choices[step] >= 0)
            PLAYER_STEP(p.ChooseAnswer(choices[step]));
        PLAYER_STEP(PressNext(&p.f2(), p.f2().Button2, &p.f2(), useEnter));
    }

    QVERIFY(p.f4().isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
    // The outcome is already in the result window while the gate still covers it: one right answer
    // of three, cut to 15 significant digits.
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("1"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("33.3333333333333"));

    // Through the gate to the review.
    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    TypeText(p.f4().Edit1, QStringLiteral("Abc"));
    // The button is checked after the right password has been typed and before it is pressed,
    // since the click needs it on screen.
    QVERIFY(p.f4().Button1->isVisible());
    QTest::mouseClick(p.f4().Button1, Qt::LeftButton);
    QVERIFY(p.f5().isVisible());
    // 33.3 lies between the default bounds 30 and 50.
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("2"));
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QVERIFY(p.f6().isVisible());
    QCOMPARE(Cell(1, 0), QStringLiteral("а) Москва"));
    QCOMPARE(Cell(1, 1), QStringLiteral("а) Москва"));
    QCOMPARE(Cell(2, 0), QStringLiteral("г) 22"));
    QCOMPARE(Cell(2, 1), QStringLiteral("б) 4"));
    // The skipped question has an empty cell, not a missing one, next to its right answer. Row 4
    // has no question behind it and is blank in both columns.
    QCOMPARE(Cell(3, 0), QString());
    QCOMPARE(Cell(3, 1), QStringLiteral("в) синее"));
    QCOMPARE(Cell(4, 0), QString());
    QCOMPARE(Cell(4, 1), QString());
    QVERIFY(p.errors.isEmpty());
}

void PlayerRunTest::testAnswerScoring_data()
{
    // Each row plays a single question. The clicks are made in order before Next, so two of them
    // stand for a change of mind, and the two cell columns give the expected review row.
    QTest::addColumn<QStringList>("answerLines");
    QTest::addColumn<QString>("correctLine");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("correctCount");
    QTest::addColumn<QString>("chosenCell");
    QTest::addColumn<QString>("correctCell");

    const QStringList rivers{QStringLiteral("а) Волга"), QStringLiteral("б) Нил"),
                             QStringLiteral("в) Амазонка"), QStringLiteral("г) Дунай")};
    const QString label = Cp(taskfile::CorrectAnswerLabel);

    QTest::newRow("right answer")
        << rivers << CorrectLine(1) << QList<int>{1} << "1" << rivers[1] << rivers[1];
    QTest::newRow("right answer г")
        << rivers << CorrectLine(3) << QList<int>{3} << "1" << rivers[3] << rivers[3];
    QTest::newRow("wrong answer")
        << rivers << CorrectLine(1) << QList<int>{2} << "0" << rivers[2] << rivers[1];
    QTest::newRow("no answer")
        << rivers << CorrectLine(1) << QList<int>{} << "0" << QString() << rivers[1];
    // The choice standing when Next is pressed is the one that counts; the earlier click leaves no
    // trace in the count or the review.
    QTest::newRow("changed to the right one")
        << rivers << CorrectLine(3) << QList<int>{0, 3} << "1" << rivers[3] << rivers[3];
    QTest::newRow("changed away from the right one")
        << rivers << CorrectLine(3) << QList<int>{3, 0} << "0" << rivers[0] << rivers[3];
    // Whatever follows the letter on the marking line is ignored, and the review takes its text
    // from the answer line.
    QTest::newRow("text after the letter")
        << rivers << CorrectLine(2) + QStringLiteral("Амазонка") << QList<int>{2} << "1"
        << rivers[2] << rivers[2];
    // The Latin letter looks like the Cyrillic one but is a different character, so it marks no
    // answer. The question cannot be scored as right and its right-answer cell stays empty.
    QTest::newRow("latin a as letter, а chosen")
        << rivers << label + QStringLiteral("a) ") << QList<int>{0} << "0" << rivers[0] << QString();
    // Neither a choice nor a marked answer exists here, so both cells are empty. The two empties
    // must not be taken for a match: the count stays 0.
    QTest::newRow("latin a as letter, no answer")
        << rivers << label + QStringLiteral("a) ") << QList<int>{} << "0" << QString() << QString();
    // The line stops where the letter would stand, so reading the letter must cope with nothing
    // being there.
    QTest::newRow("18 characters, а chosen")
        << rivers << label << QList<int>{0} << "0" << rivers[0] << QString();
    // Shorter even than the label. It must be handled like a line without a letter, with no error
    // reported.
    QTest::newRow("shorter line, no answer")
        << rivers << QStringLiteral("Правильный") << QList<int>{} << "0" << QString() << QString();

    // The button's position names the letter, whatever its caption says.
    const QStringList reversed{rivers[3], rivers[2], rivers[1], rivers[0]};
    // The first button reads "г) Дунай", yet it is the one the letter а marks, so choosing it is
    // right. In the next row the fourth button bears the caption "а) Волга" and is wrong.
    QTest::newRow("letter by position, first button")
        << reversed << CorrectLine(0) << QList<int>{0} << "1" << rivers[3] << rivers[3];
    QTest::newRow("letter by position, caption а)")
        << reversed << CorrectLine(0) << QList<int>{3} << "0" << rivers[0] << rivers[3];

    // Two answers with the same caption are still two answers: the one in
    // the marked position is right, its twin is wrong, though both review
    // cells then read alike.
    const QStringList twins{rivers[0], rivers[1], rivers[1], rivers[3]};
    // The marked twin is button 1 and the chosen one button 2. Scoring by comparing captions would
    // count this as right; comparing positions gives 0.
    QTest::newRow("twin captions, second twin chosen, first marked")
        << twins << CorrectLine(1) << QList<int>{2} << "0" << rivers[1] << rivers[1];
    QTest::newRow("twin captions, first twin chosen, first marked")
        << twins << CorrectLine(1) << QList<int>{1} << "1" << rivers[1] << rivers[1];
    QTest::newRow("twin captions, first twin chosen, second marked")
        << twins << CorrectLine(2) << QList<int>{1} << "0" << rivers[1] << rivers[1];
    QTest::newRow("twin captions, second twin chosen, second marked")
        << twins << CorrectLine(2) << QList<int>{2} << "1" << rivers[1] << rivers[1];
    const QStringList sameFour{rivers[2], rivers[2], rivers[2], rivers[2]};
    QTest::newRow("four same captions, г marked, а chosen")
        << sameFour << CorrectLine(3) << QList<int>{0} << "0" << rivers[2] << rivers[2];
    // Passes under either way of comparing, so it is the row before it, with а chosen, that shows
    // the position decides.
    QTest::newRow("four same captions, г marked, г chosen")
        << sameFour << CorrectLine(3) << QList<int>{3} << "1" << rivers[2] << rivers[2];
}

void PlayerRunTest::testAnswerScoring()
{
    QFETCH(QStringList, answerLines);
    QFETCH(QString, correctLine);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, correctCount);
    QFETCH(QString, chosenCell);
    QFETCH(QString, correctCell);
    Player& p = *player_;
    // The body is put together line by line because the rows need marking lines and repeated
    // captions in exact form. The order is marker, password, question, four answers, marking line.
    PLAYER_STEP(p.StartTest(QStringList{TestMarker(), NoPassword(),
                                        QStringLiteral("Самая длинная река?")}
                            + answerLines + QStringList{correctLine}));
    QTRY_VERIFY(p.f2().RadioButton1->isVisible());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(p.Radios()[std::size_t(i)]->text(), answerLines[i]);

    for (int answer : clicks)
        PLAYER_STEP(p.ChooseAnswer(answer));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);

    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("1"));
    QCOMPARE(p.f5().Label2->text(), correctCount);
    // A single question leaves two possible percentages, 100 and 0.
    QCOMPARE(p.f5().Label3->text(), correctCount == "1" ? QStringLiteral("100") : QStringLiteral("0"));
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QVERIFY(p.f6().isVisible());
    QCOMPARE(Cell(1, 0), chosenCell);
    QCOMPARE(Cell(1, 1), correctCell);
    QVERIFY(p.errors.isEmpty());
}

// Set before the run starts, the comma locale covers both ends: the percentage is written as text
// with a comma, and the grading must read that text back to arrive at "3".
void PlayerRunTest::testRunResultUnderCommaLocale()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Player& p = *player_;
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(3))));
    // Questions 1 and 3 right (answers а and в), question 2 wrong.
    PLAYER_STEP(p.ChooseAnswer(0));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    // Question 2 has its right answer at position 1, so choosing 0 again is wrong and leaves 2 of
    // 3.
    PLAYER_STEP(p.ChooseAnswer(0));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    PLAYER_STEP(p.ChooseAnswer(2));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);

    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("66,6666666666667"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("3"));
    QVERIFY(p.errors.isEmpty());
}

void PlayerRunTest::testOfMoreThan225QuestionsRunsToItsEnd()
{
    Player& p = *player_;
    // A run this long must number and show each question correctly and count them all, so the
    // texts are checked at every step and a run that stalls or skips fails at the question where
    // it happens.
    const int count = 230;
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(count))));

    // Even questions right, odd questions wrong.
    for (int k = 1; k <= count; ++k) {
        QCOMPARE(p.f2().Label1->text(), QString::number(k));
        QCOMPARE(p.f2().StaticText1->text(), QStringLiteral("Вопрос %1").arg(k));
        const int correct = (k - 1) % 4;
        // The right position is (k - 1) % 4 and odd questions take the next one round. For k = 4
        // button 3 is clicked and is right; for k = 5 the right one is 0 and button 1 is clicked.
        // Half of 230 gives 115 right and 50 percent.
        p.Radios()[std::size_t(k % 2 == 0 ? correct : (correct + 1) % 4)]->click();
        // click() triggers the button directly without sending mouse events, which suits the many
        // repetitions here.
        p.f2().Button2->click();
    }

    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("230"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("115"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("50"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("3"));
    QVERIFY(p.errors.isEmpty());
}

// ----------------------------------------------------------------- check --

void PlayerRunTest::checkRunGoesQuestionByQuestion_data()
{
    QTest::addColumn<bool>("useEnter");
    QTest::newRow("Следующий") << false;
    QTest::newRow("Enter in the answer box") << true;
}

void PlayerRunTest::checkRunGoesQuestionByQuestion()
{
    QFETCH(bool, useEnter);
    Player& p = *player_;
    const QList<CheckQuestion> questions{
        {QStringLiteral("Столица Франции?"), QStringLiteral("Париж")},
        {QStringLiteral("Столица Италии?"), QStringLiteral("Рим")},
        {QStringLiteral("Столица Японии?"), QStringLiteral("Токио")}};
    PLAYER_STEP(p.StartCheck(CheckBody(QStringLiteral("Секрет123"), questions)));

    // The second answer is wrong on purpose: 2 of 3 then makes 66.6666666666667 percent and,
    // between 50 and 70, the grade "3".
    const QStringList typed{QStringLiteral("Париж"), QStringLiteral("Мадрид"),
                            QStringLiteral("Токио")};
    const QStringList signs{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("+")};
    for (int step = 0; step < questions.size(); ++step) {
        QCOMPARE(p.f3().Label1->text(), QString::number(step + 1));
        QCOMPARE(p.f3().StaticText1->text(), questions[step].text);
        // The answer box must be emptied for each question, or the new text would be added to the
        // previous answer.
        QCOMPARE(p.f3().Edit1->text(), QString());
        TypeText(p.f3().Edit1, typed[step]);
        QCOMPARE(p.f3().Edit1->text(), typed[step]);
        PLAYER_STEP(PressNext(&p.f3(), p.f3().Button1, p.f3().Edit1, useEnter));
        // Read after Next, so the sign belongs to the question just answered, although the window
        // may already show the following one.
        QCOMPARE(p.f3().Label4.Caption, signs[step]);
    }

    // The task has a password: the gate waits for it.
    QVERIFY(p.f4().isVisible());
    // Gives the event loop time to run, so a gate that opened by itself would be caught here and
    // not pass merely because it had not yet had its turn.
    QTest::qWait(50);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("66.6666666666667"));

    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    TypeText(p.f4().Edit1, QStringLiteral("Секрет123"));
    QVERIFY(p.f4().Button1->isVisible());
    QTest::mouseClick(p.f4().Button1, Qt::LeftButton);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("3"));
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("6"));
    for (int row = 1; row <= 3; ++row) {
        // The typed text is shown even where it was wrong: row 2 has "Мадрид" beside "Рим".
        QCOMPARE(Cell(row, 0), typed[row - 1]);
        QCOMPARE(Cell(row, 1), questions[row - 1].expected);
    }
    QCOMPARE(Cell(4, 0), QString());
    QVERIFY(p.errors.isEmpty());
}

// An answer is right when it equals the expected text character for character: no trimming, no
// case folding and no treating ё as е. A space at the end is enough for a "-" on either side.
void PlayerRunTest::checkAnswersCompareExactly_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sign");

    QTest::newRow("same text") << QStringLiteral("Москва") << QStringLiteral("Москва") << "+";
    QTest::newRow("trailing space typed") << QStringLiteral("Москва") << QStringLiteral("Москва ")
                                          << "-";
    QTest::newRow("trailing space expected") << QStringLiteral("Рим ") << QStringLiteral("Рим")
                                             << "-";
    QTest::newRow("small letter") << QStringLiteral("Москва") << QStringLiteral("москва") << "-";
    QTest::newRow("latin case") << QStringLiteral("Pi") << QStringLiteral("PI") << "-";
    QTest::newRow("ё for е") << QStringLiteral("ёж") << QStringLiteral("еж") << "-";
    QTest::newRow("two words") << QStringLiteral("Лев Толстой") << QStringLiteral("Лев Толстой")
                               << "+";
    // Pressing Next on an empty box counts as a wrong answer, and the review then shows an empty
    // left cell.
    QTest::newRow("nothing typed") << QStringLiteral("Ответ") << QString() << "-";
}

void PlayerRunTest::checkAnswersCompareExactly()
{
    QFETCH(QString, expected);
    QFETCH(QString, typed);
    QFETCH(QString, sign);
    Player& p = *player_;
    // The expected text passes through the loaded task, so the row with a space at its end also
    // checks that the space is kept on the way.
    PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), {{QStringLiteral("Вопрос"), expected}})));

    PLAYER_STEP(p.AnswerCheck(typed));
    QCOMPARE(p.f3().Label4.Caption, sign);
    QTRY_VERIFY(p.f5().isVisible());
    // With a single question the count must agree with the sign.
    QCOMPARE(p.f5().Label2->text(), sign == "+" ? QStringLiteral("1") : QStringLiteral("0"));
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    // Both texts reach the review unchanged, including spaces at the end.
    QCOMPARE(Cell(1, 0), typed);
    QCOMPARE(Cell(1, 1), expected);
}

void PlayerRunTest::checkRunEnd_data()
{
    // Three ways for a run to end: a real password keeps the gate up, the no-password marker lets
    // the gate pass on its own, and an empty password line skips it.
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("gateWaits");
    QTest::newRow("password") << QStringLiteral("Секрет123") << true;
    QTest::newRow("no-password marker") << NoPassword() << false;
    QTest::newRow("no password line") << QString() << false;
}

void PlayerRunTest::checkRunEnd()
{
    QFETCH(QString, password);
    QFETCH(bool, gateWaits);
    Player& p = *player_;
    const QStringList body = CheckBody(password, {{QStringLiteral("Вопрос 1"), QStringLiteral("да")},
                                                  {QStringLiteral("Вопрос 2"), QStringLiteral("нет")}});
    if (!password.isEmpty()) {
        PLAYER_STEP(p.StartCheck(body));
    } else {
        // An empty line never reaches the task lines from a file, so the loaded
        // task is put together by hand and handed to the kind dispatch.
        PLAYER_STEP(p.LoadByHand(body));
        QCOMPARE(p.VisibleWindows(), QStringLiteral("3"));
    }
    QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("Вопрос 1"));

    // The same word answers both questions, so the first gives "+" and the second "-", and the
    // outcome is 1 of 2 whichever way the run ends.
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("да")));
    QCOMPARE(p.f3().Label4.Caption, QStringLiteral("+"));
    QCOMPARE(p.f3().StaticText1->text(), QStringLiteral("Вопрос 2"));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("да")));
    QCOMPARE(p.f3().Label4.Caption, QStringLiteral("-"));
    // The run window must be gone after the last answer in all three cases, before the choice
    // between gate and result matters.
    QVERIFY(!p.f3().isVisible());

    if (gateWaits) {
        // Checked at once and again after a pause, because a gate that closes itself would still
        // be visible at the first look.
        QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
        QTest::qWait(100);
        QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
    } else if (password.isEmpty()) {
        // Straight to the result, the gate never shown.
        QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    } else {
        // The gate lets the result through by itself.
        QTRY_COMPARE(p.VisibleWindows(), QStringLiteral("5"));
    }
    // The counts and the percentage are the same in the three cases, since they are written when
    // the run ends and do not wait for the gate.
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("1"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("50"));
    // The grade is compared where the result window has come up. Behind a waiting gate it has not
    // been shown, and showing it is what starts the grading.
    if (!gateWaits)
        QCOMPARE(p.f5().Panel1->text(), QStringLiteral("3"));
    QVERIFY(p.errors.isEmpty());
}

// Supplies main(); the .moc include that follows goes with the Q_OBJECT class defined in this
// source file.
QTEST_MAIN(PlayerRunTest)
#include "tst_playerrun.moc"
