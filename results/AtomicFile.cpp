/*
 * Replaces files as a whole, so that a failed write leaves the former content in place. Bytes
 * already in memory go through QSaveFile, which puts them at the target only on commit. For
 * content written by other means, a caller takes a temporary path beside the target, fills that
 * file and then renames it over the target; both share a folder because rename() cannot cross file
 * systems.
 */
#include "results/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

bool WriteFileReplacing(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        SetError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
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
    // The error text is taken before the removal, which may overwrite errno. The source file is
    // gone after a failure, so a retry has to write it anew.
    SetError(error, QString::fromLocal8Bit(std::strerror(errno)));
    QFile::remove(from);
    return false;
}
