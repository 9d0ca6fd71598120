#pragma once
#include <QString>

#include <array>

#include "mixcalc/CalcLimits.h"

// One sign pattern tried on a tuple of carrier indices: the + terms take the first `plus`
// positions of the tuple (the last `plus` ones when !plusFirst), the − terms the others.
struct SignPattern {
    int plus = 0;
    bool plusFirst = true;
    bool onlyIfPreviousMissed = false;  // tried only when the pattern before it did not match
};

// The facts of one IM order: its combo text, its number of terms, the + counts of the IM
// list's enumeration in their order (all plus-first), and the combination search's patterns.
struct ImOrderRow {
    const char* text;
    int terms;
    int listPatternCount;
    std::array<int, kMaxTerms> listPlus;
    int patternCount;
    std::array<SignPattern, kMaxTerms> patterns;
};

inline constexpr ImOrderRow kImOrders[] = {
    {"IM 2", 2, 2, {1, 2}, 2, {{{1, true, false}, {2, true, false}}}},
    {"IM 3", 3, 3, {2, 3, 1}, 3, {{{2, true, false}, {1, true, false}, {3, true, false}}}},
    {"IM 5", 5, 5, {3, 2, 1, 4, 5}, 5,
     {{{3, true, false}, {2, true, false}, {1, true, false}, {4, false, true}, {5, true, false}}}},
    // IM 7 lists its products from the combination tables (every product, not a staged subset).
    {"IM 7", 7, 0, {}, 7,
     {{{4, true, false},
       {3, false, true},
       {5, true, false},
       {2, false, true},
       {6, true, false},
       {1, false, true},
       {7, true, false}}}},
};

// The row of an order text ("IM 2" ... "IM 7"), or of a number of terms; nullptr for others.
const ImOrderRow* FindImOrder(const QString& text);
const ImOrderRow* ImOrderOfTerms(int terms);
