// The IM setup pages' rules without widgets: band rows, built-in values against their limits,
// the limit and sub-range tests, the read-out, the file text and the commands.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "common/ShellTypes.h"
#include "imsetup/ImSetupModel.h"

namespace {

// These are the orders that have a record. Each is 2k - 1 for the k of its record, so 3 goes with
// k 2 and 11 with k 6. Loops over this list cover every page, so a new order has to be added here
// to be tested.
constexpr int kOrders[] = {3, 5, 7, 9, 11};

// FindImOrder returns nullptr for an order without a record, as it does for 4, and the result is
// dereferenced unchecked here. Pass only orders from kOrders.
const ImOrderRecord& Order(int imOrder) { return *FindImOrder(imOrder); }

// The nine numbers are in file order: fixed f1, fixed f2, start f1, start f2, stop f1, stop f2,
// step, then the f1 held during the f2 sweep and the f2 held during the f1 sweep. Starts come
// before stops, so a sweep's two ends are not next to each other.
ImSetupValues Values(std::array<float, kImSetupFields> mhz)
{
    ImSetupValues v;
    v.mhz = mhz;
    // Marks the set as completely read, so a test judges the numbers themselves and not a short
    // file.
    v.fieldsRead = kImSetupFields;
    return v;
}

// toStdString gives UTF-8, so the Chinese read-out texts can be compared with plain literals and
// gtest prints them legibly when a comparison fails.
std::string Std(const QString& s) { return s.toStdString(); }

// The list comparison goes element by element, so tests using this pin the sequence of the
// commands as well as their content.
QList<QByteArray> Bytes(std::initializer_list<const char*> texts)
{
    QList<QByteArray> list;
    for (const char* t : texts)
        list.append(QByteArray(t));
    return list;
}

// ---- band rows ----

TEST(ImBandRows, EveryOrderServesItsBandsAndNoOthers)
{
    // The bands every order must serve, written out by hand so that a row lost from or added to
    // the model's tables shows up as a difference.
    const std::set<int> served = {BAND_AMPS, BAND_EGSM, BAND_LTE700, BAND_DCS, BAND_UMTS, BAND_PCS,
                                  BAND_WIMAX, BAND_TDF, BAND_UMTS2, BAND_DIGDIV, BAND_AWS, BAND_TDE,
                                  BAND_WIFI, BAND_TETRA390, BAND_TETRA392, BAND_LTE700L, BAND_LTE700U, BAND_WCS};
    for (int order : kOrders) {
        SCOPED_TRACE(order);
        std::set<int> expected = served;
        if (order == 11) {  // the TETRA dialogs have no IM11 tab
            expected.erase(BAND_TETRA390);
            expected.erase(BAND_TETRA392);
        }
        const std::vector<int> bands = ImBandsOf(order);
        // Comparing as sets ignores the sequence of the rows and would not notice a band listed
        // twice.
        EXPECT_EQ(std::set<int>(bands.begin(), bands.end()), expected);
        // Some of these are plain numbers outside the served bands, others are named bands that
        // have no IM row. The casts make every element an int, because a braced list in a
        // range-for needs a single element type.
        for (int band : {0, -1, 24, int(BAND_TDA), int(BAND_NONE), int(BAND_TETRA422), int(BAND_TETRA462), int(BAND_QR1100)})
            EXPECT_FALSE(FindImBand(order, band)) << band;
    }
}

// On a file system that distinguishes case, a changed letter would name another file and the
// stored settings would no longer be found. The stem cannot be derived from the constant either:
// BAND_TDE uses tdc and BAND_TDF uses tda. The default file's name is the setup name with _default
// before the extension, and a band without a row gives two empty names.
TEST(ImBandRows, FileNamesKeepTheirCase)
{
    const struct {
        int order;
        int band;
        const char* setup;
        const char* defaults;
    } cases[] = {
        {3, BAND_AMPS, "amps_im3_setup.ccz", "amps_im3_setup_default.ccz"},
        {5, BAND_TETRA392, "TETRA_B_im5_setup.ccz", "TETRA_B_im5_setup_default.ccz"},
        {7, BAND_TETRA390, "TETRA_A_im7_setup.ccz", "TETRA_A_im7_setup_default.ccz"},
        {9, BAND_TDE, "tdc_im9_setup.ccz", "tdc_im9_setup_default.ccz"},
        {9, BAND_LTE700U, "LTE700U_im9_setup.ccz", "LTE700U_im9_setup_default.ccz"},
        {11, BAND_WCS, "wcs_im11_setup.ccz", "wcs_im11_setup_default.ccz"},
        {11, BAND_TDF, "tda_im11_setup.ccz", "tda_im11_setup_default.ccz"},
        {11, BAND_TETRA390, "", ""},  // fallback row: no file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Std(SetupFileFor(c.order, c.band)), c.setup);
        EXPECT_EQ(Std(DefaultFileFor(c.order, c.band)), c.defaults);
    }
}

// A band's text depends on the order too: TETRA 392 starts at 392.5 on IM5 but at 392 on IM3 and
// IM9. The text is display only and does not define the limits. AWS shows receive up to 1910, yet
// a fixed pair of 1932.5 and 1950, whose IM3 is 2 * 1932.5 - 1950 = 1915, is accepted in
// EdgesOfTheTables.
TEST(ImBandRows, BandTextsAsTabled)
{
    const struct {
        int order;
        int band;
        const char* text;
    } cases[] = {
        {3, BAND_UMTS2, "Tx (Carrier): 2620-2695MHz    Rx (IM): 2500-2580MHz"},
        {5, BAND_UMTS2, "Tx (Carrier): 2620-2690MHz    Rx (IM): 2500-2580MHz"},
        {7, BAND_UMTS2, "Tx (Carrier): 2620-2695MHz    Rx (IM): 2500-2580MHz"},
        {3, BAND_TETRA392, "Tx (Carrier): 392-400MHz    Rx (IM): 380-388MHz"},
        {5, BAND_TETRA392, "Tx (Carrier): 392.5-400MHz    Rx (IM): 380-388MHz"},
        {9, BAND_TETRA392, "Tx (Carrier): 392-400MHz    Rx (IM): 380-388MHz"},
        {11, BAND_LTE700L, "Tx (Carrier): 728-760.0MHz    Rx (IM): 698-716MHz"},
        {7, BAND_LTE700U, "Tx (Carrier): 728-760MHz    Rx (IM): 776-798MHz"},
        {3, BAND_AWS, "Tx (Carrier): 1930-2155MHz    Rx (IM): 1710-1910MHz"},
        {11, BAND_TETRA392, "Tx (Carrier): 869-894MHz    Rx (IM): 824-849MHz"},  // fallback
        {7, 0, "Tx (Carrier): 869-894MHz    Rx (IM): 824-849MHz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Std(BandTextFor(c.order, c.band)), c.text) << c.order << " " << c.band;
}

// ---- built-in values ----

// Every row's built-in values against its own limits, for both hardware variants. The rows
// that fail are kept as tabled: UMTS2's up sweep on IM5 to IM11 starts below its receive
// band, and on variant hardware the stretched IM11 sweeps leave it.
TEST(ImBuiltInValues, PassTheirLimitsExceptTheTabledOnes)
{
    // The keys are order, band and hardware variant. UMTS2 fails on both variants, the four IM11
    // bands only on variant 1.
    const std::set<std::tuple<int, int, int>> failing = {
        {5, BAND_UMTS2, 0},  {5, BAND_UMTS2, 1},  {7, BAND_UMTS2, 0}, {7, BAND_UMTS2, 1},
        {9, BAND_UMTS2, 0},  {9, BAND_UMTS2, 1},  {11, BAND_UMTS2, 0}, {11, BAND_UMTS2, 1},
        {11, BAND_AMPS, 1},  {11, BAND_DCS, 1},   {11, BAND_UMTS, 1}, {11, BAND_PCS, 1},
    };
    for (int order : kOrders) {
        for (int band : ImBandsOf(order)) {
            for (int variant : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "IM" << order << " band " << band << " variant " << variant);
                const ImSetupValues v = BuiltInValues(order, band, variant, false);
                const bool fails = failing.count({order, band, variant}) > 0;
                // Checked in both directions: a listed row that starts to pass breaks the test
                // just as a new failure does, so the list has to be changed together with the
                // tables.
                EXPECT_EQ(PassesLimits(Order(order).k, *FindImBand(order, band), v), !fails);
                // The read-out must flag the same sets that the limits refuse. The two TETRA bands
                // are excepted because the read-out gives them no range line and no out-of-range
                // note.
                EXPECT_EQ(ReadoutFlagsError(ReadoutText(Order(order), band, v)),
                          fails && band != BAND_TETRA390 && band != BAND_TETRA392);
                // Loading and Default start from the same values.
                EXPECT_EQ(BuiltInValues(order, band, variant, true).mhz, v.mhz);
                // On standard hardware they suit the standard hardware, except IM11's, whose
                // pairs of the six bands with sub-ranges lie outside them (Set warns).
                if (variant == 0 && !fails) {
                    const ImBandData row = *FindImBand(order, band);
                    // A row without subF1 has no sub-ranges to leave and counts as inside. Only
                    // IM11 rows that do have them are expected to be outside.
                    EXPECT_EQ(InsideSubRanges(row, v), order != 11 || !row.limits->subF1);
                }
            }
        }
    }
}

// Each pair is indexed by the hardware variant. Where a term applies, it raises the f1 stop or
// lowers the f2 stop, and both widen the IM range, since the IM is k * f1 - (k - 1) * f2 here. For
// IM11 PCS, k is 6: moving stop f1 from 1976 to 1982 adds 6 * 6 = 36 MHz, and moving stop f2 from
// 1934 to 1926 adds 5 * 8 = 40 MHz. LTE700 on IM7 has the same stops on both variants.
TEST(ImBuiltInValues, VariantTermsStretchTheSweeps)
{
    const struct {
        int order;
        int band;
        float stopF1[2];
        float stopF2[2];
    } cases[] = {
        {3, BAND_EGSM, {937, 937}, {946, 935}},      {3, BAND_DCS, {1832, 1832}, {1855, 1825}},
        {5, BAND_AMPS, {879, 879}, {885, 879}},      {5, BAND_EGSM, {939, 945}, {946, 930}},
        {7, BAND_UMTS, {2130, 2142}, {2150, 2127}},  {9, BAND_WIMAX, {3544, 3544}, {3560, 3559}},
        {11, BAND_PCS, {1976, 1982}, {1934, 1926}},  {7, BAND_LTE700, {777, 777}, {750, 750}},
    };
    for (const auto& c : cases) {
        for (int variant : {0, 1}) {
            const ImSetupValues v = BuiltInValues(c.order, c.band, variant, false);
            // Exact float comparison works because these stops are whole megahertz, which a float
            // holds without error.
            EXPECT_EQ(v.mhz[kImSweepStopF1], c.stopF1[variant]) << c.order << " " << c.band;
            EXPECT_EQ(v.mhz[kImSweepStopF2], c.stopF2[variant]) << c.order << " " << c.band;
        }
    }
}

TEST(ImBuiltInValues, FallbackRowDiffersOnlyInTheStep)
{
    for (int order : kOrders) {
        // The last entry depends on the order because TETRA 392 lacks a row only on IM11, while
        // QR1100 lacks one everywhere.
        for (int band : {int(BAND_TDA), int(BAND_NONE), 0, 24, -3, order == 11 ? int(BAND_TETRA392) : int(BAND_QR1100)}) {
            const ImSetupValues load = BuiltInValues(order, band, 1, false);
            const ImSetupValues def = BuiltInValues(order, band, 1, true);
            // The seventh field, 00015, is the loading step of 1.5 MHz; the Default path gives 1
            // instead. Variant 1 is passed in, yet the fallback sweeps are not stretched.
            EXPECT_EQ(ImSetupFileText(load).toStdString(), "086950890008690089600871008890000150869008940");
            EXPECT_EQ(def.mhz[kImStep], 1.0f);
            // NoRow is kept apart from Invalid because the page reacts differently: without a row,
            // Set shows no box, writes no file and queues nothing.
            EXPECT_EQ(CheckForSet(Order(order), band, load, 0), ImCheck::NoRow);
            EXPECT_EQ(CheckForSaveDefault(Order(order), band, load, 0), ImCheck::NoRow);
        }
    }
}

// ---- files and commands ----

TEST(ImSetupFile, DefaultsAsTheAnalyzerReadsThem)
{
    // The file text is nine fields of five digits with no separators, 45 characters in all, each
    // in tenths of a megahertz with leading zeros. 869 MHz becomes 08690 and a step of 1 becomes
    // 00010. Readers cut by position, so a field of another width would shift all those after it.
    EXPECT_EQ(ImSetupFileText(BuiltInValues(3, BAND_AMPS, 0, false)).toStdString(),
              "086900894008690089400871008890000100869008940");
    EXPECT_EQ(ImSetupFileText(BuiltInValues(5, BAND_AMPS, 0, false)).toStdString(),
              "087100894008710089100879008850000100869008940");
    EXPECT_EQ(ImSetupFileText(BuiltInValues(7, BAND_AMPS, 0, false)).toStdString(),
              "087700894008770089400880008870000100877008940");
}

// The value is scaled to tenths and a half goes up: 869.25 is exact in binary, gives 8692.5 and
// becomes 8693, where rounding to even would give 8692. The 869.05 case also needs the scaling
// done in more than single precision. The held 869.0499878 gives 8690.499878, which rounds down,
// but a float product would land on 8690.5 and come out as 8691.
TEST(ImSetupFile, RoundsTheStoredFloatHalfUp)
{
    const struct {
        float mhz;
        const char* field;
    } cases[] = {
        {869.95f, "08700"}, {869.94f, "08699"}, {869.05f, "08690"},  // 869.05 is held as 869.0499878
        {869.25f, "08693"}, {0.15f, "00002"},   {0.1f, "00001"},
        {1.0f, "00010"},    {3594.0f, "35940"}, {869.1f, "08691"},
    };
    for (const auto& c : cases) {
        ImSetupValues v = BuiltInValues(3, BAND_AMPS, 0, false);
        v.mhz[kImFixF1] = c.mhz;
        EXPECT_EQ(ImSetupFileText(v).left(5).toStdString(), c.field) << c.mhz;
        // The same number is checked in the file text and in the command, because the stored file
        // and the values sent to the device must not round differently.
        EXPECT_EQ(ImSetCommands(v, true, false).first(), QByteArray("#SFA") + c.field) << c.mhz;
    }
}

// The first flag says that the page's band is the current one, the second that its order is.
// Without the band nothing is sent; with the band alone only the fixed pair goes out. The two held
// sweep frequencies, the last fields of the file, have no command even when both flags are set.
TEST(ImSetCommands, SweepCommandsOnlyForTheCurrentOrder)
{
    const ImSetupValues amps7 = BuiltInValues(7, BAND_AMPS, 0, false);
    EXPECT_EQ(ImSetCommands(amps7, true, true),
              Bytes({"#SFA08770", "#SFB08940", "#SSA08770", "#SSB08940", "#STA08800", "#STB08870", "#SWA00010"}));
    EXPECT_EQ(ImSetCommands(amps7, true, false), Bytes({"#SFA08770", "#SFB08940"}));
    EXPECT_TRUE(ImSetCommands(amps7, false, true).isEmpty());
    EXPECT_TRUE(ImSetCommands(amps7, false, false).isEmpty());
    EXPECT_EQ(ImSetCommands(BuiltInValues(5, BAND_AMPS, 0, false), true, true),
              Bytes({"#SFA08710", "#SFB08940", "#SSA08710", "#SSB08910", "#STA08790", "#STB08850", "#SWA00010"}));
}

TEST(ImOrders, RecordsOfTheFivePages)
{
    // The template ids cannot be computed from the order: they run from 156 to 159 and then jump
    // to 251 for IM11.
    const struct {
        int order;
        int imType;
        int k;
        int templateId;
        const char* caption;
    } cases[] = {{3, 1, 2, 156, "IM3"}, {5, 2, 3, 157, "IM5"}, {7, 3, 4, 158, "IM7"},
                 {9, 4, 5, 159, "IM9"}, {11, 5, 6, 251, "IM11"}};
    for (const auto& c : cases) {
        const ImOrderRecord& o = Order(c.order);
        EXPECT_EQ(o.imType, c.imType);
        EXPECT_EQ(o.k, c.k);
        EXPECT_EQ(o.templateId, c.templateId);
        EXPECT_STREQ(o.caption, c.caption);
        // The page reads its edits in this sequence and stops at the first one that holds no
        // number, so the sequence decides which values are already taken. With fixed f1 left
        // empty, IM9 has picked up a new start f1 by then, while IM7 still has the old one.
        EXPECT_EQ(o.exchangeOrder.front(), c.order == 9 ? kImSweepStartF1 : kImFixF1);
    }
    EXPECT_EQ(FindImOrder(4), nullptr);
}

// ---- the limit and sub-range tests ----

struct LimitCase {
    // Printed when the case fails, so it should say which edge the numbers sit on.
    const char* what;
    int order;
    int band;
    std::array<float, kImSetupFields> mhz;  // file order
    ImCheck set;
    // Placed last with a default, so that cases for standard hardware can leave it out; 1 selects
    // the variant hardware.
    int hwVariant = 0;
};

// Limits include their edges. The IM5 pair 870/893 gives 3 * 870 - 2 * 893 = 824, the receive
// band's lower edge, and 893.1 gives 823.8 and is refused. Bands that receive above their carrier
// swap f1 and f2: on IM7 LTE700U, with f2 held at 760, a start f1 of 748 gives 4 * 760 - 3 * 748 =
// 796, but 740 gives 820, above 798. A step may equal the smaller sweep span: with spans of 2 and
// 5, 2 passes and 2.1 does not.
TEST(ImLimits, EdgesOfTheTables)
{
    // AMPS IM3 defaults: 869 894 869 894 871 889 1 869 894.
    const LimitCase cases[] = {
        {"IM5 fixed f1 on the lower bound", 5, BAND_AMPS, {869, 885, 871, 891, 879, 885, 1, 869, 894}, ImCheck::Valid},
        {"IM5 fixed f1 just below", 5, BAND_AMPS, {868.9f, 885, 871, 891, 879, 885, 1, 869, 894}, ImCheck::Invalid},
        {"step equal to the smaller span", 3, BAND_AMPS, {869, 894, 869, 894, 871, 889, 2, 869, 894}, ImCheck::Valid},
        {"step above the span", 3, BAND_AMPS, {869, 894, 869, 894, 871, 889, 2.1f, 869, 894}, ImCheck::Invalid},
        {"step of 0.1", 3, BAND_AMPS, {869, 894, 869, 894, 871, 889, 0.1f, 869, 894}, ImCheck::Valid},
        {"step of 0.09 goes out as 0.1", 3, BAND_AMPS, {869, 894, 869, 894, 871, 889, 0.09f, 869, 894}, ImCheck::Valid},
        {"step of 0.04 goes out as 0", 3, BAND_AMPS, {869, 894, 869, 894, 871, 889, 0.04f, 869, 894}, ImCheck::Invalid},
        {"EGSM IM3 pair whose IM the rounding moves to 915.1", 3, BAND_EGSM,
         {935.06f, 955.149f, 925, 960, 937, 946, 1, 925, 960}, ImCheck::Invalid},
        {"EGSM IM3 pair rounded onto the IM edge 915.0", 3, BAND_EGSM,
         {935.04f, 955.0f, 925, 960, 937, 946, 1, 925, 960}, ImCheck::Valid},
        {"EGSM IM3 pair 935.1/955.2: IM 915.0 on the edge", 3, BAND_EGSM,
         {935.1f, 955.2f, 925, 960, 937, 946, 1, 925, 960}, ImCheck::Valid},
        {"AWS IM3 sweep of more than 2000 points", 3, BAND_AWS, {1932.5f, 1950, 1933, 2150, 2030, 1940, 0.1f, 1930, 2155},
         ImCheck::Invalid},
        {"the same sweep in 1536 points", 3, BAND_AWS, {1932.5f, 1950, 1933, 2150, 2030, 1940, 0.2f, 1930, 2155},
         ImCheck::Valid},
        {"sweep with start equal to stop", 3, BAND_AMPS, {869, 894, 871, 894, 871, 889, 1, 869, 894}, ImCheck::Invalid},
        {"IM5 pair on the IM lower bound", 5, BAND_AMPS, {870, 893, 871, 891, 879, 885, 1, 869, 894}, ImCheck::Valid},
        {"IM5 pair just below it", 5, BAND_AMPS, {870, 893.1f, 871, 891, 879, 885, 1, 869, 894}, ImCheck::Invalid},
        {"IM3 TETRA 392 fixed f1 inside the text", 3, BAND_TETRA392, {395, 400, 392, 400, 394, 396, 0.5f, 392, 400},
         ImCheck::Invalid},
        {"IM5 TETRA 392 fixed f2 393", 5, BAND_TETRA392, {394, 393, 393.5f, 398, 396, 394, 0.5f, 392, 400},
         ImCheck::Invalid},
        {"IM5 TETRA 392 defaults pass", 5, BAND_TETRA392, {394, 400, 393.5f, 398, 396, 394, 0.5f, 392, 400},
         ImCheck::Valid},
        {"AWS IM up to 1920", 3, BAND_AWS, {1932.5f, 1950, 1933, 2150, 2030, 1950, 1, 1930, 2155}, ImCheck::Valid},
        {"LTE700U IM3 f1 sweep below its receive band", 3, BAND_LTE700U, {728, 760, 728, 760, 760, 752, 1, 728, 760},
         ImCheck::Invalid},
        {"LTE700U IM5 f1 sweep to 810", 5, BAND_LTE700U, {728, 751, 735, 751, 752, 744, 1, 728, 760}, ImCheck::Invalid},
        {"UMTS2 IM5 start f1 2630", 5, BAND_UMTS2, {2620, 2645, 2630, 2680, 2653, 2640, 1, 2620, 2695}, ImCheck::Valid},
        {"DIG-DIV fixed f1 790.5", 3, BAND_DIGDIV, {790.5f, 821, 791, 821, 810, 812, 1, 791, 821}, ImCheck::Invalid},
        {"IM7 AMPS pair 869/885", 7, BAND_AMPS, {869, 885, 877, 894, 880, 887, 1, 877, 894}, ImCheck::Invalid},
        {"IM7 AMPS pair 870/880 (f2 off the hardware)", 7, BAND_AMPS, {870, 880, 877, 894, 880, 887, 1, 877, 894},
         ImCheck::ValidWarn},
        {"IM7 AMPS 881/894 off the hardware", 7, BAND_AMPS, {881, 894, 877, 894, 880, 887, 1, 877, 894},
         ImCheck::ValidWarn},
        {"same on variant hardware", 7, BAND_AMPS, {881, 894, 877, 894, 880, 887, 1, 877, 894}, ImCheck::Valid, 1},
        {"IM7 DIG-DIV f1 sweep starting at 883", 7, BAND_DIGDIV, {791, 808, 795, 808, 805, 802, 1, 791, 817},
         ImCheck::Invalid},
        {"IM7 LTE700U f1 sweep 748-754", 7, BAND_LTE700U, {728, 745, 748, 745, 754, 740, 1, 728, 760}, ImCheck::Valid},
        {"IM7 LTE700U f1 sweep from 740", 7, BAND_LTE700U, {728, 745, 740, 745, 754, 740, 1, 728, 760}, ImCheck::Invalid},
        {"IM9 TETRA 390 worked case", 9, BAND_TETRA390, {394, 397, 394, 392.5f, 394.5f, 391.5f, 0.5f, 390, 397},
         ImCheck::Valid},
        {"IM7 TETRA 390 start f1 393", 7, BAND_TETRA390, {393, 397, 393, 393, 394, 392, 0.5f, 390, 397}, ImCheck::Valid},
        {"IM9 TETRA 390 start f1 393", 9, BAND_TETRA390, {394, 397, 393, 392.5f, 394.5f, 391.5f, 0.5f, 390, 397},
         ImCheck::Invalid},
        {"EGSM IM3 f2 down to 940 on standard hardware", 3, BAND_EGSM, {935, 960, 925, 960, 937, 940, 1, 925, 960},
         ImCheck::ValidWarn},
        {"same on variant hardware", 3, BAND_EGSM, {935, 960, 925, 960, 937, 940, 1, 925, 960}, ImCheck::Valid, 1},
    };
    // Values are rounded to tenths before they are judged. EGSM 935.06/955.149 has an unrounded
    // IM3 of 914.971, inside the band, but goes out as 935.1/955.1, whose IM of 915.1 is outside.
    // ValidWarn means the limits hold but a frequency lies outside the standard hardware's
    // sub-ranges; the same numbers are plain Valid on variant 1.
    for (const LimitCase& c : cases)
        EXPECT_EQ(CheckForSet(Order(c.order), c.band, Values(c.mhz), c.hwVariant), c.set) << c.what;
}

// Here NoRow does not mean that the band is missing, since Set accepts the very same values. It
// only makes saving a default do nothing for TETRA on these orders. IM11 is left out of the loop
// because it has no TETRA rows at all.
TEST(ImLimits, SaveDefaultSkipsTetraOnIm7AndIm9Only)
{
    for (int order : {3, 5, 7, 9}) {
        for (int band : {BAND_TETRA390, BAND_TETRA392}) {
            const ImSetupValues v = BuiltInValues(order, band, 0, false);
            const bool saved = order <= 5;
            EXPECT_EQ(CheckForSaveDefault(Order(order), band, v, 0), saved ? ImCheck::Valid : ImCheck::NoRow);
            EXPECT_EQ(CheckForSet(Order(order), band, v, 0), ImCheck::Valid);
        }
    }
}

// ---- the read-out ----

TEST(ImReadout, WholeTexts)
{
    // The text starts with the range and step notes, then come the heading, the f1 sweep, the f2
    // sweep and the fixed pair. Sweep ends are printed start to stop without sorting, so a start
    // f1 of 872 with a stop of 871 reads 850.0 - 848.0. Bands that receive above their carrier
    // print stop first, which puts the lower IM first for a normal sweep.
    const struct {
        const char* what;
        int order;
        int band;
        std::array<float, kImSetupFields> mhz;
        // Compared whole, line ends included. The fixed pair's line ends without a line break
        // unless an out-of-range note follows it.
        const char* text;
    } cases[] = {
        {"IM5 LTE700L defaults", 5, BAND_LTE700L, {730, 745, 740, 743, 745, 734, 1, 728, 760},
         "-------------fIM-------------\r\n-上扫频- 700.0 - 715.0\r\n-下扫频- 698.0 - 716.0\r\n--点频-- 700.0"},
        {"IM7 AMPS defaults", 7, BAND_AMPS, {877, 894, 877, 894, 880, 887, 1, 877, 894},
         "-------------fIM-------------\r\n-上扫频- 826.0 - 838.0\r\n-下扫频- 826.0 - 847.0\r\n--点频-- 826.0"},
        {"IM7 AMPS fixed f1 900", 7, BAND_AMPS, {900, 894, 877, 894, 880, 887, 1, 877, 894},
         "固定 f1 超出范围！！！\r\n-------------fIM-------------\r\n-上扫频- 826.0 - 838.0\r\n"
         "-下扫频- 826.0 - 847.0\r\n--点频-- 918.0\r\n超出范围！！！\r\n"},
        {"IM5 DIG-DIV defaults", 5, BAND_DIGDIV, {791, 814, 801, 814, 815, 805, 1, 791, 821},
         "-------------fIM-------------\r\n-上扫频- 833.0 - 861.0\r\n-下扫频- 833.0 - 860.0\r\n--点频-- 860.0"},
        {"IM5 LTE700U f2 sweep 760-745 held 728", 5, BAND_LTE700U, {728, 751, 741, 760, 752, 745, 1, 728, 760},
         "-------------fIM-------------\r\n-上扫频- 776.0 - 798.0\r\n"
         "-下扫频- 779.0 - 824.0\r\n超出范围！！！\r\n--点频-- 797.0"},
        {"several at once, in order", 3, BAND_AMPS, {860, 900, 872, 894, 871, 889, 0.04f, 869, 894},
         "固定 f1 超出范围！！！\r\n固定 f2 超出范围！！！\r\n起始/终止 f1 超出范围！！！\r\n步进超出范围！！！\r\n"
         "-------------fIM-------------\r\n-上扫频- 850.0 - 848.0\r\n"
         "-下扫频- 844.0 - 849.0\r\n--点频-- 820.0\r\n超出范围！！！\r\n"},
        {"TETRA: no range line and no note, the step still tested", 5, BAND_TETRA390,
         {300, 397, 391.5f, 395, 393, 392.5f, 5, 390, 397},
         "步进超出范围！！！\r\n-------------fIM-------------\r\n-上扫频- 380.5 - 385.0\r\n"
         "-下扫频- 380.0 - 385.0\r\n--点频-- 106.0"},
        {"no row: the step test only, normal orientation", 11, BAND_TETRA390,
         {869.5f, 890, 869, 896, 871, 889, 1.5f, 869, 894},
         "-------------fIM-------------\r\n-上扫频- 744.0 - 756.0\r\n-下扫频- 734.0 - 769.0\r\n--点频-- 767.0"},
        {"a field as it is sent: 869.125 goes out as 869.1", 3, BAND_AMPS, {869.125f, 894, 869, 894, 871, 889, 1, 869, 894},
         "-------------fIM-------------\r\n-上扫频- 844.0 - 848.0\r\n-下扫频- 844.0 - 849.0\r\n--点频-- 844.2"},
        {"an IM on the receive band's edge is inside", 3, BAND_EGSM, {935.1f, 955.2f, 925, 960, 937, 946, 1, 925, 960},
         "-------------fIM-------------\r\n-上扫频- 890.0 - 914.0\r\n-下扫频- 890.0 - 904.0\r\n--点频-- 915.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Std(ReadoutText(Order(c.order), c.band, Values(c.mhz))), c.text) << c.what;
}

TEST(ImReadout, EachProgramTextGoesThroughTheEditionsForm)
{
    // The edition's form of a text; the numbers and the fIM rule are no program texts.
    const ReadoutTextOf marked = [](const QString& text) { return QStringLiteral("<") + text + QStringLiteral(">"); };
    ImSetupValues dig = BuiltInValues(7, BAND_DIGDIV, 0, false);
    // Just below the read-out's lower carrier limit of 790, so that a range note appears and its
    // passage through the form is tested too.
    dig.mhz[kImSwpFixF1] = 789.9f;
    const QString plain = ReadoutText(Order(7), BAND_DIGDIV, dig);
    const QString shown = ReadoutText(Order(7), BAND_DIGDIV, dig, marked);
    // The closing mark comes after the line break, so a note is handed to the form together with
    // its line end. An edition that looks texts up has to use that same key.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("<扫频固定 f1 超出范围！！！\r\n>"))) << Std(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("-------------fIM-------------\r\n<-上扫频- >"))) << Std(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("<--点频-- >"))) << Std(shown);
    // With the marks removed, the text must equal the plain one, which shows that the form is
    // applied to texts only and that no number or line is lost or reordered.
    QString unmarked = shown;
    unmarked.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    EXPECT_EQ(unmarked, plain);
}

TEST(ImReadout, OwnCarrierLimitsAndSpanPrecision)
{
    // DIG-DIV: the read-out takes 790 to 822, Set 791 to 821.
    ImSetupValues dig = BuiltInValues(7, BAND_DIGDIV, 0, false);
    // Both ends of the read-out's range and a value that Set would refuse; none of them may bring
    // up the note for the held f1.
    for (float f1 : {790.0f, 790.5f, 822.0f}) {
        dig.mhz[kImSwpFixF1] = f1;
        EXPECT_FALSE(ReadoutText(Order(7), BAND_DIGDIV, dig).contains(QStringLiteral("扫频固定 f1"))) << f1;
    }
    dig.mhz[kImSwpFixF1] = 789.9f;
    EXPECT_TRUE(ReadoutText(Order(7), BAND_DIGDIV, dig).startsWith(QStringLiteral("扫频固定 f1 超出范围！！！\r\n")));

    // A step typed as 24.8 is above the span 894.1 - 869.3 held in single precision.
    ImSetupValues wide = Values({869.3f, 894, 869.3f, 894.1f, 894.1f, 869, 24.8f, 869.3f, 894});
    // The f1 sweep is the smaller span. As floats its ends are about 894.0999756 and 869.2999878,
    // which differ by 24.7999878, while 24.8 is held as about 24.7999992 and so counts as larger.
    // Comparing in tenths or with a tolerance would change this result.
    EXPECT_TRUE(ReadoutText(Order(3), BAND_AMPS, wide).contains(QStringLiteral("步进超出范围！！！\r\n")));
    wide.mhz[kImStep] = 24.7f;
    EXPECT_FALSE(ReadoutText(Order(3), BAND_AMPS, wide).contains(QStringLiteral("步进")));
}

}  // namespace
