/*
 * Runs the view's creation and destruction and guards its control and receive-loss lookups. Two
 * counters divide the work: g_nViewCount only rises between resets, so the one-time set-up is not
 * repeated for a later window, while g_nLiveViews rises and falls so that the last created view
 * closes the receivers.
 */
#include "measure/CKesmarFormView.h"

#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "measure/RunSteps.h"
#include "measure/StartPress.h"

int g_nViewCount = 0;
int g_nInitialUpdateCount = 0;

namespace {

// Views whose Create ran and that still exist: the receivers close with the last of them.
int g_nLiveViews = 0;

}  // namespace

void ResetFormViewCounters()
{
    // g_nLiveViews is left alone, because views may still exist.
    g_nViewCount = 0;
    g_nInitialUpdateCount = 0;
}

CKesmarFormView::CKesmarFormView(QWidget* parent)
    : QWidget(parent),
      m_graph(this),
      m_Band_sel(QStringLiteral("没有选择频带")),
      m_imText(QStringLiteral("IM3")),
      m_modeText(QStringLiteral("点频模式")),
      m_reflTransText(QStringLiteral("反射模式")),
      m_repeatText(QStringLiteral("单次")),
      m_timers([this](int id) { OnTimer(id); })
{
    m_MSComm.SetLastChancePort(true);
    StartPress::Forget();  // what an earlier window showed was pressed on there
    BuildControls();
}

CKesmarFormView::~CKesmarFormView()
{
    // Counting up here too means create, destroy, create gives 1, 2, 3, so the second Create skips
    // the set-up.
    ++g_nViewCount;
    // A view whose Create never ran was not counted, so it must not lower the count.
    if (m_created && --g_nLiveViews == 0)
        CloseReceiverSessions();
}

bool CKesmarFormView::Create()
{
    if (m_created)
        return true;
    m_created = true;
    ++g_nLiveViews;
    if (++g_nViewCount == 1) {
        SetSystemDrive();
        SetUpReceiverOnce();
    }
    return true;
}

QWidget* CKesmarFormView::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

float CKesmarFormView::RxLoss(int slot) const
{
    if (!IsRxLossSlot(slot)) {
        TraceOut("receive loss slot %d refused\n", slot);
        return 0.0f;
    }
    return m_rxLoss[slot];
}

bool CKesmarFormView::SetRxLoss(int slot, float lossDb)
{
    if (!IsRxLossSlot(slot)) {
        TraceOut("receive loss slot %d refused\n", slot);
        return false;
    }
    m_rxLoss[slot] = lossDb;
    return true;
}
