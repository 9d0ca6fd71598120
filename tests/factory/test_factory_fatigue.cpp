// The fatigue test: its cycle of start and stop ticks on real fixed-frequency runs against
// the simulated analyzer, its input checks and the ways it ends.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <functional>
#include <utility>

#include "common/FactorySequence.h"
#include "common/RunClock.h"
#include "tests/factory/FactoryFixture.h"
#include "tests/measure/ToneWire.h"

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

TEST_F(FatigueTest, InputsOutsideTheirRangesStartNothingAndSayWhy)
{
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"0", "1", "1", "请输入一个介于 1 和 100 之间的整数。"},
        {"101", "1", "1", "请输入一个介于 1 和 100 之间的整数。"},
        {"1", "0", "1", "请输入一个介于 1 和 100 之间的整数。"},
        {"1", "101", "1", "请输入一个介于 1 和 100 之间的整数。"},
        {"1", "1", "0", "请输入一个介于 1 和 100000 之间的整数。"},
        {"1", "1", "100001", "请输入一个介于 1 和 100000 之间的整数。"},
        {"1.5", "1", "1", "请输入一个整数。"},
        {"1", "", "1", "请输入一个整数。"},
    };
    for (const auto& [on, off, repeats, prompt] : cases) {
        MessageBoxScript::Clear();
        EnterFatigue(on, off, repeats);
        View().OnFatigueStartStop();
        EXPECT_FALSE(TestRuns()) << on << " " << off << " " << repeats;
        EXPECT_FALSE(Running(TimerId::FatigueTimer1));
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(prompt)) << on << " " << off << " " << repeats;
        EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    }
    EnterFatigue("100", "100", "100000");
    View().OnFatigueStartStop();
    EXPECT_TRUE(TestRuns());
}

// The test runs on the periods and the count it started with: the buttons that read the
// whole panel take what was typed since, and nothing of it reaches the running test.
TEST_F(FatigueTest, WhatIsTypedWhileItRunsChangesNothingOfIt)
{
    struct Case {
        const char* what;
        const char* on;
        const char* off;
        const char* repeats;
        std::function<void()> reread;
    };
    const Case cases[] = {
        {"on 60, repeat 0, EEPROM Read", "60", "3", "0", [this] { View().OnEepromRead(); }},
        {"on and off 0, console Send", "0", "0", "5", [this] {
             SetEdit(IDC_CONSOLE_CMD, QStringLiteral("#SR"));
             View().OnConsoleSend();
         }},
        {"repeat 1, EEPROM Read", "2", "3", "1", [this] { View().OnEepromRead(); }},
    };
    for (const Case& c : cases) {
        m_sim.ClearLog();
        EnterFatigue("2", "3", "5");
        View().OnFatigueStartStop();
        ASSERT_TRUE(TestRuns()) << c.what;
        EnterFatigue(c.on, c.off, c.repeats);
        c.reread();
        ASSERT_TRUE(Settle()) << c.what;
        Tick(TimerId::FatigueTimer2);
        EXPECT_EQ(Timers().Period(TimerId::FatigueTimer3), 5000) << c.what;
        // Start and stop ticks alternate until the test ends: six on periods for repeat 5.
        for (int cycle = 0; TestRuns() && cycle < 10; ++cycle) {
            Tick(TimerId::FatigueTimer1);
            EXPECT_EQ(Timers().Period(TimerId::FatigueTimer1), 5000) << c.what;
            if (TestRuns())
                Tick(TimerId::FatigueTimer3);
        }
        EXPECT_FALSE(TestRuns()) << c.what;
        EXPECT_EQ(Starts(), 6) << c.what;
        EXPECT_EQ(Stops(), 6) << c.what;
        EXPECT_EQ(View().m_fatigueDone, 6) << c.what;
    }
}

// A start the operator asks for while the test runs is refused with the test's own text, and
// the test goes on: the refusal is not one of its own starts. The mode field shows the fixed
// mode its runs use.
TEST_F(FatigueTest, AStartAskedForWhileItRunsIsRefusedAndTheTestGoesOn)
{
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"Space", [this] {
             QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
             View().PreTranslateMessage(&View(), &space);
         }},
        {"F4", [this] { View().OnKeyDown(Qt::Key_F4, &View()); }},
        {"start button", [this] { qobject_cast<QAbstractButton*>(View().Control(IDC_START_STOP))->click(); }},
        {"menu command", [this] { m_frame->OnStartStopMeas(); }},
    };
    View().m_modeText = QStringLiteral("扫频模式");
    View().UpdateData(false);
    EnterFatigue("1", "1", "2");
    View().OnFatigueStartStop();
    EXPECT_EQ(Edit(IDC_MODE), QStringLiteral("点频模式"));
    auto pressAll = [&](const char* when) {
        for (const auto& [what, start] : starts) {
            MessageBoxScript::Clear();
            start();
            EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止疲劳测试！")) << what << ", " << when;
            EXPECT_FALSE(View().RunShown()) << what << ", " << when;
            EXPECT_TRUE(TestRuns()) << what << ", " << when;
        }
    };
    pressAll("before the first cycle");
    Tick(TimerId::FatigueTimer2);
    for (int cycle = 0; TestRuns() && cycle < 5; ++cycle) {
        Tick(TimerId::FatigueTimer1);
        if (TestRuns())
            Tick(TimerId::FatigueTimer3);
        if (TestRuns())
            pressAll("in an off period");
    }
    EXPECT_EQ(Starts(), 3);
    EXPECT_EQ(View().m_fatigueDone, 3);
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    EXPECT_EQ(Edit(IDC_MODE), QStringLiteral("点频模式"));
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
    EXPECT_EQ(View().m_fatigueDone, 0);  // the cycle sent no tone: it is not counted
    EXPECT_EQ(Edit(IDC_FATIGUE_DONE), QStringLiteral("0"));
    EXPECT_EQ(Starts(), 0);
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
    EXPECT_EQ(View().m_fatigueDone, 0);
    EXPECT_EQ(Starts(), 0);
}

// An analyzer that stops answering during an on period, its port open or gone: the test
// ends at once and says so with the cycles completed (the one cut short was started, not
// completed); it never goes on counting cycles.
class FatigueLossTest : public FatigueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FatigueLossTest, AnAnalyzerThatStopsAnsweringEndsItSayingSo)
{
    const bool vanish = GetParam();
    EnterFatigue("2", "3", "5");
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    ASSERT_TRUE(View().RunShown());
    if (vanish)
        m_sim.Vanish();
    else
        m_sim.AddFault(SimFault(FaultKind::Silence, ""));
    m_holdRunTimers = false;  // the run goes on asking for its levels
    ASSERT_TRUE(Drive([this] { return !TestRuns(); }));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("疲劳测试已停止：分析仪不再应答。\r\n已完成 0 次。"));
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(FactorySequenceActive());
    for (int id : {TimerId::FatigueTimer1, TimerId::FatigueTimer2, TimerId::FatigueTimer3})
        EXPECT_FALSE(Running(id)) << id;
    EXPECT_EQ(View().m_fatigueDone, 1);  // the panel's count: cycles started
}

// Silent from a cycle's start on: that cycle's tones were never answered, so it is not among
// the cycles done.
TEST_F(FatigueTest, ACycleWhoseStartIsNeverAnsweredIsNotCounted)
{
    EnterFatigue("2", "3", "5");
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    Tick(TimerId::FatigueTimer3);
    ASSERT_EQ(View().m_fatigueDone, 1);
    m_sim.AddFault(SimFault(FaultKind::Silence, ""));
    m_holdRunTimers = false;
    Timers().Fire(TimerId::FatigueTimer1);
    ASSERT_TRUE(Drive([this] { return !TestRuns(); }));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("疲劳测试已停止：分析仪不再应答。\r\n已完成 1 次。"));
    EXPECT_EQ(View().m_fatigueDone, 1);
    EXPECT_EQ(Starts(), 1);  // the second cycle's first command got no answer: no tone went on
}

// The cycle's tone-on answered only after its on period, measured on the run's clock from the
// tone-on (the stop tick itself held up, as by a slow exchange or a stopped program): the cycle
// is not counted, and its stop tick ends the test saying that the analyzer does not answer.
TEST_F(FatigueTest, ACycleWhoseToneOnIsAnsweredAfterItsOnPeriodIsNotCounted)
{
    EnterFatigue("2", "3", "5");
    View().OnFatigueStartStop();
    Tick(TimerId::FatigueTimer2);
    Tick(TimerId::FatigueTimer1);
    ASSERT_EQ(View().m_fatigueDone, 1);
    Tick(TimerId::FatigueTimer3);
    m_sim.AddFault(SimFault(FaultKind::Hold, "#M2T1"));
    Timers().Fire(TimerId::FatigueTimer1);
    ASSERT_TRUE(Drive([this] { return m_sim.HoldsReplies(); }));
    RunClock::AdvanceForTests(2000 + 1);  // just past the on period
    m_sim.ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(View().m_fatigueDone, 1);
    EXPECT_TRUE(TestRuns());
    Tick(TimerId::FatigueTimer3);
    EXPECT_FALSE(TestRuns());
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("疲劳测试已停止：分析仪不再应答。\r\n已完成 1 次。"));
    EXPECT_EQ(Commands().count("#M2T1"), 2);
    EXPECT_EQ(ToneCommands(Commands()).last(), QByteArray("#M2T0"));
}

INSTANTIATE_TEST_SUITE_P(Losses, FatigueLossTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PortGone" : "Silent");
                         });

}  // namespace
