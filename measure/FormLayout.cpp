#include "measure/FormLayout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/SettingFiles.h"
#include "measure/FormControlIds.h"

namespace {

struct FixedLayout {
    int code;
    int width;
    int height;
};
constexpr FixedLayout kFixedLayouts[] = {
    {LAYOUT_1600X1200, 1600, 1200}, {LAYOUT_1024X768, 1024, 768},  {LAYOUT_1920X1200, 1920, 1200},
    {LAYOUT_1440X900, 1440, 900},   {LAYOUT_1280X800, 1280, 800},  {LAYOUT_1280X1024, 1280, 1024},
    {LAYOUT_1024X600, 1024, 600},
};

// Large layout.
constexpr int kLargeMinWidth = 1024;
constexpr int kLargeMinHeight = 768;
constexpr int kCompactBelowWidth = 1200;
constexpr int kTallRatioTenths = 15;       // width * 10 / height below this: a tall screen
constexpr int kTallReplaceBelowWidth = 1300;
constexpr int kTallReplaceBelowHeight = 1024;
constexpr int kWideButtonsFromWidth = 1280;
constexpr int kImageOnlyDx = 305;          // image-only: everything but the curve slides out
constexpr int kImageOnlyDy = 263;
constexpr int kWindowHeightLess = 50;
constexpr int kCurveRightLess = 315;       // the right-hand column
constexpr int kStripRightLess = 420;
constexpr int kStripHeight = 20;
constexpr int kStatusSlots = 6;
constexpr int kStripEdits = 7;
constexpr int kMarkerTops[] = {162, 255, 348};

// Small layout.
constexpr int kSmallMaxWidth = 1024;
constexpr int kSmallBelowHeight = 768;
constexpr int kSmallWidthLess = 27;
constexpr int kSmallHeightLess = 22;
constexpr int kSmallScreenHeightLess = 127;
constexpr int kSmallMinClientWidth = 100;
constexpr int kSmallMinClientHeight = 40;
constexpr int kSmallGrowWidth = 27;
constexpr int kSmallGrowHeight = 22;
constexpr int kSmallBarsHeight = 105;
constexpr int kSmallStripRightLess = 100;

// Pictures of the start/stop button: normal and image-only, idle and running.
constexpr int kPictureStart = 179;
constexpr int kPictureStop = 192;
constexpr int kPictureStartSmall = 230;
constexpr int kPictureStopSmall = 231;

// Size handler.
constexpr int kViewMinWidth = 1024;
constexpr int kViewMinHeight = 668;
constexpr int kViewBarsHeight = 100;
constexpr int kScreenMargin = 20;
constexpr int kFrameHeightMore = 150;
constexpr int kRecordedWidthMore = 27;
constexpr int kRecordedHeightMore = 122;

constexpr int kStatusSlotIds[] = {IDC_BAND, IDC_MODE, IDC_IM_ORDER, IDC_REFL_TRANS, IDC_REPEAT};
constexpr int kStripEditIds[kStripEdits] = {IDC_FILE1, IDC_FILE2, IDC_FILE3, IDC_FILE4,
                                            IDC_FILE5, IDC_FILE6, IDC_FILE7};
// From the right: ">|", ">>", "<<", "|<", "X", each 20 pixels further left.
constexpr int kStripButtonIds[] = {IDC_STRIP_LAST, IDC_STRIP_NEXT, IDC_STRIP_PREV,
                                   IDC_STRIP_FIRST, IDC_STRIP_REMOVE};

struct MarkerIds {
    int group, onOff, freq, mhz, level, dbm;
    int boxes[3];  // worst, up, down
};
constexpr MarkerIds kMarkerIds[] = {
    {IDC_MARKER1_GROUP, IDC_MARKER1_ONOFF, IDC_MARKER1_FREQ, IDC_MARKER1_MHZ, IDC_MARKER1_LEVEL,
     IDC_MARKER1_DBM, {IDC_MARKER1_WORST, IDC_MARKER1_UP, IDC_MARKER1_DOWN}},
    {IDC_MARKER2_GROUP, IDC_MARKER2_ONOFF, IDC_MARKER2_FREQ, IDC_MARKER2_MHZ, IDC_MARKER2_LEVEL,
     IDC_MARKER2_DBM, {IDC_MARKER2_WORST, IDC_MARKER2_UP, IDC_MARKER2_DOWN}},
    {IDC_MARKER3_GROUP, IDC_MARKER3_ONOFF, IDC_MARKER3_FREQ, IDC_MARKER3_MHZ, IDC_MARKER3_LEVEL,
     IDC_MARKER3_DBM, {IDC_MARKER3_WORST, IDC_MARKER3_UP, IDC_MARKER3_DOWN}},
};

int StartPicture(bool running, bool smallPicture)
{
    if (smallPicture)
        return running ? kPictureStopSmall : kPictureStartSmall;
    return running ? kPictureStop : kPictureStart;
}

// The status line: slot n (1..6) of a line `width` wide.
WinRect StatusSlot(int n, int width, int top, int bottom)
{
    return {width * (n - 1) / kStatusSlots, top, width * n / kStatusSlots, bottom};
}

void PlaceStatusLine(FormLayout& out, int width, int top, int bottom)
{
    for (int n = 1; n <= int(std::size(kStatusSlotIds)); ++n)
        out.controls[kStatusSlotIds[n - 1]] = StatusSlot(n, width, top, bottom);
}

void PlaceFileStrip(FormLayout& out, int stripWidth, int buttonsRight, int top, int bottom)
{
    for (int i = 0; i < int(std::size(kStripButtonIds)); ++i) {
        const int right = buttonsRight - i * kStripHeight;
        out.controls[kStripButtonIds[i]] = {right - kStripHeight, top, right, bottom};
    }
    for (int j = 1; j <= kStripEdits; ++j)
        out.controls[kStripEditIds[j - 1]] = {stripWidth * (j - 1) / kStripEdits, top,
                                              stripWidth * j / kStripEdits, bottom};
}

// What image only shows: the curve, its status line with the start button in the last slot,
// and the file strip under the curve.
bool ShownInImageOnly(int id)
{
    const auto among = [id](const auto& ids) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); };
    return id == IDC_GRAPH || id == IDC_START_STOP || among(kStatusSlotIds) || among(kStripEditIds)
           || among(kStripButtonIds);
}

// The large layout's frame of reference: W and H of the layout, shifted by the image-only
// offsets for everything that hangs from the right or the bottom edge.
struct LargeFrame {
    int W, H, X, Y, M;
    bool imageOnly;
};

void PlaceButtons(FormLayout& out, LargeFrame& f, bool tall)
{
    auto& c = out.controls;
    const int X = f.X, Y = f.Y;
    const bool wideButtons = f.W >= kWideButtonsFromWidth;
    if (tall) {
        c[IDC_PORT_LIST] = {X - 153, Y - 475, X - 35, Y - 410};
        c[IDC_PORT_LABEL] = {X - 295, Y - 475, X - 155, Y - 430};
        c[IDC_SCAN] = {X - 295, Y - 425, X - 65, Y - 380};
        if (!f.imageOnly)
            c[IDC_START_STOP] = {X - 295, Y - 375, X - 65, Y - 330};
        c[IDC_EXIT] = {X - 295, Y - 275, X - 65, Y - 230};
        f.M = std::max(0, (X - 1025) / 2);
    } else {
        const int left = wideButtons ? X - 535 : 710;
        c[IDC_PORT_LIST] = {X - 153, Y - 325, X - 35, Y - 260};
        c[IDC_PORT_LABEL] = {X - 295, Y - 325, X - 155, Y - 280};
        c[IDC_SCAN] = {X - 295, Y - 275, X - 65, Y - 230};
        if (!f.imageOnly)
            c[IDC_START_STOP] = {left, Y - 375, X - 305, Y - 330};
        c[IDC_EXIT] = {left, Y - 275, X - 305, Y - 230};
        f.M = wideButtons ? std::max(0, (X - 1265) / 2) : 0;
    }
    // 1024 x 768: the port choice and the connect button go to the bottom band.
    if (tall && f.W < kTallReplaceBelowWidth && f.H < kTallReplaceBelowHeight) {
        c[IDC_PORT_LIST] = {145, Y - 225, 265, Y - 160};
        c[IDC_PORT_LABEL] = {0, Y - 225, 140, Y - 180};
        c[IDC_SCAN] = {X - 635, Y - 225, X - 405, Y - 180};
        if (!f.imageOnly)
            c[IDC_START_STOP] = {X - 295, Y - 325, X - 65, Y - 280};
        c[IDC_EXIT] = {X - 295, Y - 225, X - 65, Y - 180};
    }
}

void PlaceRightColumn(FormLayout& out, const LargeFrame& f)
{
    auto& c = out.controls;
    const int X = f.X;
    c[IDC_TOP_PICTURE] = {X - 280, 0, X - 40, 40};
    c[IDC_ALARM_GROUP] = {X - 300, 50, X - 40, 112};
    c[IDC_ALARM_LEVEL] = {X - 250, 68, X - 150, 105};
    c[IDC_ALARM_UNIT] = {X - 140, 68, X - 70, 107};
    // The label has the room of its longest translation ("Seriennummer:").
    c[IDC_DUT_SERIAL_LABEL] = {X - 300, 118, X - 196, 157};
    c[IDC_DUT_SERIAL] = {X - 194, 125, X - 40, 145};
    for (int k = 0; k < 3; ++k) {
        const MarkerIds& m = kMarkerIds[k];
        const int y = kMarkerTops[k];
        c[m.group] = {X - 300, y, X - 40, y + 88};
        c[m.onOff] = {X - 295, y + 16, X - 283, y + 76};
        c[m.freq] = {X - 279, y + 16, X - 200, y + 46};
        c[m.mhz] = {X - 198, y + 16, X - 156, y + 42};
        c[m.level] = {X - 279, y + 50, X - 200, y + 80};
        c[m.dbm] = {X - 198, y + 50, X - 156, y + 76};
        for (int i = 0; i < 3; ++i)
            c[m.boxes[i]] = {X - 148, y + 16 + 22 * i, X - 56, y + 31 + 22 * i};
    }
}

void PlaceBottomBand(FormLayout& out, const LargeFrame& f, int S)
{
    auto& c = out.controls;
    const int X = f.X, Y = f.Y, M = f.M;
    c[IDC_FIM_LABEL] = {M + 260, Y - 345, M + 346, Y - 315};
    c[IDC_READOUT_GROUP] = {M + 250, Y - 388, M + 710, Y - 227};
    c[IDC_FIM] = {M + 258, Y - 312, M + 346, Y - 277};
    c[IDC_RESULT] = {M + 355, Y - 370, M + 652, Y - 238};
    c[IDC_RESULT_UNIT] = {M + 655, Y - 370, M + 702, Y - 238};
    c[IDC_MODEL_DESC] = f.imageOnly ? kOutOfSight : StatusSlot(6, S, Y - 408, Y - 388);
    PlaceStatusLine(out, S, Y - 408, Y - 388);
    c[IDC_COMP_STATUS] = {0, Y - 225, S, Y - 190};
    c[IDC_FREQ_GROUP] = {0, Y - 388, 245, Y - 227};
    c[IDC_REFLECTION_PICTURE] = {159, Y - 349, 243, Y - 276};
    c[IDC_TRANSMISSION_PICTURE] = {159, Y - 349, 243, Y - 276};
    c[IDC_F1_LABEL] = {28, Y - 345, 66, Y - 315};
    c[IDC_F2_LABEL] = {28, Y - 310, 66, Y - 280};
    c[IDC_F1] = {69, Y - 349, 157, Y - 314};
    c[IDC_F2] = {69, Y - 312, 157, Y - 277};
    c[IDC_HIDDEN_TEXT1] = {164, Y - 349, 222, Y - 314};
    c[IDC_HIDDEN_TEXT2] = {164, Y - 312, 222, Y - 277};
    c[IDC_Y_RESET] = {X - 320, Y - 450, X - 300, Y - 412};
    c[IDC_Y_BOTTOM_PLUS] = {X - 320, Y - 500, X - 300, Y - 465};
    c[IDC_Y_BOTTOM_MINUS] = {X - 320, Y - 535, X - 300, Y - 500};
    c[IDC_Y_TOP_PLUS] = {X - 320, 35, X - 300, 70};
    c[IDC_Y_TOP_MINUS] = {X - 320, 70, X - 300, 105};
    for (int lamp : {IDC_LAMP_RED, IDC_LAMP_UNLIT, IDC_LAMP_GREEN})
        c[lamp] = {32, Y - 373, 57, Y - 348};
}

// The compensation line as the template places it: its controls and the rows they span.
struct TemplateLine {
    std::vector<std::pair<int, WinRect>> controls;
    int top = 0;
    int bottom = 0;
};

const TemplateLine& CompensationLine()
{
    static const TemplateLine line = [] {
        TemplateLine l;
        for (const ControlSpec& entry : FormTemplate()) {
            if (entry.panel != FormPanel::Compensation)
                continue;
            l.top = l.controls.empty() ? entry.rect.top : std::min(l.top, entry.rect.top);
            l.bottom = l.controls.empty() ? entry.rect.bottom : std::max(l.bottom, entry.rect.bottom);
            l.controls.emplace_back(entry.id, entry.rect);
        }
        return l;
    }();
    return line;
}

// The band below the compensation status reaches to the view's bottom. On a screen lower than
// the template's (1600 x 1000 with its 950-pixel window, 1440 x 900, ...) the line at its
// template place would be cut by the view's bottom or lie below it; on a higher one
// (1600 x 1200) it would lie over the frequency group. In image-only mode the band lies below
// the window, and the line with it.
void PlaceCompensationLineInBand(FormLayout& out, int viewHeight)
{
    const TemplateLine& line = CompensationLine();
    const int bandTop = out.controls.at(IDC_COMP_STATUS).bottom;
    const int lowestTop = viewHeight - (line.bottom - line.top);
    const int top = std::max(std::min(std::max(line.top, bandTop), lowestTop), bandTop);
    const int shift = top - line.top;
    for (const auto& [id, rect] : line.controls)
        out.controls[id] = {rect.left, rect.top + shift, rect.right, rect.bottom + shift};
}

FormLayout LargeLayout(LayoutSize size, const LayoutRequest& request)
{
    FormLayout out;
    LargeFrame f{};
    f.W = std::max(size.width, kLargeMinWidth);
    f.H = std::max(size.height, kLargeMinHeight);
    f.imageOnly = request.imageOnly;
    f.X = f.W + (f.imageOnly ? kImageOnlyDx : 0);
    f.Y = f.H + (f.imageOnly ? kImageOnlyDy : 0);
    out.compact = f.W < kCompactBelowWidth;
    const bool tall = f.W * 10 / f.H < kTallRatioTenths;
    const int S = f.X - kCurveRightLess;

    PlaceButtons(out, f, tall);
    if (f.imageOnly)
        out.controls[IDC_START_STOP] = StatusSlot(6, S, f.Y - 408, f.Y - 388);
    out.startPicture = StartPicture(request.running, f.imageOnly);
    out.startFont = StartButtonFont::Label;

    out.controls[IDC_CAL_PANEL] = {135, f.Y - 270, 235, f.Y - 240};
    out.mainWindow = {0, 0, f.W, f.imageOnly ? f.H : f.H - kWindowHeightLess};
    out.controls[IDC_FATIGUE_PANEL] = {30, f.Y - 270, 130, f.Y - 240};
    PlaceRightColumn(out, f);
    PlaceBottomBand(out, f, S);
    const int stripLess = kStripHeight * (request.fileStripShown ? 1 : 0);
    out.controls[IDC_GRAPH] = {0, 0, S, f.Y - 410 - stripLess};
    PlaceFileStrip(out, f.X - kStripRightLess, f.X - 320, f.Y - 430, f.Y - 410);
    PlaceCompensationLineInBand(out, out.mainWindow.bottom - out.mainWindow.top - request.barsHeight);
    // The image-only offsets push the rest only just past a window with thick frames and bars;
    // a taller view or a thinner frame shows strips of it at the right and bottom edges. So
    // image only takes it all out of sight. What the layout leaves in its template place stays
    // there, as it does without image only.
    if (f.imageOnly) {
        for (auto& [id, rect] : out.controls)
            if (!ShownInImageOnly(id))
                rect = kOutOfSight;
    }
    const WinRect& yReset = out.controls.at(IDC_Y_RESET);
    out.curveCoveredRight = yReset == kOutOfSight ? 0 : std::max(0, S - yReset.left);
    return out;
}

FormLayout SmallLayout(LayoutSize size, const LayoutRequest& request)
{
    FormLayout out;
    out.small = true;
    out.compact = true;
    const bool grow = size.grow || request.firstLayout;
    const int W = std::max(size.width - kSmallWidthLess, kSmallMinClientWidth);
    const int H = std::max(size.height - (size.grow ? kSmallScreenHeightLess : kSmallHeightLess),
                           kSmallMinClientHeight);
    out.mainWindow = {0, 0, W + (grow ? kSmallGrowWidth : 0),
                      H + (grow ? kSmallGrowHeight : 0) + kSmallBarsHeight};

    for (const ControlSpec& entry : FormTemplate()) {
        if (entry.panel == FormPanel::Test && entry.kind != ControlKind::SerialPort)
            out.controls[entry.id] = kOutOfSight;
    }
    out.controls[IDC_START_STOP] = {W * 5 / 6, H - 20, W, H};
    out.startPicture = StartPicture(request.running, true);
    out.startFont = StartButtonFont::Text;
    PlaceStatusLine(out, W, H - 20, H);
    out.controls[IDC_COMP_STATUS] = {0, H - 20, W / 6, H};
    out.onTop.assign(std::begin(kStatusSlotIds), std::end(kStatusSlotIds));
    const int stripLess = kStripHeight * (request.fileStripShown ? 1 : 0);
    out.controls[IDC_GRAPH] = {0, 0, W, H - 20 - stripLess};
    PlaceFileStrip(out, W - kSmallStripRightLess, W, H - 40, H - 20);
    for (const auto& [id, rect] : CompensationLine().controls)
        out.controls[id] = kOutOfSight;
    return out;
}

}  // namespace

LayoutSize SizeForLayoutCode(int code, QSize screen, std::optional<QSize> custom)
{
    const LayoutSize screenSize{screen.width(), screen.height(), true};
    if (code == LAYOUT_SCREEN)
        return screenSize;
    for (const FixedLayout& fixed : kFixedLayouts) {
        if (fixed.code == code)
            return {fixed.width, fixed.height, false};
    }
    // A size too small for a panel gives the small layout at its least client size; only a size
    // that was not there to read gives the screen's.
    const bool usable = custom && custom->width() > 0 && custom->height() > 0;
    return usable ? LayoutSize{custom->width(), custom->height(), false} : screenSize;
}

bool IsCustomLayoutCode(int code)
{
    if (code == LAYOUT_SCREEN)
        return false;
    return std::none_of(std::begin(kFixedLayouts), std::end(kFixedLayouts),
                        [code](const FixedLayout& fixed) { return fixed.code == code; });
}

QSize ParseCustomSize(const QByteArray& text)
{
    constexpr int kFieldChars = 4;
    return {LeadingInt(text.left(kFieldChars)), LeadingInt(text.mid(kFieldChars, kFieldChars))};
}

FormLayout ComputeFormLayout(const LayoutRequest& request)
{
    const LayoutSize size = SizeForLayoutCode(request.code, request.screen, request.custom);
    if (size.width <= kSmallMaxWidth && size.height < kSmallBelowHeight)
        return SmallLayout(size, request);
    return LargeLayout(size, request);
}

QSize AdjustedViewSize(int cx, int cy)
{
    if (cx < kViewMinWidth && cy < kViewMinHeight)
        return {cx, cy - kViewBarsHeight};
    return {std::max(cx, kViewMinWidth), std::max(cy, kViewMinHeight)};
}

CustomSizeChoice ChooseCustomSize(QSize adjusted, QSize screen)
{
    if (adjusted.width() > screen.width() - kScreenMargin
        && adjusted.height() + kFrameHeightMore > screen.height() - kScreenMargin)
        return {LAYOUT_SCREEN, std::nullopt};
    return {LAYOUT_CUSTOM, QSize(adjusted.width() + kRecordedWidthMore,
                                 adjusted.height() + kRecordedHeightMore)};
}
