#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <mutex>

#include "mixcalc/CalcLimits.h"

// The calculator's program-wide calculation data, shared by its dialog and its one worker.
// Frequencies are in whole units of 0.1 MHz. While a worker runs, the dialog leaves its inputs
// and results alone; the worker writes its results and counts first and its end marker last,
// and the status text is only touched under g_statusLock, so a dialog that sees the marker
// reads complete results.

extern std::mutex g_statusLock;
extern QString g_strStatus;          // check messages, then a worker's end marker

extern QString g_strOrder;           // combo texts as read at the start of a run
extern QString g_strBand;
extern QString g_strCarrierCount;
extern std::array<int32_t, kMaxCarriers> g_nCarrier;
extern int32_t g_nTargetIm;
extern int32_t g_nImFrom;
extern int32_t g_nImTo;
extern int32_t g_nBandLow;           // carrier limits of the chosen band
extern int32_t g_nBandHigh;
extern bool g_bBusy;                 // a run or a histogram pass is in progress
extern int g_nResultCount;           // results stored by the running worker
extern std::array<int32_t, kMaxResults> g_nImList;
extern std::array<std::array<int32_t, kMaxTerms>, kMaxResults> g_nCombo;
extern int g_nComboTotal;            // rows of the last completed combination search
extern int g_nHistTotal;             // IM frequencies of the histogram pass
extern int g_nHistNext;              // 1-based number of the pass's next IM frequency
extern std::array<int32_t, kMaxResults + 1> g_nHistIm;     // entries 1 .. g_nHistTotal
extern std::array<int32_t, kMaxResults + 1> g_nHistCount;
extern int g_nTick;                  // ticks of the running timer

// A worker's end marker after a normal end, and the marker of a worker that stopped at its
// result limit (the dialog then ends the run with the limit message).
inline constexpr const char* kEndMarker = "!!!";
inline constexpr const char* kLimitMarker = "###";

void ResetCalcData();

// The status text under its lock.
QString Status();
void SetStatus(const QString& text);
bool StatusContains(const char* marker);
