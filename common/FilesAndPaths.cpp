/*
 * Keeps the loaded-file list, the batch position and the last-used folders as globals, and moves
 * the four paths between memory and their setting files. ReadLastPaths fills the members through
 * ReadLastPath, while WriteLastPath saves whatever path its caller passes and leaves the member
 * alone. A caller that changes a path therefore has to set the member and write the file itself.
 */
#include "common/FilesAndPaths.h"

#include "common/CodePage.h"

QString g_strLoadedFiles[kLoadedFileCount];
int g_nStripTop = 0;
int g_nStripSelected = 0;
int g_nStripLast = 0;
int g_nBatchIndex = 0;
unsigned char g_bBatchLoadNext = 1;
QString g_strBatchChosenPath;
bool g_bBatchChosenWritten = false;

QString LastLoadPath;
QString g_strLastBmpPath;
QString g_strLastJpgPath;
QString g_strLastPdfPath;

bool WriteLastPath(const SettingFile& file, const QString& path)
{
    // Read back, such a path would name a folder of "?" that is not there: the one the file
    // holds stays the dialogs' start.
    if (!FirstOutsideCodePage(path).isEmpty())
        return false;
    return file.write(ToCodePage(path));
}

std::optional<QString> ReadLastPath(const SettingFile& file)
{
    const std::optional<QByteArray> text = file.readIfOpened();
    // A Windows path cannot contain a double quote, so such a text is no usable path.
    if (!text || text->contains('"'))
        return std::nullopt;
    return PathFromCodePage(*text);
}

void ReadLastPaths()
{
    // The slots hold references, so the assignment in the loop changes the globals themselves and
    // not copies.
    struct Slot {
        const SettingFile& file;
        QString& member;
    };
    const Slot paths[] = {{kLastLoadPathFile, LastLoadPath},
                          {kLastBmpPathFile, g_strLastBmpPath},
                          {kLastJpgPathFile, g_strLastJpgPath},
                          {kLastPdfPathFile, g_strLastPdfPath}};
    for (const Slot& slot : paths) {
        if (std::optional<QString> path = ReadLastPath(slot.file))
            slot.member = *path;
    }
}

void ClearLoadedFiles()
{
    for (QString& name : g_strLoadedFiles)
        name.clear();
}

void ResetFilesAndPaths()
{
    ClearLoadedFiles();
    g_nStripTop = 0;
    g_nStripSelected = 0;
    g_nStripLast = 0;
    g_nBatchIndex = 0;
    // Starts at 1, not 0, because a batch has to load a file before it can report one.
    g_bBatchLoadNext = 1;
    g_strBatchChosenPath.clear();
    g_bBatchChosenWritten = false;
    LastLoadPath.clear();
    g_strLastBmpPath.clear();
    g_strLastJpgPath.clear();
    g_strLastPdfPath.clear();
}
