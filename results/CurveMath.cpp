/*
 * Turns a client rectangle, a run time, an IM frequency table and levels into pixel positions,
 * label texts and grid lines. The functions keep no state, so results are handed on by the caller:
 * the plot from ComputePlotGeometry gives the width for SweepScale and ComputeTimeBase, and the
 * scale in turn decides how ComputeTimeBase counts points. A level range has to pass through
 * EffectiveYAxis before PixelsPerDb divides by it. Heights count upwards from the frame's bottom,
 * so a drawn row is the bottom minus the height.
 */
#include "results/CurveMath.h"

#include "common/NumberFormat.h"

#include <algorithm>

namespace {

constexpr double kMarginFraction = 10.0;  // margins are a tenth of the client size ...
constexpr double kMaxMarginX = 20;        // ... within these bounds
constexpr double kMaxMarginY = 10;
constexpr double kMinMarginX = 10;
constexpr double kMinMarginY = 5;
constexpr int kMinTickMs = 100;           // the fixed-mode tick is never shorter
constexpr int kLabelBelowFrame = 14;      // x-axis labels start this far below the frame
constexpr int kLevelLabelLeft = 45;       // level labels start this far left of the frame
constexpr int kLevelLabelRise = 7;        // and this far above their grid row
constexpr int kTopLabelGap = 20;          // no level label closer than this to the top
constexpr float kCalibrationLabelShift = 150.0f;
constexpr int kTimeLabelRoom = 30;        // a time label needs this much room to the right

QString Tenths(double value) { return QString::fromStdString(FormatFixed(value, 1)); }

}  // namespace

// An 800 by 600 client at the origin gets margins 20 and 10, so the plot is 60, 30, 760, 590 and
// the frame ends at 545. The lower bounds hold even in a tiny client, where the plot's width can
// turn negative; ComputeTimeBase therefore clamps the width it is given.
PlotGeometry ComputePlotGeometry(const GdiRect& client, bool histogram)
{
    PlotGeometry g;
    g.marginX = client.width() / kMarginFraction;
    g.marginY = client.height() / kMarginFraction;
    if (g.marginX > kMaxMarginX)
        g.marginX = kMaxMarginX;
    if (g.marginY > kMaxMarginY)
        g.marginY = kMaxMarginY;
    if (g.marginX < kMinMarginX)
        g.marginX = kMinMarginX;
    if (g.marginY < kMinMarginY)
        g.marginY = kMinMarginY;
    g.mX = static_cast<int>(g.marginX);
    g.mY = static_cast<int>(g.marginY);
    g.plot = {client.left + 3 * g.mX, client.top + 3 * g.mY, client.right - 2 * g.mX,
              client.bottom - g.mY};
    if (histogram)
        g.plot.left += kHistogramShift;
    g.frame = g.plot;
    g.frame.bottom = g.plot.bottom - kFrameBottomGap;
    return g;
}

int AxisLength(const float* fimStd)
{
    int n = 0;
    // Counting stops at the first entry that is not above 0, so values behind such a gap are not
    // part of the axis.
    while (n < curve_detail::kPoints && fimStd[n] > 0.0f)
        ++n;
    return n;
}

float StepsFrom(float f, float firstFreq, float stepMHz)
{
    return stepMHz != 0.0f ? (f - firstFreq) / stepMHz : 0.0f;
}

float SweepScale(int plotWidth, const float* fimStd, int axisLength, float stepMHz)
{
    const float steps =
        axisLength > 0 ? StepsFrom(fimStd[axisLength - 1], fimStd[0], stepMHz) : 0.0f;
    const float scale = steps > 0.0f ? static_cast<float>(plotWidth) / steps
                                     : static_cast<float>(plotWidth);
    // 350 steps on 700 pixels give 2.0. With more steps than pixels the scale stays at 1.0, and
    // the curve then runs wider than the plot. The bound also keeps the result on the sweep side
    // of IsSweepScale.
    return scale < 1.0f ? 1.0f : scale;
}

namespace {

// Later rules override earlier ones: the fixed tick comes last and may go below the 100 ms
// minimum, while a held run's tick skips them all. plotWidth must not be 0.
int TickFor(const TimeBaseInputs& in, int plotWidth)
{
    if (in.runTickMs > 0)
        return in.runTickMs;
    // The added 1 keeps the samples within the plot: 300000 ms on 700 pixels give a tick of 429
    // and so 700 points.
    int tick = in.print ? in.currentTick : in.twoToneTimeMs / plotWidth + 1;
    if (in.receiverPort == 1 && in.realReceiveTime != 0 && tick < in.realReceiveTime)
        tick = in.realReceiveTime;
    if (tick < kMinTickMs)
        tick = kMinTickMs;
    if (in.fixedTickMs != 0)
        tick = in.fixedTickMs;
    return tick;
}

}  // namespace

TimeBase ComputeTimeBase(const TimeBaseInputs& in)
{
    TimeBase tb;
    tb.plotWidth = std::clamp(in.plotWidth, 1, kMaxPlotWidth);
    tb.tick = TickFor(in, tb.plotWidth);
    // The added 1 counts both ends: 700 pixels at scale 2.0 hold 351 points, and 5000 ms at a 100
    // ms tick hold 51.
    if (IsSweepScale(in.fimSize))
        tb.points = static_cast<int>(tb.plotWidth / in.fimSize) + 1;
    else
        tb.points = in.twoToneTimeMs / tb.tick + 1;
    return tb;
}

YAxis EffectiveYAxis(float top, float bottom)
{
    // Written as a negation so that a NaN bound also falls back to the default range.
    if (!(top > bottom))
        return YAxis{};
    return YAxis{top, bottom};
}

float PixelsPerDb(const GdiRect& frame, const YAxis& axis)
{
    return static_cast<float>(frame.bottom - frame.top) / (axis.top - axis.bottom);
}

int LevelHeight(float level, const YAxis& axis, float pixelsPerDb)
{
    return ToPixel((level - axis.bottom) * pixelsPerDb);
}

int ClampHeight(int height, const GdiRect& frame)
{
    // The lower bound is applied last, so a frame without inner rows still yields 1.
    return std::max(std::min(height, frame.height() - 1), 1);
}

float PixelsPerTick(int tickMs, int plotWidth, int twoToneTimeMs)
{
    if (twoToneTimeMs <= 0)
        return 0.0f;
    // Converted before multiplying, so neither integer overflow nor truncation occurs: 100 ms on
    // 700 pixels for 5000 ms is 14 pixels.
    return static_cast<float>(tickMs) * static_cast<float>(plotWidth) /
           static_cast<float>(twoToneTimeMs);
}

bool AboveLimit(float level, float limitDbm)
{
    const float difference = level - limitDbm;  // in single precision, as stored
    return difference > kLimitMarginDb;
}

bool LevelFails(float level, float limitDbm) { return level != 0.0f && AboveLimit(level, limitDbm); }

float EffectiveLimit(float alarmLimit, bool dbcMode, float dbcReference)
{
    // A limit of -153 dBc with a reference of 43 becomes -110 dBm, the unit stored levels are
    // compared in.
    return dbcMode ? alarmLimit + dbcReference : alarmLimit;
}

double TimeLabelStep(int twoToneTimeMs)
{
    if (twoToneTimeMs < 5000)
        return 0.2;
    if (twoToneTimeMs < 11000)
        return 0.5;
    // Integer division keeps the step in whole seconds: 25000 ms gives 2, not 2.5.
    return twoToneTimeMs / 10000;
}

AxisLayout FixedTimeAxis(const GdiRect& frame, int plotWidth, int twoToneTimeMs)
{
    AxisLayout axis;
    const int labelY = frame.bottom + kLabelBelowFrame;
    const double s = TimeLabelStep(twoToneTimeMs);
    const double q = plotWidth * s * 1000 / std::max(twoToneTimeMs, 1);
    const int wholeSeconds = twoToneTimeMs / 1000;
    axis.labels.push_back({Tenths(0.0), frame.left, labelY});
    int last = 0;
    for (int i = 1; plotWidth > i * q; ++i) {
        const int x = static_cast<int>(i * q + frame.left);
        axis.grid.push_back({x, frame.bottom - 1, frame.top});
        // A label in the last 30 pixels is dropped to leave room for the end label, but its grid
        // column stays. For 25000 ms on 700 pixels, 24 s lies 28 pixels from the edge and gives
        // way to 25.0. A label already in the final whole second is kept, and the check after the
        // loop then adds no end label.
        if (static_cast<int>(i * s) == wholeSeconds || frame.right - x >= kTimeLabelRoom)
            axis.labels.push_back({Tenths(i * s), x, labelY});
        last = i;
    }
    if (static_cast<int>(last * s) != wholeSeconds)
        axis.labels.push_back({Tenths(twoToneTimeMs / 1000.0), frame.right, labelY});
    return axis;
}

AxisLayout SweepFrequencyAxis(const GdiRect& frame, float fimSize, float firstFreq,
                              float stepMHz)
{
    AxisLayout axis;
    // A scale of 0 or NaN would leave the pitch unable to advance the loop below.
    if (!(fimSize > 0.0f))
        return axis;
    const int width = frame.right - frame.left;
    // Rounding up makes the pitch more than a tenth of the width: 700 pixels at scale 2.0 give 36
    // steps, a label each 72 pixels.
    const int e = std::max(static_cast<int>(width / fimSize / 10) + 1, 1);
    const float pitch = e * fimSize;  // pixels between labels
    for (int i = 0; width + 1 >= pitch * i; ++i) {
        const float freq = firstFreq + static_cast<float>(i) * e * stepMHz;
        axis.labels.push_back({Tenths(freq), static_cast<int>(frame.left + pitch * i),
                               frame.bottom + kLabelBelowFrame});
        if (width > pitch * (i + 1))
            axis.grid.push_back(
                {static_cast<int>(pitch * (i + 1) + frame.left), frame.bottom - 1, frame.top});
    }
    return axis;
}

LevelAxis LevelGrid(const GdiRect& frame, const LevelAxisInputs& in)
{
    LevelAxis axis;
    const float range = in.axis.top - in.axis.bottom;
    // The default range of 90 dB gives rows 10 dB apart.
    const int v = in.calibration ? 1 : ToPixel(range / 10) + 1;
    const float k = in.calibration ? kCalibrationLabelShift : 0.0f;
    const int t = in.calibration ? 0 : kTopLabelGap;
    const float d = PixelsPerDb(frame, in.axis);
    const float base = in.dbcMode ? in.axis.bottom - in.dbcReference : in.axis.bottom;
    const int labelX = frame.left - kLevelLabelLeft;
    // The rows advance only in a frame of some height (a shrunken window has none).
    if (frame.height() > 0 && v * d > 0.0f) {
        // With a 450-pixel frame and the default axis, rows lie 50 pixels apart and labels run
        // from -150 to -70; the gap t stops them short of the top label added after the loop.
        for (int j = 0; frame.top < frame.bottom - j * v * d - t; ++j) {
            axis.labels.push_back({Tenths(base + j * v + k), labelX,
                                   static_cast<int>(frame.bottom - j * v * d - kLevelLabelRise)});
            const int y = static_cast<int>(frame.bottom - (j + 1) * v * d);
            if (y > frame.top)
                axis.grid.push_back({frame.left + 1, frame.right, y});
        }
    }
    const float top = in.dbcMode ? in.axis.top - in.dbcReference : in.axis.top;
    axis.labels.push_back({Tenths(top + k), labelX, frame.top - kLevelLabelRise});
    return axis;
}

int AlarmLineY(const GdiRect& frame, const YAxis& axis, float limitDbm)
{
    // A limit outside the axis is pinned to the nearest inner row, so its line stays visible.
    const int h = ClampHeight(LevelHeight(limitDbm, axis, PixelsPerDb(frame, axis)), frame);
    return frame.bottom - h;
}

int MarkerTick(float seconds, int tickMs)
{
    if (tickMs <= 0)
        return 0;
    const int t = static_cast<int>(seconds * 1000.0f);
    int tick = t / tickMs;
    // An exact half rounds down: 1.75 s at a 100 ms tick is tick 17, 1.76 s is tick 18.
    if (t % tickMs > tickMs / 2)
        ++tick;
    return tick;
}

float ReadoutLevel(float level, bool dbcMode, float dbcReference)
{
    return dbcMode ? level - dbcReference : level;
}

StampPlace PlaceStamp(const GdiRect& plot, double marginY, int stampBytes, bool passOrFail)
{
    // Centres the text at 10 pixels per half-width byte: 4 bytes start 40 pixels left of the
    // plot's middle.
    double x = plot.right - plot.width() / 2.0 - 10.0 * stampBytes;
    const double y = plot.top + 4 * marginY;
    // Three quarters of the right edge's coordinate, not of the plot's width; the text's length
    // plays no part here.
    if (passOrFail)
        x = 3 * plot.right / 4;
    return StampPlace{static_cast<int>(x), static_cast<int>(y)};
}

bool IsShownMaximum(float level) { return level != 0.0f; }
