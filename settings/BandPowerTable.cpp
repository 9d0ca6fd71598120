/*
 * Answers two questions about the fixed list of band power dialogs: which row belongs to a band,
 * and which belongs to a launcher menu command. The list is constant data with static storage, so
 * the span and the row pointers handed out stay valid for the whole run and are not the caller's
 * to free. Both lookups scan from the top and return the first match, or null. A new row therefore
 * needs a band and a command that no earlier row uses.
 */
#include "settings/BandPowerTable.h"

#include "common/ShellTypes.h"

namespace {

// In menu order. Several receive-loss slots are shared: Wifi and WiMax show 7, WCS shows
// AWS's 24, TD-SCDMA-E and both TETRA dialogs show 27.
constexpr BandPowerRow kRows[] = {
    {"LTE_SETUP", 264, "LTE 设置", BAND_LTE700, BAND_LTE700, "lte_pow_setup.ccz", "LTE", 8, 32791, 0.05f, 5,
     "不能设置 LTE", 318, 180},
    {"DIGDIV_SETUP", 265, "DIG-DIV 设置", BAND_DIGDIV, BAND_DIGDIV, "dig-div_pow_setup.ccz", "DIG-DIV", 13, 32948,
     0.1f, 5, "不能设置 DIG-DIV", 318, 180},
    {"AMPS_SETUP", 252, "AMPS 设置", BAND_AMPS, BAND_AMPS, "amps_pow_setup.ccz", "AMPS", 9, 32789, 0.05f, 5,
     "不能设置 AMPS", 318, 180},
    {"EGSM_SETUP", 259, "EGSM 设置", BAND_EGSM, BAND_EGSM, "egsm_pow_setup.ccz", "EGSM", 10, 32790, 0.05f, 5,
     "不能设置 EGSM", 318, 180},
    {"DCS_SETUP", 254, "DCS 设置", BAND_DCS, BAND_DCS, "dcs_pow_setup.ccz", "DCS", 2, 32806, 0.05f, 5,
     "不能设置 DCS", 318, 180},
    {"PCS_SETUP", 258, "PCS 设置", BAND_PCS, BAND_PCS, "pcs_pow_setup.ccz", "PCS", 3, 32816, 0.1f, 5,
     "不能设置 PCS", 318, 180},
    {"TDF_SETUP", 260, "TD-F 设置", BAND_TDF, BAND_TDF, "tda_pow_setup.ccz", "TD-SCDMA-F", 26, 32978, 0.1f, 5,
     "不能设置 TD-SCDMA", 304, 182},
    {"TD_SETUP", 261, "TD-A 设置", 0, BAND_TDA, "td_pow_setup.ccz", "TD-SCDMA-A", 4, 32817, 0.1f, 0,
     "不能设置 TD-SCDMA", 159, 194},
    {"TDE_SETUP", 262, "TD-E Setup", BAND_TDE, BAND_TDE, "tdc_pow_setup.ccz", "TD-SCDMA-E", 27, 32979, 0.1f, 5,
     "不能设置 TD-SCDMA", 306, 182},
    {"UMTS_SETUP", 256, "UMTS 设置", BAND_UMTS, BAND_UMTS, "umts_pow_setup.ccz", "UMTS", 5, 32807, 0.1f, 5,
     "不能设置 UMTS", 297, 169},
    {"AWS_SETUP", 253, "AWS 设置", BAND_AWS, BAND_AWS, "aws_pow_setup.ccz", "AWS", 24, 32972, 0.1f, 5,
     "不能设置 AWS", 318, 180},
    {"UMTS2_SETUP", 255, "UMTS2/LTE 设置", BAND_UMTS2, BAND_UMTS2, "umts2_pow_setup.ccz", "UMTS2", 6, 32859, 0.1f,
     5, "不能设置 UMTS2", 294, 175},
    {"WIMAX_SETUP", 257, "WiMax 设置", BAND_WIMAX, BAND_WIMAX, "wimax_pow_setup.ccz", "WiMax", 7, 32818, 0.1f, 5,
     "不能设置 WiMax", 300, 159},
    {"WIFI_SETUP", 268, "Wifi 设置", BAND_WIFI, BAND_WIFI, "wifi_pow_setup.ccz", "Wifi", 7, 33005, 0.1f, 5,
     "不能设置 WIFI.", 300, 159},
    {"TETRA_A_SETUP", 277, "Tetra 390 Setup", BAND_TETRA390, BAND_TETRA390, "TETRA_A_pow_setup.ccz", "TETRA 390",
     27, 33010, 0.1f, 4, nullptr, 335, 217},
    {"TETRA_B_SETUP", 281, "Tetra 392", BAND_TETRA392, BAND_TETRA392, "TETRA_B_pow_setup.ccz", "TETRA 392", 27,
     33012, 0.1f, 4, nullptr, 331, 194},
    {"LTE700L_SETUP", 286, "LTE700 L 设置", BAND_LTE700L, BAND_LTE700L, "LTE700L_pow_setup.ccz", "LTE700L", 8,
     33021, 0.05f, 5, "不能设置 LTE 700 L", 318, 180},
    {"LTE700U_SETUP", 287, "LTE700 U 设置", BAND_LTE700U, BAND_LTE700U, "LTE700U_pow_setup.ccz", "LTE700U", 8,
     33022, 0.05f, 5, "不能设置 LTE 700 U", 318, 180},
    {"WCS_SETUP", 292, "WCS 设置", BAND_WCS, BAND_WCS, "wcs_pow_setup.ccz", "WCS", 24, 33033, 0.1f, 5, nullptr,
     319, 178},
};

}  // namespace

// A view of the table itself, not a copy: the 19 rows come in menu order, so moving a row changes
// the order a loop over the span sees.
std::span<const BandPowerRow> BandPowerRows() { return kRows; }

const BandPowerRow* FindBandPowerRow(int band)
{
    // Matches the band field, not setupBand: TD_SETUP has setupBand 0 but is found under BAND_TDA.
    for (const BandPowerRow& row : kRows)
        if (row.band == band)
            return &row;
    return nullptr;
}

const BandPowerRow* FindBandPowerRowByCommand(int commandId)
{
    // Command 33005 passes thirteen rows and returns WIFI_SETUP; 268, the template id in that same
    // row, would find nothing here.
    for (const BandPowerRow& row : kRows)
        if (row.commandId == commandId)
            return &row;
    // No row carries this command, so the result needs a null test before a field is read.
    return nullptr;
}
