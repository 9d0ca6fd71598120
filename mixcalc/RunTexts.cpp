/*
 * Builds the texts for the result boxes: the waiting animation, the IM list and the combination
 * list. Fixed texts pass through the caller's optional lookup, while numbers and rows are added
 * afterwards. An empty result gives a message in place of a count line.
 */
#include "mixcalc/RunTexts.h"

#include "common/NumberFormat.h"

namespace {

constexpr int kTicksPerPhase = 10;
constexpr const char* kWaitPhases[] = {"等待", "等待.", "等待..", "等待...", ""};
constexpr int kPhaseCount = static_cast<int>(std::size(kWaitPhases));

QString Shown(const QString& text, RunTextOf shown) { return shown ? shown(text) : text; }

QString CountLine(int count, RunTextOf shown)
{
    // The lookup must see the text with %1 still in it, so the count goes in last.
    return Shown(QStringLiteral("总数：%1\r\n\r\n"), shown).arg(count);
}

}  // namespace

QString WaitingText(int tick, RunTextOf shown)
{
    // Tick 30 gives phase 3, tick 40 the empty text, and tick 50 starts over at phase 0.
    const int phase = (tick / kTicksPerPhase) % kPhaseCount;
    return Shown(QString::fromUtf8(kWaitPhases[phase < 0 ? -phase : phase]), shown);
}

QString TenthsText(int32_t tenths) { return QString::fromStdString(FormatFixed(tenths / 10.0, 1)); }

QString ImListText(std::span<const int32_t> values, RunTextOf shown)
{
    if (values.empty())
        return Shown(QStringLiteral("无 IM！"), shown);
    QString text = CountLine(static_cast<int>(values.size()), shown);
    for (int32_t value : values)
        text += TenthsText(value) + QStringLiteral("\r\n");
    return text;
}

QString CombosText(std::span<const ComboRow> rows, int terms, std::span<const int32_t> carriers,
                   RunTextOf shown)
{
    if (rows.empty())
        return Shown(QStringLiteral("无此 IM！"), shown);
    QString text = CountLine(static_cast<int>(rows.size()), shown);
    for (const ComboRow& row : rows)
        text += ComboRowText(row, terms, carriers);
    return text;
}
