/*
 * Imitates a measuring device file with a pseudo-terminal and a thread that answers text lines.
 * Start opens the terminal and launches serve, which collects bytes, cuts them at each newline and
 * passes the lines to answer. The setters and getters run on the caller's threads and share
 * replies, faults and records with that thread under m_lock. Stop ends the thread before it closes
 * the descriptors, and has to come between two calls of Start, because assigning to a std::thread
 * that is still joinable terminates the program.
 */
#include "sim/SimulatedUsbtmcSensor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Also bounds how long an idle serve takes to notice m_stop, and with it how long Stop waits.
constexpr int kPollMs = 20;

}  // namespace

SimulatedUsbtmcSensor::SimulatedUsbtmcSensor() = default;

SimulatedUsbtmcSensor::~SimulatedUsbtmcSensor() { Stop(); }

bool SimulatedUsbtmcSensor::Start(QString* error)
{
    char name[256] = {};
    termios raw{};
    // Raw mode is handed to openpty so that it holds from the first byte: no echo of commands and
    // no translation of line ends.
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = QString::fromLocal8Bit(name);
    // Cleared before the thread starts, as an earlier Stop leaves it true and serve would return
    // at once.
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimulatedUsbtmcSensor::Stop()
{
    m_stop = true;
    // Joined before the descriptors are closed, so serve can't poll a number that is closed or
    // already reused. A repeated Stop finds no thread to join and both descriptors at -1.
    if (m_thread.joinable())
        m_thread.join();
    for (int* fd : {&m_master, &m_slave}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

// Six decimals in exponent form: 1e-9 W becomes "1.000000e-09".
void SimulatedUsbtmcSensor::SetWatts(double watts) { SetReply(QByteArray::number(watts, 'e', 6)); }

void SimulatedUsbtmcSensor::SetReply(const QByteArray& fetchReply)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_fetchReply = fetchReply;
}

void SimulatedUsbtmcSensor::SetLogSink(std::function<void(const QByteArray&)> sink)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_sink = std::move(sink);
}

void SimulatedUsbtmcSensor::SetIdentity(const QByteArray& identity)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_identity = identity;
}

QList<QByteArray> SimulatedUsbtmcSensor::Commands() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_commands;
}

void SimulatedUsbtmcSensor::SetReplyFaults(const ReplyFaults& faults)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_faults.Switch(faults);
}

QList<ReplyFaults::Sent> SimulatedUsbtmcSensor::Answers() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_answers;
}

void SimulatedUsbtmcSensor::serve()
{
    QByteArray pending;
    char buffer[256];
    while (!m_stop) {
        pollfd p{m_master, POLLIN, 0};
        // Time-out, interruption and hang-up all lead back to the loop's test of m_stop.
        if (::poll(&p, 1, kPollMs) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        pending.append(buffer, n);
        qsizetype end;
        // One read may bring several lines or part of one. After "FETC?\n*ID" the first line is
        // answered and "*ID" waits in `pending` for its end.
        while ((end = pending.indexOf('\n')) >= 0) {
            answer(pending.left(end));
            pending.remove(0, end + 1);
        }
    }
}

void SimulatedUsbtmcSensor::answer(const QByteArray& line)
{
    QByteArray out;
    {
        // The sink is called with the lock held, which keeps log and records in the same order; it
        // must not call a method of this class that takes m_lock, or the thread would block
        // itself.
        std::lock_guard<std::mutex> hold(m_lock);
        m_commands.append(line);
        if (m_sink)
            m_sink("< " + line);
        QByteArray reply;
        if (line == "*IDN?")
            reply = m_identity;
        else if (line == "FETC?")
            reply = m_fetchReply;
        // An empty reply is silence: the reading runs into its time-out.
        if (!reply.isEmpty())
            reply += '\n';
        // The fault set sees every line, even one with no reply, and decides what is really sent,
        // which may be several pieces or none.
        for (const ReplyFaults::Sent& sent : m_faults.Out(line, reply)) {
            m_answers.append(sent);
            out += sent.bytes;
            if (m_sink)
                m_sink("> " + sent.bytes.trimmed());
        }
    }
    if (out.isEmpty())
        return;
    // Written after the lock is released, so a write that blocks doesn't stall the setters and
    // getters.
    [[maybe_unused]] const ssize_t written = ::write(m_master, out.constData(), static_cast<size_t>(out.size()));
}
