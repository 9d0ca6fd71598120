// Data exchange between the view's members and the controls of the template.
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

#include "common/Compensation.h"
#include "common/DeviceCommandQueue.h"
#include "common/FrameSeam.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PanelTexts.h"
#include "common/PendingSetup.h"
#include "common/SettingBounds.h"
#include "link/LinkView.h"
#include "measure/CKesmarFormView.h"
#include "measure/BandPlan.h"
#include "measure/TonePowerCommands.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "platform/Translate.h"

namespace {

constexpr int kDutSerialChars = 32;
constexpr int kDevSnChars = 11;

}  // namespace

namespace {

constexpr int kCompensationBoxes[] = {IDC_POWER1_COMP, IDC_POWER2_COMP};
// The panel boxes whose entry is taken when the box is left or Return is pressed; the other
// boxes' entries are taken by the button that uses them.
constexpr int kTakenOnLeaving[] = {IDC_POWER1_COMP, IDC_POWER2_COMP, IDC_RX_LOSS_COMP};

QString BoxText(QWidget* box)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    return edit ? edit->text() : QString();
}

void ForgetEntry(QWidget* box)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setModified(false);
}

}  // namespace

// A box the operator has typed into keeps the entry through every showing of the members
// until the entry is taken: by its button's exchange, or on leaving the box.
bool CKesmarFormView::UpdateData(bool saveAndValidate)
{
    m_typedCompensation.reset();
    const bool taken = ::UpdateData([this](int id) { return Control(id); }, saveAndValidate,
                                    [this](DataExchange& dx) {
                                        dx.HoldWhere([this](int id) { return PanelEntryTyped(id); });
                                        DoDataExchange(dx);
                                    });
    if (saveAndValidate && taken)
        ForgetPanelEntries();  // what the boxes hold has been read: taken or refused below
    if (m_typedCompensation) {
        const auto [c1, c2] = *m_typedCompensation;
        m_typedCompensation.reset();
        ApplyPanelCompensation(c1, c2);
    }
    return taken;
}

bool CKesmarFormView::PanelEntryTyped(int id) const
{
    auto* edit = qobject_cast<QLineEdit*>(Control(id));
    return edit && edit->isModified();
}

void CKesmarFormView::ForgetPanelEntries()
{
    for (const auto& [id, control] : m_controls)
        ForgetEntry(control);
}

void CKesmarFormView::ConnectPanelEntries()
{
    for (int id : kTakenOnLeaving) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
            connect(edit, &QLineEdit::editingFinished, this, [this] { TakePanelEntries(); });
    }
}

bool CKesmarFormView::TakePanelEntries()
{
    if (!TakeCompensationEntries())
        return false;
    // A limit typed into the alarm field and not yet checked is the one the operator sees.
    return !PanelEntryTyped(IDC_ALARM_LEVEL) || TakeAlarmEntry();
}

bool CKesmarFormView::TakeCompensationEntries()
{
    const bool lossTyped = PanelEntryTyped(IDC_RX_LOSS_COMP);
    const bool compensationTyped = PanelEntryTyped(IDC_POWER1_COMP) || PanelEntryTyped(IDC_POWER2_COMP);
    if (!lossTyped && !compensationTyped)
        return true;
    // A refusal's message box takes the focus from the box: that is no second entry.
    ReentryGuard guard(m_inPanelEntry);
    if (!guard)
        return false;
    if (lossTyped) {
        ForgetEntry(Control(IDC_RX_LOSS_COMP));
        ApplyPanelRxLoss(BoxText(Control(IDC_RX_LOSS_COMP)));
    }
    const QString c1 = BoxText(Control(IDC_POWER1_COMP));
    const QString c2 = BoxText(Control(IDC_POWER2_COMP));
    if (!compensationTyped || (c1 == m_power1_compensation && c2 == m_power2_compensation)) {
        ShowPanelCompensation();
        return true;
    }
    ForgetEntry(Control(IDC_POWER1_COMP));
    ForgetEntry(Control(IDC_POWER2_COMP));
    return ApplyPanelCompensation(c1, c2);
}

// The boxes show the compensation in force; what is typed into them is taken by the check
// of the compensation dialog, whose value they are.
void CKesmarFormView::TakePanelCompensation(DataExchange& dx)
{
    if (!dx.Saving()) {
        dx.Text(IDC_POWER1_COMP, m_power1_compensation);
        dx.Text(IDC_POWER2_COMP, m_power2_compensation);
        return;
    }
    QString c1 = m_power1_compensation;
    QString c2 = m_power2_compensation;
    dx.Text(IDC_POWER1_COMP, c1);
    dx.Text(IDC_POWER2_COMP, c2);
    if (c1 != m_power1_compensation || c2 != m_power2_compensation)
        m_typedCompensation.emplace(c1, c2);
}

void CKesmarFormView::ShowPanelCompensation()
{
    const std::pair<int, const QString*> boxes[] = {
        {IDC_POWER1_COMP, &m_power1_compensation}, {IDC_POWER2_COMP, &m_power2_compensation},
        {IDC_RX_LOSS_COMP, &m_rxLossCompText}, {IDC_COMP_STATUS, &m_compStatus}};
    for (const auto& [id, text] : boxes) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(id)); edit && edit->text() != *text) {
            const QSignalBlocker quiet(edit);
            edit->setText(*text);
        }
    }
    for (int id : kCompensationBoxes)
        ForgetEntry(Control(id));
}

// A new compensation goes to the analyzer at once, by the rule of every power command, so the
// analyzer always has what the boxes show. Refused (while a run shows, not a number, below
// 0 dB, above 46.0 dBm with the power): the boxes show the compensation in force again.
bool CKesmarFormView::ApplyPanelCompensation(const QString& c1, const QString& c2)
{
    QString refusal;
    if (RunShown()) {
        refusal = QString::fromUtf8(kStopFirstText);
    } else if (LinkView::DialogueStatusAwaited(*this)) {
        refusal = QString::fromUtf8(kInitialisingText);  // the powers would be dropped with the queue
    } else {
        const CompCheck check = CheckPowerCompensation(c1, c2, strpow1, strpow2);
        refusal = CompCheckMessage(check, [](const char* text) { return Tr(text); }, NumberPrompt());
    }
    if (!refusal.isEmpty()) {
        ShowPanelCompensation();
        AfxMessageBox(refusal);
        return false;
    }
    const QString before1 = m_power1_compensation;
    const QString before2 = m_power2_compensation;
    TakeCompensation(c1, c2);
    FrameSeam* frame = Frame();
    if (!frame || !FindBandSetup(frame->Choice().m_bandIndex))
        return true;  // no band set up: the band's set-up sends the powers with it
    const std::optional<TonePowerCommands> powers = ViewTonePowerCommands(*this);
    if (!powers)
        return true;
    // Each tone's compensation stays in force only when the analyzer takes its power command;
    // refused or unanswered, the boxes show the one it still has.
    const auto pending = [this](int tone, const QByteArray& command, const QString& typed, const QString& before) {
        PendingSetupValue value;
        value.command = command;
        value.slot = QStringLiteral("compensation/%1").arg(tone);
        value.shown = QStringLiteral("f%1 +%2 dB (%3)").arg(tone).arg(typed, QString::fromLatin1(command));
        value.putBack = [view = QPointer<CKesmarFormView>(this), tone, before] {
            if (view)
                view->TakeCompensation(tone == 1 ? before : view->m_power1_compensation,
                                       tone == 2 ? before : view->m_power2_compensation);
        };
        PushSetupCommand(std::move(value));
    };
    pending(1, powers->toneA, c1, before1);
    pending(2, powers->toneB, c2, before2);
    return true;
}

// The loss box sets the loss every later run's readings carry, by the loss dialog's rule;
// refused (while a run shows, not a number, out of range), the box shows the loss in force.
bool CKesmarFormView::ApplyPanelRxLoss(const QString& typed)
{
    float loss = 0.0f;
    QString refusal;
    if (RunShown()) {
        refusal = QString::fromUtf8(kStopFirstText);
    } else {
        switch (CheckRxLoss(typed, loss)) {
        case RxLossCheck::Accepted:
            break;
        case RxLossCheck::NotNumber:
            refusal = NumberPrompt();
            break;
        case RxLossCheck::BelowZero:
            refusal = Tr(kRxLossBelowZero);
            break;
        case RxLossCheck::AboveMax:
            refusal = NumberRangePrompt(FloatFieldText(0.0), FloatFieldText(kMaxLossDb));
            break;
        }
    }
    if (refusal.isEmpty()) {
        g_PathLoss2 = loss;
        m_rxLossCompText = g_strRxLossText = typed;
        FormatCompensationText();
    }
    ShowPanelCompensation();
    if (!refusal.isEmpty())
        AfxMessageBox(refusal);
    return refusal.isEmpty();
}

// The compensations in force, as the boxes show them.
void CKesmarFormView::TakeCompensation(const QString& c1, const QString& c2)
{
    m_power1_compensation = g_strPowerCompText2 = c1;
    m_power2_compensation = g_strPowerCompText1 = c2;
    FormatCompensationText();
    ShowPanelCompensation();
}

// The order is the template's: saving stops at the first failing field, and the fields before
// it keep what they took.
void CKesmarFormView::DoDataExchange(DataExchange& dx)
{
    auto rxLoss = [&](int id, RxLossSlot slot) { dx.Float(id, m_rxLoss[slot], kRxLossMinDb, kRxLossMaxDb); };

    TakePanelCompensation(dx);
    dx.Text(IDC_RX_LOSS_COMP, m_rxLossCompText);
    // 1023, 1000, 1080, 1008 and 1001 are bound as controls: the members are the widgets.
    dx.Text(IDC_MODEL_DESC, m_revdatastr_name);
    dx.Text(IDC_RESULT, m_resultText);
    dx.Text(IDC_BAND, m_Band_sel);
    dx.Text(IDC_IM_ORDER, m_imText);
    dx.Text(IDC_MODE, m_modeText);
    dx.Text(IDC_F1, m_f1Text);
    dx.Text(IDC_F2, m_f2Text);
    dx.Text(IDC_REFL_TRANS, m_reflTransText);
    dx.Text(IDC_FIM, m_fimText);
    dx.Text(IDC_MARKER1_FREQ, m_markerFreq[0]);
    dx.Text(IDC_MARKER2_FREQ, m_markerFreq[1]);
    dx.Text(IDC_MARKER3_FREQ, m_markerFreq[2]);
    dx.Text(IDC_MARKER1_LEVEL, m_markerLevel[0]);
    dx.Text(IDC_MARKER2_LEVEL, m_markerLevel[1]);
    dx.Text(IDC_MARKER3_LEVEL, m_markerLevel[2]);
    dx.Text(IDC_DUT_SERIAL, m_dutSerial, kDutSerialChars);
    dx.Int(IDC_FATIGUE_ON, m_fatigueOnSec);
    dx.Int(IDC_FATIGUE_OFF, m_fatigueOffSec);
    dx.Int(IDC_FATIGUE_REPEAT, m_fatigueRepeat);
    dx.Int(IDC_FATIGUE_DONE, m_fatigueDone);
    dx.Check(IDC_MARKER1_WORST, m_marker1Worst);
    dx.Check(IDC_MARKER1_UP, m_marker1Up);
    dx.Check(IDC_MARKER1_DOWN, m_marker1Down);
    dx.Check(IDC_MARKER2_DOWN, m_marker2Down);
    dx.Check(IDC_MARKER2_WORST, m_marker2Worst);
    dx.Check(IDC_MARKER2_UP, m_marker2Up);
    dx.Check(IDC_MARKER3_DOWN, m_marker3Down);
    dx.Check(IDC_MARKER3_WORST, m_marker3Worst);
    dx.Check(IDC_MARKER3_UP, m_marker3Up);
    dx.Check(IDC_SWITCH_MATRIX, m_bSwitchMatrix);
    dx.Text(IDC_HIDDEN_TEXT1, m_strEdit1050);
    dx.Text(IDC_HIDDEN_TEXT2, m_strEdit1051);
    dx.Text(IDC_CONSOLE_CMD, m_consoleCmd);
    dx.Text(IDC_CONSOLE_REPLY, m_consoleReply);
    dx.Int(IDC_CAL_F1_START, m_calF1Start);
    dx.Int(IDC_CAL_F1_DELTA, m_calF1Delta);
    dx.Int(IDC_CAL_F1_STOP, m_calF1Stop);
    dx.Int(IDC_CAL_F2_DELTA, m_calF2Delta);
    dx.Int(IDC_CAL_F2_START, m_calF2Start);
    dx.Int(IDC_CAL_F2_STOP, m_calF2Stop);
    dx.Int(IDC_CAL_LEVEL_STOP, m_calLevelStop);
    dx.Int(IDC_CAL_LEVEL_START, m_calLevelStart);
    dx.Int(IDC_CAL_LEVEL_DELTA, m_calLevelDelta);
    dx.Float(IDC_ATTENUATION, m_attenuationCell);
    dx.Byte(IDC_EEPROM_VALUE, m_eepromValue, 0, 255);
    dx.Byte(IDC_EEPROM_ADDR, m_eepromAddr, 0, 255);
    dx.Byte(IDC_EEPROM_PAGE, m_eepromPage, 0, 127);
    dx.Text(IDC_HW_INIT_LOG, m_hwInitLog);
    dx.Check(IDC_LEVEL_DETECTOR, m_bLevelDetector);
    dx.Unsigned(IDC_LOWER_POWER_LIMIT, m_lowerPowerLimit, 20u, 47u);
    dx.Unsigned(IDC_UPPER_POWER_LIMIT, m_upperPowerLimit, 20u, 47u);
    dx.Unsigned(IDC_SWEEP_DELAY, m_sweepDelay, 0u, 127u);
    dx.Unsigned(IDC_LEVEL_GAUGE_DELAY, m_levelGaugeDelay, 0u, 1270u);
    dx.Text(IDC_DEV_SN, m_devSN, kDevSnChars);
    dx.Text(IDC_FILE1, m_fileName[0]);
    dx.Text(IDC_FILE2, m_fileName[1]);
    dx.Text(IDC_FILE3, m_fileName[2]);
    dx.Text(IDC_FILE4, m_fileName[3]);
    dx.Text(IDC_FILE5, m_fileName[4]);
    dx.Text(IDC_FILE6, m_fileName[5]);
    dx.Text(IDC_FILE7, m_fileName[6]);
    rxLoss(1048, RXLOSS_DCS);
    rxLoss(1047, RXLOSS_PCS);
    rxLoss(1046, RXLOSS_TD_B);
    rxLoss(1044, RXLOSS_UMTS);
    rxLoss(1043, RXLOSS_UMTS2);
    rxLoss(1278, RXLOSS_WIMAX);
    rxLoss(1054, RXLOSS_LTE);
    rxLoss(1053, RXLOSS_AMPS);
    rxLoss(1049, RXLOSS_EGSM);
    dx.Unsigned(IDC_TONE_TIME, m_hwInitToneSec, 1u, 30u);
    dx.Text(IDC_REPEAT, m_repeatText);
    rxLoss(1056, RXLOSS_DIGDIV);
    dx.Check(IDC_INIT_LTE, m_bInitBand[0]);
    dx.Check(IDC_INIT_PCS, m_bInitBand[1]);
    dx.Check(IDC_INIT_TD_B, m_bInitBand[2]);
    dx.Check(IDC_INIT_UMTS, m_bInitBand[3]);
    dx.Check(IDC_INIT_UMTS2, m_bInitBand[4]);
    dx.Check(IDC_INIT_WIMAX, m_bInitBand[5]);
    dx.Check(IDC_INIT_EGSM, m_bInitBand[6]);
    dx.Check(IDC_INIT_DIGDIV, m_bInitBand[7]);
    dx.Check(IDC_INIT_DCS, m_bInitBand[8]);
    dx.Check(IDC_INIT_AMPS, m_bInitBand[9]);
    rxLoss(1057, RXLOSS_AWS);
    dx.Check(IDC_INIT_AWS, m_bInitBand[10]);
    rxLoss(1058, RXLOSS_TD_A);
    rxLoss(1059, RXLOSS_TD_C);
    dx.Check(IDC_INIT_TD_A, m_bInitBand[11]);
    dx.Check(IDC_INIT_TD_C, m_bInitBand[12]);
    dx.Check(IDC_CAL_F1_CHECK, m_bCalF1);
    dx.Check(IDC_CAL_F2_CHECK, m_bCalF2);
    dx.Text(IDC_ADC_CAL_F1, m_adcCalF1Text);
    dx.Text(IDC_ADC_CAL_F2, m_adcCalF2Text);
    dx.Text(IDC_CAL_GEN_TEXT, m_calGenText);
    dx.Check(IDC_PA_ERROR_CHECK, m_bPaErrorCheck);
    dx.Text(IDC_COMP_STATUS, m_compStatus);
}

void CKesmarFormView::SetAlarmLevel(float level)
{
    m_alarmLevel = level;
    ShowAlarmLevel();
}

void CKesmarFormView::ShowAlarmLevel()
{
    if (auto* edit = qobject_cast<QLineEdit*>(Control(IDC_ALARM_LEVEL)))
        edit->setText(QString::fromStdString(CFormat("%.1f", double(m_alarmLevel))));
}
