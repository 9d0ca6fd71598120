#pragma once
#include <QString>

#include <cstdint>

#include "common/SweepBounds.h"

// The run control's arithmetic as plain functions: tick periods and value counts of a fixed
// run, the verdict, IM frequencies, sweep sizes and the numbered files of a series. The run
// start and the timers use these; tests check them with plain numbers.
namespace RunRules {

inline constexpr int kMinTickMs = 100;        // the fixed-run tick never runs faster
inline constexpr int kWarmUpMs = 1600;        // readings of an external receiver dropped at first
inline constexpr int kMaxSweepPoints = ::kMaxSweepPoints;
inline constexpr int kSeriesFileCount = 2048; // numbered files of a series before the numbers wrap
inline constexpr int kStripSlots = 7;

// The tick period a fixed-run start sets: two-tone time / plot width + 1 (a plot width below 1
// counts as 1), raised to the analyzer's reply time with the internal receiver once it was
// measured, and to 100 ms.
int StartTickPeriod(int twoToneMs, int plotWidth, bool internalReceiver, int realReceiveTimeMs);
// The period the fixed-run tick counts with: the same raises applied to the current period.
int CountingTickPeriod(int tickMs, bool internalReceiver, int realReceiveTimeMs);
// Values a fixed run collects: two-tone time / tick + receiver port + 1 (two more than the
// ticks with the internal receiver, one more with an external one), never more than the
// 4000 places of StoreData.
int FixedValueTarget(int twoToneMs, int tickMs, int receiverPort);
// Whether the target above was cut to the 4000 places.
bool FixedTargetCapped(int twoToneMs, int tickMs, int receiverPort);
// Ticks whose external reading is dropped at the start of a fixed run: 1600 / tick + 1.
int WarmUpTicks(int tickMs);
// Whether a fixed run's warm-up is over, `droppedTicks` of its readings dropped and its tones on
// for `sinceToneOnMs`: once those ticks are dropped or once their time has passed, whichever
// comes first. The tones settle in time, not in ticks: a receiver slower than the tick must not
// stretch the warm-up past the run's own time.
bool WarmUpOver(int droppedTicks, int tickMs, std::int64_t sinceToneOnMs);
// The wait a fixed run's end gives its last reading: the reply timer's period.
inline constexpr int kFixedEndReplyWaitMs = 1000;
// The ticks a fixed run lasts at most, whatever the analyzer's speed: those its values take
// at one value a tick (the target, the first reading that is only shown, an external
// receiver's warm-up), then those of one reply wait. The run ends at the first tick past them.
int FixedTickBound(int valueTarget, int tickMs, bool internalReceiver);
// The same bound as time on the run's clock: what those ticks take at their period. A slow
// exchange or a stopped process stretches ticks, not the time the tones are on.
std::int64_t FixedTimeBoundMs(int valueTarget, int tickMs, bool internalReceiver);

// The one verdict rule. 1 and 101 give 101 (FAIL), the analyzer's errors 2 to 4 stay; any
// other status gives 1001 (PASS) when the run may pass, else 0 (no verdict: the run lost the
// analyzer, a reading failed, or no value was stored).
int Verdict(int status, bool mayPass);

// DIG-DIV and LTE700U: the IM product lies above the carriers.
bool IsReversedBand(int band);
// m·a − n·b for tone 1 at a and tone 2 at b; m·b − n·a in the reversed bands.
float ImFrequency(float toneA, float toneB, int m, int n, int band);

// Points of a pass from `from` towards `to` in steps of `step` (the axis rule: while the
// distance left is above −0.05 MHz); 0 for a step of 0 or less.
int PassPoints(float from, float to, float step);
// Whether a sweep set-up fits the axis: a step above 0 and at most 2000 points in all.
bool SweepFits(float step, int points);

// The place of file k of a series in the file strip.
struct StripWindow {
    int top;       // index of the name in the first slot
    int last;      // index of the last name, at least 6
    int selected;  // slot of file k
};
StripWindow SeriesStripWindow(int fileNo);
// "%d.dat" of a series run: in the data folder after the file suffix, else in the automatic-
// saving folder.
QString SeriesFileName(int fileNo);
QString SeriesFilePath(const QString& dataFolder, const QString& fileSuffix,
                       const QString& autoSaveDir, int fileNo);

}  // namespace RunRules
