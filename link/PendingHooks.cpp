// Members of the view that belong to other subsystems but that the link already calls. Each
// body here stands in until its subsystem brings the member (and then goes from this file).
#include "common/InstrumentLinkState.h"
#include "measure/CKesmarFormView.h"

// Band hardware set-up (band issue). What the start-up dialogue relies on: the controls show
// the members and the dialogue moves on to its status stage.
void CKesmarFormView::HardBandInit()
{
    UpdateData(false);
    ++g_init;
    DoInitPA();
}

// Run stop (run-control issue): until runs exist no run can be going.
void CKesmarFormView::StopMeas() {}

// Run start (run-control issue).
void CKesmarFormView::StartMeas() {}
