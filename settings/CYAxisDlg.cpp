/*
 * Edits the level axis limits relative to a reference, which is g_DbcReference in mode 1 and 0
 * otherwise. Opening subtracts the reference and confirming adds it back, so the globals and the
 * file stay in dBm. With a stored top of -60 and a reference of -20 the edit shows -40, and
 * confirming -40 stores -60 again.
 */
#include "settings/CYAxisDlg.h"

#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/SettingsRules.h"

namespace {

constexpr char kCaption[] = "纵轴设置";
constexpr char kInvalidText[] = "无效值(已超出频带范围)，重新输入";

float Reference() { return g_DbcMode == 1 ? g_DbcReference : 0.0f; }

}  // namespace

CYAxisDlg::CYAxisDlg(QWidget* parent) : SmallDialog(kCaption, parent)
{
    AddEdit(IDC_TOP, QStringLiteral("终止："), QStringLiteral("dBm"), 0, IDC_TOP_UNIT);
    AddEdit(IDC_BOTTOM, QStringLiteral("起始："), QStringLiteral("dBm"), 0, IDC_BOTTOM_UNIT);
    AddButton(IDC_CONFIRM, QStringLiteral("确认"), [this] { OnConfirm(); });
    AddButton(IDCANCEL, QStringLiteral("取消"), [this] { OnCancel(); });
}

void CYAxisDlg::DoDataExchange(DataExchange& dx)
{
    dx.Float(IDC_TOP, m_fTop);
    dx.Float(IDC_BOTTOM, m_fBottom);
}

void CYAxisDlg::OnInitDialog()
{
    m_fTop = g_YAxisTop - Reference();
    m_fBottom = g_YAxisBottom - Reference();
    if (g_DbcMode == 1) {
        SetControlText(IDC_TOP_UNIT, QStringLiteral("dBc"));
        SetControlText(IDC_BOTTOM_UNIT, QStringLiteral("dBc"));
    }
    UpdateData(false);
}

void CYAxisDlg::OnConfirm()
{
    if (!UpdateData(true))
        return;
    // The typed limits are relative, so the range check needs the reference too; a refusal leaves
    // the dialog open and the axis unchanged.
    const float reference = Reference();
    if (!YAxisRangeAccepted(m_fTop, m_fBottom, reference)) {
        AfxMessageBox(QString::fromUtf8(kInvalidText));
        return;
    }
    const float top = m_fTop + reference;
    const float bottom = m_fBottom + reference;
    g_YAxisTop = top;
    g_YAxisBottom = bottom;
    g_SettingsChanged = 1;
    // The file text takes the bottom first, the reverse of the dialog's order.
    kDbmSetFile.write(DbmSetText(bottom, top));
    done(IDOK);
}
