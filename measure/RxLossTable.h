#pragma once
#include <QByteArray>

#include <array>
#include <optional>

#include "common/SettingFiles.h"

// The receive cable loss per band, edited on the calibration panel's "Cable Loss For Rx"
// group and kept in loss.conf. CKesmarFormView::m_rxLoss is indexed by RxLossSlot; the
// indexes between the listed ones hold nothing.

enum RxLossSlot : int {
    RXLOSS_DCS = 2,
    RXLOSS_PCS = 3,
    RXLOSS_TD_B = 4,
    RXLOSS_UMTS = 5,
    RXLOSS_UMTS2 = 6,
    RXLOSS_WIMAX = 7,
    RXLOSS_LTE = 8,
    RXLOSS_AMPS = 9,
    RXLOSS_EGSM = 10,
    RXLOSS_DIGDIV = 13,
    RXLOSS_AWS = 24,
    RXLOSS_TD_A = 26,
    RXLOSS_TD_C = 27,
};

constexpr int kRxLossSlots = 28;  // slots 0 .. 27
using RxLossArray = std::array<float, kRxLossSlots>;

// Each slot's edit accepts this range; the start-up reader turns any other value into 0.
constexpr double kRxLossMinDb = -99.9;
constexpr double kRxLossMaxDb = 9.9;

// One slot with its panel controls, in the field order of loss.conf.
struct RxLossRow {
    RxLossSlot slot;
    const char* label;  // panel label text
    int editId;
    int labelId;
    int unitId;  // its "dB" label
};

inline constexpr RxLossRow kRxLossRows[] = {
    {RXLOSS_LTE, "LTE 700:", 1054, 1287, 1289},
    {RXLOSS_DIGDIV, "DIG-DIV:", 1056, 1300, 1290},
    {RXLOSS_AMPS, "AMPS 800:", 1053, 1286, 1291},
    {RXLOSS_EGSM, "EGSM 900:", 1049, 1285, 1292},
    {RXLOSS_DCS, "DCS 1800:", 1048, 1284, 1293},
    {RXLOSS_PCS, "PCS 1900:", 1047, 1283, 1294},
    {RXLOSS_TD_B, "TD-SCDMA-B:", 1046, 1282, 1295},
    {RXLOSS_UMTS, "UMTS 2100:", 1044, 1281, 1296},
    {RXLOSS_UMTS2, "UMTS2 2600:", 1043, 1280, 1297},
    {RXLOSS_WIMAX, "WiMax 3500:", 1278, 1279, 1301},
    {RXLOSS_AWS, "AWS:", 1057, 1312, 1314},
    {RXLOSS_TD_A, "TD-SCDMA-A:", 1058, 1316, 1317},
    {RXLOSS_TD_C, "TD-SCDMA-C:", 1059, 1318, 1319},
};
constexpr int kRxLossRowCount = int(std::size(kRxLossRows));

constexpr int kRxLossFieldChars = 5;
constexpr int kRxLossFileChars = kRxLossFieldChars * kRxLossRowCount;  // 65
constexpr int kRxLossReadChars = 200;

// The table the start-up reads; the factory tools write copies of it, an import copies one here.
inline constexpr SettingFile kRxLossConfFile{"loss.conf", kRxLossReadChars};

constexpr int kRxLossMinReadChars = 45;  // a shorter loss.conf leaves every loss as it was

// The losses of a loss.conf text, or nullopt when the text is shorter than 45 bytes (then
// every loss stays as it was). Missing fields of a shorter table and values outside the
// edits' range read as 0.
std::optional<RxLossArray> ParseRxLossTable(const QByteArray& text);
// Whether a loss.conf text holds what the factory tools write: nothing, or at least nine whole
// fields, each one present a decimal number within the edits' range.
bool RxLossTableSound(const QByteArray& text);
// The 65-byte table of the thirteen slots: "%.1f" of each, padded with "0" to five
// characters after a leading "-" or in front. nullopt when a value does not fit five.
std::optional<QByteArray> FormatRxLossTable(const RxLossArray& losses);

// A slot index is valid for m_rxLoss.
constexpr bool IsRxLossSlot(int slot) { return slot >= 0 && slot < kRxLossSlots; }
