#pragma once
#include <QThread>

#include <atomic>
#include <memory>

// The two worker procedures of the calculator. Each reads its inputs from the calculation data
// (CalcData.h), writes its results and counts there and last the status marker: kEndMarker
// and 0 after a normal end, kLimitMarker and 1 when it stopped at the result limit (the values
// or rows found so far stay with their count). An unknown order computes nothing.
int ImOfCarriersProc();    // the IM list of g_nImFrom .. g_nImTo into g_nImList
int CarriersFromImProc();  // the combinations of g_nTargetIm into g_nCombo and g_nComboTotal

// Runs one worker procedure on a thread of the lowest priority; one at a time.
class CalcWorkerThread {
public:
    CalcWorkerThread() = default;
    ~CalcWorkerThread();
    CalcWorkerThread(const CalcWorkerThread&) = delete;
    CalcWorkerThread& operator=(const CalcWorkerThread&) = delete;

    // Waits for a previous worker to end, then starts `proc`.
    void Start(int (*proc)());
    bool Running() const;
    // Blocks until the worker has returned (at once when none runs).
    void Wait();
    // The last worker's return value; -1 while it runs or before the first.
    int Result() const { return m_result.load(); }

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<int> m_result{-1};
};
