// The fatigue test: its cycle of start and stop ticks on real fixed-frequency runs against
// the simulated analyzer, its input checks and the ways it ends.
#include <gtest/gtest.h>

#include "tests/factory/FactoryFixture.h"

namespace {

using namespace FactoryView;

class FatigueTest : public FactoryFixture {
protected:
    void SetUp() override
    {
        FactoryFixture::SetUp();
        Connect();
        g_nTwoToneTimeMs = 600000;  // the runs last longer than any on period
        m_holdRunTimers = true;      // the fatigue timers alone say when a run stops
        g_nMeasMode = MEAS_SWEEP;
        View().OnFatigue();
        MessageBoxScript::Clear();
    }

    // One tick of a fatigue timer, then the link until the analyzer has answered what was
    // queued. The run's own timers stand still: the fatigue timers alone say when it stops.
    void Tick(int id)
    {
        ASSERT_TRUE(Running(id)) << id;
        Timers().Fire(id);
        ASSERT_TRUE(Settle());
    }
    bool Settle() { return Drive([this] { return Idle(); }); }

    bool TestRuns() { return Caption(IDC_FATIGUE_START) == QString::fromUtf8(kFatigueRunning); }
    int Starts() { return int(Commands().count("#M2T1")); }
    int Stops() { return int(Commands().count("#M2T0")); }
};

TEST_F(FatigueTest, OnTwoOffThreeRepeatOneRunsTwoOnPeriods)
{
    EnterFatigue("2", "3", "1");
    Caption(IDC_FATIGUE_START);
    EXPECT_EQ(Caption(IDC_FATIGUE_START), QStringLiteral("启 动 疲 劳 测 试"));  // the template's text
    View().OnFatigueStartStop();
    EXPECT_TRUE(TestRuns());
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    EXPECT_EQ(Timers().Period(TimerId::FatigueTimer1), 5000);
    EXPECT_EQ(Timers().Period(TimerId::FatigueTimer2), 2000);
    EXPECT_FALSE(Running(TimerId::FatigueTimer3));
    EXPECT_FALSE(View().RunShown());  // nothing starts at the press
    EXPECT_EQ(Edit(IDC_FATIGUE_DONE), QStringLiteral("0"));

    // At 2 s: the stop tick is put 2 s after the start ticks.
    Tick(TimerId::FatigueTimer2);
    EXPECT_FALSE(Running(TimerId::FatigueTimer2));
    EXPECT_EQ(Timers().Period(TimerId::FatigueTimer3), 5000);

    // 5 s: first on period; 7 s: off; 10 s: second on period; 12 s: the end.
    Tick(TimerId::FatigueTimer1);
    EXPECT_TRUE(View().RunShown());
    EXPECT_EQ(View().m_fatigueDone, 1);
    EXPECT_EQ(Edit(IDC_FATIGUE_DONE), QStringLiteral("1"));
    Tick(TimerId::FatigueTimer3);
    EXPECT_FALSE(View().RunShown());
    EXPECT_TRUE(TestRuns());
    Tick(TimerId::FatigueTimer1);
    EXPECT_TRUE(View().RunShown());
    EXPECT_EQ(View().m_fatigueDone, 2);
    Tick(TimerId::FatigueTimer3);
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(TestRuns());
    EXPECT_EQ(Caption(IDC_FATIGUE_START), QString::fromUtf8(kFatigueIdle));
    for (int id : {TimerId::FatigueTimer1, TimerId::FatigueTimer2, TimerId::FatigueTimer3})
        EXPECT_FALSE(Running(id)) << id;
    EXPECT_EQ(Starts(), 2);
    EXPECT_EQ(Stops(), 2);
    EXPECT_EQ(View().m_fatigueDone, 2);
}

TEST_F(FatigueTest, InputsOutsideTheirRangesStartNothing)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0", "1", "1"}, {"101", "1", "1"}, {"1", "0", "1"}, {"1", "101", "1"},
        {"1", "1", "0"}, {"1", "1", "100001"},
    };
    for (const auto& [on, off, repeats] : cases) {
        EnterFatigue(on, off, repeats);
        View().OnFatigueStartStop();
        EXPECT_FALSE(TestRuns()) << on << " " << off << " " << repeats;
        EXPECT_FALSE(Running(TimerId::FatigueTimer1));
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EnterFatigue("100", "100", "100000");
    View().OnFatigueStartStop();
    EXPECT_TRUE(TestRuns());
}

TEST_F(FatigueTest, StopDuringAnOnPeriodStopsTheRunAndKeepsTheCount)
{
    EnterFatigue("1", "1", "5");
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    ASSERT_TRUE(View().RunShown());
    View().OnFatigueStartStop();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(TestRuns());
    EXPECT_EQ(View().m_fatigueDone, 1);
    EXPECT_FALSE(Running(TimerId::FatigueTimer1));
    EXPECT_FALSE(Running(TimerId::FatigueTimer3));

    // In an off period only the timers stop.
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    Tick(TimerId::FatigueTimer3);
    const int stops = Stops();
    View().OnFatigueStartStop();
    EXPECT_FALSE(TestRuns());
    EXPECT_EQ(Stops(), stops);
}

TEST_F(FatigueTest, ARunThatEndedEarlyIsNotStartedByTheStopTick)
{
    EnterFatigue("1", "1", "3");
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    ASSERT_TRUE(View().RunShown());
    View().OnStartStopMeas();  // the run ends by itself before its on period is over
    ASSERT_TRUE(Settle());
    Tick(TimerId::FatigueTimer3);
    EXPECT_FALSE(View().RunShown());
    Tick(TimerId::FatigueTimer1);
    EXPECT_TRUE(View().RunShown());  // the on and off periods keep their places
    Tick(TimerId::FatigueTimer3);
    EXPECT_FALSE(View().RunShown());
}

TEST_F(FatigueTest, ARefusedStartEndsTheTest)
{
    // No IM order: the run start refuses with its own message.
    m_frame->m_imType = IMTYPE_NONE;
    EnterFatigue("1", "1", "3");
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    EXPECT_FALSE(TestRuns());
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(View().m_fatigueDone, 1);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    for (int id : {TimerId::FatigueTimer1, TimerId::FatigueTimer2, TimerId::FatigueTimer3})
        EXPECT_FALSE(Running(id)) << id;
}

TEST_F(FatigueTest, AStartPutOffWhileTheAnalyzerInitialisesEndsTheTest)
{
    g_nInitialization = 0;
    EnterFatigue("1", "1", "3");
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    EXPECT_FALSE(TestRuns());
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("正在初始化，请稍等!"));
}

}  // namespace
