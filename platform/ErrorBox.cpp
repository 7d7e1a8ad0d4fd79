#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
ErrorBoxHook& Hook()
{
    static ErrorBoxHook hook;
    return hook;
}

MessageBoxHook& MessageHook()
{
    static MessageBoxHook hook;
    return hook;
}
}  // namespace

void SetErrorBoxHook(ErrorBoxHook hook) { Hook() = std::move(hook); }

void ShowErrorBox(QWidget* parent, const QString& text)
{
    if (Hook()) {
        Hook()(text);
        return;
    }
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

void SetMessageBoxHook(MessageBoxHook hook) { MessageHook() = std::move(hook); }

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text)
{
    if (MessageHook()) {
        MessageHook()(title, text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

}  // namespace platform
