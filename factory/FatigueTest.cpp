// The fatigue test of the test panel: for a number of cycles a fixed-frequency measurement
// runs for the PA-on period and stays off for the PA-off period. Three view timers carry the
// cycle: 12 starts each cycle, 13 offsets 14 by the on period once, 14 stops each cycle. The
// test runs on the periods and the count checked and copied at its start: what is typed on
// the panel meanwhile (and read by the buttons that take the whole panel) changes nothing.
#include <cstdint>
#include <optional>

#include "common/FactorySequence.h"
#include "common/PanelTexts.h"
#include "common/RunClock.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "factory/FactoryView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 100;
constexpr int kMinRepeats = 1;
constexpr int kMaxRepeats = 100000;
constexpr int kMsPerSecond = 1000;
constexpr char kAnalyzerLost[] = "疲劳测试已停止：分析仪不再应答。\r\n已完成 %1 次。";

// g_nStartRefused as the cycle reads it.
constexpr int kNoRefusal = 0;
constexpr int kRefused = 1;
constexpr int kStartWaits = 2;  // the measurement start waits for its connect question

struct FatigueSetup {
    int onSeconds = 0;
    int offSeconds = 0;
    int repeats = 0;
    int PeriodMs() const { return (onSeconds + offSeconds) * kMsPerSecond; }
};

// The copy the running test works on.
FatigueSetup g_run;
// The cycle's measurement has started and the analyzer has not yet answered its two tones
// within the cycle's on period.
bool g_cycleUnanswered = false;
// The last cycle counted is in its on period: started, not yet completed.
bool g_cycleUnderWay = false;
constexpr char kTwoToneStart[] = "#M2T1";

// The three fields as whole numbers within their ranges; nullopt after the prompt of the
// first that is not.
std::optional<FatigueSetup> CheckedSetup(CKesmarFormView& view)
{
    FatigueSetup setup;
    const bool taken = UpdateData([&view](int id) { return view.Control(id); }, true, [&setup](DataExchange& dx) {
        dx.Int(IDC_FATIGUE_ON, setup.onSeconds, kMinSeconds, kMaxSeconds);
        dx.Int(IDC_FATIGUE_OFF, setup.offSeconds, kMinSeconds, kMaxSeconds);
        dx.Int(IDC_FATIGUE_REPEAT, setup.repeats, kMinRepeats, kMaxRepeats);
    });
    if (!taken)
        return std::nullopt;
    return setup;
}

using FactoryView::MeasurementIdle;

}  // namespace

void CKesmarFormView::StopFatigueTest()
{
    Timers().KillTimer(TimerId::FatigueTimer1);
    Timers().KillTimer(TimerId::FatigueTimer2);
    Timers().KillTimer(TimerId::FatigueTimer3);
    g_cycleUnanswered = false;
    g_cycleUnderWay = false;
    FactoryView::SetCaption(*this, IDC_FATIGUE_START, FactoryView::kFatigueIdle);
    EndFactorySequence(FactorySequence::FatigueTest);
}

// The test is over: its timers stop and a measurement still running is stopped.
void CKesmarFormView::EndFatigueTest()
{
    StopFatigueTest();
    if (RunShown())
        OnStartStopMeas();
}

// The analyzer does not answer: the test ends with its tones off and says so. The message tells
// the cycles completed; the panel's count, the cycles started.
void CKesmarFormView::EndFatigueTestUnanswered()
{
    const int completed = m_fatigueDone - (g_cycleUnderWay ? 1 : 0);
    EndFatigueTest();
    AfxMessageBox(Tr(kAnalyzerLost).arg(completed));
}

void CKesmarFormView::EndFatigueTestOnLoss()
{
    if (ActiveFactorySequence() != FactorySequence::FatigueTest || !FactorySequenceLostAnalyzer())
        return;
    EndFatigueTestUnanswered();
}

void CKesmarFormView::OnFatigueStartStop()
{
    if (FactoryView::CaptionIs(*this, IDC_FATIGUE_START, FactoryView::kFatigueRunning)) {
        EndFatigueTest();
        return;
    }
    if (!UpdateData(true))
        return;
    const std::optional<FatigueSetup> setup = CheckedSetup(*this);
    if (!setup)
        return;
    if (FactorySequenceActive()) {
        AfxMessageBox(QString::fromUtf8(FactorySequenceRefusal()));
        return;
    }
    g_run = *setup;
    BeginFactorySequence(FactorySequence::FatigueTest);
    g_nStartRefused = kNoRefusal;
    // Its runs are fixed-frequency runs, and so is the next run after it: the mode field says so.
    g_nMeasMode = MEAS_FIXED;
    m_modeText = QString::fromUtf8(kFixedModeText);
    FactoryView::SetCaption(*this, IDC_FATIGUE_START, FactoryView::kFatigueRunning);
    Timers().SetTimer(TimerId::FatigueTimer1, g_run.PeriodMs());
    Timers().SetTimer(TimerId::FatigueTimer2, g_run.onSeconds * kMsPerSecond);
    m_fatigueDone = 0;
    UpdateData(false);
}

void CKesmarFormView::OnFatigueTimer(int id)
{
    switch (id) {
    case TimerId::FatigueTimer2:
        Timers().SetTimer(TimerId::FatigueTimer3, g_run.PeriodMs());
        Timers().KillTimer(TimerId::FatigueTimer2);
        break;
    case TimerId::FatigueTimer1:
        OnFatigueStartTick();
        break;
    case TimerId::FatigueTimer3:
        OnFatigueStopTick();
        break;
    default:
        break;
    }
}

// Start tick: starts the cycle's measurement, which counts once the analyzer answers its
// tones. A start that neither runs nor waits (refused, or put off while the analyzer
// initialises) ends the test.
void CKesmarFormView::OnFatigueStartTick()
{
    if (FactorySequenceLostAnalyzer()) {
        EndFatigueTestOnLoss();
        return;
    }
    g_cycleUnanswered = false;
    if (g_nStartRefused == kNoRefusal) {
        if (!MeasurementIdle(*this)) {
            CountFatigueCycle();  // its tones are still on
        } else {
            FactorySequenceStep own;
            g_cycleUnanswered = true;  // before the start: its echo may come during it
            OnStartStopMeas();
            if (g_nStartRefused == kNoRefusal && MeasurementIdle(*this))
                g_nStartRefused = kRefused;
            // A start that was refused or put off sent no tone: that cycle is not done.
            if (g_nStartRefused != kNoRefusal)
                g_cycleUnanswered = false;
        }
    }
    if (g_nStartRefused == kRefused) {
        g_nStartRefused = kStartWaits;
        EndFatigueTest();
    }
}

void CKesmarFormView::CountFatigueCycle()
{
    ++m_fatigueDone;
    g_cycleUnderWay = true;
    UpdateData(false);
}

// A cycle counts once the analyzer has taken its tones within the cycle's on period, measured
// on the run's clock from the tone-on: a start refused, put off, never answered or answered
// too late is no cycle done, and the message at the test's end says so with the count.
void CKesmarFormView::NoteFatigueEcho(const QByteArray& echo)
{
    if (!g_cycleUnanswered || ActiveFactorySequence() != FactorySequence::FatigueTest ||
        echo != Protocol::ExpectedEcho(kTwoToneStart))
        return;
    if (RunClock::SinceRunStartMs() > std::int64_t(g_run.onSeconds) * kMsPerSecond)
        return;  // its stop tick finds it unanswered
    g_cycleUnanswered = false;
    CountFatigueCycle();
}

// Stop tick, the on period after each start tick: stops the cycle's measurement, or ends the
// test after the last cycle or a refused start. It never starts a measurement, so a run that
// ended by itself early cannot swap the on and off periods.
void CKesmarFormView::OnFatigueStopTick()
{
    if (FactorySequenceLostAnalyzer()) {
        EndFatigueTestOnLoss();
        return;
    }
    g_cycleUnderWay = false;  // its on period is over
    if (g_cycleUnanswered) {
        // The analyzer has not answered the cycle's tones in the whole on period: a test that
        // went on would send tone-on after tone-on that never comes on.
        g_cycleUnanswered = false;
        EndFatigueTestUnanswered();
        return;
    }
    if (m_fatigueDone <= g_run.repeats && g_nStartRefused == kNoRefusal) {
        if (RunShown())
            OnStartStopMeas();
        return;
    }
    if (g_nStartRefused == kRefused || m_fatigueDone > g_run.repeats) {
        g_nStartRefused = kNoRefusal;
        EndFatigueTest();
    }
}
