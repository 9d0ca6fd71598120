#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

// The serial-communications control the measurement form drives, rebuilt on QSerialPort.
// The program sets CommPort (a "COM<n>" number resolved through SerialPorts.h), the settings
// text and the input mode, opens the port, writes command texts or data bytes with Output and
// reads everything received so far with Input when OnComm() reports CommEvent 2.
//
// A refused open (no such port, port in use) is a result, never an exception: SetPortOpen
// returns false, GetPortOpen stays false and LastError() tells why.
class CMSComm : public QObject {
    Q_OBJECT
public:
    static constexpr short kEventReceive = 2;  // comEvReceive: characters were received
    static constexpr long kInputModeText = 0;
    static constexpr long kInputModeBinary = 1;

    explicit CMSComm(QObject* parent = nullptr);
    ~CMSComm() override;

    // This control carries the analyzer: while it is open, its descriptor is the one the
    // last-chance tones-off writes to, and after a loss its device the one it opens (LastChance.h).
    void SetLastChancePort(bool on);

    // Port number 1..16; takes effect at the next open.
    void SetCommPort(short port);
    short GetCommPort() const;

    // Line settings, e.g. "9600,n,8,1" (baud, parity n/e/o/m/s, data bits, stop bits 1/1.5/2).
    // A malformed text is refused (returns false) and the old settings stay.
    bool SetSettings(const QString& settings);
    QString GetSettings() const;

    // TRUE opens the port of CommPort with the settings, dropping whatever the device sent
    // before; FALSE closes it. Returns whether the port is now in the requested state.
    bool SetPortOpen(bool open);
    bool GetPortOpen() const;

    // 0 text, 1 binary. Both return the received bytes unchanged; the mode is kept because
    // the callers switch it while the port is closed and read it back.
    void SetInputMode(long mode);
    long GetInputMode() const;

    // 0: each Input returns everything received so far; n > 0: at most n bytes per read.
    void SetInputLen(short len);
    short GetInputLen() const;

    // 0: no OnComm events; n >= 1: an OnComm event for each received chunk.
    void SetRThreshold(short threshold);
    short GetRThreshold() const;

    // Writes a command text or the data bytes of a memory write. Writing to a closed port
    // writes nothing and returns false.
    bool SetOutput(const QByteArray& bytes);
    bool Output(const QByteArray& bytes) { return SetOutput(bytes); }

    // The bytes received since the last read, removed from the buffer.
    QByteArray GetInput();
    QByteArray Input() { return GetInput(); }

    // The number of received bytes not read yet. Setting it to 0 drops them, and whatever
    // the device has sent that the port has not taken in yet, as opening the port does;
    // other values are ignored.
    short GetInBufferCount();
    void SetInBufferCount(short count);

    // Bytes as if the device had sent them, with the receive event code set; the caller runs
    // the handler. For the fuzz targets, which drive the reply handling without a terminal.
    void ReceiveForTest(const QByteArray& bytes);

    // Code of the event being reported: 2 while an OnComm for received characters runs.
    short GetCommEvent() const;

    // What crossed the device since the port was last opened: bytes handed to it and bytes
    // taken from it (read or dropped); and how many times the port dropped what was on its way
    // (opens and input clears). A test tells from them whether anything is still on its way
    // between the program and the device.
    qint64 BytesHanded() const { return m_bytesHanded; }
    qint64 BytesTaken() const { return m_bytesTaken; }
    int Drops() const { return m_drops; }

    // Device path of the open port (empty when closed) and the reason of the last refusal.
    QString DevicePath() const;
    QString LastError() const;

signals:
    // One event per received chunk (CommEvent 2); the handler reads GetCommEvent then Input.
    void OnComm();
    // The device went away under the open port (an unplugged adapter, a terminal whose other
    // side closed): the port has been closed and reads as closed from now on. Emitted after
    // the close, once per loss.
    void PortLost();

private:
    void onReadyRead();
    void onErrorOccurred();
    bool open();
    bool OpenDevice();
    // `lost`: the device went away under the port; the last chance keeps its name.
    void close(bool lost = false);
    void PublishLastChancePort();
    QByteArray take();

    QSerialPort* m_port;
    short m_commPort = 1;
    QString m_settings = QStringLiteral("9600,n,8,1");
    long m_inputMode = kInputModeText;
    short m_inputLen = 0;
    short m_rThreshold = 0;
    short m_commEvent = 0;
    QByteArray m_buffer;
    QString m_device;
    QString m_lastError;
    bool m_lastChance = false;
    qint64 m_bytesHanded = 0;
    qint64 m_bytesTaken = 0;
    int m_drops = 0;
};
