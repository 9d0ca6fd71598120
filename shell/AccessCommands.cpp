// The user-mode switch of the Settings menu and the About box.
#include "common/AccessModes.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "shell/AccessDialogs.h"
#include "shell/AccessPasswords.h"
#include "shell/CAboutVersionDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"

namespace {

// No text shows a secret: the administrator is told what to enter, not its characters.
constexpr const char* kUserModeHelp =
    "1. 登录操作员模式不需要密码。\r\n2. 请为管理员模式修改密码，如果没有旧密码，请在“旧密码”处输入安装时给出的默认密码。";
constexpr const char* kUserModeHelpDefaultInForce =
    "1. 登录操作员模式不需要密码。\r\n2. 管理员密码仍是默认密码，必须修改：请在“旧密码”处输入安装时给出的默认密码，再输入新密码。";

// No password stored, or a file no program wrote: the default password logs in.
bool DefaultPasswordInForce()
{
    const QByteArray stored = kPinFile.read();
    return stored.isEmpty() || StoredFormDamaged(stored);
}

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
    AfxMessageBox(Tr(DefaultPasswordInForce() ? kUserModeHelpDefaultInForce : kUserModeHelp));
    CChangePasswordDlg dialog(this);
    dialog.DoModal();
    kUserModeFile.write("1");
}

void CMainFrame::OnAppAbout()
{
    CAboutVersionDlg dialog(this);
    dialog.DoModal();
}
