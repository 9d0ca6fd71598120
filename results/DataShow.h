#pragma once
#include "results/CurveRenderer.h"
#include "results/CurveStore.h"

#include "platform/TimerHub.h"

#include <QImage>
#include <QWidget>

class CurveHost;

// The curve display of the measurement view (control 1008 of the form): it keeps every curve
// of the run in its curve store, decides FAIL against the alarm limit while values arrive, and
// repaints itself from the shared records on its own timers. Apart from the operations below
// it reads everything it shows at paint time; nothing is pushed into it.
class DataShow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 1008;
    static constexpr int kRefreshTimer = 0;  // RefreshTimer: reload and repaint while a run goes
    static constexpr int kRefreshPeriodMs = 100;
    static constexpr int kPowerTextTimer = 3;  // PowerTextTimer: settings repaint, power line
    static constexpr int kPowerTextPeriodMs = 10;
    static constexpr int kRunStartClearedRows = 10;  // rows the view clears at a run start
    static constexpr int kSettingsRepaintDone = 10;  // g_SettingsChanged after nine repaints

    explicit DataShow(QWidget* parent = nullptr);
    ~DataShow() override;

    // The frame and view values read at paint time; the view sets itself (or nothing).
    void SetHost(CurveHost* host);

    // Loads the current sweep into the curve store and runs the FAIL test.
    void LoadSweepIntoCurves();
    // Starts timer 3 (10 ms); the view's start-up calls it once.
    void StartPowerTextTimer();
    // Timer 0 (100 ms): the run starts, the calibration read-back and the result loading
    // start it; a fixed run's stop, a sweep run's end and a failed external receiver stop it.
    void StartRefreshTimer();
    void StopRefreshTimer();
    TimerHub& Timers() { return m_timers; }

    void OnTimer(int id);
    void OnToggleStamp();  // inverts the stamp flag; the next drawing decides it anew

    CurveStore& Store() { return m_store; }
    const CurveStore& Store() const { return m_store; }
    // The drawing, for the picture and report writers as well: Render(painter, area, print).
    CurveRenderer& Renderer() { return m_renderer; }

    // The pictures (DataShowPictures.cpp), 16-bit BMP files: the curve as on screen in print
    // colours (956 x 606) and the report (956 x 1212: header texts, comment, serial, alarm
    // and marker lines, logo, and the curve below). An empty path asks for the file. False
    // when the dialog was cancelled, there is no view to report on, or a file could not be
    // written (then "文件保存失败" was shown once, naming it: the report's own curve picture
    // "datacurve.bmp" is saved first, and a report is not made without it).
    bool SaveGraphBmp(const QString& path);
    bool MakeReportPicture(const QString& path);
    QImage CurvePicture();   // the curve picture's pixels
    QImage ReportPicture();  // the report picture's pixels; null without a view or curve file

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PowerTextTick();
    void RefreshPowerText();  // the power line in the report language, drawn as it stands or translated
    bool WritePicture(const QString& path, const QImage& picture);
    QImage DrawReportPicture();
    GdiRect ClientRect() const;

    CurveStore m_store;
    CurveRenderer m_renderer;
    TimerHub m_timers;
    CurveHost* m_host = nullptr;
    QImage m_offscreen;  // the whole control is drawn here and copied in one step
};
