/*
 * Converts between the fixed-width setting texts and the frequencies and tone powers in use. An IM
 * plan goes from file to ReadImSetupFile, then ParseImSetup, and reaches the measurement globals
 * only when a caller passes the result to StoreImSetup; InForceImSetup makes the opposite trip.
 * Tone powers share the five-character split but stay texts. The single TD-SCDMA-A tone has its
 * own file, backed by a value in memory that takes precedence after a failed write.
 */
#include "common/ImSetupFile.h"

#include <cmath>

#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/SettingBounds.h"
#include "common/SettingFiles.h"

namespace {

constexpr int kImSetupBytes = kImSetupFields * kSetupFieldWidth;
// Fits the one-decimal form StoreTdaToneOne writes for a four-digit frequency, such as "2017.5".
constexpr int kTdbF1Bytes = 6;
constexpr char kTdbF1File[] = "tdb_f1.ccz";

// The number a field's text starts with, as the C library reads one ("877.5" too). "inf" and
// "nan" are no frequency: they read as a field without a number.
double FieldTenths(const QByteArray& field)
{
    const double value = LeadingDouble(field);
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

QList<QByteArray> FiveCharFields(const QByteArray& text, int maxFields)
{
    QList<QByteArray> fields;
    // Twelve characters give three fields, the last one two characters long; an empty text gives
    // none.
    for (qsizetype at = 0; at < text.size() && fields.size() < maxFields; at += kSetupFieldWidth)
        fields.append(text.mid(at, kSetupFieldWidth));
    return fields;
}

ImSetupValues ParseImSetup(const QByteArray& text)
{
    ImSetupValues values;
    const QList<QByteArray> fields = FiveCharFields(text, kImSetupFields);
    values.fieldsRead = static_cast<int>(fields.size());
    // "08775" reads as 877.5 tenths only if it has a decimal point; as it stands it is 8775
    // tenths, which gives 877.5 MHz. The split stops at kImSetupFields, so the index stays inside
    // the array.
    for (int i = 0; i < values.fieldsRead; ++i)
        values.mhz[i] = static_cast<float>(FieldTenths(fields[i]) / 10.0);
    return values;
}

std::optional<ImSetupValues> ReadImSetupFile(const QString& name, bool existingOnly)
{
    const std::optional<QByteArray> text = existingOnly ? ReadExistingSettingFile(name, kImSetupBytes)
                                                        : ReadSettingFile(name, kImSetupBytes);
    if (!text)
        return std::nullopt;
    return ParseImSetup(*text);
}

namespace {

// A tone 1 that could not be stored, in force until the program ends or a later one is stored.
std::optional<float>& KeptTdaToneOne()
{
    static std::optional<float> kept;
    return kept;
}

}  // namespace

void ForgetKeptTdaToneOne() { KeptTdaToneOne().reset(); }

bool StoreTdaToneOne(float f1)
{
    const bool written = ReplaceSettingText(QString::fromLatin1(kTdbF1File), CFormatBytes("%.1f", double(f1)));
    // A successful write also drops an older kept value, which would otherwise go on hiding the
    // file's newer one.
    KeptTdaToneOne() = written ? std::nullopt : std::optional<float>(f1);
    return written;
}

bool TdaToneOneAccepted(float f1)
{
    // Both tones are compared in whole tenths, the precision the file keeps: 2024.96 rounds to
    // 20250, the same as 2025.0, and is refused although the floats differ.
    return f1 >= kTdaMinF1Mhz && f1 <= kTdaMaxF1Mhz &&
           std::lround(double(f1) * 10.0) != std::lround(double(kTdaFixedF2Mhz) * 10.0);
}

float ReadTdaToneOne()
{
    // The kept value comes first because the file still lacks it after the failed write.
    if (KeptTdaToneOne())
        return *KeptTdaToneOne();
    const std::optional<QByteArray> text =
        ReadExistingSettingFile(QString::fromLatin1(kTdbF1File), kTdbF1Bytes);
    if (!text || text->isEmpty())
        return kTdaDefaultF1Mhz;
    return static_cast<float>(LeadingDouble(*text));
}

namespace {

constexpr char kDefaultTonePower[] = "00430";
constexpr int kTonePowerFields = 2;

}  // namespace

TonePowerTexts CheckedTonePowers(const QByteArray& text, bool& refused)
{
    TonePowerTexts powers{QString::fromLatin1(kDefaultTonePower), QString::fromLatin1(kDefaultTonePower)};
    refused = false;
    const QList<QByteArray> fields = FiveCharFields(text, kTonePowerFields);
    // This has to come before the loop, which would count both absent tones as refused.
    if (fields.isEmpty())
        return powers;
    QString* tones[kTonePowerFields] = {&powers.tone1, &powers.tone2};
    for (int i = 0; i < kTonePowerFields; ++i) {
        // value() gives an empty array for a missing second field instead of reading past the
        // list, and that field then fails the range test.
        const QByteArray field = fields.value(i);
        // "00430" is 430 tenths, so 43.0 dBm is tested; the accepted text is passed on as read,
        // while a refused tone keeps the default set above.
        if (TonePowerInRange(static_cast<float>(LeadingInt(field)) / 10.0f))
            *tones[i] = QString::fromLatin1(field);
        else
            refused = true;
    }
    return powers;
}

void StoreImSetup(const ImSetupValues& values)
{
    // fieldsRead is not consulted: values from a short file set the remaining globals to 0, so a
    // caller that wants to keep them must check the count first.
    const auto& v = values.mhz;
    fix_f1 = v[kImFixF1];
    g_fFixF2 = v[kImFixF2];
    g_fSweepStartF1 = v[kImSweepStartF1];
    g_fSweepStartF2 = v[kImSweepStartF2];
    g_fSweepStopF1 = v[kImSweepStopF1];
    g_fSweepStopF2 = v[kImSweepStopF2];
    step = v[kImStep];
    g_fSwpFixF1 = v[kImSwpFixF1];
    swpfixf2 = v[kImSwpFixF2];
}

ImSetupValues InForceImSetup()
{
    ImSetupValues values;
    auto& v = values.mhz;
    v[kImFixF1] = fix_f1;
    v[kImFixF2] = g_fFixF2;
    v[kImSweepStartF1] = g_fSweepStartF1;
    v[kImSweepStartF2] = g_fSweepStartF2;
    v[kImSweepStopF1] = g_fSweepStopF1;
    v[kImSweepStopF2] = g_fSweepStopF2;
    v[kImStep] = step;
    v[kImSwpFixF1] = g_fSwpFixF1;
    v[kImSwpFixF2] = swpfixf2;
    // Marks the set as complete, as if all nine fields had come from a file.
    values.fieldsRead = kImSetupFields;
    return values;
}
