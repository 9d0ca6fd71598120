#pragma once
#include <QByteArray>

// The field formats of the result text. The loader reads the text at fixed offsets, so
// every field keeps its width whatever its value.

// The label of the line (in a spreadsheet: the row) that marks a result that may not pass,
// followed by the number of readings its run lost; it stands between the limit and the
// serial, where readers that do not know it look for nothing.
inline constexpr char kLostReadingsLabel[] = "Lost Readings:";
// The line (row) after it that names how that run ended ("OUT OF RANGE", "ANALYZER SILENT",
// "NO READINGS"), where a reason is known.
inline constexpr char kRunBreakLabel[] = "Run Break:";

// "%.1f" left-padded with '0' to 6 characters: 869.0 gives 0869.0, 50.0 gives 0050.0.
QByteArray FrequencyField(double mhz);
// The four characters after the '+' of "POWER +43.0": "%.1f", left-padded with '0' for
// 0.0 to 9.9 (05.0) and written as is for -9.9 to -0.1 (-5.0); a power outside -9.9 to
// 99.9 is written in whole dB so the field still takes four characters.
QByteArray PowerField(double dbm);
// "%.3f" seconds; one '0' in front when shorter than 6 characters (0.000 gives 00.000).
QByteArray TimeField(double seconds);
// "%.2f" with '0' inserted after the minus sign up to 7 characters (-5.00 gives -005.00);
// a level of 0 or above is left-padded with '0' to 7 characters.
QByteArray LevelField(double level);
// The model description in exactly 7 characters: padded with blanks on the left, or cut
// to its first 7 characters.
QByteArray ModelField(const QByteArray& model);
// A serial padded with '0' on the left to at least 5 characters.
QByteArray PaddedSerial(const QByteArray& serial);
// The power of the spreadsheet header in two characters ("%.0f", 05 below 10 dBm,
// -5 for small negative powers), so that the loader's rebuild finds it in place.
QByteArray SheetPowerField(double dbm);
