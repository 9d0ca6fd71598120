/*
 * Chooses the band a loaded file is shown as and the reference power for its dBc values.
 * RecognizeBand keeps a selected LTE700L or LTE700U, otherwise asks BandOfFrequencies, and passes
 * the index to Shown, which joins the band table's label with the report text kept here.
 */
#include "results/LoadBandTable.h"

#include "common/BandTable.h"
#include "common/ShellTypes.h"

#include <cmath>

namespace {

constexpr float kDefaultReferenceDbm = 43.0f;
constexpr float kSamePowerDb = 0.1f;

// The report's band text; the view's band text comes from the band table.
struct ShownBand {
    int bandIndex;
    const char* reportText;
};

// A band that BandOfFrequencies or RecognizeBand can choose needs a row here and an entry in the
// band table, because Shown uses FindBand's result unchecked.
constexpr ShownBand kShownBands[] = {
    {BAND_LTE700L, "LTE 700 L"},
    {BAND_LTE700U, "LTE 700 U"},
    {BAND_LTE700, "LTE 700"},
    {BAND_DIGDIV, "DIG-DIV"},
    {BAND_AMPS, "AMPS 800"},
    {BAND_EGSM, "EGSM 900"},
    {BAND_DCS, "DCS 1800"},
    {BAND_TDF, "TD-SCDMA-F"},
    {BAND_PCS, "PCS 1900"},
    {BAND_AWS, "AWS"},
    {BAND_TDA, "TD-SCDMA-A"},
    {BAND_UMTS, "UMTS 2100"},
    {BAND_TDE, "TD-SCDMA-E"},
    {BAND_UMTS2, "UMTS2 2600"},
    {BAND_WIMAX, "WiMax 3500"},
};

LoadedBand Shown(int band)
{
    for (const ShownBand& row : kShownBands)
        if (row.bandIndex == band)
            return {band, FindBand(band)->text, row.reportText};
    return Shown(kShownBands[0].bandIndex);  // not reached: every band chosen below has a row
}

bool Between(float low, float value, float high) { return low < value && value < high; }

// The tests run upward and return at once, so each relies on the limits before it; f1 picks the
// range and f2 at most decides within it.
int BandOfFrequencies(float f1, float f2)
{
    if (f1 < 800.0f)
        return f2 < 793.1f && f1 < 793.1f ? BAND_LTE700 : BAND_DIGDIV;
    // 869 and 894 give AMPS; 850 and 894 give DIG-DIV, since both tones must lie above 868.9.
    if (f1 < 900.0f)
        return f2 > 868.9f && f1 > 868.9f ? BAND_AMPS : BAND_DIGDIV;
    if (f1 < 1800.0f)
        return BAND_EGSM;
    if (f1 < 1900.0f)
        return BAND_DCS;
    if (f1 < 1930.0f)
        return BAND_TDF;
    // Both limits are exclusive and lie 1 MHz outside 1930 to 1990, so tones exactly on those
    // edges still count as PCS.
    if (f1 < 2020.0f)
        return Between(1929.0f, f2, 1991.0f) && Between(1929.0f, f1, 1991.0f) ? BAND_PCS : BAND_AWS;
    // Exact comparison works because 2020 and 2025 are whole numbers a float holds exactly.
    if (f1 == 2020.0f)
        return f2 == 2025.0f ? BAND_TDA : BAND_AWS;
    if (f1 < 2350.0f)
        return Between(2109.0f, f2, 2171.0f) && Between(2109.0f, f1, 2171.0f) ? BAND_UMTS : BAND_AWS;
    if (f1 < 2620.0f)
        return BAND_TDE;
    if (f1 < 3500.0f)
        return BAND_UMTS2;
    return BAND_WIMAX;
}

}  // namespace

LoadedBand RecognizeBand(float f1, float f2, int currentBand)
{
    if (currentBand == BAND_LTE700L || currentBand == BAND_LTE700U)
        return Shown(currentBand);
    return Shown(BandOfFrequencies(f1, f2));
}

float DbcReferenceOfFilePowers(float power1, float power2)
{
    // 40.0 and 40.05 give 40.0, the first power and not a mean; 40.0 and 41.0 give 43.0.
    return std::fabs(power1 - power2) <= kSamePowerDb ? power1 : kDefaultReferenceDbm;
}
