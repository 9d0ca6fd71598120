#pragma once
#include <QString>

#include <vector>

// The curve display's arithmetic, free of widgets and painters: plot geometry, time base,
// level scale, axis labels and grid, the FAIL threshold, the maxima rule, marker ticks and
// the stamp position. Coordinates are device pixels, y growing downwards.

// A rectangle as the original kept it: right and bottom lie just outside the area.
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const GdiRect&) const = default;
};

constexpr int kFrameBottomGap = 45;     // the frame's bottom lies this far above the plot's
constexpr int kHistogramShift = 70;     // the level bar moves the plot's left edge right
constexpr int kMaxPlotWidth = 2000;     // fixed-mode samples that fit the plot at most
constexpr float kDefaultYAxisTop = -60.0f;
constexpr float kDefaultYAxisBottom = -150.0f;

// A computed coordinate truncated to int; values far outside any screen are held at a bound,
// so that a wild level or scale cannot overflow the conversion.
constexpr double kPixelBound = 1e7;
inline int ToPixel(double v)
{
    if (!(v > -kPixelBound))  // also NaN
        return static_cast<int>(-kPixelBound);
    return static_cast<int>(v < kPixelBound ? v : kPixelBound);
}

struct PlotGeometry {
    double marginX = 0;  // m_dMarginX
    double marginY = 0;  // m_dMarginY
    int mX = 0;          // the margins truncated
    int mY = 0;
    GdiRect plot;        // m_rcPlot
    GdiRect frame;       // the plot frame: the plot with its bottom 45 pixels higher
};
PlotGeometry ComputePlotGeometry(const GdiRect& client, bool histogram);

// The number of leading entries of the IM frequency axis above 0 (the axis holds 2000).
int AxisLength(const float* fimStd);

// Sweep steps from the first IM frequency to f; 0 when the step is 0 (no span to divide).
float StepsFrom(float f, float firstFreq, float stepMHz);

// fimSize in sweep mode: the plot width over the axis span in sweep steps, at least 1.0.
// A span of no steps (one IM frequency, or a zero step) lets one step fill the plot.
float SweepScale(int plotWidth, const float* fimStd, int axisLength, float stepMHz);

struct TimeBaseInputs {
    int plotWidth = 0;       // plot right minus plot left
    bool print = false;      // a picture is drawn: the tick is not recomputed from its width
    int currentTick = 100;   // tone2SetTimes before this computation
    int twoToneTimeMs = 5000;
    int receiverPort = 1;
    int realReceiveTime = 0;
    int fixedTickMs = 0;
    int runTickMs = 0;       // the held run's tick: taken as it is, whatever the width
    float fimSize = 0.0f;
};
struct TimeBase {
    int plotWidth = 0;  // g_nPlotWidth: 1 .. 2000
    int tick = 100;     // tone2SetTimes
    int points = 0;     // N
};
TimeBase ComputeTimeBase(const TimeBaseInputs& in);

inline bool IsSweepScale(float fimSize) { return fimSize > 0.9f; }

// The y axis actually drawn: the set range, or -150 .. -60 when the set range cannot be
// drawn (top not above bottom, so that the level grid would not advance).
struct YAxis {
    float top = kDefaultYAxisTop;
    float bottom = kDefaultYAxisBottom;
};
YAxis EffectiveYAxis(float top, float bottom);

// D: pixels per dB of the frame.
float PixelsPerDb(const GdiRect& frame, const YAxis& axis);
// h(v) unclamped, and clamped to 1 .. frame height - 1.
int LevelHeight(float level, const YAxis& axis, float pixelsPerDb);
int ClampHeight(int height, const GdiRect& frame);

// P: pixels per fixed-mode tick.
float PixelsPerTick(int tickMs, int plotWidth, int twoToneTimeMs);

// The FAIL threshold, one for the curve and the read-out: a level is above the limit (both in
// dBm) when the single-precision difference exceeds 0.01 dB, whatever the level's sign. 0.0
// marks a place without a value and never fails.
constexpr double kLimitMarginDb = 0.01;
bool AboveLimit(float level, float limitDbm);
bool LevelFails(float level, float limitDbm);
// The limit in dBm: g_AlarmLimit, plus the dBc reference while dBc is shown.
float EffectiveLimit(float alarmLimit, bool dbcMode, float dbcReference);

// A curve value counts as a point unless it is 0.0, the mark of a place without a value (a
// reading of 0.0 dBm is stored as the smallest positive float): a level of -0.9 dBm is a point
// like any other, and it fails.
inline bool IsCurvePoint(float v) { return v != 0.0f; }

// Texts and places of the axes.
struct AxisLabel {
    QString text;
    int x = 0;
    int y = 0;
};
struct HLine {  // a horizontal line from x1 to x2 (excluded) at y
    int x1, x2, y;
};
struct VLine {  // a vertical line at x from y1 to y2 (excluded)
    int x, y1, y2;
};
struct AxisLayout {
    std::vector<AxisLabel> labels;
    std::vector<VLine> grid;  // time or frequency grid columns
};

// Label step S of the time axis in seconds.
double TimeLabelStep(int twoToneTimeMs);
AxisLayout FixedTimeAxis(const GdiRect& frame, int plotWidth, int twoToneTimeMs);
AxisLayout SweepFrequencyAxis(const GdiRect& frame, float fimSize, float firstFreq,
                              float stepMHz);

struct LevelAxisInputs {
    YAxis axis;
    bool dbcMode = false;
    float dbcReference = 43.0f;
    bool calibration = false;  // a power calibration runs: 1 dB grid, labels shifted by 150
};
struct LevelAxis {
    std::vector<AxisLabel> labels;
    std::vector<HLine> grid;
};
LevelAxis LevelGrid(const GdiRect& frame, const LevelAxisInputs& in);

// The row of the alarm line: the limit's height clamped into the frame's inner rows.
int AlarmLineY(const GdiRect& frame, const YAxis& axis, float limitDbm);

// The maximum of a set of curve rows by the 0.05 dB rule: a later point replaces the maximum
// only when it is more than 0.05 dB higher, so of nearly equal levels the earliest keeps it.
constexpr double kMaxStepDb = 0.05;
struct CurveMax {
    bool found = false;
    float value = 0.0f;
    int pos = 0;
};
// rows(r) gives row r (2000 points) or nullptr for a row outside the table.
// f = finish_swp_tms, group = g_nShowSweepGroup, points = N.
template <typename RowFn>
CurveMax FindCurveMax(RowFn rows, int f, int group, int points);

// Fixed-mode marker: the tick of a marker time in seconds, rounded to the nearer tick.
int MarkerTick(float seconds, int tickMs);

// The level as read out: dBm, or relative to the dBc reference while dBc is shown.
float ReadoutLevel(float level, bool dbcMode, float dbcReference);
// Whether a curve maximum (dBm) is a value to show: 0.0 means none was found; any other
// level, above 0 dBm or just below it, is shown like any other.
bool IsShownMaximum(float level);

// The stamp's position (m_ptStamp) in the plot rectangle.
struct StampPlace {
    int x = 0;
    int y = 0;
};
StampPlace PlaceStamp(const GdiRect& plot, double marginY, int stampBytes, bool passOrFail);

// ---- template implementation ----

namespace curve_detail {
constexpr int kPoints = 2000;
inline int LastPoint(int points) { return points < kPoints - 1 ? points : kPoints - 1; }
inline int FirstPoint(const float* row)
{
    for (int i = 0; i < kPoints; ++i)
        if (IsCurvePoint(row[i]))
            return i;
    return -1;
}
inline void ScanRow(const float* row, int from, int to, CurveMax& max)
{
    for (int j = from; j <= to; ++j) {
        const float v = row[j];
        if (IsCurvePoint(v) && v - max.value > kMaxStepDb) {
            max.value = v;
            max.pos = j;
        }
    }
}
}  // namespace curve_detail

template <typename RowFn>
CurveMax FindCurveMax(RowFn rows, int f, int group, int points)
{
    using namespace curve_detail;
    CurveMax max;
    const bool allRows = group == 0 && f != 0;
    const float* first = rows(allRows ? 0 : (group != 0 ? group - 1 : f));
    if (!first)
        return max;
    const int i0 = FirstPoint(first);
    if (i0 < 0)
        return max;
    max = CurveMax{true, first[i0], i0};
    ScanRow(first, i0, LastPoint(points), max);
    if (allRows) {
        for (int r = 1; r <= f; ++r) {
            if (const float* row = rows(r))
                ScanRow(row, 0, LastPoint(points - 1), max);
        }
    }
    return max;
}
