#include "measure/PanelFonts.h"

namespace {

// Pixel sizes (character cell heights follow from the faces' metrics, about 1.15 times).
constexpr int kFreqPixels = 21;
constexpr int kTextPixels = 14;
constexpr int kLabelPixels = 16;
constexpr int kResultPixels = 88;
constexpr int kCompensationPixels = 10;
constexpr int kSmallButtonPixels = 11;

QFont BoldFont(const QStringList& families, int pixels)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setPixelSize(pixels);
    return font;
}

const QString kCjkFace = QStringLiteral("WenQuanYi Micro Hei");

}  // namespace

QStringList PanelFontFamilies() { return {QStringLiteral("DejaVu Sans Condensed"), kCjkFace}; }

QFont PanelFont(PanelFontRole role)
{
    switch (role) {
    case PanelFontRole::Freq: return BoldFont(PanelFontFamilies(), kFreqPixels);
    case PanelFontRole::Text: return BoldFont(PanelFontFamilies(), kTextPixels);
    case PanelFontRole::Label: return BoldFont(PanelFontFamilies(), kLabelPixels);
    case PanelFontRole::Result: return BoldFont(PanelFontFamilies(), kResultPixels);
    }
    return BoldFont(PanelFontFamilies(), kTextPixels);
}

// The CJK face's Latin letters are narrower than the condensed face's at this size, which
// the 12-pixel "dB" needs.
QFont CompensationLineFont() { return BoldFont({kCjkFace}, kCompensationPixels); }

QFont SmallButtonFont() { return BoldFont(PanelFontFamilies(), kSmallButtonPixels); }
