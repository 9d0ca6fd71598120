// Benchmark, not a test: repaints the curve display with a full sweep run (ten sweeps of 2000
// up and 2000 down points) and reports the median time per frame. With --screenshot <path>
// it also saves a picture of the control showing a finished run.
//
//   bench_results_curvepaint [--frames N] [--screenshot /tmp/curve.png]
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "results/CurveHost.h"
#include "results/DataShow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kSweeps = 10;
constexpr int kPoints = 2000;
constexpr float kFirstImMHz = 1700.0f;
constexpr float kStepMHz = 0.1f;

class BenchHost : public CurveHost {
public:
    int SelectedBand() const override { return 4; }  // DCS
    bool RunIdle() const override { return true; }
    QString WorstLevelText() const override { return QString::fromLatin1(m_worst); }
    const char* m_worst = "";
};

float Level(int sweep, int point, float base)
{
    return base + 6.0f * std::sin(point / 90.0f + sweep * 0.7f) +
           1.5f * std::sin(point * 0.37f + sweep) - 0.8f * sweep;
}

// A sweep run: each sweep is loaded as the run control would hand it over.
void LoadSweepRun(DataShow& curve, int sweeps, int points, float upBase, float downBase)
{
    ClearSweepTables();
    for (int i = 0; i < points; ++i) {
        fimStd[i] = kFirstImMHz + kStepMHz * static_cast<float>(i);
        fimSWeepStdPoint[i] = i;
        g_nSweepStdPointDown[i] = points - 1 - i;  // the down sweep runs downward
    }
    step = kStepMHz;
    fimSize = 1.0f;
    for (int s = 0; s < sweeps; ++s) {
        finish_swp_tms = s;
        for (int i = 0; i < points; ++i) {
            StoreData[i] = Level(s, i, upBase);
            g_fStoreDataDown[i] = Level(s, points - 1 - i, downBase) - 2.0f;
        }
        curve.LoadSweepIntoCurves();
    }
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double BenchmarkFrames(DataShow& curve, int frames)
{
    // The whole paint (drawing into the control's off-screen image and copying it out).
    QImage target(curve.size(), QImage::Format_RGB32);
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < frames; ++i) {
        timer.start();
        curve.render(&target);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(ms);
}

void SaveScreenshot(const char* path)
{
    BenchHost host;
    host.m_worst = "";
    DataShow curve;
    curve.SetHost(&host);
    curve.resize(966, 612);
    curve.show();
    g_AlarmLimit = -90.0f;
    LoadSweepRun(curve, 3, 400, -112.0f, -114.0f);
    g_nMarkerDownSel1[0] = g_nMarkerUpSel1[0] = 1;
    g_fMarkerValue1 = 1710.0f;
    g_nResultStatus = RESULT_PASS;
    g_strWorstValue = QStringLiteral("-104.3");
    curve.OnTimer(DataShow::kPowerTextTimer);
    curve.repaint();
    const bool saved = curve.grab().save(QString::fromLocal8Bit(path), "PNG");
    std::printf("screenshot %s: %s\n", path, saved ? "saved" : "FAILED");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    int frames = 60;
    const char* screenshot = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--screenshot") == 0)
            screenshot = argv[++i];
    }
    BenchHost host;
    const struct {
        int width, height;
        const char* what;
    } sizes[] = {{2100, 900, "every point drawn (2000 px plot)"},
                 {1280, 720, "a 1280 x 720 control"}};
    for (const auto& size : sizes) {
        DataShow curve;
        curve.SetHost(&host);
        curve.resize(size.width, size.height);
        curve.show();
        g_nMarkerUpSel1[0] = g_nMarkerDownSel1[0] = 1;
        g_fMarkerValue1 = kFirstImMHz + 50.0f;
        LoadSweepRun(curve, kSweeps, kPoints, -105.0f, -108.0f);
        g_nResultStatus = RESULT_FAIL;
        const double median = BenchmarkFrames(curve, frames);
        std::printf("%s, %d sweeps x %d up and down points: median %.2f ms per frame over %d "
                    "frames (target below 16 ms)\n",
                    size.what, kSweeps, kPoints, median, frames);
    }
    if (screenshot)
        SaveScreenshot(screenshot);
    return 0;
}
