// Reading and writing the table of CSheetFile: a sheet of a workbook, or a delimited file.
#include "results/SheetFile.h"

#include "common/CodePage.h"
#include "common/RegularFile.h"
#include "results/AtomicFile.h"
#include "results/Workbook.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Moves the table of CSheetFile between memory and disk, with one reader and one writer for each
// mode, chosen by m_bWorkbook. Loading fills m_aRows, the column names and the counts, and sets
// m_bSheetExists, which later decides whether a workbook write may replace a sheet of the same
// name. Writing builds the complete bytes in memory before it touches the file. A workbook is read
// again at each write so that its other sheets are carried over, unless the table was opened as a
// new file.
constexpr qsizetype kMaxColumns = 256;
const char kNoHeaderRow[] = "No header row. Add header row first\n";
const char kErrorOpeningFile[] = "Error in opening file\n";
constexpr qint64 kLargestDelimitedFile = 32 * 1024 * 1024;  // as a workbook file
const char kErrorWritingFile[] = "Error writing file\n";
const char kSheetExistsAlready[] = "The sheet %1 exists already\n";

// The rows of a sheet, each as wide as the sheet; only the cells that exist are held.
QList<SheetRow> RowsOf(const WorkbookSheet& sheet, qsizetype columns)
{
    // Rows without cells keep this empty row: cells in rows 0 and 3 give four rows, with 1 and 2
    // blank. The single pass below relies on the cells being in row order.
    QList<SheetRow> rows(sheet.rowCount(), SheetRow(columns, {}));
    qsizetype from = 0;
    while (from < sheet.cells.size()) {
        const quint32 row = sheet.cells[from].row;
        QList<SheetRow::Field> held;
        for (; from < sheet.cells.size() && sheet.cells[from].row == row; ++from)
            held.append(SheetRow::Field{sheet.cells[from].column, sheet.cells[from].cell.text});
        rows[row] = SheetRow(columns, std::move(held));
    }
    return rows;
}

void AppendRow(WorkbookSheet& sheet, quint32 row, const SheetRow& texts)
{
    // Cells go to the end of the list, so callers have to pass rows in rising order. Each cell is
    // stored as text without a number, even one that was numeric when loaded.
    for (const SheetRow::Field& field : texts.held())
        sheet.cells.append(PlacedCell{row, static_cast<quint32>(field.column), WorkbookCell{field.text, std::nullopt}});
}

}  // namespace

bool CSheetFile::LoadAll()
{
    return m_bWorkbook ? loadWorkbook() : loadDelimited();
}

bool CSheetFile::WriteAll()
{
    m_nRowCount = static_cast<qint32>(m_aRows.size());
    if (!(m_bWorkbook ? writeWorkbook() : writeDelimited()))
        return false;
    // Reached only on success; after a failed write the changes stay deferred.
    m_bDeferWrite = false;
    return true;
}

bool CSheetFile::loadWorkbook()
{
    m_strConnectionError.clear();
    if (!QFileInfo::exists(m_strPath))
        return false;  // no workbook, so no sheet: the first write creates both
    QString error;
    const std::optional<Workbook> book = ReadWorkbookFile(m_strPath, &error);
    if (!book) {
        // Tells an unreadable file apart from a missing file or sheet, which return false without
        // a text.
        m_strConnectionError = error;
        return refuse(error);
    }
    const qsizetype at = book->indexOf(m_strSheet);
    if (at < 0)
        return false;
    const WorkbookSheet& sheet = book->sheets[at];
    const qsizetype columns = std::min<qsizetype>(sheet.columnCount(), kMaxColumns);
    m_nCurrentRow = 1;
    // A sheet without cells yields no rows, and first() below needs one.
    if (columns == 0)
        return true;
    m_aRows = RowsOf(sheet, columns);
    m_aColumnNames = m_aRows.first().fields();
    m_bSheetExists = true;
    m_nRowCount = static_cast<qint32>(m_aRows.size());
    m_nColumnCount = static_cast<qint16>(columns);
    return true;
}

bool CSheetFile::loadDelimited()
{
    // Only a regular file within a workbook's bound: a pipe or device would hold the window.
    const std::optional<QByteArray> bytes = ReadRegularFile(m_strPath, kLargestDelimitedFile);
    if (!bytes)
        return refuse(QString::fromLatin1(kErrorOpeningFile));
    QList<QByteArray> lines = bytes->split('\n');
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece. Only that one piece goes, so blank
    // rows at the end are kept. The list has a last element even for an empty file.
    if (lines.last().isEmpty())
        lines.removeLast();  // the line end of the last row starts no row
    // The old rows are dropped only once the file has been read.
    m_aRows.clear();
    qsizetype columns = 0;
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        m_aRows.append(SheetRow(SplitDelimitedRow(FromCodePage(line), m_strSeparator)));
        columns = std::max(columns, m_aRows.last().size());
    }
    m_aColumnNames = m_aRows.isEmpty() ? QStringList() : m_aRows.first().fields();
    m_nRowCount = static_cast<qint32>(m_aRows.size());
    // Caps the count only; the rows keep their fields past column 256.
    m_nColumnCount = static_cast<qint16>(std::min(columns, kMaxColumns));
    // An empty file has no columns and so counts as no table, though the load succeeds. A single
    // blank line is one empty field, which makes a table.
    m_bSheetExists = m_nColumnCount != 0;
    m_nCurrentRow = 1;
    return true;
}

bool CSheetFile::writeWorkbook()
{
    Workbook book;
    if (!m_bNewFile && QFileInfo::exists(m_strPath)) {
        QString error;
        std::optional<Workbook> existing = ReadWorkbookFile(m_strPath, &error);
        if (!existing) {  // never replace a file that cannot be read back
            m_strConnectionError = error;
            return refuse(error);
        }
        book = *existing;
    }
    if (m_aColumnNames.isEmpty())
        return refuse(QString::fromLatin1(kNoHeaderRow));
    const qsizetype at = book.indexOf(m_strSheet);
    // The sheet is in the file but was not loaded into this table, so replacing it would lose its
    // cells.
    if (!m_bSheetExists && at >= 0)
        return refuse(QString::fromLatin1(kSheetExistsAlready).arg(m_strSheet));
    WorkbookSheet sheet{m_strSheet, {}};
    AppendRow(sheet, 0, SheetRow(m_aColumnNames));
    // Starts at 1 because the header was written from m_aColumnNames.
    for (qsizetype i = 1; i < m_aRows.size(); ++i)
        AppendRow(sheet, static_cast<quint32>(i), m_aRows[i]);
    if (at >= 0)
        book.sheets[at] = sheet;  // dropped and made again in its place
    else
        book.sheets.append(sheet);

    QString error;
    const std::optional<QByteArray> bytes = Biff8WorkbookBytes(book, &error);
    if (!bytes)
        return refuse(error);
    if (!WriteFileReplacing(m_strPath, *bytes, &error))
        return refuse(QString::fromLatin1(kErrorWritingFile) + error);
    // From now on the sheet is this table's own, and the next write may replace it.
    if (!m_bSheetExists) {
        m_nColumnCount = static_cast<qint16>(m_aColumnNames.size());
        m_bSheetExists = true;
    }
    return true;
}

bool CSheetFile::writeDelimited()
{
    QByteArray bytes;
    // fields() brings back the gaps, so a row of 3 with only a middle "x" is written as "";"x";""
    // with a semicolon separator.
    for (const SheetRow& row : m_aRows)
        bytes += ToCodePage(JoinDelimitedRow(row.fields(), m_strSeparator)) + "\r\n";
    if (!WriteFileReplacing(m_strPath, bytes))
        return refuse(QString::fromLatin1(kErrorWritingFile));
    return true;
}
