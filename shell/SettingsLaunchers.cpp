// The launchers of the measurement settings dialogs: each runs its dialog modally, with the
// run guard where the command has one, and does the view's share after the dialog; a dialog
// that could not be shown (result 0) gets the command's message.
#include "common/DisplaySettings.h"
#include "common/RunSettings.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormLayout.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/CAlarmLimitDlg.h"
#include "settings/CPowerCalcDlg.h"
#include "settings/CResolutionCustomDlg.h"
#include "settings/CSweeptimes.h"
#include "settings/CYAxisDlg.h"
#include "settings/FileNamingDialogs.h"
#include "settings/LossDialogs.h"
#include "settings/MarkerDialogs.h"
#include "settings/SettingsRules.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"
#include "shell/ConfigTexts.h"

namespace {

constexpr char kRefusedText[] = "不能设置";

void RefusedMessage(const char* text) { AfxMessageBox(QString::fromUtf8(text)); }

// The repetition text after the measuring-mode dialog; a mode not yet chosen runs on.
QString RepeatTextAfterSetup(int measMode)
{
    if (measMode != MEAS_FIXED && measMode != MEAS_SWEEP && measMode != MEAS_SPECTRUM)
        return QStringLiteral("持续");
    return RepeatText(measMode);
}

// The file naming launchers: no view, nothing; a run or calibration refuses; the result of
// the dialog is not used.
template <typename Dialog>
void RunFileNamingDialog(CMainFrame& frame)
{
    CKesmarFormView* view = frame.GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    Dialog dialog;
    dialog.DoModal();
}

}  // namespace

void CMainFrame::RegisterSettingsLaunchers()
{
    m_actions->SetHandler(ID_ALARM_LIMIT, [this] { OnAlarmLimit(); });
    const int markerCommands[] = {ID_MARKER1_GROUP, ID_MARKER2_GROUP, ID_MARKER3_GROUP};
    for (int marker = 0; marker < 3; ++marker)
        m_actions->SetHandler(markerCommands[marker], [this, marker] { OnMarkerGroup(marker); });
    m_actions->SetHandler(ID_LINE_LOSS_SETUP, [this] { OnLineLossSetup(); });
    m_actions->SetHandler(ID_POWER_COMPENSATION, [this] { OnPowerCompensation(); });
    m_actions->SetHandler(ID_RX_LOSS_COMPENSATION, [this] { OnRxLossCompensation(); });
    m_actions->SetHandler(ID_CUSTOM_RESOLUTION, [this] { OnCustomResolution(); });
    m_actions->SetUpdater(ID_CUSTOM_RESOLUTION, [] { return g_nLayout == LAYOUT_CUSTOM; });
    m_actions->SetHandler(ID_SWEEP_GROUP_MORE, [this] { OnSweepGroupMore(); });
    m_actions->SetHandler(ID_POWER_CALC, [this] { OnPowerCalc(); });
    m_actions->SetHandler(ID_Y_AXIS_RANGE, [this] { OnYAxisRange(); });
    m_actions->SetHandler(ID_MEAS_MODE_SETUP, [this] { OnMeasModeSetup(); });
    m_actions->SetHandler(ID_FILE_SUFFIX, [this] { OnFileSuffix(); });
    m_actions->SetHandler(ID_XLS_TEMPLATE, [this] { OnXlsTemplate(); });
    m_actions->SetHandler(ID_DUT_SERIAL, [this] { OnDutSerial(); });
}

// The view shows the new line and judges its verdict again from the values it holds.
void CMainFrame::OnAlarmLimit()
{
    CKesmarFormView* view = GetActiveView();
    CAlarmLimitDlg dialog([view] {
        if (!view)
            return;
        view->SetAlarmLevel(g_AlarmLimit);
        view->RejudgeVerdict();
    });
    if (dialog.DoModal() == 0)
        RefusedMessage("不能设置报警");
}

void CMainFrame::OnMarkerGroup(int marker)
{
    CMarkerDlg dialog(marker);
    if (dialog.DoModal() == 0)
        RefusedMessage("不能设置 Marker");
}

// The losses decide the levels a run reports and the dBc reference: not while one runs.
void CMainFrame::OnLineLossSetup()
{
    CKesmarFormView* view = GetActiveView();
    if (view && ConfigGuards::RefuseWhileRunning(*view))
        return;
    const auto rebase = [view](float shift) {
        if (!view)
            return;
        view->m_worstLevelText = ShiftedLevelText(view->m_worstLevelText, shift);
        view->m_resultText = ShiftedLevelText(view->m_resultText, shift);
        view->ShiftAlarmLevel(shift);
        view->UpdateData(false);
    };
    const auto redraw = [view] {
        if (view)
            view->m_graph.update();
    };
    CLineLossDlg dialog(m_bandIndex, rebase, redraw);
    if (dialog.DoModal() == 0)
        RefusedMessage(kRefusedText);
}

// The new compensation reaches the analyzer with the band's next set-up, which the reset runs:
// never in the middle of a run, whose powers and curves it would change.
void CMainFrame::OnPowerCompensation()
{
    CKesmarFormView* view = GetActiveView();
    if (view && (ConfigGuards::RefuseWhileRunning(*view) || ConfigGuards::RefuseUntilDialogueEnds(*view)))
        return;
    CPowerCompDlg dialog(m_bandIndex);
    // A dialogue may have begun while the dialog was open: its set-up would be dropped.
    if (dialog.DoModal() != IDOK || !view || ConfigGuards::RefuseUntilDialogueEnds(*view))
        return;
    view->m_power1_compensation = dialog.m_strComp1;
    view->m_power2_compensation = dialog.m_strComp2;
    view->FormatCompensationText();
    view->UpdateData(false);
    ResetMeasurementView();
}

// The receive loss is added to every level a run reads: not while one runs.
void CMainFrame::OnRxLossCompensation()
{
    CKesmarFormView* view = GetActiveView();
    if (view && ConfigGuards::RefuseWhileRunning(*view))
        return;
    CRxLossDlg dialog;
    if (dialog.DoModal() != IDOK || !view)
        return;
    view->m_rxLossCompText = dialog.m_strLoss;
    view->FormatCompensationText();
    view->UpdateData(false);
}

// Whatever the dialog ends with, the view takes the custom layout.
void CMainFrame::OnCustomResolution()
{
    if (RefuseLayoutChange())
        return;
    CResolutionCustomDlg dialog;
    dialog.DoModal();
    ApplyLayoutCode(LAYOUT_CUSTOM);
}

// A sweep beyond the menu's ten: what the curve shows changes, the run's verdict stays.
void CMainFrame::OnSweepGroupMore()
{
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    CSweepGroupDlg dialog;
    if (dialog.DoModal() == IDOK)
        view->m_graph.update();
}

void CMainFrame::OnPowerCalc()
{
    CPowerCalcDlg dialog;
    if (dialog.DoModal() == 0)
        RefusedMessage(" FAIL");
}

void CMainFrame::OnYAxisRange()
{
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    CYAxisDlg dialog;
    if (dialog.DoModal() == 0)
        RefusedMessage(kRefusedText);
}

// Cancel rebuilds the repetition text as OK does; only a dialog that could not be shown skips it.
void CMainFrame::OnMeasModeSetup()
{
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    CSweeptimes dialog;
    if (dialog.DoModal() == 0) {
        RefusedMessage(kRefusedText);
        return;
    }
    view->m_repeatText = RepeatTextAfterSetup(g_nMeasMode);
    view->UpdateData(false);
}

void CMainFrame::OnFileSuffix() { RunFileNamingDialog<CFileSuffixDlg>(*this); }
void CMainFrame::OnXlsTemplate() { RunFileNamingDialog<CXlsTemplateDlg>(*this); }
void CMainFrame::OnDutSerial() { RunFileNamingDialog<CDutSerialDlg>(*this); }
