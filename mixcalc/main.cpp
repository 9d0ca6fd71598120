// MixCalc, the intermodulation calculator: one dialog; the program ends when it closes.
#include <QApplication>
#include <QFile>

#include "common/InstallInfo.h"
#include "common/NumberFormat.h"
#include "mixcalc/CMixCalcApp.h"
#include "platform/Translate.h"

namespace {

// One calculator serves every edition: it speaks the language of the installed edition, which
// the main program keeps in Install_info.ccz of the settings folder, the folder it starts the
// calculator in. Chinese when that file cannot be read; the file is only read.
Language InstalledLanguage()
{
    QFile file(QString::fromLatin1(kInstallInfoShort.name));
    if (!file.open(QIODevice::ReadOnly))
        return LANG_CHINESE;
    const std::optional<Language> language = InstallInfo{file.read(kInstallInfoShort.width)}.InstalledLanguage();
    return language.value_or(LANG_CHINESE);
}

}  // namespace

int main(int argc, char** argv)
{
    CMixCalcApp::CatchTermination();
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    LoadEditionTranslations(InstalledLanguage());
    CMixCalcApp theApp;
    theApp.InitInstance();
    return 0;
}
