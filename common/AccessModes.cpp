#include "common/AccessModes.h"

#include <QFile>

#include "common/IniFile.h"

unsigned char g_bFactoryMode = 0;
int g_bTdFixedFreqLocked = 1;
unsigned char g_bOperatorMode = 0;

namespace {

// The program holds no secret of its own: both values are the installation's settings, and an
// installation without one has no such access.
QString AccessSetting(const char* key)
{
    const auto found = g_iniFile.Values().find(QByteArray("Access") + key);
    return found == g_iniFile.Values().end() ? QString() : QString::fromLatin1(found->second.trimmed());
}

}  // namespace

QByteArray AccessFile::read() const
{
    // Made here, the owner's, before the read would make it readable by everyone; a file that
    // is there already (or anything else under the name) is left to the read.
    QFile made(SettingPath(QString::fromLatin1(file.name)));
    if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        made.close();
    return file.read();
}

QString DefaultPassword() { return AccessSetting("DefaultPassword"); }

QByteArray DefaultPasswordDigest() { return AccessSetting("DefaultPasswordDigest").toLatin1(); }

QString FactoryAccessCode() { return AccessSetting("FactoryCode"); }

QByteArray FactoryAccessCodeDigest() { return AccessSetting("FactoryCodeDigest").toLatin1(); }

void ResetAccessModes()
{
    g_bFactoryMode = 0;
    g_bTdFixedFreqLocked = 1;
    g_bOperatorMode = 0;
}
