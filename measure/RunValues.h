#pragma once
#include <vector>

class CurveStore;

// The values one verdict covers, for the run's verdict, its judgements again (the alarm line
// moved, dBm and dBc) and its saved file: the sweep or run going on (StoreData), the sweeps of
// the run before it (rows of the curve store in the sweep modes), and the earlier runs of a
// data-replace series, which each repeated run overwrites in place.
namespace RunValues {

// Before a repeated run of a data-replace series overwrites the values: the run that ended is
// kept, slot by slot its highest value.
void KeepRunBeforeReplacing(const CurveStore& store);
// A run that starts anew, or a shown file: no earlier run counts.
void ForgetEarlierRuns();

// Slot by slot (StoreData's 4,000: the up values, then the down values) the highest value
// of them all; 0.0 where none of them holds one.
std::vector<float> HighestPerSlot(const CurveStore& store);

}  // namespace RunValues
