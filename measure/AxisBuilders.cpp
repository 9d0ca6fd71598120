#include "measure/AxisBuilders.h"

#include <algorithm>
#include <cmath>

#include "common/TraceOut.h"

namespace {

// The tone values of a sweep, computed in single precision as the analyzer program always did.
std::vector<float> UpwardTones(float from, float to, float step)
{
    std::vector<float> tones;
    for (int i = 0; i < kAxisPoints; ++i) {
        const float tone = from + static_cast<float>(i) * step;
        if (!(tone - to < kSameFrequencyMhz))
            break;
        tones.push_back(tone);
    }
    return tones;
}

std::vector<float> DownwardTones(float from, float to, float step)
{
    std::vector<float> tones;
    for (int j = 0; j < kAxisPoints; ++j) {
        const float tone = from - static_cast<float>(j) * step;
        if (!(tone - to > -kSameFrequencyMhz))
            break;
        tones.push_back(tone);
    }
    return tones;
}

float Product(int m, float stepped, int n, float held)
{
    return static_cast<float>(m) * stepped - static_cast<float>(n) * held;
}

// The IM frequency of a sweep's point with tone 1 at f1 and tone 2 at f2. Every band's run
// steps tone 1 upward with tone 2 held (the up pass), then tone 2 downward with tone 1 held
// (the down pass); a reversed band only has its product above the tones (m·f2 − n·f1).
float SweepIm(const SweepPlan& plan, float f1, float f2)
{
    return plan.reversed ? Product(plan.m, f2, plan.n, f1) : Product(plan.m, f1, plan.n, f2);
}

// Inserts `value` at `at`; the entries behind it move up one place and every point index that
// names a moved place moves with it.
void InsertAt(IMAxis& out, int at, float value)
{
    out.axis.insert(out.axis.begin() + at, value);
    for (std::vector<int>* table : {&out.upPoints, &out.downPoints}) {
        for (int& index : *table) {
            if (index >= at)
                ++index;
        }
    }
}

int MergeUpPoint(IMAxis& out, float value)
{
    const int d = static_cast<int>(out.axis.size());
    for (int k = 0; k < d; ++k) {
        const float above = out.axis[k] - value;
        if (above >= kSameFrequencyMhz) {
            if (d >= kAxisPoints)
                break;
            InsertAt(out, k, value);
            return k;
        }
        if (above > -kSameFrequencyMhz)
            return k;  // the point exists already
    }
    if (d >= kAxisPoints) {
        TraceOut("sweep axis full (%d points): up point %.1f left out\n", kAxisPoints, value);
        return -1;
    }
    out.axis.push_back(value);
    return d;
}

// The grid entry nearest to `value` within 0.05 MHz, else -1.
int NearestGridEntry(const std::vector<float>& grid, float value)
{
    int best = -1;
    double bestDistance = kSameFrequencyMhz;
    for (int k = 0; k < static_cast<int>(grid.size()); ++k) {
        const double distance = std::fabs(double(grid[k]) - double(value));
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

// A point of a sweep over a fixed grid: the grid entry nearest to it within 0.05 MHz, else its
// own frequency put into the grid in order (the grid is a receive band's, the tones are the
// operator's: a tone off the band's raster still has its reading drawn, saved and judged).
// -1 only when the axis is full.
int PlaceOnGrid(IMAxis& out, float value)
{
    const int nearest = NearestGridEntry(out.axis, value);
    if (nearest >= 0)
        return nearest;
    const int placed = MergeUpPoint(out, value);
    if (placed < 0)
        TraceOut("sweep point %.2f MHz finds no place on a full axis\n", double(value));
    return placed;
}

}  // namespace

float PixelsPerStep(const std::vector<float>& axis, float step, int plotWidth)
{
    if (axis.size() < 2)
        return 1.0f;
    const float steps = (axis.back() - axis.front()) / step;
    const float size = static_cast<float>(plotWidth) / steps;
    return std::max(size, 1.0f);
}

IMAxis BuildSpectrumAxis(const SweepPlan& plan)
{
    IMAxis out;
    if (!(plan.step > 0.0f)) {
        out.stepRefused = true;
        return out;
    }
    const std::vector<float> tones = plan.reversed ? UpwardTones(plan.stopF2, plan.startF2, plan.step)
                                                   : UpwardTones(plan.startF1, plan.stopF1, plan.step);
    const float held = plan.reversed ? plan.swpFixF1 : plan.swpFixF2;
    for (const float tone : tones) {
        out.upPoints.push_back(static_cast<int>(out.axis.size()));
        out.axis.push_back(Product(2, tone, 1, held));
    }
    out.fimSize = PixelsPerStep(out.axis, plan.step, plan.plotWidth);
    return out;
}

IMAxis BuildSweepAxis(const SweepPlan& plan)
{
    IMAxis out;
    if (!(plan.step > 0.0f)) {
        out.stepRefused = true;
        return out;
    }
    std::vector<float> up;
    for (const float f1 : UpwardTones(plan.startF1, plan.stopF1, plan.step))
        up.push_back(SweepIm(plan, f1, plan.swpFixF2));
    // The down list is the axis, in rising IM frequency: in a reversed band the product rises
    // with tone 2, so its points are taken from the pass's end.
    std::vector<float> down = DownwardTones(plan.startF2, plan.stopF2, plan.step);
    if (plan.reversed)
        std::reverse(down.begin(), down.end());
    for (const float f2 : down)
        out.axis.push_back(SweepIm(plan, plan.swpFixF1, f2));
    for (int j = 0; j < static_cast<int>(out.axis.size()); ++j)
        out.downPoints.push_back(j);
    for (const float value : up) {
        const int index = MergeUpPoint(out, value);
        out.upPoints.push_back(index);
    }
    out.fimSize = PixelsPerStep(out.axis, plan.step, plan.plotWidth);
    return out;
}

IMAxis PlaceSweepOnGrid(const SweepPlan& plan, std::vector<float> grid)
{
    IMAxis out;
    if (!(plan.step > 0.0f)) {
        out.stepRefused = true;
        return out;
    }
    if (grid.size() > static_cast<size_t>(kAxisPoints))
        grid.resize(kAxisPoints);
    out.axis = std::move(grid);
    // Each point's index is taken when it is placed: a later insertion moves the indexes of
    // the points already placed with their entries.
    for (const float f1 : UpwardTones(plan.startF1, plan.stopF1, plan.step)) {
        out.upPoints.push_back(-1);
        out.upPoints.back() = PlaceOnGrid(out, SweepIm(plan, f1, plan.swpFixF2));
    }
    for (const float f2 : DownwardTones(plan.startF2, plan.stopF2, plan.step)) {
        out.downPoints.push_back(-1);
        out.downPoints.back() = PlaceOnGrid(out, SweepIm(plan, plan.swpFixF1, f2));
    }
    out.fimSize = PixelsPerStep(out.axis, plan.step, plan.plotWidth);
    return out;
}
