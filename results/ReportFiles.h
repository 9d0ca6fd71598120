#pragma once
#include <QString>

#include "results/SaveMessages.h"

class DataShow;
class QWidget;

// The report files made from the report picture: the JPEG conversion that the reports and
// the automatic saving share, and the one-page PDF report.

// Converts a picture file to a JPEG of quality 100, written whole (a temporary file renamed
// over the target). False with the reason in error when the picture cannot be read or the
// JPEG cannot be written; an old target then stays as it was.
bool ConvertBmpToJpeg(const QString& bmpPath, const QString& jpgPath, QString* error = nullptr);

// The PDF document: one A4 page (595 x 842 points), PDF 1.4, the information entries Creator
// "PDF Creator", Author, Title "Convert to PDF", Subject "PDF Creator", Keywords "veltrand",
// the CJK font "STSong-Light" in "GB-EUC-H" set at 12 points at (50, 792) in the fill colour
// (0, 0, 1), and the JPEG placed with its lower left corner at (10, 100) scaled by 0.6.
enum class PdfResult {
    Written,
    CannotWrite,   // the output could not be written; an old file stays as it was
    LibraryError,  // the document could not be made (the JPEG unreadable, ...)
    Told,          // a picture of the settings folder could not be saved: that was shown
};
struct PdfOutcome {
    PdfResult result = PdfResult::Written;
    QString detail;  // the library's or the file system's reason
};
inline constexpr char kPdfAuthor[] = "ZOL";
PdfOutcome WritePdfReport(const QString& pdfPath, const QString& jpgPath);

// The PDF report page of the shown result, as the PDF command, the batch and the automatic
// saving write it: the report picture into "report.bmp", its JPEG "report.jpg" (both in the
// settings folder), then the document. A picture or JPEG that cannot be saved ends it before
// the output is touched, after "文件保存失败" named that file (PdfResult::Told).
PdfOutcome WritePdfReportPage(DataShow& graph, const QString& pdfPath);

// The JPG report of the shown result: the report picture into "report.bmp", converted into
// jpgPath. False when either step failed ("文件保存失败" was shown for the JPEG).
bool WriteJpgReport(DataShow& graph, const QString& jpgPath);

// Batch and report names. The folder of a path: the path cut back to its last '\' or '/'
// (empty when it has none). The report name of a loaded entry: folder + the entry's file name
// (an entry that holds a folder gives only its name) with its last four characters, the
// extension, removed when it is longer than four + ext.
QString FolderOfPath(const QString& path);
QString ReportNameOf(const QString& folder, const QString& entry, const QString& ext);
// The file a loaded entry names: an absolute entry as it is, else in loadFolder.
QString LoadedEntryPath(const QString& loadFolder, const QString& entry);
// A chosen path without its file name and without the separator before it, as the PDF
// folder is kept.
QString FolderWithoutSeparator(const QString& path);

// A report's save dialog ("保存数据文件", asking before overwriting) with a filter in the
// Windows form; a name typed without an extension gets `extension` (without the dot), and is
// asked about when that file exists. Empty for Cancel, for a declined overwrite and for a
// target the save rule refuses (SaveTargets.h), which has been told.
QString AskReportSavePath(QWidget* parent, const QString& proposed, const char* filter, const char* extension);

// The questions and messages of the batch reports over the loaded files (PDF, JPG, BMP).
// Whether a batch may write the report `path`: never a target the save rule refuses (told);
// otherwise yes for the batch's first report to the file chosen in its save dialog, which has
// asked already (chosenWritten, false when the batch begins, is set then), and when no such
// file exists; else the operator is asked "文件已存在，是否覆盖？", also about a later report
// to the chosen file.
bool BatchMayWrite(QWidget* parent, const QString& path, const QString& chosen, bool& chosenWritten);
// A loaded file the batch writes no report for, told to the operator with its path: one
// that cannot be read ("打开文件错误") or one without measured values.
enum class BatchSkip { Unreadable, NoValues };
void TellBatchSkip(BatchSkip why, const QString& path);
