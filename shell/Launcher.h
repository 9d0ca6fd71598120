#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

// Starting outside programs and opening documents and web pages with the desktop's handlers.
// Programs are started by absolute path with an argument list, never through a shell, and
// run on after this program ends. Tests record the requests instead.

// The folder that holds the edition programs: the running program's own folder.
QString EditionProgramFolder();

// True when the file exists and may be run.
bool IsRunnableProgram(const QString& path);

// Starts the program detached; false when it could not be started.
bool StartProgram(const QString& path, const QStringList& arguments);

// Opens a local file or a web or mail address with the desktop's handler; false when none
// took it.
bool OpenWithDesktop(const QUrl& url);

struct LaunchRequest {
    QString program;  // empty for a desktop open
    QStringList arguments;
    QUrl url;
};

class LaunchScript {
public:
    // Test mode: nothing is started; every request is recorded and succeeds unless Fail()
    // was called. The edition programs are looked for in `programFolder`.
    static void Begin(const QString& programFolder);
    static void End();
    static bool Active();
    static void Fail(bool fail);
    static const std::vector<LaunchRequest>& Requests();

    static QString ProgramFolder();
    static bool Take(const LaunchRequest& request);  // used by the launcher in test mode
};
