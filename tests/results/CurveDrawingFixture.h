#pragma once
// Draws the curve display into an off-screen image for pixel probes. An 800 x 500 control has
// the plot (60, 30, 760, 490) and the frame (60, 30, 760, 445): 415 rows for -150 .. -60 dBm.
#include "tests/results/CurveFixture.h"

#include "results/CurveHost.h"
#include "results/CurveRenderer.h"
#include "results/CurveStore.h"

#include <QPainter>

#include <memory>

class TestHost : public CurveHost {
public:
    int SelectedBand() const override { return band; }
    bool RunIdle() const override { return idle; }
    QString WorstLevelText() const override { return worst; }
    int band = 14;
    bool idle = false;
    QString worst;
};

class CurveDrawingFixture : public CurveFixture {
protected:
    static constexpr int kLeft = 60;
    static constexpr int kTop = 30;
    static constexpr int kRight = 760;
    static constexpr int kBottom = 445;  // the frame's bottom
    static constexpr int kPlotBottom = 490;
    inline static const QColor kYellow{255, 255, 0};
    inline static const QColor kBlack{0, 0, 0};
    inline static const QColor kGrid{128, 138, 135};
    inline static const QColor kRed{255, 0, 0};
    inline static const QColor kGreen{0, 255, 0};
    inline static const QColor kFail{255, 55, 0};
    inline static const QColor kUntouched{1, 2, 3};  // what the image held before the drawing

    void SetUp() override
    {
        CurveFixture::SetUp();
        m_renderer.SetHost(&m_host);
        m_renderer.SetClientRect(GdiRect{0, 0, 800, 500});
    }

    QImage Draw(int width = 800, int height = 500, bool print = false)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kUntouched);
        QPainter p(&image);
        m_renderer.Render(p, image.rect(), print);
        return image;
    }

    // The row a level is drawn on in the 800 x 500 control.
    static int RowOf(float level)
    {
        const float d = 415.0f / 90.0f;
        int h = static_cast<int>((level + 150.0f) * d);
        h = std::max(std::min(h, 414), 1);
        return kBottom - h;
    }

    // How many pixels of a row between x1 and x2 (excluded) have a colour.
    static int CountInRow(const QImage& image, int y, int x1, int x2, const QColor& colour)
    {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            n += QColor(image.pixel(x, y)) == colour;
        return n;
    }
    static int CountInColumn(const QImage& image, int x, int y1, int y2, const QColor& colour)
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            n += QColor(image.pixel(x, y)) == colour;
        return n;
    }

    // A sweep run of `sweeps` flat sweeps over a 100-frequency axis; sweep r at level(r).
    template <typename LevelFn>
    void LoadFlatSweeps(int sweeps, LevelFn level, bool down = true)
    {
        MakeSweepAxis(100);
        for (int r = 0; r < sweeps; ++r) {
            finish_swp_tms = r;
            FillUp(0, 99, level(r));
            FillDown(0, 99, down ? level(r) - 3.0f : 0.0f);
            m_renderer.LoadSweepIntoCurves();
        }
    }

    std::unique_ptr<CurveStore> m_store = std::make_unique<CurveStore>();
    CurveRenderer m_renderer{*m_store};
    TestHost m_host;
};
