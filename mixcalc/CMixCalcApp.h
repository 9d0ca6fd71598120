#pragma once
#include "common/Edition.h"

// The calculator program's application: it runs the calculator dialog modally and ends when
// the dialog ends. A termination request (the main program closing the calculator it
// started) closes the dialog as its close box would, so a running worker ends cleanly, and
// ends the program at once, also from behind an open notice.
class CMixCalcApp {
public:
    // Routes a termination request to the dialog; call first thing in main, so that a request
    // arriving while the program starts waits for the dialog instead of killing the process.
    static void CatchTermination();

    // One calculator serves every edition: it speaks the language of the installed edition,
    // which the main program keeps in Install_info.ccz of the settings folder, the folder it
    // starts the calculator in (the working folder). Chinese when that file cannot be read or is
    // no regular file; the file is only read.
    static Language InstalledLanguage();

    // Sets the program's name and version; call after creating the application object.
    CMixCalcApp();
    // Runs the dialog; returns false, so that the program ends after it.
    bool InitInstance();
};
