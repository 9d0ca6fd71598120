#pragma once
#include <memory>

// The curve store of the curve display: four tables of 1000 rows (one per sweep of the run)
// by 2000 points, levels in dBm, 0.0 meaning no value. They live on the heap (32 MB), are
// zero at construction and are addressed only through bounded accessors.
class CurveStore {
public:
    static constexpr int kRows = 1000;
    static constexpr int kPoints = 2000;

    enum Table {
        DataUp,     // m_Data_y: curves drawn as up sweep, or the level over time
        DataDown,   // m_Data_yDown: curves drawn as down sweep
        StoreUp,    // m_Store_y: stored up-sweep curves of the run
        StoreDown,  // m_Store_yDown: stored down-sweep curves of the run
    };

    CurveStore();

    // Row r of a table, or nullptr for a row outside 0 .. 999.
    float* Row(Table table, int row);
    const float* Row(Table table, int row) const;
    float Value(Table table, int row, int point) const;  // 0.0 outside the table

    // The view clears rows 0 to 9 of all four tables at every run start and band change.
    void ClearRows(int first, int last);

    // Takes the current sweep (or fixed run) from the shared run results into the store and
    // runs the FAIL test over the tested row: the load step of the display's update cycle.
    // Reads StoreData, g_fStoreDataDown, finish_swp_tms, ShownSweepGroup(), fimSize and the
    // alarm settings; may set g_nResultStatus to RESULT_FAIL and clears the maxima in sweep
    // mode. A sweep number past the table is refused with a trace.
    void LoadCurrentSweep();

private:
    void LoadSweepMode(int f);
    void LoadFixedMode(int f);
    void FailTest(const float* row) const;

    std::unique_ptr<float[]> m_tables[4];
};
