// The band power launchers of the settings menu (频带/功率): one routine for the nineteen band
// commands, driven by each band's row, and the frame's side of what the dialogs read and
// change (the selected band, the IM order, the receive losses, the dBc read-outs).
#include "common/BandTable.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/ShellTypes.h"
#include "measure/CKesmarFormView.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "settings/BandPowerTable.h"
#include "settings/CBandPowerDlg.h"
#include "settings/TD_SETUP.h"
#include "shell/CMainFrame.h"
#include "shell/ConfigGuards.h"
#include "shell/ShownResult.h"

namespace {

class FramePowerHost : public PowerDialogHost {
public:
    explicit FramePowerHost(CMainFrame& frame) : m_frame(frame) {}

    bool HasView() const override { return m_frame.GetActiveView() != nullptr; }
    // The band the analyzer is on decides which dialog's Set goes out, not a shown result's.
    QString SelectedBandText() const override
    {
        if (g_nAnalyzerBand != BAND_NONE)
            return BandTextOf(g_nAnalyzerBand);
        const CKesmarFormView* view = m_frame.GetActiveView();
        return view ? view->m_Band_sel : QString();
    }
    int CurrentImType() const override { return m_frame.m_imType; }
    float RxLoss(int slot) const override
    {
        const CKesmarFormView* view = m_frame.GetActiveView();
        return view ? view->RxLoss(slot) : 0.0f;
    }
    void ShiftViewLevels(float delta) override
    {
        if (CKesmarFormView* view = m_frame.GetActiveView()) {
            ShiftReadout(view->m_worstLevelText, delta);
            ShiftReadout(view->m_resultText, delta);
            view->ShiftAlarmLevel(delta);
        }
    }
    void ShowDbmView() override
    {
        if (CKesmarFormView* view = m_frame.GetActiveView()) {
            ShowUnitLabels(*view, false);
            view->UpdateData(false);
            view->m_graph.update();
        }
    }

    void TonesApplied() override
    {
        if (CKesmarFormView* view = m_frame.GetActiveView())
            view->ShowToneReadouts();
    }
    bool RefuseUntilDialogueEnds() override
    {
        const CKesmarFormView* view = m_frame.GetActiveView();
        return view && ConfigGuards::RefuseUntilDialogueEnds(*view);
    }
    QString ToneCompensation(int tone) const override
    {
        const CKesmarFormView* view = m_frame.GetActiveView();
        if (!view)
            return {};
        return tone == 1 ? view->m_power1_compensation : view->m_power2_compensation;
    }

private:
    CMainFrame& m_frame;
};

bool IsTetra(int band) { return band == BAND_TETRA390 || band == BAND_TETRA392; }

}  // namespace

void CMainFrame::RegisterPowerDialogCommands()
{
    for (const BandPowerRow& row : BandPowerRows()) {
        const int band = row.band;
        m_actions->SetHandler(row.commandId, [this, band] { OnBandPowerSetup(band); });
    }
}

int CMainFrame::OnBandPowerSetup(int band)
{
    const BandPowerRow* row = FindBandPowerRow(band);
    CKesmarFormView* view = GetActiveView();
    if (!row || !view || ConfigGuards::RefuseWhileRunning(*view))
        return 0;
    // The TETRA dialogs name their band for their pages and for the band menu's tick only: no
    // band path goes out, so the band in use stays the one the band commands chose.
    if (IsTetra(band)) {
        g_SetupBand = band;
        m_setupTickBand = band;
    }
    // A closed port is only a warning here: the dialog opens all the same.
    ConfigGuards::RefuseWhilePortClosed(*view);
    FramePowerHost host(*this);
    int result = 0;
    if (band == BAND_TDA) {
        TD_SETUP dialog(&host);
        result = dialog.DoModal();
    } else {
        CBandPowerDlg dialog(*row, &host);
        result = dialog.DoModal();
    }
    // Only a dialog that could not run is a failure: Exit gives IDOK, Cancel IDCANCEL.
    if (result == 0 && row->failText)
        AfxMessageBox(QString::fromUtf8(row->failText));
    return result;
}
