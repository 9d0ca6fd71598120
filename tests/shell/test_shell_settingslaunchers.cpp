// The settings menu's launchers with the dialogs run modally in a real frame: the guard, the
// message of a dialog that could not be shown, the view's share after the dialog, and a FAIL
// verdict that the settings dialogs leave standing.
#include "tests/shell/ResultFrameFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "measure/FormControlIds.h"
#include "platform/ActionTable.h"
#include "platform/ModalDialog.h"
#include "settings/CAlarmLimitDlg.h"
#include "settings/CSweeptimes.h"
#include "settings/MarkerDialogs.h"
#include "settings/SmallDialog.h"
#include "shell/CommandIds.h"
#include "tests/support/WhenModal.h"
#include "tests/support/WaitFor.h"

namespace {

// The leading line break is part of the text: the guarded commands compare the whole message with
// this.
const QString kStopFirst = QStringLiteral("\n请先停止测量！");

// The id must belong to a line edit: the cast gives null for any other widget, and its result is
// used at once.
void TypeInto(SmallDialog& dialog, int id, const QString& text)
{
    qobject_cast<QLineEdit*>(dialog.Control(id))->setText(text);
}

// Takes the common button base class, so one helper serves the dialog's mode choices and its OK
// button alike. click() runs the connected handlers before it returns.
void Press(SmallDialog& dialog, int id) { qobject_cast<QAbstractButton*>(dialog.Control(id))->click(); }

// Whether an action is an item of the menu bar or of one of its submenus.
bool InMenus(const QAction* target, const QList<QAction*>& actions)
{
    // Depth first, comparing pointers: an action with the same text in a menu is no match. menu()
    // is null for a plain item, which ends the descent there.
    for (QAction* action : actions) {
        if (action == target)
            return true;
        if (QMenu* menu = action->menu(); menu && InMenus(target, menu->actions()))
            return true;
    }
    return false;
}

// The scripts for dialogs and message boxes are static, so what one test leaves in them would
// reach the next. The dialog script is therefore cleared on both sides of each test.
class SettingsLaunchersTest : public ResultFrameTest {
protected:
    void SetUp() override
    {
        ResultFrameTest::SetUp();
        ModalDialogScript::Clear();
    }
    void TearDown() override
    {
        ModalDialogScript::Clear();
        ResultFrameTest::TearDown();
    }
    void Trigger(int id) { frame().Actions().Trigger(id); }
    // The caption alone stands for a run in progress: no measurement is started, yet the guarded
    // launchers refuse once it reads so.
    void SetRunning() { view().m_btnStartStop->setText(QStringLiteral("停止测量")); }

    // A stored sweep run of three sweeps in the curve control: sweep 2 reaches -85 dBm, the
    // others stay at -100 dBm; its verdict is FAIL.
    void StoreFailedSweepRun()
    {
        // Sets up the state a finished run would leave, without measuring. The limit of -90 dBm
        // lies between the two stored levels, so the one point at -85 exceeds it by 5 dB and every
        // other point stays 10 dB below.
        g_nMeasMode = MEAS_SWEEP;
        g_nSweepTimes = 3;
        finish_swp_tms = 2;
        fimSize = 2.0f;
        CurveStore& store = view().m_graph.Store();
        for (int r = 0; r < 3; ++r) {
            for (int i = 0; i < 40; ++i) {
                store.Row(CurveStore::StoreUp, r)[i] = -100.0f;
                store.Row(CurveStore::StoreDown, r)[i] = -100.0f;
            }
        }
        store.Row(CurveStore::StoreUp, 1)[12] = -85.0f;
        // The limit is held both in globals and in the view; they are set together so that judging
        // and display start from the same value.
        g_AlarmLimit = g_AlarmLimitCopy = -90.0f;
        view().SetAlarmLevel(-90.0f);
        // The verdict is written by hand, not computed, so a later change of it comes from the
        // launcher under test.
        g_nResultStatus = RESULT_FAIL_FINAL;
    }
};

TEST_F(SettingsLaunchersTest, DialogsThatCannotBeShownGetTheirMessage)
{
    const struct {
        int command;
        const char* message;  // nullptr: none
    } cases[] = {
        {ID_ALARM_LIMIT, "不能设置报警"},
        {ID_MARKER1_GROUP, "不能设置 Marker"},
        {ID_MARKER2_GROUP, "不能设置 Marker"},
        {ID_MARKER3_GROUP, "不能设置 Marker"},
        {ID_LINE_LOSS_SETUP, "不能设置"},
        {ID_POWER_CALC, " FAIL"},
        {ID_Y_AXIS_RANGE, "不能设置"},
        {ID_MEAS_MODE_SETUP, "不能设置"},
        {ID_POWER_COMPENSATION, nullptr},
        {ID_RX_LOSS_COMPENSATION, nullptr},
        {ID_CUSTOM_RESOLUTION, nullptr},
        {ID_FILE_SUFFIX, nullptr},
        {ID_XLS_TEMPLATE, nullptr},
        {ID_DUT_SERIAL, nullptr},
        {ID_SWEEP_GROUP_MORE, nullptr},
    };
    for (const auto& c : cases) {
        MessageBoxScript::Clear();
        // A marker text no launcher would produce: if a dialog that failed to show still led to a
        // rebuild of the repetition text, this would be overwritten.
        view().m_repeatText = QStringLiteral("unchanged");
        ModalDialogScript::FailNext(1);
        Trigger(c.command);
        // Nothing pending means the scripted failure was used up, so the launcher got as far as
        // its dialog. Without this check, a command that did nothing would pass the rows that
        // expect no message.
        EXPECT_EQ(ModalDialogScript::Pending(), 0) << c.command << ": the dialog was asked for";
        if (c.message) {
            EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message)) << c.command;
        } else {
            EXPECT_TRUE(MessageBoxScript::Shown().empty()) << c.command;
        }
        EXPECT_EQ(view().m_repeatText, "unchanged") << c.command;
    }
    // The custom layout follows its dialog whatever the result.
    EXPECT_EQ(g_nLayout, 7);
}

TEST_F(SettingsLaunchersTest, GuardedLaunchersRefuseDuringARun)
{
    SetRunning();
    // The losses and the compensation change what a run transmits or reads: never mid-run.
    const int guarded[] = {ID_Y_AXIS_RANGE,        ID_MEAS_MODE_SETUP,    ID_FILE_SUFFIX,
                           ID_XLS_TEMPLATE,         ID_DUT_SERIAL,         ID_SWEEP_GROUP_MORE,
                           ID_POWER_COMPENSATION,   ID_RX_LOSS_COMPENSATION, ID_LINE_LOSS_SETUP};
    for (int command : guarded) {
        MessageBoxScript::Clear();
        // The failure is armed as a probe and should stay unused. The count is set, not added to:
        // it is still 1 after each refused command, although this call is repeated every round.
        ModalDialogScript::FailNext(1);
        Trigger(command);
        EXPECT_EQ(MessageBoxScript::LastText(), kStopFirst) << command;
        EXPECT_EQ(ModalDialogScript::Pending(), 1) << command << ": no dialog during a run";
    }
    // The alarm limit can be changed while a run goes.
    MessageBoxScript::Clear();
    // This message comes from a dialog that could not be shown, so getting it instead of the stop
    // request proves that the alarm launcher passed no guard while the caption still says running.
    ModalDialogScript::FailNext(1);
    Trigger(ID_ALARM_LIMIT);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("不能设置报警"));
}

TEST_F(SettingsLaunchersTest, MeasuringModeCancelRebuildsTheRepetitionText)
{
    g_nMeasMode = MEAS_SWEEP;
    g_nSweepTimes = 3;
    // Deliberately stale: three sweeps call for the text for several. Finding that text after
    // Cancel shows it was worked out again from the sweep count, not merely left alone.
    view().m_repeatText = QStringLiteral("单次");
    // The handler has to be in place before the command is triggered, because Trigger does not
    // return until the modal dialog has closed.
    WhenModal cancel([](SmallDialog& dialog) { dialog.OnCancel(); });
    Trigger(ID_MEAS_MODE_SETUP);
    EXPECT_EQ(cancel.Seen(), QStringLiteral("测量设置"));
    EXPECT_EQ(view().m_repeatText, QStringLiteral("多次"));
    EXPECT_EQ(view().ControlCaption(IDC_REPEAT), QStringLiteral("多次"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(fileBytes("Sweeptime.ccz"), "");  // Cancel stores nothing
}

TEST_F(SettingsLaunchersTest, MeasuringModeOkTakesTheNewRepetition)
{
    g_nMeasMode = MEAS_SWEEP;
    WhenModal ok([](SmallDialog& dialog) {
        Press(dialog, CSweeptimes::IDC_CONTINUOUS);
        Press(dialog, IDOK);
    });
    Trigger(ID_MEAS_MODE_SETUP);
    EXPECT_EQ(tagEndless, 1);
    EXPECT_EQ(view().m_repeatText, QStringLiteral("持续"));
}

TEST_F(SettingsLaunchersTest, CompensationsReachTheView)
{
    frame().m_bandIndex = BAND_EGSM;
    putFile("egsm_pow_setup.ccz", "0043000430");
    WhenModal comp([](SmallDialog& dialog) {
        TypeInto(dialog, 1390, QStringLiteral("1.5"));
        TypeInto(dialog, 1391, QStringLiteral("2"));
        Press(dialog, IDOK);
    });
    Trigger(ID_POWER_COMPENSATION);
    EXPECT_EQ(view().m_power1_compensation, "1.5");
    EXPECT_EQ(view().m_power2_compensation, "2");
    // This global takes the text typed into field 1390, the same value as the view's first
    // compensation, not the second one's.
    EXPECT_EQ(g_strPowerCompText2, "1.5");

    WhenModal rx([](SmallDialog& dialog) {
        TypeInto(dialog, 1392, QStringLiteral("3.5"));
        Press(dialog, IDOK);
    });
    Trigger(ID_RX_LOSS_COMPENSATION);
    EXPECT_EQ(view().m_rxLossCompText, "3.5");
    EXPECT_FLOAT_EQ(g_PathLoss2, 3.5f);
}

TEST_F(SettingsLaunchersTest, LineLossInDbcMovesTheViewsTextsByTheChangeOfReference)
{
    frame().m_bandIndex = BAND_EGSM;
    putFile("egsm_pow_setup.ccz", "0043000430");
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    g_AlarmLimit = -133.0f;
    view().SetAlarmLevel(-133.0f);
    view().m_resultText = QStringLiteral("-77.3");
    view().m_worstLevelText = QStringLiteral("0.0");
    // The same loss is entered twice. The first OK lowers the reference by 0.5, so dBc values rise
    // by 0.5: -77.3 becomes -76.8 and the limit goes from -133 to -132.5. The second changes no
    // reference, so nothing may move again; adding the loss on each OK would give -76.3.
    for (int press = 0; press < 2; ++press) {
        WhenModal loss([](SmallDialog& dialog) {
            TypeInto(dialog, 1266, QStringLiteral("0.5"));
            Press(dialog, IDOK);
        });
        Trigger(ID_LINE_LOSS_SETUP);
        EXPECT_EQ(view().m_resultText, "-76.8") << press;
        // A text of 0.0 stands for no reading and must not be shifted, or an empty place would
        // turn into a level of 0.5.
        EXPECT_EQ(view().m_worstLevelText, "0.0") << press;
        EXPECT_FLOAT_EQ(view().AlarmLevel(), -132.5f) << press;
        EXPECT_FLOAT_EQ(g_AlarmLimit, -132.5f) << press;
    }
    EXPECT_EQ(fileBytes("pathloss.ccz"), "0005");
}

TEST_F(SettingsLaunchersTest, AFailedRunStaysFailedThroughTheSettingsDialogs)
{
    StoreFailedSweepRun();
    // A new limit that the stored sweep still exceeds.
    WhenModal alarm([](SmallDialog& dialog) {
        TypeInto(dialog, CAlarmLimitDlg::IDC_LIMIT, QStringLiteral("-88"));
        Press(dialog, IDOK);
    });
    // The stored -85 is still above -88, so judging the run again gives FAIL once more.
    Trigger(ID_ALARM_LIMIT);
    EXPECT_FLOAT_EQ(view().AlarmLevel(), -88.0f);
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);

    // Showing only a sweep that passes changes what is seen, not the verdict.
    WhenModal choose([](SmallDialog& dialog) {
        TypeInto(dialog, CSweepGroupDlg::IDC_GROUP, QStringLiteral("1"));
        Press(dialog, IDOK);
    });
    Trigger(ID_SWEEP_GROUP_MORE);
    EXPECT_EQ(choose.Seen(), QStringLiteral("选择扫频组"));
    EXPECT_EQ(g_nShowSweepGroup, 1);
    // Reloading the curve from the store is the step that could let the visible sweep, all at
    // -100, replace the verdict of the whole run.
    view().m_graph.LoadSweepIntoCurves();  // the curve takes the shown group
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);

    for (int command : {ID_MARKER1_GROUP, ID_MARKER2_GROUP, ID_MARKER3_GROUP}) {
        WhenModal marker([](SmallDialog& dialog) {
            auto* combo = qobject_cast<QComboBox*>(dialog.findChild<QComboBox*>());
            combo->setCurrentIndex(0);
            Press(dialog, IDOK);
        });
        Trigger(command);
        EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL) << command;
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    // A limit above every stored value is judged from the values: PASS.
    WhenModal raise([](SmallDialog& dialog) {
        TypeInto(dialog, CAlarmLimitDlg::IDC_LIMIT, QStringLiteral("-80"));
        Press(dialog, IDOK);
    });
    // The highest stored value, -85, lies below -80. FAIL is thus not latched: a new limit can
    // lift it, while choosing a sweep or a marker cannot.
    Trigger(ID_ALARM_LIMIT);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

// The longest run of red pixels per row: the alarm line's row.
int AlarmLineRow(const QImage& image)
{
    // Stays -1 when the image holds no pure red pixel, which the caller checks before comparing
    // rows.
    int bestRow = -1;
    int bestCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        // Counts red over the whole row, gaps included, so a line broken by a curve or grid still
        // scores. The match is exact: blended edge pixels do not count.
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        // The strict comparison keeps the topmost of equal rows, so a line several pixels thick
        // gives its upper edge in both pictures.
        if (count > bestCount) {
            bestCount = count;
            bestRow = y;
        }
    }
    return bestRow;
}

TEST_F(SettingsLaunchersTest, AlarmDialogFromTheMenuFailsAStoredRun)
{
    frame().resize(1280, 900);
    frame().show();
    view().LayoutControls();  // the layout timer does not tick by itself here
    // The picture is grabbed from the widget, so the graph must be visible and have a real width
    // first; otherwise there would be no alarm line to find.
    ASSERT_TRUE(WaitFor([this] { return view().m_graph.isVisible() && view().m_graph.width() > 100; },
                        kEventBoundMs));
    StoreFailedSweepRun();
    // Moves the limit above the stored peak of -85, so the run starts as a PASS and the FAIL
    // expected later can come from the dialog alone.
    g_AlarmLimit = g_AlarmLimitCopy = -80.0f;
    view().SetAlarmLevel(-80.0f);
    view().ShowAlarmLevel();
    g_nResultStatus = RESULT_PASS;
    const int lineBefore = AlarmLineRow(view().m_graph.grab().toImage());
    ASSERT_GE(lineBefore, 0);

    QAction* item = frame().Actions().Action(ID_ALARM_LIMIT);
    ASSERT_NE(item, nullptr);
    // Being registered under the command id does not put an action in a menu; this shows that the
    // user can reach it.
    ASSERT_TRUE(InMenus(item, frame().menuBar()->actions()));
    EXPECT_EQ(item->text().remove(QLatin1Char('&')), QStringLiteral("修改报警限值"));
    WhenModal set([](SmallDialog& dialog) {
        TypeInto(dialog, CAlarmLimitDlg::IDC_LIMIT, QStringLiteral("-95"));
        Press(dialog, IDOK);
    });
    // Triggers the very action found in the menu, not its id, so the path from menu item to dialog
    // is covered as well.
    item->trigger();
    EXPECT_EQ(set.Seen(), QStringLiteral("报警设置"));
    // With the limit at -95, the peak of -85 exceeds it by 10 dB, so the stored run is judged
    // again and fails without a new measurement.
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
    EXPECT_EQ(qobject_cast<QLineEdit*>(view().Control(IDC_ALARM_LEVEL))->text(), "-95.0");
    EXPECT_EQ(fileBytes("AlarmUp.ccz"), "-95.0");
    const int lineAfter = AlarmLineRow(view().m_graph.grab().toImage());
    // Image rows count downwards from the top, so a lower level has the greater row number.
    EXPECT_GT(lineAfter, lineBefore);  // a lower limit is drawn lower
}

}  // namespace
