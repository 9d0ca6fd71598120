// The number texts of the data exchange: how a field's text is read as a number and how a
// member's number is written into a field.
#include "platform/DataExchange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kFloatDigits = 6;
constexpr int kDoubleDigits = 15;
constexpr int kMaxDigits = 17;
// A tie at the last shown digit is only a tie when the exact value continues with zeros; forty
// digits reach well past any double's distance from a decimal tie.
constexpr int kExpansionDigits = 40;
// More digits than this can no longer be held in a long long.
constexpr int kMaxIntegerDigits = 18;

bool IsBlank(QChar c) { return c.isSpace(); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Rounds the digit string up by one unit in its last place; true when it grew a digit.
bool RoundUp(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return true;
}

void StripTrailingZeros(std::string& digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// The text without its blanks at both ends.
QString Trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Skips a run of digits from `pos`; returns how many there were.
int SkipDigits(const QString& text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return static_cast<int>(pos - start);
}

}  // namespace

QString SignificantText(double value, int digits)
{
    digits = std::clamp(digits, 1, kMaxDigits);
    if (!std::isfinite(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return QString::fromLatin1(text);
    }
    const QString sign = std::signbit(value) ? QStringLiteral("-") : QString();
    if (value == 0)
        return sign + u'0';

    char expansion[64];
    std::snprintf(expansion, sizeof expansion, "%.*e", kExpansionDigits, std::fabs(value));
    const std::string all = std::string(1, expansion[0]) + std::string(expansion + 2, kExpansionDigits);
    int exponent = std::atoi(std::strchr(expansion, 'e') + 1);
    std::string kept = all.substr(0, static_cast<size_t>(digits));
    if (all[static_cast<size_t>(digits)] >= '5' && RoundUp(kept))
        ++exponent;

    std::string out;
    if (exponent < -4 || exponent >= digits) {
        std::string fraction = kept.substr(1);
        StripTrailingZeros(fraction);
        char power[16];
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out = kept.substr(0, 1) + (fraction.empty() ? "" : "." + fraction) + power;
    } else if (exponent >= 0) {
        std::string fraction = kept.substr(static_cast<size_t>(exponent) + 1);
        StripTrailingZeros(fraction);
        out = kept.substr(0, static_cast<size_t>(exponent) + 1) + (fraction.empty() ? "" : "." + fraction);
    } else {
        StripTrailingZeros(kept);
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + kept;
    }
    return sign + QString::fromLatin1(out.c_str());
}

QString FloatFieldText(double value) { return SignificantText(value, kFloatDigits); }

QString DoubleFieldText(double value) { return SignificantText(value, kDoubleDigits); }

std::optional<long long> ParseIntegerField(const QString& text)
{
    const QString field = Trimmed(text);
    qsizetype pos = 0;
    const bool negative = pos < field.size() && field[pos] == u'-';
    if (pos < field.size() && (field[pos] == u'-' || field[pos] == u'+'))
        ++pos;
    const qsizetype first = pos;
    const int count = SkipDigits(field, pos);
    if (count == 0 || pos != field.size())
        return std::nullopt;
    qsizetype significant = first;
    while (significant < pos - 1 && field[significant] == u'0')
        ++significant;
    if (pos - significant > kMaxIntegerDigits)
        return std::nullopt;  // far beyond any field's range
    long long value = 0;
    for (qsizetype i = significant; i < pos; ++i)
        value = value * 10 + (field[i].unicode() - u'0');
    return negative ? -value : value;
}

std::optional<double> ParseNumberField(const QString& text)
{
    const QString field = Trimmed(text);
    qsizetype pos = 0;
    if (pos < field.size() && (field[pos] == u'-' || field[pos] == u'+'))
        ++pos;
    const qsizetype mantissa = pos;
    int digits = SkipDigits(field, pos);
    if (pos < field.size() && field[pos] == u'.') {
        ++pos;
        digits += SkipDigits(field, pos);
    }
    if (digits == 0)
        return std::nullopt;
    if (pos < field.size() && (field[pos] == u'e' || field[pos] == u'E')) {
        ++pos;
        if (pos < field.size() && (field[pos] == u'-' || field[pos] == u'+'))
            ++pos;
        if (SkipDigits(field, pos) == 0)
            return std::nullopt;
    }
    if (pos != field.size())
        return std::nullopt;
    // Only ASCII is left, so the Latin-1 form is the text itself; from_chars takes no '+'.
    const QByteArray number = field.mid(mantissa).toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(number.constData(), number.constData() + number.size(), value);
    if (error != std::errc() || end != number.constData() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return field[0] == u'-' ? -value : value;
}
