// Steps of other parts that a run calls. Each body stands in until the part that owns the
// step brings it, and then goes from this file.
#include "measure/CKesmarFormView.h"

// The calibration read-back's next power level (factory tools). Until they exist no
// read-back runs, so the sweep pass end never gets here.
void CKesmarFormView::CalReadBackNextLevel() {}
