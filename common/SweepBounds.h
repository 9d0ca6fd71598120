#pragma once

// The size a sweep may have: shared by the run start, which refuses a sweep that does not fit,
// and the IM setup pages, which must not store a plan every start would refuse.

inline constexpr int kMaxSweepPoints = 2000;  // entries of the IM frequency axis

// The points of one pass from `from` to `to` in steps of `step` (the last one reached when the
// distance left is above -0.05 MHz); 0 for a step of 0 or less.
int SweepPassPoints(float from, float to, float step);
// Whether a sweep set-up fits the axis: a step above 0 and at most 2000 points in all.
bool SweepSizeFits(float step, int points);
