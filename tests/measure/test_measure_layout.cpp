// The form's geometry as a pure function: layout code, screen, flags -> rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "measure/FormControlIds.h"
#include "measure/FormLayout.h"

namespace {

// Checks the rectangles, window size and start button look that ComputeFormLayout returns for a
// LayoutRequest, without opening a window. Small helpers build a request and vary it, and At looks
// up one control in the result. Two parameterized suites compare listed rectangles and window
// sizes, while the later tests check rules that must hold across many sizes, such as which
// controls are hidden and what may not overlap. The last tests cover the steps around the layout:
// turning a code into a size, parsing a stored size and recording one the user dragged.
const QSize kScreen(1280, 1024);

// The screen matters for LAYOUT_SCREEN and for a custom layout without a usable size; the other
// codes bring their own size, so most cases leave it at the default.
LayoutRequest Request(int code, QSize screen = kScreen)
{
    LayoutRequest request;
    request.code = code;
    request.screen = screen;
    return request;
}

// A control missing from the map is reported here with its id, and a default rectangle is returned
// so that the calling test can go on. Use controls.count where absence is what a test expects.
WinRect At(const FormLayout& layout, int id)
{
    const auto found = layout.controls.find(id);
    EXPECT_NE(found, layout.controls.end()) << "control " << id << " not placed";
    return found == layout.controls.end() ? WinRect{} : found->second;
}

// One control in one layout. The name becomes the end of the test's name, so it must be unique in
// the list and hold only letters, digits and underscores. The rectangle is given as left, top,
// right, bottom.
struct RectCase {
    const char* name;
    LayoutRequest request;
    int id;
    WinRect expected;
};

// Works on a copy, like First below, so a caller can compare the full layout with its image-only
// form from the same request.
LayoutRequest ImageOnly(LayoutRequest request, bool strip = false)
{
    request.imageOnly = true;
    request.fileStripShown = strip;
    return request;
}

// Marks the layout as the first one. In the small layout this changes the window: 1024 x 705 the
// first time, 997 x 683 after that.
LayoutRequest First(LayoutRequest request)
{
    request.firstLayout = true;
    return request;
}

class LayoutRects : public testing::TestWithParam<RectCase> {};

TEST_P(LayoutRects, PlacesControl)
{
    const RectCase& c = GetParam();
    EXPECT_EQ(At(ComputeFormLayout(c.request), c.id), c.expected);
}

// The numbers can be worked out by hand. The small status line splits 997 pixels into six slots of
// 166, so the start button begins at 5 * 166 = 830 and the last slot takes the remainder.
// Image-only does the same with 1590 / 6 = 265. The 1600 read-out moves by 575 / 2 = 287, from 250
// to 537; the 1920 x 1200 and 1280 x 800 ones land 120 further left than that formula gives: 250 +
// 447 - 120 = 577 and 250 + 127 - 120 = 257.
INSTANTIATE_TEST_SUITE_P(
    ListedCases, LayoutRects,
    testing::Values(
        // 1024 x 600: the small layout, client 997 x 578.
        RectCase{"small_start", First(Request(LAYOUT_1024X600)), IDC_START_STOP, {830, 558, 997, 578}},
        RectCase{"small_curve", First(Request(LAYOUT_1024X600)), IDC_GRAPH, {0, 0, 997, 558}},
        RectCase{"small_band", First(Request(LAYOUT_1024X600)), IDC_BAND, {0, 558, 166, 578}},
        RectCase{"small_repeat", Request(LAYOUT_1024X600), IDC_REPEAT, {664, 558, 830, 578}},
        RectCase{"small_comp_status", Request(LAYOUT_1024X600), IDC_COMP_STATUS, {0, 558, 166, 578}},
        RectCase{"small_strip_last", Request(LAYOUT_1024X600), IDC_STRIP_LAST, {977, 538, 997, 558}},
        RectCase{"small_strip_remove", Request(LAYOUT_1024X600), IDC_STRIP_REMOVE, {897, 538, 917, 558}},
        RectCase{"small_strip_file1", Request(LAYOUT_1024X600), IDC_FILE1, {0, 538, 128, 558}},
        RectCase{"small_alarm_gone", Request(LAYOUT_1024X600), IDC_ALARM_LEVEL, kOutOfSight},
        RectCase{"small_model_gone", Request(LAYOUT_1024X600), IDC_MODEL_DESC, kOutOfSight},
        RectCase{"small_switch_gone", Request(LAYOUT_1024X600), IDC_CAL_PANEL, kOutOfSight},
        // 1024 x 768: tall and small, so the port choice goes to the bottom band.
        RectCase{"1024_port_list", Request(LAYOUT_1024X768), IDC_PORT_LIST, {145, 543, 265, 608}},
        RectCase{"1024_port_label", Request(LAYOUT_1024X768), IDC_PORT_LABEL, {0, 543, 140, 588}},
        RectCase{"1024_connect", Request(LAYOUT_1024X768), IDC_SCAN, {389, 543, 619, 588}},
        RectCase{"1024_start", Request(LAYOUT_1024X768), IDC_START_STOP, {729, 443, 959, 488}},
        RectCase{"1024_exit", Request(LAYOUT_1024X768), IDC_EXIT, {729, 543, 959, 588}},
        RectCase{"1024_readout", Request(LAYOUT_1024X768), IDC_READOUT_GROUP, {250, 380, 710, 541}},
        RectCase{"1024_curve", Request(LAYOUT_1024X768), IDC_GRAPH, {0, 0, 709, 358}},
        // A 1152 x 768 screen: wide (ratio 15) but narrower than 1280.
        RectCase{"1152_start", Request(LAYOUT_SCREEN, {1152, 768}), IDC_START_STOP, {710, 393, 847, 438}},
        RectCase{"1152_exit", Request(LAYOUT_SCREEN, {1152, 768}), IDC_EXIT, {710, 493, 847, 538}},
        RectCase{"1152_port_list", Request(LAYOUT_SCREEN, {1152, 768}), IDC_PORT_LIST, {999, 443, 1117, 508}},
        RectCase{"1152_readout", Request(LAYOUT_SCREEN, {1152, 768}), IDC_READOUT_GROUP, {250, 380, 710, 541}},
        // Image-only at 1600 x 1200.
        RectCase{"io_curve", ImageOnly(Request(LAYOUT_1600X1200)), IDC_GRAPH, {0, 0, 1590, 1053}},
        RectCase{"io_curve_strip", ImageOnly(Request(LAYOUT_1600X1200), true), IDC_GRAPH, {0, 0, 1590, 1033}},
        RectCase{"io_band", ImageOnly(Request(LAYOUT_1600X1200)), IDC_BAND, {0, 1055, 265, 1075}},
        RectCase{"io_start_slot6", ImageOnly(Request(LAYOUT_1600X1200)), IDC_START_STOP, {1325, 1055, 1590, 1075}},
        RectCase{"io_model_gone", ImageOnly(Request(LAYOUT_1600X1200)), IDC_MODEL_DESC, kOutOfSight},
        RectCase{"io_alarm_gone", ImageOnly(Request(LAYOUT_1600X1200)), IDC_ALARM_LEVEL, kOutOfSight},
        RectCase{"io_y_reset_gone", ImageOnly(Request(LAYOUT_1600X1200)), IDC_Y_RESET, kOutOfSight},
        RectCase{"io_freq_group_gone", ImageOnly(Request(LAYOUT_1280X1024)), IDC_FREQ_GROUP, kOutOfSight},
        RectCase{"io_strip_remove", ImageOnly(Request(LAYOUT_1600X1200), true), IDC_STRIP_REMOVE, {1485, 1033, 1505, 1053}},
        // 1600 x 1200: tall, read-out shifted by (1600 - 1025) / 2.
        RectCase{"1600_readout", Request(LAYOUT_1600X1200), IDC_READOUT_GROUP, {537, 812, 997, 973}},
        RectCase{"1600_start", Request(LAYOUT_1600X1200), IDC_START_STOP, {1305, 825, 1535, 870}},
        RectCase{"1600_exit", Request(LAYOUT_1600X1200), IDC_EXIT, {1305, 925, 1535, 970}},
        RectCase{"1600_curve", Request(LAYOUT_1600X1200), IDC_GRAPH, {0, 0, 1285, 790}},
        RectCase{"1600_lamp", Request(LAYOUT_1600X1200), IDC_LAMP_GREEN, {32, 827, 57, 852}},
        // 1920 x 1200: wide and at least 1280.
        RectCase{"1920_start", Request(LAYOUT_1920X1200), IDC_START_STOP, {1385, 825, 1615, 870}},
        RectCase{"1920_exit", Request(LAYOUT_1920X1200), IDC_EXIT, {1385, 925, 1615, 970}},
        RectCase{"1920_readout", Request(LAYOUT_1920X1200), IDC_READOUT_GROUP, {577, 812, 1037, 973}},
        RectCase{"1920_marker1", Request(LAYOUT_1920X1200), IDC_MARKER1_GROUP, {1620, 162, 1880, 250}},
        RectCase{"1920_marker2_up", Request(LAYOUT_1920X1200), IDC_MARKER2_UP, {1772, 293, 1864, 308}},
        RectCase{"1920_strip_remove", Request(LAYOUT_1920X1200), IDC_STRIP_REMOVE, {1500, 770, 1520, 790}},
        RectCase{"1920_strip_file7", Request(LAYOUT_1920X1200), IDC_FILE7, {1285, 770, 1500, 790}},
        RectCase{"1280x800_readout", Request(LAYOUT_1280X800), IDC_READOUT_GROUP, {257, 412, 717, 573}}),
    [](const testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

// One expected window with its two flags. They are separate: 1024 x 768 is compact but not small,
// while the small layouts listed are both.
struct WindowCase {
    const char* name;
    LayoutRequest request;
    WinRect window;
    bool small;
    bool compact;
};

class LayoutWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(LayoutWindows, SizesMainWindow)
{
    const WindowCase& c = GetParam();
    const FormLayout layout = ComputeFormLayout(c.request);
    EXPECT_EQ(layout.mainWindow, c.window);
    EXPECT_EQ(layout.small, c.small);
    EXPECT_EQ(layout.compact, c.compact);
}

// Large layouts leave 50 rows of the height free: 1024 becomes 974, and a custom 822 becomes 772.
// The small ones take 27 columns and 22 rows off for the client area and add 105 rows for the
// window: 900 x 600 gives 873 wide and 578 + 105 = 683 high. A width of 126 would leave 99, so the
// least width of 100 applies. Image-only and a small screen layout use the full size.
INSTANTIATE_TEST_SUITE_P(
    ListedCases, LayoutWindows,
    testing::Values(
        WindowCase{"small_first", First(Request(LAYOUT_1024X600)), {0, 0, 1024, 705}, true, true},
        WindowCase{"small_later", Request(LAYOUT_1024X600), {0, 0, 997, 683}, true, true},
        WindowCase{"small_screen", Request(LAYOUT_SCREEN, {1024, 600}), {0, 0, 1024, 600}, true, true},
        WindowCase{"1024x768", Request(LAYOUT_1024X768), {0, 0, 1024, 718}, false, true},
        WindowCase{"1152_screen", Request(LAYOUT_SCREEN, {1152, 768}), {0, 0, 1152, 718}, false, true},
        WindowCase{"1280x1024", Request(LAYOUT_1280X1024), {0, 0, 1280, 974}, false, false},
        WindowCase{"image_only", ImageOnly(Request(LAYOUT_1600X1200)), {0, 0, 1600, 1200}, false, false},
        WindowCase{"custom_large", [] { auto r = Request(LAYOUT_CUSTOM); r.custom = QSize(1051, 822); return r; }(),
                   {0, 0, 1051, 772}, false, true},
        WindowCase{"custom_small", [] { auto r = Request(LAYOUT_CUSTOM); r.custom = QSize(900, 600); return r; }(),
                   {0, 0, 873, 683}, true, true},
        // No custom size at all: the screen's size, never a collapsed window; one too small for a
        // panel: the small layout at its least client size.
        WindowCase{"custom_missing", Request(LAYOUT_CUSTOM), {0, 0, 1280, 974}, false, false},
        WindowCase{"custom_empty", [] { auto r = Request(LAYOUT_CUSTOM); r.custom = QSize(0, 0); return r; }(),
                   {0, 0, 1280, 974}, false, false},
        WindowCase{"custom_tiny", [] { auto r = Request(9); r.custom = QSize(126, 500); return r; }(),
                   {0, 0, 100, 583}, true, true},
        WindowCase{"custom_smallest", [] { auto r = Request(LAYOUT_CUSTOM); r.custom = QSize(127, 62); return r; }(),
                   {0, 0, 100, 145}, true, true}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The shown set is the whole list of what may stay visible: a control added to the small layout
// has to be added here too, or its rectangle must be kOutOfSight.
TEST(FormLayout, SmallLayoutHidesAllButCurveStatusAndStart)
{
    const FormLayout layout = ComputeFormLayout(Request(LAYOUT_1024X600));
    const std::set<int> shown = {IDC_START_STOP, IDC_BAND, IDC_MODE, IDC_IM_ORDER, IDC_REFL_TRANS,
                                 IDC_REPEAT, IDC_COMP_STATUS, IDC_GRAPH, IDC_FILE1, IDC_FILE2,
                                 IDC_FILE3, IDC_FILE4, IDC_FILE5, IDC_FILE6, IDC_FILE7,
                                 IDC_STRIP_FIRST, IDC_STRIP_PREV, IDC_STRIP_NEXT, IDC_STRIP_LAST,
                                 IDC_STRIP_REMOVE};
    int outOfSight = 0;
    // Checks both directions, so a control that should be visible but was moved out fails just
    // like one that should be hidden but was not.
    for (const auto& [id, rect] : layout.controls) {
        if (shown.count(id)) {
            EXPECT_NE(rect, kOutOfSight) << id;
        } else {
            EXPECT_EQ(rect, kOutOfSight) << id;
            ++outOfSight;
        }
    }
    // The loop sees only controls that have an entry. This count makes sure that the panel's
    // controls are entered as hidden, since a control without an entry would simply not be moved.
    EXPECT_GT(outOfSight, 50);
    EXPECT_EQ(layout.startFont, StartButtonFont::Text);
    EXPECT_EQ(layout.startPicture, 230);
}

// Image only takes out of sight only what the layout without it places again, so that leaving
// image only brings every control back; and it keeps none of the panel in the window but the
// curve, its status line with the start button, and the file strip.
TEST(FormLayout, ImageOnlyTakesOutOnlyWhatTheFullLayoutPlacesAgain)
{
    // Unlike the small layout's set, this one lacks IDC_COMP_STATUS: image-only hides the
    // compensation status as well.
    const std::set<int> shown = {IDC_START_STOP, IDC_BAND, IDC_MODE, IDC_IM_ORDER, IDC_REFL_TRANS,
                                 IDC_REPEAT, IDC_GRAPH, IDC_FILE1, IDC_FILE2, IDC_FILE3, IDC_FILE4,
                                 IDC_FILE5, IDC_FILE6, IDC_FILE7, IDC_STRIP_FIRST, IDC_STRIP_PREV,
                                 IDC_STRIP_NEXT, IDC_STRIP_LAST, IDC_STRIP_REMOVE};
    for (LayoutRequest request : {Request(LAYOUT_1600X1200), Request(LAYOUT_1024X768), Request(LAYOUT_1440X900),
                                  Request(LAYOUT_SCREEN, {2560, 1440})}) {
        SCOPED_TRACE(request.code);
        const FormLayout full = ComputeFormLayout(request);
        const FormLayout imageOnly = ComputeFormLayout(ImageOnly(request));
        // Each image-only entry must also be in the full layout, and the sizes compared after the
        // loop are equal, so together they prove that both maps hold the same controls. A control
        // hidden here but missing from the full layout would stay hidden after leaving image-only.
        for (const auto& [id, rect] : imageOnly.controls) {
            EXPECT_EQ(full.controls.count(id), 1u) << id;
            EXPECT_EQ(rect == kOutOfSight, shown.count(id) == 0) << id;
        }
        EXPECT_EQ(imageOnly.controls.size(), full.controls.size());
    }
}

// A control stays put when the layout has no entry for it, which is different from an entry of
// kOutOfSight.
TEST(FormLayout, FactoryPanelsStayPut)
{
    for (int code : {LAYOUT_1024X600, LAYOUT_1024X768, LAYOUT_1920X1200}) {
        const FormLayout layout = ComputeFormLayout(Request(code));
        // The element type is written out so that the list need not deduce one common type from
        // the named ids and the bare number 1054.
        for (int id : std::initializer_list<int>{IDC_FATIGUE_GROUP, IDC_CAL_GROUP, IDC_CONSOLE_REPLY, 1054})
            EXPECT_EQ(layout.controls.count(id), 0u) << code << " moves " << id;
    }
}

// The compensation line (1368 to 1376) lies whole in the band between the compensation status
// and the view's bottom, over no other control shown, at every large layout and screen; it
// keeps its template place where that lies there (1280 x 1024) and moves only up or down, all
// of it by the same rows.
TEST(FormLayout, CompensationLineLiesWholeBelowTheCompensationStatus)
{
    // Label, edit and unit for each of the three values. The overlap check below uses this list to
    // leave out the line's own members, so a control added to the line belongs here.
    const int line[] = {IDC_POWER1_COMP_LABEL, IDC_POWER1_COMP,   IDC_POWER1_COMP_UNIT,
                        IDC_POWER2_COMP_LABEL, IDC_POWER2_COMP,   IDC_POWER2_COMP_UNIT,
                        IDC_RX_LOSS_COMP_LABEL, IDC_RX_LOSS_COMP, IDC_RX_LOSS_COMP_UNIT};
    // The shift is the distance from the template rectangle, negative for up. Since -1 stands for
    // any shift, a case that expects exactly one row up cannot be listed with it.
    struct Case {
        const char* what;
        LayoutRequest request;
        int shift;  // rows from the template place; -1: any
    };
    // The bars take their height from the window before the view begins. A 1600 x 1000 screen has
    // a 950-row window: the default bars leave 878 rows, bars of 68 leave 882 and bars of 90 leave
    // 860. With the edits ending at 894, the line moves up by 16, 12 and 34 rows.
    auto withBars = [](LayoutRequest r, int bars) {
        r.barsHeight = bars;
        return r;
    };
    auto custom = [](QSize size) {
        LayoutRequest r = Request(LAYOUT_CUSTOM);
        r.custom = size;
        return r;
    };
    const Case cases[] = {
        {"1280x1024", Request(LAYOUT_1280X1024), 0},
        {"1280x1024 screen, bars 68", withBars(Request(LAYOUT_SCREEN), 68), 0},
        // 1600 x 1000: window 950, view 878 (882 with bars of 68): the edits end at 894.
        {"1600x1000 screen", Request(LAYOUT_SCREEN, {1600, 1000}), 878 - 894},
        {"1600x1000 screen, bars 68", withBars(Request(LAYOUT_SCREEN, {1600, 1000}), 68), 882 - 894},
        {"1600x1000 custom, bars 90", withBars(custom({1600, 1000}), 90), 860 - 894},
        // 1600 x 1200: the template place lies over the frequency group.
        {"1600x1200", Request(LAYOUT_1600X1200), 1010 - 860},
        {"1920x1200", Request(LAYOUT_1920X1200), 1010 - 860},
        {"1024x768", Request(LAYOUT_1024X768), -1},
        {"1440x900", Request(LAYOUT_1440X900), -1},
        {"1280x800", Request(LAYOUT_1280X800), -1},
        {"1152x768 screen", Request(LAYOUT_SCREEN, {1152, 768}), -1},
        {"1680x1050 screen", Request(LAYOUT_SCREEN, {1680, 1050}), -1},
        {"1920x1080 screen", Request(LAYOUT_SCREEN, {1920, 1080}), -1},
        {"2560x1440 screen", Request(LAYOUT_SCREEN, {2560, 1440}), -1},
        {"custom 1051x822", custom({1051, 822}), -1},
        {"1280x1024, strip", [] { auto r = Request(LAYOUT_1280X1024); r.fileStripShown = true; return r; }(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FormLayout layout = ComputeFormLayout(c.request);
        // The band is measured from the layout's own result, so the test follows when the status
        // or the window is placed elsewhere: its top is the status's bottom edge, its end the last
        // row of the view.
        const int viewHeight = layout.mainWindow.bottom - c.request.barsHeight;
        const int bandTop = At(layout, IDC_COMP_STATUS).bottom;
        // The first control sets the shift and the others must match it. That keeps labels, edits
        // and units aligned even in the cases that accept any shift.
        std::optional<int> shift;
        for (int id : line) {
            const WinRect rect = At(layout, id);
            // The template rectangle comes from the control's spec, which must exist for each of
            // the nine ids because the result is used without a check.
            const WinRect place = FindControlSpec(id)->rect;
            EXPECT_GE(rect.top, bandTop) << id;
            EXPECT_LE(rect.bottom, viewHeight) << id;
            EXPECT_EQ(rect.left, place.left) << id;
            EXPECT_EQ(rect.right, place.right) << id;
            EXPECT_EQ(rect.bottom - rect.top, place.bottom - place.top) << id;
            if (!shift)
                shift = rect.top - place.top;
            EXPECT_EQ(rect.top - place.top, *shift) << id;
            // Compares against the rest of the form. Members of the line are skipped, or a control
            // would collide with itself, and so are controls that are hidden or have an empty
            // rectangle, since these cover nothing on the screen.
            for (const auto& [other, otherRect] : layout.controls) {
                if (std::find(std::begin(line), std::end(line), other) != std::end(line)
                    || otherRect == kOutOfSight || otherRect.ToQRect().isEmpty())
                    continue;
                EXPECT_FALSE(rect.ToQRect().intersects(otherRect.ToQRect()))
                    << id << " lies over " << other;
            }
        }
        if (c.shift != -1) {
            // Compares an optional with a number, so it also fails if no control ever set the
            // shift.
            EXPECT_EQ(shift, c.shift);
        }
    }
}

// Where the rest of the panel leaves the window, so does the compensation line.
TEST(FormLayout, CompensationLineLeavesWithThePanel)
{
    // The test asks only that the line starts at or below the window's bottom edge, which is
    // enough to keep it from being seen.
    for (int code : {LAYOUT_1600X1200, LAYOUT_1280X1024, LAYOUT_1440X900}) {
        const FormLayout layout = ComputeFormLayout(ImageOnly(Request(code)));
        for (int id : {IDC_POWER1_COMP, IDC_POWER2_COMP, IDC_RX_LOSS_COMP})
            EXPECT_GE(At(layout, id).top, layout.mainWindow.bottom) << code << " " << id;
    }
    for (LayoutRequest request : {Request(LAYOUT_1024X600), Request(LAYOUT_SCREEN, {1024, 700})}) {
        const FormLayout small = ComputeFormLayout(request);
        // The 1024 x 700 screen has no layout code of its own, so the test first makes sure that
        // it really gets the small layout; the rectangles below would mean nothing otherwise.
        ASSERT_TRUE(small.small);
        for (int id : {IDC_POWER1_COMP_LABEL, IDC_POWER1_COMP, IDC_RX_LOSS_COMP_UNIT})
            EXPECT_EQ(At(small, id), kOutOfSight) << id;
    }
}

// The y-range buttons start 5 pixels left of the curve's right edge in every large layout;
// the curve is told, so that its texts keep clear of them. The small layout shows none.
TEST(FormLayout, CurveKnowsTheColumnsUnderTheYRangeButtons)
{
    // At 1024 x 768 the curve ends at 709, so the buttons must start at 704. The second check ties
    // the reported width to the real rectangles: moving the buttons without updating
    // curveCoveredRight fails here.
    for (LayoutRequest request : {Request(LAYOUT_1280X1024), Request(LAYOUT_1024X768),
                                  Request(LAYOUT_1920X1200), Request(LAYOUT_SCREEN, {1600, 1000})}) {
        const FormLayout layout = ComputeFormLayout(request);
        EXPECT_EQ(layout.curveCoveredRight, 5) << request.code;
        const int curveRight = At(layout, IDC_GRAPH).right;
        for (int id : {IDC_Y_RESET, IDC_Y_BOTTOM_PLUS, IDC_Y_BOTTOM_MINUS, IDC_Y_TOP_PLUS,
                       IDC_Y_TOP_MINUS})
            EXPECT_EQ(At(layout, id).left, curveRight - layout.curveCoveredRight) << id;
    }
    EXPECT_EQ(ComputeFormLayout(Request(LAYOUT_1024X600)).curveCoveredRight, 0);
    // Image only shows none of them, also where the curve reaches past the place of the
    // controls taken out of sight.
    for (LayoutRequest request : {ImageOnly(Request(LAYOUT_1600X1200), true), ImageOnly(Request(LAYOUT_SCREEN, {2560, 1440}))})
        EXPECT_EQ(ComputeFormLayout(request).curveCoveredRight, 0) << request.screen.width();
}

TEST(FormLayout, StartButtonPictureFollowsRunStateAndMode)
{
    struct Case {
        bool imageOnly;
        bool running;
        int picture;
    };
    // The run state picks one of two pictures, and the mode picks the pair: 179 and 192 with the
    // full panel, 230 and 231 for image-only. The font stays Label in both modes at this size.
    for (const Case c : {Case{false, false, 179}, Case{false, true, 192}, Case{true, false, 230},
                         Case{true, true, 231}}) {
        LayoutRequest request = Request(LAYOUT_1280X1024);
        request.imageOnly = c.imageOnly;
        request.running = c.running;
        const FormLayout layout = ComputeFormLayout(request);
        EXPECT_EQ(layout.startPicture, c.picture);
        EXPECT_EQ(layout.startFont, StartButtonFont::Label);
    }
    // The small layout uses the image-only pair even though imageOnly is not set.
    LayoutRequest small = Request(LAYOUT_1024X600);
    small.running = true;
    EXPECT_EQ(ComputeFormLayout(small).startPicture, 231);
}

TEST(FormLayout, LayoutCodeSizes)
{
    struct Case {
        int code;
        std::optional<QSize> custom;
        int width;
        int height;
        bool grow;
    };
    // The grow flag follows where the size came from, not the size itself: 1280 x 1024 taken from
    // the screen grows, the same size from its own code does not. A custom code without a stored
    // size falls back to the screen and grows as well. An unlisted code such as 42 counts as
    // custom, and 500 x 61 comes back unchanged, as the least client size is applied later.
    const Case cases[] = {
        {LAYOUT_SCREEN, std::nullopt, 1280, 1024, true},  {LAYOUT_1600X1200, std::nullopt, 1600, 1200, false},
        {LAYOUT_1024X768, std::nullopt, 1024, 768, false}, {LAYOUT_1920X1200, std::nullopt, 1920, 1200, false},
        {LAYOUT_1440X900, std::nullopt, 1440, 900, false}, {LAYOUT_1280X800, std::nullopt, 1280, 800, false},
        {LAYOUT_1280X1024, std::nullopt, 1280, 1024, false}, {LAYOUT_1024X600, std::nullopt, 1024, 600, false},
        {LAYOUT_CUSTOM, QSize(1051, 822), 1051, 822, false}, {42, QSize(927, 622), 927, 622, false},
        {LAYOUT_CUSTOM, std::nullopt, 1280, 1024, true},   {LAYOUT_CUSTOM, QSize(500, 61), 500, 61, false},
    };
    for (const Case& c : cases) {
        const LayoutSize size = SizeForLayoutCode(c.code, kScreen, c.custom);
        EXPECT_EQ(size.width, c.width) << c.code;
        EXPECT_EQ(size.height, c.height) << c.code;
        EXPECT_EQ(size.grow, c.grow) << c.code;
    }
    // Codes on both sides of the known ones, 9 and -1, count as custom, while 8 is a fixed layout
    // although it follows 7.
    EXPECT_TRUE(IsCustomLayoutCode(7));
    EXPECT_TRUE(IsCustomLayoutCode(9));
    EXPECT_TRUE(IsCustomLayoutCode(-1));
    EXPECT_FALSE(IsCustomLayoutCode(0));
    EXPECT_FALSE(IsCustomLayoutCode(8));
}

TEST(FormLayout, ParsesCustomSizeFile)
{
    EXPECT_EQ(ParseCustomSize("1051 822"), QSize(1051, 822));
    EXPECT_EQ(ParseCustomSize(" 927 622"), QSize(927, 622));
    // A number that is missing reads as 0 and leading blanks are skipped. An empty file thus gives
    // 0 x 0, which the custom_empty case above lays out at the screen's size.
    EXPECT_EQ(ParseCustomSize("1051"), QSize(1051, 0));
    EXPECT_EQ(ParseCustomSize(""), QSize(0, 0));
}

TEST(FormLayout, SizeHandlerTurnsUserSizesIntoCustomLayout)
{
    struct Case {
        QSize client;
        QSize adjusted;
        int code;
        std::optional<QSize> recorded;
    };
    const QSize screen(1920, 1080);
    // The recorded size is the adjusted view plus 27 columns and 122 rows: 1024 x 700 becomes 1051
    // x 822. Laid out again, 822 gives a 772-row window, and the default 72 rows of bars leave the
    // same 700. On this screen, 1901 x 911 is the least size that counts as filling it; one pixel
    // less in either direction is recorded as custom.
    const Case cases[] = {
        {{900, 700}, {1024, 700}, LAYOUT_CUSTOM, QSize(1051, 822)},
        {{900, 600}, {900, 500}, LAYOUT_CUSTOM, QSize(927, 622)},
        {{1200, 900}, {1200, 900}, LAYOUT_CUSTOM, QSize(1227, 1022)},
        {{1901, 911}, {1901, 911}, LAYOUT_SCREEN, std::nullopt},   // fills the screen
        {{1900, 911}, {1900, 911}, LAYOUT_CUSTOM, QSize(1927, 1033)},
        {{1901, 910}, {1901, 910}, LAYOUT_CUSTOM, QSize(1928, 1032)},
    };
    for (const Case& c : cases) {
        const QSize adjusted = AdjustedViewSize(c.client.width(), c.client.height());
        EXPECT_EQ(adjusted, c.adjusted) << c.client.width() << "x" << c.client.height();
        // Takes the adjusted size, not the one the user dragged, so the stored size already
        // includes the correction: 900 x 600 is recorded from 900 x 500. When the view fills the
        // screen, the code is LAYOUT_SCREEN and there is nothing to store.
        const CustomSizeChoice choice = ChooseCustomSize(adjusted, screen);
        EXPECT_EQ(choice.layoutCode, c.code);
        EXPECT_EQ(choice.recorded, c.recorded);
    }
}

}  // namespace
