/*
 * Prints and reads numbers by their decimal digits, so that rounding does not hang on the C
 * library's treatment of ties. CFormat and CFormatBytes share VFormat, which walks the format,
 * sends f conversions to FixedDirective and gives the other numeric ones to snprintf one directive
 * at a time. FixedDirective takes rounded digits from FixedDigits and adds sign and padding
 * itself. The other way round, DecimalTextScaled has LeadingDecimal split a text into digits and a
 * point position, then adds the digits up as integers.
 */
#include "common/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// Only the numeric category changes, for the whole process; the other categories keep the user's
// locale.
void UseCLocaleForNumbers() { std::setlocale(LC_NUMERIC, "C"); }

namespace {

// Rounds the decimal expansion of |value| to `decimals` places, ties away from zero.
// The exact binary value is expanded far enough that a tie is a real tie.
std::string FixedDigits(double value, int decimals)
{
    char exact[512];
    std::snprintf(exact, sizeof exact, "%.*f", decimals + 30, std::fabs(value));
    std::string text = exact;
    // This search relies on LC_NUMERIC being "C": with a decimal comma no point would be found and
    // the cut would land on the wrong digit.
    const size_t dot = text.find('.');
    const size_t cut = dot + 1 + static_cast<size_t>(decimals);
    // The first digit cut off decides alone. For 810.25 with one decimal, cut is 5 and text[5] is
    // '5', so 810.2 goes up to 810.3.
    const bool roundUp = text[cut] >= '5';
    // Without decimals the point goes as well: 2.5 becomes "2" and is then rounded up to "3".
    text.erase(decimals == 0 ? dot : cut);
    if (roundUp) {
        // Adds one to the last kept digit and carries leftwards through nines, stepping over the
        // point. 9.96 with one decimal is cut to 9.9, turns into 0.0 and leaves the loop with i at
        // -1.
        int i = static_cast<int>(text.size()) - 1;
        for (; i >= 0; --i) {
            if (text[i] == '.')
                continue;
            if (text[i] == '9') {
                text[i] = '0';
                continue;
            }
            ++text[i];
            break;
        }
        // The carry ran out of digits, so a new leading 1 is needed: 0.0 becomes 10.0 for 9.96.
        if (i < 0)
            text.insert(text.begin(), '1');
    }
    return text;
}

// Formats one "%[flags][width][.prec]f" directive with the original rounding.
std::string FixedDirective(const std::string& flags, int width, int precision, double value)
{
    // Infinity and NaN have no digits to round; they come back as the runtime spells them, without
    // flags or padding.
    if (!std::isfinite(value)) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", value);
        return text;
    }
    // A precision that is absent or negative means six places, as in C.
    std::string digits = FixedDigits(value, precision < 0 ? 6 : precision);
    if (flags.find('#') != std::string::npos && precision == 0)
        digits += '.';
    std::string sign;
    if (std::signbit(value))
        sign = "-";  // the C runtime keeps the sign of values that round to zero
    else if (flags.find('+') != std::string::npos)
        sign = "+";
    else if (flags.find(' ') != std::string::npos)
        sign = " ";
    const bool left = flags.find('-') != std::string::npos;
    // As in printf, left alignment overrides zero padding.
    const bool zero = !left && flags.find('0') != std::string::npos;
    std::string body = sign + digits;
    if (static_cast<int>(body.size()) >= width)
        return body;
    const size_t pad = static_cast<size_t>(width) - body.size();
    if (left)
        return body + std::string(pad, ' ');
    // Zeros go between sign and digits: -1.5 under "%06.1f" gives "-001.5".
    if (zero)
        return sign + std::string(pad, '0') + digits;
    return std::string(pad, ' ') + body;
}

std::string VFormat(const char* format, va_list args)
{
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char* start = p++;
        std::string flags;
        while (*p && std::strchr("-+ #0", *p))
            flags += *p++;
        int width = 0;
        if (*p == '*') {
            width = va_arg(args, int);
            ++p;
        } else {
            while (*p >= '0' && *p <= '9')
                width = width * 10 + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            if (*p == '*') {
                precision = va_arg(args, int);
                ++p;
            } else {
                while (*p >= '0' && *p <= '9')
                    precision = precision * 10 + (*p++ - '0');
            }
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p))
            length += *p++;
        const std::string directive(start, p + 1);
        char text[512];
        switch (*p) {
        case 'f':
        case 'F':
            out += FixedDirective(flags, width, precision, va_arg(args, double));
            break;
        case 'e': case 'E': case 'g': case 'G':
            std::snprintf(text, sizeof text, directive.c_str(), va_arg(args, double));
            out += text;
            break;
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
            // The argument has to be fetched with the type its length modifier names, or the
            // arguments after it would be misread. Values marked h or hh arrive promoted to int
            // and take the last branch.
            if (length == "ll" || length == "q" || length == "j")
                std::snprintf(text, sizeof text, directive.c_str(), va_arg(args, long long));
            else if (length == "l" || length == "z" || length == "t")
                std::snprintf(text, sizeof text, directive.c_str(), va_arg(args, long));
            else
                std::snprintf(text, sizeof text, directive.c_str(), va_arg(args, int));
            out += text;
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            // A string can be longer than the fixed buffer, so a first pass only measures it. The
            // extra byte holds the terminator and is cut off again afterwards.
            const int needed = std::snprintf(nullptr, 0, directive.c_str(), s ? s : "(null)");
            std::string buffer(static_cast<size_t>(needed) + 1, '\0');
            std::snprintf(buffer.data(), buffer.size(), directive.c_str(), s ? s : "(null)");
            buffer.resize(static_cast<size_t>(needed));
            out += buffer;
            break;
        }
        case '%':
            out += '%';
            break;
        default:
            out += directive;  // unknown directive: keep it visible rather than guess
            // The format ended inside a directive; returning here keeps the loop from stepping
            // past the terminator.
            if (!*p)
                return out;
        }
    }
    return out;
}

}  // namespace

std::string CFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = VFormat(format, args);
    va_end(args);
    return text;
}

QByteArray CFormatBytes(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = VFormat(format, args);
    va_end(args);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FormatFixed(double value, int decimals) { return CFormat("%.*f", decimals, value); }

int SaturatedInt(double value)
{
    // NaN compares false with both bounds below, so without this test it would reach the cast.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Both int bounds are exact as doubles, so whatever passes these two tests fits the cast; 3e9
    // stops here at 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Ties go toward plus infinity, unlike FixedDigits, where they go away from zero: 0.25 gives 3 but
// -0.25 gives -2.
int TenthsRoundedHalfUp(double value) { return SaturatedInt(std::floor(value * 10.0 + 0.5)); }

std::string FormatTenths5(double value) { return CFormat("%.5d", TenthsRoundedHalfUp(value)); }

namespace {

// Well below the long long maximum: a total held to this limit plus one more digit's share, at
// most 9 * 10^17, cannot overflow before it is clamped again.
constexpr long long kDecimalLimit = 1000000000000000000LL;  // 10^18
constexpr int kDecimalLimitDigits = 18;
constexpr int kExponentLimit = 1000;  // far beyond any digit that can count

// "-12.5e1" is held as negative, digits "125" and pointAt 3. Leading zeros stay in the digits, so
// "0.05" is "005" with pointAt 1.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // the significant digits as written, integer part and fraction
    int pointAt = 0;     // digits before the decimal point, after the exponent
};

std::optional<DecimalDigits> LeadingDecimal(const char* p)
{
    DecimalDigits d;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' || *p == '-')
        d.negative = *p++ == '-';
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++d.pointAt)
        d.digits += *p;
    if (*p == '.')
        for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p)
            d.digits += *p;
    if (d.digits.empty())
        return std::nullopt;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool down = *q == '-';
        if (*q == '+' || *q == '-')
            ++q;
        // "1e" or "1e-" without digits ends before the 'e', as atof reads it.
        int exponent = 0;
        bool any = false;
        // The cap applies after each digit, so a long exponent cannot overflow the int.
        for (; std::isdigit(static_cast<unsigned char>(*q)); ++q, any = true)
            exponent = std::min(exponent * 10 + (*q - '0'), kExponentLimit);
        if (any)
            d.pointAt += down ? -exponent : exponent;
    }
    return d;
}

}  // namespace

long long DecimalTextScaled(const QByteArray& text, int scaleDigits)
{
    const std::optional<DecimalDigits> d = LeadingDecimal(text.constData());
    if (!d)
        return 0;
    // Digit i weighs 10^(pointAt - 1 - i + scaleDigits).
    long long whole = 0;
    // Remembers whether a non-zero digit fell below the last kept place, which matters only for
    // negative numbers.
    bool dropped = false;
    for (std::size_t i = 0; i < d->digits.size(); ++i) {
        const int weight = d->pointAt - 1 - static_cast<int>(i) + scaleDigits;
        const int digit = d->digits[i] - '0';
        if (weight < 0) {
            dropped = dropped || digit != 0;
            continue;
        }
        // A non-zero digit this high already reaches the limit. Zeros are passed over, so a long
        // run of leading zeros does no harm.
        if (weight >= kDecimalLimitDigits) {
            if (digit != 0)
                return d->negative ? -kDecimalLimit : kDecimalLimit;
            continue;
        }
        long long step = digit;
        for (int k = 0; k < weight; ++k)
            step *= 10;
        whole = std::min(whole + step, kDecimalLimit);
    }
    // Dropping digits already rounds a positive number down, but a negative one must move one
    // further: "-39.355" with two digits leaves 3935 and a dropped 5, giving -3936.
    if (d->negative)
        return dropped ? -std::min(whole + 1, kDecimalLimit) : -whole;
    return whole;
}
