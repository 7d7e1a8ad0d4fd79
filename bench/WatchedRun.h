// One piece of work run from inside the event loop the way a user starts
// it, watched as a screen reader and the user would feel it: how long it
// took, the longest the event loop answered nothing, the longest a screen
// reader's call waited, and the memory it took at its peak.
#pragma once

#include "AskWindow.h"
#include "BenchFiles.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

inline double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Watched {
    double ms = 0;
    std::size_t peak = 0;  // beyond what the process held before
    double stall = 0;      // the longest gap between two ticks of a 5 ms timer
    double call = 0;       // the longest a screen reader's call waited
};

// Runs `begin` from inside the event loop and the loop until `done`
// answers true, then until what the work queued (drawing) is handled.
// Meanwhile a thread asks `window`'s accessibility tree one thing at a
// time (AskWindow), until the work is done and its last call answered.
inline Watched RunWatched(QApplication& app, QWidget* window, const std::function<void()>& begin,
                          const std::function<bool()>& done)
{
    Watched watched;
    const std::size_t before = StatusBytes("VmRSS");
    auto last = std::chrono::steady_clock::now();
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const auto now = std::chrono::steady_clock::now();
        watched.stall = std::max(watched.stall, Milliseconds(now - last));
        last = now;
    });
    std::atomic<bool> reading{false};
    std::atomic<bool> loaded{false};
    std::atomic<bool> readerDone{false};
    std::thread reader([&] {
        while (!reading)
            std::this_thread::yield();
        for (unsigned n = 0; !loaded; ++n) {
            const auto asked = std::chrono::steady_clock::now();
            QMetaObject::invokeMethod(window, [&, n] { AskWindow(window, n); }, Qt::BlockingQueuedConnection);
            watched.call = std::max(watched.call, Milliseconds(std::chrono::steady_clock::now() - asked));
        }
        readerDone = true;
    });
    const auto start = std::chrono::steady_clock::now();
    QTimer::singleShot(0, [&] {
        last = std::chrono::steady_clock::now();
        ticks.start();
        reading = true;
        begin();
    });
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            app.quit();
    });
    poll.start();
    app.exec();
    app.processEvents();  // what the work queued, its drawing
    watched.ms = Milliseconds(std::chrono::steady_clock::now() - start);
    watched.stall = std::max(watched.stall, Milliseconds(std::chrono::steady_clock::now() - last));
    loaded = true;
    while (!readerDone)  // its last call answered
        app.processEvents();
    reader.join();
    watched.peak = StatusBytes("VmHWM") - before;
    return watched;
}
