// Against the simulated analyzer: after the start-up dialogue, choosing a band, a mode and an
// IM order from the menus sends exactly their commands, in order, on the wire.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include "tests/shell/BandFrameFixture.h"

namespace {

constexpr int kQuietMs = 25;  // a quiet line this long stands for a reply-timer tick
constexpr int kDriveMs = 10000;

class BandSimTest : public BandFrameTest {
protected:
    void SetUp() override
    {
        BandFrameTest::SetUp();
        g_init = 0;
        g_nInitialization = 0;
        g_isSWStart = 1;
        LinkView::ShowLampsNotConnected(View());
        AnalyzerIdentity identity;
        identity.firmware = "6.0";
        identity.modelCode = "QX-1300";
        identity.description = "QX-1300 PIM";
        identity.serialText = "KS000301";
        m_sim.SetIdentity(identity);
        m_sim.State().bandPath = 0;
        OpenPort();
    }

    // Runs the link until `done`: the pump and the band timer at every step, the reply timer
    // whenever the line has stayed quiet for a while.
    bool Drive(const std::function<bool()>& done)
    {
        TimerHub& timers = View().Timers();
        QElapsedTimer clock;
        clock.start();
        qint64 lastActivity = 0;
        qsizetype frames = m_sim.Log().size();
        while (!done()) {
            if (clock.elapsed() > kDriveMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (m_sim.Log().size() != frames) {
                frames = m_sim.Log().size();
                lastActivity = clock.elapsed();
            }
            for (const int id : {TimerId::commsendTimer, TimerId::HardBandInitOn}) {
                if (timers.IsRunning(id))
                    timers.Fire(id);
            }
            if (timers.IsRunning(TimerId::WaitCommTimer) && clock.elapsed() - lastActivity > kQuietMs) {
                timers.Fire(TimerId::WaitCommTimer);
                lastActivity = clock.elapsed();
            }
        }
        return true;
    }
    bool DriveUntilIdle()
    {
        return Drive([this] { return CommSendPoint == 0 && View().tagCommPend == 0; });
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
