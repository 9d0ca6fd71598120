// The ways the program ends without its exit button, against the simulated analyzer on its
// terminal: a request to end (a termination signal, the main window destroyed under it), a
// second request that cannot wait, and a release whose wait runs out. The wire shows the tones
// switched off every time, and a tone counts as off only once the analyzer answered its off.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <csignal>
#include <exception>
#include <sys/mman.h>
#include <sys/resource.h>

#include "link/LinkView.h"
#include "platform/LastChance.h"
#include "platform/SerialPorts.h"
#include "platform/TerminationSignals.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ToneWire.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// The frame's window-system event handler, as the window system calls it.
struct NativeEventDoor : CMainFrame {
    using CMainFrame::nativeEvent;
};

// The head of an X11 DestroyNotify as xcb delivers it.
struct DestroyNotify {
    std::uint8_t responseType = 17;
    std::uint8_t pad = 0;
    std::uint16_t sequence = 0;
    std::uint32_t event = 0;
    std::uint32_t window = 0;
};

class EndRoadTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        g_nMeasMode = MEAS_FIXED;
        g_nTwoToneTimeMs = 600000;
    }
    void TearDown() override
    {
        TerminationSignals::Uninstall();
        RunFixture::TearDown();
    }

    // Runs `start` in the event loop and drives the program until it quits: the code the
    // loop ended with (16: the program quit itself; -1: it did not).
    int ExecUntilQuit(const std::function<void()>& start)
    {
        QObject guard;
        QTimer::singleShot(0, &guard, [this, start] {
            start();
            Drive([this] { return View().LettingGo() && !View().ReleaseUnderWay(); });
            QTimer::singleShot(0, [] { QCoreApplication::exit(-1); });
        });
        return QCoreApplication::exec();
    }

    void StartLongRun()
    {
        Connect();
        View().OnKeyDown(Qt::Key_F4, &View());
        ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    }

    // A long run's port closed and opened again by `reopen` while the disk is full.
    void ReopenOnAFullDisk(const std::function<void()>& reopen)
    {
        StartLongRun();
        m_sim.ClearLog();
        {
            FileSizeLimit full(0);
            reopen();
            EXPECT_FALSE(View().m_MSComm.GetPortOpen());
        }
        EXPECT_TRUE(Drive([this] { return ToneCommands(Commands()).contains("#M2T0"); }))
            << Commands().join(' ').constData();
    }

    void DestroyMainWindow()
    {
        DestroyNotify event;
        event.event = event.window = static_cast<std::uint32_t>(m_frame->winId());
        qintptr result = 0;
        const auto handler = &NativeEventDoor::nativeEvent;
        (m_frame.get()->*handler)(QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
    }
};

struct EndRoad {
    const char* name;
    int signal;  // 0: the main window destroyed
};

class EndRoadRequestTest : public EndRoadTest, public ::testing::WithParamInterface<EndRoad> {};

struct FatalEnd {
    const char* name;
    int signal;  // the signal the process dies of
    void (*raise)(int signal);
};

void RaiseSignal(int signal) { std::raise(signal); }
void CallTerminate(int) { std::terminate(); }
// A real fault, not a raised signal: the handler returns to the faulting load.
void RealFault(int)
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    [[maybe_unused]] const int value = *static_cast<volatile int*>(page);
}

void NoCoreFile()
{
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

class FatalEndTest : public EndRoadTest, public ::testing::WithParamInterface<FatalEnd> {};

}  // namespace

// A shut-down's or a logout's SIGTERM, a closed session's SIGHUP, Ctrl+C, and the window
// manager destroying the main window: each takes the exit road without asking anything. The
// run stops, the tones go off on the wire and the program quits with its own code.
TEST_P(EndRoadRequestTest, ARequestToEndDuringARunSwitchesTheTonesOffAndQuits)
{
    TerminationSignals::Install(EndOnRequest);
    StartLongRun();
    ASSERT_FALSE(HasFatalFailure());
    MessageBoxScript::Clear();
    const int signal = GetParam().signal;
    const int code = ExecUntilQuit([this, signal] {
        if (signal != 0)
            std::raise(signal);
        else
            DestroyMainWindow();
    });
    EXPECT_EQ(code, kQuitExitCode);
    EXPECT_TRUE(TonesLeftOff(Commands()));
    EXPECT_EQ(ToneCommands(Commands()).last(), QByteArray("#SPB0"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
}

INSTANTIATE_TEST_SUITE_P(Roads, EndRoadRequestTest,
                         ::testing::Values(EndRoad{"SIGTERM", SIGTERM}, EndRoad{"SIGHUP", SIGHUP},
                                           EndRoad{"SIGINT", SIGINT}, EndRoad{"destroyed", 0}),
                         [](const ::testing::TestParamInfo<EndRoad>& info) { return info.param.name; });

// Only the window of this program counts: another window's end, or another event, is no
// request to end.
TEST(DestroyNotifyTest, OnlyTheDestroyedMainWindowCounts)
{
    DestroyNotify event;
    event.window = 77;
    EXPECT_TRUE(IsDestroyNotifyOf("xcb_generic_event_t", &event, 77));
    event.responseType = 17 | 0x80;  // sent by another client
    EXPECT_TRUE(IsDestroyNotifyOf("xcb_generic_event_t", &event, 77));
    EXPECT_FALSE(IsDestroyNotifyOf("xcb_generic_event_t", &event, 78));
    event.responseType = 18;  // an unmap
    EXPECT_FALSE(IsDestroyNotifyOf("xcb_generic_event_t", &event, 77));
    EXPECT_FALSE(IsDestroyNotifyOf("windows_generic_MSG", &event, 77));
    EXPECT_FALSE(IsDestroyNotifyOf("xcb_generic_event_t", nullptr, 77));
}

// A second request while the first still waits for the analyzer cannot wait for the event
// loop: the tones-off goes straight to the port and the process ends.
TEST_F(EndRoadTest, ASecondRequestWritesTheTonesOffAndEndsAtOnce)
{
    StartLongRun();
    TerminationSignals::Install([] {});
    m_sim.ClearLog();
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            std::raise(SIGTERM);
        },
        ::testing::ExitedWithCode(TerminationSignals::ExitStatusFor(SIGTERM)), "");
    ASSERT_TRUE(Drive([this] { return Commands().size() >= 3; }));
    EXPECT_EQ(Commands(), (QList<QByteArray>{"#M2T0", "#SPA0", "#SPB0"}));
}

// A signal whose default action ends the process (an abort, a failed assertion, a fault, Ctrl+\\,
// a stray user signal or alarm, a trap) and std::terminate end it as they would, with its own
// signal, but the tones-off goes to the port first.
TEST_P(FatalEndTest, AFatalEndWritesTheTonesOffAndDiesOfItsOwnSignal)
{
    StartLongRun();
    ASSERT_FALSE(HasFatalFailure());
    m_sim.ClearLog();
    const FatalEnd end = GetParam();
    EXPECT_EXIT(
        {
            NoCoreFile();
            std::signal(end.signal, SIG_DFL);  // a sanitizer's own handler is not what is tested
            LastChance::Install();
            end.raise(end.signal);
        },
        ::testing::KilledBySignal(end.signal), "");
    ASSERT_TRUE(Drive([this] { return Commands().size() >= 3; }));
    EXPECT_EQ(Commands(), (QList<QByteArray>{"#M2T0", "#SPA0", "#SPB0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FatalEndTest,
    ::testing::Values(FatalEnd{"SIGABRT", SIGABRT, RaiseSignal}, FatalEnd{"SIGSEGV", SIGSEGV, RaiseSignal},
                      FatalEnd{"fault", SIGSEGV, RealFault}, FatalEnd{"SIGBUS", SIGBUS, RaiseSignal},
                      FatalEnd{"SIGFPE", SIGFPE, RaiseSignal}, FatalEnd{"SIGILL", SIGILL, RaiseSignal},
                      FatalEnd{"SIGQUIT", SIGQUIT, RaiseSignal}, FatalEnd{"SIGUSR1", SIGUSR1, RaiseSignal},
                      FatalEnd{"SIGUSR2", SIGUSR2, RaiseSignal}, FatalEnd{"SIGALRM", SIGALRM, RaiseSignal},
                      FatalEnd{"SIGTRAP", SIGTRAP, RaiseSignal}, FatalEnd{"terminate", SIGABRT, CallTerminate}),
    [](const ::testing::TestParamInfo<FatalEnd>& info) { return info.param.name; });

// A write to a closed pipe or socket is told by its EPIPE, which every writer handles: SIGPIPE
// is ignored rather than taken as the end. A signal the program was started with ignored
// (nohup) stays ignored.
TEST(LastChanceTest, SigpipeIsIgnoredAndAnInheritedIgnoreIsKept)
{
    EXPECT_EXIT(
        {
            std::signal(SIGUSR2, SIG_IGN);
            LastChance::Install();
            std::raise(SIGPIPE);
            std::raise(SIGUSR2);
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

// The last chance writes only while a tone may be on: once the analyzer has answered the
// run's tones-off, nothing is written. (The answered stop comes first: the echoes of the last
// chance's own writes are nothing the program waits for, and would meet the next command.)
TEST_F(EndRoadTest, TheLastChanceWritesOnlyWhileAToneMayBeOn)
{
    StartLongRun();
    View().OnKeyDown(Qt::Key_F4, &View());  // stop: the run's own "#M2T0" is answered
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_TRUE(Drive([] { return g_byTonesOnWire == 0; }));
    EXPECT_FALSE(LastChance::WriteTonesOff());

    m_sim.ClearLog();
    View().OnKeyDown(Qt::Key_F4, &View());  // a run again: its tone is on
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    m_sim.ClearLog();
    ASSERT_TRUE(LastChance::WriteTonesOff());
    ASSERT_TRUE(Drive([this] { return Commands().size() >= 3; }));
    EXPECT_EQ(Commands(), (QList<QByteArray>{"#M2T0", "#SPA0", "#SPB0"}));
    // A port the program closed with no tone on is forgotten: no port, nothing to write to.
    g_byTonesOnWire = 0;
    View().m_MSComm.SetPortOpen(false);
    g_byTonesOnWire = kToneTwoTone;
    EXPECT_FALSE(LastChance::WriteTonesOff());
}

// A scan started with the port open (the scan button of a connection a scan made), and the
// switch of the input mode for a binary reply (an EEPROM read), close the port of a
// transmitting analyzer to open it again; a full disk refuses the port's lock file. The device
// where the tone went on stays known: its tones go off all the same.
TEST_F(EndRoadTest, APortClosedToBeOpenedAgainStillGetsItsTonesOff)
{
    ReopenOnAFullDisk([this] { View().ScanComm(); });
}

TEST_F(EndRoadTest, APortReopenedForItsInputModeStillGetsItsTonesOff)
{
    ReopenOnAFullDisk([this] { LinkView::ReopenPortIfOpen(View(), CMSComm::kInputModeBinary); });
}

// A program that has not reached the analyzer yet (an earlier run left it transmitting) and whose
// port layer refuses the scan's port for want of its lock file (a full disk) writes nothing to
// that device: the refusal is the one a port another program holds gets, and nothing says the
// device is the analyzer. Once the port opens, the tones-off follow the analyzer's identity.
TEST_F(EndRoadTest, AProgramThatNeverReachedThePortWritesNothingToItWhenItsLayerRefusesIt)
{
    m_sim.State().twoToneRunning = true;
    m_sim.ClearLog();
    {
        FileSizeLimit full(0);
        View().ScanComm();
        EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    }
    ASSERT_TRUE(OpenSimPort());
    View().DoInitPA();
    ASSERT_TRUE(Drive([this] { return Commands().contains("#IDN?") && !m_sim.State().twoToneRunning; }));
    const QList<QByteArray> commands = Commands();
    const QList<QByteArray> beforeIdentity = commands.mid(0, commands.indexOf("#IDN?"));
    EXPECT_TRUE(ToneCommands(beforeIdentity).isEmpty()) << commands.join(' ').constData();
}

// The run's "#M2T0" gets no answer: the tone still counts as on, and the give-up that follows
// switches it off again before the scan.
TEST_F(EndRoadTest, AnUnansweredOffIsSentAgain)
{
    g_nTwoToneTimeMs = 1000;
    Connect();
    m_sim.AddFault(SimFault(FaultKind::Silence, "#M2T0", 0, 1));
    View().OnKeyDown(Qt::Key_F4, &View());
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Running(TimerId::scanCommtimer); }));
    const QList<QByteArray> afterRun = From(Commands(), "#M2T0");
    ASSERT_FALSE(afterRun.isEmpty());
    EXPECT_TRUE(afterRun.mid(1).contains("#M2T0")) << afterRun.join(' ').constData();
    EXPECT_EQ(g_byTonesOnWire, 0);
}

// The analyzer hears but its replies are lost: each command of the release costs its whole
// reply time, the release's bound runs out, and the tones-off it could not send in time still
// go to the port, tone 1 first.
TEST_F(EndRoadTest, TheReleaseSendsEveryOffEvenPastItsBound)
{
    StartLongRun();
    m_sim.AddFault(SimFault(FaultKind::Silence));
    m_sim.ClearLog();
    m_holdRunTimers = true;
    const int code = ExecUntilQuit([this] {
        EndOnRequest();
        // The shut-down timer ticks on while the first command waits for its reply.
        for (int tick = 0; tick < 100 && Running(TimerId::CloseZOL); ++tick) {
            if (Running(TimerId::commsendTimer))
                Timers().Fire(TimerId::commsendTimer);
            Timers().Fire(TimerId::CloseZOL);
        }
    });
    EXPECT_EQ(code, kQuitExitCode);
    // The three written past the bound come last, whether or not the run's own "#M2T0" got out
    // before them (it waits behind a level query that may still have been answered).
    const QList<QByteArray> offs = {"#M2T0", "#SPA0", "#SPB0"};
    const auto lastThree = [this] {
        const QList<QByteArray> tones = ToneCommands(Commands());
        return tones.mid(std::max<qsizetype>(tones.size() - 3, 0));
    };
    EXPECT_TRUE(Drive([&] { return lastThree() == offs; })) << Commands().join(' ').constData();
}

// The analyzer goes away during a run and comes back on the same link: what "#SR" does to its
// tones is not known, so the reconnection switches them off before anything else.
TEST_F(EndRoadTest, AReconnectionAfterALossSwitchesTheTonesOffBeforeTheReset)
{
    const QString link = SettingPath(QStringLiteral("zolsim-tty"));
    ASSERT_TRUE(m_sim.SetLinkPath(link));
    qputenv(SerialPorts::kExtraPortsVariable, link.toLocal8Bit());
    StartLongRun();
    m_sim.Vanish();
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Running(TimerId::scanCommtimer); }));
    ASSERT_TRUE(m_sim.Reappear());
    m_sim.ClearLog();
    Timers().Fire(TimerId::scanCommtimer);
    ASSERT_TRUE(Drive([this] { return !View().Control(IDC_LAMP_GREEN)->isHidden() && g_init >= 5 && Idle(); }));
    // The stop's own tones-off and "#SMREF", kept through the queue's reset, may go first.
    const QList<QByteArray> wire = Commands();
    const qsizetype reset = wire.indexOf("#SR");
    ASSERT_GE(reset, 3) << wire.join(' ').constData();
    const QList<QByteArray> before = wire.mid(0, reset);
    for (const char* off : {"#M2T0", "#SPA0", "#SPB0"})
        EXPECT_TRUE(before.contains(off)) << off << ": " << wire.join(' ').constData();
    for (const QByteArray& tone : ToneCommands(before))
        EXPECT_TRUE(tone.endsWith('0')) << tone.constData();
    EXPECT_EQ(g_byTonesOnWire, 0);
    EXPECT_EQ(wire.count("#SR"), 1);
}

// The analyzer's port vanishes during a run and the analyzer comes back on the same link before
// the program has found it again; then a fatal signal ends the program. The last chance opens
// the lost port's device once more and the tones-off reaches the analyzer.
TEST_F(EndRoadTest, AFatalEndReachesAnAnalyzerThatCameBackOnTheLostPort)
{
    ConnectByLink();
    ASSERT_FALSE(HasFatalFailure());
    View().OnKeyDown(Qt::Key_F4, &View());
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    m_sim.Vanish();
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Running(TimerId::scanCommtimer); }));
    ASSERT_NE(g_byTonesOnWire, 0);
    ASSERT_TRUE(m_sim.Reappear());
    m_sim.ClearLog();
    EXPECT_EXIT(
        {
            NoCoreFile();
            std::signal(SIGABRT, SIG_DFL);
            LastChance::Install();
            std::raise(SIGABRT);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    ASSERT_TRUE(Drive([this] { return Commands().size() >= 3; }));
    EXPECT_EQ(Commands(), (QList<QByteArray>{"#M2T0", "#SPA0", "#SPB0"}));
    EXPECT_FALSE(m_sim.State().twoToneRunning);

    // The program closing the port itself with no tone on forgets the device: nothing is opened
    // behind its back.
    ASSERT_TRUE(View().m_MSComm.SetPortOpen(true));
    g_byTonesOnWire = 0;
    View().m_MSComm.SetPortOpen(false);
    g_byTonesOnWire = kToneTwoTone;
    EXPECT_FALSE(LastChance::WriteTonesOff());
}
