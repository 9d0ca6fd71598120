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

// The decimal number that leads `text` (blanks, a sign, digits with a fraction, an exponent:
// what atof reads of a decimal text), times 10^scaleDigits, rounded toward minus infinity,
// exactly as written: no binary fraction in between, so "39.35" with two digits is 3935 and
// not 3934. Held to +-10^18; 0 when no number leads. Sums of such values round as decimals.
long long DecimalTextScaled(const QByteArray& text, int scaleDigits);
