// Times the calculator's IM 7 calculations for fifteen carriers of one band against the
// straightforward N^K enumeration, and checks that both give the same output.
//   mixcalc_bench           product list, one search and the histogram pass (the reference
//                           pass is timed on a sample of its searches and scaled up)
//   mixcalc_bench --full    the reference runs every search of the pass (takes minutes)
//   mixcalc_bench --check   a small case of every order, compared in full; no timing
#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "mixcalc/BruteForce.h"
#include "mixcalc/CarrierCombos.h"
#include "mixcalc/CombinationTables.h"
#include "mixcalc/ImProducts.h"

namespace {

constexpr int kTerms = 7;
constexpr int32_t kBandLow = 9250;  // EGSM 900 carriers, 0.1 MHz
constexpr int32_t kBandHigh = 9600;
constexpr int32_t kImFrom = 8800;   // its uplink
constexpr int32_t kImTo = 9150;
constexpr int kSampledSearches = 4;
constexpr size_t kCheckedTargets = 60;  // listed values searched per order in the check
constexpr int kOrders[] = {2, 3, 5, 7};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Distinct carriers spread over the band by a fixed pseudo-random sequence.
std::vector<int32_t> BandCarriers(int count, uint32_t seed)
{
    std::vector<int32_t> carriers;
    while (static_cast<int>(carriers.size()) < count) {
        seed = seed * 1664525u + 1013904223u;
        const int32_t c = kBandLow + static_cast<int32_t>((seed >> 8) % (kBandHigh - kBandLow + 1));
        if (std::find(carriers.begin(), carriers.end(), c) == carriers.end())
            carriers.push_back(c);
    }
    return carriers;
}

bool SameRows(const ComboResult& a, const ComboResult& b)
{
    return a.rows == b.rows && a.limitReached == b.limitReached;
}

void Report(const char* what, double fast, double reference, const char* note, bool same)
{
    std::printf("%-26s %10.4f s %12.3f s%-12s %8.0fx  %s\n", what, fast, reference, note,
                fast > 0 ? reference / fast : 0.0, same ? "identical" : "DIFFERENT");
}

struct Pass {
    std::vector<int32_t> ims;
    std::vector<ComboResult> searches;
};

// The histogram pass as the workers run it: the list, then one search per listed value, all
// on one set of tables.
Pass FastPass(const std::vector<int32_t>& carriers)
{
    const CombinationTables tables(kTerms, carriers);
    Pass pass{ImProductList(tables, kImFrom, kImTo).values, {}};
    for (int32_t im : pass.ims)
        pass.searches.push_back(FindCombinations(tables, im));
    return pass;
}

int RunBenchmark(bool full)
{
    const std::vector<int32_t> carriers = BandCarriers(15, 2024);
    std::printf("IM 7, 15 carriers (0.1 MHz):");
    for (int32_t c : carriers)
        std::printf(" %d", c);
    std::printf("\nIM range %d .. %d\n\n", kImFrom, kImTo);
    std::printf("%-26s %12s %14s%-12s %9s\n", "", "fast", "reference", "", "speed-up");

    auto start = Clock::now();
    const ImListResult list = ImProductList(kTerms, carriers, kImFrom, kImTo);
    const double fastList = SecondsSince(start);
    start = Clock::now();
    const std::vector<int32_t> referenceList = BruteForceImList(kTerms, carriers, kImFrom, kImTo);
    Report("product list", fastList, SecondsSince(start), "", list.values == referenceList);
    if (list.values.empty())
        return 1;

    const int32_t target = list.values[list.values.size() / 2];
    start = Clock::now();
    const ComboResult one = FindCombinations(kTerms, carriers, target);
    const double fastOne = SecondsSince(start);
    start = Clock::now();
    const ComboResult referenceOne = BruteForceCombinations(kTerms, carriers, target);
    Report("one combination search", fastOne, SecondsSince(start), "", SameRows(one, referenceOne));

    start = Clock::now();
    const Pass pass = FastPass(carriers);
    const double fastPass = SecondsSince(start);
    const size_t total = pass.ims.size();
    const size_t step = full ? 1 : std::max<size_t>(1, total / kSampledSearches);
    bool same = pass.ims == referenceList;
    size_t measured = 0;
    start = Clock::now();
    for (size_t i = 0; i < total; i += step, ++measured)
        same = same && SameRows(pass.searches[i], BruteForceCombinations(kTerms, carriers, pass.ims[i]));
    const double referencePass = SecondsSince(start) * static_cast<double>(total) / measured;
    Report("whole histogram pass", fastPass, referencePass, full ? "" : " (scaled)", same);
    std::printf("\n%zu listed IM frequencies; the reference pass ran %zu of its searches.\n", total,
                measured);
    return same ? 0 : 1;
}

// Every order on small carrier sets: the lists against the reference, and the searches of
// listed values spread over the list, of 0 and of values nothing reaches.
int RunCheck()
{
    // Two sets of one band, and one whose products also sum to 0.
    const std::vector<std::vector<int32_t>> sets = {BandCarriers(5, 7), BandCarriers(5, 99),
                                                    {10, 20, 30, 50, 70}};
    bool same = true;
    for (const std::vector<int32_t>& carriers : sets) {
        for (int terms : kOrders) {
            const int32_t from = -terms * kBandHigh;
            const int32_t to = terms * kBandHigh;
            const ImListResult list = ImProductList(terms, carriers, from, to);
            const bool listSame = list.values == BruteForceImList(terms, carriers, from, to);
            std::vector<int32_t> targets = {0, 1, -1, kBandHigh * kTerms + 1};
            const size_t step = std::max<size_t>(1, list.values.size() / kCheckedTargets);
            for (size_t i = 0; i < list.values.size(); i += step)
                targets.push_back(list.values[i]);
            bool rowsSame = true;
            for (int32_t target : targets)
                rowsSame = rowsSame && SameRows(FindCombinations(terms, carriers, target),
                                                BruteForceCombinations(terms, carriers, target));
            std::printf("carriers %d.. IM %d: %zu values, list %s, rows %s\n", carriers[0], terms,
                        list.values.size(),
                        listSame ? "identical" : "DIFFERENT", rowsSame ? "identical" : "DIFFERENT");
            same = same && listSame && rowsSame;
        }
    }
    return same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    const bool full = argc > 1 && std::strcmp(argv[1], "--full") == 0;
    return check ? RunCheck() : RunBenchmark(full);
}
