// The curve store: loading the current sweep or fixed run, and the FAIL test on the loaded row.
#include "tests/results/CurveFixture.h"

#include "common/TraceOut.h"
#include "results/CurveStore.h"

#include <memory>
#include <string>

// Drives a curve store through the global measurement state: a test fills the global level
// buffers, sets limit, sweep number or shown group, and calls LoadCurrentSweep. In sweep mode the
// load writes the buffers into a row of the Store tables, copies the rows to be shown into the
// Data tables and tests those against the limit; without a sweep axis, the levels go to row 0 of
// DataUp. A FAIL is written to g_nResultStatus and stays there, so tests that load repeatedly
// reset it where they need a new verdict. Google Test builds a new fixture, and with it a new
// store, for each test.
class CurveStoreTest : public CurveFixture {
protected:
    std::unique_ptr<CurveStore> m_store = std::make_unique<CurveStore>();
};

// A table has 1000 rows of 2000 points. Reading a value outside gives 0.0, the same as a missing
// value, while asking for a row outside gives nullptr, which callers must check.
TEST_F(CurveStoreTest, TablesStartEmptyAndRowsOutsideAreRefused)
{
    for (CurveStore::Table t : {CurveStore::DataUp, CurveStore::DataDown, CurveStore::StoreUp,
                                CurveStore::StoreDown}) {
        EXPECT_EQ(m_store->Value(t, 0, 0), 0.0f);
        EXPECT_EQ(m_store->Value(t, 999, 1999), 0.0f);
        EXPECT_EQ(m_store->Row(t, 1000), nullptr);
        EXPECT_EQ(m_store->Row(t, -1), nullptr);
    }
    EXPECT_EQ(m_store->Value(CurveStore::DataUp, 0, 2000), 0.0f);
    EXPECT_EQ(m_store->Value(CurveStore::DataUp, 0, -1), 0.0f);
}

// The empty buffers are loaded once without a sweep axis and once with one, so both modes are
// covered.
TEST_F(CurveStoreTest, NoValueYetSetsNothing)
{
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    MakeSweepAxis(50);
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
}

TEST_F(CurveStoreTest, FixedModeFailTestOnSinglePrecisionValues)
{
    struct Case {
        float limit;
        bool dbc;
        float level;
        int status;
        const char* why;
    } const cases[] = {
        {-1.0f, false, -0.99f, RESULT_NONE, "0.01 above (0.0099999905 as floats)"},
        {-1.0f, false, -0.989f, RESULT_FAIL, "0.011 above"},
        {-90.0f, false, -89.99f, RESULT_FAIL, "the float of -89.99 lies 0.0100021 above"},
        {-90.0f, false, -89.991f, RESULT_NONE, "0.009 above"},
        {-140.0f, true, -96.9f, RESULT_FAIL, "dBc: limit -140 on reference 43"},
        {-140.0f, true, -97.0f, RESULT_NONE, "dBc: on the limit"},
        {-90.0f, false, 3.0f, RESULT_FAIL, "a level above 0 is tested like any other"},
        {-90.0f, false, 0.0f, RESULT_NONE, "0.0 is no value"},
    };
    for (const Case& c : cases) {
        // The load does not clear a FAIL, so without this reset one failing case would make the
        // following ones look failed.
        g_nResultStatus = RESULT_NONE;
        g_AlarmLimit = c.limit;
        g_DbcMode = c.dbc ? 1 : 0;
        // Clears the whole buffer first, so the level at place 17 is the one value that can cause
        // a FAIL.
        FillUp(0, 3999, 0.0f);
        StoreData[17] = c.level;
        m_store->LoadCurrentSweep();
        EXPECT_EQ(g_nResultStatus, c.status) << c.why;
        EXPECT_EQ(m_store->Value(CurveStore::DataUp, 0, 17), c.level) << c.why;
    }
}

TEST_F(CurveStoreTest, AlarmOffNeverFails)
{
    // A value of 1 switches the alarm off, whatever the name suggests. The level of -20 would fail
    // otherwise, as -80 does under the fixture's limit in other tests.
    g_bWarningOn = 1;
    FillUp(0, 100, -20.0f);
    m_store->LoadCurrentSweep();
    MakeSweepAxis(100);
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
}

TEST_F(CurveStoreTest, FailOnceSetStaysAndAChangedLimitAppliesToStoredValues)
{
    FillUp(0, 9, -95.0f);
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    // -95 lies 5 dB above the new limit, so the unchanged levels now fail.
    g_AlarmLimit = -100.0f;  // lowered during the run: the next load tests the stored values
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL);
    g_AlarmLimit = -60.0f;
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL);  // the control never clears it
}

// The sweep number selects the row: the first load fills row 0, the second row 1. Row 0 must keep
// its -120 although the buffers now hold -110.
TEST_F(CurveStoreTest, SweepModeStoresTheSweepAndCopiesAllRows)
{
    MakeSweepAxis(100);
    FillUp(0, 99, -120.0f);
    FillDown(0, 99, -121.0f);
    m_store->LoadCurrentSweep();
    finish_swp_tms = 1;
    FillUp(0, 99, -110.0f);
    FillDown(0, 99, -111.0f);
    g_fUpMax = -3.0f;
    g_fDownMax = -4.0f;
    m_store->LoadCurrentSweep();
    EXPECT_EQ(m_store->Value(CurveStore::StoreUp, 0, 5), -120.0f);
    EXPECT_EQ(m_store->Value(CurveStore::StoreDown, 1, 5), -111.0f);
    EXPECT_EQ(m_store->Value(CurveStore::DataUp, 0, 5), -120.0f);
    EXPECT_EQ(m_store->Value(CurveStore::DataDown, 1, 99), -111.0f);
    EXPECT_EQ(g_fUpMax, 0.0f);  // the drawing finds the maxima anew
    EXPECT_EQ(g_fDownMax, 0.0f);
}

// The up sweep and the rest of the down sweep lie below the limit, so the FAIL can come from the
// single down value at place 40 alone.
TEST_F(CurveStoreTest, TheDownSweepIsTestedToo)
{
    MakeSweepAxis(100);
    FillUp(0, 99, -120.0f);
    FillDown(0, 99, -120.0f);
    g_fStoreDataDown[40] = -80.0f;
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL);
}

TEST_F(CurveStoreTest, AShownGroupIsTheOnlyRowDrawnAndTested)
{
    MakeSweepAxis(100);
    FillUp(0, 99, -80.0f);  // sweep 1 lies above the limit
    m_store->LoadCurrentSweep();
    g_nResultStatus = RESULT_NONE;
    finish_swp_tms = 1;
    FillUp(0, 99, -120.0f);
    // Groups count from 1 and rows from 0. The failing sweep 1 stays in the store, but its row in
    // DataUp is emptied and not tested.
    g_nShowSweepGroup = 2;  // only sweep 2 (row 1)
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(m_store->Value(CurveStore::DataUp, 0, 5), 0.0f);
    EXPECT_EQ(m_store->Value(CurveStore::DataUp, 1, 5), -120.0f);
    g_nShowSweepGroup = 1;
    m_store->LoadCurrentSweep();
    // Showing group 1 again fails, because its levels are copied back from the store and tested
    // once more.
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL);
    EXPECT_EQ(m_store->Value(CurveStore::DataUp, 1, 5), 0.0f);
}

TEST_F(CurveStoreTest, AGroupNotMeasuredInThisRunShowsEmpty)
{
    // Row 14 still holds a sweep of an earlier run: the run start clears rows 0 to 9 only.
    MakeSweepAxis(100);
    std::fill_n(m_store->Row(CurveStore::StoreUp, 14), 2000, -70.0f);
    std::fill_n(m_store->Row(CurveStore::DataUp, 14), 2000, -70.0f);
    finish_swp_tms = 1;
    FillUp(0, 99, -120.0f);
    // Group 15 is row 14, beyond the last sweep of this run, row 1. Its -70 would fail if it were
    // tested.
    g_nShowSweepGroup = 15;
    m_store->LoadCurrentSweep();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(m_store->Value(CurveStore::DataUp, 14, 5), 0.0f);
    EXPECT_EQ(m_store->Value(CurveStore::StoreUp, 14, 5), -70.0f);  // the store is kept
}

TEST_F(CurveStoreTest, GroupsOutsideTheTableShowNothing)
{
    MakeSweepAxis(100);
    FillUp(0, 99, -80.0f);
    // Group 1001 would be row 1000, the first one past the table. The level of -80 would fail if
    // any row were still tested.
    for (int group : {1001, 5000, -2}) {
        g_nShowSweepGroup = group;
        m_store->LoadCurrentSweep();
        EXPECT_EQ(g_nResultStatus, RESULT_NONE) << group;
    }
}

TEST_F(CurveStoreTest, ASweepPastTheTableIsRefusedWithATrace)
{
    std::string traced;
    SetTraceSink([&](const std::string& text) { traced += text; });
    MakeSweepAxis(100);
    FillUp(0, 99, -80.0f);
    // The last row is 999, so 1000 is the first sweep number refused; -1 checks the other end.
    finish_swp_tms = 1000;
    m_store->LoadCurrentSweep();
    finish_swp_tms = -1;
    m_store->LoadCurrentSweep();
    // The sink refers to the local string, so it must be removed before that string goes out of
    // scope.
    SetTraceSink(nullptr);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_NE(traced.find("1000"), std::string::npos);
    // The refused sweep must not end up in the last row instead.
    EXPECT_EQ(m_store->Value(CurveStore::StoreUp, 999, 5), 0.0f);
}

TEST_F(CurveStoreTest, ClearRowsClearsAllFourTablesWithinBounds)
{
    MakeSweepAxis(100);
    FillUp(0, 99, -100.0f);
    FillDown(0, 99, -100.0f);
    m_store->LoadCurrentSweep();
    // Both ends lie outside the table and must be cut to rows 0 to 999 before anything is written.
    m_store->ClearRows(-5, 2000);
    for (CurveStore::Table t : {CurveStore::DataUp, CurveStore::DataDown, CurveStore::StoreUp,
                                CurveStore::StoreDown})
        EXPECT_EQ(m_store->Value(t, 0, 5), 0.0f);
}
