// The run control's arithmetic and tables: tick periods, value counts, warm-up, sweep sizes,
// the run start's plan and receive-loss slots, sweep filing, the worst value, frequency
// arguments, and the numbered files of a series.
#include <gtest/gtest.h>

#include "common/DeviceCommandQueue.h"
#include "common/FilesAndPaths.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "measure/RunPlan.h"
#include "measure/RunRules.h"
#include "measure/RunSeries.h"
#include "measure/RunSteps.h"
#include "tests/measure/FormViewFixture.h"

using namespace RunRules;

// The period is the run time divided by the plot width, in whole milliseconds plus 1, then raised
// to at least 100 and, for the internal receiver, to the reply time. So 2000000 / 800 = 2500 gives
// 2501, and 5000 / 800 = 6 gives 7 before the floor. The last row shows that a reply time below
// 100 does not pull the floor down.
TEST(RunRulesTicks, TheFixedRunTickFollowsTimePlotWidthAndReplyTime)
{
    const struct {
        int twoToneMs, plotWidth;
        bool internal;
        int replyMs, tick;
    } cases[] = {
        {5000, 800, true, 0, 100},        // 7 ms, raised to 100
        {2000000, 800, true, 0, 2501},
        {5000, 0, true, 0, 5001},         // a plot width below 1 counts as 1
        {5000, 800, true, 180, 180},      // the analyzer's reply time
        {5000, 800, false, 180, 100},     // an external receiver does not wait for it
        {5000, 800, true, 50, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartTickPeriod(c.twoToneMs, c.plotWidth, c.internal, c.replyMs), c.tick) << c.twoToneMs;
    // CountingTickPeriod starts from a given period instead of dividing a run time, but keeps the
    // same floor and reply rule: 40 becomes 100, and 100 becomes 250 when the internal receiver
    // needs 250 ms to answer.
    EXPECT_EQ(CountingTickPeriod(100, true, 250), 250);
    EXPECT_EQ(CountingTickPeriod(100, false, 250), 100);
    EXPECT_EQ(CountingTickPeriod(40, true, 0), 100);
}

TEST(RunRulesTicks, ValueCountsAndWarmUp)
{
    // The target is the whole ticks in the run time, plus 1, plus the last argument: 5000 / 100 =
    // 50 gives 52 with 1 and 51 with 0.
    EXPECT_EQ(FixedValueTarget(5000, 100, 1), 52);
    EXPECT_EQ(FixedValueTarget(5000, 100, 0), 51);
    EXPECT_EQ(FixedValueTarget(2000000, 2501, 1), 801);  // 799 values plus 2
    // The bound of a fixed run: its values at one a tick, the first reading, an external
    // receiver's warm-up, then one reply wait of 1000 ms in whole ticks.
    EXPECT_EQ(FixedTickBound(52, 100, true), 52 + 1 + 10);
    // WarmUpTicks(100) supplies the 17. The reply wait is rounded up to whole ticks, so 1000 /
    // 2501 still costs 1 tick and 1000 / 333 costs 4.
    EXPECT_EQ(FixedTickBound(51, 100, false), 51 + 1 + 17 + 10);
    EXPECT_EQ(FixedTickBound(801, 2501, true), 801 + 1 + 1);
    EXPECT_EQ(FixedTickBound(4, 333, true), 4 + 1 + 4);
    EXPECT_EQ(FixedValueTarget(5000, 250, 1), 22);
    // 2000000 / 100 + 2 would be 20002 values, more than the store holds, so the target stops at
    // kStoreDataSize and FixedTargetCapped reports the cut.
    EXPECT_EQ(FixedValueTarget(2000000, 100, 1), kStoreDataSize);
    EXPECT_TRUE(FixedTargetCapped(2000000, 100, 1));
    EXPECT_FALSE(FixedTargetCapped(5000, 100, 1));
    EXPECT_EQ(WarmUpTicks(100), 17);
    EXPECT_EQ(WarmUpTicks(3000), 1);
}

// The warm-up ends at its count of dropped ticks or at their time on the run's clock, whichever
// comes first.
TEST(RunRulesTicks, TheWarmUpEndsByItsTicksOrByTheirTime)
{
    // The time limit is the warm-up's tick count times the tick: 17 x 100 = 1700 ms, 3 x 700 =
    // 2100 ms, 1 x 3000 = 3000 ms. The clock must be past that limit, while the count ends the
    // warm-up as soon as it is reached, even at 0 ms as in the last row.
    const struct {
        int dropped;
        int tickMs;
        std::int64_t sinceToneOnMs;
        bool over;
    } cases[] = {
        {0, 100, 0, false},
        {16, 100, 1650, false},  // ticks on time: the seventeenth is still dropped
        {17, 100, 1700, true},
        {17, 100, 900, true},    // fast ticks: the count ends it
        {2, 100, 1700, false},   // at its time, not past it
        {2, 100, 1701, true},    // slow ticks: the time ends it
        {2, 700, 2100, false},   // three ticks of 700 ms
        {2, 700, 2101, true},
        {0, 3000, 3000, false},
        {0, 3000, 3001, true},
        {1, 3000, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WarmUpOver(c.dropped, c.tickMs, c.sinceToneOnMs), c.over)
            << c.dropped << " dropped, tick " << c.tickMs << ", " << c.sinceToneOnMs << " ms";
}

TEST(RunRulesSweep, PointsOfAPassAndTheAxisBound)
{
    // Both ends count and the direction does not matter: (894 - 889) / 1 + 1 = 6 and (397.5 - 395)
    // / 0.5 + 1 = 6. A zero step yields 0 points instead of a division by zero.
    EXPECT_EQ(PassPoints(869.0f, 871.0f, 1.0f), 3);
    EXPECT_EQ(PassPoints(894.0f, 889.0f, 1.0f), 6);
    EXPECT_EQ(PassPoints(397.5f, 395.0f, 0.5f), 6);
    EXPECT_EQ(PassPoints(869.0f, 871.0f, 0.0f), 0);
    // A count of 2000 is the largest that fits. A zero or negative step is refused even with a
    // small count.
    EXPECT_TRUE(SweepFits(1.0f, 2000));
    EXPECT_FALSE(SweepFits(1.0f, 2001));
    EXPECT_FALSE(SweepFits(0.0f, 3));
    EXPECT_FALSE(SweepFits(-0.5f, 3));
}

TEST(RunRulesSweep, ImFrequencyOfOrdinaryAndReversedBands)
{
    // An ordinary band weights the lower tone with the first coefficient and subtracts the upper:
    // 2 x 869 - 894 = 844, and 6 x 2130 - 5 x 2170 = 1930.
    EXPECT_FLOAT_EQ(ImFrequency(869.0f, 894.0f, 2, 1, BAND_AMPS), 844.0f);
    EXPECT_FLOAT_EQ(ImFrequency(2130.0f, 2170.0f, 6, 5, BAND_UMTS), 1930.0f);
    // In a reversed band the product lies above the tones, so the coefficients change places: 2 x
    // 821 - 791 = 851 and 2 x 760 - 728 = 792.
    EXPECT_FLOAT_EQ(ImFrequency(791.0f, 821.0f, 2, 1, BAND_DIGDIV), 851.0f);
    EXPECT_FLOAT_EQ(ImFrequency(728.0f, 760.0f, 2, 1, BAND_LTE700U), 792.0f);
    EXPECT_TRUE(IsReversedBand(BAND_DIGDIV));
    EXPECT_TRUE(IsReversedBand(BAND_LTE700U));
    EXPECT_FALSE(IsReversedBand(BAND_LTE700L));
}

TEST(RunRulesSeries, StripWindowAndFilePaths)
{
    // The strip holds seven files. It starts at 0 up to file 6, then slides so that the given file
    // is its last: file 9 gives 9 - 6 = 3. The selected value is a place within the strip, not a
    // file number.
    const struct {
        int fileNo, top, last, selected;
    } cases[] = {{0, 0, 6, 0}, {5, 0, 6, 5}, {6, 0, 6, 6}, {9, 3, 9, 6}, {2047, 2041, 2047, 6}};
    for (const auto& c : cases) {
        const StripWindow w = SeriesStripWindow(c.fileNo);
        EXPECT_EQ(w.top, c.top) << c.fileNo;
        EXPECT_EQ(w.last, c.last) << c.fileNo;
        EXPECT_EQ(w.selected, c.selected) << c.fileNo;
    }
    EXPECT_EQ(SeriesFilePath(QStringLiteral("/d/run"), QStringLiteral("X"), QStringLiteral("/a"), 3),
              QStringLiteral("/d/run/X3.dat"));
    // With no run directory the fallback directory is used, and the suffix is dropped with it.
    EXPECT_EQ(SeriesFilePath(QString(), QStringLiteral("X"), QStringLiteral("/a"), 12), QStringLiteral("/a/12.dat"));
    // A suffix is text, never a format: "%s" stays as it is.
    EXPECT_EQ(SeriesFilePath(QStringLiteral("/d"), QStringLiteral("%s"), QString(), 1), QStringLiteral("/d/%s1.dat"));
    // A suffix with a path separator or a line break is dropped whole rather than trimmed, so it
    // cannot move the file to another directory; the bare number still names it.
    for (const char* suffix : {"../x", "a/b", "a\\b", "x\n"})
        EXPECT_EQ(SeriesFilePath(QStringLiteral("/d"), QString::fromUtf8(suffix), QString(), 4), QStringLiteral("/d/4.dat"))
            << suffix;
}

TEST(RunStartPlanTable, TheRunStartsPlanDiffersFromTheBandSetUpWhereItSays)
{
    const std::optional<RunPlan> wifi = RunStartPlan(BAND_WIFI, IMTYPE_IM5, 0);
    ASSERT_TRUE(wifi);
    EXPECT_FLOAT_EQ(wifi->plan.fixF1, 2458.0f);
    EXPECT_FLOAT_EQ(wifi->plan.startF2, 2463.0f);
    EXPECT_FLOAT_EQ(wifi->plan.stopF2, 2449.0f);

    const std::optional<RunPlan> t390 = RunStartPlan(BAND_TETRA390, IMTYPE_IM3, 0);
    ASSERT_TRUE(t390);
    // The half-MHz step belongs to this band's IM3 row; its IM5 row below is back at 1.0. Tone 2
    // sweeps downwards, so its start lies above its stop.
    EXPECT_FLOAT_EQ(t390->step, 0.5f);
    EXPECT_FLOAT_EQ(t390->plan.stopF2, 395.0f);
    EXPECT_FLOAT_EQ(t390->plan.startF2, 397.5f);
    const std::optional<RunPlan> t390im5 = RunStartPlan(BAND_TETRA390, IMTYPE_IM5, 0);
    // fixF1 and swpFixF1 may differ within one plan, here 392 against 390, so one cannot stand in
    // for the other.
    EXPECT_FLOAT_EQ(t390im5->plan.fixF1, 392.0f);
    EXPECT_FLOAT_EQ(t390im5->plan.swpFixF1, 390.0f);
    EXPECT_FLOAT_EQ(t390im5->step, 1.0f);

    EXPECT_FLOAT_EQ(RunStartPlan(BAND_TETRA392, IMTYPE_IM3, 0)->plan.startF2, 400.0f);
    EXPECT_FLOAT_EQ(RunStartPlan(BAND_TETRA392, IMTYPE_IM5, 0)->plan.fixF1, 394.0f);
    EXPECT_FLOAT_EQ(RunStartPlan(BAND_TETRA392, IMTYPE_IM5, 0)->plan.startF1, 393.5f);
    EXPECT_FLOAT_EQ(RunStartPlan(BAND_TETRA392, IMTYPE_IM7, 0)->plan.stopF2, 393.5f);

    // A plan can be absent for three reasons: no row for this order (IM9), no run entry for the
    // band (TETRA422), or no order chosen. Callers have to test the optional first.
    EXPECT_FALSE(RunStartPlan(BAND_TETRA390, IMTYPE_IM9, 0));
    EXPECT_FALSE(RunStartPlan(BAND_TETRA422, IMTYPE_IM3, 0));
    EXPECT_FALSE(RunStartPlan(BAND_WIFI, IMTYPE_NONE, 0));
    EXPECT_FLOAT_EQ(RunStartPlan(BAND_AMPS, IMTYPE_IM3, 0)->plan.fixF2, 894.0f);

    for (int band : {BAND_NONE, BAND_TETRA422, BAND_TETRA462, BAND_QR1100})
        EXPECT_EQ(FindRunBand(band), nullptr) << band;
    EXPECT_STREQ(FindRunBand(BAND_WIFI)->reportText, "WIFI");
    EXPECT_TRUE(FindRunBand(BAND_LTE700L)->needsPlanRow);
    EXPECT_FALSE(FindRunBand(BAND_AMPS)->needsPlanRow);
}

TEST(RunRecords, SweepValuesAreFiledByTheirPoint)
{
    ResetRunResults();
    ClearSweepTables();
    const float axis[] = {844, 845, 846, 847, 848, 849};
    std::copy(std::begin(axis), std::end(axis), fimStd);
    // Both tables hold indexes into the axis, not frequencies: the up points stand at 844, 846 and
    // 848, while the down pass visits all six entries.
    const int up[] = {0, 2, 4};
    std::copy(std::begin(up), std::end(up), fimSWeepStdPoint);
    for (int j = 0; j < 6; ++j)
        g_nSweepStdPointDown[j] = j;
    // 846.02 lies within 0.05 of axis entry 2. Up point 1 holds that index, so the slot is 1; down
    // slots begin at kSweepPoints, so the same frequency on the way down goes to kSweepPoints + 2.
    EXPECT_EQ(SweepValueSlot(846.02f, true), 1);
    EXPECT_EQ(SweepValueSlot(846.02f, false), kSweepPoints + 2);
    EXPECT_EQ(SweepValueSlot(845.0f, true), -1);  // no up point there
    EXPECT_EQ(SweepValueSlot(846.06f, true), -1); // beyond 0.05 MHz of every entry
    EXPECT_EQ(SweepValueSlot(900.0f, false), -1);
}

TEST(RunRecords, AnEmptyWorstValueHoldsNone)
{
    g_strWorstValue.clear();
    EXPECT_TRUE(IsNewWorstValue(QStringLiteral("-120.0")));
    g_strWorstValue = QStringLiteral("-300");
    EXPECT_TRUE(IsNewWorstValue(QStringLiteral("-140.0")));
    g_strWorstValue = QStringLiteral("-100.0");
    EXPECT_TRUE(IsNewWorstValue(QStringLiteral("-99.9")));
    // An equal value is not a new worst. The next case needs a comparison of numbers: as text,
    // -120.0 would sort after -100.0 and wrongly win.
    EXPECT_FALSE(IsNewWorstValue(QStringLiteral("-100.0")));
    EXPECT_FALSE(IsNewWorstValue(QStringLiteral("-120.0")));
}

TEST(RunSteps, FrequencyArgumentsRoundHalfUp)
{
    ResetDeviceCommandQueue();
    // Frequencies travel in tenths of a MHz, padded to five digits. 869.25 and 1805.25 are exact
    // in binary, so they are true halves: 8692.5 goes up to 8693, where rounding half to even
    // would give 8692.
    RunSteps::QueueFrequency("#SFA", 869.25f);
    RunSteps::QueueFrequency("#SFA", 869.2f);
    RunSteps::QueueFrequency("#SFB", 1805.25f, 2, 1700.0f);
    EXPECT_EQ(CommSendCmd[0], "#SFA08693");
    EXPECT_EQ(CommSendCmd[1], "#SFA08692");
    EXPECT_EQ(CommSendCmd[2], "#SFB18053");
    // tagSend and fim run parallel to CommSendCmd, so index 2 describes the third command.
    EXPECT_EQ(tagSend[2], 2);
    EXPECT_FLOAT_EQ(fim[2], 1700.0f);
    ResetDeviceCommandQueue();
}

TEST_F(FormViewTest, SeriesFileNumbersWrapAfter2047)
{
    ResetRunSettings();
    CKesmarFormView view;
    // 2047 is the last number a series uses: the save takes it first, and then the counter returns
    // to 0.
    g_nRunFileNo = 2047;
    g_AutoSaveDir = QStringLiteral("/auto");
    g_strLoadedFiles[2047] = QStringLiteral("2047.dat");  // from an earlier series
    RunSeries::SaveNumberedFile(view, {TimerId::T2messuretimer, "#M2T0"});
    EXPECT_EQ(LastLoadPath, QStringLiteral("/auto/2047.dat"));
    EXPECT_TRUE(g_strLoadedFiles[2047].isEmpty());  // no main window: nothing is written or listed
    EXPECT_EQ(g_nRunFileNo, 0);
    // The strip is placed for the number just handled, 2047 - 6 = 2041, not for the next number,
    // 0. Its seventh button is shown although its name is empty.
    EXPECT_EQ(g_nStripTop, 2041);
    EXPECT_EQ(g_nStripLast, 2047);
    EXPECT_EQ(g_nStripSelected, 6);
    EXPECT_TRUE(view.m_fileName[6].isEmpty());
    EXPECT_EQ(g_bFileStripShown, 1);
    EXPECT_FALSE(view.Control(IDC_FILE7)->isHidden());
}
