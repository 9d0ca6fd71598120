#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A power sensor that speaks SCPI through the kernel's USB test-and-measurement driver: a
// device file (/dev/usbtmc0 ...) that takes one command per write and gives one reply per
// read. Replies end with a line feed; reads wait at most their time-out.

// Device files to try for a resource "USB::<vendor>::*": /dev/usbtmc0 .. 15 whose USB vendor
// (from sysfs) matches ("*" matches any), then the paths listed in ZOL_USBTMC_DEVICES
// (colon-separated, taken as matching; this is how a simulated device is found).
inline constexpr char kUsbtmcDevicesVariable[] = "ZOL_USBTMC_DEVICES";
QStringList UsbtmcCandidates(const QByteArray& resource);

class UsbtmcDevice {
public:
    // nullptr when the file cannot be opened for reading and writing.
    static std::unique_ptr<UsbtmcDevice> Open(const QString& path);
    ~UsbtmcDevice();
    UsbtmcDevice(const UsbtmcDevice&) = delete;
    UsbtmcDevice& operator=(const UsbtmcDevice&) = delete;

    // One command, a line feed added. False when it could not be written whole.
    bool Write(const QByteArray& command);
    // The reply to a query without its line end (the last line that came: a reply to a query
    // given up on may come late, just before it); nullopt on a time-out, an error or a reply
    // longer than any sensor gives.
    std::optional<QByteArray> Query(const QByteArray& command, int timeoutMs);

    QString Path() const { return m_path; }

private:
    UsbtmcDevice(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    std::optional<QByteArray> readLine(int timeoutMs);

    int m_fd;
    QString m_path;
};
