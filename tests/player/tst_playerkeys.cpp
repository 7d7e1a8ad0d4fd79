// The player from the keyboard alone (no mouse event anywhere), the question
// before an ending that loses a student's answers, and the percentage read
// whole.
#include "PlayerHarness.h"

#include <QTableWidgetItem>

using namespace playertest;

// The rows of arrowsMoveTheChoice carry a QList<Qt::Key> through a data column, and Qt builds the
// metatype of a list from that of its element.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

const QString Password = QStringLiteral("Пароль");
// Compared in full, after the window's title and ": ", so a change of wording in the player must
// be made here too.
const QString EndQuestion = QStringLiteral("Завершить работу? Несохранённые данные будут потеряны.");

// Row 0 is not an answer row: question n stands in row n, the chosen answer in column 0 and the
// right one in column 1. A cell without an item reads as an empty string, the same as a cell with
// empty text.
QString ReviewCell(const Player& p, int row, int column)
{
    const QTableWidgetItem* item = p.f6().StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

// Each test function builds its own Player, so no window, answer or recorded question passes from
// one test or data row to the next.
class PlayerKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row. The percentages are expected with a decimal comma, which the
    // Russian locale gives whatever the machine is set to.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void testFromTheKeyboard();
    void checkFromTheKeyboard();
    void arrowsMoveTheChoice_data();
    void arrowsMoveTheChoice();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterInTheGateIsACharacter();
    void endingAsksWhenAnswersWouldBeLost_data();
    void endingAsksWhenAnswersWouldBeLost();
    void percentageReadsWhole_data();
    void percentageReadsWhole();
};

// Ctrl+O, answers by the arrow keys and Enter, the password typed, the
// result and the review reached by Tab and Enter.
void PlayerKeysTest::testFromTheKeyboard()
{
    Player p;
    // Of the three numbered questions the right answers are а, б and в in turn, so a different key
    // path is needed for each.
    PLAYER_STEP(p.OpenByKeyboard(p.Write(QStringLiteral("урок.zdn"), TestBody(Password, NumberedTestQuestions(3)))));
    QTRY_VERIFY(p.f2().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f2()));
    // The arrow steps count from the first answer, so the focus has to be there before the first
    // key is sent.
    QTRY_COMPARE(Focused(), p.f2().RadioButton1);

    // Question 1: а is right; Down chooses б, Up goes back to а.
    PLAYER_STEP(Press(Qt::Key_Down));
    QVERIFY(p.f2().RadioButton2->isChecked());
    PLAYER_STEP(Press(Qt::Key_Up));
    QVERIFY(p.f2().RadioButton1->isChecked());
    PLAYER_STEP(Press(Qt::Key_Return));
    // Label1 of the run window holds the number of the current question; Enter on a chosen answer
    // has moved it from 1 to 2.
    QCOMPARE(p.f2().Label1->text(), QStringLiteral("2"));
    // Question 2: б is right.
    PLAYER_STEP(Press(Qt::Key_Down));
    QVERIFY(p.f2().RadioButton2->isChecked());
    // The keypad's Enter is a key code of its own, so it is tried apart from Return.
    PLAYER_STEP(Press(Qt::Key_Enter, Qt::KeypadModifier));
    // Question 3: в is right; the wrong б first, then в.
    PLAYER_STEP(Press(Qt::Key_Right));
    // One Right is enough for в because the step starts at б, where question 2 left the focus; the
    // focus is not put back to а between questions.
    QVERIFY(p.f2().RadioButton3->isChecked());
    PLAYER_STEP(Press(Qt::Key_Return));

    QTRY_VERIFY(p.f4().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    QTRY_COMPARE(Focused(), p.f4().Edit1);
    PLAYER_STEP(Type(Password));
    // "ОК" shows only once the typed text is the password. From then on Enter presses the button
    // instead of adding a character, so this check has to come before the key.
    QVERIFY(p.f4().Button1->isVisible());
    PLAYER_STEP(Press(Qt::Key_Return));

    QTRY_VERIFY(p.f5().isVisible());
    // The result window reads: questions asked, right answers, percentage, mark. Here that is 3,
    // 3, 100 and 5.
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("100"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("5"));
    QVERIFY(QTest::qWaitForWindowActive(&p.f5()));
    PLAYER_STEP(TabTo(p.f5().Button2));
    PLAYER_STEP(Press(Qt::Key_Return));
    QTRY_VERIFY(p.f6().isVisible());
    // Prefix counts answers from 0 while the answer texts count from 1, so the second answer of
    // question 2 is Prefix(1) with "Ответ 2.2".
    QCOMPARE(ReviewCell(p, 1, 0), Prefix(0) + QStringLiteral("Ответ 1.1"));
    QCOMPARE(ReviewCell(p, 2, 0), Prefix(1) + QStringLiteral("Ответ 2.2"));
    QCOMPARE(ReviewCell(p, 3, 0), Prefix(2) + QStringLiteral("Ответ 3.3"));
    QCOMPARE(ReviewCell(p, 3, 1), Prefix(2) + QStringLiteral("Ответ 3.3"));
    // A run that is answered to its end has nothing left to lose, so no question may have been put
    // on the way.
    QVERIFY(p.questions.isEmpty());
}

// The run with typed answers, up to the result. The first answer is right and the second, 5 for 2
// + 2, is wrong: 1 of 2 gives 50 percent.
void PlayerKeysTest::checkFromTheKeyboard()
{
    Player p;
    PLAYER_STEP(p.OpenByKeyboard(
        p.Write(QStringLiteral("проверка.zdn"),
                CheckBody(Password, {{QStringLiteral("Столица России?"), QStringLiteral("Москва")},
                                     {QStringLiteral("2 + 2 ="), QStringLiteral("4")}}))));
    QTRY_VERIFY(p.f3().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f3()));
    QTRY_COMPARE(Focused(), p.f3().Edit1);
    PLAYER_STEP(Type(QStringLiteral("Москва")));
    PLAYER_STEP(Press(Qt::Key_Return));
    QCOMPARE(p.f3().Label1->text(), QStringLiteral("2"));
    // No step moves the focus or clears the box before this text, so the answer box must be ready
    // for question 2 as soon as Enter has taken the first answer.
    PLAYER_STEP(Type(QStringLiteral("5")));
    PLAYER_STEP(Press(Qt::Key_Return));

    QTRY_VERIFY(p.f4().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    QTRY_COMPARE(Focused(), p.f4().Edit1);
    PLAYER_STEP(Type(Password));
    PLAYER_STEP(Press(Qt::Key_Return));
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("1"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("50"));
}

void PlayerKeysTest::arrowsMoveTheChoice_data()
{
    // The keys are pressed in order from а with nothing chosen yet; chosen is the index of the
    // answer checked afterwards, 0 for а to 3 for г.
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("chosen");  // -1: none
    // Having the focus is not yet a choice: with no key pressed no answer is checked.
    QTest::newRow("no key") << QList<Qt::Key>{} << -1;
    QTest::newRow("Down from а") << QList<Qt::Key>{Qt::Key_Down} << 1;
    QTest::newRow("Right from а") << QList<Qt::Key>{Qt::Key_Right} << 1;
    QTest::newRow("Up from а round to г") << QList<Qt::Key>{Qt::Key_Up} << 3;
    QTest::newRow("Left from а round to г") << QList<Qt::Key>{Qt::Key_Left} << 3;
    // The choice goes 1, 2, 3 and then from the last answer round to 0, so а ends up chosen and
    // not merely focused.
    QTest::newRow("four Downs round to а")
        << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 0;
    QTest::newRow("Down, Down, Up") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
}

// The arrows choose, as a click does: the review shows the answer chosen.
void PlayerKeysTest::arrowsMoveTheChoice()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, chosen);
    Player p;
    // One question and no password: a single Enter then leads straight to the result, without the
    // gate.
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(1))));
    QVERIFY(QTest::qWaitForWindowActive(&p.f2()));
    QTRY_COMPARE(Focused(), p.f2().RadioButton1);
    for (const Qt::Key key : keys)
        PLAYER_STEP(Press(key));
    // All four are looked at, so a second answer left checked fails as well; with -1 every one
    // must be clear.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(p.Radios()[std::size_t(i)]->isChecked(), i == chosen);
    if (chosen >= 0)
        QCOMPARE(Focused(), p.Radios()[std::size_t(chosen)]);
    // Enter goes on even when no answer is chosen; the question then counts as unanswered.
    PLAYER_STEP(Press(Qt::Key_Return));
    QTRY_VERIFY(p.f5().isVisible());
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QTRY_VERIFY(p.f6().isVisible());
    // For chosen 3 the cell reads Prefix(3) with "Ответ 1.4"; for -1 it is empty.
    QCOMPARE(ReviewCell(p, 1, 0),
             chosen < 0 ? QString() : Prefix(chosen) + QStringLiteral("Ответ 1.%1").arg(chosen + 1));
}

namespace {
// The window whose button is pressed. The namespace is closed before the metatype declaration
// below because Q_DECLARE_METATYPE has to stand at global scope.
enum class Place { TestRun, CheckRun, Result, Review };
}
Q_DECLARE_METATYPE(Place)

void PlayerKeysTest::enterPressesFocusedButton_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("button");
    // Holds the number of the window left on show: 4 for the gate, 5 for the result, 6 for the
    // review.
    QTest::addColumn<QString>("visibleAfter");  // "" once the program has ended
    // The test run has a password and the check run has none, so the same button leads to the gate
    // here and straight to the result there.
    QTest::newRow("test run: Следующий") << Place::TestRun << "Следующий" << "4";
    QTest::newRow("test run: Выход") << Place::TestRun << "Выход" << "";
    QTest::newRow("check run: Следующий") << Place::CheckRun << "Следующий" << "5";
    QTest::newRow("check run: Выход") << Place::CheckRun << "Выход" << "";
    QTest::newRow("result: Ошибки") << Place::Result << "Ошибки" << "6";
    QTest::newRow("result: Выход") << Place::Result << "Выход" << "";
    QTest::newRow("review: Выход") << Place::Review << "Выход" << "";
}

// Enter on a focused button presses it, in every window with buttons.
void PlayerKeysTest::enterPressesFocusedButton()
{
    QFETCH(Place, place);
    QFETCH(QString, button);
    QFETCH(QString, visibleAfter);
    Player p;
    QWidget* window = nullptr;
    switch (place) {
    case Place::TestRun:
        // With a single question "Следующий" ends the run at once, so one press is enough to see
        // where it leads.
        PLAYER_STEP(p.StartTest(TestBody(Password, NumberedTestQuestions(1))));
        window = &p.f2();
        break;
    case Place::CheckRun:
        PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), {{QStringLiteral("Вопрос"), QStringLiteral("Ответ")}})));
        window = &p.f3();
        break;
    // Both places start from a run whose only question is passed with an empty box; the review is
    // one click beyond the result.
    case Place::Result:
    case Place::Review:
        PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), {{QStringLiteral("Вопрос"), QStringLiteral("Ответ")}})));
        QTest::mouseClick(p.f3().Button1, Qt::LeftButton);
        QTRY_VERIFY(p.f5().isVisible());
        window = &p.f5();
        if (place == Place::Review) {
            QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
            QTRY_VERIFY(p.f6().isVisible());
            window = &p.f6();
        }
        break;
    }
    QVERIFY(QTest::qWaitForWindowActive(window));
    PLAYER_STEP(PressWithEnter(window, button));
    QTRY_COMPARE(p.VisibleWindows(), visibleAfter);
    // The program has ended exactly when no window is left on show.
    QCOMPARE(p.program->Ended(), visibleAfter.isEmpty());
    // Nothing was answered in the run windows, and a finished run has nothing to lose, so even
    // "Выход" ends the program without asking.
    QVERIFY(p.questions.isEmpty());
}

// Enter in the gate's box is a character of the password until "ОК" shows.
void PlayerKeysTest::enterInTheGateIsACharacter()
{
    Player p;
    // A password of two letters, so that а, Enter, б differs from it by the Enter alone.
    PLAYER_STEP(p.ReachGate(QStringLiteral("аб")));
    QTRY_COMPARE(Focused(), p.f4().Edit1);
    PLAYER_STEP(Type(QStringLiteral("а")));
    PLAYER_STEP(Press(Qt::Key_Return));
    PLAYER_STEP(Type(QStringLiteral("б")));
    // Three characters are masked, so Enter was taken as the second one. The text is therefore not
    // the password, and "ОК" stays hidden.
    QCOMPARE(p.f4().Edit1->text(), QStringLiteral("***"));
    QVERIFY(!p.f4().Button1->isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
}

namespace {
// How far the run has got: Chosen is an answer to question 1 not yet handed in, Scored is that
// answer handed in with question 2 on show.
enum class Work { Nothing, Chosen, Scored };
enum class End { ExitButton, CloseBox };
}
Q_DECLARE_METATYPE(Work)
Q_DECLARE_METATYPE(End)

void PlayerKeysTest::endingAsksWhenAnswersWouldBeLost_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<Work>("work");
    QTest::addColumn<End>("end");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    // Six rows for each kind of run, twelve in all. Where no question is expected the answer
    // column has no effect and is simply true.
    for (const bool check : {false, true}) {
        const char* run = check ? "check" : "test";
        QTest::addRow("%s, nothing answered, Выход", run) << check << Work::Nothing << End::ExitButton << true << false;
        QTest::addRow("%s, nothing answered, close box", run) << check << Work::Nothing << End::CloseBox << true << false;
        QTest::addRow("%s, answer given, Выход, Да", run) << check << Work::Chosen << End::ExitButton << true << true;
        QTest::addRow("%s, answer given, Выход, Нет", run) << check << Work::Chosen << End::ExitButton << false << true;
        QTest::addRow("%s, question scored, close box, Да", run) << check << Work::Scored << End::CloseBox << true << true;
        QTest::addRow("%s, question scored, close box, Нет", run) << check << Work::Scored << End::CloseBox << false << true;
    }
}

void PlayerKeysTest::endingAsksWhenAnswersWouldBeLost()
{
    QFETCH(bool, check);
    QFETCH(Work, work);
    QFETCH(End, end);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    Player p;
    // Set before any step that can make a window ask, since the question is answered while the
    // closing call is still running.
    p.questionAnswer = answer;
    QWidget* window = nullptr;
    QPushButton* exit = nullptr;
    QPushButton* next = nullptr;
    if (check) {
        // Two questions, so that after the first is scored the run is still unfinished and has
        // something to lose.
        PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), {{QStringLiteral("В1"), QStringLiteral("О1")},
                                                       {QStringLiteral("В2"), QStringLiteral("О2")}})));
        // The buttons are the other way round in the two windows: here Button1 goes on and Button2
        // ends, in the test window Button1 ends and Button2 goes on.
        window = &p.f3(), exit = p.f3().Button2, next = p.f3().Button1;
        if (work != Work::Nothing)
            TypeText(p.f3().Edit1, QStringLiteral("О1"));
    } else {
        PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(2))));
        window = &p.f2(), exit = p.f2().Button1, next = p.f2().Button2;
        if (work != Work::Nothing)
            PLAYER_STEP(p.ChooseAnswer(0));
    }
    if (work == Work::Scored)
        QTest::mouseClick(next, Qt::LeftButton);
    QLabel* number = check ? p.f3().Label1 : p.f2().Label1;
    const QString position = number->text();

    // Both ways of ending must ask alike; close() sends the window the same close event as its
    // close box does.
    if (end == End::ExitButton)
        QTest::mouseClick(exit, Qt::LeftButton);
    else
        window->close();

    const QString title = check ? QStringLiteral("Проверочная работа") : QStringLiteral("Тест");
    // The whole list is compared, so a question put twice fails as well as one not put.
    QCOMPARE(p.questions, asked ? QStringList{title + QStringLiteral(": ") + EndQuestion} : QStringList{});
    // The run goes on only if the question was put and answered with "Нет".
    const bool ended = !asked || answer;
    QCOMPARE(p.program->Ended(), ended);
    QCOMPARE(p.VisibleWindows(), ended ? QString() : QString::number(check ? 3 : 2));
    if (!ended) {
        // "Нет" leaves everything as it was.
        QCOMPARE(number->text(), position);
        if (work == Work::Chosen)
            QVERIFY(check ? p.f3().Edit1->text() == QStringLiteral("О1") : p.f2().RadioButton1->isChecked());
        // The run is finished to show that the kept answer still counts. After Chosen it takes two
        // clicks, one for each question; after Scored only question 2 is left. Either way question
        // 2 gets no answer and the score is 1.
        QTest::mouseClick(next, Qt::LeftButton);
        if (work == Work::Chosen)
            QTest::mouseClick(next, Qt::LeftButton);
        QTRY_VERIFY(p.f5().isVisible());
        QCOMPARE(p.f5().Label2->text(), QStringLiteral("1"));
    }
}

void PlayerKeysTest::percentageReadsWhole_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("shown");
    // The text has fifteen significant digits: 2 of 3 gives two before the comma and thirteen
    // after it.
    QTest::newRow("two of three") << 3 << 2 << "66,6666666666667";
    QTest::newRow("one of seven") << 7 << 1 << "14,2857142857143";
    QTest::newRow("one of 225") << 225 << 1 << "0,444444444444444";
    QTest::newRow("one of 300000") << 300000 << 1 << "0,000333333333333333";
    // Below 0.0001 the number turns to exponent form, while the row above, at about 0.00033, is
    // still written out with its zeros.
    QTest::newRow("one of 3000000") << 3000000 << 1 << "3,33333333333333e-05";
}

// The whole percentage text is on show, inside the window, before "%".
void PlayerKeysTest::percentageReadsWhole()
{
    QFETCH(int, questions);
    QFETCH(int, correct);
    QFETCH(QString, shown);
    Player p;
    player::TForm5& result = p.f5();
    // The outcome is written straight into the window, so a count of 3000000 questions needs no
    // run of that length.
    result.WriteRunOutcome(player::RunOutcome(questions, correct));
    // No file is opened here, so these lines are given a text by hand and the positions are
    // measured with them filled.
    for (platform::HiddenLabel* line : {&result.Label12, &result.Label11, &result.Label10, &result.Label9, &result.Label8})
        line->Caption = QStringLiteral("000 - 5");
    result.show();
    QVERIFY(QTest::qWaitForWindowExposed(&result));
    QCOMPARE(result.Label3->text(), shown);
    const QRect label = result.Label3->geometry();
    // A label narrower than its text would cut it while text() still returned the whole, so the
    // width is measured in the label's own font.
    QVERIFY2(label.width() >= result.Label3->fontMetrics().horizontalAdvance(shown),
             qPrintable(QStringLiteral("%1 < %2").arg(label.width())
                            .arg(result.Label3->fontMetrics().horizontalAdvance(shown))));
    QVERIFY(result.rect().contains(label));
    // Strict order from left to right: percentage, Label4 with its "%", then the mark; touching
    // edges pass, overlapping ones fail.
    QVERIFY(label.right() < result.Label4->geometry().left());
    QVERIFY(result.Label4->geometry().right() < result.Panel1->geometry().left());
}

QTEST_MAIN(PlayerKeysTest)
#include "tst_playerkeys.moc"
