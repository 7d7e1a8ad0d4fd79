// Whether a key is held down at this moment, for the handlers that ask about
// Backspace or Escape while they handle some other event.
#pragma once

#include <Qt>

class QKeyEvent;

namespace platform {

// Starts following the keyboard; the first window that asks calls it in its
// constructor, so the state is known before the first key arrives.
void TrackKeyState();
bool IsKeyDown(Qt::Key key);

// Whether a key press hands its text to the focused control's key press
// handler. Qt gives Delete a text of its own (DEL), but Delete edits the box
// like an arrow key moves in it; Tab and Backtab move the focus.
bool DeliversCharacter(const QKeyEvent* key);

}  // namespace platform
