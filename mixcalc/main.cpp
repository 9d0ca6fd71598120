// MixCalc, the intermodulation calculator: one dialog; the program ends when it closes.
#include <QApplication>

#include "common/NumberFormat.h"
#include "mixcalc/CMixCalcApp.h"
#include "platform/Translate.h"

int main(int argc, char** argv)
{
    CMixCalcApp::CatchTermination();
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    LoadEditionTranslations(CMixCalcApp::InstalledLanguage());
    CMixCalcApp theApp;
    theApp.InitInstance();
    return 0;
}
