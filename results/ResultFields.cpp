#include "results/ResultFields.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFrequencyWidth = 6;
constexpr int kPowerWidth = 4;
constexpr int kTimeWidth = 6;
constexpr int kLevelWidth = 7;
constexpr int kModelWidth = 7;
constexpr int kSerialWidth = 5;
constexpr int kSheetPowerWidth = 2;

QByteArray LeftPadded(QByteArray text, int width, char fill)
{
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), fill));
    return text;
}

// Zeros go after the minus sign of a negative number, in front of anything else.
QByteArray ZeroPaddedNumber(const QByteArray& text, int width)
{
    if (!text.startsWith('-'))
        return LeftPadded(text, width, '0');
    return '-' + LeftPadded(text.mid(1), width - 1, '0');
}

}  // namespace

QByteArray FrequencyField(double mhz)
{
    // A loaded file's tones come back as it holds them. A field wider than its width would move
    // every later field of the line, and the file would not load again: a frequency that does
    // not fit in tenths is written whole, held at the field's ends, and one that is no number
    // as 0.
    if (!std::isfinite(mhz))
        mhz = 0.0;
    QByteArray text = CFormatBytes("%.1f", mhz);
    if (text.size() > kFrequencyWidth)
        text = CFormatBytes("%.0f", std::clamp(mhz, -99999.0, 999999.0));
    return ZeroPaddedNumber(text, kFrequencyWidth);
}

QByteArray PowerField(double dbm)
{
    QByteArray text = CFormatBytes("%.1f", dbm);
    if (text.size() > kPowerWidth)
        text = CFormatBytes("%.0f", std::clamp(dbm, -999.0, 9999.0));
    return ZeroPaddedNumber(text, kPowerWidth);
}

QByteArray TimeField(double seconds)
{
    QByteArray text = CFormatBytes("%.3f", seconds);
    if (text.size() < kTimeWidth)
        text.prepend('0');
    return text;
}

QByteArray LevelField(double level)
{
    return ZeroPaddedNumber(CFormatBytes("%.2f", level), kLevelWidth);
}

QByteArray ModelField(const QByteArray& model)
{
    return LeftPadded(model.left(kModelWidth), kModelWidth, ' ');
}

QByteArray PaddedSerial(const QByteArray& serial)
{
    return LeftPadded(serial, kSerialWidth, '0');
}

QByteArray SheetPowerField(double dbm)
{
    return ZeroPaddedNumber(CFormatBytes("%.0f", std::clamp(dbm, -9.0, 99.0)), kSheetPowerWidth);
}
