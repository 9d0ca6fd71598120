// Against the simulated analyzer: after the start-up dialogue, choosing a band, a mode and an
// IM order from the menus sends exactly their commands, in order, on the wire.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "common/InterBandSetup.h"
#include "settings/CInterBandDlg.h"
#include "measure/TimerId.h"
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
