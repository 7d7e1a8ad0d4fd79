// Tests of the Form base of every window: FormShow and FormClose run, and
// reported when they fail, the question before an ending that loses work,
// and Enter in a window without a Default button.
#include "Conversions.h"
#include "ErrorBox.h"
#include "Form.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <stdexcept>

using namespace platform;
using namespace platformtest;

namespace {

// A window that counts its FormShow and FormClose calls.
class LifecycleForm : public Form {
public:
    // Both counters go up before the matching callback runs, so a callback that throws still
    // leaves its call counted. The tests of failing handlers depend on that.
    int shows = 0;
    int closes = 0;
    // An empty callback means the override only counts. A test that wants a failure assigns a
    // lambda that throws, and must do so before the show or close it should affect.
    std::function<void()> onShow;
    std::function<void()> onClose;

protected:
    void FormShow() override
    {
        ++shows;
        if (onShow)
            onShow();
    }
    void FormClose() override
    {
        ++closes;
        if (onClose)
            onClose();
    }
};

// A form whose ending would lose work while `work` is set.
class WorkForm : public LifecycleForm {
public:
    bool work = false;
    bool WouldLoseWork() const override { return work; }
};

}  // namespace

// Each slot builds its own form on the stack, so no counter or callback carries over from one test
// to the next. The texts of reported errors are read from errorBoxTexts_, which comes from the
// base class.
class FormTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void form_showRunsFormShowEachTime();
    void form_failingFormShowStillShowsWindow();
    void form_closeRunsFormClose();
    void form_failingFormCloseIsReported();
    void form_closeAsksWhenWorkWouldBeLost_data();
    void form_closeAsksWhenWorkWouldBeLost();
    void form_enterPressesFocusedButton_data();
    void form_enterPressesFocusedButton();
};

void FormTest::form_showRunsFormShowEachTime()
{
    LifecycleForm form;
    QCOMPARE(form.shows, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.shows, 1);
    form.hide();
    QCOMPARE(form.closes, 0);  // hiding is not closing
    form.show();
    // Checked straight after show(), without waiting for exposure: FormShow has to run inside the
    // show() call itself, the second time as well as the first.
    QCOMPARE(form.shows, 2);
    QVERIFY(errorBoxTexts_.isEmpty());
}

void FormTest::form_failingFormShowStillShowsWindow()
{
    LifecycleForm form;
    auto* button = new QPushButton(QStringLiteral("ОК"), &form);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // Set before show(), since FormShow runs during that call. The exception must end as one
    // reported text and must not leave show().
    form.onShow = [] { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); };

    form.show();
    QCOMPARE(errorBoxTexts_, QStringList{QStringLiteral("'x' is not a valid integer value")});
    QCOMPARE(form.shows, 1);
    QVERIFY(form.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Being visible is not enough: a real click has to reach the button, which shows that the
    // window still takes input after its FormShow threw.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void FormTest::form_closeRunsFormClose()
{
    LifecycleForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.closes, 0);
    // close() returns true only if the window accepted the close, so this also checks that a form
    // with no work to lose does not refuse.
    QVERIFY(form.close());
    QCOMPARE(form.closes, 1);
    QVERIFY(!form.isVisible());
    QVERIFY(errorBoxTexts_.isEmpty());
}

void FormTest::form_failingFormCloseIsReported()
{
    LifecycleForm form;
    form.onClose = [] { throw std::runtime_error("Ответы не сохранены"); };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The result of close() is not checked here. What counts is that FormClose ran once and that
    // its message arrived whole, Cyrillic included.
    form.close();
    QCOMPARE(form.closes, 1);
    QCOMPARE(errorBoxTexts_, QStringList{QStringLiteral("Ответы не сохранены")});
}

void FormTest::form_closeAsksWhenWorkWouldBeLost_data()
{
    QTest::addColumn<bool>("work");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("closed");
    // The answer column has no effect in this row, because asked is 0: with nothing to lose, the
    // hook must not be called and the form closes at once.
    QTest::newRow("no work: nothing asked") << false << false << 0 << true;
    QTest::newRow("work, Да") << true << true << 1 << true;
    QTest::newRow("work, Нет") << true << false << 1 << false;
}

void FormTest::form_closeAsksWhenWorkWouldBeLost()
{
    QFETCH(bool, work);
    QFETCH(bool, answer);
    QFETCH(int, asked);
    QFETCH(bool, closed);
    WorkForm form;
    form.setWindowTitle(QStringLiteral("Тест"));
    form.work = work;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList questions;
    // The hook stands in for the question box and returns the row's answer. Title and text are
    // joined into one string, so that a single comparison covers both.
    SetQuestionBoxHook([&](const QString& title, const QString& text) {
        questions << title + QStringLiteral(": ") + text;
        return answer;
    });
    form.close();
    // The hook refers to locals of this test, so it is emptied before they go out of scope, and
    // before the first check that could leave the function early.
    SetQuestionBoxHook({});
    QCOMPARE(questions.size(), asked);
    if (asked)
        QCOMPARE(questions.constFirst(),
                 QStringLiteral("Тест: Завершить работу? Несохранённые данные будут потеряны."));
    // FormClose belongs to a close that goes through: after the answer "Нет" it must not have run,
    // and the form must still be visible.
    QCOMPARE(form.closes, closed ? 1 : 0);
    QCOMPARE(form.isVisible(), !closed);
    // After "Нет" the form is still open with work set. Clearing the flag keeps a later close from
    // asking again, now that the hook is gone.
    form.work = false;
}

void FormTest::form_enterPressesFocusedButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("focused");  // 0, 1: a button; 2: the line edit
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Return on the first") << Qt::Key_Return << Qt::KeyboardModifiers() << 0 << "1";
    QTest::newRow("Return on the second") << Qt::Key_Return << Qt::KeyboardModifiers() << 1 << "2";
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1 << "2";
    QTest::newRow("Ctrl+Return presses nothing") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << "";
    QTest::newRow("in the line edit nothing") << Qt::Key_Return << Qt::KeyboardModifiers() << 2 << "";
}

// A window without a Default button: Enter presses the button that has the
// focus and nothing else.
void FormTest::form_enterPressesFocusedButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, focused);
    QFETCH(QString, pressed);
    LifecycleForm form;
    auto* first = new QPushButton(QStringLiteral("Первая"), &form);
    auto* second = new QPushButton(QStringLiteral("Вторая"), &form);
    auto* edit = new QLineEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(edit);
    QString clicks;
    connect(first, &QPushButton::clicked, &form, [&] { clicks += QLatin1Char('1'); });
    connect(second, &QPushButton::clicked, &form, [&] { clicks += QLatin1Char('2'); });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The focused column is an index into this array: 0 and 1 give the buttons, 2 the line edit.
    // Other values would read past its end.
    QWidget* target = std::array<QWidget*, 3>{first, second, edit}[std::size_t(focused)];
    target->setFocus(Qt::TabFocusReason);
    // Focus may arrive only after some events are processed, so the check is retried. A key sent
    // earlier would test the wrong widget.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, key, modifiers);
    // The string collects one digit per click in order, so it shows a wrong button, a double click
    // and an unwanted click alike: "22" or "12" fails where "2" is expected.
    QCOMPARE(clicks, pressed);
}

QTEST_MAIN(FormTest)
#include "tst_form.moc"
