// Letting go of the analyzer and losing it, against the simulated analyzer on its terminal:
// no path leaves its tones on (the wire shows an "off" as the last tone command, or no "on"),
// no start goes out while the program lets the analyzer go, a lost analyzer is noticed and
// found again, and a reply that nothing awaits changes nothing shown.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "common/IniFile.h"
#include "common/PanelTexts.h"
#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "shell/CKesmarApp.h"
#include "shell/CommandIds.h"
#include "shell/Launcher.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ToneWire.h"
#include "tests/support/ExecutableFile.h"

namespace {

class ReleaseTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        LaunchScript::Begin();
        FileDialogScript::Begin();
        g_nMeasMode = MEAS_FIXED;
        g_nTwoToneTimeMs = 1000;
    }
    void TearDown() override
    {
        FileDialogScript::End();
        LaunchScript::End();
        g_iniFile = CIniFile();
        RunFixture::TearDown();
    }

    // Runs `start` in the event loop, then drives the program until it quits or `done` holds:
    // the code the loop ended with (16: the program quit itself; -1: it did not).
    int ExecUntil(const std::function<void()>& start, const std::function<bool()>& done)
    {
        QObject guard;
        QTimer::singleShot(0, &guard, [this, start, done] {
            start();
            Drive(done);
            QTimer::singleShot(0, [] { QCoreApplication::exit(-1); });
        });
        return QCoreApplication::exec();
    }

    // The installation's edition programs and the record that tells where they are.
    void InstallEditions()
    {
        ASSERT_TRUE(m_programs.isValid());
        for (const char* name : {"ZOLen", "ZOLch", "ZOLgm"})
            PutExecutable(QDir(m_programs.path()).filePath(QLatin1String(name)));
        QFile ini(SettingPath(QStringLiteral("zol.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Install]\nProgramFolder=" + m_programs.path().toLocal8Bit() + "\n");
        ini.close();
        g_iniFile = CIniFile();
        ASSERT_TRUE(g_iniFile.Load(SettingPath(QStringLiteral("zol.ini"))));
        QFile info(SettingPath(QStringLiteral("Install_info.ccz")));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write("1000001");
    }

    QByteArray InstallInfo() const
    {
        QFile info(SettingPath(QStringLiteral("Install_info.ccz")));
        return info.open(QIODevice::ReadOnly) ? info.readAll() : QByteArray();
    }

    void PressSpace()
    {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        View().PreTranslateMessage(&View(), &space);
    }

    bool LampUnlit() const { return !m_view->Control(IDC_LAMP_UNLIT)->isHidden(); }
    bool LampGreen() const { return !m_view->Control(IDC_LAMP_GREEN)->isHidden(); }
    bool DialogueEnded() { return g_nInitialization >= 1 && g_init >= 5 && Idle() && LampGreen(); }

    QTemporaryDir m_programs;
};

}  // namespace

// The exit's first tones-off command is answered late; every way of starting a run is tried
// while the exit waits for it. Nothing but the tones off reaches the analyzer.
TEST_F(ReleaseTest, NoStartGoesOutWhileTheExitSwitchesTheTonesOff)
{
    Connect();
    m_quietMs = 400;  // a reply-timer tick stands for more than the delay
    m_sim.AddFault(SimFault(FaultKind::Late, "#SPB0", 1000, 1));
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"start button", [this] { View().m_btnStartStop->click(); }},
        {"Ctrl+M (the menu's command)", [this] { m_frame->Actions().Trigger(ID_START_STOP_MEAS); }},
        {"F4", [this] { View().OnKeyDown(Qt::Key_F4, &View()); }},
        {"Space", [this] { PressSpace(); }},
        {"a waiting start's timer", [this] {
             g_bStartAfterConnect = 1;
             Timers().SetTimer(TimerId::WaitQueueTimer, kWaitQueuePeriodMs);
             Timers().Fire(TimerId::WaitQueueTimer);
             g_bStartAfterConnect = 0;
             Timers().SetTimer(TimerId::WaitQueueTimer, kWaitQueuePeriodMs);
             Timers().Fire(TimerId::WaitQueueTimer);
         }},
        {"the fatigue cycle", [this] {
             g_nStartRefused = 0;
             View().OnFatigueStartTick();
         }},
        {"the next run of a series", [this] { View().StartMeas(); }},
    };
    MessageBoxScript::Answer(IDYES);
    const int code = ExecUntil([&] {
        View().OnExit();
        ASSERT_TRUE(Drive([this] { return Commands().contains("#SPB0"); }));
        for (const auto& [what, start] : starts) {
            SCOPED_TRACE(what);
            start();
            EXPECT_FALSE(View().RunShown());
        }
    }, [this] { return !Running(TimerId::CloseZOL); });
    EXPECT_EQ(code, kQuitExitCode);
    EXPECT_EQ(Commands(), (QList<QByteArray>{"#SPA0", "#SPB0"}));
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
}

// A fixed run's analyzer falls silent: the run is given up, and before the scan looks for the
// analyzer again the tones off still go out, each given its reply time.
TEST_F(ReleaseTest, ALostLinkSwitchesTheTonesOffBeforeTheScan)
{
    Connect();
    g_nTwoToneTimeMs = 600000;
    View().OnKeyDown(Qt::Key_F4, &View());
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    m_sim.AddFault(SimFault(FaultKind::Silence));
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Running(TimerId::scanCommtimer); }));
    EXPECT_TRUE(TonesLeftOff(Commands()));
    const QList<QByteArray> afterRun = From(Commands(), "#M2T0");
    EXPECT_TRUE(afterRun.contains("#SPB0") && afterRun.contains("#SPA0"));
    EXPECT_FALSE(Running(TimerId::commsendTimer));
    EXPECT_FALSE(View().LettingGo());
    EXPECT_EQ(CommSendPoint, 0);

    // The scan finds the analyzer again and the next run starts.
    m_sim.ClearFaults();
    Timers().Fire(TimerId::scanCommtimer);
    ASSERT_TRUE(Drive([this] { return DialogueEnded(); }));
    g_nTwoToneTimeMs = 1000;
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_TRUE(TonesLeftOff(Commands()));
}

// During a run the language switch and the import are refused with the launchers' message;
// once the run is stopped the switch lets go of the analyzer, tones off and answered, before
// the next edition starts.
TEST_F(ReleaseTest, TheLanguageSwitchAndTheImportWaitForTheRunAndSwitchTheTonesOffFirst)
{
    InstallEditions();
    ASSERT_FALSE(HasFatalFailure());
    Connect();
    g_nTwoToneTimeMs = 600000;
    View().OnKeyDown(Qt::Key_F4, &View());
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    for (int command : {ID_LANG_ENGLISH, ID_IMPORT_CONFIG}) {
        SCOPED_TRACE(command);
        MessageBoxScript::Clear();
        m_frame->Actions().Trigger(command);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kStopFirstText));
        EXPECT_TRUE(View().RunShown());
        EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    }
    EXPECT_TRUE(FileDialogScript::Asked().empty());
    EXPECT_TRUE(LaunchScript::Requests().empty());
    EXPECT_EQ(InstallInfo(), QByteArray("1000001"));

    View().OnKeyDown(Qt::Key_F4, &View());  // stop
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
    m_sim.ClearLog();
    m_sim.AddFault(SimFault(FaultKind::Late, "#SPB0", 300, 1));
    const int code = ExecUntil([this] {
        m_frame->Actions().Trigger(ID_LANG_ENGLISH);
        EXPECT_TRUE(LaunchScript::Requests().empty());  // not before the tones are off
        EXPECT_TRUE(View().m_MSComm.GetPortOpen());
        View().OnKeyDown(Qt::Key_F4, &View());  // no start while it lets go
    }, [this] { return !LaunchScript::Requests().empty(); });
    EXPECT_EQ(code, kQuitExitCode);
    EXPECT_EQ(Commands(), (QList<QByteArray>{"#SPA0", "#SPB0"}));
    ASSERT_EQ(LaunchScript::Requests().size(), 1u);
    EXPECT_EQ(InstallInfo(), QByteArray("0000001"));
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
}

// The analyzer is unplugged while idle and plugged in again on the same link: the lamp shows
// the loss, the scan finds it again and the dialogue asks who it is; or the start button's
// "connect now" does. Either way the next run starts and ends with its tones off.
TEST_F(ReleaseTest, AnAnalyzerUnpluggedWhileIdleIsNoticedAndFoundAgain)
{
    const QString link = SettingPath(QStringLiteral("zolsim-tty"));
    ASSERT_TRUE(m_sim.SetLinkPath(link));
    qputenv(SerialPorts::kExtraPortsVariable, link.toLocal8Bit());
    Connect();
    for (const char* way : {"the scan", "the start button"}) {
        SCOPED_TRACE(way);
        const bool byScan = QByteArray(way) == "the scan";
        m_sim.Vanish();
        ASSERT_TRUE(Drive([this] { return LampUnlit() && Running(TimerId::scanCommtimer); }));
        EXPECT_FALSE(LampGreen());
        EXPECT_FALSE(Running(TimerId::SettingCheck));
        Timers().Fire(TimerId::scanCommtimer);  // nothing there yet: the scan goes on
        EXPECT_TRUE(Running(TimerId::scanCommtimer));

        ASSERT_TRUE(m_sim.Reappear());
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        if (byScan) {
            Timers().Fire(TimerId::scanCommtimer);
            ASSERT_TRUE(Drive([this] { return DialogueEnded(); }));
            View().OnStartStopMeas();
        } else {
            Timers().KillTimer(TimerId::scanCommtimer);
            View().m_MSComm.SetPortOpen(false);
            MessageBoxScript::Answer(IDYES);
            View().OnStartStopMeas();
            EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("设备未连接。现在连接？"));
            ASSERT_TRUE(Drive([this] { return View().RunShown(); }));
        }
        EXPECT_TRUE(Commands().contains("#IDN?"));
        EXPECT_NE(View().m_Band_sel, QStringLiteral("没有选择频带"));
        EXPECT_FALSE(ShownText(kInitialisingText));
        ASSERT_TRUE(DriveUntilRunEnds());
        EXPECT_TRUE(Commands().contains("#M2T1"));
        EXPECT_TRUE(TonesLeftOff(Commands()));
        FirmVersion = 3.0f;
        Timers().KillTimer(TimerId::SettingCheck);
    }
}

// The analyzer's port vanishes during a fixed run, with both tones on at the analyzer, and
// comes back (on the same link) before the scan has found it again, or before the program has
// even noticed the loss: every way out of the program opens the port once more to switch the
// tones off, answered, before it lets the analyzer go. A port that stays away is given up at
// once: the way out never waits for it.
struct LostPortExit {
    const char* name;
    int command;  // the frame's command, 0: the request from outside
    bool comesBack;
    bool noticed = true;  // false: the exit comes before anything read from the stale port
};

class LostPortExitTest : public ReleaseTest, public ::testing::WithParamInterface<LostPortExit> {};

TEST_P(LostPortExitTest, SwitchesTheTonesOffTheLostRunLeftOn)
{
    const LostPortExit& way = GetParam();
    if (way.command == ID_LANG_ENGLISH)
        InstallEditions();
    ASSERT_FALSE(HasFatalFailure());
    ConnectByLink();
    ASSERT_FALSE(HasFatalFailure());

    g_nTwoToneTimeMs = 600000;
    View().OnKeyDown(Qt::Key_F4, &View());
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    m_sim.Vanish();
    if (way.noticed) {
        ASSERT_TRUE(Drive([this] { return !View().RunShown() && Running(TimerId::scanCommtimer); }));
    }
    ASSERT_TRUE(m_sim.State().twoToneRunning);  // what the analyzer was doing goes on
    if (way.comesBack) {
        ASSERT_TRUE(m_sim.Reappear());
    }
    m_sim.ClearLog();
    MessageBoxScript::Clear();
    MessageBoxScript::Answer(IDYES);
    const int code = ExecUntil([this, &way] {
        if (way.command != 0)
            m_frame->Actions().Trigger(way.command);
        else
            View().ExitWithoutAsking();
    }, [this] { return View().LettingGo() && !View().ReleaseUnderWay(); });
    EXPECT_EQ(code, kQuitExitCode);
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    if (way.comesBack) {
        // The tones-off, answered through the reopened port. On a busy machine the release's
        // wait may run out first, or the port layer may find the device's lock taken (the
        // test programs beside this one reuse the terminals' numbers): the tones-off then go to
        // the device unanswered, and the analyzer takes them a moment after the program let it
        // go. Either way only tones-off go out, and the analyzer ends with both tones off.
        ASSERT_TRUE(WaitFor([this] {
            const AnalyzerState& state = m_sim.State();
            return !state.twoToneRunning && !state.rf.tone1.on && !state.rf.tone2.on;
        }));
        const QList<QByteArray> tones = ToneCommands(Commands());
        // The two-tone first; a start-up dialogue the reopened port finished adds its own.
        ASSERT_FALSE(tones.isEmpty());
        EXPECT_EQ(tones.first(), "#M2T0") << Commands().join(' ').constData();
        EXPECT_TRUE(tones.contains("#SPA0") && tones.contains("#SPB0")) << Commands().join(' ').constData();
        EXPECT_TRUE(std::all_of(tones.begin(), tones.end(), [](const QByteArray& c) { return c.endsWith('0'); }))
            << tones.join(' ').constData();
    }
    if (way.command == ID_LANG_ENGLISH) {
        EXPECT_EQ(LaunchScript::Requests().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LostPortExitTest,
                         ::testing::Values(LostPortExit{"AskedExitBack", ID_APP_EXIT, true},
                                           LostPortExit{"AskedExitAway", ID_APP_EXIT, false},
                                           LostPortExit{"RequestFromOutsideBack", 0, true},
                                           LostPortExit{"RequestFromOutsideAway", 0, false},
                                           // The program still holds the old terminal: the
                                           // analyzer's comes back under another number.
                                           LostPortExit{"RequestFromOutsideBackUnnoticed", 0, true, false},
                                           LostPortExit{"RequestFromOutsideAwayUnnoticed", 0, false, false},
                                           LostPortExit{"HandOverBack", ID_LANG_ENGLISH, true},
                                           LostPortExit{"HandOverAway", ID_LANG_ENGLISH, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An analyzer whose band path the model table does not know: the dialogue's wait for a band
// ends with a message naming the analyzer and the lamp lit, and the start that waited for it
// is dropped.
TEST_F(ReleaseTest, ABandThatNeverComesEndsTheDialogueAndDropsTheWaitingStart)
{
    Identify("4.0", "QX-1500", 6);
    m_holdRunTimers = true;  // the waiting start's own bound is longer than the band's
    MessageBoxScript::Answer(IDYES);  // connect now
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return ShownText("分析仪 QX-1500 的频带没有设置：请选择频带。"); }));
    EXPECT_FALSE(Running(TimerId::HardBandInitOn));
    EXPECT_FALSE(Running(TimerId::WaitQueueTimer));
    EXPECT_EQ(g_bStartAfterConnect, 0);
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_FALSE(LampUnlit());
    EXPECT_FALSE(View().RunShown());
    const QList<QByteArray> tones = ToneCommands(Commands());  // the dialogue's own tones-off only
    EXPECT_TRUE(std::all_of(tones.begin(), tones.end(), [](const QByteArray& c) { return c.endsWith('0'); }))
        << tones.join(' ').constData();
}

// The first level of a sweep is answered after the analyzer was given up: the tones go off
// before the scan, the read-out stays empty, and the late reply moves nothing shown.
TEST_F(ReleaseTest, AReplyAfterTheGiveUpChangesNothingShown)
{
    Connect();
    g_nMeasMode = MEAS_SWEEP;
    m_quietMs = 200;
    m_sim.AddFault(SimFault(FaultKind::Late, "#IMP?", 1500, 1));
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
    EXPECT_TRUE(View().m_resultText.trimmed().isEmpty()) << View().m_resultText.toStdString();
    const QString f1 = View().m_f1Text;
    const QString f2 = View().m_f2Text;
    const QString fim = View().m_fimText;
    ASSERT_TRUE(Drive([this] {
        return m_sim.SentBytes().contains("IMP") && !m_sim.RepliesPending() && Idle() &&
               !Running(TimerId::CloseZOL);
    }));
    EXPECT_EQ(View().m_f1Text, f1);
    EXPECT_EQ(View().m_f2Text, f2);
    EXPECT_EQ(View().m_fimText, fim);
    EXPECT_TRUE(View().m_resultText.trimmed().isEmpty());
    EXPECT_TRUE(TonesLeftOff(Commands()));
    EXPECT_TRUE(Running(TimerId::scanCommtimer));
}
