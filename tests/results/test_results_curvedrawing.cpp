// Pixel probes of the curve drawing: background, frame, grid, alarm line, level bar, curves.
#include "tests/results/CurveDrawingFixture.h"

#include "results/GdiPaint.h"

#include <limits>
#include <utility>
#include <vector>

class CurveDrawing : public CurveDrawingFixture {};

TEST_F(CurveDrawing, BackgroundPlotAndFrame)
{
    const QImage image = Draw();
    EXPECT_EQ(At(image, 0, 0), kBlack);  // the whole control is filled
    EXPECT_EQ(At(image, 799, 499), kBlack);
    // The frame: all four sides and corners, one pixel wide.
    for (const QPoint& p : {QPoint(kLeft, kTop), QPoint(kLeft, 200), QPoint(kLeft, kBottom),
                            QPoint(400, kBottom), QPoint(kRight, kBottom), QPoint(kRight, 200),
                            QPoint(kRight, kTop), QPoint(400, kTop)})
        EXPECT_EQ(At(image, p.x(), p.y()), kYellow) << p.x() << "," << p.y();
    EXPECT_EQ(At(image, kLeft - 1, 200), kBlack);
    EXPECT_EQ(At(image, kRight + 1, 200), kBlack);
    EXPECT_EQ(At(image, 400, kBottom + 1), kBlack);
    EXPECT_EQ(At(image, 400, kTop - 1), kBlack);
    EXPECT_EQ(m_renderer.PlotRect(), (GdiRect{60, 30, 760, 490}));
    EXPECT_EQ(m_renderer.AxisOrigin(), QPoint(kLeft, kBottom));
}

TEST_F(CurveDrawing, TitleCentredByItsCodePageLength)
{
    Draw();
    // 36 bytes in GBK (eight Chinese characters of two bytes): 410 - 4 x 36, two margins up.
    EXPECT_EQ(m_renderer.TitlePoint(), QPoint(410 - 144, 10));
    m_renderer.SetTitle(QStringLiteral("- - - VELTRAND ZOL SYSTEM - - -"));
    Draw();
    EXPECT_EQ(m_renderer.TitlePoint(), QPoint(410 - 4 * 31, 10));
}

TEST_F(CurveDrawing, AlarmLineRowLeavesOutItsEndPixel)
{
    const int y = RowOf(-90.0f);
    ASSERT_EQ(y, 169);
    const QImage image = Draw();
    EXPECT_EQ(At(image, kLeft + 1, y), kRed);
    EXPECT_EQ(At(image, kRight - 2, y), kRed);
    EXPECT_NE(At(image, kRight - 1, y), kRed);  // the line ends before right - 1
    EXPECT_EQ(CountInRow(image, y, kLeft + 1, kRight - 1, kRed), kRight - 2 - kLeft);
    EXPECT_EQ(CountInRow(image, y - 1, kLeft, kRight, kRed), 0);
    EXPECT_EQ(CountInRow(image, y + 1, kLeft, kRight, kRed), 0);
}

TEST_F(CurveDrawing, AlarmLineClampedDbcAndSwitchedOff)
{
    g_AlarmLimit = -20.0f;  // above the axis: one row below the top
    EXPECT_EQ(CountInRow(Draw(), kTop + 1, kLeft + 1, kRight - 1, kRed), kRight - 2 - kLeft);
    g_AlarmLimit = -180.0f;  // below the axis: one row above the bottom
    EXPECT_EQ(CountInRow(Draw(), kBottom - 1, kLeft + 1, kRight - 1, kRed), kRight - 2 - kLeft);
    g_DbcMode = 1;
    g_AlarmLimit = -140.0f;  // -97 dBm on the 43 dBm reference
    EXPECT_EQ(CountInRow(Draw(), RowOf(-97.0f), kLeft + 1, kRight - 1, kRed), kRight - 2 - kLeft);
    g_bWarningOn = 1;
    const QImage off = Draw();
    for (int y = kTop; y <= kBottom; ++y)
        ASSERT_EQ(CountInRow(off, y, kLeft + 1, kRight - 1, kRed), 0) << y;
}

TEST_F(CurveDrawing, FixedModeGridColumnsAndLevelRows)
{
    const QImage image = Draw();  // 5 s over 700 px: a column every 70 px
    for (int i = 1; i <= 9; ++i) {
        const int x = kLeft + 70 * i;
        EXPECT_EQ(At(image, x, 300), kGrid) << x;
        EXPECT_EQ(At(image, x + 1, 300), kBlack) << x;
        EXPECT_EQ(At(image, x, kBottom - 1), kGrid) << x;
        EXPECT_EQ(At(image, x, kTop + 1), kGrid) << x;
    }
    EXPECT_NE(At(image, kLeft + 700, 300), kGrid);  // no column on the frame itself
    const float d = 415.0f / 90.0f;
    const int firstRow = static_cast<int>(kBottom - 10 * d);
    EXPECT_EQ(At(image, kLeft + 1, firstRow), kGrid);
    EXPECT_EQ(At(image, kRight - 1, firstRow), kGrid);
    EXPECT_EQ(At(image, kLeft + 35, firstRow - 1), kBlack);
}

TEST_F(CurveDrawing, SweepModeGridColumns)
{
    MakeSweepAxis(100);
    m_renderer.LoadSweepIntoCurves();
    const QImage image = Draw();
    const float scale = 700.0f / 99.0f;
    EXPECT_FLOAT_EQ(fimSize, scale);
    for (int i = 1; i <= 9; ++i) {
        const int x = static_cast<int>(10 * scale * i + kLeft);
        EXPECT_EQ(At(image, x, 300), kGrid) << x;
    }
}

// Every text of the axes shows whole: drawn into an image with room around the control,
// nothing may land in that room (on the screen it would be cut at the control's edge), nor in
// the columns at the right edge that the view's y-range buttons lie over (5 in every large
// layout) and the two beside them. The sizes are the curve's at the layouts (1280 x 1024, 1600 x 1200, 1024 x 768,
// 1920 x 1200, 1440 x 900, 1280 x 800, 1024 x 600 with and without the file strip), the
// picture's (nothing over it) and a small control; the axes those of a UMTS 2100 sweep
// (2050.0 .. 2060.0 by 1 MHz, so that the last label starts at the frame's right edge), a
// long sweep, fixed runs of 5 and 60 s, the dBc labels and the level bar; and the maxima's
// read-outs of a sweep that rises to its last frequency.
TEST_F(CurveDrawing, TextsLieWholeInsideTheControl)
{
    struct Size {
        QSize size;
        int covered;  // columns under the y-range buttons
        bool print;
    };
    const Size sizes[] = {{{965, 614}, 5, false},  {{1285, 790}, 5, false}, {{709, 358}, 5, false},
                          {{1605, 790}, 5, false}, {{1125, 490}, 5, false}, {{965, 390}, 5, false},
                          {{965, 594}, 5, false},  {{997, 558}, 0, false},  {{997, 538}, 0, false},
                          {{956, 606}, 5, true},   {{400, 250}, 0, false}};
    struct Axis {
        const char* what;
        void (*setUp)();
    };
    const Axis axes[] = {
        {"UMTS 2100 sweep", [] { MakeSweepAxis(11, 2050.0f, 1.0f); }},
        {"long sweep", [] { MakeSweepAxis(1901, 1805.0f, 0.1f); }},
        {"fixed 5 s", [] { g_nTwoToneTimeMs = 5000; }},
        {"fixed 60 s", [] { g_nTwoToneTimeMs = 60000; }},
        {"dBc sweep", [] {
             MakeSweepAxis(11, 2050.0f, 1.0f);
             g_DbcMode = 1;
             g_DbcReference = 43.0f;
         }},
        {"level bar", [] {
             MakeSweepAxis(11, 2050.0f, 1.0f);
             g_bHistogram = 1;
         }},
        {"maxima at the end", [] {
             MakeSweepAxis(11, 2050.0f, 1.0f);
             for (int i = 0; i <= 10; ++i) {
                 FillUp(i, i, -130.0f + i);
                 FillDown(i, i, -131.0f + i);
             }
         }},
    };
    constexpr int kRoomX = 80;
    constexpr int kRoomY = 40;
    for (const Axis& axis : axes) {
        for (const Size& s : sizes) {
            ResetDisplaySettings();
            ResetRunResults();
            ResetRunSettings();
            axis.setUp();
            const QRect control(kRoomX, kRoomY, s.size.width(), s.size.height());
            m_renderer.SetClientRect(GdiRect{0, 0, control.width(), control.height()});
            m_renderer.SetCoveredRight(s.covered);
            m_renderer.LoadSweepIntoCurves();
            QImage image(control.width() + 2 * kRoomX, control.height() + 2 * kRoomY,
                         QImage::Format_RGB32);
            image.fill(kUntouched);
            {
                QPainter p(&image);
                m_renderer.Render(p, control, s.print);
            }
            // The picture has nothing over it: its last columns may hold text. On the screen a
            // text that touches the buttons' border reads as cut, so two columns left of them
            // stay clear too.
            const int clearColumns = s.print || s.covered == 0 ? 0 : s.covered + 2;
            const QRect covered(control.right() + 1 - clearColumns, control.top(), clearColumns,
                                control.height());
            int stray = 0;
            QPoint first;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor colour = At(image, x, y);
                    const bool clear = covered.contains(x, y) ? colour == kBlack
                                       : control.contains(x, y) ? true
                                                                : colour == kUntouched;
                    if (!clear && stray++ == 0)
                        first = QPoint(x - kRoomX, y - kRoomY);
                }
            }
            EXPECT_EQ(stray, 0) << axis.what << " at " << s.size.width() << " x "
                                << s.size.height() << ": first at " << first.x() << ","
                                << first.y();
        }
    }
}

TEST_F(CurveDrawing, UpCurvesTakeTheTenColoursByTheSweepNumber)
{
    auto level = [](int r) { return -145.0f + 8.0f * static_cast<float>(r % 12); };
    LoadFlatSweeps(12, level, false);
    const QImage image = Draw();
    const int x = kLeft + 400;
    for (int r = 0; r < 12; ++r) {
        const QColor expected = CurveRenderer::CurveColour(r);
        EXPECT_EQ(At(image, x, RowOf(level(r))), expected) << "sweep " << r;
    }
    EXPECT_EQ(CurveRenderer::CurveColour(0), QColor(255, 255, 0));
    EXPECT_EQ(CurveRenderer::CurveColour(7), QColor(255, 0, 0));
    EXPECT_EQ(CurveRenderer::CurveColour(13), QColor(0, 255, 255));
}

TEST_F(CurveDrawing, UpCurvesAreTwoPixelsThick)
{
    LoadFlatSweeps(2, [](int r) { return r == 0 ? -140.0f : -100.0f; }, false);
    const QImage image = Draw();
    const QColor blue = CurveRenderer::CurveColour(1);
    const int y = RowOf(-100.0f);
    EXPECT_EQ(CountInColumn(image, kLeft + 300, y - 3, y + 4, blue), 2);
}

TEST_F(CurveDrawing, DownCurvesAreDotted)
{
    LoadFlatSweeps(2, [](int r) { return r == 0 ? -140.0f : -100.0f; });
    const QImage image = Draw();
    const QColor blue = CurveRenderer::CurveColour(1);
    const int y = RowOf(-103.0f);
    const int dots = CountInRow(image, y, kLeft + 100, kLeft + 400, blue);
    EXPECT_GE(dots, 130);  // three on, three off
    EXPECT_LE(dots, 170);
    EXPECT_EQ(CountInRow(image, y - 1, kLeft + 100, kLeft + 400, blue), 0);  // one pixel thin
}

TEST_F(CurveDrawing, FixedModeCurveRunsOverTheTicks)
{
    FillUp(0, 50, -100.0f);  // 51 ticks of 100 ms over 5 s
    m_renderer.LoadSweepIntoCurves();
    const QImage image = Draw();
    const int y = RowOf(-100.0f);
    EXPECT_EQ(At(image, kLeft + 200, y), kYellow);
    EXPECT_EQ(At(image, kRight - 3, y), kYellow);
    EXPECT_EQ(g_nPlotWidth, 700);
    EXPECT_EQ(tone2SetTimes, 100);
}

// A fixed run stores T/tick + 2 readings, the last one a tick past the time axis. It decides
// the verdict like the others, so it is drawn, at the axis' end, and nothing of the curve lies
// right of the frame.
TEST_F(CurveDrawing, FixedRunsLastReadingIsDrawnAtTheAxisEnd)
{
    finish_swp_tms = 1;  // the second run of a series: its curve is blue, the maximum's mark is not
    FillUp(0, 50, -110.0f);
    StoreData[51] = -90.0f;  // reading 52 of a 5 s run at 100 ms
    m_renderer.LoadSweepIntoCurves();
    const QImage image = Draw();
    const QColor blue = CurveRenderer::CurveColour(1);
    int rising = 0;  // the segment from reading 51 up to reading 52
    for (int x = kRight - 1; x <= kRight; ++x)
        rising += CountInColumn(image, x, RowOf(-90.0f), RowOf(-100.0f), blue);
    EXPECT_GT(rising, 0);
    int beyond = 0;
    for (int x = kRight + 2; x < 800; ++x)
        beyond += CountInColumn(image, x, 0, kPlotBottom, blue);
    EXPECT_EQ(beyond, 0);
}

TEST_F(CurveDrawing, LevelBarShowsTheLastValueInTheLimitColour)
{
    g_bHistogram = 1;  // the plot's left edge moves 70 pixels right
    FillUp(0, 20, -120.0f);
    StoreData[21] = -80.0f;  // the last value lies above the -90 dBm limit
    m_renderer.LoadSweepIntoCurves();
    QImage image = Draw();
    const int left = kLeft + 70;
    EXPECT_EQ(At(image, left - 60, RowOf(-85.0f)), kRed);
    EXPECT_EQ(At(image, left - 99, kBottom - 1), kRed);
    EXPECT_EQ(At(image, left - 60, RowOf(-70.0f)), kGrid);
    EXPECT_EQ(At(image, left - 58, RowOf(-70.0f)), kGrid);  // the bar's background columns
    EXPECT_EQ(At(image, left - 100, RowOf(-85.0f)), kGrid);

    StoreData[21] = -130.0f;
    m_renderer.LoadSweepIntoCurves();
    image = Draw();
    EXPECT_EQ(At(image, left - 60, RowOf(-135.0f)), kGreen);
}

TEST_F(CurveDrawing, LevelBarShowsTheWorstTextWhenNoRunGoes)
{
    g_bHistogram = 1;
    m_host.idle = true;
    m_host.worst = QStringLiteral("-95.0");
    const int left = kLeft + 70;
    EXPECT_EQ(At(Draw(), left - 70, RowOf(-100.0f)), kGreen);  // an empty curve still shows it
    g_DbcMode = 1;
    m_host.worst = QStringLiteral("-40.0");  // dBc: -40 + 43 = 3 dBm: no bar below -0.1
    const QImage noBar = Draw();
    EXPECT_EQ(At(noBar, left - 70, kBottom - 2), kGrid);
    m_host.worst = QStringLiteral("-50.0 ");  // -7 dBm: above the limit, clamped to the frame
    EXPECT_EQ(At(Draw(), left - 70, kTop + 2), kRed);
}

TEST_F(CurveDrawing, PictureColours)
{
    LoadFlatSweeps(2, [](int r) { return r == 0 ? -120.0f : -110.0f; }, false);
    const QImage picture = Draw(956, 606, true);
    EXPECT_EQ(At(picture, 5, 5), QColor(Qt::white));
    const GdiRect plot = m_renderer.PlotRect();
    const int bottom = plot.bottom - 45;
    EXPECT_EQ(At(picture, plot.left, 200), kBlack);  // the frame in the print pen
    EXPECT_EQ(At(picture, plot.left + 5, 200), QColor(Qt::white));  // no plot fill
    // The first sweep near-black, the second in its own colour.
    const float d = (bottom - plot.top) / 90.0f;
    const int y0 = bottom - static_cast<int>(30.0f * d);
    const int y1 = bottom - static_cast<int>(40.0f * d);
    EXPECT_EQ(At(picture, plot.left + 400, y0), QColor(0, 5, 0));
    EXPECT_EQ(At(picture, plot.left + 400, y1), CurveRenderer::CurveColour(1));
    // The next screen drawing has its own colours again.
    const QImage screen = Draw();
    EXPECT_EQ(At(screen, kLeft, 200), kYellow);
    EXPECT_EQ(At(screen, kLeft + 400, RowOf(-120.0f)), kYellow);
}

TEST_F(CurveDrawing, DegenerateSizesAndRangesDrawWithoutHanging)
{
    for (const QSize& size : {QSize(1, 1), QSize(30, 12), QSize(90, 60), QSize(2600, 300)}) {
        FillUp(0, 1999, -100.0f);
        m_renderer.LoadSweepIntoCurves();
        Draw(size.width(), size.height());
        MakeSweepAxis(1);  // one IM frequency: no span
        m_renderer.LoadSweepIntoCurves();
        Draw(size.width(), size.height());
        ResetRunResults();
    }
    // Wild values from a bad reply are drawn at the frame's edge.
    FillUp(0, 50, -100.0f);
    StoreData[5] = -1e30f;
    StoreData[6] = std::numeric_limits<float>::quiet_NaN();
    StoreData[7] = -std::numeric_limits<float>::infinity();
    m_renderer.LoadSweepIntoCurves();
    EXPECT_EQ(At(Draw(), kLeft + 7 * 14, kBottom - 1), kYellow);
    ResetRunResults();
    g_YAxisTop = g_YAxisBottom = -100.0f;  // no range: drawn as -150 .. -60
    EXPECT_EQ(CountInRow(Draw(), RowOf(-90.0f), kLeft + 1, kRight - 1, kRed), kRight - 2 - kLeft);
    g_YAxisTop = -100.0f;
    g_YAxisBottom = -95.0f;
    g_nTwoToneTimeMs = 0;
    step = 0.0f;
    const QImage image = Draw();
    EXPECT_EQ(At(image, kLeft, 200), kYellow);
    EXPECT_EQ(tone2SetTimes, 100);
}

// The line rule of the drawing: a line leaves out its end point, whatever its direction.
class GdiLines : public testing::Test {
protected:
    QImage Lines(const std::vector<std::pair<QPoint, QPoint>>& lines, const QPen& pen)
    {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        p.setPen(pen);
        for (const auto& [from, to] : lines)
            LineTo(p, from, to);
        return image;
    }
    static QString Row(const QImage& image, int y)
    {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == QColor(Qt::white).rgb() ? '#' : '.';
        return row;
    }
    static QString Column(const QImage& image, int x)
    {
        QString column;
        for (int y = 0; y < image.height(); ++y)
            column += image.pixel(x, y) == QColor(Qt::white).rgb() ? '#' : '.';
        return column;
    }
    const QPen m_pen = SolidPen(Qt::white, 1);
};

TEST_F(GdiLines, StraightLinesInEveryDirection)
{
    EXPECT_EQ(Row(Lines({{{2, 3}, {8, 3}}}, m_pen), 3), "..######............");
    EXPECT_EQ(Row(Lines({{{8, 3}, {2, 3}}}, m_pen), 3), "...######...........");
    EXPECT_EQ(Column(Lines({{{4, 2}, {4, 8}}}, m_pen), 4), "..######............");
    EXPECT_EQ(Column(Lines({{{4, 8}, {4, 2}}}, m_pen), 4), "...######...........");
    EXPECT_EQ(Row(Lines({{{5, 5}, {5, 5}}}, m_pen), 5), "....................");
}

TEST_F(GdiLines, SlopedLinesStartAtTheirFirstPointAndLeaveOutTheLast)
{
    const QImage down = Lines({{{2, 2}, {10, 10}}}, m_pen);
    EXPECT_EQ(QColor(down.pixel(2, 2)), QColor(Qt::white));
    EXPECT_EQ(QColor(down.pixel(9, 9)), QColor(Qt::white));
    EXPECT_EQ(QColor(down.pixel(10, 10)), QColor(Qt::black));
    const QImage up = Lines({{{10, 10}, {6, 2}}}, m_pen);
    EXPECT_EQ(QColor(up.pixel(10, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(up.pixel(6, 2)), QColor(Qt::black));
}

TEST_F(GdiLines, DottedPolylineKeepsItsPatternAcrossSegments)
{
    QImage image(40, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(DotPen(Qt::white, 1));
    Polyline(p, QPolygon({QPoint(0, 1), QPoint(7, 1), QPoint(20, 1)}));
    p.end();
    EXPECT_EQ(Row(image, 1), "###...###...###...##....................");
}
