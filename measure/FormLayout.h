#pragma once
#include <QByteArray>
#include <QSize>

#include <map>
#include <optional>
#include <vector>

#include "measure/FormTemplate.h"

// The geometry of the measurement form: for a layout code (a screen resolution or the window's
// own size) every test-panel control gets its rectangle in the view's client pixels, and the
// main window its rectangle. Pure: no widget, no file.

inline constexpr int kLayoutBarsHeight = 72;

// Layout codes as kept in Resolution.ccz.
enum LayoutCode : int {
    LAYOUT_SCREEN = 0,
    LAYOUT_1600X1200 = 1,
    LAYOUT_1024X768 = 2,
    LAYOUT_1920X1200 = 3,
    LAYOUT_1440X900 = 4,
    LAYOUT_1280X800 = 5,
    LAYOUT_1280X1024 = 6,
    LAYOUT_CUSTOM = 7,  // and any other value: the size in ResolutionCustom.ccz
    LAYOUT_1024X600 = 8,
};

// The size a layout code stands for. `grow` is set for the screen's size.
struct LayoutSize {
    int width = 0;
    int height = 0;
    bool grow = false;
};

// `custom` is the size read from ResolutionCustom.ccz, nullopt when it could not be read.
// A custom code with no usable size (missing, or so small that the small layout would have to
// clamp it) takes the screen's size instead, so the window never collapses.
LayoutSize SizeForLayoutCode(int code, QSize screen, std::optional<QSize> custom);

// Codes that take their size from ResolutionCustom.ccz (7 and every unknown value).
bool IsCustomLayoutCode(int code);

// "%4d%4d": width in characters 1-4, height in 5-8, each taken as an integer.
QSize ParseCustomSize(const QByteArray& text);

// The start/stop button's look, which follows the layout and the button's state.
enum class StartButtonFont { Label, Text };

struct LayoutRequest {
    int code = LAYOUT_SCREEN;
    QSize screen;
    std::optional<QSize> custom;
    bool imageOnly = false;
    bool fileStripShown = false;
    bool firstLayout = false;  // g_bLayoutDone still 0
    bool running = false;      // the start/stop button reads "停止测量"
    // The main window's height that is not the view's (menu, tool and status bars). The
    // layout's sizes count on 72 pixels: a recorded window is the view plus 27 by 122, and the
    // window is 50 pixels lower than the layout's size.
    int barsHeight = kLayoutBarsHeight;
};

struct FormLayout {
    bool small = false;
    bool compact = false;  // g_bCompactLayout
    WinRect mainWindow;
    std::map<int, WinRect> controls;  // control id -> rectangle (view client pixels)
    int startPicture = 0;             // picture of button 1023
    // Columns at the curve's right edge that the y-range buttons lie over (they start 5 pixels
    // left of its edge); the curve keeps its texts out of them.
    int curveCoveredRight = 0;
    StartButtonFont startFont = StartButtonFont::Label;
    // Controls that lie over the others placed in the same spot: the small layout lays the
    // compensation status over the status line's first slot, and the band shown there stays
    // in sight over it.
    std::vector<int> onTop;
};

// The large layouts also place the compensation line (labels and edits 1368 to 1376): it keeps
// its template place where that lies whole in the band between the compensation status (1377)
// and the view's bottom, and otherwise moves up or down as a whole into that band (its place
// was made for a 1024-pixel high screen). The small layout takes it out of sight with the rest.
FormLayout ComputeFormLayout(const LayoutRequest& request);

// Where the layout moves the controls it takes out of sight.
inline constexpr WinRect kOutOfSight{2000, 2000, 2000, 2000};

// The size handler's view of a new client size: a size below 1024 x 668 loses 100 pixels of
// height (the room of the bars), a larger one counts as at least 1024 x 668.
QSize AdjustedViewSize(int cx, int cy);

// What a size chosen by the user becomes: layout 0 near the screen's size, else the custom
// layout with the window size to record (client + 27, + 122).
struct CustomSizeChoice {
    int layoutCode = LAYOUT_CUSTOM;
    std::optional<QSize> recorded;
};
CustomSizeChoice ChooseCustomSize(QSize adjusted, QSize screen);
