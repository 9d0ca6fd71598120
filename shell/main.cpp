// One program per edition: ZOL_LANGUAGE and ZOL_MVK are fixed by the program's build target.
#include <QApplication>

#include "common/Edition.h"
#include "common/NumberFormat.h"
#include "platform/LastChance.h"
#include "platform/TerminationSignals.h"
#include "platform/Translate.h"
#include "shell/CKesmarApp.h"
#include "shell/CMainFrame.h"
#include "shell/Launcher.h"

#ifndef ZOL_LANGUAGE
#error "ZOL_LANGUAGE must name the edition's language"
#endif
#ifndef ZOL_MVK
#error "ZOL_MVK must name the edition's variant"
#endif

int main(int argc, char** argv)
{
    SetEdition(Edition{static_cast<Language>(ZOL_LANGUAGE), ZOL_MVK != 0});
    QApplication application(argc, argv);
    UseCLocaleForNumbers();
    HandOnProgramFolder();
    // The Chinese texts are the program's own; Qt's dialogs and buttons speak every
    // edition's language.
    LoadEditionTranslations(CurrentEdition().language);

    // However the process ends, the analyzer's tones do not stay on: a request to end takes
    // the exit road, and where the event loop cannot run any more the last chance writes the
    // tones-off to the port.
    LastChance::Install();
    TerminationSignals::Install(EndOnRequest);

    CKesmarApp app(ProcessCommandLine());
    if (!app.InitInstance())
        return app.ExitInstance(app.StartEndCode());
    return app.ExitInstance(application.exec());
}
