/*
 * Lists distinct signed sums by two routes that share a DistinctValues collector and end in
 * Finish. Order 7 goes through + multisets and looks up the − multisets whose sums bring the
 * difference into range; the other orders walk index tuples and try their sign patterns on each.
 * The ImProductList overloads choose the route, and both routes stop at the first distinct value
 * beyond the limit.
 */
#include "mixcalc/ImProducts.h"

#include <algorithm>
#include <cstdlib>

#include "mixcalc/CombinationTables.h"
#include "mixcalc/DistinctValues.h"
#include "mixcalc/ImOrders.h"
#include "mixcalc/TupleWalk.h"

namespace {

constexpr int kTablesOrder = 7;

std::span<const int32_t> UsedCarriers(std::span<const int32_t> carriers)
{
    return carriers.first(std::min<size_t>(carriers.size(), kMaxCarriers));
}

DistinctValues MakeCollector(int terms, std::span<const int32_t> carriers, int32_t from, int32_t to)
{
    // No sum of `terms` carriers exceeds terms · largest in magnitude: three terms of at most 900
    // stay within ±2700. This bounds the collector's bitmap however wide the requested range is.
    int64_t largest = 0;
    for (int32_t c : carriers)
        largest = std::max<int64_t>(largest, std::llabs(c));
    return DistinctValues(from, to, -terms * largest, terms * largest, kMaxResults);
}

ImListResult Finish(DistinctValues& found, bool limitReached)
{
    // The values are moved out, so `found` is spent afterwards.
    ImListResult result{found.TakeValues(), limitReached};
    if (!limitReached)
        std::sort(result.values.begin(), result.values.end());
    return result;
}

// IM 2, 3 and 5: for each tuple, each of the order's list patterns with the + terms first.
ImListResult WalkTuples(const ImOrderRow& order, std::span<const int32_t> carriers, int32_t from,
                        int32_t to)
{
    DistinctValues found = MakeCollector(order.terms, carriers, from, to);
    bool full = false;
    ForEachTuple(carriers, order.terms, [&](const TupleState& s) {
        for (int i = 0; i < order.listPatternCount; ++i) {
            const int plus = order.listPlus[i];
            if (!s.SplitDisjoint(plus))
                continue;
            const int64_t value = s.SumFirst(plus) - s.SumLast(order.terms - plus);
            if (found.Add(value) == DistinctValues::Offer::Full) {
                // Tells Finish, after the walk, that the list was cut short.
                full = true;
                return false;
            }
        }
        return true;
    });
    return Finish(found, full);
}

// Every pair of a + multiset and a − multiset with disjoint carriers whose difference lies in
// the range; stops early once every value of the range is listed.
ImListResult FromTables(const CombinationTables& tables, int32_t from, int32_t to)
{
    const int terms = tables.Terms();
    DistinctValues found = MakeCollector(terms, tables.Carriers(), from, to);
    // Stopping at 1 guarantees a + term. The first round has no − terms and pairs with the single
    // empty multiset.
    for (int plus = terms; plus >= 1; --plus) {
        const int minus = terms - plus;
        for (const MultisetEntry& p : tables.OfSize(plus)) {
            // An empty range, with `to` below `from`, counts as complete at once and gives an
            // empty list.
            if (found.Complete())
                return Finish(found, false);
            // from ≤ p − m ≤ to, solved for m: with p = 1800 and the range 900 to 950, m lies
            // between 850 and 900.
            for (const MultisetEntry& m : tables.WithSumIn(minus, p.sum - to, p.sum - from)) {
                // A shared bit is a carrier that would stand on both sides and cancel itself.
                if ((p.mask & m.mask) != 0)
                    continue;
                if (found.Add(p.sum - m.sum) == DistinctValues::Offer::Full)
                    return Finish(found, true);
            }
        }
    }
    return Finish(found, false);
}

}  // namespace

ImListResult ImProductList(int terms, std::span<const int32_t> carriers, int32_t from, int32_t to)
{
    const ImOrderRow* order = ImOrderOfTerms(terms);
    if (!order || carriers.empty())
        return {};
    carriers = UsedCarriers(carriers);
    if (terms == kTablesOrder)
        return FromTables(CombinationTables(terms, carriers), from, to);
    return WalkTuples(*order, carriers, from, to);
}

ImListResult ImProductList(const CombinationTables& tables, int32_t from, int32_t to)
{
    // For the other orders the tables only supply the terms and carriers, and the tuples are
    // walked.
    if (tables.Terms() != kTablesOrder || tables.Carriers().empty())
        return ImProductList(tables.Terms(), tables.Carriers(), from, to);
    return FromTables(tables, from, to);
}
