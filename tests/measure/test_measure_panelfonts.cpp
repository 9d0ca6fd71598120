// Every text the panel shows fits its control: the form is laid out at each layout code and
// every caption, unit and value is measured with the font its control carries against the
// room the control's style leaves for text. In image only, at each layout, no control but the
// curve, its status line and the file strip shows a pixel inside the window.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "measure/FormLayout.h"
#include "measure/FormPictures.h"
#include "measure/FormTemplate.h"
#include "measure/PanelFonts.h"
#include "platform/Skin.h"
#include "tests/measure/FormViewFixture.h"

namespace {

// Texts a control shows besides its template caption: the values of the edits at their
// longest and the other captions of buttons and labels.
const std::map<int, std::vector<const char*>>& ShownTexts()
{
    static const std::map<int, std::vector<const char*>> texts = {
        {IDC_F1, {"2110.0", "0745.0", "3500.0"}},
        {IDC_F2, {"2170.0", "0745.0", "3600.0"}},
        {IDC_FIM, {"2050.0", "1735.5"}},
        {IDC_ALARM_LEVEL, {"-100.0", "-200.0"}},
        {IDC_RESULT, {"-100.0", "-150.0", "FAIL !"}},
        {IDC_BAND, {"没有选择频带", "TD-SCDMA-A", "LTE700L", "UMTS2", "DIG-DIV"}},
        {IDC_MODE, {"点频模式", "扫频模式", "频谱模式"}},
        {IDC_IM_ORDER, {"IM11", "IM3"}},
        {IDC_REFL_TRANS, {"反射模式", "传输模式"}},
        {IDC_REPEAT, {"单次", "持续", "多次", "附带频谱"}},
        {IDC_MARKER1_FREQ, {"2110.0", "100.0"}},
        {IDC_MARKER2_FREQ, {"2110.0", "100.0"}},
        {IDC_MARKER3_FREQ, {"2110.0", "100.0"}},
        {IDC_MARKER1_LEVEL, {"-100.0", "-150.0"}},
        {IDC_MARKER2_LEVEL, {"-100.0", "-150.0"}},
        {IDC_MARKER3_LEVEL, {"-100.0", "-150.0"}},
        {IDC_MARKER1_MHZ, {"MHz", "秒"}},
        {IDC_MARKER2_MHZ, {"MHz", "秒"}},
        {IDC_MARKER3_MHZ, {"MHz", "秒"}},
        {IDC_MARKER1_DBM, {"dBm", "dBc"}},
        {IDC_MARKER2_DBM, {"dBm", "dBc"}},
        {IDC_MARKER3_DBM, {"dBm", "dBc"}},
        {IDC_RESULT_UNIT, {"dBm", "dBc"}},
        {IDC_ALARM_UNIT, {"dBm", "dBc"}},
        {IDC_START_STOP, {"启动测量", "停止测量"}},
        {IDC_POWER1_COMP, {"-10.0"}},
        {IDC_POWER2_COMP, {"-10.0"}},
        {IDC_RX_LOSS_COMP, {"-10.0"}},
        {IDC_SCAN, {"扫描设备", "连接设备", "断开连接"}},
    };
    return texts;
}

// The compensation status as the compensation commands write it, at its widest.
const char* const kCompensationStatus =
    "F1功率补偿：-10.0 dB F2 F2功率补偿：-10.0 dB Path Cable Loss:-10.0 dB";

// What a line edit leaves for its text: the style's contents rectangle less the text margins;
// the text runs 2 pixels in from either side and is clipped to the contents vertically.
QRect LineEditRoom(const QLineEdit& edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(&edit);
    opt.rect = edit.rect();
    opt.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (edit.isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    QRect r = edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit);
    r = r.marginsRemoved(edit.textMargins());
    return r.adjusted(2, 0, -2, 0);
}

QRect ButtonRoom(const QPushButton& button)
{
    if (dynamic_cast<const PictureButton*>(&button))
        return button.rect().adjusted(0, 0, -1, -1);  // drawn centred over the picture, shadow 1 px
    QStyleOptionButton opt;
    opt.initFrom(&button);
    opt.text = button.text();
    opt.features = button.autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &button);
}

QRect CheckBoxRoom(const QCheckBox& box)
{
    QStyleOptionButton opt;
    opt.initFrom(&box);
    opt.text = box.text();
    return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, &box);
}

// The viewport fills the contents (the panel's multi-line edits have no scroll bars), less the
// document's margin and the cursor's pixel at the end of the text.
QRect PlainTextRoom(const QPlainTextEdit& edit)
{
    const int margin = int(edit.document()->documentMargin());
    return edit.contentsRect().adjusted(margin, margin, -margin - 1, -margin);
}

// The group's title must lie within the group's rectangle.
std::optional<QString> GroupTitleFault(const QGroupBox& box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(&box);
    opt.text = box.title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
    const int wide = QFontMetrics(box.font()).horizontalAdvance(box.title());
    if (box.rect().contains(label) && label.width() >= wide)
        return std::nullopt;
    return QStringLiteral("title %1 wide at %2 in %3 x %4")
        .arg(wide)
        .arg(label.x())
        .arg(box.width())
        .arg(box.height());
}

struct Room {
    QRect rect;
    bool found = false;
};

Room TextRoomOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return {LineEditRoom(*edit), true};
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return {PlainTextRoom(*edit), true};
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return {CheckBoxRoom(*box), true};
    if (auto* button = qobject_cast<QPushButton*>(control))
        return {ButtonRoom(*button), true};
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->pixmap().isNull())
            return {label->contentsRect(), true};
    }
    return {};
}

std::vector<QString> TextsOf(int id, const ControlSpec& entry)
{
    std::vector<QString> texts;
    const QString caption = QString::fromUtf8(entry.caption).trimmed();
    if (!caption.isEmpty())
        texts.push_back(caption);
    const auto found = ShownTexts().find(id);
    if (found != ShownTexts().end())
        for (const char* text : found->second)
            texts.push_back(QString::fromUtf8(text));
    return texts;
}

// Every fault of one laid-out form, one line each.
std::vector<QString> FitFaults(CKesmarFormView& view, bool smallLayout)
{
    std::vector<QString> faults;
    for (const ControlSpec& entry : FormTemplate()) {
        if (entry.panel == FormPanel::Factory)
            continue;
        QWidget* control = view.Control(entry.id);
        if (!control || control->geometry().topLeft() == QPoint(2000, 2000))
            continue;  // taken out of sight by this layout
        if (auto* box = qobject_cast<QGroupBox*>(control)) {
            box->ensurePolished();
            if (const std::optional<QString> fault = GroupTitleFault(*box))
                faults.push_back(QStringLiteral("%1: %2").arg(entry.id).arg(*fault));
            continue;
        }
        std::vector<QString> texts = TextsOf(entry.id, entry);
        // In the small layout the status text lies over the first status slot and is cut
        // there, as the layout means it; in the large ones it has the width of the curve.
        if (entry.id == IDC_COMP_STATUS && !smallLayout)
            texts.push_back(QString::fromUtf8(kCompensationStatus));
        if (texts.empty())
            continue;
        control->ensurePolished();  // a hidden control takes its style sheet when shown
        const Room room = TextRoomOf(control);
        if (!room.found)
            continue;
        const QFontMetrics metrics(control->font());
        for (const QString& text : texts) {
            const int wide = metrics.horizontalAdvance(text);
            if (wide > room.rect.width() || metrics.height() > room.rect.height())
                faults.push_back(QStringLiteral("%1 \"%2\": %3 x %4 in %5 x %6")
                                     .arg(entry.id)
                                     .arg(text)
                                     .arg(wide)
                                     .arg(metrics.height())
                                     .arg(room.rect.width())
                                     .arg(room.rect.height()));
        }
    }
    return faults;
}

// Image only shows the curve, its status line with the start button in the line's last slot
// and the file strip under the curve; every other control of the panel lies wholly outside
// the window, not a pixel of it inside.
std::vector<QString> ImageOnlyFaults(CKesmarFormView& view)
{
    static const std::set<int> shown = {IDC_GRAPH,       IDC_BAND,        IDC_MODE,       IDC_IM_ORDER,
                                        IDC_REFL_TRANS,  IDC_REPEAT,      IDC_START_STOP, IDC_FILE1,
                                        IDC_FILE2,       IDC_FILE3,       IDC_FILE4,      IDC_FILE5,
                                        IDC_FILE6,       IDC_FILE7,       IDC_STRIP_FIRST, IDC_STRIP_PREV,
                                        IDC_STRIP_NEXT,  IDC_STRIP_LAST,  IDC_STRIP_REMOVE};
    const QWidget* window = view.window();
    const QRect windowRect(view.mapFrom(window, QPoint(0, 0)), window->size());
    std::vector<QString> faults;
    for (const ControlSpec& entry : FormTemplate()) {
        if (entry.panel == FormPanel::Factory || shown.count(entry.id))
            continue;
        const QWidget* control = view.Control(entry.id);
        if (!control)
            continue;
        const QRect inside = control->geometry().intersected(windowRect);
        if (!inside.isEmpty())
            faults.push_back(QStringLiteral("%1 shows %2 x %3 at %4, %5 of the window")
                                 .arg(entry.id)
                                 .arg(inside.width())
                                 .arg(inside.height())
                                 .arg(inside.x())
                                 .arg(inside.y()));
    }
    // What image only shows is all there, whole.
    for (int id : {IDC_GRAPH, IDC_BAND, IDC_REPEAT, IDC_START_STOP}) {
        const QRect rect = view.Control(id)->geometry();
        if (rect.isEmpty() || !windowRect.contains(rect))
            faults.push_back(QStringLiteral("%1 is not whole in the window").arg(id));
    }
    return faults;
}

struct LayoutCase {
    const char* name;
    int code;
    const char* custom;  // ResolutionCustom.ccz, nullptr for none
    bool strip;
    bool imageOnly;
};

class PanelFontsTest : public FormViewTest {
protected:
    void CheckLayout(const LayoutCase& c, const std::string& skin);
};

TEST_F(PanelFontsTest, EveryTextFitsItsControlAtEveryLayoutCode)
{
    const LayoutCase cases[] = {
        {"screen", LAYOUT_SCREEN, nullptr, false, false},
        {"1600 x 1200", LAYOUT_1600X1200, nullptr, false, false},
        {"1024 x 768", LAYOUT_1024X768, nullptr, false, false},
        {"1920 x 1200", LAYOUT_1920X1200, nullptr, false, false},
        {"1440 x 900", LAYOUT_1440X900, nullptr, true, false},
        {"1280 x 800", LAYOUT_1280X800, nullptr, false, false},
        {"1280 x 1024", LAYOUT_1280X1024, nullptr, true, false},
        {"custom 1152 x 768 (wide, narrow buttons)", LAYOUT_CUSTOM, "1152 768", false, false},
        {"custom 1600 x 1000", LAYOUT_CUSTOM, "16001000", true, false},
        {"1024 x 600", LAYOUT_1024X600, nullptr, true, false},
        {"custom 2560 x 1440", LAYOUT_CUSTOM, "25601440", false, false},
        {"1600 x 1200 image only, strip", LAYOUT_1600X1200, nullptr, true, true},
    };
    // The skins are style sheets: their paddings and borders take room from the text.
    const QStringList skins = {QString(), QStringLiteral("SoftCrystal.ssk"), QStringLiteral("XPCorona.ssk"),
                               QStringLiteral("Minimized.ssk")};
    for (const QString& skin : skins) {
        if (skin.isEmpty())
            RemoveSkin();
        else
            ASSERT_TRUE(LoadSkin(QStringLiteral(ZOL_SKINS_DIR "/") + skin)) << skin.toStdString();
        const std::string skinName = skin.isEmpty() ? "no skin" : skin.toStdString();
        for (const LayoutCase& c : cases) {
            CheckLayout(c, skinName);
            // Image only at every layout that offers it (the small layout shows only the curve
            // and its lines anyway, and the image-only command refuses it).
            if (!c.imageOnly && c.code != LAYOUT_1024X600) {
                LayoutCase imageOnly = c;
                imageOnly.imageOnly = true;
                CheckLayout(imageOnly, skinName + ", image only");
            }
        }
    }
    RemoveSkin();
}

void PanelFontsTest::CheckLayout(const LayoutCase& c, const std::string& skin)
{
    {
        ResetFormViewCounters();  // each view's start-up gives it its fonts
        CKesmarFormView view;
        view.OnInitialUpdate();
        if (c.custom)
            putFile("ResolutionCustom.ccz", c.custom);
        g_nLayout = c.code;
        g_bImageOnly = c.imageOnly ? 1 : 0;
        if (c.strip)
            view.ToggleFileStrip();
        view.LayoutControls();
        const bool small = view.Control(IDC_ALARM_LEVEL)->geometry().topLeft() == QPoint(2000, 2000) && !c.imageOnly;
        const std::vector<QString> faults = FitFaults(view, small);
        for (const QString& fault : faults)
            ADD_FAILURE() << skin << ", " << c.name << ": " << fault.toStdString();
        if (c.imageOnly) {
            for (const QString& fault : ImageOnlyFaults(view))
                ADD_FAILURE() << skin << ", " << c.name << ": " << fault.toStdString();
        }
        if (c.strip)
            view.ToggleFileStrip();
    }
}

// The measuring is only as good as the fonts being the ones chosen: a missing face would
// fall back to another with other metrics.
TEST_F(PanelFontsTest, ThePanelFacesAreInstalled)
{
    for (const QString& family : PanelFontFamilies())
        EXPECT_TRUE(QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) == 0)
            << family.toStdString();
}

TEST_F(PanelFontsTest, CompensationLineAndSmallButtonsTakeTheirOwnSizes)
{
    CKesmarFormView view;
    view.OnInitialUpdate();
    for (int id : {1368, 1370, 1371, 1374, 1375, 1376})
        EXPECT_EQ(view.Control(id)->font(), CompensationLineFont()) << id;
    for (int id : {IDC_Y_RESET, IDC_Y_BOTTOM_PLUS, IDC_Y_TOP_MINUS, IDC_STRIP_FIRST, IDC_STRIP_REMOVE})
        EXPECT_EQ(view.Control(id)->font(), SmallButtonFont()) << id;
    for (int id : {IDC_F1, IDC_F2, IDC_FIM, IDC_ALARM_LEVEL})
        EXPECT_EQ(view.Control(id)->font(), view.m_fontFreq) << id;
}

}  // namespace
