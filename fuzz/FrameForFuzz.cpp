/*
 * Lets a target run many inputs against one window: Frame() builds it, and ResetRecords() clears
 * what the previous input left in the records.
 */
#include "fuzz/FrameForFuzz.h"

#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/InstrumentIdentity.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellSettings.h"
#include "fuzz/FuzzSupport.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "shell/CMainFrame.h"

namespace FuzzSupport {

CMainFrame& Frame()
{
    static CMainFrame* frame = [] {
        // Init() has to come first, because a window needs the application object. The static's
        // initializer runs once, so later calls skip these resets too.
        Init();
        ResetRunSettings();
        ResetDisplaySettings();
        ResetShellSettings();
        ResetFormViewCounters();
        auto* created = new CMainFrame();  // lives as long as the process
        created->LoadFrame();
        return created;
    }();
    return *frame;
}

void ResetRecords()
{
    ResetRunResults();
    ResetMeasurementSetup();
    ResetCurveMarkers();
    ResetFilesAndPaths();
    ResetReportTexts();
    ResetInstrumentIdentity();
    MessageBoxScript::Clear();
}

}  // namespace FuzzSupport
