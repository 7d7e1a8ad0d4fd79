// Accessibility events of the programs' own widgets go out through here, so
// that a test can stand in for a screen reader: Qt drops every event on a
// platform without accessibility, the offscreen one included.
#pragma once

#include <functional>

class QAccessibleEvent;

namespace platform {

// While a hook is set, every event goes to it instead of to Qt; an empty
// function sends them to Qt again.
using AccessibleEventHook = std::function<void(QAccessibleEvent& event)>;
void SetAccessibleEventHook(AccessibleEventHook hook);

// Whether anyone listens, a screen reader or the hook: an event that takes
// work to make is made only then.
bool AccessibleEventsWanted();

// Gives `event` to the hook, or to Qt when there is none.
void SendAccessibleEvent(QAccessibleEvent& event);

}  // namespace platform
