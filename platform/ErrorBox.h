// The error box for a failing handler.
//
// Exceptions must not travel through Qt's event loop, so every handler is run
// through RunHandler: an exception aborts the handler, its text is shown in
// the error box and the program goes on.
#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

namespace platform {

void ShowErrorBox(QWidget* parent, const QString& text);

// Tests answer the error box here instead of a modal QMessageBox; an empty
// function restores the real box.
using ErrorBoxHook = std::function<void(const QString& text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// A message of the program's own, in a box titled `title`; tests answer it
// through the hook instead, as they do the error box.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& text);
using MessageBoxHook = std::function<void(const QString& title, const QString& text)>;
void SetMessageBoxHook(MessageBoxHook hook);

template <class Body>
void RunHandler(QWidget* owner, Body&& body) noexcept
{
    try {
        body();
    } catch (const std::exception& error) {
        ShowErrorBox(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(owner, QStringLiteral("Unknown error"));
    }
}

// A slot that runs a window's handler method through RunHandler.
template <class Window>
auto Handler(Window* window, void (Window::*method)())
{
    return [window, method] { RunHandler(window, [&] { (window->*method)(); }); };
}

}  // namespace platform
