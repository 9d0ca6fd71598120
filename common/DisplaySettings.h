#pragma once
#include "common/SettingFiles.h"

// Record DisplaySettings: how results are shown (unit, histogram, layout, alarm display).

extern int g_DbcMode;      // 1: levels relative to the dBc reference, 0: dBm
extern int g_bHistogram;   // 1: the level bar left of the plot is shown
extern float g_YAxisTop;              // top of the y axis, dBm
extern float g_YAxisBottom;           // bottom of the y axis, dBm
extern float g_DbcReference;          // dBc reference: tone-1 power less the port-1 line loss
extern float g_AlarmLimit;            // dBm, or relative to g_DbcReference in dBc mode
extern float g_AlarmLimitCopy;        // copy taken when the limit is set or loaded
extern int g_bWarningOn;              // 0: limit check, FAIL, alarm line and stamp on; 1: off
extern int g_bWarningStampOn;         // 0: the PASS/FAIL stamp is drawn
extern unsigned char g_bCompactLayout;   // 1 = small curve area: compact stamp texts
extern unsigned char g_bFileStripShown;  // 1 = the saved-data file strip is shown
extern unsigned char g_bImageOnly;
extern unsigned char g_bShowingFile;     // 1 while a loaded result file is shown
extern unsigned char g_bShowSerialNo;    // 1 = the DUT serial line is in the report picture
extern unsigned char g_nReportLang;      // 0 Chinese, 1 English report and curve texts
extern int g_nLayout;                 // screen layout 0 to 8
extern int g_bTrackCustomSize;        // non-zero: size changes go to ResolutionCustom.ccz
extern unsigned char g_bLayoutDone;     // 0 until the first layout of the measurement form
extern int g_nMarkerRefresh;          // 10 asks the view to recompute the marker read-outs
extern int g_nBeepFreq;               // alarm beep in Hz, 0 = silent
extern int g_nUnderBeepFreq;          // beep below the alarm line in Hz
extern int g_nBeepCount16;            // beeps done by the start-beep timers (idle: 3, 7, 1)
extern int g_nBeepCount17;
extern int g_nBeepCount28;

// The display's setting files with the width their readers take.
inline constexpr SettingFile kDbmSetFile{"dbmset.ccz", 32};  // "%.1f" bottom, line end, top
inline constexpr SettingFile kTagImageOnlyFile{"TagImageOnly.ccz", 1};
inline constexpr SettingFile kTagWarningOnFile{"tagWarningOn.ccz", 1};
inline constexpr SettingFile kTagWarningStampOnFile{"tagWarningStampOn.ccz", 1};
inline constexpr SettingFile kBeepVolumeFile{"BeepVolume.ccz", 4};
inline constexpr SettingFile kUnderBeepVolumeFile{"UnderBeepVolume.ccz", 4};
inline constexpr SettingFile kReportLangFile{"ReportLang.ccz", 1};
inline constexpr SettingFile kResolutionFile{"Resolution.ccz", 1};              // "%d" of g_nLayout
inline constexpr SettingFile kResolutionCustomFile{"ResolutionCustom.ccz", 8};  // "%4d%4d"

void ResetDisplaySettings();  // back to the initial values

// A new dBc reference while the display is in dBc: the alarm limit keeps its dBm value, so
// g_AlarmLimit moves by the change. Returns that change, for the levels shown relative to
// the old reference.
float ChangeDbcReference(float reference);
// The alarm limit ChangeDbcReference(reference) would leave in force.
float DbcLimitAfterReference(float reference);
