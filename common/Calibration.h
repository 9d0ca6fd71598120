#pragma once
// Record Calibration: the state of the calibration tools.

extern unsigned char TagCalf1f2;  // 1 while a power calibration or its read-back is shown
inline constexpr int kCalTableBytes = 14;  // bytes 0..13 of the calibration page written by "$RBSWE"
inline constexpr int kRxCalBytes = 4;
extern unsigned char g_bHwInitRunning;  // 1 while the factory hardware initialisation runs
extern unsigned char g_byCalTable[kCalTableBytes];  // byte 0 is the option byte
extern unsigned char g_byRxCal[kRxCalBytes];        // receiver-calibration bytes
extern int g_nAdcVolt50;  // detector reading at -50 dBm; -1 while it is awaited
extern int g_nAdcVolt80;  // detector reading at -80 dBm

void ResetCalibration();  // back to the initial values
