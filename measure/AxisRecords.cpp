/*
 * Moves the sweep plan out of the global records into a value for the axis builders, and a built
 * axis back into the global tables.
 */
#include "measure/AxisRecords.h"

#include <algorithm>

#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "measure/RunRules.h"

namespace {

template <typename T, typename U>
void CopyBounded(const std::vector<T>& from, U* to)
{
    // The cap keeps a longer vector from overrunning the table; an empty one writes nothing.
    std::copy_n(from.begin(), std::min<size_t>(from.size(), kSweepPoints), to);
}

}  // namespace

SweepPlan SweepPlanOfRecords(int m, int n, int band)
{
    SweepPlan plan;
    plan.startF1 = g_fSweepStartF1;
    plan.stopF1 = g_fSweepStopF1;
    plan.swpFixF2 = swpfixf2;
    plan.startF2 = g_fSweepStartF2;
    plan.stopF2 = g_fSweepStopF2;
    plan.swpFixF1 = g_fSwpFixF1;
    plan.step = step;
    plan.m = m;
    plan.n = n;
    plan.reversed = RunRules::IsReversedBand(band);
    plan.plotWidth = g_nPlotWidth;
    return plan;
}

void StoreAxisInRecords(const IMAxis& axis, bool withDownPoints)
{
    CopyBounded(axis.axis, fimStd);
    CopyBounded(axis.upPoints, fimSWeepStdPoint);
    // Without down points, that table keeps its earlier entries.
    if (withDownPoints)
        CopyBounded(axis.downPoints, g_nSweepStdPointDown);
    fimSize = axis.fimSize;
}
