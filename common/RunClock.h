#pragma once
#include <cstdint>

// The clock a run's time is bounded by: monotonic, so that neither a changed wall clock nor a
// slow exchange nor a stopped process makes a run outlast its time. Its start is the run's
// start, moved on to the moment its "#M2T1" is written when that comes later.
namespace RunClock {

std::int64_t NowMs();

// The run's time counts from now: at its start (its timer is set), and again when its "#M2T1"
// is written to the port.
void Restart();
// Milliseconds since the last restart.
std::int64_t SinceRunStartMs();

// Tests: moves the clock on, as a slow exchange or a stopped process would.
void AdvanceForTests(std::int64_t ms);

}  // namespace RunClock
