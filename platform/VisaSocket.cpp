// Raw SCPI over TCP: the instrument's own socket, a message a line.
#include <QTcpSocket>

#include <algorithm>

#include "platform/VisaTransport.h"

namespace {

constexpr char kMessageEnd = '\n';

// Works without an event loop: the socket sends and receives only inside the waitFor... calls, so
// each loop here has to wait through them to make progress.
class SocketTransport final : public VisaTransport {
public:
    bool Connect(const QString& host, quint16 port)
    {
        m_socket.connectToHost(host, port);
        if (!m_socket.waitForConnected(VisaConnectTimeoutMs()))
            return false;
        // Sends short commands at once instead of holding them back to be joined with later data.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }

    ViStatus Write(const char* data, ViUInt32 count, ViUInt32* written,
                   ViUInt32 timeoutMs) override
    {
        *written = 0;
        if (!StillConnected())
            return VI_ERROR_CONN_LOST;
        // The GPIB end-of-message is a line end on a socket.
        QByteArray message(data, static_cast<qsizetype>(count));
        // "*IDN?" goes out as six bytes, but *written reports the caller's five; a message that
        // already ends in a line feed gets no second one.
        if (!message.endsWith(kMessageEnd))
            message += kMessageEnd;
        if (m_socket.write(message) != message.size())
            return VI_ERROR_IO;
        const VisaDeadline deadline(timeoutMs);
        // write() has only queued the message; this loop pushes it out. On an early return
        // *written stays 0, even if part of the message has left.
        while (m_socket.bytesToWrite() > 0) {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return VI_ERROR_CONN_LOST;
            if (deadline.Passed())
                return VI_ERROR_TMO;
            m_socket.waitForBytesWritten(deadline.RemainingMs());
        }
        *written = count;
        return VI_SUCCESS;
    }

    ViStatus Read(char* data, ViUInt32 count, ViUInt32* got, ViUInt32 timeoutMs) override
    {
        *got = 0;
        const VisaDeadline deadline(timeoutMs);
        while (*got < count) {
            // Buffered bytes are taken before the state and the deadline are looked at, so a reply
            // that came in before the instrument closed the connection is still delivered.
            if (m_socket.bytesAvailable() > 0) {
                if (TakeBuffered(data, count, got))
                    return VI_SUCCESS;
                continue;
            }
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return VI_ERROR_CONN_LOST;
            if (deadline.Passed())
                return VI_ERROR_TMO;
            m_socket.waitForReadyRead(deadline.RemainingMs());
        }
        // Reached with a full buffer and no line feed in it, or with a count of 0. For the reply
        // "1.5\n" a count of 4 ends above with VI_SUCCESS; a count of 3 ends here, and the line
        // feed waits for the next read.
        return count == 0 ? VI_SUCCESS : VI_SUCCESS_MAX_CNT;
    }

    void SetReadBufferSize(ViUInt32 bytes) override { m_socket.setReadBufferSize(bytes); }

private:
    // Moves buffered bytes up to the message end or the free room; true at the message end.
    bool TakeBuffered(char* data, ViUInt32 count, ViUInt32* got)
    {
        const qint64 room = std::min<qint64>(m_socket.bytesAvailable(), count - *got);
        // Peeking first leaves whatever follows the line feed in the socket: of "12\n34" three
        // bytes are taken and "34" stays for the next read.
        const QByteArray chunk = m_socket.peek(room);
        const qsizetype end = chunk.indexOf(kMessageEnd);
        const qint64 take = end >= 0 ? end + 1 : chunk.size();
        const qint64 read = m_socket.read(data + *got, take);
        if (read > 0)
            *got += static_cast<ViUInt32>(read);
        return end >= 0 && read == take;
    }

    // Without an event loop the socket learns of a closed connection only when asked.
    bool StillConnected()
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        // A zero wait polls without blocking and may change the state, which is why the state is
        // asked for again afterwards.
        if (m_socket.bytesAvailable() == 0)
            m_socket.waitForReadyRead(0);
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }

    QTcpSocket m_socket;
};

}  // namespace

std::unique_ptr<VisaTransport> OpenSocketTransport(const QString& host, quint16 port,
                                                   ViStatus* status)
{
    auto transport = std::make_unique<SocketTransport>();
    if (!transport->Connect(host, port)) {
        *status = VI_ERROR_RSRC_NFOUND;
        return nullptr;
    }
    *status = VI_SUCCESS;
    return transport;
}
