// The two calculate buttons, the run timers and the histogram pass.
#include <QComboBox>

#include <algorithm>
#include <span>

#include "common/NumberFormat.h"
#include "common/SettingFiles.h"
#include "mixcalc/CMixCalcDlg.h"
#include "mixcalc/CalcData.h"
#include "mixcalc/FieldExchange.h"
#include "mixcalc/ImOrders.h"
#include "mixcalc/RunChecks.h"
#include "mixcalc/RunTexts.h"
#include "platform/TimerHub.h"
#include "platform/Translate.h"

namespace {

constexpr const char* kBusyText = "\r\n等待...";
constexpr const char* kLimitText = "没有足够的资源，无法执行运算。";
constexpr int kFirstTick = 1;
constexpr int kTicksPerWaitPhase = 10;

int RunCount() { return LeadingInt(g_strCarrierCount.toLatin1()); }

int RunTerms()
{
    const ImOrderRow* order = FindImOrder(g_strOrder);
    return order ? order->terms : 0;
}

}  // namespace

void CMixCalcDlg::OnCalcImOfCarriers() { StartRun(RunKind::ImList); }

void CMixCalcDlg::OnCalcCarriersFromIm() { StartRun(RunKind::Combos); }

// Takes over the fields and converts and checks them; false (after its message) when the run
// must not start.
bool CMixCalcDlg::TakeRunInputs(RunKind kind)
{
    if (g_bBusy) {
        MixCalcMessage(this, QString::fromUtf8(kBusyText));
        return false;
    }
    SetStatus(QString());
    g_nResultCount = 0;
    // A field that fails the take-over has shown its notice; the run does not start on the
    // values that happen to be left in the members.
    if (!UpdateData(true))
        return false;
    g_strCarrierCount = ComboText(IDC_CARRIER_COUNT);
    g_strBand = ComboText(IDC_BAND);
    g_strOrder = ComboText(IDC_ORDER);
    for (int k = 0; k < kMaxCarriers; ++k)
        g_nCarrier[k] = CarrierTenths(m_fCarrier[k]);
    const bool imList = kind == RunKind::ImList;
    if (imList) {
        g_nImFrom = RangeTenths(m_fImFrom);
        g_nImTo = RangeTenths(m_fImTo);
    } else {
        g_nTargetIm = CarrierTenths(m_fTargetIm);
    }
    // The status text carries the check messages here. It must be empty again before a worker
    // starts, because the run ticks search the same text for markers.
    SetStatus(RunCheckMessages({RunCount(), g_nCarrier, FindImOrder(g_strOrder) != nullptr, imList,
                                g_nImFrom, g_nImTo, g_nBandLow, g_nBandHigh}));
    const QString status = Status();
    if (status.isEmpty())
        return true;
    MixCalcMessage(this, status);
    SetStatus(QString());
    return false;
}

// Only prepares the run: the worker starts on the first tick, which RunTick recognises by g_nTick
// going from 0 to 1. The counter must therefore be 0 on entry, and the paths that end a run or the
// pass leave it so.
void CMixCalcDlg::StartRun(RunKind kind)
{
    if (!TakeRunInputs(kind))
        return;
    const QString waiting = Tr(kWaitText);
    if (kind == RunKind::ImList) {
        m_runImFrom = m_fImFrom;
        m_runImTo = m_fImTo;
        m_strImList = waiting;
    } else {
        m_strCombos = waiting;
    }
    UpdateData(false);
    const int run = kind == RunKind::ImList ? ForwardRunTimer : ReverseRunTimer;
    m_timers->KillTimer(run == ForwardRunTimer ? ReverseRunTimer : ForwardRunTimer);
    m_timers->KillTimer(HistogramRunTimer);
    g_bBusy = true;
    m_timers->SetTimer(run, kRunTickMs);
}

void CMixCalcDlg::OnTimer(int id)
{
    if (id < ForwardRunTimer || id > HistogramDrawTimer)
        return;
    // Each timer has its own flag, so a tick that arrives while a handler of the same timer is
    // still active is dropped without holding up the other timers.
    ReentryGuard guard(m_inTimer[id]);
    if (!guard)
        return;
    if (id == ForwardRunTimer || id == ReverseRunTimer)
        RunTick(id);
    else if (id == HistogramRunTimer)
        HistogramRunTick();
    else
        HistogramDrawTick();
}

// Tick 1 starts the worker, and each tick, that one included, polls the status for a marker.
// Without one the tick just returns, after renewing the waiting text on every tenth tick, about
// every 500 ms.
void CMixCalcDlg::RunTick(int id)
{
    ++g_nTick;
    if (g_nTick == kFirstTick)
        m_worker.Start(id == ForwardRunTimer ? ImOfCarriersProc : CarriersFromImProc);
    if (StatusContains(kLimitMarker)) {
        EndRunAtLimit(id);
        return;
    }
    if (!StatusContains(kEndMarker)) {
        if (g_nTick % kTicksPerWaitPhase == 0) {
            (id == ForwardRunTimer ? m_strImList : m_strCombos) = WaitingText(g_nTick, &Tr);
            UpdateData(false);
        }
        return;
    }
    // The marker is written from inside the procedure, so the thread may still be returning; its
    // end is awaited before the results are read.
    m_worker.Wait();
    if (id == ForwardRunTimer)
        EndImListRun();
    else
        EndComboRun();
}

void CMixCalcDlg::EndImListRun()
{
    m_strImList = ImListText(std::span<const int32_t>(g_nImList).first(g_nResultCount), &Tr);
    SetStatus(QString());
    g_bBusy = false;
    m_timers->KillTimer(ForwardRunTimer);
    // The count moves to g_nHistTotal because the workers of the pass overwrite g_nResultCount.
    // g_nImList must stay as it is, since the pass takes its targets from it. The finished list
    // text appears with the UpdateData(false) in StartHistogramPass.
    g_nHistTotal = g_nResultCount;
    g_nResultCount = 0;
    StartHistogramPass();
}

void CMixCalcDlg::EndComboRun()
{
    m_strCombos = CombosText(std::span<const ComboRow>(g_nCombo).first(g_nResultCount), RunTerms(),
                             std::span<const int32_t>(g_nCarrier).first(std::clamp(RunCount(), 0, kMaxCarriers)), &Tr);
    SetStatus(QString());
    m_timers->KillTimer(ReverseRunTimer);
    g_nTick = 0;
    g_bBusy = false;
    UpdateData(false);
}

// The pass searches every listed value with the carriers, order and count of the run that
// listed them (g_nCarrier is left as the run took it over).
void CMixCalcDlg::StartHistogramPass()
{
    m_strCombos = Tr(kWaitText);
    // With an empty list the total is 0 and the next number 1, so the first tick ends the pass
    // without starting a worker.
    if (g_nHistTotal > 0)
        g_nTargetIm = g_nImList[0];
    g_bBusy = true;
    g_nHistNext = 1;
    SetStatus(QString());
    m_timers->KillTimer(HistogramDrawTimer);
    m_histLines.clear();
    update();
    g_nTick = 0;
    m_strHistFrom = QString::fromStdString(CFormat("%.1f", static_cast<double>(m_runImFrom)));
    m_strHistTo = QString::fromStdString(CFormat("%.1f", static_cast<double>(m_runImTo)));
    m_histFrom = CarrierTenths(m_runImFrom);
    m_histTo = CarrierTenths(m_runImTo);
    UpdateData(false);
    m_timers->SetTimer(HistogramRunTimer, kRunTickMs);
}

// Completes at most one listed value per tick, so 200 values need at least 200 ticks, about 10 s.
// Entry i belongs to g_nImList[i - 1]: with 3 values, entry 1 holds g_nImList[0], and after entry
// 3 the next number, 4, ends the pass.
void CMixCalcDlg::HistogramRunTick()
{
    if (g_nHistNext > g_nHistTotal) {
        g_nTick = 0;
        g_bBusy = false;
        m_strCombos.clear();
        UpdateData(false);
        m_timers->KillTimer(HistogramRunTimer);
        return;
    }
    ++g_nTick;
    if (g_nTick == kFirstTick) {
        m_timers->SetTimer(HistogramDrawTimer, kRunTickMs);
        m_worker.Start(CarriersFromImProc);
    }
    if (StatusContains(kLimitMarker)) {
        EndRunAtLimit(HistogramRunTimer);
        return;
    }
    if (!StatusContains(kEndMarker))
        return;
    m_worker.Wait();
    const int i = g_nHistNext;
    // Count and target are saved before the next target replaces g_nTargetIm, which may change
    // only now that no worker reads it.
    g_nHistCount[i] = g_nComboTotal;
    g_nHistIm[i] = g_nTargetIm;
    if (i < g_nHistTotal)
        g_nTargetIm = g_nImList[i];
    ++g_nHistNext;
    g_nResultCount = 0;
    g_nTick = 0;
    // A leftover end marker would pass for the next worker's, and the tick that starts that worker
    // would block in Wait() for the whole search.
    SetStatus(QString());
}

// Idles while values remain, then rebuilds the lines and repaints on each tick until its timer is
// killed. The spans skip entry 0, since the pass fills 1 to g_nHistTotal.
void CMixCalcDlg::HistogramDrawTick()
{
    if (g_nHistNext <= g_nHistTotal)
        return;
    const auto entries = static_cast<size_t>(g_nHistTotal);
    m_histLines = ::HistogramLines(m_histFrom, m_histTo, std::span<const int32_t>(g_nHistIm).subspan(1, entries),
                                 std::span<const int32_t>(g_nHistCount).subspan(1, entries));
    update();
}

// A worker stopped at its result limit: the run (or the pass) ends, and the dialog is idle.
void CMixCalcDlg::EndRunAtLimit(int id)
{
    m_worker.Wait();
    m_timers->KillTimer(id);
    if (id == HistogramRunTimer)
        m_timers->KillTimer(HistogramDrawTimer);
    SetStatus(QString());
    g_bBusy = false;
    g_nTick = 0;
    g_nResultCount = 0;
    (id == ForwardRunTimer ? m_strImList : m_strCombos).clear();
    UpdateData(false);
    MixCalcMessage(this, QString::fromUtf8(kLimitText));
}

// Closing the dialog ends a running calculation: the timers stop and the worker is waited for.
void CMixCalcDlg::StopAll()
{
    // The timers go first so that no tick can start another worker after the wait. Nothing cancels
    // a search, so Wait() lasts until it ends; clearing the status afterwards removes the marker
    // it wrote.
    for (int id : {ForwardRunTimer, ReverseRunTimer, HistogramRunTimer, HistogramDrawTimer})
        m_timers->KillTimer(id);
    m_worker.Wait();
    SetStatus(QString());
    g_bBusy = false;
    g_nTick = 0;
}
