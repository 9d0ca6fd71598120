/*
 * Reduces a stream of offered values to the first occurrence of each within a range. The
 * constructor settles how seen values are remembered, markNew does the remembering, and Add
 * decides what is listed.
 */
#include "mixcalc/DistinctValues.h"

#include <algorithm>

namespace {

constexpr int64_t kMaxBitmapValues = int64_t{1} << 27;  // 16 MB of bits

}  // namespace

DistinctValues::DistinctValues(int64_t from, int64_t to, int64_t reachLow, int64_t reachHigh,
                               int limit)
    : m_low(std::max(from, reachLow)),
      m_high(std::min(to, reachHigh)),
      m_rangeSize(std::max<int64_t>(0, to - from + 1)),
      m_limit(limit)
{
    // Not positive when range and reach do not meet; Add then ignores every value and no bitmap is
    // needed.
    const int64_t width = m_high - m_low + 1;
    m_useBitmap = width <= kMaxBitmapValues;
    if (m_useBitmap && width > 0)
        m_bits.assign(static_cast<size_t>((width + 63) / 64), 0);
}

bool DistinctValues::markNew(int64_t value)
{
    if (!m_useBitmap)
        return m_seen.insert(value).second;
    // Add has checked the bounds, so the offset is inside the bitmap: offset 130 is bit 2 of word
    // 2.
    const uint64_t offset = static_cast<uint64_t>(value - m_low);
    uint64_t& word = m_bits[offset / 64];
    const uint64_t bit = uint64_t{1} << (offset % 64);
    if (word & bit)
        return false;
    word |= bit;
    return true;
}

DistinctValues::Offer DistinctValues::Add(int64_t value)
{
    if (value < m_low || value > m_high)
        return Offer::Ignored;
    if (!markNew(value))
        return Offer::Ignored;
    // Tested after markNew, so a repeat at the limit is Ignored and Full means a further distinct
    // value.
    if (static_cast<int>(m_values.size()) >= m_limit)
        return Offer::Full;
    m_values.push_back(static_cast<int32_t>(value));
    return Offer::Added;
}
