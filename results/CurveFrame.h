#pragma once
// The geometry and scales that one drawing of the curve display works with (internal to the
// renderer's source files).
#include "results/CurveRenderer.h"

#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "results/CurveStore.h"

#include <algorithm>

struct CurveRenderer::Frame {
    GdiRect rect;       // the plot frame: left, top, right, bottom
    YAxis axis;         // the y axis drawn
    float d = 0;        // D: pixels per dB
    float p = 0;        // P: pixels per fixed-mode tick
    int points = 0;     // N
    int lastPoint = 0;  // N within the table
    int tick = 100;     // tone2SetTimes
    float limit = 0;    // the effective alarm limit in dBm
    int row = -1;       // the row of the sweep in progress (finish_swp_tms), -1 outside
    int lastRow = -1;   // the last row drawn
    bool sweep = false;

    int left() const { return rect.left; }
    int top() const { return rect.top; }
    int right() const { return rect.right; }
    int bottom() const { return rect.bottom; }
    int width() const { return rect.right - rect.left; }

    // h(v), clamped into the frame.
    int H(float level) const { return ClampHeight(LevelHeight(level, axis, d), rect); }
    // x offset of an IM frequency from the left edge.
    int SweepX(float freq) const
    {
        return ToPixel(StepsFrom(freq, fimStd[0], step) * fimSize);
    }
    // The x of a sweep point whose IM frequency index is k, as the curves place it.
    int CurveX(int k) const
    {
        return ToPixel(left() + StepsFrom(fimStd[k], fimStd[0], step) * fimSize);
    }
};

// The IM frequency index of a sweep point, or -1 when the point maps to none.
inline int AxisIndex(const int* pointTable, int point)
{
    if (point < 0 || point >= CurveStore::kSweepPoints)
        return -1;
    const int k = pointTable[point];
    return k >= 0 && k < kSweepPoints ? k : -1;
}
