// The settings check: while the analyzer is connected and idle it is asked for its settings
// status every two seconds; the reply parser keeps the status byte. It stays off while a
// factory panel is shown, whatever ends a run or reconnects. A port it finds closed is a lost
// analyzer.
#include "common/InstrumentLinkState.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunSteps.h"

void CKesmarFormView::OnSettingCheckTimer()
{
    if (m_MSComm.GetPortOpen())
        RunSteps::Queue(Protocol::kStatusQuery);
    else
        OnPortLost();  // the check is armed only while the analyzer is there
}

void CKesmarFormView::ArmSettingCheck()
{
    if (TagSettingcheck != 0 || FactoryPanelShown())
        return;
    TagSettingcheck = 1;
    Timers().SetTimer(TimerId::SettingCheck, kSettingCheckPeriodMs);
}

namespace RunSteps {

void ArmSettingCheck(CKesmarFormView& view) { view.ArmSettingCheck(); }

}  // namespace RunSteps
