#include "shell/StartFlags.h"

#include "common/DisplaySettings.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"

namespace {

// Calls `apply` with the file's number when the file could be opened.
template <typename Apply>
void ReadFlag(const SettingFile& file, Apply apply)
{
    if (const std::optional<QByteArray> text = file.readIfOpened())
        apply(LeadingInt(*text));
}

}  // namespace

int MeasModeFromFlag(int value)
{
    return value >= MEAS_FIXED && value <= MEAS_SPECTRUM ? value : MEAS_FIXED;
}

int PortModeFromFlag(int value)
{
    return value == PORT_REFLECTION || value == PORT_TRANSMISSION ? value : PORT_REFLECTION;
}

void ReadStartFlags(int& reflTrans)
{
    ReadFlag(kMeasModeFlag, [](int value) { g_nMeasMode = MeasModeFromFlag(value); });
    ReadFlag(kPortModeFlag, [&reflTrans](int value) { reflTrans = PortModeFromFlag(value); });
    ReadFlag(kUnitFlag, [](int value) { g_DbcMode = value; });
    ReadFlag(kHistogramFlag, [](int value) { g_bHistogram = value != 0 ? 1 : 0; });
}
