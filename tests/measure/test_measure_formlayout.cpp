// The layout applied to the view: the layout timer, the size handler and custom sizes.
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "measure/FormLayout.h"
#include "tests/measure/FormViewFixture.h"

namespace {

QSize Screen() { return QGuiApplication::primaryScreen()->size(); }

FormLayout Expected(int code, bool first, std::optional<QSize> custom = std::nullopt)
{
    LayoutRequest request;
    request.code = code;
    request.screen = Screen();
    request.custom = custom;
    request.firstLayout = first;
    return ComputeFormLayout(request);
}

void LayoutTick(CKesmarFormView& view) { view.Timers().Fire(TimerId::LayoutTimer); }

TEST_F(FormViewTest, FirstLayoutTickLaysOutForTheScreen)
{
    CKesmarFormView view;
    LayoutTick(view);
    EXPECT_EQ(g_bLayoutDone, 1);
    EXPECT_EQ(g_bTrackCustomSize, 1);
    EXPECT_EQ(g_nLayout, 0);
    EXPECT_EQ(fileBytes("Resolution.ccz"), "0");
    const FormLayout expected = Expected(LAYOUT_SCREEN, true);
    EXPECT_EQ(view.m_graph.geometry(), expected.controls.at(IDC_GRAPH).ToQRect());
    EXPECT_EQ(view.size(), expected.mainWindow.ToQRect().size());
    EXPECT_EQ(g_bCompactLayout, expected.compact ? 1 : 0);
    EXPECT_EQ(view.m_graph.Renderer().CoveredRight(), expected.curveCoveredRight);

    // Later ticks leave the layout alone.
    putFile("Resolution.ccz", "2");
    LayoutTick(view);
    EXPECT_EQ(g_nLayout, 0);
}

TEST_F(FormViewTest, KeptLayoutCodeIsUsedOnTheFirstTick)
{
    putFile("Resolution.ccz", "8");  // as a start with "-ConfigStart" keeps it
    CKesmarFormView view;
    LayoutTick(view);
    EXPECT_EQ(g_nLayout, 8);
    EXPECT_EQ(view.size(), QSize(1024, 705));
    EXPECT_EQ(view.Control(IDC_ALARM_LEVEL)->geometry().topLeft(), QPoint(2000, 2000));
    EXPECT_EQ(view.Control(IDC_START_STOP)->geometry(), QRect(830, 558, 167, 20));
    EXPECT_EQ(view.m_btnStartStop->font(), view.m_fontText);
    EXPECT_EQ(g_bCompactLayout, 1);
    EXPECT_EQ(view.m_graph.Renderer().CoveredRight(), 0);  // no y-range buttons shown

    view.LayoutControls();  // a later layout no longer grows the window
    EXPECT_EQ(view.size(), QSize(997, 683));
}

TEST_F(FormViewTest, CustomLayoutWithoutUsableSizeTakesTheScreen)
{
    for (const char* custom : {"", "   0 400", "abcdefgh"}) {
        putFile("Resolution.ccz", "7");
        if (*custom)
            putFile("ResolutionCustom.ccz", custom);
        g_bLayoutDone = 0;
        CKesmarFormView view;
        LayoutTick(view);
        EXPECT_EQ(g_nLayout, 7);
        EXPECT_EQ(view.size(), Expected(LAYOUT_SCREEN, true).mainWindow.ToQRect().size()) << custom;
        EXPECT_GE(view.m_graph.width(), 100);
    }
}

// A custom size too small for a panel is still a small layout, at its least client size of
// 100 x 40, not the screen's layout.
TEST_F(FormViewTest, ATinyCustomSizeGivesTheSmallLayoutAtItsLeast)
{
    putFile("Resolution.ccz", "7");
    putFile("ResolutionCustom.ccz", "  10  10");
    g_bLayoutDone = 0;
    CKesmarFormView view;
    LayoutTick(view);
    EXPECT_EQ(g_nLayout, 7);
    const FormLayout expected = Expected(LAYOUT_CUSTOM, true, QSize(10, 10));
    EXPECT_EQ(view.size(), expected.mainWindow.ToQRect().size());
    EXPECT_NE(view.size(), Expected(LAYOUT_SCREEN, true).mainWindow.ToQRect().size());
    EXPECT_EQ(g_bCompactLayout, 1);
    EXPECT_EQ(view.Control(IDC_ALARM_LEVEL)->geometry().topLeft(), QPoint(2000, 2000));
}

// The test screen is small (the offscreen platform's), so the sizes here stay below it; the
// sizes of larger screens are covered by the geometry tests.
TEST_F(FormViewTest, SizeHandlerRecordsTheCustomSize)
{
    ASSERT_GE(Screen().width(), 790);
    CKesmarFormView view;
    LayoutTick(view);

    view.OnSize(0, 700, 450);  // handled as 700 x 350
    EXPECT_EQ(fileBytes("ResolutionCustom.ccz"), " 727 472");
    EXPECT_EQ(g_nLayout, 7);
    EXPECT_EQ(fileBytes("Resolution.ccz"), "7");
    EXPECT_EQ(view.size(), QSize(700, 555));

    view.OnSize(0, 760, 500);
    EXPECT_EQ(fileBytes("ResolutionCustom.ccz"), " 787 522");
    EXPECT_EQ(view.size(), QSize(760, 605));

    view.OnSize(0, Screen().width(), Screen().height());  // the whole screen: layout 0
    EXPECT_EQ(g_nLayout, 0);
    EXPECT_EQ(fileBytes("ResolutionCustom.ccz"), " 787 522");
}

TEST_F(FormViewTest, SizeHandlerIgnoresSizesWhileTrackingIsOff)
{
    CKesmarFormView view;
    LayoutTick(view);
    g_bTrackCustomSize = 0;
    view.OnSize(0, 700, 450);
    EXPECT_FALSE(fileExists("ResolutionCustom.ccz"));
    EXPECT_EQ(g_nLayout, 0);
}

TEST_F(FormViewTest, OwnResizesDoNotReenterTheTracking)
{
    CKesmarFormView view;
    view.show();
    QCoreApplication::processEvents();
    putFile("ResolutionCustom.ccz", " 600 450");
    g_bLayoutDone = 1;
    g_nLayout = LAYOUT_CUSTOM;
    view.LayoutControls();  // moves the window, which resizes the view
    QCoreApplication::processEvents();
    EXPECT_EQ(fileBytes("ResolutionCustom.ccz"), " 600 450");
    EXPECT_EQ(g_nLayout, LAYOUT_CUSTOM);

    // The user's resize is recorded once; the layout's answer to it is not recorded again.
    view.resize(700, 500);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(fileBytes("ResolutionCustom.ccz"), " 727 522");
    EXPECT_EQ(g_nLayout, LAYOUT_CUSTOM);
}

TEST_F(FormViewTest, LayoutDoesNothingWhileAFactoryPanelIsShown)
{
    CKesmarFormView view;
    for (int button : {IDC_FATIGUE_PANEL, IDC_CAL_PANEL}) {
        auto* panel = qobject_cast<QPushButton*>(view.Control(button));
        const QString closed = panel->text();
        panel->setText(button == IDC_FATIGUE_PANEL ? "退出测试" : "退出校准");
        view.LayoutControls();
        EXPECT_FALSE(fileExists("Resolution.ccz"));
        EXPECT_EQ(view.m_graph.geometry(), QRect());
        panel->setText(closed);
    }
}

TEST_F(FormViewTest, LayoutTimerCountsTheConnectHoldDown)
{
    CKesmarFormView view;
    view.m_connectHold = 20;
    for (int tick = 1; tick <= 19; ++tick)
        LayoutTick(view);
    EXPECT_EQ(view.m_connectHold, 1);
    LayoutTick(view);  // the tick that closes a port still open
    EXPECT_EQ(view.m_connectHold, 0);
    LayoutTick(view);
    EXPECT_EQ(view.m_connectHold, 0);
    EXPECT_FALSE(view.m_MSComm.GetPortOpen());
}

TEST_F(FormViewTest, LayoutTimerRemovesTheMenuInOperatorMode)
{
    QMainWindow frame;
    auto* view = new CKesmarFormView;
    frame.setCentralWidget(view);
    frame.menuBar()->addMenu(QStringLiteral("数据(&D)"));
    LayoutTick(*view);
    EXPECT_FALSE(frame.menuWidget()->isHidden());
    g_bOperatorMode = 1;
    LayoutTick(*view);
    EXPECT_EQ(g_bOperatorMode, 0);
    EXPECT_TRUE(frame.menuWidget()->isHidden());
}

}  // namespace

// The small layouts lay the compensation status over the status line's first slot: every slot
// of the line, the band's first, is still the control seen there, and its text fits the slot.
TEST_F(FormViewTest, EveryStatusSlotShowsItsTextInTheSmallLayouts)
{
    struct Case {
        const char* why;
        char code;
        const char* custom;
    } const cases[] = {
        {"640 x 480", '7', " 640 480"},
        {"1024 x 600", '8', nullptr},
    };
    const int slotIds[] = {IDC_BAND, IDC_MODE, IDC_IM_ORDER, IDC_REFL_TRANS, IDC_REPEAT};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        putFile("Resolution.ccz", QByteArray(1, c.code));
        if (c.custom)
            putFile("ResolutionCustom.ccz", c.custom);
        g_bLayoutDone = 0;
        CKesmarFormView view;
        LayoutTick(view);
        view.m_compStatus = QStringLiteral("F1功率补偿：1.0 dB");
        view.m_Band_sel = QStringLiteral("没有选择频带");
        view.UpdateData(false);
        ASSERT_EQ(g_bCompactLayout, 1);
        for (int id : slotIds) {
            QWidget* slot = view.Control(id);
            const QRect rect = slot->geometry();
            EXPECT_EQ(view.childAt(rect.center()), slot) << id;
            const auto* edit = qobject_cast<QLineEdit*>(slot);
            ASSERT_NE(edit, nullptr) << id;
            EXPECT_FALSE(edit->text().isEmpty()) << id;
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), rect.width()) << id;
        }
    }
}
