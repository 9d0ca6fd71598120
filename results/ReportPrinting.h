#pragma once
#include <QRect>
#include <QSize>

class QImage;
class QPainter;
class QPrinter;

// The geometry of the printed and previewed report picture: a stretch copy from the top left
// corner of the picture to the top left corner of the page (or the dialog), magnified by the
// ratio of target to screen resolution divided by a scale, cut at the page width. The source
// is clipped to the picture, so nothing outside it is ever copied.
struct StretchCopy {
    QRect target;
    QRect source;
};

// Small icons of 20 pixels or more mark a large-font screen, on which the target's
// resolution counts 120/96 times higher.
inline constexpr int kLargeFontIconWidth = 20;

// The printer page: printable size in millimetres, the printer's pixels per inch (pdx, pdy),
// the screen's (sdx, sdy), the scale (1.25 for printing) and the picture's size.
struct PrintPage {
    double widthMm = 0;
    double heightMm = 0;
    int pdx = 0;
    int pdy = 0;
    int sdx = 96;
    int sdy = 96;
    bool largeFonts = false;
    float scale = 1.25f;
};
StretchCopy PrintGeometry(const PrintPage& page, QSize picture);

// The preview: the screen's width in millimetres and height in pixels, its pixels per inch.
struct PreviewScreen {
    int widthMm = 0;
    int heightPx = 0;
    int dpiX = 96;
    int dpiY = 96;
    bool largeFonts = false;
};
StretchCopy PreviewGeometry(const PreviewScreen& screen, QSize picture);

// Draws the picture by a stretch copy (no smoothing: pixels are magnified as they are).
void DrawStretchCopy(QPainter& p, const QImage& picture, const StretchCopy& copy);

// One page on the printer: the document "printer", the picture drawn from the top left with
// the geometry above. False when the job could not be started or the printer refused it at its
// end (nothing printed).
bool PrintReportImage(QPrinter& printer, const QImage& picture, int screenDpiX, int screenDpiY, bool largeFonts);
