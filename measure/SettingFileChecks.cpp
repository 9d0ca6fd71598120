/*
 * Reads setting files back and lets their values through only after a check, so that a refused one
 * gives way to a default or to nullopt. The readers of the tone powers, the IM set-up and tone 1
 * report a refusal themselves through ReportRefusedSettingFile, which remembers the names already
 * told. TwoToneTimeMsFromFile only raises its flag and leaves the report to its caller.
 */
#include "measure/SettingFileChecks.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

#include "common/BandTable.h"
#include "common/InstrumentIdentity.h"
#include "common/NumberFormat.h"
#include "common/SettingBounds.h"
#include "common/SettingFiles.h"
#include "imsetup/ImSetupModel.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

constexpr int kPowerFields = 2;
constexpr char kTdbF1File[] = "tdb_f1.ccz";
constexpr long long kMsPerSecond = 1000;

}  // namespace

TonePowerTexts ReadCheckedTonePowers(const QString& bandWord)
{
    const QString name = PowerSetupFileName(bandWord);
    bool refused = false;
    const TonePowerTexts powers = CheckedTonePowers(ReadSettingText(name, kPowerFields * kSetupFieldWidth), refused);
    if (refused)
        ReportRefusedSettingFile(name);
    // Returned after a refusal too, as CheckedTonePowers left them; the caller gets no sign that
    // one was refused.
    return powers;
}

std::optional<ImSetupValues> ReadCheckedImSetup(int band, int imOrder, bool existingOnly)
{
    const QString name = ImSetupFileName(BandFileWord(band), imOrder);
    const std::optional<ImSetupValues> values = ReadImSetupFile(name, existingOnly);
    // A file that gave no field counts as absent, not as refused, so no box opens for it.
    if (!values || values->fieldsRead == 0)
        return std::nullopt;
    if (!ImSetupFileAccepted(imOrder, band, *values, g_hwVariant)) {
        ReportRefusedSettingFile(name);
        return std::nullopt;
    }
    return values;
}

float ReadCheckedTdaToneOne()
{
    const float f1 = ReadTdaToneOne();
    if (TdaToneOneAccepted(f1))
        return f1;
    ReportRefusedSettingFile(QString::fromLatin1(kTdbF1File));
    // The default is only returned; the file keeps its refused value and fails again at the next
    // read.
    return kTdaDefaultF1Mhz;
}

bool HoldsWholeNumber(const QByteArray& text)
{
    // Anchored at both ends: " +12 " matches, "12.5", "12 s" and an empty text do not.
    static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
    return whole.match(QString::fromLatin1(text)).hasMatch();
}

bool HoldsNumberOrNothing(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    bool ok = trimmed.isEmpty();
    const double value = ok ? 0.0 : trimmed.toDouble(&ok);
    return ok && std::isfinite(value);
}

std::optional<int> TwoToneTimeMsFromFile(const QByteArray& text, bool& refused)
{
    // With nullopt the flag tells the two cases apart: false for an empty file, true for a refused
    // text.
    refused = false;
    if (text.isEmpty())
        return std::nullopt;
    // Whole seconds and nothing else, as the measurement dialog writes them.
    const long long value = LeadingInt(text);
    // The pattern refuses a text such as "60 s" whatever number LeadingInt finds in it.
    if (!HoldsWholeNumber(text) || value < kMinTwoToneSec || value > kMaxTwoToneSec) {
        refused = true;
        return std::nullopt;
    }
    // Multiplied as long long and narrowed only after the range test: 60 gives 60000.
    return int(value * kMsPerSecond);
}

void ReportUnusableSettings()
{
    // Taken before the box opens: the timers that go on meanwhile find nothing to tell. One
    // box tells both, so a folder standing for a file is named once for each reason.
    QStringList parts;
    if (const QStringList unread = TakeNotRegularSettings(); !unread.isEmpty())
        parts.append(Tr(kSettingsNotRegularText).arg(unread.join(QStringLiteral(", "))));
    if (const QStringList unwritten = TakeUnwritableSettings(); !unwritten.isEmpty())
        parts.append(Tr(kSettingsNotWrittenText).arg(unwritten.join(QStringLiteral(", "))));
    if (!parts.isEmpty())
        AfxMessageBox(parts.join(QLatin1Char('\n')));
}

void ReportRefusedSettingFile(const QString& name, SettingRefusal why)
{
    // Told once per file of the settings folder in use.
    static QString folder;
    static QSet<QString> told;
    if (folder != SettingFolder()) {
        folder = SettingFolder();
        told.clear();
    }
    if (told.contains(name))
        return;
    // Entered before the box opens, so a timer that meets the same file meanwhile opens no second
    // one. The reason is not part of the key: a file told as out of range stays silent when it
    // later holds no number.
    told.insert(name);
    AfxMessageBox(Tr(why == SettingRefusal::NotNumber ? kSettingFileNotNumberText : kSettingFileRefusedText).arg(name));
}
