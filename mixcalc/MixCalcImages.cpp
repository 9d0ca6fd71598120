/*
 * Paints the logo and the icon at run time, both with DrawSpectrum, which scales to the rectangle
 * it is given. A QGuiApplication must exist before either is called, as QPixmap needs one.
 * DrawSpectrum leaves its own pen set, so text drawn after it needs a new one.
 */
#include "mixcalc/MixCalcImages.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kLogoWidth = 164;
constexpr int kLogoHeight = 32;
constexpr int kIconSizes[] = {16, 32};
const QColor kDeepBlue(0, 51, 128);
const QColor kLightBlue(120, 170, 230);
const QColor kCarrierColor(255, 255, 255);
const QColor kProductColor(255, 190, 0);

// Two carriers and the third-order products beside them, as lines on a base line.
void DrawSpectrum(QPainter& painter, const QRectF& area)
{
    const double base = area.bottom() - area.height() * 0.15;
    // Six units across leave the outermost lines, at 1 and 5, one unit from the edges.
    const double unit = area.width() / 6.0;
    const struct { double x; double height; const QColor& color; } lines[] = {
        {1.0, 0.35, kProductColor}, {2.5, 0.8, kCarrierColor}, {3.5, 0.8, kCarrierColor},
        {5.0, 0.35, kProductColor}};
    for (const auto& line : lines) {
        // The width follows the area but never drops below a pixel: 1 at 16 pixels, 2 at 32.
        painter.setPen(QPen(line.color, std::max(1.0, area.width() / 16.0)));
        const double x = area.left() + line.x * unit;
        painter.drawLine(QPointF(x, base), QPointF(x, base - line.height * area.height() * 0.8));
    }
    painter.setPen(QPen(kCarrierColor, 1));
    painter.drawLine(QPointF(area.left(), base), QPointF(area.right(), base));
}

}  // namespace

QPixmap LogoPixmap()
{
    QPixmap logo(kLogoWidth, kLogoHeight);
    QPainter painter(&logo);
    QLinearGradient fill(0, 0, kLogoWidth, 0);
    fill.setColorAt(0, kDeepBlue);
    fill.setColorAt(1, kLightBlue);
    // Covers the whole pixmap, whose contents are undefined until painted.
    painter.fillRect(logo.rect(), fill);
    // The spectrum is 32 pixels wide from x = 4 and ends at 36, clear of the text starting at 42.
    DrawSpectrum(painter, QRectF(4, 2, kLogoHeight, kLogoHeight - 4));
    QFont font = painter.font();
    // A size in pixels keeps the text fitted to the fixed logo height at any screen resolution.
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kCarrierColor);
    painter.drawText(QRect(kLogoHeight + 10, 0, kLogoWidth - kLogoHeight - 10, kLogoHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("MixCalc"));
    return logo;
}

QIcon CalcIcon()
{
    QIcon icon;
    for (int size : kIconSizes) {
        QPixmap image(size, size);
        image.fill(kDeepBlue);
        QPainter painter(&image);
        DrawSpectrum(painter, QRectF(0, 0, size, size));
        // Painting has to be finished before the icon takes the pixmap.
        painter.end();
        icon.addPixmap(image);
    }
    return icon;
}
