/*
 * Connects the curve store and its renderer to a widget. One timer loads new sweeps and repaints,
 * the other repaints after settings changes and rebuilds the power line; painting goes through an
 * offscreen image. Timers run only once started from outside, and without a host no band counts as
 * selected.
 */
#include "results/DataShow.h"

#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/ShellTypes.h"
#include "results/CurveHost.h"
#include "results/CurveTexts.h"

#include <QPainter>
#include <QPaintEvent>

DataShow::DataShow(QWidget* parent)
    : QWidget(parent),
      m_renderer(m_store),
      m_timers([this](int id) { OnTimer(id); }, this)
{
    // The whole control is painted each time, so nothing is erased first; the view handles
    // the mouse over it (marker dragging), as over a plain static control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The renderer gets its area before the first load.
    m_renderer.SetClientRect(ClientRect());
    LoadSweepIntoCurves();
}

DataShow::~DataShow() = default;

void DataShow::SetHost(CurveHost* host)
{
    m_host = host;
    m_renderer.SetHost(host);
}

GdiRect DataShow::ClientRect() const { return GdiRect{0, 0, width(), height()}; }

void DataShow::LoadSweepIntoCurves() { m_renderer.LoadSweepIntoCurves(); }

void DataShow::StartPowerTextTimer() { m_timers.SetTimer(kPowerTextTimer, kPowerTextPeriodMs); }

void DataShow::StartRefreshTimer() { m_timers.SetTimer(kRefreshTimer, kRefreshPeriodMs); }

void DataShow::StopRefreshTimer() { m_timers.KillTimer(kRefreshTimer); }

void DataShow::OnTimer(int id)
{
    if (id == kRefreshTimer) {
        if (g_bNewData != 0) {
            // Cleared before loading, so that a flag raised during the load is still seen at the
            // next tick.
            g_bNewData = 0;
            LoadSweepIntoCurves();
        }
        update();
    } else if (id == kPowerTextTimer) {
        PowerTextTick();
    }
}

void DataShow::PowerTextTick()
{
    // Counts one repaint per tick: a change that sets 1 is repainted nine times, until the counter
    // reaches 10; 0 means nothing is pending.
    if (g_SettingsChanged > 0 && g_SettingsChanged < kSettingsRepaintDone) {
        ++g_SettingsChanged;
        update();
    }
    RefreshPowerText();
}

void DataShow::RefreshPowerText()
{
    const bool bandSelected = m_host && m_host->SelectedBand() != BAND_NONE;
    g_strPowerText = PowerText(strpow1, strpow2, bandSelected, g_nReportLang == 1);
}

void DataShow::OnToggleStamp() { m_renderer.SetStampShown(!m_renderer.StampShown()); }

void DataShow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_renderer.SetClientRect(ClientRect());
}

void DataShow::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    // The image is kept between paints and made anew only when the size changes.
    if (m_offscreen.size() != size())
        m_offscreen = QImage(size(), QImage::Format_RGB32);
    {
        // The inner block ends this painter before the image is copied to the screen.
        QPainter memory(&m_offscreen);
        m_renderer.Render(memory, QRect(QPoint(0, 0), size()), false);
    }
    QPainter screen(this);
    screen.drawImage(0, 0, m_offscreen);
}
