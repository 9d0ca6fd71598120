/*
 * Turns a measurement mode and the current run settings into the mode and repetition texts.
 */
#include "common/MeasModeTexts.h"

#include "common/RunSettings.h"
#include "common/ShellTypes.h"

namespace {

constexpr const char* kModeTexts[] = {"点频模式", "扫频模式", "频谱模式"};
constexpr char kContinuous[] = "持续";
constexpr char kWithSpectrum[] = "附带频谱";
constexpr char kSeveral[] = "多次";
constexpr char kSingle[] = "单次";

}  // namespace

QString MeasModeText(int measMode)
{
    if (measMode < MEAS_FIXED || measMode > MEAS_SPECTRUM)
        return {};
    // The table is indexed from MEAS_FIXED, so its order must follow the mode values.
    return QString::fromUtf8(kModeTexts[measMode - MEAS_FIXED]);
}

QString RepeatText(int measMode)
{
    const char* text = kSingle;
    // The first match wins: a sweep with g_bWithSpectrum set and g_nSweepTimes at 5 reads "附带频谱",
    // not "多次".
    if (measMode == MEAS_SPECTRUM || tagEndless)
        text = kContinuous;
    else if (measMode == MEAS_SWEEP && g_bWithSpectrum != 0)
        text = kWithSpectrum;
    else if (measMode == MEAS_SWEEP && g_nSweepTimes > 1)
        text = kSeveral;
    return QString::fromUtf8(text);
}
