#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

#include "common/Compensation.h"
#include "common/SettingBounds.h"

// The rules of the small measurement settings dialogs as plain functions: what an entry may
// be, what it turns into, and which controls a choice enables. The dialogs only move values
// between these and their controls.

// ---- alarm limit ----
enum class AlarmEntry { Empty, NotNumber, OutOfRange, Accepted };
struct AlarmEntryCheck {
    AlarmEntry check = AlarmEntry::Empty;
    float value = 0.0f;
};
// The whole entry is judged before anything is taken: empty, not a number, or outside
// 0 .. -200 in the unit shown.
AlarmEntryCheck CheckAlarmEntry(const QString& text);

// ---- y axis ----
// The range in the unit shown (reference = the dBc reference in dBc, else 0): the top at most
// 0 dBm, at least 2 dB between top and bottom, the bottom at least -200 dBm.
bool YAxisRangeAccepted(float top, float bottom, float reference);
// dbmset.ccz: "%.1f" of the bottom, CR LF, "%.1f" of the top, both in dBm.
QByteArray DbmSetText(float bottomDbm, float topDbm);

// ---- measurement settings ----
// The six controls whose enabled state follows the choices, with the two edits' texts and
// the last non-empty texts typed into them (g_strSweepTimesText, g_strSweepIntervalText).
struct SweeptimesForm {
    int continuous = 0;  // check 1315
    int spectrum = 0;    // check 1340
    QString sweepTimes;  // edit 1147
    QString interval;    // edit 1250
    QString lastSweepTimes;
    QString lastInterval;
    // As the dialog template starts them.
    bool setupButton = false;    // 1338 "持续测量设置"
    bool countLabel = false;     // 1339
    bool countEdit = true;       // 1147
    bool intervalLabel = false;  // 1336
    bool intervalEdit = true;    // 1250
    bool intervalUnit = false;   // 1337
};
void InitSweeptimes(SweeptimesForm& form, int sweepTimes, int intervalSet);
// After a click: `continuous` or `spectrum` already holds the box's new state.
void ContinuousClicked(SweeptimesForm& form);
void SpectrumClicked(SweeptimesForm& form);
// After an edit of the sweep count or the interval.
void SweepTimesEdited(SweeptimesForm& form);
void IntervalEdited(SweeptimesForm& form);

struct SweeptimesValues {
    int sweepTimes = 1;
    int interval = 0;
};
// The values OK stores, from the last texts; nullopt when the count is above 1000 or the
// interval is negative ("不能设置").
std::optional<SweeptimesValues> SweeptimesResult(const QString& lastSweepTimes,
                                                 const QString& lastInterval);
// "%.7d": seven digits, a minus sign in the first place when negative.
QByteArray SevenDigits(int value);
inline constexpr long long kSevenDigitsMax = 9999999;  // the widest value seven digits hold
// The measuring time in whole seconds 2tone_time.ccz holds; nullopt for an empty text and for
// one the start-up refuses (no whole number, or outside 1 .. 2147483).
std::optional<int> TwoToneSecondsFromFile(const QByteArray& text);

// The continuous dialog's two boxes are one switch: a click on either flips it.
void FlipReplaceClear(int& replace, int& clear, bool replaceClicked);

// ---- marker and sweep groups ----
constexpr int kCurveStoreRows = 1000;
// A marker's 0-based group from the list's index: only a sweep that the run has (index below
// the sweep count) and the store holds; nullopt keeps the group as it was.
std::optional<int> MarkerGroupChoice(int selectedIndex, int sweepTimes);
// The group shown: 0 all sweeps, n sweep n of the run; nullopt changes nothing.
std::optional<int> ShownSweepGroupChoice(int value, int sweepTimes);

// ---- losses and compensation ----
// A level text moved by `shift` dB: "%.1f" of its leading number plus the shift when that
// number is below -0.1 (a level); any other text stays as it is.
QString ShiftedLevelText(const QString& text, float shift);
// Tone 1's power in dBm from a band's power file as the band set-up sends it: its first five
// characters / 10, and 43.0 when the file holds nothing or a tone the power dialog refuses.
float ToneOnePower(const QByteArray& powerFile);

// The compensation check's refusal in the edition's language (CheckPowerCompensation).
QString PowerCompMessage(CompCheck check);  // empty for Accepted
// The report's output-power text: "%.1fdBm" of tone 1 less the line loss, padded with
// blanks to 15 characters, then "%.1fdBm" of tone 2.
QString OutputPowerReportText(double p1, double p2, double pathLoss);

// ---- converter ----
struct PowerValues {
    double mw = 0.0;
    double dbm = 0.0;
    double mv = 0.0;
};
// Each gives nullopt when the entry has no power of its own (no positive mW, a zero
// voltage) or the result is not a finite number; the other texts then stay.
std::optional<PowerValues> FromDbm(double dbm, unsigned zo);
std::optional<PowerValues> FromMw(double mw, unsigned zo);
std::optional<PowerValues> FromMv(double mv, unsigned zo);
// The voltage of a power across a new impedance.
std::optional<double> MvAcross(double mw, unsigned zo);
QString ConverterText(double value);  // "%f"
constexpr unsigned kMinZo = 1;
constexpr unsigned kMaxZo = 10000;

// ---- custom window size ----
constexpr int kMaxCustomSize = 5000;
struct CustomSize {
    int width = 0;
    int height = 0;
};
CustomSize CustomSizeFromFile(const QByteArray& text);  // two four-character fields
QByteArray CustomSizeText(int width, int height);      // "%4d%4d"

// ---- file naming ----
// Creates the folder with its missing parents; true when it exists afterwards.
bool MakeFolder(const QString& path);
// A start number may be empty or digits only.
bool IsDutStartNumber(const QString& text);
// What keeps a typed text from being a plain part of a file or folder name: its first
// separator '/' or '\\' or control character, with `cellSeparator` a result spreadsheet's cell
// separator (';', which the loader gathers its cells by), else a ".." (which would climb out of
// the folder); nullopt for a plain part. Every name the operator types goes through it.
std::optional<QString> FileNamePartFault(const QString& part, bool cellSeparator);
// The refusal of a naming dialog for that piece, "前缀", "后缀" or "文件夹名" naming the field.
QString FileNamePartRefusal(const char* field, const QString& fault);
// The serial text: the prefix, then today's date " yyyy-mm-dd " with a blank either side.
QString DutSerialText(const QString& prefix, int year, int month, int day);
// The auto-save folder with the typed folder name below it (either separator).
QString DataFolderPath(const QString& autoSaveDir, const QString& folderName);
