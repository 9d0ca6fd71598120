// The two factory panels of the form view: the test panel (button 1154) and the calibration
// panel (button 1155). Their state is the buttons' captions, which the layout routine, the
// factory-mode exit and the fatigue timers read as well.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <array>
#include <iterator>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/FactorySequence.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/PanelTexts.h"
#include "factory/FactoryView.h"
#include "link/LinkView.h"
#include "measure/CKesmarFormView.h"
#include "measure/RxLossTable.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr int kPanelLayoutCode = 5;  // 1280 x 800 while a panel is shown
constexpr float kToneTimeAbove = 3.49f;  // firmware that knows the two-tone time
constexpr int kWideDeltaMhz = 2;         // calibration step of the QX-1300 and QX-1600
constexpr int kNarrowDeltaMhz = 1;

// The layout code the operator had before the first panel opened; -1 while no panel is shown.
int g_nLayoutBeforePanel = -1;
// Set while one panel closes the other on its way open: that close leaves the layout, the
// layout timer and the settings check to the panel that opens.
bool g_bSwitchingPanels = false;

constexpr int kTestPanel[] = {
    IDC_FATIGUE_GROUP, IDC_FATIGUE_ON_LABEL, IDC_FATIGUE_OFF_LABEL, IDC_FATIGUE_REPEAT_LABEL,
    IDC_FATIGUE_DONE_LABEL, IDC_FATIGUE_ON_UNIT, IDC_FATIGUE_OFF_UNIT, IDC_FATIGUE_ON,
    IDC_FATIGUE_OFF, IDC_FATIGUE_REPEAT, IDC_FATIGUE_DONE, IDC_FATIGUE_START,
    IDC_CONSOLE_LABEL, IDC_CONSOLE_REPLY, IDC_CONSOLE_CMD, IDC_CONSOLE_SEND,
    IDC_EEPROM_GROUP, IDC_EEPROM_PAGE_LABEL, IDC_EEPROM_ADDR_LABEL, IDC_EEPROM_VALUE_LABEL,
    IDC_EEPROM_PAGE, IDC_EEPROM_ADDR, IDC_EEPROM_VALUE, IDC_EEPROM_WRITE, IDC_EEPROM_READ,
};

constexpr auto BuildCalibrationPanel()
{
    constexpr int kFixed[] = {
        IDC_RX_LOSS_GROUP, IDC_RX_LOSS_CREATE,
        IDC_CAL_GROUP, IDC_CAL_F1_START_LABEL, IDC_CAL_F1_DELTA_LABEL, IDC_CAL_F1_STOP_LABEL,
        IDC_CAL_F2_START_LABEL, IDC_CAL_F2_DELTA_LABEL, IDC_CAL_F2_STOP_LABEL,
        IDC_CAL_LEVEL_START_LABEL, IDC_CAL_LEVEL_DELTA_LABEL, IDC_CAL_LEVEL_STOP_LABEL,
        IDC_CAL_F1_START, IDC_CAL_F1_DELTA, IDC_CAL_F1_STOP, IDC_CAL_F2_START, IDC_CAL_F2_DELTA,
        IDC_CAL_F2_STOP, IDC_CAL_LEVEL_START, IDC_CAL_LEVEL_DELTA, IDC_CAL_LEVEL_STOP,
        IDC_CAL_F1_CHECK, IDC_CAL_F2_CHECK, IDC_ATTENUATION_LABEL, IDC_ATTENUATION,
        IDC_CAL_START, IDC_CAL_READ, IDC_HW_INIT_LOG,
        IDC_HW_INIT_GROUP, IDC_EQUIPMENT_TYPE_LABEL, IDC_EQUIPMENT_TYPE, IDC_LEVEL_DETECTOR,
        IDC_SWITCH_MATRIX, IDC_PA_ERROR_CHECK, IDC_LOWER_POWER_LIMIT_LABEL, IDC_LOWER_POWER_LIMIT,
        IDC_UPPER_POWER_LIMIT_LABEL, IDC_UPPER_POWER_LIMIT, IDC_SWEEP_DELAY_LABEL, IDC_SWEEP_DELAY,
        IDC_LEVEL_GAUGE_DELAY_LABEL, IDC_LEVEL_GAUGE_DELAY, IDC_DEV_SN_LABEL, IDC_DEV_SN,
        IDC_INIT_LTE, IDC_INIT_DIGDIV, IDC_INIT_AMPS, IDC_INIT_EGSM, IDC_INIT_DCS, IDC_INIT_PCS,
        IDC_INIT_TD_A, IDC_INIT_TD_B, IDC_INIT_TD_C, IDC_INIT_UMTS, IDC_INIT_AWS, IDC_INIT_UMTS2,
        IDC_INIT_WIMAX, IDC_HW_INIT,
        IDC_RX_CAL_GROUP, IDC_ADC_CAL_F1_LABEL, IDC_ADC_CAL_F2_LABEL, IDC_ADC_CAL_F1,
        IDC_ADC_CAL_F2, IDC_CAL_GEN_TEXT, IDC_GET_VOLT50, IDC_GET_VOLT80, IDC_WRITE_ADC_CAL,
    };
    std::array<int, std::size(kFixed) + 3 * kRxLossRowCount> ids{};
    std::size_t n = 0;
    for (int id : kFixed)
        ids[n++] = id;
    for (const RxLossRow& row : kRxLossRows) {
        ids[n++] = row.labelId;
        ids[n++] = row.editId;
        ids[n++] = row.unitId;
    }
    return ids;
}
constexpr auto kCalibrationPanel = BuildCalibrationPanel();

constexpr int kToneTimeIds[] = {IDC_TONE_TIME_LABEL, IDC_TONE_TIME};

// The y-range reset "R" goes with the other y-axis buttons: it stands in the panels' area.
constexpr int kMainControls[] = {IDC_GRAPH, IDC_START_STOP, IDC_Y_BOTTOM_PLUS, IDC_Y_BOTTOM_MINUS,
                                 IDC_Y_TOP_PLUS, IDC_Y_TOP_MINUS, IDC_Y_RESET};

// The check boxes the calibration panel moves: shown places, and the zero-size places of a
// closed panel. The f1/f2 boxes stand 83 pixels above the bottom of the power group.
struct MovedControl {
    int id;
    QRect open;       // left, top, width, height
    QPoint collapsed;
    bool belowGroup;  // open.top() is relative to the power group's bottom
};
const MovedControl kMovedControls[] = {
    {IDC_LEVEL_DETECTOR, QRect(724, 62, 186, 15), QPoint(750, 85), false},
    {IDC_SWITCH_MATRIX, QRect(724, 79, 186, 15), QPoint(750, 112), false},
    {IDC_PA_ERROR_CHECK, QRect(724, 96, 186, 15), QPoint(750, 112), false},
    {IDC_INIT_LTE, QRect(640, 27, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_DIGDIV, QRect(640, 45, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_AMPS, QRect(640, 63, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_EGSM, QRect(640, 81, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_DCS, QRect(640, 99, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_PCS, QRect(640, 117, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_TD_A, QRect(640, 135, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_TD_B, QRect(640, 153, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_TD_C, QRect(640, 171, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_UMTS, QRect(640, 189, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_AWS, QRect(640, 207, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_UMTS2, QRect(640, 225, 70, 15), QPoint(640, 255), false},
    {IDC_INIT_WIMAX, QRect(640, 243, 70, 15), QPoint(640, 255), false},
    {IDC_CAL_F1_CHECK, QRect(296, -83, 40, 15), QPoint(640, 255), true},
    {IDC_CAL_F2_CHECK, QRect(485, -83, 40, 15), QPoint(640, 255), true},
};

// The calibration ranges a band gives the panel while its start frequency is still unset.
// v (the hardware variant bit) widens the f1 and f2 sweeps of six bands to the whole range.
struct CalibrationRange {
    const char* band;
    int f1Start, f1Stop, f1StopPerV, f2Start, f2StartPerV, f2Stop;
    const char* rxCalF1;
    const char* rxCalF2;
    int rxLow, rxHigh, txLow, txHigh;
};
constexpr CalibrationRange kCalibrationRanges[] = {
    {"AMPS", 869, 880, 14, 885, -16, 894, "869", "894", 869, 894, 824, 849},
    {"DIG-DIV", 790, 822, 0, 790, 0, 822, "797", "822", 790, 822, 832, 862},
    {"DCS", 1805, 1840, 40, 1855, -50, 1880, "1811", "1875", 1805, 1880, 1710, 1785},
    {"WiMax", 3510, 3544, 50, 3560, -50, 3594, "3520", "3593", 3510, 3594, 3410, 3484},
    {"UMTS2", 2620, 2695, 0, 2620, 0, 2695, "2629", "2695", 2620, 2695, 2545, 2580},
    {"EGSM", 925, 939, 21, 946, -21, 960, "929", "960", 925, 960, 880, 915},
    {"PCS", 1930, 1950, 40, 1972, -42, 1990, "1935", "1990", 1930, 1990, 1850, 1910},
    {"AWS", 1930, 2155, 0, 1930, 0, 2155, "1962", "2110", 1930, 2155, 1710, 1920},
    {"LTE", 745, 793, 0, 745, 0, 793, "753", "792", 745, 793, 698, 730},
    {"UMTS", 2110, 2130, 40, 2150, -40, 2170, "2110", "2170", 2110, 2170, 1920, 2060},
    {"TD-SCDMA-A", 2020, 2020, 0, 2025, 0, 2025, "2020", "2025", 2020, 2025, 2015, 2015},
    {"TD-SCDMA-F", 1900, 1920, 0, 1900, 0, 1920, "1902", "1920", 1900, 1920, 1880, 1890},
    {"TD-SCDMA-E", 2350, 2400, 0, 2350, 0, 2400, "2360", "2400", 2350, 2400, 2300, 2340},
};

void FillCalibrationRanges(CKesmarFormView& view)
{
    const bool wide = view.m_devType == QLatin1String("QX-1300") || view.m_devType == QLatin1String("QX-1600");
    view.m_calF1Delta = view.m_calF2Delta = wide ? kWideDeltaMhz : kNarrowDeltaMhz;
    for (const CalibrationRange& r : kCalibrationRanges) {
        if (view.m_Band_sel != QLatin1String(r.band))
            continue;
        const int v = g_hwVariant;
        view.m_calF1Start = r.f1Start;
        view.m_calF1Stop = r.f1Stop + r.f1StopPerV * v;
        view.m_calF2Start = r.f2Start + r.f2StartPerV * v;
        view.m_calF2Stop = r.f2Stop;
        view.m_adcCalF1Text = QString::fromLatin1(r.rxCalF1);
        view.m_adcCalF2Text = QString::fromLatin1(r.rxCalF2);
        g_nCarrierBandLow = r.rxLow;
        g_nCarrierBandHigh = r.rxHigh;
        g_nImBandLow = r.txLow;
        g_nImBandHigh = r.txHigh;
        return;
    }
}

void MoveCheckBoxes(CKesmarFormView& view, bool open)
{
    const QWidget* group = view.Control(IDC_CAL_GROUP);
    const int groupBottom = group ? group->geometry().bottom() + 1 : 0;
    for (const MovedControl& m : kMovedControls) {
        QWidget* control = view.Control(m.id);
        if (!control)
            continue;
        if (open) {
            QRect place = m.open;
            if (m.belowGroup)
                place.moveTop(groupBottom + m.open.top());
            control->setGeometry(place);
        } else {
            control->setGeometry(QRect(m.collapsed, QSize(0, 0)));
        }
        control->update();
    }
}

void StopSettingsCheck(CKesmarFormView& view)
{
    TagSettingcheck = 0;
    view.Timers().KillTimer(TimerId::SettingCheck);
}

// The panel's controls lie at fixed places: while it is shown the window is no smaller than
// its layout made it, so that none of them (the close button least) goes out of reach.
void HoldWindowSize(CKesmarFormView& view, bool hold)
{
    QWidget* window = view.window();
    if (window != &view)
        window->setMinimumSize(hold ? window->size() : QSize(0, 0));
}

// Both panels open the same way: settings check off, the operator's layout kept, 1280 x 800.
void BeginOpening(CKesmarFormView& view)
{
    StopSettingsCheck(view);
    if (g_nLayoutBeforePanel < 0)
        g_nLayoutBeforePanel = g_nLayout;
    g_nLayout = kPanelLayoutCode;
    g_bTrackCustomSize = 0;
    view.LayoutControls();
    g_nLayout = kPanelLayoutCode;
    HoldWindowSize(view, true);
}

// The other panel closes on the way: nothing of the no-panel state comes back meanwhile.
template <typename Close>
void CloseOther(CKesmarFormView& view, Close close)
{
    g_bSwitchingPanels = true;
    close();
    g_bSwitchingPanels = false;
    StopSettingsCheck(view);
}

void EndOpening(CKesmarFormView& view)
{
    view.Timers().KillTimer(TimerId::LayoutTimer);
    FactoryView::ShowControls(view, FactoryView::MainControlIds(), false);
}

// The last panel closed: the layout timer, the operator's layout code and the settings check
// come back.
void EndClosing(CKesmarFormView& view)
{
    FactoryView::ShowControls(view, FactoryView::MainControlIds(), true);
    if (g_bSwitchingPanels)
        return;
    HoldWindowSize(view, false);
    view.Timers().SetTimer(TimerId::LayoutTimer, kLayoutTimerPeriodMs);
    if (g_nLayoutBeforePanel >= 0) {
        g_nLayout = g_nLayoutBeforePanel;
        g_nLayoutBeforePanel = -1;
        view.LayoutControls();  // stores the code again in Resolution.ccz
    }
    TagSettingcheck = 0;
    view.ArmSettingCheck();
}

void Repaint(CKesmarFormView& view)
{
    view.update();
    view.UpdateGeneratorFreqText();
}

}  // namespace

namespace FactoryView {

// A tone switched on by a command typed into the console goes off with the test panel and with
// factory mode: the sender knows which tones the analyzer was last told to switch on.
void SwitchOffTonesOnWire()
{
    if (g_byTonesOnWire & kToneTwoTone)
        PushCommand("#M2T0");
    if (g_byTonesOnWire & kToneA)
        PushCommand("#SPA0");
    if (g_byTonesOnWire & kToneB)
        PushCommand("#SPB0");
}

bool CaptionIs(const CKesmarFormView& view, int id, const char* text)
{
    return view.ControlCaption(id) == QString::fromUtf8(text);
}
bool TestPanelShown(const CKesmarFormView& view) { return !CaptionIs(view, IDC_FATIGUE_PANEL, kTestClosed); }
bool CalibrationPanelShown(const CKesmarFormView& view) { return !CaptionIs(view, IDC_CAL_PANEL, kCalClosed); }
bool PowerCalibrationRunning(const CKesmarFormView& view) { return !CaptionIs(view, IDC_CAL_START, kCalIdle); }
bool MeasurementShown(const CKesmarFormView& view) { return CaptionIs(view, IDC_START_STOP, kRunning); }
bool MeasurementIdle(CKesmarFormView& view)
{
    return !view.RunShown() && !view.Timers().IsRunning(TimerId::WaitQueueTimer);
}

bool RefusedWhileBusy(CKesmarFormView& view)
{
    if (FactorySequenceActive()) {
        AfxMessageBox(QString::fromUtf8(FactorySequenceRefusal()));
        return true;
    }
    if (!MeasurementIdle(view)) {
        AfxMessageBox(QString::fromUtf8(kStopFirstText));
        return true;
    }
    return LinkView::RefuseUntilDialogueEnds(view);
}

void SetCaption(CKesmarFormView& view, int id, const char* text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(view.Control(id)))
        button->setText(QString::fromUtf8(text));
}

void ShowControls(CKesmarFormView& view, std::span<const int> ids, bool show)
{
    for (int id : ids) {
        if (QWidget* control = view.Control(id))
            control->setVisible(show);
    }
}

std::span<const int> TestPanelIds() { return kTestPanel; }
std::span<const int> CalibrationPanelIds() { return kCalibrationPanel; }
std::span<const int> MainControlIds() { return kMainControls; }

}  // namespace FactoryView

// A hardware initialisation cannot be cancelled: its panel stays until it ends.
bool RefusedDuringInit()
{
    if (ActiveFactorySequence() != FactorySequence::HardwareInit)
        return false;
    AfxMessageBox(QString::fromUtf8(FactorySequenceRefusal()));
    return true;
}

void CKesmarFormView::OnFatigue()
{
    using namespace FactoryView;
    if (RefusedDuringInit())
        return;
    g_bHwInitRunning = 0;
    if (MeasurementShown(*this) || PowerCalibrationRunning(*this)) {
        AfxMessageBox(QString::fromUtf8(kStopFirstText));
        return;
    }
    if (!TestPanelShown(*this)) {
        BeginOpening(*this);
        if (CalibrationPanelShown(*this))
            CloseOther(*this, [this] { OnCalibration(); });
        EndOpening(*this);
        SetCaption(*this, IDC_FATIGUE_PANEL, kTestOpen);
        ShowControls(*this, TestPanelIds(), true);
    } else {
        g_bShowRawReply = 0;
        SetCaption(*this, IDC_FATIGUE_PANEL, kTestClosed);
        StopFatigueTest();
        SwitchOffTonesOnWire();
        ShowControls(*this, TestPanelIds(), false);
        EndClosing(*this);
    }
    Repaint(*this);
}

void CKesmarFormView::OnCalibration()
{
    using namespace FactoryView;
    if (RefusedDuringInit())
        return;
    g_bHwInitRunning = 0;
    if (MeasurementShown(*this)) {
        AfxMessageBox(QString::fromUtf8(kStopFirstText));
        return;
    }
    if (!CalibrationPanelShown(*this)) {
        BeginOpening(*this);
        MoveCheckBoxes(*this, true);
        if (m_calF1Start < 1)
            FillCalibrationRanges(*this);
        m_devSN = DeviceSN;
        UpdateData(false);
        if (TestPanelShown(*this))
            CloseOther(*this, [this] { OnFatigue(); });
        EndOpening(*this);
        SetCaption(*this, IDC_CAL_PANEL, kCalOpen);
        ShowControls(*this, CalibrationPanelIds(), true);
        ShowControls(*this, kToneTimeIds, FirmVersion > kToneTimeAbove);
    } else {
        MoveCheckBoxes(*this, false);
        if (PowerCalibrationRunning(*this))
            StopPowerCalibrationOnClose();
        SetCaption(*this, IDC_CAL_PANEL, kCalClosed);
        ShowControls(*this, CalibrationPanelIds(), false);
        ShowControls(*this, kToneTimeIds, false);
        EndClosing(*this);
    }
    Repaint(*this);
}

bool CKesmarFormView::EndFactoryTools()
{
    using namespace FactoryView;
    if (RefusedDuringInit())
        return false;
    StopFatigueTest();
    if (RunShown())
        StopMeas();  // a read-back's stop gives the operator's settings back
    if (Timers().IsRunning(TimerId::WaitQueueTimer) || g_bStartAfterConnect) {
        g_bStartAfterConnect = 0;
        Timers().KillTimer(TimerId::WaitQueueTimer);
    }
    if (TestPanelShown(*this))
        OnFatigue();
    if (CalibrationPanelShown(*this))
        OnCalibration();  // a power calibration stops; its queued writes still go out
    CalReadBackEnded();
    if (TagCalf1f2)
        ClearCalibrationCurve();
    TagCalf1f2 = 0;
    if (CommSendPoint == 0)
        SwitchOffTonesOnWire();  // what the closed panels did not switch off already
    return true;
}

void CKesmarFormView::ConnectFactoryHandlers()
{
    auto click = [this](int id, auto handler) {
        if (auto* button = qobject_cast<QAbstractButton*>(Control(id)))
            connect(button, &QAbstractButton::clicked, this, handler);
    };
    click(IDC_FATIGUE_PANEL, [this] { OnFatigue(); });
    click(IDC_CAL_PANEL, [this] { OnCalibration(); });
    click(IDC_FATIGUE_START, [this] { OnFatigueStartStop(); });
    click(IDC_CONSOLE_SEND, [this] { OnConsoleSend(); });
    click(IDC_EEPROM_WRITE, [this] { OnEepromWrite(); });
    click(IDC_EEPROM_READ, [this] { OnEepromRead(); });
    click(IDC_RX_LOSS_CREATE, [this] { OnCreateRxLossConfig(); });
    click(IDC_CAL_START, [this] { OnCal(); });
    click(IDC_CAL_READ, [this] { OnCalRead(); });
    click(IDC_CAL_F1_CHECK, [this] { UpdateData(true); });
    click(IDC_CAL_F2_CHECK, [this] { UpdateData(true); });
    click(IDC_GET_VOLT50, [this] { OnGetVolt(true); });
    click(IDC_GET_VOLT80, [this] { OnGetVolt(false); });
    click(IDC_WRITE_ADC_CAL, [this] { OnWriteAdcCal(); });
    click(IDC_HW_INIT, [this] { OnHardwareInitialize(); });
    if (auto* combo = qobject_cast<QComboBox*>(Control(IDC_EQUIPMENT_TYPE)))
        connect(combo, &QComboBox::activated, this, [this] { OnSelchangeEquipmentType(); });
    constexpr int kBandBoxes[] = {IDC_INIT_LTE,  IDC_INIT_PCS,    IDC_INIT_TD_B, IDC_INIT_UMTS, IDC_INIT_UMTS2,
                                  IDC_INIT_WIMAX, IDC_INIT_EGSM,  IDC_INIT_DIGDIV, IDC_INIT_DCS, IDC_INIT_AMPS,
                                  IDC_INIT_AWS,  IDC_INIT_TD_A,   IDC_INIT_TD_C};
    for (int band = 0; band < int(std::size(kBandBoxes)); ++band)
        click(kBandBoxes[band], [this, band] { OnCheckInitBand(band); });
    for (int id : {IDC_ADC_CAL_F1, IDC_ADC_CAL_F2}) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
            connect(edit, &QLineEdit::textEdited, this, [this] { OnUpdateCalGenF1(); });
    }
}
