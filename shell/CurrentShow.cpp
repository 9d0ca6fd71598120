// Showing a saved result file in the view as if it had just been measured.
#include "shell/CMainFrame.h"

#include <QWidget>

#include <algorithm>

#include "common/AlarmLimitFile.h"
#include "common/CodePage.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/InstrumentIdentity.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/TextLookup.h"
#include "common/TraceOut.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunSteps.h"
#include "measure/RunValues.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "results/CommentText.h"
#include "results/LegacyResult.h"
#include "results/LoadBandTable.h"
#include "results/CurveTexts.h"
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "shell/ConfigGuards.h"
#include "shell/ShownResult.h"

namespace {

constexpr const char* kFixedModeText = "点频模式";
constexpr const char* kSweepModeText = "扫频模式";
constexpr int kShowValuesPeriodMs = 300;
constexpr int kMarkerRefreshAsked = 10;
constexpr int kStripEditIds[] = {IDC_FILE1, IDC_FILE2, IDC_FILE3, IDC_FILE4,
                                 IDC_FILE5, IDC_FILE6, IDC_FILE7};

QString Text(const QByteArray& bytes) { return FromCodePage(bytes); }

// A parsed list into a run array, never past the array's end.
template <typename T>
void CopyInto(const QList<T>& from, T* to, qsizetype capacity)
{
    std::copy_n(from.begin(), std::min(from.size(), capacity), to);
}

void ResetForShow(CKesmarFormView& view)
{
    // The serial of a file shown before is that file's: it does not stay for this one, nor
    // does its line stay on the panel, empty (a file that shows a serial brings it back).
    if (g_bShowingFile != 0) {
        view.m_dutSerial.clear();
        ShowSerialField(view, false);
        g_bShowingFile = 0;
    }
    ClearMarkerTexts();
    for (int id : kStripEditIds)
        if (QWidget* edit = view.Control(id))
            edit->update();
    finish_swp_tms = 0;
    g_fDownMax = g_fUpMax = 0.0f;
    g_nDownMaxPos = g_nUpMaxPos = 0;
    g_fWorstFreq = g_fWorstLevel = 0.0f;  // the read-outs wait for the file's own worst point
    g_nFixedTickMs = 0;
    g_nRunTickMs = 0;  // the file's own times replace the run's
    g_nRunTwoToneMs = 0;
    g_shownTones.reset();
    // Nothing shown may stay from the result before, once the new file is to be shown: the
    // worst point's read-outs, the header's values, the verdict stamp, the wait for values.
    view.m_worstFreqText.clear();
    view.m_worstLevelText.clear();
    view.m_resultText.clear();
    view.m_fimText.clear();
    ClearReportValues();
    g_nResultStatus = RESULT_NONE;
    ClearLostReadings();  // what the last run lost is no part of the file
    RunValues::ForgetEarlierRuns();  // nor are the runs of a series before it
    view.RestartShowValuesWait();
    ClearSweepTables();
    view.UpdateData(false);
    view.m_graph.update();
}

QString FileNameNote(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString shown = path.mid(cut + 1);
    if (!path.contains(QLatin1String(".dat")) && !path.contains(QLatin1String(".DAT")))
        shown += kNotFromDatNote;
    return shown;
}

}  // namespace

bool ShowingNoDatFile() { return g_strWorstValue.endsWith(kNotFromDatNote); }

namespace {

// ---- the legacy layout ----

void ShowLegacyResult(CKesmarFormView& view, const LegacyResult& legacy)
{
    CopyInto(legacy.fimStd, fimStd, kSweepPoints);
    CopyInto(legacy.upSlots, fimSWeepStdPoint, kSweepPoints);
    CopyInto(legacy.upLevels, StoreData, kStoreDataSize);
    CopyInto(legacy.downLevels, g_fStoreDataDown, kSweepPoints);
    if (g_DbcMode == 1) {  // the legacy layout holds dBm
        g_DbcMode = 0;
        ShowUnitLabels(view, false);
        // The limit in force goes to dBm with the one shown: the file is judged on it, and so
        // are the runs after it.
        view.ShiftAlarmLevel(g_DbcReference);
        g_AlarmLimit += g_DbcReference;
        ShiftViewReadouts(view, g_DbcReference);
    }
    if (legacy.sweep) {
        if (const auto scale = LegacySweepScaleOf(legacy, g_nImCoefF1, g_nPlotWidth)) {
            step = scale->step;
            fimSize = scale->fimSize;
        }
    } else {
        g_nTwoToneTimeMs = LegacyTwoToneTimeMs(legacy);
        std::fill(fimSWeepStdPoint, fimSWeepStdPoint + 2 * kSweepPoints, -1);
        std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
        fimSize = 0.0f;
    }
    view.m_graph.update();
}

// ---- the result text ----

void ShowDutSerialAndComment(CKesmarFormView& view, const LoadedResult& r)
{
    if (r.dutSerial) {
        view.m_dutSerial = Text(*r.dutSerial);
        ShowSerialField(view, !view.m_dutSerial.isEmpty());
    }
    // The comment goes where the comments dialog and the next save find it.
    g_strComment = Text(r.comment);
    WriteCommentsFile(kCommentsFileName, g_strComment);
}

// The limit in the file's unit against the reference it is shown with: the file's own, else
// the limit shown before at its dBm value.
void ShowLimit(CKesmarFormView& view, const LoadedResult& r, float reference)
{
    if (r.dbcFile)
        g_AlarmLimit += (g_DbcMode == 1 ? g_DbcReference : 0.0f) - reference;
    else if (g_DbcMode == 1)
        g_AlarmLimit += g_DbcReference;
    if (r.limit) {
        g_AlarmLimit = *r.limit;
        const double dbm = double(*r.limit) + (r.dbcFile ? double(reference) : 0.0);
        kAlarmUpFile.write(CFormatBytes("%.1f", dbm));
    }
    g_AlarmLimitCopy = g_AlarmLimit;
    g_SettingsChanged = 1;
    view.SetAlarmLevel(g_AlarmLimit);
}

void PutSweepTables(const LoadedResult& r)
{
    CopyInto(r.fimStd, fimStd, kSweepPoints);
    CopyInto(r.upSlots, fimSWeepStdPoint, kSweepPoints);
    CopyInto(r.downSlots, g_nSweepStdPointDown, kSweepPoints);
}

void ShowHeader(CMainFrame& frame, CKesmarFormView& view, const LoadedResult& r,
                const LoadedReportTexts& texts)
{
    SetReportLabels();
    if (frame.m_reflTrans == PORT_TRANSMISSION)
        g_strReport[14] = QStringLiteral("传输模式");
    else if (frame.m_reflTrans == PORT_REFLECTION)
        g_strReport[14] = QStringLiteral("反射模式");

    // The file's powers are shown, not stored: the band's power file keeps what its dialog
    // set (within its range checks).
    strpow1 = QString::fromStdString(FormatTenths5(r.power1));
    strpow2 = QString::fromStdString(FormatTenths5(r.power2));
    view.m_f2Text = Text(r.f2Text);
    view.m_f1Text = Text(r.f1Text);

    const LoadedBand band = RecognizeBand(r.f1, r.f2, frame.m_bandIndex);
    frame.ShowFileBand(band.bandIndex);
    view.m_Band_sel = QString::fromUtf8(band.label);
    g_strReport[12] = QString::fromUtf8(band.reportText);
    g_strReport[17] = texts.powers;

    g_strReport[13] = texts.imOrder;
    frame.m_imType = r.imType;
    view.m_imText = g_strReport[13];
    // The file's model and serial are the shown result's; the connected analyzer keeps its own.
    g_strShownModelCode = LoadedModelCode(r, view.m_devType);
    g_strShownDeviceSN = Text(r.deviceSerial);
    g_strReport[12] += QLatin1Char('/') + g_strModelDesc + QLatin1Char('/') + g_strShownDeviceSN;
    TraceOut("current:12 = %s", g_strReport[12].toLocal8Bit().constData());
}

void ShowMode(CKesmarFormView& view, const LoadedResult& r, const LoadedReportTexts& texts)
{
    g_strReport[18] = texts.frequencies;
    g_strReport[19] = texts.starts;
    g_strReport[20] = texts.stops;
    if (r.fixedMode) {
        CopyInto(r.upLevels, StoreData, kStoreDataSize);
        view.m_worstFreqText = QString::fromStdString(CFormat("%.1f", double(r.fixedFim)));
        g_nMeasMode = MEAS_FIXED;
        view.m_modeText = QString::fromUtf8(kFixedModeText);
        g_strReport[15] = view.m_modeText;
        g_nTwoToneTimeMs = LoadedTwoToneTimeMs(r);
        g_nFixedTickMs = LoadedFixedTickMs(r);
        g_nRunTwoToneMs = g_nTwoToneTimeMs;  // held with the file's readings, as a run's is
        return;
    }
    g_nMeasMode = MEAS_SWEEP;
    view.m_modeText = QString::fromUtf8(kSweepModeText);
    g_strReport[15] = view.m_modeText;
    CopyInto(r.upLevels, StoreData, kSweepPoints);
    CopyInto(r.downLevels, g_fStoreDataDown, kSweepPoints);
}

// The reference the shown file stands against: a dBc file's levels are relative to the tone-1
// power it was measured at, which it holds itself (the band's power file may have been set
// since for the next run); a dBm file leaves the reference in force.
float ShownReference(const LoadedResult& r)
{
    return r.dbcFile ? DbcReferenceOfFilePowers(r.power1, r.power2) : g_DbcReference;
}

// The display takes the file's unit; dBc levels are held as dBm (level plus reference).
void ShowUnit(CKesmarFormView& view, const LoadedResult& r, float reference)
{
    if (r.dbcFile) {
        g_DbcReference = reference;
        if (g_DbcMode == 0) {
            g_DbcMode = 1;
            ShowUnitLabels(view, true);
            ShiftViewReadouts(view, -g_DbcReference);
        }
        for (float& level : StoreData)
            if (level < 0.0f)
                level += g_DbcReference;
    } else if (g_DbcMode == 1) {
        g_DbcMode = 0;
        ShowUnitLabels(view, false);
        ShiftViewReadouts(view, g_DbcReference);
    }
}

void ShowSweepScale(const LoadedResult& r)
{
    if (r.fixedMode) {
        fimSize = 0.0f;
        return;
    }
    const std::optional<LoadedScale> scale = LoadedSweepScale(r, g_nPlotWidth);
    if (scale) {
        step = scale->step;
        fimSize = scale->fimSize;
    } else {
        fimSize = 1.0f;  // no step to scale by: one pixel per point, still drawn as a sweep
    }
}

void ShowResultText(CMainFrame& frame, CKesmarFormView& view, const LoadedResult& r)
{
    const LoadedReportTexts texts = ReportTextsOf(r);
    const float reference = ShownReference(r);
    // Saved again, the file names its own tones (the header's first tone pair is the fixed or
    // the held pair).
    const auto number = [](const QByteArray& token) { return static_cast<float>(token.toDouble()); };
    g_shownTones = ShownTones{r.f1, r.f2, number(r.f1StartText), number(r.f1StopText),
                              number(r.f2StartText), number(r.f2StopText), r.f1, r.f2,
                              r.power1, r.power2};
    ShowDutSerialAndComment(view, r);
    ShowLimit(view, r, reference);
    PutSweepTables(r);
    ShowHeader(frame, view, r, texts);
    ShowMode(view, r, texts);
    g_bShowingFile = 1;
    g_strReport[22] = texts.date;
    ShowUnit(view, r, reference);
    ShowSweepScale(r);
    view.UpdateData(false);

    view.m_graph.StartRefreshTimer();
    view.Timers().SetTimer(TimerId::ShowValuesTimer, kShowValuesPeriodMs);
    view.m_graph.update();
    g_nMarkerRefresh = kMarkerRefreshAsked;
}

// Refused before anything is shown, cleared or written: the result shown before (a run's or a
// file's, with its plan, its verdict or its reason) stays as it was, and so do the operator's
// alarm limit and comment.
// The file reads whole: what was shown before goes, and the curve names the file.
void BeginShow(CKesmarFormView& view, const QString& path)
{
    view.LetReadBackCurveGo();  // the file's curve is judged and drawn on the operator's axis
    ResetForShow(view);
    g_strWorstValue = FileNameNote(path);
}

bool Refuse(const QString& why)
{
    AfxMessageBox(why);
    return false;
}

}  // namespace

bool CMainFrame::CurrentShow(QString path)
{
    TraceOut("....MainFrame().CurrentShow()....%s..", path.toLocal8Bit().constData());
    CKesmarFormView* view = GetActiveView();
    if (!view)
        return false;
    if (ConfigGuards::RefuseWhileRunning(*view))
        return false;  // the run keeps its curve and its count, whoever asked for the file
    if (path.isEmpty()) {
        ResetForShow(*view);
        return false;
    }
    QString error;
    std::optional<qsizetype> upPoints;
    const QByteArray text = ReadResultContent(path, &error, &upPoints);
    if (text.isEmpty())  // a file gone or empty, a workbook without the result sheet
        return Refuse(error.isEmpty() ? LookUpText("无法读取 %1：文件中没有结果").arg(path) : error);
    if (text.front() != 'f') {
        const LegacyResult legacy = ParseLegacyResult(text);
        if (const std::optional<QString> refusal = LegacyRefusal(legacy, path))
            return Refuse(*refusal);
        BeginShow(*view, path);
        ShowLegacyResult(*view, legacy);
        RunSteps::ApplyShownFileVerdict();
        return true;
    }
    const LoadedResult r = ParseResultText(text, upPoints);
    if (const std::optional<QString> refusal = LoadRefusal(r, path))
        return Refuse(*refusal);
    BeginShow(*view, path);
    ShowResultText(*this, *view, r);
    if (r.lostReadings)
        MarkShownResultUnjudged(*r.lostReadings, RunBreakOfWord(r.runBreak));  // saved by a run that may not pass
    RunSteps::ApplyShownFileVerdict();
    return true;
}
