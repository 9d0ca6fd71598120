/*
 * Walks the index tuples of the carriers and tries the sign patterns of the order on each,
 * collecting either the sums that fall in a range or the combinations that hit a target exactly.
 * Both searches return an empty result when the order table has no row for the number of terms,
 * and share the helpers for the disjointness test and the signed sum.
 */
#include "mixcalc/BruteForce.h"

#include <algorithm>
#include <set>

#include "mixcalc/ImOrders.h"
#include "mixcalc/TupleWalk.h"

namespace {

// Insertion sort of a few indices (std::sort on a part of a 7-element row draws a false
// array-bounds warning from g++ 12).
void SortFew(int32_t* first, int32_t* last)
{
    // The comparison is strict, so equal indices stay put, and an empty range is left alone.
    for (int32_t* i = first; i != last; ++i)
        for (int32_t* j = i; j != first && *(j - 1) > *j; --j)
            std::swap(*(j - 1), *j);
}

// The stored form of the match of `pattern` at tuple `s`.
ComboRow CanonicalRow(const TupleState& s, const SignPattern& pattern)
{
    // With 3 terms, 2 of them plus and standing first, the tuple (2, 0, 1) becomes the row 0, 2,
    // -1.
    const int minus = s.terms - pattern.plus;
    const int plusStart = pattern.plusFirst ? 0 : minus;
    const int minusStart = pattern.plusFirst ? pattern.plus : 0;
    ComboRow row{};
    std::copy_n(s.index + plusStart, pattern.plus, row.begin());
    std::copy_n(s.index + minusStart, minus, row.begin() + pattern.plus);
    // Sorting each sign group gives reordered tuples the same row, which the duplicate search
    // relies on. It has to come before the negation, which would reverse the order of the minus
    // part.
    SortFew(row.data(), row.data() + pattern.plus);
    SortFew(row.data() + pattern.plus, row.data() + s.terms);
    // Index 0 has no negative, so a minus on the first carrier needs a marker of its own.
    for (int j = pattern.plus; j < s.terms; ++j)
        row[j] = row[j] == 0 ? kMinusFirstCarrier : -row[j];
    return row;
}

bool Disjoint(const TupleState& s, const SignPattern& pattern)
{
    // The split lies after whichever group stands first: with 2 plus and 1 minus that is 2 or 1.
    return s.SplitDisjoint(pattern.plusFirst ? pattern.plus : s.terms - pattern.plus);
}

int64_t PatternSum(const TupleState& s, const SignPattern& pattern)
{
    const int minus = s.terms - pattern.plus;
    return pattern.plusFirst ? s.SumFirst(pattern.plus) - s.SumLast(minus)
                             : s.SumLast(pattern.plus) - s.SumFirst(minus);
}

}  // namespace

std::vector<int32_t> BruteForceImList(int terms, std::span<const int32_t> carriers, int32_t from,
                                      int32_t to)
{
    const ImOrderRow* order = ImOrderOfTerms(terms);
    if (!order)
        return {};
    std::set<int32_t> found;
    ForEachTuple(carriers, terms, [&](const TupleState& s) {
        for (int i = 0; i < order->patternCount; ++i) {
            const SignPattern& pattern = order->patterns[i];
            const int64_t value = PatternSum(s, pattern);
            // The range test runs on the 64-bit sum, so a value that passes it fits the 32-bit
            // result.
            if (Disjoint(s, pattern) && value >= from && value <= to)
                found.insert(static_cast<int32_t>(value));
        }
        return true;
    });
    return {found.begin(), found.end()};
}

ComboResult BruteForceCombinations(int terms, std::span<const int32_t> carriers, int32_t target)
{
    const ImOrderRow* order = ImOrderOfTerms(terms);
    ComboResult result;
    if (!order)
        return result;
    ForEachTuple(carriers, terms, [&](const TupleState& s) {
        bool previousMatched = false;
        for (int i = 0; i < order->patternCount; ++i) {
            const SignPattern& pattern = order->patterns[i];
            // A duplicate still counts as a match here, but a skipped pattern counts as a miss for
            // the one after it.
            const bool tried = !(pattern.onlyIfPreviousMissed && previousMatched);
            const bool matched = tried && Disjoint(s, pattern) && PatternSum(s, pattern) == target;
            previousMatched = matched;
            if (!matched)
                continue;
            const ComboRow row = CanonicalRow(s, pattern);
            if (std::find(result.rows.begin(), result.rows.end(), row) != result.rows.end())
                continue;
            // Checked after the duplicate search, so exactly kMaxResults distinct rows do not set
            // limitReached; one more does, and ends the walk.
            if (static_cast<int>(result.rows.size()) == kMaxResults) {
                result.limitReached = true;
                return false;
            }
            result.rows.push_back(row);
        }
        return true;
    });
    return result;
}
