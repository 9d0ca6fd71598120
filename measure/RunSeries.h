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

// Saves the run as the next numbered file of the series and shows it in the file strip; the
// tones go off before the save asks anything (a file that exists), and a file not written is
// not listed. False when the save failed (the operator was told): the series then stops there,
// as a stop of the operator's would end it, rather than measure on into files it cannot write.
bool SaveNumberedFile(CKesmarFormView& view, const SeriesMode& mode);

}  // namespace RunSeries
