// The test panel's service console: a command typed by hand goes to the analyzer exactly as
// typed (plus the line end every command gets), and every piece received afterwards is shown.
#include "common/CodePage.h"
#include "common/DeviceCommandQueue.h"
#include "common/InstrumentLinkState.h"
#include "factory/FactoryView.h"
#include "measure/CKesmarFormView.h"

void CKesmarFormView::OnConsoleSend()
{
    // Only the console on the shown test panel sends: an Enter elsewhere must not repeat a
    // command left standing in the edit.
    if (!FactoryView::TestPanelShown(*this))
        return;
    UpdateData(true);
    m_consoleReply.clear();
    if (m_consoleCmd.isEmpty() || FactoryView::RefusedWhileBusy(*this))
        return;
    g_bShowRawReply = 1;
    PushRawCommand(ToCodePage(m_consoleCmd));
}
