// The .xls reader and the spreadsheet import: the bytes as a workbook, and as a result
// spreadsheet shown by CurrentShow (sheet cells gathered, rebuilt into a result text, parsed).
#include "fuzz/FrameForFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "results/ResultSheetImport.h"
#include "results/Workbook.h"
#include "shell/CMainFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMainFrame& frame = FuzzSupport::Frame();
    FuzzSupport::ResetRecords();
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    QString reason;
    if (const std::optional<Workbook> book = ReadWorkbookBytes(bytes, &reason)) {
        // What the reader gives must write back.
        Biff8WorkbookBytes(*book, &reason);
    }
    frame.CurrentShow(FuzzSupport::PutInput(QStringLiteral("input.xls"), bytes));
    return 0;
}
