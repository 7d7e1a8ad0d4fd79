#include "Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace platform {

void SetUpApplication(QApplication& application, const QString& name)
{
    QApplication::setApplicationName(name);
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

void EndProgram(std::initializer_list<QWidget*> otherWindows)
{
    for (QWidget* window : otherWindows)
        window->hide();
    QCoreApplication::quit();
}

}  // namespace platform
