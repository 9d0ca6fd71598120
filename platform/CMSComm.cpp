#include "platform/CMSComm.h"

#include <QFileInfo>
#include <QSerialPort>

#include <algorithm>
#include <climits>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <utility>

#include "common/TraceOut.h"
#include "platform/LastChance.h"
#include "platform/SerialPorts.h"

namespace {

struct LineSettings {
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
};

std::optional<QSerialPort::Parity> ParityOf(const QString& letter)
{
    const QString l = letter.trimmed().toLower();
    if (l == QLatin1String("n"))
        return QSerialPort::NoParity;
    if (l == QLatin1String("e"))
        return QSerialPort::EvenParity;
    if (l == QLatin1String("o"))
        return QSerialPort::OddParity;
    if (l == QLatin1String("m"))
        return QSerialPort::MarkParity;
    if (l == QLatin1String("s"))
        return QSerialPort::SpaceParity;
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> StopBitsOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("1"))
        return QSerialPort::OneStop;
    if (t == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    if (t == QLatin1String("2"))
        return QSerialPort::TwoStop;
    return std::nullopt;
}

// "9600,n,8,1": baud, parity letter, data bits, stop bits.
std::optional<LineSettings> ParseSettings(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    bool baudOk = false;
    bool bitsOk = false;
    const int baud = parts[0].trimmed().toInt(&baudOk);
    const int bits = parts[2].trimmed().toInt(&bitsOk);
    const auto parity = ParityOf(parts[1]);
    const auto stop = StopBitsOf(parts[3]);
    if (!baudOk || baud <= 0 || !bitsOk || bits < 5 || bits > 8 || !parity || !stop)
        return std::nullopt;
    return LineSettings{baud, *parity, static_cast<QSerialPort::DataBits>(bits), *stop};
}

// A terminal whose other side went away (an unplugged adapter, a pseudo-terminal whose
// master closed) reads as end of file for ever; poll tells it apart from a passing error.
bool HungUp(QSerialPort& port)
{
    pollfd p{static_cast<int>(port.handle()), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void Apply(QSerialPort& port, const LineSettings& s)
{
    port.setBaudRate(s.baud);
    port.setParity(s.parity);
    port.setDataBits(s.dataBits);
    port.setStopBits(s.stopBits);
    port.setFlowControl(QSerialPort::NoFlowControl);
}

}  // namespace

CMSComm::CMSComm(QObject* parent) : QObject(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &CMSComm::onReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, &CMSComm::onErrorOccurred);
}

CMSComm::~CMSComm() { close(); }

void CMSComm::SetLastChancePort(bool on)
{
    m_lastChance = on;
    if (on) {
        PublishLastChancePort();
    } else {
        LastChance::SetPortDescriptor(-1);
        LastChance::SetPortDevice(nullptr, nullptr);
    }
}

void CMSComm::SetCommPort(short port) { m_commPort = port; }

short CMSComm::GetCommPort() const { return m_commPort; }

bool CMSComm::SetSettings(const QString& settings)
{
    const auto parsed = ParseSettings(settings);
    if (!parsed) {
        m_lastError = QStringLiteral("invalid settings \"%1\"").arg(settings);
        return false;
    }
    m_settings = settings;
    if (m_port->isOpen()) {
        Apply(*m_port, *parsed);
        if (m_lastChance)
            PublishLastChancePort();
    }
    return true;
}

QString CMSComm::GetSettings() const { return m_settings; }

bool CMSComm::SetPortOpen(bool open)
{
    if (open == m_port->isOpen())
        return true;
    if (!open) {
        close();
        return true;
    }
    return this->open();
}

bool CMSComm::GetPortOpen() const { return m_port->isOpen(); }

void CMSComm::SetInputMode(long mode) { m_inputMode = mode; }

long CMSComm::GetInputMode() const { return m_inputMode; }

void CMSComm::SetInputLen(short len) { m_inputLen = len; }

short CMSComm::GetInputLen() const { return m_inputLen; }

void CMSComm::SetRThreshold(short threshold) { m_rThreshold = threshold; }

short CMSComm::GetRThreshold() const { return m_rThreshold; }

bool CMSComm::SetOutput(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        return false;
    const qint64 written = m_port->write(bytes);
    m_bytesHanded += std::max<qint64>(written, 0);
    // Hand the bytes to the device now: a close right after the write (the sender switches
    // the input mode by reopening) must not lose them.
    m_port->flush();
    return written == bytes.size();
}

QByteArray CMSComm::GetInput()
{
    if (m_port->isOpen())
        m_buffer += take();
    if (m_inputLen <= 0 || m_inputLen >= m_buffer.size())
        return std::exchange(m_buffer, QByteArray());
    const QByteArray piece = m_buffer.left(m_inputLen);
    m_buffer.remove(0, m_inputLen);
    return piece;
}

void CMSComm::ReceiveForTest(const QByteArray& bytes)
{
    m_buffer += bytes;
    m_commEvent = kEventReceive;
}

short CMSComm::GetInBufferCount()
{
    if (m_port->isOpen())
        m_buffer += take();
    return static_cast<short>(std::min<qsizetype>(m_buffer.size(), SHRT_MAX));
}

void CMSComm::SetInBufferCount(short count)
{
    if (count != 0)
        return;
    if (m_port->isOpen()) {
        ++m_drops;
        m_port->clear(QSerialPort::Input);
        take();
    }
    m_buffer.clear();
}

short CMSComm::GetCommEvent() const { return m_commEvent; }

QString CMSComm::DevicePath() const { return m_port->isOpen() ? m_device : QString(); }

QString CMSComm::LastError() const { return m_lastError; }

namespace {

// The port's lock is keyed on the name it is opened by: a link and the device it names must be
// one name, or two programs would hold one analyzer.
QString ResolvedDevice(const QString& device)
{
    const QString resolved = QFileInfo(device).canonicalFilePath();
    return resolved.isEmpty() ? device : resolved;
}

}  // namespace

// The analyzer's port that does not open (a full disk takes the port layer's lock file, the
// device went) may stand for an analyzer left transmitting, on whatever road the port was
// closed: the tones-off go to the device it was last open on.
bool CMSComm::open()
{
    if (OpenDevice())
        return true;
    if (m_lastChance)
        LastChance::WriteTonesOff();
    return false;
}

bool CMSComm::OpenDevice()
{
    const QString device = m_commPort > 0 ? SerialPorts::DeviceForPort(m_commPort) : QString();
    if (device.isEmpty()) {
        m_lastError = QStringLiteral("COM%1 does not exist").arg(m_commPort);
        TraceOut("CMSComm: %s\n", qPrintable(m_lastError));
        return false;
    }
    const auto settings = ParseSettings(m_settings);
    m_port->setPortName(ResolvedDevice(device));
    if (settings)
        Apply(*m_port, *settings);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_lastError = QStringLiteral("COM%1 (%2): %3").arg(m_commPort).arg(device, m_port->errorString());
        TraceOut("CMSComm: %s\n", qPrintable(m_lastError));
        return false;
    }
    // Whatever the device sent while the port was closed belongs to no command of ours.
    ++m_drops;
    m_bytesHanded = m_bytesTaken = 0;
    m_port->clear(QSerialPort::Input);
    take();
    m_buffer.clear();
    m_lastError.clear();
    m_device = device;
    if (m_lastChance)
        PublishLastChancePort();
    return true;
}

void CMSComm::PublishLastChancePort()
{
    const int fd = m_port->isOpen() ? static_cast<int>(m_port->handle()) : -1;
    LastChance::SetPortDescriptor(fd);
    if (fd < 0)
        return;
    termios line {};
    LastChance::SetPortDevice(m_device.toLocal8Bit().constData(), ::tcgetattr(fd, &line) == 0 ? &line : nullptr);
}

void CMSComm::close(bool lost)
{
    if (m_lastChance) {
        LastChance::SetPortDescriptor(-1);
        // A lost port's device stays known, and so does one closed with a tone on.
        if (!lost && m_port->isOpen() && !LastChance::TonesMayBeOn())
            LastChance::SetPortDevice(nullptr, nullptr);
    }
    if (m_port->isOpen())
        m_port->close();
    m_buffer.clear();
}

QByteArray CMSComm::take()
{
    QByteArray bytes = m_port->readAll();
    m_bytesTaken += bytes.size();
    return bytes;
}

void CMSComm::onReadyRead()
{
    // A handler that opens a modal loop keeps receiving: bytes that came meanwhile are
    // reported as a further chunk once it returns.
    while (m_port->isOpen() && m_port->bytesAvailable() > 0) {
        m_buffer += take();
        if (m_rThreshold <= 0)
            return;
        m_commEvent = kEventReceive;
        emit OnComm();
    }
}

void CMSComm::onErrorOccurred()
{
    const QSerialPort::SerialPortError error = m_port->error();
    if (error == QSerialPort::NoError || !m_port->isOpen())
        return;
    m_lastError = m_port->errorString();
    TraceOut("CMSComm: COM%d error %d: %s\n", m_commPort, static_cast<int>(error),
             qPrintable(m_lastError));
    const bool gone = error == QSerialPort::ResourceError ||
                      (error == QSerialPort::ReadError && HungUp(*m_port));
    m_port->clearError();
    if (gone) {
        close(true);  // the device went away: the port reads as closed from now on
        emit PortLost();
    }
}
