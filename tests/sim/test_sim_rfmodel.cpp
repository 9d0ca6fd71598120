/*
 * Checks the RF model's arithmetic: where the intermodulation products fall, how their level
 * follows the tone powers, and what a receiver reads once noise is added. The tests start from one
 * shared two-tone state and change single fields of it. Where an exact level is expected, the
 * ripple or noise that would shift it is set to zero first.
 */
#include <gtest/gtest.h>

#include "sim/RfModel.h"

namespace {

RfState TwoTones(int order)
{
    RfState s;
    s.tone1 = {935.0, 43.0, true};
    s.tone2 = {960.0, 43.0, true};
    s.imOrder = order;
    return s;
}

}  // namespace

TEST(RfModel, ProductFrequencies)
{
    const RfState s = TwoTones(3);
    // Order 3 gives 2·935 − 960 = 910 and 2·960 − 935 = 985; order 5 gives 3·935 − 2·960 = 885.
    EXPECT_DOUBLE_EQ(RfModel::LowerProductMhz(s), 910.0);
    EXPECT_DOUBLE_EQ(RfModel::UpperProductMhz(s), 985.0);
    EXPECT_DOUBLE_EQ(RfModel::LowerProductMhz(TwoTones(5)), 885.0);
}

TEST(RfModel, LevelFallsWithTheOrderAndFollowsThePowers)
{
    RfModel rf;
    rf.SetRipple(0.0);
    double previous = 0.0;
    for (int order : {3, 5, 7, 9, 11}) {
        const double level = rf.ProductLevelDbm(TwoTones(order));
        EXPECT_DOUBLE_EQ(level, rf.ImLevel(order));
        if (order > 3) {
            EXPECT_LT(level, previous) << order;
        }
        previous = level;
    }
    RfState s = TwoTones(3);
    s.tone1.powerDbm = 44.0;  // IM3 = 2·f1 − f2: 2 dB per dB of tone 1, 1 dB per dB of tone 2
    EXPECT_DOUBLE_EQ(rf.ProductLevelDbm(s), rf.ImLevel(3) + 2.0);
    // Tone 1 stays at 44 dBm, so the changes add up: +2 − 1 = +1 dB.
    s.tone2.powerDbm = 42.0;
    EXPECT_DOUBLE_EQ(rf.ProductLevelDbm(s), rf.ImLevel(3) + 1.0);
    s = TwoTones(5);
    // The lower order 5 product is 3·f1 − 2·f2, so 1 dB on tone 2 counts twice.
    s.tone2.powerDbm = 44.0;
    EXPECT_DOUBLE_EQ(rf.ProductLevelDbm(s), rf.ImLevel(5) + 2.0);
}

TEST(RfModel, ToneOffLeavesTheNoiseFloor)
{
    RfModel rf;
    rf.SetNoiseSigma(0.0);
    RfState s = TwoTones(3);
    s.tone2.on = false;
    EXPECT_EQ(rf.ProductLevelDbm(s), RfModel::kNoLevelDbm);
    EXPECT_NEAR(rf.MeasuredLevelDbm(s), rf.NoiseFloor(), 1e-9);
}

TEST(RfModel, NoiseIsSeededAndSmall)
{
    RfModel a;
    RfModel b;
    a.SetSeed(42);
    b.SetSeed(42);
    const RfState s = TwoTones(3);
    double sum = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double la = a.MeasuredLevelDbm(s);
        // Each model must be read once per pass, or the two noise sequences fall out of step. The
        // extra ProductLevelDbm calls on one model must therefore draw no noise.
        EXPECT_DOUBLE_EQ(la, b.MeasuredLevelDbm(s));
        EXPECT_NEAR(la, a.ProductLevelDbm(s), 1.5);
        sum += la - a.ProductLevelDbm(s);
    }
    EXPECT_NEAR(sum / 200.0, 0.0, 0.1);
}

TEST(RfModel, ReceiverAtAFrequency)
{
    RfModel rf;
    rf.SetNoiseSigma(0.0);
    rf.SetRipple(0.0);
    const RfState s = TwoTones(3);
    EXPECT_NEAR(rf.LevelAtDbm(s, 910.0, 0.1), rf.ImLevel(3), 0.01);
    // 0.02 MHz off the upper product still reads its full level, while 2 MHz off the lower one
    // reads only the floor.
    EXPECT_NEAR(rf.LevelAtDbm(s, 985.02, 0.1), rf.ImLevel(3), 0.01);
    EXPECT_NEAR(rf.LevelAtDbm(s, 912.0, 0.1), rf.NoiseFloor(), 1e-9);
}

TEST(RfModel, SettableLevels)
{
    RfModel rf;
    EXPECT_TRUE(rf.SetImLevel(7, -100.0));
    EXPECT_DOUBLE_EQ(rf.ImLevel(7), -100.0);
    // 4 is even and 13 lies above 11, the highest order the level test uses.
    EXPECT_FALSE(rf.SetImLevel(4, -100.0));
    EXPECT_FALSE(rf.SetImLevel(13, -100.0));
}
