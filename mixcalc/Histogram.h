#pragma once
#include <cstdint>
#include <span>
#include <vector>

// The histogram of the IM list, in pixels of the dialog's client area: a base line and one bar
// per listed IM frequency whose height is its number of combinations against the largest.
inline constexpr int kHistLeftPx = 450;
inline constexpr int kHistWidthPx = 317;
inline constexpr int kHistBasePx = 490;
inline constexpr int kHistHeightPx = 177;

// A line from (x1, y1) towards (x2, y2), the end point itself not drawn (as a pen's line-to).
struct HistLine {
    int x1, y1, x2, y2;
    bool operator==(const HistLine&) const = default;
};

// The base line first, then one bar per entry: x = (im − from) · 317 / span + 450 (span = to −
// from, at least 1), kept on the base line, and h = count · 177 / largest count (at least 1).
std::vector<HistLine> HistogramLines(int32_t from, int32_t to, std::span<const int32_t> ims,
                                     std::span<const int32_t> counts);
