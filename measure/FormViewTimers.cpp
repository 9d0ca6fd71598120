// The view's timer dispatch: one branch per timer id. Each branch lives with the part of the
// program that owns it; an id without a branch does nothing.
#include "measure/CKesmarFormView.h"

void CKesmarFormView::OnTimer(int id)
{
    switch (id) {
    case TimerId::LayoutTimer:
        OnLayoutTimer();
        break;
    case TimerId::scanCommtimer:
        ScanCommTimerTick();
        break;
    // Instrument link.
    case TimerId::commsendTimer:
        CommandPumpTick();
        break;
    case TimerId::ConnectWaitTimer:
        OnConnectWaitTimer();
        break;
    case TimerId::WaitCommTimer:
        OnWaitCommTimer();
        break;
    case TimerId::HardBandInitOn:
        OnHardBandInitTimer();
        break;
    case TimerId::Repowertimer:
        OnRepowerTimer();
        break;
    default:
        break;
    }
}
