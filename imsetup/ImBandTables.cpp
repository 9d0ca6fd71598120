/*
 * Keeps the IM setup pages' carrier limits, receive ranges, texts and built-in values in constant
 * tables and joins them into one ImBandData on request. A lookup takes an IM order and a band,
 * finds the band's facts, then the order's row of built-in values, and lays the TETRA limits and
 * the IM5 texts over the facts where they apply. The row of built-in values decides whether an
 * order covers a band: one that has facts but no such row still gives nullopt. The tables are
 * constant, so calls may come in any order.
 */
#include "imsetup/ImBandTables.h"

#include <algorithm>
#include <span>

#include "common/ShellTypes.h"

namespace {

// ---- the bands' own facts, the same on every page ----

struct BandFacts {
    // The key that ties the tables together: the facts, each order's built-in values, the TETRA
    // limits and the text overrides all meet on this number, so the order of rows in one table
    // need not follow another's.
    int band;
    const char* label;
    // Becomes the first part of the setup file names, so changing it makes the page look for other
    // files. It cannot be derived from the label: "TD-SCDMA-F" goes with "tda".
    const char* fileWord;
    const char* bandText;
    FreqRange tx;
    FreqRange rx;
    // Set as a pair or not at all. Where they are set there is a gap between them, as 880 to 885
    // for AMPS, and a carrier in that gap lies in neither range.
    std::optional<FreqRange> subF1, subF2;
    // Must agree with the ranges in the same row: true where rx lies above tx (DIG-DIV, LTE700U).
    // It swaps the roles of f1 and f2 in the IM formula, so a wrong value puts the computed lines
    // on the far side of the carriers, outside rx.
    bool reversed;
    // The read-out's carrier range: tx, except DIG-DIV's one MHz wider at each end; none for
    // TETRA, whose read-out tests no carrier and no IM frequency.
    std::optional<FreqRange> readoutTx;
};

// Both ends belong to the range. The bounds in these tables are whole or half MHz, which float and
// double hold exactly, so a carrier stored as 397.5 compares equal to the edge 397.5 and is
// inside.
constexpr FreqRange R(double lo, double hi) { return FreqRange{lo, hi}; }
constexpr std::nullopt_t kNone = std::nullopt;

// The AWS text ends the receive range at 1910 while every test allows 1920; the text is shown
// as it stands and the limits govern.
const BandFacts kBands[] = {
    {BAND_AMPS, "AMPS", "amps", "Tx (Carrier): 869-894MHz    Rx (IM): 824-849MHz",
     R(869, 894), R(824, 849), R(869, 880), R(885, 894), false, R(869, 894)},
    {BAND_EGSM, "EGSM", "egsm", "Tx (Carrier): 925-960MHz    Rx (IM): 880-915MHz",
     R(925, 960), R(880, 915), R(925, 939), R(946, 960), false, R(925, 960)},
    {BAND_LTE700, "LTE", "lte", "Tx (Carrier): 745-793MHz    Rx (IM): 698-730MHz",
     R(745, 793), R(698, 730), kNone, kNone, false, R(745, 793)},
    {BAND_DCS, "DCS", "dcs", "Tx (Carrier): 1805-1880MHz    Rx (IM): 1710-1785MHz",
     R(1805, 1880), R(1710, 1785), R(1805, 1840), R(1855, 1880), false, R(1805, 1880)},
    {BAND_UMTS, "UMTS", "umts", "Tx (Carrier): 2110-2170MHz    Rx (IM): 1920-2060MHz",
     R(2110, 2170), R(1920, 2060), R(2110, 2130), R(2150, 2170), false, R(2110, 2170)},
    {BAND_PCS, "PCS", "pcs", "Tx (Carrier): 1930-1990MHz    Rx (IM): 1850-1910MHz",
     R(1930, 1990), R(1850, 1910), R(1930, 1950), R(1972, 1990), false, R(1930, 1990)},
    {BAND_WIMAX, "WiMax", "wimax", "Tx (Carrier): 3510-3594MHz    Rx (IM): 3410-3484MHz",
     R(3510, 3594), R(3410, 3484), R(3510, 3544), R(3560, 3594), false, R(3510, 3594)},
    {BAND_TDF, "TD-SCDMA-F", "tda", "Tx (Carrier): 1900-1920MHz    Rx (IM): 1880-1890MHz",
     R(1900, 1920), R(1880, 1890), kNone, kNone, false, R(1900, 1920)},
    {BAND_UMTS2, "UMTS2", "umts2", "Tx (Carrier): 2620-2695MHz    Rx (IM): 2500-2580MHz",
     R(2620, 2695), R(2500, 2580), kNone, kNone, false, R(2620, 2695)},
    {BAND_DIGDIV, "DIG-DIV", "dig-div", "Tx (Carrier): 791-821MHz    Rx (IM): 832-862MHz",
     R(791, 821), R(832, 862), kNone, kNone, true, R(790, 822)},
    {BAND_AWS, "AWS", "aws", "Tx (Carrier): 1930-2155MHz    Rx (IM): 1710-1910MHz",
     R(1930, 2155), R(1710, 1920), kNone, kNone, false, R(1930, 2155)},
    {BAND_TDE, "TD-SCDMA-E", "tdc", "Tx (Carrier): 2350-2400MHz    Rx (IM): 2300-2340MHz",
     R(2350, 2400), R(2300, 2340), kNone, kNone, false, R(2350, 2400)},
    {BAND_WIFI, "Wifi", "wifi", "Tx (Carrier): 2442-2484MHz    Rx (IM): 2400-2428MHz",
     R(2442, 2484), R(2400, 2428), kNone, kNone, false, R(2442, 2484)},
    {BAND_TETRA390, "TETRA 390", "TETRA_A", "Tx (Carrier): 390-397.5MHz    Rx (IM): 380-385MHz",
     R(390, 397.5), R(380, 385), kNone, kNone, false, kNone},
    {BAND_TETRA392, "TETRA 392", "TETRA_B", "Tx (Carrier): 392-400MHz    Rx (IM): 380-388MHz",
     R(392, 400), R(380, 388), kNone, kNone, false, kNone},
    {BAND_LTE700L, "LTE700L", "LTE700L", "Tx (Carrier): 728-760.0MHz    Rx (IM): 698-716MHz",
     R(728, 760), R(698, 716), kNone, kNone, false, R(728, 760)},
    {BAND_LTE700U, "LTE700U", "LTE700U", "Tx (Carrier): 728-760MHz    Rx (IM): 776-798MHz",
     R(728, 760), R(776, 798), kNone, kNone, true, R(728, 760)},
    {BAND_WCS, "WCS", "wcs", "Tx (Carrier): 2345-2360MHz    Rx (IM): 2305-2335MHz",
     R(2345, 2360), R(2305, 2335), kNone, kNone, false, R(2345, 2360)},
};

// Returns a pointer into the static table, which the caller must not free and may keep, or nullptr
// for a band number without a row.
const BandFacts* FactsOf(int band)
{
    for (const BandFacts& facts : kBands)
        if (facts.band == band)
            return &facts;
    return nullptr;
}

// ---- what each order adds ----

// Built-in values in file order: fixed f1, fixed f2, start f1, start f2, stop f1, stop f2,
// step, f1 held while f2 sweeps, f2 held while f1 sweeps. On variant hardware
// (g_hwVariant 1) some rows stretch a sweep: stop f1 grows by v1, stop f2 by v2.
struct DefaultRow {
    int band;
    // The position in the braces is the meaning: both starts come before both stops, and the step
    // is seventh, ahead of the two held tones. The array is copied whole into the page's values,
    // so a swapped pair would compile and load a wrong setup.
    std::array<float, kImSetupFields> values;
    float v1 = 0.0f;
    // Negative where it is used, because f2 sweeps downwards: lowering its stop is what makes that
    // sweep longer. Rows that leave v1 and v2 out get 0 and are the same on both kinds of
    // hardware.
    float v2 = 0.0f;
};

// With k = 2 the AMPS row gives 2·869 − 894 = 844 to 2·871 − 894 = 848 for the up sweep and 2·869
// − 889 = 849 at the end of the down sweep, the upper edge of its receive range. The EGSM row
// shows the variant term: its down sweep ends at 2·925 − 946 = 904, and with stop f2 lowered by 11
// to 935 it ends at 915, again the upper edge.
const DefaultRow kIm3Defaults[] = {
    {BAND_AMPS, {869, 894, 869, 894, 871, 889, 1, 869, 894}},
    {BAND_EGSM, {935, 960, 925, 960, 937, 946, 1, 925, 960}, 0, -11},
    {BAND_LTE700, {745, 792, 746, 792, 761, 775, 1, 745, 793}},
    {BAND_DCS, {1825, 1875, 1805, 1880, 1832, 1855, 1, 1805, 1880}, 0, -30},
    {BAND_UMTS, {2110, 2170, 2110, 2170, 2115, 2160, 1, 2110, 2170}},
    {BAND_PCS, {1930, 1990, 1930, 1990, 1950, 1972, 1, 1930, 1990}, 0, -22},
    {BAND_WIMAX, {3520, 3594, 3510, 3594, 3539, 3560, 1, 3510, 3594}},
    {BAND_TDF, {1900, 1920, 1900, 1920, 1905, 1910, 1, 1900, 1920}},
    {BAND_UMTS2, {2620, 2695, 2620, 2695, 2635, 2660, 1, 2620, 2695}},
    {BAND_DIGDIV, {791, 821, 791, 821, 810, 812, 1, 791, 821}},
    {BAND_AWS, {1933, 2155, 1933, 2150, 2030, 1950, 1, 1930, 2155}},
    {BAND_TDE, {2350, 2400, 2350, 2400, 2370, 2360, 1, 2350, 2400}},
    {BAND_WIFI, {2442, 2484, 2442, 2484, 2456, 2456, 1, 2442, 2484}},
    {BAND_TETRA390, {390, 397, 390, 397.5f, 391, 395, 0.5f, 390, 397}},
    {BAND_TETRA392, {392, 400, 392, 400, 394, 396, 0.5f, 392, 400}},
    {BAND_LTE700L, {730, 760, 729, 758, 738, 740, 1, 728, 760}},
    {BAND_LTE700U, {728, 760, 728, 760, 744, 752, 1, 728, 760}},
    {BAND_WCS, {2345, 2360, 2345, 2360, 2347, 2355, 1, 2345, 2360}},
};

// Here k = 3, so one MHz on f1 moves the IM line by three and one on f2 by two. In the EGSM row
// the variant takes stop f1 from 939 to 945 and stop f2 from 946 to 930; the sweeps then end at
// 3·945 − 2·960 = 915 and 3·925 − 2·930 = 915, both on the receive range's upper edge. A larger
// term in either place would leave the band.
const DefaultRow kIm5Defaults[] = {
    {BAND_AMPS, {871, 894, 871, 891, 879, 885, 1, 869, 894}, 0, -6},
    {BAND_EGSM, {934, 960, 934, 947, 939, 946, 1, 925, 960}, 6, -16},
    {BAND_LTE700, {745, 768, 762, 768, 772, 753, 1, 745, 793}},
    {BAND_DCS, {1824, 1880, 1824, 1880, 1840, 1868, 1, 1840, 1880}, 8, 0},
    {BAND_UMTS, {2110, 2170, 2110, 2170, 2130, 2150, 1, 2110, 2170}, 3, -15},
    {BAND_PCS, {1944, 1990, 1944, 1990, 1950, 1972, 1, 1950, 1990}, 13, -2},
    {BAND_WIMAX, {3533, 3594, 3533, 3594, 3544, 3574, 1, 3544, 3594}, 13, 0},
    {BAND_TDF, {1910, 1920, 1907, 1910, 1910, 1905, 1, 1900, 1920}},
    // Its up sweep starts at the IM frequency 3·2627 − 2·2695 = 2491, below the receive
    // band: the built-in values fail their own limits and are kept as the analyzer's.
    {BAND_UMTS2, {2620, 2645, 2627, 2680, 2653, 2640, 1, 2620, 2695}},
    {BAND_DIGDIV, {791, 814, 801, 814, 815, 805, 1, 791, 821}},
    {BAND_AWS, {1990, 2110, 1977, 2130, 1990, 2110, 1, 1990, 2110}},
    {BAND_TDE, {2350, 2375, 2367, 2375, 2380, 2355, 1, 2350, 2400}},
    {BAND_WIFI, {2458, 2484, 2456, 2463, 2465, 2449, 1, 2442, 2484}},
    {BAND_TETRA390, {392, 397, 391.5f, 395, 393, 392.5f, 0.5f, 390, 397}},
    {BAND_TETRA392, {394, 400, 393.5f, 398, 396, 394, 0.5f, 392, 400}},
    {BAND_LTE700L, {730, 745, 740, 743, 745, 734, 1, 728, 760}},
    {BAND_LTE700U, {728, 751, 741, 751, 752, 744, 1, 728, 760}},
    {BAND_WCS, {2345, 2360, 2345, 2360, 2351, 2350, 1, 2345, 2360}},
};

// With k = 4 the sweeps have to be short. AMPS runs up from 4·877 − 3·894 = 826 to 4·880 − 3·894 =
// 838, or to 846 when the variant adds 2 to stop f1, and down to 4·877 − 3·887 = 847, all within
// 824 to 849.
const DefaultRow kIm7Defaults[] = {
    {BAND_AMPS, {877, 894, 877, 894, 880, 887, 1, 877, 894}, 2, 0},
    {BAND_EGSM, {939, 950, 930, 958, 938, 947, 1, 939, 946}},
    {BAND_LTE700, {745, 760, 770, 760, 777, 750, 1, 745, 793}},
    {BAND_DCS, {1838, 1880, 1838, 1880, 1840, 1859, 1, 1840, 1880}, 16, 0},
    {BAND_UMTS, {2110, 2170, 2110, 2170, 2130, 2150, 1, 2110, 2170}, 12, -23},
    {BAND_PCS, {1950, 1980, 1942, 1983, 1950, 1972, 1, 1950, 1972}, 6, -8},
    {BAND_WIMAX, {3544, 3580, 3523, 3588, 3541, 3564, 1, 3544, 3560}},
    {BAND_TDF, {1910, 1920, 1910, 1906, 1912, 1904, 1, 1900, 1920}},
    {BAND_UMTS2, {2620, 2635, 2643, 2660, 2662, 2634, 1, 2620, 2695}},
    {BAND_DIGDIV, {791, 808, 808, 808, 817, 802, 1, 791, 821}},
    {BAND_AWS, {1930, 1990, 1930, 1990, 1972, 1934, 1, 1930, 1990}},
    {BAND_TDE, {2350, 2366, 2375, 2366, 2385, 2354, 1, 2350, 2400}},
    {BAND_WIFI, {2465, 2484, 2463, 2456, 2470, 2447, 1, 2442, 2484}},
    {BAND_TETRA390, {393, 397, 393, 393, 394, 392, 0.5f, 390, 397}},
    {BAND_TETRA392, {395, 400, 395, 396, 397, 393.5f, 0.5f, 392, 400}},
    {BAND_LTE700L, {730, 740, 745, 738, 749, 732, 1, 728, 760}},
    {BAND_LTE700U, {728, 745, 748, 745, 754, 740, 1, 728, 760}},
    {BAND_WCS, {2345, 2355, 2347, 2358, 2353, 2349, 1, 2345, 2360}},
};

// With k = 5 the held tones may have to leave the band's edges. AMPS holds f2 at 885: the up sweep
// then starts at 5·873 − 4·885 = 825, inside the receive range, while 894 would give 789, far
// below it. Its down sweep starts at 5·880 − 4·894 = 824, exactly the lower edge, so these numbers
// can't be moved one at a time.
const DefaultRow kIm9Defaults[] = {
    {BAND_AMPS, {880, 894, 873, 894, 877, 888, 1, 880, 885}},
    {BAND_EGSM, {939, 950, 933, 953, 939, 946, 1, 939, 946}, 0, -1},
    {BAND_LTE700, {745, 756, 774, 756, 780, 749, 1, 745, 793}},
    {BAND_DCS, {1840, 1872, 1826, 1872, 1840, 1855, 1, 1840, 1855}, 1, -1},
    {BAND_UMTS, {2120, 2170, 2120, 2157, 2130, 2150, 1, 2110, 2170}, 18, -27},
    {BAND_PCS, {1950, 1972, 1948, 1975, 1950, 1972, 1, 1950, 1972}, 9, -12},
    {BAND_WIMAX, {3544, 3577, 3530, 3577, 3544, 3560, 1, 3544, 3560}, 0, -1},
    {BAND_TDF, {1912, 1920, 1912, 1905, 1914, 1903, 1, 1900, 1920}},
    {BAND_UMTS2, {2620, 2630, 2652, 2650, 2668, 2630, 1, 2620, 2695}},
    {BAND_DIGDIV, {791, 805, 811, 805, 818, 800, 1, 791, 821}},
    {BAND_AWS, {1934, 1990, 1934, 1985, 1976, 1933, 1, 1930, 1990}},
    {BAND_TDE, {2350, 2362, 2380, 2362, 2388, 2353, 1, 2350, 2400}},
    {BAND_WIFI, {2469, 2484, 2468, 2452, 2472, 2446, 1, 2442, 2484}},
    {BAND_TETRA390, {394, 397, 394, 392.5f, 394.5f, 391.5f, 0.5f, 390, 397}},
    {BAND_TETRA392, {397, 400, 396, 395, 397.5f, 393, 0.5f, 392, 400}},
    {BAND_LTE700L, {730, 737, 748, 735, 751, 731, 1, 728, 760}},
    {BAND_LTE700U, {728, 742, 751, 742, 756, 738, 1, 728, 760}},
    {BAND_WCS, {2345, 2355, 2349, 2355, 2355, 2348, 1, 2345, 2360}},
};

// No TETRA rows: the TETRA dialogs have no IM11 tab.
const DefaultRow kIm11Defaults[] = {
    {BAND_AMPS, {885, 894, 883, 878, 886, 873, 1, 869, 894}, 2, 0},
    {BAND_EGSM, {950, 960, 947, 934, 952, 927, 1, 925, 960}},
    {BAND_LTE700, {780, 793, 778, 754, 782, 748, 1, 745, 793}},
    {BAND_DCS, {1855, 1880, 1852, 1824, 1864, 1809, 1, 1805, 1880}, 16, 0},
    {BAND_UMTS, {2130, 2170, 2129, 2148, 2151, 2120, 1, 2110, 2170}, 12, -23},
    {BAND_PCS, {1970, 1990, 1967, 1946, 1976, 1934, 1, 1930, 1990}, 6, -8},
    {BAND_WIMAX, {3565, 3594, 3564, 3530, 3575, 3516, 1, 3510, 3594}},
    {BAND_TDF, {1915, 1920, 1914, 1904, 1915, 1902, 1, 1900, 1920}},
    {BAND_UMTS2, {2620, 2630, 2659, 2644, 2671, 2628, 1, 2620, 2695}},
    {BAND_DIGDIV, {791, 802, 813, 802, 818, 798, 1, 791, 821}},
    {BAND_AWS, {2085, 2155, 2081, 1974, 2087, 1966, 1, 1930, 2155}},
    {BAND_TDE, {2385, 2400, 2384, 2360, 2390, 2352, 1, 2350, 2400}},
    {BAND_WIFI, {2471, 2484, 2470, 2450, 2474, 2445, 1, 2442, 2484}},
    {BAND_LTE700L, {730, 736, 750, 734, 752, 731, 1, 728, 760}},
    {BAND_LTE700U, {728, 739, 753, 739, 756, 736, 1, 728, 760}},
    {BAND_WCS, {2345, 2350, 2351, 2353, 2355, 2347, 1, 2345, 2360}},
};

// The TETRA bands' carrier limits differ per field and per order; every other band tests
// each carrier against its one Tx range.
struct TetraLimits {
    // Order and band together are the key. There should be one row per pair, since the lookup runs
    // through the whole table and a later match would replace an earlier one.
    int imOrder;
    int band;
    // Two ranges each for the fixed pair, the swept tones and the held tones. The receive range is
    // not repeated here and still comes from the band's facts.
    FreqRange fixF1, fixF2, sweepF1, sweepF2, heldF1, heldF2;
};

// The sweep bounds follow from the receive range. For TETRA 392 on IM9 (k = 5) with f2 held at
// 400, f1 = 396 gives 5·396 − 4·400 = 380 and f1 = 397.5 gives 387.5, inside 380 to 388; hence 396
// to 397.5 for the f1 sweep instead of the whole Tx range.
const TetraLimits kTetraLimits[] = {
    // IM3: TETRA 390 uses its Tx range for every carrier.
    {3, BAND_TETRA390, R(390, 397.5), R(390, 397.5), R(390, 397.5), R(390, 397.5), R(390, 397.5), R(390, 397.5)},
    {3, BAND_TETRA392, R(392, 394), R(396, 400), R(392, 394), R(396, 400), R(392, 400), R(392, 400)},
    {5, BAND_TETRA390, R(390, 393), R(392.5, 397.5), R(391.5, 393), R(392.5, 395), R(390, 397.5), R(390, 397.5)},
    {5, BAND_TETRA392, R(392, 400), R(394, 400), R(393.5, 396), R(394, 398), R(392, 400), R(392, 400)},
    {7, BAND_TETRA390, R(390, 394), R(392, 397), R(393, 394), R(392, 393), R(390, 394), R(392, 397.5)},
    {7, BAND_TETRA392, R(392, 397), R(393.5, 400), R(395, 397), R(393.5, 396), R(392, 397), R(393.5, 400)},
    {9, BAND_TETRA390, R(390, 394.5), R(391.5, 397), R(394, 394.5), R(391.5, 392.5), R(390, 394.5), R(394.5, 397.5)},
    {9, BAND_TETRA392, R(392, 397.5), R(393, 400), R(396, 397.5), R(393, 395), R(392, 397.5), R(393, 400)},
};

// The IM5 page's own texts for two bands; the limits govern (every UMTS2 frequency may reach
// 2695, TETRA 392's fixed f1 and held tones may go down to 392).
struct TextOverride {
    // Limits an override to one order's page; on the other orders the band keeps the text from its
    // facts.
    int imOrder;
    int band;
    const char* bandText;
};
const TextOverride kTextOverrides[] = {
    {5, BAND_UMTS2, "Tx (Carrier): 2620-2690MHz    Rx (IM): 2500-2580MHz"},
    {5, BAND_TETRA392, "Tx (Carrier): 392.5-400MHz    Rx (IM): 380-388MHz"},
};

// The span views a static array, so it stays valid after the return. An unknown order gives an
// empty span, which callers need not test: a search in it finds nothing and a loop over it does
// not run.
std::span<const DefaultRow> DefaultsOf(int imOrder)
{
    switch (imOrder) {
    case 3:
        return kIm3Defaults;
    case 5:
        return kIm5Defaults;
    case 7:
        return kIm7Defaults;
    case 9:
        return kIm9Defaults;
    case 11:
        return kIm11Defaults;
    default:
        return {};
    }
}

// Starts with the band's Tx range for all six carrier limits, then replaces them if the TETRA
// table has a row for this order and band. A new TETRA order without a row there would silently be
// tested against the full Tx range.
ImBandLimits LimitsOf(int imOrder, const BandFacts& facts)
{
    // Filled by position, so the members of ImBandLimits must keep their order: six carrier
    // ranges, the receive range, then the two sub-ranges.
    ImBandLimits limits{facts.tx, facts.tx, facts.tx, facts.tx, facts.tx, facts.tx, facts.rx, facts.subF1, facts.subF2};
    for (const TetraLimits& t : kTetraLimits) {
        if (t.imOrder == imOrder && t.band == facts.band) {
            limits.fixF1 = t.fixF1;
            limits.fixF2 = t.fixF2;
            limits.sweepF1 = t.sweepF1;
            limits.sweepF2 = t.sweepF2;
            limits.heldF1 = t.heldF1;
            limits.heldF2 = t.heldF2;
        }
    }
    return limits;
}

// An override must match both order and band. The text is for display only; no limit is read from
// it.
const char* TextOf(int imOrder, const BandFacts& facts)
{
    for (const TextOverride& o : kTextOverrides)
        if (o.imOrder == imOrder && o.band == facts.band)
            return o.bandText;
    return facts.bandText;
}

// The same wording as the AMPS row's text, kept apart because it is shown for a band that has no
// row to take a text from.
constexpr char kFallbackText[] = "Tx (Carrier): 869-894MHz    Rx (IM): 824-849MHz";

}  // namespace

// Builds a fresh value on each call, so a caller may change its copy without touching the tables.
// The text pointers in it refer to string literals and outlive it.
std::optional<ImBandData> FindImBand(int imOrder, int band)
{
    const BandFacts* facts = FactsOf(band);
    if (!facts)
        return std::nullopt;
    const std::span<const DefaultRow> rows = DefaultsOf(imOrder);
    // A band may have facts and still be missing here: TETRA 390 on order 11 passes the first test
    // and ends at this one. Callers see the same nullopt as for an unknown band.
    const auto row = std::find_if(rows.begin(), rows.end(), [band](const DefaultRow& r) { return r.band == band; });
    if (row == rows.end())
        return std::nullopt;
    ImBandData data;
    data.band = band;
    data.label = facts->label;
    data.fileWord = facts->fileWord;
    data.bandText = TextOf(imOrder, *facts);
    data.reversed = facts->reversed;
    // Set for each row that is returned, so a band gets no limits by having no row, not by a row
    // with empty limits.
    data.limits = LimitsOf(imOrder, *facts);
    data.readoutTx = facts->readoutTx;
    // The same receive range as in the limits, held separately because the read-out uses it
    // without looking at the limits.
    data.readoutRx = facts->rx;
    data.defaults = row->values;
    // Passed on unapplied. The built-in values in the result are those for variant 0, and whoever
    // uses them has to add these terms.
    data.stopF1PerVariant = row->v1;
    data.stopF2PerVariant = row->v2;
    return data;
}

// Lists the bands from the built-in rows, not from the facts, so it names the bands FindImBand can
// answer for that order: 18 for IM3, 16 for IM11, none for an unknown order.
std::vector<int> ImBandsOf(int imOrder)
{
    std::vector<int> bands;
    for (const DefaultRow& row : DefaultsOf(imOrder))
        bands.push_back(row.band);
    return bands;
}

ImSetupValues FallbackValues(bool forDefault)
{
    // The step is 1.5 MHz at loading and 1 MHz on Default.
    ImSetupValues values;
    // In file order like the rows above, so the step is the seventh number. Only that one depends
    // on forDefault.
    values.mhz = {869.5f, 890, 869, 896, 871, 889, forDefault ? 1.0f : 1.5f, 869, 894};
    // Marks all nine fields as present, as after a complete read.
    values.fieldsRead = kImSetupFields;
    return values;
}

const char* FallbackBandText() { return kFallbackText; }
