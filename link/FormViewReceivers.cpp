// The view's part of the external receivers: the one-time choice at its first creation and
// the closing when the last view goes; the exchanges themselves live in ExternalReceivers.h.
#include "common/Edition.h"
#include "common/ExternalReceiver.h"
#include "common/SettingFiles.h"
#include "link/ExternalReceivers.h"
#include "measure/CKesmarFormView.h"

// The internal-receiver marker keeps the analyzer's own receiver; without it the external
// receiver is connected now. The receiver port itself is not switched to external here:
// that is the operator's receiver command.
void CKesmarFormView::SetUpReceiverOnce()
{
    if (!ExternalReceiverBuilt() || ReadExistingSettingFile(QString::fromLatin1(kInternalReceiverMarker), 1)) {
        g_nReceiverPort = RXPORT_INTERNAL;
        return;
    }
    VisaConnect();
}

void CKesmarFormView::CloseReceiverSessions() { CloseExternalReceiver(); }

void CKesmarFormView::VisaConnect() { ConnectExternalReceiver(); }

void CKesmarFormView::AnalyzerSetup() { RunAnalyzerSetup(); }
