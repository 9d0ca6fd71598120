/*
 * Checks ImProductList, which lists the IM products of a carrier set that fall into a range, with
 * frequencies held as integers in 0.1 MHz. Fixed tables give exact lists, seeded random sets are
 * compared with BruteForceImList, and wide ranges push the list to its cap of kMaxResults values.
 * A list within the cap must be ascending and free of duplicates. Once the cap is hit,
 * limitReached is set and the order is that of the search, so those tests compare less strictly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "mixcalc/BruteForce.h"
#include "mixcalc/CalcLimits.h"
#include "mixcalc/ImProducts.h"

namespace {

// Both ends of the range belong to it: im7OneStep asks for 9000 to 9000 and expects the one value
// 9000.
struct ListCase {
    const char* name;
    int terms;
    std::vector<int32_t> carriers;  // 0.1 MHz
    int32_t from;
    int32_t to;
    std::vector<int32_t> expected;
};

class ProductListTable : public testing::TestWithParam<ListCase> {};

// The vectors are compared whole, so a repeated or misplaced value fails as surely as a missing
// one.
TEST_P(ProductListTable, ListsEveryDistinctProductAscending)
{
    const ListCase& c = GetParam();
    const ImListResult result = ImProductList(c.terms, c.carriers, c.from, c.to);
    EXPECT_EQ(result.values, c.expected);
    EXPECT_FALSE(result.limitReached);
}

// For 9300 and 9500 the third order gives 2·9300 − 9500 = 9100 and 2·9500 − 9300 = 9700; the fifth
// gives 3·9300 − 2·9500 = 8900. A reversed range or an order without products yields an empty
// list, not the limit flag.
INSTANTIATE_TEST_SUITE_P(
    Orders, ProductListTable,
    testing::Values(
        ListCase{"im2", 2, {9300, 9500}, 0, 20000, {200, 18600, 18800, 19000}},
        ListCase{"im3InUplink", 3, {9300, 9500}, 8800, 9150, {9100}},
        // 930 and 950 themselves (c1 + c1 − c1) are no products.
        ListCase{"im3NoCarrierBothSigns", 3, {9300, 9500}, 9000, 10000, {9100, 9700}},
        ListCase{"im5", 5, {9300, 9500}, 0, 50000,
                 {8900, 9900, 27700, 28700, 46500, 46700, 46900, 47100, 47300, 47500}},
        ListCase{"im7", 7, {9300, 9500}, 0, 70000,
                 {8700, 10100, 27500, 28900, 46300, 47700, 65100, 65300, 65500, 65700, 65900, 66100,
                  66300, 66500}},
        // 900.0 = 4·930 − 3·940 = 930 + 3·940 − 3·950: the triple 940+940+940 has the sum
        // of 930+940+950, and 940+940+930 that of 930+930+950.
        ListCase{"im7EqualTripleSums", 7, {9300, 9400, 9500}, 8800, 9150, {8800, 8900, 9000, 9100}},
        ListCase{"im7OneStep", 7, {9300, 9400, 9500}, 9000, 9000, {9000}},
        ListCase{"reversedRange", 3, {9300, 9500}, 9150, 8800, {}},
        ListCase{"reversedRangeIm7", 7, {9300, 9500}, 9150, 8800, {}},
        ListCase{"nothingInRange", 3, {9300, 9500}, 100, 200, {}},
        ListCase{"unknownOrder", 4, {9300, 9500}, 0, 100000, {}}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// Draws again on a duplicate, so the interval must hold at least count different values or the
// loop never ends. The caller's interval has 801.
std::vector<int32_t> RandomCarriers(std::mt19937& random, int count, int32_t low, int32_t high)
{
    std::uniform_int_distribution<int32_t> pick(low, high);
    std::vector<int32_t> carriers;
    while (static_cast<int>(carriers.size()) < count) {
        const int32_t c = pick(random);
        if (std::find(carriers.begin(), carriers.end(), c) == carriers.end())
            carriers.push_back(c);
    }
    return carriers;
}

// Carriers of one band (LTE 700 to WiMax), with the band's IM range and with a range around
// the carriers; every order against the enumeration of all index tuples.
TEST(ProductList, EqualsTheTupleEnumerationForRandomCarrierSets)
{
    // The fixed seed repeats the same carrier sets on each run with the same standard library, so
    // a failure can be reproduced.
    std::mt19937 random(20240601);
    const struct { int terms; int maxCount; } orders[] = {{2, 15}, {3, 12}, {5, 7}, {7, 6}};
    for (const auto& order : orders) {
        for (int round = 0; round < 12; ++round) {
            // The count starts at 2 and wraps after maxCount: for seven terms, rounds 0 to 4 take
            // 2 to 6 carriers and round 5 takes 2 again.
            const int count = 2 + round % (order.maxCount - 1);
            const int32_t low = std::uniform_int_distribution<int32_t>(7450, 35100)(random);
            const std::vector<int32_t> carriers = RandomCarriers(random, count, low, low + 800);
            // The window slides from low − 1500 to low − 400 and is 3000 wide, so it contains the
            // carriers, low to low + 800, in each round.
            const int32_t from = low - 1500 + round * 100;
            const int32_t to = from + 3000;
            SCOPED_TRACE(testing::Message() << "IM " << order.terms << ", " << count << " carriers from " << low);
            const ImListResult result = ImProductList(order.terms, carriers, from, to);
            EXPECT_FALSE(result.limitReached);
            EXPECT_EQ(result.values, BruteForceImList(order.terms, carriers, from, to));
        }
    }
}

// Fifteen carriers 0.1 MHz apart reach every step of 4·c − 3·c' around them.
TEST(ProductList, Im7OfFifteenCarriersCoversTheWholeRange)
{
    std::vector<int32_t> carriers;
    for (int k = 0; k < 15; ++k)
        carriers.push_back(9250 + k);
    // The ends are the extremes of 4·c − 3·c': 4·9250 − 3·9264 = 9208 and 4·9264 − 3·9250 = 9306,
    // which makes 99 steps.
    const ImListResult result = ImProductList(7, carriers, 9208, 9306);
    std::vector<int32_t> every(99);
    std::iota(every.begin(), every.end(), 9208);
    EXPECT_EQ(result.values, every);
}

// Carriers whose products are all different give far more than the limit.
std::vector<int32_t> SpreadCarriers(int count)
{
    std::vector<int32_t> carriers;
    int32_t c = 1009;
    for (int k = 0; k < count; ++k, c = c * 3 + 7)
        carriers.push_back(c % 900000 + 1000 * k);
    return carriers;
}

TEST(ProductList, Im5StopsAtTheLimitWithTheValuesInTheOrderFound)
{
    const std::vector<int32_t> c = SpreadCarriers(15);
    const ImListResult result = ImProductList(5, c, -50000000, 50000000);
    EXPECT_TRUE(result.limitReached);
    ASSERT_EQ(result.values.size(), static_cast<size_t>(kMaxResults));
    // Tuple (0,0,0,0,0) gives only 5·c1; tuple (0,0,0,0,1) gives 4·c1 − c2, then 4·c1 + c2.
    EXPECT_EQ(result.values[0], 5 * c[0]);
    EXPECT_EQ(result.values[1], 4 * c[0] - c[1]);
    EXPECT_EQ(result.values[2], 4 * c[0] + c[1]);
    // A set drops repeats, so equal sizes prove the values distinct without relying on their
    // order.
    EXPECT_EQ(std::set<int32_t>(result.values.begin(), result.values.end()).size(), result.values.size());
}

// Unlike the fifth order, no search order is pinned here; the values only have to be distinct and
// to occur in the full enumeration.
TEST(ProductList, Im7StopsAtTheLimitWithDistinctRealProducts)
{
    const std::vector<int32_t> c = SpreadCarriers(7);
    const ImListResult result = ImProductList(7, c, -50000000, 50000000);
    EXPECT_TRUE(result.limitReached);
    ASSERT_EQ(result.values.size(), static_cast<size_t>(kMaxResults));
    const std::vector<int32_t> all = BruteForceImList(7, c, -50000000, 50000000);
    ASSERT_GT(all.size(), static_cast<size_t>(kMaxResults));
    const std::set<int32_t> found(result.values.begin(), result.values.end());
    EXPECT_EQ(found.size(), result.values.size());
    // std::includes needs both sides sorted, which is why the found values go through a set first.
    EXPECT_TRUE(std::includes(all.begin(), all.end(), found.begin(), found.end()));
}

TEST(ProductList, TenThousandValuesFitAndOneMoreIsTheLimit)
{
    const std::vector<int32_t> c = SpreadCarriers(15);
    const std::vector<int32_t> all = BruteForceImList(5, c, -50000000, 50000000);
    ASSERT_GT(all.size(), static_cast<size_t>(kMaxResults));
    // The full list is ascending and distinct, so ending the range at element kMaxResults − 1
    // admits exactly kMaxResults values. Reaching the cap exactly is no overflow.
    const ImListResult fits = ImProductList(5, c, all[0], all[kMaxResults - 1]);
    EXPECT_FALSE(fits.limitReached);
    EXPECT_EQ(fits.values, std::vector<int32_t>(all.begin(), all.begin() + kMaxResults));
    // One element further the range holds one value too many: the flag is set, and the list stays
    // at the cap.
    const ImListResult over = ImProductList(5, c, all[0], all[kMaxResults]);
    EXPECT_TRUE(over.limitReached);
    EXPECT_EQ(over.values.size(), static_cast<size_t>(kMaxResults));
    const ImListResult over7 = ImProductList(7, SpreadCarriers(7), -50000000, 50000000);
    EXPECT_TRUE(over7.limitReached);
}

}  // namespace
