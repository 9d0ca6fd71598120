// The band power launchers of the settings menu: the run guard, the port warning, the TETRA
// launchers, the dialog's result, the frame's side of the dBc re-base, and a Set from the
// AMPS dialog and its IM3 page on the wire of the simulated analyzer.
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

#include "common/BandTable.h"
#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "imsetup/ImSetupPage.h"
#include "platform/ModalDialog.h"
#include "settings/CBandPowerDlg.h"
#include "settings/TD_SETUP.h"
#include "tests/shell/BandFrameFixture.h"
#include "measure/FormControlIds.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WhenModal.h"

namespace {

class PowerLauncherTest : public BandFrameTest {};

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

// Opening a TETRA dialog ticks its band in the band menu, and only there: nothing goes to the
// analyzer, and the band in use (what saves, runs, the loss dialogs and the band commands
// read) stays the one the analyzer was set to, as does the panel's band.
TEST_F(PowerLauncherTest, TetraLaunchersTickTheirBandAndKeepTheBandInUse)
{
    StartAnalyzer();
    Choose(ID_AMPS_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    ASSERT_EQ(Frame().m_bandIndex, BAND_AMPS);
    ASSERT_TRUE(Ticked(ID_AMPS_SEL));
    const struct {
        int setup;
        int item;
        int band;
    } cases[] = {{ID_TETRA390_SETUP, ID_TETRA390_SEL, BAND_TETRA390}, {ID_TETRA392_SETUP, ID_TETRA392_SEL, BAND_TETRA392}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        m_sim.ClearLog();
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        Choose(c.setup);
        ASSERT_TRUE(DriveUntilIdle());
        EXPECT_EQ(g_SetupBand, c.band);
        EXPECT_TRUE(Ticked(c.item));
        for (int other : {ID_AMPS_SEL, ID_TETRA390_SEL, ID_TETRA392_SEL, ID_PCS_SEL}) {
            if (other != c.item) {
                EXPECT_FALSE(Ticked(other)) << other;
            }
        }
        EXPECT_EQ(Frame().m_bandIndex, BAND_AMPS);
        EXPECT_EQ(Frame().BandWord(), BandFileWord(BAND_AMPS));
        EXPECT_EQ(View().m_Band_sel, "AMPS");
        EXPECT_TRUE(m_sim.ReceivedCommands().isEmpty()) << m_sim.ReceivedCommands().join(' ').toStdString();
    }

    // The band in use, chosen again while the tick shows the TETRA band, is chosen, not
    // dropped: its band path goes out and the tick comes back to it.
    m_sim.ClearLog();
    Choose(ID_AMPS_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(Frame().m_bandIndex, BAND_AMPS);
    EXPECT_EQ(View().m_Band_sel, "AMPS");
    EXPECT_TRUE(Ticked(ID_AMPS_SEL));
    EXPECT_FALSE(Ticked(ID_TETRA392_SEL));
    EXPECT_TRUE(m_sim.ReceivedCommands().contains(g_strSabCommand)) << g_strSabCommand.toStdString();

    // The ticked TETRA band, chosen from the band menu, is set on the analyzer.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    Choose(ID_TETRA390_SETUP);
    ASSERT_TRUE(Ticked(ID_TETRA390_SEL));
    m_sim.ClearLog();
    Choose(ID_TETRA390_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(Frame().m_bandIndex, BAND_TETRA390);
    EXPECT_EQ(View().m_Band_sel, BandTextOf(BAND_TETRA390));
    EXPECT_TRUE(Ticked(ID_TETRA390_SEL));
    EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SAB4")) << m_sim.ReceivedCommands().join(' ').toStdString();
    // ... and chosen once more, dropped as any ticked band.
    Choose(ID_TETRA390_SEL);
    EXPECT_EQ(Frame().m_bandIndex, BAND_NONE);
    EXPECT_FALSE(Ticked(ID_TETRA390_SEL));
}

TEST_F(PowerLauncherTest, DbcReadoutsOfTheViewKeepTheirAbsoluteValues)
{
    Selected(BAND_AMPS);
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    g_PathLoss = 0.5f;
    g_AlarmLimit = -150.0f;
    View().SetAlarmLevel(-150.0f);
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
    EXPECT_FLOAT_EQ(View().AlarmLevel(), -146.5f);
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
    EXPECT_FLOAT_EQ(View().AlarmLevel(), -107.0f);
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
    // The panel shows the tones the analyzer now has, not the ones of the last run or set-up.
    EXPECT_EQ(EditText(IDC_F1), "870.0");
    EXPECT_EQ(EditText(IDC_F2), "894.0");
    EXPECT_EQ(EditText(IDC_FIM), "846.0");
}

// dBc shown, a power Set from the band dialog: the alarm field shows the stored limit re-based
// to the new reference, so that a Tab through it (the field's check as it loses the focus)
// stores the same limit again. The Set reaches the simulated analyzer as typed.
TEST_F(PowerLauncherTest, AlarmFieldFollowsADbcPowerSetAndATabKeepsTheLimit)
{
    constexpr int kWaitMs = kEventBoundMs;
    const struct {
        const char* f1;
        const char* f2;
        float pathLoss;
        const char* dbcField;  // after the switch to dBc at 43/43 dBm
        const char* field;     // after the Set
        int dbcMode;           // after the Set
        QList<QByteArray> wire;
    } cases[] = {
        {"40", "40", 0.0f, "-143.0", "-140.0", 1, {"#SPWA00400", "#SPWB00400"}},
        {"45", "45", 0.0f, "-143.0", "-145.0", 1, {"#SPWA00450", "#SPWB00450"}},
        {"43", "43", 0.0f, "-143.0", "-143.0", 1, {"#SPWA00430", "#SPWB00430"}},
        {"40", "40", 0.5f, "-142.5", "-139.5", 1, {"#SPWA00400", "#SPWB00400"}},
        {"40", "41", 0.0f, "-143.0", "-100.0", 0, {"#SPWA00400", "#SPWB00410"}},  // back in dBm
    };
    StartAnalyzer();
    Choose(ID_AMPS_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    Frame().show();
    auto* field = qobject_cast<QLineEdit*>(View().Control(IDC_ALARM_LEVEL));
    ASSERT_NE(field, nullptr);
    for (const auto& c : cases) {
        if (g_DbcMode == 1)
            Choose(ID_DBM_DBC);  // back to dBm before the case
        g_PathLoss = c.pathLoss;
        putFile("amps_pow_setup.ccz", "0043000430");
        putFile("AlarmUp.ccz", "-100.0");
        g_AlarmLimit = g_AlarmLimitCopy = -100.0f;
        View().SetAlarmLevel(g_AlarmLimit);
        Choose(ID_DBM_DBC);
        ASSERT_EQ(g_DbcMode, 1) << c.f1;
        EXPECT_EQ(field->text(), c.dbcField) << c.f1;

        m_sim.ClearLog();
        MessageBoxScript::Clear();
        QTimer::singleShot(0, [&c] {
            auto* dialog = dynamic_cast<CPowerSetupDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            TypePowers(*dialog, c.f1, c.f2);
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_SET))->click();
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
        });
        EXPECT_EQ(Frame().OnBandPowerSetup(BAND_AMPS), IDOK) << c.f1;
        ASSERT_TRUE(DriveUntilIdle());
        EXPECT_EQ(m_sim.ReceivedCommands(), c.wire) << c.f1;
        EXPECT_EQ(g_DbcMode, c.dbcMode) << c.f1;
        QApplication::processEvents();  // the view repaints after the dialog
        EXPECT_EQ(field->text(), c.field) << c.f1;

        // The operator tabs through the field: the check writes the limit it reads.
        QFile::remove(SettingPath("AlarmUp.ccz"));
        Frame().activateWindow();  // back from the dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }, kWaitMs));
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_TRUE(WaitFor([this] { return fileExists("AlarmUp.ccz"); }, kWaitMs)) << c.f1;
        EXPECT_EQ(fileBytes("AlarmUp.ccz"), "-100.0") << c.f1;
        EXPECT_EQ(field->text(), c.field) << c.f1;
        EXPECT_TRUE(MessageBoxScript::Shown().size() == (c.dbcMode == 1 ? 0u : 1u)) << c.f1;
    }
}

// The compensation dialog judges by the rule the power commands send by: every compensation
// it takes goes out with the band set-up that follows, and every one it refuses would have
// been refused by the command, with the command's message.
TEST_F(PowerLauncherTest, EveryCompensationTheDialogTakesGoesOutOnTheWire)
{
    const QString tooHigh = QStringLiteral("f1功率值补偿超出范围（最大值不能大于46dbm）");
    StartAnalyzer();
    putFile("egsm_pow_setup.ccz", "0043000430");
    Choose(ID_EGSM_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    for (int hundredths = 290; hundredths <= 315; ++hundredths) {
        const QString typed = QString::number(hundredths / 100.0, 'f', 2);
        SCOPED_TRACE(typed.toStdString());
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        bool refused = false;
        WhenModal dialog([&](SmallDialog& d) {
            qobject_cast<QLineEdit*>(d.Control(1390))->setText(typed);
            qobject_cast<QLineEdit*>(d.Control(1391))->setText(QStringLiteral("0"));
            qobject_cast<QAbstractButton*>(d.Control(IDOK))->click();
            refused = d.isVisible();
            if (refused)
                d.OnCancel();
        });
        Choose(ID_POWER_COMPENSATION);
        ASSERT_TRUE(DriveUntilIdle());
        const QList<QByteArray> wire = m_sim.ReceivedCommands();
        const int tenths = (4300 + hundredths + 5) / 10;  // half up
        if (tenths <= 460) {
            EXPECT_FALSE(refused);
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
            EXPECT_TRUE(wire.contains("#SPWA" + QByteArray::number(tenths).rightJustified(5, '0')));
            EXPECT_TRUE(wire.contains("#SPWB00430"));
            EXPECT_EQ(View().m_power1_compensation, typed);
        } else {
            EXPECT_TRUE(refused);
            EXPECT_EQ(MessageBoxScript::LastText(), tooHigh);
            EXPECT_TRUE(wire.isEmpty());
            EXPECT_NE(View().m_power1_compensation, typed);
        }
    }
}

// After every entry of a power or a compensation, wherever it is made, the analyzer has the
// stored power plus the compensation the panel shows: the last "#SPWA"/"#SPWB" on the wire
// equals them, or the entry is refused and what is shown stays what was sent.
TEST_F(PowerLauncherTest, AfterEveryEntryTheWireHoldsTheShownPowerPlusTheShownCompensation)
{
    StartAnalyzer();
    putFile("amps_pow_setup.ccz", "0043000430");
    Choose(ID_AMPS_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    const auto lastOnWire = [this](const char* prefix) {
        QByteArray last;
        for (const QByteArray& command : m_sim.ReceivedCommands())
            if (command.startsWith(prefix))
                last = command;
        return last;
    };
    const auto box = [this](int id) { return qobject_cast<QLineEdit*>(View().Control(id)); };
    // The stored power (the file's field) plus what the compensation box shows, half up.
    const auto shown = [&](int tone) {
        const QByteArray file = fileBytes("amps_pow_setup.ccz");
        const double power = file.mid(tone == 1 ? 0 : 5, 5).toInt() / 10.0;
        const QString comp = box(tone == 1 ? IDC_POWER1_COMP : IDC_POWER2_COMP)->text();
        const int tenths = int(std::floor((power + comp.toDouble()) * 10.0 + 0.5 + 1e-9));
        return QByteArray(tone == 1 ? "#SPWA" : "#SPWB") + QByteArray::number(tenths).rightJustified(5, '0');
    };
    const auto wireMatchesPanel = [&](const std::string& step) {
        ASSERT_TRUE(DriveUntilIdle()) << step;
        EXPECT_EQ(lastOnWire("#SPWA"), shown(1)) << step;
        EXPECT_EQ(lastOnWire("#SPWB"), shown(2)) << step;
    };
    const auto compensate = [&](const char* c1, const char* c2) {
        WhenModal dialog([&](SmallDialog& d) {
            qobject_cast<QLineEdit*>(d.Control(1390))->setText(QString::fromLatin1(c1));
            qobject_cast<QLineEdit*>(d.Control(1391))->setText(QString::fromLatin1(c2));
            qobject_cast<QAbstractButton*>(d.Control(IDOK))->click();
        });
        Choose(ID_POWER_COMPENSATION);
    };
    const auto setPowers = [&](const char* f1, const char* f2) {
        QTimer::singleShot(0, [f1, f2] {
            auto* dialog = dynamic_cast<CPowerSetupDlg*>(QApplication::activeModalWidget());
            TypePowers(*dialog, f1, f2);
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_SET))->click();
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
        });
        Frame().OnBandPowerSetup(BAND_AMPS);
    };
    // The operator types into a panel box and the panel takes its fields (a Tab through the
    // alarm field does), then changes the mode.
    const auto typeIntoPanel = [&](int id, const char* text) {
        box(id)->setText(QString::fromLatin1(text));
        View().UpdateData(true);
        ASSERT_TRUE(DriveUntilIdle());
        Choose(g_nMeasMode == MEAS_SWEEP ? ID_FIXED_FREQ_MODE : ID_SWEEP_MODE);
    };

    compensate("2.0", "2.0");
    wireMatchesPanel("compensation 2.0/2.0");
    EXPECT_EQ(lastOnWire("#SPWA"), "#SPWA00450");

    setPowers("43", "43");
    wireMatchesPanel("power Set 43/43 with 2.0 in force");
    EXPECT_EQ(lastOnWire("#SPWA"), "#SPWA00450");

    compensate("3.0", "3.0");
    MessageBoxScript::Clear();
    setPowers("45", "43");
    EXPECT_EQ(MessageBoxScript::LastText(), "f1功率值补偿超出范围（最大值不能大于46dbm）");
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0043000430");
    wireMatchesPanel("power Set 45 refused with 3.0 in force");

    const struct {
        int box;
        const char* typed;
        const char* message;  // nullptr: taken
        const char* boxAfter;
    } panel[] = {
        {IDC_POWER1_COMP, "-5", "f1功率值补偿超出范围（最小值不能小于0dbm）", "3.0"},
        {IDC_POWER1_COMP, "xyz", "请输入一个数字。", "3.0"},
        {IDC_POWER1_COMP, "2,5", "请输入一个数字。", "3.0"},
        {IDC_POWER1_COMP, "1.5", nullptr, "1.5"},
        {IDC_POWER2_COMP, "9", "f2功率值补偿超出范围（最大值不能大于46dbm）", "3.0"},
        {IDC_POWER2_COMP, "", nullptr, ""},
    };
    for (const auto& c : panel) {
        SCOPED_TRACE(c.typed);
        MessageBoxScript::Clear();
        typeIntoPanel(c.box, c.typed);
        EXPECT_EQ(MessageBoxScript::Shown().empty() ? QString() : MessageBoxScript::Shown().front().text,
                  c.message ? QString::fromUtf8(c.message) : QString());
        EXPECT_EQ(box(c.box)->text(), c.boxAfter);
        wireMatchesPanel(c.typed);
    }
    // The dialog shows the value the boxes hold: one value.
    EXPECT_EQ(g_strPowerCompText2, "1.5");
    EXPECT_EQ(g_strPowerCompText1, "");
    EXPECT_TRUE(View().m_compStatus.startsWith(QStringLiteral("F1功率补偿：1.5 dB"))) << View().m_compStatus.toStdString();
}

// The operator types into a compensation box at a normal pace and touches nothing: the panel's
// refreshes leave the entry; leaving the box, Return or the run's start take it (or refuse it
// with its message), and only then does the analyzer get it.
TEST_F(PowerLauncherTest, ATypedCompensationWaitsForTheOperatorAndIsTakenWhenTheBoxIsLeft)
{
    StartAnalyzer();
    putFile("amps_pow_setup.ccz", "0043000430");
    Choose(ID_AMPS_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    auto* f1 = qobject_cast<QLineEdit*>(View().Control(IDC_POWER1_COMP));
    const auto typeInto = [&](const char* text) {
        f1->selectAll();
        QTest::keyClicks(f1, QString::fromLatin1(text));
    };
    const auto refreshes = [&] {
        for (int i = 0; i < 20; ++i) {
            g_nMarkerRefresh = 10;
            View().Timers().Fire(TimerId::LayoutTimer);
            View().UpdateData(false);
        }
        ASSERT_TRUE(DriveUntilIdle());
    };
    const auto leave = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f1, &out);
        ASSERT_TRUE(DriveUntilIdle());
    };
    const auto sent = [&] {
        QList<QByteArray> tone1;
        for (const QByteArray& command : m_sim.ReceivedCommands())
            if (command.startsWith("#SPWA"))
                tone1.append(command);
        return tone1;
    };

    m_sim.ClearLog();
    typeInto("1.0");
    refreshes();
    EXPECT_EQ(f1->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(View().m_power1_compensation, QString());
    leave();
    EXPECT_EQ(View().m_power1_compensation, QStringLiteral("1.0"));
    EXPECT_EQ(sent(), QList<QByteArray>{"#SPWA00440"});
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    // Refused on Return with its message; the box shows the value in force again.
    typeInto("-5");
    refreshes();
    EXPECT_EQ(f1->text(), QStringLiteral("-5"));
    QTest::keyClick(f1, Qt::Key_Return);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("f1功率值补偿超出范围（最小值不能小于0dbm）"));
    EXPECT_EQ(f1->text(), QStringLiteral("1.0"));
    refreshes();
    EXPECT_EQ(f1->text(), QStringLiteral("1.0"));

    // Typed, then the run is started at once (F4 in the box): the run has the new value.
    m_sim.ClearLog();
    MessageBoxScript::Clear();
    typeInto("0.5");
    View().OnStartStopMeas();
    EXPECT_EQ(View().m_power1_compensation, QStringLiteral("0.5"));
    EXPECT_TRUE(View().RunShown());
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(sent().value(0), "#SPWA00435");
    View().StopMeas();
    ASSERT_TRUE(DriveUntilIdle());

    // A refused entry at the start starts nothing.
    MessageBoxScript::Clear();
    typeInto("x");
    View().OnStartStopMeas();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("请输入一个数字。"));
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(View().m_power1_compensation, QStringLiteral("0.5"));
}

// The receive line-loss box follows the same rule: the refreshes leave a typed entry, leaving
// the box, Return or the run's start take it, and the compensation line then shows it.
TEST_F(PowerLauncherTest, ATypedLineLossStaysUntilTheBoxIsLeftOrTheRunStarts)
{
    StartAnalyzer();
    putFile("amps_pow_setup.ccz", "0043000430");
    Choose(ID_AMPS_SEL);
    ASSERT_TRUE(DriveUntilIdle());
    View().m_rxLossCompText = QStringLiteral("1.0");
    View().UpdateData(false);
    auto* loss = qobject_cast<QLineEdit*>(View().Control(IDC_RX_LOSS_COMP));
    const auto refreshes = [&](const char* typed) {
        loss->selectAll();
        QTest::keyClicks(loss, QString::fromLatin1(typed));
        for (int i = 0; i < 20; ++i) {
            g_nMarkerRefresh = 10;
            View().Timers().Fire(TimerId::LayoutTimer);
            View().UpdateData(false);
        }
        ASSERT_TRUE(DriveUntilIdle());
        EXPECT_EQ(loss->text(), QString::fromLatin1(typed));
        EXPECT_EQ(View().m_rxLossCompText, QStringLiteral("1.0"));
    };
    const struct {
        const char* typed;
        std::function<void()> take;
    } cases[] = {
        {"2.5", [&] {
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(loss, &out);
         }},
        {"3.0", [&] { QTest::keyClick(loss, Qt::Key_Return); }},
        {"0.5", [&] { View().OnStartStopMeas(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        View().m_rxLossCompText = QStringLiteral("1.0");
        View().UpdateData(false);
        refreshes(c.typed);
        c.take();
        EXPECT_EQ(View().m_rxLossCompText, QString::fromLatin1(c.typed));
        EXPECT_TRUE(View().m_compStatus.endsWith(QString::fromLatin1(c.typed) + QStringLiteral(" dB")))
            << View().m_compStatus.toStdString();
        View().UpdateData(false);
        EXPECT_EQ(loss->text(), QString::fromLatin1(c.typed));
    }
    EXPECT_TRUE(View().RunShown());
    View().StopMeas();
    ASSERT_TRUE(DriveUntilIdle());
}

}  // namespace
