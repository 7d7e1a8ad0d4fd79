// The editor from the keyboard alone (no mouse event anywhere), its task
// run in the player the same way, and the question before an ending that
// would lose a teacher's work.
#include "EditorHarness.h"

#include <QTableWidgetItem>

using namespace editortest;
using playertest::Focused;
using playertest::Press;
using playertest::TabTo;
using playertest::Type;

Q_DECLARE_METATYPE(Qt::Key)

namespace {
const QString EndQuestion = QStringLiteral("Завершить работу? Несохранённые данные будут потеряны.");
const QString Password = QStringLiteral("Пароль");

#define EDITOR_STEP PLAYER_STEP

// Fills the shown test slot from the keyboard: question, then each answer
// and its mark with Tab, and last the mark of `correct` pressed with
// `markKey` (pressing it hides the other marks from the Tab order).
void TypeTestSlot(editor::TForm4& form, const QString& question, const QStringList& answers,
                  int correct, Qt::Key markKey)
{
    // The caller must bring the slot on show with the focus already in its question box; from
    // there the function moves by Tab alone. A failed check returns only from this helper, so
    // callers wrap it in EDITOR_STEP.
    QCOMPARE(Focused(), form.Memo1);
    Type(question);
    // Box and mark alternate in the Tab order, so filling the four answers takes eight presses of
    // Tab and passes every mark without pressing it.
    for (int i = 0; i < 4; ++i) {
        EDITOR_STEP(Press(Qt::Key_Tab));
        QCOMPARE(Focused(), form.AnswerBoxes()[std::size_t(i)]);
        Type(answers[i]);
        EDITOR_STEP(Press(Qt::Key_Tab));
        QCOMPARE(Focused(), form.MarkPanels()[std::size_t(i)]);
    }
    // The loop ends on the fourth mark, so for any other correct answer the focus has to travel on
    // to it first.
    EDITOR_STEP(TabTo(form.MarkPanels()[std::size_t(correct)]));
    EDITOR_STEP(Press(markKey));
    // Looks at the stored mark and not just at the panel, in the slot that is on show at the
    // moment.
    QVERIFY(form.Marks[std::size_t(form.CurrentSlot)][std::size_t(correct)]);
}
// "Готово" of an authoring window, then "Готово" of the criteria window,
// with Tab and Enter; a task with `password` asks for it again, which is
// typed and "ОК" pressed; the save dialog answers `path`.
void SaveByKeyboard(Editor& e, QPushButton* done, const QString& path, const QString& password = QString())
{
    EDITOR_STEP(TabTo(done));
    EDITOR_STEP(Press(Qt::Key_Return));
    QTRY_VERIFY(e.f7().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&e.f7()));
    // Set only now, but still before the Enter on Button1 that makes the save dialog ask for it.
    e.dialogAnswer = path;
    EDITOR_STEP(TabTo(e.f7().Button1));
    EDITOR_STEP(Press(Qt::Key_Return));
    editor::TForm12& again = *e.program->Form12;
    // Without a password the save is complete at once and the confirmation window must not appear.
    // With one, the program ends only after the password has been repeated.
    if (password.isEmpty()) {
        QVERIFY(!again.isVisible());
        QVERIFY(e.program->Ended());
        return;
    }
    QTRY_VERIFY(again.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&again));
    // The focus may arrive a little after the window becomes active, so it is waited for; typing
    // earlier could lose characters.
    QTRY_COMPARE(Focused(), again.Edit1);
    EDITOR_STEP(Type(password));
    EDITOR_STEP(TabTo(again.Button1));
    EDITOR_STEP(Press(Qt::Key_Return));
    QVERIFY(e.program->Ended());
}
}  // namespace

// There is no shared editor here: each test creates its own as a local, and the tests that go on
// to the player close the editor first by ending a block. The helpers above and the functions
// Reach and WindowOf below take that editor as an argument.
class EditorKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so that none of them depends on the
    // language settings of the machine.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void testFromTheKeyboardToThePlayer();
    void checkFromTheKeyboardToThePlayer();
    void marksAnswerSpaceAndEnter_data();
    void marksAnswerSpaceAndEnter();
    void menusFromTheKeyboard_data();
    void menusFromTheKeyboard();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterInThePasswordWindowIsACharacter();
    void endingAsksWhenWorkWouldBeLost_data();
    void endingAsksWhenWorkWouldBeLost();
    void backAsksBeforeQuestionsAreLost_data();
    void backAsksBeforeQuestionsAreLost();
};

// A three-question test with marks and a password, written without a
// mouse, then run in the player the same way.
void EditorKeysTest::testFromTheKeyboardToThePlayer()
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("клавиатура-тест.zdn"));
    // A file left by an earlier run would let the check for its existence pass although nothing
    // was saved.
    QFile::remove(path);
    {
        // The editor lives only in this block, so it is gone before the player is created. The
        // task is therefore written to the temporary folder and not to a path asked of the editor.
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
        QTRY_COMPARE(Focused(), e.f1().Edit1);
        EDITOR_STEP(Type(Password));
        EDITOR_STEP(TabTo(e.f1().Panel1));
        EDITOR_STEP(Press(Qt::Key_Return));
        QTRY_VERIFY(e.f4().isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&e.f4()));
        QTRY_COMPARE(Focused(), e.f4().Memo1);

        // For each question, the key that presses the mark and the index of the correct answer: а,
        // б and г. Both keys get their turn, and the answers given in the player below must follow
        // the same indexes.
        const QList<std::pair<Qt::Key, int>> marks{{Qt::Key_Space, 0}, {Qt::Key_Return, 1}, {Qt::Key_Space, 3}};
        for (int q = 0; q < 3; ++q) {
            const QString n = QString::number(q + 1);
            EDITOR_STEP(TypeTestSlot(e.f4(), QStringLiteral("Вопрос ") + n,
                                     {QStringLiteral("а") + n, QStringLiteral("б") + n,
                                      QStringLiteral("в") + n, QStringLiteral("г") + n},
                                     marks[q].second, marks[q].first));
            // The last question is not followed by "Следующий", so "Готово" is pressed with the
            // third slot, a whole question, on show.
            if (q < 2) {
                EDITOR_STEP(TabTo(e.f4().Button3));  // "Следующий"
                EDITOR_STEP(Press(Qt::Key_Return));
                QCOMPARE(e.f4().Label2->text(), QString::number(q + 2));
            }
        }
        EDITOR_STEP(SaveByKeyboard(e, e.f4().Button6, path, Password));
        // Saving is no loss of work, so the question before an ending must not have come up.
        QVERIFY(e.questions.isEmpty());
        QVERIFY(e.errors.isEmpty());
    }
    QVERIFY(QFile::exists(path));

    playertest::Player p;
    EDITOR_STEP(p.OpenByKeyboard(path));
    QTRY_VERIFY(p.f2().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f2()));
    QTRY_COMPARE(Focused(), p.f2().RadioButton1);
    // The slot held only "а1"; the letter and bracket in front are added by the player.
    QCOMPARE(p.f2().RadioButton1->text(), QStringLiteral("а) а1"));
    EDITOR_STEP(Press(Qt::Key_Space));  // а
    EDITOR_STEP(Press(Qt::Key_Return));
    EDITOR_STEP(Press(Qt::Key_Down));   // б
    EDITOR_STEP(Press(Qt::Key_Return));
    // Two presses are enough to reach the fourth answer because the arrows go on from б, which the
    // question before was answered with.
    EDITOR_STEP(Press(Qt::Key_Down));   // в
    EDITOR_STEP(Press(Qt::Key_Down));   // г
    EDITOR_STEP(Press(Qt::Key_Return));
    QTRY_VERIFY(p.f4().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    QTRY_COMPARE(Focused(), p.f4().Edit1);
    EDITOR_STEP(Type(Password));
    // In this window of the player Enter confirms the password, whereas in the editor's password
    // window it is typed as a character.
    EDITOR_STEP(Press(Qt::Key_Return));
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("100"));
    QFile::remove(path);
}

void EditorKeysTest::checkFromTheKeyboardToThePlayer()
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("клавиатура-проверка.zdn"));
    QFile::remove(path);
    {
        Editor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
        EDITOR_STEP(TabTo(e.f1().Panel2));
        EDITOR_STEP(Press(Qt::Key_Return));
        QTRY_VERIFY(e.f5().isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&e.f5()));
        QTRY_COMPARE(Focused(), e.f5().Memo1);
        // No password is typed in the main window this time, so the save ends without a
        // confirmation and the player goes from the last answer straight to the result.
        for (const auto& [question, answer] : {std::pair{QStringLiteral("Столица России?"), QStringLiteral("Москва")},
                                               std::pair{QStringLiteral("2 + 2 ="), QStringLiteral("4")}}) {
            EDITOR_STEP(Type(question));
            EDITOR_STEP(Press(Qt::Key_Tab));
            QCOMPARE(Focused(), e.f5().Edit1);
            // Selects whatever the answer box already shows, so that the typed answer replaces it
            // and is not added to it.
            EDITOR_STEP(Press(Qt::Key_A, Qt::ControlModifier));
            EDITOR_STEP(Type(answer));
            EDITOR_STEP(Press(Qt::Key_Return));  // "Следующий", the Default button
            // Pressing "Следующий" has to bring the focus back to the question box, since the next
            // round starts typing there.
            QTRY_COMPARE(Focused(), e.f5().Memo1);
        }
        // The third slot stays empty: the check ends after two questions.
        EDITOR_STEP(SaveByKeyboard(e, e.f5().Button6, path));
    }

    playertest::Player p;
    EDITOR_STEP(p.OpenByKeyboard(path));
    QTRY_VERIFY(p.f3().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f3()));
    QTRY_COMPARE(Focused(), p.f3().Edit1);
    EDITOR_STEP(Type(QStringLiteral("Москва")));
    EDITOR_STEP(Press(Qt::Key_Return));
    EDITOR_STEP(Type(QStringLiteral("4")));
    EDITOR_STEP(Press(Qt::Key_Return));
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QFile::remove(path);
}

void EditorKeysTest::marksAnswerSpaceAndEnter_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<Qt::Key>("key");
    // Four marks with three keys each make twelve rows. Return and the keypad's Enter are
    // different keys to Qt, so each needs rows of its own.
    for (int mark = 0; mark < 4; ++mark)
        for (const auto& [name, key] : {std::pair{"Space", Qt::Key_Space}, std::pair{"Return", Qt::Key_Return},
                                        std::pair{"Enter", Qt::Key_Enter}})
            QTest::addRow("mark %d, %s", mark + 1, name) << mark << key;
}

// Each mark follows its answer box in the Tab order, takes the focus and
// answers the key as its click does: the first press marks its answer and
// hides the other marks, the second shows them all again.
void EditorKeysTest::marksAnswerSpaceAndEnter()
{
    QFETCH(int, mark);
    QFETCH(Qt::Key, key);
    Editor e;
    Editor::Click(e.f1().Panel1);
    QVERIFY(QTest::qWaitForWindowActive(&e.f4()));
    QTRY_COMPARE(Focused(), e.f4().Memo1);
    // Two presses of Tab for every answer up to the wanted one: for mark 2, the third, the focus
    // moves six times and ends on its panel.
    for (int i = 0; i <= mark; ++i) {
        EDITOR_STEP(Press(Qt::Key_Tab));
        QCOMPARE(Focused(), e.f4().AnswerBoxes()[std::size_t(i)]);
        EDITOR_STEP(Press(Qt::Key_Tab));
        QCOMPARE(Focused(), e.f4().MarkPanels()[std::size_t(i)]);
    }
    QPushButton* panel = e.f4().MarkPanels()[std::size_t(mark)];
    QCOMPARE(panel->accessibleName(), QStringLiteral("+"));
    // A real keypad Enter carries the keypad modifier, so the simulated one does too.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    EDITOR_STEP(Press(key, modifiers));
    for (int i = 0; i < 4; ++i) {
        // The first slot has index 1 in Marks, the same number as its label shows, while the
        // answers within a slot count from 0.
        QCOMPARE(e.f4().Marks[1][std::size_t(i)], i == mark);
        QCOMPARE(e.f4().MarkPanels()[std::size_t(i)]->isVisible(), i == mark);
    }
    // Enter could also have set off the window's default button; the number still being 1 shows
    // that the focused mark took the key.
    QCOMPARE(e.f4().Label2->text(), QStringLiteral("1"));  // "Следующий" was not pressed
    QCOMPARE(Focused(), panel);
    EDITOR_STEP(Press(key, modifiers));
    for (QPushButton* each : e.f4().MarkPanels())
        QVERIFY(each->isVisible());
    // The second press only brings the other panels back; the answer stays marked.
    QVERIFY(e.f4().Marks[1][std::size_t(mark)]);
    // After the last mark come the buttons, in the order they had.
    EDITOR_STEP(TabTo(e.f4().MarkPanels()[3]));
    EDITOR_STEP(Press(Qt::Key_Tab));
    QCOMPARE(Focused(), e.f4().Button2);
}

void EditorKeysTest::menusFromTheKeyboard_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("visibleAfter");
    QTest::newRow("F1: Помощь") << QList<Qt::Key>{Qt::Key_F1} << "3";
    // F10 opens the first menu and Right moves to the one beside it, where Return takes the first
    // item. With one Down in between, as in the next row, it takes the second.
    QTest::newRow("F10, Right, Return: О программе")
        << QList<Qt::Key>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return} << "2";
    QTest::newRow("F10, Right, Down, Return: Помощь")
        << QList<Qt::Key>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << "3";
    QTest::newRow("F10, Escape: nothing") << QList<Qt::Key>{Qt::Key_F10, Qt::Key_Escape} << "1";
}

void EditorKeysTest::menusFromTheKeyboard()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, visibleAfter);
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
    QCOMPARE(e.f1().N1->title(), QStringLiteral("&Файл"));
    QCOMPARE(e.f1().N6->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(e.f1().N5->shortcut(), QKeySequence(Qt::Key_F1));
    for (const Qt::Key key : keys) {
        // Looked up anew for every key, because an open menu is a popup that takes the keys in
        // place of the window, and each key may open or close one.
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : nullptr;
        if (target)
            QTest::keyClick(target, key);
        else
            EDITOR_STEP(Press(key));
        // The menu must be open before the next key is sent, or that key would go to the main
        // window.
        if (key == Qt::Key_F10)
            QTRY_COMPARE(QApplication::activePopupWidget(), e.f1().N1);
    }
    QTRY_COMPARE(e.VisibleWindows(), visibleAfter);
    // Whether an item was chosen or Escape pressed, no menu may be left open.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

namespace {
// The order matters: WindowOf uses the value as an index into its table of window numbers, so a
// new place needs an entry at the same position there.
enum class Place { Main, About, Help, TestAuthoring, CheckAuthoring, Criteria, LineEditor };
}
Q_DECLARE_METATYPE(Place)

// Shows the window of `place` the way a teacher reaches it.
static void Reach(Editor& e, Place place)
{
    switch (place) {
    case Place::Main:
        break;
    case Place::About:
        e.f1().N4->trigger();
        break;
    case Place::Help:
        e.f1().N5->trigger();
        break;
    case Place::TestAuthoring:
        Editor::Click(e.f1().Panel1);
        break;
    case Place::CheckAuthoring:
        Editor::Click(e.f1().Panel2);
        break;
    // The criteria window opens only from a whole question, so one is filled in on the way. As a
    // result the editor holds typed work when it gets there, which matters to a test about unsaved
    // changes.
    case Place::Criteria:
        Editor::Click(e.f1().Panel1);
        CompleteTestQuestion(e.f4());
        Editor::Click(e.f4().Button6);
        break;
    case Place::LineEditor: {
        const QString path = e.Path(QStringLiteral("урок.zdn"));
        // The file is written without a password, so opening it leads directly to the line editor
        // and not to the password window.
        playertest::WriteTaskFile(path, playertest::CheckBody(NoPassword(), {{QStringLiteral("В"), QStringLiteral("О")}}));
        e.dialogAnswer = path;
        e.f1().N6->trigger();
        break;
    }
    }
}

static QWidget* WindowOf(Editor& e, Place place)
{
    // Window numbers in the order of Place. The last two are not in rising order: Criteria is
    // window 7 and LineEditor window 6.
    const std::array<int, 7> numbers{1, 2, 3, 4, 5, 7, 6};
    return e.Window(numbers[std::size_t(place)]);
}

void EditorKeysTest::enterPressesFocusedButton_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("visibleAfter");  // "" once the program has ended
    // Each row names a place, the caption of a button in it and the windows that must be on show
    // afterwards. "Выход" and the buttons that save end the program, so their rows expect no
    // window at all.
    QTest::newRow("main: Тест") << Place::Main << "Тест" << "4";
    QTest::newRow("main: Проверочная работа") << Place::Main << "Проверочная работа" << "5";
    QTest::newRow("about: Назад") << Place::About << "Назад" << "1";
    QTest::newRow("help: Назад") << Place::Help << "Назад" << "1";
    QTest::newRow("test: Назад") << Place::TestAuthoring << "Назад" << "1";
    QTest::newRow("test: Готово") << Place::TestAuthoring << "Готово" << "7";
    QTest::newRow("test: Выход") << Place::TestAuthoring << "Выход" << "";
    QTest::newRow("check: Назад") << Place::CheckAuthoring << "Назад" << "1";
    QTest::newRow("check: Готово") << Place::CheckAuthoring << "Готово" << "7";
    QTest::newRow("check: Выход") << Place::CheckAuthoring << "Выход" << "";
    QTest::newRow("criteria: Готово") << Place::Criteria << "Готово" << "";
    QTest::newRow("lines: Выход") << Place::LineEditor << "Выход" << "";
    QTest::newRow("lines: Сохранить изменения") << Place::LineEditor << "Сохранить изменения" << "";
}

// Enter on a focused button presses it, in every window with buttons.
void EditorKeysTest::enterPressesFocusedButton()
{
    QFETCH(Place, place);
    QFETCH(QString, button);
    QFETCH(QString, visibleAfter);
    Editor e;
    EDITOR_STEP(Reach(e, place));
    QWidget* window = WindowOf(e, place);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The criteria window saves: its save dialog answers with a file.
    e.dialogAnswer = place == Place::Criteria ? e.Path(QStringLiteral("новый.zdn")) : e.dialogAnswer;
    // "Готово" goes on from a whole question only.
    if (place == Place::TestAuthoring && button == QStringLiteral("Готово"))
        CompleteTestQuestion(e.f4());
    // The button is found by its caption, so the captions in the data rows must match the windows'
    // texts exactly.
    EDITOR_STEP(playertest::PressWithEnter(window, button));
    QTRY_COMPARE(e.VisibleWindows(), visibleAfter);
    // An empty list of windows and an ended program must go together; either one without the other
    // fails.
    QCOMPARE(e.program->Ended(), visibleAfter.isEmpty());
    if (place == Place::Criteria)
        QVERIFY(QFile::exists(e.Path(QStringLiteral("новый.zdn"))));
    // Nothing is asked here even by "Выход", since the authoring windows and the line editor are
    // left untouched in those rows.
    QVERIFY(e.questions.isEmpty());
    QVERIFY(e.errors.isEmpty());
}

// Enter in the password window's box is a character of the password.
void EditorKeysTest::enterInThePasswordWindowIsACharacter()
{
    Editor e;
    const QString path = e.Path(QStringLiteral("защита.zdn"));
    // The password has two letters and the keys below are those letters with Enter between them.
    // If Enter were dropped, the box would hold the right password and the button would appear.
    playertest::WriteTaskFile(path, playertest::CheckBody(QStringLiteral("аб"), {{QStringLiteral("В"), QStringLiteral("О")}}));
    e.dialogAnswer = path;
    e.f1().N6->trigger();
    QTRY_VERIFY(e.f8().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
    QTRY_COMPARE(Focused(), e.f8().Edit1);
    EDITOR_STEP(Type(QStringLiteral("а")));
    EDITOR_STEP(Press(Qt::Key_Return));
    EDITOR_STEP(Type(QStringLiteral("б")));
    // Waits several times as long as the check takes to come round, so that a button wrongly
    // brought up would be on show by now.
    QTest::qWait(50);  // the window's 10 ms check
    // One star for each character: а, Enter and б make three.
    QCOMPARE(e.f8().Edit1->text(), QStringLiteral("***"));
    QVERIFY(!e.f8().Button1->isVisible());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
}

namespace {
// Mark is done only in the test window and Row only in the line editor, so the data rows must pair
// them with a fitting place. For the criteria window the change is made in the authoring window
// before it.
enum class Change { None, Question, Answer, Mark, Row, NextAlone };
enum class End { ExitButton, CloseBox, FileExit };
}
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(End)

void EditorKeysTest::endingAsksWhenWorkWouldBeLost_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<Change>("change");
    QTest::addColumn<End>("end");
    // The answer is what the program gets if it asks, true for "Да"; asked says whether it may ask
    // at all. In rows where it must not, the answer has no effect on what is expected.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::newRow("main, Файл / Выход") << Place::Main << Change::None << End::FileExit << true << false;
    QTest::newRow("test, untouched, Выход") << Place::TestAuthoring << Change::None << End::ExitButton << true << false;
    QTest::newRow("test, untouched, close box") << Place::TestAuthoring << Change::None << End::CloseBox << true << false;
    // Moving to the next slot is not work, so this ends without a question just as an untouched
    // window does.
    QTest::newRow("test, Следующий alone, Выход") << Place::TestAuthoring << Change::NextAlone << End::ExitButton << true << false;
    QTest::newRow("check, Следующий alone, close box") << Place::CheckAuthoring << Change::NextAlone << End::CloseBox << true << false;
    QTest::newRow("test, question typed, Выход, Да") << Place::TestAuthoring << Change::Question << End::ExitButton << true << true;
    QTest::newRow("test, question typed, Выход, Нет") << Place::TestAuthoring << Change::Question << End::ExitButton << false << true;
    QTest::newRow("test, answer typed, close box, Нет") << Place::TestAuthoring << Change::Answer << End::CloseBox << false << true;
    QTest::newRow("test, mark set, close box, Да") << Place::TestAuthoring << Change::Mark << End::CloseBox << true << true;
    QTest::newRow("check, untouched, Выход") << Place::CheckAuthoring << Change::None << End::ExitButton << true << false;
    QTest::newRow("check, answer typed, Выход, Нет") << Place::CheckAuthoring << Change::Answer << End::ExitButton << false << true;
    QTest::newRow("check, question typed, close box, Да") << Place::CheckAuthoring << Change::Question << End::CloseBox << true << true;
    QTest::newRow("criteria, untouched check, close box") << Place::Criteria << Change::None << End::CloseBox << true << false;
    QTest::newRow("criteria, question typed, close box, Нет") << Place::Criteria << Change::Question << End::CloseBox << false << true;
    QTest::newRow("criteria, mark set, close box, Да") << Place::Criteria << Change::Mark << End::CloseBox << true << true;
    QTest::newRow("lines, untouched, Выход") << Place::LineEditor << Change::None << End::ExitButton << true << false;
    QTest::newRow("lines, row changed, Выход, Нет") << Place::LineEditor << Change::Row << End::ExitButton << false << true;
    QTest::newRow("lines, row changed, close box, Да") << Place::LineEditor << Change::Row << End::CloseBox << true << true;
}

void EditorKeysTest::endingAsksWhenWorkWouldBeLost()
{
    QFETCH(Place, place);
    QFETCH(Change, change);
    QFETCH(End, end);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    Editor e;
    e.questionAnswer = answer;
    // The criteria window is reached from the test authoring window, changed
    // there, or untouched from the knowledge check's, whose untouched slot
    // is a whole question, as the test's is not.
    const bool criteria = place == Place::Criteria;
    // From here on, place names the authoring window that leads to the criteria window, and the
    // flag remembers where the test is going. Reach is never called with Criteria here, because it
    // would type a question itself and no row could then be untouched.
    if (criteria)
        place = change == Change::None ? Place::CheckAuthoring : Place::TestAuthoring;
    EDITOR_STEP(Reach(e, place));
    QWidget* window = WindowOf(e, place);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));

    QString expectedText;  // what "Нет" must leave on show
    switch (change) {
    case Change::None:
        break;
    case Change::Question: {
        editor::TMemo* memo = place == Place::TestAuthoring ? e.f4().Memo1 : e.f5().Memo1;
        TypeText(memo, QStringLiteral("Вопрос"));
        // Read back from the box and not taken from the literal, so the later comparison holds for
        // whatever the box shows after typing.
        expectedText = memo->Text();
        break;
    }
    case Change::Answer: {
        QLineEdit* box = place == Place::TestAuthoring ? e.f4().Edit2 : e.f5().Edit1;
        TypeText(box, QStringLiteral("Ответ"));
        expectedText = box->text();
        break;
    }
    case Change::Mark:
        Editor::Click(e.f4().Panel3);
        break;
    case Change::NextAlone:  // the next slot brought on show is no change of the teacher's
        Editor::Click(place == Place::TestAuthoring ? e.f4().Button3 : e.f5().Button3);
        break;
    case Change::Row:
        e.f6().Memo1->setFocus();
        TypeText(e.f6().Memo1, QStringLiteral("1"));
        // The line editor's change is typed into its first row, so that row is the one to be
        // compared after "Нет".
        expectedText = e.f6().Row(0);
        break;
    }

    // A test question must be whole before "Готово" goes on, so the rest is filled in now. This
    // has to leave an already typed question text as it is, because expectedText was taken before
    // and is compared after "Нет".
    if (criteria) {
        if (place == Place::TestAuthoring)
            CompleteTestQuestion(e.f4());
        Editor::Click(place == Place::TestAuthoring ? e.f4().Button6 : e.f5().Button6);
        // The window that ends is now the criteria window: its title must begin the question, and
        // its visibility is what is checked at the end.
        window = &e.f7();
        QTRY_VERIFY(window->isVisible());
    }

    // Stays null in a window that has no button of this caption, which is an error only for the
    // rows that want to press it.
    QPushButton* exit = nullptr;
    for (QPushButton* candidate : window->findChildren<QPushButton*>())
        if (candidate->text() == QStringLiteral("Выход"))
            exit = candidate;
    switch (end) {
    case End::ExitButton:
        QVERIFY(exit);
        Editor::Click(exit);
        break;
    case End::CloseBox:
        window->close();
        break;
    case End::FileExit:
        e.f1().N2->trigger();
        break;
    }

    // At most one question may come up, and it must be recorded under the title of the window that
    // was being closed.
    QCOMPARE(e.questions, asked ? QStringList{window->windowTitle() + QStringLiteral(": ") + EndQuestion}
                                : QStringList{});
    // The program goes on in one case only, when it asked and was told "Нет". It must then have
    // the window still on show; in all other cases both are gone.
    const bool ended = !asked || answer;
    QCOMPARE(e.program->Ended(), ended);
    QCOMPARE(window->isVisible(), !ended);
    if (ended)
        return;
    // "Нет" leaves everything as it was.
    switch (change) {
    case Change::Question:
        QCOMPARE((place == Place::TestAuthoring ? e.f4().Memo1 : e.f5().Memo1)->Text(), expectedText);
        break;
    case Change::Answer:
        QCOMPARE((place == Place::TestAuthoring ? e.f4().Edit2 : e.f5().Edit1)->text(), expectedText);
        break;
    case Change::Row:
        QCOMPARE(e.f6().Row(0), expectedText);
        break;
    default:
        break;
    }
    // From here on any further question is answered with "Да", so none can hold up the editor
    // while it is being destroyed.
    e.questionAnswer = true;
}

void EditorKeysTest::backAsksBeforeQuestionsAreLost_data()
{
    QTest::addColumn<bool>("test");    // the test authoring window, else the knowledge check's
    QTest::addColumn<QString>("work");  // what the teacher did before "Назад"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("answer");  // "Да"
    // Nine rows for each window and one more for the test window, since a knowledge check has no
    // marks: nineteen in all.
    for (const bool test : {true, false}) {
        const char* window = test ? "test" : "check";
        // The answer becomes part of the row's name only where a question is expected. This also
        // keeps the two rows of the same work apart, as in "test, question typed, Да" and "test,
        // question typed, Нет".
        const auto row = [&](const char* work, bool asked, bool answer) {
            QTest::addRow("%s, %s%s", window, work, asked ? (answer ? ", Да" : ", Нет") : "")
                << test << QString::fromLatin1(work) << asked << answer;
        };
        row("nothing", false, true);
        row("Следующий alone", false, true);
        // Unlike an ending, which asks about a typed answer, "Назад" does not, because the box
        // still shows it when the window is opened again. Once "Следующий" has stored the answer
        // in a slot, as in "answer stored", it would be lost and the question is due.
        row("answer typed", false, true);  // the answer box keeps it
        row("question typed and deleted", false, true);
        row("question typed", true, true);
        row("question typed", true, false);
        row("question stored", true, true);
        row("answer stored", true, false);
        row("imported", true, false);
        if (test)
            row("mark", true, true);
    }
}

// "Назад" leads to a new start of the window, which empties every slot: it
// asks first when that would lose what was typed since the window was shown.
void EditorKeysTest::backAsksBeforeQuestionsAreLost()
{
    QFETCH(bool, test);
    QFETCH(QString, work);
    QFETCH(bool, asked);
    QFETCH(bool, answer);
    Editor e;
    e.questionAnswer = answer;
    if (work == QLatin1String("imported")) {
        // As if every question had been typed in.
        const QString path = e.Path(QStringLiteral("вопросы.txt"));
        const QString text = test ? QStringLiteral("Сколько будет 2 + 2?\nа) 3\n*б) 4\nв) 5\nг) 22\n")
                                  : QStringLiteral("Самая большая планета?\nОтвет: Юпитер\n");
        QVERIFY(playertest::WriteBytes(path, text.toUtf8()));
        e.dialogAnswer = path;
        // A successful import opens the authoring window by itself, so no panel is pressed on this
        // path.
        e.f1().N7->trigger();
    } else {
        Editor::Click(test ? e.f1().Panel1 : e.f1().Panel2);
    }
    // The two windows have their own widgets for the same purpose, so they are picked here once
    // and the rest of the test need not care which window it has. The slot number, for one, is
    // Label2 in the test window and Label3 in the other.
    QWidget* window = test ? static_cast<QWidget*>(&e.f4()) : &e.f5();
    editor::TMemo* memo = test ? e.f4().Memo1 : e.f5().Memo1;
    QLineEdit* answerBox = test ? e.f4().Edit1 : e.f5().Edit1;
    QPushButton* next = test ? e.f4().Button3 : e.f5().Button3;
    QPushButton* back = test ? e.f4().Button2 : e.f5().Button2;
    QLabel* number = test ? e.f4().Label2 : e.f5().Label3;
    QVERIFY(QTest::qWaitForWindowActive(window));
    // For an opened window this is the prompt, but after an import it is the imported question.
    // The comparison with it further down is therefore only fit for rows that did not import; the
    // imported row is answered "Нет" and returns before it.
    const QString placeholder = memo->Text();

    if (work == QStringLiteral("Следующий alone")) {
        Editor::Click(next);
    } else if (work == QLatin1String("answer typed")) {
        TypeAnswer(answerBox, QStringLiteral("Ответ один"));
    } else if (work == QLatin1String("question typed and deleted")) {
        TypeQuestion(memo, QStringLiteral("Вопрос"));
        // Typing an empty text clears the box again. What counts is the state left behind, not
        // that keys were pressed.
        TypeQuestion(memo, QString());
    } else if (work.startsWith(QLatin1String("question"))) {
        // This prefix also fits "question typed and deleted", so the branch for that must stay
        // ahead of this one.
        TypeQuestion(memo, QStringLiteral("Вопрос один"));
        if (work.endsWith(QLatin1String("stored")))
            Editor::Click(next);
    } else if (work == QLatin1String("answer stored")) {
        TypeAnswer(answerBox, QStringLiteral("Ответ один"));
        Editor::Click(next);
    } else if (work == QLatin1String("mark")) {
        Editor::Click(e.f4().Panel2);
    }
    // Taken after the work and before "Назад", so these are the values that "Нет" has to preserve,
    // including slot number 2 where the work was stored.
    const QString shownQuestion = memo->Text();
    const QString shownAnswer = answerBox->text();
    const QString shownNumber = number->text();

    Editor::Click(back);
    const QString question = window->windowTitle()
                           + QStringLiteral(": Вернуться в главное окно? Введённые вопросы будут потеряны.");
    // The title in front shows which window asked, and the text differs from the one used before
    // an ending.
    QCOMPARE(e.questions, asked ? QStringList{question} : QStringList());
    if (asked && !answer) {
        // "Нет" leaves everything as it was.
        QCOMPARE(e.VisibleWindows(), QString::number(test ? 4 : 5));
        QCOMPARE(memo->Text(), shownQuestion);
        QCOMPARE(answerBox->text(), shownAnswer);
        QCOMPARE(number->text(), shownNumber);
        // "Выход" would lose the same.
        Editor::Click(test ? e.f4().Button1 : e.f5().Button1);
        // The answer is still "Нет", so the second question is refused as well and the program
        // must keep running.
        QCOMPARE(e.questions.size(), 2);
        QCOMPARE(e.questions.last(), window->windowTitle() + QStringLiteral(": ") + EndQuestion);
        QVERIFY(!e.program->Ended());
        return;
    }
    // Reached when nothing was asked or the answer was "Да": the main window is back and, unlike
    // after "Выход", the program runs on.
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());

    // The window starts anew; its answer boxes keep what they showed.
    Editor::Click(test ? e.f1().Panel1 : e.f1().Panel2);
    QCOMPARE(e.VisibleWindows(), QString::number(test ? 4 : 5));
    QCOMPARE(memo->Text(), placeholder);
    // After "question stored" the window was left on slot 2, so showing 1 proves a new start.
    QCOMPARE(number->text(), QStringLiteral("1"));
    QCOMPARE(answerBox->text(), shownAnswer);
    // Opening the window again must not have asked anything further.
    QCOMPARE(e.questions.size(), asked ? 1 : 0);
    QVERIFY(e.errors.isEmpty());
}

QTEST_MAIN(EditorKeysTest)
#include "tst_editorkeys.moc"
