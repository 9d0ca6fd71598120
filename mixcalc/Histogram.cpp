/*
 * Turns values and counts into line segments, scaling in 64-bit integers so the products cannot
 * overflow and fractions of a pixel are dropped.
 */
#include "mixcalc/Histogram.h"

#include <algorithm>

std::vector<HistLine> HistogramLines(int32_t from, int32_t to, std::span<const int32_t> ims,
                                     std::span<const int32_t> counts)
{
    const int64_t span = std::max<int64_t>(1, int64_t{to} - from);
    // Starting at 1 avoids a division by zero when the counts are empty or all zero.
    int64_t largest = 1;
    for (int32_t count : counts)
        largest = std::max<int64_t>(largest, count);
    std::vector<HistLine> lines;
    lines.push_back({kHistLeftPx, kHistBasePx, kHistLeftPx + kHistWidthPx, kHistBasePx});
    const size_t bars = std::min(ims.size(), counts.size());
    for (size_t i = 0; i < bars; ++i) {
        // From 100 to 200, an entry at 150 gives 50 · 317 / 100 = 158, so x is 608.
        const int64_t offset = (int64_t{ims[i]} - from) * kHistWidthPx / span;
        const int x = static_cast<int>(std::clamp<int64_t>(offset, 0, kHistWidthPx)) + kHistLeftPx;
        const int h = static_cast<int>(int64_t{std::max(counts[i], 0)} * kHistHeightPx / largest);
        lines.push_back({x, kHistBasePx, x, kHistBasePx - h});
    }
    return lines;
}
