#pragma once
// Record Calibration: the state of the calibration tools.

extern unsigned char TagCalf1f2;  // 1 while a power calibration or its read-back is shown
// 1 while the curve shows a read-back's curve on its output-power axis (labels every 1 dB,
// 150 dB up), after the read-back's end too; the operator's axis comes back with its own labels
// when that curve goes (leaving factory mode, the next run's start).
extern unsigned char g_bCalAxisShown;
// That axis: the read-back's levels less 150 dB. The operator's own axis (g_YAxisTop/Bottom)
// is back at the read-back's end, while the read-back's curve is still drawn on this one.
extern float g_fCalAxisTop;
extern float g_fCalAxisBottom;
inline constexpr int kCalTableBytes = 14;  // bytes 0..13 of the calibration page written by "$RBSWE"
inline constexpr int kRxCalBytes = 4;
extern unsigned char g_bHwInitRunning;  // 1 while the factory hardware initialisation runs
extern unsigned char g_byCalTable[kCalTableBytes];  // byte 0 is the option byte
inline constexpr int kGaugeDelayByte = 1;  // of g_byCalTable: the "s" write's data
inline constexpr int kSweepDelayByte = 3;  // of g_byCalTable: the "t" write's data
extern int g_nEquipmentType;       // the hardware initialisation's type (combo 1323's index)
// The option boxes of the hardware initialisation as they stood at its start: the link
// merges them into the option byte it reads back.
struct HwInitOptions {
    bool paErrorCheck = false;
    bool levelDetector = true;
    bool switchMatrix = false;
};
extern HwInitOptions g_hwInitOptions;
extern unsigned char g_byRxCal[kRxCalBytes];        // receiver-calibration bytes
extern int g_nAdcVolt50;  // detector reading at -50 dBm; -1 while it is awaited
extern int g_nAdcVolt80;  // detector reading at -80 dBm

// One point of a tone's output-power table: the target level, the bracket of the
// level-control value ("#RBSAL") still possible for it, and the window the bracket started
// from (the whole range, or the one seeded from the first frequency), and whether a reading
// met the target.
struct CalPoint {
    float level = 0.0f;  // dBm
    float low = 0.0f;
    float high = 5.0f;
    float windowLow = 0.0f;
    float windowHigh = 5.0f;
    bool met = false;
};
inline constexpr int kCalTableRows = 1000;  // frequencies per tone
inline constexpr int kCalTableColumns = 100;  // levels per frequency
using CalTable = CalPoint[kCalTableRows][kCalTableColumns];
extern CalTable g_calTableF1;
extern CalTable g_calTableF2;
extern int g_nCalFreqIndex;            // frequency index of the point in work
extern int g_nCalLevelIndex;           // level index of the point in work
extern unsigned char g_bCalToneF1;     // 1 while tone f1 is calibrated, 0 for f2
extern float g_fCalSetting;            // level-control value last sent
extern unsigned char g_bCalStopPointPending;  // the extra point at the stop frequency is due
// 1 once a calibration was stopped or broke off: its end says nothing of success.
extern unsigned char g_bCalStopped;

void ResetCalibration();  // back to the initial values
