// The panel's handlers on a real view: the y-range buttons and their repeat, the keys of the
// view and its controls, the edit colours with the beep arming, the display-only edits, the
// mode label, the compensation line, the paint and dragging a marker with the mouse.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "common/AccessModes.h"
#include "common/Compensation.h"
#include "common/DeviceCommandQueue.h"
#include "common/ShellTypes.h"
#include "tests/measure/PanelFixture.h"

namespace {

// The tests fire this timer by hand through Timers().Fire, so one call stands for one repeat tick
// and no real time has to pass.
constexpr int kRepeatTimer = TimerId::YRangeRepeatTimer;

// ---- y range ----

// The tone read-outs show what the analyzer uses: nothing typed into them stays there to be
// taken for it by a later run, load or sweep step.
TEST_F(PanelTest, TheToneReadoutsTakeNoTyping)
{
    CKesmarFormView view;
    for (int id : {IDC_F1, IDC_F2}) {
        auto* readout = qobject_cast<QLineEdit*>(view.Control(id));
        ASSERT_NE(readout, nullptr) << id;
        readout->setText(QStringLiteral("869.0"));
        readout->setFocus();
        // setText leaves the cursor behind the last character, so an accepted key would turn the
        // text into 869.07. sendEvent delivers the key before it returns, so the comparison can
        // follow directly.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(readout, &key);
        EXPECT_EQ(readout->text(), QStringLiteral("869.0")) << id;
    }
}

// The span is 2 here (-60 to -62) and a tick moves an end by 1, so raising the bottom would leave
// a span of 1. The click merely arms the repeat; it is the first tick that meets the limit, leaves
// the bottom at -62 and stops the timer.
TEST_F(PanelTest, RaisingTheBottomAtTheNarrowestSpanStopsAtOnce)
{
    CKesmarFormView view;
    g_YAxisTop = -60.0f;
    g_YAxisBottom = -62.0f;
    Button(view, IDC_Y_BOTTOM_MINUS)->click();  // 1127 raises the bottom
    EXPECT_EQ(g_nYRangeRepeat, YREPEAT_RAISE_BOTTOM);
    EXPECT_EQ(view.Timers().Period(kRepeatTimer), 100);
    view.Timers().Fire(kRepeatTimer);
    EXPECT_EQ(g_YAxisBottom, -62.0f);
    EXPECT_EQ(g_nYRangeRepeat, YREPEAT_NONE);
    EXPECT_FALSE(view.Timers().IsRunning(kRepeatTimer));
}

// The bottom starts at -150 and falls by 1 per tick, so 50 ticks bring it exactly to -200. The
// timer still runs at that point: the floor is noticed by the 51st tick, which moves nothing and
// ends the repeat.
TEST_F(PanelTest, LoweringTheBottomReachesTheFloorAfterFiftyTicks)
{
    CKesmarFormView view;
    Button(view, IDC_Y_BOTTOM_PLUS)->click();  // 1126 lowers the bottom
    for (int i = 0; i < 50; ++i)
        view.Timers().Fire(kRepeatTimer);
    EXPECT_EQ(g_YAxisBottom, -200.0f);
    EXPECT_TRUE(view.Timers().IsRunning(kRepeatTimer));
    view.Timers().Fire(kRepeatTimer);
    EXPECT_EQ(g_YAxisBottom, -200.0f);
    EXPECT_FALSE(view.Timers().IsRunning(kRepeatTimer));
}

// One direction is active at a time. A click on a different step button replaces the direction
// while the timer keeps running, so the bottom rests at -151 while the top goes from -60 to -59. A
// second click on the active button ends the repeat, and the last click starts a new one that
// takes the top back to -60.
TEST_F(PanelTest, AnotherStepButtonSwitchesTheDirectionAndTheSameOneStops)
{
    CKesmarFormView view;
    Button(view, IDC_Y_BOTTOM_PLUS)->click();
    view.Timers().Fire(kRepeatTimer);
    EXPECT_EQ(g_YAxisBottom, -151.0f);
    Button(view, IDC_Y_TOP_PLUS)->click();  // 1128 raises the top
    EXPECT_EQ(g_nYRangeRepeat, YREPEAT_RAISE_TOP);
    EXPECT_TRUE(view.Timers().IsRunning(kRepeatTimer));
    view.Timers().Fire(kRepeatTimer);
    EXPECT_EQ(g_YAxisTop, -59.0f);
    EXPECT_EQ(g_YAxisBottom, -151.0f);
    Button(view, IDC_Y_TOP_PLUS)->click();
    EXPECT_EQ(g_nYRangeRepeat, YREPEAT_NONE);
    EXPECT_FALSE(view.Timers().IsRunning(kRepeatTimer));
    Button(view, IDC_Y_TOP_MINUS)->click();  // 1129 lowers the top
    view.Timers().Fire(kRepeatTimer);
    EXPECT_EQ(g_YAxisTop, -60.0f);
}

TEST_F(PanelTest, ResetKeepsAPassAndClearsAFailOrAnErrorStamp)
{
    // Pairs of the result status before the reset and the status expected after it.
    const std::pair<int, int> cases[] = {
        {RESULT_PASS, RESULT_PASS}, {RESULT_FAIL, RESULT_NONE},
        {RESULT_FAIL_FINAL, RESULT_NONE}, {RESULT_OUT_OF_RANGE, RESULT_NONE}};
    for (const auto& [before, after] : cases) {
        CKesmarFormView view;
        // The status and the axis limits are globals that do not belong to the view, so they are
        // set again in each pass. The limits differ from -60 and -150 to make the reset's effect
        // visible.
        g_nResultStatus = before;
        g_YAxisTop = -20.0f;
        g_YAxisBottom = -30.0f;
        view.m_hwInitLog = QStringLiteral("log");
        // Starts a repeat first, so that the reset has one to stop.
        Button(view, IDC_Y_TOP_PLUS)->click();
        Button(view, IDC_Y_RESET)->click();
        EXPECT_EQ(g_nResultStatus, after) << before;
        EXPECT_EQ(g_YAxisTop, -60.0f);
        EXPECT_EQ(g_YAxisBottom, -150.0f);
        EXPECT_TRUE(view.m_hwInitLog.isEmpty());
        EXPECT_EQ(g_nYRangeRepeat, YREPEAT_NONE);
        EXPECT_FALSE(view.Timers().IsRunning(kRepeatTimer));
    }
    EXPECT_FALSE(fileExists(QStringLiteral("dbmset.ccz")));  // the reset is not stored
}

TEST_F(PanelTest, AClickOnTheViewStopsTheRepeat)
{
    CKesmarFormView view;
    view.resize(1200, 800);
    Button(view, IDC_Y_BOTTOM_PLUS)->click();
    // The click is sent to the view itself near its corner, so no step button takes part in ending
    // the repeat.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(g_nYRangeRepeat, YREPEAT_NONE);
    EXPECT_FALSE(view.Timers().IsRunning(kRepeatTimer));
}

// ---- keys ----

// The run toggle shows as a refused start: the tests have no main window.
bool Toggled() { return g_nStartRefused == 1; }

// One key press to try: the name labels a failure, key holds a Qt::Key value as a plain int that
// the tests cast back, and control is the id of the control that receives the press.
struct KeyCase {
    const char* name;
    int key;
    int control;
};

// Returns the text of a single-line or multi-line edit. Other controls give an empty string, so
// comparing it before and after a key says something for the edits alone.
QString ControlText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return edit->toPlainText();
    return {};
}

TEST_F(PanelTest, SpaceAndF4ToggleTheRunWhateverControlHasTheFocus)
{
    const KeyCase cases[] = {
        {"space on a button", Qt::Key_Space, IDC_Y_RESET},
        {"space on a check box", Qt::Key_Space, IDC_MARKER1_WORST},
        {"space in the alarm edit", Qt::Key_Space, IDC_ALARM_LEVEL},
        {"space in the DUT serial", Qt::Key_Space, IDC_DUT_SERIAL},
        {"space in the band field", Qt::Key_Space, IDC_BAND},
        {"space in the read-out", Qt::Key_Space, IDC_RESULT},
        {"F4 on a button", Qt::Key_F4, IDC_Y_RESET},
        {"F4 on a label", Qt::Key_F4, IDC_FIM_LABEL},
        {"F4 in the alarm edit", Qt::Key_F4, IDC_ALARM_LEVEL},
        {"F4 in a marker edit", Qt::Key_F4, IDC_MARKER2_FREQ},
        {"F4 in the DUT serial", Qt::Key_F4, IDC_DUT_SERIAL},
    };
    for (const KeyCase& c : cases) {
        CKesmarFormView view;
        // The flag is global: a 1 left by the previous case would make Toggled() true without any
        // key.
        g_nStartRefused = 0;
        // -70 differs from the -60 that the reset button sets. Had Space pressed the focused reset
        // button, the top would no longer be -70 afterwards.
        g_YAxisTop = -70.0f;
        QWidget* control = view.Control(c.control);
        const QString before = ControlText(control);
        QTest::keyClick(control, Qt::Key(c.key));
        EXPECT_TRUE(Toggled()) << c.name;
        // The key went to the run, not to the control under the focus.
        EXPECT_EQ(g_YAxisTop, -70.0f) << c.name;
        EXPECT_EQ(ControlText(control), before) << c.name;
    }
}

// In a text field of a factory panel Space is a character and F4 starts nothing: a command
// with blanks goes to the console as typed, a blank into a memory field is the field's.
TEST_F(PanelTest, SpaceAndF4InAFactoryTextFieldAreTheFields)
{
    const KeyCase cases[] = {
        {"space in the console", Qt::Key_Space, IDC_CONSOLE_CMD},
        {"space in the EEPROM address", Qt::Key_Space, IDC_EEPROM_ADDR},
        {"space in the attenuation", Qt::Key_Space, IDC_ATTENUATION},
        {"F4 in the console", Qt::Key_F4, IDC_CONSOLE_CMD},
        {"F4 in the EEPROM page", Qt::Key_F4, IDC_EEPROM_PAGE},
        {"space in the console's reply", Qt::Key_Space, IDC_CONSOLE_REPLY},
    };
    for (const KeyCase& c : cases) {
        CKesmarFormView view;
        g_nStartRefused = 0;
        QWidget* control = view.Control(c.control);
        // Just the line edits get a starting text. On another kind of control the case checks no
        // more than that the run was not toggled.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(QStringLiteral("#SFA"));
        QTest::keyClick(control, Qt::Key(c.key));
        EXPECT_FALSE(Toggled()) << c.name;
        // Space must arrive as a character at the end: "#SFA" becomes "#SFA " with the blank kept.
        // For F4 it is enough that no run was started.
        if (c.key == Qt::Key_Space && qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(ControlText(control), QStringLiteral("#SFA ")) << c.name;
        }
    }
}

// After the exit refusal during a run the focus is on the exit button that was clicked: each
// Space and Esc keeps its meaning there, however often it comes.
TEST_F(PanelTest, KeysKeepTheirMeaningOnTheFocusedExitButton)
{
    CKesmarFormView view;
    view.show();
    view.activateWindow();
    // A widget reports hasFocus() only while its window is active, so without this wait the focus
    // check further down could fail whatever the key handling does.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QWidget* exit = view.Control(IDC_EXIT);
    SetRunning(view, true);
    QTest::mouseClick(exit, Qt::LeftButton);  // the exit is refused while a run is going
    // Counted after the mouse click, so a message shown by the refusal itself is already included.
    // If a key pressed the button once more during a run, another message would raise the count.
    const size_t shown = MessageBoxScript::Shown().size();
    exit->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(exit->hasFocus());
    for (int round = 0; round < 3; ++round) {
        g_nStartRefused = 0;
        QTest::keyClick(exit, Qt::Key_Space);
        EXPECT_TRUE(Toggled()) << round;
        // The run state is set again after Space, so that Esc has a running measurement to stop.
        // The same call at the end of the round restores it for the next Space.
        SetRunning(view, true);
        QTest::keyClick(exit, Qt::Key_Escape);
        EXPECT_TRUE(view.RunIdle()) << round;  // Esc stopped the run
        SetRunning(view, true);
    }
    EXPECT_EQ(MessageBoxScript::Shown().size(), shown);  // no key pressed the exit button again
}

// A blank in the DUT serial would end up in the names of the saved files.
TEST_F(PanelTest, SpaceInATextFieldIsNotTyped)
{
    // The characters go in one by one: "-8 5" ends as "-85". The blank toggles the run instead of
    // being inserted, and the 5 typed after it still reaches the same field.
    for (int id : {IDC_ALARM_LEVEL, IDC_DUT_SERIAL}) {
        CKesmarFormView view;
        g_nStartRefused = 0;
        QTest::keyClicks(view.Control(id), QStringLiteral("-8 5"));
        EXPECT_EQ(EditText(view, id), QStringLiteral("-85")) << id;
        EXPECT_TRUE(Toggled()) << id;
    }
}

TEST_F(PanelTest, EscapeStopsOnlyARunningMeasurement)
{
    CKesmarFormView view;
    // Reset after the view is built, so that the zero checked below speaks of the Esc press and
    // not of anything queued earlier.
    ResetDeviceCommandQueue();
    QTest::keyClick(view.Control(IDC_Y_RESET), Qt::Key_Escape);
    EXPECT_EQ(CommSendPoint, 0);  // nothing was stopped: no end commands queued
    SetRunning(view, true);
    QTest::keyClick(view.Control(IDC_ALARM_LEVEL), Qt::Key_Escape);
    EXPECT_TRUE(view.RunIdle());  // the stop put the panel back to idle
}

TEST_F(PanelTest, EnterStartsTheRunOnlyAfterTheDutSerialWasTyped)
{
    CKesmarFormView view;
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter). Both are
    // tried before a serial is typed, and neither may start the run.
    QTest::keyClick(view.Control(IDC_CONSOLE_CMD), Qt::Key_Return);
    QTest::keyClick(view.Control(IDC_F1), Qt::Key_Enter);
    EXPECT_FALSE(Toggled());
    QTest::keyClicks(view.Control(IDC_DUT_SERIAL), QStringLiteral("SN42"));
    EXPECT_EQ(g_bDutSerialEntered, 1);
    EXPECT_EQ(view.m_dutSerial, QStringLiteral("SN42"));
    // The key goes to a different control than the serial field: once the serial has been typed,
    // Enter starts the run from elsewhere on the panel too.
    QTest::keyClick(view.Control(IDC_F1), Qt::Key_Return);
    EXPECT_TRUE(Toggled());
}

TEST_F(PanelTest, HomeWithTheFactoryAccessCancelledShowsNothing)
{
    CKesmarFormView view;
    // The factory access dialog opens; Escape cancels it.
    bool asked = false;
    // A modal dialog runs its own event loop inside the key press, so keyClick does not return
    // until the dialog is closed. The timer fires within that loop and sends the Esc from there;
    // it has to be started before Home is pressed, or the test would hang.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    poll.start(5);
    QTest::keyClick(view.Control(IDC_ALARM_LEVEL), Qt::Key_Home);
    // Shows that a dialog really came up. Without this check the ones below would also pass if
    // Home did nothing at all.
    EXPECT_TRUE(asked);
    EXPECT_EQ(g_bFactoryMode, 0);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_FALSE(Toggled());
}

TEST_F(PanelTest, KeysOfOtherWindowsAreLeftAlone)
{
    CKesmarFormView view;
    // A separate top-level widget, not a child of the view. The view exists while the keys are
    // sent, and still must not react to them.
    QWidget other;
    QTest::keyClick(&other, Qt::Key_Space);
    QTest::keyClick(&other, Qt::Key_F4);
    EXPECT_FALSE(Toggled());
}

// ---- colours and beeps ----

struct ColourCase {
    // The inputs are the read-out text, the alarm level and the alarm check's state; the rest is
    // what is expected: whether the text is red and the three beep counters in the order 16, 17,
    // 28.
    const char* result;
    float line;
    int warningOn;
    bool red;
    BeepArming beeps;
};

// A level above the alarm line turns the read-out red: -75.0 against -80.0 does, -80.05 does not.
// In the two red rows one of the first two counters goes to 0 and the third stays 1. In the other
// rows, with the level below the line, the check off or the text empty, the first two keep 3 and 7
// and the third is 0.
TEST_F(PanelTest, ReadoutColourAndBeepArming)
{
    const ColourCase cases[] = {
        {"-75.0", -80.0f, 0, true, {0, 7, 1}},
        {"-65.0", -80.0f, 0, true, {3, 0, 1}},
        {"-80.05", -80.0f, 0, false, {3, 7, 0}},
        {"-75.0 ", -80.0f, 1, false, {3, 7, 0}},  // alarm check off; frozen read-out
        {"", -80.0f, 0, false, {3, 7, 0}},
    };
    for (const ColourCase& c : cases) {
        CKesmarFormView view;
        view.m_resultText = QString::fromLatin1(c.result);
        view.SetAlarmLevel(c.line);
        g_bWarningOn = c.warningOn;
        // One call does three things: it returns the colours, sets the beep counters and writes
        // the text colour into the control's style sheet. There 2, 250, 250 appears in hex as
        // #02fafa.
        const std::optional<EditColours> colours = view.OnCtlColor(IDC_RESULT);
        ASSERT_TRUE(colours.has_value());
        EXPECT_EQ(colours->text, c.red ? QColor(255, 0, 0) : QColor(2, 250, 250)) << c.result;
        EXPECT_EQ(colours->background, QColor(125, 105, 120));
        EXPECT_EQ((BeepArming{g_nBeepCount16, g_nBeepCount17, g_nBeepCount28}), c.beeps)
            << c.result;
        EXPECT_TRUE(view.Control(IDC_RESULT)->styleSheet().contains(
            c.red ? QStringLiteral("#ff0000") : QStringLiteral("#02fafa")));
    }
}

TEST_F(PanelTest, BandEditIsRedUntilABandIsChosen)
{
    CKesmarFormView view;
    EXPECT_EQ(view.OnCtlColor(IDC_BAND)->text, QColor(255, 0, 0));
    view.m_Band_sel = QStringLiteral("DCS");
    EXPECT_EQ(view.OnCtlColor(IDC_BAND)->text, QColor(2, 250, 250));
    // An empty optional means the view has no colours of its own for that control.
    EXPECT_FALSE(view.OnCtlColor(IDC_F1).has_value());
    // Colouring another edit leaves the beeps alone.
    EXPECT_EQ((BeepArming{g_nBeepCount16, g_nBeepCount17, g_nBeepCount28}),
              (BeepArming{3, 7, 1}));
}

TEST_F(PanelTest, TheReadoutIsColouredAsItIsDrawn)
{
    CKesmarFormView view;
    view.resize(1280, 900);
    view.m_resultText = QStringLiteral("-70.0");
    view.SetAlarmLevel(-90.0f);
    // Carries the members into the controls, so the read-out holds -70.0 before it is drawn.
    view.UpdateData(false);
    QWidget* readout = view.Control(IDC_RESULT);
    readout->setGeometry(10, 10, 300, 130);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // OnCtlColor is not called here by the test. Drawing the control must by itself bring the red
    // style sheet and the beep arming, as -70.0 lies above the line at -90.0.
    readout->repaint();
    EXPECT_TRUE(readout->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_EQ(g_nBeepCount17, 0);
}

// ---- display-only edits ----

TEST_F(PanelTest, TypingIntoAStatusEditLeavesItsText)
{
    for (int id : {IDC_BAND, IDC_MODE, IDC_IM_ORDER, IDC_REFL_TRANS, IDC_REPEAT, IDC_MODEL_DESC,
                   IDC_COMP_STATUS}) {
        CKesmarFormView view;
        view.m_revdatastr_name = QStringLiteral("QX-1");
        view.m_compStatus = QStringLiteral("line");
        // Puts the members' texts into the controls first, so that the text remembered below is
        // the view's own and typing has something to disturb.
        view.UpdateData(false);
        const QString before = EditText(view, id);
        QTest::keyClicks(view.Control(id), QStringLiteral("xy"));
        EXPECT_EQ(EditText(view, id), before) << id;
    }
}

TEST_F(PanelTest, ReadoutUpdateAsksForAMarkerRefresh)
{
    CKesmarFormView view;
    view.m_resultText = QStringLiteral("-99.0");
    auto* readout = qobject_cast<QPlainTextEdit*>(view.Control(IDC_RESULT));
    // setPlainText signals the change before it returns. The handler has then already written the
    // member's text back over "typed" and set the marker refresh to 10.
    readout->setPlainText(QStringLiteral("typed"));
    EXPECT_EQ(readout->toPlainText(), QStringLiteral("-99.0"));
    EXPECT_EQ(g_nMarkerRefresh, 10);
}

// ---- mode label and compensation line ----

TEST_F(PanelTest, ModeLabelSwitchesTheMarkerPanel)
{
    CKesmarFormView view;
    view.m_modeText = QStringLiteral("扫频模式");
    view.OnUpdateModeText();
    for (int id : {IDC_MARKER1_UP, IDC_MARKER2_DOWN, IDC_MARKER3_UP})
        EXPECT_TRUE(view.Control(id)->isEnabled());
    EXPECT_EQ(Label(view, IDC_MARKER2_MHZ), QStringLiteral("MHz"));
    // Ticked beforehand so that the clearing can be seen. The switch to 点频模式 clears the up and
    // down choices and disables their boxes, but leaves the worst-level choice at 1.
    view.m_marker1Up = view.m_marker2Down = view.m_marker3Up = 1;
    view.m_marker1Worst = 1;
    view.m_modeText = QStringLiteral("点频模式");
    view.OnUpdateModeText();
    EXPECT_EQ(view.m_marker1Up + view.m_marker2Down + view.m_marker3Up, 0);
    EXPECT_EQ(view.m_marker1Worst, 1);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(view.Control(IDC_MARKER2_DOWN))->isChecked());
    for (int id : {IDC_MARKER1_UP, IDC_MARKER1_DOWN, IDC_MARKER3_DOWN})
        EXPECT_FALSE(view.Control(id)->isEnabled());
    for (int id : {IDC_MARKER1_MHZ, IDC_MARKER2_MHZ, IDC_MARKER3_MHZ})
        EXPECT_EQ(Label(view, id), QStringLiteral("秒"));
    // This mode follows 点频模式, so a unit that still reads 秒 shows that the labels were not set back
    // to MHz.
    view.m_modeText = QStringLiteral("频谱模式");
    view.OnUpdateModeText();  // leaves the panel as it is
    EXPECT_EQ(Label(view, IDC_MARKER1_MHZ), QStringLiteral("秒"));
}

TEST_F(PanelTest, ModeShownByTheExchangeReachesTheMarkerPanel)
{
    CKesmarFormView view;
    MakeSweepAxis(10);
    view.m_marker2Up = 1;
    view.m_modeText = QStringLiteral("点频模式");
    // The test does not call OnUpdateModeText itself. Showing the new mode text must be enough for
    // the marker choice to be cleared by the time one layout tick has run.
    view.UpdateData(false);  // as the mode commands show it
    view.Timers().Fire(TimerId::LayoutTimer);
    EXPECT_EQ(view.m_marker2Up, 0);
}

// The texts go into the line as they stand, in the order power 1, power 2, receive loss. The
// comparison is exact, so the fixed wording, the blanks and the full-width colons count as well.
TEST_F(PanelTest, CompensationLineFromTheThreeTexts)
{
    CKesmarFormView view;
    view.m_power1_compensation = QStringLiteral("1.0");
    view.m_power2_compensation = QStringLiteral("0.5");
    view.m_rxLossCompText = QStringLiteral("2.0");
    view.FormatCompensationText();
    EXPECT_EQ(view.m_compStatus,
              QStringLiteral("F1功率补偿：1.0 dB F2 F2功率补偿：0.5 dB Path Cable Loss:2.0 dB"));
}

// ---- paint, curve host ----

TEST_F(PanelTest, PaintTakesAPendingSettingsChange)
{
    CKesmarFormView view;
    // The value 1 marks a change the view has to take over: painting copies g_AlarmLimit into the
    // alarm level and sets the flag back to 0.
    g_SettingsChanged = 1;
    g_AlarmLimit = -95.5f;
    view.OnPaint();
    EXPECT_EQ(g_SettingsChanged, 0);
    EXPECT_EQ(view.AlarmLevel(), -95.5f);
    // A new limit is set so that a wrong takeover would show. With the flag at 2 the paint must
    // leave both the level at -95.5 and the flag alone.
    g_AlarmLimit = -80.0f;
    g_SettingsChanged = 2;  // the curve control's repaints are counting: not the view's
    view.OnPaint();
    EXPECT_EQ(view.AlarmLevel(), -95.5f);
    EXPECT_EQ(g_SettingsChanged, 2);
}

TEST_F(PanelTest, CurveReadsTheRunStateAndTheWorstLevelOfTheView)
{
    CKesmarFormView view;
    EXPECT_EQ(view.SelectedBand(), BAND_NONE);  // no main window
    EXPECT_TRUE(view.RunIdle());
    SetRunning(view, true);
    EXPECT_FALSE(view.RunIdle());
    view.m_worstLevelText = QStringLiteral("-88.8");
    EXPECT_EQ(view.WorstLevelText(), QStringLiteral("-88.8"));
    // The curve is a member of the view, so looking it up by its id gives the address of that
    // member and not a separate widget.
    EXPECT_EQ(view.Control(IDC_GRAPH), &view.m_graph);
}

// ---- marker dragging ----

class MarkerDragTest : public PanelTest {
protected:
    // Puts both markers on the plot, switched on. The geometry has to be set before the sweep is
    // loaded, because the plot area is computed from it. Positions are written y first: marker 1
    // lies at x 100, y 50 and marker 2 at x 300, y 200.
    void SetUpView(CKesmarFormView& view)
    {
        view.m_graph.setGeometry(0, 0, 900, 500);
        view.m_graph.LoadSweepIntoCurves();  // computes the plot area
        g_nMarkerMode1 = g_nMarkerMode2 = 1;
        g_nMarkerPos1 = MarkerPosition{50, 100};  // y, x
        g_nMarkerPos2 = MarkerPosition{200, 300};
    }
};

TEST_F(MarkerDragTest, PressOnAMarkerStartsItsDrag)
{
    CKesmarFormView view;
    SetUpView(view);
    g_nMarkerCurve2 = MARKER_CURVE_UP;
    view.m_marker2Worst = 1;
    view.m_marker2Down = 1;
    // Marker 2 lies at x 300, y 200 and can be caught up to 20 pixels right of and below that
    // point, the edge included: 320, 220 hits and 321, 220 misses. The hit also drops the
    // worst-level choice and ticks the box of the curve the marker is on.
    view.OnLButtonDown(QPoint(320, 220));  // the far corner of marker 2's label
    EXPECT_EQ(g_bMarkerDrag1, 0);
    EXPECT_EQ(g_bMarkerDrag2, 1);
    EXPECT_EQ(view.m_marker2Worst, 0);
    EXPECT_EQ(view.m_marker2Up, 1);
    EXPECT_EQ(view.m_marker2Down, 0);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(view.Control(IDC_MARKER2_UP))->isChecked());
    view.OnLButtonDown(QPoint(321, 220));  // just outside: every drag ends
    EXPECT_EQ(g_bMarkerDrag2, 0);
}

// The press lands exactly on marker 1's own point, which counts as a hit. On the down curve it
// swaps the choice from up to down; on the time curve it leaves both values alone, so they are set
// to 1 and 0 again before the second press.
TEST_F(MarkerDragTest, DownCurveChoiceAndTimeCurveChoice)
{
    CKesmarFormView view;
    SetUpView(view);
    g_nMarkerCurve1 = MARKER_CURVE_DOWN;
    view.m_marker1Up = 1;
    view.OnLButtonDown(QPoint(100, 50));
    EXPECT_EQ(view.m_marker1Up, 0);
    EXPECT_EQ(view.m_marker1Down, 1);
    g_nMarkerCurve1 = MARKER_CURVE_TIME;
    view.m_marker1Up = 1;
    view.m_marker1Down = 0;
    view.OnLButtonDown(QPoint(100, 50));
    EXPECT_EQ(view.m_marker1Up, 1);
    EXPECT_EQ(view.m_marker1Down, 0);
}

TEST_F(MarkerDragTest, AMarkerThatIsOffIsNotCaught)
{
    CKesmarFormView view;
    SetUpView(view);
    g_nMarkerMode1 = 0;
    // With both markers at the same point the press lies inside both labels. Marker 1 is off, so
    // it must not block the press from reaching marker 2.
    g_nMarkerPos2 = g_nMarkerPos1;  // marker 2 lies under it
    view.OnLButtonDown(QPoint(105, 55));
    EXPECT_EQ(g_bMarkerDrag1, 0);
    EXPECT_EQ(g_bMarkerDrag2, 1);
}

TEST_F(MarkerDragTest, TheMouseMovesTheDraggedMarkerWithinThePlot)
{
    CKesmarFormView view;
    SetUpView(view);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Showing the view may change the curve's size, so the plot area is computed again; the limits
    // checked below are read from it.
    view.m_graph.LoadSweepIntoCurves();  // the plot of the shown size
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(305, 205));
    ASSERT_EQ(g_bMarkerDrag2, 1);
    // The marker was caught 5 pixels in from its point, yet it lands exactly on the mouse
    // position: the distance to the grab point is not kept.
    QTest::mouseMove(&view, QPoint(400, 150));
    EXPECT_EQ(g_nMarkerPos2.x, 400);
    EXPECT_EQ(g_nMarkerPos2.y, 150);
    EXPECT_EQ(g_nMarkerPos1.x, 100);  // the other marker stays
    const GdiRect plot = view.m_graph.Renderer().PlotRect();
    ASSERT_GT(plot.width(), 0);
    // Called directly, so that points far outside the window can be given. The right and bottom
    // edges of the plot rectangle are exclusive, so the last allowed positions are right - 1 and
    // bottom - 1, while left and top themselves can be reached.
    view.OnMouseMove(QPoint(-50, 5000));  // past the table: kept on the plot
    EXPECT_EQ(g_nMarkerPos2.x, plot.left);
    EXPECT_EQ(g_nMarkerPos2.y, plot.bottom - 1);
    view.OnMouseMove(QPoint(5000, -50));
    EXPECT_EQ(g_nMarkerPos2.x, plot.right - 1);
    EXPECT_EQ(g_nMarkerPos2.y, plot.top);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 150));
    EXPECT_EQ(g_bMarkerDrag2, 0);
}

}  // namespace
