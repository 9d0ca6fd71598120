// A fixed run and a sweep on real timers against the simulated analyzer paced at 9600 baud,
// as an operator would make them: connect, press start, wait for the verdict.
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/measure/RunFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class RealTimeRunTest : public RunFixture {
protected:
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 960;

    void SetUp() override
    {
        RunFixture::SetUp();
        TimerHub::SetDeterministic(false);
        m_frame->resize(kWindowWidth, kWindowHeight);  // the layout timer lays the curve out for it
        m_sim.SetBaud(Protocol::kBaud);
        ASSERT_TRUE(OpenSimPort());
        View().DoInitPA();
        ASSERT_TRUE(WaitFor([this] { return !View().Control(IDC_LAMP_GREEN)->isHidden() && g_init >= 5 && Idle(); }));
        g_nTwoToneTimeMs = 1000;
        m_sim.ClearLog();
    }


    // The run from the press to its verdict; the status as the run's end left it.
    int RunToTheEnd(int maxMs = kEventBoundMs)
    {
        View().OnStartStopMeas();
        int status = -1;
        const bool ended = WaitFor([&] {
            if (!View().RunShown() && !Running(TimerId::WaitQueueTimer) && status < 0)
                status = g_nResultStatus;
            return status >= 0 && Idle();
        }, maxMs);
        return ended ? status : -1;
    }
};

}  // namespace

TEST_F(RealTimeRunTest, AFixedRunEndsWithItsValuesAndPass)
{
    g_nMeasMode = MEAS_FIXED;
    m_sim.Rf().SetNoiseSigma(0.5);  // levels that differ, so each value shows where it came from
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(RunToTheEnd(), RESULT_PASS);
    const qint64 runMs = clock.elapsed();
    // The tick is 100 ms, or the analyzer's first reply time when that was longer: a busy
    // machine answers later, and the run then ticks slower and stores fewer values.
    const int tick = tone2SetTimes;
    RecordProperty("tick_ms", tick);
    EXPECT_EQ(tick, std::max(100, RealReceiveTime)) << g_nPlotWidth;
    // A value for each tick of the two-tone time, and one more for the analyzer's receiver; a
    // reply later than a tick lets one more query go out, whose value may come before the
    // tick that ends the run.
    const int values = g_nTwoToneTimeMs / tick + 2;
    EXPECT_GE(StoreDataPot, values);
    EXPECT_LE(StoreDataPot, values + 1);
    EXPECT_GE(runMs, qint64(values - 1) * tick);
    // The values are the levels answered after the first, in order; a query still on the line
    // at the end is answered but not stored.
    const QList<float> levels = AnsweredLevels();
    ASSERT_GE(levels.size(), StoreDataPot + 1);
    EXPECT_LE(levels.size(), StoreDataPot + 2);
    for (int k = 0; k < StoreDataPot; ++k)
        EXPECT_FLOAT_EQ(StoreData[k], levels[k + 1]) << k;
    EXPECT_EQ(Commands().count("#IMP?"), levels.size());
    EXPECT_EQ(Commands().last(), "#SMREF");
    // The read-out ends on the run's worst stored value at its IM frequency.
    const float worst = *std::max_element(StoreData, StoreData + StoreDataPot);
    EXPECT_EQ(View().m_resultText, QString::asprintf("%.1f", double(worst)));
    EXPECT_GT(g_fWorstFreq, 0.0f);
    EXPECT_EQ(View().m_fimText, QString::asprintf("%.1f", double(g_fWorstFreq)));
}

TEST_F(RealTimeRunTest, ASweepEndsWithItsValuesAndPass)
{
    g_nMeasMode = MEAS_SWEEP;
    SetOwnSweep(false);
    EXPECT_EQ(RunToTheEnd(), RESULT_PASS);
    // Both tones stay on through the pass, so every point reads the product, not the floor.
    const float product = StoreData[0];
    EXPECT_GT(product, float(kFloorDbm) + 1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(StoreData[i], product) << i;
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], product) << j;
    EXPECT_EQ(Commands().mid(Commands().size() - 3), (QList<QByteArray>{"#SMREF", "#SPA0", "#SPB0"}));
    EXPECT_FALSE(m_sim.State().rf.tone1.on);
    EXPECT_EQ(View().m_resultText, QString::asprintf("%.1f", double(product)));
    EXPECT_GT(g_fWorstFreq, 0.0f);
}
