#pragma once
// The records the link reads and writes, at their initial values: for the link tests and the
// fuzz target of the replies.
#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"

inline void ResetLinkRecords()
{
    ResetDeviceCommandQueue();
    ResetInstrumentLinkState();
    ResetInstrumentIdentity();
    ResetCalibration();
    ResetExternalReceiver();
    ResetRunResults();
    ResetMeasurementSetup();
    ResetRunSettings();
    ResetDisplaySettings();
    ResetReportTexts();
}
