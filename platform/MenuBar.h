// A main window's menu bar that the keyboard reaches: F10 opens its first
// menu, Alt+letter opens the menu whose caption marks that letter with "&",
// and the arrow keys, Enter and Escape work on from there.
#pragma once

class QMenuBar;
class QWidget;

namespace platform {

// A menu bar for `window`, to be placed by the window's layout.
QMenuBar* MakeMenuBar(QWidget* window);

}  // namespace platform
