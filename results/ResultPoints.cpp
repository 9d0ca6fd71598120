#include "results/ResultPoints.h"

#include "common/TraceOut.h"
#include "results/CurveMath.h"

#include <algorithm>

namespace {

constexpr int kShortestTickMs = 100;
constexpr int kInternalReceiver = 1;

// A level written as 0.00 reads back as no reading. A reading that would be written so (0.0
// dBm is one) is written as the nearest level the field holds that reads back as a reading; it
// still fails against every limit. An empty place (0.0 stored) stays empty in either unit:
// taking the dBc reference off it would write a reading that was never made.
constexpr float kNearestListedLevel = -0.01f;
constexpr float kWrittenAsZero = 0.005f;

float WrittenLevel(float stored, bool dbc, float dbcReference)
{
    if (!IsCurvePoint(stored))
        return 0.0f;
    const float level = dbc ? stored - dbcReference : stored;
    if (level > -kWrittenAsZero && level < kWrittenAsZero)
        return kNearestListedLevel;
    return level;
}

}  // namespace

int RunTickMs(int tone2SetTimes, int receiverPort, int realReceiveTime, int fixedTickMs)
{
    int tick = tone2SetTimes;
    if (receiverPort == kInternalReceiver && realReceiveTime != 0 && tick < realReceiveTime)
        tick = realReceiveTime;
    if (tick < kShortestTickMs)
        tick = kShortestTickMs;
    if (fixedTickMs != 0)
        tick = fixedTickMs;
    return tick;
}

QList<ResultPoint> FixedResultPoints(std::span<const float> storeData, int twoToneTimeMs,
                                     int tickMs, bool dbc, float dbcReference)
{
    QList<ResultPoint> points;
    if (tickMs <= 0)
        return points;
    qsizetype wanted = std::max(0, twoToneTimeMs / tickMs + 1);
    // The analyzer's own receiver answers the query of the last tick too: that reading is
    // judged as every other, so it is saved as well (an empty place after the time is none).
    if (wanted < static_cast<qsizetype>(storeData.size()) && storeData[wanted] != 0.0f)
        ++wanted;
    const qsizetype count = std::min<qsizetype>(wanted, static_cast<qsizetype>(storeData.size()));
    if (count < wanted)
        TraceOut("fixed result cut to %d values", static_cast<int>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const float seconds = static_cast<float>(i) * static_cast<float>(tickMs) / 1000.0f;
        points.append({seconds, WrittenLevel(storeData[i], dbc, dbcReference)});
    }
    return points;
}

QList<ResultPoint> SweepResultPoints(std::span<const float> levels, std::span<const int> pointSlots,
                                     std::span<const float> fimStd, bool dbc, float dbcReference)
{
    QList<ResultPoint> points;
    const size_t count = std::min(levels.size(), pointSlots.size());
    for (size_t slot = 0; slot < count; ++slot) {
        const int index = pointSlots[slot];
        if (index < 0 || static_cast<size_t>(index) >= fimStd.size())
            break;
        if (!IsCurvePoint(levels[slot]))
            continue;
        points.append({fimStd[index], WrittenLevel(levels[slot], dbc, dbcReference)});
    }
    return points;
}
