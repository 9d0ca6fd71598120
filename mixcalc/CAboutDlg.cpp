/*
 * Builds a box of fixed size whose icon, text and OK button stand at pixel rectangles, without a
 * layout.
 */
#include "mixcalc/CAboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "mixcalc/MixCalcImages.h"

namespace {

// In pixels of the 8-point font's dialog units (257 × 56).
constexpr QRect kBoxRect(0, 0, 386, 91);
constexpr QPoint kIconAt(17, 28);
constexpr int kIconPx = 32;
constexpr QRect kTextRect(60, 16, 180, 16);
// Ends at x = 375, 11 pixels short of the box's right edge at 386.
constexpr QRect kOkRect(300, 11, 75, 23);

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kBoxRect.size());
    auto* icon = new QLabel(this);
    icon->setPixmap(CalcIcon().pixmap(kIconPx, kIconPx));
    icon->setGeometry(QRect(kIconAt, QSize(kIconPx, kIconPx)));
    auto* text = new QLabel(QString::fromLatin1(kVersionText), this);
    text->setGeometry(kTextRect);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(kOkRect);
    // Return presses OK as well, and both close the box through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
