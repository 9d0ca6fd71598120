#pragma once
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "platform/CMSComm.h"
#include "sim/SimulatedAnalyzer.h"

// When a test may tick the program's reply timer by hand while it drives the link against
// the simulated analyzer: the line has stayed quiet for `quietMs`, enough passes of the event
// loop saw nothing new, no reply piece is due that the simulator has not written yet, and,
// given the program's port, nothing is on its way between the two: the terminal hands bytes
// over in the kernel's own time, which a busy machine stretches past any quiet. A busy machine
// only makes the quiet come later, never a tick while a command or a reply is on its way.
class QuietLine {
public:
    static constexpr int kDefaultQuietMs = 25;
    static constexpr int kSettledPasses = 5;  // event-loop passes that bring nothing new

    explicit QuietLine(const SimulatedAnalyzer& sim, int quietMs = kDefaultQuietMs)
        : m_sim(sim), m_quietMs(quietMs), m_frames(sim.Log().size())
    {
        m_clock.start();
    }

    QuietLine(const SimulatedAnalyzer& sim, const CMSComm& port, int quietMs = kDefaultQuietMs)
        : QuietLine(sim, quietMs)
    {
        m_port = &port;
        InTransit();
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
        if (m_clock.elapsed() - m_lastActivityMs <= m_quietMs || m_quietPasses < kSettledPasses ||
            m_sim.ReplyDue() || InTransit())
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

    // Bytes one side handed over that the other has not taken in. Counted from the first look
    // at each pairing of the port's opening (or input clear) and the simulator's terminal:
    // what was under way before was dropped or belongs to no command the test awaits. A count that falls below its start (a
    // stale reply taken after a reopen) becomes the new start, so it hides nothing later.
    bool InTransit()
    {
        if (!m_port || !m_port->GetPortOpen() || !m_sim.IsRunning())
            return false;
        const std::pair generation{m_port->Drops(), m_sim.Terminals()};
        const qint64 toProgram = m_sim.BytesWritten() - m_port->BytesTaken();
        const qint64 toSim = m_port->BytesHanded() - m_sim.BytesRead();
        if (generation != m_generation) {
            m_generation = generation;
            m_sameLine = SameTerminal(m_port->DevicePath(), m_sim.SlavePath());
            m_startToProgram = toProgram;
            m_startToSim = toSim;
        }
        m_startToProgram = std::min(m_startToProgram, toProgram);
        m_startToSim = std::min(m_startToSim, toSim);
        return m_sameLine && (toProgram > m_startToProgram || toSim > m_startToSim || m_sim.FrameHeld());
    }

    static bool SameTerminal(const QString& a, const QString& b)
    {
        return !a.isEmpty() && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
    }

    const SimulatedAnalyzer& m_sim;
    const CMSComm* m_port = nullptr;
    int m_quietMs;
    qsizetype m_frames;
    QElapsedTimer m_clock;
    qint64 m_lastActivityMs = 0;
    int m_quietPasses = 0;
    std::pair<int, int> m_generation{-1, -1};
    bool m_sameLine = false;
    qint64 m_startToProgram = 0;
    qint64 m_startToSim = 0;
};
