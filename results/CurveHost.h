#pragma once
#include <QString>

#include "results/ReportPicture.h"

// What the curve display reads of the main frame and the measurement view at paint time.
// The view implements it and hands itself to DataShow::SetHost; without a host no band is
// selected and no run state is known.
class CurveHost {
public:
    virtual ~CurveHost() = default;
    // The main frame's selected band (FrameChoice::m_bandIndex); 14 = none.
    virtual int SelectedBand() const = 0;
    // True while the start/stop button (control 1023) reads "启动测量": no run is going.
    virtual bool RunIdle() const = 0;
    // The view's worst level read-out (CKesmarFormView::m_worstLevelText), a number first.
    virtual QString WorstLevelText() const = 0;
    // The view's texts that the report picture shows (serial, alarm, markers, worst point).
    virtual ReportViewTexts ReportView() const { return {}; }
    // Called before a report picture is drawn: the view brings every text the report shows up
    // to the result shown now, so that no report waits for a timer to have run.
    virtual void PrepareReportView() {}
};
