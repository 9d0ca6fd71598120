#pragma once
#include <QList>
#include <QString>

#include <optional>

// A workbook held in memory: its sheets in order, each a grid of cells. Sheets of other
// programs keep their numbers as numbers when the workbook is written back.

struct WorkbookCell {
    QString text;                  // the cell as text; numbers as the reader formats them
    std::optional<double> number;  // set for a numeric cell
    bool isEmpty() const { return text.isEmpty() && !number; }
};

using WorkbookRow = QList<WorkbookCell>;

struct WorkbookSheet {
    QString name;
    QList<WorkbookRow> rows;  // row 0 first; a row may be shorter than others
};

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

// The workbook of a .xls file (BIFF8): its worksheets in order, text cells as text, numbers as
// numbers (formatted with 15 significant digits), a formula as its cached result. nullopt when
// the file cannot be read as a workbook or holds more than a million cells; error then says
// why ("Cannot read <path>: <reason>"). A damaged file is refused, never followed.
std::optional<Workbook> ReadWorkbookFile(const QString& path, QString* error);

// The same for the bytes of a file; reason is the bare reason.
std::optional<Workbook> ReadWorkbookBytes(const QByteArray& bytes, QString* reason);

// The bytes of a BIFF8 .xls file holding the workbook: one compound file with a "Workbook"
// stream, text cells in the shared string table, numbers as numbers. nullopt when the
// workbook does not fit the format (sheet names, 65536 rows, 256 columns); error says why.
std::optional<QByteArray> Biff8WorkbookBytes(const Workbook& book, QString* error);
