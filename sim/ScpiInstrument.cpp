/*
 * Serves the SCPI interpreter over loopback TCP from a thread of its own, with faults a test can
 * switch on. Bytes go from Receive, which cuts them into lines, to Handle, which logs the line,
 * gets the reply, passes it through the faults and writes it. ScpiInstrument is the test's side:
 * it changes shared data under the server's mutex, and has work on sockets run on the server's
 * thread while it waits. Its calls that wait must therefore not be made from that thread, for
 * instance from the log sink.
 */
#include "sim/ScpiInstrument.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <map>

namespace {

constexpr qsizetype kMaxLineBytes = 65536;  // an input line longer than this is thrown away
constexpr char kLoopbackResource[] = "TCPIP0::127.0.0.1::%1::SOCKET";

}  // namespace

// The instrument's side, living on its own thread. Settings, faults and the log are shared
// with the test's thread under the mutex; sockets are touched on this thread only.
class ScpiServer : public QObject {
public:
    // Not recursive, and held while the sink, the meter source and ConfigureRf's change run, so
    // none of these may call a ScpiInstrument method that locks it.
    mutable QMutex mutex;
    ScpiState state;
    ScpiRf rf;
    bool refuse = false;
    ReplyFaults faults;
    int delayMs = 0;
    QByteArray dropOn;
    QList<QByteArray> log;
    QList<ReplyFaults::Sent> answers;
    int connections = 0;
    std::function<void(const QByteArray&)> sink;
    // Written by Listen while the test's thread waits for it, and kept when listening stops, so
    // that the same port can be opened again.
    quint16 port = 0;

    bool Listen(quint16 wanted, QString* error)
    {
        // Created here and not in the constructor, because this runs on the server's thread and a
        // socket object belongs to the thread that makes it.
        if (!m_server) {
            m_server = new QTcpServer(this);
            connect(m_server, &QTcpServer::newConnection, this, [this] { Accept(); });
        }
        if (!m_server->listen(QHostAddress::LocalHost, wanted)) {
            if (error)
                *error = m_server->errorString();
            return false;
        }
        // Asked back from the socket, since a wanted port of 0 lets the system choose.
        port = m_server->serverPort();
        return true;
    }

    void StopListening()
    {
        // Ends listening only; connections already accepted stay open.
        if (m_server)
            m_server->close();
    }

    void DropClients()
    {
        // A connection the kernel took but this thread has not seen yet is dropped as well.
        while (m_server && m_server->isListening() && m_server->waitForNewConnection(0)) {
        }
        // Works on a copy because abort emits disconnected at once, and Forget then erases the
        // entry from m_buffers during the loop.
        const auto clients = m_buffers;
        for (const auto& [socket, buffer] : clients)
            socket->abort();
    }

    // Takes every line the kernel holds for an open connection now, so that a fault switched
    // next finds everything sent before it handled.
    void TakePending()
    {
        const auto clients = m_buffers;
        // The wait with 0 ms fetches what has arrived and may already run Receive through
        // readyRead; the second test catches bytes that were read earlier but not yet handled.
        for (const auto& [socket, buffer] : clients)
            if (socket->waitForReadyRead(0) || socket->bytesAvailable() > 0)
                Receive(socket);
    }

    void Shut()
    {
        // Must come before StopListening: waiting connections can be taken in and dropped only
        // while the server still listens.
        DropClients();
        StopListening();
    }

private:
    void Accept()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            {
                QMutexLocker lock(&mutex);
                ++connections;
            }
            // The entry must exist before any data is handled, as Receive ignores a socket that is
            // not in the map.
            m_buffers[socket] = {};
            {
                QMutexLocker lock(&mutex);
                faults.Drop();  // a reader on a new connection never sees the old one's reply
            }
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Receive(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Forget(socket); });
        }
    }

    void Forget(QTcpSocket* socket)
    {
        // Erasing tells whether the socket was still known, so it is deleted once. It is deleted
        // later because this runs inside the socket's own signal, possibly with Handle still using
        // it.
        if (m_buffers.erase(socket) != 0)
            socket->deleteLater();
    }

    void Receive(QTcpSocket* socket)
    {
        auto found = m_buffers.find(socket);
        if (found == m_buffers.end())
            return;
        QByteArray& buffer = found->second;
        buffer += socket->readAll();
        qsizetype end;
        // One read may bring several lines or part of one; a rest without a line end stays in the
        // buffer for the next call.
        while ((end = buffer.indexOf('\n')) >= 0) {
            QByteArray line = buffer.left(end);
            // The line is taken out before Handle runs, since a dropped connection erases the
            // buffer this reference points to. For the same reason the loop returns at once when
            // Handle gives false.
            buffer.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (!Handle(socket, line))
                return;  // the connection was dropped
        }
        // Whole lines are gone by now, so the limit applies to an unfinished line alone.
        if (buffer.size() > kMaxLineBytes)
            buffer.clear();
    }

    // False when the fault dropped the connection.
    bool Handle(QTcpSocket* socket, const QByteArray& line)
    {
        QByteArray reply;
        int delay = 0;
        QList<ReplyFaults::Sent> sent;
        {
            QMutexLocker lock(&mutex);
            log.append(line);
            if (sink)
                sink("< " + line);
            // Comes after the log entry but before the interpreter, so the line that triggers the
            // drop is logged and changes no setting.
            if (!dropOn.isEmpty() && line.startsWith(dropOn)) {
                lock.unlock();
                socket->abort();
                return false;
            }
            // The interpreter runs whatever the faults do with its reply, so settings change even
            // on a silent instrument. Several replies can come back, as one held earlier goes out
            // with a later line.
            sent = faults.Out(line, AnswerScpiLine(state, rf, line));
            for (const ReplyFaults::Sent& one : sent) {
                answers.append(one);
                reply += one.bytes;
                if (sink)
                    sink("> " + one.bytes.trimmed());
            }
            delay = delayMs;
        }
        if (reply.isEmpty())
            return true;
        // A timer instead of a sleep keeps the thread free for other lines and for calls that wait
        // on it. With the socket as context, the write is cancelled if the socket is deleted
        // first.
        if (delay > 0)
            QTimer::singleShot(delay, socket, [socket, reply] { socket->write(reply); });
        else
            socket->write(reply);
        return true;
    }

    QTcpServer* m_server = nullptr;
    std::map<QTcpSocket*, QByteArray> m_buffers;  // the open connections and their partial lines
};

namespace {

// Runs work on the server's thread and returns when it is done, so lambdas may capture the
// caller's locals by reference. It needs that thread's event loop and would wait forever if called
// from the thread itself.
template <typename F>
void OnServerThread(ScpiServer* server, F&& work)
{
    QMetaObject::invokeMethod(server, std::forward<F>(work), Qt::BlockingQueuedConnection);
}

}  // namespace

ScpiInstrument::ScpiInstrument(ScpiKind kind)
    : m_thread(std::make_unique<QThread>()), m_server(new ScpiServer)
{
    // Set without the lock, as the thread has not started yet.
    m_server->state.kind = kind;
    m_server->moveToThread(m_thread.get());
    m_thread->start();
}

ScpiInstrument::~ScpiInstrument()
{
    // Needs the event loop, so it comes before quit. After wait no code runs on the thread, and
    // the server with its sockets can be deleted from here.
    Stop();
    m_thread->quit();
    m_thread->wait();
    delete m_server;
}

bool ScpiInstrument::Start(quint16 port, QString* error)
{
    bool listening = false;
    OnServerThread(m_server, [&] { listening = m_server->Listen(port, error); });
    return listening;
}

void ScpiInstrument::Stop()
{
    OnServerThread(m_server, [this] { m_server->Shut(); });
}

quint16 ScpiInstrument::Port() const { return m_server->port; }

QString ScpiInstrument::Resource() const
{
    return QString::fromLatin1(kLoopbackResource).arg(Port());
}

void ScpiInstrument::SetKind(ScpiKind kind)
{
    QMutexLocker lock(&m_server->mutex);
    // Only the kind changes; settings and queued errors are kept.
    m_server->state.kind = kind;
}

void ScpiInstrument::SetIdentity(const QByteArray& identity)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->state.identity = identity;
}

ScpiState ScpiInstrument::State() const
{
    QMutexLocker lock(&m_server->mutex);
    return m_server->state;
}

void ScpiInstrument::ConfigureRf(const std::function<void(ScpiRf&)>& change)
{
    // The change runs on the caller's thread under the lock, so a line is answered with the model
    // either before or after it, never halfway.
    QMutexLocker lock(&m_server->mutex);
    change(m_server->rf);
}

void ScpiInstrument::SetRefuseConnections(bool refuse)
{
    OnServerThread(m_server, [this, refuse] {
        if (refuse)
            m_server->StopListening();
        else
            m_server->Listen(m_server->port, nullptr);
    });
}

void ScpiInstrument::DropConnections()
{
    OnServerThread(m_server, [this] { m_server->DropClients(); });
}

void ScpiInstrument::SetDropOn(const QByteArray& commandStart)
{
    QMutexLocker lock(&m_server->mutex);
    // Compared with the start of the raw line, case included: "CALC:MARK" also hits
    // "CALC:MARK:Y?", but not the same command after a ";". It stays in force after a drop, until
    // it is set to empty.
    m_server->dropOn = commandStart;
}

void ScpiInstrument::SetSilent(bool silent)
{
    QMutexLocker lock(&m_server->mutex);
    // Touches this one flag, while SetReplyFaults hands a whole new set to Switch.
    m_server->faults.silent = silent;
}

void ScpiInstrument::SetReplyFaults(const ReplyFaults& faults)
{
    QMutexLocker lock(&m_server->mutex);
    m_server->faults.Switch(faults);
}

QList<ReplyFaults::Sent> ScpiInstrument::Answers() const
{
    QMutexLocker lock(&m_server->mutex);
    return m_server->answers;
}

void ScpiInstrument::TakePending()
{
    OnServerThread(m_server, [this] { m_server->TakePending(); });
}

void ScpiInstrument::SetReplyDelayMs(int ms)
{
    QMutexLocker lock(&m_server->mutex);
    // Handle copies the delay for each line, so replies already waiting on a timer keep their old
    // one.
    m_server->delayMs = ms;
}

QList<QByteArray> ScpiInstrument::ReceivedCommands() const
{
    QMutexLocker lock(&m_server->mutex);
    return m_server->log;
}

void ScpiInstrument::ClearLog()
{
    QMutexLocker lock(&m_server->mutex);
    // Clears the received lines only; the answers and the connection count go on.
    m_server->log.clear();
}

int ScpiInstrument::Connections() const
{
    QMutexLocker lock(&m_server->mutex);
    return m_server->connections;
}

void ScpiInstrument::SetLogSink(std::function<void(const QByteArray&)> sink)
{
    QMutexLocker lock(&m_server->mutex);
    // An empty function turns the sink off, since Handle tests it before each call.
    m_server->sink = std::move(sink);
}
