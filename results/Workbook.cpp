// The sparse sheet of the workbook layer.
#include "results/Workbook.h"

#include <algorithm>

// Measures and builds sparse sheets. The width needs a scan of the cells, as the last one need not
// be the rightmost; building goes row by row, which yields the order rowCount relies on.
quint32 WorkbookSheet::columnCount() const
{
    quint32 columns = 0;
    for (const PlacedCell& placed : cells)
        columns = std::max(columns, placed.column + 1);
    return columns;
}

WorkbookSheet SheetOfRows(const QString& name, const QList<WorkbookRow>& rows)
{
    WorkbookSheet sheet{name, {}};
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                sheet.cells.append(PlacedCell{static_cast<quint32>(r), static_cast<quint32>(c), rows[r][c]});
    return sheet;
}
