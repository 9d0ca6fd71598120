#pragma once
#include "common/SettingFiles.h"

#include <QString>

#include <functional>
#include <optional>

// Record Compensation: the line losses, the typed compensation texts and the flag with which
// a closing settings dialog asks the curve display to repaint.

extern float g_PathLoss;    // port-1 line loss, dB; the dBc reference is tone 1 less this
extern float g_PathLoss2;   // port-2 line loss, dB, added to every received value of a run
extern QString g_strRxLossText;
extern QString g_strPowerCompText2;  // the f1 compensation as typed
extern QString g_strPowerCompText1;  // the f2 compensation as typed
extern int g_SettingsChanged;        // 1 = a settings dialog has just closed; counts up to 10

// The port-1 line loss the values of what is shown carry: a shown result's file holds its own
// levels (none), live runs the loss in force, which a shown result leaves for the runs after it.
float ShownPathLoss();

// Each holds the loss in tenths of a dB, "%.4d" (2.5 dB is "0025"), no line end.
inline constexpr SettingFile kPathLossFile{"pathloss.ccz", 4};
inline constexpr SettingFile kPathLoss2File{"pathloss2.ccz", 4};

bool WritePathLoss(const SettingFile& file, float loss);
// The loss as its file holds it: to the tenth, rounded half up.
float StoredPathLoss(float loss);
// Four characters as an integer, divided by 10; empty or missing gives 0.0.
float ReadPathLoss(const SettingFile& file);

// The one rule by which a tone power goes to the analyzer ("#SPWA"/"#SPWB"): the stored power
// (a text of tenths of a dBm, as strpow1/strpow2 and the power files hold it) plus the
// compensation in force (a text in dB, empty for none), in tenths of a dBm rounded half up,
// never above 46.0 dBm. Every path that sends a tone power, and the compensation checks, judge
// by it, so that the analyzer always has what the power and compensation lines show.
// The sum is exact in decimals (39.3 + 0.05 is 39.35, sent as 39.4).
int CompensatedPowerTenths(const QString& power, const QString& compensation);
inline constexpr int kMinTonePowerTenths = 200;  // 20.0 dBm, the lowest power a band sends
inline constexpr int kMaxTonePowerTenths = 460;  // 46.0 dBm with the compensation
// The tenths to send, or nullopt when the compensated power is above 46.0 dBm (refused with
// TonePowerTooHighText; nothing is sent).
std::optional<int> TonePowerOnWireTenths(const QString& power, const QString& compensation);
// A stored power (tenths of a dBm, before compensation) within 20.0 .. 46.0 dBm.
bool TonePowerTenthsInRange(int tenths);

// The compensation texts' refusals. "%1" is the tone ("f1", "f2"); look the text up for
// translation first, then fill in the tone.
inline constexpr char kCompensatedPowerTooHigh[] = "%1功率值补偿超出范围（最大值不能大于46dbm）";
inline constexpr char kCompensationBelowZero[] = "%1功率值补偿超出范围（最小值不能小于0dbm）";

enum class CompCheck { Accepted, F1NotNumber, F2NotNumber, F1BelowZero, F2BelowZero, F1AboveMax, F2AboveMax };
// c1, c2 the compensations as typed in dB (empty is 0 dB; anything else must be one number);
// power1, power2 the tone powers they apply to, as five-digit tenths of a dBm. A compensation
// is not negative and the tone with it goes out by TonePowerOnWireTenths. The compensation
// dialog and the panel's compensation boxes both check by this.
CompCheck CheckPowerCompensation(const QString& c1, const QString& c2, const QString& power1,
                                 const QString& power2);
// The refusal shown for a check: `lookUp` gives a text's translation, the tone is filled in
// after it; a field that is no number gets `numberPrompt`; empty for Accepted.
QString CompCheckMessage(CompCheck check, const std::function<QString(const char*)>& lookUp,
                         const QString& numberPrompt);
// The receive line loss as typed, by the one rule of the loss dialog and the panel's loss box:
// one number of 0 .. kMaxLossDb dB; `loss` takes it when accepted.
inline constexpr char kRxLossBelowZero[] = "接收线路损耗补偿超出范围（最小值不能小于0dbm）";
enum class RxLossCheck { Accepted, NotNumber, BelowZero, AboveMax };
RxLossCheck CheckRxLoss(const QString& typed, float& loss);
// The refusal of a compensated power above 46.0 dBm for `tone` ("f1", "f2").
QString TonePowerTooHighText(const char* tone, const std::function<QString(const char*)>& lookUp);
// The whole text as one number (blanks around it allowed); nullopt for anything else.
std::optional<double> CompensationNumber(const QString& text);

void ResetCompensation();  // back to the initial values
