// The band power launchers of the settings menu: the run guard, the port warning, the TETRA
// launchers, the dialog's result, the frame's side of the dBc re-base, and a Set from the
// AMPS dialog and its IM3 page on the wire of the simulated analyzer.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "imsetup/ImSetupPage.h"
#include "platform/ModalDialog.h"
#include "settings/CBandPowerDlg.h"
#include "settings/TD_SETUP.h"
#include "tests/shell/BandFrameFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class PowerLauncherTest : public BandFrameTest {
protected:
    // The analyzer connected and through its start-up dialogue, as after the port scan.
    void StartAnalyzer()
    {
        ConnectSimulatedAnalyzer();
        View().DoInitPA();
        ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
        ASSERT_TRUE(DriveUntilIdle());
    }
};

QLineEdit* PowerEdit(CPowerSetupDlg& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.Control(id)); }

void TypePowers(CPowerSetupDlg& dialog, const char* f1, const char* f2)
{
    if (dialog.Control(CPowerSetupDlg::IDC_SYNC)->property("checked").toBool())
        qobject_cast<QAbstractButton*>(dialog.Control(CPowerSetupDlg::IDC_SYNC))->click();
    PowerEdit(dialog, CPowerSetupDlg::IDC_F1_POWER)->setText(QString::fromLatin1(f1));
    PowerEdit(dialog, CPowerSetupDlg::IDC_F2_POWER)->setText(QString::fromLatin1(f2));
}

TEST_F(PowerLauncherTest, RefusedWhileARunOrCalibrationShows)
{
    View().m_btnStartStop->setText(QStringLiteral("停止测量"));
    Choose(ID_AMPS_SETUP);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止测量！"));
    EXPECT_EQ(g_SetupBand, 0);
}

TEST_F(PowerLauncherTest, PortWarningThenTheDialogAndCancelIsNoFailure)
{
    const struct {
        int command;
        int setupBand;
        const char* caption;
    } cases[] = {{ID_AMPS_SETUP, BAND_AMPS, "AMPS 设置"},     {ID_WCS_SETUP, BAND_WCS, "WCS 设置"},
                 {ID_TDA_SETUP, 0, "TD-A 设置"},             {ID_WIFI_SETUP, BAND_WIFI, "Wifi 设置"},
                 {ID_TETRA392_SETUP, BAND_TETRA392, "Tetra 392"}};
    for (const auto& c : cases) {
        MessageBoxScript::Clear();
        g_SetupBand = 0;
        QString caption;
        bool sawPortWarning = false;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CPowerSetupDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            caption = dialog->windowTitle();
            sawPortWarning = MessageBoxScript::Shown().size() == 1;  // before the dialog opened
            dialog->reject();
        });
        EXPECT_EQ(Frame().OnBandPowerSetup(FindBandPowerRowByCommand(c.command)->band), IDCANCEL);
        ASSERT_TRUE(ran) << c.caption;
        EXPECT_EQ(caption.toStdString(), c.caption);
        EXPECT_TRUE(sawPortWarning) << c.caption;
        // The warning only: Cancel shows no failure message.
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << c.caption;
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("请先连接设备"));
        EXPECT_EQ(g_SetupBand, c.setupBand) << c.caption;
    }
}

TEST_F(PowerLauncherTest, ADialogThatCannotBeShownIsReportedByBand)
{
    const struct {
        int command;
        const char* text;  // nullptr: the launcher shows none
    } cases[] = {{ID_AMPS_SETUP, "不能设置 AMPS"}, {ID_TDA_SETUP, "不能设置 TD-SCDMA"},
                 {ID_WIFI_SETUP, "不能设置 WIFI."}, {ID_LTE700U_SETUP, "不能设置 LTE 700 U"},
                 {ID_WCS_SETUP, nullptr},           {ID_TETRA390_SETUP, nullptr}};
    for (const auto& c : cases) {
        MessageBoxScript::Clear();
        ModalDialogScript::FailNext();
        Choose(c.command);
        EXPECT_EQ(ModalDialogScript::Pending(), 0);
        std::vector<QString> shown;
        for (const ShownMessage& m : MessageBoxScript::Shown())
            shown.push_back(m.text);
        std::vector<QString> expected = {QStringLiteral("请先连接设备")};
        if (c.text)
            expected.push_back(QString::fromUtf8(c.text));
        EXPECT_EQ(shown, expected) << c.command;
    }
    ModalDialogScript::Clear();
}

TEST_F(PowerLauncherTest, TetraLaunchersLeaveTheSelectedBand)
{
    Choose(ID_AMPS_SEL);
    ASSERT_EQ(Frame().m_bandIndex, BAND_AMPS);
    for (int command : {ID_TETRA390_SETUP, ID_TETRA392_SETUP}) {
        const int band = FindBandPowerRowByCommand(command)->band;
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        Choose(command);
        EXPECT_EQ(g_SetupBand, band);
        EXPECT_EQ(Frame().m_bandIndex, BAND_AMPS);
        EXPECT_TRUE(Ticked(ID_AMPS_SEL));
        EXPECT_FALSE(Ticked(ID_TETRA390_SEL));
        EXPECT_EQ(View().m_Band_sel, "AMPS");
    }
}

TEST_F(PowerLauncherTest, DbcReadoutsOfTheViewKeepTheirAbsoluteValues)
{
    Selected(BAND_AMPS);
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    g_PathLoss = 0.5f;
    g_AlarmLimit = -150.0f;
    View().m_alarmLevel = -150.0f;
    View().m_worstLevelText = QStringLiteral("-120.0");
    View().m_resultText = QStringLiteral("-0.05");
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CPowerSetupDlg*>(QApplication::activeModalWidget());
        TypePowers(*dialog, "40", "40");
        dialog->OnSetPower();
        dialog->reject();
    });
    Choose(ID_AMPS_SETUP);
    EXPECT_EQ(View().m_worstLevelText, "-116.5");
    EXPECT_EQ(View().m_resultText, "-0.05");  // not below -0.1: stays
    EXPECT_FLOAT_EQ(View().m_alarmLevel, -146.5f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -146.5f);
    EXPECT_FLOAT_EQ(g_DbcReference, 39.5f);

    // Unequal tones: back in dBm, every read-out by the old reference.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CPowerSetupDlg*>(QApplication::activeModalWidget());
        TypePowers(*dialog, "40", "41");
        dialog->OnSetPower();
        dialog->reject();
    });
    Choose(ID_AMPS_SETUP);
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_EQ(View().m_worstLevelText, "-77.0");
    EXPECT_FLOAT_EQ(View().m_alarmLevel, -107.0f);
    EXPECT_EQ(qobject_cast<QLabel*>(View().Control(IDC_ALARM_UNIT))->text(), "dBm    ");
}

// The operator's way: the analyzer on AMPS at IM3, the AMPS dialog from the menu, new powers
// and a new fixed f1 on the IM3 tab, each applied with its Set, then Exit; the wire carries
// exactly those commands and the analyzer takes them.
TEST_F(PowerLauncherTest, AmpsDialogSetReachesTheAnalyzer)
{
    StartAnalyzer();
    Choose(ID_AMPS_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    ASSERT_EQ(View().m_Band_sel, "AMPS");
    ASSERT_EQ(Frame().m_imType, IMTYPE_IM3);
    m_sim.ClearLog();
    MessageBoxScript::Clear();
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CBandPowerDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->Sheet()->currentIndex(), 0);
        TypePowers(*dialog, "40", "40.5");
        qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_SET))->click();
        CImSetupPage* im3 = dialog->Page(0);
        qobject_cast<QLineEdit*>(im3->Control(1090))->setText(QStringLiteral("870"));
        qobject_cast<QPushButton*>(im3->Control(CImSetupPage::IDC_SET))->click();
        qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
    });
    EXPECT_EQ(Frame().OnBandPowerSetup(BAND_AMPS), IDOK);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    ASSERT_TRUE(DriveUntilIdle());
    const QList<QByteArray> expected = {"#SPWA00400", "#SPWB00405", "#SFA08700", "#SFB08940", "#SSA08690",
                                        "#SSB08940",  "#STA08710",  "#STB08890", "#SWA00010"};
    EXPECT_EQ(m_sim.ReceivedCommands(), expected);
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0040000405");
    EXPECT_EQ(fileBytes("amps_im3_setup.ccz"), "087000894008690089400871008890000100869008940");
    EXPECT_DOUBLE_EQ(m_sim.State().rf.tone1.powerDbm, 40.0);
    EXPECT_DOUBLE_EQ(m_sim.State().rf.tone2.powerDbm, 40.5);
    EXPECT_DOUBLE_EQ(m_sim.State().rf.tone1.freqMhz, 870.0);
    EXPECT_DOUBLE_EQ(m_sim.State().sweepStopA, 871.0);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);  // every command was answered as sent
    EXPECT_EQ(g_SettingsChanged, 1);
}

}  // namespace
