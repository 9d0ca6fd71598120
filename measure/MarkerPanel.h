#pragma once
#include <QString>

#include "common/CurveMarkers.h"

class CKesmarFormView;

// One marker of the panel: its record fields, the view members of its boxes and edits, and
// its curve choice and clear flag, so that the handlers loop over the three markers.
struct PanelMarker {
    CurveMarker& record;
    int& worst;          // m_markerNWorst, box 1192 .. 1194
    int& up;             // m_markerNUp, box 1195 .. 1197
    int& down;           // m_markerNDown, box 1198 .. 1200
    QString& freqText;   // m_markerFreq[n], edit 1032 / 1035 / 1038
    QString& levelText;  // m_markerLevel[n], edit 1031 / 1034 / 1037
    int& curve;          // g_nMarkerCurveN (MarkerCurve)
    int& clear;          // g_bMarkerClearN
    int onOffId;         // button 1206 .. 1208
};

PanelMarker PanelMarkerOf(CKesmarFormView& view, int index);  // index 0..2 for M1..M3
