#pragma once
#include "common/SettingFiles.h"

// The flags the main frame restores when it is constructed: the measuring mode
// (testmode.ccz), reflection or transmission (reftrans.ccz), the display unit (unit.ccz) and
// the histogram display (histogram.ccz), one character each. A file that cannot be opened
// leaves its value as it was; a missing one is created empty and gives the default.
// A text that names no mode (testmode.ccz other than 1-3, reftrans.ccz other than 1-2) gives
// the default too, so a damaged file cannot start the program in a mode that does not exist;
// unlike an empty file it is refused with the message of the other start-up files. So is a unit
// flag other than "0" or "1": dBm holds.
void ReadStartFlags(int& reflTrans);

// The mode and port-mode flags, also written by the mode commands.
inline constexpr SettingFile kMeasModeFlag{"testmode.ccz", 1};
inline constexpr SettingFile kPortModeFlag{"reftrans.ccz", 1};
// The unit and histogram flags, also written by the display commands.
inline constexpr SettingFile kUnitFlag{"unit.ccz", 1};
inline constexpr SettingFile kHistogramFlag{"histogram.ccz", 1};

int MeasModeFromFlag(int value);  // 1, 2, 3 as they are; anything else fixed mode (1)
int PortModeFromFlag(int value);  // 1, 2 as they are; anything else reflection (1)
