/*
 * Checks how SerialPorts lists serial devices and gives each a COM number. Candidates() names the
 * possible devices, List() keeps those that exist and adds port names, and NumberForDevice and
 * DeviceForPort translate between paths and numbers. The numbers are kept in a settings file, so a
 * device that returns gets its old one. The tests create plain files as devices and announce them
 * through an environment variable.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "platform/SerialPorts.h"
#include "tests/support/UnwritableFolder.h"
#include "tests/support/ZolTestCase.h"

namespace {

class SerialPortsTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        // Device() creates its files in this folder and does not make the folder itself.
        QDir(m_root.path()).mkpath(QStringLiteral("dev"));
        // Real USB serial ports of the machine come first in the list and take numbers too.
        for (const SerialPortEntry& e : SerialPorts::Candidates()) {
            if (e.devicePath.startsWith(QLatin1String("/dev/")) && QFileInfo::exists(e.devicePath))
                ++m_machinePorts;
        }
    }
    void TearDown() override
    {
        qunsetenv(SerialPorts::kExtraPortsVariable);
        // One test installs a sink that refers to a local vector, which is gone once the test body
        // ends, so the sink is removed here.
        SetTraceSink({});
        ZolTestCase::TearDown();
    }
    // An empty file is enough, as the listing needs only a path that exists. With create false the
    // path is returned without a file, like an unplugged device.
    QString Device(const QString& name, bool create = true)
    {
        const QString path = m_root.path() + QStringLiteral("/dev/") + name;
        if (create) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return path;
    }
    void UsePorts(const QStringList& paths)
    {
        // Paths are joined with colons, so a path must not contain one.
        qputenv(SerialPorts::kExtraPortsVariable, paths.join(QLatin1Char(':')).toLocal8Bit());
    }
    // Our devices' port names in list order.
    QStringList Names()
    {
        QStringList names;
        for (const SerialPortEntry& e : SerialPorts::List()) {
            // Leaves out the machine's own ports, which the tests cannot predict.
            if (e.devicePath.startsWith(m_root.path()))
                names.append(e.portName);
        }
        return names;
    }
    // The machine's ports take the first numbers, so expected ones move up by their count: with
    // two real ports, Com(3) is COM5.
    QString Com(int n) const { return QStringLiteral("COM%1").arg(n + m_machinePorts); }

    int m_machinePorts = 0;
};

}  // namespace

TEST_F(SerialPortsTest, RegistryValuesStandForUsbAndAcmDevices)
{
    UsePorts({QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")});
    const QList<SerialPortEntry> c = SerialPorts::Candidates();
    // Sixteen USB entries at 0 to 15, seven ACM entries at 16 to 22, then the two extra paths,
    // which serve as their own value names. Candidates are listed whether or not the device
    // exists.
    ASSERT_EQ(c.size(), 16 + 7 + 2);
    EXPECT_EQ(c[0].valueName, QStringLiteral("\\Device\\VCP0"));
    EXPECT_EQ(c[0].devicePath, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(c[15].valueName, QStringLiteral("\\Device\\VCP15"));
    EXPECT_EQ(c[15].devicePath, QStringLiteral("/dev/ttyUSB15"));
    EXPECT_EQ(c[16].valueName, QStringLiteral("\\Device\\VSerial_0"));
    EXPECT_EQ(c[16].devicePath, QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(c[22].devicePath, QStringLiteral("/dev/ttyACM6"));
    EXPECT_EQ(c[23].devicePath, QStringLiteral("/tmp/a"));
    EXPECT_EQ(c[24].valueName, QStringLiteral("/tmp/b"));
}

TEST_F(SerialPortsTest, NewDevicesGetStableNumbersFromThree)
{
    const QString a = Device("a"), b = Device("b"), c = Device("c");
    UsePorts({a, b, c});
    EXPECT_EQ(Names(), (QStringList{Com(3), Com(4), Com(5)}));
    EXPECT_EQ(SerialPorts::DeviceForPort(4 + m_machinePorts), b);

    // b unplugged: it keeps its number, the others keep theirs, a new device takes the next.
    QFile::remove(b);
    const QString d = Device("d");
    UsePorts({a, b, c, d});
    EXPECT_EQ(Names(), (QStringList{Com(3), Com(5), Com(6)}));
    EXPECT_EQ(SerialPorts::DeviceForPort(6 + m_machinePorts), d);
    // b back: its old number.
    Device("b");
    EXPECT_EQ(Names(), (QStringList{Com(3), Com(4), Com(5), Com(6)}));
}

TEST_F(SerialPortsTest, TheLowestFreeNumberIsTaken)
{
    // With 3 and 5 taken, a gets 4, and asking again gives 4 too. The next device skips 5 and gets
    // 6, although its file does not exist. List() is not called, so the machine's ports do not
    // shift these numbers.
    putFile(QStringLiteral("comports.ccz"), "COM3=/nowhere/x\r\nCOM5=/nowhere/y\r\n");
    const QString a = Device("a");
    EXPECT_EQ(SerialPorts::NumberForDevice(a), 4);
    EXPECT_EQ(SerialPorts::NumberForDevice(a), 4);
    EXPECT_EQ(SerialPorts::NumberForDevice(Device("b", false)), 6);
    // The file is rewritten in order of number, with the new entries sorted in among the old ones.
    EXPECT_EQ(fileBytes(QStringLiteral("comports.ccz")),
              "COM3=/nowhere/x\r\nCOM4=" + a.toLocal8Bit() + "\r\nCOM5=/nowhere/y\r\nCOM6=" +
                  Device("b", false).toLocal8Bit() + "\r\n");
    EXPECT_EQ(SerialPorts::DeviceForPort(5), QStringLiteral("/nowhere/y"));
    EXPECT_TRUE(SerialPorts::DeviceForPort(7).isEmpty());
    EXPECT_TRUE(SerialPorts::DeviceForPort(0).isEmpty());
}

TEST_F(SerialPortsTest, AnUnreadableNumberFileLineIsSkipped)
{
    // The first three lines lack an equals sign, a number and a path. The empty COM3 entry does
    // not reserve its number, so a new device gets 3. The last line counts even though it ends in
    // a bare newline.
    putFile(QStringLiteral("comports.ccz"), "garbage\r\nCOMx=/a\r\nCOM3=\r\nCOM4=/dev/kept\n");
    EXPECT_EQ(SerialPorts::DeviceForPort(4), QStringLiteral("/dev/kept"));
    EXPECT_EQ(SerialPorts::NumberForDevice(QStringLiteral("/dev/new")), 3);
}

TEST_F(SerialPortsTest, AtMostSixteenNames)
{
    std::vector<std::string> traces;
    SetTraceSink([&](const std::string& t) { traces.push_back(t); });
    QStringList paths;
    for (int i = 0; i < 18; ++i)
        paths.append(Device(QStringLiteral("p%1").arg(i)));
    UsePorts(paths);
    const QList<SerialPortEntry> list = SerialPorts::List();
    // One trace for each port beyond the sixteen: 18 files leave out 2, and each real port pushes
    // out one more.
    EXPECT_EQ(traces.size(), size_t(2 + m_machinePorts));
    EXPECT_EQ(list.size(), SerialPorts::kMaxNames);
    EXPECT_EQ(Names().size(), 16 - m_machinePorts);
    // Sixteen names counted from COM3 end at COM18, however many of them belong to the machine.
    EXPECT_EQ(list.back().portName, QStringLiteral("COM18"));
    EXPECT_NE(traces.front().find("left out"), std::string::npos);
}

TEST_F(SerialPortsTest, MissingEmptyAndRepeatedPathsAreNotListed)
{
    const QString a = Device("a");
    // Four entries: a, an empty one, a path without a file, and a again. Only the first survives.
    qputenv(SerialPorts::kExtraPortsVariable, (a + QStringLiteral("::") + Device("gone", false) + QLatin1Char(':') + a).toLocal8Bit());
    const QList<SerialPortEntry> list = SerialPorts::List();
    ASSERT_EQ(Names(), (QStringList{Com(3)}));
    EXPECT_EQ(list.back().valueName, a);
    EXPECT_EQ(list.back().devicePath, a);
}

// A settings folder that cannot be written: the numbers given out stand for the number file,
// so "COM<n>" opens the device it named; a good number file is never emptied.
TEST_F(SerialPortsTest, NumbersHoldWhenTheirFileCannotBeWritten)
{
    const QString a = Device(QStringLiteral("ttyA"));
    const QString b = Device(QStringLiteral("ttyB"));
    UsePorts({a});
    ASSERT_EQ(Names(), QStringList{Com(3)});
    // The bytes are kept for comparison after the failed write. A file that cannot be opened gives
    // an empty array, which the next assertion catches.
    const QByteArray stored = [] {
        QFile file(SettingPath(QString::fromLatin1(SerialPorts::kNumberFile)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(stored.isEmpty());
    {
        // The limit lives only inside this block; within it, the number file cannot grow. Device b
        // must still get 4, and both lookups must agree with the listed name although nothing
        // could be saved.
        FileSizeLimit full(0);
        ASSERT_TRUE(full.Set());
        UsePorts({a, b});
        EXPECT_EQ(Names(), (QStringList{Com(3), Com(4)}));
        EXPECT_EQ(SerialPorts::DeviceForPort(4 + m_machinePorts), b);
        EXPECT_EQ(SerialPorts::NumberForDevice(b), 4 + m_machinePorts);
    }
    QFile file(SettingPath(QString::fromLatin1(SerialPorts::kNumberFile)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);  // the full disk left the good file whole

    ASSERT_TRUE(ReplaceFolderByFile(SettingFolder().chopped(1)));
    const QString c = Device(QStringLiteral("ttyC"));
    UsePorts({c});
    const QStringList names = Names();
    ASSERT_EQ(names.size(), 1);
    // The exact number is left open here. What matters is that the name leads back to its device;
    // mid(3) cuts off "COM" to get the number.
    EXPECT_EQ(SerialPorts::DeviceForPort(names[0].mid(3).toInt()), c);
}
