#include "shell/CKesmarApp.h"

#include <QCoreApplication>
#include <QStringList>

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/OneRunSettings.h"
#include "common/RegularFile.h"
#include "common/SettingFiles.h"
#include "common/ShellSettings.h"
#include "common/ShellTypes.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "shell/CMainFrame.h"
#include "shell/InterBandLauncher.h"

namespace {

constexpr const char* kIniFileName = "zol.ini";
// The process ends at once, and silently, when the main window cannot be created.
constexpr int kStartFailedExitCode = 1;

}  // namespace

int StartSkinFor(int storedSkin)
{
    return storedSkin == SKIN_BLUEGREY || storedSkin == SKIN_DYNAMIC ? storedSkin : SKIN_START;
}

QString ProcessCommandLine()
{
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments.join(QLatin1Char(' '));
}

namespace {

// The installation's zol.ini; one that is there but cannot be read (no regular file, beyond its
// bound, not readable) is named with its reason: its settings are not in force for this run.
void LoadIniFile(const QString& path)
{
    FileCheck why = FileCheck::Regular;
    if (!g_iniFile.Load(path, &why) && why != FileCheck::Regular && why != FileCheck::Missing)
        AfxMessageBox(FileRefusalText(path, why));
}

}  // namespace

CKesmarApp::CKesmarApp(QString commandLine) : m_commandLine(std::move(commandLine)) {}

CKesmarApp::~CKesmarApp() = default;

bool CKesmarApp::InitInstance()
{
    IgnoreFileSizeSignal();
    SetSystemDrive();
    if (!HasConfigStartFlag(m_commandLine))
        DeleteOneRunSettingFiles();
    LoadIniFile(SettingPath(QLatin1String(kIniFileName)));

    // Read after the delete list, so only a "-ConfigStart" start applies a stored skin.
    g_nStartSkin = StartSkinFor(LeadingInt(kSkinFile.read()));
    InitializeSkin(SkinPath(g_nStartSkin));

    ForgetEndRequest();
    m_mainWnd = std::make_unique<CMainFrame>();
    // An end asked for during the login leaves before any window shows, whatever the login
    // gave: nobody works with this program.
    if (!m_mainWnd->LoadFrame() || EndRequestedBeforeTheView()) {
        m_mainWnd.reset();
        return false;
    }
    InstallInterBandDialog();
    m_mainWnd->showNormal();
    return true;
}

int CKesmarApp::StartEndCode() const
{
    return EndRequestedBeforeTheView() ? kQuitExitCode : kStartFailedExitCode;
}

int CKesmarApp::ExitInstance(int quitCode)
{
    ExitSkin();
    return quitCode;
}
