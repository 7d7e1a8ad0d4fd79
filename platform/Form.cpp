#include "Form.h"

#include "ErrorBox.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace platform {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::SetColor(const QColor& background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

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
