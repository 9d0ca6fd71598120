#include "mixcalc/RunTexts.h"

#include "common/NumberFormat.h"

namespace {

constexpr int kTicksPerPhase = 10;
constexpr const char* kWaitPhases[] = {"等待", "等待.", "等待..", "等待...", ""};
constexpr int kPhaseCount = static_cast<int>(std::size(kWaitPhases));

QString CountLine(int count) { return QStringLiteral("总数：%1\r\n\r\n").arg(count); }

}  // namespace

QString WaitingText(int tick)
{
    const int phase = (tick / kTicksPerPhase) % kPhaseCount;
    return QString::fromUtf8(kWaitPhases[phase < 0 ? -phase : phase]);
}

QString TenthsText(int32_t tenths) { return QString::fromStdString(FormatFixed(tenths / 10.0, 1)); }

QString ImListText(std::span<const int32_t> values)
{
    if (values.empty())
        return QStringLiteral("无 IM！");
    QString text = CountLine(static_cast<int>(values.size()));
    for (int32_t value : values)
        text += TenthsText(value) + QStringLiteral("\r\n");
    return text;
}

QString CombosText(std::span<const ComboRow> rows, int terms, std::span<const int32_t> carriers)
{
    if (rows.empty())
        return QStringLiteral("无此 IM！");
    QString text = CountLine(static_cast<int>(rows.size()));
    for (const ComboRow& row : rows)
        text += ComboRowText(row, terms, carriers);
    return text;
}
