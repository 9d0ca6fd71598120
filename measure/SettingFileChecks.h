#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

#include "common/ImSetupFile.h"

// The setting files whose values go to the analyzer or decide a run, read back as the dialog
// that writes each one would take them. A file holding a value that dialog refuses is not
// used: the band's default stands in for it, and the operator is told once (per settings
// folder and program run) which file was refused. No such value is sent, cut to fit a command
// or not.

// The two tone powers of a band's power file by CheckedTonePowers (common/ImSetupFile.h),
// the operator told when one was refused.
TonePowerTexts ReadCheckedTonePowers(const QString& bandWord);

// A band's IM setup file for an IM order, when it holds values its IM setup page would have
// stored; nullopt when it could not be opened, holds nothing or was refused: the band's plan
// then stands. existingOnly: a missing file is not created.
std::optional<ImSetupValues> ReadCheckedImSetup(int band, int imOrder, bool existingOnly);

// TD-SCDMA-A's fixed tone 1 from tdb_f1.ccz; one its dialog would not take (outside 2010 ..
// 2025 MHz, or on tone 2's 2025.0) is the default 2020.0.
float ReadCheckedTdaToneOne();

// The fixed-frequency measuring time of 2tone_time.ccz in ms: nullopt for an empty file; a
// text that is not whole seconds, or seconds outside the measurement dialog's 1 .. largest
// time, is refused and gives nullopt too.
std::optional<int> TwoToneTimeMsFromFile(const QByteArray& text, bool& refused);

// A number file's text as its writer writes it: a whole number (a sign, digits, blanks around),
// or, for the y range's lines, a decimal number or nothing.
bool HoldsWholeNumber(const QByteArray& text);
bool HoldsNumberOrNothing(const QByteArray& text);

// Tells the operator that a setting file's values were refused, once per file, and why: a value
// beyond what its dialog takes, or a text that is no number at all.
enum class SettingRefusal { OutOfRange, NotNumber };
void ReportRefusedSettingFile(const QString& name, SettingRefusal why = SettingRefusal::OutOfRange);

// Tells the operator, in one box, which setting files were passed over unread since the last
// call because they are no regular files (their settings are the defaults), and which settings
// could not be written (a read-only or full settings folder): the program goes on with them for
// this run only.
void ReportUnusableSettings();

inline constexpr char kSettingsNotWrittenText[] = "以下设置无法保存（设置文件夹只读或已满），仅在本次运行中有效：%1";
inline constexpr char kSettingsNotRegularText[] = "以下设置文件不是普通文件，未读取，已改用默认值：%1";
inline constexpr char kSettingFileRefusedText[] = "设置文件 %1 中的值超出范围，已改用默认值。";
inline constexpr char kSettingFileNotNumberText[] = "设置文件 %1 中的值不是数字，已改用默认值。";
