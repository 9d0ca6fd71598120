#include "common/AccessModes.h"

#include "common/IniFile.h"

unsigned char g_bFactoryMode = 0;
int g_bTdFixedFreqLocked = 1;
unsigned char g_bOperatorMode = 0;

namespace {

// The value an installation gives both settings unless it sets its own.
constexpr const char* kInstalledDefault = "708391";

QString AccessSetting(const char* key)
{
    const auto found = g_iniFile.Values().find(QByteArray("Access") + key);
    if (found == g_iniFile.Values().end() || found->second.trimmed().isEmpty())
        return QString::fromLatin1(kInstalledDefault);
    return QString::fromLatin1(found->second.trimmed());
}

}  // namespace

QString DefaultPassword() { return AccessSetting("DefaultPassword"); }

QString FactoryAccessCode() { return AccessSetting("FactoryCode"); }

void ResetAccessModes()
{
    g_bFactoryMode = 0;
    g_bTdFixedFreqLocked = 1;
    g_bOperatorMode = 0;
}
