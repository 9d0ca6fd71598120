#pragma once
#include "settings/CBandPowerDlg.h"

// TD-SCDMA-A's power dialog: the family's power part, and in place of IM pages its fixed
// two-tone pair: tone 1 from tdb_f1.ccz (changeable only in factory mode), tone 2 always
// 2025.0 MHz. It leaves g_SetupBand as it was.
class TD_SETUP : public CPowerSetupDlg {
public:
    enum : int {
        IDC_TWO_TONE_SET = 5,
        IDC_FIX_F1 = 1090,
        IDC_FIX_F2 = 1091,
    };

    explicit TD_SETUP(PowerDialogHost* host, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Button 5: stores tone 1 in tdb_f1.ccz and, while TD-SCDMA-A is the selected band, sends
    // both tones.
    void OnSetTwoTone();

    float m_fixF1 = 0.0f;
    float m_fixF2 = 0.0f;

protected:
    void DoDataExchange(DataExchange& dx) override;
};

