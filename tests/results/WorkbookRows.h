#pragma once
// A small sheet's cells as rows, row 0 first, each row up to its last cell, the places between
// holding empty cells: what tests compare.
#include "results/Workbook.h"

inline QList<WorkbookRow> RowsOf(const WorkbookSheet& sheet)
{
    QList<WorkbookRow> rows(sheet.rowCount());
    for (const PlacedCell& placed : sheet.cells) {
        WorkbookRow& row = rows[placed.row];
        while (row.size() <= qsizetype(placed.column))
            row.append(WorkbookCell());
        row[placed.column] = placed.cell;
    }
    return rows;
}
