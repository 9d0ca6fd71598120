// The user-mode switch of the Settings menu and the About box.
#include "common/AccessModes.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "shell/AccessDialogs.h"
#include "shell/CAboutVersionDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"

namespace {

constexpr const char* kUserModeHelp =
    "1. 登录操作员模式不需要密码。\r\n2. 请为管理员模式修改密码，如果没有旧密码，请在“旧密码”处输入“%1”。";
// The installation keeps its default password as a digest: the program cannot show it.
constexpr const char* kUserModeHelpNoDefault =
    "1. 登录操作员模式不需要密码。\r\n2. 请为管理员模式修改密码，如果没有旧密码，请在“旧密码”处输入安装时给出的默认密码。";

}  // namespace

void CMainFrame::RegisterAccessCommands()
{
    m_actions->SetHandler(ID_USER_MODE_ENABLE, [this] { OnUserModeEnable(); });
    m_actions->SetUpdater(ID_USER_MODE_ENABLE, [] { return kUserModeFile.read() == "1"; });
    m_actions->SetHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

// The switch takes effect at the next start: switched on, the start-up asks for the login.
void CMainFrame::OnUserModeEnable()
{
    if (kUserModeFile.read() == "1") {
        kUserModeFile.write("0");
        return;
    }
    const QString shownDefault = DefaultPassword();
    AfxMessageBox(shownDefault.isEmpty() ? Tr(kUserModeHelpNoDefault) : Tr(kUserModeHelp).arg(shownDefault));
    CChangePasswordDlg dialog(this);
    dialog.DoModal();
    kUserModeFile.write("1");
}

void CMainFrame::OnAppAbout()
{
    CAboutVersionDlg dialog(this);
    dialog.DoModal();
}
