// The curve display control: its construction, its two timers and its paint.
#include "tests/results/CurveDrawingFixture.h"

#include "results/DataShow.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets the event carry on to the widget, so the widget still paints itself
    // while being counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace

// Runs timers by hand: ticks come from Fire or a direct OnTimer call, so no test waits for real
// time to pass.
class DataShowTest : public CurveDrawingFixture {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the deterministic switch is on only
        // while the base fixture is in place.
        CurveDrawingFixture::SetUp();
        TimerHub::SetDeterministic(true);
    }
    void TearDown() override
    {
        // The switch is static and outlives the test; left on, it would carry over into later
        // tests of the same program.
        TimerHub::SetDeterministic(false);
        CurveDrawingFixture::TearDown();
    }
    std::unique_ptr<DataShow> Make()
    {
        // The control has no parent, so the returned pointer is its sole owner. It keeps the
        // address of the fixture's m_host, which outlives it because the pointer is a local of the
        // test body.
        auto curve = std::make_unique<DataShow>();
        curve->SetHost(&m_host);
        // The pixel checks and the expected client rectangle rely on this size.
        curve->resize(800, 500);
        return curve;
    }
};

TEST_F(DataShowTest, InitialTexts)
{
    auto curve = Make();
    CurveRenderer& r = curve->Renderer();
    EXPECT_EQ(r.Title(), QString::fromUtf8("- - - Veltrand无源互调分析系统 - - -"));
    EXPECT_EQ(r.XLabel(), QString::fromUtf8("时间：秒"));
    EXPECT_EQ(r.Unit(), "dBm    ");
    EXPECT_EQ(r.StampText(), "  F A I L");
    EXPECT_FALSE(r.StampShown());
    EXPECT_EQ(r.StampColour(), QColor(255, 0, 0));

    // These globals are set before the second control is made; the first one is not examined again
    // after the change.
    g_bCompactLayout = 1;
    g_DbcMode = 1;
    fimSize = 3.0f;
    auto compact = Make();
    EXPECT_EQ(compact->Renderer().StampText(), " FAIL");
    EXPECT_EQ(compact->Renderer().Unit(), "dBc    ");
    EXPECT_EQ(compact->Renderer().XLabel(), QString::fromUtf8("频率：MHz"));
    EXPECT_EQ(DataShow::kControlId, 1008);
}

TEST_F(DataShowTest, RefreshTimerLoadsOnlyWhenANewValueWasStored)
{
    auto curve = Make();
    curve->StartRefreshTimer();
    EXPECT_EQ(curve->Timers().Period(DataShow::kRefreshTimer), 100);
    StoreData[0] = -50.0f;  // above the -90 dBm limit
    curve->Timers().Fire(DataShow::kRefreshTimer);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);  // not loaded: no new value flagged
    EXPECT_EQ(curve->Store().Value(CurveStore::DataUp, 0, 0), 0.0f);
    // The same tick now loads: it takes the flag back to 0, copies -50 into the store, and the
    // verdict becomes a fail because -50 lies above -90.
    g_bNewData = 1;
    curve->Timers().Fire(DataShow::kRefreshTimer);
    EXPECT_EQ(g_bNewData, 0);
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL);
    EXPECT_EQ(curve->Store().Value(CurveStore::DataUp, 0, 0), -50.0f);
    curve->StopRefreshTimer();
    EXPECT_FALSE(curve->Timers().IsRunning(DataShow::kRefreshTimer));
}

TEST_F(DataShowTest, RefreshTimerRepaintsOnEveryTick)
{
    auto curve = Make();
    PaintCounter counter;
    curve->installEventFilter(&counter);
    curve->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(curve.get()));
    // Handles the paints caused by showing the window, so that they fall before the baseline
    // count.
    QApplication::processEvents();
    const int before = counter.paints;
    for (int tick = 0; tick < 3; ++tick) {
        curve->Timers().Fire(DataShow::kRefreshTimer);
        // Events are handled after each tick because Qt merges pending update requests; three
        // ticks in a row could otherwise end in a single paint.
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, before + 3);
}

TEST_F(DataShowTest, AClosedSettingsDialogCausesNineRepaints)
{
    auto curve = Make();
    PaintCounter counter;
    curve->installEventFilter(&counter);
    curve->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(curve.get()));
    QApplication::processEvents();
    curve->StartPowerTextTimer();
    EXPECT_EQ(curve->Timers().Period(DataShow::kPowerTextTimer), 10);
    // The flag doubles as a counter: it climbs from 1 to 10 in nine ticks, each with one repaint,
    // and the other six of the fifteen ticks change nothing.
    g_SettingsChanged = 1;
    const int before = counter.paints;
    for (int tick = 0; tick < 15; ++tick) {
        curve->Timers().Fire(DataShow::kPowerTextTimer);
        QApplication::processEvents();
    }
    EXPECT_EQ(g_SettingsChanged, 10);
    EXPECT_EQ(counter.paints, before + 9);
}

TEST_F(DataShowTest, PowerLineNeedsASelectedBand)
{
    auto curve = Make();
    // The readings are digit strings in tenths of a dBm: 00430 shows as 43.0 and 00415 as 41.5.
    strpow1 = QStringLiteral("00430");
    strpow2 = QStringLiteral("00415");
    curve->OnTimer(DataShow::kPowerTextTimer);
    EXPECT_TRUE(g_strPowerText.isEmpty());  // band 14: none selected
    m_host.band = 4;
    curve->OnTimer(DataShow::kPowerTextTimer);
    EXPECT_EQ(g_strPowerText, QString::fromUtf8("功率1: 43.0dBm  功率2: 41.5dBm"));
    g_nReportLang = 1;
    curve->OnTimer(DataShow::kPowerTextTimer);
    EXPECT_EQ(g_strPowerText, "Power 1: 43.0dBm  Power 2: 41.5dBm");
    // The text still holds the line from the previous tick, so an empty result proves that a tick
    // without a host clears it.
    curve->SetHost(nullptr);
    curve->OnTimer(DataShow::kPowerTextTimer);
    EXPECT_TRUE(g_strPowerText.isEmpty());
}

TEST_F(DataShowTest, PaintDrawsTheWholeControl)
{
    auto curve = Make();
    g_nResultStatus = RESULT_PASS;
    const QImage image = curve->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A screen scale other than 1 would give a larger image, and the coordinates below would then
    // sample the wrong pixels.
    ASSERT_EQ(image.size(), QSize(800, 500));
    EXPECT_EQ(At(image, kLeft, 200), kYellow);
    EXPECT_EQ(At(image, kLeft + 1, RowOf(-90.0f)), kRed);
    EXPECT_EQ(At(image, 3 * kRight / 4, kTop + 5), kGreen);
    EXPECT_EQ(curve->Renderer().ClientRect(), (GdiRect{0, 0, 800, 500}));
}

TEST_F(DataShowTest, ToggleStampInvertsTheFlagUntilTheNextDrawing)
{
    auto curve = Make();
    curve->OnToggleStamp();
    EXPECT_TRUE(curve->Renderer().StampShown());
    curve->OnToggleStamp();
    EXPECT_FALSE(curve->Renderer().StampShown());
    // An odd number of toggles leaves the flag set, so the clearing by the next drawing can be
    // seen.
    curve->OnToggleStamp();
    curve->grab();  // status 0: the drawing clears it again
    EXPECT_FALSE(curve->Renderer().StampShown());
}

TEST_F(DataShowTest, TheMouseGoesToTheViewBehindTheControl)
{
    QWidget view;
    view.resize(900, 600);
    // The view is the parent and deletes the control, hence the plain pointer.
    auto* curve = new DataShow(&view);
    // The control covers rows 3 to 502, so the point (100, 100) lies inside it; a null child there
    // means the mouse passes through, not that the point missed.
    curve->setGeometry(0, 3, 800, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.childAt(100, 100), nullptr);  // the view itself takes the press
}

TEST_F(DataShowTest, BandSetUpLoadsThroughTheControl)
{
    auto curve = Make();
    MakeSweepAxis(100);
    FillUp(0, 99, -95.0f);
    // A level of -95 fails against -100 but would pass a limit of -90, so the verdict depends on
    // the limit set here.
    g_AlarmLimit = -100.0f;
    curve->LoadSweepIntoCurves();
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL);
    EXPECT_EQ(curve->Store().Value(CurveStore::StoreUp, 0, 99), -95.0f);
    curve->Store().ClearRows(0, DataShow::kRunStartClearedRows - 1);
    EXPECT_EQ(curve->Store().Value(CurveStore::StoreUp, 0, 99), 0.0f);
}

// Marks at the ends of the axes: the last reading of a fixed run lies one tick past the time
// axis, and a marker may sit on the first or last point. Every arrow, triangle, read-out and
// label stays inside the frame: right of the frame and left of it the control looks as it
// does with no run at all.
TEST_F(DataShowTest, MarksAtTheEndsOfTheAxesStayInsideTheFrame)
{
    // The loaders are plain function pointers, so their lambdas capture nothing and work through
    // globals alone.
    struct Case {
        const char* why;
        void (*load)();
    } const cases[] = {
        {"the maximum on a fixed run's last reading",
         [] {
             // At 0.1 s a reading, index 20 falls on 2.0 s, the end of the axis, and index 21 on
             // 2.1 s, just past it.
             g_nTwoToneTimeMs = 2000;
             for (int i = 0; i <= 21; ++i)
                 StoreData[i] = -110.0f;
             StoreData[21] = -100.0f;
         }},
        {"fixed markers at the start and the end of the time axis",
         [] {
             g_nTwoToneTimeMs = 2000;
             for (int i = 0; i <= 21; ++i)
                 StoreData[i] = -110.0f - 0.1f * static_cast<float>(i);
             // The maximum sits mid-axis at 1.0 s, which keeps its marks away from the two edges
             // where the markers are tested.
             StoreData[10] = -90.0f;
             g_nMarkerDownSel1[0] = g_nMarkerDownSel2[0] = 1;
             g_fMarkerValue1 = 0.0f;
             g_fMarkerValue2 = 2.0f;
         }},
        {"sweep maxima and markers on the first and last frequency",
         [] {
             MakeSweepAxis(100);
             FillUp(0, 99, -110.0f);
             FillDown(0, 99, -115.0f);
             // The single peaks must follow the fills, which would overwrite them. The up maximum
             // is at the last frequency and the down maximum at the first, where the two markers
             // also sit.
             StoreData[99] = -100.0f;
             g_fStoreDataDown[0] = -105.0f;
             g_nMarkerUpSel1[0] = g_nMarkerDownSel2[0] = 1;
             g_fMarkerValue1 = 1899.0f;
             g_fMarkerValue2 = 1800.0f;
         }},
    };
    auto grab = [](DataShow& curve) {
        return curve.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Pixels beside the frame, in the frame's rows, that differ from the drawing without a run
    // (the 2-pixel up curve may cover the column next to the frame line).
    auto changedBeside = [](const QImage& image, const QImage& empty) {
        int n = 0;
        // Rows below kBottom are left out of the comparison.
        for (int y = 0; y <= kBottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (x < kLeft - 1 || x > kRight + 1) && image.pixel(x, y) != empty.pixel(x, y);
        return n;
    };
    const QImage empty = grab(*Make());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Clears the previous case's globals; the marker selections of the second case would
        // otherwise still be set in the third.
        ResetRecords();
        c.load();
        auto curve = Make();
        curve->LoadSweepIntoCurves();
        const QImage image = grab(*curve);
        // Guards the comparison below, which a control that drew no marks at all would also pass.
        // It samples one column four pixels inside each edge.
        EXPECT_GT(CountInColumn(image, kRight - 4, kTop, kBottom, kYellow) +
                      CountInColumn(image, kLeft + 4, kTop, kBottom, kYellow) +
                      CountInColumn(image, kRight - 4, kTop, kBottom, kFail) +
                      CountInColumn(image, kLeft + 4, kTop, kBottom, kFail),
                  0);  // the marks are drawn, at the edges
        EXPECT_EQ(changedBeside(image, empty), 0);
    }
}
