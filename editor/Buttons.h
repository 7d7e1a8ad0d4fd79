// The push buttons of the editor's windows.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace editor {

// A push button with the hand cursor, named for screen readers by its caption.
QPushButton* MakeButton(const QString& caption, QWidget* parent);

}  // namespace editor
