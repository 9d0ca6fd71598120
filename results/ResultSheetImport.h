#pragma once
#include "results/SheetFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Loading result spreadsheets: the sheet's cells are gathered and rebuilt into the result
// text, which then loads like a text file.

// Gathers the cells (without trailing blanks, empty ones skipped) into the header text:
// up to the "Level" cell every cell, afterwards every cell but those of columns 3 and 4
// (counted from 1), which hold the down sweep and go in before the "Limit Line:" cell.
// The text stops at the most the loader reads of a result file (1 MB).
class SheetCellGatherer {
public:
    void addRow(const SheetRow& row);  // the next row of the sheet
    bool full() const;                 // no further cell goes in
    const QByteArray& header() const { return m_header; }

private:
    void addCell(qsizetype column, const QString& text);

    QByteArray m_header;
    QByteArray m_down;
    bool m_levelMet = false;
};

// The header text of the rows, gathered as above.
QByteArray GatherSheetCells(const QList<QStringList>& rows);

// Rebuilds the result text from the gathered cells. The model is fitted to the text form's
// 7 characters, so a sheet with a longer, shorter or no model description keeps the offsets
// the loader reads.
QByteArray RebuildResultText(const QByteArray& gathered);

// The result text of the sheet "ZOL_Test" of a workbook (empty when it holds no cells).
// The workbook is only read: loading neither backs it up nor rewrites it. error is set
// when the file cannot be read as a workbook.
QByteArray ResultTextFromWorkbook(const QString& path, QString* error = nullptr);

// A result file as the loader sees it, read whole: a path whose last character is 's'/'S'
// is a spreadsheet and is rebuilt; anything else is a ".txt"/".dat" file, un-scrambled when
// its content asks for it. Empty when there is nothing to show; error then says why when the
// file could not be read (empty for a file that reads but holds nothing). The file is never
// created or changed.
QByteArray ReadResultContent(const QString& path, QString* error = nullptr);
