/*
 * Holds the settings and counters that govern how runs are timed and repeated, and picks the
 * two-tone time that belongs to the readings held.
 */
#include "common/RunSettings.h"

int g_nMeasMode = 0;
int g_nTwoToneTimeMs = 5000;
int g_nPlotWidth = 800;
int tone2SetTimes = 100;
int g_nFixedTickMs = 0;
int g_nRunTickMs = 0;
int g_nRunTwoToneMs = 0;
int g_nSweepTimes = 1;
int g_nSweepInterval = 0;
int g_nSweepIntervalSet = 0;
int g_bWithSpectrum = 0;
unsigned char tagEndless = 0;
int EndlessTimes = 10;
int EndlessInterval = 1;
int g_nEndlessIntervalSet = 0;
int g_bReplaceData = 0;
int FinishedEndlessTimes = 0;
int g_nRunFileNo = 0;

// Repeats the initialisers above, so a new default has to be entered in both places.
void ResetRunSettings()
{
    g_nMeasMode = 0;
    g_nTwoToneTimeMs = 5000;
    g_nPlotWidth = 800;
    tone2SetTimes = 100;
    g_nFixedTickMs = 0;
    g_nRunTickMs = 0;
    g_nRunTwoToneMs = 0;
    g_nSweepTimes = 1;
    g_nSweepInterval = 0;
    g_nSweepIntervalSet = 0;
    g_bWithSpectrum = 0;
    tagEndless = 0;
    EndlessTimes = 10;
    EndlessInterval = 1;
    g_nEndlessIntervalSet = 0;
    g_bReplaceData = 0;
    FinishedEndlessTimes = 0;
    g_nRunFileNo = 0;
}

int HeldTwoToneTimeMs()
{
    const bool held = g_nRunTickMs > 0 || g_nFixedTickMs > 0;  // a run's readings, or a shown file's
    // A run held at 5000 ms still gives 5000 after the setting changes to 10000; without a stored
    // time the setting applies.
    return held && g_nRunTwoToneMs > 0 ? g_nRunTwoToneMs : g_nTwoToneTimeMs;
}
