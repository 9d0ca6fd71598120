#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QThread>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include "tests/support/WaitFor.h"

// The program's end of a simulator's pseudo-terminal, opened directly (no serial layer), for
// tests of the simulator itself. Reading runs the event loop, so a simulator in the same
// thread gets to answer.
class PtyClient {
public:
    explicit PtyClient(const QString& path)
    {
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        if (m_fd >= 0 && tcgetattr(m_fd, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
    ~PtyClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    bool IsOpen() const { return m_fd >= 0; }

    void Send(const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }

    // Reads until `done` holds for what came so far, or `timeoutMs` passed.
    QByteArray ReadUntil(const std::function<bool(const QByteArray&)>& done, int timeoutMs)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (!done(got) && clock.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            char buf[512];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n > 0) {
                got.append(buf, int(n));
                m_chunks.append(QByteArray(buf, int(n)));
            } else {
                QThread::usleep(200);
            }
        }
        return got;
    }
    QByteArray ReadBytes(int count, int timeoutMs = kEventBoundMs)
    {
        return ReadUntil([count](const QByteArray& b) { return b.size() >= count; }, timeoutMs);
    }
    // Sends a command with its CR and reads until a CR ends the reply.
    QByteArray Ask(const QByteArray& command, int timeoutMs = kEventBoundMs)
    {
        Send(command + '\r');
        return ReadUntil([](const QByteArray& b) { return b.endsWith('\r'); }, timeoutMs);
    }
    const QList<QByteArray>& Chunks() const { return m_chunks; }

private:
    int m_fd = -1;
    QList<QByteArray> m_chunks;
};
