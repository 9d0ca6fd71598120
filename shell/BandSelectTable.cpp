/*
 * Turns a band, a model code and a firmware version into the band-path number to send, or into a
 * refusal. The lookup has three steps: the band picks a row, the model text picks a column in it,
 * and the firmware picks one of four numbers in that cell. OnBandCommand shows its refusal message
 * when no number comes back, and otherwise builds the command from it. Everything here is constant
 * data, so the same three inputs give the same answer on each call.
 */
#include "shell/BandSelectTable.h"

#include <array>

#include "common/ShellTypes.h"

namespace {

// Thresholds compared with the stored version as the program always compared them: a
// reported 5.6 is held below 5.6 and so is not above it; 6.0 is above 5.98.
constexpr double kAbove49 = 4.99;
constexpr double kAbove56 = 5.6;
// A stored 5.9 is held slightly above 5.9, so a limit of exactly 5.9 would already move it into
// V4. With 5.98 it stays in V3.
constexpr double kAbove59 = 5.98;

// Negative because 0 is a real path number, for example LTE700 on a QX-1100, so zero cannot mean
// refused.
constexpr int kNo = -1;  // refused

// The path per firmware range V1 .. V4.
using Cell = std::array<int, 4>;
// Gives the same path to the four firmware ranges; All(4) is {4, 4, 4, 4}.
constexpr Cell All(int path) { return {path, path, path, path}; }
constexpr Cell kRefused = All(kNo);

// The enumerators index PathRow::cells, so their order must match the column order of kPaths.
// kColumns has to stay last, since its value is the number of columns.
enum Column { Qx1100, Qx1200, Qx1300, Qx1400, Qx1500, Qx1600, Qx1700, Qx1800, Qx1900, Qx2000, Other, kColumns };

struct ModelColumn {
    const char* model;
    Column column;
};
// Several codes may share a column: QX-2100 uses the cells of QX-2000. A model added here with a
// column of its own also needs a new enumerator before Other and a new cell in every row of
// kPaths.
constexpr ModelColumn kModels[] = {
    {"QX-1100", Qx1100}, {"QX-1200", Qx1200}, {"QX-1300", Qx1300}, {"QX-1400", Qx1400},
    {"QX-1500", Qx1500}, {"QX-1600", Qx1600}, {"QX-1700", Qx1700}, {"QX-1800", Qx1800},
    {"QX-1900", Qx1900}, {"QX-2000", Qx2000}, {"QX-2100", Qx2000},
};

// One band's cells for all models. A row written with too few cells still compiles, and the
// missing ones are filled with zeros, which reads as path 0 and not as a refusal; so each row has
// to spell out its N cells.
struct PathRow {
    int band;
    std::array<Cell, kColumns> cells;  // by Column
};

// Short name that keeps the rows of the table narrow.
constexpr Cell N = kRefused;

// The analyzer's own numbering of its band paths per model, as the band commands send them.
// The reply parser reads paths back through a table of its own, which does not agree with
// this one in every cell; both are kept as the analyzer numbers them.
constexpr PathRow kPaths[] = {
    //                 QX-1100  QX-1200               QX-1300               QX-1400               QX-1500               QX-1600  QX-1700              QX-1800                 QX-1900              QX-2000/2100 other
    {BAND_AMPS,      {All(2), Cell{0, 2, 0, 0},     Cell{0, 2, 2, 2},     Cell{0, 2, 2, 2},     N,                    N,       N,                   N,                      N,                   N,      N}},
    {BAND_EGSM,      {All(3), Cell{1, 3, 1, 1},     Cell{1, 3, 3, 3},     Cell{1, 3, 3, 1},     N,                    N,       N,                   N,                      N,                   N,      N}},
    {BAND_LTE700,    {All(0), Cell{2, 0, 2, 2},     All(0),               Cell{2, 0, 0, 0},     N,                    N,       N,                   N,                      N,                   N,      N}},
    {BAND_DCS,       {N,      N,                    All(4),               N,                    All(0),               N,       N,                   N,                      N,                   N,      N}},
    {BAND_UMTS,      {N,      N,                    All(7),               N,                    Cell{2, 3, 3, 2},     N,       N,                   N,                      N,                   N,      N}},
    {BAND_PCS,       {N,      N,                    All(5),               N,                    All(1),               All(1),  N,                   N,                      N,                   N,      N}},
    {BAND_WIMAX,     {N,      N,                    N,                    N,                    N,                    N,       N,                   N,                      N,                   All(0), N}},
    {BAND_TDA,       {N,      N,                    All(6),               N,                    Cell{3, 2, 3, 3},     N,       N,                   N,                      N,                   N,      N}},
    {BAND_TDF,       {N,      N,                    All(10),              N,                    All(4),               N,       N,                   N,                      N,                   N,      N}},
    {BAND_UMTS2,     {N,      N,                    N,                    N,                    N,                    N,       All(0),              All(0),                 All(0),              N,      N}},
    {BAND_DIGDIV,    {All(1), Cell{3, 1, 3, 3},     Cell{3, 1, 1, 1},     Cell{3, 1, 1, 1},     N,                    N,       N,                   N,                      N,                   N,      N}},
    {BAND_AWS,       {N,      N,                    Cell{kNo, kNo, kNo, 5}, N,                  Cell{4, 4, 4, 1},     All(0),  N,                   N,                      N,                   N,      N}},
    {BAND_TDE,       {N,      N,                    Cell{11, 11, 11, kNo}, N,                   N,                    N,       Cell{1, 1, 1, kNo},  Cell{kNo, kNo, kNo, 2}, Cell{1, 1, 1, kNo},  N,      N}},
    {BAND_WIFI,      {N,      N,                    N,                    N,                    N,                    N,       N,                   All(1),                 N,                   N,      N}},
    {BAND_TETRA390,  {All(4), All(4),               All(4),               All(4),               All(4),               All(4),  All(4),              All(4),                 All(4),              All(4), All(4)}},
    {BAND_TETRA392,  {All(5), All(5),               All(5),               All(5),               All(5),               All(5),  All(5),              All(5),                 All(5),              All(5), All(5)}},
    {BAND_LTE700L,   {All(8), All(4),               All(8),               N,                    N,                    N,       N,                   N,                      N,                   N,      N}},
    {BAND_LTE700U,   {All(9), All(5),               All(9),               N,                    N,                    N,       N,                   N,                      N,                   N,      N}},
    // From firmware 6.2 only: the WCS command refuses an older firmware before it asks here.
    {BAND_WCS,       {N,      N,                    N,                    N,                    N,                    N,       N,                   Cell{kNo, kNo, kNo, 3}, N,                   N,      N}},
};

// The whole code must match, including case; any other text falls to Other, where only the two
// TETRA rows hold a path.
Column ColumnOf(const QString& model)
{
    for (const ModelColumn& row : kModels) {
        if (model == QLatin1String(row.model))
            return row.column;
    }
    return Other;
}

}  // namespace

FirmwareRange FirmwareRangeOf(float firmVersion)
{
    if (!(firmVersion > kAbove49))
        return FirmwareRange::V1;
    if (!(firmVersion > kAbove56))
        return FirmwareRange::V2;
    if (!(firmVersion > kAbove59))
        return FirmwareRange::V3;
    return FirmwareRange::V4;
}

// For UMTS on a QX-1500 the cell is {2, 3, 3, 2}: firmware 5.6 is V2 and gives path 3, firmware
// 6.0 is V4 and gives path 2.
std::optional<int> BandPathFor(int band, const QString& model, float firmVersion)
{
    for (const PathRow& row : kPaths) {
        if (row.band != band)
            continue;
        // The cast relies on V1 to V4 counting from 0 in the order the cells are written.
        const int path = row.cells[ColumnOf(model)][static_cast<int>(FirmwareRangeOf(firmVersion))];
        // The marker is turned into nullopt here, so callers do not meet -1 as a path number.
        if (path == kNo)
            return std::nullopt;
        return path;
    }
    // A band without a row is refused for every model and firmware.
    return std::nullopt;
}
