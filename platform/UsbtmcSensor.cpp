/*
 * Finds the device files a resource string may mean and exchanges lines of text with one of them.
 * UsbtmcCandidates gives the paths to try, Open turns one into an object that owns the descriptor,
 * and Query sends its command through Write before readLine collects the answer. No received bytes
 * are kept between queries: each one starts from an empty reply.
 */
#include "platform/UsbtmcSensor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/usb/tmc.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kKernelDevices = 16;
constexpr qsizetype kLongestReply = 4096;
constexpr int kWriteTimeoutMs = 2000;

// The vendor of a resource "USB::0x0aad::*" in lower case ("0aad"), empty for "*".
QByteArray ResourceVendor(const QByteArray& resource)
{
    const QList<QByteArray> parts = resource.split(':');
    // "USB", "", "0x0aad", "", "*"
    const QByteArray vendor = parts.size() > 2 ? parts[2].trimmed().toLower() : QByteArray("*");
    if (vendor == "*" || vendor.isEmpty())
        return {};
    // Padded to four digits to compare equal with the sysfs form: "0xaad" and "aad" both become
    // "0aad".
    return vendor.startsWith("0x") ? vendor.mid(2).rightJustified(4, '0') : vendor.rightJustified(4, '0');
}

// The USB vendor of /dev/usbtmcN as sysfs gives it: the interface's parent device.
QByteArray KernelDeviceVendor(int n)
{
    QFile file(QStringLiteral("/sys/class/usbmisc/usbtmc%1/device/../idVendor").arg(n));
    // An unreadable file gives an empty vendor, which equals no named one, so UsbtmcCandidates
    // passes over that device.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLower() : QByteArray();
}

}  // namespace

QStringList UsbtmcCandidates(const QByteArray& resource)
{
    QStringList paths;
    const QByteArray vendor = ResourceVendor(resource);
    for (int n = 0; n < kKernelDevices; ++n) {
        const QString path = QStringLiteral("/dev/usbtmc%1").arg(n);
        if (QFile::exists(path) && (vendor.isEmpty() || KernelDeviceVendor(n) == vendor))
            paths.append(path);
    }
    const QString listed = QString::fromLocal8Bit(qgetenv(kUsbtmcDevicesVariable));
    for (const QString& path : listed.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        paths.append(path);
    return paths;
}

std::unique_ptr<UsbtmcDevice> UsbtmcDevice::Open(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<UsbtmcDevice>(new UsbtmcDevice(fd, path));
}

// Closes without a check, as Open builds an object only around a descriptor that opened.
UsbtmcDevice::~UsbtmcDevice() { ::close(m_fd); }

bool UsbtmcDevice::Write(const QByteArray& command)
{
    const QByteArray line = command + '\n';
    qsizetype done = 0;
    QElapsedTimer clock;
    clock.start();
    // A write may take only part of the line, so the next one goes on at `done`. The clock is
    // looked at only after a write that took nothing.
    while (done < line.size()) {
        const ssize_t n = ::write(m_fd, line.constData() + done, static_cast<size_t>(line.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (clock.elapsed() > kWriteTimeoutMs)
            return false;
    }
    return true;
}

std::optional<QByteArray> UsbtmcDevice::Query(const QByteArray& command, int timeoutMs)
{
    if (!Write(command))
        return std::nullopt;
    return readLine(timeoutMs);
}

std::optional<QByteArray> UsbtmcDevice::readLine(int timeoutMs)
{
    // The driver's own read time-out follows ours; a device file of another kind has none
    // and is bounded by poll alone.
    const unsigned int driverTimeout = static_cast<unsigned int>(std::max(timeoutMs, 1));
    // At least 1, since a negative time-out would turn into a huge unsigned one.
    ioctl(m_fd, USBTMC_IOCTL_SET_TIMEOUT, &driverTimeout);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    char buffer[512];
    while (!reply.endsWith('\n')) {
        // Worked out anew on each pass, so the limit holds for the whole reply: of 1000 ms with
        // 300 gone, poll gets 700.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return std::nullopt;
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || !(p.revents & POLLIN))
            return std::nullopt;
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        reply.append(buffer, n);
        if (reply.size() > kLongestReply)
            return std::nullopt;
    }
    // The last line feed must go first, or the search below would find it and remove everything.
    // "1.0\n2.0\r\n" becomes "2.0\r" and then "2.0"; with no line feed left, lastIndexOf gives -1
    // and nothing is removed.
    reply.chop(1);
    // Lines before the last are replies to queries given up on that came late, with this
    // query's own.
    reply.remove(0, reply.lastIndexOf('\n') + 1);
    if (reply.endsWith('\r'))
        reply.chop(1);
    return reply;
}
