#pragma once
// Workbooks shaped to make a reader do much work for few bytes, built with our own writer:
// the shapes the loader must refuse or load quickly, at any size.
#include "results/Biff8Records.h"
#include "results/CompoundFile.h"
#include "results/Workbook.h"

#include <QtEndian>

namespace Crafted {

inline QByteArray WorkbookFile(const QList<WorkbookSheet>& sheets)
{
    return Biff8WorkbookBytes(Workbook{sheets}, nullptr).value_or(QByteArray());
}

inline WorkbookCell Number(double value) { return WorkbookCell{QString::number(value), value}; }

// Sheet ZOL_Test: `cells` text cells, 200 to a row, all naming one shared string.
inline QByteArray OneLongStringManyCells(int cells, int characters)
{
    const WorkbookCell text{QString(characters, QLatin1Char('A')), std::nullopt};
    WorkbookSheet sheet{QStringLiteral("ZOL_Test"), {}};
    for (int i = 0; i < cells; ++i)
        sheet.cells.append(PlacedCell{quint32(i / 200), quint32(i % 200), text});
    return WorkbookFile({sheet});
}

// `entries` sheet entries, all naming the substream of one sheet of `fillers` number cells.
inline QByteArray ManyEntriesOneSheet(int entries, int fillers)
{
    WorkbookSheet sheet{QStringLiteral("ZOL_Test"), {}};
    for (int i = 0; i < fillers; ++i)
        sheet.cells.append(PlacedCell{quint32(i % 65536), quint32(i / 65536), Number(i)});
    CompoundFileFault why = CompoundFileFault::Damaged;
    QByteArray stream =
        StreamOfCompoundFile(WorkbookFile({sheet}), QStringLiteral("Workbook"), &why).value_or(QByteArray());
    qsizetype at = 0;  // the one sheet entry
    while (at + 4 <= stream.size() && qFromLittleEndian<quint16>(stream.constData() + at) != Biff8::kBoundSheet)
        at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2);
    const qsizetype length = 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2);
    QByteArray entry = stream.mid(at, length);
    const quint32 sheetAt = qFromLittleEndian<quint32>(entry.constData() + 4) + quint32((entries - 1) * length);
    qToLittleEndian(sheetAt, entry.data() + 4);
    stream = stream.left(at) + entry.repeated(entries) + stream.mid(at + length);
    return CompoundFileWithStream(QStringLiteral("Workbook"), stream).value_or(QByteArray());
}

// Sheet ZOL_Test: `cells` numbers spread over all rows, by turns in the first and last column.
inline QByteArray FarApartCells(int cells)
{
    WorkbookSheet sheet{QStringLiteral("ZOL_Test"), {}};
    const int stride = 65536 / cells;
    for (int i = 0; i < cells; ++i)
        sheet.cells.append(PlacedCell{quint32(i * stride), i % 2 ? 0u : 255u, Number(i)});
    return WorkbookFile({sheet});
}

}  // namespace Crafted
