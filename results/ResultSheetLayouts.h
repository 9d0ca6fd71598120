#pragma once
#include "results/ResultData.h"

#include <QList>
#include <QStringList>

// The result spreadsheet's three layouts as rows of text cells; row 0 is the header row,
// whose cells become the sheet's column names.

using SheetRows = QList<QStringList>;

enum class SheetLayout {
    None,    // a sweep with neither sweep layout asked for: nothing is written
    Fixed,   // "2-TON": time and level
    Split,   // "SWEEP": up sweep in columns 1-2, down sweep in columns 3-4
    Detail,  // one row per sweep point with both carriers
};

// Which layout a save takes: fixed mode the fixed layout; a sweep the split layout while it
// is asked for (by the auto-save template or the spreadsheet command) and none was written
// yet, else the detail layout when its template is chosen.
SheetLayout ChooseSheetLayout(int measMode, bool splitWritten, bool autoSaveSplit,
                              bool splitRequest, bool autoSaveDetail);

// The 8 header cells of the fixed and split layouts ("2-TON" or "SWEEP" by data.sweep).
QStringList ResultSheetHeader(const ResultData& data);

// Header, "Time"/"Level", one row per measured point, the limit and the serial rows.
SheetRows FixedSheetRows(const ResultData& data);
// Header, "fIM"/"Level", the two sweeps side by side from row 3 (blank cells hold " "),
// the limit and the serial rows.
SheetRows SplitSheetRows(const ResultData& data);
// Header of 9 names, the down sweep's rows, then the up sweep's; no limit or serial rows.
SheetRows DetailSheetRows(const ResultData& data);

SheetRows ResultSheetRows(const ResultData& data, SheetLayout layout);
