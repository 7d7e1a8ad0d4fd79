// A window's Default button: Enter presses it while it is visible.
//
// QPushButton::setDefault acts only inside a QDialog. Here Enter and the keypad
// Enter become shortcuts of the button's window, enabled only while the button
// is shown, so while it is hidden Enter reaches the focused control as usual.
// A push button that has the focus takes Enter itself.
#pragma once

class QPushButton;

namespace platform {

// Call once the button sits in its window.
void MakeDefaultButton(QPushButton* button);

}  // namespace platform
