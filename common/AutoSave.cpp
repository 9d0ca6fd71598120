/*
 * Holds the state of automatic saving and carries one part of it, the folder, between memory and
 * its setting file. ReadAutoSaveDir and WriteAutoSaveDir are the two directions, both through the
 * edition's code page. ResetAutoSave empties the folder as well, so ReadAutoSaveDir has to run
 * after a reset before g_AutoSaveDir names a place again.
 */
#include "common/AutoSave.h"

#include "common/CodePage.h"

#include <QDir>

#include <algorithm>
#include <iterator>

unsigned char g_AutoSaveOn = 0;
unsigned char TagAutoSaveReport = 0;
unsigned char g_bAutoSaveDat = 0;
unsigned char g_bAutoSaveTxt = 0;
unsigned char g_bAutoSaveXlsSplit = 0;
unsigned char g_bAutoSaveXlsDetail = 0;
QString g_AutoSaveDir;
QString g_strAutoSaveName[kAutoSaveFormats];
int g_nAutoSaveSeq[kAutoSaveFormats] = {};
QString g_strFileSuffix;
QString g_strFolderName;
QString g_strDataFolder;
QString g_strDutPrefix;
QString g_strDutStartText;
QString g_strDutSerialText;
int g_nDutSerialNo = 0;
unsigned char g_bXlsSplitRequest = 0;
unsigned char g_bXlsSplitWritten = 0;

bool WriteAutoSaveDir() { return kAutoSavePathFile.write(ToCodePage(g_AutoSaveDir)); }

void ReadAutoSaveDir()
{
    // PathFromCodePage, not FromCodePage: another edition may have written the path.
    QString dir = PathFromCodePage(kAutoSavePathFile.read());
    if (dir.isEmpty() || dir.contains(QLatin1Char('"'))) {
        dir = SettingPath(QStringLiteral("AutoSave"));
        QDir().mkpath(dir);
    }
    // The fallback folder is set in memory only; the file keeps its text until WriteAutoSaveDir
    // runs.
    g_AutoSaveDir = dir;
}

void ResetAutoSave()
{
    g_AutoSaveOn = TagAutoSaveReport = g_bAutoSaveDat = g_bAutoSaveTxt = 0;
    g_bAutoSaveXlsSplit = g_bAutoSaveXlsDetail = 0;
    g_AutoSaveDir.clear();
    for (QString& name : g_strAutoSaveName)
        name.clear();
    std::fill(std::begin(g_nAutoSaveSeq), std::end(g_nAutoSaveSeq), 0);
    g_strFileSuffix.clear();
    g_strFolderName.clear();
    g_strDataFolder.clear();
    g_strDutPrefix.clear();
    g_strDutStartText.clear();
    g_strDutSerialText.clear();
    g_nDutSerialNo = 0;
    g_bXlsSplitRequest = 0;
    g_bXlsSplitWritten = 0;
}
