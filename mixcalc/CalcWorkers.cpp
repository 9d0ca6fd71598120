/*
 * Runs the two searches away from the dialog's thread. A procedure takes its inputs from the
 * shared data, copies its results and count back and calls Finish last, because the dialog reads
 * the results once it sees the marker. CalcWorkerThread owns the thread and lets one procedure run
 * at a time.
 */
#include "mixcalc/CalcWorkers.h"

#include <algorithm>
#include <mutex>
#include <span>

#include "common/SettingFiles.h"
#include "mixcalc/CalcData.h"
#include "mixcalc/CarrierCombos.h"
#include "mixcalc/CombinationTables.h"
#include "mixcalc/ImOrders.h"
#include "mixcalc/ImProducts.h"

namespace {

std::span<const int32_t> RunCarriers()
{
    const int count = std::clamp(LeadingInt(g_strCarrierCount.toLatin1()), 0, kMaxCarriers);
    return std::span<const int32_t>(g_nCarrier).first(static_cast<size_t>(count));
}

// The histogram pass searches every listed IM frequency with the same carriers and order, so
// the tables of the last carrier set are kept for the next worker.
std::shared_ptr<const CombinationTables> TablesFor(int terms, std::span<const int32_t> carriers)
{
    static std::mutex lock;
    static std::shared_ptr<const CombinationTables> last;
    std::lock_guard guard(lock);
    // Rebuilt only when the order or the carriers differ. The returned pointer keeps the tables
    // alive for the caller even after `last` is replaced.
    if (!last || !last->BuiltFor(terms, carriers))
        last = std::make_shared<const CombinationTables>(terms, carriers);
    return last;
}

int Finish(bool limitReached)
{
    SetStatus(QLatin1String(limitReached ? kLimitMarker : kEndMarker));
    return limitReached ? 1 : 0;
}

}  // namespace

int ImOfCarriersProc()
{
    const ImOrderRow* order = FindImOrder(g_strOrder);
    const std::span<const int32_t> carriers = RunCarriers();
    ImListResult list;
    // Order 7 goes through the kept tables, which the histogram pass that follows then finds
    // ready; lower orders are computed straight from the carriers.
    if (order && order->terms == kMaxTerms)
        list = ImProductList(*TablesFor(order->terms, carriers), g_nImFrom, g_nImTo);
    else if (order)
        list = ImProductList(order->terms, carriers, g_nImFrom, g_nImTo);
    std::copy(list.values.begin(), list.values.end(), g_nImList.begin());
    g_nResultCount = static_cast<int>(list.values.size());
    return Finish(list.limitReached);
}

int CarriersFromImProc()
{
    const ImOrderRow* order = FindImOrder(g_strOrder);
    ComboResult found;
    if (order)
        found = FindCombinations(*TablesFor(order->terms, RunCarriers()), g_nTargetIm);
    std::copy(found.rows.begin(), found.rows.end(), g_nCombo.begin());
    g_nResultCount = static_cast<int>(found.rows.size());
    // After a stop at the limit the total keeps its earlier value, as the row count would be
    // incomplete.
    if (!found.limitReached)
        g_nComboTotal = g_nResultCount;
    return Finish(found.limitReached);
}

CalcWorkerThread::~CalcWorkerThread() { Wait(); }

void CalcWorkerThread::Start(int (*proc)())
{
    // The old QThread object is replaced below, and destroying one that still runs would abort the
    // program.
    Wait();
    m_result = -1;
    m_thread.reset(QThread::create([this, proc] { m_result = proc(); }));
    m_thread->start(QThread::LowestPriority);
}

bool CalcWorkerThread::Running() const { return m_thread && !m_thread->isFinished(); }

void CalcWorkerThread::Wait()
{
    if (m_thread)
        m_thread->wait();
}
