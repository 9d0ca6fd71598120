#pragma once
#include "common/SettingFiles.h"

// Record RunSettings: how a measurement is run (measuring mode, times, repetitions).

extern int g_nMeasMode;  // MeasMode: 1 fixed two-tone, 2 sweep, 3 spectrum; 0 until start-up
extern int g_nTwoToneTimeMs;      // length of a fixed-frequency run, ms
extern int g_nPlotWidth;          // width of the curve area in pixels, at most 2000
extern int tone2SetTimes;         // period of the fixed-run tick, ms
extern int g_nFixedTickMs;        // tick of a loaded result file; 0 = none
// Tick of the fixed run whose readings are held, fixed at its start: the window's size changes
// how the run is drawn, never how long it runs or when its readings were taken. 0 = none.
extern int g_nRunTickMs;
extern int g_nRunTwoToneMs;       // the two-tone time of that run (or shown file), fixed with its tick
// The time the held readings were measured over: the held run's or shown file's own two-tone
// time, else the one set for the next run. A new setting changes neither its curve nor its save.
int HeldTwoToneTimeMs();
extern int g_nSweepTimes;         // sweeps per sweep run, at least 1
extern int g_nSweepInterval;      // pause before the next sweep, counted down
extern int g_nSweepIntervalSet;   // the pause as set
extern int g_bWithSpectrum;
extern unsigned char tagEndless;  // 1 = a series of runs (continuous measurement)
extern int EndlessTimes;          // runs in a series; 0 = endless
extern int EndlessInterval;       // pause before the next run of a series, s
extern int g_nEndlessIntervalSet;
extern int g_bReplaceData;
extern int FinishedEndlessTimes;
extern int g_nRunFileNo;

// "%.7d" of the two-tone time in seconds, the sweeps per run and the pause between sweeps.
inline constexpr SettingFile kTwoToneTimeFile{"2tone_time.ccz", 7};
inline constexpr SettingFile kSweepTimesFile{"Sweeptime.ccz", 7};
inline constexpr SettingFile kSweepIntervalFile{"SweepInter.ccz", 7};

void ResetRunSettings();  // back to the initial values
