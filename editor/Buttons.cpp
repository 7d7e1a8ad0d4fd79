/*
 * Builds the editor windows' push buttons, each owned through Qt by the parent given.
 */
#include "Buttons.h"

#include <QPushButton>

namespace editor {

QPushButton* MakeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace editor
