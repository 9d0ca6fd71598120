#include "common/AlarmLimitFile.h"

#include <cmath>

#include "common/DisplaySettings.h"
#include "common/NumberFormat.h"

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

QByteArray AlarmLimitFileText(float limit)
{
    const double dbm = g_DbcMode == 1 ? double(limit) + double(g_DbcReference) : double(limit);
    return CFormatBytes("%.1f", dbm);
}

}  // namespace

float AlarmLimitFromFileText(const QByteArray& text)
{
    if (text.isEmpty())
        return 0.0f;
    double limit = CutToTenths(LeadingDouble(text));
    if (g_DbcMode == 1)
        limit -= g_DbcReference;
    return limit > 0.0 ? 0.0f : static_cast<float>(limit);
}

std::optional<float> ReadAlarmLimitFile()
{
    const std::optional<QByteArray> text = kAlarmUpFile.readIfOpened();
    if (!text)
        return std::nullopt;
    return AlarmLimitFromFileText(*text);
}

bool WriteAlarmLimitFile(float limit) { return kAlarmUpFile.write(AlarmLimitFileText(limit)); }

bool AlarmLimitStorable(float limit) { return !(LeadingDouble(AlarmLimitFileText(limit)) > 0.0); }
