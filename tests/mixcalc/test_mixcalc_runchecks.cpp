/*
 * Checks the calculator's pure helpers, which turn numbers into integers, messages, text or
 * drawing lines without a window or a thread. Frequencies become integer tenths first (930.0 is
 * 9300), and the later checks, texts and histogram positions work on those tenths. The validation
 * messages are table driven: one parameterized test feeds each row to RunCheckMessages and
 * compares the whole string, so order and line breaks count as much as wording. The text tests
 * also pass a substitute translation function to show which pieces go through it and which are
 * added afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "mixcalc/CalcBandTable.h"
#include "mixcalc/CarrierCombos.h"
#include "mixcalc/Histogram.h"
#include "mixcalc/RunChecks.h"
#include "mixcalc/RunTexts.h"

namespace {

// The two conversions differ just on an exact half. 925.25 and 0.25 are exact in binary, so they
// give 9252.5 and 2.5 tenths: the carrier form yields 9252 and 2, the range form 9253 and 3. A
// value such as 925.26 lies off the half and gives 9253 in both.
TEST(Tenths, CarriersRoundUpAboveAHalfAndRangeEndsFromAHalf)
{
    const struct { float mhz; int32_t carrier; int32_t range; } cases[] = {
        {925.3f, 9253, 9253},   {925.25f, 9252, 9253}, {925.26f, 9253, 9253}, {925.24f, 9252, 9252},
        {0.0f, 0, 0},           {0.25f, 2, 3},         {-0.3f, -3, -3},       {100000.0f, 1000000, 1000000},
        {880.0f, 8800, 8800},   {2.75f, 27, 28},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CarrierTenths(c.mhz), c.carrier) << c.mhz;
        EXPECT_EQ(RangeTenths(c.mhz), c.range) << c.mhz;
    }
    // Values too large for 32 bits, infinity included, must end as the smallest int32 instead of
    // an arbitrary number. Being negative, that result also falls below any valid range.
    EXPECT_EQ(CarrierTenths(1e30f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RangeTenths(-std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::min());
}

// One row of the message table: the inputs of a run and the exact status text they must produce.
// An empty expected text means the run may start.
struct CheckCase {
    const char* name;
    int count;
    std::vector<int32_t> carriers;  // c1 ..., the rest 0
    // When false, the missing-order message comes before the range and carrier messages.
    bool orderKnown;
    // When false, from and to are ignored, whatever they hold.
    bool checkRange;
    // In tenths, like the carriers; the rows show -1 and 1000001 being refused.
    int32_t from, to;
    const char* expected;
};

class RunCheckTable : public testing::TestWithParam<CheckCase> {};

TEST_P(RunCheckTable, CollectsTheMessagesInTheirOrder)
{
    const CheckCase& c = GetParam();
    // Zero-filled, so carriers a row leaves out read as 0. A row may list at most 15 values, or
    // the copy below would run past the array.
    std::array<int32_t, 15> carriers{};
    std::copy(c.carriers.begin(), c.carriers.end(), carriers.begin());
    // The band is fixed at 9250 to 9600 for all rows, so a row steers the band check through its
    // carriers alone.
    const QString status =
        RunCheckMessages({c.count, carriers, c.orderKnown, c.checkRange, c.from, c.to, 9250, 9600});
    EXPECT_EQ(status, QString::fromUtf8(c.expected));
}

// Out-of-band lines come first in ascending carrier order, then at most one line for equal values.
// With 9300, 9400, 9400, 9300 the pair 1 and 4 is named, not 2 and 3, because the search starts
// from the lowest carrier. A count of 0 or 16 replaces the carrier checks by a single message, so
// the equal 9300s there go unmentioned. The range message has no line break of its own, which is
// why the next message follows it directly in the "everything" row.
INSTANTIATE_TEST_SUITE_P(
    Messages, RunCheckTable,
    testing::Values(
        CheckCase{"valid", 2, {9300, 9500}, true, true, 8800, 9150, ""},
        CheckCase{"bandEdgesInclusive", 2, {9250, 9600}, true, true, 8800, 9150, ""},
        CheckCase{"same", 2, {9250, 9250}, true, true, 8800, 9150, "错误：相同值：载波 1，载波 2\r\n"},
        CheckCase{"outOfBandFirst", 3, {9250, 9250, 9700}, true, true, 8800, 9150,
                  "错误：载波 3\r\n错误：相同值：载波 1，载波 2\r\n"},
        CheckCase{"firstEqualPairOnly", 4, {9300, 9400, 9400, 9300}, true, true, 8800, 9150,
                  "错误：相同值：载波 1，载波 4\r\n"},
        CheckCase{"carrierLinesAscending", 3, {9000, 9300, 9700}, true, true, 8800, 9150,
                  "错误：载波 1\r\n错误：载波 3\r\n"},
        CheckCase{"hiddenCarriersIgnored", 2, {9300, 9500, 9300, 0}, true, true, 8800, 9150, ""},
        CheckCase{"countTooHigh", 16, {9300, 9300}, true, true, 8800, 9150, "没有选择载波\r\n"},
        CheckCase{"countEmpty", 0, {9300, 9300}, true, true, 8800, 9150, "没有选择载波\r\n"},
        CheckCase{"noOrder", 2, {9300, 9500}, false, true, 8800, 9150, "没有选择阶数\r\n"},
        CheckCase{"rangeBelowZero", 2, {9300, 9500}, true, true, -1, 9150, "fIM 超出可计算范围"},
        CheckCase{"rangeAbove", 2, {9300, 9500}, true, true, 0, 1000001, "fIM 超出可计算范围"},
        CheckCase{"rangeNotCheckedBySearch", 2, {9300, 9500}, true, false, -1, 1000001, ""},
        CheckCase{"everything", 16, {0, 0}, false, true, -5, 9150, "没有选择阶数\r\nfIM 超出可计算范围没有选择载波\r\n"},
        CheckCase{"defaultsOfAFreshStart", 2, {0, 0}, true, true, 8800, 9150,
                  "错误：载波 1\r\n错误：载波 2\r\n错误：相同值：载波 1，载波 2\r\n"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The tick divided by 10, modulo 5, picks the text: tick 30 gives three dots, 40 the blank phase,
// and 50 starts over.
TEST(RunTexts, WaitingTextChangesEveryTenTicksAndRepeatsEveryFifty)
{
    const char* expected[] = {"等待", "等待.", "等待..", "等待...", "", "等待", "等待."};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WaitingText(i * 10), QString::fromUtf8(expected[i])) << i * 10;
}

TEST(RunTexts, ResultBoxTexts)
{
    EXPECT_EQ(ImListText(std::vector<int32_t>{9100}), QString::fromUtf8("总数：1\r\n\r\n910.0\r\n"));
    EXPECT_EQ(ImListText(std::vector<int32_t>{8805, 9150}), QString::fromUtf8("总数：2\r\n\r\n880.5\r\n915.0\r\n"));
    EXPECT_EQ(ImListText({}), QString::fromUtf8("无 IM！"));
    const std::vector<int32_t> carriers = {9300, 9500};
    // A row holds signed carrier indexes counted from 0: a negative entry subtracts that carrier.
    // Index 0 has no negative, so subtracting the first carrier needs its own constant. {0, 0, -1}
    // reads 930.0+930.0-950.0.
    const std::vector<ComboRow> rows = {{0, 0, -1}, {1, kMinusFirstCarrier}};
    EXPECT_EQ(CombosText(std::span(rows).first(1), 3, carriers),
              QString::fromUtf8("总数：1\r\n\r\n930.0+930.0-950.0\r\n"));
    EXPECT_EQ(CombosText({}, 3, carriers), QString::fromUtf8("无此 IM！"));
    // The second argument says how many entries of the row count. Unused entries are 0 and would
    // otherwise read as the first carrier.
    EXPECT_EQ(ComboRowText(rows[1], 2, carriers), QStringLiteral("950.0-930.0\r\n"));
    EXPECT_EQ(TenthsText(-25), QStringLiteral("-2.5"));
}

TEST(RunTexts, EachProgramTextGoesThroughTheEditionsForm)
{
    // The values and combinations are no program texts; the count's number goes into the
    // edition's form of the count line.
    const RunTextOf marked = [](const QString& text) { return QStringLiteral("<") + text + QStringLiteral(">"); };
    EXPECT_EQ(WaitingText(10, marked), QString::fromUtf8("<等待.>"));
    EXPECT_EQ(ImListText(std::vector<int32_t>{9100}, marked), QString::fromUtf8("<总数：1\r\n\r\n>910.0\r\n"));
    EXPECT_EQ(ImListText({}, marked), QString::fromUtf8("<无 IM！>"));
    const std::vector<int32_t> carriers = {9300, 9500};
    const std::vector<ComboRow> rows = {{0, 0, -1}};
    EXPECT_EQ(CombosText(rows, 3, carriers, marked), QString::fromUtf8("<总数：1\r\n\r\n>930.0+930.0-950.0\r\n"));
    EXPECT_EQ(CombosText({}, 3, carriers, marked), QString::fromUtf8("<无此 IM！>"));
}

// The first line is the base from x 450 to 767 at y 490, and one bar per value follows. For 9100
// the offset is 300·317/350 = 271, cut to a whole pixel, so x is 721. The largest count gets the
// full 177 pixels and ends at y 313.
TEST(Histogram, BarsStandOnTheBaseLineScaledToTheLargestCount)
{
    const std::vector<int32_t> ims = {9100};
    const std::vector<int32_t> counts = {1};
    const std::vector<HistLine> one = HistogramLines(8800, 9150, ims, counts);
    const std::vector<HistLine> expected = {{450, 490, 767, 490}, {721, 490, 721, 313}};
    EXPECT_EQ(one, expected);

    const std::vector<int32_t> several = {8800, 8975, 9150};
    const std::vector<int32_t> severalCounts = {4, 2, 0};
    const std::vector<HistLine> bars = HistogramLines(8800, 9150, several, severalCounts);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[1], (HistLine{450, 490, 450, 313}));
    EXPECT_EQ(bars[2], (HistLine{608, 490, 608, 402}));  // 175·317/350 = 158, 2·177/4 = 88
    // A count of 0 still yields a line, of no height, so bar i + 1 always belongs to value i.
    EXPECT_EQ(bars[3], (HistLine{767, 490, 767, 490}));
}

TEST(Histogram, StaysOnItsBaseLine)
{
    // Values just outside the scale (the scale's ends are rounded differently from the run's
    // range) and an empty scale keep their bars within the 317 pixels.
    const std::vector<int32_t> ims = {8799, 9151, 9000};
    const std::vector<int32_t> counts = {1, 1, 1};
    const std::vector<HistLine> bars = HistogramLines(8800, 9150, ims, counts);
    EXPECT_EQ(bars[1].x1, 450);
    EXPECT_EQ(bars[2].x1, 767);
    // Both ends equal would divide by zero; a span of 1 avoids that, and positions far outside are
    // then held at the edges.
    const std::vector<HistLine> flat = HistogramLines(9000, 9000, ims, counts);
    for (size_t i = 1; i < flat.size(); ++i) {
        EXPECT_GE(flat[i].x1, 450);
        EXPECT_LE(flat[i].x1, 767);
    }
    EXPECT_EQ(flat[3].x1, 450);  // span at least 1
}

// The table mixes units: carrier limits are integer tenths, while the default range is in MHz as
// floats. 35100 therefore stands beside 3410.0f. An unknown name gives null, so callers must test
// the pointer.
TEST(BandTable, GivesCarrierLimitsAndTheDefaultRange)
{
    const CalcBandRow* wimax = FindCalcBand(QStringLiteral("WiMax 3500"));
    ASSERT_NE(wimax, nullptr);
    EXPECT_EQ(wimax->carrierLow, 35100);
    EXPECT_EQ(wimax->carrierHigh, 35940);
    EXPECT_EQ(wimax->imFrom, 3410.0f);
    EXPECT_EQ(wimax->imTo, 3484.0f);
    EXPECT_EQ(FindCalcBand(QStringLiteral("EGSM")), nullptr);
    EXPECT_EQ(std::size(kCalcBands), 10u);
}

}  // namespace
