/*
 * Finds which band a numbered path stands for on a given instrument model and firmware version.
 * BandForPath walks a constant table from the top, uses ListsModel and the row's firmware
 * predicate to test each row, and turns the first match into a BandPathChoice. The result depends
 * only on the arguments, so a new model or firmware split is normally a change to the table rather
 * than to the code.
 */
#include "link/BandPathTable.h"

#include "common/BandTable.h"
#include "common/ShellTypes.h"

namespace {

// The 1900 MHz path serves as AWS or as PCS, as the band command chose it.
constexpr int kPcsOrAws = -1;

// Bits that a row combines with "|"; BandForPath unpacks them into the separate booleans of its
// result. A row with kNone still selects a band, but reports setsCommand as false.
enum Flags : unsigned {
    kNone = 0,
    kSetsCommand = 1,
    kIm3Fixed = 2,
    kClearsReply = 4,
};

// Firmware ranges, compared with the stored single-precision version as the analyzer's
// firmware thresholds always were (a reported 5.6 is not above 5.6, 6.0 is above 5.98).
bool AnyFirmware(float) { return true; }
// The literals are doubles, so the float is widened before the comparison and its rounding decides
// the borderline cases. 4.99 is stored slightly low and does not count as above 4.99.
bool Above499(float v) { return v > 4.99; }
bool AtMost499(float v) { return !(v > 4.99); }
bool Above56(float v) { return v > 5.6; }
// Together with Above56 and AtMost499 this covers each version exactly once, so a model listed
// with all three on a path matches one row whatever its firmware. A change to one limit must be
// made in the others too.
bool From500To56(float v) { return v > 4.99 && !(v > 5.6); }
// In single precision 5.98 is stored slightly high, so a reported 5.98 already counts as above,
// unlike 5.6 in Above56.
bool Above598(float v) { return v > 5.98; }
bool AtMost598(float v) { return !(v > 5.98); }
bool Below598(float v) { return v < 5.98; }
bool From598(float v) { return v >= 5.98; }
// 5.8 is also stored slightly high, so a reported 5.8 is not below the limit.
bool Below58(float v) { return v < 5.8; }

// One rule of the table. Up to three models share a row, and the unused entries are null. The band
// is either a band constant or kPcsOrAws, which must therefore stay distinct from the real band
// numbers.
struct PathRow {
    int path;
    const char* models[3];
    bool (*firmware)(float);
    int band;
    unsigned flags;
};

// Rows are tested in order; the first whose path, model and firmware match decides.
constexpr PathRow kPathRows[] = {
    {0, {"QX-1100"}, AnyFirmware, BAND_LTE700, kSetsCommand},
    {0, {"QX-1300", "QX-1400"}, Above499, BAND_LTE700, kSetsCommand},
    {0, {"QX-1300", "QX-1400"}, AtMost499, BAND_AMPS, kSetsCommand},
    {0, {"QX-1200"}, Above56, BAND_AMPS, kSetsCommand},
    {0, {"QX-1200"}, From500To56, BAND_LTE700, kSetsCommand},
    {0, {"QX-1200"}, AtMost499, BAND_AMPS, kSetsCommand},
    {0, {"QX-1500"}, AnyFirmware, BAND_DCS, kSetsCommand},
    {0, {"QX-2000", "QX-2100"}, AnyFirmware, BAND_WIMAX, kSetsCommand},
    {0, {"QX-1700", "QX-1800", "QX-1900"}, AnyFirmware, BAND_UMTS2, kSetsCommand},

    {1, {"QX-1100"}, AnyFirmware, BAND_DIGDIV, kSetsCommand},
    {1, {"QX-1300", "QX-1400"}, Above499, BAND_DIGDIV, kSetsCommand},
    {1, {"QX-1300", "QX-1400"}, AtMost499, BAND_EGSM, kSetsCommand},
    {1, {"QX-1200"}, Above56, BAND_EGSM, kSetsCommand},
    {1, {"QX-1200"}, From500To56, BAND_DIGDIV, kSetsCommand},
    {1, {"QX-1200"}, AtMost499, BAND_EGSM, kSetsCommand},
    {1, {"QX-1500", "QX-1600"}, AnyFirmware, kPcsOrAws, kSetsCommand},
    {1, {"QX-1700", "QX-1900"}, AnyFirmware, BAND_TDE, kSetsCommand},
    {1, {"QX-1800"}, Above598, BAND_WIFI, kSetsCommand},
    {1, {"QX-1800"}, AtMost598, BAND_TDE, kSetsCommand},

    {2, {"QX-1100"}, AnyFirmware, BAND_AMPS, kSetsCommand},
    {2, {"QX-1300", "QX-1400"}, Above499, BAND_AMPS, kSetsCommand},
    {2, {"QX-1300", "QX-1400"}, AtMost499, BAND_LTE700, kSetsCommand},
    {2, {"QX-1200"}, Above56, BAND_LTE700, kSetsCommand},
    {2, {"QX-1200"}, From500To56, BAND_AMPS, kSetsCommand},
    {2, {"QX-1200"}, AtMost499, BAND_LTE700, kSetsCommand},
    {2, {"QX-1500"}, Above56, BAND_UMTS, kSetsCommand},
    {2, {"QX-1500"}, From500To56, BAND_TDA, kSetsCommand | kIm3Fixed},
    {2, {"QX-1500"}, AtMost499, BAND_UMTS, kSetsCommand},
    {2, {"QX-1800"}, AnyFirmware, BAND_TDE, kSetsCommand},

    {3, {"QX-1100", "QX-1300"}, AnyFirmware, BAND_EGSM, kSetsCommand},
    {3, {"QX-1400"}, Above499, BAND_EGSM, kSetsCommand},
    {3, {"QX-1400"}, AtMost499, BAND_DIGDIV, kSetsCommand},
    {3, {"QX-1200"}, Above56, BAND_DIGDIV, kSetsCommand},
    {3, {"QX-1200"}, From500To56, BAND_EGSM, kSetsCommand},
    {3, {"QX-1200"}, AtMost499, BAND_DIGDIV, kSetsCommand},
    {3, {"QX-1500"}, Above56, BAND_TDA, kSetsCommand | kIm3Fixed},
    {3, {"QX-1500"}, From500To56, BAND_UMTS, kSetsCommand},
    {3, {"QX-1500"}, AtMost499, BAND_TDA, kSetsCommand | kIm3Fixed},
    {3, {"QX-1800"}, AnyFirmware, BAND_WCS, kSetsCommand},

    {4, {"QX-1100"}, AnyFirmware, BAND_TETRA390, kSetsCommand},
    {4, {"QX-1500"}, Above598, BAND_TDF, kSetsCommand},
    {4, {"QX-1500"}, AtMost598, BAND_AWS, kSetsCommand},
    {4, {"QX-1300"}, AnyFirmware, BAND_DCS, kSetsCommand},
    {4, {"QX-1200"}, AnyFirmware, BAND_LTE700L, kSetsCommand},

    {5, {"QX-1100"}, AnyFirmware, BAND_TETRA392, kSetsCommand},
    {5, {"QX-1300"}, AnyFirmware, kPcsOrAws, kSetsCommand},
    {5, {"QX-1200"}, AnyFirmware, BAND_LTE700U, kSetsCommand},

    {6, {"QX-1100"}, AnyFirmware, BAND_TETRA422, kSetsCommand},
    {6, {"QX-1300"}, AnyFirmware, BAND_TDA, kSetsCommand},

    {7, {"QX-1100"}, AnyFirmware, BAND_TETRA462, kSetsCommand},
    {7, {"QX-1300"}, AnyFirmware, BAND_UMTS, kSetsCommand},

    {8, {"QX-1300"}, Below598, BAND_TDF, kSetsCommand | kClearsReply},
    {8, {"QX-1300", "QX-1100"}, From598, BAND_LTE700L, kNone},

    {9, {"QX-1300", "QX-1100"}, AnyFirmware, BAND_LTE700U, kNone},

    {10, {"QX-1300"}, AnyFirmware, BAND_TDF, kSetsCommand},
    {10, {"QX-1100"}, AnyFirmware, BAND_QR1100, kSetsCommand},

    // From firmware 5.8 path 11 selects nothing.
    {11, {"QX-1300"}, Below58, BAND_TDE, kSetsCommand},
};

// The whole name must match, including case. Null entries have to be skipped: as a QLatin1String
// they would equal an empty model name, and an unknown model would then match rows with spare
// entries.
bool ListsModel(const PathRow& row, const QString& model)
{
    for (const char* listed : row.models) {
        if (listed && model == QLatin1String(listed))
            return true;
    }
    return false;
}

}  // namespace

std::optional<BandPathChoice> BandForPath(int path, const QString& model, float firmVersion,
                                          bool pcsIsAws)
{
    for (const PathRow& row : kPathRows) {
        // Path, model and firmware must all fit; a row that fails on firmware alone only passes
        // the search on to the next one. For path 2 on a QX-1500 reporting 5.6, the Above56 row
        // fails and the From500To56 row gives BAND_TDA with im3Fixed set.
        if (row.path != path || !ListsModel(row, model) || !row.firmware(firmVersion))
            continue;
        BandPathChoice choice;
        // pcsIsAws matters only for rows marked kPcsOrAws; a row that names BAND_AWS itself
        // ignores it.
        choice.band = row.band == kPcsOrAws ? (pcsIsAws ? BAND_AWS : BAND_PCS) : row.band;
        choice.setsCommand = (row.flags & kSetsCommand) != 0;
        choice.im3Fixed = (row.flags & kIm3Fixed) != 0;
        choice.clearsReply = (row.flags & kClearsReply) != 0;
        return choice;
    }
    // Not every combination has a row: path 8 on a QX-1100 with firmware 5.5 ends here, because
    // that model is listed only from 5.98. Callers must handle the empty result.
    return std::nullopt;
}

QString BandText(int band) { return BandTextOf(band); }
