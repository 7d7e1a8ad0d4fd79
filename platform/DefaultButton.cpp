/*
 * Routes both Enter keys of a window to a click on one button. The key handler is a child of that
 * button and dies with it; it filters the button's show, hide and enable events to switch the
 * shortcuts on and off.
 */
#include "DefaultButton.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QShortcut>

namespace platform {

namespace {
class DefaultButtonKeys : public QObject {
public:
    explicit DefaultButtonKeys(QPushButton* button) : QObject(button), button_(button)
    {
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(key), button->window());
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, &DefaultButtonKeys::Press);
            shortcuts_.push_back(shortcut);
        }
        button->installEventFilter(this);
        Update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange:
            Update();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Update()
    {
        // isHidden asks whether the button itself was hidden, so a button whose window is not on
        // screen yet can count as active.
        const bool active = !button_->isHidden() && button_->isEnabled();
        for (auto* shortcut : shortcuts_)
            shortcut->setEnabled(active);
    }

    void Press()
    {
        // The shortcut takes Enter before the focused widget sees it, so a focused push button of
        // this window must be clicked from here.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (focused && focused->window() == button_->window() && focused->isVisible())
            focused->click();
        else
            button_->click();
    }

    QPushButton* button_;
    std::vector<QShortcut*> shortcuts_;
};
}  // namespace

void MakeDefaultButton(QPushButton* button) { new DefaultButtonKeys(button); }

}  // namespace platform
