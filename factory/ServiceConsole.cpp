// The test panel's service console: a command typed by hand goes to the analyzer exactly as
// typed (plus the line end every command gets), and every piece received afterwards is shown.
#include "common/CodePage.h"
#include "common/DeviceCommandQueue.h"
#include "common/InstrumentLinkState.h"
#include "factory/FactoryView.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {
constexpr char kOutsideCodePage[] = "命令含有分析仪代码页以外的字符“%1”，未发送。";
}  // namespace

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
    // A character the code page cannot carry would reach the analyzer as "?".
    const QString outside = FirstOutsideCodePage(m_consoleCmd);
    if (!outside.isEmpty()) {
        AfxMessageBox(Tr(kOutsideCodePage).arg(outside));
        return;
    }
    g_bShowRawReply = 1;
    PushRawCommand(ToCodePage(m_consoleCmd));
}
