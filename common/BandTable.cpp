/*
 * Keeps the fixed table of bands and looks rows up by number, shown text or menu command. Each
 * search walks the table from the top and returns a pointer into it, which stays valid for the
 * whole run, or nullptr. BandTextOf and BandFileWord go through FindBand and turn a missing row
 * into an empty text.
 */
#include "common/BandTable.h"

namespace {

// The first match wins, so a second row with the same number, text or command would not be found
// by it. File words do not follow the shown text: TD-SCDMA-A has "td" while TD-SCDMA-F has "tda".
// Changing a word makes the band look for other setting files.
constexpr BandRow kBands[] = {
    {BAND_AMPS, "AMPS", "amps", 32803},
    {BAND_EGSM, "EGSM", "egsm", 32802},
    {BAND_LTE700, "LTE", "lte", 32801},
    {BAND_DCS, "DCS", "dcs", 32808},
    {BAND_UMTS, "UMTS", "umts", 32809},
    {BAND_PCS, "PCS", "pcs", 32820},
    {BAND_WIMAX, "WiMax", "wimax", 32822},
    {BAND_TDA, "TD-SCDMA-A", "td", 32850},  // its fixed tone 1 lives in tdb_f1.ccz
    {BAND_TDF, "TD-SCDMA-F", "tda", 32851},
    {BAND_UMTS2, "UMTS2", "umts2", 32857},
    {BAND_DIGDIV, "DIG-DIV", "dig-div", 32947},
    {BAND_AWS, "AWS", "aws", 32970},  // no menu item: reached through the PCS/AWS question
    {BAND_TDE, "TD-SCDMA-E", "tdc", 32977},
    {BAND_NONE, "没有选择频带", nullptr, 0},
    {BAND_WIFI, "Wifi", "wifi", 33004},
    {BAND_TETRA390, "TETRA 390", "TETRA_A", 33006},
    {BAND_TETRA392, "TETRA 392", "TETRA_B", 33007},
    {BAND_TETRA422, "TETRA 422", "TETRA_C", 0},  // set only by the reply parser
    {BAND_TETRA462, "TETRA 462", "TETRA_D", 0},  // set only by the reply parser
    {BAND_LTE700L, "LTE700L", "LTE700L", 33023},
    {BAND_LTE700U, "LTE700U", "LTE700U", 33024},
    {BAND_QR1100, "QR1100", nullptr, 0},  // band path 10 of a QX-1100
    {BAND_WCS, "WCS", "wcs", 33031},
};

}  // namespace

std::span<const BandRow> BandRows() { return kBands; }

const BandRow* FindBand(int index)
{
    for (const BandRow& row : kBands) {
        if (row.index == index)
            return &row;
    }
    return nullptr;
}

const BandRow* FindBandByText(const QString& text)
{
    for (const BandRow& row : kBands) {
        // The comparison is exact, case included: "Wifi" is found, "WIFI" is not.
        if (text == QString::fromUtf8(row.text))
            return &row;
    }
    return nullptr;
}

const BandRow* FindBandByCommand(int commandId)
{
    // Several rows carry 0 for "no command"; without this check 0 would find the first of them,
    // BAND_NONE.
    if (commandId == 0)
        return nullptr;
    for (const BandRow& row : kBands) {
        if (row.commandId == commandId)
            return &row;
    }
    return nullptr;
}

QString BandTextOf(int index)
{
    const BandRow* row = FindBand(index);
    return row ? QString::fromUtf8(row->text) : QString();
}

QString BandFileWord(int index)
{
    const BandRow* row = FindBand(index);
    // Empty for an unknown number and also for a row without a word, such as BAND_QR1100.
    return row && row->fileWord ? QString::fromLatin1(row->fileWord) : QString();
}

QString PowerSetupFileName(const QString& word) { return word + QStringLiteral("_pow_setup.ccz"); }

QString ImSetupFileName(const QString& word, int imOrder)
{
    return word + QStringLiteral("_im") + QString::number(imOrder) + QStringLiteral("_setup.ccz");
}

int ImOrderOf(int imType)
{
    // Type 3 gives 2 * 3 + 1 = 7; the lower bound keeps type 0 from passing as order 1.
    return imType >= IMTYPE_IM3 && imType <= IMTYPE_IM11 ? 2 * imType + 1 : 0;
}
