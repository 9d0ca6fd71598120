// The data layer of the curve drawing: level bar, up and down curves and the verdict boxes.
#include "results/CurveFrame.h"

#include "common/Calibration.h"
#include "common/CodePage.h"
#include "common/DisplaySettings.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "results/CurveHost.h"
#include "results/CurveTexts.h"
#include "results/GdiPaint.h"

#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kLevelBarLines = 40;
constexpr int kLevelBarLeft = 60;
constexpr float kShownLevelBelow = -0.1f;  // a worst text at or above this shows no bar
constexpr int kBoxFirstRow = 5;            // the verdict box spans rows 5 .. 89 of the plot
constexpr int kBoxLastRow = 89;
constexpr int kErrorBandLow = 500;  // the error band fills the frame down to 500 above bottom
// Result statuses above this are a pass; nonzero ones below it are an error or a FAIL.
constexpr int kPassStatusAbove = 1000;
constexpr float kDownStopFreq = 0.05f;

// Searches backwards for the newest value. A null row gives -1 just as an empty one does, so
// callers can pass the result of Row() unchecked.
int LastCurvePoint(const float* row)
{
    if (!row)
        return -1;
    for (int i = CurveStore::kPoints - 1; i >= 0; --i)
        if (IsCurvePoint(row[i]))
            return i;
    return -1;
}

}  // namespace

// Collects scale, limit and row range once per drawing, so that the layers drawn from this frame
// agree even though the values come from shared globals.
CurveRenderer::Frame CurveRenderer::CurrentFrame(const TimeBase& tb) const
{
    Frame fr;
    fr.rect = m_geometry.frame;
    fr.axis = ShownYAxis();
    fr.d = PixelsPerDb(fr.rect, fr.axis);
    fr.p = PixelsPerTick(tb.tick, tb.plotWidth, HeldTwoToneTimeMs());
    fr.points = tb.points;
    // Keeps loops up to lastPoint inside a row: 2500 points become 1999, and -1 makes them run
    // zero times.
    fr.lastPoint = std::clamp(tb.points, -1, CurveStore::kPoints - 1);
    fr.tick = tb.tick;
    fr.limit = EffectiveLimit(g_AlarmLimit, g_DbcMode == 1, g_DbcReference);
    const bool rowInTable = finish_swp_tms >= 0 && finish_swp_tms < CurveStore::kRows;
    // The two row numbers differ past the table: for sweep 1200 row is -1, so there is no current
    // row, while lastRow is 999 and the stored curves are still drawn.
    fr.row = rowInTable ? finish_swp_tms : -1;
    fr.lastRow = std::min(finish_swp_tms, CurveStore::kRows - 1);
    fr.sweep = IsSweepScale(fimSize);
    return fr;
}

// Loads the current sweep first, so the layers below see it in the store. Later layers paint over
// earlier ones: axes, level bar, maxima, curves, then the verdict boxes on top.
void CurveRenderer::Draw_data(QPainter& p)
{
    LoadSweepIntoCurves();
    m_strXLabel = IsSweepScale(fimSize) ? kXLabelSweep : kXLabelFixed;
    DrawAxes(p);
    const Frame fr = CurrentFrame(UpdateTimeBase());
    SetLineStyle(0, 1);
    m_textColour = m_clrMarker;
    m_readoutRects.clear();
    if (g_bHistogram != 0)
        DrawLevelBar(p, fr);
    DrawUpMaximum(p, fr);
    if (fr.sweep) {
        // Each drawing places the markers anew: one where its curve holds no point (a lost
        // reading, a place between points) reads nothing, never the point it was on before.
        for (int k = 0; k < kMarkerCount; ++k) {
            CurveMarker& m = Marker(k);
            m.freqText.clear();
            m.upLevelText.clear();
            m.downLevelText.clear();
        }
        DrawDownMaximum(p, fr);
    } else {
        DrawFixedMarkers(p, fr);
    }
    DrawUpCurves(p, fr);
    if (fr.sweep)
        DrawDownCurves(p, fr);
    DrawVerdictBoxes(p, fr);
}

// Shows one level as a bar left of the frame. The current row's last down-sweep point is
// preferred, the up table serves when there is none, and an idle run's worst value replaces both.
void CurveRenderer::DrawLevelBar(QPainter& p, const Frame& fr)
{
    int bar = 0;
    const QPen* pen = &m_okPen;
    auto takeLevel = [&](float v) {
        bar = LevelHeight(v, fr.axis, fr.d);
        pen = AboveLimit(v, fr.limit) && g_bWarningOn == 0 ? &m_alarmPen : &m_okPen;
    };
    const float* down = m_store.Row(CurveStore::DataDown, fr.row);
    const float* up = m_store.Row(CurveStore::DataUp, fr.row);
    if (const int i = LastCurvePoint(down); i >= 0)
        takeLevel(down[i]);
    else if (const int j = LastCurvePoint(up); j >= 0)
        takeLevel(up[j]);
    if (m_host && m_host->RunIdle()) {
        float v = static_cast<float>(LeadingDouble(ToCodePage(m_host->WorstLevelText())));
        // In dBc mode the worst text is relative to the carrier, while the bar works in dBm: -163
        // with a reference of 43 becomes -120.
        if (g_DbcMode == 1)
            v += g_DbcReference;
        if (v < kShownLevelBelow)
            takeLevel(v);
    }
    if (bar <= 0)
        return;
    // Leaves room for the rest of the column: in a frame 400 high the bar is at most 399, and the
    // grid line above it then starts exactly at the top edge.
    bar = std::min(bar, fr.rect.height() - 1);
    // Each column is painted over its height, the bar below and the grid colour above, at 60 to 99
    // pixels left of the frame.
    for (int i = 0; i < kLevelBarLines; ++i) {
        const int x = fr.left() - kLevelBarLeft - i;
        p.setPen(*pen);
        LineTo(p, {x, fr.bottom()}, {x, fr.bottom() - bar});
        p.setPen(m_gridPen);
        LineTo(p, {x, fr.bottom() - bar - 1}, {x, fr.top()});
    }
    p.setPen(m_markerPen);
}

// Draws one polyline per stored row, from row 0 to lastRow, with the pens repeating every
// kCurveColours rows. A row without values is skipped, markers included.
void CurveRenderer::DrawUpCurves(QPainter& p, const Frame& fr)
{
    QPolygon line;
    line.reserve(CurveStore::kPoints + 1);
    for (int r = 0; r <= fr.lastRow; ++r) {
        const float* row = m_store.Row(CurveStore::DataUp, r);
        int i0 = 0;
        while (i0 < CurveStore::kPoints && row[i0] == 0.0f)
            ++i0;
        if (i0 == CurveStore::kPoints)
            continue;
        line.clear();
        // The line gets a starting point ahead of the loop. In fixed mode it sits at the left
        // edge, so a first value at point 20 is led in by a level stretch. In sweep mode it sits
        // at the value's own frequency, or one pixel inside the frame for the first frequency.
        if (fr.sweep) {
            if (const int k = AxisIndex(fimSWeepStdPoint, i0); k >= 0) {
                const float s = StepsFrom(fimStd[k], fimStd[0], step);
                line << QPoint(s > 0 ? fr.CurveX(k) : fr.left() + 1, fr.bottom() - fr.H(row[i0]));
            }
        } else {
            line << QPoint(fr.left() + 1, fr.bottom() - fr.H(row[i0]));
        }
        for (int j = i0; j <= fr.lastPoint; ++j) {
            // Missing readings are skipped without breaking the line: values at points 3 and 5 are
            // joined directly when 4 is empty.
            if (!IsCurvePoint(row[j]))
                continue;
            if (fr.sweep) {
                const int k = AxisIndex(fimSWeepStdPoint, j);
                if (k >= 0)
                    line << QPoint(fr.CurveX(k), fr.bottom() - fr.H(row[j]));
            } else {
                // The position is cut to whole pixels, so point 7 at 0.5 pixels per point lands at
                // 3. Points past the frame's width gather on its right edge.
                const int x = std::min(static_cast<int>(j * fr.p), fr.width());
                line << QPoint(fr.left() + x, fr.bottom() - fr.H(row[j]));
            }
        }
        p.setPen(m_curvePens[r % kCurveColours]);
        Polyline(p, line);
        if (fr.sweep)
            DrawSweepMarkers(p, fr, r, false);
    }
}

// Works like the up curves, but with the down table, its own point-to-axis mapping and the second
// block of kCurveColours pens, so a row's up and down curves use different pen slots.
void CurveRenderer::DrawDownCurves(QPainter& p, const Frame& fr)
{
    m_textColour = m_clrFail;
    QPolygon line;
    line.reserve(CurveStore::kPoints + 1);
    for (int r = 0; r <= fr.lastRow; ++r) {
        const float* row = m_store.Row(CurveStore::DataDown, r);
        int i0 = 0;
        while (i0 < CurveStore::kPoints && !IsCurvePoint(row[i0]))
            ++i0;
        if (i0 == CurveStore::kPoints)
            continue;
        line.clear();
        if (const int k = AxisIndex(g_nSweepStdPointDown, i0); k >= 0) {
            const float s = StepsFrom(fimStd[k], fimStd[0], step);
            line << QPoint(s > 0 ? fr.CurveX(k) : fr.left() + 1, fr.bottom() - fr.H(row[i0]));
        }
        // Begins behind i0, whose point was already added above if it has a place on the axis.
        for (int j = i0 + 1; j <= fr.lastPoint; ++j) {
            if (!IsCurvePoint(row[j]))
                continue;
            // Ends the curve instead of skipping one point: nothing from the first frequency entry
            // below 0.05 onward is drawn.
            if (fimStd[j] < kDownStopFreq)
                break;
            const int k = AxisIndex(g_nSweepStdPointDown, j);
            if (k >= 0 && StepsFrom(fimStd[k], fimStd[0], step) < CurveStore::kPoints)
                line << QPoint(fr.CurveX(k), fr.bottom() - fr.H(row[j]));
        }
        p.setPen(m_curvePens[kCurveColours + r % kCurveColours]);
        Polyline(p, line);
        p.setPen(m_failPen);
        DrawSweepMarkers(p, fr, r, true);
    }
}

// Sets the stamp text, its flag and the coloured area from g_nResultStatus. Analyzer errors show
// whatever the stamp settings are; PASS and FAIL need stampsOn.
void CurveRenderer::DrawVerdictBoxes(QPainter& p, const Frame& fr)
{
    const GdiRect& r = m_rcPlot;
    const bool stampsOn = TagCalf1f2 == 0 && g_bWarningOn == 0 && g_bWarningStampOn == 0;
    const bool compact = g_bCompactLayout != 0;
    const QColor decided(0, 0, 255);
    auto box = [&](const QPen& pen) {
        p.setPen(pen);
        // Fills the box with 85 horizontal lines over the right quarter of the plot. Multiplying
        // before dividing matters in integers: a right edge of 800 starts the box at 600, whereas
        // 3 / 4 alone would be 0.
        for (int i = kBoxFirstRow; i <= kBoxLastRow; ++i)
            LineTo(p, {3 * r.right / 4, r.top + i}, {r.right - 1, r.top + i});
    };
    m_textColour = m_clrPass;
    if (g_nResultStatus > kPassStatusAbove && stampsOn) {
        m_bStampShown = true;
        m_strStamp = PassStampText(compact);
        m_clrStamp = decided;
        box(m_passPen);
    }
    m_textColour = m_clrFail;
    if (g_nResultStatus != 0 && g_nResultStatus < kPassStatusAbove) {
        const QString error = ErrorStampText(g_nResultStatus);
        m_bStampShown = true;
        // Status 3 has an error text and takes this branch; status 1 has none and becomes a FAIL
        // stamp.
        if (!error.isEmpty())
            m_strStamp = error;
        else if (stampsOn)
            m_strStamp = FailStampText(compact);
        else
            m_bStampShown = false;
        m_clrStamp = decided;
        if (!error.isEmpty()) {
            p.setPen(m_failPen);
            // With top 50 and bottom 650 the band covers rows 150 up to 51. A frame 500 pixels
            // high or less gets no band.
            for (int y = fr.bottom() - kErrorBandLow; y > fr.top(); --y)
                LineTo(p, {fr.left() + 1, y}, {fr.right() - 1, y});
        } else if (stampsOn) {
            box(m_failPen);
        }
    }
    if (g_nResultStatus == 0)
        m_bStampShown = false;
}
