#pragma once
#include <QByteArray>

#include <optional>

// The layout rules a result file is read by, field by field. The loader reads the text at
// fixed offsets, so a field of another width or a number that does not read whole would put
// other bytes under the next offsets: such a file is refused, not read.

// The whole field as one finite decimal number ("-110.50", "0844.0", "43", "+010.70"); nullopt
// for an empty field, blanks, a decimal comma, an exponent, anything after the number.
std::optional<double> WholeNumber(const QByteArray& field);

// Where a fixed run's level field begins after the start of its point line: its time field
// widens with the time (7 below 100 s, 8 below 1,000 s, 9 below 10,000 s, 10 below 100,000 s,
// and so on).
int FixedLevelOffset(double seconds);

// Whether a point line (without its LF) has the width and form of the layout: a sweep's
// "0844.0;-110.50" (a 6-character frequency, ';', a 7-character level), a fixed run's
// "00.100;-105.23" (a time as wide as FixedLevelOffset asks, ';', a 7-character level).
bool PointLineInLayout(const QByteArray& line, bool fixed);

// The point lines from `start` on, up to the empty line that ends the list (or the end of
// the text): how many there are, and the offset of the first line of another form.
struct PointLineScan {
    qsizetype lines = 0;
    std::optional<qsizetype> faultAt;
};
PointLineScan ScanPointLines(const QByteArray& text, qsizetype start, bool fixed);

// The line (counted from 1) that holds the byte at offset.
int LineNumberAt(const QByteArray& text, qsizetype offset);

// A spreadsheet cell as the text field of its kind: a number with no more decimals than the
// field holds, written in the field's format (a number cell "-100" becomes "-100.00" for a
// level); any other text stays as it is, for the layout check to refuse.
enum class PointField { Frequency, Time, Level };
QByteArray PointFieldText(const QByteArray& cell, PointField kind);
