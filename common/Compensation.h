#pragma once
#include "common/SettingFiles.h"

#include <QString>

// Record Compensation: the line losses, the typed compensation texts and the flag with which
// a closing settings dialog asks the curve display to repaint.

extern float g_PathLoss;    // port-1 line loss, dB; the dBc reference is tone 1 less this
extern float g_PathLoss2;   // port-2 line loss, dB, added to every received value of a run
extern QString g_strRxLossText;
extern QString g_strPowerCompText2;  // the f1 compensation as typed
extern QString g_strPowerCompText1;  // the f2 compensation as typed
extern int g_SettingsChanged;        // 1 = a settings dialog has just closed; counts up to 10

// Each holds the loss in tenths of a dB, "%.4d" (2.5 dB is "0025"), no line end.
inline constexpr SettingFile kPathLossFile{"pathloss.ccz", 4};
inline constexpr SettingFile kPathLoss2File{"pathloss2.ccz", 4};

bool WritePathLoss(const SettingFile& file, float loss);
// Four characters as an integer, divided by 10; empty or missing gives 0.0.
float ReadPathLoss(const SettingFile& file);

// The power a tone goes out at: its stored power (a text of tenths of a dBm, as strpow1 and
// strpow2 hold it) plus a compensation text in dB, in tenths of a dBm rounded half up. The
// power commands and the compensation dialog judge by this one rule, so that a compensation
// the dialog takes is one the commands send.
int CompensatedPowerTenths(const QString& power, const QString& compensation);
inline constexpr int kMaxTonePowerTenths = 460;  // 46.0 dBm with the compensation
// Shown with "f1" or "f2" in front when a compensated power is above the maximum.
inline constexpr char kCompensatedPowerTooHigh[] = "功率值补偿超出范围（最大值不能大于46dbm）";

void ResetCompensation();  // back to the initial values
