/*
 * Runs the dialogs that pick the sweep group a marker reads and the sweep the curve shows. Opening
 * a marker dialog saves the marker's mode and sets it to 0; accepting or cancelling passes through
 * RestoreMode before done, while a refused entry leaves the dialog open with the marker still off.
 * The group rules come from SettingsRules and are checked against g_nSweepTimes. A choice they
 * turn down changes nothing, yet the dialog still closes with IDOK.
 */
#include "settings/MarkerDialogs.h"

#include <QComboBox>

#include <algorithm>

#include "common/CurveMarkers.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "platform/DataExchange.h"
#include "platform/WinTypes.h"
#include "settings/SettingsRules.h"

namespace {

struct MarkerDialogRow {
    int templateId;
    const char* caption;
    int comboId;
};
constexpr MarkerDialogRow kMarkerDialogs[kMarkerCount] = {
    {CMarker1Dlg::IDD, "Marker 1 设置", CMarker1Dlg::IDC_GROUP},
    {CMarker2Dlg::IDD, "Marker 2 设置", CMarker2Dlg::IDC_GROUP},
    {CMarker3Dlg::IDD, "Marker 3 设置", CMarker3Dlg::IDC_GROUP},
};

int ValidMarker(int marker) { return std::clamp(marker, 0, kMarkerCount - 1); }

}  // namespace

// The initialisers clamp the parameter each time because the base class and m_nSavedMode are set
// up before m_marker.
CMarkerDlg::CMarkerDlg(int marker, QWidget* parent)
    : SmallDialog(kMarkerDialogs[ValidMarker(marker)].caption, parent),
      m_nSavedMode(Marker(ValidMarker(marker)).mode),
      m_marker(ValidMarker(marker))
{
    // An editable list: typed text selects no entry.
    m_comboGroup = new QComboBox(this);
    m_comboGroup->setEditable(true);
    m_comboGroup->setInsertPolicy(QComboBox::NoInsert);
    // Entry "01" has index 0, so the list index is the 0-based number stored in marker.group.
    for (int i = 1; i <= kGroupEntries; ++i)
        m_comboGroup->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    AddControlRow(ComboId(), QStringLiteral("扫频组："), m_comboGroup);
    AddOkCancel();
}

int CMarkerDlg::ComboId() const { return kMarkerDialogs[m_marker].comboId; }

void CMarkerDlg::OnInitDialog()
{
    CurveMarker& marker = Marker(m_marker);
    m_nSavedMode = marker.mode;
    marker.mode = 0;  // off while the dialog is open
    const int group = marker.group;
    m_comboGroup->setCurrentIndex(group >= 0 && group < kGroupEntries ? group : -1);
}

void CMarkerDlg::OnOK()
{
    // A typed group that is no whole number is refused, as every number field is; a whole
    // number that is no entry keeps the group.
    if (!NonBlankFieldsAreNumbers({ComboId()}, true))
        return;
    CurveMarker& marker = Marker(m_marker);
    // Typed text that is no entry selects none.
    int selected = m_comboGroup->currentIndex();
    // Typing in an editable list can leave the old index in place: with "03" selected and "7"
    // typed, the index may still be 2, so the texts are compared.
    if (selected >= 0 && m_comboGroup->currentText() != m_comboGroup->itemText(selected))
        selected = -1;
    if (const std::optional<int> group = MarkerGroupChoice(selected, g_nSweepTimes)) {
        // Accepting a group, even the current one, clears both selection arrays; without a valid
        // choice they stay with the old group.
        std::fill_n(marker.upSel, kMarkerGroups, 0);
        std::fill_n(marker.downSel, kMarkerGroups, 0);
        marker.group = *group;
    }
    RestoreMode();
    done(IDOK);
}

void CMarkerDlg::OnCancel()
{
    RestoreMode();
    done(IDCANCEL);
}

void CMarkerDlg::RestoreMode() { Marker(m_marker).mode = m_nSavedMode; }

CSweepGroupDlg::CSweepGroupDlg(QWidget* parent) : SmallDialog("选择扫频组", parent)
{
    AddEdit(IDC_GROUP, QString());
    AddOkCancel();
}

void CSweepGroupDlg::DoDataExchange(DataExchange& dx) { dx.Int(IDC_GROUP, m_nGroup, 0, kMaxGroup); }

void CSweepGroupDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (const std::optional<int> group = ShownSweepGroupChoice(m_nGroup, g_nSweepTimes))
        g_nShowSweepGroup = *group;
    done(IDOK);
}
