/*
 * Builds the table of the form's controls once and hands it out read-only. Test, Comp and Factory
 * each make an entry for one panel, the Add functions append their part in a fixed order, and
 * BuildTemplate joins them into the vector that FormTemplate keeps. Test-panel entries carry no
 * rectangle, because FormLayout.cpp computes their places; the compensation line is given in
 * dialog units and the factory panels in pixels. FormLayout.cpp also selects controls by their
 * panel, so the panel given here decides how a control is laid out.
 */
#include "measure/FormTemplate.h"

#include <algorithm>

#include "measure/FormControlIds.h"
#include "measure/RxLossTable.h"

namespace {

// Base units of the dialog font: a dialog unit is a quarter of the average character width
// and an eighth of the character height.
constexpr int kBaseUnitX = 6;
// Four horizontal units make 6 pixels and eight vertical units 13 pixels. Changing either base
// unit moves the whole compensation line, which is the part of the table given in dialog units.
constexpr int kBaseUnitY = 13;

using K = ControlKind;

// Entry of the test panel, with an empty rectangle. A new control made here also needs a place in
// the large layout of FormLayout.cpp, or it gets none there. The small layout first moves all
// test-panel entries except the serial port out of sight and then places the few it shows.
ControlSpec Test(int id, ControlKind kind, const char* caption = "", bool hidden = false,
                 int picture = 0)
{
    return {id, kind, caption, FormPanel::Test, hidden, {}, picture};
}

// Entry of the compensation line, shown from the start, with left, top, width and height in dialog
// units. FormLayout.cpp collects these entries by their panel and moves them together, so a
// control added here takes part in that shift by itself and can change the height of the line.
ControlSpec Comp(int id, ControlKind kind, const char* caption, int l, int t, int w, int h)
{
    return {id, kind, caption, FormPanel::Compensation, false, DialogUnitsToPixels(l, t, w, h)};
}

// Entry of a factory panel. It starts hidden, and its rectangle is in pixels as left, top, right,
// bottom, not as a width and height. The layouts in FormLayout.cpp do not place this panel's
// controls, so the rectangle given here is not adapted to the screen's size.
ControlSpec Factory(int id, ControlKind kind, const char* caption, WinRect rect)
{
    return {id, kind, caption, FormPanel::Factory, true, rect};
}

// Entries whose place the layout computes, so what matters here is their order, kind, caption and
// first visibility. Some share one place: the two port diagrams, of which only the reflection one
// starts shown, and the three lamps, of which the green one starts hidden.
void AddTestPanel(std::vector<ControlSpec>& t)
{
    // The marker switches start with picture 210, the one for off. The start/stop button has no
    // picture here, since the layout chooses it from the running state and the layout's size.
    const ControlSpec specs[] = {
        // Groups first, so that the controls on them stack above.
        Test(IDC_FREQ_GROUP, K::Group, "--- 频率 ---"),
        Test(IDC_READOUT_GROUP, K::Group, "--- fIM/dBm ---"),
        Test(IDC_ALARM_GROUP, K::Group, "----- 报警线 ------"),
        Test(IDC_MARKER1_GROUP, K::Group, "----- Marker 1 ------"),
        Test(IDC_MARKER2_GROUP, K::Group, "----- Marker 2 ------"),
        Test(IDC_MARKER3_GROUP, K::Group, "----- Marker 3 ------"),
        Test(IDC_GRAPH, K::Curve),
        Test(IDC_MSCOMM, K::SerialPort),
        Test(IDC_SCAN, K::PictureButton, "扫描设备", true),
        Test(IDC_PORT_LABEL, K::Label, "选择串口：", true),
        Test(IDC_PORT_LIST, K::DropList, "", true),
        Test(IDC_BAND, K::Edit),
        Test(IDC_MODE, K::Edit),
        Test(IDC_IM_ORDER, K::Edit),
        Test(IDC_REFL_TRANS, K::Edit),
        Test(IDC_REPEAT, K::Edit),
        Test(IDC_MODEL_DESC, K::Edit),
        Test(IDC_F1_LABEL, K::Label, "f1:"),
        Test(IDC_F2_LABEL, K::Label, "f2:"),
        Test(IDC_F1, K::ReadOnlyEdit),
        Test(IDC_F2, K::ReadOnlyEdit),
        Test(IDC_HIDDEN_TEXT1, K::Edit, "", true),
        Test(IDC_HIDDEN_TEXT2, K::Edit, "", true),
        Test(IDC_REFLECTION_PICTURE, K::Picture, "", false, 221),
        Test(IDC_TRANSMISSION_PICTURE, K::Picture, "", true, 222),
        Test(IDC_FIM_LABEL, K::Label, "fIM:"),
        Test(IDC_FIM, K::Edit),
        Test(IDC_RESULT, K::MultiLineEdit),
        Test(IDC_RESULT_UNIT, K::Label, "dBm"),
        Test(IDC_ALARM_LEVEL, K::Edit),
        Test(IDC_ALARM_UNIT, K::Label, "dBm"),
        Test(IDC_DUT_SERIAL_LABEL, K::Label, "序列号：", true),
        Test(IDC_DUT_SERIAL, K::Edit, "", true),
        Test(IDC_MARKER1_FREQ, K::Edit),
        Test(IDC_MARKER2_FREQ, K::Edit),
        Test(IDC_MARKER3_FREQ, K::Edit),
        Test(IDC_MARKER1_LEVEL, K::Edit),
        Test(IDC_MARKER2_LEVEL, K::Edit),
        Test(IDC_MARKER3_LEVEL, K::Edit),
        Test(IDC_MARKER1_MHZ, K::Label, "MHz"),
        Test(IDC_MARKER2_MHZ, K::Label, "MHz"),
        Test(IDC_MARKER3_MHZ, K::Label, "MHz"),
        Test(IDC_MARKER1_DBM, K::Label, "dBm"),
        Test(IDC_MARKER2_DBM, K::Label, "dBm"),
        Test(IDC_MARKER3_DBM, K::Label, "dBm"),
        Test(IDC_MARKER1_WORST, K::CheckBox, "最坏点"),
        Test(IDC_MARKER2_WORST, K::CheckBox, "最坏点"),
        Test(IDC_MARKER3_WORST, K::CheckBox, "最坏点"),
        Test(IDC_MARKER1_UP, K::CheckBox, "上扫频"),
        Test(IDC_MARKER2_UP, K::CheckBox, "上扫频"),
        Test(IDC_MARKER3_UP, K::CheckBox, "上扫频"),
        Test(IDC_MARKER1_DOWN, K::CheckBox, "下扫频"),
        Test(IDC_MARKER2_DOWN, K::CheckBox, "下扫频"),
        Test(IDC_MARKER3_DOWN, K::CheckBox, "下扫频"),
        Test(IDC_MARKER1_ONOFF, K::PictureButton, "", false, 210),
        Test(IDC_MARKER2_ONOFF, K::PictureButton, "", false, 210),
        Test(IDC_MARKER3_ONOFF, K::PictureButton, "", false, 210),
        Test(IDC_Y_RESET, K::PushButton, "R"),
        Test(IDC_Y_BOTTOM_PLUS, K::PushButton, "+"),
        Test(IDC_Y_BOTTOM_MINUS, K::PushButton, "-"),
        Test(IDC_Y_TOP_PLUS, K::PushButton, "+"),
        Test(IDC_Y_TOP_MINUS, K::PushButton, "-"),
        Test(IDC_START_STOP, K::PictureButton, "启动测量"),
        Test(IDC_EXIT, K::PictureButton, "退出"),
        Test(IDC_TOP_PICTURE, K::Picture, "", false, 142),
        Test(IDC_UNUSED_PICTURE, K::Picture, "", true, 179),
        Test(IDC_LAMP_RED, K::Picture, "", false, 195),
        Test(IDC_LAMP_UNLIT, K::Picture, "", false, 193),
        Test(IDC_LAMP_GREEN, K::Picture, "", true, 198),
        Test(IDC_FATIGUE_PANEL, K::PushButton, "测试", true),
        Test(IDC_CAL_PANEL, K::PushButton, "校准", true),
        Test(IDC_FILE1, K::Edit, "", true),
        Test(IDC_FILE2, K::Edit, "", true),
        Test(IDC_FILE3, K::Edit, "", true),
        Test(IDC_FILE4, K::Edit, "", true),
        Test(IDC_FILE5, K::Edit, "", true),
        Test(IDC_FILE6, K::Edit, "", true),
        Test(IDC_FILE7, K::Edit, "", true),
        Test(IDC_STRIP_FIRST, K::PushButton, "|<", true),
        Test(IDC_STRIP_PREV, K::PushButton, "<<", true),
        Test(IDC_STRIP_NEXT, K::PushButton, ">>", true),
        Test(IDC_STRIP_LAST, K::PushButton, ">|", true),
        Test(IDC_STRIP_REMOVE, K::PushButton, "X", true),
        Test(IDC_COMP_STATUS, K::Edit),
        Test(IDC_UNUSED_SPIN, K::Spin),
    };
    t.insert(t.end(), std::begin(specs), std::end(specs));
}

// Nine controls in three sets of label, edit and unit. In pixels the line spans 860 (from 529
// units) to 894 (from 531 + 19 = 550 units), so it is 34 high. At 1280 x 1024 with 72 pixels of
// bars it fits and stays there; at 1280 x 800 the view is 678 high, so the layout moves its top to
// 678 - 34 = 644.
void AddCompensationLine(std::vector<ControlSpec>& t)
{
    const ControlSpec specs[] = {
        Comp(IDC_POWER1_COMP_LABEL, K::Label, "f1功率补偿：", 9, 533, 62, 8),
        Comp(IDC_POWER1_COMP, K::Edit, "", 81, 531, 40, 19),
        Comp(IDC_POWER1_COMP_UNIT, K::Label, "dB", 131, 532, 9, 8),
        Comp(IDC_POWER2_COMP_LABEL, K::Label, "f2功率补偿：", 167, 532, 46, 8),
        Comp(IDC_POWER2_COMP, K::Edit, "", 222, 529, 40, 19),
        Comp(IDC_POWER2_COMP_UNIT, K::Label, "dB", 269, 532, 8, 8),
        Comp(IDC_RX_LOSS_COMP_LABEL, K::Label, "接收线路损耗补偿：", 312, 532, 67, 8),
        Comp(IDC_RX_LOSS_COMP, K::Edit, "", 399, 534, 40, 14),
        Comp(IDC_RX_LOSS_COMP_UNIT, K::Label, "dB", 451, 534, 9, 8),
    };
    t.insert(t.end(), std::begin(specs), std::end(specs));
}

// Test panel of the factory mode: fatigue test, EEPROM byte access, service console. The
// panels share the curve's room (the curve is hidden while one is open, at 1280 x 800).
void AddFatigueConsoleEeprom(std::vector<ControlSpec>& t)
{
    // Fatigue and EEPROM stand one above the other up to x = 320, and the console takes 330 to
    // 960. The calibration groups below in this file use the same area, so the two sets cannot be
    // shown together. Both end at 960 x 385, which just fits the curve's 965 x 390 at 1280 x 800
    // without the file strip.
    const ControlSpec specs[] = {
        Factory(IDC_FATIGUE_GROUP, K::Group, "疲 劳 测 试 设 置", {5, 5, 320, 200}),
        Factory(IDC_FATIGUE_ON_LABEL, K::Label, "功 放 开 启 期 ：", {15, 30, 165, 52}),
        Factory(IDC_FATIGUE_ON, K::Edit, "", {170, 30, 250, 52}),
        Factory(IDC_FATIGUE_ON_UNIT, K::Label, "秒", {255, 30, 280, 52}),
        Factory(IDC_FATIGUE_OFF_LABEL, K::Label, "功 放 关 闭 期 ：", {15, 60, 165, 82}),
        Factory(IDC_FATIGUE_OFF, K::Edit, "", {170, 60, 250, 82}),
        Factory(IDC_FATIGUE_OFF_UNIT, K::Label, "秒", {255, 60, 280, 82}),
        Factory(IDC_FATIGUE_REPEAT_LABEL, K::Label, "重 复 次 数 ：", {15, 90, 165, 112}),
        Factory(IDC_FATIGUE_REPEAT, K::Edit, "", {170, 90, 250, 112}),
        Factory(IDC_FATIGUE_DONE_LABEL, K::Label, "完 成 次 数 ：", {15, 120, 165, 142}),
        Factory(IDC_FATIGUE_DONE, K::Edit, "", {170, 120, 250, 142}),
        Factory(IDC_FATIGUE_START, K::PushButton, "启 动 疲 劳 测 试", {60, 155, 265, 188}),

        Factory(IDC_EEPROM_GROUP, K::Group, "EEPROM Write", {5, 210, 320, 385}),
        Factory(IDC_EEPROM_PAGE_LABEL, K::Label, "Page:", {15, 235, 95, 257}),
        Factory(IDC_EEPROM_PAGE, K::Edit, "", {100, 235, 180, 257}),
        Factory(IDC_EEPROM_ADDR_LABEL, K::Label, "Address:", {15, 265, 95, 287}),
        Factory(IDC_EEPROM_ADDR, K::Edit, "", {100, 265, 180, 287}),
        Factory(IDC_EEPROM_VALUE_LABEL, K::Label, "Value:", {15, 295, 95, 317}),
        Factory(IDC_EEPROM_VALUE, K::Edit, "", {100, 295, 180, 317}),
        Factory(IDC_EEPROM_WRITE, K::PushButton, "Write", {20, 335, 150, 365}),
        Factory(IDC_EEPROM_READ, K::PushButton, "Read", {170, 335, 300, 365}),

        Factory(IDC_CONSOLE_LABEL, K::Label, "命令返回：", {330, 8, 460, 28}),
        Factory(IDC_CONSOLE_REPLY, K::ReadOnlyMultiLineEdit, "", {330, 30, 960, 330}),
        Factory(IDC_CONSOLE_CMD, K::Edit, "", {330, 340, 860, 365}),
        Factory(IDC_CONSOLE_SEND, K::PushButton, "发送", {870, 338, 960, 368}),
    };
    t.insert(t.end(), std::begin(specs), std::end(specs));
}

// The receive-loss table: one row of label, edit and "dB" per slot, in the file's order.
void AddRxLossTable(std::vector<ControlSpec>& t)
{
    // Rows are 20 high with 2 pixels between them. Thirteen rows end at 25 + 12 * 22 + 20 = 309,
    // above the create button at 320; a fourteenth would end at 331 and run into it.
    constexpr int kFirstRowTop = 25;
    constexpr int kRowPitch = 22;
    constexpr int kRowHeight = 20;
    // Goes in before the rows, so that they stack above the group's box.
    t.push_back(Factory(IDC_RX_LOSS_GROUP, K::Group, "Cable Loss For Rx", {5, 5, 235, 385}));
    for (int row = 0; row < kRxLossRowCount; ++row) {
        // The row's index in kRxLossRows alone gives its height on the panel, so reordering that
        // table reorders the display too.
        const RxLossRow& r = kRxLossRows[row];
        const int top = kFirstRowTop + row * kRowPitch;
        t.push_back(Factory(r.labelId, K::Label, r.label, {12, top, 110, top + kRowHeight}));
        t.push_back(Factory(r.editId, K::Edit, "", {112, top, 172, top + kRowHeight}));
        t.push_back(Factory(r.unitId, K::Label, "dB", {176, top, 196, top + kRowHeight}));
    }
    t.push_back(Factory(IDC_RX_LOSS_CREATE, K::PushButton, "Create Config File", {20, 320, 220, 350}));
}

// The group stands between the receive-loss table, which ends at 235, and the hardware group,
// which starts at 635. The f1 fields are on the left and the f2 fields on the right, with the
// level range below them. With the group's bottom at 270, the f1 and f2 boxes belong at 270 - 83 =
// 187; moving the bottom means moving their rectangles as well. The log fills the room below the
// group down to 385.
void AddPowerCalibration(std::vector<ControlSpec>& t)
{
    // The f1 and f2 boxes are moved by the calibration panel to b - 83 (b = this group's
    // bottom); their template place is where they are shown.
    const ControlSpec specs[] = {
        Factory(IDC_CAL_GROUP, K::Group, "功率校准", {240, 5, 630, 270}),
        Factory(IDC_CAL_F1_START_LABEL, K::Label, "Start:", {250, 25, 300, 45}),
        Factory(IDC_CAL_F1_START, K::Edit, "", {300, 25, 370, 45}),
        Factory(IDC_CAL_F1_DELTA_LABEL, K::Label, "Delta:", {250, 50, 300, 70}),
        Factory(IDC_CAL_F1_DELTA, K::Edit, "", {300, 50, 370, 70}),
        Factory(IDC_CAL_F1_STOP_LABEL, K::Label, "Stop:", {250, 75, 300, 95}),
        Factory(IDC_CAL_F1_STOP, K::Edit, "", {300, 75, 370, 95}),
        Factory(IDC_CAL_F2_START_LABEL, K::Label, "Start:", {435, 25, 485, 45}),
        Factory(IDC_CAL_F2_START, K::Edit, "", {485, 25, 555, 45}),
        Factory(IDC_CAL_F2_DELTA_LABEL, K::Label, "Delta:", {435, 50, 485, 70}),
        Factory(IDC_CAL_F2_DELTA, K::Edit, "", {485, 50, 555, 70}),
        Factory(IDC_CAL_F2_STOP_LABEL, K::Label, "Stop:", {435, 75, 485, 95}),
        Factory(IDC_CAL_F2_STOP, K::Edit, "", {485, 75, 555, 95}),
        Factory(IDC_CAL_LEVEL_START_LABEL, K::Label, "Level Start:", {250, 105, 340, 125}),
        Factory(IDC_CAL_LEVEL_START, K::Edit, "", {345, 105, 415, 125}),
        Factory(IDC_CAL_LEVEL_DELTA_LABEL, K::Label, "Level Delta:", {250, 130, 340, 150}),
        Factory(IDC_CAL_LEVEL_DELTA, K::Edit, "", {345, 130, 415, 150}),
        Factory(IDC_CAL_LEVEL_STOP_LABEL, K::Label, "Level Stop:", {250, 155, 340, 175}),
        Factory(IDC_CAL_LEVEL_STOP, K::Edit, "", {345, 155, 415, 175}),
        Factory(IDC_CAL_F1_CHECK, K::CheckBox, "f1", {296, 187, 336, 202}),
        Factory(IDC_CAL_F2_CHECK, K::CheckBox, "f2", {485, 187, 525, 202}),
        Factory(IDC_ATTENUATION_LABEL, K::Label, "Attenuation Cell: ", {435, 105, 555, 125}),
        Factory(IDC_ATTENUATION, K::Edit, "", {555, 105, 620, 125}),
        Factory(IDC_CAL_START, K::PushButton, "校准", {435, 135, 525, 165}),
        Factory(IDC_CAL_READ, K::PushButton, "读出", {530, 135, 620, 165}),
        Factory(IDC_HW_INIT_LOG, K::ReadOnlyMultiLineEdit, "", {240, 275, 630, 385}),
    };
    t.insert(t.end(), std::begin(specs), std::end(specs));
}

// The group has two columns: the band boxes from 640 to 710, and the type, switches, limits and
// delays from 724 to 955. The labelled edits are 20 high and follow every 22 pixels from 118 to
// 228, which leaves 252 to 280 for the button inside the group's bottom of 285.
void AddHardwareInitialisation(std::vector<ControlSpec>& t)
{
    const ControlSpec specs[] = {
        Factory(IDC_HW_INIT_GROUP, K::Group, "Hardware Initialization", {635, 5, 960, 285}),
        // The type's texts need the group's whole width: the combo stands under its label.
        Factory(IDC_EQUIPMENT_TYPE_LABEL, K::Label, "Equipment Type:", {724, 20, 955, 36}),
        Factory(IDC_EQUIPMENT_TYPE, K::DropCombo, "", {724, 37, 955, 59}),
        Factory(IDC_LEVEL_DETECTOR, K::CheckBox, "Level detector inserted", {724, 62, 910, 77}),
        Factory(IDC_SWITCH_MATRIX, K::CheckBox, "Switch matrix attached", {724, 79, 910, 94}),
        Factory(IDC_PA_ERROR_CHECK, K::CheckBox, "PA-Error-Check on", {724, 96, 910, 111}),
        Factory(IDC_LOWER_POWER_LIMIT_LABEL, K::Label, "Lower power limit (dBm):", {724, 118, 880, 138}),
        Factory(IDC_LOWER_POWER_LIMIT, K::Edit, "", {882, 118, 955, 138}),
        Factory(IDC_UPPER_POWER_LIMIT_LABEL, K::Label, "Upper power limit (dBm):", {724, 140, 880, 160}),
        Factory(IDC_UPPER_POWER_LIMIT, K::Edit, "", {882, 140, 955, 160}),
        Factory(IDC_SWEEP_DELAY_LABEL, K::Label, "Sweep delay:", {724, 162, 880, 182}),
        Factory(IDC_SWEEP_DELAY, K::Edit, "", {882, 162, 955, 182}),
        Factory(IDC_LEVEL_GAUGE_DELAY_LABEL, K::Label, "Level gauge mess-delay:", {724, 184, 880, 204}),
        Factory(IDC_LEVEL_GAUGE_DELAY, K::Edit, "", {882, 184, 955, 204}),
        Factory(IDC_DEV_SN_LABEL, K::Label, "SN:", {724, 206, 880, 226}),
        Factory(IDC_DEV_SN, K::Edit, "", {882, 206, 955, 226}),
        Factory(IDC_TONE_TIME_LABEL, K::Label, "2 Tone time (Sec.):", {724, 228, 880, 248}),
        Factory(IDC_TONE_TIME, K::Edit, "", {882, 228, 955, 248}),
        Factory(IDC_HW_INIT, K::PushButton, "Initialize", {724, 252, 955, 280}),
    };
    // The group is appended before the band boxes added below, so they stack above it.
    t.insert(t.end(), std::begin(specs), std::end(specs));

    // The band boxes stand in one column, one every 18 pixels (the calibration panel moves
    // them to the same places when it opens).
    struct BandBox {
        int id;
        const char* caption;
    };
    // The order here is the order on the form from top to bottom. The thirteenth box stands at 27
    // + 12 * 18 = 243 and ends at 258. One more would end at 276, still inside the group; a second
    // one would end at 294, past its bottom at 285.
    constexpr BandBox kBandBoxes[] = {
        {IDC_INIT_LTE, "LTE"},   {IDC_INIT_DIGDIV, "DIG-DIV"}, {IDC_INIT_AMPS, "AMPS"},
        {IDC_INIT_EGSM, "EGSM"}, {IDC_INIT_DCS, "DCS"},        {IDC_INIT_PCS, "PCS"},
        {IDC_INIT_TD_A, "TD-A"}, {IDC_INIT_TD_B, "TD-B"},      {IDC_INIT_TD_C, "TD-C"},
        {IDC_INIT_UMTS, "UMTS"}, {IDC_INIT_AWS, "AWS"},        {IDC_INIT_UMTS2, "UMTS2"},
        {IDC_INIT_WIMAX, "WiMax"},
    };
    constexpr int kBandBoxTop = 27;
    constexpr int kBandBoxPitch = 18;
    constexpr int kBandBoxHeight = 15;
    int top = kBandBoxTop;
    for (const BandBox& box : kBandBoxes) {
        t.push_back(Factory(box.id, K::CheckBox, box.caption, {640, top, 710, top + kBandBoxHeight}));
        top += kBandBoxPitch;
    }
}

// Fills the room under the hardware group, from 290 to 385. The three buttons share the width from
// 645 to 955 with gaps of 5, so widening one means narrowing another.
void AddReceiverCalibration(std::vector<ControlSpec>& t)
{
    const ControlSpec specs[] = {
        Factory(IDC_RX_CAL_GROUP, K::Group, "Receiver Calibration", {635, 290, 960, 385}),
        Factory(IDC_ADC_CAL_F1_LABEL, K::Label, "f1:", {645, 308, 665, 328}),
        Factory(IDC_ADC_CAL_F1, K::Edit, "", {668, 308, 738, 328}),
        Factory(IDC_ADC_CAL_F2_LABEL, K::Label, "f2:", {748, 308, 768, 328}),
        Factory(IDC_ADC_CAL_F2, K::Edit, "", {771, 308, 841, 328}),
        Factory(IDC_CAL_GEN_TEXT, K::Label, "Set        in signal generator.", {645, 332, 955, 350}),
        // The write button takes the room its text needs; the two level buttons give it up.
        Factory(IDC_GET_VOLT50, K::PushButton, "-50dBm", {645, 355, 725, 380}),
        Factory(IDC_GET_VOLT80, K::PushButton, "-80dBm", {730, 355, 810, 380}),
        Factory(IDC_WRITE_ADC_CAL, K::PushButton, "Write to EEPROM", {815, 355, 955, 380}),
    };
    t.insert(t.end(), std::begin(specs), std::end(specs));
}

// The order of the calls is the order of the table, and each function puts a group ahead of the
// controls that stand on it. Ids should be unique across all parts, because FindControlSpec stops
// at the first match.
std::vector<ControlSpec> BuildTemplate()
{
    std::vector<ControlSpec> t;
    AddTestPanel(t);
    AddCompensationLine(t);
    AddFatigueConsoleEeprom(t);
    AddRxLossTable(t);
    AddPowerCalibration(t);
    AddHardwareInitialisation(t);
    AddReceiverCalibration(t);
    return t;
}

// Rounded like the Windows mapping of dialog units: x in quarters, y in eighths of a base unit.
int HorizontalPixels(int units) { return (units * kBaseUnitX + 2) / 4; }
// Adding half the divisor before the integer division rounds to the nearest pixel, with halves
// going up: 532 units are 864.5 pixels and give 865. This holds for values from zero up, since the
// division cuts towards zero.
int VerticalPixels(int units) { return (units * kBaseUnitY + 4) / 8; }

}  // namespace

// Converts the far edges, not the width and height, so that controls that touch in dialog units
// also touch in pixels. The first "dB" label, left 131 and width 9, gets 197 to 210; converting
// its width alone would give 14 and end it at 211.
WinRect DialogUnitsToPixels(int left, int top, int width, int height)
{
    return {HorizontalPixels(left), VerticalPixels(top), HorizontalPixels(left + width),
            VerticalPixels(top + height)};
}

// Built at the first call and unchanged afterwards, so references and pointers into it stay valid
// while the program runs. CompensationLine in FormLayout.cpp relies on this when it keeps its own
// copy of part of the table.
const std::vector<ControlSpec>& FormTemplate()
{
    static const std::vector<ControlSpec> kTemplate = BuildTemplate();
    return kTemplate;
}

// Searches from the front and returns a pointer into the shared table, which the caller must not
// delete. An id that is not in the table gives nullptr, so check the result before using it.
const ControlSpec* FindControlSpec(int id)
{
    const std::vector<ControlSpec>& t = FormTemplate();
    const auto found = std::find_if(t.begin(), t.end(), [id](const ControlSpec& s) { return s.id == id; });
    return found == t.end() ? nullptr : &*found;
}

// The list is built once and returned by reference; its entries are string literals, so the
// pointers stay valid while the program runs.
const std::vector<const char*>& PortListItems()
{
    static const std::vector<const char*> kItems = {"COM1", "COM2"};
    return kItems;
}

// Six entries for ten names: a text with names in brackets is still a single entry, so an entry's
// index does not count names. The texts are the reason the combo takes the whole width from 724 to
// 955.
const std::vector<const char*>& EquipmentTypeItems()
{
    static const std::vector<const char*> kItems = {
        "QX-1200 (QX-1400)", "QX-1300", "QX-1500", "QX-1600", "QX-1900 (QX-1800, QX-1700)",
        "QX-2100 (QX-2000)",
    };
    return kItems;
}
