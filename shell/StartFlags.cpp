#include "shell/StartFlags.h"

#include "common/DisplaySettings.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "measure/SettingFileChecks.h"

namespace {

// Calls `apply` with the file's number; a file that cannot be opened (a folder that cannot be
// written, where the missing file cannot be made) reads as an empty one, so its default holds.
template <typename Apply>
void ReadFlag(const SettingFile& file, Apply apply)
{
    apply(LeadingInt(file.readIfOpened().value_or(QByteArray())));
}

// A mode flag's number by `fromFlag`; a text that names no mode (a digit no mode command writes,
// or no digit at all) is refused like any other start-up file holding a value its command would
// not write: the default holds and the operator is told which file it was.
int CheckedModeFlag(const SettingFile& file, int (*fromFlag)(int))
{
    const QByteArray text = file.readIfOpened().value_or(QByteArray());
    const int stored = LeadingInt(text);
    const int mode = fromFlag(stored);
    if (!text.isEmpty() && mode != stored)
        ReportRefusedSettingFile(QString::fromLatin1(file.name));
    return mode;
}

// The display unit as the dBm/dBc command writes it: "1" dBc, "0" dBm. Any other text is refused
// and dBm holds: the program knows no third unit, and one held as it was would read as dBm in
// some places and not in others.
int CheckedUnitFlag()
{
    const QByteArray text = kUnitFlag.readIfOpened().value_or(QByteArray());
    if (text == "1")
        return 1;
    if (!text.isEmpty() && text != "0")
        ReportRefusedSettingFile(QString::fromLatin1(kUnitFlag.name));
    return 0;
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
    g_nMeasMode = CheckedModeFlag(kMeasModeFlag, MeasModeFromFlag);
    reflTrans = CheckedModeFlag(kPortModeFlag, PortModeFromFlag);
    g_DbcMode = CheckedUnitFlag();
    ReadFlag(kHistogramFlag, [](int value) { g_bHistogram = value != 0 ? 1 : 0; });
}
