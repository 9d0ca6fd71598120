// The view's timer dispatch: one branch per timer id. Each branch lives with the part of the
// program that owns it; an id without a branch does nothing.
#include "measure/CKesmarFormView.h"

namespace {

struct DepthCount {
    explicit DepthCount(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthCount() { --m_depth; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;
    int& m_depth;
};

}  // namespace

void CKesmarFormView::OnTimer(int id)
{
    // What a branch starts knows it runs inside a timer (a start there opens no dialog).
    const DepthCount depth(m_timerBranchDepth);
    switch (id) {
    case TimerId::LayoutTimer:
        OnLayoutTimer();
        break;
    case TimerId::scanCommtimer:
        ScanCommTimerTick();
        break;
    case TimerId::YRangeRepeatTimer:
        OnYRangeRepeatTimer();
        break;
    // Instrument link (timer 3's pump with the run's bookkeeping around it).
    case TimerId::commsendTimer:
        OnCommSendTimer();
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
    // Run control. The branches that ask questions (4, 21, 34, the pass end of 3) guard
    // themselves against coming back from the question's message loop.
    case TimerId::T2messuretimer:
        OnTwoToneTimer();
        break;
    case TimerId::SweepTimer:
        OnSweepTimer();
        break;
    case TimerId::SpectrumSweepTimer:
        OnSpectrumSweepTimer();
        break;
    case TimerId::AnalyzerSweepTimer:
    case TimerId::AnalyzerSpectrumTimer:
        OnAnalyzerSweepTimer(id);
        break;
    case TimerId::BeepTimer1:
    case TimerId::BeepTimer2:
    case TimerId::BeepTimer3:
        OnBeepTimer(id);
        break;
    case TimerId::WaitQueueTimer:
        OnWaitQueueTimer();
        break;
    case TimerId::SettingCheck:
        OnSettingCheckTimer();
        break;
    case TimerId::WaitNextSweep:
        OnWaitNextSweepTimer();
        break;
    case TimerId::CloseZOL:
        OnCloseZolTimer();
        break;
    case TimerId::ShowValuesTimer:
        OnShowValuesTimer();
        break;
    case TimerId::SaveJpgTimer:
        OnSaveJpgTimer();
        break;
    case TimerId::SavePdfTimer:
        OnSavePdfTimer();
        break;
    // Factory tools.
    case TimerId::FatigueTimer1:
    case TimerId::FatigueTimer2:
    case TimerId::FatigueTimer3:
        OnFatigueTimer(id);
        break;
    case TimerId::CalStepTimer:
        OnCalStepTimer();
        break;
    case TimerId::CalDoneTimer:
        OnCalDoneTimer();
        break;
    case TimerId::CalReadTimer:
        OnCalReadTimer();
        break;
    default:
        break;
    }
}
