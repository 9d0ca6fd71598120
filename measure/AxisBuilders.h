#pragma once
#include <vector>

// The IM frequency axes that the band set-up prepares for the curve display, as pure
// functions of the sweep plan. Frequencies in MHz; fIM = m·f1 − n·f2 (m·f2 − n·f1 in a
// reversed band). Points closer than 0.05 MHz count as one.

inline constexpr int kAxisPoints = 2000;      // entries of fimStd and of each point table
inline constexpr double kSameFrequencyMhz = 0.05;

struct SweepPlan {
    float startF1 = 0, stopF1 = 0, swpFixF2 = 0;  // tone-1 sweep, tone 2 held
    float startF2 = 0, stopF2 = 0, swpFixF1 = 0;  // tone-2 sweep (downward), tone 1 held
    float step = 0;
    int m = 2, n = 1;
    bool reversed = false;
    int plotWidth = 800;  // pixels of the curve control's plot rectangle
};

struct IMAxis {
    bool stepRefused = false;    // step 0 or less: nothing was built
    std::vector<float> axis;     // ascending IM frequencies (fimStd)
    std::vector<int> upPoints;   // for up point i the index of its frequency in axis; -1 none
    std::vector<int> downPoints; // for down point j the same (sweep axis only)
    float fimSize = 1.0f;        // pixels per sweep step
};

// Spectrum mode: the tone-1 sweep alone (tone 2 in a reversed band) with the coefficients 2
// and 1 whatever the IM order; up point i is axis entry i.
IMAxis BuildSpectrumAxis(const SweepPlan& plan);

// Sweep mode: the up and the down sweep merged into one ascending axis, every point keeping
// the index of its frequency. Never more than kAxisPoints entries: an up point that no longer
// fits gets -1.
IMAxis BuildSweepAxis(const SweepPlan& plan);

// A sweep over a fixed axis (the receive band's grid of an inter-band run): every up and down
// point of the plan goes to the nearest grid entry within 0.05 MHz; a point that no entry is
// that close to gets its own entry, put into the grid in order, so each reply is filed at its
// own frequency (-1 only when the axis holds kAxisPoints entries already).
IMAxis PlaceSweepOnGrid(const SweepPlan& plan, std::vector<float> grid);

// plot width / ((last − first) / step), at least 1; 1 with fewer than two entries.
float PixelsPerStep(const std::vector<float>& axis, float step, int plotWidth);
