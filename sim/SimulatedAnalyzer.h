#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include "sim/AnalyzerState.h"
#include "sim/Faults.h"
#include "sim/FrameSplitter.h"
#include "sim/PseudoTerminal.h"
#include "sim/RfModel.h"

class QIODevice;
class QSocketNotifier;
class QTimer;

// One frame on the wire as the analyzer saw it: a command it received (with its CR) or a
// piece of reply it wrote, time-stamped from the simulator's creation.
struct WireFrame {
    enum Direction { Received, Sent };
    Direction direction;
    qint64 timeUs;
    QByteArray bytes;
};

// The simulated analyzer on a pseudo-terminal. It runs in the event loop of the thread that
// calls Start() (a socket notifier on the master, timers for paced and delayed replies), so a
// test that drives the program's serial layer in the same loop sees every exchange in a fixed
// order. The program finds it through ZOL_SERIAL_PORTS naming SlavePath() or a link to it.
//
// Replies are paced like a 9600 baud line by default: a reply goes out once the command and
// the reply would have crossed the wire, plus the response delay. SetBaud(0) answers at once.
class SimulatedAnalyzer : public QObject {
    Q_OBJECT
public:
    explicit SimulatedAnalyzer(QObject* parent = nullptr);
    ~SimulatedAnalyzer() override;

    bool Start(QString* error = nullptr);
    void Stop();
    bool IsRunning() const { return m_pty.IsOpen(); }
    QString SlavePath() const { return m_pty.SlavePath(); }

    // Keeps a symbolic link at `path` to the current slave (a stable name across restarts);
    // an existing link there is replaced, any other file is left alone (returns false).
    bool SetLinkPath(const QString& path);
    QString LinkPath() const { return m_linkPath; }

    // Identity and memory: SetIdentity also seeds the memory pages the start-up reads.
    void SetIdentity(const AnalyzerIdentity& identity);
    AnalyzerState& State() { return m_state; }
    RfModel& Rf() { return m_rf; }

    void SetBaud(int baud) { m_baud = baud; }
    void SetResponseDelayMs(int ms) { m_responseDelayMs = ms; }

    void AddFault(const Fault& fault) { m_faults.Add(fault); }
    void ClearFaults() { m_faults.Clear(); }
    void SetFaultSeed(std::uint32_t seed) { m_faults.SetSeed(seed); }

    // The port disappears: pending replies are dropped, the terminal and its link are gone.
    void Vanish();
    // A vanished analyzer comes back on a new terminal (the link follows).
    bool Reappear(QString* error = nullptr);

    // Replies a Hold fault keeps (and those of later commands behind them) go out now, each
    // with its own delay; whether any are kept.
    void ReleaseHeld();
    bool HoldsReplies() const { return !m_held.isEmpty(); }

    // Frame log.
    const QList<WireFrame>& Log() const { return m_log; }
    QList<QByteArray> ReceivedCommands() const;  // received frames without their CR
    QByteArray SentBytes() const;                // every reply byte, in order
    void ClearLog() { m_log.clear(); }
    // Reply pieces scheduled and not written yet (late, paced or split replies); due: one
    // whose time has come (a busy machine has not let the simulator write it yet).
    bool RepliesPending() const { return !m_pending.isEmpty(); }
    bool ReplyDue() const { return !m_pending.isEmpty() && m_pending.front().dueUs <= nowUs(); }
    // What crossed the current terminal since it was opened: bytes read from the program and
    // reply bytes written to it; and how many terminals were opened. Held: a command piece
    // that waits for the line's idle time to tell whether it is a whole frame.
    qint64 BytesRead() const { return m_bytesRead; }
    qint64 BytesWritten() const { return m_bytesWritten; }
    int Terminals() const { return m_terminals; }
    bool FrameHeld() const;
    // Also writes every frame as a text line ("   12.345 ms < #SR\r") to `device`.
    void SetLogDevice(QIODevice* device) { m_logDevice = device; }

signals:
    void CommandReceived(const QByteArray& frame);
    void ReplyWritten(const QByteArray& bytes);
    void Vanished();

private:
    struct Pending {
        qint64 dueUs;
        QByteArray bytes;
    };

    void onReadable();
    void handleFrames(const QList<QByteArray>& frames);
    void handleFrame(const QByteArray& frame);
    void schedule(const ReplyPlan& plan);
    void flushDue();
    void armTimer();
    void log(WireFrame::Direction direction, const QByteArray& bytes);
    void refreshLink();
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }

    PseudoTerminal m_pty;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_sendTimer;
    QTimer* m_idleTimer;
    QElapsedTimer m_clock;
    FrameSplitter m_splitter;
    AnalyzerState m_state;
    RfModel m_rf;
    FaultSet m_faults;
    QList<Pending> m_pending;
    QList<ReplyChunk> m_held;  // replies a Hold fault keeps back, in order
    qint64 m_lineFreeUs = 0;  // when the reply direction of the line is free again
    int m_baud = 9600;
    int m_responseDelayMs = 0;
    QString m_linkPath;
    QList<WireFrame> m_log;
    QIODevice* m_logDevice = nullptr;
    qint64 m_bytesRead = 0;
    qint64 m_bytesWritten = 0;
    int m_terminals = 0;
};
