// The fixed-mode run on timer 4: one reading per tick until the run has its values, then the
// next run of a series (numbered files, pauses on timer 21) or the end of the run. Also the
// start that waits (timer 34) and the alarm beeps (timers 16, 17, 28).
#include <QString>

#include <algorithm>

#include "common/AutoSave.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FactorySequence.h"
#include "common/FilesAndPaths.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/RunClock.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/TraceOut.h"
#include "common/PanelTexts.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunReceiver.h"
#include "measure/RunRules.h"
#include "measure/RunSeries.h"
#include "measure/RunStartSteps.h"
#include "measure/RunSteps.h"
#include "platform/Beep.h"
#include "platform/MessageBoxes.h"

namespace {

using namespace RunSteps;

constexpr int kBeepLengthMs = 100;
constexpr int kBeepTimes16 = 3;  // slow beeps: slightly above the line
constexpr int kBeepTimes17 = 7;  // quick beeps: well above the line
constexpr int kBeepTimes28 = 1;  // one beep under the line
constexpr int kDialogueLastStage = 5;
constexpr char kStoreFull[] = "测量值已达 4000 个，本次测量到此结束。";

bool g_inTwoToneTimer = false;
bool g_inWaitNextSweep = false;
bool g_inWaitQueue = false;
bool g_storeLimitReached = false;  // the run was ended at the 4000 places of StoreData
// Ticks of timer 34 (300 ms) that a start asked for with the connection waits for the end of
// the start-up dialogue: a dialogue that has not ended in half a minute will not end.
constexpr int kStartWaitTicks = 100;
int g_startWaitTicks = 0;
int g_fixedRunTicks = 0;  // ticks of timer 4 since the fixed run started

// The dialogue's last stage has queued the settings status and the analyzer has taken every
// command of it (later band set-ups only raise the stage further).
bool StartUpDialogueEnded(const CKesmarFormView& view)
{
    return g_nInitialization >= 1 && g_init >= kDialogueLastStage && CommSendPoint == 0 && view.tagCommPend == 0;
}

bool LevelQueryQueued()
{
    for (int i = 0; i < CommSendPoint; ++i) {
        if (tagSend[i] == Protocol::Step::kFixedLevel)
            return true;
    }
    return false;
}

// A reading of the external receiver; a failed one, or one at a refused tone frequency, is not
// stored and the run cannot pass.
void KeepExternalValue(CKesmarFormView& view, const std::optional<ReceiverReading>& reading)
{
    if (!reading) {
        RecordLostReading();
        return;
    }
    if (LevelLostToRefusedTone())
        return;
    if (StoreDataPot < 0 || StoreDataPot >= kStoreDataSize) {
        TraceOut("fixed run: value dropped, %d values stored\n", StoreDataPot);
        RecordLostReading();
        return;
    }
    const float stored = StorableLevel(float(reading->dbm) + g_fRunPathLoss + g_fRunRxLoss);
    StoreData[StoreDataPot++] = stored;
    g_bNewData = 1;
    const QString text = OneDecimal(g_DbcMode == 1 ? stored - g_DbcReference : stored);
    if (!view.m_resultText.contains(QLatin1Char(' '))) {
        view.m_resultText = text;
        if (IsNewWorstValue(text))
            g_strWorstValue = text;
    }
}

// A run that ends before it kept all its values (its receiver lost, its time up) counts each
// one it did not keep lost, those never asked for too; the readings it already counted lost
// are among them.
void CountReadingsNotKept(int target)
{
    g_nRunLostReadings = std::max(g_nRunLostReadings, target - StoreDataPot);
    g_bRunReadFailed = 1;
}

// The tones settle in the run's first ticks or in their time, whichever ends first. Over by
// its time, the warm-up counts as all its ticks dropped: the repeated runs of a data-replace
// series, which go on from the first run's count, keep every reading.
bool WarmingUp()
{
    const int ticks = RunRules::WarmUpTicks(tone2SetTimes);
    if (!RunRules::WarmUpOver(g_nWarmUpTicks, tone2SetTimes, RunClock::SinceRunStartMs()))
        return true;
    g_nWarmUpTicks = std::max(g_nWarmUpTicks, ticks);
    return false;
}

void TakeReading(CKesmarFormView& view, int target)
{
    std::optional<ReceiverReading> reading;
    if (InternalReceiver()) {
        // One query at a time: a slow analyzer must not let the queries pile up.
        if (!LevelQueryQueued())
            Queue(kLevelQuery, Protocol::Step::kFixedLevel);
    } else {
        reading = ReadFixedLevel(g_nReceiverType);
        if (ReceiverLost(reading)) {
            CountReadingsNotKept(target);
            view.StopMeasOnReceiverLoss();
            return;
        }
    }
    ShowWorstPoint(view);
    if (WarmingUp()) {
        ++g_nWarmUpTicks;  // the reading of this tick is dropped
        return;
    }
    if (!InternalReceiver())
        KeepExternalValue(view, reading);
}

// The end of a run for good: tones off, idle panel, verdict, saving.
void EndFixedRun(CKesmarFormView& view)
{
    EmptyCommandQueue();
    view.Timers().KillTimer(TimerId::T2messuretimer);
    view.ReloadCurves();  // the curve and the worst point see the last values too
    ShowWorstPoint(view);
    if (!InternalReceiver())
        WriteToReceiver("INIT:CONT ON");
    Queue("#M2T0");
    view.m_resultText = view.m_worstLevelText;
    view.m_fimText = view.m_worstFreqText;
    Queue(Protocol::kReflection);
    SetStartButtonText(view, kStartText);
    ArmSettingCheck(view);
    view.m_replyFlag.clear();
    KillBeepTimers(view);
    ShowIdlePanel(view, true);
    ApplyVerdict(view);
    view.UpdateData(false);
    view.AfterRunEnd();
    if (g_storeLimitReached) {
        g_storeLimitReached = false;
        PutTonesOffOnWire();
        AfxMessageBox(QString::fromUtf8(kStoreFull));
    }
    if (AnalyzerReconnectDue())
        OfferAnalyzerReconnect();
    StopCurveRefresh(view);
}

// Past the run's bound in ticks or, on the clock, in time: a slow receiver's exchanges or a
// stopped process leave fewer ticks than the time the tones were on.
bool FixedRunTimeUp(int target)
{
    const bool internal = InternalReceiver();
    return ++g_fixedRunTicks > RunRules::FixedTickBound(target, tone2SetTimes, internal) ||
           RunClock::SinceRunStartMs() > RunRules::FixedTimeBoundMs(target, tone2SetTimes, internal);
}

void BeepWhileBelow(int& count, int times, int frequencyHz)
{
    if (count >= times)
        return;
    Beep(frequencyHz, kBeepLengthMs);
    ++count;
}

}  // namespace

void CKesmarFormView::OnTwoToneTimer()
{
    ReentryGuard guard(g_inTwoToneTimer);  // the run end asks questions
    if (!guard)
        return;
    tone2SetTimes = RunRules::CountingTickPeriod(tone2SetTimes, InternalReceiver(), RealReceiveTime);
    const int target = RunRules::FixedValueTarget(g_nTwoToneTimeMs, tone2SetTimes, g_nReceiverPort);
    // A slow analyzer does not stretch the run: its time ends it, and the readings it had no
    // room for are lost, so that it cannot pass.
    const bool timeUp = FixedRunTimeUp(target);
    if (StoreDataPot >= target || timeUp) {
        // The values it has no room for are lost; a reading already counted lost is one of
        // them, not one more.
        if (StoreDataPot < target)
            CountReadingsNotKept(target);
        if (StoreDataPot < target)
            PutTonesOffOnWire();  // not after the reply of a query still in flight
        // A query still queued would go out after the tones are off and bring a reading of
        // an analyzer that is not measuring.
        DropQueued(Protocol::Step::kFixedLevel);
        g_storeLimitReached = RunRules::FixedTargetCapped(g_nTwoToneTimeMs, tone2SetTimes, g_nReceiverPort);
        if (!RunSeries::NextRunOfSeries(*this, {TimerId::T2messuretimer, "#M2T0"}))
            EndFixedRun(*this);
        return;
    }
    TakeReading(*this, target);
    UpdateData(false);
}

void CKesmarFormView::OnWaitNextSweepTimer()
{
    ReentryGuard guard(g_inWaitNextSweep);  // a refused start shows its message
    if (!guard)
        return;
    const bool timeUp = PauseTimeUp();
    if (tagEndless) {
        if (EndlessInterval > 0 && !timeUp) {
            --EndlessInterval;
            return;
        }
        EndlessInterval = g_nEndlessIntervalSet;
        Timers().KillTimer(TimerId::WaitNextSweep);
        g_bPauseIdle = 1;
        RunSeries::StartNextRun(*this, g_bReplaceData != 0, nullptr);
        return;
    }
    if (g_nSweepInterval > 0 && !timeUp) {
        --g_nSweepInterval;
        return;
    }
    g_nSweepInterval = g_nSweepIntervalSet;
    ++finish_swp_tms;
    Timers().KillTimer(TimerId::WaitNextSweep);
    g_bPauseIdle = 1;
    RunSeries::StartNextRun(*this, false, nullptr);
}

void RestartStartWait() { g_startWaitTicks = 0; }

void RestartFixedRunTicks()
{
    g_fixedRunTicks = 0;
    RunClock::Restart();
}

void CKesmarFormView::OnWaitQueueTimer()
{
    ReentryGuard guard(g_inWaitQueue);
    if (!guard)
        return;
    if (g_bStartAfterConnect == 1) {
        // A start asked for with the connection waits for the end of the start-up dialogue,
        // then goes the button's whole way.
        if (!m_MSComm.GetPortOpen()) {
            g_bStartAfterConnect = 0;
            Timers().KillTimer(TimerId::WaitQueueTimer);
            return;
        }
        if (!StartUpDialogueEnded(*this)) {
            if (++g_startWaitTicks <= kStartWaitTicks)
                return;
            g_bStartAfterConnect = 0;
            Timers().KillTimer(TimerId::WaitQueueTimer);
            g_nStartRefused = 1;
            AfxMessageBox(QString::fromUtf8(kStartUpUnfinishedText));
            return;
        }
        Timers().KillTimer(TimerId::WaitQueueTimer);
        g_bStartAfterConnect = 0;
        // The start was taken before it waited; no factory sequence begins while one waits.
        FactorySequenceStep accepted;
        OnStartStopMeas();
        return;
    }
    if (CommSendPoint != 0)
        return;
    Timers().KillTimer(TimerId::WaitQueueTimer);
    StartMeas();
}

void CKesmarFormView::OnBeepTimer(int id)
{
    switch (id) {
    case TimerId::BeepTimer1:
        BeepWhileBelow(g_nBeepCount16, kBeepTimes16, g_nBeepFreq);
        break;
    case TimerId::BeepTimer2:
        BeepWhileBelow(g_nBeepCount17, kBeepTimes17, g_nBeepFreq);
        break;
    case TimerId::BeepTimer3:
        BeepWhileBelow(g_nBeepCount28, kBeepTimes28, g_nUnderBeepFreq);
        break;
    default:
        break;
    }
}
