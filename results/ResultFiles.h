#pragma once
#include "results/ResultData.h"
#include "results/ResultSheetLayouts.h"

#include <QString>

// Writing the result files. Every write builds the whole new file beside the old one and
// replaces it only when complete, so a failed save leaves the previous file as it was and
// reports the failure.

// What a save path asks for: its last character 't'/'T' selects the result text, anything
// else the spreadsheet; a next-to-last 'a'/'A' then scrambles the written file. So ".txt"
// is a result text, ".dat" a scrambled result text, ".xls" a result spreadsheet, and any
// other name a spreadsheet file whose kind the ".xls" ending decides (a delimited file with
// the field separator "ZOL_Test" otherwise).
struct ResultFileKind {
    bool text = false;
    bool scramble = false;
};
ResultFileKind ResultFileKindOf(const QString& path);

// The sheet of every result spreadsheet, also the separator of its delimited form.
inline const QString kResultSheetName = QStringLiteral("ZOL_Test");

// The result text, scrambled when asked (".dat").
bool SaveResultText(const QString& path, const ResultData& data, bool scramble,
                    QString* error = nullptr);

// A result spreadsheet of these rows (row 0 the header): a new workbook with the one sheet
// "ZOL_Test" that replaces any old file of that name, or its delimited form.
bool SaveResultSheet(const QString& path, const SheetRows& rows, QString* error = nullptr);

// Scrambles a written file in place: its content read with LF line ends, every byte's
// halves exchanged, stored with CR LF again. For names that ask for a spreadsheet and
// scrambling at once.
bool ScrambleFile(const QString& path, QString* error = nullptr);

// Saves one result in the form its path asks for; a spreadsheet in the given layout
// (SheetLayout::None writes nothing and succeeds without touching the path).
bool SaveResultFile(const QString& path, const ResultData& data, SheetLayout layout,
                    QString* error = nullptr);
