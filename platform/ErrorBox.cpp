#include "ErrorBox.h"

#include "InOutError.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

namespace platform {

namespace {
ErrorBoxHook& Hook()
{
    static ErrorBoxHook hook;
    return hook;
}
}  // namespace

void SetErrorBoxHook(ErrorBoxHook hook) { Hook() = std::move(hook); }

QString ErrorText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    const auto* inOut = dynamic_cast<const taskfile::EInOutError*>(&error);
    if (inOut != nullptr && !inOut->KeptBackup().empty())
        text += QStringLiteral("\n\nПрежнее содержимое файла вернуть не удалось, "
                               "его копия сохранена в файле\n")
            + QFile::decodeName(QByteArray::fromStdString(inOut->KeptBackup()));
    return text;
}

void ShowErrorBox(QWidget* parent, const QString& text)
{
    if (Hook()) {
        Hook()(text);
        return;
    }
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

}  // namespace platform
