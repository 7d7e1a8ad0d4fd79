#include "Form.h"

#include "ErrorBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace platform {

void SetTextColor(QWidget* widget, const QColor& text)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Text, text);
    widget->setPalette(colours);
}

void SetBackgroundColor(QWidget* widget, const QColor& background)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, background);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::SetColor(const QColor& background) { SetBackgroundColor(this, background); }

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())  // the window manager merely restored it
        return;
    // Moving on shows the next window; like any newly opened window it takes
    // the keyboard, so Enter reaches its Default button at once.
    if (isWindow())
        activateWindow();
    RunHandler(this, [this] { FormShow(); });
}

bool Form::ConfirmEnd()
{
    return !WouldLoseWork()
        || AskQuestion(this, QStringLiteral("Завершить работу? Несохранённые данные будут потеряны."));
}

void Form::closeEvent(QCloseEvent* event)
{
    if (!ConfirmEnd()) {
        event->ignore();
        return;
    }
    RunHandler(this, [this] { FormClose(); });
    event->accept();
}

// A push button takes Enter itself only inside a dialog; here the key it
// leaves reaches its window, which presses it. A window with a Default
// button has already done so through the button's shortcut.
void Form::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button
        && button->isVisible() && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform
