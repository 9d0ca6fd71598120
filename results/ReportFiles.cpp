/*
 * Turns the report picture of a DataShow into JPEG and PDF files and handles the names and
 * questions around them. The picture is first saved as a bitmap in the settings folder, then
 * encoded as JPEG, and for a PDF that JPEG is placed on a single page. JPEG and PDF are both built
 * in memory and handed to WriteFileReplacing, so a failed conversion leaves the target alone. The
 * path helpers and BatchMayWrite serve batches that write one report per loaded file.
 */
#include "results/ReportFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_fontdef.h>
#include <hpdf_utils.h>

#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "results/AtomicFile.h"
#include "results/BmpFile.h"
#include "results/DataShow.h"
#include "results/ReportPicture.h"
#include "results/SaveTargets.h"

namespace {

constexpr int kJpegQuality = 100;
constexpr const char* kOpenError = "打开文件错误";
constexpr const char* kNoValues = "文件中没有测量值";
constexpr HPDF_REAL kPageWidth = 595;
constexpr HPDF_REAL kPageHeight = 842;
constexpr HPDF_REAL kImageX = 10;
constexpr HPDF_REAL kImageY = 100;
// Points per picture pixel. Nothing fits the picture to the page: from x = 10, a picture wider
// than 975 pixels would pass the right edge at 595.
constexpr HPDF_REAL kImageScale = 0.6f;
constexpr char kFontName[] = "STSong-Light";
constexpr char kFontEncoding[] = "GB-EUC-H";

// The library reports an error through its handler and returns a status; the handler keeps
// the first error so the document is given up cleanly, never by a jump or an exception.
struct PdfErrors {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};
void OnPdfError(HPDF_STATUS error, HPDF_STATUS detail, void* data)
{
    auto* errors = static_cast<PdfErrors*>(data);
    // Later errors are dropped, so the reported text names the first failure and not its
    // consequences.
    if (errors->error == HPDF_OK) {
        errors->error = error;
        errors->detail = detail;
    }
}

// "STSong-Light" is one of the standard Adobe-GB1 fonts that PDF readers supply themselves:
// the document names it and carries no glyphs. Its metrics are those of a Song face.
HPDF_STATUS InitSongFont(HPDF_FontDef fontdef)
{
    fontdef->ascent = 859;
    fontdef->descent = -143;
    fontdef->cap_height = 683;
    fontdef->font_bbox = HPDF_ToBox(-25, -254, 1000, 880);
    fontdef->flags = HPDF_FONT_SYMBOLIC + HPDF_FONT_FIXED_WIDTH + HPDF_FONT_SERIF;
    fontdef->italic_angle = 0;
    fontdef->stemv = 93;
    fontdef->type = HPDF_FONTDEF_TYPE_CID;
    auto* attr = static_cast<HPDF_CIDFontDefAttr>(fontdef->attr);
    attr->DW = 1000;
    // The entry 0xFFFF ends the list for the library; characters not listed take the default width
    // DW.
    static const HPDF_CID_Width kWidths[] = {{1, 207}, {0xFFFF, 0}};  // the blank; the rest 1000
    return HPDF_CIDFontDef_AddWidth(fontdef, kWidths);
}

// Registers the font definition and the Chinese encodings with the document before HPDF_GetFont,
// which looks both up by name. Returns null when a step fails.
HPDF_Font SongFont(HPDF_Doc pdf)
{
    static char name[] = "STSong-Light";
    HPDF_FontDef def = HPDF_CIDFontDef_New(pdf->mmgr, name, InitSongFont);
    if (!def || HPDF_Doc_RegisterFontDef(pdf, def) != HPDF_OK)
        return nullptr;
    if (HPDF_UseCNSEncodings(pdf) != HPDF_OK)
        return nullptr;
    return HPDF_GetFont(pdf, kFontName, kFontEncoding);
}

QString PdfErrorText(const PdfErrors& e)
{
    // The code is four hexadecimal digits and the detail is decimal, for example "PDF error 0x1015
    // (0)".
    return QStringLiteral("PDF error 0x%1 (%2)").arg(e.error, 4, 16, QLatin1Char('0')).arg(e.detail);
}

// The whole document into bytes; empty (with the library's reason) when it failed.
QByteArray PdfDocumentBytes(const QString& jpgPath, QString* reason)
{
    // The library keeps this address for its handler, so the object has to outlive the document
    // freed at the end.
    PdfErrors errors;
    HPDF_Doc pdf = HPDF_New(OnPdfError, &errors);
    if (!pdf) {
        *reason = QStringLiteral("the PDF library could not start");
        return {};
    }
    pdf->pdf_version = HPDF_VER_14;
    // Set before the page is added, because the library applies the mode to a page when it creates
    // it.
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "PDF Creator");
    HPDF_SetInfoAttr(pdf, HPDF_INFO_AUTHOR, kPdfAuthor);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, "Convert to PDF");
    HPDF_SetInfoAttr(pdf, HPDF_INFO_SUBJECT, "PDF Creator");
    HPDF_SetInfoAttr(pdf, HPDF_INFO_KEYWORDS, "veltrand");

    QByteArray bytes;
    HPDF_Page page = HPDF_AddPage(pdf);
    if (page) {
        HPDF_Page_SetWidth(page, kPageWidth);
        HPDF_Page_SetHeight(page, kPageHeight);
        if (HPDF_Font font = SongFont(pdf)) {
            HPDF_Page_BeginText(page);
            HPDF_Page_SetFontAndSize(page, font, 12);
            // PDF coordinates start at the lower left corner, so 792 is 50 points below the top of
            // the page.
            HPDF_Page_MoveTextPos(page, 50, 792);
            HPDF_Page_SetRGBFill(page, 0, 0, 1);
            HPDF_Page_EndText(page);  // no text is written
        }
        // The library opens the file itself by a narrow path, hence the conversion to the system's
        // file name encoding.
        const QByteArray jpg = QFile::encodeName(jpgPath);
        // Skipped once an error is recorded, as the document will be given up anyway. A JPEG that
        // fails to load is recorded by the handler and makes the result empty below.
        HPDF_Image image = errors.error == HPDF_OK ? HPDF_LoadJpegImageFromFile(pdf, jpg.constData()) : nullptr;
        if (image) {
            const HPDF_REAL w = HPDF_Image_GetWidth(image) * kImageScale;
            const HPDF_REAL h = HPDF_Image_GetHeight(image) * kImageScale;
            HPDF_Page_DrawImage(page, image, kImageX, kImageY, w, h);
        }
    }
    if (errors.error == HPDF_OK && HPDF_SaveToStream(pdf) == HPDF_OK) {
        const HPDF_UINT32 size = HPDF_GetStreamSize(pdf);
        bytes.resize(qsizetype(size));
        // In and out: the room in the buffer before the call, the bytes delivered after it.
        HPDF_UINT32 read = size;
        if (HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &read) != HPDF_OK && read != size)
            bytes.clear();
        bytes.resize(qsizetype(read));
    }
    // An error recorded at any earlier step discards the bytes, even if saving itself went
    // through; the callers recognise failure by the empty result.
    if (errors.error != HPDF_OK || bytes.isEmpty()) {
        *reason = PdfErrorText(errors);
        bytes.clear();
    }
    // Page, font and image belong to the document and go with it. Once the document exists, this
    // is the one way out of the function, so no path leaks it.
    HPDF_Free(pdf);
    return bytes;
}

}  // namespace

bool ConvertBmpToJpeg(const QString& bmpPath, const QString& jpgPath, QString* error)
{
    const QImage image = LoadPicture(bmpPath);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(bmpPath);
        return false;
    }
    // Encoded in memory, so that the file is written by the one replacing write that checks
    // every byte reached the disk.
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first so that it outlives buffer
    // and writer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return WriteFileReplacing(jpgPath, bytes, error);
}

PdfOutcome WritePdfReport(const QString& pdfPath, const QString& jpgPath)
{
    QString reason;
    const QByteArray bytes = PdfDocumentBytes(jpgPath, &reason);
    // Empty bytes mean the document could not be made, so the target has not been touched; a
    // failure after this point is one of writing.
    if (bytes.isEmpty())
        return {PdfResult::LibraryError, reason};
    if (!WriteFileReplacing(pdfPath, bytes, &reason))
        return {PdfResult::CannotWrite, reason};
    return {};
}

// Picture, JPEG and document are made in that order, each from the file before it. The two
// intermediate files have fixed names and are replaced by the next report, so reports must be made
// one after another.
PdfOutcome WritePdfReportPage(DataShow& graph, const QString& pdfPath)
{
    const QString bmp = SettingPath(QString::fromLatin1(kReportPictureFile));
    const QString jpg = SettingPath(QString::fromLatin1(kReportJpegFile));
    if (!graph.MakeReportPicture(bmp))
        return {PdfResult::Told, QString()};
    QString reason;
    if (!ConvertBmpToJpeg(bmp, jpg, &reason)) {
        TellSaveFailed(jpg, reason);
        return {PdfResult::Told, reason};
    }
    return WritePdfReport(pdfPath, jpg);
}

bool WriteJpgReport(DataShow& graph, const QString& jpgPath)
{
    const QString bmp = SettingPath(QString::fromLatin1(kReportPictureFile));
    if (!graph.MakeReportPicture(bmp))
        return false;
    QString reason;
    // The JPEG goes directly to the chosen path; the report.jpg of the PDF route is not used here.
    if (ConvertBmpToJpeg(bmp, jpgPath, &reason))
        return true;
    TellSaveFailed(jpgPath, reason);
    return false;
}

namespace {

// Both separators count on every platform, so entries written with backslashes are split as well.
bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

QString FileNameOfEntry(const QString& entry)
{
    int i = int(entry.size());
    while (i > 0 && !IsSeparator(entry.at(i - 1)))
        --i;
    return entry.mid(i);
}

}  // namespace

// Keeps the separator: "in/run7.txt" gives "in/", and FileNameOfEntry gives the remaining
// "run7.txt". LoadedEntryPath relies on that trailing separator.
QString FolderOfPath(const QString& path)
{
    int i = int(path.size());
    while (i > 0 && !IsSeparator(path.at(i - 1)))
        --i;
    return path.left(i);
}

QString ReportNameOf(const QString& folder, const QString& entry, const QString& ext)
{
    QString name = FileNameOfEntry(entry);
    // The cut goes by length, not by the dot: "run7.txt" becomes "run7", while a name of four
    // characters or fewer stays whole so that it cannot become empty.
    if (name.size() > 4)
        name.chop(4);
    QString base = folder;
    // An empty folder gets no separator, which would turn a relative name into one at the root.
    // Folder "out", entry "in/run7.txt" and ext ".pdf" give "out/run7.pdf".
    if (!base.isEmpty() && !IsSeparator(base.back()))
        base += QLatin1Char('/');
    return base + name + ext;
}

// Absolute means a leading separator or a drive with a separator, such as "C:/"; "C:run7.txt" is
// not. Otherwise the two parts are simply joined, so loadFolder must end in a separator.
QString LoadedEntryPath(const QString& loadFolder, const QString& entry)
{
    const bool absolute = entry.startsWith(QLatin1Char('/')) || entry.startsWith(QLatin1Char('\\'))
                          || (entry.size() > 2 && entry.at(1) == QLatin1Char(':') && IsSeparator(entry.at(2)));
    return absolute ? entry : loadFolder + entry;
}

QString FolderWithoutSeparator(const QString& path)
{
    QString folder = FolderOfPath(path);
    // The size test keeps a lone "/" as the root folder; "/out/a.pdf" gives "/out".
    if (folder.size() > 1 && IsSeparator(folder.back()))
        folder.chop(1);
    return folder;
}

QString AskReportSavePath(QWidget* parent, const QString& proposed, const char* filter, const char* extension)
{
    FileDialogRequest request;
    request.save = true;
    request.caption = QStringLiteral("保存数据文件");
    request.directory = proposed;
    request.filter = FilterFromWindows(QString::fromUtf8(filter));
    return SaveTargetOfDialog(parent, GetSaveFilePath(parent, request), extension);
}

// The save rule comes first, so neither the dialog's earlier answer nor a missing file can let a
// refused target through.
bool BatchMayWrite(QWidget* parent, const QString& path, const QString& chosen, bool& chosenWritten)
{
    // Held in a local because the call below receives a pointer into it.
    const QByteArray extension = QFileInfo(chosen).suffix().toLatin1();
    if (!SaveTargetAllowed(path, {extension.constData()}))
        return false;
    // The dialog's question covers the file as it was then: a later report of the batch there
    // (two loaded files of one name) would replace the one the batch has just written.
    if (!chosenWritten && QDir::cleanPath(path) == QDir::cleanPath(chosen)) {
        chosenWritten = true;
        return true;
    }
    if (!QFile::exists(path))
        return true;
    return OverwriteConfirmed(parent, path);
}

void TellBatchSkip(BatchSkip why, const QString& path)
{
    TraceOut("batch report: no report of %s", path.toLocal8Bit().constData());
    const char* text = why == BatchSkip::Unreadable ? kOpenError : kNoValues;
    AfxMessageBox(QString::fromUtf8(text) + QStringLiteral("\n\n") + path);
}
