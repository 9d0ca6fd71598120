// Writing BIFF8 workbooks: the globals (fonts, formats of cells, sheet list, shared strings)
// and one substream per sheet with its cells, in a compound file.
#include "results/Workbook.h"

#include "results/Biff8Records.h"
#include "results/Biff8Strings.h"
#include "results/CompoundFile.h"

#include <QHash>
#include <QtEndian>

#include <utility>

namespace {

// ProblemOf refuses sheets beyond these limits before any record is built. The record builders
// cast row and column numbers to 16 bits without a check of their own and rely on that.
constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr int kMaxSheetName = 31;
// Formats are numbered by their order in the stream, so this must stay equal to kStyleFormats: the
// style formats take 0 to 14 and the one cell format follows as 15.
constexpr quint16 kCellFormat = 15;  // the first cell format after the 15 style formats
constexpr int kStyleFormats = 15;
constexpr int kFonts = 4;  // font index 4 does not exist in BIFF; four fonts are enough

using namespace Biff8;
constexpr quint16 kBiff8 = Biff8::kVersion;
constexpr quint16 kUnicodeCodePage = 1200;
constexpr quint16 kWindow2Shown = 0x00B6;     // grid, headers, zeros, outline symbols
constexpr quint16 kWindow2Selected = 0x0600;  // the active sheet

template <typename T> void Append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Opens a substream. The globals and each sheet begin with this record and differ just in the
// substream value; each is closed by an EOF record.
QByteArray Bof(quint16 substream)
{
    QByteArray data;
    Append<quint16>(data, kBiff8);
    Append<quint16>(data, substream);
    Append<quint16>(data, 0x0DBB);  // build
    Append<quint16>(data, 0x07CC);  // year
    Append<quint32>(data, 0);       // file history
    Append<quint32>(data, 0x06);    // lowest version that can read it
    return BiffRecord(kBof, data);
}

QByteArray Window1()
{
    QByteArray data;
    for (quint16 v : {quint16(0x0168), quint16(0x001E), quint16(0x3A98), quint16(0x1D4C),
                      quint16(0x0038), quint16(0), quint16(0), quint16(1), quint16(0x0258)})
        Append<quint16>(data, v);
    return BiffRecord(kWindow1, data);
}

QByteArray Font()
{
    QByteArray data;
    Append<quint16>(data, 200);     // 10 pt in twips
    Append<quint16>(data, 0);       // no attributes
    Append<quint16>(data, 0x7FFF);  // automatic colour
    Append<quint16>(data, 400);     // normal weight
    Append<quint16>(data, 0);       // no super/subscript
    data.append(4, '\0');           // underline, family, character set, reserved
    data += ShortUnicodeString(QStringLiteral("Arial"));
    return BiffRecord(kFont, data);
}

// Builds one format record of 20 bytes, as a style format or as the cell format that refers to
// style format 0. The fields are positional, so none can be left out even where it is zero.
QByteArray Xf(bool style)
{
    QByteArray data;
    Append<quint16>(data, 0);                       // font
    Append<quint16>(data, 0);                       // number format: General
    Append<quint16>(data, style ? 0xFFF5 : 0x0001); // locked; a style, or a cell of style 0
    data.append(char(0x20));                        // bottom aligned
    data.append(char(0));                           // no rotation
    data.append(char(0));                           // no indent
    data.append(char(style ? 0xF4 : 0x00));         // attributes taken from the style
    data.append(8, '\0');                           // no borders
    Append<quint16>(data, 0x20C0);                  // default pattern colours
    return BiffRecord(kXf, data);
}

QByteArray Style()
{
    QByteArray data;
    Append<quint16>(data, 0x8000);  // built-in style of format 0
    data.append(char(0));           // "Normal"
    data.append(char(0xFF));
    return BiffRecord(kStyle, data);
}

QByteArray BoundSheet(const QString& name)
{
    QByteArray data;
    // These four bytes come first in the data, right behind the 4-byte record header.
    // GlobalsBeforeStrings counts on that place when it notes where to fill in the position.
    Append<quint32>(data, 0);  // stream position of the sheet, filled in later
    data.append(char(0));      // visible
    data.append(char(0));      // worksheet
    data += ShortUnicodeString(name);
    return BiffRecord(kBoundSheet, data);
}

QByteArray Dimensions(const WorkbookSheet& sheet)
{
    QByteArray data;
    Append<quint32>(data, 0);
    // The bounds are first row and row count, first column and column count, so the upper ones lie
    // one past the last cell. A full sheet has 65536 rows, which needs the 32-bit field; 256
    // columns fit in 16 bits.
    Append<quint32>(data, sheet.rowCount());
    Append<quint16>(data, 0);
    Append<quint16>(data, static_cast<quint16>(sheet.columnCount()));
    Append<quint16>(data, 0);
    return BiffRecord(kDimensions, data);
}

QByteArray Window2(bool active)
{
    QByteArray data;
    // The active sheet gets both sets of bits, 0x00B6 | 0x0600 = 0x06B6. Biff8WorkbookBytes passes
    // active for the first sheet alone, which matches the single selected sheet given in Window1.
    Append<quint16>(data, active ? kWindow2Shown | kWindow2Selected : kWindow2Shown);
    Append<quint16>(data, 0);     // top row
    Append<quint16>(data, 0);     // left column
    Append<quint32>(data, 0x40);  // automatic grid colour
    Append<quint16>(data, 0);     // page-break preview zoom
    Append<quint16>(data, 0);     // normal zoom
    Append<quint32>(data, 0);
    return BiffRecord(kWindow2, data);
}

// Row, column and format open both kinds of cell record. A number is stored in place as a double;
// a text goes into the shared table and the record keeps its index, so building a cell record also
// changes strings.
QByteArray CellRecord(int row, int column, const WorkbookCell& cell, SharedStrings& strings)
{
    QByteArray data;
    Append<quint16>(data, static_cast<quint16>(row));
    Append<quint16>(data, static_cast<quint16>(column));
    Append<quint16>(data, kCellFormat);
    // A cell that has a number is written as a number, and its text is then left out of the file.
    if (cell.number) {
        Append<double>(data, *cell.number);
        return BiffRecord(kNumber, data);
    }
    Append<quint32>(data, strings.indexOf(cell.text));
    return BiffRecord(kLabelSst, data);
}

QByteArray SheetSubstream(const WorkbookSheet& sheet, bool active, SharedStrings& strings)
{
    QByteArray out = Bof(kSheetSubstream) + Dimensions(sheet) + Window2(active);
    // Empty cells get no record. The others are written in list order, which ProblemOf has already
    // checked to be by row and then by column.
    for (const PlacedCell& placed : sheet.cells)
        if (!placed.cell.isEmpty())
            out += CellRecord(static_cast<int>(placed.row), static_cast<int>(placed.column),
                              placed.cell, strings);
    return out + BiffRecord(kEof, {});
}

bool BadSheetName(const QString& name)
{
    static const QString kForbidden = QStringLiteral("[]:*?/\\");
    if (name.isEmpty() || name.size() > kMaxSheetName)
        return true;
    for (const QChar c : name)
        if (kForbidden.contains(c))
            return true;
    return false;
}

bool InPlaceOrder(const WorkbookSheet& sheet)
{
    for (qsizetype i = 1; i < sheet.cells.size(); ++i) {
        const PlacedCell& a = sheet.cells[i - 1];
        const PlacedCell& b = sheet.cells[i];
        // Equal places fail as well as falling ones, so two cells at the same row and column are
        // refused. (2, 5) before (3, 0) is in order, since the row is compared first.
        if (std::pair(a.row, a.column) >= std::pair(b.row, b.column))
            return false;
    }
    return true;
}

// Returns the first problem found, or nothing when the book can be written. It runs before any
// bytes are built, so the builders can take names, sizes and cell order as valid.
std::optional<QString> ProblemOf(const Workbook& book)
{
    if (book.sheets.isEmpty())
        return QStringLiteral("A workbook needs at least one sheet");
    if (book.sheets.size() > kMostWorkbookSheets)
        return QStringLiteral("A workbook holds at most %1 sheets").arg(kMostWorkbookSheets);
    for (qsizetype i = 0; i < book.sheets.size(); ++i) {
        const WorkbookSheet& sheet = book.sheets[i];
        if (BadSheetName(sheet.name))
            return QStringLiteral("Invalid sheet name: %1").arg(sheet.name);
        // Looking the name up must lead back to this very sheet; another index means that the name
        // also belongs to a different one.
        if (book.indexOf(sheet.name) != i)
            return QStringLiteral("Duplicate sheet name: %1").arg(sheet.name);
        if (sheet.rowCount() > kMaxRows)
            return QStringLiteral("Sheet %1 has more than %2 rows").arg(sheet.name).arg(kMaxRows);
        if (sheet.columnCount() > kMaxColumns)
            return QStringLiteral("Sheet %1 has more than %2 columns").arg(sheet.name).arg(kMaxColumns);
        if (!InPlaceOrder(sheet))
            return QStringLiteral("Sheet %1 holds its cells out of order").arg(sheet.name);
    }
    return std::nullopt;
}

// Builds the globals up to the shared strings and adds one entry per sheet to sheetPositionFields,
// in sheet order. The entries are offsets from the start of the returned bytes, so these bytes
// must stay at the start of the stream.
QByteArray GlobalsBeforeStrings(const Workbook& book, QList<int>& sheetPositionFields)
{
    QByteArray out = Bof(kGlobalsSubstream);
    QByteArray codePage;
    Append<quint16>(codePage, kUnicodeCodePage);
    out += BiffRecord(kCodePage, codePage) + Window1();
    QByteArray dateMode;
    Append<quint16>(dateMode, 0);  // dates count from 1900
    out += BiffRecord(kDateMode, dateMode);
    for (int i = 0; i < kFonts; ++i)
        out += Font();
    for (int i = 0; i < kStyleFormats; ++i)
        out += Xf(true);
    // The cell format has to follow the last style format to get the index kCellFormat. The style
    // record refers to format 0, which is already written.
    out += Xf(false) + Style();
    for (const WorkbookSheet& sheet : book.sheets) {
        // Noted before the record is appended: out.size() is where its header starts, and 4 bytes
        // further on lies the position field.
        sheetPositionFields.append(static_cast<int>(out.size()) + 4);
        out += BoundSheet(sheet.name);
    }
    return out;
}

}  // namespace

// Checks the book, then joins globals, shared strings, EOF and the sheets into one stream and
// wraps it in a compound file. Returns nothing on failure, with the reason in error if error is
// given.
std::optional<QByteArray> Biff8WorkbookBytes(const Workbook& book, QString* error)
{
    if (const std::optional<QString> problem = ProblemOf(book)) {
        if (error)
            *error = *problem;
        return std::nullopt;
    }
    // The sheets are built first so that the shared string table knows every text.
    SharedStrings strings;
    QList<QByteArray> sheets;
    for (qsizetype i = 0; i < book.sheets.size(); ++i)
        sheets.append(SheetSubstream(book.sheets[i], i == 0, strings));

    QList<int> positionFields;
    QByteArray stream = GlobalsBeforeStrings(book, positionFields);
    // The table goes directly behind the globals, so the present stream size is the offset its
    // index needs. Nothing may be put between the two without changing that offset.
    stream += strings.records(static_cast<quint32>(stream.size()));
    stream += BiffRecord(kEof, {});
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // The stream's size before the sheet is appended is the position of that sheet's BOF
        // record. It is written over the zero left by BoundSheet, which does not change the
        // length, so positions already filled in stay right.
        qToLittleEndian(static_cast<quint32>(stream.size()), stream.data() + positionFields[i]);
        stream += sheets[i];
    }
    std::optional<QByteArray> file = CompoundFileWithStream(QStringLiteral("Workbook"), stream);
    if (!file && error)
        *error = QStringLiteral("The workbook is too large for one file");
    return file;
}
