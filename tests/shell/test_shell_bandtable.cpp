// The band table and the band-path choice as plain data.
#include <gtest/gtest.h>

#include <set>

#include "common/BandTable.h"
#include "link/Protocol.h"
#include "shell/BandSelectTable.h"
#include "shell/CommandIds.h"

namespace {

// The result is dereferenced without a check, so each version text passed in must be one that
// SteppedFirmVersion yields a value for.
float Stepped(const char* version) { return *Protocol::SteppedFirmVersion(version); }

}  // namespace

TEST(BandTable, EveryBandHasItsTextWordAndCommand)
{
    // The word is what the setting file names start with, and it can't be worked out from the
    // constant or the shown text: BAND_TDA has "td" while BAND_TDF has "tda". A command of 0 marks
    // a band that no menu command selects.
    struct Case {
        int band;
        const char* text;
        const char* word;
        int command;
    };
    const Case cases[] = {
        {BAND_AMPS, "AMPS", "amps", ID_AMPS_SEL},
        {BAND_EGSM, "EGSM", "egsm", ID_EGSM_SEL},
        {BAND_LTE700, "LTE", "lte", ID_LTE_SEL},
        {BAND_DCS, "DCS", "dcs", ID_DCS_SEL},
        {BAND_UMTS, "UMTS", "umts", ID_UMTS_SEL},
        {BAND_PCS, "PCS", "pcs", ID_PCS_SEL},
        {BAND_WIMAX, "WiMax", "wimax", ID_WIMAX_SEL},
        {BAND_TDA, "TD-SCDMA-A", "td", ID_TDA_SEL},
        {BAND_TDF, "TD-SCDMA-F", "tda", ID_TDF_SEL},
        {BAND_UMTS2, "UMTS2", "umts2", ID_UMTS2_SEL},
        {BAND_DIGDIV, "DIG-DIV", "dig-div", ID_DIGDIV_SEL},
        {BAND_AWS, "AWS", "aws", ID_AWS_SEL},
        {BAND_TDE, "TD-SCDMA-E", "tdc", ID_TDE_SEL},
        {BAND_NONE, "没有选择频带", "", 0},
        {BAND_WIFI, "Wifi", "wifi", ID_WIFI_SEL},
        {BAND_TETRA390, "TETRA 390", "TETRA_A", ID_TETRA390_SEL},
        {BAND_TETRA392, "TETRA 392", "TETRA_B", ID_TETRA392_SEL},
        {BAND_TETRA422, "TETRA 422", "TETRA_C", 0},
        {BAND_TETRA462, "TETRA 462", "TETRA_D", 0},
        {BAND_LTE700L, "LTE700L", "LTE700L", ID_LTE700L_SEL},
        {BAND_LTE700U, "LTE700U", "LTE700U", ID_LTE700U_SEL},
        {BAND_QR1100, "QR1100", "", 0},
        {BAND_WCS, "WCS", "wcs", ID_WCS_SEL},
    };
    // Together with the look-up of each case below, the equal count makes the list complete: a row
    // added to the band table fails here until it gets a case.
    EXPECT_EQ(BandRows().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        EXPECT_EQ(BandTextOf(c.band), QString::fromUtf8(c.text));
        EXPECT_EQ(BandFileWord(c.band), QString::fromLatin1(c.word));
        // An assertion that ends the test, because the next line dereferences the pointer.
        ASSERT_NE(FindBand(c.band), nullptr);
        EXPECT_EQ(FindBand(c.band)->commandId, c.command);
        // The way back from text to band must reach the same row, so no two bands may share a
        // text.
        EXPECT_EQ(FindBandByText(QString::fromUtf8(c.text))->index, c.band);
        // Several rows carry command 0, so it can't lead back to one band; the look-up of 0 after
        // the loop must find nothing.
        if (c.command != 0) {
            EXPECT_EQ(FindBandByCommand(c.command)->index, c.band);
        }
    }
    // Indexes outside the table, 0 below and 24 above, give a null row or an empty text instead of
    // a neighbouring band.
    EXPECT_EQ(FindBand(0), nullptr);
    EXPECT_EQ(FindBandByCommand(0), nullptr);
    EXPECT_TRUE(BandTextOf(24).isEmpty());
}

TEST(BandTable, SettingFileNames)
{
    EXPECT_EQ(PowerSetupFileName("egsm"), "egsm_pow_setup.ccz");
    // The word keeps its upper case and the order is written as a plain number, so "TETRA_A" and
    // 11 give "TETRA_A_im11_setup.ccz".
    EXPECT_EQ(ImSetupFileName("TETRA_A", 11), "TETRA_A_im11_setup.ccz");
    EXPECT_EQ(ImOrderOf(IMTYPE_IM3), 3);
    EXPECT_EQ(ImOrderOf(IMTYPE_IM11), 11);
    // Types that stand for no single IM order give 0.
    EXPECT_EQ(ImOrderOf(IMTYPE_NONE), 0);
    EXPECT_EQ(ImOrderOf(IMTYPE_INTERBAND), 0);
}

TEST(BandSelectTable, FirmwareRangesFromTheStoredVersion)
{
    // The versions sit on both sides of each boundary: 4.9 and 5.0, 5.6 and 5.7, 5.9 and 6.0. A
    // comparison that is off by one step puts one of a pair in the wrong range.
    EXPECT_EQ(FirmwareRangeOf(Stepped("4.9")), FirmwareRange::V1);
    EXPECT_EQ(FirmwareRangeOf(Stepped("5.0")), FirmwareRange::V2);
    EXPECT_EQ(FirmwareRangeOf(Stepped("5.6")), FirmwareRange::V2);
    EXPECT_EQ(FirmwareRangeOf(Stepped("5.7")), FirmwareRange::V3);
    EXPECT_EQ(FirmwareRangeOf(Stepped("5.9")), FirmwareRange::V3);
    EXPECT_EQ(FirmwareRangeOf(Stepped("6.0")), FirmwareRange::V4);
    EXPECT_EQ(FirmwareRangeOf(Stepped("6.2")), FirmwareRange::V4);
}

TEST(BandSelectTable, PathsByModelAndFirmware)
{
    struct Case {
        int band;
        const char* model;
        const char* firmware;
        // 0 is a real path, for example AMPS on a QX-1200 with 6.0, so a refusal needs a value of
        // its own here.
        int path;  // -1 refused
    };
    // The same band moves between paths at a boundary that depends on the model: EGSM on a QX-1200
    // goes from 3 to 1 at 5.7, on a QX-1400 only at 6.0, while on a QX-1300 it goes from 1 to 3 at
    // 5.0.
    const Case cases[] = {
        {BAND_EGSM, "QX-1200", "5.6", 3},     {BAND_EGSM, "QX-1200", "5.7", 1},
        {BAND_EGSM, "QX-1300", "4.9", 1},     {BAND_EGSM, "QX-1300", "5.0", 3},
        {BAND_EGSM, "QX-1400", "5.9", 3},     {BAND_EGSM, "QX-1400", "6.0", 1},
        {BAND_EGSM, "QX-1100", "4.9", 3},     {BAND_EGSM, "QX-1500", "6.0", -1},
        {BAND_AMPS, "QX-1200", "5.0", 2},     {BAND_AMPS, "QX-1200", "6.0", 0},
        {BAND_LTE700, "QX-1400", "4.9", 2},   {BAND_LTE700, "QX-1300", "4.9", 0},
        {BAND_UMTS, "QX-1500", "4.9", 2},     {BAND_UMTS, "QX-1500", "5.7", 3},
        {BAND_UMTS, "QX-1300", "5.0", 7},     {BAND_TDA, "QX-1500", "5.0", 2},
        {BAND_TDF, "QX-1300", "6.0", 10},     {BAND_DIGDIV, "QX-1200", "5.0", 1},
        {BAND_AWS, "QX-1500", "5.9", 4},      {BAND_AWS, "QX-1500", "6.0", 1},
        {BAND_AWS, "QX-1300", "5.9", -1},     {BAND_AWS, "QX-1300", "6.0", 5},
        {BAND_AWS, "QX-1600", "4.9", 0},      {BAND_TDE, "QX-1300", "5.9", 11},
        {BAND_TDE, "QX-1300", "6.0", -1},     {BAND_TDE, "QX-1800", "5.9", -1},
        {BAND_TDE, "QX-1800", "6.0", 2},      {BAND_TDE, "QX-1700", "5.9", 1},
        {BAND_WIFI, "QX-1800", "5.0", 1},     {BAND_WCS, "QX-1800", "6.2", 3},
        {BAND_WCS, "QX-1800", "5.9", -1},     {BAND_WIMAX, "QX-2100", "6.0", 0},
        {BAND_UMTS2, "QX-1900", "6.0", 0},    {BAND_LTE700L, "QX-1200", "6.0", 4},
        {BAND_LTE700U, "QX-1100", "6.0", 9},  {BAND_LTE700U, "QX-1400", "6.0", -1},
        {BAND_TETRA390, "QX-2200", "6.0", 4}, {BAND_TETRA392, "", "1.7", 5},
        {BAND_PCS, "QX-1300", "6.0", 5},      {BAND_PCS, "QX-1600", "6.0", 1},
        {BAND_NONE, "QX-1300", "6.0", -1},    {BAND_TETRA422, "QX-1100", "6.0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware + " band " + std::to_string(c.band));
        // A refusal comes back as an empty optional, which the next line turns into -1 to compare
        // with the table.
        const std::optional<int> path = BandPathFor(c.band, QString::fromLatin1(c.model), Stepped(c.firmware));
        EXPECT_EQ(path.value_or(-1), c.path);
    }
}

TEST(BandSelectTable, AnUnidentifiedAnalyzerSelectsTetraOnly)
{
    std::set<int> allowed;
    for (const BandRow& row : BandRows()) {
        // Tests whether there is a path, not its number, so a band on path 0 counts as allowed.
        if (BandPathFor(row.index, QString(), Stepped("6.0")))
            allowed.insert(row.index);
    }
    EXPECT_EQ(allowed, (std::set<int>{BAND_TETRA390, BAND_TETRA392}));
}

TEST(BandSelectTable, ModelsSelectTheirBands)
{
    struct Case {
        const char* model;
        const char* firmware;
        std::set<int> bands;
    };
    const std::set<int> tetra = {BAND_TETRA390, BAND_TETRA392};
    // Takes its set by value and adds the two TETRA bands, which each model listed below accepts
    // besides its own.
    auto with = [&](std::set<int> bands) {
        bands.insert(tetra.begin(), tetra.end());
        return bands;
    };
    // The QX-1300 appears twice because its bands change at 6.0: BAND_TDE drops out and BAND_AWS
    // comes in.
    const Case cases[] = {
        {"QX-1100", "6.0", with({BAND_AMPS, BAND_EGSM, BAND_LTE700, BAND_DIGDIV, BAND_LTE700L, BAND_LTE700U})},
        {"QX-1300", "5.9",
         with({BAND_AMPS, BAND_EGSM, BAND_LTE700, BAND_DIGDIV, BAND_DCS, BAND_UMTS, BAND_PCS, BAND_TDA, BAND_TDF,
               BAND_LTE700L, BAND_LTE700U, BAND_TDE})},
        {"QX-1300", "6.0",
         with({BAND_AMPS, BAND_EGSM, BAND_LTE700, BAND_DIGDIV, BAND_DCS, BAND_UMTS, BAND_PCS, BAND_TDA, BAND_TDF,
               BAND_LTE700L, BAND_LTE700U, BAND_AWS})},
        {"QX-1400", "6.0", with({BAND_AMPS, BAND_EGSM, BAND_LTE700, BAND_DIGDIV})},
        {"QX-1500", "5.0", with({BAND_DCS, BAND_UMTS, BAND_PCS, BAND_TDA, BAND_TDF, BAND_AWS})},
        {"QX-1600", "6.0", with({BAND_PCS, BAND_AWS})},
        {"QX-1700", "6.0", with({BAND_UMTS2})},
        {"QX-1800", "6.2", with({BAND_UMTS2, BAND_WIFI, BAND_TDE, BAND_WCS})},
        {"QX-1900", "5.0", with({BAND_UMTS2, BAND_TDE})},
        {"QX-2000", "6.0", with({BAND_WIMAX})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        std::set<int> allowed;
        for (const BandRow& row : BandRows()) {
            if (BandPathFor(row.index, QString::fromLatin1(c.model), Stepped(c.firmware)))
                allowed.insert(row.index);
        }
        // Whole sets are compared, so a band wrongly allowed fails just as a missing one does.
        EXPECT_EQ(allowed, c.bands);
    }
}
