/*
 * Measures a run's elapsed time on the steady clock; NowMs adds the test offset, so advancing it
 * after Restart counts as time passed in the run.
 */
#include "common/RunClock.h"

#include <chrono>

namespace {

std::int64_t g_advanceMs = 0;
std::int64_t g_runStartMs = 0;

}  // namespace

namespace RunClock {

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + g_advanceMs;
}

void Restart() { g_runStartMs = NowMs(); }

std::int64_t SinceRunStartMs() { return NowMs() - g_runStartMs; }

void AdvanceForTests(std::int64_t ms) { g_advanceMs += ms; }

}  // namespace RunClock
