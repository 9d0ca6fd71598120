#pragma once
#include <cstdint>
#include <span>
#include <vector>

class CombinationTables;

struct ImListResult {
    // Ascending; at the limit the first kMaxResults distinct values in the order found.
    std::vector<int32_t> values;
    bool limitReached = false;  // a further distinct value in range exists beyond the limit
};

// Every distinct IM product of `terms` terms (2, 3, 5 or 7; other orders give nothing) of the
// carriers within [from, to], both ends included: a signed sum of that many carriers, at least
// one +, no carrier with both signs. IM 2, 3 and 5 walk all index tuples in the calculator's
// order; IM 7 takes every product from the combination tables.
ImListResult ImProductList(int terms, std::span<const int32_t> carriers, int32_t from, int32_t to);
// The IM 7 list from tables already built for the carriers (terms must be 7).
ImListResult ImProductList(const CombinationTables& tables, int32_t from, int32_t to);
