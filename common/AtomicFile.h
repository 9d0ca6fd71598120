#pragma once
#include <QByteArray>
#include <QString>

// Files are replaced whole and only once the new content is complete: a save that fails
// half-way leaves the previous file as it was.

// Writes bytes to a temporary file beside path and renames it over path. False (with the
// reason in error) when anything failed, the last buffered bytes included (a full disk or a
// file-size limit often shows only when the buffer is flushed); the old file is then untouched.
// A target marked read-only (no write permission for anyone, or none for this user) is
// refused, whoever runs the program: the mark is the operator's.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether the replacing write refuses `path`: it is there and marked read-only.
bool IsReadOnlyTarget(const QString& path);

// Who may read a file the program writes. A file that holds or guards access is the owner's:
// no other account reads it, from its first byte on.
enum class FileReaders { Everyone, OwnerOnly };
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, FileReaders readers, QString* error = nullptr);

// An unused name in path's folder for building a replacement of path; it ends with
// `ending` so that writers choosing their kind by the ending see the same kind.
QString TemporarySiblingPath(const QString& path, const QString& ending);

// Renames from over to (replacing it); removes from when that fails.
bool ReplaceFileWith(const QString& from, const QString& to, QString* error = nullptr);

// Copies from over to through the replacing write. False (reason in error) when from could
// not be read, is not a regular file or holds more than maxBytes, or to could not be replaced.
inline constexpr qint64 kMaxCopiedFileBytes = 64 * 1024 * 1024;
bool CopyFileReplacing(const QString& from, const QString& to, QString* error = nullptr,
                       qint64 maxBytes = kMaxCopiedFileBytes);

// A write beyond the process's file-size limit then fails as a write (EFBIG) and is reported
// like a full disk, instead of ending the program by SIGXFSZ in the middle of a save.
void IgnoreFileSizeSignal();
