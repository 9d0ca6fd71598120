/*
 * Joins header, point lines and tail into one text with LF line ends, and derives both file forms
 * from that same text. Because both start from ResultText, a change to any piece reaches the plain
 * and the scrambled file alike. The literal words and blanks of the header count towards the
 * offsets the loader reads, so a changed blank moves whatever follows it.
 */
#include "results/ResultText.h"

#include "common/NumberFormat.h"
#include "results/DatScramble.h"
#include "results/ResultFields.h"

namespace {

// With 6-character frequencies, the power lands at 3 + 3 * 6 + 11 + 10 + 12 = 54, the offset the
// loader expects.
QByteArray ToneLine(const char* name, float value, float start, float stop, float power)
{
    return QByteArray(name) + ' ' + FrequencyField(value) + " MHz START " + FrequencyField(start)
        + " MHz STOP " + FrequencyField(stop) + " MHz POWER +" + PowerField(power) + " dBm\n";
}

// Month, day, hour and minute are padded to two digits to keep the width fixed: 7 March 2024, 9:05
// gives "20240307 09:05".
QByteArray DateText(const ResultDate& date)
{
    return CFormatBytes("%d%.2d%.2d %.2d:%.2d", date.year, date.month, date.day, date.hour,
                        date.minute);
}

QByteArray PointLine(const QByteArray& x, float level)
{
    return x + ';' + LevelField(level) + '\n';
}

}  // namespace

QByteArray ResultHeaderText(const ResultData& data)
{
    QByteArray text = ToneLine("f1", data.f1, data.f1Start, data.f1Stop, data.power1);
    text += ToneLine("f2", data.f2, data.f2Start, data.f2Stop, data.power2);
    text += CFormatBytes("MEAS IM%d UNIT ", data.imOrder);
    text += data.dbc ? "dBc " : "dBm ";
    text += data.sweep ? "SWEEP\n" : "2-TON\n";
    text += "Model Nr. " + ModelField(data.model) + ", SERIAL " + PaddedSerial(data.deviceSerial);
    text += '\n' + DateText(data.date) + "\n\n";
    return text;
}

QByteArray ResultPointLines(const ResultData& data)
{
    QByteArray text;
    if (!data.sweep) {
        for (const ResultPoint& point : data.up)
            text += PointLine(TimeField(point.x), point.level);
        return text;
    }
    // No marker separates the sweeps; up points simply come first.
    for (const QList<ResultPoint>* list : {&data.up, &data.down})
        for (const ResultPoint& point : *list)
            text += PointLine(FrequencyField(point.x), point.level);
    return text;
}

QByteArray ResultTailText(const ResultData& data)
{
    // A CR kept here would end up doubled once the text file form puts its own before each LF.
    QByteArray comment = data.comment;
    comment.replace('\r', QByteArray());
    QByteArray text = "\n\nLimit Line: " + CFormatBytes("%f", static_cast<double>(data.limit));
    // Presence is tested, not the value, so a count of 0 still gets its line.
    if (data.lostReadings)
        text += '\n' + QByteArray(kLostReadingsLabel) + ' ' + QByteArray::number(*data.lostReadings);
    if (data.lostReadings && !data.runBreak.isEmpty())
        text += '\n' + QByteArray(kRunBreakLabel) + ' ' + data.runBreak;
    return text + "\nSer No: " + data.dutSerial + '\n' + comment;
}

QByteArray ResultText(const ResultData& data)
{
    return ResultHeaderText(data) + ResultPointLines(data) + ResultTailText(data);
}

QByteArray ResultTextFileBytes(const ResultData& data)
{
    return ToTextModeLineEnds(ResultText(data));
}

QByteArray ResultDatFileBytes(const ResultData& data)
{
    return ScrambleResultText(ResultText(data));
}
