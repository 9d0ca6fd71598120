#pragma once

class CKesmarFormView;

// The series of runs ("持续" measurement) shared by the fixed-run end (timer 4) and the pass
// end of the sweep modes (timer 3): the next run of an endless or counted series, its
// numbered "%d.dat" file with the file strip, and the pause before it.
namespace RunSeries {

// How a mode's runs are paced and stopped: its pacing timer and the command that ends its
// measurement on the analyzer.
struct SeriesMode {
    int pacingTimer;
    const char* stopCommand;
};

// Takes a run end that belongs to a series: starts the next run or the pause before it, or
// does nothing while a pause or a start is under way. False when no series is chosen or the
// series is complete: the run then ends for good.
bool NextRunOfSeries(CKesmarFormView& view, const SeriesMode& mode);

// Starts the next run of a series or of the sweeps (in data-replace mode without its set-up).
// A refused start ends the series: its message is the one shown, the run stops with its
// tones off and its pacing timer, and no further file is written. `running` is the mode of
// the run that just ended with its tones on; none after a pause, which switched them off.
void StartNextRun(CKesmarFormView& view, bool replaceData, const SeriesMode* running);

// Saves the run as the next numbered file of the series and shows it in the file strip; the
// tones are off on the wire before the save writes or asks anything, and a file not written is
// not listed. False when the save failed (the operator was told): the series then stops there,
// as a stop of the operator's would end it, rather than measure on into files it cannot write.
bool SaveNumberedFile(CKesmarFormView& view, const SeriesMode& mode);

}  // namespace RunSeries
