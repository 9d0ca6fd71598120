// The view's steps of the user modes: the login at start-up and the factory mode's entry and
// end through the Home key. Part of the view's library; it uses the shell's dialogs only.
#include "common/AccessModes.h"
#include "measure/CKesmarFormView.h"
#include "platform/WinTypes.h"
#include "shell/AccessDialogs.h"

// Only the accepted administrator password keeps the menus: the operator's login, Esc, a
// closed dialog or an end asked for from outside all leave the operator's mode.
void CKesmarFormView::ShowLoginDialog()
{
    CUserModeDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        g_bOperatorMode = 1;
}

bool CKesmarFormView::FactoryModeOn() const { return g_bFactoryMode != 0; }

int CKesmarFormView::RunFactoryAccessDialog()
{
    CFactoryPasswordDlg dialog([this] {
        for (int id : {IDC_CAL_PANEL, IDC_FATIGUE_PANEL}) {
            if (QWidget* button = Control(id))
                button->show();
        }
    }, this);
    return dialog.DoModal();
}

void CKesmarFormView::LeaveFactoryMode()
{
    g_bFactoryMode = 0;
    g_bTdFixedFreqLocked = 1;
}
