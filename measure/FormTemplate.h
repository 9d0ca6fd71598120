#pragma once
#include <QRect>

#include <vector>

// Dialog template 102, the measurement form, as data: every control with its id, kind,
// caption, initial visibility and template place. The test panel's controls are placed at run
// time by the layout; the compensation line and the factory panels keep their template places.

// A rectangle as Windows gives it: right and bottom lie just outside.
struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const WinRect&, const WinRect&) = default;
};

enum class ControlKind {
    PushButton,
    PictureButton,   // shows its picture; the caption stays its state
    Label,
    Edit,
    ReadOnlyEdit,    // a read-out: shows, takes no typing
    MultiLineEdit,
    ReadOnlyMultiLineEdit,
    Group,
    Picture,
    DropList,        // drop-down list, no typing
    DropCombo,       // drop-down combo with a sorted list
    CheckBox,
    Spin,
    Curve,           // the frame the curve control takes over
    SerialPort,      // the serial-port control: no window of its own
};

enum class FormPanel {
    Test,          // placed by the layout
    Compensation,  // keeps its template place
    Factory,       // fatigue test, calibration, console ...: hidden until a factory tool shows it
};

struct ControlSpec {
    int id;
    ControlKind kind;
    const char* caption;  // UTF-8; empty for none
    FormPanel panel;
    bool hidden;
    WinRect rect;         // template place in client pixels
    int picture = 0;      // picture resource id, 0 none
};

// The whole template, in creation (and stacking) order.
const std::vector<ControlSpec>& FormTemplate();
const ControlSpec* FindControlSpec(int id);  // nullptr for an unknown id

// Item texts the template gives the port list and the equipment-type combo.
const std::vector<const char*>& PortListItems();
const std::vector<const char*>& EquipmentTypeItems();

// Template dialog units to client pixels (the dialog font's base units).
WinRect DialogUnitsToPixels(int left, int top, int width, int height);
