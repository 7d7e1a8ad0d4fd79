// The error box for a failing handler, and the question asked before an
// ending that would throw the user's work away.
//
// Exceptions must not travel through Qt's event loop, so every handler is run
// through RunHandler: an exception aborts the handler, its text is shown in
// the error box and the program goes on.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

class QMessageBox;

namespace platform {

void ShowErrorBox(QWidget* parent, const QString& text);

// The error box's text for an exception: its standard text, and for a save
// whose backup could not be put back, where that backup is. Never the
// standard library's own text, which names a class or a function: running
// out of memory (std::bad_alloc, std::length_error) is "Недостаточно памяти:
// действие не выполнено.", a system error its standard I/O text, any other
// failure of the library (a logic error, std::bad_cast, …)
// InternalFailureText(). Every other std::runtime_error is the program's own
// and shows its text.
QString ErrorText(const std::exception& error);
QString InternalFailureText();

// Tests answer the error box here instead of a modal QMessageBox; an empty
// function restores the real box.
using ErrorBoxHook = std::function<void(const QString& text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// Asks `text` in a question box titled as `parent`'s window, with "Да" and
// "Нет" ("Нет" has the focus); true when the answer is "Да".
bool AskQuestion(QWidget* parent, const QString& text);

// Tests answer the question box here: return true for "Да". An empty
// function restores the real box.
using QuestionBoxHook = std::function<bool(const QString& title, const QString& text)>;
void SetQuestionBoxHook(QuestionBoxHook hook);

// The real boxes, made but not shown: they open centred on the window of
// `owner` (on the screen when that window is hidden) and wide enough for
// their whole title.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text);
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* owner, const QString& text);

// A message of the program's own, in a box titled `title`; tests answer it
// through the hook instead, as they do the error box.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& text);
using MessageBoxHook = std::function<void(const QString& title, const QString& text)>;
void SetMessageBoxHook(MessageBoxHook hook);

// Asks `text` in a box titled `title` with a button for each of `choices`
// and "Отмена" (Escape too, and the focus at first on the first choice);
// the index of the choice pressed, -1 for "Отмена". Tests answer it through
// the hook: return the index, or -1.
int ChooseOne(QWidget* parent, const QString& title, const QString& text, const QStringList& choices);
using ChoiceBoxHook = std::function<int(const QString& title, const QString& text, const QStringList& choices)>;
void SetChoiceBoxHook(ChoiceBoxHook hook);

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
