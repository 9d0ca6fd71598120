// Saving the result the view holds: the run just ended, or a loaded result file being shown.
#include "shell/CMainFrame.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <span>
#include <vector>

#include "common/AutoSave.h"
#include "common/CodePage.h"
#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunValues.h"
#include "platform/MessageBoxes.h"
#include "results/CommentText.h"
#include "results/CommentsFile.h"
#include "results/ReportFiles.h"
#include "results/ResultFiles.h"
#include "results/ResultPoints.h"
#include "results/SaveBandTable.h"
#include "results/SaveMessages.h"
#include "results/SaveTargets.h"

namespace {

constexpr const char* kSaveCaption = "保存数据文件";
constexpr const char* kOverwriteQuestion = "文件已存在，是否覆盖？";
constexpr const char* kUnsupportedSelection = "Does not support the current selection!";
// A sweep spreadsheet needs one of the two sweep layouts; without one nothing is written,
// and the operator is told so, with the ways to a layout.
constexpr const char* kNoSweepLayout =
    "扫频结果没有保存：没有选择 xls 模板。\n"
    "请在“自动存储”中选择“xls(上下扫频分开模板)”或“xls(扫频明细模板)”，"
    "或用“保存xls文件”命令保存。";
constexpr int kDeviceSerialChars = 5;
constexpr int kLongDeviceSerialChars = 11;  // the analyzer's own serial text at most

// The file layouts know a serial of 5 characters and one of 11, and a loader finds the
// points by those two only: the file's field pads any other length to the next of them, so
// that every saved file loads again. The analyzer's serial itself (shown in the reports) is
// only padded to its 5 characters, so saving again never changes it.
QString SerialField(const QString& serial)
{
    const int width = serial.size() <= kDeviceSerialChars ? kDeviceSerialChars : kLongDeviceSerialChars;
    return serial.rightJustified(width, QLatin1Char('0'), true);
}
constexpr int kReportDateSlot = 22;
// A result is written as text (".txt", ".dat") or as a workbook (".xls").
constexpr SaveExtensions kResultExtensions = {"txt", "dat", "xls"};
constexpr int kReportImSlot = 13;

// The comment of the comments file, when the file holds anything.
void TakeCommentFromFile()
{
    const std::optional<QByteArray> text = ReadCommentsFile(kCommentsFileName);
    if (text && !text->isEmpty())
        g_strComment = FromCodePage(CommentOfCommentsFile(*text));
}

// A result without built-in frequencies (no band row, or an order such as the inter-band
// product that the table lacks) shows the frequencies the run used, or its file holds: never
// those a dialog has set up since for the next run.
HeaderFrequencies RunFrequencies()
{
    HeaderFrequencies f{};
    if (g_shownTones) {
        const ShownTones& t = *g_shownTones;
        f[kFixF1] = t.fixF1;
        f[kFixF2] = t.fixF2;
        f[kStartF1] = t.startF1;
        f[kStopF1] = t.stopF1;
        f[kStartF2] = t.startF2;
        f[kStopF2] = t.stopF2;
        f[kHeldF1] = t.heldF1;
        f[kHeldF2] = t.heldF2;
        return f;
    }
    f[kFixF1] = fix_f1;
    f[kFixF2] = g_fFixF2;
    f[kStartF1] = g_fSweepStartF1;
    f[kStopF1] = g_fSweepStopF1;
    f[kStartF2] = g_fSweepStartF2;
    f[kStopF2] = g_fSweepStopF2;
    f[kHeldF1] = g_fSwpFixF1;
    f[kHeldF2] = swpfixf2;
    return f;
}

// The date written: the clock's, or that of the shown file ("2015-11-20 14:05" in report
// slot 22), so that saving a loaded file again keeps its date.
ResultDate SaveDate()
{
    ResultDate date;
    if (g_bShowingFile == 0) {
        const QDateTime now = QDateTime::currentDateTime();
        date = {now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                now.time().minute(), false};
        return date;
    }
    const QString shown = QString(g_strReport[kReportDateSlot]).remove(QLatin1Char('-'));
    const auto field = [&](int at, int length) { return shown.mid(at, length).toInt(); };
    date = {field(0, 4), field(4, 2), field(6, 2), field(9, 2), field(12, 2), true};
    return date;
}

// The order of a result whose band table has none (the inter-band orders): a shown file's is
// that of its own IM line ("IM2", "频带间 IM4"); a run's is that of its coefficients, where
// IM2 is 1·f1 − (−1)·f2.
int OrderWithoutBandRow()
{
    if (g_bShowingFile != 0) {
        const QString line = g_strReport[kReportImSlot];
        const qsizetype at = line.lastIndexOf(QLatin1String("IM"));
        return at < 0 ? 0 : line.mid(at + 2).toInt();
    }
    return std::abs(g_nImCoefF1) + std::abs(g_nImCoefF2);
}

// The values saved: a shown file's own; of a run, slot by slot the highest of every sweep
// of it and of the earlier runs of a data-replace series, so the file fails as the run did.
std::vector<float> SavedValues(const CKesmarFormView& view)
{
    if (g_bShowingFile != 0)
        return std::vector<float>(std::begin(StoreData), std::end(StoreData));
    return RunValues::HighestPerSlot(view.m_graph.Store());
}

void PutPoints(ResultData& data, const CKesmarFormView& view)
{
    const bool dbc = g_DbcMode == 1;
    const std::vector<float> values = SavedValues(view);
    if (!data.sweep) {
        tone2SetTimes = RunTickMs(tone2SetTimes, g_nReceiverPort, RealReceiveTime, g_nFixedTickMs);
        data.up = FixedResultPoints(std::span<const float>(values.data(), kStoreDataSize),
                                    HeldTwoToneTimeMs(), tone2SetTimes, dbc, g_DbcReference);
        return;
    }
    const std::span<const float> axis(fimStd, kSweepPoints);
    data.up = SweepResultPoints(std::span<const float>(values.data(), kSweepPoints),
                                std::span<const int>(fimSWeepStdPoint, kSweepPoints), axis, dbc,
                                g_DbcReference);
    data.down = SweepResultPoints(std::span<const float>(values.data() + kSweepPoints, kSweepPoints),
                                  std::span<const int>(g_nSweepStdPointDown, kSweepPoints), axis,
                                  dbc, g_DbcReference);
}

ResultData ResultOfView(const CMainFrame& frame, const CKesmarFormView& view)
{
    const SaveHeader header = ReadSaveHeader(frame.m_bandIndex, frame.m_imType, g_hwVariant);
    ResultData data;
    data.sweep = g_nMeasMode != MEAS_FIXED;
    // The header names what the result was measured at: the tones and powers its run took or
    // its file holds, not what the band's setup files say for the next run. Only a result
    // that took none (nothing run or loaded since the band was chosen) has the files' values.
    if (g_shownTones) {
        ApplyHeaderFrequencies(data, RunFrequencies());
        data.power1 = g_shownTones->power1 - ShownPathLoss();
        data.power2 = g_shownTones->power2 - ShownPathLoss();
    } else {
        ApplyHeaderFrequencies(data, header.frequencies.value_or(RunFrequencies()));
        data.power1 = header.power1 - ShownPathLoss();
        data.power2 = header.power2 - ShownPathLoss();
    }
    data.imOrder = header.imOrder != 0 ? header.imOrder : OrderWithoutBandRow();
    data.dbc = g_DbcMode == 1;
    // A shown file names the analyzer it was measured with, not the one connected now.
    data.model = ToCodePage(g_bShowingFile == 0 ? view.m_revdatastr_name : g_strShownModelCode);
    data.modelCode = g_bShowingFile == 0 ? view.m_devType : g_strShownModelCode;
    if (g_bShowingFile == 0) {
        DeviceSN = DeviceSN.rightJustified(kDeviceSerialChars, QLatin1Char('0'));
        data.deviceSerial = ToCodePage(SerialField(DeviceSN));
    } else {
        data.deviceSerial = ToCodePage(SerialField(g_strShownDeviceSN));
    }
    data.date = SaveDate();
    PutPoints(data, view);
    data.limit = view.AlarmLevel();
    data.lostReadings = LostReadingsToSave();
    data.runBreak = RunBreakWord(g_nRunBreak);
    data.dutSerial = ToCodePage(view.m_dutSerial);
    data.comment = ToCodePage(g_strComment);
    data.step = step;
    return data;
}

}  // namespace

bool CMainFrame::isFileExist(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

SaveOutcome CMainFrame::DataSave(const QString& path, const std::function<void()>& beforeAsking)
{
    bool asked = false;
    if (isFileExist(path) && SaveTargetRefusal(path, kResultExtensions).isEmpty()) {
        if (beforeAsking)
            beforeAsking();
        asked = true;
        const QString question = QString::fromUtf8(kOverwriteQuestion) + QStringLiteral("\n\n") + path;
        if (MessageBoxWithCaption(this, question, QString::fromUtf8(kSaveCaption), MB_YESNO) != IDYES)
            return SaveOutcome::Declined;
    }
    const bool written = WriteResultFile(path, asked ? std::function<void()>() : beforeAsking);
    return written ? SaveOutcome::Written : SaveOutcome::Failed;
}

bool CMainFrame::WriteResultFile(const QString& path, const std::function<void()>& beforeAsking)
{
    const auto tell = [&beforeAsking](const QString& text) {
        if (beforeAsking)
            beforeAsking();
        TellSaveProblem(text);
    };
    const CKesmarFormView* view = GetActiveView();
    if (!view)
        return false;
    if (const QString refusal = SaveTargetRefusal(path, kResultExtensions); !refusal.isEmpty()) {
        tell(refusal);
        return false;
    }
    TakeCommentFromFile();
    if (!SaveSupportsSelection(m_bandIndex, m_imType)) {
        tell(QString::fromLatin1(kUnsupportedSelection));
        return false;
    }
    if (const std::optional<float> bandStep = SaveSweepStep(m_bandIndex, m_imType))
        step = *bandStep;
    const ResultData data = ResultOfView(*this, *view);

    const ResultFileKind kind = ResultFileKindOf(path);
    const SheetLayout layout =
        kind.text ? SheetLayout::None
                  : ChooseSheetLayout(g_nMeasMode, g_bXlsSplitWritten != 0, g_bAutoSaveXlsSplit != 0,
                                      g_bXlsSplitRequest != 0, g_bAutoSaveXlsDetail != 0);
    if (!kind.text && layout == SheetLayout::None) {
        // A sweep with no sweep layout asked for is not written; a file of that name stays as
        // it was, and the operator is told that this result is not in it.
        tell(QString::fromUtf8(kNoSweepLayout) + QStringLiteral("\n\n") + path);
        return false;
    }
    // Every write goes to a new file that replaces the old one only when complete, so a
    // failed save leaves the previous file whole; the failure is always reported.
    QString reason;
    const bool saved = SaveResultFile(path, data, layout, &reason);
    if (layout == SheetLayout::Split) {
        g_bXlsSplitRequest = 0;
        g_bXlsSplitWritten = 1;
    }
    if (!saved)
    {
        if (beforeAsking)
            beforeAsking();
        TellSaveFailed(path, reason);
    }
    return saved;
}
