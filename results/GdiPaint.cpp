#include "results/GdiPaint.h"

#include "platform/Translate.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kCosmeticWidth = 1;  // widths 0 and 1 both draw one pixel
// The dash patterns of one-pixel GDI pens, in pixels on and off.
const QList<qreal> kDashPattern = {18, 6};
const QList<qreal> kDotPattern = {3, 3};
const QList<qreal> kDashDotPattern = {9, 6, 3, 6};

QPen BasePen(const QColor& colour, int width)
{
    QPen pen(colour);
    if (width <= kCosmeticWidth) {
        pen.setWidth(0);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);  // a cosmetic flat-capped line leaves out its end pixel
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        // Wide GDI pens are round at the ends; at two pixels a square end covers the same
        // pixels but one corner, and lets the painter rasterise each segment directly.
        pen.setWidth(width);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    return pen;
}

}  // namespace

QPen SolidPen(const QColor& colour, int width) { return BasePen(colour, width); }

QPen DotPen(const QColor& colour, int width) { return StylePen(2, colour, width); }

QPen StylePen(int style, const QColor& colour, int width)
{
    QPen pen = BasePen(colour, width);
    // Styled GDI pens wider than one pixel draw solid.
    if (width > kCosmeticWidth || style <= 0 || style > 3)
        return pen;
    pen.setDashPattern(style == 1 ? kDashPattern : style == 2 ? kDotPattern : kDashDotPattern);
    return pen;
}

namespace {

// The pixels of a one-pixel line from `from` towards `to` in drawing order, `to` itself left
// out, each handed to `plot`.
template <typename Plot>
void RasterLine(QPoint from, QPoint to, Plot&& plot)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int err = dx - dy;
    int x = from.x();
    int y = from.y();
    while (x != to.x() || y != to.y()) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// Walks a pen's dash pattern pixel by pixel; a solid pen is always on.
class DashWalker {
public:
    explicit DashWalker(const QPen& pen)
    {
        if (pen.style() != Qt::SolidLine)
            for (qreal length : pen.dashPattern())
                m_pattern.push_back(std::max(1, static_cast<int>(length)));
        m_left = m_pattern.empty() ? 0 : m_pattern[0];
    }
    bool Next()
    {
        if (m_pattern.empty())
            return true;
        const bool on = m_index % 2 == 0;
        if (--m_left == 0) {
            m_index = (m_index + 1) % static_cast<int>(m_pattern.size());
            m_left = m_pattern[m_index];
        }
        return on;
    }

private:
    std::vector<int> m_pattern;
    int m_index = 0;
    int m_left = 0;
};

// Draws one-pixel points in the pen's colour.
void DrawPixels(QPainter& p, const QVector<QPoint>& pixels)
{
    if (pixels.isEmpty())
        return;
    const QPen pen = p.pen();
    p.setPen(SolidPen(pen.color(), 1));
    p.drawPoints(pixels.constData(), static_cast<int>(pixels.size()));
    p.setPen(pen);
}

// A solid one-pixel line along a row or a column, as the painter's own flat-capped line
// (which leaves out the end that comes last from left to right or top to bottom).
void StraightLine(QPainter& p, QPoint from, QPoint to)
{
    if (from.y() == to.y()) {
        const int lo = from.x() < to.x() ? from.x() : to.x() + 1;
        const int hi = from.x() < to.x() ? to.x() : from.x() + 1;
        p.drawLine(QPoint(lo, from.y()), QPoint(hi, from.y()));
    } else {
        const int lo = from.y() < to.y() ? from.y() : to.y() + 1;
        const int hi = from.y() < to.y() ? to.y() : from.y() + 1;
        p.drawLine(QPoint(from.x(), lo), QPoint(from.x(), hi));
    }
}

bool IsOnePixel(const QPen& pen) { return pen.isCosmetic() || pen.width() <= kCosmeticWidth; }

}  // namespace

void LineTo(QPainter& p, QPoint from, QPoint to)
{
    if (from == to)
        return;
    const QPen& pen = p.pen();
    if (!IsOnePixel(pen)) {
        p.drawLine(from, to);
        return;
    }
    if (pen.style() == Qt::SolidLine && (from.x() == to.x() || from.y() == to.y())) {
        StraightLine(p, from, to);
        return;
    }
    Polyline(p, QPolygon({from, to}));
}

void Polyline(QPainter& p, const QPolygon& points)
{
    if (points.size() < 2)
        return;
    if (IsOnePixel(p.pen())) {
        // One pattern runs along the whole line; each segment leaves out its end point,
        // which the next one starts with.
        thread_local QVector<QPoint> pixels;
        pixels.clear();
        DashWalker dashes(p.pen());
        for (qsizetype i = 1; i < points.size(); ++i)
            RasterLine(points[i - 1], points[i], [&](int x, int y) {
                if (dashes.Next())
                    pixels.append(QPoint(x, y));
            });
        DrawPixels(p, pixels);
        return;
    }
    // Separate square-capped segments overlap at the joins as a round pen's would.
    thread_local QVector<QLine> segments;
    segments.clear();
    segments.reserve(points.size() - 1);
    for (qsizetype i = 1; i < points.size(); ++i)
        segments.append(QLine(points[i - 1], points[i]));
    p.drawLines(segments);
}

namespace {
constexpr int kScreenLanguage = -1;
int g_reportLang = kScreenLanguage;
ReportTextsRecord* g_reportTexts = nullptr;
}  // namespace

ReportLanguageTexts::ReportLanguageTexts(int reportLang) : m_outer(std::exchange(g_reportLang, reportLang == 1 ? 1 : 0)) {}

ReportLanguageTexts::~ReportLanguageTexts() { g_reportLang = m_outer; }

ReportTextsRecord::ReportTextsRecord() : m_outer(std::exchange(g_reportTexts, this)) {}

ReportTextsRecord::~ReportTextsRecord() { g_reportTexts = m_outer; }

QString ShownText(const QString& text)
{
    switch (g_reportLang) {
    case kScreenLanguage: return Tr(text);
    case 1: return EnglishText(text);
    default: return text;
    }
}

QString ShownCountText(const char* utf8Source, int n)
{
    switch (g_reportLang) {
    case kScreenLanguage: return QCoreApplication::translate(kTranslationContext, utf8Source, nullptr, n);
    case 1: return EnglishCountText(utf8Source, n);
    default: return QString::fromUtf8(utf8Source).replace(QLatin1String("%n"), QString::number(n));
    }
}

void TextOut(QPainter& p, int x, int y, const QString& text)
{
    const QString shown = ShownText(text);
    if (g_reportTexts && g_reportLang != kScreenLanguage)
        g_reportTexts->m_texts.append(shown);
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), shown);
}

QFont LogicalFont(int cellHeight, int averageWidth, const QStringList& families)
{
    using Key = std::tuple<int, int, QString>;
    static std::map<Key, QFont> cache;
    const Key key{cellHeight, averageWidth, families.join(QLatin1Char(','))};
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    QFont font;
    font.setFamilies(families);
    font.setStyleStrategy(QFont::PreferMatch);
    // A logical font's height is the character cell; find the largest pixel size that fits.
    int size = std::max(cellHeight, 1);
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--size);
    const int average = QFontMetrics(font).averageCharWidth();
    if (averageWidth > 0 && average > 0)
        font.setStretch(std::clamp(100 * averageWidth / average, 50, 200));
    cache.emplace(key, font);
    return font;
}

QStringList SystemFontFamilies()
{
    return {QStringLiteral("WenQuanYi Micro Hei Mono"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")};
}

QStringList SongtiFamilies()
{
    return {QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("DejaVu Sans")};
}

QStringList ArialFamilies()
{
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
}
