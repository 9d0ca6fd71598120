#include "results/CurveRenderer.h"

#include "common/Calibration.h"
#include "common/CodePage.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "results/CurveFrame.h"
#include "results/CurveStore.h"
#include "results/CurveTexts.h"
#include "results/GdiPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

const QColor kCurveColourTable[CurveRenderer::kCurveColours] = {
    {255, 255, 0}, {0, 0, 255},    {255, 0, 255}, {0, 255, 255}, {18, 138, 135},
    {255, 125, 25}, {30, 80, 80},  {255, 0, 0},   {0, 255, 0},   {255, 125, 150},
};
const QColor kYellow(255, 255, 0);
const QColor kMagenta(255, 0, 255);   // markers and frame of a picture
const QColor kWhite(255, 255, 255);
const QColor kPictureAxisText(25, 5, 5);
const QColor kInitialText(255, 0, 0);  // the memory context's text colour
const QColor kTextLines(0, 200, 180);

constexpr int kMaxLineStyle = 6;
constexpr int kMaxLineWidth = 20;
constexpr int kUpCurveWidth = 2;
constexpr int kFirstStyledMarker = 4;  // styles 4 to 6 style the marker pens

constexpr int kHistogramGridLines = 44;
constexpr int kHistogramGridLeft = 58;
constexpr int kHistogramGridReach = 2;  // the bar's grid reaches this far beyond the frame
constexpr int kXLabelCharWidth = 7;
constexpr int kXLabelBelow = 20;
constexpr int kUnitLeft = 35;
constexpr int kUnitY = 7;
constexpr int kTitleCharWidth = 4;
constexpr int kButtonGap = 2;  // between a text and the buttons over the control's edge

constexpr int kSystemFontHeight = 16;
constexpr int kTextLineHeight = 15;
constexpr int kTextLineWidth = 7;
constexpr int kWorstValueRise = 10;
constexpr int kPowerTextLeft = 2;
constexpr int kPowerTextDown = 20;
constexpr int kStampFontHeight = 50;
constexpr int kStampFontWidth = 22;
constexpr int kStampRise = 20;

// The system font's cell is 16 pixels high with characters 7 wide on average; at that width
// a level label such as "-100.0" ends left of the frame.
constexpr int kSystemFontWidth = 7;
QFont SystemFont() { return LogicalFont(kSystemFontHeight, kSystemFontWidth, SystemFontFamilies()); }

}  // namespace

CurveRenderer::CurveRenderer(CurveStore& store)
    : m_store(store),
      m_bkColour(Qt::black),
      m_plotColour(Qt::black),
      m_passPen(SolidPen(QColor(0, 255, 0), 1)),
      m_axisPen(SolidPen(kYellow, 1)),
      m_printPen(SolidPen(Qt::black, 1)),
      m_gridPen(SolidPen(QColor(128, 138, 135), 1)),
      m_alarmPen(SolidPen(QColor(255, 0, 0), 1)),
      m_okPen(SolidPen(QColor(0, 255, 0), 1)),
      m_clrAxisText(kWhite),
      m_clrTitle(0, 250, 230),
      m_clrMarker(kYellow),
      m_clrPrint(0, 5, 0),
      m_clrFail(255, 55, 0),
      m_clrPass(0, 255, 0),
      m_clrStamp(255, 0, 0),
      m_textColour(kInitialText),
      m_strXLabel(IsSweepScale(fimSize) ? kXLabelSweep : kXLabelFixed),
      m_strUnit(g_DbcMode == 1 ? kUnitDbc : kUnitDbm),
      m_strTitle(kCurveTitle),
      m_strStamp(FailStampText(g_bCompactLayout != 0))
{
    SetLineStyle(0, 0);
}

QColor CurveRenderer::CurveColour(int sweep) { return kCurveColourTable[sweep % kCurveColours]; }

void CurveRenderer::Render(QPainter& p, const QRect& target, bool print)
{
    p.save();
    p.translate(target.topLeft());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(SystemFont());
    m_rcClient = GdiRect{0, 0, target.width(), target.height()};
    m_textRight = m_rcClient.right - (print || m_coveredRight == 0 ? 0 : m_coveredRight + kButtonGap);
    m_textColour = kInitialText;
    if (print) {
        m_bPrint = true;
        UsePictureColours(true);
    }
    FillBackground(p);
    if (print)
        ComputePlotArea();  // a picture is drawn without the plot fill
    else
        FillPlotArea(p);
    DrawTitle(p);
    DrawAxes(p);
    DrawAxisLabels(p);
    Draw_data(p);
    DrawTextsAndStamp(p);
    if (print) {
        m_clrAxisText = kWhite;
        UsePictureColours(false);
        m_bPrint = false;
    }
    p.restore();
}

void CurveRenderer::UsePictureColours(bool on)
{
    m_bkColour = on ? QColor(Qt::white) : QColor(Qt::black);
    m_clrMarker = on ? kMagenta : kYellow;
    m_markerPen = SolidPen(m_clrMarker, 1);
    m_axisPen = SolidPen(m_clrMarker, 1);
    if (on)
        m_clrAxisText = kPictureAxisText;
}

void CurveRenderer::SetLineStyle(int style, int width)
{
    m_nLineStyle = style < 0 || style > kMaxLineStyle ? 0 : style;
    m_nLineWidth = width < 0 || width > kMaxLineWidth ? 0 : width;
    if (m_nLineStyle < kFirstStyledMarker) {
        m_markerPen = SolidPen(m_clrMarker, m_nLineWidth);
        m_failPen = SolidPen(m_clrFail, m_nLineWidth);
        for (int i = 0; i < kCurveColours; ++i) {
            m_curvePens[i] = SolidPen(kCurveColourTable[i], kUpCurveWidth);
            m_curvePens[kCurveColours + i] = DotPen(kCurveColourTable[i], m_nLineWidth);
        }
    } else {
        const int penStyle = m_nLineStyle - 3;  // dash, dot, dash-dot
        m_markerPen = StylePen(penStyle, m_clrMarker, m_nLineWidth);
        m_failPen = StylePen(penStyle, m_clrFail, m_nLineWidth);
    }
    if (m_bPrint) {
        m_bPrint = false;
        m_markerPen = SolidPen(m_clrPrint, m_nLineWidth);
        m_curvePens[0] = SolidPen(m_clrPrint, kUpCurveWidth);
        m_curvePens[kCurveColours] = DotPen(m_clrPrint, m_nLineWidth);
    }
}

void CurveRenderer::ComputePlotArea()
{
    m_geometry = ComputePlotGeometry(m_rcClient, g_bHistogram != 0);
    m_dMarginX = m_geometry.marginX;
    m_dMarginY = m_geometry.marginY;
    m_rcPlot = m_geometry.plot;
    m_pPorTh = QPoint(m_geometry.frame.left, m_geometry.frame.bottom);
    const int n = AxisLength(fimStd);
    if (n != 0 && IsSweepScale(fimSize))
        fimSize = SweepScale(m_rcPlot.width(), fimStd, n, step);
}

TimeBase CurveRenderer::UpdateTimeBase()
{
    ComputePlotArea();
    TimeBaseInputs in;
    in.plotWidth = m_rcPlot.width();
    in.print = m_bPrint;
    in.currentTick = tone2SetTimes;
    in.twoToneTimeMs = HeldTwoToneTimeMs();
    in.receiverPort = g_nReceiverPort;
    in.realReceiveTime = RealReceiveTime;
    in.fixedTickMs = g_nFixedTickMs;
    in.runTickMs = g_nMeasMode == MEAS_FIXED ? g_nRunTickMs : 0;
    in.fimSize = fimSize;
    const TimeBase tb = ComputeTimeBase(in);
    g_nPlotWidth = tb.plotWidth;
    tone2SetTimes = tb.tick;
    return tb;
}

void CurveRenderer::LoadSweepIntoCurves()
{
    const TimeBase tb = UpdateTimeBase();
    m_store.LoadCurrentSweep();
    UpdateWorstPoint(tb.points);
}

// The worst point of the loaded curve, which the run's read-outs show: the highest up or down
// value of the tested rows in the shown unit, and in a sweep its IM frequency. In a fixed run
// the frequency stays the run's IM frequency that the start set.
void CurveRenderer::UpdateWorstPoint(int points)
{
    const bool sweep = IsSweepScale(fimSize);
    CurveMax worst = FindCurveMax([this](int r) { return m_store.Row(CurveStore::DataUp, r); },
                                  finish_swp_tms, ShownSweepGroup(), points, CurveStore::kPoints);
    int k = worst.found && sweep ? AxisIndex(fimSWeepStdPoint, worst.pos) : -1;
    if (sweep) {
        const CurveMax down =
            FindCurveMax([this](int r) { return m_store.Row(CurveStore::DataDown, r); },
                         finish_swp_tms, ShownSweepGroup(), points, CurveStore::kPoints);
        if (down.found && (!worst.found || down.value > worst.value)) {
            worst = down;
            k = AxisIndex(g_nSweepStdPointDown, down.pos);
        }
    }
    // A level above 0 dBm is the worst point as any other is: the read-out shows it.
    if (!worst.found || (sweep && k < 0))
        return;
    g_fWorstLevel = ReadoutLevel(worst.value, g_DbcMode == 1, g_DbcReference);
    if (sweep)
        g_fWorstFreq = fimStd[k];
}

void CurveRenderer::FillBackground(QPainter& p)
{
    p.fillRect(QRect(m_rcClient.left, m_rcClient.top, m_rcClient.width(), m_rcClient.height()),
               m_bkColour);
}

void CurveRenderer::FillPlotArea(QPainter& p)
{
    ComputePlotArea();
    p.fillRect(QRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.width(), m_rcPlot.height()),
               m_plotColour);
}

void CurveRenderer::DrawTitle(QPainter& p)
{
    ComputePlotArea();
    m_textColour = m_clrTitle;
    const GdiRect& f = m_geometry.frame;
    m_ptTitle = QPoint((f.left + f.right) / 2 - kTitleCharWidth * CodePageLength(m_strTitle),
                       f.top - 2 * m_geometry.mY);
    p.setPen(m_textColour);
    TextInside(p, m_ptTitle.x(), m_ptTitle.y(), m_strTitle);
}

void CurveRenderer::DrawAxes(QPainter& p)
{
    ComputePlotArea();
    m_textColour = m_clrAxisText;
    const TimeBase tb = UpdateTimeBase();
    const GdiRect& f = m_geometry.frame;
    p.setPen(m_bPrint ? m_printPen : m_axisPen);
    Polyline(p, QPolygon({{f.left, f.top}, {f.left, f.bottom}, {f.right, f.bottom},
                          {f.right, f.top}, {f.left, f.top}}));
    if (g_bHistogram != 0) {
        p.setPen(m_gridPen);
        for (int i = 0; i < kHistogramGridLines; ++i) {
            const int x = f.left - kHistogramGridLeft - i;
            LineTo(p, {x, f.bottom + kHistogramGridReach}, {x, f.top - kHistogramGridReach});
        }
    }
    const QPen& grid = m_bPrint ? m_printPen : m_gridPen;
    if (IsSweepScale(fimSize))
        DrawFrequencyGrid(p, grid);
    else
        DrawTimeGrid(p, grid, tb);
    DrawLevelGrid(p, grid);
    if (g_bWarningOn == 0 && g_bCalAxisShown == 0)  // no alarm line judges output powers
        DrawAlarmLine(p);
}

YAxis CurveRenderer::ShownYAxis()
{
    return g_bCalAxisShown ? EffectiveYAxis(g_fCalAxisTop, g_fCalAxisBottom) : EffectiveYAxis(g_YAxisTop, g_YAxisBottom);
}

void CurveRenderer::DrawLabels(QPainter& p, const std::vector<AxisLabel>& labels)
{
    p.setPen(m_textColour);
    for (const AxisLabel& label : labels)
        TextInside(p, label.x, label.y, label.text);
}

// The axes anchor their labels at a tick or an edge: the last frequency label starts at the
// frame's right edge, the level labels 45 pixels left of the frame. The room right of the
// frame is two margins of at most 20 pixels, of which the y-range buttons lie over the last
// five on the screen, and a four-digit frequency is wider than the rest. A text that would
// pass the control's edge (or go under the buttons) is drawn as far in as it needs to show
// whole, with a gap of two pixels to the buttons; the others stay where the axes put them.
void CurveRenderer::TextInside(QPainter& p, int x, int y, const QString& source) const
{
    const QString text = ShownText(source);  // measured as it is drawn
    const QFontMetrics metrics = p.fontMetrics();
    const QRect ink = metrics.boundingRect(text);
    const int right = std::max(metrics.horizontalAdvance(text), ink.right() + 1);
    const int left = std::min(0, ink.left());
    x = std::min(x, m_textRight - right);
    x = std::max(x, m_rcClient.left - left);
    TextOut(p, x, y, text);
}

void CurveRenderer::DrawTimeGrid(QPainter& p, const QPen& grid, const TimeBase& tb)
{
    const AxisLayout axis = FixedTimeAxis(m_geometry.frame, tb.plotWidth, HeldTwoToneTimeMs());
    p.setPen(grid);
    for (const VLine& line : axis.grid)
        LineTo(p, {line.x, line.y1}, {line.x, line.y2});
    DrawLabels(p, axis.labels);
}

void CurveRenderer::DrawFrequencyGrid(QPainter& p, const QPen& grid)
{
    const AxisLayout axis = SweepFrequencyAxis(m_geometry.frame, fimSize, fimStd[0], step);
    p.setPen(grid);
    for (const VLine& line : axis.grid)
        LineTo(p, {line.x, line.y1}, {line.x, line.y2});
    DrawLabels(p, axis.labels);
}

void CurveRenderer::DrawLevelGrid(QPainter& p, const QPen& grid)
{
    LevelAxisInputs in;
    in.axis = ShownYAxis();
    in.dbcMode = g_DbcMode == 1;
    in.dbcReference = g_DbcReference;
    in.calibration = g_bCalAxisShown != 0;
    const LevelAxis axis = LevelGrid(m_geometry.frame, in);
    p.setPen(grid);
    for (const HLine& line : axis.grid)
        LineTo(p, {line.x1, line.y}, {line.x2, line.y});
    DrawLabels(p, axis.labels);
}

void CurveRenderer::DrawAlarmLine(QPainter& p)
{
    const GdiRect& f = m_geometry.frame;
    const float limit = EffectiveLimit(g_AlarmLimit, g_DbcMode == 1, g_DbcReference);
    const int y = AlarmLineY(f, ShownYAxis(), limit);
    p.setPen(m_alarmPen);
    LineTo(p, {f.left + 1, y}, {f.right - 1, y});
}

void CurveRenderer::DrawAxisLabels(QPainter& p)
{
    ComputePlotArea();
    m_strUnit = g_DbcMode == 1 ? kUnitDbc : kUnitDbm;
    const GdiRect& f = m_geometry.frame;
    p.setPen(m_textColour);
    // Placed by the length of the label as shown, so that a longer translation ends where the
    // Chinese label ends.
    const QString xLabel = ShownText(m_strXLabel);
    TextInside(p, m_rcPlot.right - kXLabelCharWidth * CodePageLength(xLabel), f.bottom + m_geometry.mY + kXLabelBelow,
               xLabel);
    TextInside(p, f.left - kUnitLeft, kUnitY, m_strUnit);
}

void CurveRenderer::DrawTextsAndStamp(QPainter& p)
{
    ComputePlotArea();
    const QFont previous = p.font();
    p.setFont(LogicalFont(kTextLineHeight, kTextLineWidth, SongtiFamilies()));
    p.setPen(kTextLines);
    const QString worst = WorstValueLine(g_strWorstValue, tagEndless != 0);
    if (!worst.isEmpty())
        TextOut(p, m_rcPlot.left, m_rcPlot.bottom - kWorstValueRise, worst);
    if (TagCalf1f2 == 0)
        TextOut(p, m_rcPlot.left + kPowerTextLeft, m_rcPlot.top + kPowerTextDown, g_strPowerText);
    p.setFont(previous);
    if (g_bWarningOn == 0 && g_bWarningStampOn == 0)
        DrawStamp(p);
    DrawLostReadings(p);
}

// A run that lost readings has no verdict, whatever the alarm switches: it says how many.
void CurveRenderer::DrawLostReadings(QPainter& p)
{
    if (g_nResultStatus != RESULT_NONE || TagCalf1f2 != 0)
        return;
    const QString text = UnjudgedText(g_bRunReadFailed != 0, g_nRunLostReadings, g_nRunBreak);
    if (text.isEmpty())
        return;
    const StampPlace place = PlaceStamp(m_rcPlot, m_dMarginY, CodePageLength(text), false);
    const QFont previous = p.font();
    p.setFont(LogicalFont(kStampFontHeight, kStampFontWidth,
                          g_nReportLang == 1 ? ArialFamilies() : SongtiFamilies()));
    p.setPen(m_clrFail);
    TextOut(p, place.x, place.y - kStampRise, text);
    p.setFont(previous);
}

void CurveRenderer::DrawStamp(QPainter& p)
{
    const StampPlace place = PlaceStamp(m_rcPlot, m_dMarginY, CodePageLength(m_strStamp),
                                        IsVerdictStamp(m_strStamp));
    m_ptStamp = QPoint(place.x, place.y);
    if (!m_bStampShown)
        return;
    const QFont previous = p.font();
    const bool english = g_nReportLang == 1;
    p.setFont(LogicalFont(kStampFontHeight, kStampFontWidth,
                          english ? ArialFamilies() : SongtiFamilies()));
    p.setPen(m_clrStamp);
    TextOut(p, m_ptStamp.x(), m_ptStamp.y() - kStampRise, m_strStamp);
    p.setFont(previous);
}
