// The start checks and grids of the calibration panel, shared by the output-power
// calibration and its read-back.
#include "factory/CalibrationGrid.h"

#include <QString>

#include "common/ExternalReceiver.h"
#include "common/InstrumentIdentity.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr char kChooseExternal[] = "请选择“设置-〉接收端口-〉外部”";
constexpr char kAttenuationMissing[] = "Please input \"Attenuation Cell\"";
constexpr char kWideDelta[] = "Please use 2MHz as delta for QX-1300/QX-1600.";
constexpr char kNotConnected[] = "Please check if your equipment is connected with your PC.";
constexpr char kBadDelta[] = "Please use a delta above 0 for the frequencies and the levels.";
constexpr char kGridTooLarge[] = "The calibration grid holds at most 1000 frequencies and 100 levels.";
constexpr char kNoAddress[] = "This band and grid have no place in the calibration tables.";

constexpr float kMinAttenuation = 0.1f;
constexpr int kMinWideDelta = 2;
constexpr int kLteLowRangeBelow = 745;

// The result is false in every case, so a check can end in "condition || Refuse(text)" and show
// the message only when the condition fails.
bool Refuse(const char* message)
{
    AfxMessageBox(QString::fromUtf8(message));
    return false;
}

// Every point of the chosen tones has an address and two pages of one byte each.
bool GridFitsTables(const CalSetup& setup)
{
    for (bool toneF1 : {true, false}) {
        if (!setup.Uses(toneF1))
            continue;
        const CalGrid& grid = setup.Tone(toneF1);
        // Goes over the rows of CalToneRows, so an added stop frequency must have an address too.
        for (int k = 0; k < CalToneRows(setup, toneF1); ++k) {
            const std::optional<int> address = CalAddressOf(setup, LoggedFrequency(setup.model, grid, k));
            if (!address || !IsByte(*address))
                return false;
            for (int j = 0; j < setup.levels.Count(); ++j) {
                const CalPages pages = PagesFor(toneF1, setup.firmware, float(setup.levels.At(j)));
                if (!IsByte(pages.high) || !IsByte(pages.low))
                    return false;
            }
        }
    }
    return true;
}

CalSetup g_runSetup;

}  // namespace

CalSetup CalSetupOf(const CKesmarFormView& view)
{
    CalSetup setup;
    setup.f1 = {view.m_calF1Start, view.m_calF1Delta, view.m_calF1Stop};
    setup.f2 = {view.m_calF2Start, view.m_calF2Delta, view.m_calF2Stop};
    setup.levels = {view.m_calLevelStart, view.m_calLevelDelta, view.m_calLevelStop};
    setup.useF1 = view.m_bCalF1 != 0;
    setup.useF2 = view.m_bCalF2 != 0;
    setup.attenuation = view.m_attenuationCell;
    setup.band = view.m_Band_sel;
    setup.model = CalModelOf(view.m_devType);
    setup.firmware = FirmVersion;
    // Both starts count, even that of a tone that is not chosen: f1 at 728 with f2 at 750 sets the
    // flag.
    setup.lowLteStart = view.m_calF1Start < kLteLowRangeBelow || view.m_calF2Start < kLteLowRangeBelow;
    return setup;
}

// Handed out by reference: the read-back assigns it only after its start checks have passed, so a
// refused start leaves the earlier copy as it was, and its timer ticks then read the grid from
// here.
CalSetup& CalRunSetup() { return g_runSetup; }

int CalToneRows(const CalSetup& setup, bool toneF1)
{
    const CalGrid& grid = setup.Tone(toneF1);
    const int n = grid.Count();
    // The stop frequency gets its own row only while there is room, so a grid within
    // kCalMaxFrequencies never grows past it.
    return HasStopPoint(setup.model, grid.stop) && n < kCalMaxFrequencies ? n + 1 : n;
}

std::optional<int> CalAddressOf(const CalSetup& setup, int loggedMhz)
{
    return FrequencyAddress(setup.band, setup.model, setup.firmware, loggedMhz, setup.lowLteStart);
}

bool CalReceiverAccepted()
{
    return g_nReceiverPort == RECEIVER_EXTERNAL || Refuse(kChooseExternal);
}

bool CalPanelAccepted(CKesmarFormView& view, const char* chooseTone)
{
    // Must come first: the checks below look at the members, which hold the panel's entries only
    // after this call.
    if (!view.UpdateData(true))
        return false;
    if (view.m_attenuationCell < kMinAttenuation)
        return Refuse(kAttenuationMissing);
    if (!view.m_bCalF1 && !view.m_bCalF2)
        return Refuse(chooseTone);
    const bool wide = CalModelOf(view.m_devType) != CalModel::Other;
    // Both steps are tested, whichever tone is chosen: with f1 alone at a step of 2, an f2 step of
    // 1 is still refused.
    if (wide && (view.m_calF2Delta < kMinWideDelta || view.m_calF1Delta < kMinWideDelta))
        return Refuse(kWideDelta);
    if (!view.m_MSComm.GetPortOpen())
        return Refuse(kNotConnected);
    return true;
}

bool CalGridSizesAccepted(const CalSetup& setup)
{
    // A tone's step matters only when the tone is chosen, the level step always. The steps are
    // tested before Count() is called on any grid.
    if ((setup.useF1 && setup.f1.delta <= 0) || (setup.useF2 && setup.f2.delta <= 0) || setup.levels.delta <= 0)
        return Refuse(kBadDelta);
    const int levels = setup.levels.Count();
    if (levels < 1 || levels > kCalMaxLevels)
        return Refuse(kGridTooLarge);
    for (bool toneF1 : {true, false}) {
        if (!setup.Uses(toneF1))
            continue;
        // Counts the plain grid without the added stop row, which CalToneRows keeps within the
        // same limit.
        const int rows = setup.Tone(toneF1).Count();
        if (rows < 1 || rows > kCalMaxFrequencies)
            return Refuse(kGridTooLarge);
    }
    return true;
}

bool CalGridPlacesAccepted(const CalSetup& setup)
{
    // Tries each chosen row with each level, so the read-back calls it after CalGridSizesAccepted
    // has bounded both counts.
    return GridFitsTables(setup) || Refuse(kNoAddress);
}
