/*
 * Passes accessibility events to one shared hook, or to Qt while that hook is empty.
 */
#include "AccessibleEvents.h"

#include <QAccessible>

#include <utility>

namespace platform {

namespace {

AccessibleEventHook& Hook()
{
    // Made at the first call, so it is usable even during static initialization.
    static AccessibleEventHook hook;
    return hook;
}

}  // namespace

void SetAccessibleEventHook(AccessibleEventHook hook) { Hook() = std::move(hook); }

bool AccessibleEventsWanted() { return Hook() || QAccessible::isActive(); }

void SendAccessibleEvent(QAccessibleEvent& event)
{
    if (Hook())
        Hook()(event);
    else
        QAccessible::updateAccessibility(&event);
}

}  // namespace platform
