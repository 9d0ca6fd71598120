#pragma once
#include <QList>
#include <QString>

// The system's list of serial ports, as the program read it from the registry's
// SERIALCOMM key: value names in a fixed order, each value's text a port name "COM<n>".
//
// On Linux the value "\Device\VCP0".."\Device\VCP15" stands for /dev/ttyUSB0..15 and
// "\Device\VSerial_0".."\Device\VSerial_6" for /dev/ttyACM0..6; after them come the device
// paths listed in ZOL_SERIAL_PORTS (colon-separated), which is how a simulated analyzer's
// pseudo-terminal is found. Each device keeps its number in the settings folder
// ("comports.ccz"), so "COM<n>" opens the same device again; a new device takes the lowest
// free number from 3, as a new USB serial port does.
struct SerialPortEntry {
    QString valueName;   // "\Device\VCP0", or the device path for ZOL_SERIAL_PORTS entries
    QString devicePath;  // "/dev/ttyUSB0"
    QString portName;    // "COM3"
};

namespace SerialPorts {

inline constexpr int kMaxNames = 16;       // the program's port list holds 16 names
inline constexpr int kFirstNewNumber = 3;  // COM1 and COM2 are the board's own ports
inline constexpr char kNumberFile[] = "comports.ccz";
inline constexpr char kExtraPortsVariable[] = "ZOL_SERIAL_PORTS";

// The value names and devices in query order, present or not.
QList<SerialPortEntry> Candidates();

// The ports that exist now, in query order, numbered (new devices get a number and the
// number file is rewritten); at most kMaxNames entries, later ones are left out with a trace.
QList<SerialPortEntry> List();

// The device of "COM<number>", empty when no device has that number.
QString DeviceForPort(int number);

// The number kept for a device, assigning the lowest free one when it has none yet.
int NumberForDevice(const QString& devicePath);

}  // namespace SerialPorts
