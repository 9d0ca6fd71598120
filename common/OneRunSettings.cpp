/*
 * Looks for the start flag in the command line and deletes the one-run files, noting each name
 * that remains.
 */
#include "common/OneRunSettings.h"

#include <QFile>

#include "common/SettingFiles.h"

bool HasConfigStartFlag(const QString& commandLine)
{
    return commandLine.contains(QLatin1String(kConfigStartFlag), Qt::CaseSensitive);
}

void DeleteOneRunSettingFiles()
{
    for (const char* name : kOneRunSettingFiles) {
        // Removing an absent file fails too, so existence is checked before anything is noted.
        const QString path = SettingPath(QString::fromLatin1(name));
        // A one-run setting that stays would last into this run.
        if (!QFile::remove(path) && QFile::exists(path))
            NoteUnwritableSetting(QString::fromLatin1(name));
    }
}
