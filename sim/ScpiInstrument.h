#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "sim/ReplyFaults.h"
#include "sim/ScpiCommands.h"

class QThread;
class ScpiServer;

// A simulated external receiver on loopback TCP: a spectrum analyzer, an NRV or an NRP power
// meter speaking SCPI, one message a line, its levels from the RF model of the simulated
// analyzer. It runs on a thread of its own, because the program's exchanges block the thread
// that makes them until the reply has come.
//
// Fault switches: refused connections (nothing listens), a dropped connection (now, or when a
// chosen command arrives), silence (commands are taken, queries never answered), late answers
// (a real wait, or held beyond the reader's wait as ReplyFaults tells), garbage replies.
class ScpiInstrument {
public:
    explicit ScpiInstrument(ScpiKind kind = ScpiKind::SpectrumAnalyzer);
    ~ScpiInstrument();
    ScpiInstrument(const ScpiInstrument&) = delete;
    ScpiInstrument& operator=(const ScpiInstrument&) = delete;

    // Listens on 127.0.0.1; port 0 takes a free one.
    bool Start(quint16 port = 0, QString* error = nullptr);
    void Stop();
    quint16 Port() const;
    // "TCPIP0::127.0.0.1::<port>::SOCKET"
    QString Resource() const;

    void SetKind(ScpiKind kind);
    void SetIdentity(const QByteArray& identity);
    ScpiState State() const;  // a copy of the settings as they are now
    // Changes the RF model or the tones behind the readings.
    void ConfigureRf(const std::function<void(ScpiRf&)>& change);

    // Faults.
    void SetRefuseConnections(bool refuse);
    void DropConnections();
    void SetDropOn(const QByteArray& commandStart);  // empty: none
    void SetSilent(bool silent);
    void SetReplyDelayMs(int ms);
    // Silence, garbage and lateness beyond the reader's wait (no real wait), as ReplyFaults
    // tells; a reply already held still goes out with the next line.
    void SetReplyFaults(const ReplyFaults& faults);

    // Every reply that went on the wire, with the line that asked for it, in order.
    QList<ReplyFaults::Sent> Answers() const;
    // Handles every line the program has sent so far (for a test whose loop drives the
    // program: a fault switched afterwards finds them all handled).
    void TakePending();

    // Every line received, without its line end, in order; connections accepted so far.
    QList<QByteArray> ReceivedCommands() const;
    void ClearLog();
    int Connections() const;
    // Also writes every received line and reply to this callback (from the instrument's
    // thread).
    void SetLogSink(std::function<void(const QByteArray& line)> sink);

private:
    std::unique_ptr<QThread> m_thread;
    ScpiServer* m_server;  // lives on m_thread
};
