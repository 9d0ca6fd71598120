#pragma once
#include "common/SettingFiles.h"

#include <QString>

// Record AutoSave: the set-up of the automatic saving after a run. Only the folder is kept
// in a file (AutoSavePath.ccz).

extern unsigned char g_AutoSaveOn;          // 1 = the view saves after each run
extern unsigned char TagAutoSaveReport;     // PDF report
extern unsigned char g_bAutoSaveDat;        // ".dat"
extern unsigned char g_bAutoSaveTxt;        // ".txt"
extern unsigned char g_bAutoSaveXlsSplit;   // spreadsheet, up and down sweeps apart
extern unsigned char g_bAutoSaveXlsDetail;  // spreadsheet, sweep-detail layout
extern QString g_AutoSaveDir;

constexpr int kAutoSaveFormats = 5;
// Next file name per format: [0] detail .xls, [1] split .xls, [2] .txt, [3] .pdf, [4] .dat.
extern QString g_strAutoSaveName[kAutoSaveFormats];
// Running number per format, in another order: [0] .dat, [1] .pdf, [2] .txt, [3] split .xls,
// [4] detail .xls.
extern int g_nAutoSaveSeq[kAutoSaveFormats];
extern QString g_strFileSuffix;
extern QString g_strFolderName;
extern QString g_strDataFolder;  // g_AutoSaveDir, a separator and g_strFolderName; or empty
extern QString g_strDutPrefix;
extern QString g_strDutStartText;
extern QString g_strDutSerialText;
extern int g_nDutSerialNo;

// The spreadsheet command asks the saver for the split layout of a sweep (set just before it
// saves; cleared by the split-layout save).
extern unsigned char g_bXlsSplitRequest;
// Set by a split-layout save: the next sweep spreadsheet of the same saving pass takes the
// detail layout. Each command and each automatic saving pass starts with it cleared.
extern unsigned char g_bXlsSplitWritten;

inline constexpr SettingFile kAutoSavePathFile{"AutoSavePath.ccz", kPathSettingBytes};

// The folder as plain text, no line end, written whole.
bool WriteAutoSaveDir();
// Start-up: at most 200 characters of AutoSavePath.ccz into g_AutoSaveDir; an empty text
// (also a missing file) or one holding a double quote gives the folder AutoSave in the
// settings folder, which is then created.
void ReadAutoSaveDir();

void ResetAutoSave();  // back to the initial values
