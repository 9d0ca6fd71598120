#pragma once
#include "results/ResultData.h"

#include <span>

// The point lists of a saved result, taken from the run's arrays.

// The tick of a fixed run as the saver counts it: the reply time of the analyzer's own
// receiver when that is longer, at least 100 ms, and a tick taken from a loaded file
// (non-zero) before all else.
int RunTickMs(int tone2SetTimes, int receiverPort, int realReceiveTime, int fixedTickMs);

// Fixed mode: twoToneTimeMs / tick + 1 values, and the next one when the store holds it
// (the reply to the last tick's query), point i at i * tick / 1000 s. Only values the store
// holds are taken. Levels are minus dbcReference when dbc is set; an empty place (0.0) is
// written as 0.0 in either unit.
QList<ResultPoint> FixedResultPoints(std::span<const float> storeData, int twoToneTimeMs,
                                     int tickMs, bool dbc, float dbcReference);

// One sweep direction: slot by slot until the first slot without a point (-1), leaving out
// every point whose stored level is exactly 0; x is fimStd at the slot's index.
QList<ResultPoint> SweepResultPoints(std::span<const float> levels, std::span<const int> pointSlots,
                                     std::span<const float> fimStd, bool dbc, float dbcReference);
