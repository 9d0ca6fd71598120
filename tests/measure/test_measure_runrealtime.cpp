// A fixed run and a sweep on real timers against the simulated analyzer paced at 9600 baud,
// as an operator would make them: connect, press start, wait for the verdict.
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/measure/RunFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class RealTimeRunTest : public RunFixture {
protected:
    static constexpr int kRunBoundMs = 30000;  // generous: a busy machine only makes it slower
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
        ASSERT_TRUE(WaitFor([this] { return !View().Control(IDC_LAMP_GREEN)->isHidden() && g_init >= 5 && Idle(); },
                            10000));
        g_nTwoToneTimeMs = 1000;
        m_sim.ClearLog();
    }


    // The run from the press to its verdict; the status as the run's end left it.
    int RunToTheEnd(int maxMs)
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
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(RunToTheEnd(kRunBoundMs), RESULT_PASS);
    EXPECT_EQ(tone2SetTimes, 100) << g_nPlotWidth;
    EXPECT_EQ(StoreDataPot, 12);
    EXPECT_GE(clock.elapsed(), 1100);  // 11 ticks of 100 ms at least
    // One reading a stored point; a slow machine may poll once more before the end is seen.
    EXPECT_GE(Commands().count("#IMP?"), 13);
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
    EXPECT_EQ(RunToTheEnd(kRunBoundMs), RESULT_PASS);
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
