#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "mixcalc/CalcLimits.h"

class CombinationTables;

// One combination in its stored form: the + carrier indices ascending, then the − indices
// ascending, each negated (index 0 as kMinusFirstCarrier). Columns past the order are 0.
using ComboRow = std::array<int32_t, kMaxTerms>;

struct ComboResult {
    std::vector<ComboRow> rows;  // in the order the tuple search finds them, at most kMaxResults
    bool limitReached = false;   // a further distinct row exists beyond the limit
};

// Every distinct combination of `terms` terms (2, 3, 5 or 7; other orders find nothing) whose
// signed sum equals `target`, in the order of the exhaustive search over all index tuples with
// the order's sign patterns: the tuple (first index outermost), then the pattern. The row of
// a combination is first met at the tuple that holds its sorted + indices and sorted − indices
// in the pattern's positions, so the rows are found by table look-ups and sorted by that key.
ComboResult FindCombinations(int terms, std::span<const int32_t> carriers, int32_t target);
ComboResult FindCombinations(const CombinationTables& tables, int32_t target);

// The line of one row: "%.1f" of each carrier in MHz joined by "+" or "-", then "\r\n".
QString ComboRowText(const ComboRow& row, int terms, std::span<const int32_t> carriers);
