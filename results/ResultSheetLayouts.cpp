/*
 * Turns a measured run into rows of text cells for a result spreadsheet; writing them to a
 * workbook is left to the caller. ChooseSheetLayout picks the form and ResultSheetRows hands the
 * run to the matching builder. The fixed and split forms share a header row, a label row and a
 * closing tail, and RebuildResultText later takes these apart by separators and character counts,
 * so their wording and order are a file format. The detail form has column titles of its own and
 * spells out both carriers for each point.
 */
#include "results/ResultSheetLayouts.h"

#include "common/CodePage.h"
#include "common/NumberFormat.h"
#include "common/ShellTypes.h"
#include "results/ResultFields.h"

namespace {

constexpr int kSplitColumns = 8;  // the header's cells: every point row has as many
constexpr int kFirstPointRow = 2;  // 0-based: below the header and the label row
constexpr float kDetailStartOffsetMhz = 1.0f;
const QString kBlankCell = QStringLiteral(" ");
constexpr char kModelCodeLetters[] = "QX";  // the first two letters of the "QX-" codes

QString Text(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// Frequencies are rounded to whole MHz, and the importer puts ".0" back. It takes the power as the
// eight characters " +43dBm;", so the field after the plus must stay two characters wide.
QString ToneCell(const char* name, float value, float start, float stop, float power)
{
    return Text(CFormatBytes("%s: %.0fMHz START: %.0fMHz STOP: %.0fMHz POWER: +", name,
                             static_cast<double>(value), static_cast<double>(start),
                             static_cast<double>(stop))
                + SheetPowerField(power) + "dBm");
}

QString ModelCell(const ResultData& data)
{
    QString cell = QStringLiteral("Model Nr");
    // The code may hold the letters anywhere. Without them the label stands alone, and the
    // importer strips it and fits an empty model to the field.
    if (data.modelCode.contains(QLatin1String(kModelCodeLetters)))
        cell += QLatin1Char(' ') + FromCodePage(data.model);
    return cell;
}

QString DateCell(const ResultDate& date)
{
    // 7 March 2015, 09:05 becomes "2015-03-07-09-05" or "2015-3-7-9-5"; the importer splits at the
    // dashes and pads to two digits, so both load alike.
    const char* format = date.fromShownFile ? "%d-%.2d-%.2d-%.2d-%.2d" : "%d-%d-%d-%d-%d";
    return Text(CFormatBytes(format, date.year, date.month, date.day, date.hour, date.minute));
}

QString LevelCell(float level) { return Text(LevelField(level)); }

void AppendLostReadings(SheetRows& rows, const ResultData& data)
{
    if (data.lostReadings)
        rows.append({QLatin1String(kLostReadingsLabel) + QLatin1Char(' '), QString::number(*data.lostReadings)});
    // The break word is written only together with a count.
    if (data.lostReadings && !data.runBreak.isEmpty())
        rows.append({QLatin1String(kRunBreakLabel) + QLatin1Char(' '), QString::fromLatin1(data.runBreak)});
}

void AppendTail(SheetRows& rows, const ResultData& data)
{
    // The limit row must come first: on import its label is what moves the collected down sweep
    // into the text ahead of it.
    rows.append({QStringLiteral("Limit Line: "),
                 Text(CFormatBytes("%f", static_cast<double>(data.limit)))});
    AppendLostReadings(rows, data);
    // The serial closes the sheet because the loader takes whatever follows that line as the
    // comment.
    rows.append({QStringLiteral("Ser No: "), FromCodePage(data.dutSerial)});
}

// One sweep into its two columns of the split layout, from the first point row on.
void PlaceSweep(SheetRows& rows, const QList<ResultPoint>& points, int column)
{
    qsizetype row = kFirstPointRow;
    for (const ResultPoint& point : points) {
        // Rows are added only where the other sweep has not made them. With 3 up and 5 down points
        // the last two rows keep blanks in the up columns, which the importer skips.
        while (rows.size() <= row)
            rows.append(QStringList(kSplitColumns, kBlankCell));
        rows[row][column] = Text(CFormatBytes("%.1f", static_cast<double>(point.x)));
        rows[row][column + 1] = LevelCell(point.level);
        ++row;
    }
}

QStringList DetailRow(const ResultData& data, float tone1, float tone2, const ResultPoint& point)
{
    const auto f = [](float v) { return Text(CFormatBytes("%.1f", static_cast<double>(v))); };
    return {f(tone1), f(tone2), f(data.power1), f(data.power2), QStringLiteral("dBm"),
            QStringLiteral("IM%1").arg(data.imOrder), f(point.x), LevelCell(point.level),
            data.dbc ? QStringLiteral("dBc") : QStringLiteral("dBm")};
}

}  // namespace

// With both automatic saves on, the first call gives Split and a call with splitWritten set gives
// Detail.
SheetLayout ChooseSheetLayout(int measMode, bool splitWritten, bool autoSaveSplit,
                              bool splitRequest, bool autoSaveDetail)
{
    if (measMode == MEAS_FIXED)
        return SheetLayout::Fixed;
    if (!splitWritten && (autoSaveSplit || splitRequest))
        return SheetLayout::Split;
    return autoSaveDetail ? SheetLayout::Detail : SheetLayout::None;
}

QStringList ResultSheetHeader(const ResultData& data)
{
    return {ToneCell("f1", data.f1, data.f1Start, data.f1Stop, data.power1),
            ToneCell("f2", data.f2, data.f2Start, data.f2Stop, data.power2),
            QStringLiteral("MEAS IM%1").arg(data.imOrder),
            data.dbc ? QStringLiteral("UNIT dBc") : QStringLiteral("UNIT dBm"),
            data.sweep ? QStringLiteral("SWEEP") : QStringLiteral("2-TON"),
            ModelCell(data),
            QStringLiteral("SERIAL: ") + FromCodePage(PaddedSerial(data.deviceSerial)),
            DateCell(data.date)};
}

SheetRows FixedSheetRows(const ResultData& data)
{
    // The importer skips the labels by count, 11 characters for ";Time;Level", so a renamed label
    // shifts every point after it.
    SheetRows rows{ResultSheetHeader(data), {QStringLiteral("Time"), QStringLiteral("Level")}};
    for (const ResultPoint& point : data.up)
        rows.append({Text(CFormatBytes("%.3f", static_cast<double>(point.x))),
                     LevelCell(point.level)});
    AppendTail(rows, data);
    return rows;
}

SheetRows SplitSheetRows(const ResultData& data)
{
    SheetRows rows{ResultSheetHeader(data), {QStringLiteral("fIM"), QStringLiteral("Level")}};
    // Both sweeps go in before the tail, whose rows have two cells and no place for columns 2 and
    // 3.
    PlaceSweep(rows, data.up, 0);
    PlaceSweep(rows, data.down, 2);
    AppendTail(rows, data);
    return rows;
}

SheetRows DetailSheetRows(const ResultData& data)
{
    SheetRows rows{{QStringLiteral("Carrier 1 Freq, MHz"), QStringLiteral("Carrier 2 Freq, MHz"),
                    QStringLiteral("Carrier 1 Power"), QStringLiteral("Carrier 2 Power"),
                    QStringLiteral("Carrier Power Units"), QStringLiteral("IM Order"),
                    QStringLiteral("IM Freq, MHz"), QStringLiteral("IM Power"),
                    QStringLiteral("IM Units")}};
    // The down sweep steps tone 2 down from its start with tone 1 held, the up sweep tone 1
    // up from its start with tone 2 held; each running value moves before its row.
    rows.append({QStringLiteral("Down Sweep Detail")});
    // With f2Start 871 and a step of 1, the value starts at 872 and the rows show 871, 870 and so
    // on.
    float tone2 = data.f2Start + kDetailStartOffsetMhz;
    for (const ResultPoint& point : data.down) {
        tone2 -= data.step;
        rows.append(DetailRow(data, data.f1, tone2, point));
    }
    rows.append({QStringLiteral("Up Sweep Detail")});
    float tone1 = data.f1Start - kDetailStartOffsetMhz;
    for (const ResultPoint& point : data.up) {
        tone1 += data.step;
        rows.append(DetailRow(data, tone1, data.f2, point));
    }
    AppendLostReadings(rows, data);  // this layout has no tail: the mark closes the sheet
    return rows;
}

SheetRows ResultSheetRows(const ResultData& data, SheetLayout layout)
{
    switch (layout) {
    case SheetLayout::Fixed: return FixedSheetRows(data);
    case SheetLayout::Split: return SplitSheetRows(data);
    case SheetLayout::Detail: return DetailSheetRows(data);
    case SheetLayout::None: break;
    }
    return {};
}
