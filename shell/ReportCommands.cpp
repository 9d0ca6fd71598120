// The frame's report commands of the Data menu: PDF, BMP and JPG reports of the shown result
// (or of every loaded file), the curve picture as JPG, the logo import, the report language,
// printing and the print preview.
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStyle>

#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/RegularFile.h"
#include "common/SettingFiles.h"
#include "common/ShellSettings.h"
#include "common/TraceOut.h"
#include "measure/CKesmarFormView.h"
#include "measure/TimerId.h"
#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "platform/Translate.h"
#include "results/AtomicFile.h"
#include "results/CPrintPreviewDlg.h"
#include "results/CReportLangDlg.h"
#include "results/ReportFiles.h"
#include "results/BmpFile.h"
#include "results/ReportPicture.h"
#include "results/ReportPrintJob.h"
#include "results/ReportPrinting.h"
#include "results/SaveMessages.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"

namespace {

constexpr const char* kSaveCaption = "保存数据文件";
constexpr const char* kSaveAllQuestion = "保存所有文件？";
constexpr const char* kPrintFailed = "打印失败";
constexpr char kNothingPrinted[] = "没有打印任何内容";
// The print server did not take the job; its own words follow.
constexpr char kPrintRefused[] = "打印失败：打印服务器没有接受打印任务，没有打印任何内容";
// The print server did not answer within the job's bound; the job is given up.
constexpr const char* kPrinterNoAnswer = "打印失败：打印机没有应答，打印已取消";
constexpr const char* kNoBitmapResources = "没有足够的资源显示BMP图像，请裁切图像尺寸";
constexpr const char* kPdfFilter = "pdf 文件 (*.pdf)|*.pdf|所有文件 (*.*)|*.*||";
constexpr const char* kBmpFilter = "bmp 文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*||";
constexpr const char* kJpgFilter = "jpg 文件 (*.jpg)|*.jpg|所有文件 (*.*)|*.*||";
constexpr int kBatchTimerPeriodMs = 1;

// A text of ours, then, when there is one, the words of the system that gave up.
QString WithReason(const char* text, const QString& reason)
{
    const QString shown = Tr(text);
    return reason.isEmpty() ? shown : shown + QStringLiteral("\n\n") + reason;
}

void TellPrintResult(const PrintResult& result)
{
    switch (result.outcome) {
    case PrintOutcome::Failed: AfxMessageBox(WithReason(kPrintFailed, result.reason)); break;
    case PrintOutcome::Refused: AfxMessageBox(WithReason(kPrintRefused, result.reason)); break;
    case PrintOutcome::NoAnswer:
    case PrintOutcome::StillWaiting: AfxMessageBox(Tr(kPrinterNoAnswer)); break;
    case PrintOutcome::Printed:
    case PrintOutcome::NoPrinter: break;  // nothing is said
    }
}

bool AskSaveAll(QWidget* parent)
{
    return g_bFileStripShown
           && MessageBoxWithCaption(parent, QString::fromUtf8(kSaveAllQuestion), QString::fromUtf8(kSaveCaption),
                                    MB_YESNO)
                  == IDYES;
}

void StartBatch(CKesmarFormView& view, int timerId, const QString& chosen)
{
    // Every batch starts from the first loaded file, also after one that an error ended.
    g_nBatchIndex = 0;
    g_bBatchLoadNext = 1;
    g_strBatchChosenPath = chosen;
    g_bBatchChosenWritten = false;
    view.Timers().SetTimer(timerId, kBatchTimerPeriodMs);
}

QString LoadFolder() { return FolderOfPath(LastLoadPath); }

QString SelectedStripEntry()
{
    const int i = g_nStripTop + g_nStripSelected;
    return i >= 0 && i < kLoadedFileCount ? g_strLoadedFiles[i] : QString();
}

bool LargeFonts() { return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) >= kLargeFontIconWidth; }

// A report of a run that goes on would show its unfinished curve as a finished result: the
// report commands wait for its end, with the launchers' message.
bool ReportRefused(const CKesmarFormView* view)
{
    return !view || view->BatchReportRunning() || ConfigGuards::RefuseWhileRunning(*view);
}

}  // namespace

void CMainFrame::RegisterReportCommands()
{
    m_actions->SetHandler(ID_SAVE_REPORT_PDF, [this] { OnSaveReportPdf(); });
    m_actions->SetHandler(ID_SAVE_REPORT_BMP, [this] { OnSaveReportBmp(); });
    m_actions->SetHandler(ID_SAVE_REPORT_JPG, [this] { OnSaveReportJpg(); });
    m_actions->SetHandler(ID_SAVE_CURVE_PICTURE, [this] { OnSaveCurveOnly(); });
    m_actions->SetHandler(ID_IMPORT_LOGO, [this] { OnImportLogo(); });
    m_actions->SetHandler(ID_REPORT_LANGUAGE, [this] { OnReportLanguage(); });
    m_actions->SetHandler(ID_PRINT_DIRECT, [this] { OnDirectPrint(); });
    m_actions->SetHandler(ID_PRINT_PREVIEW, [this] { OnPrintPreview(); });
}

void CMainFrame::ReloadSkin() { LoadSkin(SkinPath(m_skin)); }

void CMainFrame::OnSaveReportPdf()
{
    CKesmarFormView* view = GetActiveView();
    if (ReportRefused(view))
        return;
    if (AskSaveAll(this)) {
        const QString chosen =
            AskReportSavePath(this, ReportNameOf(g_strLastPdfPath, g_strLoadedFiles[0], QStringLiteral(".pdf")), kPdfFilter, "pdf");
        if (chosen.isEmpty())
            return;
        g_strLastPdfPath = FolderWithoutSeparator(chosen);
        WriteLastPath(kLastPdfPathFile, g_strLastPdfPath);
        StartBatch(*view, TimerId::SavePdfTimer, chosen);
        return;
    }
    const QString chosen = AskReportSavePath(this, g_strLastPdfPath, kPdfFilter, "pdf");
    if (chosen.isEmpty())
        return;
    g_strLastPdfPath = FolderWithoutSeparator(chosen);
    WriteLastPath(kLastPdfPathFile, g_strLastPdfPath);
    const PdfOutcome outcome = WritePdfReportPage(view->m_graph, chosen);
    if (outcome.result != PdfResult::Written && outcome.result != PdfResult::Told)
        TellSaveFailed(chosen, outcome.detail);
}

void CMainFrame::OnSaveReportJpg()
{
    CKesmarFormView* view = GetActiveView();
    if (ReportRefused(view))
        return;
    if (AskSaveAll(this)) {
        const QString chosen = AskReportSavePath(
            this, ReportNameOf(FolderOfPath(g_strLastJpgPath), g_strLoadedFiles[0], QStringLiteral(".jpg")), kJpgFilter, "jpg");
        if (chosen.isEmpty())
            return;
        g_strLastJpgPath = chosen;
        WriteLastPath(kLastJpgPathFile, g_strLastJpgPath);
        StartBatch(*view, TimerId::SaveJpgTimer, chosen);
        return;
    }
    const QString chosen = AskReportSavePath(this, g_strLastJpgPath, kJpgFilter, "jpg");
    if (chosen.isEmpty())
        return;
    g_strLastJpgPath = chosen;
    WriteLastPath(kLastJpgPathFile, g_strLastJpgPath);
    WriteJpgReport(view->m_graph, chosen);
}

void CMainFrame::OnSaveReportBmp()
{
    CKesmarFormView* view = GetActiveView();
    if (ReportRefused(view))
        return;
    if (!AskSaveAll(this)) {
        view->m_graph.MakeReportPicture(QString());  // asks for the file itself
        return;
    }
    const QString chosen = AskReportSavePath(
        this, ReportNameOf(FolderOfPath(g_strLastBmpPath), g_strLoadedFiles[0], QStringLiteral(".bmp")), kBmpFilter, "bmp");
    if (chosen.isEmpty())
        return;
    g_strLastBmpPath = chosen;
    WriteLastPath(kLastBmpPathFile, g_strLastBmpPath);
    // A file that cannot be read or holds no values gets no report; the operator is told
    // which, and the next file follows.
    bool chosenWritten = false;
    for (int i = 0; i < kLoadedFileCount && !g_strLoadedFiles[i].isEmpty(); ++i) {
        const QString entry = g_strLoadedFiles[i];
        const QString loaded = LoadedEntryPath(LoadFolder(), entry);
        if (!CurrentShow(loaded)) {
            TellBatchSkip(BatchSkip::Unreadable, loaded);
            continue;
        }
        if (!view->FinishShownLoad()) {
            TellBatchSkip(BatchSkip::NoValues, loaded);
            continue;
        }
        const QString target = ReportNameOf(FolderOfPath(g_strLastBmpPath), entry, QStringLiteral(".bmp"));
        if (!BatchMayWrite(this, target, chosen, chosenWritten))
            continue;
        if (!view->m_graph.MakeReportPicture(target))
            break;
    }
    const QString selected = SelectedStripEntry();
    if (!selected.isEmpty())
        CurrentShow(LoadedEntryPath(LoadFolder(), selected));
}

void CMainFrame::OnSaveCurveOnly()
{
    CKesmarFormView* view = GetActiveView();
    if (!view)
        return;
    const QString chosen = AskReportSavePath(this, m_curveJpgName, kJpgFilter, "jpg");
    if (chosen.isEmpty())
        return;
    const QString picture = SettingPath(QString::fromLatin1(kCurvePictureFile));
    if (!view->m_graph.SaveGraphBmp(picture))
        return;
    m_curveJpgName = QFileInfo(chosen).fileName();
    QString reason;
    if (!ConvertBmpToJpeg(picture, chosen, &reason))
        TellSaveFailed(chosen, reason);
}

void CMainFrame::OnImportLogo()
{
    FileDialogRequest request;
    request.filter = FilterFromWindows(QString::fromUtf8(kBmpFilter));
    const QString chosen = GetOpenFilePath(this, request);
    if (chosen.isEmpty())
        return;
    if (const FileCheck check = CheckRegularFile(chosen, kLargestPictureBytes); check != FileCheck::Regular) {
        AfxMessageBox(FileRefusalText(chosen, check));
        return;
    }
    if (LoadPicture(chosen).isNull()) {
        AfxMessageBox(QString::fromUtf8(kNoBitmapResources));
        return;
    }
    // The copy replaces the old logo only once it is complete: a failed import keeps it.
    const QString logo = SettingPath(QString::fromLatin1(kLogoFile));
    QString reason;
    if (!CopyFileReplacing(chosen, logo, &reason))
        TellSaveFailed(logo, reason);
}

void CMainFrame::OnReportLanguage()
{
    g_bTrackCustomSize = 0;
    CReportLangDlg dialog(this);
    dialog.DoModal();
    ReloadSkin();
    g_bTrackCustomSize = 1;
}

void CMainFrame::PrintReport(bool freshPicture)
{
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    // The picture is made before the job starts, so a failure never prints an empty page. The
    // preview prints the picture it shows, made when it opened or changed its language.
    const QString path = SettingPath(QString::fromLatin1(kPrintPictureFile));
    if (freshPicture) {
        // The file not saved and what it means for the print, in one box.
        const SaveMessagesHeld oneBox;
        if (!view->m_graph.MakeReportPicture(path)) {
            TellSaveProblem(Tr(kNothingPrinted));
            return;
        }
    }
    PrintRequest request;
    request.picture = LoadPicture(path);
    if (request.picture.isNull()) {
        AfxMessageBox(QString::fromUtf8(kNoBitmapResources));
        return;
    }
    request.screenDpiX = logicalDpiX();
    request.screenDpiY = logicalDpiY();
    request.largeFonts = LargeFonts();
    PrinterLookup lookup = m_printerSource ? m_printerSource : PrinterLookup(DefaultPrinter);
    m_printJobs->Start(std::move(lookup), std::move(request),
                       [](const PrintResult& result) { TellPrintResult(result); });
}

void CMainFrame::OnDirectPrint() { PrintReport(); }

void CMainFrame::OnPrintPreview()
{
    CKesmarFormView* view = GetActiveView();
    if (view && ConfigGuards::RefuseWhileRunning(*view))
        return;
    g_bTrackCustomSize = 0;
    CPrintPreviewDlg dialog(view ? &view->m_graph : nullptr, [this] { PrintReport(false); }, this);
    dialog.DoModal();
    ReloadSkin();
    g_bTrackCustomSize = 1;
}
