#include "settings/CBandPowerDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

#include "common/Compensation.h"
#include "common/MeasurementSetup.h"
#include "imsetup/ImSetupPage.h"
#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalDialog.h"
#include "platform/Skin.h"
#include "platform/WinTypes.h"

namespace {

constexpr double kMinRxLossDb = -99.9;
constexpr double kMaxRxLossDb = 9.9;
constexpr int kUnitDbm = 0;
constexpr int kComboHeightDlu = 14;
constexpr int kSheetMarginPx = 10;  // the sheet's top-left corner in the dialog

struct ControlRect {
    int id;  // 0: a static or group without an id of its own
    enum Kind { Group, Static, Edit, Combo, Check, Button } kind;
    const char* text;
    int x, y, w, h;
};

// The power group of template 252 (its top-left corner at 233, 11), and the same controls
// in template 261.
constexpr ControlRect kFamilyPowerControls[] = {
    {0, ControlRect::Group, "功率设置", 233, 11, 80, 113},
    {CPowerSetupDlg::IDC_SYNC, ControlRect::Check, "同步", 245, 23, 32, 10},
    {1030, ControlRect::Static, "f1 功率输出：", 243, 34, 62, 14},
    {CPowerSetupDlg::IDC_F1_POWER, ControlRect::Edit, "", 242, 48, 40, 14},
    {CPowerSetupDlg::IDC_F1_UNIT, ControlRect::Combo, "", 283, 50, 27, kComboHeightDlu},
    {1046, ControlRect::Static, "f2 功率输出：", 243, 70, 62, 14},
    {CPowerSetupDlg::IDC_F2_POWER, ControlRect::Edit, "", 241, 85, 40, 14},
    {CPowerSetupDlg::IDC_F2_UNIT, ControlRect::Combo, "", 282, 87, 27, kComboHeightDlu},
    {CPowerSetupDlg::IDC_DEFAULT_POWER, ControlRect::Button, "缺省值", 241, 106, 29, 14},
    {CPowerSetupDlg::IDC_SET, ControlRect::Button, "设置", 274, 106, 29, 14},
    {0, ControlRect::Static, "Rx 损耗补偿值：", 238, 129, 68, 12},
    {CPowerSetupDlg::IDC_RX_LOSS, ControlRect::Edit, "", 239, 143, 40, 14},
    {0, ControlRect::Static, "dB", 281, 146, 10, 8},
    {CPowerSetupDlg::IDC_EXIT, ControlRect::Button, "退出", 264, 159, 50, 14},
};
constexpr int kFamilyGroupX = 233;

constexpr ControlRect kTwoTonePowerControls[] = {
    {0, ControlRect::Group, "功率设置", 7, 60, 149, 91},
    {CPowerSetupDlg::IDC_SYNC, ControlRect::Check, "同步", 18, 75, 32, 10},
    {1030, ControlRect::Static, "f1 功率输出：", 17, 94, 62, 14},
    {CPowerSetupDlg::IDC_F1_POWER, ControlRect::Edit, "", 82, 91, 40, 14},
    {CPowerSetupDlg::IDC_F1_UNIT, ControlRect::Combo, "", 123, 93, 27, kComboHeightDlu},
    {1046, ControlRect::Static, "f2 功率输出：", 17, 113, 62, 14},
    {CPowerSetupDlg::IDC_F2_POWER, ControlRect::Edit, "", 82, 111, 40, 14},
    {CPowerSetupDlg::IDC_F2_UNIT, ControlRect::Combo, "", 123, 113, 27, kComboHeightDlu},
    {CPowerSetupDlg::IDC_DEFAULT_POWER, ControlRect::Button, "缺省值", 19, 131, 50, 14},
    {CPowerSetupDlg::IDC_SET, ControlRect::Button, "设置", 90, 131, 50, 14},
    {0, ControlRect::Static, "Rx 损耗补偿值：", 14, 157, 70, 12},
    {CPowerSetupDlg::IDC_RX_LOSS, ControlRect::Edit, "", 85, 155, 40, 14},
    {0, ControlRect::Static, "dB", 127, 158, 10, 8},
    {CPowerSetupDlg::IDC_EXIT, ControlRect::Button, "退出", 63, 173, 50, 14},
};

QLineEdit* Edit(const CPowerSetupDlg& dlg, int id) { return qobject_cast<QLineEdit*>(dlg.Control(id)); }

// Sets a text only when it differs, so a copy between two synchronised edits stops once
// both read the same.
void SetTextIfDifferent(QLineEdit* edit, const QString& text)
{
    if (edit && edit->text() != text)
        edit->setText(text);
}

}  // namespace

CPowerSetupDlg::CPowerSetupDlg(const BandPowerRow& row, PowerDialogHost* host, QWidget* parent)
    : QDialog(parent), m_row(row), m_host(host)
{
    setWindowTitle(QString::fromUtf8(row.caption));
}

void CPowerSetupDlg::Place(int id, QWidget* widget, const QRect& rect)
{
    widget->setGeometry(rect);
    if (id)
        m_controls[id] = widget;
}

void CPowerSetupDlg::CreatePowerControls(QPoint origin, bool twoToneTemplate)
{
    const std::span<const ControlRect> rects =
        twoToneTemplate ? std::span<const ControlRect>(kTwoTonePowerControls) : std::span<const ControlRect>(kFamilyPowerControls);
    for (const ControlRect& c : rects) {
        const QRect rect = DialogRect(c.x, c.y, c.w, c.h).translated(origin);
        const QString text = QString::fromUtf8(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ControlRect::Group:
            widget = new QGroupBox(text, this);
            widget->lower();
            break;
        case ControlRect::Static:
            widget = new QLabel(text, this);
            break;
        case ControlRect::Edit:
            widget = new QLineEdit(this);
            break;
        case ControlRect::Combo: {
            // A list without an edit part: the box shows the unit Set applies, and typing
            // can only choose one of the two entries, never add a third.
            auto* combo = new QComboBox(this);
            combo->addItems({QStringLiteral("dBm"), QStringLiteral("W")});
            combo->setCurrentIndex(-1);
            widget = combo;
            break;
        }
        case ControlRect::Check:
            widget = new QCheckBox(text, this);
            break;
        case ControlRect::Button: {
            auto* button = new QPushButton(text, this);
            button->setAutoDefault(false);
            KeepSkinPaddingOff(button);  // the template's buttons are as narrow as their captions
            widget = button;
            break;
        }
        }
        Place(c.id, widget, rect);
    }
    m_unit1 = qobject_cast<QComboBox*>(Control(IDC_F1_UNIT));
    m_unit2 = qobject_cast<QComboBox*>(Control(IDC_F2_UNIT));
    m_btnSet = qobject_cast<QPushButton*>(Control(IDC_SET));
    Control(IDC_RX_LOSS)->setEnabled(false);
    qobject_cast<QPushButton*>(Control(IDC_EXIT))->setDefault(true);

    const auto clicked = [this](int id, void (CPowerSetupDlg::*handler)()) {
        connect(qobject_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    clicked(IDC_SET, &CPowerSetupDlg::OnSetPower);
    clicked(IDC_EXIT, &CPowerSetupDlg::OnExitSetup);
    clicked(IDC_DEFAULT_POWER, &CPowerSetupDlg::OnDefaultPower);
    clicked(IDC_SYNC, &CPowerSetupDlg::OnSyncTones);
    connect(Edit(*this, IDC_F1_POWER), &QLineEdit::textChanged, this, [this] { OnUpdateF1Power(); });
    connect(Edit(*this, IDC_F2_POWER), &QLineEdit::textChanged, this, [this] { OnUpdateF2Power(); });
    connect(m_unit1, &QComboBox::activated, this, [this] { OnSelchangeUnit1(); });
    connect(m_unit2, &QComboBox::activated, this, [this] { OnSelchangeUnit2(); });
}

QWidget* CPowerSetupDlg::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CPowerSetupDlg::DoDataExchange(DataExchange& dx)
{
    dx.Check(IDC_SYNC, m_sync);
    dx.Text(IDC_F1_POWER, m_f1Power);
    dx.Text(IDC_F2_POWER, m_f2Power);
    dx.Float(IDC_RX_LOSS, m_rxLoss, kMinRxLossDb, kMaxRxLossDb);
}

bool CPowerSetupDlg::UpdateData(bool saveAndValidate)
{
    return ::UpdateData([this](int id) { return Control(id); }, saveAndValidate,
                        [this](DataExchange& dx) { DoDataExchange(dx); });
}

int CPowerSetupDlg::DoModal()
{
    return RunModalDialog(*this, [this] { OnInitDialog(); });
}

void CPowerSetupDlg::OnInitDialog() { LoadPowers(); }

void CPowerSetupDlg::LoadPowers()
{
    const std::optional<StoredTonePowers> stored = ReadStoredTonePowers(QString::fromLatin1(m_row.powerFile));
    if (stored) {
        m_f1Power = stored->f1;
        m_f2Power = stored->f2;
        if (stored->sync)
            m_sync = 1;
    }
    // The unit is dBm also when the file could not be read: a typed 20 never means 20 W.
    m_unit1->setCurrentIndex(kUnitDbm);
    m_unit2->setCurrentIndex(kUnitDbm);
    m_rxLoss = m_host ? m_host->RxLoss(m_row.rxLossSlot) : 0.0f;
    UpdateData(false);
}

void CPowerSetupDlg::EnableSet(bool enabled)
{
    m_btnSet->setEnabled(enabled);
    m_btnSet->setDefault(enabled);
    m_btnSet->update();
}

void CPowerSetupDlg::OnSetPower()
{
    // A field that does not read (TD-SCDMA-A's fixed f1) stops Set with its prompt, before
    // any power is taken: the powers applied are the ones the fields show.
    if (!UpdateData(true))
        return;
    // Each power field is one number in the unit its box shows: "45,5" or "44.5 W" is refused
    // with the number prompt, never read by its start.
    const std::optional<double> n1 = ParseNumberField(m_f1Power);
    const std::optional<double> n2 = n1 ? ParseNumberField(m_f2Power) : std::nullopt;
    if (!n1 || !n2) {
        AfxMessageBox(NumberPrompt(), MB_ICONEXCLAMATION);
        if (auto* edit = Edit(*this, n1 ? IDC_F2_POWER : IDC_F1_POWER)) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return;
    }
    // Entry 0 of the tone-1 box is dBm; "W", or nothing chosen, reads both texts as watts.
    const bool watts = m_unit1->currentIndex() != kUnitDbm;
    const float p1 = TonePowerDbm(*n1, watts);
    const float p2 = TonePowerDbm(*n2, watts);
    if (!m_host)
        return;
    const TonePowerTarget target{QString::fromLatin1(m_row.powerFile), QString::fromUtf8(m_row.bandLabel),
                                 m_row.dbcTolerance};
    if (ApplyTonePowers(target, p1, p2, *m_host) != TonePowerResult::Stored)
        return;
    // The boxes show the powers now in force, to the tenth and in dBm, not what was typed.
    m_unit1->setCurrentIndex(kUnitDbm);
    m_unit2->setCurrentIndex(kUnitDbm);
    const StoredTonePowers taken = ParseStoredTonePowers(TonePowerField(p1) + TonePowerField(p2));
    m_f1Power = taken.f1;
    m_f2Power = taken.f2;
    UpdateData(false);
    EnableSet(false);
}

void CPowerSetupDlg::OnExitSetup()
{
    g_SettingsChanged = 1;
    if (UpdateData(true))
        accept();
}

void CPowerSetupDlg::OnDefaultPower()
{
    m_f1Power = m_f2Power = QStringLiteral("43.0");
    m_unit1->setCurrentIndex(kUnitDbm);
    m_unit2->setCurrentIndex(kUnitDbm);
    EnableSet(true);
    UpdateData(false);
}

void CPowerSetupDlg::CopyTone(int fromId, int toId)
{
    if (m_sync == 1) {
        // The member is the box's state at the last exchange; the texts are read afresh.
        m_sync = qobject_cast<QCheckBox*>(Control(IDC_SYNC))->isChecked() ? 1 : 0;
        m_f1Power = Edit(*this, IDC_F1_POWER)->text();
        m_f2Power = Edit(*this, IDC_F2_POWER)->text();
        SetTextIfDifferent(Edit(*this, toId), Edit(*this, fromId)->text());
    }
    EnableSet(true);
}

void CPowerSetupDlg::OnUpdateF1Power() { CopyTone(IDC_F1_POWER, IDC_F2_POWER); }
void CPowerSetupDlg::OnUpdateF2Power() { CopyTone(IDC_F2_POWER, IDC_F1_POWER); }

void CPowerSetupDlg::FollowUnit(QComboBox* from, QComboBox* to)
{
    const QSignalBlocker quiet(to);
    to->setCurrentIndex(from->currentIndex());
    EnableSet(true);
}

void CPowerSetupDlg::OnSelchangeUnit1() { FollowUnit(m_unit1, m_unit2); }
void CPowerSetupDlg::OnSelchangeUnit2() { FollowUnit(m_unit2, m_unit1); }

void CPowerSetupDlg::OnSyncTones()
{
    m_sync = qobject_cast<QCheckBox*>(Control(IDC_SYNC))->isChecked() ? 1 : 0;
    m_f1Power = Edit(*this, IDC_F1_POWER)->text();
    if (m_sync == 1)  // the change of tone 2's text enables Set
        SetTextIfDifferent(Edit(*this, IDC_F2_POWER), m_f1Power);
}

// ---- the band dialogs with their IM pages ----

CBandPowerDlg::CBandPowerDlg(const BandPowerRow& row, PowerDialogHost* host, QWidget* parent)
    : CPowerSetupDlg(row, host, parent)
{
    m_sheet = new QTabWidget(this);
    m_sheet->hide();
    CImSetupPage** members[] = {&m_pageIm3, &m_pageIm5, &m_pageIm7, &m_pageIm9, &m_pageIm11};
    const int orders[] = {3, 5, 7, 9, 11};
    for (int i = 0; i < std::min(row.imPages, 5); ++i) {
        *members[i] = new CImSetupPage(orders[i], host, this);
        (*members[i])->hide();
    }
    const QSize pageSize = m_pageIm3 ? m_pageIm3->minimumSize() : QSize();
    m_sheet->setGeometry(kSheetMarginPx, kSheetMarginPx, pageSize.width() + 8, pageSize.height() + 36);
    const int groupLeft = m_sheet->geometry().right() + kSheetMarginPx;
    CreatePowerControls(QPoint(groupLeft - DialogRect(kFamilyGroupX, 0, 0, 0).x(), 0), false);
    const QRect template_ = DialogRect(0, 0, row.widthDlu, row.heightDlu);
    // The sheet is still hidden here, and hidden children do not count in childrenRect.
    const QRect content = childrenRect().united(m_sheet->geometry());
    resize(std::max(template_.width(), content.right() + kSheetMarginPx),
           std::max(template_.height(), content.bottom() + kSheetMarginPx));
}

int CBandPowerDlg::PageCount() const { return m_sheet->count(); }

CImSetupPage* CBandPowerDlg::Page(int index) const
{
    return index >= 0 && index < m_sheet->count() ? static_cast<CImSetupPage*>(m_sheet->widget(index)) : nullptr;
}

void CBandPowerDlg::OnInitDialog()
{
    // The pages take their band from g_SetupBand: it is set before the first page loads.
    g_SetupBand = m_row.setupBand;
    for (CImSetupPage* page : {m_pageIm3, m_pageIm5, m_pageIm7, m_pageIm9, m_pageIm11})
        if (page)
            m_sheet->addTab(page, page->Caption());
    m_sheet->show();
    connect(m_sheet, &QTabWidget::currentChanged, this, [this](int index) { OnTabChange(index); });
    if (m_sheet->count() > 0)
        OnTabChange(0);
    LoadPowers();
}

void CBandPowerDlg::SelectQuietly(int index)
{
    const QSignalBlocker quiet(m_sheet);
    m_sheet->setCurrentIndex(index);
}

void CBandPowerDlg::OnTabChange(int index)
{
    if (index == m_shownTab)
        return;
    if (CImSetupPage* leaving = Page(m_shownTab)) {
        // The sheet has switched, but nothing is drawn yet: the leaving page is shown again
        // while it is asked, so that an entry without a number keeps its tab on screen and a
        // page not yet loaded never shows its bare template.
        SelectQuietly(m_shownTab);
        if (!leaving->OnKillActive())
            return;
        SelectQuietly(index);
    }
    m_shownTab = index;
    if (CImSetupPage* page = Page(index))
        page->OnSetActive();
}
