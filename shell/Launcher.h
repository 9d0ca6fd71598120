#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

class QObject;

#include <functional>
#include <vector>

// Starting outside programs and opening documents and web pages with the desktop's handlers.
// Programs are started by absolute path with an argument list, never through a shell, and
// run on after this program ends. Tests record the requests instead.

// The folders the edition programs are looked for in, in this order: the one the
// installation recorded (zol.ini, section [Install], key ProgramFolder), the one of the
// program started first (it hands its folder on to the programs started from it in
// ZOL_PROGRAM_FOLDER), and the running program's own folder. Only absolute folders count;
// the running program may well be the settings folder's copy "ZOL", beside which only the
// stored images lie.
QStringList EditionProgramFolders();

// The first runnable program of that name in those folders; when none holds one, its path in
// the first folder (the one a message names).
QString FindEditionProgram(const QString& name);

// At start: unless an earlier program of this run did, the running program's folder becomes
// the one handed on to the programs it starts.
void HandOnProgramFolder();
inline constexpr const char* kProgramFolderVariable = "ZOL_PROGRAM_FOLDER";

// True when the file exists and may be run.
bool IsRunnableProgram(const QString& path);

// Starts the program detached; false when it could not be started.
bool StartProgram(const QString& path, const QStringList& arguments);

// Opens a local file or a web or mail address with the desktop's opener, "xdg-open" (tests
// name another), run with the file's absolute path or the address as its one argument. The
// desktop's own open reports success as soon as it has started the opener; this waits, in the
// event loop, for the opener's end: `failed` runs when it could not be started or ended with an
// error (xdg-open ends with 3 when nothing on the machine can show it), while `context` lives
// and the program is not ending. The opener is the desktop's, not the window's: the program's
// exit neither kills it nor reports its end.
void OpenWithDesktop(const QUrl& url, QObject* context, std::function<void()> failed);
// What holds the running openers: never destroyed, so nothing ends them with the program.
QObject* DesktopOpeners();
void SetDesktopOpener(const QString& program);  // empty: xdg-open

struct LaunchRequest {
    QString program;  // empty for a desktop open
    QStringList arguments;
    QUrl url;
};

class LaunchScript {
public:
    // Test mode: nothing is started; every request is recorded and succeeds unless Fail()
    // was called.
    static void Begin();
    static void End();
    static bool Active();
    static void Fail(bool fail);
    static const std::vector<LaunchRequest>& Requests();

    static bool Take(const LaunchRequest& request);  // used by the launcher in test mode
};
