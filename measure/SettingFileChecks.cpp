#include "measure/SettingFileChecks.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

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
    return powers;
}

std::optional<ImSetupValues> ReadCheckedImSetup(int band, int imOrder, bool existingOnly)
{
    const QString name = ImSetupFileName(BandFileWord(band), imOrder);
    const std::optional<ImSetupValues> values = ReadImSetupFile(name, existingOnly);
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
    return kTdaDefaultF1Mhz;
}

std::optional<int> TwoToneTimeMsFromFile(const QByteArray& text, bool& refused)
{
    refused = false;
    if (text.isEmpty())
        return std::nullopt;
    // Whole seconds and nothing else, as the measurement dialog writes them.
    static const QRegularExpression seconds(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
    const long long value = LeadingInt(text);
    if (!seconds.match(QString::fromLatin1(text)).hasMatch() || value < kMinTwoToneSec || value > kMaxTwoToneSec) {
        refused = true;
        return std::nullopt;
    }
    return int(value * kMsPerSecond);
}

void ReportUnwritableSettings()
{
    // Taken before the box opens: the timers that go on meanwhile find nothing to tell.
    const QStringList names = TakeUnwritableSettings();
    if (!names.isEmpty())
        AfxMessageBox(Tr(kSettingsNotWrittenText).arg(names.join(QStringLiteral(", "))));
}

void ReportRefusedSettingFile(const QString& name)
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
    told.insert(name);
    AfxMessageBox(Tr(kSettingFileRefusedText).arg(name));
}
