/*
 * Three dialogs that settle how saved files are named and laid out: the spreadsheet template, the
 * suffix with the data folder, and the DUT serial. Each fills its members from globals in
 * OnInitDialog and writes the globals back only on confirming, so going back changes nothing. The
 * choices are not written to a settings file here, though the suffix dialog does create the data
 * folder on disk.
 */
#include "settings/FileNamingDialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/AutoSave.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/SettingsRules.h"

namespace {

constexpr char kNoAutoSaveFolder[] = "请先在菜单【自动存储】中选择存储文件夹!";
constexpr char kFolderFailed[] = "创建文件夹失败!";
constexpr char kNotDigits[] = "开始序号值必须是数字字符!";

// The data folder's name may name folders below one another ("sub\\dir", either separator);
// each of them follows the naming rule, so no ".." climbs out of the saving folder.
std::optional<QString> FolderNameFault(const QString& name)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // "sub\dir" is checked as "sub" and then "dir", and the first fault found is returned. A
    // doubled or trailing separator yields an empty part, which meets the same rule as the others.
    for (const QString& part : name.split(separators))
        if (const std::optional<QString> fault = FileNamePartFault(part, false))
            return fault;
    return std::nullopt;
}

}  // namespace

CXlsTemplateDlg::CXlsTemplateDlg(QWidget* parent) : SmallDialog("当前Excel模板导出", parent)
{
    auto* split = AddCheck(IDC_XLS_SPLIT, QStringLiteral("xls(上下扫频分开模板)"));
    auto* detail = AddCheck(IDC_XLS_DETAIL, QStringLiteral("xls(扫频明细模板)"));
    connect(split, &QCheckBox::clicked, this, [this] { OnXlsSplit(); });
    connect(detail, &QCheckBox::clicked, this, [this] { OnXlsDetail(); });
    AddButton(IDC_CONFIRM, QStringLiteral("模板导出确认"), [this] { OnConfirm(); }, true);
    AddButton(IDC_BACK, QStringLiteral("返回"), [this] { OnBack(); });
}

void CXlsTemplateDlg::DoDataExchange(DataExchange& dx)
{
    dx.Check(IDC_XLS_SPLIT, m_bXlsSplit);
    dx.Check(IDC_XLS_DETAIL, m_bXlsDetail);
}

void CXlsTemplateDlg::OnInitDialog()
{
    m_bXlsSplit = g_bAutoSaveXlsSplit;
    m_bXlsDetail = g_bAutoSaveXlsDetail;
    UpdateData(false);
}

// The two boxes act like radio buttons: the clicked one is set and the other cleared, whatever
// they showed before. Clicking a ticked box therefore leaves it ticked, as UpdateData(false)
// undoes the toggle.
void CXlsTemplateDlg::OnXlsSplit()
{
    m_bXlsSplit = 1;
    m_bXlsDetail = 0;
    UpdateData(false);
}

void CXlsTemplateDlg::OnXlsDetail()
{
    m_bXlsSplit = 0;
    m_bXlsDetail = 1;
    UpdateData(false);
}

void CXlsTemplateDlg::OnConfirm()
{
    UpdateData(true);
    g_bAutoSaveXlsSplit = m_bXlsSplit ? 1 : 0;
    g_bAutoSaveXlsDetail = m_bXlsDetail ? 1 : 0;
    done(IDOK);
}

void CXlsTemplateDlg::OnBack() { done(IDCANCEL); }

CFileSuffixDlg::CFileSuffixDlg(QWidget* parent) : SmallDialog("文件后缀名设置", parent)
{
    AddEdit(IDC_SUFFIX, QStringLiteral("文件后缀名："));
    AddEdit(IDC_FOLDER_NAME, QStringLiteral("文件夹名："));
    AddOkCancel("确认", "返回");
}

void CFileSuffixDlg::DoDataExchange(DataExchange& dx)
{
    dx.Text(IDC_SUFFIX, m_strSuffix);
    dx.Text(IDC_FOLDER_NAME, m_strFolderName);
}

void CFileSuffixDlg::OnInitDialog()
{
    m_strSuffix = g_strFileSuffix;
    m_strFolderName = g_strFolderName;
    UpdateData(false);
}

// Nothing is kept until the folder the names go to exists.
void CFileSuffixDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!NamePartTaken(IDC_SUFFIX, "后缀", m_strSuffix, false))
        return;
    if (const std::optional<QString> fault = FolderNameFault(m_strFolderName)) {
        AfxMessageBox(FileNamePartRefusal("文件夹名", *fault));
        FocusControl(IDC_FOLDER_NAME);
        return;
    }
    // The saving folder must be chosen even when the folder name is empty and the present data
    // folder would be kept.
    if (g_AutoSaveDir.isEmpty()) {
        AfxMessageBox(QString::fromUtf8(kNoAutoSaveFolder));
        return;
    }
    // An empty name means no change of folder; otherwise the path is built below the saving
    // folder. Either way MakeFolder runs on the result before the globals change.
    const QString folder = m_strFolderName.isEmpty() ? g_strDataFolder
                                                     : DataFolderPath(g_AutoSaveDir, m_strFolderName);
    if (!MakeFolder(folder)) {
        AfxMessageBox(QString::fromUtf8(kFolderFailed));
        return;
    }
    g_strFileSuffix = m_strSuffix;
    g_strFolderName = m_strFolderName;
    g_strDataFolder = folder;
    done(IDOK);
}

CDutSerialDlg::CDutSerialDlg(QWidget* parent) : SmallDialog("DUT 序列号设置", parent)
{
    AddEdit(IDC_PREFIX, QStringLiteral("前缀："))->setMaxLength(kMaxPrefix);
    QLineEdit* start = AddEdit(IDC_START_NO, QStringLiteral("序列号开始值："));
    start->setMaxLength(kMaxStartNo);
    // The validator limits what is typed, but QLineEdit does not apply it to text set from code
    // and the pattern also admits an empty field, so OnOK still has its own check. The edit is the
    // validator's parent and deletes it.
    start->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), start));
    AddOkCancel("确认", "返回");
}

void CDutSerialDlg::DoDataExchange(DataExchange& dx)
{
    dx.Text(IDC_PREFIX, m_strPrefix, kMaxPrefix);
    dx.Text(IDC_START_NO, m_strStartNo, kMaxStartNo);
}

void CDutSerialDlg::OnInitDialog()
{
    m_strStartNo = g_strDutStartText;
    m_strPrefix = g_strDutPrefix;
    UpdateData(false);
}

void CDutSerialDlg::OnOK()
{
    // Reads the edit directly, ahead of the exchange, so a refused start number leaves both
    // members as they were.
    if (!IsDutStartNumber(ControlText(IDC_START_NO))) {
        AfxMessageBox(QString::fromUtf8(kNotDigits));
        FocusControl(IDC_START_NO);
        return;
    }
    if (!UpdateData(true))
        return;
    // The prefix begins every DUT serial, which names the files and fills a spreadsheet cell.
    if (!NamePartTaken(IDC_PREFIX, "前缀", m_strPrefix, true))
        return;
    g_strDutStartText = m_strStartNo;
    g_strDutPrefix = m_strPrefix;
    // The date is read once, so year, month and day belong to the same day even around midnight.
    // The serial text keeps the date of confirming.
    const QDate today = QDate::currentDate();
    g_strDutSerialText = DutSerialText(m_strPrefix, today.year(), today.month(), today.day());
    // The number drops leading zeros, "01" becoming 1, while g_strDutStartText keeps the text as
    // typed for the next opening.
    g_nDutSerialNo = m_strStartNo.toInt();
    done(IDOK);
}
