/*
 * Turns a calibration point into its place in the analyzer's memory: tone, firmware and level give
 * two pages; band, model, firmware and frequency give one address. No state is kept, so a writer
 * and a reader meet only when they pass equal arguments. Results are not clamped and can be
 * negative.
 */
#include "link/CalibrationLayout.h"

namespace {

constexpr double kPageNFrom = 4.99;  // firmware with the newer page layout
constexpr double kEgsmNewFrom = 3.99;
constexpr double kUmtsNewFrom = 4.99;

// Half of x rounded away from zero, and toward zero.
int HalfUp(int x) { return x >= 0 ? (x + 1) / 2 : -((-x + 1) / 2); }
int HalfDown(int x) { return x / 2; }

bool Is(const QString& band, const char* name) { return band == QLatin1String(name); }

}  // namespace

CalModel CalModelOf(const QString& modelCode)
{
    if (modelCode == QLatin1String("QX-1300"))
        return CalModel::QX1300;
    if (modelCode == QLatin1String("QX-1600"))
        return CalModel::QX1600;
    return CalModel::Other;
}

CalPages PagesFor(bool toneF1, float firmVersion, float level)
{
    // Cut to an integer, then raised only past a half: 10.5 stays 10, 10.6 becomes 11.
    int p = static_cast<int>(level);
    if (double(level) - p > 0.5)
        ++p;
    const bool newer = double(firmVersion) >= kPageNFrom;
    if (toneF1)
        return newer ? CalPages{p - 20, p + 7} : CalPages{p - 33, p - 19};
    // The f1 high, f1 low, f2 high and f2 low pages lie 27 apart on newer firmware, 14 on older:
    // level 40 gives 20, 47, 74, 101 or 7, 21, 35, 49.
    return newer ? CalPages{p + 34, p + 61} : CalPages{p - 5, p + 9};
}

std::optional<int> FrequencyAddress(const QString& band, CalModel model, float firmVersion,
                                    int f, bool lowLteStart)
{
    const double fw = firmVersion;
    const bool q13 = model == CalModel::QX1300;
    const bool q16 = model == CalModel::QX1600;
    if (Is(band, "AMPS"))
        return q13 ? HalfUp(f - 869) : f - 869;
    // On the QX-1300 two frequencies share an address: 1806 and 1807 both give 101.
    if (Is(band, "DCS"))
        return q13 ? HalfUp(f - 1805) + 100 : f - 1805;
    if (Is(band, "WiMax"))
        return f - 3510;
    if (Is(band, "UMTS2"))
        return f - 2620;
    if (Is(band, "EGSM"))
        return q13 ? HalfUp(f - 925) + 14 : (fw >= kEgsmNewFrom ? f - 895 : f - 845);
    if (Is(band, "PCS"))
        return q13 ? HalfDown(f - 1930) + 139 : (q16 ? HalfDown(f - 1930) + 130 : f - 1850);
    if (Is(band, "LTE")) {
        // The flag, not f, picks the offset: 746 gives 57 with a low start, 58 without.
        if (q13)
            return lowLteStart ? HalfUp(f - 698) + 33 : HalfUp(f - 745) + 57;
        return fw >= kEgsmNewFrom ? f - 628 : f - 548;
    }
    if (Is(band, "UMTS"))
        return q13 ? HalfDown(f - 2110) + 171 : (fw >= kUmtsNewFrom ? f - 1950 : f - 1960);
    if (Is(band, "TD-SCDMA-A"))
        return q13 ? HalfUp(f - 2010) + 203 : (fw >= kUmtsNewFrom ? f - 1785 : f - 1790);
    if (Is(band, "DIG-DIV"))
        return q13 ? HalfDown(f - 790) + 82 : f - 610;
    if (Is(band, "TD-SCDMA-F"))
        return HalfDown(f - 1900) + 212;
    if (Is(band, "TD-SCDMA-E"))
        return f - 2270;
    // Halved whatever the model: 2110 gives 90.
    if (Is(band, "AWS"))
        return HalfDown(f - 1930);
    return std::nullopt;
}
