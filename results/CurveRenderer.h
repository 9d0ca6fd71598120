#pragma once
#include "results/CurveMath.h"

#include <QColor>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

#include "common/CurveMarkers.h"

class CurveHost;
class CurveStore;
class QPainter;

// The drawing of the curve display: the whole control (background, plot, title, axes, grid,
// alarm line, level bar, curves, maxima, markers, texts and the verdict stamp) drawn from the
// curve store and the shared records into any painter. The control's paint and the picture
// writers use the same renderer; `print` selects the picture colours (white background, no
// plot fill, black frame and grid, near-black first sweep).
class CurveRenderer {
public:
    static constexpr int kCurveColours = 10;

    explicit CurveRenderer(CurveStore& store);

    void SetHost(const CurveHost* host) { m_host = host; }

    // Draws the whole control into `target` of the painter.
    void Render(QPainter& p, const QRect& target, bool print);

    // The load step (time base from the client rectangle, then the store's load), as the
    // refresh timer and the band set-up call it between paints.
    void LoadSweepIntoCurves();
    void SetClientRect(const GdiRect& client) { m_rcClient = client; }

    // The curve pens' style (0 solid .. 3 dash-dot for the curves, 4 .. 6 styled markers)
    // and width; every drawing sets style 0 and width 1 before the curves.
    void SetLineStyle(int style, int width);

    // Texts the picture writers switch for the report language; the next drawing sets the
    // x label again.
    const QString& Title() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& XLabel() const { return m_strXLabel; }
    void SetXLabel(const QString& label) { m_strXLabel = label; }
    const QString& Unit() const { return m_strUnit; }

    // The stamp, decided anew by every drawing.
    bool StampShown() const { return m_bStampShown; }
    void SetStampShown(bool shown) { m_bStampShown = shown; }
    const QString& StampText() const { return m_strStamp; }
    QColor StampColour() const { return m_clrStamp; }
    QPoint StampPoint() const { return m_ptStamp; }

    // Columns at the control's right edge that other controls lie over on the screen (the
    // view's y-range buttons); its texts keep out of them. A picture has nothing over it.
    void SetCoveredRight(int columns) { m_coveredRight = columns; }
    int CoveredRight() const { return m_coveredRight; }

    // Geometry of the last drawing.
    const GdiRect& PlotRect() const { return m_rcPlot; }
    const GdiRect& ClientRect() const { return m_rcClient; }
    QPoint AxisOrigin() const { return m_pPorTh; }
    QPoint TitlePoint() const { return m_ptTitle; }

    static QColor CurveColour(int sweep);  // m_clrCurve[sweep modulo 10]
    // The y axis the curves are drawn on: a read-back's curve keeps its own axis (g_bCalAxisShown).
    static YAxis ShownYAxis();

private:
    // The paint's layers, in order.
    void FillBackground(QPainter& p);
    void FillPlotArea(QPainter& p);
    void DrawTitle(QPainter& p);
    void DrawAxes(QPainter& p);
    void DrawAxisLabels(QPainter& p);
    void Draw_data(QPainter& p);
    void DrawTextsAndStamp(QPainter& p);

    void ComputePlotArea();
    TimeBase UpdateTimeBase();
    void DrawTimeGrid(QPainter& p, const QPen& grid, const TimeBase& tb);
    void DrawFrequencyGrid(QPainter& p, const QPen& grid);
    void DrawLevelGrid(QPainter& p, const QPen& grid);
    void DrawAlarmLine(QPainter& p);
    void DrawLabels(QPainter& p, const std::vector<AxisLabel>& labels);
    void TextInside(QPainter& p, int x, int y, const QString& text) const;
    void UsePictureColours(bool on);

    // Draw_data's parts (CurveTraces.cpp, CurveMarkerDrawing.cpp).
    struct Frame;  // the geometry and scales one drawing works with
    Frame CurrentFrame(const TimeBase& tb) const;
    void DrawLevelBar(QPainter& p, const Frame& fr);
    void DrawUpCurves(QPainter& p, const Frame& fr);
    void DrawDownCurves(QPainter& p, const Frame& fr);
    void UpdateWorstPoint(int points);
    void DrawUpMaximum(QPainter& p, const Frame& fr);
    void DrawMaximum(QPainter& p, const Frame& fr, int x, int h, int dir, const QString& text);
    void DrawDownMaximum(QPainter& p, const Frame& fr);
    void DrawFixedMarkers(QPainter& p, const Frame& fr);
    void DrawSweepMarkers(QPainter& p, const Frame& fr, int row, bool down);
    // A marker label wanted at `wanted` moves off the maxima's read-outs: above them for a
    // label over its curve (dir -1), below for one under it (dir +1).
    MarkerPosition PlaceMarkerLabel(const QPainter& p, MarkerPosition wanted, const char* label,
                                    int dir) const;
    void DrawVerdictBoxes(QPainter& p, const Frame& fr);
    void DrawStamp(QPainter& p);
    void DrawLostReadings(QPainter& p);

    CurveStore& m_store;
    const CurveHost* m_host = nullptr;

    GdiRect m_rcPlot;
    bool m_bPrint = false;

    QColor m_bkColour;  // m_bkBrush
    QColor m_plotColour;  // m_plotBrush
    QPen m_curvePens[2 * kCurveColours];
    QPen m_markerPen;
    QPen m_failPen;
    QPen m_passPen;
    QPen m_axisPen;
    QPen m_printPen;
    QPen m_gridPen;
    QPen m_alarmPen;
    QPen m_okPen;
    GdiRect m_rcClient;
    QPoint m_ptTitle;
    QPoint m_pPorTh;
    double m_dMarginX = 0;
    double m_dMarginY = 0;
    int m_nLineWidth = 0;
    QPoint m_ptStamp;
    QColor m_clrAxisText;
    QColor m_clrTitle;
    QColor m_clrMarker;
    QColor m_clrPrint;
    QColor m_clrFail;
    QColor m_clrPass;
    QColor m_clrStamp;
    QColor m_textColour;  // the device context's current text colour
    QString m_strXLabel;
    QString m_strUnit;
    QString m_strTitle;
    QString m_strStamp;
    std::vector<QRect> m_readoutRects;  // the maxima's read-outs of the drawing under way
    bool m_bStampShown = false;
    int m_coveredRight = 0;
    int m_textRight = 0;  // texts end left of this column in the drawing under way
    int m_nLineStyle = 0;
    PlotGeometry m_geometry;
};
