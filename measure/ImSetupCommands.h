#pragma once
#include "common/ImSetupFile.h"

// The frequency commands of an IM setup's values, queued with step code 0, each value as
// five digits of tenths of a MHz rounded half up.

// "#SFA" fixed tone 1, "#SFB" fixed tone 2.
void QueueFixedTones(const ImSetupValues& values);
// "#SSA", "#SSB" sweep starts, "#STA", "#STB" sweep stops, "#SWA" the step.
void QueueSweepSettings(const ImSetupValues& values);
