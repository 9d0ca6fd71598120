// The two factory panels: opening, closing and switching, the controls they show, the
// timers and layout they hold, and the calibration ranges a band fills in.
#include <gtest/gtest.h>

#include "common/DisplaySettings.h"
#include "common/MeasurementSetup.h"
#include "common/SettingFiles.h"
#include "tests/factory/FactoryFixture.h"

namespace {

using namespace FactoryView;

// Tests the panels through their toggles: OnFatigue and OnCalibration open a closed panel and
// close an open one, so calling one twice returns to the main view. The analyzer is not connected
// here; the tests that need it connect or open the port themselves.
class PanelTest : public FactoryFixture {
protected:
    void SetUp() override
    {
        FactoryFixture::SetUp();
        // Both timers and the settings check flag are put in the state of a running main view, so
        // that a test can see a panel switch them off and closing it bring them back.
        Timers().SetTimer(TimerId::LayoutTimer, kLayoutTimerPeriodMs);
        Timers().SetTimer(TimerId::SettingCheck, kSettingCheckPeriodMs);
        TagSettingcheck = 1;
    }

    // Checks the controls that make way for a panel: they are hidden while either one is open and
    // return together.
    void ExpectMainControls(bool shown)
    {
        // The curve, the start button and every y-axis button, the range reset too.
        for (int id : {IDC_GRAPH, IDC_START_STOP, IDC_Y_BOTTOM_PLUS, IDC_Y_BOTTOM_MINUS, IDC_Y_TOP_PLUS,
                       IDC_Y_TOP_MINUS, IDC_Y_RESET})
            EXPECT_EQ(Shown(id), shown) << id;
    }
    void ExpectPanel(std::span<const int> ids, bool shown)
    {
        for (int id : ids)
            EXPECT_EQ(Shown(id), shown) << id;
    }
};

TEST_F(PanelTest, TestPanelOpensAndClosesWithItsTimersAndTheOperatorsLayout)
{
    // Any layout other than the panels' own 5 will do; it must differ, or the restoring at the end
    // would not show.
    g_nLayout = 2;
    View().OnFatigue();
    EXPECT_EQ(Caption(IDC_FATIGUE_PANEL), QString::fromUtf8(kTestOpen));
    ExpectMainControls(false);
    ExpectPanel(TestPanelIds(), true);
    ExpectPanel(CalibrationPanelIds(), false);
    EXPECT_EQ(g_nLayout, 5);
    // The panel's layout is also written to the file while it is open, which is why closing has to
    // write the operator's value back there too.
    EXPECT_EQ(kResolutionFile.read(), QByteArray("5"));
    EXPECT_FALSE(Running(TimerId::LayoutTimer));
    EXPECT_FALSE(Running(TimerId::SettingCheck));
    EXPECT_EQ(TagSettingcheck, 0);

    // Leaves a test apparently in progress, with raw replies shown, two timers running and the
    // button captioned as running, so that closing has something to clean up.
    g_bShowRawReply = 1;
    Timers().SetTimer(TimerId::FatigueTimer1, 2000);
    Timers().SetTimer(TimerId::FatigueTimer3, 2000);
    SetCaption(IDC_FATIGUE_START, kFatigueRunning);
    View().OnFatigue();
    EXPECT_EQ(Caption(IDC_FATIGUE_PANEL), QString::fromUtf8(kTestClosed));
    ExpectMainControls(true);
    ExpectPanel(TestPanelIds(), false);
    EXPECT_EQ(g_bShowRawReply, 0);
    EXPECT_FALSE(Running(TimerId::FatigueTimer1));
    EXPECT_FALSE(Running(TimerId::FatigueTimer3));
    EXPECT_EQ(Caption(IDC_FATIGUE_START), QString::fromUtf8(kFatigueIdle));
    // The periods are compared, not just whether the timers run: closing has to start each with
    // its own period again.
    EXPECT_EQ(Timers().Period(TimerId::LayoutTimer), kLayoutTimerPeriodMs);
    EXPECT_EQ(Timers().Period(TimerId::SettingCheck), kSettingCheckPeriodMs);
    EXPECT_EQ(TagSettingcheck, 1);
    // The operator's layout comes back, also for the next start.
    EXPECT_EQ(g_nLayout, 2);
    EXPECT_EQ(kResolutionFile.read(), QByteArray("2"));
}

TEST_F(PanelTest, SwitchingPanelsKeepsTheSettingsCheckOffAndTheLayoutTillTheLastCloses)
{
    g_nLayout = 3;
    View().OnFatigue();
    // Opening one panel while the other is open closes that one first. This must not count as a
    // return to the main view, so timers and settings check stay off.
    View().OnCalibration();
    EXPECT_EQ(Caption(IDC_FATIGUE_PANEL), QString::fromUtf8(kTestClosed));
    EXPECT_EQ(Caption(IDC_CAL_PANEL), QString::fromUtf8(kCalOpen));
    ExpectPanel(TestPanelIds(), false);
    ExpectMainControls(false);
    EXPECT_FALSE(Running(TimerId::SettingCheck));
    EXPECT_FALSE(Running(TimerId::LayoutTimer));
    EXPECT_EQ(TagSettingcheck, 0);
    // The layout is 5 already when the second panel opens. Had the switch saved it again as the
    // operator's, the 3 would be lost and the last check of this test would fail.
    EXPECT_EQ(g_nLayout, 5);

    View().OnFatigue();
    EXPECT_EQ(Caption(IDC_CAL_PANEL), QString::fromUtf8(kCalClosed));
    ExpectPanel(CalibrationPanelIds(), false);
    ExpectPanel(TestPanelIds(), true);
    EXPECT_FALSE(Running(TimerId::SettingCheck));

    // Only this call closes a panel without opening another, so only now do the layout and both
    // timers come back.
    View().OnFatigue();
    EXPECT_EQ(g_nLayout, 3);
    EXPECT_TRUE(Running(TimerId::SettingCheck));
    EXPECT_TRUE(Running(TimerId::LayoutTimer));
}

TEST_F(PanelTest, PanelsRefuseWhileAMeasurementOrACalibrationRuns)
{
    // The two flags say whether opening the test panel and the calibration panel must be refused
    // in that state.
    struct Case {
        const char* startStop;
        const char* calButton;
        bool testRefused;
        bool calRefused;
    };
    // A running measurement blocks both panels. A running calibration blocks only the test panel;
    // the calibration panel still opens, since the calibration belongs to it.
    const Case cases[] = {
        {kRunning, kCalIdle, true, true},
        {kIdle, kCalRunning, true, false},
    };
    for (const Case& c : cases) {
        MessageBoxScript::Clear();
        // The flag is set with no sequence behind it. The call has to notice that and clear the
        // flag instead of refusing because of it.
        g_bHwInitRunning = 1;
        View().m_btnStartStop->setText(QString::fromUtf8(c.startStop));
        SetCaption(IDC_CAL_START, c.calButton);
        View().OnFatigue();
        EXPECT_EQ(g_bHwInitRunning, 0);
        // Caption and message have to agree: a refused panel stays closed and says why, an opened
        // one says nothing.
        EXPECT_EQ(Caption(IDC_FATIGUE_PANEL) == QString::fromUtf8(kTestClosed), c.testRefused);
        EXPECT_EQ(MessageBoxScript::LastText() == QStringLiteral("\n请先停止测量！"), c.testRefused);
        MessageBoxScript::Clear();
        if (!c.testRefused)
            View().OnFatigue();
        View().OnCalibration();
        EXPECT_EQ(Caption(IDC_CAL_PANEL) == QString::fromUtf8(kCalClosed), c.calRefused);
        EXPECT_EQ(MessageBoxScript::LastText() == QStringLiteral("\n请先停止测量！"), c.calRefused);
        if (!c.calRefused) {
            // Set to idle before closing, because closing with the running caption would count as
            // ending a calibration.
            SetCaption(IDC_CAL_START, kCalIdle);
            View().OnCalibration();
        }
        View().m_btnStartStop->setText(QString::fromUtf8(kIdle));
        SetCaption(IDC_CAL_START, kCalIdle);
    }
}

TEST_F(PanelTest, CalibrationRangesComeFromTheBandOnce)
{
    // The rx pair is compared with the carrier band limits and the tx pair with the IM band
    // limits; rx1 and rx2 are the texts of the two ADC calibration fields.
    struct Case {
        const char* band;
        const char* model;
        int variant;
        int f1Start, f1Stop, f2Start, f2Stop, delta;
        const char* rx1;
        const char* rx2;
        int rxLow, rxHigh, txLow, txHigh;
    };
    // For AMPS the variant decides the sweep: variant 0 gives each tone its own part, 869 to 880
    // and 885 to 894, variant 1 gives both the whole 869 to 894. Where the band has no row, the
    // zeros, empty texts and limits 1 and 5000 are the values set before the call, left untouched.
    const Case cases[] = {
        {"AMPS", "QX-1500", 0, 869, 880, 885, 894, 1, "869", "894", 869, 894, 824, 849},
        {"AMPS", "QX-1500", 1, 869, 894, 869, 894, 1, "869", "894", 869, 894, 824, 849},
        {"DCS", "QX-1300", 1, 1805, 1880, 1805, 1880, 2, "1811", "1875", 1805, 1880, 1710, 1785},
        {"UMTS2", "QX-1600", 0, 2620, 2695, 2620, 2695, 2, "2629", "2695", 2620, 2695, 2545, 2580},
        {"TD-SCDMA-E", "QX-2000", 0, 2350, 2400, 2350, 2400, 1, "2360", "2400", 2350, 2400, 2300, 2340},
        // No row: only the deltas.
        {"LTE700L", "QX-1300", 0, 0, 0, 0, 0, 2, "", "", 1, 5000, 1, 5000},
        {"WCS", "QX-1500", 0, 0, 0, 0, 0, 1, "", "", 1, 5000, 1, 5000},
        {"没有选择频带", "QX-1600", 0, 0, 0, 0, 0, 2, "", "", 1, 5000, 1, 5000},
    };
    for (const Case& c : cases) {
        // A start frequency of 0 is what lets the panel fill the ranges in; left over from the row
        // before, it would keep that row's values.
        View().m_calF1Start = View().m_calF1Stop = View().m_calF2Start = View().m_calF2Stop = 0;
        // 7 is not among the expected deltas, so a delta that was not written shows up at once,
        // also for bands without a row.
        View().m_calF1Delta = View().m_calF2Delta = 7;
        View().m_adcCalF1Text.clear();
        View().m_adcCalF2Text.clear();
        g_nCarrierBandLow = g_nImBandLow = 1;
        g_nCarrierBandHigh = g_nImBandHigh = 5000;
        View().m_Band_sel = QString::fromUtf8(c.band);
        View().m_devType = QString::fromLatin1(c.model);
        g_hwVariant = c.variant;
        View().OnCalibration();
        EXPECT_EQ(View().m_calF1Start, c.f1Start) << c.band;
        EXPECT_EQ(View().m_calF1Stop, c.f1Stop) << c.band;
        EXPECT_EQ(View().m_calF2Start, c.f2Start) << c.band;
        EXPECT_EQ(View().m_calF2Stop, c.f2Stop) << c.band;
        EXPECT_EQ(View().m_calF1Delta, c.delta) << c.band;
        EXPECT_EQ(View().m_calF2Delta, c.delta) << c.band;
        EXPECT_EQ(View().m_adcCalF1Text, QString::fromLatin1(c.rx1)) << c.band;
        EXPECT_EQ(View().m_adcCalF2Text, QString::fromLatin1(c.rx2)) << c.band;
        EXPECT_EQ(g_nCarrierBandLow, c.rxLow) << c.band;
        EXPECT_EQ(g_nCarrierBandHigh, c.rxHigh) << c.band;
        EXPECT_EQ(g_nImBandLow, c.txLow) << c.band;
        EXPECT_EQ(g_nImBandHigh, c.txHigh) << c.band;
        // The value has to reach the field too, not just the member behind it.
        EXPECT_EQ(Edit(IDC_CAL_F1_START), QString::number(c.f1Start)) << c.band;
        // Closes the panel, so that the next row's call opens it and fills the ranges again.
        View().OnCalibration();
    }

    // A second opening with a start frequency set leaves everything as the operator has it.
    View().m_Band_sel = QStringLiteral("AMPS");
    // The last row left the start frequency at 0, so this first opening still fills in the AMPS
    // values.
    g_hwVariant = 0;
    View().OnCalibration();
    View().OnCalibration();
    // Unlike the 880 from the table, 875 can only be the operator's own. With DCS chosen as well,
    // filling in again would give a start of 1805 in place of 869.
    View().m_calF1Stop = 875;
    View().m_Band_sel = QStringLiteral("DCS");
    View().OnCalibration();
    EXPECT_EQ(View().m_calF1Start, 869);
    EXPECT_EQ(View().m_calF1Stop, 875);
    EXPECT_EQ(g_nCarrierBandLow, 869);
}

TEST_F(PanelTest, CalibrationPanelShowsTheToneTimeFromFirmware35AndMovesItsBoxes)
{
    // 3.4 and 3.5 sit on either side of the limit; 6.2 shows that the field stays for later
    // firmware.
    for (const auto& [firmware, toneTimeShown] : {std::pair{"3.4", false}, {"3.5", true}, {"6.2", true}}) {
        FirmVersion = Stepped(firmware);
        View().OnCalibration();
        EXPECT_EQ(Shown(IDC_TONE_TIME), toneTimeShown) << firmware;
        EXPECT_EQ(Shown(IDC_TONE_TIME_LABEL), toneTimeShown) << firmware;
        // Holds for 3.4 as well, where the tone time is hidden: the two tone time controls are
        // therefore not in this list and need the separate checks above.
        ExpectPanel(CalibrationPanelIds(), true);
        EXPECT_EQ(View().Control(IDC_INIT_WIMAX)->geometry(), QRect(640, 243, 70, 15));
        EXPECT_EQ(View().Control(IDC_CAL_F1_CHECK)->geometry(), QRect(296, 187, 40, 15));
        EXPECT_EQ(View().Control(IDC_CAL_F2_CHECK)->geometry(), QRect(485, 187, 40, 15));
        View().OnCalibration();
        EXPECT_FALSE(Shown(IDC_TONE_TIME));
        // A closed panel also moves its boxes and shrinks them to no size; opening has to restore
        // position and size each time round the loop.
        EXPECT_EQ(View().Control(IDC_INIT_WIMAX)->geometry(), QRect(640, 255, 0, 0));
        EXPECT_EQ(View().Control(IDC_LEVEL_DETECTOR)->geometry(), QRect(750, 85, 0, 0));
    }
}

TEST_F(PanelTest, TheSerialNumberGoesToTheHardwareGroup)
{
    // The leading zeros have to survive, so the serial number must pass to the field as text and
    // not by way of a number.
    DeviceSN = QStringLiteral("00300");
    View().OnCalibration();
    EXPECT_EQ(View().m_devSN, QStringLiteral("00300"));
    EXPECT_EQ(Edit(IDC_DEV_SN), QStringLiteral("00300"));
}

// A key typed into a factory panel's field is that field's: Return sends a console command and
// nothing else, also after a DUT serial was taken, and no key there starts or stops a run. No
// other road starts a run behind a panel either.
TEST_F(PanelTest, NoKeyInAFactoryFieldAndNoStartBehindAPanelRunsTheTones)
{
    Connect();
    g_bFactoryMode = 1;
    // Pairs each panel's toggle with its controls, so that both go through the same checks.
    const struct {
        void (CKesmarFormView::*toggle)();
        std::span<const int> ids;
    } panels[] = {{&CKesmarFormView::OnFatigue, TestPanelIds()},
                  {&CKesmarFormView::OnCalibration, CalibrationPanelIds()}};
    for (const auto& panel : panels) {
        (View().*panel.toggle)();
        // Gives Return something to send from the console field; typed into the other fields, the
        // same key must leave it unsent.
        SetEdit(IDC_CONSOLE_CMD, QStringLiteral("#IMP?"));
        for (int id : panel.ids) {
            QWidget* field = View().Control(id);
            // Only fields that take text are tried; buttons, boxes and labels are passed over.
            if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field))
                continue;
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F4, Qt::Key_Space}) {
                SCOPED_TRACE(testing::Message() << "field " << id << " key " << key);
                // Set again for every key, so that each press meets the state in which a DUT
                // serial has been taken, whatever the key before changed.
                g_bDutSerialEntered = 1;
                m_sim.ClearLog();
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                View().PreTranslateMessage(field, &press);
                // Waits until the queue is empty; a tone command still waiting there would
                // otherwise be missed by the log check.
                ASSERT_TRUE(Drive([this] { return Idle(); }));
                EXPECT_FALSE(View().RunShown());
                EXPECT_FALSE(Commands().contains("#M2T1"));
                // Of all combinations only Return and Enter in the console field send the command;
                // F4 and Space send nothing even there.
                const bool sent = id == IDC_CONSOLE_CMD && key != Qt::Key_F4 && key != Qt::Key_Space;
                EXPECT_EQ(Commands().contains("#IMP?"), sent);
            }
        }
        MessageBoxScript::Clear();
        m_sim.ClearLog();
        // The start button's own handler is called as well, since it does not pass through the key
        // handling: it has to refuse with a message while a panel is open.
        View().OnStartStopMeas();
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        EXPECT_FALSE(View().RunShown());
        EXPECT_FALSE(Commands().contains("#M2T1"));
        EXPECT_TRUE(ShownText("不能设置"));
        (View().*panel.toggle)();
    }
    g_bDutSerialEntered = 0;
    View().OnStartStopMeas();  // with the panels closed the start goes on
    EXPECT_TRUE(View().RunShown());
}

TEST_F(PanelTest, ClosingDuringACalibrationEndsItWithoutSayingItFinished)
{
    ASSERT_TRUE(OpenSimPort());
    View().OnCalibration();
    // The caption is what marks a calibration as running; together with the step timer and the
    // flag below it stands in for one in progress.
    SetCaption(IDC_CAL_START, kCalRunning);
    Timers().SetTimer(TimerId::CalStepTimer, 203);
    TagCalf1f2 = 1;
    // Closing does not finish the work at once: it resets the button, stops the steps and leaves
    // the final commands to CalDoneTimer.
    View().OnCalibration();
    EXPECT_EQ(Caption(IDC_CAL_START), QString::fromUtf8(kCalIdle));
    EXPECT_FALSE(Running(TimerId::CalStepTimer));
    ASSERT_TRUE(Running(TimerId::CalDoneTimer));
    Timers().Fire(TimerId::CalDoneTimer);
    // Read from the queue, not the analyzer's log, because nothing has been driven and the two
    // commands are still waiting to go out.
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SPB0", "#SPA0"}));
    EXPECT_FALSE(Running(TimerId::CalDoneTimer));
    // The same timer must not announce success here, as the calibration was broken off and not
    // completed.
    EXPECT_FALSE(ShownText("Calibration finished!"));
    EXPECT_EQ(TagCalf1f2, 0);
}

}  // namespace
