#pragma once
#include "common/SettingFiles.h"

#include <QString>

// Record FilesAndPaths: the list of loaded result files behind the file strip, the batch
// report position and the last folders of the load and report commands.

constexpr int kLoadedFileCount = 2048;
// File names without folder (the folder is LastLoadPath's); an empty entry ends the list.
extern QString g_strLoadedFiles[kLoadedFileCount];
extern int g_nStripTop;       // index of the name in the first of the seven strip fields
// The selected strip field; it follows its name while the list scrolls, so it may lie
// outside 0 to 6 (then no field is highlighted).
extern int g_nStripSelected;
extern int g_nStripLast;      // index of the last name of the list, at least 6
extern int g_nBatchIndex;     // next file of a batch report run
extern unsigned char g_bBatchLoadNext;  // 1: the next batch step loads, 0: it reports
// The report file chosen in the batch's save dialog, which has already asked before
// overwriting it: the batch asks again about the other files and about a second report to it
// (set once the batch has written it).
extern QString g_strBatchChosenPath;
extern bool g_bBatchChosenWritten;

extern QString LastLoadPath;  // full path of the first file of the last load
extern QString g_strLastBmpPath;
extern QString g_strLastJpgPath;
extern QString g_strLastPdfPath;

// Each file holds its member's text and nothing else, no line end, read back whole.
inline constexpr SettingFile kLastLoadPathFile{"LastLoadPath.ccz", kPathSettingBytes};
inline constexpr SettingFile kLastBmpPathFile{"LastBmpPath.ccz", kPathSettingBytes};
inline constexpr SettingFile kLastJpgPathFile{"LastJpgPath.ccz", kPathSettingBytes};
inline constexpr SettingFile kLastPdfPathFile{"LastPdfPath.ccz", kPathSettingBytes};

// Writes a path member whole into its file (create and truncate) in the code page; a path the
// code page cannot hold leaves the file as it was. True only when the file now holds the path.
bool WriteLastPath(const SettingFile& file, const QString& path);
// Start-up reading of one path file (created when missing): at most 200 bytes; a text that
// holds a double quote is dropped (nullopt also when the file could not be opened).
std::optional<QString> ReadLastPath(const SettingFile& file);
// Reads the four path files into their members, keeping a member whose text is dropped.
void ReadLastPaths();

void ClearLoadedFiles();       // all 2048 names empty
void ResetFilesAndPaths();     // back to the initial values
