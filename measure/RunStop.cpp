// Stopping a run at once, in any measuring mode: the run's timers stop, the queue gives way to
// the end commands, the run gets its verdict, the panel goes idle and the result is saved.
#include <QString>

#include <algorithm>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/ExternalReceiver.h"
#include "common/FrameSeam.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunReceiver.h"
#include "measure/RunRules.h"
#include "measure/RunSteps.h"
#include "platform/MessageBoxes.h"

namespace {

using namespace RunSteps;

constexpr char kReceiverLostText[] = "外部接收机没有读数，测量已停止。";

void ShowFixedTones(CKesmarFormView& view)
{
    view.m_f1Text = OneDecimal(g_fSwpFixF1);
    view.m_f2Text = OneDecimal(swpfixf2);
}

// A spectrum pass measures IM3 whatever the order chosen; the analyzer's own receiver goes
// back to the order of the frame, so the next run measures what the panel shows.
void RestoreImOrder()
{
    FrameSeam* seam = Frame();
    const FrameChoice* frame = seam ? &seam->Choice() : nullptr;
    if (!frame || !InternalReceiver() || frame->m_imType < IMTYPE_IM5 || frame->m_imType > IMTYPE_IM11)
        return;
    PushCommand(Protocol::UseIdCommand(2 * frame->m_imType + 1));
}

void StopModeTimers(CKesmarFormView& view)
{
    switch (g_nMeasMode) {
    case MEAS_FIXED:
        view.Timers().KillTimer(TimerId::T2messuretimer);
        Queue("#M2T0");
        break;
    case MEAS_SWEEP:
        ShowFixedTones(view);
        view.Timers().KillTimer(TimerId::SweepTimer);
        g_nSweepPhase = 0;
        Queue("#MSWL0");
        Queue("#SPA0");
        Queue("#SPB0");
        break;
    default:
        ShowFixedTones(view);
        view.Timers().KillTimer(TimerId::SpectrumSweepTimer);
        g_nSweepPhase = 0;
        RestoreImOrder();
        break;
    }
    // The curve takes the last values before its refresh stops.
    view.ReloadCurves();
    StopCurveRefresh(view);
}

void StopCalibration(CKesmarFormView& view)
{
    view.Timers().KillTimer(TimerId::CalReadTimer);
    g_nResultStatus = RESULT_NONE;
    view.Timers().KillTimer(TimerId::CalStepTimer);
    g_nSweepPhase = 0;
    Queue("#SPA0");
    Queue("#SPB0");
}

void ShowWorstReadout(CKesmarFormView& view)
{
    ShowWorstPoint(view);
    // The blank freezes the read-out: nothing arriving after the stop overwrites it.
    view.m_resultText = WorstLevelReadout(view.m_worstLevelText) + QLatin1Char(' ');
    view.m_fimText = view.m_worstFreqText;
}

// The readings of the run's plan that hold no value: those it asked for and lost, and those a
// break-off never asked for.
int UnreadPlannedReadings()
{
    if (g_nMeasMode == MEAS_FIXED) {
        const int target = RunRules::FixedValueTarget(g_nTwoToneTimeMs, tone2SetTimes, g_nReceiverPort);
        return std::max(target - StoreDataPot, 0);
    }
    int unread = 0;
    for (int slot = 0; slot < kStoreDataSize; ++slot)
        if (fimSWeepStdPoint[slot] >= 0 && StoreData[slot] == 0.0f)
            ++unread;
    return unread;
}

}  // namespace

void CKesmarFormView::StopMeas()
{
    const bool runShown = RunShown();
    g_bRunEndPending = 0;
    EmptyCommandQueue();
    // A start that still waits must not follow the stop.
    KillPendingStartTimers(*this);
    g_bStartAfterConnect = 0;
    StopModeTimers(*this);
    PutTonesOffAheadOfTheReply(*this);
    ApplyVerdict(*this);
    if (TagCalf1f2)
        StopCalibration(*this);
    if (!InternalReceiver())
        WriteToReceiver("INIT:CONT ON");
    ShowWorstReadout(*this);
    Queue(Protocol::kReflection);
    SetStartButtonText(*this, kStartText);
    ArmSettingCheck();
    m_replyFlag.clear();
    KillBeepTimers(*this);
    Timers().KillTimer(TimerId::WaitNextSweep);
    g_bPauseIdle = 1;
    ShowIdlePanel(*this, runShown);
    UpdateData(false);
    AfterRunEnd();
    CalReadBackEnded();
    if (AnalyzerReconnectDue())
        OfferAnalyzerReconnect();
}

void CKesmarFormView::StopMeasOnLinkLoss(RunBreak why)
{
    RecordRunBreak(why);
    g_nRunLostReadings = std::max(g_nRunLostReadings, UnreadPlannedReadings());
    StopMeas();
}

void CKesmarFormView::StopMeasOnReceiverLoss()
{
    ResetLostReadings();
    g_bRunReadFailed = 1;
    // Every reading the run did not keep is lost, in every mode: those the lost receiver
    // failed and those it was never asked for.
    g_nRunLostReadings = std::max(g_nRunLostReadings, UnreadPlannedReadings());
    StopMeas();
    PutTonesOffOnWire();  // before anything is asked
    AfxMessageBox(QString::fromUtf8(kReceiverLostText));
}
