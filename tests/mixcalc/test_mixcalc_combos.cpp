/*
 * Checks the search for carrier combinations that add up to a target intermodulation value, in
 * units of 0.1 MHz. Hand-written cases pin the rows, their order and their printed text, while
 * other cases compare the search with a brute-force one and with the list of IM values. A row
 * holds signed carrier indexes, so it means something only together with the carriers and order it
 * was found for. Tables built once for an order and a carrier set can be searched for many
 * targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "mixcalc/BruteForce.h"
#include "mixcalc/CalcLimits.h"
#include "mixcalc/CarrierCombos.h"
#include "mixcalc/CombinationTables.h"
#include "mixcalc/ImProducts.h"

namespace {

// The sign of an index carries the sign of its term, and index 0 has no negative, so the first
// carrier needs a value of its own: {1, M0} is carrier 1 minus carrier 0.
constexpr int32_t M0 = kMinusFirstCarrier;

struct ComboCase {
    const char* name;
    int terms;
    std::vector<int32_t> carriers;  // 0.1 MHz
    int32_t target;
    std::vector<ComboRow> rows;     // in the order found
    std::vector<const char*> lines;
};

class CombinationTable : public testing::TestWithParam<ComboCase> {};

TEST_P(CombinationTable, FindsTheRowsInTheSearchOrder)
{
    const ComboCase& c = GetParam();
    const ComboResult result = FindCombinations(c.terms, c.carriers, c.target);
    EXPECT_FALSE(result.limitReached);
    EXPECT_EQ(result.rows, c.rows);
    // Fatal, because the loop below indexes result.rows by the count of lines and would read past
    // the end if the search found fewer.
    ASSERT_EQ(result.rows.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i)
        EXPECT_EQ(ComboRowText(result.rows[i], c.terms, c.carriers), QString::fromLatin1(c.lines[i]));
}

// In the im3 case the indexes {0, 0, -1} stand for 9300 + 9300 - 9500 = 9100, printed as
// 930.0+930.0-950.0.
INSTANTIATE_TEST_SUITE_P(
    Targets, CombinationTable,
    testing::Values(
        ComboCase{"im3", 3, {9300, 9500}, 9100, {{0, 0, -1}}, {"930.0+930.0-950.0\r\n"}},
        // Carrier index 0 as a − term is stored as −100000.
        ComboCase{"im2Difference", 2, {9300, 9500}, 200, {{1, M0}}, {"950.0-930.0\r\n"}},
        // The tuple (1, 0) meets the same row again and adds nothing.
        ComboCase{"im2Sum", 2, {9300, 9500}, 18800, {{0, 1}}, {"930.0+950.0\r\n"}},
        ComboCase{"im2Repeat", 2, {9300, 9500}, 18600, {{0, 0}}, {"930.0+930.0\r\n"}},
        ComboCase{"im2Zero", 2, {9300, 9500}, 0, {}, {}},
        ComboCase{"noMatch", 3, {9300, 9500}, 9101, {}, {}},
        // Tuple (1,1,2) with + a, b − k comes before tuple (2,0,0) with + a − b, k.
        ComboCase{"im3TwoRows", 3, {100, 200, 300}, 100, {{1, 1, -2}, {2, M0, M0}},
                  {"20.0+20.0-30.0\r\n", "30.0-10.0-10.0\r\n"}},
        ComboCase{"im3Zero", 3, {100, 200, 300}, 0, {{0, 0, -1}, {0, 1, -2}, {1, M0, M0}, {2, M0, -1}},
                  {"10.0+10.0-20.0\r\n", "10.0+20.0-30.0\r\n", "20.0-10.0-10.0\r\n", "30.0-10.0-20.0\r\n"}},
        // At target 0 a reverse pattern never matches: its forward pattern sums to 0 first.
        ComboCase{"im5ZeroSkipsTheReverse", 5, {400, 100}, 0, {{0, -1, -1, -1, -1}},
                  {"40.0-10.0-10.0-10.0-10.0\r\n"}},
        ComboCase{"im5Reverse", 5, {400, 100}, 1, {}, {}},
        ComboCase{"im7", 7, {9300, 9400, 9500}, 9000, {{0, 0, 0, 0, -1, -1, -1}, {0, 1, 1, 1, -2, -2, -2}},
                  {"930.0+930.0+930.0+930.0-940.0-940.0-940.0\r\n",
                   "930.0+940.0+940.0+940.0-950.0-950.0-950.0\r\n"}},
        // Three + terms come from the reverse of the first pattern, with the − terms first
        // in the tuple.
        ComboCase{"im7ThreePlus", 7, {9300, 9400, 9500}, -9000,
                  {{1, 1, 1, M0, M0, M0, M0}, {2, 2, 2, M0, -1, -1, -1}},
                  {"940.0+940.0+940.0-930.0-930.0-930.0-930.0\r\n",
                   "950.0+950.0+950.0-930.0-940.0-940.0-940.0\r\n"}},
        ComboCase{"unknownOrder", 4, {9300, 9500}, 9100, {}, {}}),
    [](const testing::TestParamInfo<ComboCase>& info) { return info.param.name; });

TEST(Combinations, AgreeWithTheTupleSearchForRandomCarrierSets)
{
    std::mt19937 random(777);
    const struct { int terms; int maxCount; } orders[] = {{2, 15}, {3, 10}, {5, 6}, {7, 5}};
    for (const auto& order : orders) {
        for (int round = 0; round < 6; ++round) {
            // Counts run from 2 up to at most maxCount: for order 7, rounds 0 to 5 give 2, 3, 4,
            // 5, 2, 3.
            const int count = 2 + round % (order.maxCount - 1);
            // Small carriers so that some combinations also sum to 0.
            const int32_t high = round % 2 ? 30 : 9600;
            std::uniform_int_distribution<int32_t> pick(round % 2 ? 1 : 9250, high);
            std::vector<int32_t> carriers;
            while (static_cast<int>(carriers.size()) < count) {
                const int32_t c = pick(random);
                // Duplicates are drawn again; the narrowest range has 30 values and at most 7 are
                // needed, so the loop can finish.
                if (std::find(carriers.begin(), carriers.end(), c) == carriers.end())
                    carriers.push_back(c);
            }
            // No sum of that many carriers lies outside ± terms * high, so the range cuts nothing
            // off.
            const ImListResult list = ImProductList(order.terms, carriers, -order.terms * high, order.terms * high);
            std::vector<int32_t> targets = {0, 1, -7};
            // Takes about every twelfth value: 50 values give a step of 4 and 13 targets. The max
            // keeps the step at 1 for lists shorter than 12, where a step of 0 would never end.
            for (size_t i = 0; i < list.values.size(); i += std::max<size_t>(1, list.values.size() / 12))
                targets.push_back(list.values[i]);
            for (int32_t target : targets) {
                SCOPED_TRACE(testing::Message() << "IM " << order.terms << ", " << count << " carriers, target " << target);
                const ComboResult fast = FindCombinations(order.terms, carriers, target);
                const ComboResult reference = BruteForceCombinations(order.terms, carriers, target);
                EXPECT_EQ(fast.rows, reference.rows);
                EXPECT_EQ(fast.limitReached, reference.limitReached);
            }
        }
    }
}

// Every listed IM value has a combination, and every value with one is listed (except 0,
// whose reverse patterns the search skips).
TEST(Combinations, TheIm7ListAndTheSearchAgree)
{
    const std::vector<int32_t> carriers = {9300, 9400, 9500, 9330, 9470};
    const CombinationTables tables(7, carriers);
    // The binary search below relies on these values being in ascending order.
    const std::vector<int32_t> listed = ImProductList(tables, 8800, 9150).values;
    ASSERT_FALSE(listed.empty());
    // The range 880.0 to 915.0 MHz leaves out 0, the one value where list and search may differ.
    for (int32_t im = 8800; im <= 9150; ++im) {
        const bool inList = std::binary_search(listed.begin(), listed.end(), im);
        EXPECT_EQ(!FindCombinations(tables, im).rows.empty(), inList) << im;
    }
}

TEST(Combinations, StopAtTheLimitWithTheFirstRowsOfTheSearch)
{
    std::vector<int32_t> carriers;
    for (int k = 0; k < 15; ++k)
        carriers.push_back(9250 + k);
    // Four plus and three minus terms on carriers 9250 + k give 9250 plus the net of the indexes,
    // so 9257 needs a net of 7; enough choices meet it to reach kMaxResults.
    const ComboResult fast = FindCombinations(7, carriers, 9257);
    EXPECT_TRUE(fast.limitReached);
    ASSERT_EQ(fast.rows.size(), static_cast<size_t>(kMaxResults));
    const ComboResult reference = BruteForceCombinations(7, carriers, 9257);
    EXPECT_TRUE(reference.limitReached);
    EXPECT_EQ(fast.rows, reference.rows);
}

TEST(Combinations, TablesAreReusedOnlyForTheirOwnCarriers)
{
    const std::vector<int32_t> carriers = {9300, 9500};
    const CombinationTables tables(3, carriers);
    EXPECT_TRUE(tables.BuiltFor(3, carriers));
    EXPECT_FALSE(tables.BuiltFor(5, carriers));
    EXPECT_FALSE(tables.BuiltFor(3, std::vector<int32_t>{9300, 9400}));
    EXPECT_FALSE(tables.BuiltFor(3, std::vector<int32_t>{9300}));
    EXPECT_EQ(FindCombinations(tables, 9100).rows, FindCombinations(3, carriers, 9100).rows);
}

}  // namespace
