#pragma once
#include <QElapsedTimer>

#include "sim/SimulatedAnalyzer.h"

// When a test may tick the program's reply timer by hand while it drives the link against
// the simulated analyzer: the line has stayed quiet for `quietMs`, enough passes of the event
// loop saw nothing new, and no reply piece is due that the simulator has not written yet. A
// busy machine only makes the quiet come later, never a tick while a reply is on its way.
class QuietLine {
public:
    static constexpr int kDefaultQuietMs = 25;
    static constexpr int kSettledPasses = 5;  // event-loop passes that bring nothing new

    explicit QuietLine(const SimulatedAnalyzer& sim, int quietMs = kDefaultQuietMs)
        : m_sim(sim), m_quietMs(quietMs), m_frames(sim.Log().size())
    {
        m_clock.start();
    }

    // After each pass of the event loop.
    void Pass()
    {
        ++m_quietPasses;
        if (m_sim.Log().size() != m_frames) {
            m_frames = m_sim.Log().size();
            Restart();
        }
    }

    // True when the quiet stands for a reply-timer tick; the next quiet counts from here.
    bool TickDue()
    {
        if (m_clock.elapsed() - m_lastActivityMs <= m_quietMs || m_quietPasses < kSettledPasses || m_sim.ReplyDue())
            return false;
        Restart();
        return true;
    }

private:
    void Restart()
    {
        m_lastActivityMs = m_clock.elapsed();
        m_quietPasses = 0;
    }

    const SimulatedAnalyzer& m_sim;
    int m_quietMs;
    qsizetype m_frames;
    QElapsedTimer m_clock;
    qint64 m_lastActivityMs = 0;
    int m_quietPasses = 0;
};
