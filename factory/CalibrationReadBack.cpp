// The calibration read-back (button 1236 "读出"): the output power measured back over the
// calibration grid, one sweep per level, through the run's sweep machinery. Timer 20 queues
// one point per tick (the tone's frequency, then the level's power command carrying the
// point's frequency); the pump reads the external receiver after each power command and files
// the value on the up curve (tone f1, or f2 alone) or the down curve (f2 after f1). The pass
// end calls CalReadBackNextLevel for the next level and ends the run after the last one.
#include <QString>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "common/Calibration.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FactorySequence.h"
#include "common/FrameSeam.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/PanelTexts.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "factory/CalibrationGrid.h"
#include "factory/FactoryView.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "link/ReceiverReading.h"
#include "measure/AxisBuilders.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunPlan.h"
#include "measure/RunReceiver.h"
#include "measure/RunSteps.h"
#include "results/CurveMath.h"
#include "platform/MessageBoxes.h"

namespace {

using namespace RunSteps;
using Protocol::Step::kSweepDown;
using Protocol::Step::kSweepUp;

constexpr char kStopCalibrationFirst[] = "Please stop calibration firstly.";
constexpr char kChooseTone[] = "Please select f1 or/and f2 to read.";
constexpr char kAxisTooLong[] = "The read-back axis holds at most 2000 frequencies.";
constexpr char kChooseBand[] = "请选择频带";
constexpr char kSensorError[] = "Receiver Error! \r\nCheck power meter sensor.";
constexpr char kNoReplyFlag[] = "0";

constexpr int kReadPeriodMs = 603;
constexpr float kRecutAbove = 3.49f;  // firmware that knows "#RECUT1"
constexpr float kAxisTopBelowLevel = 149.0f;
constexpr float kAxisBottomBelowLevel = 151.0f;
constexpr int kReportBandLine = 12;
constexpr int kReportPortLine = 14;
constexpr int kIdleBeepCount16 = 3;
constexpr int kIdleBeepCount17 = 7;
constexpr int kIdleBeepCount28 = 1;

enum Phase { kFirstPart = 1, kToneF2Part = 2, kAllQueued = 3 };

// The operator's settings that a read-back takes over, given back when it ends.
// The alarm limit waits in g_AlarmLimitCopy, as for every measurement start, and here also at
// its dBm value: it comes back as the limit in force, whatever the unit shown at the end.
struct KeptSettings {
    bool kept = false;
    float alarmLimitDbm = 0.0f;
    int sweepTimes = 1;
    unsigned char endless = 0;
    int warningOn = 0;                 // the alarm check and its stamp, which it switches off
    int warningStampOn = 0;
    float yAxisTop = 0.0f;             // the y axis, which it sets to its own levels
    float yAxisBottom = 0.0f;
};
KeptSettings g_kept;

// The operator's tones and axis, which the read-back's grid replaces. They stay the read-back's
// while its curve is shown after its end, and come back with the operator's panel when the
// curve goes (leaving factory mode, the next run's start).
struct KeptPanel {
    bool kept = false;
    float swpFixF1 = 0.0f;
    float swpFixF2 = 0.0f;
    float sweepStartF1 = 0.0f;
    float sweepStartF2 = 0.0f;
    float axisStep = 0.0f;
    float axisPixels = 0.0f;
    std::vector<float> axis;
    std::vector<int> points;  // both curves' (the down curve's follow the up curve's)
};
KeptPanel g_keptPanel;

void KeepOperatorPanel()
{
    if (g_keptPanel.kept)
        return;  // a read-back after one whose curve is still shown: the operator's are kept
    g_keptPanel = KeptPanel{true,
                            g_fSwpFixF1,
                            swpfixf2,
                            g_fSweepStartF1,
                            g_fSweepStartF2,
                            step,
                            fimSize,
                            std::vector<float>(std::begin(fimStd), std::end(fimStd)),
                            std::vector<int>(std::begin(fimSWeepStdPoint), std::end(fimSWeepStdPoint))};
}

bool UsbSensor() { return g_nReceiverPort == RECEIVER_EXTERNAL && g_nReceiverType == RX_NRPZ; }

// The bands a read-back runs on, with their report text.
const char* ReadBackBandText(int band)
{
    if ((band < BAND_AMPS || band > BAND_TDE) && band != BAND_WCS)
        return nullptr;
    const RunBand* row = FindRunBand(band);
    return row ? row->reportText : nullptr;
}

// The axis: from the smaller start of the chosen tones by the smaller step until the first
// value not below every chosen stop (up to one step beyond it); empty when it would hold more
// than 2000 values.
std::vector<float> ReadBackAxis(const CalSetup& run, float& axisStep)
{
    const CalGrid& first = run.Tone(run.useF1);
    int start = first.start;
    int delta = first.delta;
    int stop = first.stop;
    if (run.useF1 && run.useF2) {
        start = std::min(run.f1.start, run.f2.start);
        delta = std::min(run.f1.delta, run.f2.delta);
        stop = std::max(run.f1.stop, run.f2.stop);
    }
    axisStep = float(delta);
    std::vector<float> axis{float(start)};
    while (float(stop) > axis.back()) {
        if (int(axis.size()) == kSweepPoints)
            return {};
        axis.push_back(axis.back() + axisStep);
    }
    return axis;
}

void SetAxis(const std::vector<float>& axis, float axisStep)
{
    std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
    std::fill(std::begin(fimSWeepStdPoint), std::end(fimSWeepStdPoint), -1);
    for (int i = 0; i < int(axis.size()); ++i) {
        fimStd[i] = axis[size_t(i)];
        fimSWeepStdPoint[i] = i;  // both curves file a point at its axis position
        g_nSweepStdPointDown[i] = i;
    }
    step = axisStep;
    fimSize = PixelsPerStep(axis, axisStep, g_nPlotWidth);
}

void QueuePower(bool toneF1, int level, int code, float mhz)
{
    PushCommand(Protocol::TenthsCommand(toneF1 ? Protocol::kPowerA : Protocol::kPowerB, level), code, mhz);
}

const CalSetup& Run() { return CalRunSetup(); }

int SweepLevel() { return Run().levels.At(finish_swp_tms); }

// The first point of a sweep: tone f1's start, or tone f2's when f1 is not read.
void QueueFirstPoint()
{
    const bool toneF1 = Run().useF1;
    const CalGrid& grid = Run().Tone(toneF1);
    QueueFrequency(toneF1 ? Protocol::kFreqA : Protocol::kFreqB, float(grid.start));
    QueuePower(toneF1, SweepLevel(), kSweepUp, float(grid.start));
    g_fSweepCurFreq = float(grid.start + grid.delta);
}

void ShowStartTones(CKesmarFormView& v)
{
    v.m_f1Text = OneDecimal(Run().f1.start);
    v.m_f2Text = OneDecimal(Run().f2.start);
}

void ShowReadBackRunning(CKesmarFormView& v)
{
    v.Timers().SetTimer(TimerId::CalReadTimer, kReadPeriodMs);
    StartCurveRefresh(v);
    ShowRunningPanel(v);
}

void SetReportHeader(int band, const FrameChoice& frame)
{
    SetReportLabels();
    g_strReport[kReportPortLine] = frame.m_reflTrans == PORT_TRANSMISSION ? QString::fromUtf8(kTransmissionText)
                                   : frame.m_reflTrans == PORT_REFLECTION  ? QString::fromUtf8(kReflectionText)
                                                                           : QString();
    g_strReport[kReportBandLine] = QString::fromUtf8(ReadBackBandText(band)) + QLatin1Char('/') + g_strModelDesc +
                                   QLatin1Char('/') + DeviceSN;
}

void ResetRun(CKesmarFormView& v)
{
    g_bHwInitRunning = 0;
    tagEndless = 0;
    ClearMarkerTexts();
    finish_swp_tms = 0;
    g_fUpMax = g_fDownMax = 0.0f;
    g_nUpMaxPos = g_nDownMaxPos = 0;
    g_nFixedTickMs = 0;
    v.m_graph.Store().ClearRows(0, CurveStore::kRows - 1);
}

// The power probe of the USB sensor: true once it reads a power.
bool SensorAnswers()
{
    const std::optional<ReceiverReading> reading = ActiveRunReceiver().Read(AnalyzerReadOrder::MarkerThenSweep);
    if (!reading || reading->text == QLatin1String(kSensorFloorText))
        return false;
    const double mw = std::pow(10.0, reading->dbm / 10.0);
    return mw < -kSensorFloorMw || mw > kSensorFloorMw;
}

void FirstPartTick(CKesmarFormView& v)
{
    const CalSetup& run = Run();
    const bool toneF1 = run.useF1;
    const CalGrid& grid = run.Tone(toneF1);
    const int level = SweepLevel();
    if (!(g_fSweepCurFreq > float(grid.stop))) {
        QueueFrequency(toneF1 ? Protocol::kFreqA : Protocol::kFreqB, g_fSweepCurFreq);
        QueuePower(toneF1, level, kSweepUp, g_fSweepCurFreq);
        v.UpdateData(false);
        g_fSweepCurFreq += float(grid.delta);
        return;
    }
    if (!toneF1 || !run.useF2) {
        v.Timers().KillTimer(TimerId::CalReadTimer);
        g_nSweepPhase = kAllQueued;
        return;
    }
    // Tone f2 after tone f1: its points go to the down curve.
    g_nSweepPhase = kToneF2Part;
    QueueFrequency(Protocol::kFreqA, float(run.f1.start));
    QueueFrequency(Protocol::kFreqB, float(run.f2.start));
    v.UpdateData(false);
    PushCommand("#SPA0");
    PushCommand("#SPB1");
    QueuePower(false, level, kSweepDown, float(run.f2.start));
    g_fSweepCurF2 = float(run.f2.start + run.f2.delta);
    if (UsbSensor())
        g_nRxReadErrCount = 1;
}

void ToneF2PartTick(CKesmarFormView& v)
{
    v.UpdateData(false);
    if (!(g_fSweepCurF2 > float(Run().f2.stop))) {
        QueueFrequency(Protocol::kFreqB, g_fSweepCurF2);
        QueuePower(false, SweepLevel(), kSweepDown, g_fSweepCurF2);
        v.UpdateData(false);
        g_fSweepCurF2 += float(Run().f2.delta);
        return;
    }
    v.Timers().KillTimer(TimerId::CalReadTimer);
    g_nSweepPhase = kAllQueued;
}

}  // namespace

void CKesmarFormView::OnCalRead()
{
    FactorySequenceStep own;
    if (!CalReceiverAccepted())
        return;
    if (FactoryView::PowerCalibrationRunning(*this) || FactorySequenceActive() || !FactoryView::MeasurementIdle(*this)) {
        AfxMessageBox(QString::fromUtf8(kStopCalibrationFirst));
        return;
    }
    if (LinkView::RefuseUntilDialogueEnds(*this))
        return;
    if (!CalPanelAccepted(*this, kChooseTone))
        return;
    const CalSetup setup = CalSetupOf(*this);
    if (!CalGridSizesAccepted(setup))
        return;
    float axisStep = 1.0f;
    const std::vector<float> axis = ReadBackAxis(setup, axisStep);
    if (axis.empty()) {
        AfxMessageBox(QString::fromUtf8(kAxisTooLong));
        return;
    }
    if (!CalGridPlacesAccepted(setup))
        return;
    // The band is checked before anything of the shown run is cleared.
    FrameSeam* seam = Frame();
    const int band = seam ? seam->Choice().m_bandIndex : BAND_NONE;
    if (!seam || !ReadBackBandText(band)) {
        g_nStartRefused = 1;
        AfxMessageBox(QString::fromUtf8(kChooseBand));
        return;
    }

    // A second start before the first one ended keeps what the operator had, not its zeros.
    if (!g_kept.kept) {
        g_kept = KeptSettings{true,
                              EffectiveLimit(g_AlarmLimit, g_DbcMode == 1, g_DbcReference),
                              g_nSweepTimes,
                              tagEndless,
                              g_bWarningOn,
                              g_bWarningStampOn,
                              g_YAxisTop,
                              g_YAxisBottom};
        g_AlarmLimitCopy = g_AlarmLimit;
    }
    KeepOperatorPanel();
    CalRunSetup() = setup;
    BeginFactorySequence(FactorySequence::ReadBack);
    ResetRun(*this);
    g_bWarningOn = 1;
    g_bWarningStampOn = 1;
    SetReportHeader(band, seam->Choice());
    TagCalf1f2 = 1;
    g_bCalAxisShown = 1;
    g_AlarmLimit = 0.0f;
    g_nResultStatus = RESULT_NONE;
    m_resultText.clear();
    m_consoleReply.clear();
    g_nBeepCount16 = kIdleBeepCount16;
    g_nBeepCount17 = kIdleBeepCount17;
    g_nBeepCount28 = kIdleBeepCount28;
    m_replyFlag = QString::fromLatin1(kNoReplyFlag);
    g_fShownMaxUp = g_fShownMaxDown = 0.0f;

    SetAxis(axis, axisStep);
    g_fSweepStartF1 = float(setup.Tone(setup.useF1).start);
    if (setup.useF1 && setup.useF2)
        g_fSweepStartF2 = float(setup.f2.start);
    g_fSwpFixF1 = float(setup.f1.start);
    swpfixf2 = float(setup.f2.start);
    StoreDataPot = 0;
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
    std::fill(std::begin(fim), std::end(fim), 0.0f);

    if (FirmVersion > kRecutAbove)
        PushCommand(Protocol::kRecut);
    if (!g_strSabCommand.isEmpty())
        PushCommand(g_strSabCommand);
    PushCommand(setup.useF1 ? "#SPA1" : "#SPB1");
    g_nSweepTimes = setup.levels.Count();
    QueueFirstPoint();

    g_YAxisTop = float(setup.levels.stop) - kAxisTopBelowLevel;
    g_YAxisBottom = float(setup.levels.start) - kAxisBottomBelowLevel;
    g_fCalAxisTop = g_YAxisTop;
    g_fCalAxisBottom = g_YAxisBottom;
    ShowStartTones(*this);
    UpdateData(false);
    g_nSweepPhase = kFirstPart;
    g_nRxReadErrCount = UsbSensor() ? 1 : 0;

    if (FactoryView::CalibrationPanelShown(*this))
        OnCalibration();
    TagSettingcheck = 0;
    Timers().KillTimer(TimerId::SettingCheck);
    ShowReadBackRunning(*this);
}

void CKesmarFormView::OnCalReadTimer()
{
    FactorySequenceStep own;
    if (g_nRxReadErrCount > kSensorProbes) {
        // Both tones off: whichever part was under way, nothing stays on the output.
        Timers().KillTimer(TimerId::CalReadTimer);
        PushCommand("#SPA0");
        PushCommand("#SPB0");
        AfxMessageBox(QString::fromLatin1(kSensorError));
        return;
    }
    if (SensorProbing()) {
        ++g_nRxReadErrCount;
        if (SensorAnswers())
            g_nRxReadErrCount = 0;
        return;
    }
    g_nResultStatus = RESULT_NONE;
    if (QWidget* read = Control(IDC_CAL_READ))
        read->hide();
    if (g_nSweepPhase == kFirstPart) {
        UpdateData(false);
        FirstPartTick(*this);
    } else if (g_nSweepPhase == kToneF2Part) {
        ToneF2PartTick(*this);
    }
}

void CKesmarFormView::CalReadBackNextLevel()
{
    FactorySequenceStep own;
    ++finish_swp_tms;
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
    g_nResultStatus = RESULT_NONE;
    PushCommand(Run().useF1 ? "#SPA1" : "#SPB1");
    PushCommand(Run().useF1 ? "#SPB0" : "#SPA0");
    QueueFirstPoint();
    ShowStartTones(*this);
    UpdateData(false);
    if (UsbSensor())
        g_nRxReadErrCount = 1;
    g_nSweepPhase = kFirstPart;
    ShowReadBackRunning(*this);
}

// The read-back's tones step up on both curves, each part from its own start, and the tone of
// the up curve is f2 when f1 is not read: the read-outs show the frequencies the tones were
// sent at for the point, never a step the sweep read-out would take towards the operator's
// own sweep.
void CKesmarFormView::ShowReadBackPoint(int code, float mhz)
{
    const bool toneF1 = code == kSweepUp && Run().useF1;
    (toneF1 ? m_f1Text : m_f2Text) = OneDecimal(mhz);
    if (code == kSweepDown)
        m_f1Text = OneDecimal(Run().f1.start);  // tone f1 went back to its start for tone f2
}

// The run of a read-back ended, by itself, by a stop or by leaving factory mode: the
// operator's settings come back, his axis among them. TagCalf1f2 stays set until the next
// start (the curve's values are the read-back's), and the curve stays drawn on the read-back's
// own axis until it goes (GiveOperatorPanelBack).
void CKesmarFormView::CalReadBackEnded()
{
    EndFactorySequence(FactorySequence::ReadBack);
    if (!g_kept.kept)
        return;
    g_nRxReadErrCount = 0;
    g_AlarmLimit = g_kept.alarmLimitDbm - (g_DbcMode == 1 ? g_DbcReference : 0.0f);
    g_nSweepTimes = g_kept.sweepTimes;
    tagEndless = g_kept.endless;
    g_bWarningOn = g_kept.warningOn;
    g_bWarningStampOn = g_kept.warningStampOn;
    g_YAxisTop = g_kept.yAxisTop;
    g_YAxisBottom = g_kept.yAxisBottom;
    g_SettingsChanged = 1;  // the curve repaints with the operator's axis
    g_kept = KeptSettings{};
}

// The curve of a read-back holds output powers, not a PIM run: outside factory mode nothing
// would tell them apart, so they go with it and nothing of them is judged, saved or reported.
void CKesmarFormView::ClearCalibrationCurve()
{
    ResetRun(*this);
    ClearSweepTables();
    StoreDataPot = 0;
    g_nResultStatus = RESULT_NONE;
    ClearLostReadings();
    g_strWorstValue.clear();
    g_fShownMaxUp = g_fShownMaxDown = 0.0f;
    m_resultText.clear();
    m_worstLevelText.clear();
    m_worstFreqText.clear();
    m_fimText.clear();
    FactoryView::GiveOperatorPanelBack(*this);
    UpdateData(false);
    m_graph.update();
}

void FactoryView::GiveOperatorPanelBack(CKesmarFormView& view)
{
    if (!g_keptPanel.kept)
        return;
    const KeptPanel& k = g_keptPanel;
    g_fSwpFixF1 = k.swpFixF1;
    swpfixf2 = k.swpFixF2;
    g_fSweepStartF1 = k.sweepStartF1;
    g_fSweepStartF2 = k.sweepStartF2;
    step = k.axisStep;
    fimSize = k.axisPixels;
    std::copy(k.axis.begin(), k.axis.end(), std::begin(fimStd));
    std::copy(k.points.begin(), k.points.end(), std::begin(fimSWeepStdPoint));
    g_keptPanel = KeptPanel{};
    g_bCalAxisShown = 0;
    view.ShowToneReadouts();
}
