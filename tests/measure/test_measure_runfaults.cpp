// Runs against a misbehaving analyzer: it falls silent in the middle of a sweep, answers late,
// answers in pieces. Nothing crashes, nothing stored is lost, and a lost analyzer is found again.
#include <gtest/gtest.h>

#include "tests/measure/RunFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class RunFaultTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        g_nMeasMode = MEAS_SWEEP;
    }
};

}  // namespace

TEST_F(RunFaultTest, SilenceInTheMiddleOfASweepStopsTheRunAndTheAnalyzerIsFoundAgain)
{
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    const float firstUpValue = StoreData[0];
    ASSERT_NE(firstUpValue, 0.0f);
    m_sim.AddFault(SimFault(FaultKind::Silence));
    ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
    EXPECT_NE(g_nResultStatus, RESULT_PASS);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_FLOAT_EQ(StoreData[0], firstUpValue);  // what was stored stays
    EXPECT_EQ(g_nSweepPhase, 0);
    EXPECT_FALSE(Running(TimerId::SweepTimer));
    // The silent analyzer is still sent the tones off, each given its reply time, then the
    // scan looks for it again.
    ASSERT_TRUE(Drive([this] { return Running(TimerId::scanCommtimer); }));
    EXPECT_FALSE(Running(TimerId::commsendTimer));
    const QList<QByteArray> afterPass = From(Commands(), "#MSWL0");
    EXPECT_TRUE(afterPass.contains("#SPA0") && afterPass.contains("#SPB0"));

    m_sim.ClearFaults();
    m_sim.ClearLog();
    Timers().Fire(TimerId::scanCommtimer);  // the scan two seconds later
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    ASSERT_TRUE(Drive([this] { return g_nInitialization >= 1 && Idle() && m_sim.ReceivedCommands().contains("#SSTd"); }));
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    EXPECT_EQ(Commands().first(), "#SR");

    // The next run starts as usual on the found analyzer.
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

TEST_F(RunFaultTest, LateRepliesSlowTheSweepButLoseNothing)
{
    m_quietMs = 400;  // a reply-timer tick stands for more than the delay
    m_sim.AddFault(SimFault(FaultKind::Late, "#IMP?", 150));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    const QList<float> levels = AnsweredLevels();
    ASSERT_EQ(levels.size(), 9);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(StoreData[i], levels[i]) << i;
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], levels[3 + j]) << j;
}

TEST_F(RunFaultTest, RepliesInPiecesAreCollectedWhole)
{
    m_sim.AddFault(SimFault(FaultKind::Split, QByteArray(), 3));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    EXPECT_EQ(Commands().mid(Commands().size() - 3), (QList<QByteArray>{"#SMREF", "#SPA0", "#SPB0"}));
    const QList<float> levels = AnsweredLevels();
    ASSERT_EQ(levels.size(), 9);
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], levels[3 + j]) << j;
}

TEST_F(RunFaultTest, AFixedRunSurvivesPiecesAndALateReply)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    m_quietMs = 400;
    m_sim.AddFault(SimFault(FaultKind::Split, "#IMP?", 4));
    m_sim.AddFault(SimFault(FaultKind::Late, "#IMP?", 100, 3));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(StoreDataPot, 12);
    // "#M2T1" keeps both tones on, so all twelve read the product, none the floor.
    EXPECT_GT(StoreData[0], float(kFloorDbm) + 1.0f);
    EXPECT_EQ(std::count(StoreData, StoreData + 12, StoreData[0]), 12);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}
