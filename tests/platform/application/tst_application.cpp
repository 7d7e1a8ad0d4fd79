// Tests of the programs' start-up: Qt's own dialogs and buttons in Russian
// whatever the locale, the translation installed once, and no display
// needed on Windows.
#include "Application.h"
#include "FileDialogs.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>

#include <optional>

using namespace platform;
using namespace platformtest;

class ApplicationTest : public WindowTestCase {
    Q_OBJECT

private slots:
#ifdef _WIN32
    void windowsNeedsNoDisplayVariable();
#endif
    void application_standardDialogsInRussian();
    void application_translationInstalledOnce();
};

#ifdef _WIN32
// Windows has no DISPLAY: the programs start all the same, on the Windows
// platform, instead of exiting with the message about a display.
void ApplicationTest::windowsNeedsNoDisplayVariable()
{
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    char name[] = "taskplayer.exe";
    char option[] = "-platform";
    char platform[] = "windows";
    char* argv[] = {name, option, platform, nullptr};
    platform::RequireDisplay(3, argv);
    QVERIFY(true);  // reached: the call did not end the process
}
#endif

// The standard dialogs and buttons come from Qt; they must speak Russian with
// the rest of the program, even for a user whose locale is English.
void ApplicationTest::application_standardDialogsInRussian()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetUpApplication(*qApp, QStringLiteral("tst_application"));
    const auto removeTranslators = qScopeGuard(RemoveTranslators);

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));

    QStringList buttons;
    QStringList labels;
    inspectModalLater([&](QWidget* modal) {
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

    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Открыть"), QStringLiteral("Отмена")}));
    QVERIFY2(labels.contains(QStringLiteral("Перейти к:")), qPrintable(labels.join(u'|')));
    QVERIFY2(labels.contains(QStringLiteral("&Имя файла:")), qPrintable(labels.join(u'|')));
}

// Starting a program again in the same process (as the tests and the
// fuzzers do) must not pile up translations.
void ApplicationTest::application_translationInstalledOnce()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto removeTranslators = qScopeGuard(RemoveTranslators);
    for (int start = 0; start < 3; ++start)
        SetUpApplication(*qApp, QStringLiteral("tst_application"));
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
