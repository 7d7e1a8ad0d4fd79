// Tests of the note under a text box: where it stands and when it goes.
#include "BoxNote.h"
#include "Encoding.h"

#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace platform;

class BoxNoteTest : public QObject {
    Q_OBJECT

private slots:
    void boxNote_underTheBoxUntilTheFocusLeaves();
};

// The note stands under its box, over the controls below it, and goes when
// the focus leaves the box; it outlasts the key release that follows.
void BoxNoteTest::boxNote_underTheBoxUntilTheFocusLeaves()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    box->setValidator(new Cp1251Validator(box));
    auto* below = new QPushButton(QStringLiteral("Ниже"), &window);
    layout->addWidget(box);
    layout->addWidget(below);
    layout->addStretch();
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("π"), Qt::NoModifier);
    QCOMPARE(box->text(), QString());
    const BoxNote* note = window.findChild<BoxNote*>();
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("символ «π» нельзя записать в кодировке Windows-1251"));
    QCOMPARE(note->geometry().top(), box->geometry().bottom() + 1);
    QVERIFY(note->geometry().intersects(below->geometry()));
    QVERIFY(window.childAt(note->geometry().center()) != note);  // a click goes through
    QTest::keyClick(box, Qt::Key_A);
    QVERIFY(note->isVisible());
    QCOMPARE(box->text(), QStringLiteral("a"));

    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(below->hasFocus());
    QVERIFY(!note->isVisible());
    QCOMPARE(window.findChildren<BoxNote*>().size(), 1);
}

QTEST_MAIN(BoxNoteTest)
#include "tst_boxnote.moc"
