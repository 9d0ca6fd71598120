#pragma once
#include <QIcon>
#include <QPixmap>

// The calculator's pictures, drawn rather than stored: the logo of the dialog's top right
// corner (164 × 32 pixels) and the program icon (32 × 32 and 16 × 16).
QPixmap LogoPixmap();
QIcon CalcIcon();
