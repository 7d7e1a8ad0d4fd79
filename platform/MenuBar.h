// A main window's menu bar that the keyboard reaches: Alt (pressed and
// released alone) and F10 put the focus on its first menu, Alt+letter opens
// the menu whose caption marks that letter with "&".
#pragma once

class QMenuBar;
class QWidget;

namespace platform {

// A menu bar for `window`, to be placed by the window's layout.
QMenuBar* MakeMenuBar(QWidget* window);

}  // namespace platform
