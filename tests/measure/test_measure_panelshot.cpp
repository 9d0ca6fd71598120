// The whole main window with a finished sweep run in the curve, drawn offscreen: the panel
// shows its coloured status line, the read-out, the alarm line and the marker panel beside
// the curve. With ZOL_PANEL_SCREENSHOT=<path> the picture is saved for a look.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>

#include <cmath>
#include <cstdlib>

#include "common/ShellSettings.h"
#include "measure/FormLayout.h"
#include "results/CurveRenderer.h"
#include "shell/CMainFrame.h"
#include "tests/measure/PanelFixture.h"

namespace {

constexpr int kSweeps = 10;
constexpr int kPoints = 181;
constexpr float kFirstImMHz = 1710.0f;
constexpr float kStepMHz = 0.5f;

float Level(int sweep, int point, float base)
{
    return base + 5.0f * std::sin(point / 19.0f + sweep * 0.7f) +
           1.2f * std::sin(point * 0.41f + sweep) - 0.6f * sweep;
}

void LoadSweepRun(CKesmarFormView& view)
{
    ClearSweepTables();
    for (int i = 0; i < kPoints; ++i) {
        fimStd[i] = kFirstImMHz + kStepMHz * float(i);
        fimSWeepStdPoint[i] = i;
        g_nSweepStdPointDown[i] = kPoints - 1 - i;
    }
    step = kStepMHz;
    fimSize = 1.0f;
    for (int s = 0; s < kSweeps; ++s) {
        finish_swp_tms = s;
        for (int i = 0; i < kPoints; ++i) {
            StoreData[i] = Level(s, i, -114.0f);
            g_fStoreDataDown[i] = Level(s, kPoints - 1 - i, -117.0f);
        }
        view.m_graph.LoadSweepIntoCurves();
    }
}

void FillPanel(CKesmarFormView& view)
{
    view.m_Band_sel = QStringLiteral("DCS");
    view.m_modeText = QStringLiteral("扫频模式");
    view.m_imText = QStringLiteral("IM3");
    view.m_revdatastr_name = QStringLiteral("QX-1800");
    view.m_f1Text = QStringLiteral("1805.0");
    view.m_f2Text = QStringLiteral("1880.0");
    view.m_fimText = QStringLiteral("1730.0");
    view.m_resultText = QStringLiteral("-104.6");
    view.m_worstLevelText = QStringLiteral("-104.6");
    g_AlarmLimit = -100.0f;
    view.SetAlarmLevel(g_AlarmLimit);
    view.m_power1_compensation = QStringLiteral("0.0");
    view.m_power2_compensation = QStringLiteral("0.0");
    view.m_rxLossCompText = QStringLiteral("0.0");
    view.FormatCompensationText();
    strpow1 = strpow2 = QStringLiteral("00430");
    g_nMarkerMode1 = 1;
    g_nMarkerGroup1 = 0;
    view.m_marker1Worst = view.m_marker1Up = view.m_marker1Down = 1;
    view.OnMarker1OnOff();  // the button shows it on; the marker was set on above
    view.OnMarker1OnOff();
    view.UpdateData(false);
    view.ShowAlarmLevel();
}

int CountColour(const QImage& image, const QRect& area, QColor colour)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return n;
}

class PanelShotTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ResetShellSettings();
    }
};

TEST_F(PanelShotTest, MainWindowWithAFinishedSweepRun)
{
    putFile(QStringLiteral("Resolution.ccz"), QByteArray::number(LAYOUT_1280X800));
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame());
    frame.m_bandIndex = BAND_DCS;
    CKesmarFormView& view = *frame.GetActiveView();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    view.Timers().Fire(TimerId::LayoutTimer);  // the first layout
    QApplication::processEvents();
    LoadSweepRun(view);
    g_nResultStatus = RESULT_PASS;
    FillPanel(view);
    g_nMarkerRefresh = 10;
    for (int i = 0; i < 3; ++i) {
        view.Timers().Fire(TimerId::LayoutTimer);
        view.m_graph.repaint();  // the drawing places the marker and writes its levels
    }
    view.m_graph.Timers().Fire(DataShow::kPowerTextTimer);
    frame.repaint();
    QApplication::processEvents();
    const QImage shot = frame.grab().toImage();
    if (const char* path = std::getenv("ZOL_PANEL_SCREENSHOT"))
        shot.save(QString::fromLocal8Bit(path));

    const QRect curve(view.m_graph.mapTo(&frame, QPoint(0, 0)), view.m_graph.size());
    ASSERT_GT(curve.width(), 600);
    for (int sweep : {0, 4, 9})
        EXPECT_GT(CountColour(shot, curve, CurveRenderer::CurveColour(sweep)), 20) << sweep;
    EXPECT_GT(CountColour(shot, curve, QColor(0, 255, 0)), 1000);  // the PASS box
    // The status line in the panel's colours, the band no longer red.
    QWidget* band = view.Control(IDC_BAND);
    const QRect bandArea(band->mapTo(&frame, QPoint(0, 0)), band->size());
    EXPECT_GT(CountColour(shot, bandArea, QColor(125, 105, 120)), bandArea.width());
    EXPECT_EQ(CountColour(shot, bandArea, QColor(255, 0, 0)), 0);
    auto* readout = qobject_cast<QPlainTextEdit*>(view.Control(IDC_RESULT));
    EXPECT_EQ(readout->toPlainText(), QStringLiteral("-104.6"));
    // The marker found the worst point of sweep group 1.
    EXPECT_FALSE(view.m_markerFreq[0].isEmpty());
    EXPECT_EQ(view.m_markerLevel[0].left(1), QStringLiteral("-"));
}

}  // namespace
