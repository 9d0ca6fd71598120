/*
 * Holds the path losses and the tone power compensation, and turns typed texts into checked
 * values. For the tones, CompensatedPowerTenths adds power and compensation, TonePowerOnWireTenths
 * refuses a sum above the maximum, and CheckPowerCompensation applies this to both fields;
 * CompCheckMessage words its result. The checks store nothing in the globals, so a caller takes
 * the values over after they pass.
 */
#include "common/Compensation.h"

#include "common/DisplaySettings.h"
#include "common/NumberFormat.h"
#include "common/SettingBounds.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

float g_PathLoss = 0.0f;
float g_PathLoss2 = 0.0f;
QString g_strRxLossText;
QString g_strPowerCompText2;
QString g_strPowerCompText1;
int g_SettingsChanged = 0;

// While g_bShowingFile is set the loss counts as 0; g_PathLoss itself keeps its value.
float ShownPathLoss() { return g_bShowingFile != 0 ? 0.0f : g_PathLoss; }

bool WritePathLoss(const SettingFile& file, float loss)
{
    // The file holds whole tenths, padded with zeros to four digits: 1.5 dB is written as "0015",
    // which ReadPathLoss divides back to 1.5.
    return file.write(CFormatBytes("%.4d", TenthsRoundedHalfUp(loss)));
}

// Gives the loss as it would come back from the file, without writing it: 1.26 becomes 1.3.
float StoredPathLoss(float loss) { return static_cast<float>(TenthsRoundedHalfUp(loss) / 10.0); }

float ReadPathLoss(const SettingFile& file)
{
    return static_cast<float>(LeadingInt(file.read()) / 10.0);
}

namespace {

// The sum is taken in billionths of a dB, as exact decimals: a power of tenths with up to eight
// further digits and a compensation of any length round as written (39.3 + 0.05 is 39.35 and
// goes out as 39.4), where binary doubles would give 39.34999... and a tenth less.
constexpr int kUnitDigits = 9;
constexpr long long kUnitsPerTenth = 100000000;  // 10^8

}  // namespace

int CompensatedPowerTenths(const QString& power, const QString& compensation)
{
    // The power text counts tenths of a dB, so one digit less brings it to the same billionths as
    // the compensation. "393" with "0.05" gives 39300000000 + 50000000, and the half tenth makes
    // it 39400000000, or 394 tenths.
    const long long powerUnits = DecimalTextScaled(power.toLatin1(), kUnitDigits - 1);
    // A compensation that is not a number adds 0 here, so it has to be refused beforehand, as
    // CheckPowerCompensation does.
    const long long compensationUnits =
        CompensationNumber(compensation) ? DecimalTextScaled(compensation.trimmed().toLatin1(), kUnitDigits) : 0;
    const long long sum = powerUnits + compensationUnits + kUnitsPerTenth / 2;
    long long tenths = sum / kUnitsPerTenth;
    // Integer division cuts toward zero, one too high for a negative sum with a remainder:
    // -150000000 gives -1 and has to become -2.
    if (sum % kUnitsPerTenth < 0)
        --tenths;  // rounded half up: toward minus infinity after the half is added
    return static_cast<int>(std::clamp<long long>(tenths, INT_MIN, INT_MAX));
}

std::optional<int> TonePowerOnWireTenths(const QString& power, const QString& compensation)
{
    const int tenths = CompensatedPowerTenths(power, compensation);
    // Only the upper limit is checked here; TonePowerTenthsInRange covers both ends.
    if (tenths > kMaxTonePowerTenths)
        return std::nullopt;
    return tenths;
}

bool TonePowerTenthsInRange(int tenths) { return tenths >= kMinTonePowerTenths && tenths <= kMaxTonePowerTenths; }

std::optional<double> CompensationNumber(const QString& text)
{
    QByteArray number = text.trimmed().toLatin1();
    // std::from_chars takes no leading plus, so one is removed; a second one is refused below.
    if (number.startsWith('+'))
        number.remove(0, 1);
    if (number.isEmpty() || number.startsWith('+') || number.contains('?'))  // '?': not Latin-1
        return std::nullopt;
    double value = 0.0;
    const char* end = number.constData() + number.size();
    const auto [stop, error] = std::from_chars(number.constData(), end, value);
    // The whole text has to be used up, so "1.5dB" is refused. from_chars also reads "inf" and
    // "nan", which the last test keeps out.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

CompCheck CheckPowerCompensation(const QString& c1, const QString& c2, const QString& power1,
                                 const QString& power2)
{
    // An empty field is no compensation (0 dB).
    const std::optional<double> n1 = c1.trimmed().isEmpty() ? 0.0 : CompensationNumber(c1);
    // Both fields are tested as numbers before any limit, so a bad f2 text is reported ahead of a
    // negative f1. The maximum comes last because its sum would count a text that is no number as
    // 0.
    if (!n1)
        return CompCheck::F1NotNumber;
    const std::optional<double> n2 = c2.trimmed().isEmpty() ? 0.0 : CompensationNumber(c2);
    if (!n2)
        return CompCheck::F2NotNumber;
    if (*n1 < 0.0)
        return CompCheck::F1BelowZero;
    if (*n2 < 0.0)
        return CompCheck::F2BelowZero;
    if (!TonePowerOnWireTenths(power1, c1))
        return CompCheck::F1AboveMax;
    if (!TonePowerOnWireTenths(power2, c2))
        return CompCheck::F2AboveMax;
    return CompCheck::Accepted;
}

QString TonePowerTooHighText(const char* tone, const std::function<QString(const char*)>& lookUp)
{
    return lookUp(kCompensatedPowerTooHigh).arg(QString::fromLatin1(tone));
}

QString CompCheckMessage(CompCheck check, const std::function<QString(const char*)>& lookUp,
                         const QString& numberPrompt)
{
    switch (check) {
    case CompCheck::Accepted:
        break;
    case CompCheck::F1NotNumber:
    case CompCheck::F2NotNumber:
        return numberPrompt;
    case CompCheck::F1BelowZero:
        return lookUp(kCompensationBelowZero).arg(QStringLiteral("f1"));
    case CompCheck::F2BelowZero:
        return lookUp(kCompensationBelowZero).arg(QStringLiteral("f2"));
    case CompCheck::F1AboveMax:
        return TonePowerTooHighText("f1", lookUp);
    case CompCheck::F2AboveMax:
        return TonePowerTooHighText("f2", lookUp);
    }
    return {};
}

RxLossCheck CheckRxLoss(const QString& typed, float& loss)
{
    // Unlike an empty compensation field, an empty loss is refused as not a number.
    const std::optional<double> number = CompensationNumber(typed);
    if (!number)
        return RxLossCheck::NotNumber;
    if (*number < 0.0)
        return RxLossCheck::BelowZero;
    if (*number > kMaxLossDb)
        return RxLossCheck::AboveMax;
    // Set only on acceptance; after a refusal the caller's loss is unchanged.
    loss = static_cast<float>(*number);
    return RxLossCheck::Accepted;
}

// Clears the values in memory only; stored losses stay in their files.
void ResetCompensation()
{
    g_PathLoss = 0.0f;
    g_PathLoss2 = 0.0f;
    g_strRxLossText.clear();
    g_strPowerCompText2.clear();
    g_strPowerCompText1.clear();
    g_SettingsChanged = 0;
}
