/*
 * Turns a band and an IM order into the numbers a run starts from. FindRunBand gives the band's
 * report text and receive-loss slot. RunStartPlan builds a frequency plan by value: Wifi from its
 * own table, other bands from BuiltInPlan with the matching override rows laid over it.
 * LoadRunPlan is the step that writes the shared set-up variables, and it does so once a plan has
 * been found.
 */
#include "measure/RunPlan.h"

#include <iterator>

#include "common/ImSetupFile.h"
#include "common/InstrumentIdentity.h"
#include "common/MeasurementSetup.h"
#include "common/ShellTypes.h"
#include "measure/SettingFileChecks.h"

namespace {

// Every band gets the receive loss of the slot nearest its frequencies: Wifi shares the
// WiMax slot, the LTE700 bands the LTE slot, WCS the AWS slot, TETRA the TD-SCDMA-C slot.
constexpr RunBand kRunBands[] = {
    {BAND_AMPS, "AMPS 800", RXLOSS_AMPS, false},
    {BAND_EGSM, "EGSM 900", RXLOSS_EGSM, false},
    {BAND_LTE700, "LTE 700", RXLOSS_LTE, false},
    {BAND_DCS, "DCS 1800", RXLOSS_DCS, false},
    {BAND_UMTS, "UMTS 2100", RXLOSS_UMTS, false},
    {BAND_PCS, "PCS 1900", RXLOSS_PCS, false},
    {BAND_WIMAX, "WiMax 3500", RXLOSS_WIMAX, false},
    {BAND_TDA, "TD-SCDMA-A", RXLOSS_TD_B, false},
    {BAND_TDF, "TD-SCDMA-F", RXLOSS_TD_A, false},
    {BAND_UMTS2, "UMTS2 2600", RXLOSS_UMTS2, false},
    {BAND_DIGDIV, "DIG-DIV", RXLOSS_DIGDIV, false},
    {BAND_AWS, "AWS", RXLOSS_AWS, false},
    {BAND_TDE, "TD-SCDMA-E", RXLOSS_TD_C, false},
    {BAND_WIFI, "WIFI", RXLOSS_WIMAX, false},
    {BAND_TETRA390, "TETRA 390", RXLOSS_TD_C, true},
    {BAND_TETRA392, "TETRA 392", RXLOSS_TD_C, true},
    {BAND_LTE700L, "LTE700L", RXLOSS_LTE, true},
    {BAND_LTE700U, "LTE700U", RXLOSS_LTE, true},
    {BAND_WCS, "WCS", RXLOSS_AWS, false},
};

// Wifi's plan, IM3 to IM11 (the band set-up has none).
constexpr BandPlan kWifiPlans[] = {
    // fixF1, fixF2, startF1, stopF1, swpFixF2, startF2, stopF2, swpFixF1
    {2442, 2484, 2442, 2456, 2484, 2484, 2456, 2442},
    {2458, 2484, 2456, 2465, 2484, 2463, 2449, 2442},
    {2465, 2484, 2463, 2470, 2484, 2456, 2447, 2442},
    {2469, 2484, 2468, 2472, 2484, 2452, 2446, 2442},
    {2471, 2484, 2470, 2474, 2484, 2450, 2445, 2442},
};

// Just these plan values can be overridden; fixF2, stopF1 and swpFixF2 have no entry. A new one
// needs a case in Apply too, or its rows change nothing.
enum class PlanField { FixF1, StartF1, StartF2, StopF2, SwpFixF1, Step };

// Where the run start's plan of a TETRA band differs from the band set-up's.
struct PlanOverride {
    int band;
    int imType;
    PlanField field;
    float value;
};
// Several rows may share a band and order, each replacing one value: TETRA 390 at IM3 gets both a
// 0.5 step and a stopF2 of 395.
constexpr PlanOverride kPlanOverrides[] = {
    {BAND_TETRA390, IMTYPE_IM3, PlanField::Step, 0.5f},
    {BAND_TETRA390, IMTYPE_IM3, PlanField::StopF2, 395.0f},  // not 390
    {BAND_TETRA390, IMTYPE_IM5, PlanField::FixF1, 392.0f},   // not 391.5
    {BAND_TETRA390, IMTYPE_IM5, PlanField::SwpFixF1, 390.0f},
    {BAND_TETRA392, IMTYPE_IM3, PlanField::StartF2, 400.0f},  // not 400.5
    {BAND_TETRA392, IMTYPE_IM5, PlanField::FixF1, 394.0f},    // not 394.5
    {BAND_TETRA392, IMTYPE_IM5, PlanField::StartF1, 393.5f},  // not 394
    {BAND_TETRA392, IMTYPE_IM7, PlanField::StopF2, 393.5f},   // not 394
};

void Apply(RunPlan& plan, const PlanOverride& o)
{
    switch (o.field) {
    case PlanField::FixF1: plan.plan.fixF1 = o.value; break;
    case PlanField::StartF1: plan.plan.startF1 = o.value; break;
    case PlanField::StartF2: plan.plan.startF2 = o.value; break;
    case PlanField::StopF2: plan.plan.stopF2 = o.value; break;
    case PlanField::SwpFixF1: plan.plan.swpFixF1 = o.value; break;
    case PlanField::Step: plan.step = o.value; break;
    }
}

}  // namespace

// The pointer refers to the static table, so it stays valid and the caller must not free it.
const RunBand* FindRunBand(int band)
{
    for (const RunBand& row : kRunBands) {
        if (row.band == band)
            return &row;
    }
    return nullptr;
}

std::optional<RunPlan> RunStartPlan(int band, int imType, int v)
{
    if (band == BAND_WIFI) {
        if (imType < IMTYPE_IM3 || imType > IMTYPE_IM11)
            return std::nullopt;
        // The order is the row index, IM3 being row 0, so the IMTYPE values must stay consecutive
        // and in the table's order. The range check above keeps the index inside the table.
        return RunPlan{kWifiPlans[imType - IMTYPE_IM3], kPlanStepMhz};
    }
    // Refused before the built-in lookup, so these two bands get no plan whatever that lookup
    // would return.
    if (band == BAND_TETRA422 || band == BAND_TETRA462)
        return std::nullopt;
    const std::optional<BandPlan> base = BuiltInPlan(band, imType, v);
    if (!base)
        return std::nullopt;
    RunPlan plan{*base, kPlanStepMhz};
    // No break after a match, because later rows may change further values of the same plan.
    for (const PlanOverride& o : kPlanOverrides) {
        if (o.band == band && o.imType == imType)
            Apply(plan, o);
    }
    return plan;
}

bool LoadRunPlan(int band, int imType)
{
    // The order is not looked at here, and the sweep limits and the step keep whatever they held
    // before.
    if (band == BAND_TDA) {
        fix_f1 = ReadCheckedTdaToneOne();
        g_fFixF2 = kTdaFixedF2Mhz;
        return true;
    }
    const std::optional<RunPlan> plan = RunStartPlan(band, imType, g_hwVariant);
    // Leaving before the first assignment keeps the old set-up whole, never half replaced.
    if (!plan)
        return false;
    fix_f1 = plan->plan.fixF1;
    g_fFixF2 = plan->plan.fixF2;
    g_fSweepStartF1 = plan->plan.startF1;
    g_fSweepStopF1 = plan->plan.stopF1;
    swpfixf2 = plan->plan.swpFixF2;
    g_fSweepStartF2 = plan->plan.startF2;
    g_fSweepStopF2 = plan->plan.stopF2;
    g_fSwpFixF1 = plan->plan.swpFixF1;
    step = plan->step;
    return true;
}
