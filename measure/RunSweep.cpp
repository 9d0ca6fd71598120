// The sweep timers: timer 5 queues the up pass of tone 1 and the down pass of tone 2 point by
// point, timer 33 the spectrum pass, and timers 11 and 32 first switch an external spectrum
// analyzer to single sweeps.
#include "common/FrameSeam.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunReceiver.h"
#include "measure/RunRules.h"
#include "measure/RunSteps.h"

namespace {

using namespace RunSteps;
using Protocol::Step::kSweepDown;
using Protocol::Step::kSweepUp;

constexpr float kPhaseSwitchAbove = 5.29f;  // firmware that switches the tones between passes
constexpr float kOldSweepBelow = 1.75f;
constexpr float kDownLatchBelow = 3.65f;
constexpr int kToneSwitchTicks = 15;        // tones off at 0, "#MDNL1" at 6, tones on at 12
constexpr int kLatchTick = 6;
constexpr int kTonesOnTick = 12;
constexpr int kAnalyzerSetUpTick = 2;       // timers 11 and 32 set the analyzer up after this
constexpr int kSpectrumM = 2;
constexpr int kSpectrumN = 1;
constexpr int kEndOfPassPhase = 3;

float UpPointIm(float toneA) { return RunRules::ImFrequency(toneA, swpfixf2, g_nImCoefF1, g_nImCoefF2, g_nRunBand); }
float DownPointIm(float toneB) { return RunRules::ImFrequency(g_fSwpFixF1, toneB, g_nImCoefF1, g_nImCoefF2, g_nRunBand); }
float SpectrumPointIm(float toneA) { return RunRules::ImFrequency(toneA, swpfixf2, kSpectrumM, kSpectrumN, g_nRunBand); }

// One point: its frequency command and, with the analyzer's own receiver, its level query.
void QueuePoint(const char* name, float mhz, int code, float imFreq)
{
    QueueFrequency(name, mhz, code, imFreq);
    if (InternalReceiver())
        Queue(kLevelQuery, code + kStepQueryOffset, imFreq);
}

// Firmware above 5.29 switches the tones off and on again between the passes, over 15
// ticks; true while the switch goes on.
bool ToneSwitchRunning()
{
    if (FirmVersion <= kPhaseSwitchAbove)
        return false;
    if (g_nPhaseSwitchTicks == 0) {
        Queue("#SPA0");
        Queue("#SPB0");
    } else if (g_nPhaseSwitchTicks == kLatchTick) {
        Queue("#MDNL1");
    } else if (g_nPhaseSwitchTicks == kTonesOnTick) {
        Queue("#SPA1");
        Queue("#SPB1");
    }
    if (g_nPhaseSwitchTicks < kToneSwitchTicks) {
        ++g_nPhaseSwitchTicks;
        return true;
    }
    g_nPhaseSwitchTicks = 0;
    return false;
}

void StartDownPass(CKesmarFormView& view)
{
    g_nSweepPhase = 2;
    if (FirmVersion < kOldSweepBelow) {
        Queue("#MDNL1");
        Queue("#MUPL0");
    } else if (InternalReceiver() && FirmVersion < kDownLatchBelow) {
        Queue("#MDNL1");
    }
    QueueFrequency(Protocol::kFreqA, g_fSwpFixF1);
    g_bStepValuePending = 1;
    QueuePoint(Protocol::kFreqB, g_fSweepStartF2, kSweepDown, DownPointIm(g_fSweepStartF2));
    g_fSweepCurF2 = g_fSweepStartF2 - step;
    view.UpdateData(false);
}

void UpPassTick(CKesmarFormView& view)
{
    if (g_fSweepCurFreq <= g_fSweepStopF1) {
        QueuePoint(Protocol::kFreqA, g_fSweepCurFreq, kSweepUp, UpPointIm(g_fSweepCurFreq));
        view.UpdateData(false);
        g_fSweepCurFreq += step;
        return;
    }
    if (ToneSwitchRunning())
        return;
    StartDownPass(view);
}

void DownPassTick(CKesmarFormView& view)
{
    if (g_fSweepCurF2 >= g_fSweepStopF2) {
        QueuePoint(Protocol::kFreqB, g_fSweepCurF2, kSweepDown, DownPointIm(g_fSweepCurF2));
        g_fSweepCurF2 -= step;
        view.UpdateData(false);
        return;
    }
    view.Timers().KillTimer(TimerId::SweepTimer);
    g_nSweepPhase = kEndOfPassPhase;
}

}  // namespace

void CKesmarFormView::OnSweepTimer()
{
    // The queue drains at the analyzer's pace; the stepping waits rather than lose commands.
    if (QueueNearlyFull())
        return;
    if (g_nSweepPhase == 1)
        UpPassTick(*this);
    else if (g_nSweepPhase == 2)
        DownPassTick(*this);
}

void CKesmarFormView::OnSpectrumSweepTimer()
{
    if (g_nSweepPhase != 1 || QueueNearlyFull())
        return;
    if (g_fSweepCurFreq <= g_fSweepStopF1) {
        QueuePoint(Protocol::kFreqA, g_fSweepCurFreq, kSweepUp, SpectrumPointIm(g_fSweepCurFreq));
        UpdateData(false);
        g_fSweepCurFreq += step;
        return;
    }
    QueueFrequency(Protocol::kFreqA, g_fSwpFixF1);
    g_bStepValuePending = 1;
    UpdateData(false);
    Timers().KillTimer(TimerId::SpectrumSweepTimer);
    g_nSweepPhase = kEndOfPassPhase;
    if (InternalReceiver())
        Queue(kLevelQuery, Protocol::Step::kPlain + kStepQueryOffset);
}

void CKesmarFormView::OnAnalyzerSweepTimer(int id)
{
    if (++g_nAnalyzerSweepWait <= kAnalyzerSetUpTick)
        return;
    for (const char* command : {"INIT:CONT OFF", "CALC:MARK1 ON", "INIT;*WAI", "CALC:MARK:STAT ON",
                                "CALC:MARK:TRAC 1", "CALC:MARK:MAX:AUTO ON"})
        WriteToReceiver(command);
    g_fSweepCurFreq = g_fSweepStartF1 + step;
    g_nAnalyzerSweepWait = 0;
    Timers().KillTimer(id);
    if (!Frame())
        return;
    const int sweepTimer = id == TimerId::AnalyzerSweepTimer ? TimerId::SweepTimer : TimerId::SpectrumSweepTimer;
    Timers().SetTimer(sweepTimer, kSweepAfterAnalyzerPeriodMs);
    StartCurveRefresh(*this);
}
