#pragma once
#include <cstdint>
#include <span>

#include "mixcalc/CalcLimits.h"

// One tuple of carrier indices (each 0 to N − 1) with the sums and index masks of its leading
// and trailing positions, so that a sign pattern is tested in a few operations.
struct TupleState {
    int terms = 0;
    int index[kMaxTerms] = {};
    int64_t prefixSum[kMaxTerms + 1] = {};   // sum of the first j carriers
    uint32_t prefixMask[kMaxTerms + 1] = {}; // carriers among the first j positions
    uint32_t suffixMask[kMaxTerms + 1] = {}; // carriers among positions j and later

    int64_t SumFirst(int count) const { return prefixSum[count]; }
    int64_t SumLast(int count) const { return prefixSum[terms] - prefixSum[terms - count]; }
    // No carrier stands both in the first `count` positions and in the others.
    bool SplitDisjoint(int count) const { return (prefixMask[count] & suffixMask[count]) == 0; }
};

// Visits every tuple of `terms` indices in nested-loop order (the first index outermost) until
// the visitor returns false.
template <class Visit>
void ForEachTuple(std::span<const int32_t> carriers, int terms, Visit&& visit)
{
    const int n = static_cast<int>(carriers.size());
    if (n == 0 || terms < 1 || terms > kMaxTerms)
        return;
    TupleState s;
    s.terms = terms;
    int changed = 0;  // first position whose index changed since the last visit
    for (;;) {
        for (int j = changed; j < terms; ++j) {
            s.prefixSum[j + 1] = s.prefixSum[j] + carriers[s.index[j]];
            s.prefixMask[j + 1] = s.prefixMask[j] | (1u << s.index[j]);
        }
        for (int j = terms - 1; j >= 0; --j)
            s.suffixMask[j] = s.suffixMask[j + 1] | (1u << s.index[j]);
        if (!visit(static_cast<const TupleState&>(s)))
            return;
        int j = terms - 1;
        while (j >= 0 && ++s.index[j] == n)
            s.index[j--] = 0;
        if (j < 0)
            return;
        changed = j;
    }
}
