#include "settings/TonePowers.h"

#include <cmath>
#include <limits>

#include "common/AlarmLimitFile.h"
#include "common/Compensation.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ImSetupFile.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PendingSetup.h"
#include "common/SettingFiles.h"
#include "link/Protocol.h"
#include "settings/AlarmLimitBounds.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

constexpr int kPowerRecords = 16;  // the reader's buffer: sixteen records of five characters
constexpr double kSyncWithinDb = 0.05;
constexpr SettingFile kUnitFile{"unit.ccz", 1};

QString OneDecimal(double value) { return QString::fromStdString(CFormat("%.1f", value)); }

bool SameTexts(const QString& a, const QString& b)
{
    const double diff = LeadingDouble(a.toLatin1()) - LeadingDouble(b.toLatin1());
    return diff > -kSyncWithinDb && diff < kSyncWithinDb;
}

// What a Set does to dBc: tones that count as equal move the reference to the new tone 1;
// others end dBc. Either way the limit keeps its dBm value.
struct DbcAfterSet {
    bool staysDbc;
    float reference;  // the new reference while dBc stays
    float limit;      // in the unit shown after the Set
};

DbcAfterSet DbcAfterTonePowers(const TonePowerTarget& target, float p1, float p2)
{
    const float diff = p1 - p2;
    if (diff >= -target.dbcTolerance && diff <= target.dbcTolerance) {
        const float moved = p1 - g_PathLoss;
        return {true, moved, DbcLimitAfterReference(moved)};
    }
    return {false, g_DbcReference, g_AlarmLimit + g_DbcReference};
}

void FollowDbcReference(const DbcAfterSet& after, PowerDialogHost& host)
{
    const float reference = g_DbcReference;
    if (after.staysDbc) {
        host.ShiftViewLevels(ChangeDbcReference(after.reference));  // dBm values stay as they were
        return;
    }
    AfxMessageBox(QString::fromUtf8(kPowerDbcUnequalText));
    g_DbcMode = 0;
    kUnitFile.write("0");
    host.ShiftViewLevels(reference);
    g_AlarmLimit += reference;
    host.ShowDbmView();
    g_nMarkerRefresh = 10;
}

// A tone's power goes in force at once and stays so only when the analyzer takes its command:
// refused or unanswered, the power before it is put back into the file and the label.
void PushTonePower(const QString& powerFile, int tone, const QByteArray& field, int wireTenths)
{
    QString& label = tone == 1 ? strpow1 : strpow2;
    const QByteArray before = label.toLatin1();
    label = QString::fromLatin1(field);
    PendingSetupValue value;
    value.command = QByteArray(tone == 1 ? Protocol::kPowerA : Protocol::kPowerB) + CFormatBytes("%.5d", wireTenths);
    value.slot = powerFile + QLatin1Char('/') + QString::number(tone);
    value.shown = QStringLiteral("f%1 %2 dBm (%3)")
                      .arg(tone)
                      .arg(OneDecimal(LeadingDouble(field) / 10.0), QString::fromLatin1(value.command));
    value.putBack = [powerFile, tone, before, field] {
        PutBackSettingField(powerFile, tone - 1, before);
        // The label goes back unless a band set-up has put another band's power there since.
        QString& shown = tone == 1 ? strpow1 : strpow2;
        if (shown == QString::fromLatin1(field))
            shown = QString::fromLatin1(before);
    };
    PushSetupCommand(std::move(value));
}

}  // namespace

// The powers in force, as the band set-up sends them: a tone the start-up refused shows its
// 43.0, not the file's value that is not used.
StoredTonePowers ParseStoredTonePowers(const QByteArray& text)
{
    bool refused = false;
    const TonePowerTexts inForce = CheckedTonePowers(text, refused);
    StoredTonePowers stored;
    stored.f1 = OneDecimal(LeadingDouble(inForce.tone1.toLatin1()) / 10.0);
    stored.f2 = OneDecimal(LeadingDouble(inForce.tone2.toLatin1()) / 10.0);
    stored.sync = SameTexts(stored.f1, stored.f2);
    return stored;
}

std::optional<StoredTonePowers> ReadStoredTonePowers(const QString& powerFile)
{
    const std::optional<QByteArray> text = ReadSettingFile(powerFile, kPowerRecords * kSetupFieldWidth);
    if (!text)
        return std::nullopt;
    return ParseStoredTonePowers(*text);
}

float TonePowerDbm(double number, bool watts)
{
    if (!watts)
        return static_cast<float>(number);
    if (!(number > 0.0) || !std::isfinite(number))
        return std::numeric_limits<float>::quiet_NaN();  // no logarithm: refused by the range check
    const double dbm = 10.0 * std::log(1000.0 * number) / std::log(10.0);
    return static_cast<float>(LeadingDouble(QByteArray::fromStdString(CFormat("%.1f", dbm))));
}

QByteArray TonePowerField(float dbm) { return CFormatBytes("%.5d", TenthsRoundedHalfUp(double(dbm))); }

TonePowerResult ApplyTonePowers(const TonePowerTarget& target, float p1, float p2, PowerDialogHost& host)
{
    if (!TonePowerInRange(p1) || !TonePowerInRange(p2)) {
        AfxMessageBox(QString::fromUtf8(kPowerInvalidText));
        return TonePowerResult::OutOfRange;
    }
    if (p1 < kLowTonePowerDbm || p2 < kLowTonePowerDbm)
        AfxMessageBox(QString::fromUtf8(kPowerHardwareText));
    if (!host.HasView())
        return TonePowerResult::NoView;
    const QByteArray d1 = TonePowerField(p1);
    const QByteArray d2 = TonePowerField(p2);
    // The compensation in force goes out with the powers; a Set that would take a tone above
    // 46.0 dBm with it changes nothing, here or on the analyzer.
    const std::optional<int> wire1 = TonePowerOnWireTenths(QString::fromLatin1(d1), host.ToneCompensation(1));
    const std::optional<int> wire2 = TonePowerOnWireTenths(QString::fromLatin1(d2), host.ToneCompensation(2));
    if (!wire1 || !wire2) {
        AfxMessageBox(TonePowerTooHighText(wire1 ? "f2" : "f1", [](const char* text) { return Tr(text); }));
        return TonePowerResult::AboveMax;
    }
    // While a start-up dialogue runs the band it is to find is not known yet, and what is
    // queued goes with the queue its status empties: no Set is taken, whichever band.
    if (host.RefuseUntilDialogueEnds())
        return TonePowerResult::Initialising;
    const bool bandCurrent = host.SelectedBandText() == target.bandLabel;
    // The reference is the selected band's tone 1: another band's powers do not move it.
    const bool movesDbc = g_DbcMode == 1 && bandCurrent;
    const DbcAfterSet after = DbcAfterTonePowers(target, p1, p2);
    if (movesDbc && RefuseLimitOutsideBounds(after.limit, after.staysDbc ? "dBc" : "dBm"))
        return TonePowerResult::LimitOutside;
    if (!ReplaceSettingText(target.powerFile, d1 + d2)) {
        AfxMessageBox(QString::fromUtf8(kPowerFileErrorText));
        return TonePowerResult::FileError;
    }
    if (bandCurrent) {
        PushTonePower(target.powerFile, 1, d1, *wire1);
        PushTonePower(target.powerFile, 2, d2, *wire2);
    }
    if (movesDbc)
        FollowDbcReference(after, host);
    return TonePowerResult::Stored;
}
