#include "Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void SetUpApplication(QApplication& application, const QString& name)
{
    QApplication::setApplicationName(name);
    // Without the translation installed the dialogs stay in English; the
    // programs work all the same.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace platform
