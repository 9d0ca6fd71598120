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
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr char kChooseBand[] = "请选择频带";
constexpr char kInvalidValue[] = "无效值(已超出频带范围)，重新输入";
constexpr char kBridgeQuestion[] = "该设备是基于3-dB电桥方案的吗？";
constexpr char kWaiting[] = "Waiting";
constexpr unsigned kMaxSerial = 65535;
constexpr unsigned kGaugeDelayUnit = 70;


QComboBox* TypeCombo(CKesmarFormView& view) { return qobject_cast<QComboBox*>(view.Control(IDC_EQUIPMENT_TYPE)); }

InitBands BandsOf(const CKesmarFormView& view)
{
    InitBands bands{};
    for (int i = 0; i < kInitBandCount; ++i)
        bands[i] = view.m_bInitBand[i] != 0;
    return bands;
}

void SetBands(CKesmarFormView& view, const InitBands& bands)
{
    for (int i = 0; i < kInitBandCount; ++i)
        view.m_bInitBand[i] = bands[i] ? 1 : 0;
}

QByteArray TableText(char page, char address)
{
    QByteArray text(Protocol::kMemoryWrite);
    text += page;
    text += address;
    return text;
}

}  // namespace

void CKesmarFormView::OnSelchangeEquipmentType()
{
    QComboBox* combo = TypeCombo(*this);
    const int type = combo ? combo->currentIndex() : -1;
    UpdateData(true);
    SetBands(*this, PresetBands(type, BandsOf(*this)));
    UpdateData(false);
}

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
    combo->setCurrentIndex(TypeFromBands(combo->currentIndex(), BandsOf(*this)));
    UpdateData(true);
}

void CKesmarFormView::OnHardwareInitialize()
{
    if (FactorySequenceActive() || !FactoryView::MeasurementIdle(*this)) {
        AfxMessageBox(QString::fromUtf8(FactorySequenceActive() ? FactorySequenceRefusal() : kStopFirstText));
        return;
    }
    FactorySequenceStep own;
    QComboBox* combo = TypeCombo(*this);
    g_nEquipmentType = combo ? combo->currentIndex() : -1;
    if (!UpdateData(true))
        return;
    const InitBands bands = BandsOf(*this);
    if (std::none_of(bands.begin(), bands.end(), [](bool b) { return b; })) {
        AfxMessageBox(QString::fromUtf8(kChooseBand));
        return;
    }
    if (m_lowerPowerLimit > m_upperPowerLimit || g_nEquipmentType < 0 || g_nEquipmentType > kLastEquipmentType) {
        AfxMessageBox(QString::fromUtf8(kInvalidValue));
        return;
    }
    if (m_levelGaugeDelay > 1270 || m_hwInitToneSec < 1 || m_hwInitToneSec > 30 || m_lowerPowerLimit < 20
        || m_lowerPowerLimit > 47 || m_upperPowerLimit < 20 || m_upperPowerLimit > 47 || m_sweepDelay > 127)
        return;

    BeginFactorySequence(FactorySequence::HardwareInit);
    g_bHwInitRunning = 1;
    g_nHwInitBadReplies = 0;
    m_hwInitLog = QString::fromLatin1(kWaiting);
    const FirmClass firm = FirmClassOf(FirmVersion);
    const char page = Protocol::HwInitPageLetter(FirmVersion);

    PushCommand("#BDT0");
    for (const QByteArray& command : PathCommands(g_nEquipmentType, bands, firm))
        PushCommand(command);
    PushCommand("#RBSPA0");
    PushCommand(Protocol::TwoToneTimeCommand(static_cast<int>(m_hwInitToneSec)));

    const unsigned lower = m_lowerPowerLimit * 10;
    if (firm != FirmClass::C) {
        g_byCalTable[12] = static_cast<unsigned char>(lower / 256);
        PushCommand(TableText(page, 'f'));
    }
    g_byCalTable[13] = static_cast<unsigned char>(lower % 256);
    PushCommand(TableText(page, 'd'));
    g_byCalTable[2] = static_cast<unsigned char>((m_upperPowerLimit * 10) % 256);
    PushCommand(TableText(page, 'e'));
    g_byCalTable[kGaugeDelayByte] = static_cast<unsigned char>(m_levelGaugeDelay / kGaugeDelayUnit);
    PushCommand(TableText(page, 's'));

    unsigned serial = static_cast<unsigned>(std::max(0, LeadingInt(m_devSN.toLatin1())));
    if (serial > kMaxSerial) {
        serial = kMaxSerial;
        m_devSN = QString::number(kMaxSerial);
    }
    g_byCalTable[4] = static_cast<unsigned char>(serial / 256);
    PushCommand(TableText(page, 'x'), Protocol::Step::kTableX);
    g_byCalTable[8] = static_cast<unsigned char>(serial % 256);
    PushCommand(TableText(page, 'y'), Protocol::Step::kTableY);

    g_byCalTable[11] = 0;
    if (const std::optional<std::pair<char, char>> slot = BandSlot(g_nEquipmentType, bands)) {
        PushCommand(TableText(page, slot->first));
        PushCommand(TableText(page, slot->second));
    }
    UpdateData(false);

    const bool bridge = MessageBoxWithCaption(this, QString::fromUtf8(kBridgeQuestion),
                                              QString::fromUtf8(kBridgeQuestion), MB_YESNO) == IDYES;
    g_byCalTable[kSweepDelayByte] =
        static_cast<unsigned char>(((m_sweepDelay & 0xFF) & ~1u) | (bridge ? 1u : 0u));
    PushCommand(TableText(page, 't'));
    g_byCalTable[0] = 0;
    PushCommand(Protocol::TableReadCommand(page, '_'));
    PushCommand(Protocol::kEndMarker);
}
