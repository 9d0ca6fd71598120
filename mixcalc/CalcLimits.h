#pragma once
#include <cstdint>

// Sizes shared by the calculator's data record and its calculations.
inline constexpr int kMaxCarriers = 15;
inline constexpr int kMaxTerms = 7;        // the highest IM order
inline constexpr int kMaxResults = 10000;  // IM values of a list, rows of a combination search

// A combination row stores a − term of carrier index 0 as this value, since −0 is +0.
inline constexpr int32_t kMinusFirstCarrier = -100000;
