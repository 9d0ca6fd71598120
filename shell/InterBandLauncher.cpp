#include "shell/InterBandLauncher.h"

#include "common/InterBandSetup.h"
#include "common/ShellTypes.h"
#include "measure/CKesmarFormView.h"
#include "settings/CInterBandDlg.h"
#include "shell/CMainFrame.h"
#include "shell/ConfigTexts.h"

namespace {

int ShowInterBandDialog()
{
    CMainFrame* frame = MainFrame();
    if (!frame)
        return 0;
    // While the inter-band order is on, the order it replaced is what its close returns to.
    if (frame->m_imType != IMTYPE_INTERBAND)
        frame->m_imTypeBeforeInterBand = frame->m_imType;
    InterBandDialogHost host;
    host.band = frame->m_bandIndex;
    host.imLabelBefore = ImOrderText(frame->m_imTypeBeforeInterBand);
    host.setImType = [frame](int imType) { frame->m_imType = imType; };
    host.setImText = [frame](const QString& text) {
        if (CKesmarFormView* view = frame->GetActiveView())
            view->m_imText = text;
    };
    CInterBandDlg dialog(std::move(host), frame);
    return dialog.DoModal();
}

}  // namespace

void InstallInterBandDialog() { SetInterBandDialogRunner(ShowInterBandDialog); }
