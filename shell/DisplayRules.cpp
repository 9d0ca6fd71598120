/*
 * Answers the display commands' questions about tone powers, layout codes and sweep groups,
 * holding no state between calls. For dBc, the command checks the band, parses the power file's
 * text, then compares the two tones. For skins and the image-only view, a layout code becomes a
 * size, which the fit check then accepts or turns down.
 */
#include "shell/DisplayRules.h"

#include <algorithm>

#include "common/BandTable.h"
#include "common/ImSetupFile.h"
#include "common/SettingBounds.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "measure/FormLayout.h"

namespace DisplayRules {

namespace {

constexpr double kSameToneDb = 0.05;
constexpr QSize kCustomFallback{1280, 1024};
constexpr QSize kImageOnlyFixedLayout{1024, 1024};

}  // namespace

bool BandEntersDbc(int bandIndex)
{
    if (bandIndex == BAND_TETRA422 || bandIndex == BAND_TETRA462)
        return false;
    return !BandFileWord(bandIndex).isEmpty();
}

TonePowers ParseTonePowers(const QByteArray& text)
{
    const QList<QByteArray> fields = FiveCharFields(text, 2);
    TonePowers tones;
    if (fields.isEmpty())
        return tones;
    // Fields are whole tenths, so 430 becomes 43.0. The range check below needs two fields: a lone
    // 430 comes back as 43.0 and 0, which the equality test then refuses.
    const TonePowers read{static_cast<float>(LeadingInt(fields.value(0))) / 10.0f,
                          static_cast<float>(LeadingInt(fields.value(1))) / 10.0f};
    // Powers the power dialog would not take are no reference: the run does not use them.
    if (fields.size() > 1 && !(TonePowerInRange(read.tone1) && TonePowerInRange(read.tone2)))
        return tones;
    return read;
}

bool TonesEqualForDbc(const TonePowers& tones)
{
    // File powers step by 0.1, so 43.0 against 43.1 is refused, while float rounding stays within
    // the tolerance.
    const double difference = double(tones.tone1 - tones.tone2);
    return difference >= -kSameToneDb && difference <= kSameToneDb;
}

QSize LayoutScreenSize(int code, QSize screen, std::optional<QSize> custom)
{
    switch (code) {
    case LAYOUT_SCREEN:
        return screen;
    case LAYOUT_1600X1200:
        return {1600, 1200};
    case LAYOUT_1024X768:
        return {1024, 768};
    case LAYOUT_1920X1200:
        return {1920, 1200};
    case LAYOUT_1440X900:
        return {1440, 900};
    case LAYOUT_1280X800:
        return {1280, 800};
    case LAYOUT_1280X1024:
        return {1280, 1024};
    case LAYOUT_1024X600:
        return {1024, 600};
    default:
        return custom.value_or(kCustomFallback);
    }
}

QSize ImageOnlyScreenSize(int code, QSize layoutSize)
{
    // The range test relies on these codes being consecutive; 1024 by 600 lies outside it and
    // keeps its own size.
    return code >= LAYOUT_1600X1200 && code <= LAYOUT_1280X1024 ? kImageOnlyFixedLayout : layoutSize;
}

// 1024 by 768 passes on height; 1024 by 600 fails both tests.
bool FitsSkinnedWindow(QSize screen) { return screen.width() > 1024 || screen.height() >= 768; }

bool SweepGroupReacts(int group, int sweepTimes) { return sweepTimes >= std::max(group, 2); }

}  // namespace DisplayRules
