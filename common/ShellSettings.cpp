/*
 * Maps a skin index to its file in the settings folder and holds the start-up skin; an unknown
 * index still yields a file name.
 */
#include "common/ShellSettings.h"

#include "common/SettingFiles.h"
#include "common/ShellTypes.h"

int g_nStartSkin = 0;

const char* SkinFileName(int skinIndex)
{
    switch (skinIndex) {
    case SKIN_BLUEGREY: return "Minimized.ssk";
    case SKIN_DYNAMIC: return "SoftCrystal.ssk";
    default: return "XPCorona.ssk";
    }
}

QString SkinPath(int skinIndex) { return SettingPath(QString::fromLatin1(SkinFileName(skinIndex))); }

void ResetShellSettings() { g_nStartSkin = 0; }
