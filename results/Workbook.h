#pragma once
#include <QList>
#include <QString>

#include <optional>

// A workbook held in memory: its sheets in order, each holding only the cells that exist, at
// their places. Sheets of other programs keep their numbers as numbers when the workbook is
// written back.

struct WorkbookCell {
    QString text;                  // the cell as text; numbers as the reader formats them
    std::optional<double> number;  // set for a numeric cell
    bool isEmpty() const { return text.isEmpty() && !number; }
};

Q_DECLARE_TYPEINFO(WorkbookCell, Q_RELOCATABLE_TYPE);

using WorkbookRow = QList<WorkbookCell>;

// A cell that holds something, at its place (row and column counted from 0).
struct PlacedCell {
    quint32 row = 0;
    quint32 column = 0;
    WorkbookCell cell;
};
Q_DECLARE_TYPEINFO(PlacedCell, Q_RELOCATABLE_TYPE);

struct WorkbookSheet {
    QString name;
    // In row order and within a row in column order, each place at most once, none empty: a
    // sheet costs its cells however far apart they lie.
    QList<PlacedCell> cells;

    quint32 rowCount() const { return cells.isEmpty() ? 0 : cells.last().row + 1; }
    quint32 columnCount() const;  // one past the rightmost cell
};

// The sheet of the rows (row 0 first, each row's cells from column 0); empty cells are left out.
WorkbookSheet SheetOfRows(const QString& name, const QList<WorkbookRow>& rows);

struct Workbook {
    QList<WorkbookSheet> sheets;

    // Spreadsheet programs compare sheet names without regard to case.
    qsizetype indexOf(const QString& sheetName) const
    {
        for (qsizetype i = 0; i < sheets.size(); ++i)
            if (sheets[i].name.compare(sheetName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// What a workbook of results can hold: the sheets' text columns hold at most 255 characters,
// and a workbook far fewer sheets than this.
inline constexpr qsizetype kMostCellCharacters = 255;
inline constexpr qsizetype kMostWorkbookSheets = 256;

// The workbook of a .xls file (BIFF8): its worksheets in order, text cells as text (cut to
// kMostCellCharacters as they are read), numbers as numbers (formatted with 15 significant
// digits), a formula as its cached result. nullopt when the file cannot be read as a workbook,
// has more than kMostWorkbookSheets sheets or holds more than a million cells; error then says
// why ("无法读取 <path>：<reason>", in the edition's language). A damaged file is refused, never followed.
std::optional<Workbook> ReadWorkbookFile(const QString& path, QString* error);

// The same for the bytes of a file; reason is the bare reason.
std::optional<Workbook> ReadWorkbookBytes(const QByteArray& bytes, QString* reason);

// The bytes of a BIFF8 .xls file holding the workbook: one compound file with a "Workbook"
// stream, text cells in the shared string table, numbers as numbers. nullopt when the
// workbook does not fit the format (sheet names, 65536 rows, 256 columns, kMostWorkbookSheets
// sheets, cells in order); error says why.
std::optional<QByteArray> Biff8WorkbookBytes(const Workbook& book, QString* error);
