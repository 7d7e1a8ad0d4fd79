#include "Form.h"

#include "ErrorBox.h"

#include <QCloseEvent>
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

void Form::closeEvent(QCloseEvent* event)
{
    RunHandler(this, [this] { FormClose(); });
    event->accept();
}

}  // namespace platform
