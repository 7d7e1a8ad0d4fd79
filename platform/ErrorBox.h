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

// The error box's text for an exception: its standard text, and for a save
// whose backup could not be put back, where that backup is.
QString ErrorText(const std::exception& error);

// Tests answer the error box here instead of a modal QMessageBox; an empty
// function restores the real box.
using ErrorBoxHook = std::function<void(const QString& text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

template <class Body>
void RunHandler(QWidget* owner, Body&& body) noexcept
{
    try {
        body();
    } catch (const std::exception& error) {
        ShowErrorBox(owner, ErrorText(error));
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
