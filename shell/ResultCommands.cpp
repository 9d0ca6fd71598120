// The frame's result-file commands: store, spreadsheet save, load, automatic saving on/off
// with its set-up dialog, and the comments dialog.
#include "shell/CMainFrame.h"
#include "shell/ShownResult.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "common/AutoSave.h"
#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/TraceOut.h"
#include "measure/CKesmarFormView.h"
#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "results/CAutoSaveDlg.h"
#include "results/CCommentsDlg.h"
#include "results/SaveTargets.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"

namespace {

constexpr const char* kStoreFilter =
    "dat File(*.dat)|*.dat|txt File(*.txt)|*.txt|Excel File(*.xls)|*.xls|All Files(*.*)|*.*||";
constexpr const char* kXlsFilter = "Excel File(*.xls)|*.xls|All Files(*.*)|*.*||";
// What the store and spreadsheet commands offer for a result loaded from a ".txt" or ".xls"
// file: only a ".dat" file serves as the source of a formal report.
constexpr const char* kNotDatFilter =
    "txt File(*.txt)|*.txt|Excel File(*.xls)|*.xls|All Files(*.*)|*.*||";
// A file is shown by its content, so a result text loads as well as a data file or a
// spreadsheet: the first choice lists all three, so that they can be chosen together.
constexpr const char* kLoadFilter =
    "Result Files (*.dat *.txt *.xls)|*.dat;*.txt;*.xls|Data Files (*.dat)|*.dat|Excel Files (*.xls)|*.xls||";
constexpr const char* kDefaultExtension = "txt";
constexpr int kStripSlots = 7;
constexpr int kStripLastAtLeast = 6;

QString DialogFilter(const char* filter) { return FilterFromWindows(QString::fromUtf8(filter)); }


// The save dialog of the store and spreadsheet commands; empty for Cancel.
QString AskResultPath(CMainFrame* frame, const CKesmarFormView& view, const char* filter)
{
    FileDialogRequest request;
    request.directory = view.m_dutSerial.trimmed();  // a name without blanks at its ends
    request.filter = DialogFilter(ShowingNoDatFile() ? kNotDatFilter : filter);
    return GetSaveFilePath(frame, request);
}

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

void CMainFrame::RegisterResultCommands()
{
    m_actions->SetHandler(ID_STORE_DATA, [this] { OnStoreData(); });
    m_actions->SetHandler(ID_SAVE_XLS, [this] { OnSaveXls(); });
    m_actions->SetHandler(ID_LOAD_DATA, [this] { OnLoadData(); });
    m_actions->SetHandler(ID_AUTO_SAVE, [this] { OnAutoSave(); });
    m_actions->SetUpdater(ID_AUTO_SAVE, [this] { return OnUpdateAutoSave(); });
    m_actions->SetHandler(ID_EDIT_COMMENTS, [this] { OnEditComments(); });
}

// The save dialog has asked before overwriting, and the new file replaces the old one only
// once it is complete, so the old file is neither deleted first nor asked about again. A name
// that only got its extension here was not the one the dialog asked about.
void CMainFrame::SaveChosenResult(const QString& chosen)
{
    // A name typed without an extension is saved as text.
    const QString path = WithSaveExtension(chosen, kDefaultExtension);
    if (path != chosen)
        DataSave(path);
    else
        WriteResultFile(path);
}

void CMainFrame::OnStoreData()
{
    const CKesmarFormView* view = GetActiveView();
    if (!view)
        return;
    const QString path = AskResultPath(this, *view, kStoreFilter);
    if (path.isEmpty())
        return;
    g_bXlsSplitWritten = 0;
    SaveChosenResult(path);
}

void CMainFrame::OnSaveXls()
{
    const CKesmarFormView* view = GetActiveView();
    if (!view)
        return;
    const QString path = AskResultPath(this, *view, kXlsFilter);
    if (path.isEmpty())
        return;
    g_bXlsSplitWritten = 0;
    g_bXlsSplitRequest = 1;
    SaveChosenResult(path);
}

void CMainFrame::OnLoadData()
{
    CKesmarFormView* view = GetActiveView();
    if (!view || view->BatchReportRunning())  // a batch report is showing the loaded files
        return;
    // A file shown over a run would take its place, its loss count and its line losses.
    if (ConfigGuards::RefuseWhileRunning(*view))
        return;
    if (LastLoadPath.contains(QLatin1Char('"')))
        LastLoadPath.clear();
    FileDialogRequest request;
    request.directory = LastLoadPath;
    request.filter = DialogFilter(kLoadFilter);
    QStringList paths = GetOpenFilePaths(this, request);
    if (paths.isEmpty())
        return;
    if (paths.size() > kLoadedFileCount) {
        TraceOut("load: %d files, the list keeps %d", int(paths.size()), kLoadedFileCount);
        paths = paths.mid(0, kLoadedFileCount);
    }
    // The list holds the names of this selection only; the strip and the batch reports end
    // it at its first empty entry.
    ClearLoadedFiles();
    for (qsizetype i = 0; i < paths.size(); ++i)
        g_strLoadedFiles[i] = FileNameOf(paths[i]);
    LastLoadPath = paths.first();
    WriteLastPath(kLastLoadPathFile, LastLoadPath);

    if (paths.size() == 1) {
        if (g_bFileStripShown == 1)
            view->ToggleFileStrip();
    } else {
        if (g_bFileStripShown == 0)
            view->ToggleFileStrip();
        g_nStripSelected = 0;
        for (int k = 0; k < kStripSlots; ++k)
            view->m_fileName[k] = g_strLoadedFiles[k];
        g_nStripTop = 0;
        g_nStripLast = std::max(int(paths.size()) - 1, kStripLastAtLeast);
    }
    CurrentShow(paths.first());
}

void CMainFrame::OnAutoSave()
{
    CKesmarFormView* view = GetActiveView();
    if (!view)
        return;
    if (ConfigGuards::RefuseWhileRunning(*view))
        return;
    if (g_AutoSaveOn == 1) {
        g_AutoSaveOn = 0;
        return;
    }
    g_AutoSaveOn = 1;
    CAutoSaveDlg dialog(view->m_dutSerial, this);
    dialog.DoModal();
}

bool CMainFrame::OnUpdateAutoSave() const { return g_AutoSaveOn == 1; }

void CMainFrame::OnEditComments()
{
    CCommentsDlg dialog(this);
    dialog.DoModal();
}
