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
#include "results/SaveMessages.h"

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
    StartNextRun(view, g_bReplaceData != 0, &mode);
}

// The numbered file of the run that ended; false when the series stops here: the file could
// not be written (the series stops with its tones off, and the message waits for the stop's
// automatic saving, which writes into the same folder: one failure, one box, naming every file
// not saved), or the run was stopped while the save asked (its nested loop lets a lost
// analyzer end the run), and a stopped series stays stopped.
bool SavedAndGoingOn(CKesmarFormView& view, const SeriesMode& mode)
{
    const SaveMessagesHeld oneMessage;
    const bool saved = SaveNumberedFile(view, mode);
    g_bFirstRunOfSeries = 0;
    if (!view.RunShown())
        return false;
    if (!saved)
        view.StopMeas();
    return saved;
}

void EndlessNext(CKesmarFormView& view, const SeriesMode& mode)
{
    if (!g_bPauseIdle)
        return;  // the pause runs; timer 21 starts the next run
    if (!g_bReplaceData) {
        if (!g_bRunEndPending)
            return;
        g_bRunEndPending = 0;
        if (!SavedAndGoingOn(view, mode))
            return;
    }
    NextOrPause(view, mode);
}

void CountedNext(CKesmarFormView& view, const SeriesMode& mode)
{
    if (!g_bRunEndPending)
        return;
    g_bRunEndPending = 0;
    ++FinishedEndlessTimes;
    if (!g_bReplaceData && !SavedAndGoingOn(view, mode))
        return;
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

void StartNextRun(CKesmarFormView& view, bool replaceData, const SeriesMode* running)
{
    g_nStartRefused = 0;
    if (replaceData) {
        view.StartMeasRepData();  // one result, measured over and over: its losses stay
    } else {
        ClearLostReadings();  // each run saves its own file, on its own readings
        g_bFirstRunOfSeries = 0;
        view.StartMeas();
    }
    // The refusal said why; the run it would have followed stops with its tones off, so that
    // its timer neither asks again nor writes another file.
    if (g_nStartRefused != 1 || !view.RunShown())
        return;
    if (running) {
        view.Timers().KillTimer(running->pacingTimer);
        RunSteps::QueueTonesOff(running->stopCommand);
    }
    view.StopMeas();
}

bool SaveNumberedFile(CKesmarFormView& view, const SeriesMode& mode)
{
    const int fileNo = g_nRunFileNo;
    LastLoadPath = RunRules::SeriesFilePath(g_strDataFolder, g_strFileSuffix, g_AutoSaveDir, fileNo);
    // Neither the write nor a question leaves the tones on: they are off on the wire first,
    // and queued off too in case the save asks. The next run switches them on again.
    RunSteps::PutTonesOffOnWire();
    const SaveOutcome outcome =
        view.SaveSeriesFile(LastLoadPath, [&mode] { RunSteps::QueueTonesOff(mode.stopCommand); });
    const bool written = outcome == SaveOutcome::Written;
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
    return outcome != SaveOutcome::Failed;
}

}  // namespace RunSeries
