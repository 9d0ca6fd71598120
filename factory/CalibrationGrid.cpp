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

bool Refuse(const char* message)
{
    AfxMessageBox(QString::fromUtf8(message));
    return false;
}

bool LowLteStart(const CKesmarFormView& view)
{
    return view.m_calF1Start < kLteLowRangeBelow || view.m_calF2Start < kLteLowRangeBelow;
}

// Every point of the chosen tones has an address and two pages of one byte each.
bool GridFitsTables(const CKesmarFormView& view)
{
    const CalModel model = CalModelOf(view.m_devType);
    const CalGrid levels = CalLevelGrid(view);
    for (bool toneF1 : {true, false}) {
        if (!(toneF1 ? view.m_bCalF1 : view.m_bCalF2))
            continue;
        const CalGrid grid = CalToneGrid(view, toneF1);
        for (int k = 0; k < CalToneRows(view, toneF1); ++k) {
            const std::optional<int> address = CalAddressOf(view, LoggedFrequency(model, grid, k));
            if (!address || !IsByte(*address))
                return false;
            for (int j = 0; j < levels.Count(); ++j) {
                const CalPages pages = PagesFor(toneF1, FirmVersion, float(levels.At(j)));
                if (!IsByte(pages.high) || !IsByte(pages.low))
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

CalGrid CalToneGrid(const CKesmarFormView& view, bool toneF1)
{
    return toneF1 ? CalGrid{view.m_calF1Start, view.m_calF1Delta, view.m_calF1Stop}
                  : CalGrid{view.m_calF2Start, view.m_calF2Delta, view.m_calF2Stop};
}

CalGrid CalLevelGrid(const CKesmarFormView& view)
{
    return {view.m_calLevelStart, view.m_calLevelDelta, view.m_calLevelStop};
}

int CalToneRows(const CKesmarFormView& view, bool toneF1)
{
    const CalGrid grid = CalToneGrid(view, toneF1);
    const int n = grid.Count();
    return HasStopPoint(CalModelOf(view.m_devType), grid.stop) && n < kCalMaxFrequencies ? n + 1 : n;
}

std::optional<int> CalAddressOf(const CKesmarFormView& view, int loggedMhz)
{
    return FrequencyAddress(view.m_Band_sel, CalModelOf(view.m_devType), FirmVersion, loggedMhz,
                            LowLteStart(view));
}

bool CalReceiverAccepted()
{
    return g_nReceiverPort == RECEIVER_EXTERNAL || Refuse(kChooseExternal);
}

bool CalPanelAccepted(CKesmarFormView& view, const char* chooseTone)
{
    if (!view.UpdateData(true))
        return false;
    if (view.m_attenuationCell < kMinAttenuation)
        return Refuse(kAttenuationMissing);
    if (!view.m_bCalF1 && !view.m_bCalF2)
        return Refuse(chooseTone);
    const bool wide = CalModelOf(view.m_devType) != CalModel::Other;
    if (wide && (view.m_calF2Delta < kMinWideDelta || view.m_calF1Delta < kMinWideDelta))
        return Refuse(kWideDelta);
    if (!view.m_MSComm.GetPortOpen())
        return Refuse(kNotConnected);
    return true;
}

bool CalGridSizesAccepted(const CKesmarFormView& view)
{
    const bool f1 = view.m_bCalF1 != 0;
    const bool f2 = view.m_bCalF2 != 0;
    if ((f1 && view.m_calF1Delta <= 0) || (f2 && view.m_calF2Delta <= 0) || view.m_calLevelDelta <= 0)
        return Refuse(kBadDelta);
    const int levels = CalLevelGrid(view).Count();
    if (levels < 1 || levels > kCalMaxLevels)
        return Refuse(kGridTooLarge);
    for (bool toneF1 : {true, false}) {
        if (!(toneF1 ? f1 : f2))
            continue;
        const int rows = CalToneGrid(view, toneF1).Count();
        if (rows < 1 || rows > kCalMaxFrequencies)
            return Refuse(kGridTooLarge);
    }
    return true;
}

bool CalGridPlacesAccepted(const CKesmarFormView& view)
{
    return GridFitsTables(view) || Refuse(kNoAddress);
}
