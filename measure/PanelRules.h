#pragma once
#include <QColor>
#include <QString>

#include <optional>
#include <span>

// The measurement panel's rules as plain functions: the y-range step, the alarm band of the
// PIM read-out with its colours and beep arming, the compensation line, the marker panel's
// tick and worst-point rules, the alarm-line text check and the verdict after the line moved.

// ---- y range ----
constexpr float kYRangeStepDb = 1.0f;
constexpr float kYRangeMinSpanDb = 2.0f;   // the span never shrinks below this
constexpr float kYRangeFloorDb = -200.0f;  // the bottom never goes below
constexpr float kYRangeCeilingDb = 0.0f;   // the top never goes above
constexpr float kYRangeResetTop = -60.0f;
constexpr float kYRangeResetBottom = -150.0f;

// One repeat tick of the y-range state (YRangeRepeat): moves the range by one step and returns
// true, or returns false (nothing moved) when the state's limit is reached or there is none.
bool StepYRange(int state, float& top, float& bottom);

// ---- PIM read-out ----
enum class ReadoutBand {
    Normal,    // no value, at or below the line, or the alarm check off
    Above,     // above the line by less than 10 dB
    FarAbove,  // 10 dB or more above the line
};
constexpr float kReadoutNoValueAbove = -0.1f;  // a read-out at or above this is no value
constexpr float kFarAboveDb = 10.0f;

// The read-out `value` against the alarm line `alarmLevel`, both in the display unit. A value
// counts as above the line by the curve's own FAIL rule, so the read-out turns red exactly when
// the curve fails.
ReadoutBand ClassifyReadout(float value, float alarmLevel, bool alarmOn, bool dbcMode,
                            float dbcReference);

// The counts the beep timers 16, 17 and 28 start from: 0 arms a timer, its idle count leaves
// it silent (3 slow beeps, 7 quick beeps, one under-line beep).
struct BeepArming {
    int count16;
    int count17;
    int count28;
    bool operator==(const BeepArming&) const = default;
};
BeepArming ArmBeeps(ReadoutBand band);

// ---- edit colours ----
struct EditColours {
    QColor text;
    QColor background;
    bool operator==(const EditColours&) const = default;
};
struct PanelColourState {
    bool noBandSelected = true;        // m_Band_sel is "没有选择频带"
    ReadoutBand readout = ReadoutBand::Normal;
    int stripSelected = 0;             // g_nStripSelected, 0..6
};
// The colours of edit `id`; nullopt for controls that keep the framework's colours.
std::optional<EditColours> PanelEditColours(int id, const PanelColourState& state);
// The edits PanelEditColours colours.
std::span<const int> ColouredEditIds();

// ---- compensation line ----
inline constexpr char kCompensationLineText[] = "F1功率补偿：%1 dB F2 F2功率补偿：%2 dB Path Cable Loss:%3 dB";
// The line from its text as the edition shows it (kCompensationLineText looked up for
// translation), the three values filled in.
QString CompensationText(const QString& shownLine, const QString& power1, const QString& power2,
                         const QString& rxLoss);
// A value of the line as the program shows a dB value: "%.1f" of the tenths the power rule
// applies ("4.5e0" is "4.5", "+2" is "2.0", "6.01" is "6.0"); nothing set is "0.0".
QString CompensationShown(const QString& typed);

// ---- marker panel ----
// The fixed-run tick a fixed-mode marker's time is counted in: the tick, at least the measured
// reply time when the analyzer's own receiver reads, at least 100 ms, or the tick of a loaded
// result file when there is one.
int MarkerTickMs(int tickMs, int receiverPort, int realReceiveTimeMs, int fixedTickMs);

// The worst point of one stored curve row of 2000 levels: the first point, replaced only by a
// later point more than 0.05 dB higher.
struct GroupWorst {
    bool found = false;
    float level = 0.0f;
    int pos = -1;
};
GroupWorst ScanWorstPoint(const float* row);

// The IM frequency of sweep point `point` through its point table; nullopt when the point maps
// to no axis entry.
std::optional<float> PointFrequency(const int* pointTable, int point, const float* axis);

// A panel or curve text as the panel reads it: its leading number (atof); an empty text reads
// as 0, which for a level (like any value of 0 or more) is no value.
float TextNumber(const QString& text);
inline bool IsLevelValue(float v) { return v < 0.0f; }

// "%.1f" as the panel shows frequencies, times and levels.
QString Tenths(double v);

// ---- alarm line ----
enum class AlarmTextCheck { Empty, Refused, Accepted };
constexpr double kAlarmLevelMax = 0.0;
constexpr double kAlarmLevelMin = -200.0;
struct AlarmText {
    AlarmTextCheck check = AlarmTextCheck::Empty;
    float value = 0.0f;
};
// An empty text, a text that is not a number, a number outside 0 .. -200, or an accepted one.
AlarmText CheckAlarmText(const QString& text);

// The verdict once the alarm line has moved, judged again from the stored values: a finished
// verdict (FAIL 101, PASS 1001) keeps a final code, a FAIL seen during a run (1) stays 1 while
// the values still fail and becomes 0 while the run goes on (its stop decides the verdict) or
// PASS after it. Other codes stay.
int RejudgedStatus(int status, bool stillFails, bool running);
// A FAIL (1) or a finished verdict (above 100) is shown: the codes that are judged again.
bool ShowsVerdict(int status);
