// Tests of the keyboard state: a key is down while its press is handled and
// while it is held, and up once released.
#include "KeyState.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QLineEdit>

using namespace platform;
using namespace platformtest;

// TrackKeyState has to run before the first key event, and IsKeyDown then answers for one key at a
// time. One test asks from inside the handling of a press, the other between separate press and
// release events.
class KeyStateTest : public QObject {
    Q_OBJECT

private slots:
    void keyState_insideKeyPress_data();
    void keyState_insideKeyPress();
    void keyState_heldUntilReleased();
};

void KeyStateTest::keyState_insideKeyPress_data()
{
    QTest::addColumn<Qt::Key>("pressed");
    QTest::addColumn<Qt::Key>("asked");
    QTest::addColumn<bool>("down");

    // The rows pair the key that is pressed with the key asked about, so a state that merely said
    // "some key is down" would fail on A against Backspace.
    QTest::newRow("Backspace, asked Backspace") << Qt::Key_Backspace << Qt::Key_Backspace << true;
    QTest::newRow("A, asked Backspace") << Qt::Key_A << Qt::Key_Backspace << false;
    QTest::newRow("Escape, asked Escape") << Qt::Key_Escape << Qt::Key_Escape << true;
    QTest::newRow("Escape, asked Backspace") << Qt::Key_Escape << Qt::Key_Backspace << false;
}

void KeyStateTest::keyState_insideKeyPress()
{
    QFETCH(Qt::Key, pressed);
    QFETCH(Qt::Key, asked);
    QFETCH(bool, down);

    TrackKeyState();
    QLineEdit edit(QStringLiteral("ответ"));
    KeyPressProbe probe;
    QList<bool> seenDown;
    // This runs from the event filter, while the press is still being delivered. keyClick sends
    // the release afterwards, so asking after it returns could only see the key up.
    probe.onPress = [&](const QKeyEvent&) { seenDown << IsKeyDown(asked); };
    edit.installEventFilter(&probe);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::keyClick(&edit, pressed);
    QCOMPARE(probe.pressed, QList<int>{pressed});
    QCOMPARE(seenDown, QList<bool>{down});
    QVERIFY(!IsKeyDown(asked));
    QVERIFY(!IsKeyDown(pressed));
}

void KeyStateTest::keyState_heldUntilReleased()
{
    TrackKeyState();
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QVERIFY(!IsKeyDown(Qt::Key_Backspace));
    QTest::keyPress(&edit, Qt::Key_Backspace);
    QVERIFY(IsKeyDown(Qt::Key_Backspace));
    QVERIFY(!IsKeyDown(Qt::Key_Escape));
    // Two keys overlap here, and releasing Backspace first must leave Escape down. A state that
    // remembered only the latest key would lose Backspace at this press.
    QTest::keyPress(&edit, Qt::Key_Escape);
    QVERIFY(IsKeyDown(Qt::Key_Backspace));
    QVERIFY(IsKeyDown(Qt::Key_Escape));
    QTest::keyRelease(&edit, Qt::Key_Backspace);
    QVERIFY(!IsKeyDown(Qt::Key_Backspace));
    QVERIFY(IsKeyDown(Qt::Key_Escape));
    QTest::keyRelease(&edit, Qt::Key_Escape);
    QVERIFY(!IsKeyDown(Qt::Key_Escape));
}

QTEST_MAIN(KeyStateTest)
#include "tst_keystate.moc"
