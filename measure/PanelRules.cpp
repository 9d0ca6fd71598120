/*
 * Computes the measurement panel's ranges, colours, beep counts, marker values and verdict codes
 * purely from the arguments passed in. Nothing here keeps state between calls: a result is
 * returned or, for the y range, written through the caller's references. The ReadoutBand that
 * ClassifyReadout yields is the input both ArmBeeps and PanelEditColours work from, so sound and
 * colour follow one decision. ShowsVerdict and RejudgedStatus share one threshold for finished
 * codes.
 */
#include "measure/PanelRules.h"

#include <algorithm>
#include <iterator>

#include "common/Compensation.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "measure/FormControlIds.h"
#include "measure/PanelState.h"
#include "platform/DataExchange.h"
#include "results/CurveMath.h"

namespace {

const QColor kStatusText(2, 250, 250);
const QColor kAlarmText(255, 0, 0);
const QColor kPanelBackground(125, 105, 120);  // m_bkBrush
const QColor kSelectedStripText(255, 255, 250);
const QColor kSelectedStripBackground(5, 0, 1);
const QColor kStripText(2, 2, 0);
const QColor kStripBackground(255, 255, 255);

constexpr int kStatusEditIds[] = {IDC_REFL_TRANS, IDC_COMP_STATUS, IDC_REPEAT,
                                  IDC_MODEL_DESC, IDC_IM_ORDER,    IDC_MODE};
// The order matters: an edit's index here is compared with stripSelected, so IDC_FILE1 is slot 0
// and IDC_FILE7 slot 6.
constexpr int kStripEditIds[] = {IDC_FILE1, IDC_FILE2, IDC_FILE3, IDC_FILE4,
                                 IDC_FILE5, IDC_FILE6, IDC_FILE7};

// Must list the same ids that PanelEditColours answers for: the six status edits, the band, the
// result and the seven strip edits. An id added to one place needs adding to the other.
constexpr int kColouredEditIds[] = {IDC_REFL_TRANS, IDC_COMP_STATUS, IDC_REPEAT, IDC_MODEL_DESC,
                                    IDC_IM_ORDER,   IDC_MODE,        IDC_BAND,   IDC_RESULT,
                                    IDC_FILE1,      IDC_FILE2,       IDC_FILE3,  IDC_FILE4,
                                    IDC_FILE5,      IDC_FILE6,       IDC_FILE7};

constexpr int kMinMarkerTickMs = 100;
constexpr int kFinishedVerdictAbove = 100;  // 101 FAIL and 1001 PASS are a run's final codes
constexpr int kPoints = 2000;

template <typename Ids>
int IndexOf(const Ids& ids, int id)
{
    const auto found = std::find(std::begin(ids), std::end(ids), id);
    return found == std::end(ids) ? -1 : int(found - std::begin(ids));
}

}  // namespace

// Each limit is tested before the move, so a refused step leaves both values untouched. With -60
// and -62 the span is exactly 2, and both shrinking steps return false.
bool StepYRange(int state, float& top, float& bottom)
{
    switch (state) {
    case YREPEAT_RAISE_BOTTOM:
        if (!(top - bottom > kYRangeMinSpanDb))
            return false;
        bottom += kYRangeStepDb;
        return true;
    case YREPEAT_LOWER_BOTTOM:
        if (!(bottom > kYRangeFloorDb))
            return false;
        bottom -= kYRangeStepDb;
        return true;
    case YREPEAT_LOWER_TOP:
        if (!(top - bottom > kYRangeMinSpanDb))
            return false;
        top -= kYRangeStepDb;
        return true;
    case YREPEAT_RAISE_TOP:
        if (!(top < kYRangeCeilingDb))
            return false;
        top += kYRangeStepDb;
        return true;
    default:
        return false;
    }
}

ReadoutBand ClassifyReadout(float value, float alarmLevel, bool alarmOn, bool dbcMode,
                            float dbcReference)
{
    // The negated comparison also sends a NaN read-out to Normal.
    if (!alarmOn || !(value < kReadoutNoValueAbove))
        return ReadoutBand::Normal;
    // The pass/fail test runs in dBm, so a dBc read-out gets its reference added back first.
    const float valueDbm = dbcMode ? value + dbcReference : value;
    if (!LevelFails(valueDbm, EffectiveLimit(alarmLevel, dbcMode, dbcReference)))
        return ReadoutBand::Normal;
    // Both numbers are in the display unit, so their difference needs no conversion. With the line
    // at -110, a failing -105 is Above, while -100, exactly 10 dB over, is already FarAbove.
    return value - alarmLevel < kFarAboveDb ? ReadoutBand::Above : ReadoutBand::FarAbove;
}

// Exactly one count is 0 in each result, so one timer is armed and the other two rest at their
// idle counts.
BeepArming ArmBeeps(ReadoutBand band)
{
    switch (band) {
    case ReadoutBand::Above: return {0, 7, 1};
    case ReadoutBand::FarAbove: return {3, 0, 1};
    case ReadoutBand::Normal: break;
    }
    return {3, 7, 0};
}

std::optional<EditColours> PanelEditColours(int id, const PanelColourState& state)
{
    if (IndexOf(kStatusEditIds, id) >= 0)
        return EditColours{kStatusText, kPanelBackground};
    if (id == IDC_BAND)
        return EditColours{state.noBandSelected ? kAlarmText : kStatusText, kPanelBackground};
    if (id == IDC_RESULT) {
        const bool alarm = state.readout != ReadoutBand::Normal;
        return EditColours{alarm ? kAlarmText : kStatusText, kPanelBackground};
    }
    const int slot = IndexOf(kStripEditIds, id);
    if (slot < 0)
        return std::nullopt;
    if (slot == state.stripSelected)
        return EditColours{kSelectedStripText, kSelectedStripBackground};
    return EditColours{kStripText, kStripBackground};
}

std::span<const int> ColouredEditIds() { return kColouredEditIds; }

QString CompensationText(const QString& shownLine, const QString& power1, const QString& power2,
                         const QString& rxLoss)
{
    // The three-argument arg() substitutes in one pass, so a percent sign inside a value is not
    // taken for a placeholder.
    return QString(shownLine).arg(power1, power2, rxLoss);
}

QString CompensationShown(const QString& typed)
{
    // Nothing typed is 0 dB in force, and the line says so rather than leaving a gap.
    const int tenths = CompensatedPowerTenths(QString(), typed);
    return QString::fromStdString(CFormat("%.1f", tenths / 10.0));
}

int MarkerTickMs(int tickMs, int receiverPort, int realReceiveTimeMs, int fixedTickMs)
{
    int tick = tickMs;
    if (receiverPort == 1 && realReceiveTimeMs != 0 && tick < realReceiveTimeMs)
        tick = realReceiveTimeMs;
    tick = std::max(tick, kMinMarkerTickMs);
    // Applied last, so a loaded file's tick overrides even the 100 ms floor. A tick of 50 with a
    // 180 ms reply on port 1 gives 180, but a fixed tick of 40 gives 40.
    if (fixedTickMs != 0)
        tick = fixedTickMs;
    return tick;
}

GroupWorst ScanWorstPoint(const float* row)
{
    // The single stored row is offered as row 0 and searched up to index 1999.
    const CurveMax max =
        FindCurveMax([row](int r) { return r == 0 ? row : nullptr; }, 0, 1, kPoints - 1);
    if (!max.found)
        return {};
    return {true, max.value, max.pos};
}

std::optional<float> PointFrequency(const int* pointTable, int point, const float* axis)
{
    if (point < 0 || point >= kPoints)
        return std::nullopt;
    // Two lookups: the point selects a table entry, and that entry selects the frequency. Both
    // indices are checked, so the table and the axis must each hold 2000 entries.
    const int k = pointTable[point];
    if (k < 0 || k >= kPoints)
        return std::nullopt;
    return axis[k];
}

float TextNumber(const QString& text) { return float(LeadingDouble(text.toLatin1())); }

QString Tenths(double v) { return QString::fromStdString(FormatFixed(v, 1)); }

AlarmText CheckAlarmText(const QString& text)
{
    if (text.isEmpty())
        return {AlarmTextCheck::Empty, 0.0f};
    const std::optional<double> value = ParseNumberField(text);
    // The range is tested on the double, before narrowing to float; 0 and -200 themselves are
    // accepted.
    if (!value || *value > kAlarmLevelMax || *value < kAlarmLevelMin)
        return {AlarmTextCheck::Refused, 0.0f};
    return {AlarmTextCheck::Accepted, float(*value)};
}

bool ShowsVerdict(int status) { return status == RESULT_FAIL || status > kFinishedVerdictAbove; }

// Finished codes are tested first and ignore `running`: 1001 becomes 101 if the values now fail,
// and 101 becomes 1001 if they no longer do.
int RejudgedStatus(int status, bool stillFails, bool running)
{
    if (status > kFinishedVerdictAbove)
        return stillFails ? RESULT_FAIL_FINAL : RESULT_PASS;
    if (status == RESULT_FAIL)
        return stillFails ? RESULT_FAIL : (running ? RESULT_NONE : RESULT_PASS);
    return status;
}
