/*
 * Works out a run's timing, value counts, verdict, IM frequencies and series file names from its
 * arguments, keeping no state of its own. For a fixed run the results chain: the tick period gives
 * the value target, and target and period together give the tick and time bounds, so one period
 * has to be used throughout. Divisors are raised to at least 1, so a zero period or width cannot
 * divide by zero.
 */
#include "measure/RunRules.h"

#include <algorithm>
#include <cmath>

#include "common/RunResults.h"
#include "common/ShellTypes.h"
#include "results/AutoSaveNames.h"

namespace RunRules {

int CountingTickPeriod(int tickMs, bool internalReceiver, int realReceiveTimeMs)
{
    // A reply time of 0 means none was measured yet, so the period stays as it is.
    if (internalReceiver && realReceiveTimeMs != 0 && tickMs < realReceiveTimeMs)
        tickMs = realReceiveTimeMs;
    return std::max(tickMs, kMinTickMs);
}

int StartTickPeriod(int twoToneMs, int plotWidth, bool internalReceiver, int realReceiveTimeMs)
{
    // 60000 ms over 800 pixels gives 76, which the 100 ms floor then raises to 100.
    const int tick = twoToneMs / std::max(plotWidth, 1) + 1;
    return CountingTickPeriod(tick, internalReceiver, realReceiveTimeMs);
}

int FixedValueTarget(int twoToneMs, int tickMs, int receiverPort)
{
    // The 1LL widens the sum, so a huge two-tone time cannot overflow before the cut.
    const long long target = twoToneMs / std::max(tickMs, 1) + receiverPort + 1LL;
    return int(std::min<long long>(target, kStoreDataSize));
}

bool FixedTargetCapped(int twoToneMs, int tickMs, int receiverPort)
{
    return twoToneMs / std::max(tickMs, 1) + receiverPort + 1LL > kStoreDataSize;
}

int WarmUpTicks(int tickMs) { return kWarmUpMs / std::max(tickMs, 1) + 1; }

bool WarmUpOver(int droppedTicks, int tickMs, std::int64_t sinceToneOnMs)
{
    const int ticks = WarmUpTicks(tickMs);
    // At a 100 ms tick this is 17 dropped ticks or more than 1700 ms.
    return droppedTicks >= ticks || sinceToneOnMs > std::int64_t(ticks) * std::max(tickMs, 1);
}

int FixedTickBound(int valueTarget, int tickMs, bool internalReceiver)
{
    const int tick = std::max(tickMs, 1);
    const int warmUp = internalReceiver ? 0 : WarmUpTicks(tick);
    // The reply wait is rounded up to whole ticks: at 300 ms, 1000 ms takes 4.
    return valueTarget + 1 + warmUp + (kFixedEndReplyWaitMs + tick - 1) / tick;
}

std::int64_t FixedTimeBoundMs(int valueTarget, int tickMs, bool internalReceiver)
{
    return std::int64_t(FixedTickBound(valueTarget, tickMs, internalReceiver)) * std::max(tickMs, 1);
}

int Verdict(int status, bool mayPass)
{
    switch (status) {
    case RESULT_FAIL:
    case RESULT_FAIL_FINAL:
        // A failure stands even when the run may not pass.
        return RESULT_FAIL_FINAL;
    case RESULT_SYNTAX_ERROR:
    case RESULT_OUT_OF_RANGE:
    case RESULT_PLL_NOT_LOCKED:
        return status;
    default:
        return mayPass ? RESULT_PASS : RESULT_NONE;
    }
}

bool IsReversedBand(int band) { return band == BAND_DIGDIV || band == BAND_LTE700U; }

float ImFrequency(float toneA, float toneB, int m, int n, int band)
{
    return IsReversedBand(band) ? m * toneB - n * toneA : m * toneA - n * toneB;
}

int PassPoints(float from, float to, float step) { return SweepPassPoints(from, to, step); }

bool SweepFits(float step, int points) { return SweepSizeFits(step, points); }

StripWindow SeriesStripWindow(int fileNo)
{
    // File 9 gives top 3, last 9, slot 6; file 2 gives top 0, last 6, slot 2.
    const int lastSlot = kStripSlots - 1;
    StripWindow w;
    w.last = std::max(fileNo, lastSlot);
    w.top = w.last - lastSlot;
    w.selected = fileNo - w.top;
    return w;
}

QString SeriesFileName(int fileNo) { return QString::number(fileNo) + QStringLiteral(".dat"); }

QString SeriesFilePath(const QString& dataFolder, const QString& fileSuffix,
                       const QString& autoSaveDir, int fileNo)
{
    // The suffix is typed: one that would take the name out of the folder is left off.
    if (!dataFolder.isEmpty()) {
        const QString name = fileSuffix + SeriesFileName(fileNo);
        return dataFolder + QLatin1Char('/') + (IsSingleFileName(name) ? name : SeriesFileName(fileNo));
    }
    return autoSaveDir + QLatin1Char('/') + SeriesFileName(fileNo);
}

}  // namespace RunRules
