#pragma once
#include <QRect>

// Rectangles of a dialog template in dialog units, as pixels of the dialog's client area, for
// the templates drawn in the 10-point "System" font (base units 8 x 16).
inline constexpr int kSystemFontBaseX = 8;
inline constexpr int kSystemFontBaseY = 16;

inline QRect DialogRect(int x, int y, int width, int height)
{
    const auto px = [](int units) { return (units * kSystemFontBaseX + 2) / 4; };
    const auto py = [](int units) { return (units * kSystemFontBaseY + 4) / 8; };
    return QRect(px(x), py(y), px(width), py(height));
}
