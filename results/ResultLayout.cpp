/*
 * Checks result text strictly against its field widths and turns spreadsheet cells into such
 * fields. WholeNumber decides for both what counts as a number. ScanPointLines passes one line at
 * a time to PointLineInLayout and stops at the first misfit, whose offset LineNumberAt can turn
 * into a line number.
 */
#include "results/ResultLayout.h"

#include "results/ResultFields.h"

#include <charconv>
#include <cmath>

namespace {

constexpr qsizetype kSweepXWidth = 6;
constexpr qsizetype kLevelWidth = 7;

int Decimals(const QByteArray& number)
{
    const qsizetype point = number.indexOf('.');
    return point < 0 ? 0 : static_cast<int>(number.size() - point - 1);
}

}  // namespace

std::optional<double> WholeNumber(const QByteArray& field)
{
    // A level above 0 dBm may carry its sign ("+010.70"), as the C runtime reads it.
    const bool plus = field.startsWith('+');
    const char* begin = field.constData() + (plus ? 1 : 0);
    const char* end = field.constData() + field.size();
    // from_chars takes a minus itself, so without this check "+-5" would read as -5.
    if (begin == end || (plus && (*begin == '-' || *begin == '+')))
        return std::nullopt;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // Text left over, as after the comma in "12,5", refuses the field; isfinite is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The time field is as wide as the save writes it ("00.000" at the least, "%.3f" beyond), up
// to the longest two-tone time; the level follows its semicolon.
int FixedLevelOffset(double seconds) { return static_cast<int>(TimeField(seconds).size()) + 1; }

bool PointLineInLayout(const QByteArray& line, bool fixed)
{
    const qsizetype semicolon = line.indexOf(';');
    if (semicolon < 0 || line.size() - semicolon - 1 != kLevelWidth)
        return false;
    const std::optional<double> x = WholeNumber(line.left(semicolon));
    if (!x || !WholeNumber(line.mid(semicolon + 1)))
        return false;
    // The time read sets the width it must have: 100.5 is written "100.500", so its semicolon must
    // stand at 7.
    const qsizetype xWidth = fixed ? FixedLevelOffset(*x) - 1 : kSweepXWidth;
    return semicolon == xWidth;
}

PointLineScan ScanPointLines(const QByteArray& text, qsizetype start, bool fixed)
{
    PointLineScan scan;
    for (qsizetype at = start; at < text.size();) {
        const qsizetype lf = text.indexOf('\n', at);
        const QByteArray line = text.mid(at, (lf < 0 ? text.size() : lf) - at);
        if (line.isEmpty())
            break;
        if (!PointLineInLayout(line, fixed)) {
            scan.faultAt = at;
            break;
        }
        ++scan.lines;
        if (lf < 0)
            break;
        // After a final LF this equals the text size, so the loop ends without another line.
        at = lf + 1;
    }
    return scan;
}

int LineNumberAt(const QByteArray& text, qsizetype offset)
{
    // An LF at the offset itself is not counted, so it belongs to the line it ends.
    return static_cast<int>(text.left(offset).count('\n')) + 1;
}

QByteArray PointFieldText(const QByteArray& cell, PointField kind)
{
    const int decimals = kind == PointField::Frequency ? 1 : kind == PointField::Time ? 3 : 2;
    const std::optional<double> value = WholeNumber(cell);
    // Extra decimals are never rounded away: "-100.505" as a level stays eight characters wide and
    // fails the layout check.
    if (!value || Decimals(cell) > decimals)
        return cell;
    switch (kind) {
    case PointField::Frequency:
        return FrequencyField(*value);
    case PointField::Time:
        return TimeField(*value);
    case PointField::Level:
        break;
    }
    return LevelField(*value);
}
