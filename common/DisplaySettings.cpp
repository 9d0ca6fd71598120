/*
 * Holds the global display state with its start values and moves the alarm limit when the dBc
 * reference changes.
 */
#include "common/DisplaySettings.h"

int g_DbcMode = 0;
int g_bHistogram = 0;
float g_YAxisTop = -60.0f;
float g_YAxisBottom = -150.0f;
float g_DbcReference = 43.0f;
float g_AlarmLimit = -90.0f;
float g_AlarmLimitCopy = 0.0f;
int g_bWarningOn = 0;
int g_bWarningStampOn = 0;
unsigned char g_bCompactLayout = 0;
unsigned char g_bFileStripShown = 0;
unsigned char g_bImageOnly = 0;
unsigned char g_bShowingFile = 0;
unsigned char g_bShowSerialNo = 0;
unsigned char g_nReportLang = 0;
int g_nLayout = 0;
int g_bTrackCustomSize = 0;
unsigned char g_bLayoutDone = 0;
int g_nMarkerRefresh = 0;
int g_nBeepFreq = 0;
int g_nUnderBeepFreq = 0;
int g_nBeepCount16 = 3;
int g_nBeepCount17 = 7;
int g_nBeepCount28 = 1;

// Repeats the initialisers above by hand, so a changed start value has to be changed in both
// places.
void ResetDisplaySettings()
{
    g_DbcMode = 0;
    g_bHistogram = 0;
    g_YAxisTop = -60.0f;
    g_YAxisBottom = -150.0f;
    g_DbcReference = 43.0f;
    g_AlarmLimit = -90.0f;
    g_AlarmLimitCopy = 0.0f;
    g_bWarningOn = 0;
    g_bWarningStampOn = 0;
    g_bCompactLayout = 0;
    g_bFileStripShown = 0;
    g_bImageOnly = 0;
    g_bShowingFile = 0;
    g_bShowSerialNo = 0;
    g_nReportLang = 0;
    g_nLayout = 0;
    g_bTrackCustomSize = 0;
    g_bLayoutDone = 0;
    g_nMarkerRefresh = 0;
    g_nBeepFreq = 0;
    g_nUnderBeepFreq = 0;
    g_nBeepCount16 = 3;
    g_nBeepCount17 = 7;
    g_nBeepCount28 = 1;
}

// With limit -133 at reference 43, a new reference of 40 gives -130; both stand for -90 dBm.
float DbcLimitAfterReference(float reference) { return g_AlarmLimit + (g_DbcReference - reference); }

float ChangeDbcReference(float reference)
{
    const float change = g_DbcReference - reference;
    // Has to run before g_DbcReference is overwritten, or the difference would be 0 and the limit
    // would not move. g_DbcMode is not checked here, so callers must do that.
    g_AlarmLimit = DbcLimitAfterReference(reference);
    g_DbcReference = reference;
    return change;
}
