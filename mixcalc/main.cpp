// MixCalc, the intermodulation calculator: one dialog; the program ends when it closes.
#include <QApplication>

#include "common/NumberFormat.h"
#include "mixcalc/CMixCalcApp.h"

int main(int argc, char** argv)
{
    CMixCalcApp::CatchTermination();
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    CMixCalcApp theApp;
    theApp.InitInstance();
    return 0;
}
