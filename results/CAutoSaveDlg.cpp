/*
 * Lets the user choose the automatic-saving formats and folder. Opening copies the global settings
 * into the members and from there into the controls; OK goes the other way, checks the folder,
 * writes it to its file and then works out the first file name for each ticked format. The
 * controls are found by id through one map, which the data exchange, the name building and the
 * browse handler share.
 */
#include "results/CAutoSaveDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AutoSave.h"
#include "common/CodePage.h"
#include "platform/DataExchange.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "results/AutoSaveNames.h"

namespace {

constexpr const char* kCaption = "自动存储";
constexpr const char* kChooseFolder = "请选择正确的保存目录！";
// The folder file holds a whole path; a longer one could not come back at the next start.
constexpr const char* kFolderTooLong = "保存目录的路径太长，最多 4096 个字节！";
// The folder file holds the edition's code page; a character outside it would come back as
// "?", naming another folder.
constexpr const char* kFolderOutsideCodePage = "保存目录含有字符“%1”，设置文件无法保存它，请选择其他目录！";
constexpr const char* kBrowseFilter = "All Files(*.*)|*.*||";
constexpr const char* kNoSerialName = "0";

// The formats in the order OK numbers them, with their name and running-number slots.
struct FormatRow {
    int checkId;
    const char* extension;
    int nameSlot;
    int seqSlot;
};
constexpr FormatRow kFormats[] = {
    {CAutoSaveDlg::IDC_DAT, ".dat", 4, 0},
    {CAutoSaveDlg::IDC_PDF, ".pdf", 3, 1},
    {CAutoSaveDlg::IDC_TXT, ".txt", 2, 2},
    {CAutoSaveDlg::IDC_XLS_SPLIT, ".xls", 1, 3},
    {CAutoSaveDlg::IDC_XLS_DETAIL, ".xls", 0, 4},
};

struct CheckRow {
    int id;
    const char* caption;
};
// The order of the boxes on screen, which is independent of the order in kFormats.
constexpr CheckRow kChecks[] = {
    {CAutoSaveDlg::IDC_PDF, "PDF"},
    {CAutoSaveDlg::IDC_DAT, "DAT"},
    {CAutoSaveDlg::IDC_TXT, "TXT"},
    {CAutoSaveDlg::IDC_XLS_SPLIT, "xls(上下扫频分开模板)"},
    {CAutoSaveDlg::IDC_XLS_DETAIL, "xls(扫频明细模板)"},
};

// Removes ordinary spaces at both ends and leaves tabs and other white space alone. A text of
// spaces only becomes empty and so counts as no folder.
QString TrimBlanks(QString text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

}  // namespace

CAutoSaveDlg::CAutoSaveDlg(const QString& dutSerial, QWidget* parent)
    : QDialog(parent), m_dutSerial(dutSerial)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    BuildControls();
}

// Creates the widgets and enters each in m_controls under its id. The map just points at them:
// their Qt parents own and delete them.
void CAutoSaveDlg::BuildControls()
{
    auto* group = new QGroupBox(QStringLiteral("格式选择"), this);
    auto* checks = new QVBoxLayout(group);
    for (const CheckRow& row : kChecks) {
        auto* box = new QCheckBox(QString::fromUtf8(row.caption), group);
        checks->addWidget(box);
        m_controls[row.id] = box;
    }
    auto* folder = new QLineEdit(this);
    m_controls[IDC_FOLDER] = folder;
    auto* browse = new QPushButton(QStringLiteral("浏览"), this);
    m_controls[IDC_BROWSE] = browse;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    m_controls[IDOK_BUTTON] = ok;

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder, 1);
    folderRow->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(folderRow);
    layout->addWidget(ok, 0, Qt::AlignRight);

    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

// Gives null for an id that was never entered, so callers test the result before they use it.
QWidget* CAutoSaveDlg::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

// Runs DoDataExchange in one direction: true moves the controls' contents into the members, false
// the members into the controls.
bool CAutoSaveDlg::UpdateData(bool saveAndValidate)
{
    return ::UpdateData([this](int id) { return Control(id); }, saveAndValidate,
                        [this](DataExchange& dx) { DoDataExchange(dx); });
}

// The same list serves both directions. A new control needs its line here, or its member will
// neither be shown nor read.
void CAutoSaveDlg::DoDataExchange(DataExchange& dx)
{
    dx.Text(IDC_FOLDER, m_strFolder);
    dx.Check(IDC_PDF, m_bPdf);
    dx.Check(IDC_DAT, m_bDat);
    dx.Check(IDC_TXT, m_bTxt);
    dx.Check(IDC_XLS_SPLIT, m_bXlsSplit);
    dx.Check(IDC_XLS_DETAIL, m_bXlsDetail);
}

int CAutoSaveDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// The members are filled afresh from the globals at each DoModal, so changes abandoned with Esc do
// not show up the next time.
void CAutoSaveDlg::OnInitDialog()
{
    m_bPdf = TagAutoSaveReport;
    m_bDat = g_bAutoSaveDat;
    m_bTxt = g_bAutoSaveTxt;
    m_bXlsSplit = g_bAutoSaveXlsSplit;
    m_bXlsDetail = g_bAutoSaveXlsDetail;
    m_strFolder = g_AutoSaveDir;
    UpdateData(false);
}

void CAutoSaveDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    TagAutoSaveReport = m_bPdf ? 1 : 0;
    g_bAutoSaveDat = m_bDat ? 1 : 0;
    g_bAutoSaveTxt = m_bTxt ? 1 : 0;
    g_bAutoSaveXlsSplit = m_bXlsSplit ? 1 : 0;
    g_bAutoSaveXlsDetail = m_bXlsDetail ? 1 : 0;
    // With no format chosen, saving is switched off. This has to come before the folder check,
    // which then lets an empty folder pass.
    if (!m_bPdf && !m_bDat && !m_bTxt && !m_bXlsSplit && !m_bXlsDetail)
        g_AutoSaveOn = 0;

    const QString folder = TrimBlanks(m_strFolder);
    if (g_AutoSaveOn == 1 && folder.isEmpty()) {
        AfxMessageBox(QString::fromUtf8(kChooseFolder));
        return;
    }
    // The limit counts bytes in the code page, not characters, because one character may take more
    // than one byte.
    if (ToCodePage(folder).size() > kAutoSavePathFile.width) {
        AfxMessageBox(QString::fromUtf8(kFolderTooLong));
        return;
    }
    if (const QString outside = FirstOutsideCodePage(folder); !outside.isEmpty()) {
        AfxMessageBox(Tr(kFolderOutsideCodePage).arg(outside));
        return;
    }
    // An empty folder leaves the folder file as it was.
    if (!folder.isEmpty()) {
        kAutoSavePathFile.write(ToCodePage(folder));
        // Works on a copy with forward slashes, which Qt takes as separators on every platform;
        // the stored folder keeps its spelling. mkdir creates just the last level of the path.
        QDir().mkdir(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    // Must be set before StoreNames, which builds its paths from this global.
    g_AutoSaveDir = folder;
    StoreNames();
    accept();
}

// The first name of each chosen format. Files that already carry such a name stay: the
// saving after a run asks before it overwrites one.
void CAutoSaveDlg::StoreNames() const
{
    // A serial that is no plain file name would lead out of the folder: such a serial counts
    // as none.
    const QString base = IsSingleFileName(m_dutSerial) ? m_dutSerial : QString::fromLatin1(kNoSerialName);
    // Unticked formats are skipped, so their slots keep the earlier name and number. For the
    // serial "A1" the PDF row starts from "A1.pdf" in the folder.
    for (const FormatRow& row : kFormats) {
        const auto* box = qobject_cast<const QCheckBox*>(Control(row.checkId));
        if (!box || !box->isChecked())
            continue;
        const NumberedName named =
            StartNumberedName(PathInFolder(g_AutoSaveDir, base + QLatin1String(row.extension)));
        g_strAutoSaveName[row.nameSlot] = named.name;
        g_nAutoSaveSeq[row.seqSlot] = named.number;
    }
}

void CAutoSaveDlg::OnBrowse()
{
    FileDialogRequest request;
    // Without a serial the proposal is "0", the same stand-by name that StoreNames uses.
    request.directory = m_dutSerial.isEmpty() ? QString::fromLatin1(kNoSerialName) : m_dutSerial;
    request.filter = FilterFromWindows(QString::fromLatin1(kBrowseFilter));
    const QString path = GetSaveFilePath(this, request);
    if (path.isEmpty())
        return;
    m_strFolder = path;
    // Sets this one field directly. UpdateData(false) would also reset the check boxes to the
    // members' older values and lose ticks made since the dialog opened.
    if (auto* edit = qobject_cast<QLineEdit*>(Control(IDC_FOLDER)))
        edit->setText(m_strFolder);
}
