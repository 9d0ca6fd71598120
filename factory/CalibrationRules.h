#pragma once
#include <QString>

#include <optional>

#include "common/Calibration.h"
#include "link/CalibrationLayout.h"

// The output-power calibration's arithmetic as plain functions: grids, the data bytes of a
// found point, the bisection step. Where a point lives in the analyzer's memory is the link's
// (link/CalibrationLayout.h), which the simulated analyzer reads as well.

inline constexpr int kCalMaxFrequencies = 1000;  // rows of a tone's table
inline constexpr int kCalMaxLevels = 100;        // columns of a tone's table
inline constexpr float kCalSettingLow = 0.0f;    // the level-control range
inline constexpr float kCalSettingHigh = 5.0f;

// S + k·D for k = 0 .. N−1, N = (E − S) / D + 1 (integer division); 0 points for D ≤ 0.
struct CalGrid {
    int start = 0;
    int delta = 1;
    int stop = 0;
    int Count() const { return delta > 0 ? (stop - start) / delta + 1 : 0; }
    int At(int k) const { return start + k * delta; }
};

// Models that calibrate one more point at some stop frequencies (the 2 MHz grid misses them).
bool HasStopPoint(CalModel model, int stopMhz);
// The frequency logged and addressed for grid row k; the extra stop row logs as the stop.
int LoggedFrequency(CalModel model, const CalGrid& grid, int k);

// The stored value of a found bracket and its two data bytes.
struct CalValue {
    int v;
    int high;
    int low;
};
CalValue ValueOf(float low, float high);

// One bisection reading against one point: out = reading + attenuation, target L, setting A.
// The point's bracket narrows toward the side the reading shows.
void NarrowBracket(float& low, float& high, double out, double target, double setting);
// The bracket is narrow enough to take its middle.
inline bool BracketFound(float low, float high) { return double(high) - double(low) < 0.007; }

// The tone power has two ranges: levels from 34 dBm on use the high one.
inline constexpr int kCalHighRangeDbm = 34;
// The level grid has levels in both ranges.
bool SpansPowerRanges(const CalGrid& levels);
// The last level index calibrated in the power range of level j: a reading taken in the low
// range says nothing about the levels of the high one.
int LastLevelInRange(const CalGrid& levels, int j);
// Level j is the first one of the high range: the tone's power switches to it there.
bool EntersHighRange(const CalGrid& levels, int j);

// Readings one point may take before the calibration gives up on it: a bisection from the
// whole range needs about a dozen, a seeded window searched again over the whole range twenty.
inline constexpr int kCalMaxReadingsPerPoint = 40;
// A reading this close to its target pins the other side of the bracket.
inline constexpr double kCalNearTargetDb = 0.04;

// One reading against one point: its bracket narrows, and the point notes a reading that lay
// within kCalNearTargetDb of its target.
void TakeReading(CalPoint& point, double out, double setting);
// A found point holds its target only where a reading met it within the bisection's own
// tolerance. Readings on either side of the target that close the bracket without one mean
// the output jumps over the target there (a step of the output), or never crossed it within
// the window: no setting gives the level, however close it came.
inline bool PointReached(const CalPoint& point) { return point.met; }
// The window is the whole level-control range: a wider search cannot reach more.
bool WindowIsWholeRange(const CalPoint& point);
// The bracket and its window become the whole range, for the point to be searched again.
void WidenToWholeRange(CalPoint& point);
// The point of another frequency seeded from the first frequency's found one: its neighbours'
// settings lie close, so its window is that bracket 0.2 wider on each side, within the range.
CalPoint SeededPoint(const CalPoint& first);

// The start frequencies made even or odd to the model's 2 MHz grid. band: BandIndex.
void AlignStarts(CalModel model, int band, int& f1Start, int& f2Start);

// The receive detector's slope k (counts per dB, rounded to the nearer count) and intercept c
// (the reading extrapolated to 0 dBm) from its readings at -50 and -80 dBm, with the four
// table bytes: k high, k low, c high, c low.
struct RxCalValues {
    int slope;
    int intercept;
    unsigned char bytes[4];
};
RxCalValues RxCalFromReadings(int volt50, int volt80);
