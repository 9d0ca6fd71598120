#pragma once
#include <QByteArray>
#include <QList>

#include <array>
#include <optional>
#include <utility>

// The hardware initialisation's rules as plain functions: the bands each equipment type
// keeps, the boxes a checked band clears, the type the boxes give, the path commands and the
// band slot of a type and its bands.

// The band boxes in the view's order (CKesmarFormView::m_bInitBand).
enum InitBand : int {
    INIT_LTE, INIT_PCS, INIT_TD_B, INIT_UMTS, INIT_UMTS2, INIT_WIMAX, INIT_EGSM,
    INIT_DIGDIV, INIT_DCS, INIT_AMPS, INIT_AWS, INIT_TD_A, INIT_TD_C,
};
inline constexpr int kInitBandCount = 13;
using InitBands = std::array<bool, kInitBandCount>;

// Equipment types are the combo's indexes: 0 "QX-1200 (QX-1400)" .. 5 "QX-2100 (QX-2000)".
inline constexpr int kLastEquipmentType = 5;

// Firmware classes: A above 5.6, B above 4.99 up to 5.6, C 4.99 and below.
enum class FirmClass { A, B, C };
FirmClass FirmClassOf(float firmVersion);

// The boxes after choosing type `type` (-1: none): boxes it does not keep are cleared; type
// 5 and no type leave WiMax alone checked.
InitBands PresetBands(int type, InitBands bands);
// The boxes after `band` was checked: those that cannot go with it are cleared.
InitBands BandsAfterCheck(InitBand band, InitBands bands);
// The type the boxes give, from the combo's current one (-1: none).
int TypeFromBands(int type, const InitBands& bands);

// "#RBSPD" + the type's digit, then "#SAB" + n and "#BDT1" when exactly one box of the
// type's group is checked (type 5: always "#SAB0", "#BDT1").
QList<QByteArray> PathCommands(int type, const InitBands& bands, FirmClass firm);
// The two addresses of the band slot the first checked box of the type's order selects.
std::optional<std::pair<char, char>> BandSlot(int type, const InitBands& bands);
