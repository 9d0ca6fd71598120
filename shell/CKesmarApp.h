#pragma once
#include <QString>

#include <memory>

#include "common/FrameSeam.h"  // QuitProgram

class CMainFrame;


// The skin the start-up applies for the number stored in skin.ccz: 3 and 4 as they are,
// anything else (0 for an empty file, 1, 2) becomes 1 with the XPCorona skin.
int StartSkinFor(int storedSkin);

// The application object: the start-up between the process start and the first display of
// the main window, and the end after the event loop.
class CKesmarApp {
public:
    // The command line text after the program name.
    explicit CKesmarApp(QString commandLine);
    ~CKesmarApp();

    // Settles the settings folder, deletes the one-run settings unless the command line holds
    // "-ConfigStart", loads zol.ini, applies the start skin and creates and shows the main
    // window. False when the main window could not be created, or an end was asked for before
    // it showed (a termination signal during the login).
    bool InitInstance();
    // The process's status when InitInstance gave false: the exit's when an end was asked for,
    // 1 when the window could not be created.
    int StartEndCode() const;

    // Ends the skin layer; returns the code the event loop ended with.
    int ExitInstance(int quitCode);

    CMainFrame* MainWnd() const { return m_mainWnd.get(); }

private:
    QString m_commandLine;
    std::unique_ptr<CMainFrame> m_mainWnd;
};

// The command line text of the process, without the program name.
QString ProcessCommandLine();
