#pragma once
#include <QString>

#include <optional>

#include "measure/AxisBuilders.h"
#include "measure/TonePowerCommands.h"

class CKesmarFormView;
struct FrameChoice;
struct RunBand;

// The run start's own steps shared by its files (RunStart.cpp, RunStartModes.cpp and the
// inter-band start, RunInterBand.cpp).

inline constexpr char kChooseModeText[] = "请选择测量模式";
inline constexpr char kChooseBandText[] = "请选择频带";
inline constexpr char kBadSweepText[] = "扫频设置无效：步进必须大于 0，且扫频点数不能超过 2000 点";

// A refused start: g_nStartRefused = 1 and the message; the button keeps "启动测量".
void RefuseStart(const char* message);
// A run (or the next run of a series) that would start while the analyzer is let go or waits
// to be powered again is refused without a word: the start that led to it was refused already.
bool StartRefusedForRelease(const CKesmarFormView& view);
// A start that waits for a connection begins its bounded wait for the start-up dialogue.
void RestartStartWait();
// After a calibration, a read-back or an initialisation, or when the last power command a tone
// had is not the band's own (the service console, a Set put back): the band's tone powers (stored power
// plus compensation) are queued, so that the run transmits at the power its panel and report
// state. False when a power is too high (its message was shown): the start is refused.
bool QueueDueTonePowers(const CKesmarFormView& view);
// A fixed run's ticks are counted from its start: the run cannot outlast its bound.
void RestartFixedRunTicks();

// The first steps of every start: without a main window the start is refused silently, then
// the band the analyzer is on, the report labels and the port mode. The frame's choice, or
// nullptr when the start ends.
const FrameChoice* BeginRunStart(CKesmarFormView& view);
// Report line 14 and the run's path loss by the port mode; false (refused) for neither mode.
bool TakePortMode(int portMode);
// Report line 12 the band's report text and the run's receive loss from the band's slot.
void TakeBandReport(CKesmarFormView& view, const RunBand& row);
// Report line 12 goes on with "/" + the model description + "/".
void AppendModelToReport();
// strpow1/strpow2 from <word>_pow_setup.ccz ("00430" where it holds nothing), report line 17;
// in dBc the reference becomes the run's tone 1 less the line loss. False, after the box, when
// that would carry the alarm limit outside its bounds.
bool ReadRunTonePowers(CKesmarFormView& view, const QString& word);

// The part of the start that belongs to the measuring mode, after the common part.
void StartModePart(CKesmarFormView& view);

// What an inter-band start changes in the fixed and sweep parts: the tone-power commands a
// series' first run sends (none on a later run, or with the analyzer's own sweep), and the
// receive band's grid as the sweep's axis with the sweep's points placed on it.
struct InterBandParts {
    std::optional<TonePowerCommands> firstRunPowers;
    IMAxis grid;
};
void StartInterBandModePart(CKesmarFormView& view, const InterBandParts& parts);
// Whether the sweep mode runs on the analyzer's own sweep (status bit 0x04).
bool OwnSweep();
bool FirstRun();  // the run is a series' first (g_bFirstRunOfSeries)
// False (refused) when the step cannot move the tones or the passes hold more than 2000 points.
bool SweepPassesFit();

// The start button's handler runs the start again from its first step when the inter-band
// dialog asks for it; a start outside that handler, or inside a timer branch, never opens
// the dialog.
bool InterBandDialogMayOpen(const CKesmarFormView& view);
void StartAgainAfterDialog();
