/*
 * Fills one table per multiset size in the constructor and then answers sum queries by binary
 * search. Enumerate produces the entries recursively, BySumThenCode gives the order the searches
 * rely on, and WithSum and WithSumIn return views into the tables, valid only while this object
 * lives.
 */
#include "mixcalc/CombinationTables.h"

#include <algorithm>

namespace {

// Appends every multiset of `left` more indices, each at least `first`, to `out`.
void Enumerate(std::span<const int32_t> carriers, int left, int first, const MultisetEntry& sofar,
               std::vector<MultisetEntry>& out)
{
    if (left == 0) {
        out.push_back(sofar);
        return;
    }
    const int n = static_cast<int>(carriers.size());
    // Starting at `first` keeps the indices ascending, so each multiset comes up once: two
    // carriers taken twice give the codes 0x00, 0x01 and 0x11.
    for (int i = first; i < n; ++i) {
        const MultisetEntry next{sofar.sum + carriers[i], (sofar.code << 4) | static_cast<uint32_t>(i),
                                 static_cast<uint16_t>(sofar.mask | (1u << i))};
        Enumerate(carriers, left - 1, i, next, out);
    }
}

bool BySumThenCode(const MultisetEntry& a, const MultisetEntry& b)
{
    // The code breaks ties because std::sort may leave equal elements in any order.
    return a.sum != b.sum ? a.sum < b.sum : a.code < b.code;
}

}  // namespace

CombinationTables::CombinationTables(int terms, std::span<const int32_t> carriers)
    : m_terms(std::clamp(terms, 0, kMaxTerms)),
      m_carriers(carriers.begin(), carriers.begin() + std::min<size_t>(carriers.size(), kMaxCarriers))
{
    // Size 0 holds one entry with sum 0, the partner of a side that uses all the terms.
    for (int size = 0; size <= m_terms; ++size) {
        std::vector<MultisetEntry>& table = m_bySize[size];
        Enumerate(m_carriers, size, 0, MultisetEntry{0, 0, 0}, table);
        std::sort(table.begin(), table.end(), BySumThenCode);
    }
}

bool CombinationTables::BuiltFor(int terms, std::span<const int32_t> carriers) const
{
    return terms == m_terms && std::equal(carriers.begin(), carriers.end(), m_carriers.begin(),
                                          m_carriers.end());
}

std::span<const MultisetEntry> CombinationTables::WithSum(int size, int64_t sum) const
{
    return WithSumIn(size, sum, sum);
}

std::span<const MultisetEntry> CombinationTables::WithSumIn(int size, int64_t low, int64_t high) const
{
    const std::vector<MultisetEntry>& table = m_bySize[size];
    const auto begin = std::lower_bound(table.begin(), table.end(), low,
                                        [](const MultisetEntry& e, int64_t v) { return e.sum < v; });
    // Searching from `begin` makes a range with low above high come out empty.
    const auto end = std::upper_bound(begin, table.end(), high,
                                      [](int64_t v, const MultisetEntry& e) { return v < e.sum; });
    return {begin, end};
}
