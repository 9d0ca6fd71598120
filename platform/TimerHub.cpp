#include "platform/TimerHub.h"

#include <QTimer>

#include <algorithm>

namespace {

// A window timer never ran faster than the system's minimum; a shorter or zero period would
// otherwise turn into a busy loop.
constexpr int kMinimumPeriodMs = 10;
// Short periods (the 10 ms command sender) need the precise timer to keep their pace.
constexpr int kPrecisePeriodMs = 20;

bool g_deterministic = false;

}  // namespace

TimerHub::TimerHub(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {}

TimerHub::~TimerHub() = default;  // the timers are children and go with the hub

void TimerHub::SetTimer(int id, int periodMs)
{
    m_periods[id] = periodMs;
    if (g_deterministic) {
        stopTimer(id);  // one set before the mode changed must not tick on its own
        return;
    }
    QTimer*& timer = m_timers[id];
    if (!timer) {
        // Timers are kept for the life of the hub: a handler that kills or restarts its own
        // timer from inside the tick never deletes the object that is delivering it.
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { Fire(id); });
    }
    const int interval = std::max(periodMs, kMinimumPeriodMs);
    timer->setTimerType(interval <= kPrecisePeriodMs ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->start(interval);  // a running timer starts over with the new period
}

void TimerHub::KillTimer(int id)
{
    m_periods.erase(id);
    stopTimer(id);
}

void TimerHub::stopTimer(int id)
{
    const auto found = m_timers.find(id);
    if (found != m_timers.end())
        found->second->stop();
}

bool TimerHub::IsRunning(int id) const { return m_periods.count(id) != 0; }

int TimerHub::Period(int id) const
{
    const auto found = m_periods.find(id);
    return found == m_periods.end() ? 0 : found->second;
}

std::map<int, int> TimerHub::Running() const { return m_periods; }

void TimerHub::Fire(int id)
{
    // A copy, so that a handler which ends the hub's window does not run on a destroyed object.
    const Handler handler = m_handler;
    if (handler)
        handler(id);
}

void TimerHub::SetDeterministic(bool on) { g_deterministic = on; }

bool TimerHub::Deterministic() { return g_deterministic; }
