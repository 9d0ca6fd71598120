#pragma once
#include <optional>

// The per-band facts of the band hardware set-up: the band's ranges, the factory panels'
// calibration frequencies and the built-in frequency plan per IM order. v is the hardware
// variant bit (g_hwVariant, 0 or 1): the variant hardware's carriers use more of the band,
// so some values move by a number of MHz per v.

struct MhzRange {
    int low;
    int high;
};

struct BandSetupRow {
    int band;               // BandIndex
    bool hasBandValues;     // false: the band keeps the ranges and calibration of the band before
    MhzRange carrier;       // g_nCarrierBandLow .. g_nCarrierBandHigh
    MhzRange im;            // g_nImBandLow .. g_nImBandHigh: where the IM product is received
    int calF1Start;         // calibration panel, whole MHz
    int calF1Stop;
    int calF1StopPerV;      // added to calF1Stop per v
    int calF2Start;
    int calF2StartPerV;     // added to calF2Start per v
    int calF2Stop;
    const char* adcCalF1;   // detector-calibration texts
    const char* adcCalF2;
};

// nullptr for a band without a row (none, QR1100): the set-up ends there.
const BandSetupRow* FindBandSetup(int band);

inline int CalF1Stop(const BandSetupRow& row, int v) { return row.calF1Stop + row.calF1StopPerV * v; }
inline int CalF2Start(const BandSetupRow& row, int v) { return row.calF2Start + row.calF2StartPerV * v; }

// One plan, in MHz. The tone-1 sweep runs startF1 -> stopF1 with tone 2 held at swpFixF2;
// the tone-2 sweep runs startF2 -> stopF2 with tone 1 held at swpFixF1.
struct BandPlan {
    float fixF1;
    float fixF2;
    float startF1;
    float stopF1;
    float swpFixF2;
    float startF2;
    float stopF2;
    float swpFixF1;
};

inline constexpr float kPlanStepMhz = 1.0f;  // the sweep step of every built-in plan

// The band's plan for ImType 1 .. 5; nullopt for a band or order without a row (TD-SCDMA-A,
// IM9 and IM11 of the TETRA bands, ImType 0 and 6).
std::optional<BandPlan> BuiltInPlan(int band, int imType, int v);

// Bands that say "Not Supported" for an IM order without a plan row.
bool SaysNotSupported(int band);
