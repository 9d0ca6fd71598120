#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "mixcalc/CalcLimits.h"

// A multiset of carrier indices (a carrier may repeat), as the sum of its carriers, its indices
// ascending packed four bits each (the first index in the highest used nibble, so that codes
// of one size compare like the index lists) and the set of carriers it uses.
struct MultisetEntry {
    int64_t sum;
    uint32_t code;
    uint16_t mask;
};

// Every multiset of 0 to `terms` indices of N carriers, grouped by size and sorted by sum (then
// by code). A combination of an IM order is a pair of multisets with disjoint carriers, the +
// terms and the − terms, so its sums and rows are found by looking one side up in the other.
class CombinationTables {
public:
    CombinationTables(int terms, std::span<const int32_t> carriers);

    int Terms() const { return m_terms; }
    std::span<const int32_t> Carriers() const { return m_carriers; }
    const std::vector<MultisetEntry>& OfSize(int size) const { return m_bySize[size]; }
    bool BuiltFor(int terms, std::span<const int32_t> carriers) const;

    // The entries of one size whose sum equals `sum`, or lies in [low, high].
    std::span<const MultisetEntry> WithSum(int size, int64_t sum) const;
    std::span<const MultisetEntry> WithSumIn(int size, int64_t low, int64_t high) const;

private:
    int m_terms;
    std::vector<int32_t> m_carriers;
    std::vector<MultisetEntry> m_bySize[kMaxTerms + 1];
};

// Index j (from 0) of a multiset code of `size` indices.
inline int CodeIndex(uint32_t code, int size, int j) { return (code >> (4 * (size - 1 - j))) & 0xF; }
