/*
 * Filters the events of a window and of the controls it holds at construction, and hands the
 * characters of a key press to a callback before the focused control gets the key.
 */
#include "KeyPreview.h"

#include "ErrorBox.h"

#include <QKeyEvent>
#include <QWidget>

namespace editor {

KeyPreview::KeyPreview(QWidget* window, std::function<void(QChar)> keyPress)
    : QObject(window), window_(window), keyPress_(std::move(keyPress))
{
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    // A release forgets the remembered press, because a later press may be a new event at the same
    // address.
    if (event->type() == QEvent::KeyRelease) {
        current_ = nullptr;
    } else if (event->type() == QEvent::KeyPress && event != current_) {
        current_ = event;
        for (const QChar key : static_cast<QKeyEvent*>(event)->text())
            platform::RunHandler(window_, [&] { keyPress_(key); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace editor
