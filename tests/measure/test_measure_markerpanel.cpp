// The marker panel on a real view: the refresh of timer 8 for every box pattern, the group
// worst points, the marker buttons, and the alarm-line edit with the verdict judged again.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <utility>

#include "common/AlarmLimitFile.h"
#include "common/Compensation.h"
#include "common/InstrumentLinkState.h"
#include "measure/FormPictures.h"
#include "tests/measure/PanelFixture.h"
#include "tests/support/WaitFor.h"

namespace {

// Group index that holds the stored peaks. It equals the sweep count StoreGroupThree sets, so the
// panel counts it as reached, while group 6 is beyond it.
constexpr int kGroup = 3;
// Axis entries 0 to 19 in 1 MHz steps from 1800 MHz. The down curve is stored from the upper end,
// so its point i belongs to entry 19 - i: point 2 is entry 17, or 1817 MHz.
constexpr int kAxisPoints = 20;

// The panel's state is split between members of the view (box settings and shown texts) and
// globals (on/off mode, group, curve selection, drag and clear flags). The members' texts are
// indexed from zero while the globals carry the marker's number, so m_markerFreq[0] goes with
// g_nMarkerMode1 and m_markerFreq[2] with marker 3.
class MarkerPanelTest : public PanelTest {
protected:
    // Group 3 of a run that has reached sweep 3: the up curve peaks at up point 5 (1805 MHz),
    // the down curve at down point 2, whose frequency is axis entry 17 (1817 MHz).
    void StoreGroupThree(CKesmarFormView& view, float upPeak = -95.2f, float downPeak = -93.0f)
    {
        // The axis also makes the panel treat the data as a sweep in MHz; with fimSize at 0 it
        // works in seconds.
        MakeSweepAxis(kAxisPoints);
        view.m_modeText = QStringLiteral("扫频模式");
        finish_swp_tms = 3;
        float* up = StoredRow(view, CurveStore::StoreUp, kGroup);
        float* down = StoredRow(view, CurveStore::StoreDown, kGroup);
        for (int i = 0; i < kAxisPoints; ++i)
            up[i] = down[i] = -100.0f;
        // With every other point at -100, each curve has exactly one highest point, so an expected
        // frequency names one curve and one index.
        up[5] = upPeak;
        down[2] = downPeak;
        g_nMarkerMode1 = 1;
        g_nMarkerGroup1 = kGroup;
    }
    static void Boxes(CKesmarFormView& view, int w, int u, int d)
    {
        // Assigned directly and not clicked, so the box handler does not run: the clear flag, the
        // texts and the refresh count stay as the test set them.
        view.m_marker1Worst = w;
        view.m_marker1Up = u;
        view.m_marker1Down = d;
    }
    // One refresh recomputes the worst points, the next one shows them.
    static void Refresh(CKesmarFormView& view)
    {
        // Each refresh takes one off this count, and the worst points are searched when it stands
        // at 10. A test that changes the curves must put it back to 10 before it can expect a new
        // worst point.
        g_nMarkerRefresh = 10;
        view.RefreshMarkers();
        view.RefreshMarkers();
    }
};

// One pattern of the worst, up and down boxes with what the panel must show for it. Empty texts
// mean that nothing is shown; upSel and downSel are the selection flags of group kGroup alone.
struct WorstCase {
    int w, u, d;
    const char* freq;
    const char* level;
    int curve;
    int upSel, downSel;
};

TEST_F(MarkerPanelTest, WorstPointBoxPatternsInSweepMode)
{
    // With both curves ticked, -93.0 on the down curve beats -95.2 on the up curve, so 1817.0 is
    // shown. The rows that show nothing also expect MARKER_CURVE_DOWN, so the curve value by
    // itself does not tell that a down point was chosen; the empty texts and the zero flags do.
    const WorstCase cases[] = {
        {1, 1, 1, "1817.0", "-93.0", MARKER_CURVE_DOWN, 0, 1},  // the higher of both
        {1, 1, 0, "1805.0", "-95.2", MARKER_CURVE_UP, 1, 0},
        {1, 0, 1, "1817.0", "-93.0", MARKER_CURVE_DOWN, 0, 1},
        {1, 0, 0, "", "", MARKER_CURVE_DOWN, 0, 0},            // worst box alone: nothing
        {0, 0, 0, "", "", MARKER_CURVE_DOWN, 0, 0},
    };
    for (const WorstCase& c : cases) {
        CKesmarFormView view;
        // The marker globals outlive the view, so a new view alone would still start with the
        // selection flags of the case before.
        ResetPanelState();
        ResetCurveMarkers();
        StoreGroupThree(view);
        // Texts that no case expects, so a pattern that shows nothing has to empty them and the
        // others have to replace them.
        view.m_markerFreq[0] = QStringLiteral("1.0");
        view.m_markerLevel[0] = QStringLiteral("-1.0");
        g_bMarkerClear1 = 1;
        Boxes(view, c.w, c.u, c.d);
        Refresh(view);
        const QString name = QStringLiteral("%1%2%3").arg(c.w).arg(c.u).arg(c.d);
        EXPECT_EQ(view.m_markerFreq[0], QString::fromLatin1(c.freq)) << name.toStdString();
        EXPECT_EQ(view.m_markerLevel[0], QString::fromLatin1(c.level)) << name.toStdString();
        EXPECT_EQ(g_nMarkerCurve1, c.curve) << name.toStdString();
        EXPECT_EQ(g_nMarkerUpSel1[kGroup], c.upSel) << name.toStdString();
        EXPECT_EQ(g_nMarkerDownSel1[kGroup], c.downSel) << name.toStdString();
        // A pattern that finds a worst point also hands its frequency to the curve as a number and
        // uses up the clear flag raised above. For the other patterns neither is checked.
        if (c.w && (c.u || c.d)) {
            EXPECT_FLOAT_EQ(g_fMarkerValue1, QString::fromLatin1(c.freq).toFloat());
            EXPECT_EQ(g_bMarkerClear1, 0);
        }
        // The panel was shown in the controls.
        EXPECT_EQ(EditText(view, IDC_MARKER1_FREQ), QString::fromLatin1(c.freq));
    }
}

TEST_F(MarkerPanelTest, EqualOrHigherUpMaximumTakesTheUpCurveAndDbcShowsRelative)
{
    CKesmarFormView view;
    // On a tie the up curve wins. The frequency proves it: its peak is at 1805.0, while the equal
    // down peak would show 1817.0.
    StoreGroupThree(view, -90.0f, -90.0f);
    g_DbcMode = 1;
    // In dBc the level is shown relative to the reference: -90.0 - 43.0 = -133.0. The stored curve
    // stays in dBm.
    g_DbcReference = 43.0f;
    Boxes(view, 1, 1, 1);
    Refresh(view);
    EXPECT_EQ(g_nMarkerCurve1, MARKER_CURVE_UP);
    EXPECT_EQ(view.m_markerFreq[0], QStringLiteral("1805.0"));
    EXPECT_EQ(view.m_markerLevel[0], QStringLiteral("-133.0"));
}

TEST_F(MarkerPanelTest, GroupWorstPointsOfTheStoredCurves)
{
    CKesmarFormView view;
    StoreGroupThree(view);
    float* up = StoredRow(view, CurveStore::StoreUp, kGroup);
    // Point 7 is 0.02 dB above point 5, yet the worst point stays at 5: so small a difference does
    // not move it to a later point. Point 19 further down is 0.06 dB above and does move it.
    up[5] = -120.0f;
    up[6] = -120.04f;
    up[7] = -119.98f;
    for (int i : {0, 1, 2, 3, 4, 8, 9})
        up[i] = -130.0f;
    // A stored 0.0 means no point here. Taken as a level it would be far above -120 and would win
    // the search.
    for (int i = 10; i < kAxisPoints; ++i)
        up[i] = 0.0f;
    // Worst points an earlier run left for groups this run has no point in.
    g_fGroupUpMax[1] = -50.0f;
    // Group 1 is within the sweeps reached but holds no point, and group 8 is beyond them. Both
    // must end at -1, the position that stands for no worst point, or a marker could show a place
    // from an earlier run.
    g_nGroupUpMaxPos[1] = 7;
    g_nGroupDownMaxPos[8] = 9;
    g_nMarkerRefresh = 10;
    view.RefreshMarkers();
    EXPECT_EQ(g_nGroupUpMaxPos[kGroup], 5);
    EXPECT_FLOAT_EQ(g_fGroupUpMax[kGroup], -120.0f);
    EXPECT_EQ(g_nGroupDownMaxPos[kGroup], 2);
    EXPECT_EQ(g_nGroupUpMaxPos[1], -1);
    EXPECT_EQ(g_nGroupDownMaxPos[8], -1);
    EXPECT_EQ(g_nMarkerRefresh, 9);
    up[19] = -119.94f;  // 0.06 dB above: the worst point moves
    // The count stood at 9 after the first refresh. Back at 10, the next refresh searches again
    // and sees the new value at point 19.
    g_nMarkerRefresh = 10;
    view.RefreshMarkers();
    EXPECT_EQ(g_nGroupUpMaxPos[kGroup], 19);
}

TEST_F(MarkerPanelTest, AGroupThisRunHasNotReachedShowsEmpty)
{
    CKesmarFormView view;
    StoreGroupThree(view);
    // Group 6 still holds an earlier run's sweep; this run is at sweep 3.
    float* stale = StoredRow(view, CurveStore::StoreUp, 6);
    stale[4] = -70.0f;
    g_nMarkerGroup1 = 6;
    // Were group 6 accepted, worst and up would give axis entry 4, which is 1804.0 at -70.0. The
    // texts set below are those same values, so the test fails both when the old data is read and
    // when the old text is merely left standing.
    Boxes(view, 1, 1, 0);
    view.m_markerFreq[0] = QStringLiteral("1804.0");
    view.m_markerLevel[0] = QStringLiteral("-70.0");
    Refresh(view);
    EXPECT_TRUE(view.m_markerFreq[0].isEmpty());
    EXPECT_TRUE(view.m_markerLevel[0].isEmpty());
    g_nMarkerGroup1 = 2;  // reached, but without a point
    view.m_markerFreq[0] = QStringLiteral("1804.0");
    Refresh(view);
    EXPECT_TRUE(view.m_markerFreq[0].isEmpty());
}

// One pattern of the up and down boxes with the worst box off, where the marker sits at a typed
// frequency. upText and downText are the levels the curves give there; an empty one means that the
// curve has no level at that frequency.
struct FrequencyCase {
    const char* name;
    int u, d;
    const char* upText;
    const char* downText;
    const char* level;
    int curve;
    int upSel, downSel;
};

TEST_F(MarkerPanelTest, MarkersAtAFrequency)
{
    // When both curves have a level, the higher one is taken, the up curve on a tie, and the other
    // curve's selection flag is dropped. When one level is missing there is nothing to compare:
    // the level that exists is shown and both flags stay at 1.
    const FrequencyCase cases[] = {
        {"up", 1, 0, "-97.5", "-96.0", "-97.5", MARKER_CURVE_UP, 1, 0},
        {"down", 0, 1, "-97.5", "-96.0", "-96.0", MARKER_CURVE_DOWN, 0, 1},
        {"both, down higher", 1, 1, "-97.5", "-96.0", "-96.0", MARKER_CURVE_DOWN, 0, 1},
        {"both, up higher", 1, 1, "-95.0", "-96.0", "-95.0", MARKER_CURVE_UP, 1, 0},
        {"both, equal", 1, 1, "-96.0", "-96.0", "-96.0", MARKER_CURVE_UP, 1, 0},
        {"both, no down level", 1, 1, "-97.5", "", "-97.5", MARKER_CURVE_UP, 1, 1},
        {"both, no up level", 1, 1, "", "-96.0", "-96.0", MARKER_CURVE_DOWN, 1, 1},
    };
    for (const FrequencyCase& c : cases) {
        CKesmarFormView view;
        ResetPanelState();
        ResetCurveMarkers();
        StoreGroupThree(view);
        Boxes(view, 0, c.u, c.d);
        view.m_markerFreq[0] = QStringLiteral("1810.0");
        // Despite their names, g_strMarkerValue1 carries the up curve's level and g_strMarkerName1
        // the down curve's. The test fills them by hand in place of a drawing of the curves.
        g_strMarkerValue1 = QString::fromLatin1(c.upText);
        g_strMarkerName1 = QString::fromLatin1(c.downText);
        g_nMarkerRefresh = 1;
        view.RefreshMarkers();
        EXPECT_EQ(view.m_markerLevel[0], QString::fromLatin1(c.level)) << c.name;
        EXPECT_EQ(g_nMarkerCurve1, c.curve) << c.name;
        EXPECT_EQ(g_nMarkerUpSel1[kGroup], c.upSel) << c.name;
        EXPECT_EQ(g_nMarkerDownSel1[kGroup], c.downSel) << c.name;
        EXPECT_FLOAT_EQ(g_fMarkerValue1, 1810.0f) << c.name;
        EXPECT_EQ(EditText(view, IDC_MARKER1_LEVEL), QString::fromLatin1(c.level)) << c.name;
    }
}

TEST_F(MarkerPanelTest, AClearedMarkerEmptiesTheCurveTextOnceAndADraggedOneFollowsTheCurve)
{
    CKesmarFormView view;
    StoreGroupThree(view);
    Boxes(view, 0, 1, 0);
    view.m_markerFreq[0] = QStringLiteral("1810.0");
    g_strMarkerValue1 = QStringLiteral("-97.5");
    // The flag says that the level text belongs to the marker's former place. The refresh
    // therefore throws -97.5 away instead of showing it, and lowers the flag so that the next text
    // is accepted.
    g_bMarkerClear1 = 1;
    view.RefreshMarkers();
    EXPECT_TRUE(view.m_markerLevel[0].isEmpty());
    EXPECT_TRUE(g_strMarkerValue1.isEmpty());
    EXPECT_EQ(g_bMarkerClear1, 0);
    g_strMarkerValue1 = QStringLiteral("-97.0");  // the next drawing found the level
    view.RefreshMarkers();
    EXPECT_EQ(view.m_markerLevel[0], QStringLiteral("-97.0"));
    // During a drag the place flows the other way: the number set by the curve control is written
    // into the text, so 1812.3 replaces 1810.0. Otherwise the text would set the number and pull
    // the marker back.
    g_bMarkerDrag1 = 1;
    g_fMarkerValue1 = 1812.3f;  // the curve control moved it
    view.RefreshMarkers();
    EXPECT_EQ(view.m_markerFreq[0], QStringLiteral("1812.3"));
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 1812.3f);
}

TEST_F(MarkerPanelTest, AMarkerThatIsOffLeavesEveryCurve)
{
    CKesmarFormView view;
    MakeSweepAxis(kAxisPoints);
    g_nMarkerMode2 = 0;
    // Flags in several groups and on both curves, since switching a marker off must clear its
    // selection in every group and not just in the one it pointed at.
    g_nMarkerUpSel2[0] = g_nMarkerUpSel2[7] = g_nMarkerDownSel2[9] = 1;
    view.m_markerFreq[1] = QStringLiteral("1805.0");
    view.m_markerLevel[1] = QStringLiteral("-90.0");
    g_strMarkerValue2 = g_strMarkerName2 = QStringLiteral("-90.0");
    view.RefreshMarkers();
    for (int g = 0; g < kMarkerGroups; ++g)
        EXPECT_EQ(g_nMarkerUpSel2[g] + g_nMarkerDownSel2[g], 0) << g;
    EXPECT_TRUE(view.m_markerFreq[1].isEmpty());
    EXPECT_TRUE(view.m_markerLevel[1].isEmpty());
    EXPECT_TRUE(g_strMarkerValue2.isEmpty());
    EXPECT_TRUE(g_strMarkerName2.isEmpty());
}

TEST_F(MarkerPanelTest, SweepDataEnablesTheBoxesFixedDataDisablesThem)
{
    CKesmarFormView view;
    // A zero fimSize is how the panel knows fixed data. Places are then times, so the unit label
    // reads seconds and the up and down boxes have no use.
    fimSize = 0.0f;
    view.RefreshMarkers();
    EXPECT_FALSE(view.Control(IDC_MARKER2_UP)->isEnabled());
    EXPECT_EQ(Label(view, IDC_MARKER3_MHZ), QStringLiteral("秒"));
    MakeSweepAxis(kAxisPoints);
    view.RefreshMarkers();
    EXPECT_TRUE(view.Control(IDC_MARKER2_UP)->isEnabled());
    EXPECT_EQ(Label(view, IDC_MARKER3_MHZ), QStringLiteral("MHz"));
}

// A worst point of a fixed run: its position in ticks, the tick and the analyzer's reply time in
// milliseconds, and the time in seconds the panel must show.
struct FixedWorstCase {
    int pos;
    int tick;
    int realReceive;
    const char* time;
};

TEST_F(MarkerPanelTest, FixedModeWorstPointInTime)
{
    // The time is position times tick: 50 x 200 ms = 10.0 s and 55 x 100 ms = 5.5 s. In the last
    // case the tick of 7 ms is shorter than the reply time, so 150 ms counts instead: 10 x 150 ms
    // = 1.5 s.
    const FixedWorstCase cases[] = {
        {50, 200, 0, "10.0"},
        {55, 100, 0, "5.5"},    // seconds as a fraction, not cut to whole seconds
        {10, 7, 150, "1.5"},    // the tick by its rule: at least the reply time
    };
    for (const FixedWorstCase& c : cases) {
        CKesmarFormView view;
        fimSize = 0.0f;
        g_nMarkerMode1 = 1;
        // Left over from a typed place, which marks entry 0 in fixed mode. Showing the worst point
        // must take it back to 0.
        g_nMarkerDownSel1[0] = 1;
        // The worst box alone is the pattern that shows the worst point in fixed mode, though in
        // sweep mode the same pattern shows nothing.
        Boxes(view, 1, 0, 0);
        g_fUpMax = -85.2f;
        g_nUpMaxPos = c.pos;
        tone2SetTimes = c.tick;
        RealReceiveTime = c.realReceive;
        g_nMarkerRefresh = 1;
        view.RefreshMarkers();
        EXPECT_EQ(view.m_markerFreq[0], QString::fromLatin1(c.time)) << c.pos;
        EXPECT_EQ(view.m_markerLevel[0], QStringLiteral("-85.2"));
        EXPECT_EQ(g_nMarkerCurve1, MARKER_CURVE_TIME);
        EXPECT_EQ(g_nMarkerDownSel1[0], 0);
        EXPECT_EQ(tone2SetTimes, c.tick);  // the run's tick is left as it was
    }
}

TEST_F(MarkerPanelTest, FixedModeWithoutAWorstPointShowsEmpty)
{
    CKesmarFormView view;
    fimSize = 0.0f;
    g_nMarkerMode1 = 1;
    Boxes(view, 1, 0, 0);
    view.m_markerFreq[0] = QStringLiteral("3.0");
    g_fUpMax = 0.0f;  // the run start's value: nothing measured yet
    view.RefreshMarkers();
    EXPECT_TRUE(view.m_markerFreq[0].isEmpty());
    EXPECT_TRUE(view.m_markerLevel[0].isEmpty());
}

TEST_F(MarkerPanelTest, FixedModeTypedAndDraggedTimes)
{
    CKesmarFormView view;
    fimSize = 0.0f;
    g_nMarkerMode1 = 1;
    // With no box ticked, a fixed-mode marker stands at the typed time. The place is kept to a
    // tenth of a second, so 12.34 becomes 12.3.
    Boxes(view, 0, 0, 0);
    view.m_markerFreq[0] = QStringLiteral("12.34");
    g_strMarkerValue1 = QStringLiteral("-88.0");
    view.RefreshMarkers();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 12.3f);
    EXPECT_EQ(g_nMarkerDownSel1[0], 1);
    EXPECT_EQ(view.m_markerLevel[0], QStringLiteral("-88.0"));
    // An emptied field gives -1, the value for a marker that is not drawn. Zero could not serve,
    // because 0 s is a real place.
    view.m_markerFreq[0].clear();
    view.RefreshMarkers();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, -1.0f);
    view.m_markerFreq[0] = QStringLiteral("1.0");
    g_bMarkerDrag1 = 1;
    g_fMarkerValue1 = 3.2f;
    view.RefreshMarkers();
    EXPECT_EQ(view.m_markerFreq[0], QStringLiteral("3.2"));
    Boxes(view, 1, 1, 0);  // another pattern in fixed mode
    view.RefreshMarkers();
    EXPECT_TRUE(view.m_markerFreq[0].isEmpty());
    EXPECT_TRUE(view.m_markerLevel[0].isEmpty());
    EXPECT_FLOAT_EQ(g_fMarkerValue1, -1.0f);  // a marker whose panel shows nothing is not drawn
}

// A place typed as no number is no place: the marker is not drawn at 0 s or 0 MHz.
TEST_F(MarkerPanelTest, APlaceThatIsNoNumberPlacesNoMarker)
{
    CKesmarFormView view;
    fimSize = 0.0f;
    g_nMarkerMode1 = 1;
    Boxes(view, 0, 0, 0);
    // None of these begins with a number, so each must give -1 and not the 0 that a failed
    // conversion would return.
    for (const char* text : {"abc", " x1", "-"}) {
        view.m_markerFreq[0] = QString::fromLatin1(text);
        view.RefreshMarkers();
        EXPECT_FLOAT_EQ(g_fMarkerValue1, -1.0f) << text;
    }
    // A leading blank and trailing letters are accepted as long as a number comes first: " .5s" is
    // 0.5 s. A typed 0 is a real place and stays apart from -1.
    for (const auto& [text, value] : {std::pair{"2.5", 2.5f}, std::pair{" .5s", 0.5f}, std::pair{"0", 0.0f}}) {
        view.m_markerFreq[0] = QString::fromLatin1(text);
        view.RefreshMarkers();
        EXPECT_FLOAT_EQ(g_fMarkerValue1, value) << text;
    }

    CKesmarFormView sweep;
    // The first half left fimSize at 0 and a marker value of 0. They have to be reset before the
    // same entries are tried on sweep data.
    ResetPanelState();
    StoreGroupThree(sweep);
    Boxes(sweep, 0, 1, 0);
    sweep.m_markerFreq[0] = QStringLiteral("abc");
    g_nMarkerRefresh = 1;
    sweep.RefreshMarkers();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, -1.0f);
    sweep.m_markerFreq[0] = QStringLiteral("1810.0");
    sweep.RefreshMarkers();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 1810.0f);
}

TEST_F(MarkerPanelTest, RefreshCountDuringAndAfterARun)
{
    CKesmarFormView view;
    SetRunning(view, true);
    view.RefreshMarkers();
    // A refresh during a run raises the count instead of using it up, so 29 more refreshes follow
    // once the run has ended. The loop below counts them down to 0, where the count stays.
    EXPECT_EQ(g_nMarkerRefresh, 29);
    SetRunning(view, false);
    view.m_markerFreq[2] = QStringLiteral("shown");
    for (int tick = 29; tick > 0; --tick)
        view.RefreshMarkers();
    EXPECT_EQ(g_nMarkerRefresh, 0);
    view.RefreshMarkers();
    EXPECT_EQ(g_nMarkerRefresh, 0);
    // Every counted refresh pushed the panel; marker 3 is off, so it shows empty.
    EXPECT_TRUE(EditText(view, IDC_MARKER3_FREQ).isEmpty());
}

TEST_F(MarkerPanelTest, LayoutTimerRefreshesThePanel)
{
    CKesmarFormView view;
    g_nMarkerRefresh = 5;
    // The count going from 5 to 4 shows that the timer ran exactly one counted refresh.
    view.Timers().Fire(TimerId::LayoutTimer);
    EXPECT_EQ(g_nMarkerRefresh, 4);
}

// ---- marker buttons ----

TEST_F(MarkerPanelTest, OnOffButtonSwitchesTheMarkerAndItsPicture)
{
    CKesmarFormView view;
    auto* button = dynamic_cast<PictureButton*>(view.Control(IDC_MARKER1_ONOFF));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Picture(), 210);
    view.m_markerLevel[0] = QStringLiteral("-90.0");
    g_strMarkerValue1 = g_strMarkerName1 = QStringLiteral("-90.0");
    // A click goes through the button's own connection, while the second switch below calls the
    // handler directly. Both must give the same result.
    button->click();
    EXPECT_EQ(g_nMarkerMode1, 1);
    EXPECT_EQ(button->Picture(), 209);
    EXPECT_EQ(g_bMarkerClear1, 1);
    EXPECT_TRUE(view.m_markerLevel[0].isEmpty());
    EXPECT_TRUE(g_strMarkerValue1.isEmpty());
    EXPECT_TRUE(g_strMarkerName1.isEmpty());
    EXPECT_EQ(g_nMarkerRefresh, 10);
    // Set to 0 so that the 10 expected after switching off can come only from that second switch.
    g_nMarkerRefresh = 0;
    view.OnMarker1OnOff();
    EXPECT_EQ(g_nMarkerMode1, 0);
    EXPECT_EQ(button->Picture(), 210);
    EXPECT_EQ(g_nMarkerRefresh, 10);
    EXPECT_FALSE(FormPicture(209).isNull());
    EXPECT_FALSE(FormPicture(210).isNull());
}

TEST_F(MarkerPanelTest, SourceBoxesAndTheFrequencyEditRestartTheMarker)
{
    CKesmarFormView view;
    view.m_markerLevel[1] = QStringLiteral("-90.0");
    g_strMarkerValue2 = g_strMarkerName2 = QStringLiteral("-90.0");
    view.UpdateData(false);  // as the start-up shows the members
    Button(view, IDC_MARKER2_DOWN)->click();
    EXPECT_EQ(view.m_marker2Down, 1);
    EXPECT_EQ(g_bMarkerClear2, 1);
    EXPECT_TRUE(view.m_markerLevel[1].isEmpty());
    EXPECT_TRUE(g_strMarkerValue2.isEmpty());
    EXPECT_TRUE(g_strMarkerName2.isEmpty());
    EXPECT_EQ(g_nMarkerRefresh, 10);
    // Lowered again so that the typed frequency has to raise the flag and the count by itself,
    // apart from the box click above.
    g_bMarkerClear2 = 0;
    g_nMarkerRefresh = 0;
    QTest::keyClicks(view.Control(IDC_MARKER2_FREQ), QStringLiteral("1805"));
    EXPECT_EQ(view.m_markerFreq[1], QStringLiteral("1805"));
    EXPECT_EQ(g_bMarkerClear2, 1);
    EXPECT_EQ(g_nMarkerRefresh, 10);
    g_nMarkerRefresh = 0;
    SetEditText(view, IDC_MARKER2_LEVEL, QStringLiteral("x"));
    EXPECT_EQ(g_nMarkerRefresh, 10);
}

// ---- alarm line ----

struct AlarmCase {
    const char* typed;
    const char* message;  // empty: accepted
    float limit;
    // The exact bytes of AlarmUp.ccz after an accepted entry, with one decimal. A nullptr marks a
    // refused entry, which must give one message, put -90.0 back into the field and write no file.
    const char* file;
};

TEST_F(MarkerPanelTest, AlarmEditAcceptsOnlyNumbersFromZeroToMinus200)
{
    // Both ends of the range are accepted: 0 and -200 pass, -200.1 does not. "-7O" ends in a
    // letter and is refused as a whole, not read as -7, unlike a marker's place, where trailing
    // letters are ignored.
    const AlarmCase cases[] = {
        // Refused ones first: they must leave AlarmUp.ccz unwritten.
        {"5", "告警门限范围应该在 0 ~ -200 之间", -90.0f, nullptr},
        {"-200.1", "告警门限范围应该在 0 ~ -200 之间", -90.0f, nullptr},
        {"abc", "请输入一个数字。", -90.0f, nullptr},
        {"-7O", "请输入一个数字。", -90.0f, nullptr},
        {"", "告警门限不能为空！", -90.0f, nullptr},
        {"-85.5", "", -85.5f, "-85.5"},
        {"-200", "", -200.0f, "-200.0"},
        {"0", "", 0.0f, "0.0"},
    };
    for (const AlarmCase& c : cases) {
        CKesmarFormView view;
        MessageBoxScript::Clear();
        g_AlarmLimit = g_AlarmLimitCopy = -90.0f;
        g_SettingsChanged = 0;
        view.UpdateData(false);  // as the start-up shows the members
        // The limit is held in three places: g_AlarmLimit, g_AlarmLimitCopy and the view. All
        // three start at -90 and are checked at the end, since an entry must change them together
        // or not at all.
        view.SetAlarmLevel(-90.0f);
        view.ShowAlarmLevel();
        auto* edit = qobject_cast<QLineEdit*>(view.Control(IDC_ALARM_LEVEL));
        edit->setText(QString::fromLatin1(c.typed));
        view.OnKillfocusAlarmLevel();
        const bool refused = c.file == nullptr;
        ASSERT_EQ(MessageBoxScript::Shown().size(), refused ? 1u : 0u) << c.typed;
        if (refused) {
            EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message)) << c.typed;
            EXPECT_EQ(edit->text(), QStringLiteral("-90.0")) << c.typed;  // the limit in force
            EXPECT_EQ(g_SettingsChanged, 0);
            EXPECT_FALSE(fileExists(QStringLiteral("AlarmUp.ccz"))) << c.typed;
        } else {
            EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), QByteArray(c.file)) << c.typed;
            EXPECT_EQ(g_SettingsChanged, 1);
        }
        EXPECT_FLOAT_EQ(g_AlarmLimit, c.limit) << c.typed;
        EXPECT_FLOAT_EQ(g_AlarmLimitCopy, c.limit) << c.typed;
        EXPECT_FLOAT_EQ(view.AlarmLevel(), c.limit) << c.typed;
    }
}

// The operator types into the alarm field and leaves it: a refused entry is warned about and
// the field shows the limit in force again; so is the next refused entry, however it differs
// from the first, and an accepted one becomes the limit and the file.
TEST_F(MarkerPanelTest, EveryAlarmEntryIsCheckedWhenTheFieldIsLeft)
{
    const QString rangeMessage = QStringLiteral("告警门限范围应该在 0 ~ -200 之间");
    putFile("AlarmUp.ccz", "-100.0");
    CKesmarFormView view;
    view.UpdateData(false);
    g_AlarmLimit = g_AlarmLimitCopy = -100.0f;
    view.SetAlarmLevel(g_AlarmLimit);
    view.ShowAlarmLevel();
    view.show();
    view.activateWindow();
    // Keyboard focus moves only within an active window; without this wait the field would not
    // reliably get or lose it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* alarm = qobject_cast<QLineEdit*>(view.Control(IDC_ALARM_LEVEL));
    QWidget* elsewhere = view.Control(IDC_MARKER1_FREQ);
    alarm->setFocus(Qt::MouseFocusReason);
    alarm->selectAll();

    // The second refused entry must be warned about like the first, although the limit did not
    // change in between. The accepted entry stands last because only a refused one is seen to
    // bring the focus back, which each step waits for.
    const struct {
        const char* typed;
        bool refused;
        const char* shown;
        float limit;
        const char* file;
    } steps[] = {
        {"5", true, "-100.0", -100.0f, "-100.0"},
        {"7", true, "-100.0", -100.0f, "-100.0"},
        {"-95", false, "-95.0", -95.0f, "-95.0"},
    };
    // The messages are not cleared between steps, so this counts them over the whole test.
    size_t warnings = 0;
    for (const auto& step : steps) {
        ASSERT_TRUE(WaitFor([&] { return alarm->hasFocus(); })) << step.typed;
        QTest::keyClicks(alarm, QString::fromLatin1(step.typed));  // over the selected text
        ASSERT_EQ(alarm->text(), QString::fromLatin1(step.typed));
        // Leaving the field starts the check. Its effects may come later through the event loop,
        // so they are waited for and not read at once.
        elsewhere->setFocus(Qt::TabFocusReason);
        if (step.refused) {
            ++warnings;
            ASSERT_TRUE(WaitFor([&] { return MessageBoxScript::Shown().size() == warnings; }))
                << step.typed;
            EXPECT_EQ(MessageBoxScript::LastText(), rangeMessage) << step.typed;
            ASSERT_TRUE(WaitFor([&] { return alarm->hasFocus(); })) << step.typed;
            EXPECT_EQ(alarm->selectedText(), alarm->text()) << step.typed;  // ready to type over
        } else {
            ASSERT_TRUE(WaitFor([&] { return g_AlarmLimit == step.limit; }));
            EXPECT_EQ(MessageBoxScript::Shown().size(), warnings);
        }
        EXPECT_EQ(alarm->text(), QString::fromLatin1(step.shown)) << step.typed;
        EXPECT_FLOAT_EQ(g_AlarmLimit, step.limit) << step.typed;
        EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), QByteArray(step.file)) << step.typed;
    }
}

// In dBc the file holds the limit in dBm, and a limit above 0 dBm would read back as 0 dBm:
// such an entry is refused with the range message, as an entry above 0 dBm is in dBm.
TEST_F(MarkerPanelTest, AlarmLimitInDbcIsStoredInDbmAndMustReadBack)
{
    // The file value is the entry plus the reference of 43: -140 gives -97.0 and -43 gives exactly
    // 0.0, the last value accepted. -42.9 would give 0.1 dBm and is refused.
    const struct {
        const char* typed;
        const char* file;  // nullptr: refused, the file keeps "-100.0"
    } cases[] = {
        {"-140.0", "-97.0"}, {"-60", "-17.0"}, {"-43", "0.0"},
        {"-42.9", nullptr},  {"-30", nullptr}, {"0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        putFile("AlarmUp.ccz", "-100.0");
        MessageBoxScript::Clear();
        CKesmarFormView view;
        view.UpdateData(false);
        g_DbcMode = 1;
        g_DbcReference = 43.0f;
        // The dBc form of the -100.0 dBm in the file: -100 - 43 = -143.
        g_AlarmLimit = g_AlarmLimitCopy = -143.0f;
        view.SetAlarmLevel(g_AlarmLimit);
        SetEditText(view, IDC_ALARM_LEVEL, QString::fromLatin1(c.typed));
        view.OnKillfocusAlarmLevel();
        if (c.file) {
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
            EXPECT_FLOAT_EQ(g_AlarmLimit, float(atof(c.typed)));
            EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), QByteArray(c.file));
            g_DbcMode = 0;  // the next start in dBm reads the same limit
            EXPECT_FLOAT_EQ(ReadAlarmLimitFile()->limit, float(atof(c.typed)) + 43.0f);
        } else {
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
            EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("告警门限范围应该在 0 ~ -200 之间"));
            EXPECT_FLOAT_EQ(g_AlarmLimit, -143.0f);
            EXPECT_EQ(EditText(view, IDC_ALARM_LEVEL), "-143.0");
            EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), QByteArray("-100.0"));
        }
    }
}

// status is the verdict before the alarm line is changed, line the entry typed in dBm, and
// expected the verdict after it.
struct VerdictCase {
    const char* name;
    int status;
    bool running;
    const char* line;
    int expected;
};

TEST_F(MarkerPanelTest, TheVerdictIsJudgedAgainFromTheStoredFixedRun)
{
    // The highest stored value is -85: a line at -80 or -70 passes, one at -88 or -90 fails. A
    // running FAIL falls back to RESULT_NONE and not to PASS, since values may still come. An
    // error stamp is kept even where the values alone would pass.
    const VerdictCase cases[] = {
        {"FAIL, line moved above the values", RESULT_FAIL_FINAL, false, "-80", RESULT_PASS},
        {"FAIL, values still above", RESULT_FAIL_FINAL, false, "-88", RESULT_FAIL_FINAL},
        {"PASS, line moved under the values", RESULT_PASS, false, "-90", RESULT_FAIL_FINAL},
        {"PASS stays", RESULT_PASS, false, "-70", RESULT_PASS},
        {"running FAIL, line above", RESULT_FAIL, true, "-80", RESULT_NONE},
        {"running FAIL stays", RESULT_FAIL, true, "-90", RESULT_FAIL},
        {"error stamp", RESULT_OUT_OF_RANGE, false, "-80", RESULT_OUT_OF_RANGE},
    };
    for (const VerdictCase& c : cases) {
        CKesmarFormView view;
        view.UpdateData(false);
        fimSize = 0.0f;
        finish_swp_tms = 0;
        float* row = view.m_graph.Store().Row(CurveStore::DataUp, 0);
        for (int i = 0; i < 40; ++i)
            row[i] = -95.0f;
        // A single value above the rest decides the verdict, so the whole stored row has to be
        // searched, not just its end.
        row[20] = -85.0f;
        g_nResultStatus = c.status;
        SetRunning(view, c.running);
        SetEditText(view, IDC_ALARM_LEVEL, QString::fromLatin1(c.line));
        view.OnKillfocusAlarmLevel();
        EXPECT_EQ(g_nResultStatus, c.expected) << c.name;
    }
}

TEST_F(MarkerPanelTest, TheVerdictOfASweepRunCountsEverySweep)
{
    CKesmarFormView view;
    view.UpdateData(false);
    MakeSweepAxis(kAxisPoints);
    finish_swp_tms = 2;
    g_nShowSweepGroup = 3;  // the group shown does not narrow the verdict
    // The highest level, -75, lies on the down curve of the second sweep, away from the group
    // shown. A line at -80 fails only if both curves of each sweep are counted; a line at -70 is
    // above every point and passes.
    StoredRow(view, CurveStore::StoreUp, 0)[4] = -100.0f;
    StoredRow(view, CurveStore::StoreDown, 1)[7] = -75.0f;
    g_nResultStatus = RESULT_PASS;
    SetEditText(view, IDC_ALARM_LEVEL, QStringLiteral("-80"));
    view.OnKillfocusAlarmLevel();
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
    SetEditText(view, IDC_ALARM_LEVEL, QStringLiteral("-70"));
    view.OnKillfocusAlarmLevel();
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    g_bWarningOn = 1;  // alarm check off: nothing fails
    // Both stored levels, -100 and -75, are above -120, so with the check on this line would fail
    // the run.
    SetEditText(view, IDC_ALARM_LEVEL, QStringLiteral("-120"));
    view.OnKillfocusAlarmLevel();
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

}  // namespace
