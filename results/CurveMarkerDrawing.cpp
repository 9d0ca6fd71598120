// The maxima with their arrows and read-outs, and the markers M1 to M3 on the curves.
#include "results/CurveFrame.h"

#include "common/Calibration.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/NumberFormat.h"
#include "common/RunSettings.h"
#include "results/GdiPaint.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kArrowLines = 16;     // a filled arrow is a fan of 16 lines
constexpr int kArrowHalf = 8;
constexpr int kArrowGap = 2;        // the arrow's tip stays this far from the point
constexpr int kArrowDepth = 10;
constexpr int kReadoutRoom = 100;   // a read-out starts no closer than this to the right
constexpr int kReadoutAbove = 28;   // an up read-out's top lies this far above the point
constexpr int kReadoutBelow = 12;   // a down read-out's top lies this far below it
constexpr int kDownLabelBelow = 13;
constexpr double kMarkerCatchMHz = 0.05;

QString Tenths(double v) { return QString::fromStdString(FormatFixed(v, 1)); }

float Readout(float level) { return ReadoutLevel(level, g_DbcMode == 1, g_DbcReference); }

// The fan of lines that fills an arrow whose tip lies `gap` from (x, y), pointing at it
// from above (dir = -1) or from below (dir = +1).
void Arrow(QPainter& p, int x, int y, int dir)
{
    for (int i = 0; i < kArrowLines; ++i)
        LineTo(p, {x, y + dir * kArrowGap}, {x + i - kArrowHalf, y + dir * kArrowDepth});
}

// A triangle outline pointing at (x, y): from above (dir = -1) or from below (dir = +1).
void Triangle(QPainter& p, int x, int y, int dir)
{
    const QPoint tip(x, y + dir * kArrowGap);
    const QPoint right(x + kArrowHalf, y + dir * kArrowDepth);
    const QPoint left(x - kArrowHalf, y + dir * kArrowDepth);
    LineTo(p, tip, right);
    LineTo(p, right, left);
    LineTo(p, left, tip);
}

// Where TextOut puts a text: its top-left corner at `at`.
QRect TextRect(const QPainter& p, QPoint at, const QString& text)
{
    const QFontMetrics metrics = p.fontMetrics();
    return QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

// A symbol (arrow or triangle, 8 pixels either side of its tip) at the ends of the axis: the
// last reading of a fixed run lies a tick past the time axis, the first and last points of
// an axis lie on the frame. The symbol is drawn at the frame's edge, whole, inside it.
int SymbolX(int x, int frameWidth)
{
    return std::max(kArrowHalf, std::min(x, frameWidth - kArrowHalf));
}

// A text placed at `at` moved left or right as far as it must to lie within the frame.
QPoint TextInsideFrame(const QPainter& p, QPoint at, const QString& text, int left, int right)
{
    const int width = p.fontMetrics().horizontalAdvance(text);
    return QPoint(std::max(left + 1, std::min(at.x(), right - width)), at.y());
}

int ClampToAxis(int index)
{
    const int n = AxisLength(fimStd);
    return std::clamp(index, 0, std::max(n - 1, 0));
}

}  // namespace

// A marker on a maximum would be written over that maximum's read-out, which sits where the
// label goes: the label steps past the read-out, so both stay readable.
MarkerPosition CurveRenderer::PlaceMarkerLabel(const QPainter& p, MarkerPosition wanted, const char* label,
                                               int dir) const
{
    const QString text = QString::fromLatin1(label);
    QRect rect = TextRect(p, TextInsideFrame(p, QPoint(wanted.x, wanted.y), text, m_geometry.frame.left,
                                             m_geometry.frame.right),
                          text);
    for (size_t tries = 0; tries <= m_readoutRects.size(); ++tries) {
        const auto hit = std::find_if(m_readoutRects.begin(), m_readoutRects.end(),
                                      [&rect](const QRect& r) { return r.intersects(rect); });
        if (hit == m_readoutRects.end())
            break;
        rect.moveTop(dir < 0 ? hit->top() - rect.height() : hit->bottom() + 1);
    }
    return MarkerPosition{rect.top(), rect.left()};
}

void CurveRenderer::DrawUpMaximum(QPainter& p, const Frame& fr)
{
    const CurveMax max = FindCurveMax(
        [this](int r) { return m_store.Row(CurveStore::DataUp, r); }, finish_swp_tms,
        ShownSweepGroup(), fr.points);
    if (max.found) {
        g_fUpMax = max.value;
        g_nUpMaxPos = max.pos;
    }
    if (!IsShownMaximum(g_fUpMax))
        return;
    const float readout = Readout(g_fUpMax);
    QString text;
    int x = 0;
    if (fr.sweep) {
        const int k = AxisIndex(fimSWeepStdPoint, g_nUpMaxPos);
        if (k < 0)
            return;
        text = QStringLiteral("upMax:<%1, %2>").arg(Tenths(fimStd[k]), Tenths(readout));
        g_fShownMaxUp = readout;
        g_fShownMaxDown = fimStd[k];
        x = fr.SweepX(fimStd[k]);
    } else {
        text = QStringLiteral("Max:<%1, %2>")
                   .arg(Tenths(g_nUpMaxPos * tone2SetTimes / 1000.0), Tenths(readout));
        g_fShownMaxUp = readout;
        x = static_cast<int>(g_nUpMaxPos * fr.p);
    }
    if (TagCalf1f2 != 0)
        return;
    DrawMaximum(p, fr, x, fr.H(g_fUpMax), -1, text);
}

// The arrow at a maximum and its read-out, above the point (dir = -1) or below it (+1).
void CurveRenderer::DrawMaximum(QPainter& p, const Frame& fr, int x, int h, int dir, const QString& text)
{
    p.setPen(m_markerPen);
    Arrow(p, fr.left() + SymbolX(x, fr.width()), fr.bottom() - h, dir);
    x = std::min(x, fr.width() - kReadoutRoom);
    p.setPen(m_clrMarker);
    const int y = fr.bottom() - h + (dir < 0 ? -kReadoutAbove : kReadoutBelow);
    const QPoint at = TextInsideFrame(p, QPoint(fr.left() + x - kArrowHalf, y), text, fr.left(), fr.right());
    TextOut(p, at.x(), at.y(), text);
    m_readoutRects.push_back(TextRect(p, at, text));
}

void CurveRenderer::DrawDownMaximum(QPainter& p, const Frame& fr)
{
    const CurveMax max = FindCurveMax(
        [this](int r) { return m_store.Row(CurveStore::DataDown, r); }, finish_swp_tms,
        ShownSweepGroup(), fr.points);
    if (max.found) {
        g_fDownMax = max.value;
        g_nDownMaxPos = max.pos;
    }
    if (!IsShownMaximum(g_fDownMax))
        return;
    const int k = AxisIndex(g_nSweepStdPointDown, g_nDownMaxPos);
    if (k < 0)
        return;
    const float readout = Readout(g_fDownMax);
    const QString text =
        QStringLiteral("dwMax:<%1, %2>").arg(Tenths(fimStd[k]), Tenths(readout));
    if (readout - g_fShownMaxUp > kMaxStepDb) {
        g_fShownMaxUp = readout;
        g_fShownMaxDown = fimStd[k];
    }
    if (TagCalf1f2 != 0)
        return;
    DrawMaximum(p, fr, fr.SweepX(fimStd[k]), fr.H(g_fDownMax), +1, text);
}

void CurveRenderer::DrawFixedMarkers(QPainter& p, const Frame& fr)
{
    const int twoToneMs = HeldTwoToneTimeMs();
    for (int k = 0; k < kMarkerCount; ++k) {
        CurveMarker& m = Marker(k);
        const bool shown = m.downSel[0] != 0 && m.value >= 0 && m.value * 1000 <= static_cast<float>(twoToneMs);
        if (!shown) {
            m.upLevelText.clear();
            continue;
        }
        if (m.drag) {
            // The value follows the dragged label, kept on the time axis.
            const float span = static_cast<float>(std::max(fr.width(), 1));
            const float seconds = (m.pos.x - fr.left()) * static_cast<float>(twoToneMs) /
                                  span / 1000.0f;
            m.value = std::clamp(seconds, 0.0f, std::max(twoToneMs, 0) / 1000.0f);
            p.setPen(m_textColour);
            TextOut(p, m.pos.x, m.pos.y, QString::fromLatin1(m.label));
        }
        const int tick = MarkerTick(m.value, fr.tick);
        const float v = m_store.Value(CurveStore::DataUp, fr.row, tick);
        if (!(v < 0)) {
            m.upLevelText.clear();
            continue;
        }
        const int h = fr.H(v);
        const int x = SymbolX(static_cast<int>(tick * fr.p), fr.width());
        p.setPen(m_markerPen);
        Triangle(p, fr.left() + x, fr.bottom() - h, -1);
        if (!m.drag) {
            m.pos = PlaceMarkerLabel(
                p, MarkerPosition{fr.bottom() - h - kReadoutAbove, fr.left() + x - kArrowHalf}, m.label, -1);
            p.setPen(m_textColour);
            TextOut(p, m.pos.x, m.pos.y, QString::fromLatin1(m.label));
        }
        m.upLevelText = Tenths(Readout(v));
    }
}

void CurveRenderer::DrawSweepMarkers(QPainter& p, const Frame& fr, int row, bool down)
{
    const float* values = m_store.Row(down ? CurveStore::DataDown : CurveStore::DataUp, row);
    const int* pointTable = down ? g_nSweepStdPointDown : fimSWeepStdPoint;
    const int group = row % kMarkerGroups;
    const QPen curvePen = p.pen();  // the symbols take the pen the curve left selected
    auto selected = [&](const CurveMarker& m) {
        return (down ? m.downSel : m.upSel)[group] != 0;
    };
    for (int k = 0; k < kMarkerCount; ++k) {
        CurveMarker& m = Marker(k);
        if (m.drag && selected(m)) {
            const int index = ClampToAxis(static_cast<int>((m.pos.x - fr.left()) / fimSize));
            m.value = fimStd[index];
            p.setPen(m_textColour);
            TextOut(p, m.pos.x, m.pos.y, QString::fromLatin1(m.label));
        }
    }
    int j = 0;
    while (j < CurveStore::kPoints && !IsCurvePoint(values[j]))
        ++j;
    for (; j <= fr.lastPoint; ++j) {
        const int axisIndex = AxisIndex(pointTable, j);
        if (!IsCurvePoint(values[j]) || axisIndex < 0)
            continue;
        const float freq = fimStd[axisIndex];
        for (int k = 0; k < kMarkerCount; ++k) {
            CurveMarker& m = Marker(k);
            const float offset = m.value - freq;
            if (!(offset > -kMarkerCatchMHz && offset < kMarkerCatchMHz) || !selected(m))
                continue;
            m.freqText = Tenths(freq);
            (down ? m.downLevelText : m.upLevelText) = Tenths(Readout(values[j]));
            const int x = SymbolX(fr.SweepX(freq), fr.width());
            const int h = fr.H(values[j]);
            p.setPen(curvePen);
            Triangle(p, fr.left() + x, fr.bottom() - h, down ? +1 : -1);
            if (!m.drag) {
                const int labelY = down ? fr.bottom() - h + kDownLabelBelow
                                        : fr.bottom() - h - kReadoutAbove;
                m.pos = PlaceMarkerLabel(p, MarkerPosition{labelY, fr.left() + x - kArrowHalf}, m.label,
                                         down ? +1 : -1);
                p.setPen(m_textColour);
                TextOut(p, m.pos.x, m.pos.y, QString::fromLatin1(m.label));
            }
        }
    }
}
