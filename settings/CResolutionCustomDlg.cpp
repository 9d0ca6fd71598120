/*
 * Shows a stored width and height in two edits sharing one row, and writes them back as a single
 * text when OK is pressed. Loading and storing both pass through DoDataExchange, so the bounds
 * given there also hold for what reaches the file.
 */
#include "settings/CResolutionCustomDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/DisplaySettings.h"
#include "platform/DataExchange.h"
#include "platform/WinTypes.h"
#include "settings/SettingsRules.h"

CResolutionCustomDlg::CResolutionCustomDlg(QWidget* parent) : SmallDialog("定制", parent)
{
    auto* row = new QWidget(this);
    auto* fields = new QHBoxLayout(row);
    fields->setContentsMargins(0, 0, 0, 0);
    auto* width = new QLineEdit(row);
    auto* height = new QLineEdit(row);
    fields->addWidget(width);
    fields->addWidget(new QLabel(QStringLiteral("*"), row));
    fields->addWidget(height);
    AddControlRow(IDC_WIDTH, QString(), row);
    Register(IDC_WIDTH, width);
    Register(IDC_HEIGHT, height);
    AddButton(IDOK, QStringLiteral("确定"), [this] { OnOK(); }, true);
}

void CResolutionCustomDlg::DoDataExchange(DataExchange& dx)
{
    dx.Int(IDC_WIDTH, m_nWidth, 0, kMaxCustomSize);
    dx.Int(IDC_HEIGHT, m_nHeight, 0, kMaxCustomSize);
}

void CResolutionCustomDlg::OnInitDialog()
{
    const CustomSize size = CustomSizeFromFile(kResolutionCustomFile.read());
    m_nWidth = size.width;
    m_nHeight = size.height;
    UpdateData(false);
}

void CResolutionCustomDlg::OnOK()
{
    // A refused field ends OK here, with the dialog still open and the file not yet touched.
    if (!UpdateData(true))
        return;
    kResolutionCustomFile.write(CustomSizeText(m_nWidth, m_nHeight));
    done(IDOK);
}
