#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Files named from outside the program (a setting file, a file the operator chose, a snapshot's
// file) are opened only when they are regular files. A named pipe would hold the window's
// thread in a read that no writer ends, and a device (a link to /dev/zero) would fill the
// memory; such a name is refused before it is opened, and again once it is open in case it
// was swapped in between. Reads stop at the bound of the file's format.

enum class FileCheck { Regular, Missing, NotRegular, TooLarge, Unreadable };

// What `path` names now (links followed): a regular file of at most maxBytes, or why not.
FileCheck CheckRegularFile(const QString& path, qint64 maxBytes);

// Opens `file` (named by its fileName()) for `mode` when it is a regular file; a missing file
// is created when the mode writes. Never blocks on a pipe or device. The reason, when given,
// is set either way.
bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode, FileCheck* why = nullptr);

// The whole of a regular file of at most maxBytes; nullopt (with the reason) otherwise.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, FileCheck* why = nullptr);

// Why a file named from outside is not read, in the edition's language ("不是普通文件", ...);
// empty for a regular file.
QString FileCheckReason(FileCheck why);

// The message naming a file that is not read and why ("无法读取 %1：%2").
QString FileRefusalText(const QString& path, FileCheck why);

// The whole of a file the operator chose, when it is a regular file of at most maxBytes;
// otherwise nullopt, and the message naming the file and why ("无法读取 %1：%2") in `refusal`.
std::optional<QByteArray> ReadChosenFile(const QString& path, qint64 maxBytes, QString* refusal);

// The most a setting file of the settings folder holds: every one is a few values wide.
inline constexpr qint64 kMaxSettingFileBytes = 64 * 1024;
