// Whether a key is held down at this moment, for the handlers that ask about
// Backspace or Escape while they handle some other event.
#pragma once

#include <Qt>

namespace platform {

// Starts following the keyboard; the first window that asks calls it in its
// constructor, so the state is known before the first key arrives.
void TrackKeyState();
bool IsKeyDown(Qt::Key key);

}  // namespace platform
