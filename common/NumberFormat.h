#pragma once
#include <QByteArray>
#include <string>

// Number texts as the original C runtime printed them, whatever the user's locale.
// Call UseCLocaleForNumbers() right after creating the application object: Qt sets the
// user's locale, which would print "43,0".
void UseCLocaleForNumbers();

// printf-style formatting in the C locale with the original rounding: "%.Nf" rounds exact
// ties away from zero (810.25 with one decimal gives "810.3", where glibc alone gives "810.2").
// Only the conversions f, e, d, i, u, x, X, s, c and % with flags, width and precision are used.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
QByteArray CFormatBytes(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "%.{decimals}f" with the original rounding.
std::string FormatFixed(double value, int decimals);

// A value as an int, truncated toward zero like a C cast, but held to the int range: values
// beyond it give INT_MIN or INT_MAX and NaN gives 0, where a plain cast is undefined.
int SaturatedInt(double value);

// A value in tenths, rounded half up, as "%.5d": 43.1 gives "00431", 43.15 gives "00432".
// Tenths beyond the int range are held to it (see SaturatedInt).
int TenthsRoundedHalfUp(double value);
std::string FormatTenths5(double value);
