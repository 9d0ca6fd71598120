/*
 * Plays the analyzer's end of a serial line: bytes read from a pseudo-terminal become command
 * frames, and each frame's reply is written back at a computed time. Input runs from onReadable
 * through the splitter to handleFrame, which gets the answer, adds the wire and response delays
 * and lets the fault set reshape the result. The chunks then wait in m_pending, ordered by due
 * time, until flushDue writes them, or in m_held until ReleaseHeld. A command or a signal's
 * receiver may close the terminal in the middle of this, so the loops check their state again
 * after each step.
 */
#include "sim/SimulatedAnalyzer.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "common/NumberFormat.h"
#include "link/Protocol.h"
#include "sim/AnalyzerCommands.h"

namespace {

constexpr int kFrameIdleMs = 20;     // a memory write's last byte follows within this
constexpr qint64 kSpinUs = 1500;     // replies due this soon are written on time, not by timer
constexpr int kUsPerMs = 1000;

// Makes a frame readable on one log line. The backslash itself is doubled, so a real backslash
// can't be confused with an escape; byte 0x06 comes out as \x06.
QByteArray Printable(const QByteArray& bytes)
{
    QByteArray text;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\\')
            text += "\\\\";
        else if (c >= 0x20 && c < 0x7F)
            text += ch;
        else
            text += CFormatBytes("\\x%.2X", c);
    }
    return text;
}

}  // namespace

SimulatedAnalyzer::SimulatedAnalyzer(QObject* parent)
    : QObject(parent), m_sendTimer(new QTimer(this)), m_idleTimer(new QTimer(this))
{
    m_sendTimer->setSingleShot(true);
    // Qt's default coarse timers may be off by about 5 percent, too much for paced replies.
    m_sendTimer->setTimerType(Qt::PreciseTimer);
    connect(m_sendTimer, &QTimer::timeout, this, &SimulatedAnalyzer::flushDue);
    m_idleTimer->setSingleShot(true);
    // Silence on the line settles an ambiguous piece: the splitter is told that nothing follows
    // and hands over what it has as frames.
    connect(m_idleTimer, &QTimer::timeout, this, [this] { handleFrames(m_splitter.Idle()); });
    m_state.SeedMemory();
    m_clock.start();
}

SimulatedAnalyzer::~SimulatedAnalyzer() { Stop(); }

// Restarting drops whatever the old terminal still had to send. The byte counts begin again at
// zero, while the frame log and its clock run on across terminals.
bool SimulatedAnalyzer::Start(QString* error)
{
    Stop();
    if (!m_pty.Open(error))
        return false;
    ++m_terminals;
    m_bytesRead = m_bytesWritten = 0;
    m_notifier = new QSocketNotifier(m_pty.MasterFd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimulatedAnalyzer::onReadable);
    refreshLink();
    return true;
}

void SimulatedAnalyzer::Stop()
{
    if (m_notifier) {
        // Stop may run inside the notifier's own signal (a port vanishing on a command).
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    // Without this reset, the first reply on a new terminal would wait for the due times of
    // replies that were just dropped.
    m_lineFreeUs = 0;
    m_sendTimer->stop();
    m_idleTimer->stop();
    m_pending.clear();
    m_held.clear();
    m_splitter.Clear();
    m_pty.Close();
    // Only a symbolic link is removed; if an ordinary file has taken the path meanwhile, it stays.
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).isSymLink())
        QFile::remove(m_linkPath);
}

bool SimulatedAnalyzer::SetLinkPath(const QString& path)
{
    const QFileInfo existing(path);
    // exists() follows links, so a link whose target is gone counts as not existing and passes;
    // refreshLink then replaces it.
    if (existing.exists() && !existing.isSymLink())
        return false;
    m_linkPath = path;
    refreshLink();
    return true;
}

void SimulatedAnalyzer::refreshLink()
{
    if (m_linkPath.isEmpty() || !m_pty.IsOpen())
        return;
    // QFile::link does not overwrite, so the link to the former terminal has to go first.
    if (QFileInfo(m_linkPath).isSymLink())
        QFile::remove(m_linkPath);
    QFile::link(m_pty.SlavePath(), m_linkPath);
}

void SimulatedAnalyzer::SetIdentity(const AnalyzerIdentity& identity)
{
    m_state.identity = identity;
    m_state.SeedMemory();
}

void SimulatedAnalyzer::Vanish()
{
    Stop();
    emit Vanished();
}

bool SimulatedAnalyzer::Reappear(QString* error) { return Start(error); }

QList<QByteArray> SimulatedAnalyzer::ReceivedCommands() const
{
    QList<QByteArray> commands;
    for (const WireFrame& f : m_log) {
        if (f.direction == WireFrame::Received)
            commands.append(f.bytes.endsWith(Protocol::kCommandEnd) ? f.bytes.chopped(1) : f.bytes);
    }
    return commands;
}

QByteArray SimulatedAnalyzer::SentBytes() const
{
    QByteArray bytes;
    for (const WireFrame& f : m_log) {
        if (f.direction == WireFrame::Sent)
            bytes += f.bytes;
    }
    return bytes;
}

bool SimulatedAnalyzer::FrameHeld() const { return m_idleTimer->isActive(); }

void SimulatedAnalyzer::onReadable()
{
    const QByteArray bytes = m_pty.ReadAvailable();
    if (bytes.isEmpty())
        return;
    m_bytesRead += bytes.size();
    // New bytes continue the piece that was waiting, so its idle time must not run out in between;
    // handleFrames starts it again if the piece is still ambiguous.
    m_idleTimer->stop();
    handleFrames(m_splitter.Feed(bytes));
}

void SimulatedAnalyzer::handleFrames(const QList<QByteArray>& frames)
{
    for (const QByteArray& frame : frames) {
        handleFrame(frame);
        if (!m_pty.IsOpen())
            return;  // vanished on this command
    }
    if (m_splitter.Ambiguous())
        m_idleTimer->start(kFrameIdleMs);
}

void SimulatedAnalyzer::handleFrame(const QByteArray& frame)
{
    log(WireFrame::Received, frame + Protocol::kCommandEnd);
    emit CommandReceived(frame);
    const QByteArray reply = AnswerCommand(m_state, m_rf, frame);
    qint64 delayUs = qint64(m_responseDelayMs) * kUsPerMs;
    // The extra byte is the command's CR, which the splitter removed. "#IDN?" thus counts as 6
    // bytes plus the reply, and a response delay of 50 ms adds 50000 us. A baud rate of 0 leaves
    // only the response delay.
    if (m_baud > 0)
        delayUs += Protocol::WireTimeUs(frame.size() + 1 + reply.size(), m_baud);
    const ReplyPlan plan = m_faults.Plan(frame, reply, delayUs);
    if (plan.vanish) {
        Vanish();
        return;
    }
    schedule(plan);
}

void SimulatedAnalyzer::schedule(const ReplyPlan& plan)
{
    // Once one reply is held, later ones queue behind it even without a fault of their own, which
    // keeps replies in command order.
    if (plan.held || !m_held.isEmpty()) {
        m_held.append(plan.chunks);
        return;
    }
    qint64 due = nowUs();
    for (const ReplyChunk& chunk : plan.chunks) {
        // Delays add up from chunk to chunk. At time 1000 with delays 500 and 200 the chunks are
        // due at 1500 and 1700; if the line is busy until 2000, they move to 2000 and 2200.
        due += chunk.delayUs;
        // Replies leave in the order of their commands, one after the other.
        due = std::max(due, m_lineFreeUs);
        m_lineFreeUs = due;
        m_pending.append({due, chunk.bytes});
    }
    armTimer();
}

void SimulatedAnalyzer::ReleaseHeld()
{
    ReplyPlan plan;
    // m_held must be emptied before schedule runs, since schedule would put the chunks straight
    // back behind a non-empty list.
    plan.chunks = std::exchange(m_held, {});
    schedule(plan);
}

void SimulatedAnalyzer::armTimer()
{
    if (m_pending.isEmpty())
        return;
    // Aims ahead of the due time and rounds down: a chunk due in 10000 us gives 8500 us and so an
    // 8 ms timer. If that fires too early for flushDue, it arms the timer again for the rest.
    const qint64 waitUs = m_pending.front().dueUs - nowUs() - kSpinUs;
    m_sendTimer->start(int(std::max<qint64>(0, waitUs / kUsPerMs)));
}

void SimulatedAnalyzer::flushDue()
{
    while (!m_pending.isEmpty() && m_pending.front().dueUs <= nowUs() + kSpinUs) {
        // The remaining wait is at most kSpinUs, short enough to sleep through in the event loop's
        // thread.
        const qint64 early = m_pending.front().dueUs - nowUs();
        if (early > 0)
            QThread::usleep(static_cast<unsigned long>(early));
        // Taken off the list before it is written and announced, because a receiver of
        // ReplyWritten may call Stop, which clears m_pending.
        const Pending p = m_pending.takeFirst();
        if (m_pty.Write(p.bytes))
            m_bytesWritten += p.bytes.size();
        log(WireFrame::Sent, p.bytes);
        emit ReplyWritten(p.bytes);
    }
    armTimer();
}

void SimulatedAnalyzer::log(WireFrame::Direction direction, const QByteArray& bytes)
{
    const qint64 t = nowUs();
    m_log.append({direction, t, bytes});
    if (m_logDevice) {
        const char* arrow = direction == WireFrame::Received ? "rx" : "tx";
        m_logDevice->write(CFormatBytes("%12.3f ms %s ", t / 1000.0, arrow) + Printable(bytes) + '\n');
    }
}
