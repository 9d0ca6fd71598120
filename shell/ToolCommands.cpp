// The Help menu's tool launchers.
#include "common/TraceOut.h"
#include "platform/ActionTable.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"

void CMainFrame::RegisterToolCommands()
{
    m_actions->SetHandler(ID_MIX_CALC, [this] { OnMixCalc(); });
}

// Starts the calculator from its stored image; a missing image fails silently, as the
// calculator needs nothing from this program.
void CMainFrame::OnMixCalc()
{
    if (m_calculator.StartCalculator() != MixCalcLauncher::StartResult::Started)
        TraceOut("calculator not started\n");
}
