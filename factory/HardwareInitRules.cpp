/*
 * Keeps the band boxes and the equipment type consistent with each other and turns the pair into
 * analyzer commands and table addresses. Choosing a type goes through PresetBands; checking a box
 * goes through BandsAfterCheck and then TypeFromBands, which may leave no type at all. The
 * resulting type and bands feed PathCommands and BandSlot when the initialisation runs. The
 * functions keep no state, so a result depends on the arguments alone.
 */
#include "factory/HardwareInitRules.h"

#include <initializer_list>
#include <vector>

namespace {

// Both bounds are exclusive: firmware 5.6 is class B and 4.99 is class C. As floats these two
// versions lie slightly below the double constants, so the comparison agrees.
constexpr double kClassAAbove = 5.6;
constexpr double kClassBAbove = 4.99;

using List = std::initializer_list<InitBand>;

bool Any(const InitBands& bands, List which)
{
    for (InitBand b : which) {
        if (bands[b])
            return true;
    }
    return false;
}

int Count(const InitBands& bands, List which)
{
    int n = 0;
    for (InitBand b : which)
        n += bands[b] ? 1 : 0;
    return n;
}

void Clear(InitBands& bands, List which)
{
    for (InitBand b : which)
        bands[b] = false;
}

// Never checks a box: one named in `keep` that was unchecked stays so.
void ClearAllBut(InitBands& bands, List keep)
{
    InitBands kept{};
    for (InitBand b : keep)
        kept[b] = bands[b];
    bands = kept;
}

struct PathEntry {
    InitBand band;
    // The number sent after "#SAB" for firmware class A, B and C in turn.
    int a, b, c;  // the path number by firmware class
};

// Class B numbers some paths differently: in type 0 all four differ from classes A and C, and in
// type 2 UMTS and TD_B are swapped. Type 5 has no group, as PathCommands deals with it before
// asking.
std::vector<PathEntry> PathGroup(int type)
{
    switch (type) {
    case 0:
        return {{INIT_AMPS, 0, 2, 0}, {INIT_EGSM, 1, 3, 1}, {INIT_LTE, 2, 0, 2}, {INIT_DIGDIV, 3, 1, 3}};
    case 1:
        return {{INIT_AMPS, 2, 2, 2}, {INIT_EGSM, 3, 3, 3}, {INIT_LTE, 0, 0, 0},  {INIT_DIGDIV, 1, 1, 1},
                {INIT_DCS, 4, 4, 4},  {INIT_PCS, 5, 5, 5},  {INIT_TD_B, 6, 6, 6}, {INIT_UMTS, 7, 7, 7},
                {INIT_TD_A, 8, 8, 8}};
    case 2:
        return {{INIT_DCS, 0, 0, 0}, {INIT_PCS, 1, 1, 1}, {INIT_UMTS, 2, 3, 2}, {INIT_TD_B, 3, 2, 3},
                {INIT_AWS, 4, 4, 4}};
    case 3:
        return {{INIT_AWS, 0, 0, 0}, {INIT_PCS, 1, 1, 1}};
    case 4:
        return {{INIT_UMTS2, 0, 0, 0}, {INIT_TD_C, 1, 1, 1}};
    default:
        return {};
    }
}

// Indexed by the type, so type 1 sends '4' and type 2 sends '1'. The type must be checked against
// 0 to 5 first.
constexpr char kPathDigits[] = "041532";  // "#RBSPD" digit per type

}  // namespace

FirmClass FirmClassOf(float firmVersion)
{
    if (double(firmVersion) > kClassAAbove)
        return FirmClass::A;
    return double(firmVersion) > kClassBAbove ? FirmClass::B : FirmClass::C;
}

// For types 0 to 4 this only removes boxes: type 3 with PCS and DCS checked keeps PCS and does not
// add AWS.
InitBands PresetBands(int type, InitBands bands)
{
    switch (type) {
    case 0:
        ClearAllBut(bands, {INIT_LTE, INIT_DIGDIV, INIT_AMPS, INIT_EGSM});
        break;
    case 1:
        ClearAllBut(bands, {INIT_LTE, INIT_DIGDIV, INIT_AMPS, INIT_EGSM, INIT_DCS, INIT_PCS, INIT_UMTS, INIT_TD_B,
                            INIT_TD_A});
        break;
    case 2:
        ClearAllBut(bands, {INIT_DCS, INIT_PCS, INIT_UMTS, INIT_TD_B, INIT_AWS});
        break;
    case 3:
        ClearAllBut(bands, {INIT_PCS, INIT_AWS});
        break;
    case 4:
        ClearAllBut(bands, {INIT_UMTS2, INIT_TD_C});
        break;
    default:
        bands = InitBands{};
        bands[INIT_WIMAX] = true;
        break;
    }
    return bands;
}

// The exclusions are mutual: if checking one band clears another, checking that other clears the
// first. A change to one case needs its counterpart, or the boxes left would depend on the order
// of the clicks.
InitBands BandsAfterCheck(InitBand band, InitBands bands)
{
    switch (band) {
    case INIT_LTE:
    case INIT_DIGDIV:
    case INIT_AMPS:
    case INIT_EGSM:
        Clear(bands, {INIT_AWS, INIT_UMTS2, INIT_WIMAX, INIT_TD_C});
        break;
    case INIT_DCS:
    case INIT_PCS:
    case INIT_TD_B:
    case INIT_UMTS:
        Clear(bands, {INIT_UMTS2, INIT_WIMAX, INIT_TD_C});
        break;
    case INIT_TD_A:
        Clear(bands, {INIT_AWS, INIT_TD_C, INIT_UMTS2, INIT_WIMAX});
        break;
    case INIT_AWS:
        Clear(bands, {INIT_TD_A, INIT_TD_C, INIT_AMPS, INIT_EGSM, INIT_UMTS2, INIT_LTE, INIT_DIGDIV, INIT_WIMAX});
        break;
    case INIT_UMTS2:
        ClearAllBut(bands, {INIT_UMTS2, INIT_TD_C});
        break;
    case INIT_TD_C:
        ClearAllBut(bands, {INIT_TD_C, INIT_UMTS2});
        break;
    case INIT_WIMAX:
        ClearAllBut(bands, {INIT_WIMAX});
        break;
    }
    return bands;
}

// The first four tests force a type whatever the current one is; the later ones only reject a
// current type that the boxes contradict. With type 0, LTE and DCS together give 1, while DCS
// alone gives -1.
int TypeFromBands(int type, const InitBands& b)
{
    const List low = {INIT_AMPS, INIT_EGSM, INIT_LTE, INIT_DIGDIV};
    const int lowCount = Count(b, low);
    const int highCount = Count(b, {INIT_DCS, INIT_PCS, INIT_UMTS, INIT_TD_B});
    // TD_A is in no other type's group, so it decides by itself.
    if ((lowCount >= 1 && highCount >= 1) || b[INIT_TD_A])
        return 1;
    if (b[INIT_WIMAX])
        return 5;
    if (b[INIT_UMTS2] || b[INIT_TD_C])
        return 4;
    // AWS with only PCS is not decided here, because types 2 and 3 both take that pair; the
    // current type then stands.
    if (b[INIT_AWS] && Any(b, {INIT_TD_B, INIT_UMTS, INIT_DCS}))
        return 2;
    if (type == 0 && Any(b, {INIT_DCS, INIT_PCS, INIT_UMTS, INIT_TD_B, INIT_TD_A, INIT_AWS}))
        return -1;
    if (type == 1 && b[INIT_AWS])
        return -1;
    if (type == 2 && lowCount >= 1)
        return -1;
    if (type == 3 && Any(b, {INIT_AMPS, INIT_EGSM, INIT_LTE, INIT_DIGDIV, INIT_DCS, INIT_UMTS, INIT_TD_B}))
        return -1;
    // WiMax, UMTS2, TD_C and TD_A have returned above and the list names every other band, so type
    // 4 or 5 gets past this test only with no box checked.
    if ((type == 4 || type == 5)
        && Any(b, {INIT_AMPS, INIT_EGSM, INIT_LTE, INIT_DIGDIV, INIT_DCS, INIT_UMTS, INIT_PCS, INIT_AWS, INIT_TD_B}))
        return -1;
    return type;
}

// Type 2 with only UMTS checked on class B firmware gives "#RBSPD1", "#SAB3", "#BDT1". Boxes
// outside the type's group are not counted.
QList<QByteArray> PathCommands(int type, const InitBands& bands, FirmClass firm)
{
    QList<QByteArray> commands;
    if (type < 0 || type > kLastEquipmentType)
        return commands;
    commands.append(QByteArray("#RBSPD") + kPathDigits[type]);
    if (type == kLastEquipmentType) {
        commands.append("#SAB0");
        commands.append("#BDT1");
        return commands;
    }
    // Points into `group`, which therefore has to outlive its use below.
    const PathEntry* only = nullptr;
    int checked = 0;
    const std::vector<PathEntry> group = PathGroup(type);
    for (const PathEntry& e : group) {
        if (bands[e.band]) {
            ++checked;
            only = &e;
        }
    }
    // With none or several checked no single path can be named, so only the "#RBSPD" command is
    // returned.
    if (checked == 1) {
        const int n = firm == FirmClass::A ? only->a : (firm == FirmClass::B ? only->b : only->c);
        commands.append("#SAB" + QByteArray::number(n));
        commands.append("#BDT1");
    }
    return commands;
}

// Four address pairs serve all bands, so the order of the tests decides when several boxes are
// checked.
std::optional<std::pair<char, char>> BandSlot(int type, const InitBands& b)
{
    const std::pair<char, char> ij{'i', 'j'}, kl{'k', 'l'}, mn{'m', 'n'}, op{'o', 'p'};
    if (type == 1) {
        // Nine bands share the four slots and the first checked one wins: EGSM with DCS gives k
        // and l, although DCS alone gives i and j.
        const std::pair<InitBand, std::pair<char, char>> order[] = {
            {INIT_AMPS, ij}, {INIT_EGSM, kl}, {INIT_LTE, mn}, {INIT_DIGDIV, op}, {INIT_DCS, ij},
            {INIT_PCS, kl},  {INIT_UMTS, mn}, {INIT_TD_B, op}, {INIT_TD_A, ij},
        };
        for (const auto& [band, slot] : order) {
            if (b[band])
                return slot;
        }
        return std::nullopt;
    }
    // Has to come before the general tests, which would give AWS the same slot as PCS.
    if (type == 3) {
        if (b[INIT_AWS])
            return ij;
        if (b[INIT_PCS])
            return kl;
        return std::nullopt;
    }
    // The remaining types share one order by slot, not by band: type 2 with UMTS and AWS gives k
    // and l, because AWS is tested before UMTS.
    if (Any(b, {INIT_AMPS, INIT_DCS, INIT_WIMAX, INIT_UMTS2}))
        return ij;
    if (Any(b, {INIT_EGSM, INIT_PCS, INIT_TD_C, INIT_AWS}))
        return kl;
    if (Any(b, {INIT_LTE, INIT_UMTS}))
        return mn;
    if (Any(b, {INIT_TD_B, INIT_DIGDIV}))
        return op;
    // No box that has a slot is checked; the caller then queues no slot write.
    return std::nullopt;
}
