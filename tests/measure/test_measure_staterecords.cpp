// The measurement state records: their program-start values and the table clears.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/DisplaySettings.h"
#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"

TEST(StateRecords, ProgramStartValues)
{
    // Each value set here differs from its start value, as 1 against 5000 for g_nTwoToneTimeMs, so
    // a reset that skips one of them fails the checks below.
    g_nTwoToneTimeMs = 1;
    strpow1 = "x";
    g_nImBandHigh = 1;
    g_bRunEndPending = 0;
    g_strWorstValue = "-80.0";
    ResetMeasurementSetup();
    ResetRunSettings();
    ResetRunResults();
    EXPECT_EQ(strpow1, "00430");
    EXPECT_EQ(strpow2, "00430");
    EXPECT_EQ(g_nCarrierBandLow, 0);
    EXPECT_EQ(g_nCarrierBandHigh, 5000);
    EXPECT_EQ(g_nImBandLow, 0);
    EXPECT_EQ(g_nImBandHigh, 5000);
    EXPECT_FLOAT_EQ(step, 0.0f);
    EXPECT_EQ(g_nMeasMode, 0);
    EXPECT_EQ(g_nTwoToneTimeMs, 5000);
    EXPECT_EQ(tone2SetTimes, 100);
    EXPECT_EQ(g_nPlotWidth, 800);
    EXPECT_EQ(EndlessTimes, 10);
    EXPECT_EQ(EndlessInterval, 1);
    EXPECT_EQ(g_nSweepTimes, 1);
    EXPECT_TRUE(g_strWorstValue.isEmpty());
    EXPECT_EQ(g_bFirstRunOfSeries, 1);
    // This flag starts at 1 rather than 0, so the test sets it to 0 first.
    EXPECT_EQ(g_bRunEndPending, 1);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(g_nStartRefused, 0);
}

TEST(StateRecords, ResultStatusValues)
{
    // Written as plain numbers, so that inserting or reordering a status shows up here even when
    // the code using the names still builds.
    EXPECT_EQ(RESULT_NONE, 0);
    EXPECT_EQ(RESULT_FAIL, 1);
    EXPECT_EQ(RESULT_SYNTAX_ERROR, 2);
    EXPECT_EQ(RESULT_OUT_OF_RANGE, 3);
    EXPECT_EQ(RESULT_PLL_NOT_LOCKED, 4);
    EXPECT_EQ(RESULT_FAIL_FINAL, 101);
    EXPECT_EQ(RESULT_PASS, 1001);
}

TEST(StateRecords, ClearingASweepsTablesCoversTheDownHalves)
{
    // The down tables are the second halves of longer arrays: g_fStoreDataDown[1999] is
    // StoreData[kSweepPoints + 1999], so a clear over only kSweepPoints elements would leave the
    // -90 standing.
    g_fStoreDataDown[1999] = -90.0f;
    StoreData[0] = -91.0f;
    g_nSweepStdPointDown[1999] = 12;
    fimSWeepStdPoint[0] = 3;
    fimStd[1999] = 900.0f;
    ClearSweepTables();
    EXPECT_FLOAT_EQ(g_fStoreDataDown[1999], 0.0f);
    EXPECT_FLOAT_EQ(StoreData[0], 0.0f);
    // The point tables clear to -1, where the float tables clear to 0.
    EXPECT_EQ(g_nSweepStdPointDown[1999], -1);
    EXPECT_EQ(fimSWeepStdPoint[0], -1);
    EXPECT_FLOAT_EQ(fimStd[1999], 0.0f);
    EXPECT_EQ(g_fStoreDataDown, StoreData + kSweepPoints);
    EXPECT_EQ(g_nSweepStdPointDown, fimSWeepStdPoint + kSweepPoints);
}

TEST(StateRecords, InterBandOrder)
{
    ResetInterBandSetup();
    EXPECT_EQ(g_bInterBand, 0);
    EXPECT_EQ(InterBandImOrder(), 3);  // IM3 until the dialog stores a choice
    // The flags are raised without lowering the earlier ones, so the steps also show the
    // precedence: the lowest order set wins, as 3 does while g_bInterIm4 is still 1.
    g_bInterIm3 = 0;
    EXPECT_EQ(InterBandImOrder(), 5);  // none of the flags: IM5
    g_bInterIm4 = 1;
    EXPECT_EQ(InterBandImOrder(), 4);
    g_bInterIm3 = 1;
    EXPECT_EQ(InterBandImOrder(), 3);
    g_bInterIm2 = 1;
    EXPECT_EQ(InterBandImOrder(), 2);
    g_strInterBandRx = "DCS 1800";
    g_bInterIm5 = 1;
    ResetInterBandSetup();
    EXPECT_EQ(InterBandImOrder(), 3);
    // The order alone can't show a leftover flag for IM4 or IM5, since IM3 outranks both; hence
    // the flags are summed too.
    EXPECT_EQ(g_bInterIm2 + g_bInterIm4 + g_bInterIm5, 0);
    EXPECT_TRUE(g_strInterBandRx.isEmpty());
}

TEST(StateRecords, ClearingTheRunsProgress)
{
    g_nRunFileNo = 5;
    FinishedEndlessTimes = 3;
    finish_swp_tms = 2;
    g_fUpMax = -100.0f;
    g_fDownMax = -101.0f;
    g_nUpMaxPos = 7;
    g_nDownMaxPos = 8;
    g_nFixedTickMs = 30;
    g_bShowingFile = 1;
    g_strWorstValue = QStringLiteral("-100.0");
    // Lowered because ResetRunResults() gives it 1: had the clear gone through that reset, the
    // last check would read 1.
    g_bFirstRunOfSeries = 0;
    ClearRunProgress();
    EXPECT_EQ(g_nRunFileNo, 0);
    EXPECT_EQ(FinishedEndlessTimes, 0);
    EXPECT_EQ(finish_swp_tms, 0);
    EXPECT_FLOAT_EQ(g_fUpMax, 0.0f);
    EXPECT_FLOAT_EQ(g_fDownMax, 0.0f);
    EXPECT_EQ(g_nUpMaxPos, 0);
    EXPECT_EQ(g_nDownMaxPos, 0);
    EXPECT_EQ(g_nFixedTickMs, 0);
    EXPECT_EQ(g_bShowingFile, 0);
    EXPECT_TRUE(g_strWorstValue.isEmpty());
    EXPECT_EQ(g_bFirstRunOfSeries, 0);  // the run start's own business
}
