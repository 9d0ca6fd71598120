/*
 * Draws the form's button faces, lamps, port diagrams and logo with QPainter and shows them on
 * push buttons. FormPicture picks the drawing for an id, and the drawing helpers start from a
 * transparent pixmap of a fixed size. PictureButton::SetPicture keeps the finished pixmap, so
 * paintEvent only stretches it to the button and adds the pressed, disabled and focus marks and
 * the caption. An id without a drawing leaves the pixmap null, and the button then paints itself
 * as a plain QPushButton.
 */
#include "measure/FormPictures.h"

#include "platform/Translate.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// Same size as the connect button's place in the large layout (X - 295 to X - 65, 45 high), so the
// face is shown there without scaling.
constexpr QSize kFaceSize(230, 45);
constexpr QSize kSmallFaceSize(120, 20);
constexpr QSize kLampSize(25, 25);
constexpr QSize kPortPictureSize(84, 73);
constexpr QSize kLogoSize(240, 40);
constexpr QSize kMarkerSwitchSize(12, 60);
constexpr int kFaceRadius = 8;

QPixmap Blank(QSize size)
{
    // A new pixmap has undefined content until it is filled; the transparent fill lets the form
    // show through around round shapes.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A button face: a rounded, lit-from-above plate in one colour.
QPixmap Face(QSize size, QColor colour)
{
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, colour.lighter(160));
    shade.setColorAt(0.45, colour);
    shade.setColorAt(1.0, colour.darker(170));
    p.setPen(QPen(colour.darker(220), 1.5));
    p.setBrush(shade);
    // A third of the height keeps low faces from turning into pills: 45 high gives 15, capped to
    // 8, while 20 high gives 6.
    const int radius = std::min(kFaceRadius, size.height() / 3);
    // The inset of 1 leaves room for the outer half of the 1.5 wide outline, which the pixmap's
    // edge would otherwise cut.
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), radius, radius);
    return pixmap;
}

// The glow's centre (9, 8) lies up and left of the lamp's middle (12.5, 12.5), which makes it look
// like a lit ball.
QPixmap Lamp(QColor colour)
{
    QPixmap pixmap = Blank(kLampSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(9, 8), 14);
    glow.setColorAt(0.0, colour.lighter(190));
    glow.setColorAt(0.6, colour);
    glow.setColorAt(1.0, colour.darker(200));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(glow);
    p.drawEllipse(QRectF(1.5, 1.5, kLampSize.width() - 3, kLampSize.height() - 3));
    return pixmap;
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // Unit vector along the line; the lower bound of 1 avoids a division by zero when both ends
    // coincide. From (27, 30) to (52, 30), d is (1, 0) and n is (0, 1), so the head's corners are
    // (52, 30), (45, 34) and (45, 26).
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - d * 7 + n * 4);
    head.lineTo(to - d * 7 - n * 4);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

// The analyzer on the left, the device under test on the right: reflection measures what
// comes back on port 1, transmission what comes out behind the device.
QPixmap PortDiagram(bool transmission)
{
    QPixmap pixmap = Blank(kPortPictureSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(2, 250, 250);
    p.setPen(QPen(ink, 2));
    p.setBrush(QColor(60, 50, 70));
    p.drawRect(QRectF(3, 18, 24, 37));   // analyzer
    p.drawRect(QRectF(52, 26, 20, 21));  // device under test
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(QRectF(3, 18, 24, 37), Qt::AlignCenter, QStringLiteral("PIM"));
    p.drawText(QRectF(50, 26, 24, 21), Qt::AlignCenter, QStringLiteral("DUT"));
    Arrow(p, QPointF(27, 30), QPointF(52, 30));
    // The transmitted signal leaves the device on its far side and is led round below it to the
    // analyzer's lower edge, y = 18 + 37 = 55.
    if (transmission) {
        Arrow(p, QPointF(72, 37), QPointF(80, 37));
        p.drawLine(QPointF(80, 37), QPointF(80, 64));
        p.drawLine(QPointF(80, 64), QPointF(15, 64));
        Arrow(p, QPointF(15, 64), QPointF(15, 55));
    } else {
        Arrow(p, QPointF(52, 43), QPointF(27, 43));
    }
    return pixmap;
}

QPixmap Logo()
{
    QPixmap pixmap = Face(kLogoSize, QColor(40, 60, 110));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(24);
    font.setWeight(QFont::Black);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(235, 235, 245));
    p.drawText(QRect(QPoint(0, 0), kLogoSize), Qt::AlignCenter, QStringLiteral("Veltrand"));
    return pixmap;
}

}  // namespace

// Each call draws anew, so callers keep the result. 179, 192, 230 and 231 must stay equal to the
// start/stop picture constants in FormLayout.cpp.
QPixmap FormPicture(int id)
{
    switch (id) {
    case 142: return Logo();
    case 179: return Face(kFaceSize, QColor(30, 150, 60));        // start
    case 192: return Face(kFaceSize, QColor(190, 30, 30));        // stop
    case 230: return Face(kSmallFaceSize, QColor(30, 150, 60));   // start, image-only
    case 231: return Face(kSmallFaceSize, QColor(190, 30, 30));   // stop, image-only
    case 212: return Face(kFaceSize, QColor(90, 95, 120));        // exit
    case 213: return Face(kFaceSize, QColor(40, 90, 170));        // connect: scan
    case 214: return Face(kFaceSize, QColor(30, 130, 150));       // connect: connect
    case 215: return Face(kFaceSize, QColor(180, 110, 20));       // connect: disconnect
    case 193: return Lamp(QColor(120, 120, 120));                 // unlit
    case 195: return Lamp(QColor(220, 20, 20));                   // red
    case 198: return Lamp(QColor(20, 210, 40));                   // green
    case 209: return Face(kMarkerSwitchSize, QColor(40, 200, 70));   // marker on
    case 210: return Face(kMarkerSwitchSize, QColor(95, 90, 100));   // marker off
    case 221: return PortDiagram(false);
    case 222: return PortDiagram(true);
    default: return QPixmap();
    }
}

void PictureButton::SetPicture(int pictureId)
{
    m_pictureId = pictureId;
    // Drawn once here rather than at each repaint.
    m_picture = FormPicture(pictureId);
    update();
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
    if (isDown())
        p.fillRect(rect(), QColor(0, 0, 0, 70));
    if (!isEnabled())
        p.fillRect(rect(), QColor(128, 128, 128, 120));
    p.setFont(font());
    // A pressed button shifts its caption by one pixel; the dark copy drawn first, one pixel
    // further, is its shadow.
    const QRect textRect = rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    p.setPen(QColor(0, 0, 0, 160));
    // The caption tells the run's state in the program's text; it is drawn translated.
    const QString shown = Tr(text());
    p.drawText(textRect.translated(1, 1), Qt::AlignCenter, shown);
    p.setPen(Qt::white);
    p.drawText(textRect, Qt::AlignCenter, shown);
    if (hasFocus()) {
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // With a one pixel pen drawRect reaches one pixel past the rectangle's right and bottom,
        // so -4 there matches the margin of 3 at the left and top.
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}
