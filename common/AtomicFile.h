#pragma once
#include <QByteArray>
#include <QString>

// Files are replaced whole and only once the new content is complete: a save that fails
// half-way leaves the previous file as it was.

// Writes bytes to a temporary file beside path and renames it over path. False (with the
// reason in error) when anything failed, the last buffered bytes included (a full disk or a
// file-size limit often shows only when the buffer is flushed); the old file is then untouched.
bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);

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
// not be read or to not be replaced.
bool CopyFileReplacing(const QString& from, const QString& to, QString* error = nullptr);
