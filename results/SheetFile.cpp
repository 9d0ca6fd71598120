// The table operations of CSheetFile; reading and writing the file are in SheetFileStorage.cpp.
#include "results/SheetFile.h"

#include <algorithm>

namespace {

// Edits an in-memory table of text rows and hands it to disk after a change. The constructors pick
// workbook or delimited mode from the path; the loading one then reads the file and may write a
// backup. PutRow checks a change against the limits and the header, updates m_aRows and ends in
// writeUnlessDeferred; SetHeaderRow goes through it, and so does PutCell for a row that exists. In
// workbook mode the header has to be set before data rows. Callers count rows and columns from 1,
// the lists from 0.
constexpr qint32 kMaxRows = 65536;    // the sheet range A1:IV65536
constexpr qint16 kMaxColumns = 256;
const QString kBackupSheet = QStringLiteral("ZOL_Test_Backup");
const QString kWorkbookSeparator = QStringLiteral(",;.?");
const QString kWorkbookEnding = QStringLiteral(".xls");

const char kDuplicateHeader[] = "Duplicate header row field:%1\n";
const char kFewerHeaders[] = "Number of columns in new header row cannot be less than the "
                             "number of columns in previous header row";
const char kNoHeader[] = "No header row. Add header row first\n";
const char kTooManyValues[] = "Number of columns to be added cannot be greater than the number "
                              "of fields\n";
const char kZeroColumn[] = "Column cannot be zero\n";
const char kColumnTooFar[] = "Cell column to be added cannot be greater than the number of "
                             "fields\n";
const char kRowTooFar[] = "Desired row is greater than total number of rows in spreadsheet\n";
const char kAddingHeaders[] = "Problems with adding headers\n";
const char kRowOutsideSheet[] = "Row is outside the sheet\n";
const char kColumnOutsideSheet[] = "Column is outside the sheet\n";

}  // namespace

SheetRow::SheetRow(const QStringList& fields) : m_size(fields.size())
{
    // Empty fields are not held but still count in m_size, so {"a", "", ""} keeps one Field and a
    // size of 3.
    for (qsizetype c = 0; c < fields.size(); ++c)
        if (!fields[c].isEmpty())
            m_held.append(Field{c, fields[c]});
}

QStringList SheetRow::fields() const
{
    QStringList all(m_size);
    // The size can be smaller than the held columns reach, because RowsOf takes the width from its
    // caller; such fields are dropped instead of written past the list.
    for (const Field& field : m_held)
        if (field.column < m_size)
            all[field.column] = field.text;
    return all;
}

CSheetFile::CSheetFile(const QString& path, const QString& sheetOrSeparator, bool makeBackup)
    : CSheetFile(path, sheetOrSeparator, NewFile{})
{
    // Cleared before any write, so that writeWorkbook reads the file again and keeps its other
    // sheets.
    m_bNewFile = false;
    m_bMakeBackup = makeBackup;
    if (LoadAll() && m_bMakeBackup && m_bSheetExists)
        backUpLoadedTable();
}

CSheetFile::CSheetFile(const QString& path, const QString& sheetOrSeparator, NewFile)
    : m_bNewFile(true), m_strPath(path)
{
    // Only the last four characters count: "A.XLS" is a workbook, while "a.xlsx" ends in "xlsx"
    // and is delimited.
    m_bWorkbook = path.right(4).compare(kWorkbookEnding, Qt::CaseInsensitive) == 0;
    if (m_bWorkbook) {
        m_strSheet = sheetOrSeparator;
        m_strSeparator = kWorkbookSeparator;
    } else {
        m_strSeparator = sheetOrSeparator;
    }
}

void CSheetFile::backUpLoadedTable()
{
    if (m_bWorkbook) {
        const QString sheet = m_strSheet;
        m_strSheet = kBackupSheet;
        // With the flag down, writeWorkbook refuses a name the workbook already has; with it up,
        // it would overwrite the older backup.
        m_bSheetExists = false;
        if (!WriteAll())  // a backup sheet that exists already is not replaced
            m_bMakeBackup = false;
        // The loaded sheet is in the file, so the flag has to be up again or later writes to it
        // would be refused as existing.
        m_bSheetExists = true;
        m_strSheet = sheet;
        m_nCurrentRow = 1;
        return;
    }
    const QString path = m_strPath;
    m_strPath = path + QStringLiteral(".bak");
    if (!WriteAll())
        m_bMakeBackup = false;
    m_strPath = path;
}

// Lasts until a WriteAll succeeds; after that each change is written at once again.
void CSheetFile::DeferWrites() { m_bDeferWrite = true; }

bool CSheetFile::refuse(const QString& text)
{
    // Nothing clears this text on success, so it describes the latest refusal, not the latest
    // call.
    m_strLastError = text;
    return false;
}

QString CSheetFile::blankCell() const
{
    // SheetRow drops empty texts, so a workbook filler needs a space to become a real cell; a
    // delimited filler is written as a pair of quotes anyway.
    return m_bWorkbook ? QStringLiteral(" ") : QString();
}

QStringList CSheetFile::blankRow(qsizetype cells) const
{
    return QStringList(cells, blankCell());
}

void CSheetFile::appendFillers(qint32 upToRow)
{
    // With 3 rows and a new row 6, the caller passes 5: rows 4 and 5 are filled and the next
    // append lands on 6.
    while (m_aRows.size() < upToRow)
        m_aRows.append(SheetRow(blankRow(m_nColumnCount)));
}

std::optional<QString> CSheetFile::duplicateName(const QStringList& names) const
{
    for (qsizetype i = 1; i < names.size(); ++i)
        if (names.indexOf(names[i]) < i)
            return names[i];
    return std::nullopt;
}

bool CSheetFile::writeUnlessDeferred()
{
    m_nRowCount = static_cast<qint32>(m_aRows.size());
    return m_bDeferWrite || WriteAll();
}

bool CSheetFile::SetHeaderRow(const QStringList& names, bool replace)
{
    if (!m_bSheetExists) {
        const qint16 columns = m_nColumnCount;
        // Set ahead of PutRow, which refuses a workbook header narrower than m_nColumnCount. The
        // cap keeps the cast in range; PutRow itself refuses a longer list, and the old count then
        // comes back.
        m_nColumnCount = static_cast<qint16>(std::min<qsizetype>(names.size(), kMaxColumns));
        if (PutRow(names, 1, true))
            return true;
        m_nColumnCount = columns;
        return false;
    }
    if (replace)
        return PutRow(names, 1, true);
    QStringList all;
    if (!GetRow(all, 1))
        return false;
    // Compares new names with old ones only. A repeat within the new names is caught by PutRow and
    // reported as kAddingHeaders.
    if (m_bWorkbook)
        for (const QString& name : names)
            if (all.contains(name))
                return refuse(QString::fromLatin1(kDuplicateHeader).arg(name));
    all += names;
    if (!PutRow(all, 1, true))
        return refuse(QString::fromLatin1(kAddingHeaders));
    m_nColumnCount = std::max(m_nColumnCount, static_cast<qint16>(all.size()));
    return true;
}

bool CSheetFile::PutRow(const QStringList& values, qint32 row, bool replace)
{
    if (row < 0 || row > kMaxRows)
        return refuse(QString::fromLatin1(kRowOutsideSheet));
    // Checked before the cast below, so count fits a qint16.
    if (values.size() > kMaxColumns)
        return refuse(QString::fromLatin1(kColumnOutsideSheet));
    const auto count = static_cast<qint16>(values.size());
    if (row == 1 && m_bWorkbook) {
        if (const std::optional<QString> twice = duplicateName(values))
            return refuse(QString::fromLatin1(kDuplicateHeader).arg(*twice));
        if (count < m_nColumnCount)
            return refuse(QString::fromLatin1(kFewerHeaders));
    } else if (row != 1 && m_bWorkbook) {
        if (m_nColumnCount == 0)
            return refuse(QString::fromLatin1(kNoHeader));
        if (values.size() > m_aColumnNames.size())
            return refuse(QString::fromLatin1(kTooManyValues));
    }
    if (row == 1) {
        // writeWorkbook takes the header from this list and not from m_aRows, so the two have to
        // change together.
        m_aColumnNames = values;
        if (m_bWorkbook)
            m_nColumnCount = count;
    }
    if (!m_bWorkbook)
        m_nColumnCount = std::max(m_nColumnCount, count);

    if (row != 0 && row <= m_aRows.size()) {
        if (replace)
            m_aRows[row - 1] = SheetRow(values);
        else
            m_aRows.insert(row - 1, SheetRow(values));
    } else {
        // Row 0 needs no fillers, since it goes directly after the last row.
        if (row != 0)
            appendFillers(row - 1);
        m_aRows.append(SheetRow(values));
    }
    return writeUnlessDeferred();
}

bool CSheetFile::PutCell(const QString& text, qint16 column, qint32 row)
{
    if (column <= 0)
        return refuse(QString::fromLatin1(kZeroColumn));
    if (column > kMaxColumns)
        return refuse(QString::fromLatin1(kColumnOutsideSheet));
    if (row < 0 || row > kMaxRows)
        return refuse(QString::fromLatin1(kRowOutsideSheet));
    // One column past the names is let through so that an existing header can grow: with 3 names,
    // column 4 passes and 5 does not. For other existing rows PutRow still holds the limit at 3.
    if (m_bWorkbook && column > m_aColumnNames.size() + 1)
        return refuse(QString::fromLatin1(kColumnTooFar));
    if (!m_bWorkbook)
        m_nColumnCount = std::max(m_nColumnCount, column);

    if (row != 0 && row <= m_aRows.size()) {
        QStringList fields = m_aRows[row - 1].fields();
        // A row may be shorter than the column asked for: 2 fields and column 5 give 3 empty ones,
        // then index 4 is set.
        while (fields.size() < column)
            fields.append(QString());
        fields[column - 1] = text;
        if (row == 1 && m_bWorkbook)
            if (const std::optional<QString> twice = duplicateName(fields))
                return refuse(QString::fromLatin1(kDuplicateHeader).arg(*twice));
        return PutRow(fields, row, true);
    }
    appendFillers(row == 0 ? static_cast<qint32>(m_aRows.size()) : row - 1);
    QStringList cells = blankRow(std::max(m_nColumnCount, column));
    cells[column - 1] = text;
    m_aRows.append(SheetRow(cells));
    return writeUnlessDeferred();
}

bool CSheetFile::GetRow(QStringList& values, qint32 row)
{
    SheetRow held;
    // Reads into a local row, so values stays untouched when the read is refused.
    if (!GetRow(held, row))
        return false;
    values = held.fields();
    return true;
}

bool CSheetFile::GetRow(SheetRow& values, qint32 row)
{
    if (row < 0 || row > m_aRows.size())
        return refuse(QString::fromLatin1(kRowTooFar));
    if (row == 0) {
        // After the last row the current row is one past the end, so a loop reading row 0 ends
        // here with false.
        if (m_nCurrentRow < 1 || m_nCurrentRow > m_aRows.size())
            return refuse(QString::fromLatin1(kRowTooFar));
        row = m_nCurrentRow;
    }
    values = m_aRows[row - 1];
    m_nCurrentRow = row + 1;
    return true;
}

QStringList SplitDelimitedRow(const QString& line, const QString& separator)
{
    const QString quoted = QLatin1Char('"') + separator + QLatin1Char('"');
    // Tried first, so that a separator inside a quoted field survives: "a;b";"c" gives a;b and c.
    // An empty separator skips both splits.
    if (!separator.isEmpty() && line.contains(quoted)) {
        QStringList fields = line.split(quoted);
        fields.first().remove(0, 1);
        fields.last().chop(1);
        return fields;
    }
    if (!separator.isEmpty() && line.contains(separator))
        return line.split(separator);
    // A line of one lone quote passes both tests; its length of -1 is raised to 0 and gives an
    // empty field.
    if (line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        return {line.mid(1, std::max<qsizetype>(0, line.size() - 2))};
    return {line};
}

QString JoinDelimitedRow(const QStringList& fields, const QString& separator)
{
    if (fields.isEmpty())
        return QString();
    const QString quoted = QLatin1Char('"') + separator + QLatin1Char('"');
    return QLatin1Char('"') + fields.join(quoted) + QLatin1Char('"');
}
