#include "Application.h"

#include "AccessibleLineEdit.h"
#include "FocusFrame.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

void SetUpApplication(QApplication& application, const QString& name)
{
    QApplication::setApplicationName(name);
    UseFocusFrameStyle();
    UseAccessibleLineEdits();
    // A process that starts a program more than once (a test, a fuzzer) keeps
    // the one translation: every further copy would be searched by each
    // translated text and stay in memory as long as the application.
    const QString translation = QStringLiteral("qtbase_ru");
    if (application.findChild<QTranslator*>(translation, Qt::FindDirectChildrenOnly))
        return;
    // Without the translation installed the dialogs stay in English; the
    // programs work all the same.
    auto* translator = new QTranslator(&application);
    translator->setObjectName(translation);
    if (translator->load(translation, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

namespace {
// The platform named by "-platform NAME" or QT_QPA_PLATFORM, without its
// options ("vnc:size=800x600"); for a list ("wayland;xcb"), the first.
QByteArray PlatformName(int argc, char** argv)
{
    QByteArray name = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            name = argv[i + 1];
    return name.split(';').constFirst().split(':').constFirst();
}

bool NeedsNoDisplay(const QByteArray& platform)
{
    for (const char* name : {"offscreen", "minimal", "minimalegl", "vnc", "eglfs", "linuxfb",
                             "vkkhrdisplay"})
        if (platform == name)
            return true;
    return false;
}
}  // namespace

void RequireDisplay(int argc, char** argv)
{
#ifdef Q_OS_WIN
    // Every Windows session has its desktop; DISPLAY means nothing there.
    (void)argc;
    (void)argv;
    return;
#endif
    if (NeedsNoDisplay(PlatformName(argc, argv)) || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    const char* program = argc > 0 ? argv[0] : "";
    if (const char* slash = std::strrchr(program, '/'))
        program = slash + 1;
    std::fprintf(stderr,
                 "%s: нужен графический дисплей (DISPLAY или WAYLAND_DISPLAY); "
                 "needs a graphical display (DISPLAY or WAYLAND_DISPLAY)\n",
                 program);
    std::exit(1);
}

void EndProgram(std::initializer_list<QWidget*> otherWindows)
{
    for (QWidget* window : otherWindows)
        if (window)
            window->hide();
    QCoreApplication::quit();
}

}  // namespace platform
