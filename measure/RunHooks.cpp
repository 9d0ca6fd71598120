// Steps of other parts that a run calls. Each body stands in until the part that owns the
// step brings it, and then goes from this file.
#include "common/RunResults.h"
#include "common/TraceOut.h"
#include "measure/CKesmarFormView.h"

// The inter-band run start, which comes with the inter-band dialog. Until it exists an inter-band choice cannot
// start a run; the start counts as refused, as every refused start does.
void CKesmarFormView::StartMeasInterBand()
{
    TraceOut("inter-band run start not available\n");
    g_nStartRefused = 1;
}

// The calibration read-back's next power level (factory tools). Until they exist no
// read-back runs, so the sweep pass end never gets here.
void CKesmarFormView::CalReadBackNextLevel() {}
