#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "mixcalc/CarrierCombos.h"

// Straightforward reference enumerations over all N^K index tuples, as the calculator first
// defined its searches; the tests and the benchmark hold the fast calculations against them.

// Every distinct value of every sign pattern of the order (+ and − carriers disjoint) within
// [from, to], ascending, without a limit.
std::vector<int32_t> BruteForceImList(int terms, std::span<const int32_t> carriers, int32_t from,
                                      int32_t to);

// The combination search tuple by tuple and pattern by pattern, each match brought into its
// stored form and looked for among the rows found so far, stopping at the result limit.
ComboResult BruteForceCombinations(int terms, std::span<const int32_t> carriers, int32_t target);
