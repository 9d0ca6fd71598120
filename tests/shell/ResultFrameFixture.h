#pragma once
// A main frame with its view for the result-file commands: the records at their start
// values, deterministic timers, scripted message boxes and file dialogs, and a folder for
// the result files of the test.
#include "tests/shell/FrameFixture.h"

#include <QDir>
#include <QFile>

#include "common/AutoSave.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FilesAndPaths.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "measure/CKesmarFormView.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"

class ResultFrameTest : public FrameTestCase {
protected:
    void SetUp() override
    {
        FrameTestCase::SetUp();
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
        FileDialogScript::Begin();
        ResetRunResults();
        ResetMeasurementSetup();
        ResetCompensation();
        ResetCurveMarkers();
        ResetFilesAndPaths();
        ResetAutoSave();
        ResetReportTexts();
        ResetInstrumentIdentity();
        ResetInstrumentLinkState();
        ResetExternalReceiver();
        CMainFrame& frame = CreateFrame();
        m_view = frame.GetActiveView();
        ASSERT_NE(m_view, nullptr);
        frame.m_bandIndex = BAND_AMPS;
        frame.m_imType = IMTYPE_IM3;
        m_view->m_revdatastr_name = QStringLiteral("QX-1300");
        m_view->m_devType = QStringLiteral("QX-1300");
        m_view->SetAlarmLevel(-90.0f);
        QDir(m_root.path()).mkpath(QStringLiteral("results"));
        MessageBoxScript::Clear();
    }
    void TearDown() override
    {
        FileDialogScript::End();
        MessageBoxScript::End();
        FrameTestCase::TearDown();
        TimerHub::SetDeterministic(false);
    }

    CMainFrame& frame() { return *m_frame; }
    CKesmarFormView& view() { return *m_view; }

    // A file of the test's result folder.
    QString resultPath(const QString& name) const { return m_root.path() + QStringLiteral("/results/") + name; }
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A fixed run of six values (two-tone time 500 ms, tick 100 ms).
    static constexpr float kFixedLevels[6] = {-95.5f, -96.0f, -101.25f, -88.5f, -110.0f, -105.3f};
    void prepareFixedRun()
    {
        g_nMeasMode = MEAS_FIXED;
        g_nTwoToneTimeMs = 500;
        tone2SetTimes = 100;
        for (int i = 0; i < 6; ++i)
            StoreData[i] = kFixedLevels[i];
    }

    // A sweep: the up pass 844..848 MHz, the down pass 848..844 MHz.
    static constexpr float kAxis[5] = {844.0f, 845.0f, 846.0f, 847.0f, 848.0f};
    static constexpr float kUpLevels[5] = {-110.5f, -111.0f, -89.25f, -112.0f, -113.5f};
    static constexpr float kDownLevels[5] = {-120.0f, -121.5f, -122.0f, -123.25f, -124.0f};
    void prepareSweepRun()
    {
        g_nMeasMode = MEAS_SWEEP;
        step = 1.0f;
        ClearSweepTables();
        for (int i = 0; i < 5; ++i) {
            fimStd[i] = kAxis[i];
            fimSWeepStdPoint[i] = i;
            StoreData[i] = kUpLevels[i];
            g_nSweepStdPointDown[i] = 4 - i;
            g_fStoreDataDown[i] = kDownLevels[i];
        }
    }

    // The run's arrays emptied, as after a new band set-up, so that a load must fill them.
    static void forgetRun()
    {
        ClearSweepTables();
        g_nMeasMode = MEAS_SPECTRUM;
        g_nTwoToneTimeMs = 5000;
    }

    CKesmarFormView* m_view = nullptr;
};
