#pragma once
#include "results/SheetFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
    // The points of the first column pair (the up sweep of a sweep sheet), and whether a
    // second pair (the down sweep) holds any cell: the sheet itself then says where the down
    // sweep begins in the text.
    qsizetype upPoints() const { return m_upPoints; }
    bool downMet() const { return m_downMet; }

private:
    void addCell(qsizetype column, const QString& text);

    QByteArray m_header;
    QByteArray m_down;
    bool m_levelMet = false;
    bool m_tailMet = false;  // the "Limit Line:" cell: the points are over
    bool m_downMet = false;
    qsizetype m_upPoints = 0;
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
// upPoints, when given, gets the number of up points of a sheet that holds its down sweep in
// columns of its own (nullopt for any other).
QByteArray ResultTextFromWorkbook(const QString& path, QString* error = nullptr,
                                  std::optional<qsizetype>* upPoints = nullptr);

// A result file as the loader sees it, read whole: a path whose last character is 's'/'S'
// is a spreadsheet and is rebuilt; anything else is a ".txt"/".dat" file, un-scrambled when
// its content asks for it. Empty when there is nothing to show; error then says why when the
// file could not be read (empty for a file that reads but holds nothing). The file is never
// created or changed.
// upPoints as for ResultTextFromWorkbook (nullopt for a text file).
QByteArray ReadResultContent(const QString& path, QString* error = nullptr,
                             std::optional<qsizetype>* upPoints = nullptr);
