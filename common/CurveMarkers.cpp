/*
 * Keeps the state of three curve markers in separate globals and binds them into a table of
 * references. A loop over the table therefore changes the very variables that other code reads by
 * name, and no copying is needed between the two. Marker hands out one table entry; the clearing
 * and resetting functions walk the whole table, the full reset finishing with the text one.
 */
#include "common/CurveMarkers.h"

#include <algorithm>
#include <iterator>

int g_nMarkerGroup1 = 0, g_nMarkerGroup2 = 0, g_nMarkerGroup3 = 0;
int g_nMarkerMode1 = 0, g_nMarkerMode2 = 0, g_nMarkerMode3 = 0;
float g_fMarkerValue1 = 0.0f, g_fMarkerValue2 = 0.0f, g_fMarkerValue3 = 0.0f;
int g_nMarkerUpSel1[kMarkerGroups] = {}, g_nMarkerUpSel2[kMarkerGroups] = {},
    g_nMarkerUpSel3[kMarkerGroups] = {};
int g_nMarkerDownSel1[kMarkerGroups] = {}, g_nMarkerDownSel2[kMarkerGroups] = {},
    g_nMarkerDownSel3[kMarkerGroups] = {};
int g_bMarkerDrag1 = 0, g_bMarkerDrag2 = 0, g_bMarkerDrag3 = 0;
MarkerPosition g_nMarkerPos1, g_nMarkerPos2, g_nMarkerPos3;
QString g_strMarkerText1, g_strMarkerText2, g_strMarkerText3;
QString g_strMarkerValue1, g_strMarkerValue2, g_strMarkerValue3;
QString g_strMarkerName1, g_strMarkerName2, g_strMarkerName3;

namespace {

// Entries are filled by position, and neighbours often share a type: swapping two of the QString
// members would still compile and put one read-out in another's place.
CurveMarker g_markers[kMarkerCount] = {
    {"M1", g_nMarkerGroup1, g_nMarkerMode1, g_fMarkerValue1, g_nMarkerUpSel1, g_nMarkerDownSel1,
     g_bMarkerDrag1, g_nMarkerPos1, g_strMarkerText1, g_strMarkerValue1, g_strMarkerName1},
    {"M2", g_nMarkerGroup2, g_nMarkerMode2, g_fMarkerValue2, g_nMarkerUpSel2, g_nMarkerDownSel2,
     g_bMarkerDrag2, g_nMarkerPos2, g_strMarkerText2, g_strMarkerValue2, g_strMarkerName2},
    {"M3", g_nMarkerGroup3, g_nMarkerMode3, g_fMarkerValue3, g_nMarkerUpSel3, g_nMarkerDownSel3,
     g_bMarkerDrag3, g_nMarkerPos3, g_strMarkerText3, g_strMarkerValue3, g_strMarkerName3},
};

}  // namespace

// An index out of range is clamped: -1 gives M1 and 7 gives M3.
CurveMarker& Marker(int index) { return g_markers[std::clamp(index, 0, kMarkerCount - 1)]; }

void ClearMarkerTexts()
{
    for (CurveMarker& m : g_markers) {
        m.freqText.clear();
        m.upLevelText.clear();
        m.downLevelText.clear();
    }
}

void ResetCurveMarkers()
{
    for (CurveMarker& m : g_markers) {
        m.group = 0;
        m.mode = 0;
        m.value = 0.0f;
        // upSel is a bare pointer here, so the length has to come from kMarkerGroups.
        std::fill(m.upSel, m.upSel + kMarkerGroups, 0);
        std::fill(m.downSel, m.downSel + kMarkerGroups, 0);
        m.drag = 0;
        m.pos = MarkerPosition{};
    }
    ClearMarkerTexts();
}
