#include "common/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "common/RegularFile.h"

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

bool ReadOnlyTarget(const QFileInfo& target)
{
    return target.exists() && (!target.isWritable() || (target.permissions() & kAnyWrite) == 0);
}

}  // namespace

bool IsReadOnlyTarget(const QString& path) { return ReadOnlyTarget(QFileInfo(path)); }

bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileReplacing(path, bytes, FileReaders::Everyone, error);
}

bool WriteFileReplacing(const QString& path, const QByteArray& bytes, FileReaders readers, QString* error)
{
    if (ReadOnlyTarget(QFileInfo(path))) {
        SetError(error, QStringLiteral("%1 is read-only").arg(path));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    // Set on the new file before anything is in it; the rename keeps it.
    if (readers == FileReaders::OwnerOnly
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        SetError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    // A short file sits whole in the device's buffer, so write() reports every byte taken;
    // and commit() renames even when its own final flush failed. Flush first and give up
    // the temporary file when any byte did not reach it.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        SetError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit() || file.error() != QFileDevice::NoError) {
        SetError(error, file.errorString());
        return false;
    }
    return true;
}

QString TemporarySiblingPath(const QString& path, const QString& ending)
{
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
        + QUuid::createUuid().toString(QUuid::Id128) + ending;
}

bool ReplaceFileWith(const QString& from, const QString& to, QString* error)
{
    // rename() replaces an existing target in one step, which QFile::rename does not.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    SetError(error, QString::fromLocal8Bit(std::strerror(errno)));
    QFile::remove(from);
    return false;
}

bool CopyFileReplacing(const QString& from, const QString& to, QString* error, qint64 maxBytes)
{
    FileCheck why = FileCheck::Regular;
    const std::optional<QByteArray> bytes = ReadRegularFile(from, maxBytes, &why);
    if (!bytes) {
        SetError(error, why == FileCheck::NotRegular ? QStringLiteral("not a regular file")
                        : why == FileCheck::TooLarge ? QStringLiteral("file too large")
                                                     : QStringLiteral("cannot be read"));
        return false;
    }
    return WriteFileReplacing(to, *bytes, error);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
