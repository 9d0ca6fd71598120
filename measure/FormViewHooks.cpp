// Steps of the view that other parts of the program carry out. Each one is called where the
// view's own sequence needs it; the part that owns the step replaces its body here.
#include "measure/CKesmarFormView.h"
#include "measure/RunValues.h"
#include "platform/WinTypes.h"

// Start-up: the curve control's power-text timer (its timer 3, 10 ms).
void CKesmarFormView::StartCurvePowerTextTimer() { m_graph.StartPowerTextTimer(); }

// Band reset: the curve control's first ten sweep groups of its four curve tables to 0, and
// the earlier runs of a data-replace series folded with them.
void CKesmarFormView::ClearStoredCurves()
{
    m_graph.Store().ClearRows(0, 9);
    RunValues::ForgetEarlierRuns();
}

// Band set-up: the curve control loads the current sweep into its curves and repaints.
void CKesmarFormView::ReloadCurves()
{
    m_graph.LoadSweepIntoCurves();
    m_graph.update();
}

