// MixCalc, the intermodulation calculator: one dialog; the program ends when it closes.
#include <QApplication>

#include "common/InstallInfo.h"
#include "common/NumberFormat.h"
#include "mixcalc/CMixCalcApp.h"
#include "platform/Translate.h"

int main(int argc, char** argv)
{
    CMixCalcApp::CatchTermination();
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    // One calculator serves every edition: it speaks the language of the installed edition,
    // which the main program keeps in Install_info.ccz (Chinese when that cannot be read).
    const std::optional<InstallInfo> installed = ReadInstallInfo(kInstallInfoShort);
    const std::optional<Language> language = installed ? installed->InstalledLanguage() : std::nullopt;
    LoadEditionTranslations(language.value_or(LANG_CHINESE));
    CMixCalcApp theApp;
    theApp.InitInstance();
    return 0;
}
