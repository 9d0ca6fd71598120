// Against the simulated analyzer: after the start-up dialogue, choosing a band, a mode and an
// IM order from the menus sends exactly their commands, in order, on the wire.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "common/InterBandSetup.h"
#include "settings/CInterBandDlg.h"
#include "measure/TimerId.h"
#include "results/ReportPrintJob.h"
#include "shell/CommandIds.h"
#include "shell/InterBandLauncher.h"
#include "tests/shell/BandFrameFixture.h"
#include "tests/support/WhenModal.h"

namespace {

class BandSimTest : public BandFrameTest {
protected:
    void SetUp() override
    {
        BandFrameTest::SetUp();
        ConnectSimulatedAnalyzer();
    }

    // The commands a menu command queued, then sent.
    QList<QByteArray> ChooseAndSend(int commandId)
    {
        Choose(commandId);
        QList<QByteArray> queued;
        for (const Queued& q : Queue())
            queued.append(q.text);
        m_sim.ClearLog();
        EXPECT_TRUE(DriveUntilIdle());
        return queued;
    }
};

QList<QByteArray> List(std::initializer_list<const char*> texts)
{
    QList<QByteArray> list;
    for (const char* text : texts)
        list.append(QByteArray(text));
    return list;
}

}  // namespace

TEST_F(BandSimTest, BandModeAndOrderFromTheMenus)
{
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    ASSERT_EQ(View().m_Band_sel, "LTE");
    ASSERT_TRUE(View().Control(IDC_LAMP_UNLIT)->isHidden());
    putFile("egsm_im5_setup.ccz", "093400960009340094700939009460000100925009600");

    const QList<QByteArray> band = ChooseAndSend(ID_EGSM_SEL);
    EXPECT_EQ(band, List({"#SAB3", "#RECUT1", "#SPWA00430", "#SPWB00430"}));
    EXPECT_EQ(m_sim.ReceivedCommands(), band);
    EXPECT_EQ(Frame().m_bandIndex, BAND_EGSM);  // the echo "SAB3" names the same band
    EXPECT_EQ(View().m_Band_sel, "EGSM");

    const QList<QByteArray> mode = ChooseAndSend(ID_SWEEP_MODE);
    EXPECT_EQ(mode, List({"#RECUT1", "#SPWA00430", "#SPWB00430"}));
    EXPECT_EQ(m_sim.ReceivedCommands(), mode);
    EXPECT_EQ(g_nMeasMode, MEAS_SWEEP);
    EXPECT_EQ(fileBytes("testmode.ccz"), "2");

    const QList<QByteArray> order = ChooseAndSend(ID_IM5);
    EXPECT_EQ(order, List({"#SFA09340", "#SFB09600", "#SSA09340", "#SSB09470", "#STA09390", "#STB09460", "#SWA00010",
                           "#RECUT1", "#SPWA00430", "#SPWB00430", "#USEID5", "#SSA09340", "#SSB09470", "#STA09390",
                           "#STB09460", "#SWA00010", "#SFA09340", "#SFB09600", "#SSA09340", "#SSB09470",
                           "#STA09390", "#STB09460", "#SWA00010"}));
    EXPECT_EQ(m_sim.ReceivedCommands(), order);
    EXPECT_EQ(Frame().m_imType, IMTYPE_IM5);
    EXPECT_EQ(m_sim.State().rf.imOrder, 5);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);  // the analyzer took every command
}

// On a QX-1300 TETRA 390 goes out on the path DCS also has: the analyzer's report of that
// path confirms the band chosen, so the panel, the plan and the power dialogs stay on TETRA
// 390, and its power dialog's Set reaches the analyzer while the DCS dialog's does not.
TEST_F(BandSimTest, ABandSharingItsPathWithAnotherStaysTheOneChosen)
{
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    const QList<QByteArray> band = ChooseAndSend(ID_TETRA390_SEL);
    ASSERT_FALSE(band.isEmpty());
    EXPECT_EQ(band.front(), "#SAB4");
    EXPECT_EQ(Frame().m_bandIndex, BAND_TETRA390);
    EXPECT_EQ(View().m_Band_sel, "TETRA 390");
}

// The inter-band dialog's step, rounded to the tenth the analyzer takes, survives the band
// set-up that a change to sweep mode runs: the sweep then steps tone 1 by 0.2 MHz on the wire.
TEST_F(BandSimTest, TheInterBandStepSurvivesAModeChange)
{
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    putFile("amps_pow_setup.ccz", "0043000430");
    ChooseAndSend(ID_AMPS_SEL);
    InstallInterBandDialog();
    struct Uninstall {
        ~Uninstall()
        {
            SetInterBandDialogRunner({});
            ResetInterBandSetup();
        }
    } uninstall;
    WhenModal on([](SmallDialog& dialog) {
        qobject_cast<QLineEdit*>(dialog.Control(CInterBandDlg::IDC_STEP))->setText(QStringLiteral("0.15"));
        qobject_cast<QAbstractButton*>(dialog.Control(IDOK))->click();
    });
    Choose(ID_INTER_BAND_TEST);
    ASSERT_EQ(g_bInterBand, 1);
    EXPECT_FLOAT_EQ(step, 0.2f);

    ChooseAndSend(ID_SWEEP_MODE);
    ASSERT_EQ(g_nMeasMode, MEAS_SWEEP);
    EXPECT_FLOAT_EQ(step, 0.2f);

    // The run: tone 1's frequencies on the wire, one per point of the up sweep.
    m_sim.ClearLog();
    MessageBoxScript::Clear();
    View().OnStartStopMeas();
    const auto toneOne = [this] {
        std::vector<int> tenths;
        for (const QByteArray& command : m_sim.ReceivedCommands())
            if (command.startsWith("#SFA"))
                tenths.push_back(command.mid(4).toInt());
        return tenths;
    };
    // The sweep's timer steps to the next point once everything queued is answered.
    const auto fourPointsSent = [&] {
        if (CommSendPoint == 0 && View().tagCommPend == 0 && View().Timers().IsRunning(TimerId::SweepTimer))
            View().Timers().Fire(TimerId::SweepTimer);
        return toneOne().size() >= 4;
    };
    ASSERT_TRUE(Drive(fourPointsSent)) << m_sim.ReceivedCommands().join(' ').toStdString();
    View().StopMeas();
    const std::vector<int> sent = toneOne();
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(sent[i] - sent[i - 1], 2) << i;  // 0.2 MHz
}

// A print server that does not answer: the printer look-up blocks. The print command returns
// while it blocks, so the window's thread goes on: a run started meanwhile (a print is refused
// while one goes) switches the tones on, and Stop ends it with the tones off on the wire while
// the look-up still waits.
TEST_F(BandSimTest, APrinterThatDoesNotAnswerNeverHoldsTheToneOn)
{
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    ASSERT_EQ(g_nMeasMode, MEAS_FIXED);
    m_sim.ClearLog();

    struct Blocked {
        std::mutex lock;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
        bool timedOut = false;
    };
    auto blocked = std::make_shared<Blocked>();
    Frame().SetPrinterSource([blocked] {
        std::unique_lock<std::mutex> guard(blocked->lock);
        blocked->entered = true;
        blocked->changed.notify_all();
        const auto bound = std::chrono::milliseconds(kEventBoundMs);
        blocked->timedOut = !blocked->changed.wait_for(guard, bound, [&] { return blocked->released; });
        return std::unique_ptr<QPrinter>();
    });
    Frame().Actions().Trigger(ID_PRINT_DIRECT);
    {
        std::unique_lock<std::mutex> guard(blocked->lock);
        ASSERT_TRUE(blocked->changed.wait_for(guard, std::chrono::milliseconds(kEventBoundMs),
                                              [&] { return blocked->entered; }));
        ASSERT_FALSE(blocked->timedOut) << "the print command waited in the printer look-up";
    }
    View().OnStartStopMeas();
    const auto lastTone = [this] {
        QByteArray last;
        for (const QByteArray& command : m_sim.ReceivedCommands())
            if (command.startsWith("#M2T"))
                last = command;
        return last;
    };
    ASSERT_TRUE(Drive([&] { return lastTone() == "#M2T1"; }));
    ASSERT_TRUE(View().RunShown());
    View().OnStartStopMeas();  // Stop
    EXPECT_TRUE(Drive([&] { return lastTone() == "#M2T0" && !View().RunShown(); }))
        << m_sim.ReceivedCommands().join(' ').toStdString();
    {
        const std::lock_guard<std::mutex> guard(blocked->lock);
        EXPECT_FALSE(blocked->timedOut);
        blocked->released = true;
    }
    blocked->changed.notify_all();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Frame().PrintJobs().Running(); }, kEventBoundMs));
}

namespace {

// The last command that switched tone output on or off.
QByteArray LastToneCommand(const QList<QByteArray>& wire)
{
    QByteArray last;
    for (const QByteArray& command : wire)
        if (command.startsWith("#M2T") || command.startsWith("#SPA") || command.startsWith("#SPB"))
            last = command;
    return last;
}

}  // namespace

// A band, mode or layout command right after a stop, while the stop's tones-off still waits
// behind a level query, is refused until the analyzer has answered it; the tones-off and
// "#SMREF" go out, and the band can be chosen after.
TEST_F(BandSimTest, ABandRightAfterAStopWaitsForTheTonesOff)
{
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    putFile("egsm_pow_setup.ccz", "0043000430");
    ChooseAndSend(ID_EGSM_SEL);
    ChooseAndSend(ID_FIXED_FREQ_MODE);
    ASSERT_EQ(g_nMeasMode, MEAS_FIXED);
    m_sim.ClearLog();
    MessageBoxScript::Clear();
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return m_sim.ReceivedCommands().contains("#IMP?"); }));
    View().StopMeas();
    ASSERT_GT(CommSendPoint, 0);
    const QList<QByteArray> queuedStop = {CommSendCmd[0], CommSendCmd[CommSendPoint - 1]};
    ASSERT_EQ(queuedStop, List({"#M2T0", "#SMREF"}));

    for (const int commandId : {ID_DCS_SEL, ID_SWEEP_MODE, ID_RES_1024X768}) {
        MessageBoxScript::Clear();
        Choose(commandId);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("正在停止测量，请稍等!")) << commandId;
    }
    EXPECT_EQ(Frame().m_bandIndex, BAND_EGSM);
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(LastToneCommand(m_sim.ReceivedCommands()), "#M2T0");
    EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SMREF"));
    EXPECT_FALSE(m_sim.ReceivedCommands().contains("#SAB4"));

    MessageBoxScript::Clear();
    ChooseAndSend(ID_DCS_SEL);
    EXPECT_EQ(Frame().m_bandIndex, BAND_DCS);
    EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SAB4"));
}

// A new dialogue (a connection again, a port scan) starts the queue afresh but sends a stop's
// tones-off and "#SMREF" first.
TEST_F(BandSimTest, ANewDialogueSendsAQueuedTonesOffFirst)
{
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    PushCommand("#IMP?");
    PushCommand("#M2T0");
    PushCommand("#SMREF");
    m_sim.ClearLog();
    View().InitPA();
    ASSERT_GE(CommSendPoint, 3);
    EXPECT_EQ(List({CommSendCmd[0].constData(), CommSendCmd[1].constData(), CommSendCmd[2].constData()}),
              List({"#M2T0", "#SMREF", "#SR"}));
    ASSERT_TRUE(Drive([this] { return m_sim.ReceivedCommands().size() >= 3; }));
    const QList<QByteArray> wire = m_sim.ReceivedCommands();
    EXPECT_EQ(wire.mid(0, 3), List({"#M2T0", "#SMREF", "#SR"}));
}

// The disconnect command right after a stop, while the stop's tones-off still waits behind a
// level query the analyzer is slow to answer: the tones go off on the wire before the link stops
// and the port closes.
namespace {

class DisconnectSimTest : public BandSimTest {
protected:
    void StopThenDisconnect(int mode)
    {
        View().DoInitPA();
        ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
        ASSERT_TRUE(DriveUntilIdle());
        LinkView::SetConnectButton(View(), LinkView::ConnectState::Disconnect);  // as a connection by its port leaves it
        g_nMeasMode = mode;
        Fault late;
        late.kind = FaultKind::Late;
        late.command = "#IMP?";
        late.amount = 300;
        m_sim.AddFault(late);
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        View().OnStartStopMeas();
        ASSERT_TRUE(Drive([this] {
            // A sweep steps to its next point once everything queued is answered.
            if (CommSendPoint == 0 && View().tagCommPend == 0 && View().Timers().IsRunning(TimerId::SweepTimer))
                View().Timers().Fire(TimerId::SweepTimer);
            return m_sim.ReceivedCommands().contains("#IMP?") && View().tagCommPend != 0;
        }));
        View().StopMeas();
        ASSERT_GT(CommSendPoint, 0);
        View().OnButton1();  // 断开连接
        ASSERT_TRUE(Drive([this] {
            for (const int id : {TimerId::CloseZOL, TimerId::LayoutTimer})
                if (View().Timers().IsRunning(id))
                    View().Timers().Fire(id);
            return !View().m_MSComm.GetPortOpen();
        }));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_sim.State().rf.tone1.on && !m_sim.State().rf.tone2.on &&
                                                    !m_sim.State().twoToneRunning; }, kEventBoundMs))
            << m_sim.ReceivedCommands().join(' ').toStdString();
        EXPECT_EQ(View().ControlCaption(IDC_SCAN), QString::fromUtf8(LinkView::kConnectText));
    }
};

}  // namespace

TEST_F(DisconnectSimTest, AFixedRunsStopIsAnsweredBeforeTheDisconnect) { StopThenDisconnect(MEAS_FIXED); }
TEST_F(DisconnectSimTest, ASweepsStopIsAnsweredBeforeTheDisconnect) { StopThenDisconnect(MEAS_SWEEP); }
