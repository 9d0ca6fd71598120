/*
 * Holds the panel handlers' shared globals and the one function that puts them back to their start
 * values. The initialisers and ResetPanelState state the same values twice, so a changed default
 * has to be changed in both.
 */
#include "measure/PanelState.h"

#include <algorithm>
#include <iterator>

int g_nYRangeRepeat = YREPEAT_NONE;
unsigned char g_bDutSerialEntered = 0;
int g_nMarkerCurve1 = MARKER_CURVE_DOWN, g_nMarkerCurve2 = MARKER_CURVE_DOWN,
    g_nMarkerCurve3 = MARKER_CURVE_DOWN;
int g_bMarkerClear1 = 0, g_bMarkerClear2 = 0, g_bMarkerClear3 = 0;
float g_fGroupUpMax[kMarkerGroups] = {}, g_fGroupDownMax[kMarkerGroups] = {};
// Every entry is written out because C++ fills omitted ones with 0, which would read as a valid
// point index.
int g_nGroupUpMaxPos[kMarkerGroups] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_nGroupDownMaxPos[kMarkerGroups] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

void ResetPanelState()
{
    g_nYRangeRepeat = YREPEAT_NONE;
    g_bDutSerialEntered = 0;
    for (int* curve : {&g_nMarkerCurve1, &g_nMarkerCurve2, &g_nMarkerCurve3})
        *curve = MARKER_CURVE_DOWN;
    for (int* clear : {&g_bMarkerClear1, &g_bMarkerClear2, &g_bMarkerClear3})
        *clear = 0;
    std::fill(std::begin(g_fGroupUpMax), std::end(g_fGroupUpMax), 0.0f);
    std::fill(std::begin(g_fGroupDownMax), std::end(g_fGroupDownMax), 0.0f);
    // Position -1, not the 0.0 level, marks a group as empty.
    std::fill(std::begin(g_nGroupUpMaxPos), std::end(g_nGroupUpMaxPos), -1);
    std::fill(std::begin(g_nGroupDownMaxPos), std::end(g_nGroupDownMaxPos), -1);
}
