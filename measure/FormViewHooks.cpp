// Steps of the view that other parts of the program carry out. Each one is called where the
// view's own sequence needs it; the part that owns the step replaces its body here.
#include "measure/CKesmarFormView.h"

// First creation: the internal-receiver marker or the connection to the external receiver.
void CKesmarFormView::SetUpReceiverOnce() {}

// The last view goes: the VISA sessions and, for the USB sensor, the sensor session close.
void CKesmarFormView::CloseReceiverSessions() {}

// Start-up with user modes enabled: the operator/administrator login, shown modally.
void CKesmarFormView::ShowLoginDialog() {}

// Start-up: the curve control's power-text timer (its timer 3, 10 ms).
void CKesmarFormView::StartCurvePowerTextTimer() {}

// Timer 8: the marker panel's refresh.
void CKesmarFormView::RefreshMarkers() {}
