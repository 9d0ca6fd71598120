/*
 * Turns power-calibration readings into stored setting bytes and decides which grid rows and
 * levels a search covers. The functions keep no state of their own: results come back as return
 * values or through the caller's CalPoint, bracket ends and start frequencies. Each reading passes
 * through TakeReading to NarrowBracket, and ValueOf converts the bracket once it is narrow enough.
 */
#include "factory/CalibrationRules.h"

#include <algorithm>
#include <cmath>

#include "common/ShellTypes.h"

namespace {

constexpr int kLteLowRangeBelow = 745;
constexpr double kPinStep = 0.002;
constexpr float kSeedWidening = 0.2f;

constexpr int kQx1300StopPoints[] = {894, 960, 1880, 2025};
constexpr int kQx1600StopPoint = 2155;

}  // namespace

bool HasStopPoint(CalModel model, int stopMhz)
{
    if (model == CalModel::QX1300) {
        for (int stop : kQx1300StopPoints) {
            if (stop == stopMhz)
                return true;
        }
    }
    return model == CalModel::QX1600 && stopMhz == kQx1600StopPoint;
}

int LoggedFrequency(CalModel model, const CalGrid& grid, int k)
{
    const int f = grid.At(k);
    // A row one step past the grid can overshoot by 1 MHz: 869 step 2 to 894 has 13 rows ending at
    // 893, and k = 13 gives 895, logged as 894.
    return HasStopPoint(model, grid.stop) && f - grid.stop == 1 ? f - 1 : f;
}

CalValue ValueOf(float low, float high)
{
    const float middle = low + (high - low) / 2.0f;
    // Thousandths plus one, truncated: 2.5 to 2.505 gives 2503, so bytes 9 and 199.
    const int v = static_cast<int>(middle * 1000.0f + 1.0f);
    return {v, v / 256, v % 256};
}

void NarrowBracket(float& low, float& high, double out, double target, double setting)
{
    // Output is taken to rise with the setting. A reading equal to the target goes to the else
    // branch and pins both ends, 0.002 apart, which BracketFound accepts.
    if (out > target) {
        if (double(high) > setting)
            high = static_cast<float>(setting);
        if (out - target < kCalNearTargetDb)
            low = static_cast<float>(setting - kPinStep);
    } else {
        if (double(low) < setting)
            low = static_cast<float>(setting);
        if (target - out < kCalNearTargetDb)
            high = static_cast<float>(setting + kPinStep);
    }
}

void TakeReading(CalPoint& point, double out, double setting)
{
    NarrowBracket(point.low, point.high, out, point.level, setting);
    if (std::fabs(out - double(point.level)) < kCalNearTargetDb)
        point.met = true;
}

bool WindowIsWholeRange(const CalPoint& point)
{
    // Tests the window, because the bracket shrinks with the readings.
    return point.windowLow <= kCalSettingLow && point.windowHigh >= kCalSettingHigh;
}

void WidenToWholeRange(CalPoint& point)
{
    point.low = point.windowLow = kCalSettingLow;
    point.high = point.windowHigh = kCalSettingHigh;
}

CalPoint SeededPoint(const CalPoint& first)
{
    CalPoint point{first.level};
    point.low = point.windowLow = std::max(first.low - kSeedWidening, kCalSettingLow);
    point.high = point.windowHigh = std::min(first.high + kSeedWidening, kCalSettingHigh);
    return point;
}

bool SpansPowerRanges(const CalGrid& levels)
{
    const int n = levels.Count();
    return n > 0 && levels.At(0) < kCalHighRangeDbm && levels.At(n - 1) >= kCalHighRangeDbm;
}

int LastLevelInRange(const CalGrid& levels, int j)
{
    const int last = levels.Count() - 1;
    if (!SpansPowerRanges(levels) || levels.At(j) >= kCalHighRangeDbm)
        return last;
    // The span check guarantees a positive delta here. Levels 30 to 40 step 2 give (33 - 30) / 2 =
    // 1, the 32 dBm level.
    return std::min(last, (kCalHighRangeDbm - 1 - levels.start) / levels.delta);
}

bool EntersHighRange(const CalGrid& levels, int j)
{
    return j > 0 && levels.At(j - 1) < kCalHighRangeDbm && levels.At(j) >= kCalHighRangeDbm;
}

void AlignStarts(CalModel model, int band, int& f1Start, int& f2Start)
{
    auto make = [](int& f, bool even) {
        if ((f % 2 == 0) != even)
            ++f;
    };
    if (model == CalModel::QX1300) {
        // For LTE700 one start below 745 makes both even; otherwise both become odd, so 745 and
        // 746 become 745 and 747.
        const bool even = band == BAND_DIGDIV || band == BAND_PCS || band == BAND_UMTS || band == BAND_TDA
                          || band == BAND_TDF
                          || (band == BAND_LTE700 && (f1Start < kLteLowRangeBelow || f2Start < kLteLowRangeBelow));
        make(f1Start, even);
        make(f2Start, even);
    } else if (model == CalModel::QX1600) {
        make(f1Start, true);
        make(f2Start, true);
    }
}
