// Maxima, markers and the verdict stamp as the drawing decides and draws them.
#include "tests/results/CurveDrawingFixture.h"

#include "common/CodePage.h"
#include "results/GdiPaint.h"

namespace {
// Draws curves, markers and the verdict stamp into an image and checks them by single pixels and
// by the globals the drawing writes back. The maxima and marker tests fill the reading arrays,
// pass them on with LoadSweepIntoCurves and then call Draw, so a changed reading needs a new load,
// while a changed marker or switch needs just a new Draw. A test that calls MakeSweepAxis gets a
// frequency axis from 1800 MHz in steps of 1 MHz; the others run on the time axis of 5 s. The
// stamp tests load no curve and work from the result status and the switches.
constexpr float kScale = 700.0f / 99.0f;  // 100 IM frequencies over the 700-pixel plot
// The 100 points leave 99 gaps, so index 99 lands on pixel 700. The cast cuts the fraction off:
// index 25 gives 176.77 and so column 176, counted from the plot's left edge.
int SweepX(int axisIndex) { return static_cast<int>(axisIndex * kScale); }
}  // namespace

// The shown globals do not follow their names: g_fShownMaxUp takes the worst level of both
// directions, and g_fShownMaxDown takes the frequency at which it lies.
class CurveMaxima : public CurveDrawingFixture {
protected:
    // Fills just half of the axis, with the up curve 10 dB above the down curve, so the up curve
    // holds the worst level until a test raises a single point.
    void LoadOneSweep()
    {
        MakeSweepAxis(100);
        FillUp(0, 49, -100.0f);
        FillDown(0, 49, -110.0f);
        m_renderer.LoadSweepIntoCurves();
    }
};

TEST_F(CurveMaxima, UpMaximumMovesOnlyForMoreThan005dB)
{
    MakeSweepAxis(100);
    FillUp(0, 49, -100.0f);
    // 0.04 dB above the first point is within the 0.05 dB margin, so the maximum stays at index 0
    // and its frequency at 1800 MHz.
    StoreData[20] = -100.0f + 0.04f;
    m_renderer.LoadSweepIntoCurves();
    Draw();
    EXPECT_EQ(g_nUpMaxPos, 0);
    EXPECT_FLOAT_EQ(g_fUpMax, -100.0f);
    EXPECT_FLOAT_EQ(g_fShownMaxDown, 1800.0f);

    // 0.06 dB passes the margin: the maximum moves to index 20, which is 1820 MHz.
    StoreData[20] = -100.0f + 0.06f;
    m_renderer.LoadSweepIntoCurves();
    Draw();
    EXPECT_EQ(g_nUpMaxPos, 20);
    EXPECT_FLOAT_EQ(g_fUpMax, -99.94f);
    EXPECT_FLOAT_EQ(g_fShownMaxUp, -99.94f);
    EXPECT_FLOAT_EQ(g_fShownMaxDown, 1820.0f);
}

TEST_F(CurveMaxima, ArrowPointsAtTheMaximum)
{
    LoadOneSweep();
    // The point stands 9.5 dB above its neighbours. The arrow is drawn above it, where the equally
    // yellow curve does not reach, so the probed pixels belong to the arrow alone.
    StoreData[20] = -90.5f;
    m_renderer.LoadSweepIntoCurves();
    const QImage image = Draw();
    const int x = kLeft + SweepX(20);
    const int y = RowOf(-90.5f);
    EXPECT_EQ(At(image, x, y - 2), kYellow);  // the tip
    EXPECT_EQ(At(image, x, y - 9), kYellow);
    EXPECT_EQ(At(image, x - 7, y - 9), kYellow);  // the fan spreads from x - 8 to x + 7
    EXPECT_EQ(At(image, x + 6, y - 9), kYellow);  // the fan ends at x + 7, left out
    EXPECT_EQ(At(image, x + 9, y - 9), kBlack);
}

TEST_F(CurveMaxima, DownMaximumReplacesTheShownWorstWhenHigher)
{
    LoadOneSweep();
    // 5 dB above the flat up curve at -100, so both shown values switch to the down point: level
    // -95.0 and frequency 1830.
    g_fStoreDataDown[30] = -95.0f;
    m_renderer.LoadSweepIntoCurves();
    const QImage image = Draw();
    EXPECT_FLOAT_EQ(g_fDownMax, -95.0f);
    EXPECT_EQ(g_nDownMaxPos, 30);
    EXPECT_FLOAT_EQ(g_fShownMaxUp, -95.0f);
    EXPECT_FLOAT_EQ(g_fShownMaxDown, 1830.0f);
    // The down arrow points up at the point from below.
    EXPECT_EQ(At(image, kLeft + SweepX(30), RowOf(-95.0f) + 2), kYellow);

    g_fStoreDataDown[30] = -99.96f;  // only 0.04 above the up maximum: the up one stays
    m_renderer.LoadSweepIntoCurves();
    Draw();
    EXPECT_FLOAT_EQ(g_fShownMaxUp, -100.0f);
    EXPECT_FLOAT_EQ(g_fShownMaxDown, 1800.0f);
}

TEST_F(CurveMaxima, ReadoutsInDbcAndNoArrowDuringCalibration)
{
    LoadOneSweep();
    StoreData[25] = -90.5f;
    m_renderer.LoadSweepIntoCurves();
    g_DbcMode = 1;
    const int x = kLeft + SweepX(25);
    const int y = RowOf(-90.5f);
    EXPECT_EQ(At(Draw(), x, y - 5), kYellow);
    // -90.5 dBm less the 43 dBm reference. The arrow's row is still worked out from the dBm value.
    EXPECT_FLOAT_EQ(g_fShownMaxUp, -133.5f);
    TagCalf1f2 = 1;
    // Cleared so that the value expected below can come only from the drawing made during the
    // calibration.
    g_fShownMaxUp = 0.0f;
    EXPECT_NE(At(Draw(), x, y - 5), kYellow);
    EXPECT_FLOAT_EQ(g_fShownMaxUp, -133.5f);  // the read-out values are still taken
}

TEST_F(CurveMaxima, FixedModeMaximum)
{
    FillUp(0, 40, -110.0f);
    StoreData[25] = -104.0f;
    m_renderer.LoadSweepIntoCurves();
    Draw();
    EXPECT_EQ(g_nUpMaxPos, 25);
    EXPECT_FLOAT_EQ(g_fShownMaxUp, -104.0f);
    EXPECT_FLOAT_EQ(g_fShownMaxDown, 0.0f);  // the fixed IM frequency is the run start's
}

TEST_F(CurveMaxima, AMaximumOnAPointWithoutFrequencyIsNotRead)
{
    LoadOneSweep();
    StoreData[20] = -90.0f;
    // The level stays and only the frequency entry is taken away: the search still finds index 20,
    // but the read-out is skipped.
    fimSWeepStdPoint[20] = -1;
    m_renderer.LoadSweepIntoCurves();
    Draw();
    EXPECT_EQ(g_nUpMaxPos, 20);
    EXPECT_FLOAT_EQ(g_fShownMaxUp, 0.0f);  // no read-out without an IM frequency
}

// The curve falls 0.1 dB with each tick, so a read-out names its tick: -102.5 is tick 25. Values
// end at tick 40, or 4.0 s, which leaves the last second of the axis empty.
class FixedMarkers : public CurveDrawingFixture {
protected:
    void SetUp() override
    {
        CurveDrawingFixture::SetUp();
        for (int i = 0; i <= 40; ++i)
            StoreData[i] = -100.0f - 0.1f * static_cast<float>(i);
        m_renderer.LoadSweepIntoCurves();
        // On the time axis this switch enables the marker although the readings come from
        // StoreData; on the frequency axis the up curve has g_nMarkerUpSel1 for that.
        g_nMarkerDownSel1[0] = 1;
    }
};

TEST_F(FixedMarkers, MarkerTimeLandsOnTheNearerTick)
{
    // 2.54 s is 25.4 ticks and rounds to 25; the 2.56 s used further down is 25.6 ticks and rounds
    // to 26.
    g_fMarkerValue1 = 2.54f;
    const QImage image = Draw();
    EXPECT_EQ(g_strMarkerValue1, "-102.5");  // tick 25
    const int x = kLeft + 25 * 14;           // 14 pixels per 100 ms tick
    const int y = RowOf(-102.5f);
    EXPECT_EQ(g_nMarkerPos1.x, x - 8);
    EXPECT_EQ(g_nMarkerPos1.y, y - 28);
    EXPECT_EQ(At(image, x, y - 2), kYellow);  // the triangle's tip
    EXPECT_EQ(At(image, x - 8, y - 10), kYellow);
    EXPECT_EQ(At(image, x + 7, y - 10), kYellow);
    g_fMarkerValue1 = 2.56f;
    Draw();
    EXPECT_EQ(g_strMarkerValue1, "-102.6");  // tick 26
}

TEST_F(FixedMarkers, MarkerOffTheCurveEmptiesItsReadout)
{
    struct Case {
        int enabled;
        float value;
        const char* why;
    } const cases[] = {
        {0, 2.0f, "not enabled"},
        {1, -1.0f, "no value"},
        {1, 5.5f, "past the two-tone time"},
        {1, 4.5f, "on a tick without a value"},
    };
    for (const Case& c : cases) {
        // A leftover text shows that the drawing itself empties the read-out.
        g_strMarkerValue1 = QStringLiteral("x");
        g_nMarkerDownSel1[0] = c.enabled;
        g_fMarkerValue1 = c.value;
        Draw();
        EXPECT_TRUE(g_strMarkerValue1.isEmpty()) << c.why;
    }
}

TEST_F(FixedMarkers, ADraggedMarkerFollowsItsLabelWithinTheTimeAxis)
{
    g_fMarkerValue1 = 1.0f;
    g_bMarkerDrag1 = 1;
    // The row comes first in MarkerPosition, then the column. While the drag flag is set the
    // position decides the value: 350 of 700 pixels is 2.5 s, taken from the label's x without the
    // 8 pixels by which a placed label is shifted.
    g_nMarkerPos1 = MarkerPosition{100, kLeft + 350};
    Draw();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 2.5f);
    EXPECT_EQ(g_strMarkerValue1, "-102.5");
    EXPECT_EQ(g_nMarkerPos1.x, kLeft + 350);  // the label stays where the mouse put it
    EXPECT_EQ(g_nMarkerPos1.y, 100);
    g_nMarkerPos1.x = 5000;
    Draw();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 5.0f);
    // Moved off the end of the axis, so that 0.0 below must come from clamping the new position.
    g_fMarkerValue1 = 1.0f;
    g_nMarkerPos1.x = -300;
    Draw();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 0.0f);
}

// Both curves rise by 0.1 dB per point, the down curve 5 dB below the up curve: index 30 reads
// -117.0 and -122.0. The maximum lies at the last point, away from the markers placed here.
class SweepMarkers : public CurveDrawingFixture {
protected:
    void SetUp() override
    {
        CurveDrawingFixture::SetUp();
        MakeSweepAxis(100);
        for (int i = 0; i < 100; ++i) {
            StoreData[i] = -120.0f + 0.1f * static_cast<float>(i);
            g_fStoreDataDown[i] = -125.0f + 0.1f * static_cast<float>(i);
        }
        m_renderer.LoadSweepIntoCurves();
        g_nMarkerUpSel1[0] = 1;
    }
};

TEST_F(SweepMarkers, AMarkerWithin005MHzOfAPointIsPlacedOnIt)
{
    g_fMarkerValue1 = 1830.04f;
    const QImage image = Draw();
    EXPECT_EQ(g_strMarkerText1, "1830.0");
    EXPECT_EQ(g_strMarkerValue1, "-117.0");
    // This text takes the down curve's level, and only the up curve is selected.
    EXPECT_TRUE(g_strMarkerName1.isEmpty());
    const int x = kLeft + SweepX(30);
    const int y = RowOf(-117.0f);
    EXPECT_EQ(g_nMarkerPos1.x, x - 8);
    EXPECT_EQ(g_nMarkerPos1.y, y - 28);
    EXPECT_EQ(At(image, x - 8, y - 10), kYellow);  // drawn with the first sweep's pen
}

// A marker on the worst point would be written over the maximum's read-out, which sits where
// the label goes: the label steps above the read-out; a marker elsewhere keeps its place.
TEST_F(SweepMarkers, AMarkerOnTheMaximumKeepsClearOfItsReadout)
{
    // Makes index 30 the worst point, so its read-out takes the place 28 rows above the curve
    // where the label would go.
    StoreData[30] = -90.0f;
    m_renderer.LoadSweepIntoCurves();
    g_fMarkerValue1 = 1830.0f;
    QImage image = Draw();
    const int x = kLeft + SweepX(30);
    const int readoutTop = RowOf(-90.0f) - 28;
    QPainter probe(&image);
    // The expected step is one line of this font, so it has to match the font the drawing uses.
    probe.setFont(LogicalFont(16, 7, SystemFontFamilies()));  // the control's text font
    const int lineHeight = probe.fontMetrics().height();
    EXPECT_EQ(g_nMarkerPos1.x, x - 8);
    EXPECT_EQ(g_nMarkerPos1.y, readoutTop - lineHeight);

    g_fMarkerValue1 = 1850.0f;
    Draw();
    EXPECT_EQ(g_nMarkerPos1.x, kLeft + SweepX(50) - 8);
    EXPECT_EQ(g_nMarkerPos1.y, RowOf(-115.0f) - 28);
}

TEST_F(SweepMarkers, AMarker005MHzAwayIsNotPlaced)
{
    g_fMarkerValue1 = 1830.05f;
    // Row 7, column 9: a marker that finds no point leaves its position as it was.
    g_nMarkerPos1 = MarkerPosition{7, 9};
    Draw();
    EXPECT_TRUE(g_strMarkerText1.isEmpty());
    EXPECT_TRUE(g_strMarkerValue1.isEmpty());
    EXPECT_EQ(g_nMarkerPos1.x, 9);
}

// A marker moved (dragged or typed) to a frequency where its curve holds no point, as at a
// lost reading, reads nothing there: never the level of the point it was on before.
TEST_F(SweepMarkers, AMarkerWhereItsCurveHoldsNoPointReadsNothing)
{
    // A level of 0 counts as no reading, so the up curve has a gap here while the down curve keeps
    // its point.
    StoreData[40] = 0.0f;  // the up reading at 1840 MHz was lost
    m_renderer.LoadSweepIntoCurves();
    // With both curves selected, each read-out is filled or emptied on its own.
    g_nMarkerDownSel1[0] = 1;
    g_fMarkerValue1 = 1830.0f;
    Draw();
    ASSERT_EQ(g_strMarkerValue1, "-117.0");
    ASSERT_EQ(g_strMarkerName1, "-122.0");
    g_fMarkerValue1 = 1840.0f;
    Draw();
    EXPECT_TRUE(g_strMarkerValue1.isEmpty()) << g_strMarkerValue1.toStdString();
    EXPECT_EQ(g_strMarkerName1, "-121.0");  // the down curve holds a point there
    g_fMarkerValue1 = 1840.5f;  // between two points of both curves
    Draw();
    EXPECT_TRUE(g_strMarkerValue1.isEmpty()) << g_strMarkerValue1.toStdString();
    EXPECT_TRUE(g_strMarkerName1.isEmpty()) << g_strMarkerName1.toStdString();
}

TEST_F(SweepMarkers, DownCurveMarkerAndReadoutsInDbc)
{
    g_nMarkerUpSel2[0] = 0;
    g_nMarkerDownSel2[0] = 1;
    g_fMarkerValue2 = 1810.0f;
    g_DbcMode = 1;
    const QImage image = Draw();
    EXPECT_EQ(g_strMarkerText2, "1810.0");
    EXPECT_EQ(g_strMarkerName2, "-167.0");  // -124.0 dBm on the 43 dBm reference
    EXPECT_TRUE(g_strMarkerValue2.isEmpty());
    const int x = kLeft + SweepX(10);
    // The row follows the dBm level even though the read-out is in dBc.
    const int y = RowOf(-124.0f);
    EXPECT_EQ(g_nMarkerPos2.y, y + 13);
    EXPECT_EQ(At(image, x, y + 2), kFail);  // the triangle points up, in the FAIL pen
}

TEST_F(SweepMarkers, OnlySweepsOfTheSelectedGroupsCarryTheMarker)
{
    g_nMarkerUpSel1[0] = 0;
    g_nMarkerUpSel1[1] = 1;
    g_fMarkerValue1 = 1820.0f;
    Draw();
    EXPECT_TRUE(g_strMarkerValue1.isEmpty());  // sweep 1 (group 0) is not selected
    // Counted from 0, so the next load is the second sweep, which takes its selection from entry
    // 1.
    finish_swp_tms = 1;
    for (int i = 0; i < 100; ++i)
        StoreData[i] = -90.0f;
    m_renderer.LoadSweepIntoCurves();
    Draw();
    EXPECT_EQ(g_strMarkerValue1, "-90.0");
}

TEST_F(SweepMarkers, ADraggedMarkerTakesTheFrequencyUnderItsLabelClampedToTheAxis)
{
    g_bMarkerDrag1 = 1;
    // SweepX(30) is cut to 212, which converts back to 29.98; one pixel more gives 30.12, so the
    // label lies clearly on point 30.
    g_nMarkerPos1 = MarkerPosition{50, kLeft + SweepX(30) + 1};
    Draw();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 1830.0f);
    EXPECT_EQ(g_strMarkerValue1, "-117.0");
    EXPECT_EQ(g_nMarkerPos1.y, 50);
    g_nMarkerPos1.x = 9000;
    Draw();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 1899.0f);
    g_nMarkerPos1.x = -9000;
    Draw();
    EXPECT_FLOAT_EQ(g_fMarkerValue1, 1800.0f);
}

class VerdictStamp : public CurveDrawingFixture {
protected:
    static constexpr int kBoxLeft = 3 * kRight / 4;  // 570
    // Draws and tells whether the verdict box of rows 35 .. 119 is there, in which colour.
    QColor BoxColour(const QImage& image)
    {
        // Compares the box's top left and bottom right pixels. Two different colours mean there is
        // no box, and black stands for that, as the plain background does.
        const QColor corner = At(image, kBoxLeft, kTop + 5);
        if (corner != At(image, kRight - 2, kTop + 89))
            return kBlack;
        return corner;
    }
    int StampPixels(const QImage& image)
    {
        // With no curve loaded, pure blue comes from the stamp's text alone. The tests ask for
        // more than 100 pixels, not an exact count, which would hang on the font.
        int n = 0;
        for (int y = kTop; y < kTop + 120; ++y)
            n += CountInRow(image, y, kLeft, 800, QColor(0, 0, 255));
        return n;
    }
};

TEST_F(VerdictStamp, EveryStatusAndSwitch)
{
    struct Case {
        int status;
        int compact, calibration, warningOff, stampOff;
        bool shown;
        QString text;
        QColor box;
    };
    const QString pass = QStringLiteral("  P A S S");
    const QString fail = QStringLiteral("  F A I L");
    // A 1 in warningOff or stampOff switches that output off. The text is compared only where the
    // stamp is shown.
    const Case cases[] = {
        {1001, 0, 0, 0, 0, true, pass, kGreen},
        {1001, 1, 0, 0, 0, true, QStringLiteral(" PASS"), kGreen},
        {1001, 0, 0, 0, 1, false, fail, kBlack},  // stamp off: neither box nor text
        {1001, 0, 1, 0, 0, false, fail, kBlack},
        {1001, 0, 0, 1, 0, false, fail, kBlack},
        {1, 0, 0, 0, 0, true, fail, kFail},
        {101, 1, 0, 0, 0, true, QStringLiteral(" FAIL"), kFail},
        {1, 0, 1, 0, 0, false, fail, kBlack},  // a FAIL during a calibration shows nothing
        {101, 0, 0, 0, 1, false, fail, kBlack},
        {0, 0, 0, 0, 0, false, fail, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Some statuses leave the flag as it is, so without this a case could pass or fail on the
        // result of the one before.
        m_renderer.SetStampShown(false);
        g_nResultStatus = c.status;
        g_bCompactLayout = static_cast<unsigned char>(c.compact);
        TagCalf1f2 = static_cast<unsigned char>(c.calibration);
        g_bWarningOn = c.warningOff;
        g_bWarningStampOn = c.stampOff;
        const QImage image = Draw();
        EXPECT_EQ(m_renderer.StampShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(m_renderer.StampText(), c.text);
            EXPECT_EQ(m_renderer.StampColour(), QColor(0, 0, 255));
            EXPECT_EQ(m_renderer.StampPoint(), QPoint(570, 70));
            EXPECT_GT(StampPixels(image), 100);
        } else {
            EXPECT_EQ(StampPixels(image), 0);
        }
        EXPECT_EQ(BoxColour(image), c.box);
    }
}

TEST_F(VerdictStamp, TheBoxEdgesLeaveOutTheirEndPixel)
{
    g_nResultStatus = RESULT_PASS;
    const QImage image = Draw();
    // The edges run to column 759 and row 120 but leave these out, so the last green pixels are at
    // 758 and 119.
    EXPECT_EQ(At(image, kBoxLeft, kTop + 5), kGreen);
    EXPECT_EQ(At(image, kRight - 2, kTop + 5), kGreen);
    EXPECT_NE(At(image, kRight - 1, kTop + 5), kGreen);
    EXPECT_NE(At(image, kBoxLeft - 1, kTop + 5), kGreen);
    EXPECT_NE(At(image, kBoxLeft, kTop + 4), kGreen);
    EXPECT_EQ(At(image, kBoxLeft, kTop + 89), kGreen);
    EXPECT_NE(At(image, kBoxLeft, kTop + 90), kGreen);
}

TEST_F(VerdictStamp, AnalyzerErrorsFillTheTopBandEvenDuringACalibration)
{
    for (int status : {2, 3, 4}) {
        SCOPED_TRACE(status);
        // Only status 3 runs with the calibration on, which would hide a PASS or FAIL.
        TagCalf1f2 = status == 3 ? 1 : 0;
        g_nResultStatus = status;
        const QImage image = Draw(800, 700);  // frame 30 .. 645: the band ends at row 145
        EXPECT_TRUE(m_renderer.StampShown());
        EXPECT_EQ(m_renderer.StampText(), ErrorStampText(status));
        EXPECT_EQ(At(image, kLeft + 1, 145), kFail);
        EXPECT_EQ(At(image, kRight - 2, kTop + 1), kFail);
        EXPECT_NE(At(image, kLeft + 1, 146), kFail);
        EXPECT_NE(At(image, kRight - 1, 100), kFail);
        const int bytes = CodePageLength(ErrorStampText(status));
        // 410 is the middle of the plot, and each code-page byte moves the start 10 pixels left: a
        // text of 20 bytes would start at 210.
        EXPECT_EQ(m_renderer.StampPoint(), QPoint(760 - 350 - 10 * bytes, 70));
        EXPECT_GT(StampPixels(image), 100);
    }
    // A frame lower than 501 rows has no band.
    const QImage low = Draw();
    // Status 4 is still set from the loop, but this frame runs from row 30 to 445, too low for the
    // band.
    EXPECT_EQ(At(low, kLeft + 1, kTop + 1), kBlack);
}

TEST_F(VerdictStamp, StatusOf1000AndAnOffPassStampKeepTheFlag)
{
    g_nResultStatus = RESULT_FAIL;
    Draw();
    ASSERT_TRUE(m_renderer.StampShown());
    // Status 1000 neither sets nor clears the flag, so the FAIL drawn before still counts as
    // shown.
    g_nResultStatus = 1000;
    Draw();
    EXPECT_TRUE(m_renderer.StampShown());
    g_nResultStatus = RESULT_PASS;
    // A PASS with its stamp switched off changes neither flag nor text, so the stamp still reads
    // FAIL although the status is PASS.
    g_bWarningStampOn = 1;
    Draw();
    EXPECT_TRUE(m_renderer.StampShown());
    EXPECT_EQ(m_renderer.StampText(), "  F A I L");
}
