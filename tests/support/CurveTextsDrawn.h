#pragma once
// The texts the curve control's drawing holds (stamp, verdict texts, maxima, labels), drawn
// by its own renderer as the screen shows it or as a report prints it.
#include "results/CurveRenderer.h"
#include "results/DataShow.h"
#include "tests/support/DrawnTexts.h"

namespace drawn {

inline QString CurveTexts(DataShow& graph, bool print = false)
{
    const QSize size(956, 606);
    return TextsPainted(size, [&](QPainter& p) { graph.Renderer().Render(p, QRect(QPoint(), size), print); });
}

}  // namespace drawn
