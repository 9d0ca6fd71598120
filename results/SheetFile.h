#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// One row of a table. Only the fields that hold text are kept, with their columns, so a row
// of a loaded sheet whose one cell lies far to the right costs that cell alone; the fields
// between read as empty texts.
class SheetRow {
public:
    struct Field {
        qsizetype column;
        QString text;
    };

    SheetRow() = default;
    SheetRow(const QStringList& fields);  // NOLINT(google-explicit-constructor): a row is its fields
    SheetRow(qsizetype size, QList<Field> held) : m_held(std::move(held)), m_size(size) {}

    qsizetype size() const { return m_size; }
    const QList<Field>& held() const { return m_held; }  // in column order
    QStringList fields() const;

private:
    QList<Field> m_held;
    qsizetype m_size = 0;
};

// One table of text cells, stored either as a sheet of a .xls workbook (workbook mode, a
// path ending in ".xls" in any case) or as a delimited text file (delimited mode: every
// field in double quotes, fields joined by the separator, CR LF after each row). The whole
// table is held in memory; changes reach the file when the table is written.
//
// Row 1 is the header row: in workbook mode its cells are the sheet's column names.
// An object lives for one save or one load.
//
// Failures of single operations are refused with a text in LastError() and leave the table
// as it was. A file that exists but cannot be read as a workbook is not an empty sheet: the
// constructor then sets ConnectionError(), and WriteAll() refuses to replace that file.
// Every write goes to a temporary file that replaces the old one only when complete.
class CSheetFile {
public:
    // path, the sheet name (workbook mode) or the field separator (delimited mode), and
    // whether to back up what exists: into the sheet "ZOL_Test_Backup" of the same workbook,
    // or into the file path + ".bak".
    CSheetFile(const QString& path, const QString& sheetOrSeparator, bool makeBackup);
    // A table that starts empty whatever the file holds, and whose write replaces the whole
    // file by this one table (a result spreadsheet keeps no sheet of the file it replaces).
    struct NewFile {};
    CSheetFile(const QString& path, const QString& sheetOrSeparator, NewFile);
    ~CSheetFile() = default;
    CSheetFile(const CSheetFile&) = delete;
    CSheetFile& operator=(const CSheetFile&) = delete;

    void DeferWrites();  // changes stay in memory until WriteAll
    bool SetHeaderRow(const QStringList& names, bool replace);
    // row 0 appends a new last row; a row inside the table is replaced (replace set) or
    // inserted before; a row past the end is reached through blank filler rows.
    bool PutRow(const QStringList& values, qint32 row, bool replace = false);
    bool PutCell(const QString& text, qint16 column, qint32 row);
    // row 0 reads the current row; every read makes the next row current.
    bool GetRow(QStringList& values, qint32 row);
    bool GetRow(SheetRow& values, qint32 row);  // the same without the empty fields
    bool WriteAll();
    bool LoadAll();

    const QString& LastError() const { return m_strLastError; }
    const QString& ConnectionError() const { return m_strConnectionError; }
    bool SheetExists() const { return m_bSheetExists; }
    bool BackupMade() const { return m_bMakeBackup; }
    bool IsWorkbook() const { return m_bWorkbook; }
    qint32 RowCount() const { return m_nRowCount; }
    qint16 ColumnCount() const { return m_nColumnCount; }

private:
    bool refuse(const QString& text);
    QString blankCell() const;
    QStringList blankRow(qsizetype cells) const;
    void appendFillers(qint32 upToRow);
    std::optional<QString> duplicateName(const QStringList& names) const;
    bool writeUnlessDeferred();
    void backUpLoadedTable();
    bool loadWorkbook();
    bool loadDelimited();
    bool writeWorkbook();
    bool writeDelimited();

    bool m_bSheetExists = false;
    bool m_bMakeBackup = false;
    bool m_bWorkbook = false;
    bool m_bDeferWrite = false;
    bool m_bNewFile = false;
    qint32 m_nCurrentRow = 1;
    qint32 m_nRowCount = 0;
    qint16 m_nColumnCount = 0;
    QString m_strSheet;
    QString m_strPath;
    QString m_strSeparator;
    QString m_strLastError;
    QString m_strConnectionError;
    QStringList m_aColumnNames;
    QList<SheetRow> m_aRows;  // element 0 is the header row
};

// Splits one line of a delimited file into its fields: at every quote-separator-quote
// (dropping the outer quotes), else at every separator, else one field without its quotes.
QStringList SplitDelimitedRow(const QString& line, const QString& separator);
// The line of a row: every field in double quotes, joined by the separator.
QString JoinDelimitedRow(const QStringList& fields, const QString& separator);
