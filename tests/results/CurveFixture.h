#pragma once
// A fixture for the curve display's tests: every shared record back at its initial values,
// and small helpers that lay out a sweep axis and fill the run's values.
#include "tests/support/ZolTestCase.h"

#include "common/Calibration.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "results/CurveTexts.h"

#include <QColor>
#include <QImage>

class CurveFixture : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetRecords();
    }

    // Every shared record the drawing reads back at its initial values.
    static void ResetRecords()
    {
        ResetDisplaySettings();
        ResetCurveMarkers();
        ResetRunResults();
        ResetRunSettings();
        ResetMeasurementSetup();
        ResetCompensation();
        ResetCalibration();
        ResetExternalReceiver();
        ResetInstrumentLinkState();
        ResetCurveTexts();
    }

    // A sweep axis of n IM frequencies from `first` MHz in steps of `stepMHz`; up point i and
    // down point i both map to axis entry i.
    static void MakeSweepAxis(int n, float first = 1800.0f, float stepMHz = 1.0f)
    {
        ClearSweepTables();
        for (int i = 0; i < n; ++i) {
            fimStd[i] = first + static_cast<float>(i) * stepMHz;
            fimSWeepStdPoint[i] = i;
            g_nSweepStdPointDown[i] = i;
        }
        step = stepMHz;
        fimSize = 1.0f;  // above 0.9: sweep mode; the drawing computes the real scale
    }

    static void FillUp(int from, int to, float level)
    {
        for (int i = from; i <= to; ++i)
            StoreData[i] = level;
    }
    static void FillDown(int from, int to, float level)
    {
        for (int i = from; i <= to; ++i)
            g_fStoreDataDown[i] = level;
    }

    static QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }
};
