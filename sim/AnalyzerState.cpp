/*
 * Seeds the analyzer's paged memory with its identity and works out how strong each tone comes
 * out. The output starts from a choice: a tone under raw level control uses the shared setting,
 * another looks up a stored setting in that same memory, and a failed lookup falls back to the
 * requested level plus a fixed error. Either setting then passes through one formula and an
 * optional step. The lookup depends on the identity's firmware and model, so those fields help
 * choose which bytes are read.
 */
#include "sim/AnalyzerState.h"

#include <cmath>

#include "link/BandPathTable.h"
#include "link/CalibrationLayout.h"
#include "link/Protocol.h"

namespace {

constexpr int kTableX = 'x';
constexpr int kTableY = 'y';
constexpr int kTableT = 't';
constexpr std::uint8_t kSweepDelayByte = 100;  // table t: sweep delay, bit 0 the variant
constexpr std::uint8_t kNoModelBits = 5;       // type bits 101 name no model code
constexpr char kIdentityHead[] = "IDN,PIM ANALYZER,";
constexpr float kExtendedVersionAdd = 10.0f;  // "ev" versions count ten above their text
constexpr int kLteLowRangeBelow = 745;          // LTE's lower range has its own addresses
constexpr double kSettingScale = 1000.0;        // stored values are the setting times 1000
constexpr char kTablePages[] = {Protocol::kPageD, Protocol::kPageN, Protocol::kPageBrace};

// Fills the inclusive range completely: longer text is cut, and shorter text is followed by zeros,
// so nothing of an earlier, longer text remains.
void PutText(std::array<std::uint8_t, AnalyzerState::kPageSize>& page, int first, int last,
             const QByteArray& text)
{
    for (int a = first; a <= last; ++a) {
        const int i = a - first;
        page[static_cast<size_t>(a)] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    }
}

}  // namespace

void AnalyzerState::SeedMemory()
{
    // Clamped to 16 bits because two table bytes hold it: 300 becomes 1 and 44.
    const int serial = qBound(0, identity.serialNumber, 0xFFFF);
    const auto typeBits = Protocol::TypeByteForModelCode(identity.modelCode);
    for (char letter : kTablePages) {
        auto& page = memory[static_cast<unsigned char>(letter)];
        page[kTableX] = static_cast<std::uint8_t>(serial >> 8);
        page[kTableY] = static_cast<std::uint8_t>(serial & 0xFF);
        page[kTableT] = static_cast<std::uint8_t>((kSweepDelayByte & ~1) | (identity.hwVariant & 1));
        // The model-type bits share their byte with the option flags (address "_").
        auto& type = page[Protocol::kModelTypeAddress];
        // Clearing just the low three bits keeps the flags when memory is seeded again.
        type = static_cast<std::uint8_t>((type & ~7) | typeBits.value_or(kNoModelBits));
    }
    auto& page125 = memory[Protocol::kIdentityPage];
    PutText(page125, Protocol::kSerialFirstAddress, Protocol::kSerialLastAddress, identity.serialText);
    PutText(page125, Protocol::kDescriptionFirstAddress, Protocol::kDescriptionLastAddress,
            identity.description);
}

QByteArray AnalyzerState::IdentityReply() const
{
    if (!identity.identityText.isEmpty())
        return identity.identityText;
    return kIdentityHead + identity.modelCode + (identity.extendedVersion ? ",ev" : ",v") +
           identity.firmware;
}

double AnalyzerState::LevelControlOutputDbm(double setting, double freqMhz)
{
    // Setting 2.5 at 2000 MHz gives 30 + 10 - 1 = 39 dBm.
    return kOutputAtZeroDbm + kOutputDbPerUnit * setting + kOutputDbPerGhz * freqMhz / 1000.0;
}

double AnalyzerState::StepOutputDbm(double setting, double freqMhz) const
{
    // The threshold itself already counts as stepped.
    return LevelControlOutputDbm(setting, freqMhz) + (setting >= outputStepAt ? outputStepDb : 0.0);
}

double AnalyzerState::OutputPowerDbm(bool toneA) const
{
    const Tone& tone = toneA ? rf.tone1 : rf.tone2;
    if (toneA ? rawLevelA : rawLevelB)
        return StepOutputDbm(levelControl, tone.freqMhz);
    if (const std::optional<double> setting = CalibratedSetting(toneA))
        return StepOutputDbm(*setting, tone.freqMhz);
    return tone.powerDbm + kUncalibratedErrorDb;
}

std::optional<double> AnalyzerState::CalibratedSetting(bool toneA) const
{
    const std::optional<float> stepped = Protocol::SteppedFirmVersion(identity.firmware);
    if (!stepped)
        return std::nullopt;
    // Band, address and pages must all be looked up with this one adjusted number.
    const float firmware = *stepped + (identity.extendedVersion ? kExtendedVersionAdd : 0.0f);
    const QString model = QString::fromLatin1(identity.modelCode);
    const std::optional<BandPathChoice> choice = BandForPath(bandPath, model, firmware, false);
    if (!choice)
        return std::nullopt;
    const Tone& tone = toneA ? rf.tone1 : rf.tone2;
    // The range test below uses the rounded value, so 744.6 MHz counts as 745 and falls outside
    // the lower range.
    const int mhz = static_cast<int>(std::lround(tone.freqMhz));
    const std::optional<int> address = FrequencyAddress(BandText(choice->band), CalModelOf(model), firmware, mhz,
                                                        mhz < kLteLowRangeBelow);
    const CalPages pages = PagesFor(toneA, firmware, static_cast<float>(tone.powerDbm));
    // All three index arrays of 256 entries, so a value outside a byte must stop here.
    if (!address || !IsByte(*address) || !IsByte(pages.high) || !IsByte(pages.low))
        return std::nullopt;
    const auto at = static_cast<size_t>(*address);
    // High byte 9 and low byte 196 give 2500, a setting of 2.5.
    const int value = memory[static_cast<size_t>(pages.high)][at] * 256 + memory[static_cast<size_t>(pages.low)][at];
    // Zero marks an empty place, so a stored setting of 0.0 cannot be told from none.
    if (value == 0)
        return std::nullopt;
    return value / kSettingScale;
}
