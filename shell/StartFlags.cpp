#include "shell/StartFlags.h"

#include "common/DisplaySettings.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"

namespace {

// Calls `apply` with the file's number; a file that cannot be opened (a folder that cannot be
// written, where the missing file cannot be made) reads as an empty one, so its default holds.
template <typename Apply>
void ReadFlag(const SettingFile& file, Apply apply)
{
    apply(LeadingInt(file.readIfOpened().value_or(QByteArray())));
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
