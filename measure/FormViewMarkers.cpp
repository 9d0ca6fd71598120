// The marker panel's refresh (timer 8, every 100 ms): what each marker shows, the worst point
// of every sweep group, and the push of the panel to its controls while a run goes.
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentLinkState.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "measure/CKesmarFormView.h"
#include "measure/MarkerPanel.h"
#include "measure/PanelState.h"
#include "results/CurveMath.h"

namespace {

const QString kMHzUnit = QStringLiteral("MHz");
constexpr float kNoMarkerValue = -1.0f;

enum class Curve { Up, Down };

float Readout(float level) { return ReadoutLevel(level, g_DbcMode == 1, g_DbcReference); }

// A marker whose panel shows nothing has no place on the curve either.
void EmptyTexts(PanelMarker& pm)
{
    pm.freqText.clear();
    pm.levelText.clear();
    pm.record.value = kNoMarkerValue;
}

// A typed place must start with a number: "abc" would otherwise read as 0, a place on the axis.
bool TypedNumber(const QString& text)
{
    static const QRegularExpression kLeadingNumber(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    return kLeadingNumber.match(text).hasMatch();
}

// Only `curve` of the group carries the marker.
void SelectOnly(PanelMarker& pm, int group, Curve curve)
{
    pm.record.upSel[group] = curve == Curve::Up ? 1 : 0;
    pm.record.downSel[group] = curve == Curve::Down ? 1 : 0;
    pm.curve = curve == Curve::Up ? MARKER_CURVE_UP : MARKER_CURVE_DOWN;
}

// The frequency: a dragged marker shows where the curve put it, otherwise it goes where the
// panel's text says.
void TakeFrequency(PanelMarker& pm)
{
    if (pm.record.drag)
        pm.freqText = Tenths(pm.record.value);
    else
        pm.record.value = TypedNumber(pm.freqText) ? TextNumber(pm.freqText) : kNoMarkerValue;
}

// The level the curve control found under the marker, unless the marker was just changed:
// then the curve's old text goes and the next drawing writes it anew.
void ShowCurveLevel(PanelMarker& pm, Curve curve)
{
    QString& text = curve == Curve::Up ? pm.record.upLevelText : pm.record.downLevelText;
    if (pm.clear == 0)
        pm.levelText = text;
    else
        text.clear();
    pm.clear = 0;
}

bool HasWorst(const int* positions, int group) { return positions[group] >= 0; }

// The curve whose worst point is the higher of the group; nullopt when neither holds a point.
std::optional<Curve> HigherWorst(int group)
{
    const bool up = HasWorst(g_nGroupUpMaxPos, group);
    const bool down = HasWorst(g_nGroupDownMaxPos, group);
    if (up && down)
        return g_fGroupUpMax[group] >= g_fGroupDownMax[group] ? Curve::Up : Curve::Down;
    if (up)
        return Curve::Up;
    if (down)
        return Curve::Down;
    return std::nullopt;
}

void TakeWorstPoint(PanelMarker& pm, int group, std::optional<Curve> curve)
{
    const bool up = curve == Curve::Up;
    const int pos = !curve ? -1 : (up ? g_nGroupUpMaxPos : g_nGroupDownMaxPos)[group];
    const std::optional<float> freq =
        PointFrequency(up ? fimSWeepStdPoint : g_nSweepStdPointDown, pos, fimStd);
    if (!freq) {
        EmptyTexts(pm);  // the group holds no point of this run
        return;
    }
    pm.clear = 0;
    SelectOnly(pm, group, *curve);
    pm.record.value = *freq;
    pm.freqText = Tenths(*freq);
    pm.levelText = Tenths(Readout((up ? g_fGroupUpMax : g_fGroupDownMax)[group]));
}

void AtFrequency(PanelMarker& pm, int group, Curve curve)
{
    SelectOnly(pm, group, curve);
    TakeFrequency(pm);
    ShowCurveLevel(pm, curve);
}

// Both curves at a frequency: while one of them has no level there, both carry the marker and
// the panel shows the other; with two levels the higher one is shown and carries it alone.
void AtFrequencyOnBoth(PanelMarker& pm, int group)
{
    TakeFrequency(pm);
    const float up = TextNumber(pm.record.upLevelText);
    const float down = TextNumber(pm.record.downLevelText);
    Curve shown;
    if (!IsLevelValue(down) || !IsLevelValue(up)) {
        pm.record.upSel[group] = 1;
        pm.record.downSel[group] = 1;
        shown = !IsLevelValue(down) ? Curve::Up : Curve::Down;
        pm.curve = shown == Curve::Up ? MARKER_CURVE_UP : MARKER_CURVE_DOWN;
    } else {
        shown = up >= down ? Curve::Up : Curve::Down;
        SelectOnly(pm, group, shown);
    }
    ShowCurveLevel(pm, shown);
}

void RefreshSweepMarker(PanelMarker& pm)
{
    const int g = pm.record.group;
    if (g < 0 || g >= kMarkerGroups) {
        EmptyTexts(pm);
        return;
    }
    const bool w = pm.worst != 0, u = pm.up != 0, d = pm.down != 0;
    if (w && u && d)
        TakeWorstPoint(pm, g, HigherWorst(g));
    else if (w && (u || d))
        TakeWorstPoint(pm, g, u ? Curve::Up : Curve::Down);
    else if (!w && u && d)
        AtFrequencyOnBoth(pm, g);
    else if (!w && (u || d))
        AtFrequency(pm, g, u ? Curve::Up : Curve::Down);
    else
        EmptyTexts(pm);
}

void RefreshFixedMarker(PanelMarker& pm)
{
    const bool w = pm.worst != 0, u = pm.up != 0, d = pm.down != 0;
    if (u || d) {
        EmptyTexts(pm);
        return;
    }
    pm.curve = MARKER_CURVE_TIME;
    if (w) {
        // The worst point in time, counted in the run's tick without changing that tick.
        pm.clear = 0;
        pm.record.downSel[0] = 0;
        if (!IsShownMaximum(g_fUpMax)) {
            EmptyTexts(pm);
            return;
        }
        const int tick = MarkerTickMs(tone2SetTimes, g_nReceiverPort, RealReceiveTime,
                                      g_nFixedTickMs);
        pm.freqText = Tenths(double(g_nUpMaxPos) * tick / 1000.0);
        pm.levelText = Tenths(Readout(g_fUpMax));
        return;
    }
    // A typed or dragged time.
    pm.record.downSel[0] = 1;
    if (pm.freqText.isEmpty() || (!pm.record.drag && !TypedNumber(pm.freqText)))
        pm.record.value = kNoMarkerValue;
    else if (pm.record.drag)
        pm.freqText = Tenths(pm.record.value);
    else
        pm.record.value = TextNumber(Tenths(TextNumber(pm.freqText)));
    ShowCurveLevel(pm, Curve::Up);
}

void RecomputeGroupWorstPoints(const CurveStore& store)
{
    for (int g = 0; g < kMarkerGroups; ++g) {
        // A group this run has not reached shows nothing, whatever an earlier run left.
        const bool measured = g <= finish_swp_tms;
        const GroupWorst down = measured ? ScanWorstPoint(store.Row(CurveStore::StoreDown, g))
                                         : GroupWorst{};
        const GroupWorst up = measured ? ScanWorstPoint(store.Row(CurveStore::StoreUp, g))
                                       : GroupWorst{};
        g_fGroupDownMax[g] = down.level;
        g_nGroupDownMaxPos[g] = down.pos;
        g_fGroupUpMax[g] = up.level;
        g_nGroupUpMaxPos[g] = up.pos;
    }
}

}  // namespace

PanelMarker PanelMarkerOf(CKesmarFormView& view, int index)
{
    switch (index) {
    case 1:
        return {Marker(1), view.m_marker2Worst, view.m_marker2Up, view.m_marker2Down,
                view.m_markerFreq[1], view.m_markerLevel[1], g_nMarkerCurve2, g_bMarkerClear2,
                IDC_MARKER2_ONOFF};
    case 2:
        return {Marker(2), view.m_marker3Worst, view.m_marker3Up, view.m_marker3Down,
                view.m_markerFreq[2], view.m_markerLevel[2], g_nMarkerCurve3, g_bMarkerClear3,
                IDC_MARKER3_ONOFF};
    default:
        return {Marker(0), view.m_marker1Worst, view.m_marker1Up, view.m_marker1Down,
                view.m_markerFreq[0], view.m_markerLevel[0], g_nMarkerCurve1, g_bMarkerClear1,
                IDC_MARKER1_ONOFF};
    }
}

void CKesmarFormView::RefreshMarkers()
{
    // The data exchange holds the edits' change notices back, so the mode label's handler
    // runs here once the label shows a new mode.
    if (ControlCaption(IDC_MODE) != m_handledModeText)
        OnUpdateModeText();
    for (int k = 0; k < kMarkerCount; ++k) {
        PanelMarker pm = PanelMarkerOf(*this, k);
        if (pm.record.mode != 0)
            continue;
        std::fill(pm.record.upSel, pm.record.upSel + kMarkerGroups, 0);
        std::fill(pm.record.downSel, pm.record.downSel + kMarkerGroups, 0);
        EmptyTexts(pm);
        pm.record.upLevelText.clear();
        pm.record.downLevelText.clear();
    }
    const bool sweep = IsSweepScale(fimSize);
    if (!sweep || ControlCaption(IDC_MARKER1_MHZ) != kMHzUnit)
        SetMarkerSweepBoxes(sweep);
    for (int k = 0; k < kMarkerCount; ++k) {
        PanelMarker pm = PanelMarkerOf(*this, k);
        if (pm.record.mode == 0)
            continue;
        if (sweep)
            RefreshSweepMarker(pm);
        else
            RefreshFixedMarker(pm);
    }
    if (!RunIdle())
        g_nMarkerRefresh = kMarkerRefreshRunning;
    if (g_nMarkerRefresh == kMarkerRefreshNow)
        RecomputeGroupWorstPoints(m_graph.Store());
    if (g_nMarkerRefresh > 0) {
        UpdateData(false);
        --g_nMarkerRefresh;
    }
}
