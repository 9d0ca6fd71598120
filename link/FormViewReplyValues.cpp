// The reply parser's groups 2 and 3: settings status, the analyzer's errors, the band path,
// levels and detector readings.
#include <QString>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FrameSeam.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PanelTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "common/TraceOut.h"
#include "link/BandPathTable.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "link/ReplyDispatch.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunRules.h"

namespace {


bool Has(const CKesmarFormView& view, const char* text)
{
    return view.m_revdatastr.contains(QLatin1String(text));
}

QString OneDecimal(double value) { return QString::fromLatin1(CFormatBytes("%.1f", value)); }

// The run's values go with its axis, and so do the stored sweeps and the earlier runs of a
// data-replace series: kept, they were shown and saved at no frequency.
void ClearRunArrays(CKesmarFormView& view)
{
    std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
    std::fill(std::begin(fimSWeepStdPoint), std::end(fimSWeepStdPoint), 0);
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
    view.ClearStoredCurves();
}

void HandleSettingsStatus(CKesmarFormView& view)
{
    if (g_nInitialization < 1) {
        LinkView::ShowGreenLamp(view);
        g_nInitialization = 1;
    }
    if (const std::optional<std::uint8_t> status = Protocol::StatusFromReply(view.m_revdatastr.toLatin1()))
        g_bySstStatus = *status;
    view.m_revdatastr.clear();
    if (g_bResetOnSst && !view.m_Band_sel.isEmpty()) {
        CommPendCt = 0;
        ClearCommandQueueKeepingStops();  // an exit's tones-off still go out
        ClearRunArrays(view);
        g_nResultStatus = RESULT_NONE;
        g_bResetOnSst = 0;
    }
    view.ArmSettingCheck();
}

void HandleBandPath(CKesmarFormView& view, int path)
{
    const std::optional<BandPathChoice> choice =
        BandForPath(path, view.m_devType, FirmVersion, g_bPcsPathIsAws != 0);
    // The echo of the path in force confirms the band it stands for: some bands share a path
    // with another of the model's (TETRA 390 and DCS on a QX-1300), and the one chosen is the
    // one whose plan and powers are in force, through every later run start's echo and the
    // start-up dialogue of the same analyzer, which shows it again.
    const bool confirms = choice && g_nAnalyzerBand != BAND_NONE && g_strAnalyzerBandModel == view.m_devType &&
                          g_strSabCommand == Protocol::BandPathCommand(path);
    if (choice) {
        FrameSeam* frame = Frame();
        const int band = confirms ? g_nAnalyzerBand : choice->band;
        g_nAnalyzerBand = band;
        g_strAnalyzerBandModel = view.m_devType;
        if (frame && (!confirms || frame->Choice().m_bandIndex != band || frame->Choice().m_bandOfShownFile))
            frame->Choice().SelectBand(band);
        view.m_Band_sel = BandText(band);
        if (!confirms && choice->setsCommand)
            g_strSabCommand = Protocol::BandPathCommand(path);
        if (!confirms && choice->im3Fixed)
            LinkView::ForceIm3Fixed(frame ? &frame->Choice() : nullptr, view);
        if (!confirms && choice->clearsReply)
            view.m_revdatastr.clear();
    }
    if (g_init == 2) {
        g_init = 3;
        view.DoInitPA();
    }
}

void StoreSweepValue(int code, float stored)
{
    // Filed by the records' rule, the same for the analyzer's values and an external receiver's.
    const float imFreq = fim[kInFlightFimSlot];
    const bool upPart = code == Protocol::Step::kSweepUpLevel || (g_bWithSpectrum && finish_swp_tms == 0);
    const int slot = SweepAxisEntry(imFreq) < 0 ? -1 : SweepValueSlot(imFreq, upPart);
    if (slot < 0) {
        // A reading with no place on the curve is not dropped unseen: the run cannot pass.
        TraceOut("reading at %.2f MHz has no point on the axis\n", double(imFreq));
        RecordLostReading();
        return;
    }
    StoreData[slot] = stored;
}

// False when the reply is no reading of the run: one more than its readings (a tick queued a
// query while the one before was answered late) would be judged and shown but saved nowhere,
// as every file holds the run's readings only.
bool StoreFixedValue(float stored)
{
    if (StoreDataPot >= RunRules::FixedValueTarget(g_nTwoToneTimeMs, tone2SetTimes, g_nReceiverPort)) {
        TraceOut("level beyond the run's %d readings dropped\n", StoreDataPot);
        return false;
    }
    if (StoreDataPot < 0 || StoreDataPot >= kStoreDataSize) {
        TraceOut("level dropped: %d values stored\n", StoreDataPot);
        RecordLostReading();
        return false;
    }
    StoreData[StoreDataPot++] = stored;
    return true;
}

void ShowLevel(CKesmarFormView& view, float stored)
{
    g_bNewData = 1;
    const float shown = g_DbcMode == 1 ? stored - g_DbcReference : stored;
    const QString text = OneDecimal(double(shown));
    if (!view.m_resultText.contains(QLatin1Char(' ')))
        view.m_resultText = text;
    if (IsNewWorstValue(text))
        g_strWorstValue = text;
}

void HandleLevel(CKesmarFormView& view)
{
    if (view.m_replyFlag != QLatin1String("0")) {
        // The marker is the character after the first "P"; a reply without one leaves it.
        const int p = view.m_revdatastr.indexOf(QLatin1Char('P'));
        if (p >= 0)
            view.m_replyFlag = view.m_revdatastr.mid(p + 1, 1);
        view.m_revdatastr.clear();
        return;
    }
    const std::optional<float> level = Protocol::LevelFromReply(view.m_revdatastr.toLatin1());
    if (!level) {
        TraceOut("garbled level refused: %s\n", view.m_revdatastr.toLatin1().constData());
        return;
    }
    LinkView::LevelArrived();
    if (LevelLostToRefusedTone())
        return;
    const float stored = StorableLevel(*level + g_fRunPathLoss + g_fRunRxLoss);
    const int code = tagSend[kInFlightCodeSlot];
    if (code == Protocol::Step::kFixedLevel) {
        if (!StoreFixedValue(stored))
            return;  // nothing of it is shown either
    } else if (code == Protocol::Step::kSweepUpLevel || code == Protocol::Step::kSweepDownLevel) {
        StoreSweepValue(code, stored);
    }
    ShowLevel(view, stored);
}

void HandleAdc(CKesmarFormView& view)
{
    const QByteArray reply = view.m_revdatastr.toLatin1();
    const QByteArray text = Protocol::AdcTextFromReply(reply);
    view.m_hwInitLog += QStringLiteral("\r\nADC") + QString::fromLatin1(text) + QStringLiteral("\r\n");
    LinkView::TakeDetectorReading(view, reply, text);
}

}  // namespace

namespace ReplyDispatch {

StatusResult StatusReplies(CKesmarFormView& view)
{
    const QByteArray reply = view.m_revdatastr.toLatin1();
    if (Has(view, "SST")) {
        HandleSettingsStatus(view);
    } else if (const int status = Protocol::ErrorReplyStatus(reply)) {
        g_nResultStatus = status;
        if (LinkView::DetectorReadingInFlight())
            LinkView::TakeDetectorReading(view, reply, {});  // the query refused: no reading
    } else if (Has(view, "M2T")) {
    } else if (Has(view, "RECUT")) {
        if (g_nInitialization < 1) {
            LinkView::ShowGreenLamp(view);
            g_nInitialization = 2;
        }
    } else if (Has(view, "SPWA")) {
        // Firmware up to 3.49 sends no "#RECUT1", so on it this echo comes before the first
        // status reply and would leave the analyzer ready behind an unlit lamp.
        if (g_nInitialization < 1)
            LinkView::ShowGreenLamp(view);
        g_nInitialization = 3;
    } else if (Has(view, "SPWB")) {
        return StatusResult::EndsDispatch;
    } else if (const std::optional<int> path = Protocol::BandPathFromReply(reply);
               path && *path >= 0 && *path <= kLastBandPath) {
        HandleBandPath(view, *path);
        return StatusResult::EndsDispatch;
    }
    return StatusResult::Other;
}

void ValueReplies(CKesmarFormView& view)
{
    if (Has(view, Protocol::kLevelUnit))
        HandleLevel(view);
    else if (Has(view, "ADC"))
        HandleAdc(view);
    // "SPA1", "SPB1", "SPA0", "SPB0" and everything else: nothing further.
}

}  // namespace ReplyDispatch
