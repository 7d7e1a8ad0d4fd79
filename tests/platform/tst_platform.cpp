// Tests of the platform layer: conversions, Windows-1251 text, the error box
// and file dialog seams, the keyboard state, Default buttons and the Form base.
#include "Application.h"
#include "FileNames.h"
#include "BoxNote.h"
#include "Conversions.h"
#include "DefaultButton.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "FocusFrame.h"
#include "FocusPixels.h"
#include "Form.h"
#include "HiddenLabel.h"
#include "InOutError.h"
#include "KeyState.h"
#include "MaskedEntry.h"
#include "MenuBar.h"

#include <QtTest>

#include <functional>
#include <new>
#include <string>
#include <system_error>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QTranslator>
#include <QHBoxLayout>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTreeView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cerrno>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

using namespace platform;

// A hidden label must stay out of the accessibility tree: no object at all.
static_assert(!std::is_base_of_v<QObject, HiddenLabel>);

// Columns of test data are stored by meta-type, and the keyboard tests below have columns of this
// enum and of the modifier flags.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// ---------------------------------------------------------------- helpers --

QLocale localeNamed(const QString& name)
{
    // The names match the locale columns of the conversion tests. Russian writes 12,5 with a
    // comma, while in US English the comma groups thousands, so the same text can be valid in one
    // row and refused in another.
    if (name == QLatin1String("ru"))
        return QLocale(QLocale::Russian, QLocale::Russia);
    if (name == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    // Every name not listed above, "c" included, gives the C locale, so a misspelt name in a table
    // would silently test that one.
    return QLocale::c();
}

// The text of the EConvertError `body` raises, or "<no exception>".
template <class Body>
QByteArray convertErrorOf(Body&& body)
{
    // The result is a marker or a message, so one comparison tells apart the right exception with
    // the right text, another standard exception and no exception. Something thrown that is not a
    // std::exception passes through to the caller.
    try {
        body();
    } catch (const EConvertError& error) {
        return QByteArray(error.what());
    } catch (const std::exception& error) {
        return QByteArray("<other exception> ") + error.what();
    }
    return QByteArray("<no exception>");
}

// Fails the test with the exception's text when `statement` throws, instead
// of letting the exception end the whole run.
#define EXPECT_NO_THROW(statement)                                   \
    do {                                                             \
        try {                                                        \
            statement;                                               \
        } catch (const std::exception& error) {                      \
            QFAIL(qPrintable(QStringLiteral("unexpected exception: ") \
                             + QString::fromUtf8(error.what())));    \
        }                                                            \
    } while (false)

// The byte at position n has the value n, which lets a test use the position as the code. The
// string includes the NUL at position 0, so it must be handled by length and not as a C string.
std::string allBytes()
{
    std::string bytes;
    // The counter is an int because a char could not reach 256, and the loop would not end.
    for (int code = 0; code < 256; ++code)
        bytes.push_back(static_cast<char>(code));
    return bytes;
}

// Records the key presses a widget receives, and lets a test look around
// while one is being handled.
class KeyPressProbe : public QObject {
public:
    // The codes are kept in order of arrival, press events only. An empty list after a key was
    // sent means that something else consumed the press before this filter was reached.
    QList<int> pressed;
    // Optional. It runs after the key has been recorded and before the watched widget handles the
    // press, so the widget's text is still as it was.
    std::function<void(const QKeyEvent&)> onPress;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            pressed << key.key();
            if (onPress)
                onPress(key);
        }
        // Returning false passes the event on, so the widget behaves as it would without the
        // probe.
        return false;
    }
};

// Calls `inspect` with the first modal window that opens, from inside its
// event loop; the inspector must close it. Gives up after five seconds.
void inspectModalLater(std::function<void(QWidget*)> inspect)
{
    // The timer belongs to the application because this function returns before a modal window
    // exists. It must be called ahead of the blocking call that opens the window, whose own event
    // loop then delivers the timeouts.
    auto* timer = new QTimer(qApp);
    // Shared between the copies of the lambda and counted from the moment of arming, so the five
    // seconds include whatever the test does before the window opens.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, started, inspect] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            // Stopped before inspect runs: the inspector may process events itself, and another
            // timeout would call it a second time. deleteLater keeps the timer and its lambda
            // alive until this callback has returned.
            timer->stop();
            inspect(modal);
        } else if (started->elapsed() > 5000) {
            // No modal window came. The inspector is not called, so a test notices this only by
            // the values it expected the inspector to fill in.
            timer->deleteLater();
            timer->stop();
        }
    });
    timer->start();
}

// A window with one handler that throws and one that works.
class HandlerWindow : public Form {
public:
    // Each value selects one kind of exception in FailingClick. The data table passes them as int
    // and the test casts them back.
    enum class Failure {
        Convert, Runtime, RuntimeCyrillic, InOut, InOutBackupKept, NotAnException,
        OutOfMemory, TooLong, OutOfRange, SystemError, BadFunction
    };

    Failure failure = Failure::Convert;
    // Started without finished is the sign that the exception cut the handler short: after one
    // failing click the pair must read 1 and 0.
    int failingStarted = 0;
    int failingFinished = 0;
    int workingClicks = 0;
    // Both buttons are children of the window, which deletes them. The pointers are public so that
    // tests can click them.
    QPushButton* failing;
    QPushButton* working;

    HandlerWindow()
    {
        failing = new QPushButton(QStringLiteral("Проверить"), this);
        working = new QPushButton(QStringLiteral("Далее"), this);
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(failing);
        layout->addWidget(working);
        // Handler wraps the member function so that what it throws ends in the error box.
        // Connected directly, the exception would travel through Qt's signal code instead.
        connect(failing, &QPushButton::clicked, this, Handler(this, &HandlerWindow::FailingClick));
        connect(working, &QPushButton::clicked, this, Handler(this, &HandlerWindow::WorkingClick));
    }

    void FailingClick()
    {
        ++failingStarted;
        // The cases without a break rely on their call to throw: if one returned, control would
        // run into the next failure. Those with a break would reach the finished counter, and the
        // test would see it.
        switch (failure) {
        case Failure::Convert:
            // The exception comes from the conversion itself, so its text names the input: 'abc'.
            StrToFloat(QStringLiteral("abc"));
            break;
        case Failure::Runtime:
            throw std::runtime_error("Disk full");
        case Failure::RuntimeCyrillic:
            throw std::runtime_error("Файл задания не найден");
        case Failure::InOut:
            files::RaiseInOutError(ENOSPC);
        case Failure::InOutBackupKept:
            // The second argument is the path of the kept copy, encoded as a file name. The report
            // has to decode it again to show the Cyrillic folder and file names.
            files::RaiseInOutError(
                ENOSPC, platform::EncodeFileName(QStringLiteral("/home/учитель/.cache/lompar/задание.zdn.x.bak"))
                            .toStdString());
        case Failure::NotAnException:
            // An int carries no text at all, which is the case that needs a message of its own.
            throw 42;
        case Failure::OutOfMemory:
            throw std::bad_alloc();
        case Failure::TooLong:
            // Asking for one character more than max_size() throws std::length_error without
            // allocating. The test expects the same text as for std::bad_alloc.
            std::string().reserve(std::string().max_size() + 1);
            break;
        case Failure::OutOfRange:
            (void)std::string("abc").substr(10);
            // Position 10 lies beyond the three characters of "abc", so substr has thrown
            // std::out_of_range and this break is not reached.
            break;
        case Failure::SystemError:
            // The what() of this exception would combine "open" with the system's wording. The
            // expected text depends on the code ENOENT instead.
            throw std::system_error(ENOENT, std::generic_category(), "open");
        case Failure::BadFunction:
            // Calling an empty std::function throws std::bad_function_call.
            std::function<void()>()();
            break;
        }
        ++failingFinished;
    }

    void WorkingClick() { ++workingClicks; }
};

// A window that counts its FormShow and FormClose calls.
class LifecycleForm : public Form {
public:
    int shows = 0;
    int closes = 0;
    std::function<void()> onShow;
    std::function<void()> onClose;

protected:
    void FormShow() override
    {
        // Counted before the callback, so that a FormShow which throws is still seen to have run.
        // FormClose below keeps the same order.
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

// A top-level window with a line edit, a Default button and another button.
struct DefaultButtonWindow {
    // The window is a direct member and owns the three controls. The raw pointers stay valid as
    // long as this struct does.
    QWidget window;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* other;
    // Watches the line edit, to tell whether an Enter reached it or was taken on the way. It is
    // destroyed before the window, and Qt drops a destroyed filter by itself.
    KeyPressProbe editKeys;

    // With true, the button is already hidden when it is made the Default button, which is a
    // different case from hiding it later.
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
        if (okHiddenAtStart)
            ok->hide();
        // Called last, when the button has its parent and its place in the layout.
        MakeDefaultButton(ok);
    }

    // To be called before keys are sent. It returns false instead of failing the test, so callers
    // wrap it in QVERIFY. Focus is set only once the window is active, since a widget in an
    // inactive window does not hold the application's focus.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus();
        return edit->hasFocus();
    }
};

// Types `text` one key event per character, as a keyboard does.
void TypeKeys(QWidget* widget, const QString& text)
{
    // Each character travels as the text of the event, with an unknown key code, so letters that
    // have no Qt key constant can be typed too.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Every name, value and description in the accessibility tree below `node`.
void CollectAccessibleTexts(QAccessibleInterface* node, QStringList& texts, int depth = 0)
{
    // Both the root and a child may be null, which ends that branch. The depth limit stops the
    // recursion in a tree that is very deep or leads back to itself: nodes down to depth 64 are
    // read.
    if (!node || depth > 64)
        return;
    // Empty texts are left out, so each entry of the list is something a screen reader could say.
    for (const auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        if (!node->text(kind).isEmpty())
            texts << node->text(kind);
    for (int i = 0; i < node->childCount(); ++i)
        CollectAccessibleTexts(node->child(i), texts, depth + 1);
}

QStringList AccessibleTexts(QWidget* widget)
{
    // Starts from the widget's own node, so the texts of the widget come before those of its
    // children.
    QStringList texts;
    CollectAccessibleTexts(QAccessible::queryAccessibleInterface(widget), texts);
    return texts;
}

// Takes out every translation a test installed.
void RemoveTranslators()
{
    // findChildren returns a list of its own, so deleting a translator does not disturb the loop.
    // Only translators owned by the application object are found.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        // Taken out of the application before it is deleted, so that no text is looked up in a
        // translator that is going away.
        QApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace

// Qt Test calls init and cleanup round every data row. Together they give each row fresh hooks and
// the starting locale, so a test may replace a hook or the default locale and leave early. The
// watchdog timer runs across all of them, and cleanup turns what it closed into a failure.
class PlatformTest : public QObject {
    Q_OBJECT

    QLocale originalLocale_;
    // Filled by the hook that init installs, one entry for each error reported. A test that
    // expects no error checks that it is empty.
    QStringList errorBoxTexts_;
    // Closes a modal window nobody answers, so a test fails instead of hanging.
    QTimer modalWatchdog_;
    // Invalid while no modal window is open. That is how the watchdog tells the first sighting
    // from a later one.
    QElapsedTimer modalOpenFor_;
    // Set by the watchdog and read and cleared by cleanup. While it is empty, no window had to be
    // closed by force.
    QString unexpectedModal_;

private slots:
    void initTestCase();
    void init();
    void cleanup();
#ifdef _WIN32
    // Declared under the same condition as its definition. Without that, other platforms would
    // have a slot with no body.
    void windowsNeedsNoDisplayVariable();
#endif

    // Conversions
    void floatToStr_data();
    void floatToStr();
    void strToFloat_readsFloatToStr_data();
    void strToFloat_readsFloatToStr();
    void strToFloat_data();
    void strToFloat();
    void strToFloat_rejects_data();
    void strToFloat_rejects();
    void intToStr_roundTrip_data();
    void intToStr_roundTrip();
    void strToInt_rejects_data();
    void strToInt_rejects();

    // Encoding
    void cp1251_everyByteRoundTrips();
    void cp1251_knownPairs_data();
    void cp1251_knownPairs();
    void cp1251_refusesForeignCharacters_data();
    void cp1251_refusesForeignCharacters();
    void cp1251_validatorOnLineEdit_data();
    void cp1251_validatorOnLineEdit();
    void cp1251_splitEncodable_data();
    void cp1251_splitEncodable();
    void boxNote_underTheBoxUntilTheFocusLeaves();
    void cp1251_matchesSystemCodec();
    void cp1251_cutDecodesOnlyWhatIsKept_data();
    void cp1251_cutDecodesOnlyWhatIsKept();

    // Error box
    void errorBox_failingHandlerIsReported_data();
    void errorBox_failingHandlerIsReported();
    void errorBox_emptyHookShowsRealBox();
    void form_showRunsFormShowEachTime();
    void form_failingFormShowStillShowsWindow();
    void form_closeRunsFormClose();
    void form_failingFormCloseIsReported();

    // File dialogs
    void fileDialog_hookAnswers_data();
    void fileDialog_hookAnswers();
    void fileDialog_realDialogIsConfigured_data();
    void fileDialog_realDialogIsConfigured();
    void qtFilter_data();
    void qtFilter();

    // Start-up
    void application_standardDialogsInRussian();
    void application_translationInstalledOnce();

    // Keyboard state
    void keyState_insideKeyPress_data();
    void keyState_insideKeyPress();
    void keyState_heldUntilReleased();

    // Default button
    void defaultButton_enterClicks_data();
    void defaultButton_enterClicks();
    void defaultButton_hiddenLetsEnterThrough_data();
    void defaultButton_hiddenLetsEnterThrough();
    void defaultButton_hiddenFromTheStart();
    void defaultButton_disabledIsNotPressed();
    void defaultButton_focusedButtonTakesEnter_data();
    void defaultButton_focusedButtonTakesEnter();
    void defaultButton_onlyInItsOwnWindow();

    // Save dialog title and default extension
    void saveDialog_defaultExt_data();
    void saveDialog_defaultExt();
    void saveDialog_realDialogHasTitle();
    void fileDialog_realDialogListsTheDescriptions_data();
    void fileDialog_realDialogListsTheDescriptions();

    // Masked password entry
    void maskedEntry_typing_data();
    void maskedEntry_typing();
    void maskedEntry_noteNamesNoRefusedCharacter();
    void maskedEntry_screenReadersLearnNothingTyped();

    // Focus that can be seen
    void focusFrame_seenAtAGlance_data();
    void focusFrame_seenAtAGlance();

    // Boxes that read whole, where the user looks
    void errorBox_centredOnItsWindow_data();
    void errorBox_centredOnItsWindow();
    void errorBox_titleWholeAndButtonInRussian();
    void questionBox_titledAsTheWindowNoFocused();
    void form_closeAsksWhenWorkWouldBeLost_data();
    void form_closeAsksWhenWorkWouldBeLost();
    void fileDialog_largeEnoughForColumnsAndLongName();
    void fileDialog_columnsInRussianWhateverTheLocale();
    void fileSizeText_data();
    void fileSizeText();

    // Keyboard
    void form_enterPressesFocusedButton_data();
    void form_enterPressesFocusedButton();
    void menuBar_keysReachTheMenus();
};

#ifdef _WIN32
// Windows has no DISPLAY: the programs start all the same, on the Windows
// platform, instead of exiting with the message about a display.
void PlatformTest::windowsNeedsNoDisplayVariable()
{
    // Both variables are removed, so the call below cannot pass merely because the machine running
    // the test happens to have one set.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    char name[] = "taskplayer.exe";
    char option[] = "-platform";
    char platform[] = "windows";
    // argv has to consist of writable character arrays, so string literals will not do. The count
    // passed below is 3, without the closing null pointer.
    char* argv[] = {name, option, platform, nullptr};
    platform::RequireDisplay(3, argv);
    QVERIFY(true);  // reached: the call did not end the process
}
#endif

void PlatformTest::initTestCase()
{
    // Taken once, before a test changes the default, and put back by cleanup after each row.
    originalLocale_ = QLocale();
    modalWatchdog_.setInterval(100);
    // A modal window runs its own event loop, and that loop still delivers this timeout, which is
    // why a test blocked in exec() can be rescued from here.
    connect(&modalWatchdog_, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // Without a modal window the clock is reset, so short boxes in separate tests do not
            // add up to the two seconds.
            modalOpenFor_.invalidate();
            return;
        }
        // The clock starts at the first tick that sees a modal window. A box answered by
        // inspectModalLater, which looks every 20 ms, is gone long before the limit of 2000 ms.
        if (!modalOpenFor_.isValid())
            modalOpenFor_.start();
        else if (modalOpenFor_.elapsed() > 2000) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            // Recorded before closing, while the window can still be asked. For a message box its
            // text says more than its title, so that is preferred.
            unexpectedModal_ = QStringLiteral("%1 left open: %2")
                                   .arg(QString::fromLatin1(modal->metaObject()->className()),
                                        box ? box->text() : modal->windowTitle());
            modal->close();
            // The next modal window gets a full two seconds of its own, as when the closing of one
            // leads to another.
            modalOpenFor_.invalidate();
        }
    });
    modalWatchdog_.start();
}

// No test may ever open a real, modal error box by accident.
void PlatformTest::init()
{
    // The list lives as long as the test object, so texts left by the row before have to go before
    // this row's checks compare the whole list.
    errorBoxTexts_.clear();
    SetErrorBoxHook([this](const QString& text) { errorBoxTexts_ << text; });
    // Answers every file dialog with a Cancel and a warning. Tests that expect a dialog install
    // their own hook, or an empty one for the real dialog.
    SetFileDialogHook([](const FileDialogRequest&) -> std::optional<QString> {
        qWarning("unexpected file dialog");
        return std::nullopt;
    });
}

void PlatformTest::cleanup()
{
    // Runs after a failed row as well, so a test that left early cannot pass its locale on to the
    // next one.
    QLocale::setDefault(originalLocale_);
    QApplication::closeAllWindows();
    // The exchange empties the record before the check below can fail, so one window left open
    // fails one row and not those after it.
    const QString modal = std::exchange(unexpectedModal_, QString());
    QVERIFY2(modal.isEmpty(), qPrintable(modal));
}

// ------------------------------------------------------------ conversions --

namespace {
// The expected text is held twice, once with a decimal comma for Russian and once with a dot for
// the C and English locales.
struct Percentage {
    int correct;
    int questions;
    const char* comma;
    const char* dot;
};
// The rows cover whole results, a short fraction and repeating ones, which are rounded to 15
// significant digits: 2 of 3 gives 66,6666666666667, with two digits before the comma and thirteen
// after it. The zero before the comma in the last row does not count towards them.
const Percentage Percentages[] = {
    {0, 4, "0", "0"},
    {1, 2, "50", "50"},
    {3, 3, "100", "100"},
    {1, 8, "12,5", "12.5"},
    {2, 3, "66,6666666666667", "66.6666666666667"},
    {1, 3, "33,3333333333333", "33.3333333333333"},
    {7, 9, "77,7777777777778", "77.7777777777778"},
    {1, 225, "0,444444444444444", "0.444444444444444"},
};
}  // namespace

// The grade line's percentage: correct*100/questions computed as long double.
void PlatformTest::floatToStr_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("expected");
    // Every percentage is tried in each of the three locales, and the locale becomes part of the
    // row's name, so that a failure tells which one it was.
    for (const char* locale : {"ru", "c", "en"}) {
        for (const auto& row : Percentages) {
            const char* text = qstrcmp(locale, "ru") == 0 ? row.comma : row.dot;
            QTest::addRow("%s %d of %d", locale, row.correct, row.questions)
                << QString::fromLatin1(locale) << row.correct << row.questions
                << QString::fromLatin1(text);
        }
    }
}

void PlatformTest::floatToStr()
{
    QFETCH(QString, locale);
    QFETCH(int, correct);
    QFETCH(int, questions);
    QFETCH(QString, expected);

    // The conversions take no locale argument, so the default locale is how the test chooses the
    // separator. cleanup restores it.
    QLocale::setDefault(localeNamed(locale));
    // The cast comes before the multiplication and division, so both work on long double. In int,
    // 1 of 8 would give 100 / 8 = 12 and not 12.5.
    const long double percent = static_cast<long double>(correct) * 100 / questions;
    QCOMPARE(FloatToStr(percent), expected);
}

// Reads back exactly the texts that the other test expects to be written, so the two directions
// cannot drift apart.
void PlatformTest::strToFloat_readsFloatToStr_data() { floatToStr_data(); }

void PlatformTest::strToFloat_readsFloatToStr()
{
    QFETCH(QString, locale);
    QFETCH(int, correct);
    QFETCH(int, questions);
    QFETCH(QString, expected);

    QLocale::setDefault(localeNamed(locale));
    const long double percent = static_cast<long double>(correct) * 100 / questions;
    // Starts at a value no row expects, so a parse that changed nothing would not pass.
    long double parsed = -1;
    EXPECT_NO_THROW(parsed = StrToFloat(expected));
    // The text holds only 15 significant digits, so the parsed number may differ a little from the
    // computed one: for 66,6666666666667 by about 3e-14, well within the limit.
    QVERIFY2(std::fabs(static_cast<double>(parsed - percent)) < 1e-12,
             qPrintable(QString::number(static_cast<double>(parsed), 'g', 17)));
    // Formatting the parsed number must give the same text again, so repeated reading and writing
    // does not change it.
    QCOMPARE(FloatToStr(parsed), expected);
}

void PlatformTest::strToFloat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // A leading zero must not turn the number into an octal one or make it invalid: "090" is
    // ninety in every locale.
    QTest::newRow("ru leading zero") << "ru" << "090" << 90.0;
    QTest::newRow("c leading zero") << "c" << "090" << 90.0;
    QTest::newRow("en leading zero") << "en" << "090" << 90.0;
    QTest::newRow("ru comma") << "ru" << "12,5" << 12.5;
    QTest::newRow("c dot") << "c" << "12.5" << 12.5;
    QTest::newRow("ru zero") << "ru" << "0" << 0.0;
    QTest::newRow("ru whole") << "ru" << "100" << 100.0;
    // Zeros in front and a fraction behind, together with the local separator: 007,25 is 7.25.
    QTest::newRow("ru leading zero fraction") << "ru" << "007,25" << 7.25;
}

void PlatformTest::strToFloat()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);

    QLocale::setDefault(localeNamed(locale));
    long double parsed = -1;
    EXPECT_NO_THROW(parsed = StrToFloat(text));
    QCOMPARE(static_cast<double>(parsed), expected);
}

// The message always quotes the input unchanged, including when it is empty, Cyrillic or holds a
// no-break space. The rows therefore compare it in full.
void PlatformTest::strToFloat_rejects_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("message");  // what(), UTF-8

    QTest::newRow("ru letters") << "ru" << "abc" << QByteArray("'abc' is not a valid floating point value");
    QTest::newRow("c letters") << "c" << "abc" << QByteArray("'abc' is not a valid floating point value");
    QTest::newRow("ru empty") << "ru" << "" << QByteArray("'' is not a valid floating point value");
    QTest::newRow("c empty") << "c" << "" << QByteArray("'' is not a valid floating point value");
    QTest::newRow("ru cyrillic") << "ru" << "сорок"
                                 << QByteArray("'сорок' is not a valid floating point value");
    // In English the comma groups digits. Reading this leniently would drop it and yield 125, so
    // the text must be refused.
    QTest::newRow("en comma") << "en" << "12,5" << QByteArray("'12,5' is not a valid floating point value");
    QTest::newRow("ru dot") << "ru" << "12.5" << QByteArray("'12.5' is not a valid floating point value");
    // Even a correctly grouped thousand is refused, and so is the Russian form below, which groups
    // with the no-break space U+00A0.
    QTest::newRow("en thousands") << "en" << "1,000" << QByteArray("'1,000' is not a valid floating point value");
    QTest::newRow("ru thousands") << "ru" << QString::fromUtf8("1\u00A0000")
                                  << QByteArray("'1\u00A0000' is not a valid floating point value");
    QTest::newRow("ru trailing text") << "ru" << "12,5%"
                                      << QByteArray("'12,5%' is not a valid floating point value");
    // Words that a C-style parser would accept as numbers. Letting them through would bring
    // infinity or "not a number" into the calculations.
    QTest::newRow("c infinity") << "c" << "inf" << QByteArray("'inf' is not a valid floating point value");
    QTest::newRow("c nan") << "c" << "nan" << QByteArray("'nan' is not a valid floating point value");
}

void PlatformTest::strToFloat_rejects()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QByteArray, message);

    QLocale::setDefault(localeNamed(locale));
    // The parsed value is dropped, since only the exception matters. If none is thrown, the
    // comparison fails against "<no exception>".
    QCOMPARE(convertErrorOf([&] { StrToFloat(text); }), message);
}

void PlatformTest::intToStr_roundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << "ru" << 0 << "0";
    QTest::newRow("questions") << "ru" << 225 << "225";
    // Russian and English locales would both group a million by default, one with a space
    // character and the other with commas. The text has to be plain digits, so that StrToInt can
    // read it back.
    QTest::newRow("no group separator ru") << "ru" << 1000000 << "1000000";
    QTest::newRow("no group separator en") << "en" << 1000000 << "1000000";
    QTest::newRow("negative") << "c" << -7 << "-7";
    // The two ends of int. The smallest has a larger magnitude than the largest, so a parser that
    // read the digits first and negated them later would overflow on it.
    QTest::newRow("largest") << "ru" << INT_MAX << "2147483647";
    QTest::newRow("smallest") << "c" << INT_MIN << "-2147483648";
}

void PlatformTest::intToStr_roundTrip()
{
    QFETCH(QString, locale);
    QFETCH(int, value);
    QFETCH(QString, text);

    QLocale::setDefault(localeNamed(locale));
    QCOMPARE(IntToStr(value), text);
    int parsed = -1;
    EXPECT_NO_THROW(parsed = StrToInt(text));
    QCOMPARE(parsed, value);
}

void PlatformTest::strToInt_rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("letter") << "x" << QByteArray("'x' is not a valid integer value");
    QTest::newRow("empty") << "" << QByteArray("'' is not a valid integer value");
    QTest::newRow("fraction") << "12,5" << QByteArray("'12,5' is not a valid integer value");
    // One more than INT_MAX. It has to be refused and not wrap round to a negative number.
    QTest::newRow("too large") << "2147483648" << QByteArray("'2147483648' is not a valid integer value");
    QTest::newRow("cyrillic") << "пять" << QByteArray("'пять' is not a valid integer value");
}

void PlatformTest::strToInt_rejects()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, message);

    // No locale is set here, so these texts are tried under whatever default the run started with.
    QCOMPARE(convertErrorOf([&] { StrToInt(text); }), message);
}

// --------------------------------------------------------------- encoding --

void PlatformTest::cp1251_everyByteRoundTrips()
{
    const std::string bytes = allBytes();
    const QString text = FromCp1251(bytes);
    // All 256 bytes give a character each: the NUL at the front does not end the text, and no byte
    // is dropped or merged with its neighbour.
    QCOMPARE(text.size(), 256);
    QVERIFY(IsCp1251(text));
    QCOMPARE(ToCp1251(text), bytes);

    // One distinct character per byte, also when the bytes come one at a time.
    QSet<QChar> seen;
    // Decoding a byte alone must give the same character as decoding it inside the long string, so
    // no byte depends on the one before it.
    for (int code = 0; code < 256; ++code) {
        const std::string one(1, static_cast<char>(code));
        const QString single = FromCp1251(one);
        QVERIFY2(single.size() == 1, qPrintable(QString::number(code)));
        QCOMPARE(single.at(0), text.at(code));
        QCOMPARE(ToCp1251(single), one);
        seen.insert(single.at(0));
    }
    // No two bytes share a character. That is what makes the way back unambiguous.
    QCOMPARE(seen.size(), 256);
}

void PlatformTest::cp1251_knownPairs_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("a") << 0xE0 << 0x0430;
    QTest::newRow("A") << 0xC0 << 0x0410;
    QTest::newRow("ya") << 0xFF << 0x044F;
    QTest::newRow("YO") << 0xA8 << 0x0401;
    QTest::newRow("yo") << 0xB8 << 0x0451;
    QTest::newRow("numero") << 0xB9 << 0x2116;
    QTest::newRow("euro") << 0x88 << 0x20AC;
    // Byte 0x98 has no character of its own in the code page. It is mapped to the control
    // character with the same number, so that files holding it survive a round trip.
    QTest::newRow("code 152") << 0x98 << 0x0098;
    // Code 26 must be treated as an ordinary character and not as the end of the text.
    QTest::newRow("end of file") << 0x1A << 0x001A;
    QTest::newRow("question mark") << 0x3F << 0x003F;
    QTest::newRow("latin") << 0x5A << 0x005A;
    QTest::newRow("nul") << 0x00 << 0x0000;
}

void PlatformTest::cp1251_knownPairs()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);

    // The byte stands between two plain characters, so the comparison also shows a conversion that
    // stops at the byte or swallows what follows it. The string is built from a list because a
    // literal would end at byte 0.
    const std::string bytes{'<', static_cast<char>(byte), '>'};
    const QString text = QStringLiteral("<") + QChar(unicode) + QStringLiteral(">");
    QCOMPARE(FromCp1251(bytes), text);
    QCOMPARE(ToCp1251(text), bytes);
    QVERIFY(IsCp1251(text));
}

void PlatformTest::cp1251_refusesForeignCharacters_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("e acute") << QString(QChar(0x00E9));
    QTest::newRow("chinese") << QString(QChar(0x4E2D));
    // Lies beyond 16 bits, so QString stores it as two units. Neither of them can be encoded
    // alone.
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
    // One foreign character at the end is enough for the whole text to be refused, although the
    // rest could be encoded.
    QTest::newRow("inside cyrillic") << QStringLiteral("Ответ: caf") + QChar(0x00E9);
    QTest::newRow("replacement char") << QString(QChar(0xFFFD));
    // Half of a surrogate pair is no character at all, yet a QString can hold it.
    QTest::newRow("lone surrogate") << QStringLiteral("ab") + QChar(0xD83D);
    QTest::newRow("greek") << QString(QChar(0x03A9));
}

// Never silently byte 26 or '?': the text is refused as a whole.
void PlatformTest::cp1251_refusesForeignCharacters()
{
    QFETCH(QString, text);

    QVERIFY(!IsCp1251(text));
    // Only the type of the exception is fixed here: it must be EConvertError, which convertErrorOf
    // returns without a marker in front. Its wording is free.
    const QByteArray message = convertErrorOf([&] { ToCp1251(text); });
    QVERIFY2(message != "<no exception>" && !message.startsWith("<other exception>"),
             message.constData());
}

void PlatformTest::cp1251_validatorOnLineEdit_data()
{
    QTest::addColumn<QString>("foreign");

    QTest::newRow("e acute") << QString(QChar(0x00E9));
    QTest::newRow("chinese") << QString(QChar(0x4E2D));
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
}

void PlatformTest::cp1251_validatorOnLineEdit()
{
    QFETCH(QString, foreign);

    QLineEdit edit;
    // The line edit is the validator's parent and deletes it. setValidator alone does not take
    // ownership.
    edit.setValidator(new Cp1251Validator(&edit));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // Every character here can be encoded, including Ё and №, which lie outside the main run of
    // Cyrillic letters.
    const QString typed = QStringLiteral("Ёжик №5");
    for (const QChar ch : typed)
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(edit.text(), typed);

    // The foreign text goes in as a single key event. For the emoji that means two QString units
    // at once, as an input method would deliver it.
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, foreign, Qt::NoModifier);
    QCOMPARE(edit.text(), typed);
    // Searched for below the edit itself, because the edit is its own top-level window here and
    // has no parent to hold the note.
    const BoxNote* note = edit.findChild<BoxNote*>();
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), UnencodableNote(foreign));

    // What a paste does: the rest goes in, the cursor after it.
    edit.setCursorPosition(0);
    edit.insert(QStringLiteral("да") + foreign + QStringLiteral("!"));
    QCOMPARE(edit.text(), QStringLiteral("да!") + typed);
    // "да!" is three characters, and the cursor stands right behind them. Counting the refused
    // character as well would put it into the text that follows.
    QCOMPARE(edit.cursorPosition(), 3);

    // Moves to the end without selecting. With a selection the next insert would replace the text
    // instead of adding to it.
    edit.end(false);
    edit.insert(QStringLiteral(" да"));
    QCOMPARE(edit.text(), QStringLiteral("да!") + typed + QStringLiteral(" да"));
}

void PlatformTest::cp1251_splitEncodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("note");

    // The fixed tail of each note, so the rows below differ only in how they name the refused
    // characters.
    const QString end = QStringLiteral(" нельзя записать в кодировке Windows-1251");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("nothing") << QString() << QString() << QString() << QString();
    // The euro sign, the numero sign and the tab can all be encoded, so nothing is refused and the
    // note is empty.
    QTest::newRow("all kept") << QStringLiteral("Ёж №5 €\t") << QStringLiteral("Ёж №5 €\t") << QString() << QString();
    QTest::newRow("nul kept") << QString(QChar(0)) << QString(QChar(0)) << QString() << QString();
    // The kept part closes up where the sign was: "2×2=4" becomes "22=4".
    QTest::newRow("one") << QStringLiteral("2×2=4") << QStringLiteral("22=4") << QStringLiteral("×")
                         << QStringLiteral("символ «×»") + end;
    QTest::newRow("superscript") << QStringLiteral("м²") << QStringLiteral("м") << QStringLiteral("²")
                                 << QStringLiteral("символ «²»") + end;
    // The refused part keeps every occurrence in order, "×π×", while the note names each character
    // once and changes to the plural.
    QTest::newRow("two, one twice") << QStringLiteral("×π×r") << QStringLiteral("r") << QStringLiteral("×π×")
                                    << QStringLiteral("символы «×», «π»") + end;
    // The two units of the surrogate pair stay together in the refused part and in the note.
    // Split, they would show as two broken characters.
    QTest::newRow("beyond 16 bits, whole") << QStringLiteral("a") + emoji + QStringLiteral("b") << QStringLiteral("ab")
                                           << emoji << QStringLiteral("символ «") + emoji + QStringLiteral("»") + end;
    // A zero-width space between the quotation marks would look like nothing at all, so the note
    // gives its code. The combining accent and the em space below are treated the same way.
    QTest::newRow("invisible, by its code") << QStringLiteral("a\u200Bb") << QStringLiteral("ab")
                                            << QStringLiteral("\u200B") << QStringLiteral("символ «U+200B»") + end;
    QTest::newRow("combining, by its code") << QStringLiteral("e\u0301") << QStringLiteral("e")
                                            << QStringLiteral("\u0301") << QStringLiteral("символ «U+0301»") + end;
    QTest::newRow("em space, by its code") << QStringLiteral("a\u2003b") << QStringLiteral("ab")
                                           << QStringLiteral("\u2003") << QStringLiteral("символ «U+2003»") + end;
}

// What stays is what the code page holds, in order; the note names each
// refused character once.
void PlatformTest::cp1251_splitEncodable()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, refused);
    QFETCH(QString, note);

    const EncodableParts parts = SplitEncodable(text);
    QCOMPARE(parts.kept, kept);
    QCOMPARE(parts.refused, refused);
    // Checked separately from the expected text: whatever the split keeps can be handed to
    // ToCp1251.
    QVERIFY(IsCp1251(parts.kept));
    QCOMPARE(UnencodableNote(parts.refused), note);
}

// The note stands under its box, over the controls below it, and goes when
// the focus leaves the box; it outlasts the key release that follows.
void PlatformTest::boxNote_underTheBoxUntilTheFocusLeaves()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    box->setValidator(new Cp1251Validator(box));
    auto* below = new QPushButton(QStringLiteral("Ниже"), &window);
    layout->addWidget(box);
    layout->addWidget(below);
    // The stretch takes the spare height, so the button stays directly below the box, where the
    // note has to cover it.
    layout->addStretch();
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());

    // A click is a press and a release, so the note that the press brings up must still be there
    // after the release.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("π"), Qt::NoModifier);
    QCOMPARE(box->text(), QString());
    const BoxNote* note = window.findChild<BoxNote*>();
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("символ «π» нельзя записать в кодировке Windows-1251"));
    // QRect::bottom() is the last row inside the rectangle. A box with top 10 and height 20 has
    // its bottom at 29, and the note starts at 30.
    QCOMPARE(note->geometry().top(), box->geometry().bottom() + 1);
    // The note lies over the button and does not push it down, so the layout stays still while the
    // user types.
    QVERIFY(note->geometry().intersects(below->geometry()));
    QVERIFY(window.childAt(note->geometry().center()) != note);  // a click goes through
    // An accepted character does not take the note away. Only the change of focus below does.
    QTest::keyClick(box, Qt::Key_A);
    QVERIFY(note->isVisible());
    QCOMPARE(box->text(), QStringLiteral("a"));

    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(below->hasFocus());
    QVERIFY(!note->isVisible());
    // The note is hidden and not multiplied: one object serves the box throughout.
    QCOMPARE(window.findChildren<BoxNote*>().size(), 1);
}

// The built-in table against the system's codec, byte by byte; code 152,
// which the codec has no character for, is the built-in U+0098.
void PlatformTest::cp1251_matchesSystemCodec()
{
    QStringDecoder codec("windows-1251");
    // Whether this codec exists depends on how Qt was built and on the system, so its absence
    // skips the comparison and does not fail it.
    if (!codec.isValid())
        QSKIP("the system has no Windows-1251 codec to compare with");
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        const QString expected =
            code == 0x98 ? QString(QChar(0x98)) : codec(QByteArrayView(&byte, 1));
        QCOMPARE(FromCp1251(std::string(1, byte)), expected);
    }
}

// -------------------------------------------------------------- error box --

void PlatformTest::errorBox_failingHandlerIsReported_data()
{
    // The enum travels as an int, so it needs no registration as a meta-type.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");

    // The text must be exactly what the exception says, with no prefix or class name added by the
    // reporting.
    QTest::newRow("EConvertError")
        << int(HandlerWindow::Failure::Convert) << "'abc' is not a valid floating point value";
    QTest::newRow("runtime_error") << int(HandlerWindow::Failure::Runtime) << "Disk full";
    QTest::newRow("runtime_error in Russian")
        << int(HandlerWindow::Failure::RuntimeCyrillic) << "Файл задания не найден";
    // ENOSPC is reported with this fixed English text. The row after it has the same error with
    // the path of a backup, which adds a paragraph and leaves the first line alone.
    QTest::newRow("I/O error") << int(HandlerWindow::Failure::InOut) << "Disk full";
    // The one text of the program's own: where the old contents of a file
    // that a save could not put back are.
    QTest::newRow("I/O error, backup kept")
        << int(HandlerWindow::Failure::InOutBackupKept)
        << "Disk full\n\nПрежнее содержимое файла вернуть не удалось, его копия сохранена в "
           "файле\n/home/учитель/.cache/lompar/задание.zdn.x.bak";
    // Something has to be shown even when the thrown value has no text. An empty box would tell
    // the user nothing.
    QTest::newRow("not an exception") << int(HandlerWindow::Failure::NotAnException) << "Unknown error";
    // The standard library's own texts name a class or a function.
    QTest::newRow("out of memory")
        << int(HandlerWindow::Failure::OutOfMemory) << "Недостаточно памяти: действие не выполнено.";
    QTest::newRow("too long a string")
        << int(HandlerWindow::Failure::TooLong) << "Недостаточно памяти: действие не выполнено.";
    QTest::newRow("out of range")
        << int(HandlerWindow::Failure::OutOfRange) << "Внутренняя ошибка программы: действие не выполнено.";
    // ENOENT is reported in the same words as a missing file would be in an I/O error, without the
    // "open" the exception was built with.
    QTest::newRow("system error") << int(HandlerWindow::Failure::SystemError) << "File not found";
    QTest::newRow("empty function")
        << int(HandlerWindow::Failure::BadFunction) << "Внутренняя ошибка программы: действие не выполнено.";
}

void PlatformTest::errorBox_failingHandlerIsReported()
{
    QFETCH(int, failure);
    QFETCH(QString, message);

    HandlerWindow window;
    window.failure = HandlerWindow::Failure(failure);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.failing, Qt::LeftButton);
    // Compares the whole list, so a failure that is reported twice is caught as well as one with
    // the wrong text.
    QCOMPARE(errorBoxTexts_, QStringList{message});
    QCOMPARE(window.failingStarted, 1);
    // The handler must not run on after the throw. Together with the started count this proves
    // that the exception left the function.
    QCOMPARE(window.failingFinished, 0);

    // The window goes on working.
    QTest::mouseClick(window.working, Qt::LeftButton);
    QCOMPARE(window.workingClicks, 1);
    QCOMPARE(errorBoxTexts_.size(), 1);
    // A second failure is reported like the first: the reporting keeps no state that would silence
    // a repeated message.
    QTest::mouseClick(window.failing, Qt::LeftButton);
    QCOMPARE(errorBoxTexts_, (QStringList{message, message}));
    QCOMPARE(window.failingStarted, 2);
    QVERIFY(window.isVisible());
}

void PlatformTest::errorBox_emptyHookShowsRealBox()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // Takes away the hook from init, so the call below opens a real message box and blocks until
    // somebody closes it.
    SetErrorBoxHook({});
    QString shownText;
    bool critical = false;
    // Armed before ShowErrorBox, because nothing after that line runs while the box is open. The
    // locals captured by reference outlive the blocking call.
    inspectModalLater([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shownText = box->text();
            critical = box->icon() == QMessageBox::Critical;
        }
        modal->close();
    });
    ShowErrorBox(&owner, QStringLiteral("Нет такого файла"));
    // The recording hook goes back in before the checks, so that one that fails cannot leave real
    // boxes enabled.
    SetErrorBoxHook([this](const QString& text) { errorBoxTexts_ << text; });

    QCOMPARE(shownText, QStringLiteral("Нет такого файла"));
    QVERIFY(critical);
    // The real box and the hook exclude each other: with the hook empty, the text must not also
    // have been recorded.
    QVERIFY(errorBoxTexts_.isEmpty());
}

void PlatformTest::form_showRunsFormShowEachTime()
{
    LifecycleForm form;
    QCOMPARE(form.shows, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.shows, 1);
    form.hide();
    QCOMPARE(form.closes, 0);  // hiding is not closing
    form.show();
    // The count is read without processing events in between, so FormShow has to run within
    // show(). Hiding first matters, as showing a visible widget again does nothing.
    QCOMPARE(form.shows, 2);
    QVERIFY(errorBoxTexts_.isEmpty());
}

void PlatformTest::form_failingFormShowStillShowsWindow()
{
    LifecycleForm form;
    auto* button = new QPushButton(QStringLiteral("ОК"), &form);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // The throw happens inside show(), in the middle of Qt's own event handling. The form has to
    // catch it there and report it.
    form.onShow = [] { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); };

    form.show();
    QCOMPARE(errorBoxTexts_, QStringList{QStringLiteral("'x' is not a valid integer value")});
    QCOMPARE(form.shows, 1);
    QVERIFY(form.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The click goes through the normal event path, so it shows that the window accepts input
    // after the failure and is not merely drawn.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void PlatformTest::form_closeRunsFormClose()
{
    LifecycleForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.closes, 0);
    // True here means that the close was accepted. The count before it was 0, so the single
    // FormClose belongs to this call.
    QVERIFY(form.close());
    QCOMPARE(form.closes, 1);
    QVERIFY(!form.isVisible());
    QVERIFY(errorBoxTexts_.isEmpty());
}

void PlatformTest::form_failingFormCloseIsReported()
{
    LifecycleForm form;
    // A plain runtime_error carries narrow text. The comparison below shows that it is read as
    // UTF-8 and arrives as intact Cyrillic.
    form.onClose = [] { throw std::runtime_error("Ответы не сохранены"); };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.close();
    QCOMPARE(form.closes, 1);
    QCOMPARE(errorBoxTexts_, QStringList{QStringLiteral("Ответы не сохранены")});
}

// ----------------------------------------------------------- file dialogs --

void PlatformTest::fileDialog_hookAnswers_data()
{
    QTest::addColumn<bool>("open");

    QTest::newRow("open") << true;
    QTest::newRow("save") << false;
}

void PlatformTest::fileDialog_hookAnswers()
{
    QFETCH(bool, open);

    QList<FileDialogRequest> requests;
    std::optional<QString> answer;
    // The hook records the request and returns whatever answer holds at that moment, so one hook
    // serves all three rounds. It has to be installed before the first Execute.
    SetFileDialogHook([&](const FileDialogRequest& request) {
        requests << request;
        return answer;
    });
    OpenDialog openDialog;
    SaveDialog saveDialog;
    // Refers to the name of the dialog under test. The steps below are thus the same for opening
    // and saving, and reading it after each round shows the dialog's current state.
    QString& fileName = open ? openDialog.FileName : saveDialog.FileName;
    (open ? openDialog.Filter : saveDialog.Filter) = QStringLiteral("Файлы ЛОМПАРа (*.zdn)|*.zdn");
    auto execute = [&] { return open ? openDialog.Execute(nullptr) : saveDialog.Execute(nullptr); };
    const auto kind = open ? FileDialogRequest::Kind::Open : FileDialogRequest::Kind::Save;

    answer = QStringLiteral("/home/ученик/тест 1.zdn");
    QVERIFY(execute());
    QCOMPARE(fileName, QStringLiteral("/home/ученик/тест 1.zdn"));
    QCOMPARE(requests.size(), 1);
    QVERIFY(requests[0].kind == kind);
    // The dialog was given "description|pattern" pairs, and the request already carries the form
    // Qt uses.
    QCOMPARE(requests[0].filter, QStringLiteral("Файлы ЛОМПАРа (*.zdn)"));
    QCOMPARE(requests[0].fileName, QString());

    // Cancel keeps the name; the dialog is offered the last name chosen.
    answer = std::nullopt;
    // Execute returns false for an empty answer, and FileName must then be left alone and not
    // cleared.
    QVERIFY(!execute());
    QCOMPARE(fileName, QStringLiteral("/home/ученик/тест 1.zdn"));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].fileName, QStringLiteral("/home/ученик/тест 1.zdn"));

    answer = QStringLiteral("/tmp/b.zdn");
    QVERIFY(execute());
    QCOMPARE(fileName, QStringLiteral("/tmp/b.zdn"));
    QCOMPARE(requests.size(), 3);
    // The request is built before the answer is stored, so the third one still offers the first
    // name. The Cancel in between changed nothing, and "/tmp/b.zdn" only became the name
    // afterwards.
    QCOMPARE(requests[2].fileName, QStringLiteral("/home/ученик/тест 1.zdn"));
    QVERIFY(requests[2].kind == kind);
}

// With the hook emptied the real dialog opens: the filter, the mode and the
// last name are set on it, and closing it is a Cancel.
void PlatformTest::fileDialog_realDialogIsConfigured_data() { fileDialog_hookAnswers_data(); }

void PlatformTest::fileDialog_realDialogIsConfigured()
{
    QFETCH(bool, open);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A path in a fresh folder, so that the starting folder of the dialog can be told from any
    // default. The file itself does not exist.
    const QString lastName = folder.filePath(QStringLiteral("прошлый.zdn"));

    OpenDialog openDialog;
    SaveDialog saveDialog;
    QString& fileName = open ? openDialog.FileName : saveDialog.FileName;
    (open ? openDialog.Filter : saveDialog.Filter) = QStringLiteral("Файлы ЛОМПАРа (*.zdn)|*.zdn");
    fileName = lastName;

    bool seen = false;
    QStringList filters;
    QFileDialog::AcceptMode mode{};
    QFileDialog::FileMode fileMode{};
    // Starts as the opposite of what is expected, so the check below cannot pass unless the
    // inspector really read the dialog.
    bool confirmsOverwrite = true;
    QString selectedFolder;
    inspectModalLater([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen = true;
            filters = dialog->nameFilters();
            mode = dialog->acceptMode();
            fileMode = dialog->fileMode();
            confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            selectedFolder = dialog->directory().absolutePath();
            // Rejecting is what the Cancel button does. It ends the dialog's event loop and lets
            // Execute return false.
            dialog->reject();
        } else {
            // A modal window of another kind is closed all the same, as Execute would otherwise
            // stay blocked. seen stays false and fails the test.
            modal->close();
        }
    });
    // Emptied only after the inspector is armed. Once Execute runs, the test is stuck in the
    // dialog until that inspector rejects it.
    SetFileDialogHook({});
    const bool chosen = open ? openDialog.Execute(nullptr) : saveDialog.Execute(nullptr);
    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });

    QVERIFY(seen);
    QVERIFY(!chosen);
    QCOMPARE(fileName, lastName);
    QCOMPARE(filters, QStringList{QStringLiteral("Файлы ЛОМПАРа (*.zdn)")});
    QCOMPARE(mode, open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Both kinds accept any name, including for opening, so a file that does not exist is not
    // stopped by the dialog itself.
    QCOMPARE(fileMode, QFileDialog::AnyFile);
    // The dialog does not ask about overwriting, so a caller that wants the question has to put it
    // itself.
    QVERIFY(!confirmsOverwrite);
    // The folder is taken from the last file name. Both sides go through QDir, so differences in
    // spelling such as a trailing slash do not matter.
    QCOMPARE(selectedFolder, QDir(folder.path()).absolutePath());
}

void PlatformTest::qtFilter_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("expected");

    // The parts alternate between description and pattern. "A (*.a)" already names its pattern and
    // stays as it is, while "B" gets one appended, with the semicolon between patterns turned into
    // a space.
    QTest::newRow("two filters") << "A (*.a)|*.a|B|*.b;*.c" << "A (*.a);;B (*.b *.c)";
    QTest::newRow("task files") << "Файлы ЛОМПАРа (*.zdn)|*.zdn" << "Файлы ЛОМПАРа (*.zdn)";
    QTest::newRow("no patterns in description") << "Все файлы|*.*" << "Все файлы (*.*)";
    QTest::newRow("three filters") << "Задания (*.zdn)|*.zdn|Тексты|*.txt|Все|*"
                                   << "Задания (*.zdn);;Тексты (*.txt);;Все (*)";
    // No pairs give an empty filter and not a lone ";;" or an empty pair of brackets.
    QTest::newRow("empty") << "" << "";
}

void PlatformTest::qtFilter()
{
    QFETCH(QString, pairs);
    QFETCH(QString, expected);

    QCOMPARE(QtFilter(pairs), expected);
}

// --------------------------------------------------------- keyboard state --

void PlatformTest::keyState_insideKeyPress_data()
{
    QTest::addColumn<Qt::Key>("pressed");
    QTest::addColumn<Qt::Key>("asked");
    QTest::addColumn<bool>("down");

    QTest::newRow("Backspace, asked Backspace") << Qt::Key_Backspace << Qt::Key_Backspace << true;
    QTest::newRow("A, asked Backspace") << Qt::Key_A << Qt::Key_Backspace << false;
    QTest::newRow("Escape, asked Escape") << Qt::Key_Escape << Qt::Key_Escape << true;
    QTest::newRow("Escape, asked Backspace") << Qt::Key_Escape << Qt::Key_Backspace << false;
}

void PlatformTest::keyState_insideKeyPress()
{
    QFETCH(Qt::Key, pressed);
    QFETCH(Qt::Key, asked);
    QFETCH(bool, down);

    // Tracking has to be on before the first key event, or the press below would go unseen.
    TrackKeyState();
    QLineEdit edit(QStringLiteral("ответ"));
    KeyPressProbe probe;
    QList<bool> seenDown;
    // Asked from inside the event filter, so the state must already be updated when the press
    // reaches the widget's filters.
    probe.onPress = [&](const QKeyEvent&) { seenDown << IsKeyDown(asked); };
    edit.installEventFilter(&probe);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::keyClick(&edit, pressed);
    QCOMPARE(probe.pressed, QList<int>{pressed});
    // Exactly one entry: the question was put once, during the press, and the answer is the row's.
    QCOMPARE(seenDown, QList<bool>{down});
    // keyClick has sent the release by now, so neither key may be left marked as down.
    QVERIFY(!IsKeyDown(asked));
    QVERIFY(!IsKeyDown(pressed));
}

void PlatformTest::keyState_heldUntilReleased()
{
    TrackKeyState();
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // Checks the starting point, since the keyboard state is shared by the whole process and an
    // earlier test might have left a key down.
    QVERIFY(!IsKeyDown(Qt::Key_Backspace));
    QTest::keyPress(&edit, Qt::Key_Backspace);
    QVERIFY(IsKeyDown(Qt::Key_Backspace));
    QVERIFY(!IsKeyDown(Qt::Key_Escape));
    QTest::keyPress(&edit, Qt::Key_Escape);
    QVERIFY(IsKeyDown(Qt::Key_Backspace));
    QVERIFY(IsKeyDown(Qt::Key_Escape));
    // Released in the order in which they were pressed: Backspace goes up while Escape stays down,
    // so each key is tracked on its own.
    QTest::keyRelease(&edit, Qt::Key_Backspace);
    QVERIFY(!IsKeyDown(Qt::Key_Backspace));
    QVERIFY(IsKeyDown(Qt::Key_Escape));
    QTest::keyRelease(&edit, Qt::Key_Escape);
    QVERIFY(!IsKeyDown(Qt::Key_Escape));
}

// --------------------------------------------------------- default button --

void PlatformTest::defaultButton_enterClicks_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::NoModifier);
    // The Enter of the numeric keypad arrives with a modifier flag set. A check for "no modifiers"
    // that did not allow for this flag would ignore the key.
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void PlatformTest::defaultButton_enterClicks()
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
    // The Default button takes the Enter before the line edit's filter sees it, so the edit does
    // not react to the same key as well.
    QVERIFY(!w.editKeys.pressed.contains(key));

    // A second Enter clicks again, which shows that the button does not stop listening after its
    // first click.
    QTest::keyClick(w.edit, key, modifiers);
    QCOMPARE(okClicks.size(), 2);
}

// Uses the same keys, so each one that clicks a visible button is also tried against a hidden one.
void PlatformTest::defaultButton_hiddenLetsEnterThrough_data() { defaultButton_enterClicks_data(); }

void PlatformTest::defaultButton_hiddenLetsEnterThrough()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    DefaultButtonWindow w;
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QVERIFY(w.showActive());

    // Hidden after it became the Default button, so visibility has to be looked at when the key
    // arrives and not when the button is set up.
    w.ok->hide();
    QTest::keyClick(w.edit, key, modifiers);
    QCOMPARE(okClicks.size(), 0);
    // The key is not swallowed: the line edit gets it exactly once and may act on it.
    QCOMPARE(w.editKeys.pressed, QList<int>{key});

    w.ok->show();
    // Cleared so that the check below speaks only of the Enter sent after the button came back.
    w.editKeys.pressed.clear();
    QTest::keyClick(w.edit, key, modifiers);
    QCOMPARE(okClicks.size(), 1);
    QVERIFY(w.editKeys.pressed.isEmpty());
}

// The password window's OK button: hidden until the password is typed.
void PlatformTest::defaultButton_hiddenFromTheStart()
{
    // The button is hidden before MakeDefaultButton is called on it.
    DefaultButtonWindow w(true);
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QVERIFY(w.showActive());
    QVERIFY(!w.ok->isVisible());

    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 0);
    QCOMPARE(w.editKeys.pressed, QList<int>{Qt::Key_Return});

    // Showing the button is all it takes. It must not have to be made the Default button again.
    w.ok->show();
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 1);
}

void PlatformTest::defaultButton_disabledIsNotPressed()
{
    DefaultButtonWindow w;
    QSignalSpy okClicks(w.ok, &QPushButton::clicked);
    QVERIFY(w.showActive());

    // A disabled button is still visible, so this is a condition of its own. The Enter goes to the
    // line edit here too.
    w.ok->setEnabled(false);
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 0);
    QCOMPARE(w.editKeys.pressed, QList<int>{Qt::Key_Return});

    w.ok->setEnabled(true);
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(okClicks.size(), 1);
}

void PlatformTest::defaultButton_focusedButtonTakesEnter_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("focusOther");
    QTest::addColumn<int>("okExpected");
    QTest::addColumn<int>("otherExpected");

    // A focused button has precedence over the Default one. The zero for the Default button
    // matters as much as the one for the other: a single Enter must not click both.
    QTest::newRow("Return, other focused") << Qt::Key_Return << true << 0 << 1;
    QTest::newRow("Enter, other focused") << Qt::Key_Enter << true << 0 << 1;
    // When the Default button itself has the focus, it could be reached in two ways, and the count
    // of 1 shows that it is clicked only once.
    QTest::newRow("Return, default focused") << Qt::Key_Return << false << 1 << 0;
}

void PlatformTest::defaultButton_focusedButtonTakesEnter()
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

    // Sent to the focused button and not to the line edit, as the keyboard would do.
    QTest::keyClick(focused, key);
    QCOMPARE(okClicks.size(), okExpected);
    QCOMPARE(otherClicks.size(), otherExpected);
}

void PlatformTest::defaultButton_onlyInItsOwnWindow()
{
    DefaultButtonWindow first;
    DefaultButtonWindow second;
    QSignalSpy firstClicks(first.ok, &QPushButton::clicked);
    QSignalSpy secondClicks(second.ok, &QPushButton::clicked);
    QVERIFY(first.showActive());
    // The second window is shown last and so becomes the active one, while the first stays open
    // with its own Default button.
    QVERIFY(second.showActive());

    QTest::keyClick(second.edit, Qt::Key_Return);
    QCOMPARE(secondClicks.size(), 1);
    QCOMPARE(firstClicks.size(), 0);

    // Hidden so that the first window can become active again. The wait below is needed before its
    // line edit can hold the focus.
    second.window.hide();
    first.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&first.window));
    first.edit->setFocus();
    QTest::keyClick(first.edit, Qt::Key_Return);
    QCOMPARE(firstClicks.size(), 1);
    // The total for the second window is still the one click from before, so the last Enter went
    // only to the first.
    QCOMPARE(secondClicks.size(), 1);
}

// The standard dialogs and buttons come from Qt; they must speak Russian with
// the rest of the program, even for a user whose locale is English.
void PlatformTest::application_standardDialogsInRussian()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetUpApplication(*qApp, QStringLiteral("tst_platform"));
    // Removes the translations on every way out of the test, including a failed check, so that
    // later tests do not run with them.
    const auto removeTranslators = qScopeGuard(RemoveTranslators);

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));

    QStringList buttons;
    QStringList labels;
    inspectModalLater([&](QWidget* modal) {
        // The texts are read from the open dialog, since its widgets are gone once Execute has
        // returned.
        for (const QPushButton* button : modal->findChildren<QPushButton*>())
            buttons << button->text();
        for (const QLabel* label : modal->findChildren<QLabel*>())
            labels << label->text();
        modal->close();
    });
    SetFileDialogHook({});
    OpenDialog dialog;
    dialog.Filter = QStringLiteral("Файлы ЛОМПАРа (*.zdn)|*.zdn");
    dialog.Execute(nullptr);
    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });

    // The order in which child widgets are found depends on how the dialog is built. Sorted,
    // "&Открыть" comes first, as "&" has a lower code than any Cyrillic letter.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Открыть"), QStringLiteral("Отмена")}));
    QVERIFY2(labels.contains(QStringLiteral("Перейти к:")), qPrintable(labels.join(u'|')));
    QVERIFY2(labels.contains(QStringLiteral("&Имя файла:")), qPrintable(labels.join(u'|')));
}

// Starting a program again in the same process (as the tests and the
// fuzzers do) must not pile up translations.
void PlatformTest::application_translationInstalledOnce()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto removeTranslators = qScopeGuard(RemoveTranslators);
    // Set up three times in the same process, with one translation expected at the end, which must
    // still work.
    for (int start = 0; start < 3; ++start)
        SetUpApplication(*qApp, QStringLiteral("tst_platform"));
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

void PlatformTest::saveDialog_defaultExt_data()
{
    QTest::addColumn<QString>("chosen");   // relative to a folder that holds "sub/"
    // Written without a dot: "zdn" turns "task" into "task.zdn".
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("result");
    QTest::newRow("no extension") << "task" << "zdn" << "task.zdn";
    QTest::newRow("has one") << "task.zdn" << "zdn" << "task.zdn";
    // An extension the user typed is respected even if it is not the default one, so this does not
    // become "task.txt.zdn".
    QTest::newRow("another one") << "task.txt" << "zdn" << "task.txt";
    QTest::newRow("no default") << "task" << "" << "task";
    // The chosen name is an existing folder, and adding the extension would point to a file beside
    // it.
    QTest::newRow("a folder keeps its name") << "sub" << "zdn" << "sub";
}

void PlatformTest::saveDialog_defaultExt()
{
    QFETCH(QString, chosen);
    QFETCH(QString, defaultExt);
    QFETCH(QString, result);
    QTemporaryDir folder;
    // Created for the row that chooses "sub", which is a folder only because of this call.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    FileDialogRequest seen{};
    SetFileDialogHook([&](const FileDialogRequest& request) {
        // Keeps a copy of the request, because the reference ends with the call, and answers with
        // the row's name inside the temporary folder.
        seen = request;
        return std::optional<QString>(folder.filePath(chosen));
    });
    SaveDialog dialog;
    dialog.Title = QStringLiteral("Тест1");
    dialog.DefaultExt = defaultExt;
    QVERIFY(dialog.Execute(nullptr));
    // The extension is added after the dialog has answered, so it applies to the hook's answer as
    // well as to a real choice.
    QCOMPARE(dialog.FileName, folder.filePath(result));
    QCOMPARE(seen.title, QStringLiteral("Тест1"));
}

void PlatformTest::saveDialog_realDialogHasTitle()
{
    SaveDialog dialog;
    dialog.Title = QStringLiteral("Тест1");
    dialog.Filter = QStringLiteral("Файлы ЛОМПАРа (*.zdn)|*.zdn");
    QString title;
    inspectModalLater([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* fileDialog = qobject_cast<QFileDialog*>(modal))
            fileDialog->reject();
        else
            modal->close();
    });
    SetFileDialogHook({});
    // Blocks until the inspector above has read the title and rejected the dialog.
    const bool chosen = dialog.Execute(nullptr);
    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });
    QVERIFY(!chosen);
    QCOMPARE(title, QStringLiteral("Тест1"));
}

void PlatformTest::fileDialog_realDialogListsTheDescriptions_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("listed");
    QTest::newRow("description names its pattern")
        << "Файлы ЛОМПАРа (*.zdn)|*.zdn" << "Файлы ЛОМПАРа (*.zdn)";
    // ".zdn" in the brackets lacks the star, so it is part of the description and no pattern. The
    // list must still show it as written.
    QTest::newRow("description without the pattern")
        << "Только файлы ЛОМПАРа (.zdn)|*.zdn" << "Только файлы ЛОМПАРа (.zdn)";
    // The bracket is not closed, and the blank before the separator is dropped from what is
    // listed.
    QTest::newRow("unclosed bracket")
        << "Только файлы ЛОМПАРа (*.zdn |*.zdn" << "Только файлы ЛОМПАРа (*.zdn";
}

// The list of file types shows each description as written, while the
// dialog still filters by the pattern.
void PlatformTest::fileDialog_realDialogListsTheDescriptions()
{
    QFETCH(QString, pairs);
    QFETCH(QString, listed);
    SaveDialog dialog;
    dialog.Filter = pairs;
    QStringList listedTypes;
    QStringList filters;
    inspectModalLater([&](QWidget* modal) {
        if (auto* fileDialog = qobject_cast<QFileDialog*>(modal)) {
            // "fileTypeCombo" is the object name Qt gives the list of file types in its own
            // dialog. If it is not found, the list stays empty and the comparison below fails.
            if (auto* types = fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < types->count(); ++i)
                    listedTypes << types->itemText(i);
            filters = fileDialog->nameFilters();
            fileDialog->reject();
        } else {
            modal->close();
        }
    });
    SetFileDialogHook({});
    const bool chosen = dialog.Execute(nullptr);
    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });
    QVERIFY(!chosen);
    QCOMPARE(listedTypes, QStringList{listed});
    // The dialog hands the filter back with runs of blanks collapsed, so the expected value is
    // simplified in the same way.
    QCOMPARE(filters, QStringList{QtFilter(pairs).simplified()});
    // However the description reads, the last brackets hold the pattern that does the filtering.
    QVERIFY(filters[0].endsWith(QStringLiteral("(*.zdn)")));
}

void PlatformTest::maskedEntry_typing_data()
{
    QTest::addColumn<QStringList>("keys");  // "<BS>", "<DEL>" or characters
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("handled");       // characters the handler saw
    QTest::newRow("letters") << QStringList{"a", "Б", "1"} << "aБ1" << "***" << 3;
    // Backspace clears everything and not just the last character: "ab" becomes empty and then "c"
    // is typed. The handler sees all four keys, Backspace included.
    QTest::newRow("backspace empties both") << QStringList{"a", "b", "<BS>", "c"} << "c" << "*" << 4;
    // Delete does not reach the handler and changes nothing, so only the two letters are counted.
    QTest::newRow("delete delivers nothing")
        << QStringList{"a", "<DEL>", "b"} << "ab" << "**" << 2;
    // The handler is not called for a character that cannot be encoded, hence 2 and not 3.
    QTest::newRow("outside the code page") << QStringList{"a", "Ω", "b"} << "ab" << "**" << 2;
    // A menu key no menu took is no typed character, and never reaches the
    // box in the clear either.
    QTest::newRow("alt and ctrl letters type nothing")
        << QStringList{"a", "<ALT>f", "<CTRL>v", "b"} << "ab" << "**" << 2;
}

void PlatformTest::maskedEntry_typing()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, buffer);
    QFETCH(QString, box);
    QFETCH(int, handled);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString typed;
    int calls = 0;
    // Declared before it is assigned, because the handler needs the object it is being passed to.
    // It captures the variable by reference and is first called when a key arrives, by which time
    // the pointer is set.
    MaskedEntry* entry = nullptr;
    entry = new MaskedEntry(edit, [&](QChar key) {
        ++calls;
        // Backspace is asked about first. Only a key that did not erase goes to Take, which would
        // otherwise be given the Backspace character as part of the password.
        if (!entry->EraseOnBackspace(typed))
            entry->Take(key, typed);
    });
    // The marked entries become special events: "<ALT>" is five characters long, so mid(5) leaves
    // "f", and mid(6) leaves "v" after "<CTRL>". Every other entry is sent as the text of a key
    // press.
    for (const QString& key : keys) {
        if (key == QLatin1String("<BS>"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (key == QLatin1String("<DEL>"))
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (key.startsWith(QLatin1String("<ALT>")))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_F, key.mid(5), Qt::AltModifier);
        else if (key.startsWith(QLatin1String("<CTRL>")))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, key.mid(6), Qt::ControlModifier);
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, key, Qt::NoModifier);
    }
    QCOMPARE(typed, buffer);
    // Compared apart from the buffer: the box must hold one star per kept character and none of
    // the characters themselves.
    QCOMPARE(edit->text(), box);
    QCOMPARE(calls, handled);
}

// A character a password cannot hold is not taken, and the note under the
// box does not show it: it was meant as part of the password.
void PlatformTest::maskedEntry_noteNamesNoRefusedCharacter()
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString typed;
    MaskedEntry* entry = nullptr;
    entry = new MaskedEntry(edit, [&](QChar key) { entry->Take(key, typed); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("Я"), Qt::NoModifier);
    // A Cyrillic letter can be encoded, so no note may exist yet. That ties the note found below
    // to the refused "π".
    QVERIFY(!window.findChild<BoxNote*>());
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("π"), Qt::NoModifier);
    QCOMPARE(typed, QStringLiteral("Я"));
    QCOMPARE(edit->text(), QStringLiteral("*"));
    const BoxNote* note = window.findChild<BoxNote*>();
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("введённый символ нельзя записать в кодировке Windows-1251"));
    // The note is the same fixed text whatever was refused, so nothing of the password can show in
    // it.
    QCOMPARE(note->text(), UnencodableSecretNote());
}

// A password box tells a screen reader its name and that it takes a
// password, and nothing of its text: no value, no text interface, so no
// count of its "*" either; the platform passes on a text change only with
// the text interface of the object it names.
void PlatformTest::maskedEntry_screenReadersLearnNothingTyped()
{
    QWidget window;
    // The box starts with a prompt as its text. It is cleared further down, before the typing, as
    // it would otherwise count among the characters.
    auto* edit = new QLineEdit(QStringLiteral("Введите пароль . . ."), &window);
    edit->setAccessibleName(QStringLiteral("Пароль"));
    // As a screen reader already listening would have it made.
    QVERIFY(QAccessible::queryAccessibleInterface(edit)->textInterface());
    QString typed;
    MaskedEntry* entry = nullptr;
    // Made after the accessible object of the plain line edit already exists, so the masked entry
    // has to replace that object and not only provide one for later queries.
    entry = new MaskedEntry(edit, [&](QChar key) { entry->Take(key, typed); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->clear();
    TypeKeys(edit, QStringLiteral("Тайна"));
    // Five letters, five stars. The checks that follow make sure that this count stays hidden from
    // a screen reader as well.
    QCOMPARE(edit->text(), QStringLiteral("*****"));

    // Asked for again, because the object returned before the masking may no longer be the one in
    // use.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Пароль"));
    QVERIFY(box->state().passwordEdit);
    QVERIFY(box->state().focusable);
    QCOMPARE(box->text(QAccessible::Value), QString());
    QVERIFY(!box->textInterface());
    QVERIFY(!box->editableTextInterface());
    QVERIFY(!box->valueInterface());
    // Imitates the announcement of the fifth star, at position 4. The event looks up the object of
    // the edit, and that object must offer no text to read from.
    QAccessibleTextInsertEvent inserted(edit, 4, QStringLiteral("*"));
    QVERIFY(!inserted.accessibleInterface()->textInterface());
    // Searches the whole window and not just the box, so that a label or description which
    // repeated the password or its stars would be found too.
    for (const QString& text : AccessibleTexts(&window))
        QVERIFY2(!text.contains(QLatin1Char('*')) && !text.contains(QStringLiteral("Тайна")), qPrintable(text));
}

// --------------------------------------------- focus that can be seen --

void PlatformTest::focusFrame_seenAtAGlance_data()
{
    QTest::addColumn<QString>("kind");
    // Each name selects one kind of control in the test. "combo box" has no branch of its own
    // there and falls to the last else, as any new name would.
    for (const char* kind : {"button", "check box", "radio button", "line edit", "memo", "combo box"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Focused, a control is framed in the highlight colour two pixels wide: at
// least half as many pixels again as a one-pixel line round it would change.
void PlatformTest::focusFrame_seenAtAGlance()
{
    QFETCH(QString, kind);
    SetUpApplication(*qApp, QStringLiteral("tst_platform"));
    const auto removeTranslators = qScopeGuard(RemoveTranslators);
    // The framed look comes from the application's style, so the setup above must have installed
    // it before a control is drawn.
    QVERIFY(dynamic_cast<FocusFrameStyle*>(QApplication::style()));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* control = nullptr;
    if (kind == QLatin1String("button"))
        control = new QPushButton(QStringLiteral("Следующий"), &window);
    else if (kind == QLatin1String("check box"))
        control = new QCheckBox(QStringLiteral("С ключом ответов"), &window);
    else if (kind == QLatin1String("radio button"))
        control = new QRadioButton(QStringLiteral("а) Ответ"), &window);
    else if (kind == QLatin1String("line edit"))
        control = new QLineEdit(&window);
    else if (kind == QLatin1String("memo"))
        control = new QPlainTextEdit(&window);
    else {
        auto* combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("Все"), QStringLiteral("Один")});
        control = combo;
    }
    // Gives the focus somewhere else to be, so that the control can be pictured without it.
    auto* other = new QPushButton(QStringLiteral("Другая"), &window);
    layout->addWidget(control);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    const QImage unfocused = control->grab().toImage();
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    const QImage focused = control->grab().toImage();
    // The two pictures are compared pixel by pixel, which makes sense only if the focus does not
    // change the size of the control.
    QCOMPARE(focused.size(), unfocused.size());

    const int framed = PixelsTurnedHighlight(unfocused, focused, control->palette().color(QPalette::Highlight));
    // The length of a one-pixel line round the control. For 100 by 30 pixels that is 260, so at
    // least 390 pixels must have turned to the highlight colour.
    const int line = 2 * (focused.width() + focused.height());
    QVERIFY2(framed >= line * 3 / 2, qPrintable(QStringLiteral("%1 pixels against a line of %2").arg(framed).arg(line)));
}

// --------------------------------------------- boxes that read whole --

namespace {
// A form whose ending would lose work while `work` is set.
class WorkForm : public LifecycleForm {
public:
    bool work = false;
    // Read from the flag each time, so a test can change its mind between two attempts to close.
    bool WouldLoseWork() const override { return work; }
};

// Works in whole pixels, so a rectangle of even width or height is off by half a pixel. The
// tolerance of the test covers it.
QPoint Centre(const QRect& rect) { return rect.center(); }
}  // namespace

void PlatformTest::errorBox_centredOnItsWindow_data()
{
    QTest::addColumn<QRect>("ownerGeometry");
    QTest::addColumn<bool>("ownerHides");
    QTest::newRow("left top") << QRect(40, 60, 500, 300) << false;
    QTest::newRow("right bottom") << QRect(500, 400, 420, 260) << false;
    // The centre is then expected over the second window, which the handler shows in place of the
    // first.
    QTest::newRow("handler hid its window") << QRect(40, 60, 500, 300) << true;
}

// The box opens over the window whose handler failed, not at the corner of
// the screen; when the handler hid its window first, over the window shown
// in its place.
void PlatformTest::errorBox_centredOnItsWindow()
{
    QFETCH(QRect, ownerGeometry);
    QFETCH(bool, ownerHides);
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Тест"));
    owner.setGeometry(ownerGeometry);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget next;
    next.setGeometry(600, 300, 300, 200);
    // Taken after the window is exposed, when the frame with the title bar is known. The geometry
    // set above covers only the inside.
    QPoint expected = Centre(owner.frameGeometry());

    SetErrorBoxHook({});
    QRect boxFrame;
    inspectModalLater([&](QWidget* modal) {
        boxFrame = modal->frameGeometry();
        modal->close();
    });
    // Runs the body as a window's handler and reports what it throws. With the hook empty this
    // opens the real box, so the call returns only after the inspector has closed it.
    RunHandler(&owner, [&] {
        if (ownerHides) {
            owner.hide();
            next.show();
            next.activateWindow();
            // A QVERIFY in here leaves only the lambda. In that case nothing is thrown, no box
            // opens, and the check for an empty frame below fails the test.
            QVERIFY(QTest::qWaitForWindowActive(&next));
            // Computed again once the second window stands on the screen, before the throw that
            // opens the box.
            expected = Centre(next.frameGeometry());
        }
        throw std::runtime_error("File not found");
    });
    QVERIFY(!boxFrame.isNull());
    // The sum of the horizontal and vertical distance may be 4 pixels: 2 and 2 still pass, 3 and 2
    // do not. That leaves room for rounding and the window frame.
    QVERIFY2((Centre(boxFrame) - expected).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box centre %1,%2, window centre %3,%4")
                            .arg(Centre(boxFrame).x()).arg(Centre(boxFrame).y())
                            .arg(expected.x()).arg(expected.y())));
}

void PlatformTest::errorBox_titleWholeAndButtonInRussian()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Only builds the box, so it can be shown and measured without blocking. It is declared after
    // the owner and therefore deleted before it.
    const std::unique_ptr<QMessageBox> box = MakeErrorBox(&owner, QStringLiteral("File not found"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCOMPARE(box->windowTitle(), QApplication::applicationDisplayName());
    QVERIFY(!box->windowTitle().isEmpty());
    QCOMPARE(box->text(), QStringLiteral("File not found"));
    // Title bars are often drawn in bold, so the title is measured that way. Twice its width
    // leaves room for the icon and buttons of the title bar.
    QFont bold = box->font();
    bold.setBold(true);
    QVERIFY2(box->width() > QFontMetrics(bold).horizontalAdvance(box->windowTitle()) * 2,
             qPrintable(QString::number(box->width())));
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("ОК"));
}

// The question before an ending that loses work: titled as the window that
// asks, "Да" and "Нет", and "Нет" answers an Enter pressed without looking.
void PlatformTest::questionBox_titledAsTheWindowNoFocused()
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Проверочная работа"));
    // The question is asked on behalf of this button, so the title has to be found by going up to
    // the window that holds it.
    auto* button = new QPushButton(QStringLiteral("Выход"), &owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QString title;
    QString text;
    QStringList buttons;
    QString focused;
    // The lambda reads everything first and presses Return last, as that answers the box and ends
    // it.
    inspectModalLater([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* choice : box->buttons())
            buttons << choice->text();
        // Sorted because the order of the buttons differs between platforms.
        buttons.sort();
        if (auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            focused = focus->text();
        // The key goes to whatever has the focus, without naming a button, so the answer shows
        // where an unthinking Enter ends up.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const bool yes = AskQuestion(button, QStringLiteral("Завершить работу?"));
    QVERIFY(!yes);
    QCOMPARE(title, QStringLiteral("Проверочная работа"));
    QCOMPARE(text, QStringLiteral("Завершить работу?"));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    QCOMPARE(focused, QStringLiteral("Нет"));
}

void PlatformTest::form_closeAsksWhenWorkWouldBeLost_data()
{
    QTest::addColumn<bool>("work");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("no work: nothing asked") << false << false << 0 << true;
    // The three rows are the cases that differ: the answer counts only when there is work to lose,
    // and a refusal must cost exactly one question.
    QTest::newRow("work, Да") << true << true << 1 << true;
    QTest::newRow("work, Нет") << true << false << 1 << false;
}

void PlatformTest::form_closeAsksWhenWorkWouldBeLost()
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
    // Called in place of the question box, so close() does not block. It has to be in place before
    // that call.
    SetQuestionBoxHook([&](const QString& title, const QString& text) {
        questions << title + QStringLiteral(": ") + text;
        return answer;
    });
    form.close();
    // Emptied at once, because the lambda refers to locals of this test and a check below may
    // return early.
    SetQuestionBoxHook({});
    QCOMPARE(questions.size(), asked);
    if (asked)
        QCOMPARE(questions.constFirst(),
                 QStringLiteral("Тест: Завершить работу? Несохранённые данные будут потеряны."));
    // Either the form closed and FormClose ran once, or it stayed visible and FormClose did not
    // run. A form that cleaned up before asking would fail in the last row.
    QCOMPARE(form.closes, closed ? 1 : 0);
    QCOMPARE(form.isVisible(), !closed);
    // The form may still be open here. Without work to lose, closing it later brings up no
    // question.
    form.work = false;
}

namespace {
// The length is part of the test, which checks that it is 40 characters before measuring the
// column against it.
const QString LongFileName = QStringLiteral("Итоговая контрольная работа, 7 класс.zdn");

// "treeView" is the object name of the detailed list in Qt's own file dialog. The result is null
// if the dialog has no such widget, so callers check it.
QTreeView* FileList(QFileDialog& dialog)
{
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}
}  // namespace

void PlatformTest::fileDialog_largeEnoughForColumnsAndLongName()
{
    QCOMPARE(LongFileName.size(), 40);
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(
        nullptr, {FileDialogRequest::Kind::Open, QStringLiteral("Файлы ЛОМПАРа (*.zdn)"), {}, {}});
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // At least 860 by 520 pixels. The message gives the real size, since the check itself would
    // only say that it failed.
    QVERIFY2(dialog->width() >= 860 && dialog->height() >= 520,
             qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
    QTreeView* list = FileList(*dialog);
    QVERIFY(list);
    QHeaderView* header = list->header();
    QVERIFY(header->sectionSize(0) > list->fontMetrics().horizontalAdvance(LongFileName));
    // Two conditions for every column: it is as wide as the header asks for, and the title alone
    // fits with room to spare, so it is not cut off.
    for (int column = 0; column < header->count(); ++column) {
        const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(title));
        QVERIFY2(header->fontMetrics().horizontalAdvance(title) < header->sectionSize(column),
                 qPrintable(title));
    }
    // Every column is on show without scrolling.
    QVERIFY(header->length() <= list->viewport()->width());
}

// Sizes, types and dates in Russian while the program runs under English.
void PlatformTest::fileDialog_columnsInRussianWhateverTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Called after the locale is set, so the Russian texts cannot come from the locale of the
    // machine.
    SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()), QStringLiteral("test"));
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Уроки")));
    QFile text(folder.filePath(QStringLiteral("заметки.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // Six bytes, the line end included, which is the "6 байт" expected below.
    text.write("hello\n");
    text.close();

    std::unique_ptr<QFileDialog> dialog = MakeFileDialog(
        nullptr, {FileDialogRequest::Kind::Open, QStringLiteral("Все файлы (*)"), {}, {}});
    dialog->setDirectory(folder.path());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTreeView* list = FileList(*dialog);
    QVERIFY(list);
    QAbstractItemModel* model = list->model();
    // Returns the texts of columns 1 to 3 of the named entry: size, type and date. An entry that
    // is not listed yet gives an empty list, and the waits below rely on that.
    const auto row = [&](const QString& name) {
        QStringList cells;
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r)
            if (model->index(r, 0, root).data().toString() == name)
                for (int column = 1; column < 4; ++column)
                    cells << model->index(r, column, root).data().toString();
        return cells;
    };
    // The file system model fills its rows in the background, so both entries are waited for
    // before their cells are read.
    QTRY_COMPARE(row(QStringLiteral("заметки.txt")).size(), 3);
    QTRY_COMPARE(row(QStringLiteral("Уроки")).size(), 3);

    const QStringList file = row(QStringLiteral("заметки.txt"));
    QCOMPARE(file[0], QStringLiteral("6 байт"));
    // The whole text must consist of Russian letters, blanks, commas and hyphens. Ё and ё are
    // listed separately because they lie outside the range from А to я.
    static const QRegularExpression russianWords(QStringLiteral("^[А-Яа-яЁё ,-]+$"));
    QVERIFY2(russianWords.match(file[1]).hasMatch(), qPrintable(file[1]));
    const QDateTime modified = QFileInfo(text).lastModified();
    // The expected date is formatted by an explicit Russian locale, since the default one is
    // English at this point.
    QCOMPARE(file[2], QLocale(QLocale::Russian).toString(modified, QLocale::ShortFormat));
    const QStringList folderRow = row(QStringLiteral("Уроки"));
    QCOMPARE(folderRow[1], QStringLiteral("Папка"));
    for (int column = 0; column < 4; ++column)
        QVERIFY(russianWords.match(model->headerData(column, Qt::Horizontal).toString()).hasMatch());
    // The program's own locale is as it was.
    QCOMPARE(QLocale().language(), QLocale::English);
    // The dialog goes first, so that it is not told of a change of language while the translations
    // are removed.
    dialog.reset();
    RemoveTranslators();
}

void PlatformTest::fileSizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << qint64(0) << "0 байт";
    // 1023 is the last size given in bytes. One more starts the kilobytes, which count 1024 bytes
    // and show one decimal.
    QTest::newRow("below a kilobyte") << qint64(1023) << "1023 байт";
    QTest::newRow("one kilobyte") << qint64(1024) << "1,0 КБ";
    // 12345 / 1024 is 12.056, shown as 12,1, so the decimal is rounded up and not to the nearest
    // tenth.
    QTest::newRow("kilobytes") << qint64(12345) << "12,1 КБ";
    QTest::newRow("megabytes") << qint64(5 * 1024 * 1024 + 300 * 1024) << "5,3 МБ";
    // The first factor is a qint64, so the whole product is computed in 64 bits: 3221225472 does
    // not fit into an int.
    QTest::newRow("gigabytes") << qint64(3) * 1024 * 1024 * 1024 << "3,0 ГБ";
}

void PlatformTest::fileSizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, shown);
    QCOMPARE(FileSizeText(bytes), shown);
}

// ---------------------------------------------------------------- keyboard --

void PlatformTest::form_enterPressesFocusedButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("focused");  // 0, 1: a button; 2: the line edit
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Return on the first") << Qt::Key_Return << Qt::KeyboardModifiers() << 0 << "1";
    QTest::newRow("Return on the second") << Qt::Key_Return << Qt::KeyboardModifiers() << 1 << "2";
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1 << "2";
    // Ctrl+Return is not a plain Enter, so the focused button must leave it alone, while the
    // keypad flag in the row above makes no difference.
    QTest::newRow("Ctrl+Return presses nothing") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << "";
    QTest::newRow("in the line edit nothing") << Qt::Key_Return << Qt::KeyboardModifiers() << 2 << "";
}

// A window without a Default button: Enter presses the button that has the
// focus and nothing else.
void PlatformTest::form_enterPressesFocusedButton()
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
    // One digit per click, in order, so the comparison shows which button was clicked as well as
    // how often.
    QString clicks;
    connect(first, &QPushButton::clicked, &form, [&] { clicks += QLatin1Char('1'); });
    connect(second, &QPushButton::clicked, &form, [&] { clicks += QLatin1Char('2'); });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The focused column picks the widget: 0 for the first button, 1 for the second and 2 for the
    // line edit.
    QWidget* target = std::array<QWidget*, 3>{first, second, edit}[std::size_t(focused)];
    // Gives the focus as the Tab key would, which is how a keyboard user gets to the button.
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, key, modifiers);
    QCOMPARE(clicks, pressed);
}

// F10 opens the first menu, Alt with a marked letter opens its menu, and
// the arrow keys move on from there.
void PlatformTest::menuBar_keysReachTheMenus()
{
    QWidget window;
    // The menus are added in this order, so "Файл" is the first one and the one F10 has to open.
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
    // The keys below start from an ordinary control in the window, so the menu bar has to catch
    // F10 without having the focus.
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    QTest::keyClick(edit, Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    // An open menu is a popup and takes the keys itself, so this one is sent to the menu and not
    // to the line edit.
    QTest::keyClick(file, Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), help);
    QTest::keyClick(help, Qt::Key_Escape);
    // Waits until no menu is open. Otherwise the next check could pass on the menu left over from
    // the arrow key.
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // Qt names a letter key by its capital, so the key code is that of "П" while the text is the
    // small letter. The marked letter of "&Помощь" has to match it.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(QChar(u'П').unicode()),
                        QStringLiteral("п"), Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), help);
    // Closes the popup before the window that owns it is destroyed at the end of the test.
    help->close();
}

// A text cut to a limit keeps its first `limit` characters and marks the
// cut with "…"; a text within the limit stays whole, unmarked.
void PlatformTest::cp1251_cutDecodesOnlyWhatIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray() << 3 << QString();
    QTest::newRow("shorter") << QByteArray("\xE0\xE1") << 3 << QStringLiteral("аб");
    // A text of exactly the limit is complete, so it gets no mark. The next row is one byte longer
    // and gets it.
    QTest::newRow("exactly the limit") << QByteArray("\xE0\xE1\xE2") << 3 << QStringLiteral("абв");
    QTest::newRow("one more") << QByteArray("\xE0\xE1\xE2\xE3") << 3 << QStringLiteral("абв…");
    // One byte over a large limit. The mark comes on top of the 100000 characters kept, so the
    // result is 100001 characters long.
    QTest::newRow("far longer") << QByteArray(100001, '\xFF') << 100000
                                << QString(100000, QChar(0x044F)) + QStringLiteral("…");
    // With nothing kept, the mark alone still says that there was a text.
    QTest::newRow("limit 0") << QByteArray("x") << 0 << QStringLiteral("…");
}

void PlatformTest::cp1251_cutDecodesOnlyWhatIsKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    // The length is passed explicitly, so the view does not depend on a closing NUL. It only
    // points into bytes, which has to outlive it.
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    // Cutting the bytes before decoding and cutting the decoded text must agree. That holds
    // because each byte is exactly one character.
    QCOMPARE(FromCp1251Cut(view, limit), expected);
    QCOMPARE(CutText(FromCp1251(view), limit), expected);
}

// Supplies main with a QApplication, which qApp refers to in the tests. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
