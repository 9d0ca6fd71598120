#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

// Collects the distinct values of a closed range in the order they are first offered, up to
// a limit. Membership is a bitmap over the part of the range that values can reach (a hash
// set when that part is too wide for one), so offering a value costs the same at any count.
class DistinctValues {
public:
    // Values outside [from, to] are ignored; reach bounds every value that will be offered.
    DistinctValues(int64_t from, int64_t to, int64_t reachLow, int64_t reachHigh, int limit);

    enum class Offer { Ignored, Added, Full };
    Offer Add(int64_t value);

    // Every value of the range is in the list: nothing more can be added.
    bool Complete() const { return static_cast<int64_t>(m_values.size()) == m_rangeSize; }
    const std::vector<int32_t>& Values() const { return m_values; }
    std::vector<int32_t> TakeValues() { return std::move(m_values); }

private:
    bool markNew(int64_t value);

    int64_t m_low;
    int64_t m_high;
    int64_t m_rangeSize;
    int m_limit;
    bool m_useBitmap;
    std::vector<uint64_t> m_bits;
    std::unordered_set<int64_t> m_seen;
    std::vector<int32_t> m_values;
};
