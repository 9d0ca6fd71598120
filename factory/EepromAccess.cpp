// The test panel's "EEPROM Write" group: one byte of the analyzer's memory read or written by
// hand. The page and address travel as raw bytes; the reply's eighth byte is the stored value,
// which the link's reply timer puts into the value field.
#include "common/DeviceCommandQueue.h"
#include "common/InstrumentLinkState.h"
#include "factory/FactoryView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"

namespace {

constexpr unsigned kMaxPage = 127;

void QueueMemoryAccess(CKesmarFormView& view, const QByteArray& command)
{
    g_bShowRawReply = 1;
    view.m_consoleReply.clear();
    PushCommand(Protocol::kWaitBinary);
    PushCommand(Protocol::kWait);
    // Queued as it stands: the value byte is the one entered now, and the page byte is
    // never translated to the start-up tables' page.
    PushRawCommand(command, Protocol::Step::kEepromByte);
}

}  // namespace

void CKesmarFormView::OnEepromWrite()
{
    if (FactoryView::RefusedWhileBusy(*this) || !UpdateData(true) || m_eepromPage > kMaxPage)
        return;
    QByteArray command = Protocol::MemoryWriteCommand(m_eepromPage, m_eepromAddr);
    command += static_cast<char>(m_eepromValue);
    QueueMemoryAccess(*this, command);
}

void CKesmarFormView::OnEepromRead()
{
    if (FactoryView::RefusedWhileBusy(*this) || !UpdateData(true) || m_eepromPage > kMaxPage)
        return;
    m_eepromValue = 0;
    UpdateData(false);
    QueueMemoryAccess(*this, Protocol::MemoryReadCommand(m_eepromPage, m_eepromAddr));
}
