#include "UpDown.h"

#include "ErrorBox.h"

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
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setFixedSize(24, 18);
    return button;
}
}  // namespace

TUpDown::TUpDown(QLineEdit* associate, int min, int max, int position, const QString& name,
                 QWidget* parent)
    : QWidget(parent), Min(min), Max(max), Position(position), associate_(associate)
{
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

void TUpDown::Step(int delta)
{
    bool isNumber = false;
    const int shown = associate_->text().toInt(&isNumber);
    if (isNumber)
        Position = std::clamp(shown, Min, Max);
    Position = std::clamp(Position + delta, Min, Max);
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
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace editor
