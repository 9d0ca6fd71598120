/*
 * Opens and reads files only when they are regular ones, and words the refusal otherwise.
 * ReadChosenFile goes through ReadRegularFile, which opens with OpenRegularFile and limits the
 * read. The reason travels back through an optional FileCheck pointer and becomes a message in
 * FileRefusalText.
 */
#include "common/RegularFile.h"

#include "common/TextLookup.h"

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Tell(FileCheck* why, FileCheck check)
{
    if (why)
        *why = check;
}

int OpenFlags(QIODevice::OpenMode mode)
{
    // Non-blocking only for the open itself: it is what keeps a pipe from waiting for a writer.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // O_TRUNC is not among the flags, so this open leaves the contents of an existing file in
    // place.
    if (mode & QIODevice::WriteOnly)
        flags |= (mode & QIODevice::ReadOnly) ? O_RDWR | O_CREAT : O_WRONLY | O_CREAT;
    else
        flags |= O_RDONLY;
    return flags;
}

bool IsRegularDescriptor(int fd)
{
    struct stat st = {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileCheck CheckRegularFile(const QString& path, qint64 maxBytes)
{
    struct stat st = {};
    // ENOTDIR means that a part of the path is not a directory, so the file cannot exist there
    // either.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileCheck::Missing : FileCheck::Unreadable;
    if (!S_ISREG(st.st_mode))
        return FileCheck::NotRegular;
    return st.st_size > maxBytes ? FileCheck::TooLarge : FileCheck::Regular;
}

bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode, FileCheck* why)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    // With the largest possible bound only the file's type can refuse it here. A missing file goes
    // on to the open, which creates it or reports the error.
    if (CheckRegularFile(file.fileName(), std::numeric_limits<qint64>::max()) == FileCheck::NotRegular) {
        Tell(why, FileCheck::NotRegular);
        return false;
    }
    const int fd = ::open(name.constData(), OpenFlags(mode), 0666);
    if (fd < 0) {
        Tell(why, errno == ENOENT ? FileCheck::Missing : FileCheck::Unreadable);
        return false;
    }
    if (!IsRegularDescriptor(fd)) {
        ::close(fd);
        Tell(why, FileCheck::NotRegular);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Tell(why, FileCheck::Unreadable);
        return false;
    }
    Tell(why, FileCheck::Regular);
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, FileCheck* why)
{
    QFile file(path);
    if (!OpenRegularFile(file, QIODevice::ReadOnly, why))
        return std::nullopt;
    // The size is taken from the open file: a file grown since the check is still cut off.
    if (file.size() > maxBytes) {
        Tell(why, FileCheck::TooLarge);
        return std::nullopt;
    }
    // Asks for one byte more than allowed, so a file that grew after the size test shows up as too
    // large instead of being silently shortened.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError) {
        Tell(why, bytes.size() > maxBytes ? FileCheck::TooLarge : FileCheck::Unreadable);
        return std::nullopt;
    }
    return bytes;
}

QString FileCheckReason(FileCheck why)
{
    switch (why) {
    case FileCheck::Regular: return QString();
    case FileCheck::Missing: return LookUpText("文件不存在");
    case FileCheck::NotRegular: return LookUpText("不是普通文件");
    case FileCheck::TooLarge: return LookUpText("文件太大");
    case FileCheck::Unreadable: break;
    }
    return LookUpText("文件无法打开");
}

QString FileRefusalText(const QString& path, FileCheck why)
{
    // Both values go in with one call, so a "%2" inside the path itself is not taken for a
    // placeholder.
    return LookUpText("无法读取 %1：%2").arg(path, FileCheckReason(why));
}

std::optional<QByteArray> ReadChosenFile(const QString& path, qint64 maxBytes, QString* refusal)
{
    FileCheck why = FileCheck::Regular;
    std::optional<QByteArray> bytes = ReadRegularFile(path, maxBytes, &why);
    if (!bytes && refusal)
        *refusal = FileRefusalText(path, why);
    return bytes;
}
