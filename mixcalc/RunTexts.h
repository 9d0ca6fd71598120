#pragma once
#include <QString>

#include <cstdint>
#include <span>

#include "mixcalc/CarrierCombos.h"

inline constexpr const char* kWaitText = "等待...";

// Gives a program text as the edition shows it; the texts below are given as they stand
// without one.
using RunTextOf = QString (*)(const QString& text);

// The result box's text at run tick `tick` (a multiple of 10): it changes every ten ticks and
// repeats every fifty: "等待", "等待.", "等待..", "等待...", empty.
QString WaitingText(int tick, RunTextOf shown = nullptr);

// The IM list box after a run: the count line and one "%.1f" line per value (MHz), or "无 IM！".
QString ImListText(std::span<const int32_t> values, RunTextOf shown = nullptr);

// The combination box after a search: the count line and one line per row, or "无此 IM！".
QString CombosText(std::span<const ComboRow> rows, int terms, std::span<const int32_t> carriers,
                   RunTextOf shown = nullptr);

// "%.1f" of a value in 0.1 MHz, shown in MHz.
QString TenthsText(int32_t tenths);
