/*
 * Defines the state through which the dialog and its worker exchange inputs and results, with
 * locked access to the status text. Only the three status functions take the lock; the remaining
 * variables rely on the order of writes, results before marker.
 */
#include "mixcalc/CalcData.h"

std::mutex g_statusLock;
QString g_strStatus;

QString g_strOrder;
QString g_strBand;
QString g_strCarrierCount;
std::array<int32_t, kMaxCarriers> g_nCarrier{};
int32_t g_nTargetIm = 0;
int32_t g_nImFrom = 0;
int32_t g_nImTo = 0;
int32_t g_nBandLow = 0;
int32_t g_nBandHigh = 0;
bool g_bBusy = false;
int g_nResultCount = 0;
std::array<int32_t, kMaxResults> g_nImList{};
std::array<std::array<int32_t, kMaxTerms>, kMaxResults> g_nCombo{};
int g_nComboTotal = 0;
int g_nHistTotal = 0;
int g_nHistNext = 0;
// One element longer than the IM list, so that 10000 values fit at entries 1 to 10000.
std::array<int32_t, kMaxResults + 1> g_nHistIm{};
std::array<int32_t, kMaxResults + 1> g_nHistCount{};
int g_nTick = 0;

// Call it only while no worker runs: the arrays are cleared without a lock.
void ResetCalcData()
{
    SetStatus(QString());
    g_strOrder.clear();
    g_strBand.clear();
    g_strCarrierCount.clear();
    g_nCarrier.fill(0);
    g_nTargetIm = g_nImFrom = g_nImTo = g_nBandLow = g_nBandHigh = 0;
    g_bBusy = false;
    g_nResultCount = 0;
    g_nImList.fill(0);
    for (auto& row : g_nCombo)
        row.fill(0);
    g_nComboTotal = g_nHistTotal = g_nHistNext = 0;
    g_nHistIm.fill(0);
    g_nHistCount.fill(0);
    g_nTick = 0;
}

QString Status()
{
    std::lock_guard lock(g_statusLock);
    return g_strStatus;
}

void SetStatus(const QString& text)
{
    std::lock_guard lock(g_statusLock);
    g_strStatus = text;
}

bool StatusContains(const char* marker)
{
    std::lock_guard lock(g_statusLock);
    return g_strStatus.contains(QLatin1String(marker));
}
