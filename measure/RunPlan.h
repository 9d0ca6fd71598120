#pragma once
#include "measure/BandPlan.h"
#include "measure/RxLossTable.h"

#include <optional>

// The run start's view of the bands: the report text, the receive-loss slot and the
// frequency plan. The plan is the band set-up's built-in plan with the rows the run start
// reads differently laid over it, and a plan of its own for Wifi.

struct RunBand {
    int band;                // BandIndex
    const char* reportText;  // g_strReport line 12
    RxLossSlot rxLossSlot;   // the view's receive loss added to every value of the run
    bool needsPlanRow;       // an IM order without a plan row ends the start
};

// nullptr for a band that cannot start a run (none, TETRA 422, TETRA 462, QR1100).
const RunBand* FindRunBand(int band);

struct RunPlan {
    BandPlan plan;
    float step = kPlanStepMhz;
};

// The run start's plan of a band and ImType (v the hardware variant bit); nullopt for an
// order the band has no row for. TD-SCDMA-A has none here: its tones come from its file.
std::optional<RunPlan> RunStartPlan(int band, int imType, int v);

// Writes the plan into MeasurementSetup (TD-SCDMA-A: its fixed tones only); false when the
// band has no row for the order, the previous plan then stays.
bool LoadRunPlan(int band, int imType);
