#pragma once
#include <array>
#include <optional>
#include <vector>

#include "common/ImSetupFile.h"

// The IM setup pages' band data (ImBandData): one row per band and IM order, made of the
// bands' own facts (label, file word, text, carrier and receive ranges, hardware sub-ranges)
// and what each order adds (its built-in values, its TETRA limits, two band texts of IM5).

struct FreqRange {
    double lo = 0.0;
    double hi = 0.0;
    bool Holds(double mhz) const { return mhz >= lo && mhz <= hi; }
};

// The limits Set and save-as-default enforce. sweepF1 bounds m_startF1 from below and
// m_stopF1 from above; sweepF2 bounds m_stopF2 from below and m_startF2 from above.
struct ImBandLimits {
    FreqRange fixF1, fixF2;
    FreqRange sweepF1, sweepF2;
    FreqRange heldF1;  // m_fixF1Sweep2
    FreqRange heldF2;  // m_fixF2Sweep1
    FreqRange rx;      // every IM frequency the setup produces
    std::optional<FreqRange> subF1, subF2;  // the standard hardware's carriers, six bands only
};

struct ImBandData {
    int band = 0;             // BandIndex
    const char* label = "";   // compared with the view's m_Band_sel
    const char* fileWord = "";
    const char* bandText = "";
    bool reversed = false;    // the receive band lies above the carriers: k·f2 − (k−1)·f1
    // What Set and save-as-default test; nullopt where the order has no limits for the band
    // (TETRA on IM11).
    std::optional<ImBandLimits> limits;
    // The read-out's carrier test, one range for every carrier: nullopt for the TETRA bands,
    // whose read-out tests nothing but the step.
    std::optional<FreqRange> readoutTx;
    FreqRange readoutRx;
    std::array<float, kImSetupFields> defaults{};  // file order
    float stopF1PerVariant = 0.0f;  // m_stopF1 grows by this times g_hwVariant
    float stopF2PerVariant = 0.0f;  // m_stopF2 grows by this times g_hwVariant
};

// The row of a band for an IM order (3, 5, 7, 9, 11); nullopt for a band the page has no row
// for, which then shows the fallback row.
std::optional<ImBandData> FindImBand(int imOrder, int band);

// The bands an order has rows for, in table order.
std::vector<int> ImBandsOf(int imOrder);

// The fallback row of a band without a row: its values at loading and on Default (the step
// differs), and its text. No file goes with it.
ImSetupValues FallbackValues(bool forDefault);
const char* FallbackBandText();
