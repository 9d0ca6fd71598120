#pragma once
#include "common/CurveMarkers.h"

// Program-wide values of the measurement panel's handlers: the y-range auto-repeat, the DUT
// serial hand-over to the run start, and the marker panel's own state (curve choice, clear
// flags and the worst point of every sweep group).

// g_nYRangeRepeat: which step button repeats (timer 9 runs exactly while it is not 0).
enum YRangeRepeat : int {
    YREPEAT_NONE = 0,
    YREPEAT_RAISE_BOTTOM = 1,  // button 1127
    YREPEAT_LOWER_BOTTOM = 2,  // button 1126
    YREPEAT_LOWER_TOP = 3,     // button 1129
    YREPEAT_RAISE_TOP = 4,     // button 1128
};
extern int g_nYRangeRepeat;

// Set when the DUT serial number edit changes; the run start clears it. While it is set,
// Enter starts (or stops) the run.
extern unsigned char g_bDutSerialEntered;

// g_nMarkerRefresh (DisplaySettings): 10 recomputes the group worst points on the next
// refresh, 30 is set every refresh while a run goes; it counts down to 0, and while above 0
// each refresh shows the members in the controls.
constexpr int kMarkerRefreshNow = 10;
constexpr int kMarkerRefreshRunning = 30;

// g_nMarkerCurve1..3: the curve a marker's level comes from.
enum MarkerCurve : int {
    MARKER_CURVE_DOWN = 0,
    MARKER_CURVE_UP = 1,
    MARKER_CURVE_TIME = 2,  // fixed mode
};
extern int g_nMarkerCurve1, g_nMarkerCurve2, g_nMarkerCurve3;
// Set by a marker's buttons and frequency edit: the next refresh empties the curve level text
// instead of showing it, then clears the flag.
extern int g_bMarkerClear1, g_bMarkerClear2, g_bMarkerClear3;

// Per sweep group (0..9): the worst (highest) level of the stored up and down curve and the
// point index of that level; a position of -1 means the group holds no point of this run.
extern float g_fGroupUpMax[kMarkerGroups], g_fGroupDownMax[kMarkerGroups];
extern int g_nGroupUpMaxPos[kMarkerGroups], g_nGroupDownMaxPos[kMarkerGroups];

void ResetPanelState();  // back to the initial values
