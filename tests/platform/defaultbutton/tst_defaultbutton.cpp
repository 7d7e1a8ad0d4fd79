// Tests of Default buttons outside dialogs: Enter and the keypad's Enter
// click the window's Default button unless it is hidden or disabled, or
// another button has the focus, and only in its own window.
#include "DefaultButton.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace platform;
using namespace platformtest;

namespace {

// A top-level window with a line edit, a Default button and another button.
struct DefaultButtonWindow {
    // The window owns the edit, both buttons and the layout through Qt's parent links, so the
    // plain pointers below are valid only as long as this struct lives.
    QWidget window;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* other;
    // Records the keys that reach the edit. An empty list after Enter means that the key was taken
    // before the edit saw it.
    KeyPressProbe editKeys;

    explicit DefaultButtonWindow(bool okHiddenAtStart = false)
    {
        edit = new QLineEdit(&window);
        ok = new QPushButton(QStringLiteral("ОК"), &window);
        other = new QPushButton(QStringLiteral("Выход"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(ok);
        layout->addWidget(other);
        edit->installEventFilter(&editKeys);
        // Hiding comes before MakeDefaultButton(), so the call meets a button that is already
        // hidden.
        if (okHiddenAtStart)
            ok->hide();
        MakeDefaultButton(ok);
    }

    // Returns true only when the window is active and the edit really has the focus. Tests check
    // the result before they send keys, since otherwise a missing click would prove nothing.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        // Activation is asynchronous, and hasFocus() is true only in the active window, so the
        // wait must come before the focus is set.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus();
        return edit->hasFocus();
    }
};

}  // namespace

class DefaultButtonTest : public QObject {
    Q_OBJECT

private slots:
    void defaultButton_enterClicks_data();
    void defaultButton_enterClicks();
    void defaultButton_hiddenLetsEnterThrough_data();
    void defaultButton_hiddenLetsEnterThrough();
    void defaultButton_hiddenFromTheStart();
    void defaultButton_disabledIsNotPressed();
    void defaultButton_focusedButtonTakesEnter_data();
    void defaultButton_focusedButtonTakesEnter();
    void defaultButton_onlyInItsOwnWindow();
};

void DefaultButtonTest::defaultButton_enterClicks_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, normally with
    // KeypadModifier. The middle row checks that Key_Enter works without the modifier too.
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void DefaultButtonTest::defaultButton_enterClicks()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    DefaultButtonWindow w;
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QSignalSpy otherClicks(w.other, &QPushButton::clicked);
    QVERIFY(w.showActive());

    QTest::keyClick(w.edit, key, modifiers);
    QCOMPARE(okClicks.size(), 1);
    QCOMPARE(otherClicks.size(), 0);
    // The key that clicked the button must not reach the edit as well.
    QVERIFY(!w.editKeys.pressed.contains(key));

    // A second press shows that the button goes on answering after its first click.
    QTest::keyClick(w.edit, key, modifiers);
    QCOMPARE(okClicks.size(), 2);
}

void DefaultButtonTest::defaultButton_hiddenLetsEnterThrough_data() { defaultButton_enterClicks_data(); }

void DefaultButtonTest::defaultButton_hiddenLetsEnterThrough()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    DefaultButtonWindow w;
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QVERIFY(w.showActive());

    // The button is hidden after it became the Default one, so its state has to be checked at each
    // key press and not just once.
    w.ok->hide();
    QTest::keyClick(w.edit, key, modifiers);
    QCOMPARE(okClicks.size(), 0);
    QCOMPARE(w.editKeys.pressed, QList<int>{key});

    w.ok->show();
    // The probe still holds the key from the hidden phase; without clearing, the last check would
    // fail.
    w.editKeys.pressed.clear();
    QTest::keyClick(w.edit, key, modifiers);
    QCOMPARE(okClicks.size(), 1);
    QVERIFY(w.editKeys.pressed.isEmpty());
}

// The password window's OK button: hidden until the password is typed.
void DefaultButtonTest::defaultButton_hiddenFromTheStart()
{
    DefaultButtonWindow w(true);
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QVERIFY(w.showActive());
    // Showing a window does not show a child that was hidden explicitly, so the button is still
    // hidden here.
    QVERIFY(!w.ok->isVisible());

    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 0);
    QCOMPARE(w.editKeys.pressed, QList<int>{Qt::Key_Return});

    w.ok->show();
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 1);
}

void DefaultButtonTest::defaultButton_disabledIsNotPressed()
{
    DefaultButtonWindow w;
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QVERIFY(w.showActive());

    w.ok->setEnabled(false);
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 0);
    // A disabled button does not swallow the key: the edit gets it, just as with a hidden button.
    QCOMPARE(w.editKeys.pressed, QList<int>{Qt::Key_Return});

    w.ok->setEnabled(true);
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 1);
}

void DefaultButtonTest::defaultButton_focusedButtonTakesEnter_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("focusOther");
    QTest::addColumn<int>("okExpected");
    QTest::addColumn<int>("otherExpected");

    QTest::newRow("Return, other focused") << Qt::Key_Return << true << 0 << 1;
    QTest::newRow("Enter, other focused") << Qt::Key_Enter << true << 0 << 1;
    // With the focus on the Default button itself, Enter must count once, not once for the focus
    // and once more for the default.
    QTest::newRow("Return, default focused") << Qt::Key_Return << false << 1 << 0;
}

void DefaultButtonTest::defaultButton_focusedButtonTakesEnter()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, focusOther);
    QFETCH(int, okExpected);
    QFETCH(int, otherExpected);

    DefaultButtonWindow w;
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QSignalSpy otherClicks(w.other, &QPushButton::clicked);
    QVERIFY(w.showActive());
    QPushButton* focused = focusOther ? w.other : w.ok;
    focused->setFocus();
    QVERIFY(focused->hasFocus());

    // The key goes to the focused button, not to the edit as in the other tests.
    QTest::keyClick(focused, key);
    QCOMPARE(okClicks.size(), okExpected);
    QCOMPARE(otherClicks.size(), otherExpected);
}

// Both windows exist at once, so an Enter handled for the whole application would show as a click
// in the wrong one. The second is shown last and is the active one at first.
void DefaultButtonTest::defaultButton_onlyInItsOwnWindow()
{
    DefaultButtonWindow first;
    DefaultButtonWindow second;
    QSignalSpy firstClicks(first.ok, &QPushButton::clicked);
    QSignalSpy secondClicks(second.ok, &QPushButton::clicked);
    QVERIFY(first.showActive());
    QVERIFY(second.showActive());

    QTest::keyClick(second.edit, Qt::Key_Return);
    QCOMPARE(secondClicks.size(), 1);
    QCOMPARE(firstClicks.size(), 0);

    // The second window is hidden to let the first become active. Its count must then stay at 1
    // while the first window's rises from 0 to 1.
    second.window.hide();
    first.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&first.window));
    first.edit->setFocus();
    QTest::keyClick(first.edit, Qt::Key_Return);
    QCOMPARE(firstClicks.size(), 1);
    QCOMPARE(secondClicks.size(), 1);
}

QTEST_MAIN(DefaultButtonTest)
#include "tst_defaultbutton.moc"
