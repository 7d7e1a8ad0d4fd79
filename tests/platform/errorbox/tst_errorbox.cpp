// Tests of the error box and the question box: what a failing handler
// reports and the window going on, the real boxes' titles, buttons and
// place, and the answer an Enter gives.
#include "Conversions.h"
#include "ErrorBox.h"
#include "FileNames.h"
#include "Form.h"
#include "InOutError.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

using namespace platform;
using namespace platformtest;

namespace {

// A window with one handler that throws and one that works.
class HandlerWindow : public Form {
public:
    // The value picks the branch FailingClick takes. The test table carries it as an int, which Qt
    // Test can store without registering a type of its own, and the test casts it back.
    enum class Failure {
        Convert, Runtime, RuntimeCyrillic, InOut, InOutBackupKept, NotAnException,
        OutOfMemory, TooLong, OutOfRange, SystemError, BadFunction
    };

    // Read at each click, so a test may set it after the window is built.
    Failure failure = Failure::Convert;
    // Started and finished are counted apart: one started and none finished means that the handler
    // was entered and left by an exception.
    int failingStarted = 0;
    int failingFinished = 0;
    int workingClicks = 0;
    // Both buttons are children of the window, which deletes them; the pointers are good only
    // while the window lives.
    QPushButton* failing;
    QPushButton* working;

    HandlerWindow()
    {
        failing = new QPushButton(QStringLiteral("Проверить"), this);
        working = new QPushButton(QStringLiteral("Далее"), this);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(failing);
        layout->addWidget(working);
        // Both slots go through Handler, since that path is what the test is about: an exception
        // from the slot has to end as a message, not travel on into Qt's event loop.
        connect(failing, &QPushButton::clicked, this, Handler(this, &HandlerWindow::FailingClick));
        connect(working, &QPushButton::clicked, this, Handler(this, &HandlerWindow::WorkingClick));
    }

    void FailingClick()
    {
        ++failingStarted;
        // A case without a break counts on its throw or call never returning; if RaiseInOutError
        // came back, control would run on into the next case.
        switch (failure) {
        case Failure::Convert:
            // The text is not a number, so the conversion itself throws, and the expected message
            // quotes the text.
            StrToFloat(QStringLiteral("abc"));
            break;
        case Failure::Runtime:
            throw std::runtime_error("Disk full");
        case Failure::RuntimeCyrillic:
            throw std::runtime_error("Файл задания не найден");
        case Failure::InOut:
            files::RaiseInOutError(ENOSPC);
        case Failure::InOutBackupKept:
            // The second argument is the path of the kept copy, in the bytes the file system uses;
            // the expected message ends with the same path as readable text.
            files::RaiseInOutError(
                ENOSPC, platform::EncodeFileName(QStringLiteral("/home/учитель/.cache/lompar/задание.zdn.x.bak"))
                            .toStdString());
        case Failure::NotAnException:
            // An int is outside the std::exception family, so there is no what() to show and a
            // general text has to serve.
            throw 42;
        case Failure::OutOfMemory:
            throw std::bad_alloc();
        case Failure::TooLong:
            // One more than max_size() makes reserve throw std::length_error before it asks for
            // any memory, so the case costs nothing to run.
            std::string().reserve(std::string().max_size() + 1);
            break;
        // Position 10 is past the end of a string of three characters, so substr throws
        // std::out_of_range.
        case Failure::OutOfRange:
            (void)std::string("abc").substr(10);
            break;
        case Failure::SystemError:
            // The what() of this exception would begin with "open"; the expected "File not found"
            // shows that the message is chosen by the error code instead.
            throw std::system_error(ENOENT, std::generic_category(), "open");
        case Failure::BadFunction:
            // Calling an empty std::function throws std::bad_function_call.
            std::function<void()>()();
            break;
        }
        // Reached only when the chosen case did not throw, so the test expects it to stay at zero.
        ++failingFinished;
    }

    void WorkingClick() { ++workingClicks; }
};

QPoint Centre(const QRect& rect) { return rect.center(); }

}  // namespace

// One object serves all the rows, and errorBoxTexts_ is inherited. The tests count on it being
// empty when a row starts: the first comparison in each row expects exactly one message.
class ErrorBoxTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void errorBox_failingHandlerIsReported_data();
    void errorBox_failingHandlerIsReported();
    void errorBox_emptyHookShowsRealBox();
    void errorBox_centredOnItsWindow_data();
    void errorBox_centredOnItsWindow();
    void errorBox_titleWholeAndButtonInRussian();
    void questionBox_titledAsTheWindowNoFocused();
};

void ErrorBoxTest::errorBox_failingHandlerIsReported_data()
{
    // The messages in the rows are plain literals; Qt Test turns them into QString from UTF-8, so
    // the Russian ones arrive whole.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");

    QTest::newRow("EConvertError")
        << int(HandlerWindow::Failure::Convert) << "'abc' is not a valid floating point value";
    QTest::newRow("runtime_error") << int(HandlerWindow::Failure::Runtime) << "Disk full";
    QTest::newRow("runtime_error in Russian")
        << int(HandlerWindow::Failure::RuntimeCyrillic) << "Файл задания не найден";
    QTest::newRow("I/O error") << int(HandlerWindow::Failure::InOut) << "Disk full";
    // The one text of the program's own: where the old contents of a file
    // that a save could not put back are.
    QTest::newRow("I/O error, backup kept")
        << int(HandlerWindow::Failure::InOutBackupKept)
        << "Disk full\n\nПрежнее содержимое файла вернуть не удалось, его копия сохранена в "
           "файле\n/home/учитель/.cache/lompar/задание.zdn.x.bak";
    QTest::newRow("not an exception") << int(HandlerWindow::Failure::NotAnException) << "Unknown error";
    // The standard library's own texts name a class or a function.
    QTest::newRow("out of memory")
        << int(HandlerWindow::Failure::OutOfMemory) << "Недостаточно памяти: действие не выполнено.";
    // std::length_error is a different class from std::bad_alloc, yet the user is to read the same
    // text for both.
    QTest::newRow("too long a string")
        << int(HandlerWindow::Failure::TooLong) << "Недостаточно памяти: действие не выполнено.";
    QTest::newRow("out of range")
        << int(HandlerWindow::Failure::OutOfRange) << "Внутренняя ошибка программы: действие не выполнено.";
    QTest::newRow("system error") << int(HandlerWindow::Failure::SystemError) << "File not found";
    QTest::newRow("empty function")
        << int(HandlerWindow::Failure::BadFunction) << "Внутренняя ошибка программы: действие не выполнено.";
}

void ErrorBoxTest::errorBox_failingHandlerIsReported()
{
    QFETCH(int, failure);
    QFETCH(QString, message);

    HandlerWindow window;
    window.failure = HandlerWindow::Failure(failure);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The click runs the handler before it returns. The hook notes the text in place of a modal
    // box, so nobody has to close anything and the list can be checked at once.
    QTest::mouseClick(window.failing, Qt::LeftButton);
    QCOMPARE(errorBoxTexts_, QStringList{message});
    QCOMPARE(window.failingStarted, 1);
    QCOMPARE(window.failingFinished, 0);

    // The window goes on working.
    QTest::mouseClick(window.working, Qt::LeftButton);
    QCOMPARE(window.workingClicks, 1);
    QCOMPARE(errorBoxTexts_.size(), 1);
    // A second failure must add a second message: reporting works each time, not just once.
    QTest::mouseClick(window.failing, Qt::LeftButton);
    QCOMPARE(errorBoxTexts_, (QStringList{message, message}));
    QCOMPARE(window.failingStarted, 2);
    QVERIFY(window.isVisible());
}

void ErrorBoxTest::errorBox_emptyHookShowsRealBox()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // With an empty hook ShowErrorBox opens a box that blocks until it is closed, so the inspector
    // has to be queued before the call.
    SetErrorBoxHook({});
    QString shownText;
    bool critical = false;
    // Runs while ShowErrorBox is still waiting, so the locals it captures by reference are alive.
    inspectModalLater([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shownText = box->text();
            critical = box->icon() == QMessageBox::Critical;
        }
        // Outside the if on purpose: whatever modal window turned up must be closed, or
        // ShowErrorBox would not return and the test would hang.
        modal->close();
    });
    ShowErrorBox(&owner, QStringLiteral("Нет такого файла"));
    // The recording hook goes back before the checks, because a failed check leaves the function
    // at once and would skip it.
    SetErrorBoxHook([this](const QString& text) { errorBoxTexts_ << text; });

    QCOMPARE(shownText, QStringLiteral("Нет такого файла"));
    QVERIFY(critical);
    // The text went to the box alone; nothing was recorded on the way.
    QVERIFY(errorBoxTexts_.isEmpty());
}

void ErrorBoxTest::errorBox_centredOnItsWindow_data()
{
    QTest::addColumn<QRect>("ownerGeometry");
    QTest::addColumn<bool>("ownerHides");
    // The two places lie far apart: without frames, the centres are at 289,209 here and at 709,529
    // in the next row, so a box put at one fixed spot could not pass both.
    QTest::newRow("left top") << QRect(40, 60, 500, 300) << false;
    QTest::newRow("right bottom") << QRect(500, 400, 420, 260) << false;
    QTest::newRow("handler hid its window") << QRect(40, 60, 500, 300) << true;
}

// The box opens over the window whose handler failed, not at the corner of
// the screen; when the handler hid its window first, over the window shown
// in its place.
void ErrorBoxTest::errorBox_centredOnItsWindow()
{
    QFETCH(QRect, ownerGeometry);
    QFETCH(bool, ownerHides);
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Тест"));
    owner.setGeometry(ownerGeometry);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget next;
    // Only placed here, and shown by the handler if the row asks for it. Its centre, about
    // 749,399, is far from that of the hidden owner at 289,209, so the two cannot be confused.
    next.setGeometry(600, 300, 300, 200);
    // Taken after the window is exposed, as the frame round it is not known earlier.
    QPoint expected = Centre(owner.frameGeometry());

    SetErrorBoxHook({});
    QRect boxFrame;
    inspectModalLater([&](QWidget* modal) {
        // Read before closing, while the box still stands where it was opened.
        boxFrame = modal->frameGeometry();
        modal->close();
    });
    RunHandler(&owner, [&] {
        if (ownerHides) {
            owner.hide();
            next.show();
            next.activateWindow();
            // Activation comes later than the call, so the handler waits for it before failing.
            // Should the wait fail, QVERIFY leaves only this lambda: nothing is thrown.
            QVERIFY(QTest::qWaitForWindowActive(&next));
            expected = Centre(next.frameGeometry());
        }
        throw std::runtime_error("File not found");
    });
    // A null rectangle means that the inspector never saw a box.
    QVERIFY(!boxFrame.isNull());
    // The distance is the sum of both offsets: 2 across and 2 down still passes, 3 and 2 does not.
    // The slack covers rounding, as the centre of an even size falls between two pixels.
    QVERIFY2((Centre(boxFrame) - expected).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box centre %1,%2, window centre %3,%4")
                            .arg(Centre(boxFrame).x()).arg(Centre(boxFrame).y())
                            .arg(expected.x()).arg(expected.y())));
}

void ErrorBoxTest::errorBox_titleWholeAndButtonInRussian()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Made without being run, so the box can be shown and measured here with no nested event loop.
    // The test owns it, and as it is declared after the owner it is destroyed first.
    const std::unique_ptr<QMessageBox> box = MakeErrorBox(&owner, QStringLiteral("File not found"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCOMPARE(box->windowTitle(), QApplication::applicationDisplayName());
    // Checked apart, since two empty titles would also compare equal.
    QVERIFY(!box->windowTitle().isEmpty());
    QCOMPARE(box->text(), QStringLiteral("File not found"));
    QFont bold = box->font();
    bold.setBold(true);
    // The window system draws the title, so the test cannot read whether it is cut off. It asks
    // for room instead: a title 100 pixels wide in bold needs a box wider than 200.
    QVERIFY2(box->width() > QFontMetrics(bold).horizontalAdvance(box->windowTitle()) * 2,
             qPrintable(QString::number(box->width())));
    // Also guards the next line, which takes the first button of the list.
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("ОК"));
}

// The question before an ending that loses work: titled as the window that
// asks, "Да" and "Нет", and "Нет" answers an Enter pressed without looking.
void ErrorBoxTest::questionBox_titledAsTheWindowNoFocused()
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Проверочная работа"));
    // The button, not the window, is handed to AskQuestion, so the title expected below has to be
    // found through the window the button stands in.
    auto* button = new QPushButton(QStringLiteral("Выход"), &owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QString title;
    QString text;
    QStringList buttons;
    QString focused;
    inspectModalLater([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // In a lambda a failed check returns from the lambda only, leaving the strings empty for
        // the comparisons after the question.
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* choice : box->buttons())
            buttons << choice->text();
        // The order of the buttons differs between platforms; sorted, "Да" comes before "Нет"
        // everywhere.
        buttons.sort();
        if (auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            focused = focus->text();
        // Comes last because it answers the question and ends the box; everything to be read from
        // the box is copied by then. The key goes to the focused widget, as a real Enter would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const bool yes = AskQuestion(button, QStringLiteral("Завершить работу?"));
    QVERIFY(!yes);
    QCOMPARE(title, QStringLiteral("Проверочная работа"));
    QCOMPARE(text, QStringLiteral("Завершить работу?"));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    QCOMPARE(focused, QStringLiteral("Нет"));
}

QTEST_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
