// Ends a start-up benchmark run once the main window has been shown and the
// event loop has handled everything that showing it queued.
#pragma once

#include <QCoreApplication>
#include <QTimer>

inline void QuitWhenIdle()
{
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
