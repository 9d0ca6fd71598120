// The batch reports over the loaded files (timers 22 and 26) and what the report picture
// reads of the view.
#include <QFile>
#include <QImage>
#include <QPainter>

#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/FrameSeam.h"
#include "common/RunResults.h"
#include "common/TraceOut.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormControlIds.h"
#include "measure/PanelState.h"
#include "measure/TimerId.h"
#include "platform/MessageBoxes.h"
#include "results/ReportFiles.h"

namespace {

constexpr const char* kOpenError = "打开文件错误";
// Timer 15 ticks every 300 ms; a file without a worst point shows its read-outs as they are
// after about six seconds.
constexpr int kShowValuesMaxTicks = 20;  // as FileStrip.cpp waits

constexpr int kFreqUnitIds[3] = {IDC_MARKER1_MHZ, IDC_MARKER2_MHZ, IDC_MARKER3_MHZ};
constexpr int kLevelUnitIds[3] = {IDC_MARKER1_DBM, IDC_MARKER2_DBM, IDC_MARKER3_DBM};

QString EntryAt(int index)
{
    return index >= 0 && index < kLoadedFileCount ? g_strLoadedFiles[index] : QString();
}


}  // namespace

ReportViewTexts CKesmarFormView::ReportView() const
{
    ReportViewTexts t;
    t.dutSerial = m_dutSerial;
    t.alarmLevel = AlarmLevel();
    t.alarmUnit = ControlCaption(IDC_ALARM_UNIT);
    for (int m = 0; m < 3; ++m) {
        t.markerFreq[m] = m_markerFreq[m];
        t.markerLevel[m] = m_markerLevel[m];
        t.markerFreqUnit[m] = ControlCaption(kFreqUnitIds[m]);
        t.markerLevelUnit[m] = ControlCaption(kLevelUnitIds[m]);
    }
    t.worstFreq = m_worstFreqText;
    t.worstLevel = m_worstLevelText;
    return t;
}

void CKesmarFormView::PrepareReportView()
{
    if (g_bShowingFile != 0)
        (void)FinishShownLoad();
}

bool CKesmarFormView::BatchReportRunning() const
{
    return m_timers.IsRunning(TimerId::SaveJpgTimer) || m_timers.IsRunning(TimerId::SavePdfTimer);
}

bool CKesmarFormView::FinishShownLoad()
{
    if (!(g_fWorstLevel < 0.0f)) {
        // The curve control finds the worst point when it draws the loaded curve.
        m_graph.LoadSweepIntoCurves();
        (void)m_graph.CurvePicture();
    }
    if (m_timers.IsRunning(TimerId::ShowValuesTimer)) {
        m_showValuesTicks = kShowValuesMaxTicks;
        OnShowValuesTimer();
    }
    RefreshShownMarkers();
    return g_fWorstLevel < 0.0f;
}

void CKesmarFormView::RefreshShownMarkers()
{
    // What the panel's refresh timer would show after a few ticks: the marker positions and the
    // groups' worst points of this file, the curve drawn at those positions (its drawing finds
    // the levels under the markers), then the texts taken from that drawing.
    g_nMarkerRefresh = kMarkerRefreshNow;
    RefreshMarkers();
    (void)m_graph.CurvePicture();
    g_nMarkerRefresh = kMarkerRefreshNow;
    RefreshMarkers();
}

void CKesmarFormView::RestartShowValuesWait()
{
    m_timers.KillTimer(TimerId::ShowValuesTimer);
    m_showValuesTicks = 0;
}

namespace {

struct BatchKind {
    int timerId;
    const char* extension;
    bool pdf;
};
constexpr BatchKind kJpgBatch{TimerId::SaveJpgTimer, ".jpg", false};
constexpr BatchKind kPdfBatch{TimerId::SavePdfTimer, ".pdf", true};

bool g_bInBatchStep = false;

// The end of a batch, normal or after an error: the position is reset and the file that was
// selected in the strip is shown again.
void EndBatch(CKesmarFormView& view, const BatchKind& kind)
{
    view.Timers().KillTimer(kind.timerId);
    g_nBatchIndex = 0;
    g_bBatchLoadNext = 1;
    const QString selected = EntryAt(g_nStripTop + g_nStripSelected);
    if (FrameSeam* frame = Frame(); frame && !selected.isEmpty())
        frame->ShowSavedResult(LoadedEntryPath(FolderOfPath(LastLoadPath), selected));
}

// A file that cannot be read, or holds no values, gets no report (a report of it would
// carry what the view showed before); the operator is told which, and the batch goes on with
// the next file.
void SkipBatchFile(BatchSkip why, const QString& path)
{
    ++g_nBatchIndex;
    g_bBatchLoadNext = 1;
    TellBatchSkip(why, path);
}

void BatchStep(CKesmarFormView& view, const BatchKind& kind)
{
    ReentryGuard guard(g_bInBatchStep);
    if (!guard)
        return;  // a question of the step is open; its own loop delivers this tick
    const QString entry = EntryAt(g_nBatchIndex);
    const QString loaded = LoadedEntryPath(FolderOfPath(LastLoadPath), entry);
    if (g_bBatchLoadNext) {
        if (entry.isEmpty()) {
            EndBatch(view, kind);
            return;
        }
        g_bBatchLoadNext = 0;
        FrameSeam* frame = Frame();
        if (frame && !frame->ShowSavedResult(loaded))
            SkipBatchFile(BatchSkip::Unreadable, loaded);
        return;
    }
    if (!view.FinishShownLoad()) {
        SkipBatchFile(BatchSkip::NoValues, loaded);
        return;
    }
    g_bBatchLoadNext = 1;
    const QString folder = kind.pdf ? g_strLastPdfPath : FolderOfPath(g_strLastJpgPath);
    const QString path = ReportNameOf(folder, entry, QString::fromLatin1(kind.extension));
    ++g_nBatchIndex;
    if (!BatchMayWrite(&view, path, g_strBatchChosenPath, g_bBatchChosenWritten))
        return;  // this file is left as it is; the batch goes on with the next one
    if (!kind.pdf) {
        if (!WriteJpgReport(view.m_graph, path))
            EndBatch(view, kind);
        return;
    }
    const PdfOutcome outcome = WritePdfReportPage(view.m_graph, path);
    if (outcome.result == PdfResult::Written)
        return;
    view.Timers().KillTimer(kind.timerId);
    if (outcome.result == PdfResult::CannotWrite) {
        TraceOut("pdf batch %s: %s", path.toLocal8Bit().constData(), outcome.detail.toLocal8Bit().constData());
        AfxMessageBox(QString::fromUtf8(kOpenError) + QStringLiteral("\n\n") + path);
    } else if (outcome.result == PdfResult::LibraryError) {
        TellSaveFailed(path, outcome.detail);
    }
    EndBatch(view, kind);
}

}  // namespace

void CKesmarFormView::OnSaveJpgTimer() { BatchStep(*this, kJpgBatch); }

void CKesmarFormView::OnSavePdfTimer() { BatchStep(*this, kPdfBatch); }
