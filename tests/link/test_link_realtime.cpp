// End to end on real timers at 9600 baud: the scan finds the simulated analyzer, the
// dialogue turns the lamp green, and a silent analyzer is given up and found again.
#include <gtest/gtest.h>

#include "tests/link/LinkFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class RealTimeTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        TimerHub::SetDeterministic(false);
        m_sim.SetBaud(9600);
    }


    bool Ready()
    {
        return g_nInitialization >= 1 && CommSendPoint == 0 && View().tagCommPend == 0 &&
               !View().Control(IDC_LAMP_GREEN)->isHidden();
    }
};

}  // namespace

TEST_F(RealTimeTest, TheScanFindsTheAnalyzerAndASilentOneIsFoundAgain)
{
    Timers().SetTimer(TimerId::scanCommtimer, 2000);  // as the view's start-up does
    ASSERT_TRUE(WaitFor([this] { return Ready() && g_init == 6; }));
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("LTE"));
    EXPECT_EQ(View().m_devType, QStringLiteral("QX-1300"));
    EXPECT_TRUE(Running(TimerId::SettingCheck));
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_GT(RealReceiveTime, 10);

    m_sim.AddFault(SimFault(FaultKind::Silence));
    PushCommand("#IMP?", 21);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(WaitFor([this] { return Running(TimerId::scanCommtimer); }));
    EXPECT_GE(clock.elapsed(), 4500);  // the fifth tick of the one-second reply timer
    EXPECT_EQ(g_nInitialization, 3);   // the band set-up's power echo, until the scan stops the link
    m_sim.ClearFaults();
    ASSERT_TRUE(WaitFor([this] { return !Running(TimerId::scanCommtimer) && Ready(); }));
    EXPECT_EQ(g_nFailedScans, 1);
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("LTE"));
    EXPECT_EQ(m_sim.ReceivedCommands().last(), "#SSTd");
}
