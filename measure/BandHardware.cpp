// The band hardware set-up: brings the records and the analyzer in line with the selected band
// and IM order, prepares the IM frequency axis of the curve display and moves the start-up
// dialogue on by one stage.
#include <QString>

#include <algorithm>

#include "common/AlarmLimitFile.h"
#include "common/BandTable.h"
#include "common/Calibration.h"
#include "common/Compensation.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FrameSeam.h"
#include "common/ImSetupFile.h"
#include "common/InstrumentIdentity.h"
#include "common/InterBandSetup.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "link/Protocol.h"
#include "measure/AxisRecords.h"
#include "measure/BandPlan.h"
#include "measure/CKesmarFormView.h"
#include "measure/ImSetupCommands.h"
#include "measure/InterBandOrders.h"
#include "measure/RunRules.h"
#include "measure/SettingFileChecks.h"
#include "measure/TonePowerCommands.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr char kNoMainWindow[] = "使用ZOL软件时，其它窗口不要挡住测试界面或测试界面最小化。";
constexpr char kNotSupported[] = "Not Supported";
constexpr char kStepOutOfRange[] = "步进超出范围！！！";
constexpr float kRecutAbove = 3.49f;  // firmware that knows "#RECUT1", in the version's precision
constexpr int kLineLossByte = 11;     // of the calibration table
constexpr int kWideDeltaMhz = 2;      // the calibration step of the QX-1300 and QX-1600
constexpr int kNarrowDeltaMhz = 1;

QString OneDecimal(float value) { return QString::fromStdString(CFormat("%.1f", value)); }

void SetCalibrationDeltas(CKesmarFormView& view)
{
    const bool wide = view.m_devType == QLatin1String("QX-1300") || view.m_devType == QLatin1String("QX-1600");
    view.m_calF1Delta = view.m_calF2Delta = wide ? kWideDeltaMhz : kNarrowDeltaMhz;
}

void WriteBandValues(CKesmarFormView& view, const BandSetupRow& row)
{
    if (!row.hasBandValues)
        return;  // the values of the band chosen before stay
    g_nCarrierBandLow = row.carrier.low;
    g_nCarrierBandHigh = row.carrier.high;
    g_nImBandLow = row.im.low;
    g_nImBandHigh = row.im.high;
    view.m_calF1Start = row.calF1Start;
    view.m_calF1Stop = CalF1Stop(row, g_hwVariant);
    view.m_calF2Start = CalF2Start(row, g_hwVariant);
    view.m_calF2Stop = row.calF2Stop;
    view.m_adcCalF1Text = QString::fromLatin1(row.adcCalF1);
    view.m_adcCalF2Text = QString::fromLatin1(row.adcCalF2);
}

void LoadBuiltInPlan(int band, int imType)
{
    const std::optional<BandPlan> plan = BuiltInPlan(band, imType, g_hwVariant);
    if (!plan) {
        // The previous plan stays for the rest of the set-up.
        if (SaysNotSupported(band))
            AfxMessageBox(QString::fromLatin1(kNotSupported));
        return;
    }
    fix_f1 = plan->fixF1;
    g_fFixF2 = plan->fixF2;
    g_fSweepStartF1 = plan->startF1;
    g_fSweepStopF1 = plan->stopF1;
    swpfixf2 = plan->swpFixF2;
    g_fSweepStartF2 = plan->startF2;
    g_fSweepStopF2 = plan->stopF2;
    g_fSwpFixF1 = plan->swpFixF1;
}

void LoadTdaTones(CKesmarFormView& view)
{
    fix_f1 = ReadCheckedTdaToneOne();
    g_fFixF2 = kTdaFixedF2Mhz;
    view.m_f1Text = OneDecimal(fix_f1);
    view.m_f2Text = OneDecimal(g_fFixF2);
}

void ReadTonePowers(const QString& word)
{
    const TonePowerTexts powers = ReadCheckedTonePowers(word);
    strpow1 = powers.tone1;
    strpow2 = powers.tone2;
}

// The IM setup file's values replace the plan and go to the analyzer at once.
void ApplyImSetupFile(int band, int order)
{
    const std::optional<ImSetupValues> values = ReadCheckedImSetup(band, order, false);
    if (!values)
        return;
    StoreImSetup(*values);
    QueueFixedTones(*values);
    QueueSweepSettings(*values);
}

// False when the power is above 46 dBm: the set-up ends with the tone's message.
bool QueueTonePower(const QString& power, const QString& compensation, const char* tone, const char* command)
{
    const std::optional<QByteArray> text = TonePowerCommand(power, compensation, tone, command);
    if (!text)
        return false;
    PushCommand(*text);
    return true;
}

void StoreAxis(const IMAxis& axis, bool withDownPoints)
{
    if (axis.stepRefused)
        AfxMessageBox(QString::fromUtf8(kStepOutOfRange));
    StoreAxisInRecords(axis, withDownPoints);
}

// The run's values and the IM frequencies of the queued commands; the command in flight
// keeps its frequency, so its reply is filed as it was sent.
void ClearValues()
{
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
    std::fill(fim, fim + kInFlightFimSlot, 0.0f);
}

void ShowSweepTones(CKesmarFormView& view)
{
    view.m_f1Text = OneDecimal(g_fSweepStartF1);
    view.m_f2Text = OneDecimal(swpfixf2);
    g_fWorstFreq = g_fWorstLevel = 0.0f;
}

void BuildSpectrumTables(CKesmarFormView& view, int band)
{
    ShowSweepTones(view);
    std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
    std::fill(fimSWeepStdPoint, fimSWeepStdPoint + kSweepPoints, -1);
    StoreAxis(BuildSpectrumAxis(SweepPlanOfRecords(g_nImCoefF1, g_nImCoefF2, band)), false);
    ClearValues();
    const float first = RunRules::IsReversedBand(band) ? 2.0f * swpfixf2 - g_fSweepStopF1
                                                       : 2.0f * g_fSweepStartF1 - swpfixf2;
    view.m_fimText = OneDecimal(first);
    view.ReloadCurves();
}

void BuildSweepTables(CKesmarFormView& view, int band)
{
    ShowSweepTones(view);
    ClearSweepTables();
    StoreAxis(BuildSweepAxis(SweepPlanOfRecords(g_nImCoefF1, g_nImCoefF2, band)), true);
    ClearValues();
    view.m_fimText = OneDecimal(RunRules::ImFrequency(g_fSweepStartF1, swpfixf2, g_nImCoefF1, g_nImCoefF2, band));
    view.ReloadCurves();
}

void BuildFixedTables(CKesmarFormView& view, int band)
{
    view.m_f1Text = OneDecimal(fix_f1);
    view.m_f2Text = OneDecimal(g_fFixF2);
    fimSize = 0.0f;
    StoreDataPot = 0;
    ClearValues();
    const float fIm = RunRules::ImFrequency(fix_f1, g_fFixF2, g_nImCoefF1, g_nImCoefF2, band);
    view.m_fimText = OneDecimal(fIm);
    g_fWorstLevel = 0.0f;
    if (CommSendPoint > 0)
        fim[CommSendPoint - 1] = fIm;  // the last queued command carries the run's IM frequency
    g_fWorstFreq = fIm;
    g_nRunTickMs = 0;  // no run's readings are held any more
    tone2SetTimes = RunRules::StartTickPeriod(g_nTwoToneTimeMs, g_nPlotWidth,
                                              g_nReceiverPort == RECEIVER_INTERNAL, RealReceiveTime);
    view.ReloadCurves();
}

void BuildImTables(CKesmarFormView& view, int band)
{
    switch (g_nMeasMode) {
    case MEAS_SPECTRUM:
        BuildSpectrumTables(view, band);
        break;
    case MEAS_SWEEP:
        BuildSweepTables(view, band);
        break;
    case MEAS_FIXED:
        BuildFixedTables(view, band);
        break;
    default:
        break;
    }
}

// Steps 5 to 11 of the set-up; false when a tone power ended it.
bool SetUpBand(CKesmarFormView& view, int band, int imType)
{
    const QString word = BandFileWord(band);
    if (band == BAND_TDA)
        LoadTdaTones(view);
    else
        LoadBuiltInPlan(band, imType);
    ReadTonePowers(word);
    // A start may have restored dBc. Where the new reference would carry the limit outside its
    // bounds the reference stays as it was, and a run's start refuses until the limit changes.
    view.TakeDbcReferenceOfTones();
    const int order = ImOrderOf(imType);
    if (order != 0) {
        g_nImCoefF1 = imType + 1;
        g_nImCoefF2 = imType;
        // TD-SCDMA-A's IM3 tones are its fixed pair; it has no IM3 setup file.
        if (!(band == BAND_TDA && order == 3))
            ApplyImSetupFile(band, order);
    }
    if (FirmVersion > kRecutAbove)
        PushCommand(Protocol::kRecut);
    return QueueTonePower(strpow1, view.m_power1_compensation, "f1", Protocol::kPowerA) &&
           QueueTonePower(strpow2, view.m_power2_compensation, "f2", Protocol::kPowerB);
}

}  // namespace

float CKesmarFormView::DbcReferenceOfTones()
{
    return static_cast<float>(LeadingInt(strpow1.toLatin1())) / 10.0f - g_PathLoss;
}

bool CKesmarFormView::TakeDbcReferenceOfTones()
{
    if (g_DbcMode != 1)
        return true;
    const float reference = DbcReferenceOfTones();
    if (!AlarmLimitStorable(DbcLimitAfterReference(reference)))
        return false;
    ShiftAlarmLevel(ChangeDbcReference(reference));
    return true;
}

void CKesmarFormView::ShowToneReadouts()
{
    if (RunShown())
        return;  // a run shows its own tones as it steps
    FrameSeam* frame = Frame();
    const int band = frame ? frame->Choice().m_bandIndex : BAND_NONE;
    int m = g_nImCoefF1;
    int n = g_nImCoefF2;
    if (g_bInterBand) {
        const InterBandOrder order = InterBandOrderOfFlags();
        m = order.m;
        n = order.n;
    }
    const bool fixed = g_nMeasMode == MEAS_FIXED;
    const float f1 = fixed ? fix_f1 : g_fSweepStartF1;
    const float f2 = fixed ? g_fFixF2 : swpfixf2;
    m_f1Text = OneDecimal(f1);
    m_f2Text = OneDecimal(f2);
    if (g_nMeasMode == MEAS_SPECTRUM)
        m_fimText = OneDecimal(RunRules::IsReversedBand(band) ? 2.0f * swpfixf2 - g_fSweepStopF1 : 2.0f * f1 - f2);
    else
        m_fimText = OneDecimal(RunRules::ImFrequency(f1, f2, m, n, band));
    UpdateData(false);
}

void CKesmarFormView::HardBandInit()
{
    FrameSeam* frame = Frame();
    if (!frame) {
        // Asked once: the set-up starts over when the window is back, else the pass ends.
        AfxMessageBox(QString::fromUtf8(kNoMainWindow));
        frame = Frame();
        if (!frame)
            return;
    }
    const int band = frame->Choice().m_bandIndex;
    SetCalibrationDeltas(*this);
    // The inter-band test sweeps the receive band's grid at the step its dialog set; a band
    // or mode change while it is on takes that step.
    if (!g_bInterBand)
        step = kPlanStepMhz;
    else if (g_fInterBandStep > 0.0f)
        step = g_fInterBandStep;
    const BandSetupRow* row = FindBandSetup(band);
    if (!row)
        return;
    WriteBandValues(*this, *row);
    if (!SetUpBand(*this, band, frame->Choice().m_imType))
        return;
    g_nResultStatus = RESULT_NONE;
    m_resultText.clear();
    m_consoleReply.clear();
    g_nShowSweepGroup = 0;
    BuildImTables(*this, band);
    g_byCalTable[kLineLossByte] = static_cast<unsigned char>(static_cast<int>(g_PathLoss * 10.0f));
    UpdateData(false);
    ++g_init;
    DoInitPA();
}
