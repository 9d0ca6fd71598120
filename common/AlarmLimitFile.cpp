#include "common/AlarmLimitFile.h"

#include <cmath>

#include "common/DisplaySettings.h"
#include "common/NumberFormat.h"
#include "common/SettingBounds.h"

namespace {

constexpr double kTenthsPerDb = 10.0;
// A decimal text such as "-85.4" is not exact in binary; without this nudge the cut toward
// zero could take off a tenth that the text holds.
constexpr double kTenthsTolerance = 1e-6;

double CutToTenths(double value)
{
    const double tenths = value * kTenthsPerDb;
    const double nudged = tenths + (tenths < 0 ? -kTenthsTolerance : kTenthsTolerance);
    return std::trunc(nudged) / kTenthsPerDb;
}

// The text as one number and nothing else (blanks and a line end around it aside).
std::optional<double> WholeNumber(const QByteArray& text)
{
    bool ok = false;
    const QByteArray trimmed = text.trimmed();
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value) || trimmed.isEmpty())
        return std::nullopt;
    return value;
}

QByteArray AlarmLimitFileText(float limit)
{
    const double dbm = g_DbcMode == 1 ? double(limit) + double(g_DbcReference) : double(limit);
    return CFormatBytes("%.1f", dbm);
}

}  // namespace

QString LimitWithUnit(float limit, const char* unit)
{
    return QString::fromStdString(CFormat("%.1f ", double(limit))) + QLatin1String(unit);
}

AlarmFileLimit AlarmLimitFromFileText(const QByteArray& text)
{
    if (text.isEmpty())
        return {};
    const std::optional<double> dbm = WholeNumber(text);
    if (!dbm)
        return {AlarmFileLimit::NotNumber};
    // In dBc a limit may lie above 0 dBm (-30 dBc at a reference of 43 dBm is +13 dBm); in dBm
    // the limit is at most 0.
    if (*dbm > 0.0 && g_DbcMode != 1)
        return {AlarmFileLimit::Refused};
    double limit = CutToTenths(*dbm);
    if (g_DbcMode == 1)
        limit -= g_DbcReference;
    if (limit > kAlarmEntryMax || limit < kAlarmEntryMin)
        return {AlarmFileLimit::Refused};
    return {AlarmFileLimit::Value, static_cast<float>(limit)};
}

std::optional<AlarmFileLimit> ReadAlarmLimitFile()
{
    const std::optional<QByteArray> text = kAlarmUpFile.readIfOpened();
    if (!text)
        return std::nullopt;
    return AlarmLimitFromFileText(*text);
}

bool WriteAlarmLimitFile(float limit) { return kAlarmUpFile.write(AlarmLimitFileText(limit)); }

bool AlarmLimitStorable(float limit)
{
    const AlarmFileLimit back = AlarmLimitFromFileText(AlarmLimitFileText(limit));
    return back.kind == AlarmFileLimit::Value;
}
