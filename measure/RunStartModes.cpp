// The measuring modes' parts of a run start (fixed, sweep with and without the analyzer's own
// sweep, spectrum), the band-path rule, and the repeated run of a data-replace series.
#include <QString>

#include <algorithm>

#include "common/DeviceCommandQueue.h"
#include "common/FrameSeam.h"
#include "common/InstallInfo.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PanelTexts.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "common/TraceOut.h"
#include "link/Protocol.h"
#include "measure/AxisRecords.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunReceiver.h"
#include "measure/RunRules.h"
#include "measure/RunStartSteps.h"
#include "measure/RunSteps.h"
#include "measure/RunValues.h"
#include "platform/MessageBoxes.h"

namespace {

using namespace RunSteps;

constexpr char kSweepModeText[] = "扫频模式";
constexpr float kRecutAbove = 3.49f;        // firmware that knows "#RECUT1"
constexpr float kNoBandPathAbove = 3.49f;   // installation 0 on this firmware: no band path
constexpr float kPhaseSwitchAbove = 5.29f;  // firmware that switches the tones between passes
constexpr float kOldSweepBelow = 1.75f;     // firmware that needs "#MUPL1"
constexpr float kDownLatchBelow = 3.65f;    // firmware whose own receiver needs "#MDNL0"
constexpr int kResetRepeats = 10;           // "#SR" between the tone switches
constexpr int kRepeatedRunResets = 4;
constexpr int kReportModeLine = 15;
constexpr int kReportFixedLine = 18;
constexpr int kReportStartLine = 19;
constexpr int kReportStopLine = 20;
constexpr int kReportColumnWidth = 15;
constexpr int kRepeatedRunSweepWait = 2;    // the external analyzer is set up on the first tick
constexpr double kHzPerMhz = 1000000.0;
constexpr int kSpectrumM = 2;
constexpr int kSpectrumN = 1;

QString Pair(float a, float b, const char* unit)
{
    return (OneDecimal(a) + QLatin1String(unit)).leftJustified(kReportColumnWidth) + OneDecimal(b) +
           QLatin1String(unit);
}

bool Transmission(const CKesmarFormView& view) { return view.m_reflTransText == QString::fromUtf8(kTransmissionText); }
bool Reflection(const CKesmarFormView& view) { return view.m_reflTransText == QString::fromUtf8(kReflectionText); }

// The band-path command, on a series' first run only; an installation numbered 0 leaves it
// to firmware above 3.49.
void QueueBandPath()
{
    if (!FirstRun())
        return;
    const std::optional<InstallInfo> info = ReadInstallInfo(kInstallInfoFull);
    if (info && info->IsInstallNumberZero() && FirmVersion > kNoBandPathAbove)
        return;
    if (g_strSabCommand.isEmpty()) {
        TraceOut("run start: no band path known, none queued\n");
        return;
    }
    PushCommand(g_strSabCommand);
}

void ClearValuesAndPoints()
{
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
    std::fill(std::begin(fim), std::end(fim), 0.0f);
}

float FirstSweepImFrequency()
{
    return RunRules::ImFrequency(g_fSweepStartF1, swpfixf2, g_nImCoefF1, g_nImCoefF2, g_nRunBand);
}

float FirstSpectrumImFrequency()
{
    return RunRules::ImFrequency(g_fSweepStartF1, swpfixf2, kSpectrumM, kSpectrumN, g_nRunBand);
}

// The step must move the tones and the points must fit the axis, else the start is refused
// before anything is queued.
bool SweepFits(int points)
{
    if (RunRules::SweepFits(step, points))
        return true;
    RefuseStart(kBadSweepText);
    return false;
}

// A series' first run sets the tone powers of an inter-band run.
void QueueTonePowers(const TonePowerCommands* powers)
{
    if (!powers)
        return;
    PushCommand(powers->toneA);
    PushCommand(powers->toneB);
}

int SweepPoints()
{
    return RunRules::PassPoints(g_fSweepStartF1, g_fSweepStopF1, step) +
           RunRules::PassPoints(g_fSweepStartF2, g_fSweepStopF2, step);
}

int SpectrumPoints()
{
    if (RunRules::IsReversedBand(g_nRunBand))
        return RunRules::PassPoints(g_fSweepStopF2, g_fSweepStartF2, step);
    return RunRules::PassPoints(g_fSweepStartF1, g_fSweepStopF1, step);
}

// The tones of a sweep's first point: tone 1 at its start, tone 2 held.
void ShowUpPassStart(CKesmarFormView& view)
{
    view.m_f1Text = OneDecimal(g_fSweepStartF1);
    view.m_f2Text = OneDecimal(swpfixf2);
}

void ShowSweepSetUp(CKesmarFormView& view)
{
    ShowUpPassStart(view);
    g_fWorstFreq = g_fWorstLevel = 0.0f;
    g_strReport[kReportModeLine] = QString::fromUtf8(kSweepModeText);
    g_strReport[kReportFixedLine] = Pair(g_fSwpFixF1, swpfixf2, "MHz");
    g_strReport[kReportStartLine] = Pair(g_fSweepStartF1, g_fSweepStartF2, "MHz");
    g_strReport[kReportStopLine] = Pair(g_fSweepStopF1, g_fSweepStopF2, "MHz");
}

void WriteAnalyzerCentre(float imFreq)
{
    const QByteArray hz = CFormatBytes("%.0f", double(imFreq) * kHzPerMhz);
    ActiveRunReceiver().Write(QStringLiteral("FREQUENCY:CENTER ") + QString::fromLatin1(hz) + QStringLiteral("Hz"));
}

void WriteAnalyzerSingleSweeps()
{
    for (const char* command : {"CALC:MARK1 ON", "INIT;*WAI", "CALC:MARK:STAT ON", "CALC:MARK:TRAC 1",
                                "CALC:MARK:MAX:AUTO ON"})
        WriteToReceiver(command);
}

// A repeated run of a data-replace series fills the slots of the runs before it: it keeps their
// tick, whatever the window's size has become since.
void StartFixedTicks(CKesmarFormView& view, bool keepSeriesTick = false)
{
    if (!(keepSeriesTick && g_nRunTickMs > 0))
        g_nRunTickMs = RunRules::StartTickPeriod(g_nTwoToneTimeMs, g_nPlotWidth, InternalReceiver(), RealReceiveTime);
    tone2SetTimes = g_nRunTickMs;
    g_nRunTwoToneMs = g_nTwoToneTimeMs;
    if (InternalReceiver())
        Queue(kLevelQuery, Protocol::Step::kFirstRunLevel);
    view.Timers().SetTimer(TimerId::T2messuretimer, tone2SetTimes);
    RestartFixedRunTicks();
    StartCurveRefresh(view);
}

void StartFixed(CKesmarFormView& view, const TonePowerCommands* firstRunPowers)
{
    TakeRunTones();
    view.m_f1Text = OneDecimal(fix_f1);
    view.m_f2Text = OneDecimal(g_fFixF2);
    QueueBandPath();
    Queue("#M2T1");
    Queue(Protocol::kReset);
    if (FirstRun() && FirmVersion > kRecutAbove)
        Queue(Protocol::kRecut);
    g_strReport[kReportModeLine] = QString::fromUtf8(kFixedModeText);
    g_strReport[kReportFixedLine] = Pair(fix_f1, g_fFixF2, "MHz");
    g_strReport[kReportStartLine].clear();
    g_strReport[kReportStopLine].clear();
    fimSize = 0.0f;
    StoreDataPot = 0;
    ClearValuesAndPoints();
    if (Transmission(view))
        Queue(Protocol::kTransmission);
    if (FirstRun()) {
        if (Reflection(view))
            Queue(Protocol::kReflection);
        QueueTonePowers(firstRunPowers);
    }
    QueueFrequency(Protocol::kFreqA, fix_f1);
    QueueFrequency(Protocol::kFreqB, g_fFixF2);
    if (!InternalReceiver())
        WriteToReceiver("INIT:CONT OFF");
    const float imFreq = RunRules::ImFrequency(fix_f1, g_fFixF2, g_nImCoefF1, g_nImCoefF2, g_nRunBand);
    g_fWorstFreq = imFreq;
    g_fWorstLevel = 0.0f;
    view.m_fimText = OneDecimal(imFreq);
    if (!InternalReceiver()) {
        WriteAnalyzerCentre(imFreq);
        WriteAnalyzerSingleSweeps();
    }
    g_nWarmUpTicks = 0;
    StartFixedTicks(view);
    ShowRunningPanel(view);
}

// The tones around a sweep: on firmware above 5.29 the analyzer's level latch is set first,
// and a later sweep of the run first switches the tones off when it follows without a pause.
void QueueSweepTones()
{
    if (FirmVersion > kPhaseSwitchAbove) {
        g_nPhaseSwitchTicks = 0;
        if (finish_swp_tms == 0) {
            Queue("#MDNL0");
            if (!g_bWithSpectrum)
                QueueRepeated(Protocol::kReset, kResetRepeats);
        } else if (!g_bWithSpectrum) {
            if (g_nSweepInterval == 0) {
                Queue("#SPA0");
                Queue("#SPB0");
                QueueRepeated(Protocol::kReset, kResetRepeats);
            }
            Queue("#MDNL0");
            QueueRepeated(Protocol::kReset, kResetRepeats);
        }
    }
    if (!(g_bWithSpectrum && finish_swp_tms == 0)) {
        Queue("#SPA1");
        Queue("#SPB1");
    }
}

// An inter-band sweep sets the level latch on every sweep, whatever the pauses and the
// spectrum display say.
void QueueInterBandSweepTones()
{
    if (FirmVersion > kPhaseSwitchAbove) {
        g_nPhaseSwitchTicks = 0;
        Queue("#MDNL0");
        QueueRepeated(Protocol::kReset, kResetRepeats);
    }
    Queue("#SPA1");
    Queue("#SPB1");
}

void QueueSweepLatches()
{
    if (FirmVersion < kOldSweepBelow) {
        Queue("#MDNL0");
        Queue("#MUPL1");
    } else if (FirmVersion < kDownLatchBelow && InternalReceiver()) {
        Queue("#MDNL0");
    }
}

void StartSweepTimers(CKesmarFormView& view, int sweepTimer, int analyzerTimer, int analyzerWait)
{
    g_nSweepPhase = 1;
    if (!InternalReceiver()) {
        g_nAnalyzerSweepWait = analyzerWait;
        view.Timers().SetTimer(analyzerTimer, kAnalyzerSweepPeriodMs);
        return;
    }
    g_fSweepCurFreq = g_fSweepStartF1 + step;
    view.Timers().SetTimer(sweepTimer, kSweepTimerPeriodMs);
    StartCurveRefresh(view);
}

// ownSweep: the analyzer sweeps by itself (status bit 0x04): no band path, no "#RECUT1",
// tone powers or "#SMREF", and the first point is tagged on a "#SR" of its own. interBand:
// the receive band's grid is the axis, and the tones and powers of an inter-band sweep.
void StartSweep(CKesmarFormView& view, bool ownSweep, const InterBandParts* interBand)
{
    if (!SweepFits(SweepPoints()))
        return;
    TakeRunTones();
    ShowSweepSetUp(view);
    ClearSweepTables();
    StoreAxisInRecords(interBand ? interBand->grid
                                 : BuildSweepAxis(SweepPlanOfRecords(g_nImCoefF1, g_nImCoefF2, g_nRunBand)),
                       true);
    ClearValuesAndPoints();
    if (!ownSweep)
        QueueBandPath();
    if (interBand)
        QueueInterBandSweepTones();
    else
        QueueSweepTones();
    if (!ownSweep)
        Queue(Protocol::kReset);
    if (Transmission(view))
        Queue(Protocol::kTransmission);
    if (!ownSweep && FirstRun()) {
        if (FirmVersion > kRecutAbove)
            Queue(Protocol::kRecut);
        if (interBand && !strpow1.isEmpty() && interBand->firstRunPowers)
            QueueTonePowers(&*interBand->firstRunPowers);
        if (Reflection(view))
            Queue(Protocol::kReflection);
    }
    QueueFrequency(Protocol::kFreqB, swpfixf2);
    QueueFrequency(Protocol::kFreqA, g_fSweepStartF1);
    Queue("#MSWL1");
    QueueSweepLatches();
    if (ownSweep)
        Queue(Protocol::kReset);
    const float first = FirstSweepImFrequency();
    TagLastEntry(first);
    QueueFirstLevelQuery();
    view.m_fimText = OneDecimal(first);
    StartSweepTimers(view, TimerId::SweepTimer, TimerId::AnalyzerSweepTimer, 0);
    ShowRunningPanel(view);
}

void StartSpectrum(CKesmarFormView& view)
{
    if (!SweepFits(SpectrumPoints()))
        return;
    TakeRunTones();
    Queue("#USEID3");
    ShowSweepSetUp(view);
    std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
    // A spectrum pass has no down points: an earlier sweep's (or the start-up's empty table)
    // must not count as points of it, read or lost.
    std::fill(fimSWeepStdPoint, fimSWeepStdPoint + 2 * kSweepPoints, -1);
    StoreAxisInRecords(BuildSpectrumAxis(SweepPlanOfRecords(kSpectrumM, kSpectrumN, g_nRunBand)), false);
    ClearValuesAndPoints();
    QueueBandPath();
    Queue(Protocol::kReset);
    if (FirstRun() && FirmVersion > kRecutAbove)
        Queue(Protocol::kRecut);
    QueueFrequency(Protocol::kFreqB, swpfixf2);
    QueueFrequency(Protocol::kFreqA, g_fSweepStartF1);
    const float first = FirstSpectrumImFrequency();
    TagLastEntry(first);
    QueueFirstLevelQuery();
    view.m_fimText = OneDecimal(first);
    StartSweepTimers(view, TimerId::SpectrumSweepTimer, TimerId::AnalyzerSpectrumTimer, 0);
    ShowRunningPanel(view);
}

// The pause's "#MSWL0", "#SPA0" and "#SPB0" taken back.
void QueueTonesAfterPause()
{
    Queue("#MSWL1");
    Queue("#SPA1");
    Queue("#SPB1");
}

void RepeatSweepSetUp()
{
    QueueFrequency(Protocol::kFreqB, swpfixf2);
    QueueFrequency(Protocol::kFreqA, g_fSweepStartF1);
    if (FirmVersion < kOldSweepBelow) {
        Queue("#MDNL0");
        Queue("#MUPL1");
    } else if (FirmVersion > kPhaseSwitchAbove) {
        g_nPhaseSwitchTicks = 0;
        Queue("#SPA0");
        Queue("#SPB0");
        QueueRepeated(Protocol::kReset, kResetRepeats);
        Queue("#MDNL0");
        QueueRepeated(Protocol::kReset, kResetRepeats);
        Queue("#SPA1");
        Queue("#SPB1");
        QueueRepeated(Protocol::kReset, kRepeatedRunResets);
    } else {
        Queue(InternalReceiver() && FirmVersion < kDownLatchBelow ? "#MDNL0" : Protocol::kReset);
    }
}

void TagFirstPoint(CKesmarFormView& view, float imFreq)
{
    TagLastEntry(imFreq);
    QueueFirstLevelQuery();
    view.m_fimText = OneDecimal(imFreq);
}

}  // namespace

bool QueueDueTonePowers(const CKesmarFormView& view)
{
    // A power command the analyzer answered without confirming it is sent again: the run
    // would otherwise measure at a power no one knows.
    const bool unconfirmed = SetupUnconfirmed("SPWA") || SetupUnconfirmed("SPWB");
    if (!g_bTonePowersDue && !TonePowersWrittenDiffer(view) && !unconfirmed)
        return true;
    const std::optional<TonePowerCommands> powers = ViewTonePowerCommands(view);
    if (!powers) {
        g_nStartRefused = 1;
        return false;
    }
    QueueTonePowers(&*powers);
    g_bTonePowersDue = 0;
    return true;
}

void RefuseStart(const char* message)
{
    g_nStartRefused = 1;
    AfxMessageBox(QString::fromUtf8(message));
}

bool OwnSweep() { return (g_bySstStatus & kSstSelfSweep) != 0; }
bool FirstRun() { return g_bFirstRunOfSeries != 0; }
bool SweepPassesFit() { return SweepFits(SweepPoints()); }

void StartModePart(CKesmarFormView& view)
{
    switch (g_nMeasMode) {
    case MEAS_FIXED:
        StartFixed(view, nullptr);
        break;
    case MEAS_SWEEP:
        StartSweep(view, OwnSweep(), nullptr);
        break;
    case MEAS_SPECTRUM:
        StartSpectrum(view);
        break;
    default:
        RefuseStart(kChooseModeText);
        break;
    }
}

void StartInterBandModePart(CKesmarFormView& view, const InterBandParts& parts)
{
    const TonePowerCommands* powers = parts.firstRunPowers ? &*parts.firstRunPowers : nullptr;
    switch (g_nMeasMode) {
    case MEAS_FIXED:
        StartFixed(view, powers);
        break;
    case MEAS_SWEEP:
        StartSweep(view, OwnSweep(), &parts);
        break;
    default:
        RefuseStart(kChooseModeText);
        break;
    }
}

void CKesmarFormView::StartMeasRepData()
{
    if (StartRefusedForRelease(*this))
        return;
    g_bRunEndPending = 1;
    if (!Frame()) {
        g_nStartRefused = 1;
        return;
    }
    // The run that ended stays in the verdict, which it may have failed, and in the saved file.
    RunValues::KeepRunBeforeReplacing(m_graph.Store());
    StoreDataPot = 0;
    const bool tonesOff = TakeTonesOffForPause();
    switch (g_nMeasMode) {
    case MEAS_FIXED:
        if (tonesOff)
            Queue("#M2T1");
        StartFixedTicks(*this, true);  // the warm-up count is not reset
        break;
    case MEAS_SWEEP:
        if (tonesOff)
            QueueTonesAfterPause();
        RepeatSweepSetUp();
        // The down pass left the f1 read-out at the held tone 1; each point's reply steps it
        // on from where it stands, so it starts where tone 1 starts again.
        ShowUpPassStart(*this);
        TagFirstPoint(*this, FirstSweepImFrequency());
        StartSweepTimers(*this, TimerId::SweepTimer, TimerId::AnalyzerSweepTimer, kRepeatedRunSweepWait);
        break;
    default:
        // Each pass steps tone 1 from its start again, and its read-out with it, as the first.
        m_f1Text = OneDecimal(g_fSweepStartF1);
        g_bStepValuePending = 0;
        QueueFrequency(Protocol::kFreqB, swpfixf2);
        QueueFrequency(Protocol::kFreqA, g_fSweepStartF1);
        Queue(Protocol::kReset);
        TagFirstPoint(*this, FirstSpectrumImFrequency());
        StartSweepTimers(*this, TimerId::SpectrumSweepTimer, TimerId::AnalyzerSpectrumTimer, kRepeatedRunSweepWait);
        break;
    }
}
