/*
 * Runs the two calculation procedures, first directly and then on the worker thread. They take no
 * arguments: inputs, results and status text live in shared globals, so a test sets the inputs,
 * calls a procedure and reads the globals back. The return value tells a complete search (0) from
 * one stopped at the result limit (1), and the status text carries the matching marker. Because
 * the state is shared, two runs must not overlap, which the thread test relies on Start to ensure.
 */
#include <gtest/gtest.h>

#include <QThread>

#include <atomic>

#include "mixcalc/CalcData.h"
#include "mixcalc/CalcWorkers.h"

namespace {

// Resets the globals on both sides of a test, so nothing leaks in from an earlier test or out to a
// later one.
class CalcWorkers : public testing::Test {
protected:
    void SetUp() override { ResetCalcData(); }
    void TearDown() override { ResetCalcData(); }

    // Order and count are passed as the text of a selection, not as numbers. Carriers beyond the
    // given list keep their present values.
    static void Inputs(const char* order, const char* count, std::initializer_list<int32_t> carriers)
    {
        g_strOrder = QString::fromLatin1(order);
        g_strCarrierCount = QString::fromLatin1(count);
        std::copy(carriers.begin(), carriers.end(), g_nCarrier.begin());
    }
};

// Third order with two carriers gives 2·930 - 950 = 910 and 2·950 - 930 = 970, stored in ascending
// tenths.
TEST_F(CalcWorkers, ImListEndsWithItsValuesCountAndMarker)
{
    Inputs("IM 3", "2", {9300, 9500});
    g_nImFrom = 9000;
    g_nImTo = 10000;
    EXPECT_EQ(ImOfCarriersProc(), 0);
    EXPECT_EQ(g_nResultCount, 2);
    EXPECT_EQ(g_nImList[0], 9100);
    EXPECT_EQ(g_nImList[1], 9700);
    EXPECT_EQ(Status(), QStringLiteral("!!!"));
}

TEST_F(CalcWorkers, OnlyTheFirstNCarriersTakePart)
{
    Inputs("IM 7", "2", {9300, 9500, 9400});
    g_nImFrom = 8800;
    g_nImTo = 9150;
    EXPECT_EQ(ImOfCarriersProc(), 0);
    EXPECT_EQ(g_nResultCount, 0);  // 930 and 950 give 870 and 1010 only
    // Only the count changes; the third carrier, 940, was already stored. The values now step by
    // 10 MHz, so 880, 890, 900 and 910 fall within 880 to 915.
    g_strCarrierCount = QStringLiteral("3");
    EXPECT_EQ(ImOfCarriersProc(), 0);
    ASSERT_EQ(g_nResultCount, 4);
    EXPECT_EQ(g_nImList[0], 8800);
    EXPECT_EQ(g_nImList[3], 9100);
}

TEST_F(CalcWorkers, CombinationSearchSavesItsTotal)
{
    Inputs("IM 3", "2", {9300, 9500});
    g_nTargetIm = 9100;
    // A stale total, to show that the search overwrites it. The miss at 9101 below must likewise
    // set it to 0.
    g_nComboTotal = 99;
    EXPECT_EQ(CarriersFromImProc(), 0);
    EXPECT_EQ(g_nResultCount, 1);
    EXPECT_EQ(g_nComboTotal, 1);
    EXPECT_EQ(g_nCombo[0], (std::array<int32_t, 7>{0, 0, -1, 0, 0, 0, 0}));
    EXPECT_EQ(Status(), QStringLiteral("!!!"));
    g_nTargetIm = 9101;
    EXPECT_EQ(CarriersFromImProc(), 0);
    EXPECT_EQ(g_nComboTotal, 0);
}

TEST_F(CalcWorkers, UnknownOrderEndsNormallyWithNothing)
{
    Inputs("IM 9", "2", {9300, 9500});
    g_nImTo = 100000;
    EXPECT_EQ(ImOfCarriersProc(), 0);
    EXPECT_EQ(g_nResultCount, 0);
    EXPECT_EQ(CarriersFromImProc(), 0);
    EXPECT_EQ(g_nResultCount, 0);
    EXPECT_TRUE(StatusContains(kEndMarker));
}

// Fifteen neighbouring carriers at seventh order reach 9257 in more than 10000 ways, so the search
// stops there. The 10000 rows found remain counted, but the older total of 5 stays.
TEST_F(CalcWorkers, LimitLeavesTheLimitMarkerAndNoEndMarker)
{
    Inputs("IM 7", "15", {});
    for (int k = 0; k < 15; ++k)
        g_nCarrier[k] = 9250 + k;
    g_nTargetIm = 9257;
    g_nComboTotal = 5;
    EXPECT_EQ(CarriersFromImProc(), 1);
    EXPECT_EQ(g_nResultCount, 10000);
    EXPECT_EQ(g_nComboTotal, 5);  // only a complete search saves its total
    EXPECT_FALSE(StatusContains(kEndMarker));
    EXPECT_TRUE(StatusContains(kLimitMarker));
}

// Atomic because the worker thread writes it and the test thread reads it. -1 is no QThread
// priority, so it shows whether the procedure ran.
std::atomic<int> g_seenPriority{-1};

// Returns 7 to be distinct from both the initial result of -1 and a normal end of 0.
int RecordPriority()
{
    g_seenPriority = QThread::currentThread()->priority();
    return 7;
}

TEST_F(CalcWorkers, ThreadRunsAtTheLowestPriorityOneAtATime)
{
    CalcWorkerThread worker;
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(worker.Result(), -1);
    worker.Start(RecordPriority);
    // Wait must come before the results are read, since Start returns while the procedure may
    // still be running.
    worker.Wait();
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(worker.Result(), 7);
    EXPECT_EQ(g_seenPriority.load(), QThread::LowestPriority);
    Inputs("IM 3", "2", {9300, 9500});
    g_nTargetIm = 9100;
    worker.Start(CarriersFromImProc);
    worker.Start(CarriersFromImProc);  // waits for the first
    worker.Wait();
    EXPECT_EQ(worker.Result(), 0);
    EXPECT_EQ(g_nComboTotal, 1);
}

}  // namespace
