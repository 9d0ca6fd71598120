// Reading .xls workbooks (BIFF8): every worksheet, every cell, as text or number. Every
// length, offset and count in the file is checked against the bytes that hold it, and the
// cells kept are bounded, so a damaged or crafted file is refused, never followed.
#include "results/Biff8Records.h"
#include "results/CompoundFile.h"
#include "results/Workbook.h"

#include "common/RegularFile.h"
#include "common/TextLookup.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

using namespace Biff8;

constexpr int kSignificantDigits = 15;
constexpr qint64 kLargestFile = 32 * 1024 * 1024;  // far above any result spreadsheet
constexpr int kLargestRecord = 8224;
constexpr int kColumns = 256;         // what a BIFF8 sheet can hold
constexpr qint64 kLargestGrid = 1000000;  // cell records kept per workbook

constexpr quint8 kWorksheet = 0;
constexpr quint32 kRows = 65536;

// Why a file is refused: a program text, looked up for translation before its number (and
// the file's name, in the message) is filled in.
struct Refusal {
    const char* reason;
    int number = -1;
    QString Text() const
    {
        const QString text = LookUpText(reason);
        return number < 0 ? text : text.arg(number);
    }
};

constexpr Refusal kDamaged{"工作簿已损坏"};
constexpr char kCannotRead[] = "无法读取 %1：%2";

quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }

struct BiffRecordView {
    quint16 type = 0;
    QByteArray data;
};

// The records of the workbook stream from a position on.
class RecordCursor {
public:
    RecordCursor(const QByteArray& stream, qsizetype at) : m_stream(stream), m_at(at) {}

    bool atEnd() const { return m_at + 4 > m_stream.size(); }

    BiffRecordView next()
    {
        const char* p = m_stream.constData() + m_at;
        const quint16 type = U16(p);
        const quint16 length = U16(p + 2);
        if (length > kLargestRecord || m_at + 4 + length > m_stream.size())
            throw kDamaged;
        BiffRecordView record{type, m_stream.mid(m_at + 4, length)};
        m_at += 4 + length;
        return record;
    }

    quint16 peekType() const { return atEnd() ? 0 : U16(m_stream.constData() + m_at); }

    qsizetype position() const { return m_at; }

private:
    const QByteArray& m_stream;
    qsizetype m_at;
};

// Bytes of one record, or of a record and its CONTINUE records, read in order.
class Segments {
public:
    explicit Segments(QList<QByteArray> parts) : m_parts(std::move(parts)) {}

    bool atPartEnd() const { return m_at >= m_parts[m_part].size(); }

    // Moves to the next part when this one is read whole; false when there is none.
    bool nextPart()
    {
        if (m_part + 1 >= m_parts.size())
            return false;
        ++m_part;
        m_at = 0;
        return true;
    }

    quint8 byte()
    {
        while (atPartEnd())
            if (!nextPart())
                throw kDamaged;
        return static_cast<quint8>(m_parts[m_part][m_at++]);
    }

    quint16 u16()
    {
        const quint16 low = byte();
        return static_cast<quint16>(low | (byte() << 8));
    }

    quint32 u32()
    {
        const quint32 low = u16();
        return low | (static_cast<quint32>(u16()) << 16);
    }

    void skip(quint64 count)
    {
        while (count > 0) {
            while (atPartEnd())
                if (!nextPart())
                    throw kDamaged;
            const quint64 here = std::min<quint64>(count, m_parts[m_part].size() - m_at);
            m_at += static_cast<qsizetype>(here);
            count -= here;
        }
    }

    bool exhausted() const { return m_part + 1 >= m_parts.size() && atPartEnd(); }

    // A BIFF8 text of count characters after its option byte: characters of one or two bytes;
    // where a CONTINUE record cuts the characters, it begins with a new option byte. Only the
    // first kMostCellCharacters are kept; the rest are stepped over.
    QString characters(quint32 count, quint8 options)
    {
        QString text;
        text.reserve(std::min<qsizetype>(count, kMostCellCharacters));
        bool wide = options & 0x01;
        for (quint32 i = 0; i < count; ++i) {
            if (atPartEnd()) {
                if (!nextPart())
                    throw kDamaged;
                wide = byte() & 0x01;
            }
            const quint16 unit = wide ? u16() : byte();
            if (text.size() < kMostCellCharacters)
                text.append(QChar(unit));
        }
        return text;
    }

    // A whole text with its length of lengthBytes, its options and the rich-text runs and
    // extension after the characters.
    QString unicodeString(int lengthBytes)
    {
        const quint32 count = lengthBytes == 1 ? byte() : u16();
        const quint8 options = byte();
        const quint32 runs = (options & 0x08) ? u16() : 0;
        const quint32 extension = (options & 0x04) ? u32() : 0;
        QString text = characters(count, options);
        skip(4ull * runs + extension);
        return text;
    }

private:
    QList<QByteArray> m_parts;
    qsizetype m_part = 0;
    qsizetype m_at = 0;
};

Segments One(const QByteArray& data) { return Segments({data}); }

void Need(const QByteArray& data, qsizetype bytes)
{
    if (data.size() < bytes)
        throw kDamaged;
}

QString NumberText(double value) { return QString::number(value, 'g', kSignificantDigits); }

double RkValue(quint32 rk)
{
    double value = 0.0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<qint32>(rk) >> 2);
    } else {
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100.0 : value;
}

struct SheetEntry {
    QString name;
    quint32 offset;
    qsizetype index;  // among the worksheets, in the order of the sheet list
};

struct Globals {
    QList<SheetEntry> sheets;
    QList<QString> strings;
};

// The shared strings: the SST record and its CONTINUE records. The count the record claims
// is never trusted beyond the strings its bytes hold.
QList<QString> SharedStringsOf(const QByteArray& sst, RecordCursor& cursor)
{
    QList<QByteArray> parts{sst};
    while (cursor.peekType() == kContinue)
        parts.append(cursor.next().data);
    Segments in(std::move(parts));
    in.u32();  // uses
    const quint32 unique = in.u32();
    QList<QString> strings;
    while (quint32(strings.size()) < unique && !in.exhausted())
        strings.append(in.unicodeString(2));
    return strings;
}

Globals ReadGlobals(const QByteArray& stream)
{
    RecordCursor cursor(stream, 0);
    if (cursor.atEnd())
        throw kDamaged;
    const BiffRecordView bof = cursor.next();
    if (bof.type != kBof || bof.data.size() < 4)
        throw Refusal{"文件不是 BIFF8 工作簿"};
    if (U16(bof.data.constData()) != kVersion || U16(bof.data.constData() + 2) != kGlobalsSubstream)
        throw Refusal{"工作簿的格式早于 BIFF8"};
    Globals globals;
    qsizetype entries = 0;  // sheets of every kind
    while (true) {
        if (cursor.atEnd())
            throw kDamaged;
        const BiffRecordView record = cursor.next();
        if (record.type == kEof)
            return globals;
        if (record.type == kFilePass)
            throw Refusal{"工作簿有密码保护"};
        if (record.type == kBoundSheet) {
            if (++entries > kMostWorkbookSheets)
                throw Refusal{"工作簿的工作表多于 %1 个", int(kMostWorkbookSheets)};
            Need(record.data, 8);
            Segments in = One(record.data.mid(6));
            const QString name = in.unicodeString(1);
            if (static_cast<quint8>(record.data[5]) == kWorksheet)
                globals.sheets.append({name, U32(record.data.constData()), globals.sheets.size()});
        } else if (record.type == kSst) {
            globals.strings = SharedStringsOf(record.data, cursor);
        }
    }
}

// The cells of one sheet, bounded for the workbook as a whole. Only the cells that exist are
// kept, so cells far apart cost no more than cells side by side.
class Grid {
public:
    explicit Grid(qint64& kept) : m_kept(kept) {}

    // A cell, blank cell or row record reaches this far.
    void reach(quint32 row, quint32 column)
    {
        if (column >= kColumns)
            throw kDamaged;  // past what a sheet can hold
        m_rowsReached = std::max(m_rowsReached, row + 1);
        m_columnsReached = std::max(m_columnsReached, column + 1);
    }

    quint32 rowsReached() const { return m_rowsReached; }
    quint32 columnsReached() const { return m_columnsReached; }

    void put(quint16 row, quint16 column, WorkbookCell cell)
    {
        reach(row, column);
        if (++m_kept > kLargestGrid)
            throw Refusal{"工作簿的单元格多于可读取的数量"};
        m_cells.append(PlacedCell{row, column, std::move(cell)});
    }

    // The cells in place order; where records name one place twice the later one holds.
    QList<PlacedCell> cells()
    {
        const auto before = [](const PlacedCell& a, const PlacedCell& b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        };
        std::stable_sort(m_cells.begin(), m_cells.end(), before);
        QList<PlacedCell> placed;
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            const bool replaced = i + 1 < m_cells.size() && !before(m_cells[i], m_cells[i + 1]);
            if (!replaced && !m_cells[i].cell.isEmpty())
                placed.append(std::move(m_cells[i]));
        }
        m_cells.clear();
        return placed;
    }

private:
    qint64& m_kept;
    QList<PlacedCell> m_cells;
    quint32 m_rowsReached = 0;
    quint32 m_columnsReached = 0;
};

WorkbookCell NumberCell(double value) { return WorkbookCell{NumberText(value), value}; }

WorkbookCell TextCell(const QString& text) { return WorkbookCell{text, std::nullopt}; }

// A formula's cached result: a number, a text in the STRING record after it, a truth value.
void PutFormula(const BiffRecordView& record, RecordCursor& cursor, Grid& grid)
{
    Need(record.data, 14);
    const char* p = record.data.constData();
    const quint16 row = U16(p);
    const quint16 column = U16(p + 2);
    if (U16(p + 12) != 0xFFFF) {
        double value = 0.0;
        std::memcpy(&value, p + 6, sizeof value);
        grid.put(row, column, NumberCell(value));
        return;
    }
    const quint8 kind = static_cast<quint8>(p[6]);
    if (kind == 0 && cursor.peekType() == kString) {
        Segments in = One(cursor.next().data);
        grid.put(row, column, TextCell(in.unicodeString(2)));
    } else if (kind == 1) {
        grid.put(row, column, NumberCell(static_cast<quint8>(p[8]) ? 1.0 : 0.0));
    }
}

void PutCellRecord(const BiffRecordView& record, RecordCursor& cursor, const Globals& globals,
                   Grid& grid)
{
    const QByteArray& d = record.data;
    const char* p = d.constData();
    switch (record.type) {
    case kLabelSst: {
        Need(d, 10);
        const quint32 index = U32(p + 6);
        if (index >= quint32(globals.strings.size()))
            throw kDamaged;
        grid.put(U16(p), U16(p + 2), TextCell(globals.strings[index]));
        break;
    }
    case kLabel:
    case kRString: {
        Need(d, 8);
        Segments in = One(d.mid(6));
        const quint32 count = in.u16();
        const quint8 options = in.byte();
        grid.put(U16(p), U16(p + 2), TextCell(in.characters(count, options)));
        break;
    }
    case kNumber: {
        Need(d, 14);
        double value = 0.0;
        std::memcpy(&value, p + 6, sizeof value);
        grid.put(U16(p), U16(p + 2), NumberCell(value));
        break;
    }
    case kRk:
        Need(d, 10);
        grid.put(U16(p), U16(p + 2), NumberCell(RkValue(U32(p + 6))));
        break;
    case kMulRk: {
        Need(d, 6);
        const qsizetype count = (d.size() - 6) / 6;
        const quint16 first = U16(p + 2);
        if (count == 0 || (d.size() - 6) % 6 != 0
            || U16(p + d.size() - 2) != first + count - 1)
            throw kDamaged;
        for (qsizetype i = 0; i < count; ++i)
            grid.put(U16(p), static_cast<quint16>(first + i), NumberCell(RkValue(U32(p + 4 + 6 * i + 2))));
        break;
    }
    case kBoolErr:
        Need(d, 8);
        if (p[7] == 0)  // a truth value; an error value leaves the cell empty
            grid.put(U16(p), U16(p + 2), NumberCell(static_cast<quint8>(p[6]) ? 1.0 : 0.0));
        break;
    case kFormula:
        PutFormula(record, cursor, grid);
        break;
    case kBlank:
        Need(d, 6);
        grid.reach(U16(p), U16(p + 2));
        break;
    case kMulBlank:
        Need(d, 6);
        grid.reach(U16(p), std::max(U16(p + 2), U16(p + d.size() - 2)));
        break;
    case kRow:
        Need(d, 6);
        grid.reach(U16(p), U16(p + 4) > 0 ? U16(p + 4) - 1u : 0u);
        break;
    default:
        break;
    }
}

struct SheetRead {
    WorkbookSheet sheet;
    qsizetype end;  // where the sheet's substream ends in the workbook stream
};

SheetRead ReadSheet(const QByteArray& stream, const SheetEntry& entry, const Globals& globals,
                    qint64& kept)
{
    if (entry.offset >= quint32(stream.size()))
        throw kDamaged;
    RecordCursor cursor(stream, entry.offset);
    if (cursor.atEnd())
        throw kDamaged;
    const BiffRecordView bof = cursor.next();
    if (bof.type != kBof || bof.data.size() < 4 || U16(bof.data.constData() + 2) != kSheetSubstream)
        throw kDamaged;
    Grid grid(kept);
    std::optional<std::pair<quint32, quint32>> claimed;  // rows and columns the size record names
    int nested = 0;  // an embedded chart is a substream of its own inside the sheet
    while (true) {
        if (cursor.atEnd())
            throw kDamaged;  // a sheet without its end record was cut short
        const BiffRecordView record = cursor.next();
        if (record.type == kBof) {
            ++nested;
        } else if (record.type == kEof) {
            if (nested == 0)
                break;
            --nested;
        } else if (nested == 0 && record.type == kDimensions) {
            Need(record.data, 12);
            const char* p = record.data.constData();
            claimed = {U32(p + 4), U16(p + 10)};
        } else if (nested == 0) {
            PutCellRecord(record, cursor, globals, grid);
        }
    }
    // The size record names the used range. One that names more rows or columns than a sheet
    // holds, or than the sheet's cells and rows reach, comes from no sound writer.
    if (claimed && (claimed->first > kRows || claimed->second > kColumns
                    || claimed->first > grid.rowsReached() || claimed->second > grid.columnsReached()))
        throw kDamaged;
    return SheetRead{WorkbookSheet{entry.name, grid.cells()}, cursor.position()};
}

// Every sheet's substream is read once, in stream order: sheet entries that share a substream
// or whose substreams overlap come from no sound writer.
QList<WorkbookSheet> ReadSheets(const QByteArray& stream, const Globals& globals)
{
    QList<SheetEntry> inStreamOrder = globals.sheets;
    std::stable_sort(inStreamOrder.begin(), inStreamOrder.end(),
                     [](const SheetEntry& a, const SheetEntry& b) { return a.offset < b.offset; });
    QList<WorkbookSheet> sheets(globals.sheets.size());
    qint64 kept = 0;
    qsizetype readUpTo = 0;
    for (const SheetEntry& entry : inStreamOrder) {
        if (entry.offset < readUpTo)
            throw kDamaged;
        SheetRead read = ReadSheet(stream, entry, globals, kept);
        readUpTo = read.end;
        sheets[entry.index] = std::move(read.sheet);
    }
    return sheets;
}

Workbook ReadBiff8(const QByteArray& file)
{
    CompoundFileFault fault = CompoundFileFault::Damaged;
    std::optional<QByteArray> stream = StreamOfCompoundFile(file, QStringLiteral("Workbook"), &fault);
    if (!stream) {
        if (fault == CompoundFileFault::NotCompoundFile)
            throw Refusal{"文件不是工作簿"};
        if (fault == CompoundFileFault::NoStream) {
            CompoundFileFault older = CompoundFileFault::Damaged;
            if (StreamOfCompoundFile(file, QStringLiteral("Book"), &older))
                throw Refusal{"工作簿的格式早于 BIFF8"};
            throw Refusal{"文件中没有工作簿"};
        }
        throw kDamaged;
    }
    const Globals globals = ReadGlobals(*stream);
    return Workbook{ReadSheets(*stream, globals)};
}

}  // namespace

std::optional<Workbook> ReadWorkbookBytes(const QByteArray& bytes, QString* reason)
{
    try {
        return ReadBiff8(bytes);
    } catch (const Refusal& refusal) {
        if (reason)
            *reason = refusal.Text();
        return std::nullopt;
    }
}

std::optional<Workbook> ReadWorkbookFile(const QString& path, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    // A pipe or device is refused before it is opened: a read of either can hold the window.
    const std::optional<QByteArray> read = ReadChosenFile(path, kLargestFile, &why);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = *read;
    QString reason;
    std::optional<Workbook> book = ReadWorkbookBytes(bytes, &reason);
    if (!book)
        why = LookUpText(kCannotRead).arg(path, reason);
    return book;
}
