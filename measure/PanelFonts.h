#pragma once
#include <QFont>
#include <QStringList>

// The panel's fonts. The original face, a very heavy sans serif, is not on a Linux desktop;
// its stand-in is the condensed bold of the system's sans serif for Latin text with the CJK
// face behind it for the Chinese captions. The sizes are chosen so that every text the panel
// shows fits the rectangle the layout gives its control, at every layout code.

// The families, Latin face first: Qt takes each character from the first that has it.
QStringList PanelFontFamilies();

// The four fonts of the panel, in the order the start-up creates them.
enum class PanelFontRole {
    Freq,    // f1, f2, fIM and the alarm line: 35 pixels high, room for "2110.0"
    Text,    // marker values, status line: the status edits are 20 pixels high
    Label,   // units, "f1:", the start and exit buttons: "MHz" in 42 pixels, the start
             // button in a 20-pixel status slot in image-only mode
    Result,  // the PIM read-out: "-100.0" in a 297 x 132 field
};

QFont PanelFont(PanelFontRole role);

// The compensation line keeps its template places, a row 13 pixels high with a "dB" unit 12
// pixels wide: it takes the label font's look at the size that row holds.
QFont CompensationLineFont();

// The y-range and file strip buttons are 20 pixels wide: "|<" and "+" need a small face and
// no padding around it.
QFont SmallButtonFont();
