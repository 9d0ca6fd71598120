#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// How long a test waits for an event before it calls the event lost. Only a hang should reach
// it: a wait ends as soon as its event comes, so the bound costs a passing test nothing, and the
// sanitizer build on a loaded machine runs many times slower than a release build on a quiet one.
inline constexpr int kEventBoundMs = 120000;

// Runs the event loop until done() holds or maxMs have passed; false on time-out. For tests
// that run against the real timers and the simulated analyzer.
inline bool WaitFor(const std::function<bool()>& done, int maxMs = kEventBoundMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > maxMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop until a timer of `ms` started now has fired. Qt delivers due timers in
// the order of their due times, so by the return every timer of this thread that was started
// before the call and is due within `ms` has fired (a coarse timer may be 5 % late: give it
// room), however busy the machine. The way to show that something timed did NOT happen.
inline void WaitPastTimersDue(int ms)
{
    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    later.start(ms);
    WaitFor([&later] { return !later.isActive(); }, ms + kEventBoundMs);
}
