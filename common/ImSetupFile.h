#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// A band's frequency plan for one IM order, <word>_im<N>_setup.ccz: nine fields of five
// characters back to back, each "%.5d" of a frequency in tenths of a MHz, in the order below.
// The band's tone powers, <word>_pow_setup.ccz, use the same fields: two of them, tone 1
// first, in tenths of a dBm.

enum ImSetupField {
    kImFixF1,         // fix_f1
    kImFixF2,         // g_fFixF2
    kImSweepStartF1,  // g_fSweepStartF1
    kImSweepStartF2,  // g_fSweepStartF2
    kImSweepStopF1,   // g_fSweepStopF1
    kImSweepStopF2,   // g_fSweepStopF2
    kImStep,          // step
    kImSwpFixF1,      // g_fSwpFixF1: tone 1 held while tone 2 sweeps
    kImSwpFixF2,      // swpfixf2: tone 2 held while tone 1 sweeps
    kImSetupFields
};

inline constexpr int kSetupFieldWidth = 5;

struct ImSetupValues {
    std::array<float, kImSetupFields> mhz{};  // a field the file lacks reads as 0
    int fieldsRead = 0;                       // 0: the file held nothing
};

// The consecutive five-character fields of a text, at most `maxFields`; a shorter last
// piece counts as a field of its own.
QList<QByteArray> FiveCharFields(const QByteArray& text, int maxFields);

// The first nine fields of a file's text, each the decimal number its text starts with / 10
// ("877.5" gives 87.75; a field without a number gives 0).
ImSetupValues ParseImSetup(const QByteArray& text);

// Reads an IM setup file: created empty when missing, or (existingOnly) opened only when it
// exists. nullopt when it could not be opened.
std::optional<ImSetupValues> ReadImSetupFile(const QString& name, bool existingOnly);

// TD-SCDMA-A has no IM setup file: its fixed tone 1 is the number in the first six
// characters of tdb_f1.ccz (read only when the file exists; 2020.0 when missing or empty),
// its tone 2 is always 2025.0.
inline constexpr float kTdaDefaultF1Mhz = 2020.0f;
inline constexpr float kTdaFixedF2Mhz = 2025.0f;
float ReadTdaToneOne();
// Writes TD-SCDMA-A's tone 1 to tdb_f1.ccz; when the file cannot be written the value is kept
// in force for this program run (ReadTdaToneOne gives it), as the unwritable-settings message
// tells the operator. False when it was not written.
bool StoreTdaToneOne(float f1);
void ForgetKeptTdaToneOne();  // with the measurement set-up's reset
// Whether a tone 1 is one the TD-SCDMA-A dialog takes: within the band's 2010 .. 2025 MHz and
// not on the fixed tone 2 (a pair on one frequency has no intermodulation).
bool TdaToneOneAccepted(float f1);

// The two tone powers of a band's <word>_pow_setup.ccz as strpow1/strpow2 hold them (five
// digits of tenths of a dBm), as the power dialogs would have stored them: a tone outside their
// 20.0 .. 46.0 dBm, or missing from a file that holds anything, gets 43.0 dBm and sets
// `refused`. An empty file gives 43.0 for both, not refused. What the run sends and what the
// dialogs show both come from here.
struct TonePowerTexts {
    QString tone1;
    QString tone2;
};
TonePowerTexts CheckedTonePowers(const QByteArray& text, bool& refused);

// Puts the nine values into MeasurementSetup, in file order.
void StoreImSetup(const ImSetupValues& values);
// The nine values MeasurementSetup holds, as StoreImSetup puts them.
ImSetupValues InForceImSetup();
