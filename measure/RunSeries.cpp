#include "measure/RunSeries.h"

#include <QFileInfo>

#include "common/AutoSave.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/FrameSeam.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunRules.h"
#include "measure/RunSteps.h"

namespace RunSeries {
namespace {

bool RunsLeft() { return EndlessTimes > FinishedEndlessTimes; }

// The next run at once, or after the pause of the series when one is set.
void NextOrPause(CKesmarFormView& view, const SeriesMode& mode)
{
    if (!g_bPauseIdle)
        return;
    if (EndlessInterval != 0) {
        RunSteps::StartPause(view, mode.pacingTimer, mode.stopCommand);
        return;
    }
    if (g_bReplaceData) {
        view.StartMeasRepData();
    } else {
        g_bFirstRunOfSeries = 0;
        view.StartMeas();
    }
}

void EndlessNext(CKesmarFormView& view, const SeriesMode& mode)
{
    if (!g_bPauseIdle)
        return;  // the pause runs; timer 21 starts the next run
    if (!g_bReplaceData) {
        if (!g_bRunEndPending)
            return;
        g_bRunEndPending = 0;
        SaveNumberedFile(view, mode);
        g_bFirstRunOfSeries = 0;
    }
    NextOrPause(view, mode);
}

void CountedNext(CKesmarFormView& view, const SeriesMode& mode)
{
    if (!g_bRunEndPending)
        return;
    g_bRunEndPending = 0;
    ++FinishedEndlessTimes;
    if (!g_bReplaceData) {
        SaveNumberedFile(view, mode);
        g_bFirstRunOfSeries = 0;
    }
    if (RunsLeft())
        NextOrPause(view, mode);
}

}  // namespace

bool NextRunOfSeries(CKesmarFormView& view, const SeriesMode& mode)
{
    if (!tagEndless)
        return false;
    if (EndlessTimes == 0) {
        EndlessNext(view, mode);
        return true;
    }
    if (FinishedEndlessTimes < EndlessTimes) {
        CountedNext(view, mode);
        return true;
    }
    return false;
}

void SaveNumberedFile(CKesmarFormView& view, const SeriesMode& mode)
{
    const int fileNo = g_nRunFileNo;
    LastLoadPath = RunRules::SeriesFilePath(g_strDataFolder, g_strFileSuffix, g_AutoSaveDir, fileNo);
    // A question can stay open for long: the tones are not left on behind it. The next run
    // switches them on again.
    const bool written = view.SaveSeriesFile(LastLoadPath, [&mode] { RunSteps::QueueTonesOff(mode.stopCommand); });
    // A name in the strip is a file of this run; one that was not written (declined, failed)
    // would show an older run under it.
    g_strLoadedFiles[fileNo] = written ? QFileInfo(LastLoadPath).fileName() : QString();
    if (!g_bFileStripShown)
        view.ToggleFileStrip();
    const RunRules::StripWindow window = RunRules::SeriesStripWindow(fileNo);
    g_nStripLast = window.last;
    g_nStripTop = window.top;
    g_nStripSelected = window.selected;
    for (int i = 0; i < RunRules::kStripSlots; ++i)
        view.m_fileName[i] = g_strLoadedFiles[window.top + i];
    g_nRunFileNo = (fileNo + 1) % RunRules::kSeriesFileCount;
    view.UpdateData(false);
}

}  // namespace RunSeries
