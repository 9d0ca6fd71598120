#pragma once
#include <QString>

#include "common/SettingFiles.h"

// The shell's own program-wide values.

extern int g_nStartSkin;  // SkinIndex chosen at start-up; the main frame starts with it

// The skin file of a SkinIndex by the one table every skin reader uses: 3 "Minimized.ssk",
// 4 "SoftCrystal.ssk", anything else "XPCorona.ssk".
const char* SkinFileName(int skinIndex);
QString SkinPath(int skinIndex);  // the skin file in the settings folder

// "%.7d" of the SkinIndex the skin commands chose; read by the start-up.
inline constexpr SettingFile kSkinFile{"skin.ccz", 7};

void ResetShellSettings();  // back to the initial values
