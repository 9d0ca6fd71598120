/*
 * Looks up edition programs in a list of folders, starts them detached, and hands files and
 * addresses to the desktop's opener. Both ways of starting first check the shared script state:
 * while a script is active they end in LaunchScript::Take, and no process is created.
 * HandOnProgramFolder has to run before StartProgram, since a started program inherits the
 * environment as it is at that moment.
 */
#include "shell/Launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

#include "common/IniFile.h"

namespace {

constexpr const char* kDesktopOpener = "xdg-open";

struct ScriptState {
    bool active = false;
    bool fail = false;
    std::vector<LaunchRequest> requests;
};

ScriptState& Script()
{
    static ScriptState state;
    return state;
}

QString& DesktopOpener()
{
    static QString program;  // empty: the desktop's
    return program;
}

QString RecordedProgramFolder()
{
    const auto found = g_iniFile.Values().find(QByteArrayLiteral("InstallProgramFolder"));
    return found == g_iniFile.Values().end() ? QString() : QString::fromLocal8Bit(found->second.trimmed());
}

}  // namespace

QStringList EditionProgramFolders()
{
    QStringList folders;
    for (const QString& folder : {RecordedProgramFolder(), qEnvironmentVariable(kProgramFolderVariable),
                                  QCoreApplication::applicationDirPath()}) {
        // Cleaning comes before the duplicate check, so "/opt/a/" and "/opt/a" count as one folder
        // and keep the earlier place.
        const QString clean = QDir::cleanPath(folder);
        if (!folder.isEmpty() && QDir::isAbsolutePath(clean) && !folders.contains(clean))
            folders << clean;
    }
    return folders;
}

QString FindEditionProgram(const QString& name)
{
    const QStringList folders = EditionProgramFolders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (IsRunnableProgram(path))
            return path;
    }
    // Without a usable folder the bare name comes back, which IsRunnableProgram rejects because it
    // is not absolute.
    return folders.isEmpty() ? name : QDir(folders.first()).filePath(name);
}

void HandOnProgramFolder()
{
    // A value inherited from an earlier program is kept, so the whole chain of starts shares the
    // first one's folder; an empty value counts as unset.
    if (qEnvironmentVariableIsEmpty(kProgramFolderVariable))
        qputenv(kProgramFolderVariable, QFile::encodeName(QCoreApplication::applicationDirPath()));
}

bool IsRunnableProgram(const QString& path)
{
    const QFileInfo info(path);
    // isFile is needed beside isExecutable because folders usually carry the execute permission
    // too.
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

bool StartProgram(const QString& path, const QStringList& arguments)
{
    if (Script().active)
        return LaunchScript::Take({path, arguments, {}});
    return QProcess::startDetached(path, arguments);
}

void SetDesktopOpener(const QString& program) { DesktopOpener() = program; }

QObject* DesktopOpeners()
{
    static QObject* const openers = new QObject;  // never destroyed: see OpenWithDesktop
    return openers;
}

void OpenWithDesktop(const QUrl& url, QObject* context, std::function<void()> failed)
{
    if (Script().active) {
        // In script mode a failure is reported before this call returns, and context is not
        // consulted.
        if (!LaunchScript::Take({QString(), {}, url}))
            failed();
        return;
    }
    auto* opener = new QProcess(DesktopOpeners());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    // Becomes null when the asking object is destroyed, so a late end of the opener does not call
    // into it.
    const QPointer<QObject> asker(context);
    const auto report = [asker, failed] {
        if (asker)
            failed();
    };
    using Error = QProcess::ProcessError;
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, report](Error error) {
        // A crash emits both errorOccurred and finished, and would be reported twice without this
        // check; a failed start emits no finished, so the cleanup has to happen here.
        if (error != QProcess::FailedToStart)
            return;  // an end of any other kind comes as finished
        opener->deleteLater();
        report();
    });
    using Status = QProcess::ExitStatus;
    QObject::connect(opener, &QProcess::finished, opener, [opener, report](int code, Status status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            report();
    });
    // Once the program ends nothing is told: no message on an empty screen holds the exit.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, opener, [opener] { opener->disconnect(); });
    // A file by its absolute path, so that it cannot read as an option of the opener.
    const QString target =
        url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath() : url.toString();
    const QString program = DesktopOpener();
    opener->start(program.isEmpty() ? QString::fromLatin1(kDesktopOpener) : program, {target});
}

void LaunchScript::Begin() { Script() = ScriptState{true, false, {}}; }

// Clears the recorded requests as well, so read Requests() before calling this.
void LaunchScript::End() { Script() = ScriptState{}; }

bool LaunchScript::Active() { return Script().active; }

void LaunchScript::Fail(bool fail) { Script().fail = fail; }

const std::vector<LaunchRequest>& LaunchScript::Requests() { return Script().requests; }

bool LaunchScript::Take(const LaunchRequest& request)
{
    // Recorded before the outcome is decided, so requests made to fail are listed too.
    Script().requests.push_back(request);
    return !Script().fail;
}
