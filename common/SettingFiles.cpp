#include "common/SettingFiles.h"

#include "common/AtomicFile.h"
#include "common/RegularFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <cstring>

QString g_sysDrive;

namespace {

// The user's home: HOME, else the account's own (a session started without HOME, where Qt
// would give the file-system root and the settings folder would become /ZOL).
QString HomeFolder()
{
    if (!qgetenv("HOME").isEmpty())
        return QDir::homePath();
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return QString::fromLocal8Bit(account->pw_dir);
    return QDir::homePath();
}

}  // namespace

void SetSystemDrive()
{
    const QByteArray root = qgetenv("ZOL_ROOT");
    g_sysDrive = root.isEmpty() ? HomeFolder() : QString::fromLocal8Bit(root);
    while (g_sysDrive.size() > 1 && g_sysDrive.endsWith(QLatin1Char('/')))
        g_sysDrive.chop(1);
}

QString SettingFolder() { return g_sysDrive + QStringLiteral("/ZOL/"); }

QString SettingPath(const QString& name) { return SettingFolder() + name; }

namespace {

QByteArray TextUpToNul(QByteArray bytes)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    bytes.replace("\r\n", "\n");
    return bytes;
}

std::optional<QByteArray> ReadOpened(QFile& file, int count)
{
    // Text mode on the original counted characters after "\r\n" became "\n"; read a little
    // more and cut after the conversion so the width stays the same.
    QByteArray bytes = TextUpToNul(file.read(qMax(0, count) * 2));
    if (bytes.size() > count)
        bytes.truncate(count);
    return bytes;
}

// The names noted, and those already given out, for the settings folder in use.
struct NotedNames {
    QString folder;
    QStringList pending;
    QStringList told;
};
NotedNames& OfFolder(NotedNames& names)
{
    if (names.folder != SettingFolder())
        names = NotedNames{SettingFolder(), {}, {}};
    return names;
}
NotedNames& UnwritableOfFolder()
{
    static NotedNames unwritable;
    return OfFolder(unwritable);
}
NotedNames& NotRegularOfFolder()
{
    static NotedNames notRegular;
    return OfFolder(notRegular);
}

void Note(NotedNames& names, const QString& name)
{
    if (!names.told.contains(name) && !names.pending.contains(name))
        names.pending.append(name);
}

QStringList Take(NotedNames& names)
{
    const QStringList taken = names.pending;
    names.told += taken;
    names.pending.clear();
    return taken;
}

}  // namespace

std::optional<QByteArray> ReadSettingFile(const QString& name, int count)
{
    QFile file(SettingPath(name));
    // Creates a missing file, never truncates; a stored value in a folder that cannot be
    // written still counts. A pipe or a device under the name is not read at all; a missing file
    // that cannot be made is named to the operator with the other settings that could not be
    // stored.
    FileCheck why = FileCheck::Regular;
    if (!OpenRegularFile(file, QIODevice::ReadWrite, &why) &&
        (why == FileCheck::NotRegular || !OpenRegularFile(file, QIODevice::ReadOnly))) {
        if (why == FileCheck::NotRegular)
            Note(NotRegularOfFolder(), name);
        else
            NoteUnwritableSetting(name);
        return std::nullopt;
    }
    return ReadOpened(file, count);
}

QByteArray ReadSettingText(const QString& name, int count)
{
    return ReadSettingFile(name, count).value_or(QByteArray());
}

std::optional<QByteArray> ReadExistingSettingFile(const QString& name, int count)
{
    QFile file(SettingPath(name));
    FileCheck why = FileCheck::Regular;
    if (!OpenRegularFile(file, QIODevice::ReadOnly, &why)) {
        if (why == FileCheck::NotRegular)
            Note(NotRegularOfFolder(), name);
        return std::nullopt;
    }
    return ReadOpened(file, count);
}

namespace {

bool Noted(bool written, const QString& name)
{
    if (!written)
        NoteUnwritableSetting(name);
    return written;
}

}  // namespace

bool WriteSettingText(const QString& name, const QByteArray& text)
{
    return Noted(WriteFileReplacing(SettingPath(name), text), name);
}

bool ReplaceSettingText(const QString& name, const QByteArray& text)
{
    return WriteSettingText(name, text);
}

bool WriteOwnSettingText(const QString& name, const QByteArray& text)
{
    return Noted(WriteFileReplacing(SettingPath(name), text, FileReaders::OwnerOnly), name);
}

bool WriteSettingTextOrRefuse(const QString& name, const QByteArray& text)
{
    return WriteFileReplacing(SettingPath(name), text);
}

void NoteUnwritableSetting(const QString& name)
{
    // A folder or pipe under the name is no regular file: that, not a read-only or full
    // folder, is why the setting could not be stored.
    if (CheckRegularFile(SettingPath(name), kMaxSettingFileBytes) == FileCheck::NotRegular)
        Note(NotRegularOfFolder(), name);
    else
        Note(UnwritableOfFolder(), name);
}

QStringList TakeUnwritableSettings() { return Take(UnwritableOfFolder()); }

QStringList TakeNotRegularSettings() { return Take(NotRegularOfFolder()); }

int LeadingInt(const QByteArray& text)
{
    // atoi of the C library here wraps a number beyond int round into it (2^32 + 2 read as 2);
    // the original's runtime stopped it at the end of the range.
    const long long value = std::strtoll(text.constData(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double LeadingDouble(const QByteArray& text)
{
    return std::atof(text.constData());
}
