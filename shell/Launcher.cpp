#include "shell/Launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {

struct ScriptState {
    bool active = false;
    bool fail = false;
    QString programFolder;
    std::vector<LaunchRequest> requests;
};

ScriptState& Script()
{
    static ScriptState state;
    return state;
}

}  // namespace

QString EditionProgramFolder()
{
    if (Script().active)
        return Script().programFolder;
    return QCoreApplication::applicationDirPath();
}

bool IsRunnableProgram(const QString& path)
{
    const QFileInfo info(path);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

bool StartProgram(const QString& path, const QStringList& arguments)
{
    if (Script().active)
        return LaunchScript::Take({path, arguments, {}});
    return QProcess::startDetached(path, arguments);
}

bool OpenWithDesktop(const QUrl& url)
{
    if (Script().active)
        return LaunchScript::Take({QString(), {}, url});
    return QDesktopServices::openUrl(url);
}

void LaunchScript::Begin(const QString& programFolder)
{
    Script() = ScriptState{true, false, programFolder, {}};
}

void LaunchScript::End() { Script() = ScriptState{}; }

bool LaunchScript::Active() { return Script().active; }

void LaunchScript::Fail(bool fail) { Script().fail = fail; }

const std::vector<LaunchRequest>& LaunchScript::Requests() { return Script().requests; }

QString LaunchScript::ProgramFolder() { return Script().programFolder; }

bool LaunchScript::Take(const LaunchRequest& request)
{
    Script().requests.push_back(request);
    return !Script().fail;
}
