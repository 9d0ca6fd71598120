// Stop, the verdict rule, the exit with its shut-down timer, the settings check, the beeps and
// the timer dispatch.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "measure/RunRules.h"
#include "shell/CKesmarApp.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ScriptedReceiver.h"
#include "tests/support/WaitFor.h"

namespace {

// Connects the view to the simulated analyzer for each test, then checks what stopping, exiting
// and timer ticks leave behind in the shared globals, the command queue and the timers. Ticks
// given by hand with Fire leave their commands in the queue, where Queued() finds them, while
// driving the link lets the simulator take them, so that Commands() lists them. Questions are
// answered from a script, so an answer has to be set before the call that asks. The verdict rule
// alone is tested without a view.
class StopTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        g_nMeasMode = MEAS_FIXED;
        g_nTwoToneTimeMs = 1000;
    }

    // Runs the event loop until the program quits itself; the shut-down timer ticks there.
    int ExecUntilQuit(const std::function<void()>& start)
    {
        // The zero delay puts the start inside exec(), because Qt ignores a quit requested before
        // the loop runs. Drive then ticks until the shut-down timer is gone.
        QTimer::singleShot(0, m_view, [this, start] {
            start();
            Drive([this] { return !Running(TimerId::CloseZOL); });
        });
        return QCoreApplication::exec();
    }

    bool LampsIdle() const
    {
        // isHidden() reads the widget's own hide flag, so the answer holds even if the window
        // itself was never shown, which isVisible() would not allow.
        return m_view->Control(IDC_LAMP_RED)->isHidden() && !m_view->Control(IDC_LAMP_GREEN)->isHidden();
    }
};

}  // namespace

TEST(RunVerdictRule, OneRuleForEveryEnd)
{
    // With mayPass, no status counts as a pass; without it, neither no status nor a pass gives
    // more than RESULT_NONE. A failure becomes final either way, and an error keeps its number:
    // out of range gives 3 in both cases.
    const struct {
        int status;
        bool mayPass;
        int verdict;
    } cases[] = {
        {RESULT_NONE, true, RESULT_PASS},         {RESULT_PASS, true, RESULT_PASS},
        {RESULT_FAIL, true, RESULT_FAIL_FINAL},   {RESULT_FAIL_FINAL, true, RESULT_FAIL_FINAL},
        {RESULT_SYNTAX_ERROR, true, 2},           {RESULT_OUT_OF_RANGE, true, 3},
        {RESULT_PLL_NOT_LOCKED, true, 4},         {RESULT_NONE, false, RESULT_NONE},
        {RESULT_PASS, false, RESULT_NONE},        {RESULT_FAIL, false, RESULT_FAIL_FINAL},
        {RESULT_OUT_OF_RANGE, false, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunRules::Verdict(c.status, c.mayPass), c.verdict) << c.status << " " << c.mayPass;
}

TEST_F(StopTest, EscWithNoRunJudgesTheStoredValuesAndSaves)
{
    g_AutoSaveOn = 1;
    g_bAutoSaveTxt = 1;
    g_strDutSerialText = QStringLiteral("A1");
    StoreData[0] = -120.0f;
    StoreDataPot = 1;
    const bool greenBefore = !View().Control(IDC_LAMP_GREEN)->isHidden();
    View().StopMeas();
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    EXPECT_EQ(!View().Control(IDC_LAMP_GREEN)->isHidden(), greenBefore);  // pictures untouched
    EXPECT_EQ(g_nDutSerialNo, 1);
    EXPECT_FALSE(QDir(g_AutoSaveDir).entryList({QStringLiteral("*.txt")}).isEmpty());
}

TEST_F(StopTest, StopDuringACalibrationReadBackEndsAtNoVerdict)
{
    g_nMeasMode = MEAS_SWEEP;
    TagCalf1f2 = 1;
    View().m_worstLevelText = QStringLiteral("-100.25");
    g_fWorstFreq = 0.0f;
    // Starts from a failure, so that RESULT_NONE below proves the stop overwrote the old verdict.
    g_nResultStatus = RESULT_FAIL;
    Timers().SetTimer(TimerId::CalReadTimer, 603);
    View().StopMeas();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    // The whole list is compared in order, so the tones-off pair has to appear twice, with
    // "#SMREF" last.
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#MSWL0", "#SPA0", "#SPB0", "#SPA0", "#SPB0", "#SMREF"}));
    // The expected text lies 150 above the worst level set here: -100.25 + 150 = 49.75. Its
    // trailing space is part of the comparison.
    EXPECT_EQ(View().m_resultText, QStringLiteral("49.75 "));
    EXPECT_FALSE(Running(TimerId::CalReadTimer));
    TagCalf1f2 = 0;
}

TEST_F(StopTest, StopArmsTheSettingsCheckAgain)
{
    // The same call starts and stops: the first press clears the flag, the second ends the run and
    // sets it again.
    View().OnStartStopMeas();
    EXPECT_EQ(TagSettingcheck, 0);
    View().OnStartStopMeas();
    EXPECT_EQ(TagSettingcheck, 1);
    EXPECT_EQ(Timers().Period(TimerId::SettingCheck), 2000);
    EXPECT_TRUE(LampsIdle());
    EXPECT_TRUE(View().m_btnScan->isEnabled());
    EXPECT_EQ(View().m_btnStartStop->text(), QStringLiteral("启动测量"));
}

// A port the check finds closed is a lost analyzer: the lamp goes out and the scan resumes.
TEST_F(StopTest, TheSettingsCheckAsksOnlyWhileThePortIsOpen)
{
    Timers().Fire(TimerId::SettingCheck);
    EXPECT_EQ(Queued(), QList<QByteArray>{"#SST?"});
    // Emptied so that the zero below can only mean that the tick on the closed port queued
    // nothing.
    EmptyCommandQueue();
    View().m_MSComm.SetPortOpen(false);
    // Started by hand, so that finding it stopped afterwards is the work of the tick.
    Timers().SetTimer(TimerId::SettingCheck, 2000);
    Timers().Fire(TimerId::SettingCheck);
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_FALSE(Running(TimerId::SettingCheck));
    EXPECT_FALSE(View().Control(IDC_LAMP_UNLIT)->isHidden());
    EXPECT_TRUE(View().Control(IDC_LAMP_GREEN)->isHidden());
    EXPECT_TRUE(Running(TimerId::scanCommtimer));
}

TEST_F(StopTest, ArmingTheSettingsCheckTwiceStartsItOnce)
{
    // Zero means not armed: the first stop sets the flag and starts the timer.
    TagSettingcheck = 0;
    View().StopMeas();
    Timers().KillTimer(TimerId::SettingCheck);  // a second arming finds the flag set
    View().StopMeas();
    EXPECT_FALSE(Running(TimerId::SettingCheck));
}

TEST_F(StopTest, ExitDuringARunIsRefused)
{
    View().OnStartStopMeas();
    View().OnExit();
    EXPECT_EQ(MessageBoxScript::LastText(),
              QStringLiteral("你想退出 ZOL 并断开与所有设备的连接吗？\n请先停止测量！"));
    EXPECT_FALSE(Running(TimerId::CloseZOL));
    EXPECT_TRUE(View().RunShown());

    // Ends the run first, so that the second refusal cannot come from the measurement.
    View().OnStartStopMeas();
    // The button's caption is the only sign of a running calibration set here, so the exit check
    // depends on this exact text.
    qobject_cast<QPushButton*>(View().Control(IDC_CAL_START))->setText(QStringLiteral("停止校准"));
    View().OnExit();
    EXPECT_FALSE(Running(TimerId::CloseZOL));
}

TEST_F(StopTest, ExitAfterARunSwitchesTheTonesOffAndQuitsWithSixteen)
{
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    // Drops the run's own commands, leaving only those of the exit for the exact comparison below.
    m_sim.ClearLog();
    MessageBoxScript::Answer(IDNO);
    View().OnExit();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("你想退出 ZOL 并断开与所有设备的连接吗？"));
    EXPECT_EQ(MessageBoxScript::Shown().back().caption, QStringLiteral("退出系统"));
    EXPECT_FALSE(Running(TimerId::CloseZOL));

    MessageBoxScript::Answer(IDYES);
    const int code = ExecUntilQuit([this] {
        View().OnExit();
        // Checked inside the callback, because the timer is gone again by the time exec() returns.
        EXPECT_EQ(Timers().Period(TimerId::CloseZOL), 200);
        EXPECT_FALSE(Running(TimerId::SettingCheck));
    });
    EXPECT_EQ(code, kQuitExitCode);
    EXPECT_EQ(Commands(), (QList<QByteArray>{"#SPA0", "#SPB0"}));
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_FALSE(Running(TimerId::commsendTimer));
    EXPECT_FALSE(ShownText("不能关闭设备，请检查设备是否在工作！"));
}

TEST_F(StopTest, TheExitWaitsForTheQueueButNotForever)
{
    for (int i = 0; i < 3; ++i)
        PushCommand("#SR");
    MessageBoxScript::Answer(IDYES);
    View().OnExit();
    Timers().Fire(TimerId::CloseZOL);  // the tones off, after what is queued
    // Skips the three "#SR" queued above; the tones-off pair has to line up behind them.
    EXPECT_EQ(Queued().mid(3), (QList<QByteArray>{"#SPA0", "#SPB0"}));
    for (int i = 0; i < 10; ++i)
        Timers().Fire(TimerId::CloseZOL);
    EXPECT_TRUE(Running(TimerId::CloseZOL));  // nothing was sent: it waits
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    // With the 11 ticks before, this makes 52; at 200 ms each that is 10.4 s, just past the limit,
    // while the earlier check stood at 2.2 s.
    for (int i = 0; i < 41; ++i)
        Timers().Fire(TimerId::CloseZOL);
    EXPECT_FALSE(Running(TimerId::CloseZOL));  // ten seconds are enough
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
}

TEST_F(StopTest, ExitBeforeTheAnalyzerWasFoundDoesNotWait)
{
    // The unlit lamp stands for no analyzer. The port is still open, so the shorter question and
    // the missing tone commands follow from the lamp.
    View().Control(IDC_LAMP_UNLIT)->setHidden(false);
    MessageBoxScript::Answer(IDYES);
    const int code = ExecUntilQuit([this] { View().OnExit(); });
    EXPECT_EQ(code, kQuitExitCode);
    EXPECT_EQ(MessageBoxScript::Shown().front().text, QStringLiteral("你想退出 ZOL 吗？"));
    EXPECT_TRUE(Commands().isEmpty());
}

TEST_F(StopTest, AClosedPortAtTheShutDownIsReportedAndTheProgramQuitsAllTheSame)
{
    View().m_MSComm.SetPortOpen(false);
    MessageBoxScript::Answer(IDYES);
    const int code = ExecUntilQuit([this] { View().OnExit(); });
    EXPECT_EQ(code, kQuitExitCode);
    EXPECT_TRUE(ShownText("不能关闭设备，请检查设备是否在工作！"));
}

TEST_F(StopTest, TheRunEndDoesNotComeBackFromItsOwnQuestion)
{
    g_nReceiverPort = RECEIVER_EXTERNAL;
    g_nReceiverType = RX_ANALYZER;
    g_AutoSaveOn = 1;  // no output chosen: each saving only counts a serial number
    struct Reentering : ScriptedReceiver {
        CKesmarFormView* view = nullptr;
        Reconnect AskedReconnect() override
        {
            // Ticking from inside the question enters the run end a second time before the first
            // has finished.
            view->Timers().Fire(TimerId::T2messuretimer);  // the timer ticks while the question is open
            return ScriptedReceiver::AskedReconnect();
        }
    } reentering;
    reentering.view = m_view;
    reentering.levels = {-100.0, std::numeric_limits<double>::quiet_NaN(), -100.0};  // a failed reading
    SetRunReceiver(&reentering);
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(reentering.reconnects, 1);
    EXPECT_EQ(g_nDutSerialNo, 1);  // one run end, one saving
}

TEST_F(StopTest, BeepsFollowTheirCounters)
{
    g_nBeepFreq = 2000;
    g_nUnderBeepFreq = 800;
    const struct {
        int id;
        int* counter;
        int times;
        int frequency;
    } cases[] = {{TimerId::BeepTimer1, &g_nBeepCount16, 3, 2000},
                 {TimerId::BeepTimer2, &g_nBeepCount17, 7, 2000},
                 {TimerId::BeepTimer3, &g_nBeepCount28, 1, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Without this the counts would add up over the cases: the second would read 3 + 7 = 10.
        ResetBeepRecord();
        *c.counter = 0;
        // Ten ticks exceed the longest series of 7, so the exact counts also show that each series
        // ends by itself.
        for (int i = 0; i < 10; ++i)
            Timers().Fire(c.id);
        EXPECT_EQ(BeepCount(), c.times);
        EXPECT_EQ(LastBeepFrequency(), c.frequency);
    }
}

TEST_F(StopTest, TheDispatchKnowsEveryTimerAndIgnoresTheRest)
{
    // These ids are the gaps in 3 to 34 and values outside that range. Dispatching them must
    // neither queue a command nor start a run.
    for (int id : {1, 2, 7, 23, 27, 35, 99}) {
        EXPECT_EQ(FindViewTimer(id), nullptr) << id;
        View().OnTimer(id);
    }
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_FALSE(View().RunShown());
    for (int id : {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 28,
                   29, 30, 31, 32, 33, 34})
        EXPECT_NE(FindViewTimer(id), nullptr) << id;
    EXPECT_EQ(FindViewTimer(TimerId::SweepTimer)->periodMs, 103);
    EXPECT_STREQ(FindViewTimer(TimerId::WaitQueueTimer)->name, "WaitQueueTimer");

    Timers().SetTimer(TimerId::T2messuretimer, 100);
    Timers().SetTimer(TimerId::T2messuretimer, 250);  // a second start renews the period
    EXPECT_EQ(Timers().Period(TimerId::T2messuretimer), 250);
    EXPECT_EQ(Timers().Running().count(TimerId::T2messuretimer), 1u);
    Timers().KillTimer(TimerId::T2messuretimer);
}
