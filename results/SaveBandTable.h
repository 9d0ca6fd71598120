#pragma once
#include "results/ResultData.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// What the result saver takes from the band: its file word, the built-in header
// frequencies per IM order (also where the setup files are missing), and the band's
// power and IM setup files.

// Columns of the built-in frequencies, in MHz.
enum HeaderFrequency {
    kFixF1,    // fixed pair
    kFixF2,
    kStartF1,  // tone-1 sweep
    kStopF1,
    kStartF2,  // tone-2 sweep
    kStopF2,
    kHeldF1,   // tone 1 while tone 2 sweeps
    kHeldF2,   // tone 2 while tone 1 sweeps
    kHeaderFrequencies
};
using HeaderFrequencies = std::array<float, kHeaderFrequencies>;

// The file word of a band's setting files ("amps", "td" for TD-SCDMA-A); nullptr for a
// band without files (none, TETRA 422/462, the QR1100 path).
const char* SaveFileWord(int bandIndex);
QString BandPowerSetupFile(int bandIndex);           // "amps_pow_setup.ccz"; empty: none
QString BandImSetupFile(int bandIndex, int imType);  // "amps_im3_setup.ccz"; empty: none

// False for LTE700L/U with an order outside IM3..IM11 and TETRA 390/392 outside IM3..IM7:
// the saver then shows "Does not support the current selection!" and writes nothing.
bool SaveSupportsSelection(int bandIndex, int imType);
// The sweep step a save sets for some bands: 1.0 for LTE700L/U and DIG-DIV IM11, 0.5 for
// TETRA 390 IM3.
std::optional<float> SaveSweepStep(int bandIndex, int imType);

// The built-in frequencies of a band and order (v = the hardware-variant bit); nullopt for
// a band without a row or an order outside IM3..IM11. TD-SCDMA-A is not in the table: its
// fixed pair comes from tdb_f1.ccz (see ReadSaveHeader).
std::optional<HeaderFrequencies> BuiltInFrequencies(int bandIndex, int imType, int hwVariant);

// The integers of consecutive 5-character fields (a setting file's "%.5d" values).
QList<int> FiveCharFields(const QByteArray& text);

struct SaveHeader {
    std::optional<HeaderFrequencies> frequencies;  // nullopt: the band has none for this order
    float power1 = 43.0f;  // the band powers in dBm, before the line loss comes off
    float power2 = 43.0f;
    int imOrder = 0;       // 3 .. 11; 0 for an order outside IM3..IM11
};

// Reads the band's power and IM setup files (each created empty when missing) over the
// built-in values: the powers are fields 1 and 2 / 10; the IM setup's fields 1 to 6 / 10
// are fixed f1, fixed f2, start f1, start f2, stop f1, stop f2 (a missing field counts 0);
// the held values stay the table's. TD-SCDMA-A IM3 takes its values from tdb_f1.ccz only.
SaveHeader ReadSaveHeader(int bandIndex, int imType, int hwVariant);

// Puts the header frequencies into a result: fixed mode the fixed pair first, sweep mode
// the held pair; then the sweep ranges.
void ApplyHeaderFrequencies(ResultData& data, const HeaderFrequencies& frequencies);
