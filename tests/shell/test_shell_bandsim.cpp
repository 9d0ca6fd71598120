// Against the simulated analyzer: after the start-up dialogue, choosing a band, a mode and an
// IM order from the menus sends exactly their commands, in order, on the wire.
#include <gtest/gtest.h>

#include "tests/shell/BandFrameFixture.h"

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
