#pragma once
#include "measure/AxisBuilders.h"

// The IM frequency axes between the pure builders and the records: the sweep plan as
// MeasurementSetup holds it, and a built axis put into RunResults.

// The plan of MeasurementSetup with the coefficients m, n; the band says whether it is reversed.
// The plot width is the curve control's (g_nPlotWidth).
SweepPlan SweepPlanOfRecords(int m, int n, int band);

// fimStd, the up points and (withDownPoints) the down points, and fimSize. Entries past the
// axis keep what the caller cleared them to.
void StoreAxisInRecords(const IMAxis& axis, bool withDownPoints);
