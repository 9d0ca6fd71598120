/*
 * Holds the inter-band orders with their tone multipliers, and the frequency grid that belongs to
 * an order and receive band. A step is checked by finding the grid row, building the grid from it
 * and judging the number of entries, which then selects a refusal text or null.
 */
#include "measure/InterBandOrders.h"

#include <algorithm>
#include <iterator>

#include "common/InterBandSetup.h"
#include "measure/AxisBuilders.h"
#include "measure/RunStartSteps.h"

namespace {

// The third number is subtracted, so −1 gives a sum: 1·f1 − (−1)·f2.
constexpr InterBandOrder kOrders[] = {
    {2, 1, -1},  // f1 + f2
    {3, 2, 1},   // 2·f1 − f2
    {4, 3, 1},   // 3·f1 − f2
    {5, 3, 2},   // 3·f1 − 2·f2
};

constexpr char kStepPastSpan[] = "扫频设置无效：频率步进大于接收频带的范围";

constexpr const char* kRxBands[] = {"DCS 1800", "PCS 1900", "UMTS 2100"};

// A null band matches whatever band is asked for; a nonzero last number fixes the entry count and
// leaves the bound unused.
constexpr InterBandGridRow kGrids[] = {
    {2, "DCS 1800", 1738.0f, 1785.1f, 0},
    {2, "PCS 1900", 1850.0f, 1880.1f, 0},
    {2, "UMTS 2100", 1920.0f, 0.0f, 2},
    {3, nullptr, 1920.0f, 1955.1f, 0},
    {4, "DCS 1800", 1713.0f, 1785.1f, 0},
    {4, "PCS 1900", 1850.0f, 1880.1f, 0},
    {4, "UMTS 2100", 1920.0f, 1955.1f, 0},
    {5, nullptr, 1920.0f, 2030.1f, 0},
};

}  // namespace

InterBandOrder InterBandOrderOfFlags()
{
    const int order = InterBandImOrder();
    for (const InterBandOrder& o : kOrders)
        if (o.order == order)
            return o;
    // An order outside the table falls back to the last row, order 5.
    return kOrders[std::size(kOrders) - 1];
}

QString InterBandImText(const InterBandOrder& order)
{
    constexpr const char* kTexts[] = {"频带间 IM2", "频带间 IM3", "频带间 IM4", "频带间 IM5"};
    const int at = std::clamp(order.order, 2, 5) - 2;
    return QString::fromUtf8(kTexts[at]);
}

bool IsInterBandRxBand(const QString& rxBand)
{
    for (const char* band : kRxBands)
        if (rxBand == QLatin1String(band))
            return true;
    return false;
}

std::optional<InterBandGridRow> FindInterBandGrid(int order, const QString& rxBand)
{
    for (const InterBandGridRow& row : kGrids)
        if (row.order == order && (!row.rxBand || rxBand == QLatin1String(row.rxBand)))
            return row;
    return std::nullopt;
}

std::vector<float> InterBandGrid(const InterBandGridRow& row, float step)
{
    std::vector<float> grid;
    if (!(step > 0.0f))
        return grid;
    // Runs one entry past kAxisPoints, so that the check can tell an overfull grid from one that
    // just fits.
    for (int i = 0; i <= kAxisPoints; ++i) {
        // Multiplying by the index keeps rounding errors from adding up along the grid.
        const float entry = row.first + static_cast<float>(i) * step;
        if (row.entries > 0 ? i >= row.entries : !(entry < row.bound))
            break;
        grid.push_back(entry);
    }
    return grid;
}

GridRefusal CheckInterBandGrid(const InterBandGridRow& row, float step)
{
    if (!(step > 0.0f))
        return GridRefusal::BadStep;
    const std::vector<float> grid = InterBandGrid(row, step);
    if (grid.size() > static_cast<size_t>(kAxisPoints))
        return GridRefusal::BadStep;
    // From 1738 with bound 1785.1, a step of 50 leaves only 1738, since 1788 is past the bound.
    if (grid.size() < 2)
        return GridRefusal::StepPastSpan;
    return GridRefusal::None;
}

const char* InterBandStepRefusal(int order, const QString& rxBand, float step)
{
    const std::optional<InterBandGridRow> row = FindInterBandGrid(order, rxBand);
    // No grid for this pair means nothing to check, so the step is not refused here.
    if (!row)
        return nullptr;
    switch (CheckInterBandGrid(*row, step)) {
    case GridRefusal::BadStep:
        return kBadSweepText;
    case GridRefusal::StepPastSpan:
        return kStepPastSpan;
    case GridRefusal::None:
        break;
    }
    return nullptr;
}
