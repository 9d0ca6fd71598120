/*
 * Finds the signed carrier combinations that add up to a target and turns them into rows and text.
 * For each sign pattern of the order, MatchPattern pairs a multiset of plus carriers with one of
 * minus carriers from the prebuilt tables. The matches are then sorted by key, cut to the result
 * limit and unpacked by RowOf.
 */
#include "mixcalc/CarrierCombos.h"

#include <algorithm>

#include "common/NumberFormat.h"
#include "mixcalc/CombinationTables.h"
#include "mixcalc/ImOrders.h"

namespace {

constexpr int kPatternBits = 3;  // room for the pattern's place among at most 7

struct Match {
    uint64_t key;  // the first (tuple, pattern) of the search that meets the combination
    uint32_t plusCode;
    uint32_t minusCode;
    int plus;
};

// Packs the carrier indices, 4 bits each, in the order the pattern puts its signs, with the
// pattern's place in the lowest 3 bits. For 3 terms with 2 plus first, plusCode 0x01, minusCode
// 0x2 and pattern 1, the tuple is 0x012 = 18 and the key 18 * 8 + 1 = 145. Seven terms need 28 + 3
// bits.
uint64_t MatchKey(const SignPattern& pattern, int patternIndex, int terms, uint32_t plusCode,
                  uint32_t minusCode)
{
    const int minus = terms - pattern.plus;
    const uint64_t tuple = pattern.plusFirst ? (uint64_t{plusCode} << (4 * minus)) | minusCode
                                             : (uint64_t{minusCode} << (4 * pattern.plus)) | plusCode;
    return (tuple << kPatternBits) | static_cast<uint64_t>(patternIndex);
}

// The matches of one pattern: + multisets of `plus` indices and − multisets of the rest with
// disjoint carriers and sum(+) − sum(−) = target. The smaller side is walked, the other looked up.
void MatchPattern(const CombinationTables& tables, const SignPattern& pattern, int patternIndex,
                  int32_t target, std::vector<Match>& out)
{
    const int terms = tables.Terms();
    const int plus = pattern.plus;
    const int minus = terms - plus;
    const auto& plusTable = tables.OfSize(plus);
    const auto& minusTable = tables.OfSize(minus);
    auto add = [&](const MultisetEntry& p, const MultisetEntry& m) {
        // A carrier on both sides would cancel itself out, so such pairs are not counted.
        if ((p.mask & m.mask) == 0)
            out.push_back({MatchKey(pattern, patternIndex, terms, p.code, m.code), p.code, m.code, plus});
    };
    // Solving for the other side's sum replaces a walk over all pairs. With target 9000, a plus
    // sum of 18200 asks for minus multisets with sum 9200.
    if (plusTable.size() <= minusTable.size()) {
        for (const MultisetEntry& p : plusTable)
            for (const MultisetEntry& m : tables.WithSum(minus, p.sum - target))
                add(p, m);
    } else {
        for (const MultisetEntry& m : minusTable)
            for (const MultisetEntry& p : tables.WithSum(plus, m.sum + target))
                add(p, m);
    }
}

// Plus indices come first, then minus indices as negative numbers; unused columns stay 0. Plus {1,
// 1} and minus {2} give 1, 1, -2.
ComboRow RowOf(const Match& match, int terms)
{
    ComboRow row{};
    const int minus = terms - match.plus;
    for (int j = 0; j < match.plus; ++j)
        row[j] = CodeIndex(match.plusCode, match.plus, j);
    for (int j = 0; j < minus; ++j) {
        const int index = CodeIndex(match.minusCode, minus, j);
        row[match.plus + j] = index == 0 ? kMinusFirstCarrier : -index;
    }
    return row;
}

int CarrierIndexOf(int32_t column) { return column == kMinusFirstCarrier ? 0 : (column < 0 ? -column : column); }

}  // namespace

ComboResult FindCombinations(int terms, std::span<const int32_t> carriers, int32_t target)
{
    if (!ImOrderOfTerms(terms))
        return {};
    return FindCombinations(CombinationTables(terms, carriers), target);
}

ComboResult FindCombinations(const CombinationTables& tables, int32_t target)
{
    const ImOrderRow* order = ImOrderOfTerms(tables.Terms());
    if (!order || tables.Carriers().empty())
        return {};
    std::vector<Match> matches;
    for (int i = 0; i < order->patternCount; ++i) {
        const SignPattern& pattern = order->patterns[i];
        // A pattern tried only after its reverse missed never meets a sum of 0: at every tuple
        // that holds it, the reverse sums to −0 and matches first.
        if (pattern.onlyIfPreviousMissed && target == 0)
            continue;
        MatchPattern(tables, pattern, i, target, matches);
    }
    // The order in which matches were found depends on the table sizes, so sorting by key fixes
    // both the order of the rows and which of them survive the cut.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.key < b.key; });
    ComboResult result;
    // Exactly 10000 matches still count as complete; 10001 set the flag and keep the first 10000.
    result.limitReached = matches.size() > static_cast<size_t>(kMaxResults);
    const size_t kept = std::min(matches.size(), static_cast<size_t>(kMaxResults));
    result.rows.reserve(kept);
    for (size_t i = 0; i < kept; ++i)
        result.rows.push_back(RowOf(matches[i], order->terms));
    return result;
}

QString ComboRowText(const ComboRow& row, int terms, std::span<const int32_t> carriers)
{
    QString line;
    for (int j = 0; j < terms; ++j) {
        const int index = CarrierIndexOf(row[j]);
        // Tenths become MHz, 9352 giving 935.2; an index beyond the given carriers prints as 0.0.
        const double mhz = index < static_cast<int>(carriers.size()) ? carriers[index] / 10.0 : 0.0;
        if (j > 0)
            line += row[j] < 0 ? QLatin1Char('-') : QLatin1Char('+');
        line += QString::fromStdString(FormatFixed(mhz, 1));
    }
    return line + QStringLiteral("\r\n");
}
