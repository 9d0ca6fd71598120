#include "settings/TD_SETUP.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/AccessModes.h"
#include "common/DeviceCommandQueue.h"
#include "common/ImSetupFile.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PendingSetup.h"
#include "common/SettingBounds.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "common/TraceOut.h"
#include "link/Protocol.h"
#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"

TD_SETUP::TD_SETUP(PowerDialogHost* host, QWidget* parent) : CPowerSetupDlg(*FindBandPowerRow(BAND_TDA), host, parent)
{
    auto* group = new QGroupBox(QStringLiteral("2 Tone 模式"), this);
    Place(1063, group, DialogRect(9, 7, 147, 45));
    Place(1035, new QLabel(QStringLiteral("固定 f1："), this), DialogRect(17, 18, 40, 14));
    Place(IDC_FIX_F1, new QLineEdit(this), DialogRect(57, 16, 40, 14));
    Place(1043, new QLabel(QStringLiteral("MHz"), this), DialogRect(101, 17, 16, 11));
    auto* set = new QPushButton(QStringLiteral("设置"), this);
    set->setAutoDefault(false);
    KeepSkinPaddingOff(set);
    Place(IDC_TWO_TONE_SET, set, DialogRect(123, 17, 25, 14));
    Place(1037, new QLabel(QStringLiteral("固定 f2："), this), DialogRect(17, 37, 40, 14));
    Place(IDC_FIX_F2, new QLineEdit(this), DialogRect(57, 35, 40, 14));
    Place(1044, new QLabel(QStringLiteral("MHz"), this), DialogRect(101, 36, 16, 11));
    connect(set, &QPushButton::clicked, this, [this] { OnSetTwoTone(); });
    CreatePowerControls(QPoint(0, 0), true);
    resize(DialogRect(0, 0, Row().widthDlu, Row().heightDlu).size());
}

void TD_SETUP::DoDataExchange(DataExchange& dx)
{
    dx.Float(IDC_FIX_F2, m_fixF2);
    dx.Float(IDC_FIX_F1, m_fixF1);
    CPowerSetupDlg::DoDataExchange(dx);
}

void TD_SETUP::OnInitDialog()
{
    const bool locked = g_bTdFixedFreqLocked != 0;
    qobject_cast<QLineEdit*>(Control(IDC_FIX_F1))->setReadOnly(locked);
    qobject_cast<QLineEdit*>(Control(IDC_FIX_F2))->setReadOnly(true);
    Control(IDC_TWO_TONE_SET)->setHidden(locked);
    m_fixF1 = ReadTdaToneOne();
    TraceOut("[TD_SETUP::OnInitDialog] fix_f1=/t/n");
    m_fixF2 = kTdaFixedF2Mhz;
    LoadPowers();
}

void TD_SETUP::OnSetTwoTone()
{
    // A tone 1 that does not read as a number, or lies outside the band, sends nothing.
    if (!UpdateData(true))
        return;
    if (!TdaToneOneAccepted(m_fixF1)) {
        AfxMessageBox(QString::fromUtf8(kPowerInvalidText));
        return;
    }
    const bool bandCurrent = m_host && m_host->SelectedBandText() == QString::fromUtf8(Row().bandLabel);
    if (m_host && m_host->RefuseUntilDialogueEnds())  // no band is known to be current until it ends
        return;
    const float before = fix_f1;
    // A file that cannot be written keeps the tone in force for this run, as the operator is
    // told: the run start and the panel read the same value.
    if (!StoreTdaToneOne(m_fixF1))
        TraceOut("tdb_f1.ccz not written\n");
    // The tone is stored and sent to its tenth: the dialog shows it so, not as it was typed.
    m_fixF1 = ReadTdaToneOne();
    UpdateData(false);
    if (!bandCurrent)
        return;
    // Tone 1 stays in force only when the analyzer takes it; refused or unanswered, the tone
    // before it is stored and in force again.
    PendingSetupValue value;
    value.command = Protocol::TenthsCommand(Protocol::kFreqA, m_fixF1);
    value.slot = QStringLiteral("tdb_f1.ccz");
    value.shown = QStringLiteral("f1 %1 MHz (%2)")
                      .arg(QString::fromStdString(CFormat("%.1f", double(m_fixF1))), QString::fromLatin1(value.command));
    value.putBack = [before] {
        StoreTdaToneOne(before);
        fix_f1 = ReadTdaToneOne();
    };
    PushSetupCommand(std::move(value));
    PushCommand(Protocol::TenthsCommand(Protocol::kFreqB, m_fixF2));
    // The pair on the wire is the one in force, as the band set-up reads it back; the panel
    // shows it.
    fix_f1 = ReadTdaToneOne();
    g_fFixF2 = m_fixF2;
    m_host->TonesApplied();
}
