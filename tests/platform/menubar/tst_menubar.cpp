// Tests of the menu bar: its menus reached from the keyboard.
#include "MenuBar.h"

#include <QtTest>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

using namespace platform;

class MenuBarTest : public QObject {
    Q_OBJECT

private slots:
    void menuBar_keysReachTheMenus();
};

// F10 opens the first menu, Alt with a marked letter opens its menu, and
// the arrow keys move on from there.
void MenuBarTest::menuBar_keysReachTheMenus()
{
    QWidget window;
    QMenuBar* bar = MakeMenuBar(&window);
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("&Открыть"));
    QMenu* help = bar->addMenu(QStringLiteral("&Помощь"));
    help->addAction(QStringLiteral("&О программе"));
    auto* layout = new QVBoxLayout(&window);
    layout->setMenuBar(bar);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    QTest::keyClick(edit, Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QTest::keyClick(file, Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), help);
    QTest::keyClick(help, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(QChar(u'П').unicode()),
                        QStringLiteral("п"), Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), help);
    help->close();
}

QTEST_MAIN(MenuBarTest)
#include "tst_menubar.moc"
