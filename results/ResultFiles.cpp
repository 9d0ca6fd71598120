#include "results/ResultFiles.h"

#include "results/AtomicFile.h"
#include "results/DatScramble.h"
#include "results/ResultText.h"
#include "results/SheetFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Fills a sheet object the way the saver always has: the header row, then every other
// row as a new last row, then one write.
bool FillSheet(CSheetFile& sheet, const SheetRows& rows)
{
    sheet.DeferWrites();
    if (!sheet.SetHeaderRow(rows.first(), false))
        return false;
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (!sheet.PutRow(rows[i], 0))
            return false;
    return sheet.WriteAll();
}

}  // namespace

ResultFileKind ResultFileKindOf(const QString& path)
{
    ResultFileKind kind;
    const auto at = [&](qsizetype fromEnd) {
        return path.size() >= fromEnd ? path[path.size() - fromEnd].toLower() : QChar();
    };
    kind.text = at(1) == QLatin1Char('t');
    kind.scramble = at(2) == QLatin1Char('a');
    return kind;
}

bool SaveResultText(const QString& path, const ResultData& data, bool scramble, QString* error)
{
    return WriteFileReplacing(path, scramble ? ResultDatFileBytes(data) : ResultTextFileBytes(data),
                              error);
}

bool SaveResultSheet(const QString& path, const SheetRows& rows, QString* error)
{
    if (rows.isEmpty()) {
        SetError(error, QStringLiteral("No rows to save"));
        return false;
    }
    // A new table, so no sheet of the old file survives; its one write is the replacing write
    // of every result file, which leaves the old file whole (and a read-only one refused).
    CSheetFile sheet(path, kResultSheetName, CSheetFile::NewFile{});
    if (!FillSheet(sheet, rows)) {
        SetError(error, sheet.LastError());
        return false;
    }
    return true;
}

bool ScrambleFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    const QByteArray content = FromTextModeLineEnds(file.readAll());
    file.close();
    return WriteFileReplacing(path, ScrambleResultText(content), error);
}

bool SaveResultFile(const QString& path, const ResultData& data, SheetLayout layout,
                    QString* error)
{
    const ResultFileKind kind = ResultFileKindOf(path);
    if (kind.text)
        return SaveResultText(path, data, kind.scramble, error);
    if (layout == SheetLayout::None)
        return true;
    if (!SaveResultSheet(path, ResultSheetRows(data, layout), error))
        return false;
    return !kind.scramble || ScrambleFile(path, error);
}
