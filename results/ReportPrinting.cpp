/*
 * Works out which part of the report picture goes where on a page or preview, and prints it. Print
 * and preview each derive a target width and two magnifications, then share Copy for the clipping.
 * PrintReportImage reads page size and resolution from the printer, so the caller must have set
 * these up beforehand.
 */
#include "results/ReportPrinting.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr float kPreviewScale = 1.5f;

// Multiplying first matters in integer arithmetic: 600 * 120 / 96 is 750, while 120 / 96 alone
// would truncate to 1.
int LargeFontDpi(int dpi, bool largeFonts) { return largeFonts ? dpi * 120 / 96 : dpi; }

// The copy of `width` x `height` target pixels for magnifications rx, ry, clipped to the
// picture: where the page is wider than the magnified picture the copy ends at its edge.
StretchCopy Copy(int targetWidth, double rx, double ry, QSize picture)
{
    int sourceWidth = rx > 0 ? int(targetWidth / rx) : 0;
    int width = targetWidth;
    // With a 956-pixel picture and rx 5, a target width of 4960 asks for 992 source pixels; the
    // copy is cut to 956 and drawn 4780 wide.
    if (sourceWidth > picture.width()) {
        sourceWidth = picture.width();
        width = int(sourceWidth * rx);
    }
    StretchCopy copy;
    copy.source = QRect(0, 0, std::max(sourceWidth, 0), picture.height());
    copy.target = QRect(0, 0, std::max(width, 0), int(picture.height() * ry));
    return copy;
}

}  // namespace

StretchCopy PrintGeometry(const PrintPage& page, QSize picture)
{
    const int pdx = LargeFontDpi(page.pdx, page.largeFonts);
    const int pdy = LargeFontDpi(page.pdy, page.largeFonts);
    const int width = int(page.widthMm * pdx / kMmPerInch);
    // The cast keeps the fraction: 600 / 96 / 1.25 gives 5. The screen resolutions must not be
    // zero.
    const double rx = double(pdx) / page.sdx / page.scale;
    const double ry = double(pdy) / page.sdy / page.scale;
    return Copy(width, rx, ry, picture);
}

StretchCopy PreviewGeometry(const PreviewScreen& screen, QSize picture)
{
    const int dpx = LargeFontDpi(screen.dpiX, screen.largeFonts);
    // Follows the screen height in whole numbers: 96 dpi at 900 pixels gives 86. The large-font
    // factor applies to the width alone.
    const int dpy = screen.dpiY * screen.heightPx / 1000;
    const int width = int(screen.widthMm * dpx / kMmPerInch);
    const double sx = double(dpx) / screen.dpiX / kPreviewScale;
    const double sy = double(dpy) / screen.dpiY / kPreviewScale;
    return Copy(width, sx, sy, picture);
}

void DrawStretchCopy(QPainter& p, const QImage& picture, const StretchCopy& copy)
{
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(copy.target, picture, copy.source);
}

bool PrintReportImage(QPrinter& printer, const QImage& picture, int screenDpiX, int screenDpiY, bool largeFonts)
{
    printer.setDocName(QStringLiteral("printer"));
    PrintPage page;
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    page.widthMm = printable.width();
    page.heightMm = printable.height();
    page.pdx = page.pdy = printer.resolution();
    // An unknown screen resolution falls back to 96, which keeps the divisions in PrintGeometry
    // valid.
    page.sdx = screenDpiX > 0 ? screenDpiX : 96;
    page.sdy = screenDpiY > 0 ? screenDpiY : 96;
    page.largeFonts = largeFonts;
    QPainter p;
    if (!p.begin(&printer))
        return false;
    DrawStretchCopy(p, picture, PrintGeometry(page, picture.size()));
    // The job reaches the printer only at its end: a printer that refuses it says so there.
    return p.end() && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}
