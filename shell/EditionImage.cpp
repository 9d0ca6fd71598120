/*
 * Puts an edition's stored image in place as the program file and clears away edition copies left
 * in the setting folder. RefreshProgramFile picks the image of the current edition, and
 * ReplaceProgramFile copies it to a temporary file that is renamed over the program.
 * DeleteEditionCopies goes the other way and removes a copy only when its bytes match the stored
 * image beside it. Both leave alone a program found to be running.
 */
#include "shell/EditionImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "common/Edition.h"
#include "common/InstallInfo.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "shell/Launcher.h"

namespace {

// The deletion order of the started edition copies.
constexpr struct {
    Language language;
    bool mvk;
} kEditionCopies[] = {
    {LANG_ENGLISH, false}, {LANG_CHINESE, false}, {LANG_GERMAN, false},
    {LANG_ENGLISH, true},  {LANG_CHINESE, true},  {LANG_GERMAN, true},
};

std::filesystem::path NativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool IsRunningProgram(const QString& path)
{
    // Canonical paths see through symbolic links. They are empty for a missing file, so the
    // emptiness test keeps two unresolved paths from counting as the same program.
    const QString running = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !running.isEmpty() && QFileInfo(path).canonicalFilePath() == running;
}

// A file that some process runs cannot be opened for writing (ETXTBSY), whoever asks.
bool IsExecutedByAProgram(const QString& path)
{
    // Opened without O_CREAT or O_TRUNC, so the probe neither makes nor empties the file. A
    // missing program fails with another errno and counts as not running, which lets a first copy
    // go ahead.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ETXTBSY;
}

// The copy must stay startable: the image's permissions plus execute where it can be read.
std::filesystem::perms ProgramPermissions(const std::filesystem::path& image)
{
    using std::filesystem::perms;
    std::error_code error;
    perms mode = std::filesystem::status(image, error).permissions();
    if (error)
        mode = perms::owner_read | perms::owner_write;
    // Execute follows read for group and others: 0644 becomes 0755, and 0640 becomes 0750.
    mode |= perms::owner_exec;
    if ((mode & perms::group_read) != perms::none)
        mode |= perms::group_exec;
    if ((mode & perms::others_read) != perms::none)
        mode |= perms::others_exec;
    return mode;
}

bool CopyToTemporary(const QString& image, const QString& temporary)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The temporary file exists already, since its name was reserved by creating it, so the copy
    // has to be allowed to overwrite.
    fs::copy_file(NativePath(image), NativePath(temporary), fs::copy_options::overwrite_existing,
                  error);
    if (!error)
        fs::permissions(NativePath(temporary), ProgramPermissions(NativePath(image)), error);
    return !error;
}

}  // namespace

namespace {

bool SameBytes(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    // Comparing sizes first avoids reading whole programs that cannot match. A missing image fails
    // to open and counts as different, so the file it would vouch for is kept.
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    return first.readAll() == second.readAll();
}

// Whether editions are started from `folder`: its programs are installed, not copies.
bool IsEditionProgramFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    for (const QString& lookedIn : EditionProgramFolders())
        if (!canonical.isEmpty() && QFileInfo(lookedIn).canonicalFilePath() == canonical)
            return true;
    return false;
}

}  // namespace

void DeleteEditionCopies()
{
    // In a folder that editions start from, the programs are the installation itself and would be
    // lost even if they equalled their images.
    if (IsEditionProgramFolder(SettingFolder()))
        return;
    for (const auto& copy : kEditionCopies) {
        const QString path = SettingPath(QString::fromLatin1(EditionProgramName(copy.language, copy.mvk)));
        // A started copy is the edition's stored image under the program's name; any other
        // file of that name is somebody's program and stays.
        const QString image = path + QLatin1String(kImageExtension);
        if (QFile::exists(path) && !IsRunningProgram(path) && SameBytes(path, image))
            QFile::remove(path);
    }
}

// DeleteEditionCopies builds the same name from program name and extension; the two must stay in
// step, or copies no longer find their image.
QString EditionImageName(const Edition& edition)
{
    return QString::fromLatin1(EditionProgramName(edition.language, edition.mvk))
           + QLatin1String(kImageExtension);
}

bool ReplaceProgramFile(const QString& folder, const QString& imageName)
{
    const QDir dir(folder);
    const QString image = dir.filePath(imageName);
    if (!QFileInfo(image).isFile()) {
        TraceOut("edition image %s missing\n", qPrintable(image));
        return false;
    }
    const QString program = dir.filePath(QLatin1String(kProgramFileName));
    if (IsExecutedByAProgram(program)) {
        TraceOut("program file %s runs: not replaced\n", qPrintable(program));
        return false;
    }
    // The temporary file is made in the program's own folder because a rename cannot cross file
    // systems. Until that rename the old program stays whole, and after a failure the temporary
    // file is removed when this object goes out of scope.
    QTemporaryFile reserve(dir.filePath(QStringLiteral("ZOL.XXXXXX")));
    if (!reserve.open())
        return false;
    const QString temporary = reserve.fileName();
    // Closing keeps the file and its reserved name; only the handle is given up before the copy
    // writes there by path.
    reserve.close();
    bool replaced = CopyToTemporary(image, temporary);
    if (replaced) {
        std::error_code error;
        std::filesystem::rename(NativePath(temporary), NativePath(program), error);
        replaced = !error;
    }
    if (replaced)
        reserve.setAutoRemove(false);  // it is "ZOL" now
    else
        TraceOut("program file not replaced by %s\n", qPrintable(image));
    return replaced;
}

void RefreshProgramFile()
{
    // Without a readable short install record nothing is replaced. The result is dropped, so a
    // failed replacement does not stop the caller.
    if (ReadInstallInfo(kInstallInfoShort))
        ReplaceProgramFile(QDir::currentPath(), EditionImageName(CurrentEdition()));
}
