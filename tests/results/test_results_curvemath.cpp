// The curve display's arithmetic: geometry, time base, axes, FAIL threshold, maxima rule.
#include "results/CurveMath.h"
#include "results/CurveTexts.h"

#include "common/CodePage.h"

#include <gtest/gtest.h>

#include <limits>

#include <QStringList>

#include <vector>

namespace {

// Checks the curve functions by handing them small inputs and comparing the results with numbers
// worked out by hand. Plot geometry comes first, because the axis tests place labels and grid
// lines relative to a frame; time base and scale then turn milliseconds or frequency steps into
// pixels. Levels are compared with a limit as floats, and exactly 0.0 stands for a missing value
// both in the FAIL test and in the search for the maximum. The tests share one client rectangle
// and the helper below, which reduces axis labels to their texts, and keep no state between them,
// so their order does not matter.
QStringList Texts(const std::vector<AxisLabel>& labels)
{
    QStringList texts;
    for (const AxisLabel& label : labels)
        texts << label.text;
    return texts;
}

// A tenth of this size is 50 by 30, which lies above both upper margin bounds. The geometry and
// level axis tests depend on these numbers, so another size changes their expected pixels.
const GdiRect kClient500x300{0, 0, 500, 300};

}  // namespace

TEST(CurveGeometry, MarginsAreClampedAndTheFrameSits45AboveThePlotBottom)
{
    const PlotGeometry g = ComputePlotGeometry(kClient500x300, false);
    EXPECT_EQ(g.mX, 20);  // 50 clamped to 20
    EXPECT_EQ(g.mY, 10);  // 30 clamped to 10
    // The expected edges fit three margins on the left and top (3 * 20 = 60, 3 * 10 = 30), two on
    // the right (500 - 40 = 460) and one at the bottom (300 - 10 = 290).
    EXPECT_EQ(g.plot, (GdiRect{60, 30, 460, 290}));
    EXPECT_EQ(g.frame.bottom, 245);
    EXPECT_EQ(g.frame.left, 60);
}

TEST(CurveGeometry, SmallClientsKeepTheLowerMarginBoundsAndTheLevelBarShiftsTheLeftEdge)
{
    // A tenth of 50 by 20 would be 5 and 2, so both margins are raised to their lower bounds.
    // Nothing is then left for the curve: the plot's left and right edges meet at 30, its top and
    // bottom at 15.
    const PlotGeometry small = ComputePlotGeometry(GdiRect{0, 0, 50, 20}, false);
    EXPECT_EQ(small.mX, 10);
    EXPECT_EQ(small.mY, 5);
    EXPECT_EQ(small.plot, (GdiRect{30, 15, 30, 15}));
    // The level bar takes 70 pixels from the left: 60 becomes 130.
    EXPECT_EQ(ComputePlotGeometry(kClient500x300, true).plot.left, 130);
}

// One row of the tick table: the fields up to fixedTick are inputs, while tick and plotWidthOut
// are the expected results.
struct TimeBaseCase {
    const char* name;
    int plotWidth;
    bool print;
    int currentTick;
    int twoToneMs;
    int port;
    int replyMs;
    int fixedTick;
    int tick;
    int plotWidthOut;
};

// Without a fixed tick, the expected tick is the two-tone time divided by the plot width, plus 1,
// and at least 100: 300000 / 800 + 1 = 376, while 5000 / 800 + 1 = 7 is raised to 100. A longer
// reply time replaces it when the port is 1. A fixed tick overrides all of this, even the minimum
// of 100. A picture skips the division, because its own width would change the tick: 5000 / 10 + 1
// = 501 instead of the 376 already in use.
TEST(CurveTimeBase, TickFollowsTheRules)
{
    const TimeBaseCase cases[] = {
        {"5 s on 800 px is raised to 100", 800, false, 100, 5000, 1, 0, 0, 100, 800},
        {"300 s on 800 px", 800, false, 100, 300000, 1, 0, 0, 376, 800},
        {"a longer reply time of the internal receiver", 800, false, 100, 5000, 1, 150, 0, 150,
         800},
        {"an external receiver ignores the reply time", 800, false, 100, 5000, 0, 150, 0, 100,
         800},
        {"a loaded file's tick wins", 800, false, 100, 300000, 1, 500, 50, 50, 800},
        {"a picture keeps the tick", 10, true, 376, 5000, 1, 0, 0, 376, 10},
        {"a picture still raises to 100", 10, true, 50, 5000, 1, 0, 0, 100, 10},
        {"a plot wider than 2000 counts 2000", 3000, false, 100, 300000, 1, 0, 0, 151, 2000},
        {"a zero plot width counts as 1", 0, false, 100, 5000, 1, 0, 0, 5001, 1},
        {"a negative plot width counts as 1", -40, false, 100, 50, 1, 0, 0, 100, 1},
        {"a zero two-tone time", 800, false, 100, 0, 1, 0, 0, 100, 800},
    };
    for (const TimeBaseCase& c : cases) {
        // A fresh input object for each case keeps a value of one case from leaking into the next.
        TimeBaseInputs in;
        in.plotWidth = c.plotWidth;
        in.print = c.print;
        in.currentTick = c.currentTick;
        in.twoToneTimeMs = c.twoToneMs;
        in.receiverPort = c.port;
        in.realReceiveTime = c.replyMs;
        in.fixedTickMs = c.fixedTick;
        const TimeBase tb = ComputeTimeBase(in);
        EXPECT_EQ(tb.tick, c.tick) << c.name;
        EXPECT_EQ(tb.plotWidth, c.plotWidthOut) << c.name;
    }
}

// Both counts add 1 because the points include both ends of the range. A fimSize above 0 switches
// the count from time divided by tick to plot width divided by pixels per step.
TEST(CurveTimeBase, NumberOfPointsInFixedAndSweepMode)
{
    TimeBaseInputs in;
    in.plotWidth = 700;
    in.twoToneTimeMs = 5000;
    EXPECT_EQ(ComputeTimeBase(in).points, 51);  // 5000 / 100 + 1
    in.fimSize = 7.0f;
    EXPECT_EQ(ComputeTimeBase(in).points, 101);  // 700 / 7 + 1
}

TEST(CurveScale, SweepScaleIsPixelsPerStepAndNeverDividesByZero)
{
    // The unused rest of the table must be zero: AxisLength counts the leading frequencies, and
    // the first 0.0 ends the axis.
    float axis[2000] = {};
    for (int i = 0; i < 100; ++i)
        axis[i] = 1800.0f + i;
    EXPECT_EQ(AxisLength(axis), 100);
    // 100 frequencies one step apart span 99 steps, hence the division by 99 and not by 100.
    EXPECT_FLOAT_EQ(SweepScale(700, axis, 100, 1.0f), 700.0f / 99.0f);
    // 50 / 99 is about 0.5 pixels per step, below the least scale of 1.0.
    EXPECT_FLOAT_EQ(SweepScale(50, axis, 100, 1.0f), 1.0f);     // raised to 1.0
    EXPECT_FLOAT_EQ(SweepScale(700, axis, 1, 1.0f), 700.0f);    // one frequency: no span
    EXPECT_FLOAT_EQ(SweepScale(700, axis, 100, 0.0f), 700.0f);  // a zero step
    EXPECT_FLOAT_EQ(SweepScale(0, axis, 100, 1.0f), 1.0f);      // a zero plot width
    EXPECT_FLOAT_EQ(StepsFrom(1850.0f, 1800.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(StepsFrom(1850.0f, 1800.0f, 0.5f), 100.0f);
}

// The width of a tick is its share of the two-tone time: 100 * 700 / 5000 = 14 pixels. A time of 0
// gives 0 instead of a division by zero.
TEST(CurveScale, PixelsPerTickWithAZeroTwoToneTime)
{
    EXPECT_FLOAT_EQ(PixelsPerTick(100, 700, 5000), 14.0f);
    EXPECT_FLOAT_EQ(PixelsPerTick(100, 700, 0), 0.0f);
}

// The margin is strict and the subtraction must stay in single precision. In decimal, -0.99 and
// -89.99 both lie exactly 0.01 above their limits, but as floats one difference falls just below
// 0.01 and the other just above it. Computing in double or changing the comparison would flip such
// cases.
TEST(CurveFailThreshold, SinglePrecisionDifferenceAbove001)
{
    struct Case {
        float level;
        float limit;
        bool fails;
        const char* why;
    } const cases[] = {
        {-0.99f, -1.0f, false, "0.0099999905 above in single precision: not above 0.01"},
        {-0.989f, -1.0f, true, "0.011 above"},
        {-89.99f, -90.0f, true, "the stored float lies 0.0100021 above"},
        {-89.991f, -90.0f, false, "0.0090027 above"},
        {-96.9f, -97.0f, true, "dBc edge: limit -140 + 43"},
        {-97.0f, -97.0f, false, "on the limit"},
        {-120.0f, -90.0f, false, "below the limit"},
        {0.0f, -90.0f, false, "0.0 is no value"},
        {5.0f, -90.0f, true, "a level above 0 fails like any other"},
        {12.5f, -200.0f, true, "far above the lowest limit"},
        {0.005f, 0.0f, false, "within the margin of the highest limit"},
        {std::numeric_limits<float>::min(), -90.0f, true, "a reading of 0.0 dBm as stored"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelFails(c.level, c.limit), c.fails) << c.why;
    EXPECT_TRUE(AboveLimit(5.0f, -90.0f));  // the level bar's colour rule has no sign test
    // In dBc mode the limit is relative, so the reference is added to get an absolute level: -140
    // + 43 = -97. Otherwise the reference is ignored.
    EXPECT_FLOAT_EQ(EffectiveLimit(-140.0f, true, 43.0f), -97.0f);
    EXPECT_FLOAT_EQ(EffectiveLimit(-90.0f, false, 43.0f), -90.0f);
}

// The argument is in milliseconds and the step in seconds, so 5000 gives a label every half
// second.
TEST(CurveAxes, TimeLabelStep)
{
    EXPECT_DOUBLE_EQ(TimeLabelStep(3000), 0.2);
    EXPECT_DOUBLE_EQ(TimeLabelStep(5000), 0.5);
    EXPECT_DOUBLE_EQ(TimeLabelStep(12000), 1.0);
    EXPECT_DOUBLE_EQ(TimeLabelStep(60000), 6.0);
}

// 700 pixels for 5 s make 70 pixels per half second, so the first column lies at 60 + 70 = 130.
// Columns run from 0.5 to 4.5 s, nine in all, since the frame itself marks both ends.
TEST(CurveAxes, FixedTimeAxisLabelsAndGridColumns)
{
    const GdiRect frame{60, 30, 760, 445};
    const AxisLayout axis = FixedTimeAxis(frame, 700, 5000);
    EXPECT_EQ(Texts(axis.labels), QStringList({"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0",
                                               "3.5", "4.0", "4.5", "5.0"}));
    ASSERT_EQ(axis.grid.size(), 9u);
    EXPECT_EQ(axis.grid[0].x, 130);
    // A grid line starts one pixel above the frame's bottom, 445 - 1, and runs up to its top.
    EXPECT_EQ(axis.grid[0].y1, 444);
    EXPECT_EQ(axis.grid[0].y2, 30);
    EXPECT_EQ(axis.labels.back().x, 760);  // the end label sits at the right edge
    EXPECT_EQ(axis.labels.back().y, 459);
}

TEST(CurveAxes, TimeLabelsNeedRoomExceptTheWholeEnd)
{
    // 12 s on 700 px: S = 1, Q = 58.33; the grid at 11 s lies confined near the edge.
    const AxisLayout axis = FixedTimeAxis(GdiRect{60, 30, 760, 445}, 700, 12000);
    const QStringList texts = Texts(axis.labels);
    EXPECT_EQ(texts.first(), "0.0");
    EXPECT_EQ(texts.back(), "12.0");
    EXPECT_EQ(axis.grid.size(), 11u);
    // The end label must not appear twice, once as a regular step and once as the closing label.
    EXPECT_EQ(texts.count("12.0"), 1);
}

// With no time span there is no distance between columns. The layout must still come to an end,
// with the start label alone and no grid.
TEST(CurveAxes, FixedTimeAxisWithAZeroTwoToneTimeEnds)
{
    const AxisLayout axis = FixedTimeAxis(GdiRect{60, 30, 760, 445}, 700, 0);
    EXPECT_EQ(Texts(axis.labels), QStringList({"0.0"}));
    EXPECT_TRUE(axis.grid.empty());
}

// Ten steps are 10 * 7.07 = 70.7 pixels, so the label 1810.0 lies at 60 + 70.7, cut to 130. The
// label 1890.0 lies 636 pixels in; 1900 would need 707 and no longer fits into 700. A scale of 0
// gives an empty layout.
TEST(CurveAxes, SweepFrequencyAxis)
{
    // 100 frequencies over 700 px: fimSize 7.07, E = 10 steps between labels.
    const float scale = 700.0f / 99.0f;
    const AxisLayout axis = SweepFrequencyAxis(GdiRect{60, 30, 760, 445}, scale, 1800.0f, 1.0f);
    const QStringList texts = Texts(axis.labels);
    EXPECT_EQ(texts.first(), "1800.0");
    EXPECT_EQ(texts[1], "1810.0");
    EXPECT_EQ(texts.last(), "1890.0");
    EXPECT_EQ(axis.labels[1].x, static_cast<int>(60 + 10 * scale));
    EXPECT_EQ(axis.grid.size(), 9u);
    EXPECT_TRUE(SweepFrequencyAxis(GdiRect{60, 30, 760, 445}, 0.0f, 1800.0f, 1.0f).labels.empty());
}

TEST(CurveAxes, LevelLabelsInDbm)
{
    const PlotGeometry g = ComputePlotGeometry(kClient500x300, false);
    LevelAxisInputs in;
    const LevelAxis axis = LevelGrid(g.frame, in);
    EXPECT_EQ(Texts(axis.labels), QStringList({"-150.0", "-140.0", "-130.0", "-120.0", "-110.0",
                                               "-100.0", "-90.0", "-80.0", "-70.0", "-60.0"}));
    EXPECT_EQ(axis.labels.front().x, 15);             // 45 left of the frame
    EXPECT_EQ(axis.labels.front().y, 245 - 7);        // on the bottom row
    EXPECT_EQ(axis.labels.back().y, 30 - 7);          // the top label
    EXPECT_EQ(axis.grid.front().y, static_cast<int>(245 - 10 * (215.0f / 90.0f)));
    EXPECT_EQ(axis.grid.front().x1, 61);
    EXPECT_EQ(axis.grid.front().x2, 460);
}

// Only the label texts change in dBc mode: the reference is subtracted from the absolute level,
// -150 - 43 = -193, while the steps stay 10 dB apart.
TEST(CurveAxes, LevelLabelsInDbc)
{
    const PlotGeometry g = ComputePlotGeometry(kClient500x300, false);
    LevelAxisInputs in;
    in.dbcMode = true;
    in.dbcReference = 43.0f;
    const QStringList texts = Texts(LevelGrid(g.frame, in).labels);
    EXPECT_EQ(texts.first(), "-193.0");
    EXPECT_EQ(texts[1], "-183.0");
    EXPECT_EQ(texts.last(), "-103.0");
}

TEST(CurveAxes, CalibrationShowsEveryDecibelShiftedBy150)
{
    const GdiRect frame{60, 30, 760, 445};
    LevelAxisInputs in;
    // The top comes first, then the bottom: 20 dB in steps of 1 make 21 labels, from -40 + 150 =
    // 110 to -20 + 150 = 130.
    in.axis = YAxis{-20.0f, -40.0f};
    in.calibration = true;
    const LevelAxis axis = LevelGrid(frame, in);
    const QStringList texts = Texts(axis.labels);
    EXPECT_EQ(texts.first(), "110.0");
    EXPECT_EQ(texts[1], "111.0");
    EXPECT_EQ(texts.last(), "130.0");
    EXPECT_EQ(texts.size(), 21);  // no top gap: every row up to the top, then the top label
}

// A range is usable when its top lies above its bottom. Equal or inverted ends are replaced
// together by -60 and -150, so a height of zero or less never reaches the scale. For a frame
// without height, the grid loop must stop and leave a single label.
TEST(CurveAxes, AnUndrawableRangeFallsBackAndTheGridAlwaysEnds)
{
    const YAxis equal = EffectiveYAxis(-90.0f, -90.0f);
    EXPECT_FLOAT_EQ(equal.top, -60.0f);
    EXPECT_FLOAT_EQ(equal.bottom, -150.0f);
    const YAxis inverted = EffectiveYAxis(-100.0f, -95.0f);
    EXPECT_FLOAT_EQ(inverted.top, -60.0f);
    const YAxis fine = EffectiveYAxis(-50.0f, -120.0f);
    EXPECT_FLOAT_EQ(fine.top, -50.0f);
    EXPECT_FLOAT_EQ(fine.bottom, -120.0f);

    // A shrunken window has a frame whose bottom lies above its top.
    LevelAxisInputs in;
    const GdiRect upsideDown{30, 15, 30, -30};
    EXPECT_EQ(LevelGrid(upsideDown, in).labels.size(), 1u);
    in.calibration = true;
    EXPECT_EQ(LevelGrid(GdiRect{30, 15, 30, 15}, in).labels.size(), 1u);
}

// The row is counted up from the bottom: a limit of -90 lies 60 dB above -150, and 60 * 2.389 is
// cut to 143, which gives row 102. Limits off the axis stay visible one pixel inside the frame. A
// dBc limit must pass through EffectiveLimit first, because the axis is absolute.
TEST(CurveAxes, AlarmLineIsClampedIntoTheFrame)
{
    const GdiRect frame{60, 30, 460, 245};
    const YAxis axis;
    const float d = 215.0f / 90.0f;
    EXPECT_EQ(AlarmLineY(frame, axis, -90.0f), 245 - static_cast<int>(60 * d));
    EXPECT_EQ(AlarmLineY(frame, axis, -40.0f), 31);   // above the top: one below the top
    EXPECT_EQ(AlarmLineY(frame, axis, -200.0f), 244);  // below the bottom: one above it
    EXPECT_EQ(AlarmLineY(frame, axis, EffectiveLimit(-140.0f, true, 43.0f)),
              245 - static_cast<int>(53 * d));
}

TEST(CurveMaxima, ALaterPointMovesTheMaximumOnlyWhenMoreThan005Higher)
{
    std::vector<float> row(2000, 0.0f);
    for (int i = 0; i < 10; ++i)
        row[i] = -100.0f;
    // The search asks for rows through this callback, and nullptr means there is no such row. The
    // lambda refers to the vector itself, so later changes to row[5] are seen.
    auto rows = [&](int r) { return r == 0 ? row.data() : nullptr; };

    CurveMax max = FindCurveMax(rows, 0, 0, 50);
    EXPECT_TRUE(max.found);
    EXPECT_EQ(max.pos, 0);  // equal levels: the earliest keeps it

    row[5] = -100.0f + 0.04f;
    EXPECT_EQ(FindCurveMax(rows, 0, 0, 50).pos, 0);
    row[5] = -100.0f + 0.06f;
    max = FindCurveMax(rows, 0, 0, 50);
    EXPECT_EQ(max.pos, 5);
    EXPECT_FLOAT_EQ(max.value, -99.94f);
}

// The first number is the index of the last sweep, the second the group to show. Group 0 scans
// rows 0 to the last sweep; group n scans row n - 1 alone. Each row has a different peak, so the
// value found tells which rows were read.
TEST(CurveMaxima, RowsAndGroupsScanned)
{
    std::vector<std::vector<float>> table(3, std::vector<float>(2000, 0.0f));
    table[0][3] = -110.0f;
    table[1][7] = -100.0f;
    table[2][9] = -90.0f;
    auto rows = [&](int r) { return r >= 0 && r < 3 ? table[r].data() : nullptr; };

    EXPECT_EQ(FindCurveMax(rows, 2, 0, 50).value, -90.0f);   // all sweeps of the run
    EXPECT_EQ(FindCurveMax(rows, 2, 2, 50).value, -100.0f);  // group 2: row 1 alone
    EXPECT_EQ(FindCurveMax(rows, 0, 0, 50).value, -110.0f);  // first sweep: its row alone
    EXPECT_FALSE(FindCurveMax(rows, 2, 1200, 50).found);     // a group outside the table
    EXPECT_FALSE(FindCurveMax(rows, 2, -3, 50).found);
    EXPECT_EQ(FindCurveMax(rows, 2, 0, 5).found, true);
    // With N = 5, only points 0 to 4 count. The peaks at 7 and 9 drop out, leaving -110 at point 3
    // of row 0.
    EXPECT_EQ(FindCurveMax(rows, 2, 0, 5).value, -110.0f);  // points past N are not scanned
}

// The marker time is in seconds and the tick in milliseconds: 2.54 s is 25.4 ticks and becomes 25,
// 2.56 s becomes 26. A tick of 0 returns 0 rather than dividing by it.
TEST(CurveMarkerTick, RoundsToTheNearerTick)
{
    EXPECT_EQ(MarkerTick(2.54f, 100), 25);
    EXPECT_EQ(MarkerTick(2.56f, 100), 26);
    EXPECT_EQ(MarkerTick(2.55f, 100), 25);  // exactly half stays
    EXPECT_EQ(MarkerTick(1.0f, 0), 0);
}

TEST(CurveStamp, PlacedAtThreeQuartersForVerdictsAndCentredForErrors)
{
    const GdiRect plot{60, 30, 760, 490};
    const StampPlace pass = PlaceStamp(plot, 10.0, CodePageLength(PassStampText(false)),
                                       IsVerdictStamp(PassStampText(false)));
    // A verdict starts at three quarters of the plot's right edge, 760 * 3 / 4 = 570, whatever its
    // length: the shorter text below lands on the same spot.
    EXPECT_EQ(pass.x, 570);
    EXPECT_EQ(pass.y, 70);
    EXPECT_EQ(PlaceStamp(plot, 10.0, 5, IsVerdictStamp(PassStampText(true))).x, 570);
    const QString error = ErrorStampText(3);
    // For an error the position depends on the length: 36 characters of width 10 make 360, taken
    // from the plot's middle at 760 - 350 = 410. With two bytes for each Chinese character, this
    // message has 16 * 2 + 4 = 36.
    EXPECT_EQ(PlaceStamp(plot, 10.0, 36, IsVerdictStamp(error)).x, 760 - 350 - 360);
}

TEST(CurveTexts, StampTexts)
{
    EXPECT_EQ(PassStampText(true), " PASS");
    EXPECT_EQ(PassStampText(false), "  P A S S");
    EXPECT_EQ(FailStampText(true), " FAIL");
    EXPECT_EQ(FailStampText(false), "  F A I L");
    // The number in the text is the status minus 2, so status 2 shows error 0. Status 1 has no
    // error text.
    EXPECT_EQ(ErrorStampText(2), QString::fromUtf8("错误0 - 语法错误：命令无法识别"));
    EXPECT_EQ(ErrorStampText(3), QString::fromUtf8("错误1 - 超出范围：参数超出了定义范围"));
    EXPECT_EQ(ErrorStampText(4), QString::fromUtf8("错误2 - 频率改变后 PLL 没有锁定"));
    EXPECT_TRUE(ErrorStampText(1).isEmpty());
    EXPECT_FALSE(IsVerdictStamp(ErrorStampText(2)));
}

// The powers arrive as digits in tenths of a dBm, so "00430" is 43.0. The line is left out when
// both are zero; if one is not, both are shown, the zero as 0.0.
TEST(CurveTexts, PowerLine)
{
    EXPECT_EQ(PowerText("00430", "00425", true, false),
              QString::fromUtf8("功率1: 43.0dBm  功率2: 42.5dBm"));
    EXPECT_EQ(PowerText("00430", "00425", true, true), "Power 1: 43.0dBm  Power 2: 42.5dBm");
    EXPECT_TRUE(PowerText("00430", "00430", false, false).isEmpty());  // no band selected
    EXPECT_TRUE(PowerText("00000", "00000", true, false).isEmpty());
    EXPECT_EQ(PowerText("00001", "00000", true, true), "Power 1: 0.1dBm  Power 2: 0.0dBm");
}

TEST(CurveTexts, WorstValueLine)
{
    EXPECT_TRUE(WorstValueLine("", false).isEmpty());
    // "-300" counts as no value, just like an empty text, so not even the prefix appears.
    EXPECT_TRUE(WorstValueLine("-300", true).isEmpty());
    EXPECT_EQ(WorstValueLine("-97.3", false), "-97.3");
    EXPECT_EQ(WorstValueLine("-97.3", true), QString::fromUtf8("最坏值： -97.3"));
    const QString fileName = QString::fromUtf8("run1.txt <不能基于此图像生成正式报告，因为不是由DAT文件导入的>");
    EXPECT_EQ(WorstValueLine(fileName, true), fileName);  // a loaded file's name as it stands
}

// Only 0.0 marks a place without a value: a level near 0 dBm is a point, found as the maximum
// and shown.
TEST(CurveMaxima, LevelsNearZeroAreCurvePoints)
{
    const struct {
        float level;
        bool point;
    } cases[] = {
        {0.0f, false}, {-0.9f, true}, {0.5f, true}, {-0.05f, true}, {std::numeric_limits<float>::min(), true},
        {-110.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(IsCurvePoint(c.level), c.point);
        EXPECT_EQ(IsShownMaximum(c.level), c.point);
        std::vector<float> row(2000, 0.0f);
        // The point at -110 gives the search something to find in each case, so a missing value at
        // place 4 shows up as position 0 rather than as no result.
        row[0] = -110.0f;
        row[4] = c.level;
        const CurveMax max = FindCurveMax([&](int r) { return r == 0 ? row.data() : nullptr; }, 0, 0, 50);
        ASSERT_TRUE(max.found);
        // The last case equals the level at place 0, and the earlier of two equal points keeps the
        // maximum, so it too expects 0.
        EXPECT_EQ(max.pos, c.point && c.level > -109.0f ? 4 : 0);
    }
}
