/*
 * Lets the operator choose the report language, which lives in g_nReportLang and in a
 * one-character settings file. The combo is set from the flag before the dialog runs, and only OK
 * copies the choice back and writes the file, so a cancelled dialog changes neither. Combo index 1
 * is English; a flag value other than 1 is shown as Chinese.
 */
#include "results/CReportLangDlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/DisplaySettings.h"
#include "common/NumberFormat.h"
#include "common/SettingFiles.h"
#include "platform/Skin.h"
#include "platform/WinTypes.h"

bool WriteReportLanguage()
{
    return WriteSettingText(QStringLiteral("ReportLang.ccz"), CFormatBytes("%.1d", int(g_nReportLang)));
}

CReportLangDlg::CReportLangDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("报告语言"));
    m_comboLang = new QComboBox(this);
    m_comboLang->addItems({QStringLiteral("中文"), QStringLiteral("English")});
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    m_controls[IDC_LANG] = m_comboLang;
    m_controls[IDOK] = ok;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("选择报告语言："), this));
    row->addWidget(m_comboLang);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

QWidget* CReportLangDlg::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

int CReportLangDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CReportLangDlg::OnInitDialog() { m_comboLang->setCurrentIndex(g_nReportLang == 1 ? 1 : 0); }

void CReportLangDlg::OnOK()
{
    // The flag has to be set before WriteReportLanguage, which takes no argument and writes
    // whatever the flag holds.
    g_nReportLang = m_comboLang->currentIndex() != 0 ? 1 : 0;
    RemoveSkin();
    WriteReportLanguage();
    accept();
}

void CReportLangDlg::OnClose()
{
    RemoveSkin();
    reject();
}

// The visibility test keeps OnClose from running for a dialog that is already hidden.
void CReportLangDlg::closeEvent(QCloseEvent* event)
{
    // The close box; Esc ends the dialog without passing here.
    if (isVisible())
        OnClose();
    event->accept();
}
