// The form view: its controls table, members, counters, exit, timers and the layout applied.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <set>

#include "common/NumberFormat.h"
#include "common/TraceOut.h"
#include "measure/FormTemplate.h"
#include "tests/measure/FormViewFixture.h"

namespace {

// Builds form views and compares their controls, captions, members and stored globals with
// expected tables and values. Controls are looked up by id through Control(), so a test sees the
// same widgets as the view's own code. Data moves through UpdateData: false writes the members
// into the controls, true reads the controls back and returns false when a text is refused. Timer
// handlers are run by hand with Timers().Fire, and message boxes are answered and recorded by
// MessageBoxScript. g_nViewCount and g_sysDrive outlive a view, so the test that changes the
// folder sets it again at its end.
enum class Type { Button, Label, Edit, MultiLine, Group, Picture, Combo, Check };

// Decides the kind by qobject_cast, which gives null for a null pointer or another class, so a
// missing control fails the check instead of crashing it.
bool IsType(QWidget* w, Type type)
{
    switch (type) {
    case Type::Button: return qobject_cast<QPushButton*>(w) != nullptr;
    // Captions and pictures are both QLabel; only the pixmap tells them apart. A picture whose
    // image did not load therefore counts as a Label and fails its Picture row.
    case Type::Label: return qobject_cast<QLabel*>(w) != nullptr && qobject_cast<QLabel*>(w)->pixmap().isNull();
    case Type::Edit: return qobject_cast<QLineEdit*>(w) != nullptr;
    case Type::MultiLine: return qobject_cast<QPlainTextEdit*>(w) != nullptr;
    case Type::Group: return qobject_cast<QGroupBox*>(w) != nullptr;
    case Type::Picture: return qobject_cast<QLabel*>(w) != nullptr && !qobject_cast<QLabel*>(w)->pixmap().isNull();
    case Type::Combo: return qobject_cast<QComboBox*>(w) != nullptr;
    case Type::Check: return qobject_cast<QCheckBox*>(w) != nullptr;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind lacks its case.
    return false;
}

// One expected control, looked up by its id, so the order of the rows does not matter.
struct ControlCase {
    int id;
    Type type;
    // UTF-8 text, converted with fromUtf8 before comparing; an empty string stands for a control
    // without a caption.
    const char* caption;
    // The control's own hidden state right after the view is constructed, before any layout or
    // panel command.
    bool hidden;
};

// A selection of the template, not the whole of it: IDC_F1 and IDC_EQUIPMENT_TYPE, for example,
// are used by later tests but have no row here. A changed caption or start visibility in the
// template needs the same change in its row.
const ControlCase kControlCases[] = {
    {IDC_START_STOP, Type::Button, "启动测量", false},
    {IDC_EXIT, Type::Button, "退出", false},
    {IDC_SCAN, Type::Button, "扫描设备", true},
    {IDC_PORT_LABEL, Type::Label, "选择串口：", true},
    {IDC_PORT_LIST, Type::Combo, "", true},
    {IDC_BAND, Type::Edit, "", false},
    {IDC_FREQ_GROUP, Type::Group, "--- 频率 ---", false},
    {IDC_F1_LABEL, Type::Label, "f1:", false},
    {IDC_HIDDEN_TEXT1, Type::Edit, "", true},
    {IDC_REFLECTION_PICTURE, Type::Picture, "", false},
    {IDC_TRANSMISSION_PICTURE, Type::Picture, "", true},
    {IDC_READOUT_GROUP, Type::Group, "--- fIM/dBm ---", false},
    {IDC_FIM_LABEL, Type::Label, "fIM:", false},
    {IDC_RESULT, Type::MultiLine, "", false},
    {IDC_RESULT_UNIT, Type::Label, "dBm", false},
    {IDC_ALARM_GROUP, Type::Group, "----- 报警线 ------", false},
    {IDC_DUT_SERIAL_LABEL, Type::Label, "序列号：", true},
    {IDC_DUT_SERIAL, Type::Edit, "", true},
    {IDC_MARKER2_GROUP, Type::Group, "----- Marker 2 ------", false},
    {IDC_MARKER3_MHZ, Type::Label, "MHz", false},
    {IDC_MARKER1_WORST, Type::Check, "最坏点", false},
    {IDC_MARKER2_UP, Type::Check, "上扫频", false},
    {IDC_MARKER3_DOWN, Type::Check, "下扫频", false},
    {IDC_Y_RESET, Type::Button, "R", false},
    {IDC_Y_TOP_MINUS, Type::Button, "-", false},
    {IDC_TOP_PICTURE, Type::Picture, "", false},
    {IDC_LAMP_RED, Type::Picture, "", false},
    {IDC_LAMP_UNLIT, Type::Picture, "", false},
    {IDC_LAMP_GREEN, Type::Picture, "", true},
    {IDC_FATIGUE_PANEL, Type::Button, "测试", true},
    {IDC_CAL_PANEL, Type::Button, "校准", true},
    {IDC_FILE4, Type::Edit, "", true},
    {IDC_STRIP_FIRST, Type::Button, "|<", true},
    {IDC_STRIP_REMOVE, Type::Button, "X", true},
    {IDC_POWER1_COMP_LABEL, Type::Label, "f1功率补偿：", false},
    {IDC_RX_LOSS_COMP_LABEL, Type::Label, "接收线路损耗补偿：", false},
    {IDC_RX_LOSS_COMP_UNIT, Type::Label, "dB", false},
    {IDC_COMP_STATUS, Type::Edit, "", false},
    // Factory panels, hidden until a factory tool shows them.
    {IDC_FATIGUE_GROUP, Type::Group, "疲 劳 测 试 设 置", true},
    {IDC_FATIGUE_START, Type::Button, "启 动 疲 劳 测 试", true},
    {IDC_FATIGUE_ON_UNIT, Type::Label, "秒", true},
    {IDC_CAL_GROUP, Type::Group, "功率校准", true},
    {IDC_CAL_F1_CHECK, Type::Check, "f1", true},
    {IDC_CAL_START, Type::Button, "校准", true},
    {IDC_ATTENUATION_LABEL, Type::Label, "Attenuation Cell: ", true},
    {IDC_CAL_READ, Type::Button, "读出", true},
    {IDC_EEPROM_GROUP, Type::Group, "EEPROM Write", true},
    {IDC_EEPROM_WRITE, Type::Button, "Write", true},
    {IDC_EEPROM_READ, Type::Button, "Read", true},
    {IDC_CONSOLE_LABEL, Type::Label, "命令返回：", true},
    {IDC_CONSOLE_REPLY, Type::MultiLine, "", true},
    {IDC_CONSOLE_SEND, Type::Button, "发送", true},
    {IDC_HW_INIT_GROUP, Type::Group, "Hardware Initialization", true},
    {IDC_HW_INIT, Type::Button, "Initialize", true},
    {IDC_HW_INIT_LOG, Type::MultiLine, "", true},
    {IDC_EQUIPMENT_TYPE_LABEL, Type::Label, "Equipment Type:", true},
    {IDC_INIT_TD_C, Type::Check, "TD-C", true},
    {IDC_RX_LOSS_GROUP, Type::Group, "Cable Loss For Rx", true},
    {IDC_RX_LOSS_CREATE, Type::Button, "Create Config File", true},
    {IDC_RX_CAL_GROUP, Type::Group, "Receiver Calibration", true},
    {IDC_WRITE_ADC_CAL, Type::Button, "Write to EEPROM", true},
    {IDC_GET_VOLT50, Type::Button, "-50dBm", true},
};

TEST_F(FormViewTest, ControlsHaveTheirTemplateKindCaptionAndVisibility)
{
    CKesmarFormView view;
    for (const ControlCase& c : kControlCases) {
        QWidget* control = view.Control(c.id);
        // Stops the test on a missing control, since the checks below dereference the pointer.
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_TRUE(IsType(control, c.type)) << c.id;
        EXPECT_EQ(view.ControlCaption(c.id), QString::fromUtf8(c.caption)) << c.id;
        // The view is never shown here, so isVisible() would be false for every control.
        // isHidden() still tells an explicitly hidden child from one that would appear with its
        // parent.
        EXPECT_EQ(control->isHidden(), c.hidden) << c.id;
        // Controls are direct children of the view, even those drawn inside a group box, so their
        // geometry is in the view's coordinates and hiding a group box does not hide what lies in
        // it.
        EXPECT_EQ(control->parentWidget(), &view) << c.id;
    }
    // The graph is a member object of the view, yet the lookup by id must find it like the other
    // controls.
    EXPECT_EQ(view.Control(IDC_GRAPH), &view.m_graph);
    EXPECT_EQ(view.Control(IDC_MSCOMM), nullptr);  // the serial-port control has no window
    // An id the view does not know gives null, so callers with a doubtful id have to check.
    EXPECT_EQ(view.Control(4242), nullptr);
    // The named pointers must be the very widgets the lookup returns; a second widget for the same
    // id would leave one of them stale.
    EXPECT_EQ(view.m_btnStartStop, view.Control(IDC_START_STOP));
    EXPECT_EQ(view.m_btnScan, view.Control(IDC_SCAN));
    EXPECT_EQ(view.m_cbPort, view.Control(IDC_PORT_LIST));
}

TEST_F(FormViewTest, TemplateIdsAreUniqueAndFactoryPanelsHidden)
{
    CKesmarFormView view;
    std::set<int> ids;
    for (const ControlSpec& entry : FormTemplate()) {
        // insert() reports false in second when the id is already in the set. A repeated id would
        // make Control(id) ambiguous.
        EXPECT_TRUE(ids.insert(entry.id).second) << "duplicate id " << entry.id;
        if (entry.panel == FormPanel::Factory) {
            EXPECT_TRUE(view.Control(entry.id)->isHidden()) << entry.id;
        }
    }
}

TEST_F(FormViewTest, ListsHoldTheirTemplateItems)
{
    CKesmarFormView view;
    auto* ports = qobject_cast<QComboBox*>(view.Control(IDC_PORT_LIST));
    ASSERT_EQ(ports->count(), 2);
    EXPECT_EQ(ports->itemText(0), "COM1");
    EXPECT_EQ(ports->itemText(1), "COM2");
    auto* types = qobject_cast<QComboBox*>(view.Control(IDC_EQUIPMENT_TYPE));
    ASSERT_EQ(types->count(), 6);
    EXPECT_EQ(types->itemText(0), "QX-1200 (QX-1400)");
    EXPECT_EQ(types->itemText(5), "QX-2100 (QX-2000)");
    // QComboBox selects its first item when an empty list is filled, so -1 holds only if the view
    // clears the selection afterwards. No equipment type is preset.
    EXPECT_EQ(types->currentIndex(), -1);
}

TEST_F(FormViewTest, ReceiveLossTableHasAnEditLabelAndUnitPerSlot)
{
    CKesmarFormView view;
    // Walks the table the view shares, so a row added there is checked without a change here:
    // edit, label and unit must exist, and the edit starts hidden.
    for (const RxLossRow& row : kRxLossRows) {
        EXPECT_TRUE(IsType(view.Control(row.editId), Type::Edit)) << row.editId;
        EXPECT_EQ(view.ControlCaption(row.labelId), QString::fromUtf8(row.label));
        EXPECT_EQ(view.ControlCaption(row.unitId), "dB");
        EXPECT_TRUE(view.Control(row.editId)->isHidden());
    }
}

TEST_F(FormViewTest, CompensationLineKeepsItsTemplatePlace)
{
    CKesmarFormView view;
    // Dialog units (9, 533, 62, 8) with the dialog font's base units 6 x 13.
    EXPECT_EQ(view.Control(IDC_POWER1_COMP_LABEL)->geometry(), QRect(14, 866, 93, 13));
    EXPECT_EQ(view.Control(IDC_RX_LOSS_COMP)->geometry(), DialogUnitsToPixels(399, 534, 40, 14).ToQRect());
}

TEST_F(FormViewTest, MembersStartWithTheirInitialValues)
{
    CKesmarFormView view;
    EXPECT_EQ(view.m_Band_sel, "没有选择频带");
    EXPECT_EQ(view.m_imText, "IM3");
    EXPECT_EQ(view.m_modeText, "点频模式");
    EXPECT_EQ(view.m_reflTransText, "反射模式");
    EXPECT_EQ(view.m_repeatText, "单次");
    EXPECT_TRUE(view.m_resultText.isEmpty());
    EXPECT_TRUE(view.m_devType.isEmpty());
    // The order here is not uniform: the second tone lists its delta before its start, and the
    // level its stop before its start. The expected values below follow the same order, so both
    // arrays must be changed together.
    const int calibration[] = {view.m_calF1Start, view.m_calF1Delta, view.m_calF1Stop,
                               view.m_calF2Delta, view.m_calF2Start, view.m_calF2Stop,
                               view.m_calLevelStop, view.m_calLevelStart, view.m_calLevelDelta};
    const int expected[] = {0, 1, 0, 1, 0, 0, 46, 36, 1};
    // One result for all nine values: a failure does not tell which member differs.
    EXPECT_TRUE(std::equal(std::begin(calibration), std::end(calibration), std::begin(expected)));
    EXPECT_EQ(view.m_bLevelDetector, 1);
    // The power limits 36 and 46 match the start and stop of the calibration level above.
    EXPECT_EQ(view.m_lowerPowerLimit, 36u);
    EXPECT_EQ(view.m_upperPowerLimit, 46u);
    EXPECT_EQ(view.m_sweepDelay, 100u);
    EXPECT_EQ(view.m_levelGaugeDelay, 210u);
    EXPECT_EQ(view.m_hwInitToneSec, 10u);
    EXPECT_EQ(view.m_bCalF1, 1);
    EXPECT_EQ(view.m_bCalF2, 1);
    EXPECT_EQ(view.m_bPaErrorCheck, 0);
    EXPECT_EQ(view.AlarmLevel(), 0.0f);
    EXPECT_EQ(view.m_connectHold, 0);
    EXPECT_EQ(view.tagCommPend, 0);
    for (float loss : view.m_rxLoss)
        EXPECT_EQ(loss, 0.0f);
    for (int band : view.m_bInitBand)
        EXPECT_EQ(band, 0);
    EXPECT_FALSE(view.m_MSComm.GetPortOpen());
}

TEST_F(FormViewTest, ReceiveLossSlotsAreBounded)
{
    CKesmarFormView view;
    std::vector<std::string> traces;
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // ends.
    SetTraceSink([&](const std::string& text) { traces.push_back(text); });
    EXPECT_TRUE(view.SetRxLoss(RXLOSS_TD_C, -1.5f));
    // Written by name and read by number, which pins RXLOSS_TD_C to 27, the last valid slot.
    EXPECT_EQ(view.RxLoss(27), -1.5f);
    EXPECT_TRUE(view.SetRxLoss(0, 2.0f));
    EXPECT_FALSE(view.SetRxLoss(28, 3.0f));
    EXPECT_FALSE(view.SetRxLoss(-1, 3.0f));
    // A read outside the table gives 0.0. Slots 0 and 27 hold 2.0 and -1.5 by now, so an index
    // clamped to either end would show up here.
    EXPECT_EQ(view.RxLoss(28), 0.0f);
    SetTraceSink({});
    // As many traces as calls outside 0 to 27: the writes to 28 and -1 and the read of 28.
    EXPECT_EQ(traces.size(), 3u);
    EXPECT_EQ(int(view.m_rxLoss.size()), 28);
}

TEST_F(FormViewTest, DataExchangeLimitsTheSerialNumbersAndReceiveLosses)
{
    CKesmarFormView view;
    view.UpdateData(false);  // every field holds a valid text
    // The edits already refuse the typing; the exchange refuses what gets there otherwise.
    for (int id : {IDC_DUT_SERIAL, IDC_DEV_SN})
        qobject_cast<QLineEdit*>(view.Control(id))->setMaxLength(100);
    // One character over the limit of 32 is refused; the same field with exactly 32 is accepted
    // below and reaches the member.
    SetEditText(view, IDC_DUT_SERIAL, QString(33, QLatin1Char('7')));
    EXPECT_FALSE(view.UpdateData(true));
    EXPECT_EQ(MessageBoxScript::LastText(), "请输入不超过 32 个字符。");
    SetEditText(view, IDC_DUT_SERIAL, QString(32, QLatin1Char('7')));
    EXPECT_TRUE(view.UpdateData(true));
    EXPECT_EQ(view.m_dutSerial.size(), 32);

    SetEditText(view, IDC_DEV_SN, "123456789012");
    EXPECT_FALSE(view.UpdateData(true));
    EXPECT_EQ(MessageBoxScript::LastText(), "请输入不超过 11 个字符。");
    SetEditText(view, IDC_DEV_SN, "12345678901");

    struct LossCase {
        const char* text;
        bool accepted;
    };
    for (const LossCase c : {LossCase{"-99.9", true}, LossCase{"9.9", true}, LossCase{"-100.0", false},
                             LossCase{"10.0", false}}) {
        // Rewrites the fields from the members, so a refusal can come only from the loss typed
        // next and not from a text left by an earlier case.
        view.UpdateData(false);
        SetEditText(view, 1054, QString::fromLatin1(c.text));  // LTE 700
        EXPECT_EQ(view.UpdateData(true), c.accepted) << c.text;
        if (c.accepted) {
            // Compared only for accepted texts. The accepted cases are the two ends of the range,
            // -99.9 and 9.9, and the refused ones lie 0.1 beyond them.
            EXPECT_FLOAT_EQ(view.m_rxLoss[RXLOSS_LTE], std::stof(c.text));
        }
    }
    EXPECT_EQ(MessageBoxScript::LastText(), "请输入一个介于 -99.9 和 9.9 之间的数字。");
}

TEST_F(FormViewTest, DataExchangeShowsMembersInTheirControls)
{
    CKesmarFormView view;
    view.m_f1Text = "935.0";
    view.m_rxLoss[RXLOSS_AWS] = -2.5f;
    // Band flag 10 belongs to the AWS check box; a shift in the order of the flags would tick
    // another box.
    view.m_bInitBand[10] = 1;
    view.m_eepromPage = 127;
    view.UpdateData(false);
    EXPECT_EQ(EditText(view, IDC_F1), "935.0");
    EXPECT_EQ(EditText(view, 1057), "-2.5");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(view.Control(IDC_INIT_AWS))->isChecked());
    EXPECT_EQ(EditText(view, IDC_BAND), "没有选择频带");
    EXPECT_EQ(EditText(view, IDC_EEPROM_PAGE), "127");
    // The page number ends at 127: one more is refused when the controls are read back.
    SetEditText(view, IDC_EEPROM_PAGE, "128");
    EXPECT_FALSE(view.UpdateData(true));
}

TEST_F(FormViewTest, FirstCreationDoesTheOneTimeSetUp)
{
    // Emptied first, so a folder found after Create() can only have been set by it.
    g_sysDrive.clear();
    auto first = std::make_unique<CKesmarFormView>();
    EXPECT_TRUE(first->Create());
    EXPECT_EQ(g_nViewCount, 1);
    EXPECT_FALSE(g_sysDrive.isEmpty());  // the settings folder is known again
    g_sysDrive = "elsewhere";
    auto second = std::make_unique<CKesmarFormView>();
    EXPECT_TRUE(second->Create());
    EXPECT_EQ(g_nViewCount, 2);
    EXPECT_EQ(g_sysDrive, "elsewhere");  // only the first creation sets it
    second.reset();
    // The counter never goes down: destroying a view adds one, just as creating it does. It
    // therefore marks the first creation but does not tell how many views exist.
    EXPECT_EQ(g_nViewCount, 3);
    first.reset();
    EXPECT_EQ(g_nViewCount, 4);
    // Puts the real folder back in place of "elsewhere" for whatever runs next in this process.
    SetSystemDrive();
}

TEST_F(FormViewTest, ExitAsksThenQuitsWithCodeSixteen)
{
    CKesmarFormView view;
    MessageBoxScript::Answer(IDYES);
    // Runs once exec() has started, because a quit requested before the event loop runs would have
    // no loop to end. The closing timer is fired by hand after the confirmed exit.
    QTimer::singleShot(0, &view, [&view] {
        view.OnExit();
        view.Timers().Fire(TimerId::CloseZOL);
    });
    EXPECT_EQ(QCoreApplication::exec(), 16);
    EXPECT_EQ(MessageBoxScript::Shown().front().text, QStringLiteral("你想退出 ZOL 吗？"));

    MessageBoxScript::Answer(IDYES);
    // The same way out through the button, which shows that its click is connected to the exit.
    // The question needs its own answer for this second round.
    QTimer::singleShot(0, &view, [&view] {
        qobject_cast<QPushButton*>(view.Control(IDC_EXIT))->click();
        view.Timers().Fire(TimerId::CloseZOL);
    });
    EXPECT_EQ(QCoreApplication::exec(), 16);
}

TEST_F(FormViewTest, SetAlarmLevelShowsOneDecimal)
{
    CKesmarFormView view;
    // -85.25 is exact in a float, so this is a true tie; rounding half to even would show -85.2.
    view.SetAlarmLevel(-85.25f);
    EXPECT_EQ(EditText(view, IDC_ALARM_LEVEL), "-85.3");  // ties away from zero
    view.SetAlarmLevel(0.0f);
    EXPECT_EQ(EditText(view, IDC_ALARM_LEVEL), "0.0");
}

TEST_F(FormViewTest, UnknownTimerIdsDoNothing)
{
    CKesmarFormView view;
    for (int id : {1, 2, 7, 23, 27, 99}) {
        // Both ways in are tried, the timer set and the handler called directly. The untouched
        // layout flag and the absent file show that no id fell through to the layout work.
        view.Timers().Fire(id);
        view.OnTimer(id);
    }
    EXPECT_EQ(g_bLayoutDone, 0);
    EXPECT_FALSE(fileExists("Resolution.ccz"));
}

}  // namespace
