/*
 * Puts a pair of arrows beside a line edit and steps the number in it within Min and Max. Arrow
 * clicks, the Up and Down keys in the box and a screen reader's changes all end in Step, which
 * starts from the text on show, writes the new number back and then calls OnClick. Typing does not
 * pass through here, so Position can lag behind the box until the next step.
 */
#include "UpDown.h"

#include "ErrorBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace editor {

namespace {
QToolButton* ArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    // Clicking an arrow leaves the keyboard focus where it was, so typing in the box can go on.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setFixedSize(24, 18);
    return button;
}

// A screen reader meets the spinner as a spin box with its number and range;
// the arrows inside it are its buttons.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the value interface is the second base, so a plain this would hand out
        // the wrong address through void*.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return upDown()->Number(); }
    void setCurrentValue(const QVariant& value) override
    {
        // Going through Step keeps the clamping and OnClick: from 90, a request for 70 is a step
        // of -20.
        upDown()->Step(value.toInt() - upDown()->Number());
    }
    QVariant maximumValue() const override { return upDown()->Max; }
    QVariant minimumValue() const override { return upDown()->Min; }
    QVariant minimumStepSize() const override { return 1; }

private:
    TUpDown* upDown() const { return static_cast<TUpDown*>(widget()); }
};

QAccessibleInterface* UpDownFactory(const QString&, QObject* object)
{
    if (auto* upDown = dynamic_cast<TUpDown*>(object))
        return new UpDownAccessible(upDown);
    // A null result lets Qt try its other factories for this object.
    return nullptr;
}
}  // namespace

TUpDown::TUpDown(QLineEdit* associate, int min, int max, int position, const QString& name,
                 QWidget* parent)
    : QWidget(parent), Min(min), Max(max), Position(position), associate_(associate)
{
    // The static makes this run once, with the first spinner. The comma supplies a value, as
    // installFactory returns none.
    static const bool factoryInstalled = (QAccessible::installFactory(UpDownFactory), true);
    (void)factoryInstalled;
    setAccessibleName(name);
    UpButton = ArrowButton(Qt::UpArrow, name + QStringLiteral(": больше"), this);
    DownButton = ArrowButton(Qt::DownArrow, name + QStringLiteral(": меньше"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(UpButton);
    layout->addWidget(DownButton);
    connect(UpButton, &QToolButton::clicked, this, [this] { Step(1); });
    connect(DownButton, &QToolButton::clicked, this, [this] { Step(-1); });
    associate->installEventFilter(this);
}

int TUpDown::Number() const
{
    bool isNumber = false;
    const int shown = associate_->text().toInt(&isNumber);
    // With a range of 0 to 100, "150" counts as 100, while an empty or non-numeric box falls back
    // to the last Position.
    return isNumber ? std::clamp(shown, Min, Max) : Position;
}

void TUpDown::Step(int delta)
{
    Position = std::clamp(Number() + delta, Min, Max);
    // The text is set before OnClick, so the handler reads the new number. At a limit the text
    // stays equal and textChanged is silent, but OnClick still runs.
    associate_->setText(QString::number(Position));
    if (OnClick)
        platform::RunHandler(window(), [this] { OnClick(); });
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the key from the line edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace editor
