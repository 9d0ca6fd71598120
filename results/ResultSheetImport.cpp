#include "results/ResultSheetImport.h"

#include "common/CodePage.h"
#include "common/RegularFile.h"
#include "common/TextLookup.h"
#include "common/TraceOut.h"
#include "results/DatScramble.h"
#include "results/ResultFields.h"
#include "results/ResultFiles.h"
#include "results/ResultLayout.h"
#include "results/SheetFile.h"

#include <algorithm>

namespace {

// The most of a result text that is read, from a file or gathered from a sheet: far above
// any result of 4,000 points and its comment.
constexpr qsizetype kLargestResultText = 1 << 20;
constexpr qsizetype kFrequencyWidth = 7;         // "0869.0 "
constexpr qsizetype kPointXWidth = 6;
constexpr qsizetype kColumnNamesRow = 11;  // ";Time;Level" or ";fIM;Level;" after the date
const QByteArray kModelLabel = "Model Nr";
// The gathered text separates its cells by ';': a ';' inside a cell (a DUT serial may hold
// one) is held as this byte, which no code-page text holds, and given back in the serial.
constexpr char kSemicolonInCell = '\x1f';

QByteArray WithoutTrailingBlanks(QByteArray text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QByteArray LeftPadded(QByteArray text, qsizetype width)
{
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), '0'));
    return text;
}

// The gathered cells, eaten from the front.
class Cells {
public:
    explicit Cells(const QByteArray& text) : m_text(text) {}

    bool empty() const { return m_at >= m_text.size(); }
    char next() const { return empty() ? '\0' : m_text[m_at]; }
    QByteArray take(qsizetype count)
    {
        const QByteArray taken = m_text.mid(m_at, count);
        m_at += taken.size();
        return taken;
    }
    // The characters before the first `mark` (all when there is none), removed.
    QByteArray upTo(char mark)
    {
        const qsizetype at = m_text.indexOf(mark, m_at);
        return take((at < 0 ? m_text.size() : at) - m_at);
    }
    // As upTo, with the mark removed as well.
    QByteArray field(char mark)
    {
        const QByteArray taken = upTo(mark);
        take(1);
        return taken;
    }

private:
    const QByteArray m_text;
    qsizetype m_at = 0;  // what is before has been eaten
};

// "869MHz" becomes "0869.0 ".
QByteArray Frequency(Cells& cells)
{
    return LeftPadded(cells.upTo('M') + ".0 ", kFrequencyWidth);
}

// "f1: 869MHz START: 869MHz STOP: 871MHz POWER: +43dBm;" becomes one line of the text.
QByteArray ToneLine(Cells& cells)
{
    const QByteArray name = cells.take(4);  // "f1: "
    QByteArray line = name.left(2) + name.mid(3, 1);
    line += Frequency(cells);
    for (int i = 0; i < 2; ++i) {
        line += cells.field(':');  // "MHz START", "MHz STOP"
        line += cells.take(1);     // the blank
        line += Frequency(cells);
    }
    line += cells.field(':');  // "MHz POWER"
    const QByteArray power = cells.take(8);  // " +43dBm;"
    return line + power.left(4) + ".0 " + power.mid(4, 3) + '\n';
}

QByteArray ModelPart(Cells& cells)
{
    QByteArray model = cells.field(';');
    if (model.startsWith(kModelLabel))
        model.remove(0, kModelLabel.size());
    if (model.startsWith(' '))
        model.remove(0, 1);
    return "Model Nr. " + ModelField(model) + ", ";
}

QByteArray DatePart(Cells& cells)
{
    QByteArray date = cells.field('-');  // the year
    date += LeftPadded(cells.field('-'), 2);
    date += LeftPadded(cells.field('-'), 2) + ' ';
    date += LeftPadded(cells.field('-'), 2) + ':';
    const QByteArray minute = cells.upTo(';');
    cells.take(kColumnNamesRow);
    if (cells.next() == ';')
        cells.take(1);
    return date + LeftPadded(minute, 2) + "\n\n";
}

// A point's cells as the text's fields: a number cell (what a spreadsheet program keeps after
// an edit, "-100") in the field's own format, so the line keeps its width.
QByteArray PointsAndTail(Cells& cells, bool fixed)
{
    QByteArray text;
    while (!cells.empty()) {
        const QByteArray q = cells.upTo(';');
        const bool point = q != "Limit Line:" && q != "Ser No:" && q != kLostReadingsLabel && q != kRunBreakLabel;
        if (!point)
            text += (q == "Limit Line:" ? "\n" : "") + q + ' ';
        else
            text += LeftPadded(PointFieldText(q, fixed ? PointField::Time : PointField::Frequency), kPointXWidth) + ';';
        cells.take(1);
        QByteArray value = cells.field(';');
        if (q == "Ser No:")
            value.replace(kSemicolonInCell, ';');
        text += (point ? PointFieldText(value, PointField::Level) : value) + '\n';
    }
    return text;
}

QByteArray ResultTextFromFile(const QString& path, QString* error)
{
    QString refusal;
    const std::optional<QByteArray> bytes = ReadChosenFile(path, kLargestResultText, &refusal);
    if (!bytes) {
        if (error)
            *error = refusal;
        return QByteArray();
    }
    return bytes->isEmpty() ? QByteArray() : ResultTextFromFileBytes(*bytes);
}

}  // namespace

void SheetCellGatherer::addRow(const SheetRow& row)
{
    for (const SheetRow::Field& field : row.held())
        if (!full())
            addCell(field.column, field.text);
}

bool SheetCellGatherer::full() const { return m_header.size() >= kLargestResultText; }

void SheetCellGatherer::addCell(qsizetype column, const QString& text)
{
    // Blank cells (most of a sheet's fillers) are left out before any conversion.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; }))
        return;
    QByteArray cell = WithoutTrailingBlanks(ToCodePage(text));
    if (cell.isEmpty())
        return;
    cell.replace(';', kSemicolonInCell);
    if (cell == "Limit Line:") {
        m_header += m_down;
        m_down.clear();
    }
    if (m_levelMet && (column == 2 || column == 3)) {
        if (m_down.size() < kLargestResultText)
            m_down += cell + ';';
    } else {
        m_header += cell + ';';
    }
    m_header.truncate(kLargestResultText);
    if (cell == "Level")
        m_levelMet = true;
}

QByteArray GatherSheetCells(const QList<QStringList>& rows)
{
    SheetCellGatherer gatherer;
    for (const QStringList& row : rows)
        gatherer.addRow(SheetRow(row));
    return gatherer.header();
}

QByteArray RebuildResultText(const QByteArray& gathered)
{
    Cells cells(gathered);
    QByteArray text = ToneLine(cells);
    text += ToneLine(cells);
    text += cells.field(';') + ' ';   // "MEAS IM3"
    text += cells.field(';') + ' ';   // "UNIT dBm"
    const QByteArray mode = cells.field(';');  // "2-TON" or "SWEEP"
    text += mode + '\n';
    text += ModelPart(cells);
    text += cells.field(':');  // "SERIAL"
    text += cells.field(';') + '\n';
    text += DatePart(cells);
    text += PointsAndTail(cells, mode == "2-TON");
    TraceOut("tempstr1:%s", text.constData());
    return text;
}

QByteArray ResultTextFromWorkbook(const QString& path, QString* error)
{
    CSheetFile sheet(path, kResultSheetName, false);
    if (error)
        *error = sheet.ConnectionError();
    SheetCellGatherer gatherer;
    SheetRow row;
    for (qint32 r = 1; !gatherer.full() && sheet.GetRow(row, r); ++r)
        gatherer.addRow(row);
    const QByteArray gathered = gatherer.header();
    return gathered.isEmpty() ? QByteArray() : RebuildResultText(gathered);
}

QByteArray ReadResultContent(const QString& path, QString* error)
{
    if (path.endsWith(QLatin1Char('s'), Qt::CaseInsensitive))
        return ResultTextFromWorkbook(path, error);
    return ResultTextFromFile(path, error);
}
