// The automatic saving at the end of a run: one result file per chosen format, named after
// the DUT serial with a running number, while the command sender is held.
#include <QLineEdit>

#include <QFile>

#include "common/AutoSave.h"
#include "common/FilesAndPaths.h"
#include "common/FrameSeam.h"
#include "common/RunResults.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunSteps.h"
#include "platform/MessageBoxes.h"
#include "results/AutoSaveNames.h"
#include "results/ReportFiles.h"
#include "results/SaveMessages.h"
#include "results/SaveTargets.h"

namespace {

constexpr const char* kSaveCaption = "保存数据文件";
constexpr const char* kSaveFailQuestion = "是否保存不合格测试数据文件？";
constexpr const char* kOverwriteQuestion = "文件已存在，是否覆盖？";
constexpr int kSenderPeriodMs = 10;

// The result files in the order they are written, with their name and running-number slots.
struct AutoSaveOutput {
    const unsigned char& chosen;
    const char* extension;
    int nameSlot;
    int seqSlot;
};
const AutoSaveOutput kOutputs[] = {
    {g_bAutoSaveDat, ".dat", 4, 0},
    {g_bAutoSaveTxt, ".txt", 2, 2},
    {g_bAutoSaveXlsSplit, "_sweep.xls", 1, 3},
    {g_bAutoSaveXlsDetail, "_detail.xls", 0, 4},
};

constexpr const char* kSaveUnjudgedQuestion = "是否保存未判定测试数据文件？";

// The question the saving asks before it writes a result that did not pass: a FAIL, or a
// run that may not pass (readings lost, an error reply, broken off, nothing stored); nullptr
// for a result saved unasked.
const char* SaveQuestion(int status)
{
    if (status == RESULT_FAIL || status == RESULT_FAIL_FINAL)
        return kSaveFailQuestion;
    if (status != RESULT_PASS && LostReadingsToSave())
        return kSaveUnjudgedQuestion;
    return nullptr;
}

// The data folder of the file-suffix set-up with the suffix after the serial, else the
// automatic-saving folder.
struct OutputPlace {
    QString folder;
    QString fileName;
};
// The serial text starts with a blank when no serial prefix was set, and a name with blanks
// at either end is hard to find or type again: the name keeps only what lies between them.
OutputPlace PlaceOf(const QString& dutSerial, const char* extension)
{
    if (!g_strDataFolder.isEmpty())
        return {g_strDataFolder, (dutSerial + g_strFileSuffix).trimmed() + QLatin1String(extension)};
    return {g_AutoSaveDir, dutSerial.trimmed() + QLatin1String(extension)};
}

// False when the file was not written (the operator was told): the saving ends there, so that
// one run gives one message.
bool SaveOutput(FrameSeam& frame, const QString& dutSerial, const AutoSaveOutput& output)
{
    const OutputPlace place = PlaceOf(dutSerial, output.extension);
    const QString path = PathInFolder(place.folder, place.fileName);
    g_strAutoSaveName[output.nameSlot] = path;
    // The serial and the suffix are typed (or come from a loaded file): a name that would
    // leave the folder is not written.
    if (!IsSingleFileName(place.fileName)) {
        TellSaveFailed(path);
        return false;
    }
    if (frame.SaveHeldResult(path, {}) == SaveOutcome::Failed)
        return false;
    const NumberedName next = AdvanceNumberedName(path);
    g_strAutoSaveName[output.nameSlot] = next.name;
    g_nAutoSaveSeq[output.seqSlot] = next.number;
    return true;
}

// The PDF report of the run, after the result files. False when it could not be written:
// the saving ends there.
bool SavePdfOutput(CKesmarFormView& view)
{
    const OutputPlace place = PlaceOf(view.m_dutSerial, ".pdf");
    const QString path = PathInFolder(place.folder, place.fileName);
    g_strAutoSaveName[3] = path;
    g_strLastPdfPath = place.folder;
    WriteLastPath(kLastPdfPathFile, g_strLastPdfPath);
    if (!IsSingleFileName(place.fileName)) {
        TellSaveFailed(path);
        return false;
    }
    if (!SaveTargetAllowed(path, {"pdf"}))
        return false;
    if (QFile::exists(path)
        && MessageBoxWithCaption(&view, QString::fromUtf8(kOverwriteQuestion) + QStringLiteral("\n\n") + path,
                                 QString::fromUtf8(kSaveCaption), MB_YESNO)
               != IDYES)
        return true;  // skipped; its running number stays
    const PdfOutcome outcome = WritePdfReportPage(view.m_graph, path);
    if (outcome.result != PdfResult::Written) {
        if (outcome.result != PdfResult::Told)
            TellSaveFailed(path, outcome.detail);
        return false;
    }
    const NumberedName next = AdvanceNumberedName(path);
    g_strAutoSaveName[3] = next.name;
    g_nAutoSaveSeq[1] = next.number;
    return true;
}

}  // namespace

void CKesmarFormView::AfterRunEnd()
{
    // A program ended from outside asks nothing: no question may hold its end.
    if (!m_exitingUnasked)
        AutoSaveResults();
    // A failed save that stopped the run is told with the saving's own, before anything else
    // is asked.
    TellHeldSaveMessages();
}

void CKesmarFormView::AutoSaveResults()
{
    if (g_AutoSaveOn == 0)
        return;
    // Neither a file write that blocks nor a question leaves the tones on.
    RunSteps::PutTonesOffOnWire();
    // The sender keeps going: the run's end commands switch the tones off, and the saving's
    // questions may stay open for as long as the operator takes. The writes themselves run
    // without the event loop, so no command goes out while a file is written.
    m_dutSerial = NextDutSerial(g_strDutSerialText, g_nDutSerialNo);
    ++g_nDutSerialNo;

    const char* question = SaveQuestion(g_nResultStatus);
    if (question
        && MessageBoxWithCaption(this, QString::fromUtf8(question), QString::fromUtf8(kSaveCaption), MB_YESNO)
               != IDYES) {
        // The number stays used; the serial shows the one before it again.
        m_dutSerial = StepBackTrailingNumber(m_dutSerial);
        UpdateData(false);
        m_timers.SetTimer(TimerId::commsendTimer, kSenderPeriodMs);
        return;
    }
    bool saved = true;
    if (FrameSeam* frame = Frame()) {
        // One pass that asks for both sweep layouts writes the split layout first.
        g_bXlsSplitWritten = 0;
        for (const AutoSaveOutput& output : kOutputs)
            if (saved && output.chosen)
                saved = SaveOutput(*frame, m_dutSerial, output);
    }
    if (!saved || (TagAutoSaveReport && !SavePdfOutput(*this))) {
        UpdateData(false);
        m_timers.SetTimer(TimerId::commsendTimer, kSenderPeriodMs);
        return;
    }
    UpdateData(false);
    if (auto* serial = qobject_cast<QLineEdit*>(Control(IDC_DUT_SERIAL))) {
        serial->selectAll();
        serial->setFocus();
    }
    m_timers.SetTimer(TimerId::commsendTimer, kSenderPeriodMs);
}

SaveOutcome CKesmarFormView::SaveSeriesFile(const QString& path, const std::function<void()>& beforeAsking)
{
    FrameSeam* frame = Frame();
    return frame ? frame->SaveHeldResult(path, beforeAsking) : SaveOutcome::Failed;
}
