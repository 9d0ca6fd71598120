#pragma once
#include <QString>

#include <optional>
#include <vector>

// The inter-band run as data: the bands whose tones it takes, the IM orders with their
// coefficients, and the fixed grid of the receive band that is a sweep's IM frequency axis.

// The coefficients of an inter-band order: fIM = m·f1 − n·f2 (IM2: n = −1, so f1 + f2).
struct InterBandOrder {
    int order;  // 2 .. 5
    int m;
    int n;
};
// The order by InterBandSetup's flags (the first set of IM2, IM3, IM4, else IM5).
InterBandOrder InterBandOrderOfFlags();

// The view's IM text of an inter-band order, as the inter-band dialog writes it ("频带间 IM2").
QString InterBandImText(const InterBandOrder& order);

// The receive bands the inter-band dialog offers.
bool IsInterBandRxBand(const QString& rxBand);

// The axis of an order in a receive band: first + i·step while below `bound`, or exactly
// `entries` entries where the row gives a count.
struct InterBandGridRow {
    int order;
    const char* rxBand;  // nullptr: any receive band
    float first;
    float bound;
    int entries;  // 0: up to the bound
};
// nullopt for a receive band the order has no grid in.
std::optional<InterBandGridRow> FindInterBandGrid(int order, const QString& rxBand);

enum class GridRefusal {
    None,
    BadStep,       // a step of 0 or less, or more than 2000 entries
    StepPastSpan,  // the step leaves fewer than two entries below the bound
};
// The grid's entries; at most 2001 are built, so a longer grid shows as more than 2000.
std::vector<float> InterBandGrid(const InterBandGridRow& row, float step);
GridRefusal CheckInterBandGrid(const InterBandGridRow& row, float step);

// The refusal the inter-band sweep start gives for `step` on the grid of `order` in `rxBand`,
// or nullptr when the step builds the grid (or the receive band has none, which the start
// refuses on its own). The inter-band dialog applies it to the step it takes.
const char* InterBandStepRefusal(int order, const QString& rxBand, float step);
