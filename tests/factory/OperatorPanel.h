#pragma once
// What the operator's idle panel shows, to compare before and after a factory sequence.
#include <string>
#include <vector>

#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "measure/CKesmarFormView.h"
#include "tests/support/CurveTextsDrawn.h"

// What the operator's idle panel shows of its own mode: the tones, fIM and the curve's axis.
struct OperatorPanel {
    QString f1, f2, fim;
    float axisStep = 0.0f;
    float axisPixels = 0.0f;
    std::vector<float> axis;
    QString drawn;
};

inline OperatorPanel PanelOf(CKesmarFormView& view)
{
    view.UpdateData(false);
    view.ReloadCurves();
    drawn::CurveTexts(view.m_graph);  // a drawing takes its x label for the next one
    return {view.m_f1Text, view.m_f2Text, view.m_fimText, step, fimSize,
            std::vector<float>(fimStd, fimStd + 8), drawn::CurveTexts(view.m_graph)};
}

inline std::string Describe(const OperatorPanel& p)
{
    return QStringLiteral("f1 %1, f2 %2, fIM %3, step %4, pixels %5, axis %6 .. %7 | %8")
        .arg(p.f1, p.f2, p.fim)
        .arg(p.axisStep)
        .arg(p.axisPixels)
        .arg(p.axis.empty() ? 0.0f : p.axis.front())
        .arg(p.axis.empty() ? 0.0f : p.axis.back())
        .arg(p.drawn)
        .toStdString();
}

