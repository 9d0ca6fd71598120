/*
 * Counts the points of one sweep pass and checks a sweep against the axis limit.
 */
#include "common/SweepBounds.h"

#include <cmath>

namespace {

constexpr double kAxisToleranceMhz = 0.05;
constexpr double kTooManyPoints = 1.0e6;  // beyond any axis; keeps the count inside an int

}  // namespace

int SweepPassPoints(float from, float to, float step)
{
    if (!(step > 0.0f))
        return 0;
    // From 869 to 871 by 0.5 gives 2.05 / 0.5 = 4.1, so 5 points with both ends.
    const double steps = (std::fabs(double(to) - double(from)) + kAxisToleranceMhz) / double(step);
    if (steps > kTooManyPoints)
        return int(kTooManyPoints);
    return int(std::ceil(steps));
}

bool SweepSizeFits(float step, int points) { return step > 0.0f && points <= kMaxSweepPoints; }
