// A screen reader's calls as the benchmarks make them: a thread asks the
// window's accessibility tree one thing at a time, each call posted to the
// event loop and waited for, as Qt's accessibility bridge gets a screen
// reader's calls from its D-Bus thread.
#pragma once

#include <QAccessible>
#include <QWidget>

// One call of a screen reader: the `n`-th of the window's accessible
// objects, depth first, is asked its name, role, state or child count.
inline void AskWindow(QWidget* window, unsigned n)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(window);
    for (unsigned step = n / 4 % 16; object && step > 0 && object->childCount() > 0; --step)
        object = object->child(int(n % unsigned(object->childCount())));
    if (!object)
        return;
    switch (n % 4) {
    case 0:
        (void)object->text(QAccessible::Name);
        break;
    case 1:
        (void)object->role();
        break;
    case 2:
        (void)object->state();
        break;
    default:
        (void)object->childCount();
    }
}

