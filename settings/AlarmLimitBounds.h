#pragma once
#include "common/AlarmLimitFile.h"

// True, after the box with `message` (its %1 the limit with `unit`, the unit shown after the
// change), when `limit`, the one the change would leave in force, is outside the alarm
// dialog's bounds.
bool RefuseLimitOutsideBounds(float limit, const char* unit, const char* message = kLimitWouldLeaveBoundsText);
