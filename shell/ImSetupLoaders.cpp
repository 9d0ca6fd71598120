// The IM order commands' two loaders of the band's IM setup file: one by the selected band
// number into the shared set-up values, one by the view's band text for the analyzer.
#include <algorithm>

#include "common/BandTable.h"
#include "common/ImSetupFile.h"
#include "common/MeasurementSetup.h"
#include "measure/CKesmarFormView.h"
#include "measure/ImSetupCommands.h"
#include "measure/SettingFileChecks.h"
#include "shell/CMainFrame.h"

namespace {

// The bands whose IM setup file SelectImNumber reads, by number (TD-SCDMA-A has its tones
// in tdb_f1.ccz instead).
constexpr int kBandsByNumber[] = {
    BAND_AMPS,   BAND_EGSM, BAND_LTE700, BAND_DCS, BAND_UMTS,     BAND_PCS,      BAND_WIMAX,   BAND_TDF,
    BAND_UMTS2, BAND_DIGDIV, BAND_AWS,  BAND_TDE, BAND_TETRA390, BAND_TETRA392, BAND_LTE700L, BAND_LTE700U,
};

// The bands whose IM setup file LoadBandImSetup reads, by the view's band text.
constexpr int kBandsByText[] = {
    BAND_TETRA390, BAND_TETRA392, BAND_AMPS, BAND_EGSM,   BAND_LTE700, BAND_DCS, BAND_UMTS,
    BAND_UMTS2,    BAND_PCS,      BAND_WIMAX, BAND_DIGDIV, BAND_AWS,    BAND_TDF, BAND_TDE,
};

template <std::size_t N>
bool Lists(const int (&bands)[N], int band)
{
    return std::find(std::begin(bands), std::end(bands), band) != std::end(bands);
}

}  // namespace

void CMainFrame::SelectImNumber(int imOrder)
{
    if (m_bandIndex == BAND_TDA) {
        fix_f1 = ReadCheckedTdaToneOne();
        g_fFixF2 = kTdaFixedF2Mhz;
        return;
    }
    if (!Lists(kBandsByNumber, m_bandIndex))
        return;
    const std::optional<ImSetupValues> values = ReadCheckedImSetup(m_bandIndex, imOrder, false);
    if (!values)
        return;
    StoreImSetup(*values);
    QueueSweepSettings(*values);
}

void CMainFrame::LoadBandImSetup(int imOrder)
{
    const CKesmarFormView* view = GetActiveView();
    if (!view)
        return;
    const BandRow* band = FindBandByText(view->m_Band_sel);
    if (!band || !Lists(kBandsByText, band->index))
        return;
    // Values of its own: the shared set-up stays as SelectImNumber left it.
    const std::optional<ImSetupValues> values = ReadCheckedImSetup(band->index, imOrder, true);
    if (!values)
        return;
    QueueFixedTones(*values);
    if (m_imType == (imOrder - 1) / 2)
        QueueSweepSettings(*values);
}
