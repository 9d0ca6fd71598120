/*
 * Builds the power commands of both tones from the stored powers and the view's compensations, and
 * compares them with the commands last written. One silent helper makes the text for both uses:
 * the building path adds a message when a power is too high, while the comparison shows nothing. A
 * pair is handed out only when both tones could be built.
 */
#include "measure/TonePowerCommands.h"

#include "common/Compensation.h"
#include "common/ImSetupFile.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/SettingFiles.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

std::optional<QByteArray> QuietTonePowerCommand(const QString& power, const QString& compensation,
                                                const char* command)
{
    const std::optional<int> tenths = TonePowerOnWireTenths(power, compensation);
    if (!tenths)
        return std::nullopt;
    // The cut applies to the digits, not to the command in front of them; 430 tenths, for example,
    // are padded to "00430" before it.
    return QByteArray(command) + CFormatBytes("%.5d", *tenths).left(kSetupFieldWidth);
}

}  // namespace

std::optional<QByteArray> TonePowerCommand(const QString& power, const QString& compensation, const char* tone,
                                           const char* command)
{
    const std::optional<QByteArray> text = QuietTonePowerCommand(power, compensation, command);
    if (!text)
        AfxMessageBox(TonePowerTooHighText(tone, [](const char* text) { return Tr(text); }));
    return text;
}

std::optional<TonePowerCommands> ViewTonePowerCommands(const CKesmarFormView& view)
{
    // Tone A is settled first and a refusal returns at once, so at most one message appears.
    const std::optional<QByteArray> a = TonePowerCommand(strpow1, view.m_power1_compensation, "f1", Protocol::kPowerA);
    if (!a)
        return std::nullopt;
    const std::optional<QByteArray> b = TonePowerCommand(strpow2, view.m_power2_compensation, "f2", Protocol::kPowerB);
    if (!b)
        return std::nullopt;
    return TonePowerCommands{*a, *b};
}

bool TonePowersWrittenDiffer(const CKesmarFormView& view)
{
    const std::optional<QByteArray> band[kTonePowerSlots] = {
        QuietTonePowerCommand(strpow1, view.m_power1_compensation, Protocol::kPowerA),
        QuietTonePowerCommand(strpow2, view.m_power2_compensation, Protocol::kPowerB)};
    // A tone with no written command is skipped. A power that is too high leaves its slot empty,
    // which differs from any written text and so counts as a difference.
    for (int tone = 0; tone < kTonePowerSlots; ++tone)
        if (!g_strTonePowerWritten[tone].isEmpty() && band[tone] != g_strTonePowerWritten[tone])
            return true;
    return false;
}
