/*
 * Puts together the powers and tone frequencies that a result's header carries for one band and IM
 * order. ReadSaveHeader starts from defaults: 43 dBm for both tones and the band's table row,
 * shifted for the variant hardware, or for BAND_TDA a pair built around a stored first tone. The
 * band's power file and then its IM setup file are laid over these, both found through the band's
 * file word. ApplyHeaderFrequencies copies the frequencies into a result. They can be absent, so
 * the optional has to be tested first.
 */
#include "results/SaveBandTable.h"

#include "common/BandTable.h"
#include "common/ImSetupFile.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"

#include <algorithm>

namespace {

constexpr float kDefaultPowerDbm = 43.0f;
// Fields hold tenths as zero-padded five-digit numbers: 43.0 dBm stands as 00430 and 2110 MHz as
// 21100.
constexpr int kFieldWidth = 5;
constexpr int kPowerFileBytes = 80;
constexpr int kImSetupFileBytes = 80;
// Sizes kFileOrder and bounds the loop over it, so the two stay in step. The held pair is not
// among these six.
constexpr int kImSetupFieldsUsed = 6;

// Band and order together are the key, with the order as the plain number 3 to 11 and not the
// IMTYPE value. The values are positional and must follow the HeaderFrequency enum, because
// readers index them by it. A pair without a row, such as BAND_WCS with order 11, has no built-in
// frequencies.
struct FrequencyRow {
    int band;
    int order;
    HeaderFrequencies mhz;  // fixed f1, fixed f2, start f1, stop f1, start f2, stop f2, held
};

// The built-in values of the saver. They equal the IM setup pages' defaults except DIG-DIV,
// UMTS2's held f2 of 2690 from IM5 on, AWS IM3's stops and AWS IM7's stop f1.
constexpr FrequencyRow kFrequencies[] = {
    {BAND_AMPS, 3, {869, 894, 869, 871, 894, 889, 869, 894}},
    {BAND_AMPS, 5, {871, 894, 871, 879, 891, 885, 869, 894}},
    {BAND_AMPS, 7, {877, 894, 877, 880, 894, 887, 877, 894}},
    {BAND_AMPS, 9, {880, 894, 873, 877, 894, 888, 880, 885}},
    {BAND_AMPS, 11, {885, 894, 883, 886, 878, 873, 869, 894}},
    {BAND_EGSM, 3, {935, 960, 925, 937, 960, 946, 925, 960}},
    {BAND_EGSM, 5, {934, 960, 934, 939, 947, 946, 925, 960}},
    {BAND_EGSM, 7, {939, 950, 930, 938, 958, 947, 939, 946}},
    {BAND_EGSM, 9, {939, 950, 933, 939, 953, 946, 939, 946}},
    {BAND_EGSM, 11, {950, 960, 947, 952, 934, 927, 925, 960}},
    {BAND_LTE700, 3, {745, 792, 746, 761, 792, 775, 745, 793}},
    {BAND_LTE700, 5, {745, 768, 762, 772, 768, 753, 745, 793}},
    {BAND_LTE700, 7, {745, 760, 770, 777, 760, 750, 745, 793}},
    {BAND_LTE700, 9, {745, 756, 774, 780, 756, 749, 745, 793}},
    {BAND_LTE700, 11, {780, 793, 778, 782, 754, 748, 745, 793}},
    {BAND_DCS, 3, {1825, 1875, 1805, 1832, 1880, 1855, 1805, 1880}},
    {BAND_DCS, 5, {1824, 1880, 1824, 1840, 1880, 1868, 1840, 1880}},
    {BAND_DCS, 7, {1838, 1880, 1838, 1840, 1880, 1859, 1840, 1880}},
    {BAND_DCS, 9, {1840, 1872, 1826, 1840, 1872, 1855, 1840, 1855}},
    {BAND_DCS, 11, {1855, 1880, 1852, 1864, 1824, 1809, 1805, 1880}},
    {BAND_UMTS, 3, {2110, 2170, 2110, 2115, 2170, 2160, 2110, 2170}},
    {BAND_UMTS, 5, {2110, 2170, 2110, 2130, 2170, 2150, 2110, 2170}},
    {BAND_UMTS, 7, {2110, 2170, 2110, 2130, 2170, 2150, 2110, 2170}},
    {BAND_UMTS, 9, {2120, 2170, 2120, 2130, 2157, 2150, 2110, 2170}},
    {BAND_UMTS, 11, {2130, 2170, 2129, 2151, 2148, 2120, 2110, 2170}},
    {BAND_PCS, 3, {1930, 1990, 1930, 1950, 1990, 1972, 1930, 1990}},
    {BAND_PCS, 5, {1944, 1990, 1944, 1950, 1990, 1972, 1950, 1990}},
    {BAND_PCS, 7, {1950, 1980, 1942, 1950, 1983, 1972, 1950, 1972}},
    {BAND_PCS, 9, {1950, 1972, 1948, 1950, 1975, 1972, 1950, 1972}},
    {BAND_PCS, 11, {1970, 1990, 1967, 1976, 1946, 1934, 1930, 1990}},
    {BAND_WIMAX, 3, {3520, 3594, 3510, 3539, 3594, 3560, 3510, 3594}},
    {BAND_WIMAX, 5, {3533, 3594, 3533, 3544, 3594, 3574, 3544, 3594}},
    {BAND_WIMAX, 7, {3544, 3580, 3523, 3541, 3588, 3564, 3544, 3560}},
    {BAND_WIMAX, 9, {3544, 3577, 3530, 3544, 3577, 3560, 3544, 3560}},
    {BAND_WIMAX, 11, {3565, 3594, 3564, 3575, 3530, 3516, 3510, 3594}},
    {BAND_TDF, 3, {1900, 1920, 1900, 1905, 1920, 1910, 1900, 1920}},
    {BAND_TDF, 5, {1910, 1920, 1907, 1910, 1910, 1905, 1900, 1920}},
    {BAND_TDF, 7, {1910, 1920, 1910, 1912, 1906, 1904, 1900, 1920}},
    {BAND_TDF, 9, {1912, 1920, 1912, 1914, 1905, 1903, 1900, 1920}},
    {BAND_TDF, 11, {1915, 1920, 1914, 1915, 1904, 1902, 1900, 1920}},
    {BAND_UMTS2, 3, {2620, 2695, 2620, 2635, 2695, 2660, 2620, 2695}},
    {BAND_UMTS2, 5, {2620, 2645, 2627, 2653, 2680, 2640, 2620, 2690}},
    {BAND_UMTS2, 7, {2620, 2635, 2643, 2662, 2660, 2634, 2620, 2690}},
    {BAND_UMTS2, 9, {2620, 2630, 2652, 2668, 2650, 2630, 2620, 2690}},
    {BAND_UMTS2, 11, {2620, 2630, 2659, 2671, 2644, 2628, 2620, 2690}},
    {BAND_DIGDIV, 3, {792, 822, 792, 812, 822, 812, 792, 822}},
    {BAND_DIGDIV, 5, {790, 814, 802, 817, 814, 804, 790, 822}},
    {BAND_DIGDIV, 7, {790, 808, 809, 818, 808, 801, 790, 822}},
    {BAND_DIGDIV, 9, {790, 804, 812, 819, 804, 799, 790, 822}},
    {BAND_DIGDIV, 11, {816, 822, 815, 820, 803, 799, 792, 822}},
    {BAND_AWS, 3, {1933, 2155, 1933, 1955, 2150, 2110, 1930, 2155}},
    {BAND_AWS, 5, {1990, 2110, 1977, 1990, 2130, 2110, 1990, 2110}},
    {BAND_AWS, 7, {1930, 1990, 1930, 1972, 1990, 1934, 1930, 1990}},
    {BAND_AWS, 9, {1934, 1990, 1934, 1976, 1985, 1933, 1930, 1990}},
    {BAND_AWS, 11, {2085, 2155, 2081, 2087, 1974, 1966, 1930, 2155}},
    {BAND_TDE, 3, {2350, 2400, 2350, 2370, 2400, 2360, 2350, 2400}},
    {BAND_TDE, 5, {2350, 2375, 2367, 2380, 2375, 2355, 2350, 2400}},
    {BAND_TDE, 7, {2350, 2366, 2375, 2385, 2366, 2354, 2350, 2400}},
    {BAND_TDE, 9, {2350, 2362, 2380, 2388, 2362, 2353, 2350, 2400}},
    {BAND_TDE, 11, {2385, 2400, 2384, 2390, 2360, 2352, 2350, 2400}},
    {BAND_WIFI, 3, {2442, 2484, 2442, 2456, 2484, 2456, 2442, 2484}},
    {BAND_WIFI, 5, {2458, 2484, 2456, 2465, 2463, 2449, 2442, 2484}},
    {BAND_WIFI, 7, {2465, 2484, 2463, 2470, 2456, 2447, 2442, 2484}},
    {BAND_WIFI, 9, {2469, 2484, 2468, 2472, 2452, 2446, 2442, 2484}},
    {BAND_WIFI, 11, {2471, 2484, 2470, 2474, 2450, 2445, 2442, 2484}},
    {BAND_TETRA390, 3, {390, 397, 390, 391, 397.5, 395, 390, 397}},
    {BAND_TETRA390, 5, {392, 397, 391.5, 393, 395, 392.5, 390, 397}},
    {BAND_TETRA390, 7, {393, 397, 393, 394, 393, 392, 390, 397}},
    {BAND_TETRA392, 3, {392, 400, 392, 394, 400, 396, 392, 400}},
    {BAND_TETRA392, 5, {394, 400, 393.5, 396, 398, 394, 392, 400}},
    {BAND_TETRA392, 7, {395, 400, 395, 397, 396, 393.5, 392, 400}},
    {BAND_LTE700L, 3, {730, 760, 729, 738, 758, 740, 728, 760}},
    {BAND_LTE700L, 5, {730, 745, 740, 745, 743, 734, 728, 760}},
    {BAND_LTE700L, 7, {730, 740, 745, 749, 738, 732, 728, 760}},
    {BAND_LTE700L, 9, {730, 737, 748, 751, 735, 731, 728, 760}},
    {BAND_LTE700L, 11, {730, 736, 750, 752, 734, 731, 728, 760}},
    {BAND_LTE700U, 3, {728, 760, 728, 744, 760, 752, 728, 760}},
    {BAND_LTE700U, 5, {728, 751, 741, 752, 751, 744, 728, 760}},
    {BAND_LTE700U, 7, {728, 745, 748, 754, 745, 740, 728, 760}},
    {BAND_LTE700U, 9, {728, 742, 751, 756, 742, 738, 728, 760}},
    {BAND_LTE700U, 11, {728, 739, 753, 756, 739, 736, 728, 760}},
    {BAND_WCS, 3, {2345, 2360, 2345, 2347, 2360, 2355, 2345, 2360}},
    {BAND_WCS, 5, {2345, 2360, 2345, 2351, 2360, 2350, 2345, 2360}},
    {BAND_WCS, 7, {2345, 2355, 2347, 2353, 2358, 2349, 2345, 2360}},
    {BAND_WCS, 9, {2345, 2355, 2349, 2355, 2355, 2348, 2345, 2360}},
};

// Where the variant hardware (hardware-variant bit 1), whose carriers may use the whole
// transmit band, moves a sweep's stop: value + perVariant * v.
struct VariantShift {
    int band;
    int order;
    HeaderFrequency column;
    // Whole MHz, multiplied by the variant bit: 0 leaves the table value alone, 1 adds the full
    // amount. UMTS IM7 has 12 for stop f1, so 2130 becomes 2142, and -23 for stop f2, so 2150
    // becomes 2127.
    int perVariant;
};

// One band and order may have two rows here, one for each stop, and every match is applied. A band
// and order without a row keep the same sweep on both kinds of hardware.
constexpr VariantShift kVariantShifts[] = {

    {BAND_AMPS, 5, kStopF2, -6},
    {BAND_AMPS, 7, kStopF1, 2},
    {BAND_AMPS, 11, kStopF1, 2},
    {BAND_EGSM, 3, kStopF2, -11},
    {BAND_EGSM, 5, kStopF1, 6},
    {BAND_EGSM, 5, kStopF2, -16},
    {BAND_EGSM, 9, kStopF2, -1},
    {BAND_DCS, 3, kStopF2, -30},
    {BAND_DCS, 5, kStopF1, 8},
    {BAND_DCS, 7, kStopF1, 16},
    {BAND_DCS, 9, kStopF1, 1},
    {BAND_DCS, 9, kStopF2, -1},
    {BAND_DCS, 11, kStopF1, 16},
    {BAND_UMTS, 5, kStopF1, 3},
    {BAND_UMTS, 5, kStopF2, -15},
    {BAND_UMTS, 7, kStopF1, 12},
    {BAND_UMTS, 7, kStopF2, -23},
    {BAND_UMTS, 9, kStopF1, 18},
    {BAND_UMTS, 9, kStopF2, -27},
    {BAND_UMTS, 11, kStopF1, 12},
    {BAND_UMTS, 11, kStopF2, -23},
    {BAND_PCS, 3, kStopF2, -22},
    {BAND_PCS, 5, kStopF1, 13},
    {BAND_PCS, 5, kStopF2, -2},
    {BAND_PCS, 7, kStopF1, 6},
    {BAND_PCS, 7, kStopF2, -8},
    {BAND_PCS, 9, kStopF1, 9},
    {BAND_PCS, 9, kStopF2, -12},
    {BAND_PCS, 11, kStopF1, 6},
    {BAND_PCS, 11, kStopF2, -8},
    {BAND_WIMAX, 5, kStopF1, 13},
    {BAND_WIMAX, 9, kStopF2, -1},
    {BAND_AWS, 7, kStopF1, -8},
};

// Start equals stop for both tones, so the sweep ranges have zero width, and the held pair equals
// the fixed pair. Until a setup file overrides them, fixed and sweep mode therefore get the same
// f1 and f2.
std::optional<HeaderFrequencies> TdaFrequencies()
{
    const float f1 = ReadTdaToneOne();
    const float f2 = kTdaFixedF2Mhz;
    // The band has a fixed pair only; the sweep and held values repeat it.
    return HeaderFrequencies{f1, f2, f1, f1, f2, f2, f1, f2};
}

// Overwrites both powers or neither. Without a file name or any field the 43 dBm defaults stay; a
// file with just the field 00430 gives 43.0 for tone 1 and 0 for tone 2.
void ApplyPowerFile(SaveHeader& header, int bandIndex)
{
    const QString name = BandPowerSetupFile(bandIndex);
    if (name.isEmpty())
        return;
    const QList<int> fields = FiveCharFields(ReadSettingText(name, kPowerFileBytes));
    if (fields.isEmpty())
        return;
    header.power1 = static_cast<float>(fields.value(0)) / 10.0f;
    header.power2 = static_cast<float>(fields.value(1)) / 10.0f;
}

void ApplyImSetupFile(SaveHeader& header, int bandIndex, int imType)
{
    const QString name = BandImSetupFile(bandIndex, imType);
    // The frequencies test guards the dereference below, and it means a file can adjust built-in
    // values but not supply them for a band that has none. Returning before the read also keeps a
    // missing file from being created. The TD IM3 name is compared as a whole, so it must match
    // what ImSetupFileName builds.
    if (name.isEmpty() || !header.frequencies || name == QLatin1String("td_im3_setup.ccz"))
        return;
    const QList<int> fields = FiveCharFields(ReadSettingText(name, kImSetupFileBytes));
    // An empty file keeps the built-in values. One with any field replaces all six, and the fields
    // it lacks become 0.
    if (fields.isEmpty())
        return;
    // The file's order differs from the table's: f1, f2, start f1, start f2, stop f1, stop f2.
    constexpr HeaderFrequency kFileOrder[kImSetupFieldsUsed] = {kFixF1,   kFixF2,  kStartF1,
                                                                kStartF2, kStopF1, kStopF2};
    // The fourth field, i = 3, goes to kStartF2, which is column 4 of the table: 08940 there sets
    // start f2 to 894.0 MHz.
    for (int i = 0; i < kImSetupFieldsUsed; ++i)
        (*header.frequencies)[kFileOrder[i]] = static_cast<float>(fields.value(i)) / 10.0f;
}

}  // namespace

// Both file name functions below turn a null word into an empty name, which the Apply functions
// take as having no file to read.
const char* SaveFileWord(int bandIndex)
{
    // The two TETRA bands that only the band-path reply selects have no files of their own.
    if (bandIndex == BAND_TETRA422 || bandIndex == BAND_TETRA462)
        return nullptr;
    const BandRow* row = FindBand(bandIndex);
    return row ? row->fileWord : nullptr;
}

QString BandPowerSetupFile(int bandIndex)
{
    const char* word = SaveFileWord(bandIndex);
    return word ? PowerSetupFileName(QString::fromLatin1(word)) : QString();
}

QString BandImSetupFile(int bandIndex, int imType)
{
    const char* word = SaveFileWord(bandIndex);
    const int order = ImOrderOf(imType);
    // ImOrderOf gives 0 for a type outside IM3 to IM11, and no setup file name can be formed from
    // that.
    if (!word || order == 0)
        return QString();
    return ImSetupFileName(QString::fromLatin1(word), order);
}

bool SaveSupportsSelection(int bandIndex, int imType)
{
    // The range tests rely on the IMTYPE values rising with the order.
    if (bandIndex == BAND_LTE700L || bandIndex == BAND_LTE700U)
        return imType >= IMTYPE_IM3 && imType <= IMTYPE_IM11;
    if (bandIndex == BAND_TETRA390 || bandIndex == BAND_TETRA392)
        return imType >= IMTYPE_IM3 && imType <= IMTYPE_IM7;
    // True does not promise a table row: BAND_WCS with IM11 passes here, yet BuiltInFrequencies
    // returns nullopt for it.
    return true;
}

std::optional<float> SaveSweepStep(int bandIndex, int imType)
{
    if (bandIndex == BAND_LTE700L || bandIndex == BAND_LTE700U
        || (bandIndex == BAND_DIGDIV && imType == IMTYPE_IM11))
        return 1.0f;
    if (bandIndex == BAND_TETRA390 && imType == IMTYPE_IM3)
        return 0.5f;
    // No value means the save has no step of its own to set for this selection, which differs from
    // a step of 0.
    return std::nullopt;
}

std::optional<HeaderFrequencies> BuiltInFrequencies(int bandIndex, int imType, int hwVariant)
{
    const int order = ImOrderOf(imType);
    const auto row = std::find_if(std::begin(kFrequencies), std::end(kFrequencies),
                                  [&](const FrequencyRow& r) { return r.band == bandIndex && r.order == order; });
    if (row == std::end(kFrequencies))
        return std::nullopt;
    // The shifts go into a copy, since the table is constant and serves later calls with another
    // variant. For DCS IM3 with variant 1, stop f2 goes from 1855 to 1825.
    HeaderFrequencies mhz = row->mhz;
    for (const VariantShift& shift : kVariantShifts)
        if (shift.band == bandIndex && shift.order == order)
            mhz[shift.column] += static_cast<float>(shift.perVariant * hwVariant);
    return mhz;
}

QList<int> FiveCharFields(const QByteArray& text)
{
    QList<int> fields;
    // A remainder shorter than five characters still becomes a field, so 12 characters give three.
    // Empty text gives an empty list, which callers read as "keep the defaults".
    for (qsizetype at = 0; at < text.size(); at += kFieldWidth)
        fields.append(LeadingInt(text.mid(at, kFieldWidth)));
    return fields;
}

SaveHeader ReadSaveHeader(int bandIndex, int imType, int hwVariant)
{
    SaveHeader header;
    header.power1 = header.power2 = kDefaultPowerDbm;
    header.imOrder = ImOrderOf(imType);
    // BAND_TDA with order 0 takes the table branch and, having no row there, ends up without
    // frequencies.
    header.frequencies = bandIndex == BAND_TDA && header.imOrder != 0
        ? TdaFrequencies()
        : BuiltInFrequencies(bandIndex, imType, hwVariant);
    // The files come after the built-in values because they overwrite them; the IM setup step does
    // nothing unless frequencies are already set.
    ApplyPowerFile(header, bandIndex);
    ApplyImSetupFile(header, bandIndex, imType);
    return header;
}

void ApplyHeaderFrequencies(ResultData& data, const HeaderFrequencies& frequencies)
{
    // data.sweep must be set before this call, as the pair is chosen here once. For AMPS IM5 f1
    // becomes 871 in fixed mode and 869 in a sweep. The powers of a SaveHeader are not copied
    // here.
    data.f1 = frequencies[data.sweep ? kHeldF1 : kFixF1];
    data.f2 = frequencies[data.sweep ? kHeldF2 : kFixF2];
    data.f1Start = frequencies[kStartF1];
    data.f1Stop = frequencies[kStopF1];
    data.f2Start = frequencies[kStartF2];
    data.f2Stop = frequencies[kStopF2];
}
