/*
 * Probes a fixed list of device paths and gives each one found a lasting COM number. List and
 * NumberForDevice both read the number map, let Assign add what is missing, and write the map back
 * only when it grew; DeviceForPort only looks up. The map is fetched anew on each call, from the
 * number file or, after a failed write, from the copy in memory.
 */
#include "platform/SerialPorts.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include "common/SettingFiles.h"
#include "common/TraceOut.h"

namespace {

constexpr int kUsbPorts = 16;    // \Device\VCP0..15
constexpr int kAcmPorts = 7;     // \Device\VSerial_0..6
constexpr int kNumberFileMaxBytes = 1 << 16;
constexpr char kPortPrefix[] = "COM";

using NumberMap = QMap<int, QString>;  // port number -> device path

// The numbers given out while the number file could not be written, with the file they belong
// to: until it can be written again they stand for it, so "COM<n>" still opens its device.
struct HeldNumbers {
    // Compared with the current path, so numbers held for one settings folder are not used in
    // another.
    QString file;
    NumberMap numbers;
};
HeldNumbers& Held()
{
    static HeldNumbers held;
    return held;
}

QString NumberFilePath() { return SettingPath(QString::fromLatin1(SerialPorts::kNumberFile)); }

// One line per device: "COM3=/dev/ttyUSB0".
NumberMap ReadNumbers()
{
    if (Held().file == NumberFilePath())
        return Held().numbers;
    NumberMap numbers;
    const QByteArray text =
        ReadExistingSettingFile(QString::fromLatin1(SerialPorts::kNumberFile), kNumberFileMaxBytes)
            .value_or(QByteArray());
    for (const QByteArray& line : text.split('\n')) {
        const int eq = line.indexOf('=');
        if (!line.startsWith(kPortPrefix) || eq < 0)
            continue;
        bool ok = false;
        // In "COM12=/dev/ttyUSB0" the equals sign is at 5, so two characters from 3 on give 12;
        // "COM=" gives no number and the line is dropped.
        const int number = line.mid(3, eq - 3).toInt(&ok);
        const QString path = QString::fromLocal8Bit(line.mid(eq + 1));
        // The first line with a number wins; a later one with the same number is dropped.
        if (ok && number > 0 && !path.isEmpty() && !numbers.contains(number))
            numbers.insert(number, path);
    }
    return numbers;
}

void WriteNumbers(const NumberMap& numbers)
{
    QByteArray text;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        text += kPortPrefix + QByteArray::number(it.key()) + '=' + it.value().toLocal8Bit() + "\r\n";
    if (ReplaceSettingText(QString::fromLatin1(SerialPorts::kNumberFile), text)) {
        Held() = {};
        return;
    }
    TraceOut("serial ports: cannot write %s\n", SerialPorts::kNumberFile);
    Held() = {NumberFilePath(), numbers};
}

// The number of a device in the map, adding it with the lowest free number from 3.
int Assign(NumberMap& numbers, const QString& devicePath, bool& changed)
{
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        if (it.value() == devicePath)
            return it.key();
    }
    int number = SerialPorts::kFirstNewNumber;
    // With 3 and 5 taken, a new device gets 4. Numbers of absent devices count as taken too, since
    // List never removes one.
    while (numbers.contains(number))
        ++number;
    numbers.insert(number, devicePath);
    changed = true;
    return number;
}

QString PortName(int number) { return QString::fromLatin1(kPortPrefix) + QString::number(number); }

// A path the number file can hold on one line.
bool UsablePath(const QString& path)
{
    // A line break in a path would split its entry in two when the file is read back.
    return !path.isEmpty() && !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
}

}  // namespace

namespace SerialPorts {

QList<SerialPortEntry> Candidates()
{
    QList<SerialPortEntry> entries;
    for (int i = 0; i < kUsbPorts; ++i)
        entries.append({QStringLiteral("\\Device\\VCP%1").arg(i), QStringLiteral("/dev/ttyUSB%1").arg(i), {}});
    for (int i = 0; i < kAcmPorts; ++i)
        entries.append({QStringLiteral("\\Device\\VSerial_%1").arg(i), QStringLiteral("/dev/ttyACM%1").arg(i), {}});
    const QString extra = QString::fromLocal8Bit(qgetenv(kExtraPortsVariable));
    for (const QString& path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (UsablePath(path))
            entries.append({path, path, {}});
    }
    return entries;
}

QList<SerialPortEntry> List()
{
    NumberMap numbers = ReadNumbers();
    bool changed = false;
    QList<SerialPortEntry> found;
    QSet<QString> seen;
    for (SerialPortEntry entry : Candidates()) {
        // The variable can name a device the fixed list has already given, such as /dev/ttyUSB0;
        // the first entry stays.
        if (seen.contains(entry.devicePath) || !QFileInfo::exists(entry.devicePath))
            continue;
        seen.insert(entry.devicePath);
        // Checked before Assign, so a port left out takes no new number and causes no write; the
        // loop goes on to trace each further one.
        if (found.size() == kMaxNames) {
            TraceOut("serial ports: more than %d ports, %s left out\n", kMaxNames,
                     qPrintable(entry.devicePath));
            continue;
        }
        entry.portName = PortName(Assign(numbers, entry.devicePath, changed));
        found.append(entry);
    }
    if (changed)
        WriteNumbers(numbers);
    return found;
}

QString DeviceForPort(int number) { return ReadNumbers().value(number); }

int NumberForDevice(const QString& devicePath)
{
    // 0 can stand for a refused path because kept numbers are above 0. The device need not exist
    // to get a number.
    if (!UsablePath(devicePath))
        return 0;
    NumberMap numbers = ReadNumbers();
    bool changed = false;
    const int number = Assign(numbers, devicePath, changed);
    if (changed)
        WriteNumbers(numbers);
    return number;
}

}  // namespace SerialPorts
