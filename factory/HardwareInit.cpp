// The "Hardware Initialization" group: the equipment type and its bands, and the sequence
// that writes a new analyzer's table page (limits, delays, serial number, band slot, bridge
// design), reads its option byte back for the link to rewrite, and ends with the re-power
// question.
#include <QAbstractButton>
#include <QComboBox>
#include <QString>

#include <algorithm>
#include <initializer_list>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/FactorySequence.h"
#include "common/InstrumentIdentity.h"
#include "common/PanelTexts.h"
#include "common/SettingFiles.h"
#include "factory/FactoryView.h"
#include "factory/HardwareInitRules.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr char kChooseBand[] = "请选择频带";
constexpr char kInvalidValue[] = "无效值(已超出频带范围)，重新输入";
constexpr char kBridgeQuestion[] = "该设备是基于3-dB电桥方案的吗？";
constexpr char kWaiting[] = "Waiting";
// The serial number is stored as two table bytes, so 255 * 256 + 255 is the largest that fits.
constexpr unsigned kMaxSerial = 65535;
// The delay is stored as whole units of 70 with the remainder dropped: 200 becomes 2, and the
// largest accepted value, 1270, becomes 18.
constexpr unsigned kGaugeDelayUnit = 70;


// Null when the control is missing or is not a combo box; the callers then either take the type as
// -1 or do nothing.
QComboBox* TypeCombo(CKesmarFormView& view) { return qobject_cast<QComboBox*>(view.Control(IDC_EQUIPMENT_TYPE)); }

// Relies on InitBand and m_bInitBand having the same order, since the index is carried over
// unchanged.
InitBands BandsOf(const CKesmarFormView& view)
{
    InitBands bands{};
    for (int i = 0; i < kInitBandCount; ++i)
        bands[i] = view.m_bInitBand[i] != 0;
    return bands;
}

// Changes only the members; the boxes on the panel follow when the caller runs UpdateData(false).
void SetBands(CKesmarFormView& view, const InitBands& bands)
{
    for (int i = 0; i < kInitBandCount; ++i)
        view.m_bInitBand[i] = bands[i] ? 1 : 0;
}

// The panel as the initialisation takes it at its start; what is clicked or typed while its
// commands go out changes nothing of them.
struct HwInitSetup {
    int type = -1;
    InitBands bands{};
    unsigned lower = 0;
    unsigned upper = 0;
    unsigned sweepDelay = 0;
    unsigned gaugeDelay = 0;
    unsigned toneSeconds = 0;
    QByteArray serial;
    HwInitOptions options;
};

// Reads the view's members, not its controls, so a successful UpdateData(true) has to come first.
HwInitSetup SetupOf(const CKesmarFormView& view, int type)
{
    HwInitSetup setup;
    setup.type = type;
    setup.bands = BandsOf(view);
    setup.lower = view.m_lowerPowerLimit;
    setup.upper = view.m_upperPowerLimit;
    setup.sweepDelay = view.m_sweepDelay;
    setup.gaugeDelay = view.m_levelGaugeDelay;
    setup.toneSeconds = view.m_hwInitToneSec;
    setup.serial = view.m_devSN.toLatin1();
    setup.options = {view.m_bPaErrorCheck != 0, view.m_bLevelDetector != 0, view.m_bSwitchMatrix != 0};
    return setup;
}

// The text holds only the page and address letters, not the value. Callers therefore set the
// matching g_byCalTable byte before they queue the command.
QByteArray TableText(char page, char address)
{
    QByteArray text(Protocol::kMemoryWrite);
    text += page;
    text += address;
    return text;
}

}  // namespace

// The panel is read before the bands are changed, so that writing it back does not undo what was
// typed in other fields.
void CKesmarFormView::OnSelchangeEquipmentType()
{
    QComboBox* combo = TypeCombo(*this);
    const int type = combo ? combo->currentIndex() : -1;
    UpdateData(true);
    SetBands(*this, PresetBands(type, BandsOf(*this)));
    UpdateData(false);
}

// Only checking a box clears others. Unchecking one clears nothing, but the type is derived again
// in both cases, since the boxes left may no longer fit it. `band` indexes m_bInitBand and must be
// a valid InitBand.
void CKesmarFormView::OnCheckInitBand(int band)
{
    UpdateData(true);
    if (m_bInitBand[band]) {
        SetBands(*this, BandsAfterCheck(static_cast<InitBand>(band), BandsOf(*this)));
        UpdateData(false);
    }
    DeriveEquipmentType();
}

void CKesmarFormView::DeriveEquipmentType()
{
    QComboBox* combo = TypeCombo(*this);
    if (!combo)
        return;
    // The current index goes in as well, because some box combinations fit several types and then
    // leave the choice as it is. A result of -1 deselects the combo's entry.
    combo->setCurrentIndex(TypeFromBands(combo->currentIndex(), BandsOf(*this)));
    UpdateData(true);
}

// Runs in three stages: refusals and range checks that queue nothing, then the commands that need
// no answer from the operator, then the bridge question and the commands that depend on it. A
// value for the table goes into g_byCalTable just before its write is queued.
void CKesmarFormView::OnHardwareInitialize()
{
    if (FactorySequenceActive() || !FactoryView::MeasurementIdle(*this)) {
        AfxMessageBox(QString::fromUtf8(FactorySequenceActive() ? FactorySequenceRefusal() : kStopFirstText));
        return;
    }
    if (LinkView::RefuseUntilDialogueEnds(*this))
        return;
    FactorySequenceStep own;
    QComboBox* combo = TypeCombo(*this);
    g_nEquipmentType = combo ? combo->currentIndex() : -1;
    if (!UpdateData(true))
        return;
    // From here the values come from this copy, because events are still handled while the bridge
    // question is open.
    const HwInitSetup run = SetupOf(*this, g_nEquipmentType);
    if (std::none_of(run.bands.begin(), run.bands.end(), [](bool b) { return b; })) {
        AfxMessageBox(QString::fromUtf8(kChooseBand));
        return;
    }
    if (run.lower > run.upper || run.type < 0 || run.type > kLastEquipmentType) {
        AfxMessageBox(QString::fromUtf8(kInvalidValue));
        return;
    }
    // The byte arithmetic below relies on these ranges: limits of 20 to 47 become 200 to 470 in
    // tenths, so their high byte is 0 or 1, and a sweep delay up to 127 fits one byte.
    if (run.gaugeDelay > 1270 || run.toneSeconds < 1 || run.toneSeconds > 30 || run.lower < 20 || run.lower > 47
        || run.upper < 20 || run.upper > 47 || run.sweepDelay > 127)
        return;

    BeginFactorySequence(FactorySequence::HardwareInit);
    g_bHwInitRunning = 1;
    // No command queued here carries the options, so they are left in a global for the step that
    // rewrites the option byte.
    g_hwInitOptions = run.options;
    m_hwInitLog = QString::fromLatin1(kWaiting);
    const FirmClass firm = FirmClassOf(FirmVersion);
    const char page = Protocol::HwInitPageLetter(FirmVersion);

    // Goes ahead of the path commands, which add "#BDT1" only when a single path is chosen; with
    // several bands checked this "#BDT0" stands.
    PushCommand("#BDT0");
    for (const QByteArray& command : PathCommands(run.type, run.bands, firm))
        PushCommand(command);
    PushCommand("#RBSPA0");
    PushCommand(Protocol::TwoToneTimeCommand(static_cast<int>(run.toneSeconds)));

    // Limits are stored in tenths. A lower limit of 40 gives 400, split into 1 (byte 12) and 144
    // (byte 13). Firmware class C gets only the low byte.
    const unsigned lower = run.lower * 10;
    if (firm != FirmClass::C) {
        g_byCalTable[12] = static_cast<unsigned char>(lower / 256);
        PushCommand(TableText(page, 'f'));
    }
    g_byCalTable[13] = static_cast<unsigned char>(lower % 256);
    PushCommand(TableText(page, 'd'));
    // Only the low byte of the upper limit is written: 43 gives 430, stored as 174.
    g_byCalTable[2] = static_cast<unsigned char>((run.upper * 10) % 256);
    PushCommand(TableText(page, 'e'));
    g_byCalTable[kGaugeDelayByte] = static_cast<unsigned char>(run.gaugeDelay / kGaugeDelayUnit);
    PushCommand(TableText(page, 's'));

    // A negative number counts as 0 and one above the maximum is cut to it, with the field
    // corrected to match. 65000 is then stored as 253 and 232.
    unsigned serial = static_cast<unsigned>(std::max(0, LeadingInt(run.serial)));
    if (serial > kMaxSerial) {
        serial = kMaxSerial;
        m_devSN = QString::number(kMaxSerial);
    }
    g_byCalTable[4] = static_cast<unsigned char>(serial / 256);
    PushCommand(TableText(page, 'x'), Protocol::Step::kTableX);
    g_byCalTable[8] = static_cast<unsigned char>(serial % 256);
    PushCommand(TableText(page, 'y'), Protocol::Step::kTableY);

    // Both addresses of the slot are written after this byte is cleared; without a slot neither
    // write is queued.
    g_byCalTable[11] = 0;
    if (const std::optional<std::pair<char, char>> slot = BandSlot(run.type, run.bands)) {
        PushCommand(TableText(page, slot->first));
        PushCommand(TableText(page, slot->second));
    }
    // Shows the waiting text and a serial number that was cut, before the question holds up this
    // function.
    UpdateData(false);

    const bool bridge = MessageBoxWithCaption(this, QString::fromUtf8(kBridgeQuestion),
                                              QString::fromUtf8(kBridgeQuestion), MB_YESNO) == IDYES;
    // The commands go out while the question is open: the analyzer may have been lost, or
    // the sequence ended by a reconnect, before it is answered.
    if (ActiveFactorySequence() != FactorySequence::HardwareInit || FactorySequenceLostAnalyzer())
        return;
    // The lowest bit carries the bridge answer, so an odd delay loses one: 35 is stored as 34 for
    // no and 35 for yes, and 34 with yes is stored as 35 too.
    g_byCalTable[kSweepDelayByte] =
        static_cast<unsigned char>(((run.sweepDelay & 0xFF) & ~1u) | (bridge ? 1u : 0u));
    PushCommand(TableText(page, 't'));
    // Cleared before the read is queued, so no earlier value of this byte is left in the table.
    // The end marker must stay last, behind the read.
    g_byCalTable[0] = 0;
    PushCommand(Protocol::TableReadCommand(page, '_'));
    PushCommand(Protocol::kEndMarker);
}
