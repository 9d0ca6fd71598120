#pragma once
#include <span>

// The band power dialogs, one row each: what makes AMPS_SETUP, EGSM_SETUP, ... and TD_SETUP
// what they are. The dialog classes loop over this table; nothing else differs between them.
struct BandPowerRow {
    const char* className;
    int templateId;
    const char* caption;
    int setupBand;          // written to g_SetupBand; 0 for TD_SETUP, which writes none
    int band;               // BandIndex of the dialog's band
    const char* powerFile;  // <band>_pow_setup.ccz
    const char* bandLabel;  // compared with the view's m_Band_sel
    int rxLossSlot;         // index into CKesmarFormView::m_rxLoss
    int commandId;          // the launcher's menu command
    float dbcTolerance;     // largest tone-power difference that still counts as equal for dBc
    int imPages;            // tabs: 5, 4 for TETRA (no IM11), 0 for TD-SCDMA-A
    const char* failText;   // shown by the launcher when the dialog could not run; nullptr none
    int widthDlu, heightDlu;
};

std::span<const BandPowerRow> BandPowerRows();
const BandPowerRow* FindBandPowerRow(int band);
const BandPowerRow* FindBandPowerRowByCommand(int commandId);
