#pragma once
#include <QString>

class QFont;
class QWidget;

// The skin layer: a skin file (.ssk) holds a Qt style sheet that is applied to the whole
// application. A missing or unreadable file leaves the normal look.
bool InitializeSkin(const QString& path);  // start the layer with a first skin
bool LoadSkin(const QString& path);        // switch skins
void RemoveSkin();                         // back to no style sheet
void ExitSkin();                           // end the layer; harmless when repeated
QString CurrentSkinPath();                 // empty when none is applied

// A font of the program's own that no skin takes: set on the widget now, and set again
// whenever a skin load or removal (or the polishing that follows it) changes it. Calling it
// again gives the widget its new own font.
void SetOwnFont(QWidget* widget, const QFont& font);

// A control whose fixed place leaves its caption no room for a skin's padding (a narrow button
// of a dialog template): no skin pads it, whichever is loaded or removed later. Its frame and
// colours stay the skin's.
void KeepSkinPaddingOff(QWidget* widget);
