// The IM frequency axes of the band set-up as pure functions.
#include <gtest/gtest.h>

#include <vector>

#include "measure/AxisBuilders.h"

namespace {

SweepPlan AmpsIm3()
{
    SweepPlan plan;
    plan.startF1 = 869;
    plan.stopF1 = 871;
    plan.swpFixF2 = 894;
    plan.startF2 = 894;
    plan.stopF2 = 889;
    plan.swpFixF1 = 869;
    plan.step = 1;
    plan.m = 2;
    plan.n = 1;
    return plan;
}

}  // namespace

TEST(AxisBuilders, SweepMergesUpAndDownIntoOneAscendingAxis)
{
    const IMAxis axis = BuildSweepAxis(AmpsIm3());
    EXPECT_FALSE(axis.stepRefused);
    EXPECT_EQ(axis.axis, (std::vector<float>{844, 845, 846, 847, 848, 849}));
    EXPECT_EQ(axis.upPoints, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(axis.downPoints, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(axis.fimSize, 160.0f);  // 800 / 5 steps
}

TEST(AxisBuilders, InsertingAnUpPointShiftsTheIndexesBehindIt)
{
    // Down points 850 .. 852, up points 848 .. 854 step 1 (IM3): 848 and 849 go in front.
    SweepPlan plan;
    plan.startF1 = 870;
    plan.stopF1 = 873;
    plan.swpFixF2 = 892;
    plan.startF2 = 890;
    plan.stopF2 = 888;
    plan.swpFixF1 = 870;
    plan.step = 1;
    const IMAxis axis = BuildSweepAxis(plan);
    EXPECT_EQ(axis.axis, (std::vector<float>{848, 850, 851, 852, 854}));
    EXPECT_EQ(axis.downPoints, (std::vector<int>{1, 2, 3}));  // 850, 851, 852 moved up one
    EXPECT_EQ(axis.upPoints, (std::vector<int>{0, 1, 3, 4}));  // 848, 850, 852, 854
}

TEST(AxisBuilders, PointsCloserThanFiveHundredthsCountOnce)
{
    SweepPlan plan = AmpsIm3();
    plan.swpFixF1 = 869.02f;  // the down list lies 0.04 MHz above the up list
    const IMAxis axis = BuildSweepAxis(plan);
    ASSERT_EQ(axis.axis.size(), 6u);
    EXPECT_EQ(axis.upPoints, (std::vector<int>{0, 2, 4}));
}

TEST(AxisBuilders, ReversedBandsPassesStepTheTonesAsTheRunDoes)
{
    // DIG-DIV IM3 (product 2·f2 − f1): the up pass steps f1 from 791 to 810 with f2 at 821, so
    // its points are 2·821 − (791 .. 810) = 851 down to 832, one a MHz; the down pass steps f2
    // from 821 to 812 with f1 at 791: 2·(821 .. 812) − 791 = 851 down to 833, one every 2 MHz.
    SweepPlan plan;
    plan.startF1 = 791;
    plan.stopF1 = 810;
    plan.swpFixF2 = 821;
    plan.startF2 = 821;
    plan.stopF2 = 812;
    plan.swpFixF1 = 791;
    plan.step = 1;
    plan.reversed = true;
    const IMAxis axis = BuildSweepAxis(plan);
    ASSERT_EQ(axis.axis.size(), 20u);  // 832 .. 851, rising
    EXPECT_FLOAT_EQ(axis.axis.front(), 832.0f);
    EXPECT_FLOAT_EQ(axis.axis.back(), 851.0f);
    ASSERT_EQ(axis.upPoints.size(), 20u);  // every point of the up pass has its place
    for (size_t i = 0; i < axis.upPoints.size(); ++i)
        EXPECT_FLOAT_EQ(axis.axis[size_t(axis.upPoints[i])], 2.0f * 821.0f - (791.0f + float(i))) << i;
    ASSERT_EQ(axis.downPoints.size(), 10u);
    EXPECT_EQ(axis.downPoints.front(), 1);   // 833 = 2·812 − 791
    EXPECT_EQ(axis.downPoints.back(), 19);   // 851 = 2·821 − 791
}

TEST(AxisBuilders, SpectrumUsesTheThirdOrderWhateverTheCoefficients)
{
    SweepPlan plan = AmpsIm3();
    plan.m = 4;
    plan.n = 3;
    const IMAxis axis = BuildSpectrumAxis(plan);
    EXPECT_EQ(axis.axis, (std::vector<float>{844, 846, 848}));
    EXPECT_EQ(axis.upPoints, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(axis.downPoints.empty());
    EXPECT_FLOAT_EQ(axis.fimSize, 200.0f);  // 800 / ((848 − 844) / 1)
}

TEST(AxisBuilders, ReversedSpectrumRunsToneTwo)
{
    SweepPlan plan = AmpsIm3();
    plan.reversed = true;  // tone 2 from 889 up to 894 with tone 1 at 869
    const IMAxis axis = BuildSpectrumAxis(plan);
    EXPECT_EQ(axis.axis, (std::vector<float>{909, 911, 913, 915, 917, 919}));
}

TEST(AxisBuilders, StepOfZeroOrLessIsRefused)
{
    for (const float step : {0.0f, -1.0f}) {
        SweepPlan plan = AmpsIm3();
        plan.step = step;
        for (const IMAxis& axis : {BuildSweepAxis(plan), BuildSpectrumAxis(plan)}) {
            EXPECT_TRUE(axis.stepRefused) << step;
            EXPECT_TRUE(axis.axis.empty());
            EXPECT_TRUE(axis.upPoints.empty());
            EXPECT_FLOAT_EQ(axis.fimSize, 1.0f);
        }
    }
}

TEST(AxisBuilders, TheAxisNeverPassesTwoThousandPoints)
{
    // 0.1 MHz steps over 300 MHz: 3001 tones a side, each list stops at 2000, and the up
    // points that fall between the down points no longer fit.
    SweepPlan plan;
    plan.startF1 = 1000;
    plan.stopF1 = 1300;
    plan.swpFixF2 = 1400;
    plan.startF2 = 1400;
    plan.stopF2 = 1100;
    plan.swpFixF1 = 1000.05f;
    plan.step = 0.1f;
    const IMAxis axis = BuildSweepAxis(plan);
    EXPECT_EQ(axis.axis.size(), static_cast<size_t>(kAxisPoints));
    EXPECT_EQ(axis.downPoints.size(), static_cast<size_t>(kAxisPoints));
    EXPECT_EQ(axis.upPoints.size(), static_cast<size_t>(kAxisPoints));
    for (const int index : axis.upPoints)
        EXPECT_LT(index, kAxisPoints);
    for (size_t k = 1; k < axis.axis.size(); ++k)
        ASSERT_LT(axis.axis[k - 1], axis.axis[k]);
    EXPECT_EQ(axis.upPoints.back(), -1);
}

TEST(AxisBuilders, PixelsPerStep)
{
    EXPECT_FLOAT_EQ(PixelsPerStep({}, 1.0f, 800), 1.0f);
    EXPECT_FLOAT_EQ(PixelsPerStep({844.0f}, 1.0f, 800), 1.0f);
    EXPECT_FLOAT_EQ(PixelsPerStep({844.0f, 849.0f}, 1.0f, 800), 160.0f);
    EXPECT_FLOAT_EQ(PixelsPerStep({0.0f, 2000.0f}, 0.5f, 800), 1.0f);  // at least 1
}
