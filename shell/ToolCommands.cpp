// The tool launchers: the calculator on the Help menu, the spectrum analyzer's set-up on the
// settings menu.
#include "common/Edition.h"
#include "common/ExternalReceiver.h"
#include "common/TraceOut.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "settings/CRSAnalyzerDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"

void CMainFrame::RegisterToolCommands()
{
    m_actions->SetHandler(ID_MIX_CALC, [this] { OnMixCalc(); });
    m_actions->SetHandler(ID_RS_ANALYZER_SETUP, [this] { OnRsAnalyzerSetup(); });
}

// Starts the calculator from its stored image; a missing image fails silently, as the
// calculator needs nothing from this program.
void CMainFrame::OnMixCalc()
{
    if (m_calculator.StartCalculator() != MixCalcLauncher::StartResult::Started)
        TraceOut("calculator not started\n");
}

// The analyzer's set-up needs the external receiver; the dialog itself sends the commands.
void CMainFrame::OnRsAnalyzerSetup()
{
    if (!ExternalReceiverBuilt())
        return;
    if (g_nReceiverPort == RECEIVER_INTERNAL) {
        AfxMessageBox(QString::fromUtf8("请选择“设置-〉接收端口-〉外部”"));
        return;
    }
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    CRSAnalyzerDlg dialog(m_bandIndex, this);
    if (dialog.DoModal() == 0)
        AfxMessageBox(QString::fromUtf8("不能设置"));
}
