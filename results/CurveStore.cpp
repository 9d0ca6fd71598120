/*
 * Keeps the curves as flat float tables, with one row per sweep and kPoints values per row. Each
 * load takes the sweep that finish_swp_tms points at from the shared buffers, in sweep mode first
 * into the Store tables and from there into the Data tables, in fixed mode straight into DataUp.
 * The loaded row is then tested against the alarm limit, and a failure goes into the shared
 * g_nResultStatus.
 */
#include "results/CurveStore.h"

#include "common/Calibration.h"
#include "common/DisplaySettings.h"
#include "common/RunResults.h"
#include "common/TraceOut.h"
#include "results/CurveMath.h"

#include <algorithm>

namespace {

constexpr size_t kTableSize = static_cast<size_t>(CurveStore::kRows) * CurveStore::kPoints;

float AlarmLimitDbm() { return EffectiveLimit(g_AlarmLimit, g_DbcMode == 1, g_DbcReference); }

}  // namespace

CurveStore::CurveStore()
{
    for (auto& table : m_tables)
        table = std::make_unique<float[]>(kTableSize);  // value-initialised: all 0.0
}

float* CurveStore::Row(Table table, int row)
{
    // Callers must expect null for a row outside 0 to kRows - 1; row 2 starts 2 * kPoints floats
    // into its table.
    if (row < 0 || row >= kRows)
        return nullptr;
    return m_tables[table].get() + static_cast<size_t>(row) * kPoints;
}

const float* CurveStore::Row(Table table, int row) const
{
    return const_cast<CurveStore*>(this)->Row(table, row);
}

// A position outside the table reads as 0.0, just like a cleared cell.
float CurveStore::Value(Table table, int row, int point) const
{
    const float* r = Row(table, row);
    return r && point >= 0 && point < kPoints ? r[point] : 0.0f;
}

void CurveStore::ClearRows(int first, int last)
{
    // Both ends are inclusive and clamped to the table; a reversed range clears nothing.
    for (int r = std::max(first, 0); r <= std::min(last, kRows - 1); ++r)
        for (Table t : {DataUp, DataDown, StoreUp, StoreDown})
            std::fill_n(Row(t, r), kPoints, 0.0f);
}

void CurveStore::LoadCurrentSweep()
{
    const int f = finish_swp_tms;
    // The loaders copy into row f without a null check, so they rely on this range test.
    if (f < 0 || f >= kRows) {
        TraceOut("curve store: sweep %d lies past the %d rows, not stored\n", f, kRows);
        return;
    }
    if (IsSweepScale(fimSize))
        LoadSweepMode(f);
    else
        LoadFixedMode(f);
}

void CurveStore::LoadSweepMode(int f)
{
    std::copy_n(StoreData, kPoints, Row(StoreUp, f));
    std::copy_n(g_fStoreDataDown, kPoints, Row(StoreDown, f));
    int tested = f;
    const int group = ShownSweepGroup();
    if (group != 0) {
        for (int r = 0; r <= f; ++r) {
            std::fill_n(Row(DataUp, r), kPoints, 0.0f);
            std::fill_n(Row(DataDown, r), kPoints, 0.0f);
        }
        // Groups count from 1 and rows from 0: with group 3 and f = 5, rows 0 to 5 are blanked and
        // only row 2 is refilled.
        tested = group - 1;
        float* up = Row(DataUp, tested);
        float* down = Row(DataDown, tested);
        if (up) {
            // A group that this run has not reached yet shows empty: its stored row still
            // holds an earlier run's sweep.
            const bool measured = tested <= f;
            if (measured) {
                std::copy_n(Row(StoreUp, tested), kPoints, up);
                std::copy_n(Row(StoreDown, tested), kPoints, down);
            } else {
                std::fill_n(up, kPoints, 0.0f);
                std::fill_n(down, kPoints, 0.0f);
            }
        }
    } else {
        // Rebuilds every row up to f, since showing a single group blanks the others in the Data
        // tables.
        for (int r = 0; r <= f; ++r) {
            std::copy_n(Row(StoreUp, r), kPoints, Row(DataUp, r));
            std::copy_n(Row(StoreDown, r), kPoints, Row(DataDown, r));
        }
    }
    g_fUpMax = 0.0f;
    g_fDownMax = 0.0f;
    FailTest(Row(DataUp, tested));
    FailTest(Row(DataDown, tested));
}

void CurveStore::LoadFixedMode(int f)
{
    float* row = Row(DataUp, f);
    std::copy_n(StoreData, kPoints, row);
    FailTest(row);
}

// Only ever sets the fail status and never clears it, so a passing row leaves an earlier failure
// standing.
void CurveStore::FailTest(const float* row) const
{
    // A calibration's curve holds output powers, which no alarm line judges.
    if (!row || g_bWarningOn != 0 || TagCalf1f2 != 0)
        return;
    const float limit = AlarmLimitDbm();
    for (int i = 0; i < kPoints; ++i) {
        if (LevelFails(row[i], limit)) {
            g_nResultStatus = RESULT_FAIL;
            return;
        }
    }
}
