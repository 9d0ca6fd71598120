#pragma once
#include <QObject>

#include <functional>
#include <map>

class QTimer;

// Window timers of one window, keyed by id: setting a running id restarts it with the new
// period, killing an unknown id is harmless, and every expiry calls the one handler with the
// id (as WM_TIMER reached OnTimer). While one id's handler is still running (a modal box
// opened inside it), the other ids keep ticking; that id itself ticks again only once its
// handler has returned, unless it is set again meanwhile. Periods below 10 ms run at 10 ms,
// the window timers' minimum. In deterministic mode (tests) no real timer runs: the hub only
// records which ids are set and tests deliver ticks with Fire().
class TimerHub : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int id)>;

    explicit TimerHub(Handler handler, QObject* parent = nullptr);
    ~TimerHub() override;

    void SetTimer(int id, int periodMs);
    void KillTimer(int id);
    bool IsRunning(int id) const;
    int Period(int id) const;  // 0 when not running
    std::map<int, int> Running() const;  // id -> period

    // Delivers one tick of `id` now, as an expiry would (whether or not it is set).
    void Fire(int id);

    static void SetDeterministic(bool on);  // for tests: no real timers start
    static bool Deterministic();

private:
    void stopTimer(int id);

    Handler m_handler;
    std::map<int, int> m_periods;
    std::map<int, QTimer*> m_timers;
};

// Guards a timer branch or handler against re-entry from a nested modal loop (a message box
// opened inside it keeps timers running). Usage:
//   ReentryGuard guard(m_inTimer4); if (!guard) return;
class ReentryGuard {
public:
    explicit ReentryGuard(bool& busy) : m_busy(busy), m_entered(!busy) { if (m_entered) m_busy = true; }
    ~ReentryGuard() { if (m_entered) m_busy = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    explicit operator bool() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};
