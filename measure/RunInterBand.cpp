// The inter-band run start: the two tones lie in AMPS, EGSM or DCS, and the IM product that is
// measured falls into the receive band of another system. It follows the ordinary start and
// shares its steps; it differs in the band check, the order and its coefficients, the receive
// band's fixed grid as the sweep's axis, and the tone powers of a series' first run.
#include <QString>

#include "common/BandTable.h"
#include "common/FrameSeam.h"
#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "common/TraceOut.h"
#include "measure/AxisRecords.h"
#include "measure/BandPlan.h"
#include "measure/CKesmarFormView.h"
#include "measure/InterBandOrders.h"
#include "measure/RunPlan.h"
#include "measure/RunStartSteps.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr char kToneOutsideBand[] = "固定 f1 不在频带范围内，请在“频带间互调测试”中重新设置频率";
constexpr char kUnknownRxBand[] = "频带间互调测试的接收频带无效，请在“频带间互调测试”中重新选择";
constexpr int kReportImLine = 13;

bool InterBandBand(int band) { return band == BAND_AMPS || band == BAND_EGSM || band == BAND_DCS; }

bool ToneOneInCarrierBand(int band)
{
    const BandSetupRow* row = FindBandSetup(band);
    return row && !(fix_f1 < static_cast<float>(row->carrier.low)) &&
           !(fix_f1 > static_cast<float>(row->carrier.high));
}

enum class DialogOutcome { StartAgain, Refused };

// Tone 1 outside the band: the inter-band dialog, where the operator enters tones in the band
// or turns the inter-band test off. OK, or the test turned off, starts again from the button's
// first step; Cancel refuses. A start that the button did not make (a series' next run, the
// start that waited for the queue or for a connection) opens no dialog from its timer.
DialogOutcome AskForTones(CKesmarFormView& view)
{
    if (!InterBandDialogMayOpen(view)) {
        RefuseStart(kToneOutsideBand);
        return DialogOutcome::Refused;
    }
    const int result = RunInterBandDialog();
    if (result != IDOK && result != IDCANCEL && g_bInterBand) {
        TraceOut("inter-band dialog could not be shown (%d)\n", result);
        RefuseStart(kToneOutsideBand);
        return DialogOutcome::Refused;
    }
    view.UpdateData(false);
    if (result == IDOK || !g_bInterBand) {
        StartAgainAfterDialog();
        return DialogOutcome::StartAgain;
    }
    g_nStartRefused = 1;
    return DialogOutcome::Refused;
}

// The receive band's grid with the sweep's points on it; false (refused) when the grid
// cannot be built from the step.
bool BuildGrid(const InterBandOrder& order, InterBandParts& parts)
{
    const std::optional<InterBandGridRow> row = FindInterBandGrid(order.order, g_strInterBandRx);
    if (!row) {
        RefuseStart(kUnknownRxBand);
        return false;
    }
    if (const char* refusal = InterBandStepRefusal(order.order, g_strInterBandRx, step)) {
        RefuseStart(refusal);
        return false;
    }
    parts.grid = PlaceSweepOnGrid(SweepPlanOfRecords(order.m, order.n, g_nRunBand), InterBandGrid(*row, step));
    return true;
}

}  // namespace

void CKesmarFormView::StartMeasInterBand()
{
    const FrameChoice* frame = BeginRunStart(*this);
    if (!frame)
        return;
    g_nRunBand = frame->m_bandIndex;
    const RunBand* band = InterBandBand(g_nRunBand) ? FindRunBand(g_nRunBand) : nullptr;
    if (!band) {
        g_fRunRxLoss = 0.0f;
        RefuseStart(kChooseBandText);
        return;
    }
    if (!ToneOneInCarrierBand(g_nRunBand)) {
        AskForTones(*this);
        return;
    }
    if (!IsInterBandRxBand(g_strInterBandRx)) {
        RefuseStart(kUnknownRxBand);
        return;
    }
    // The order is the one the inter-band set-up holds, whatever a file shown since made of the
    // frame's order and the view's IM text: the run's files and report record it.
    const InterBandOrder order = InterBandOrderOfFlags();
    if (FrameSeam* seam = Frame())
        seam->Choice().m_imType = IMTYPE_INTERBAND;
    m_imText = InterBandImText(order);
    if (g_fInterBandStep > 0.0f)
        step = g_fInterBandStep;
    TakeBandReport(*this, *band);
    AppendModelToReport();
    if (!ReadRunTonePowers(*this, BandFileWord(g_nRunBand)))
        return;
    g_strReport[kReportImLine] = m_imText;
    g_nImCoefF1 = order.m;
    g_nImCoefF2 = order.n;
    if (g_nMeasMode != MEAS_FIXED && g_nMeasMode != MEAS_SWEEP) {
        RefuseStart(kChooseModeText);
        return;
    }
    InterBandParts parts;
    const bool sweep = g_nMeasMode == MEAS_SWEEP;
    if (FirstRun() && !(sweep && OwnSweep())) {
        parts.firstRunPowers = ViewTonePowerCommands(*this);
        if (!parts.firstRunPowers) {
            g_nStartRefused = 1;  // the tone's message was shown
            return;
        }
    }
    if (sweep && !BuildGrid(order, parts))
        return;
    StartInterBandModePart(*this, parts);
}
