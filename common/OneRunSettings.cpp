#include "common/OneRunSettings.h"

#include <QFile>

#include "common/SettingFiles.h"

bool HasConfigStartFlag(const QString& commandLine)
{
    return commandLine.contains(QLatin1String(kConfigStartFlag), Qt::CaseSensitive);
}

void DeleteOneRunSettingFiles()
{
    for (const char* name : kOneRunSettingFiles)
        QFile::remove(SettingPath(QString::fromLatin1(name)));
}
