// The settings check: while the analyzer is connected and idle it is asked for its settings
// status every two seconds; the reply parser keeps the status byte.
#include "common/InstrumentLinkState.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunSteps.h"

void CKesmarFormView::OnSettingCheckTimer()
{
    if (m_MSComm.GetPortOpen())
        RunSteps::Queue(Protocol::kStatusQuery);
}

namespace RunSteps {

void ArmSettingCheck(CKesmarFormView& view)
{
    if (TagSettingcheck != 0)
        return;
    TagSettingcheck = 1;
    view.Timers().SetTimer(TimerId::SettingCheck, kSettingCheckPeriodMs);
}

}  // namespace RunSteps
