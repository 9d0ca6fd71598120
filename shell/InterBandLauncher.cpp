#include "shell/InterBandLauncher.h"

#include "common/InterBandSetup.h"
#include "common/ShellTypes.h"
#include "measure/CKesmarFormView.h"
#include "measure/InterBandOrders.h"
#include "platform/WinTypes.h"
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
    host.stepRefusal = [](int order, const QString& rxBand, float step) {
        const char* refusal = InterBandStepRefusal(order, rxBand, step);
        return refusal ? QString::fromUtf8(refusal) : QString();
    };
    CInterBandDlg dialog(std::move(host), frame);
    const int result = dialog.DoModal();
    // The tones the dialog set (or the order it returned to) show at once.
    if (result == IDOK)
        if (CKesmarFormView* view = frame->GetActiveView())
            view->ShowToneReadouts();
    return result;
}

}  // namespace

void InstallInterBandDialog() { SetInterBandDialogRunner(ShowInterBandDialog); }
