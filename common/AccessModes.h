#pragma once
#include "common/SettingFiles.h"

// Record AccessModes: who works with the program (operator or administrator, factory mode).

extern unsigned char g_bOperatorMode;  // 1 asks the view's layout timer to remove the main menu

// "1": the user-mode login is shown at start-up, "0" or empty: none.
inline constexpr SettingFile kUserModeFile{"user_EN.ccz", 1};

void ResetAccessModes();  // back to the initial values
