#include "mixcalc/CMixCalcApp.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "common/InstallInfo.h"
#include "common/RegularFile.h"
#include "mixcalc/CMixCalcDlg.h"

namespace {

constexpr const char* kProgramName = "MixCalc";
constexpr const char* kProgramVersion = "1.0.0.1";

int g_closePipe[2] = {-1, -1};

// Only a write is safe in a signal handler; the dialog's thread reads it.
void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_closePipe[1], &byte, 1);
}

bool g_catching = false;

}  // namespace

void CMixCalcApp::CatchTermination()
{
    if (g_catching || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_closePipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    g_catching = ::sigaction(SIGTERM, &action, nullptr) == 0;
}

Language CMixCalcApp::InstalledLanguage()
{
    QFile file(QString::fromLatin1(kInstallInfoShort.name));
    // A pipe under the name would hold the start in a read no writer ends.
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return LANG_CHINESE;
    const std::optional<Language> language = InstallInfo{file.read(kInstallInfoShort.width)}.InstalledLanguage();
    return language.value_or(LANG_CHINESE);
}

CMixCalcApp::CMixCalcApp()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
}

bool CMixCalcApp::InitInstance()
{
    CMixCalcDlg dlg;
    std::unique_ptr<QSocketNotifier> closer;
    if (g_catching) {
        closer = std::make_unique<QSocketNotifier>(g_closePipe[0], QSocketNotifier::Read);
        QObject::connect(closer.get(), &QSocketNotifier::activated, &dlg, [&dlg] {
            char byte = 0;
            [[maybe_unused]] const ssize_t got = ::read(g_closePipe[0], &byte, 1);
            dlg.reject();  // the worker stops
            // A box may be open over the dialog (a field the exchange refused): it closes
            // too, so the program ends at once whatever the fields hold.
            while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->reject();
        });
    }
    dlg.exec();
    return false;
}
