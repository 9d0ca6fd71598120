#pragma once
#include <QString>

// Record CurveMarkers: the three curve markers M1, M2, M3. The view chooses their groups,
// modes and values; the curve display places them on the curves and writes their read-outs.

constexpr int kMarkerGroups = 10;  // selection arrays are indexed by sweep group modulo 10

// Where a marker's label is drawn, in the curve display's pixels.
struct MarkerPosition {
    int y = 0;
    int x = 0;
};

extern int g_nMarkerGroup1, g_nMarkerGroup2, g_nMarkerGroup3;  // sweep group (0-based row)
extern int g_nMarkerMode1, g_nMarkerMode2, g_nMarkerMode3;     // 1 = the marker is on
// Place on the x axis: IM frequency in MHz (sweep) or time in s (fixed); -1.0 = none.
extern float g_fMarkerValue1, g_fMarkerValue2, g_fMarkerValue3;
extern int g_nMarkerUpSel1[kMarkerGroups], g_nMarkerUpSel2[kMarkerGroups],
    g_nMarkerUpSel3[kMarkerGroups];
// Element 0 also enables the marker in fixed mode.
extern int g_nMarkerDownSel1[kMarkerGroups], g_nMarkerDownSel2[kMarkerGroups],
    g_nMarkerDownSel3[kMarkerGroups];
extern int g_bMarkerDrag1, g_bMarkerDrag2, g_bMarkerDrag3;  // 1 while dragged with the mouse
extern MarkerPosition g_nMarkerPos1, g_nMarkerPos2, g_nMarkerPos3;
extern QString g_strMarkerText1, g_strMarkerText2, g_strMarkerText3;     // frequency "%.1f"
extern QString g_strMarkerValue1, g_strMarkerValue2, g_strMarkerValue3;  // up / fixed level
extern QString g_strMarkerName1, g_strMarkerName2, g_strMarkerName3;     // down level

// One marker's fields, so that code can loop over the three markers.
struct CurveMarker {
    const char* label;  // "M1", "M2", "M3"
    int& group;
    int& mode;
    float& value;
    int* upSel;
    int* downSel;
    int& drag;
    MarkerPosition& pos;
    QString& freqText;
    QString& upLevelText;
    QString& downLevelText;
};
constexpr int kMarkerCount = 3;
CurveMarker& Marker(int index);  // index 0..2 for M1..M3

void ClearMarkerTexts();      // empties the nine read-out texts (run start, band reset)
void ResetCurveMarkers();     // back to the initial values
