#include "measure/RunValues.h"

#include <algorithm>
#include <array>

#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "results/CurveStore.h"

namespace RunValues {
namespace {

std::array<float, kStoreDataSize> g_earlierRuns{};

// 0.0 is no value; of two values the higher (a level above 0 dBm is a value as well).
float Higher(float a, float b)
{
    if (a == 0.0f)
        return b;
    if (b == 0.0f)
        return a;
    return std::max(a, b);
}

void FoldIn(float* into, const float* values, int count)
{
    if (!values)
        return;
    for (int i = 0; i < count; ++i)
        into[i] = Higher(into[i], values[i]);
}

// The run's own values: StoreData and, in the sweep modes, the stored sweeps before the one
// going on.
void FoldRun(float* into, const CurveStore& store)
{
    FoldIn(into, StoreData, kStoreDataSize);
    if (g_nMeasMode == MEAS_FIXED)
        return;
    const int lastRow = std::min(finish_swp_tms, CurveStore::kRows - 1);
    for (int row = 0; row <= lastRow; ++row) {
        FoldIn(into, store.Row(CurveStore::StoreUp, row), std::min(kSweepPoints, CurveStore::kPoints));
        FoldIn(into + kSweepPoints, store.Row(CurveStore::StoreDown, row), std::min(kSweepPoints, CurveStore::kPoints));
    }
}

}  // namespace

void KeepRunBeforeReplacing(const CurveStore& store) { FoldRun(g_earlierRuns.data(), store); }

void ForgetEarlierRuns() { g_earlierRuns.fill(0.0f); }

std::vector<float> HighestPerSlot(const CurveStore& store)
{
    std::vector<float> values(g_earlierRuns.begin(), g_earlierRuns.end());
    FoldRun(values.data(), store);
    return values;
}

}  // namespace RunValues
