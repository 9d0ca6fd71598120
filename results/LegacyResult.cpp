/*
 * Reads a headerless result text by byte position and derives from it a measuring time and the
 * scale of a sweep curve. ParseLegacyResult has ReadFrequencies walk the first list; the position
 * it returns and the number of points it found fix where the levels lie, so the frequencies must
 * be read first. A damaged field does not stop the reading but clears result.whole, which
 * LegacyRefusal turns into the loader's message.
 */
#include "results/LegacyResult.h"

#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "common/TextLookup.h"
#include "common/TraceOut.h"
#include "results/ResultLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kFirstField = 8;
constexpr qsizetype kFieldWidth = 6;
constexpr qsizetype kFieldStride = 7;  // a field and its separator
// Counted from the position ReadFrequencies returns. With two frequencies at 8 and 15, the field
// holding the line end starts at 22 and the returned position is 28, so the levels lie at 31 and
// 38 and the down levels start at 45 + 9 = 54.
constexpr qsizetype kToLevels = 3;
constexpr qsizetype kToDownLevels = 9;
constexpr int kLegacyTickMs = 100;
constexpr double kSweepAbove = 0.1;

QByteArray FieldAt(const QByteArray& text, qsizetype at)
{
    return at < text.size() ? text.mid(at, kFieldWidth) : QByteArray();
}

bool FieldWhole(const QByteArray& text, qsizetype at)
{
    // The size test catches a field cut off by the end of the text, which could still read as a
    // shorter number.
    const QByteArray field = FieldAt(text, at);
    return field.size() == kFieldWidth && WholeNumber(field.trimmed()).has_value();
}

// A level field; one that is cut or not a number makes the result not whole.
float LevelAt(const QByteArray& text, qsizetype at, LegacyResult& result)
{
    result.whole = result.whole && FieldWhole(text, at);
    return static_cast<float>(LeadingDouble(FieldAt(text, at)));
}

qsizetype ReadFrequencies(const QByteArray& text, LegacyResult& result)
{
    qsizetype p = kFirstField;
    bool ended = false;
    while (p < text.size()) {
        const QByteArray field = FieldAt(text, p);
        p += kFieldWidth;
        // p has already moved past this field, so the result is six bytes after its start wherever
        // in the field the line end stands.
        if (field.contains('\r') || field.contains('\n')) {
            ended = true;
            break;
        }
        // Tested before appending: a list of exactly kSweepPoints followed by its line end is
        // still whole.
        if (result.upSlots.size() == kSweepPoints) {
            TraceOut("legacy result cut to %d points", kSweepPoints);
            result.whole = false;
            break;
        }
        result.whole = result.whole && FieldWhole(text, p - kFieldWidth);
        ++p;
        const float v = static_cast<float>(LeadingDouble(field));
        // Equal frequencies share one entry: 10, 12, 10 gives fimStd {10, 12} and upSlots {0, 1,
        // 0}.
        const qsizetype known = result.fimStd.indexOf(v);
        if (known >= 0) {
            result.upSlots.append(static_cast<int>(known));
        } else {
            result.upSlots.append(static_cast<int>(result.fimStd.size()));
            result.fimStd.append(v);
        }
    }
    result.whole = result.whole && ended && !result.upSlots.isEmpty();
    return p;
}

}  // namespace

LegacyResult ParseLegacyResult(const QByteArray& text)
{
    LegacyResult result;
    qsizetype p = ReadFrequencies(text, result) + kToLevels;
    const qsizetype points = result.upSlots.size();
    for (qsizetype i = 0; i < points; ++i, p += kFieldStride)
        result.upLevels.append(LevelAt(text, p, result));
    // Compared as double, where the float nearest 0.1 is slightly larger than 0.1, so a first
    // frequency of 0.1 already counts as a sweep.
    result.sweep = !result.fimStd.isEmpty() && static_cast<double>(result.fimStd.first()) > kSweepAbove;
    if (result.sweep) {
        p += kToDownLevels;
        for (qsizetype i = 0; i < points; ++i, p += kFieldStride)
            result.downLevels.append(LevelAt(text, p, result));
    }
    return result;
}

std::optional<QString> LegacyRefusal(const LegacyResult& result, const QString& path)
{
    if (result.whole)
        return std::nullopt;
    return LookUpText("无法读取 %1：文件不是结果文件的格式").arg(path);
}

int LegacyTwoToneTimeMs(const LegacyResult& result)
{
    // The size is signed, so an empty list gives -1 and is raised to 0; five points give 400 ms.
    const int ms = static_cast<int>(std::max<qsizetype>(0, result.upSlots.size() - 1)) * kLegacyTickMs;
    return ms == 0 ? 1000 : ms;
}

std::optional<LegacySweepScale> LegacySweepScaleOf(const LegacyResult& result, int imCoefF1,
                                                   int plotWidth)
{
    // Two points are needed for the indexing below, and a coefficient of 0 would divide by zero.
    if (!result.sweep || result.upSlots.size() < 2 || imCoefF1 == 0)
        return std::nullopt;
    const float step = (result.fimStd[result.upSlots[1]] - result.fimStd[result.upSlots[0]])
        / static_cast<float>(imCoefF1);
    if (step == 0.0f || !std::isfinite(step))
        return std::nullopt;
    // The width runs to the table entry numbered like the last point, 0 past the table.
    const float last = result.fimStd.value(result.upSlots.size() - 1, 0.0f);
    // For 10, 12, 14, 16 with coefficient 2 the step is 1 and steps is 6, so a 600 pixel plot gets
    // 100 pixels per step. Repeated frequencies make the table shorter than the point list; last
    // is then 0, and a rising sweep ends up at 1.0.
    const float steps = (last - result.fimStd.first()) / step;
    const float fimSize = steps > 0.0f ? static_cast<float>(plotWidth) / steps : 1.0f;
    return LegacySweepScale{step, std::max(1.0f, fimSize)};
}
