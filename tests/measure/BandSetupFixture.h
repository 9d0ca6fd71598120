#pragma once
// The band set-up under test: a main frame and a working view as the program holds them, the
// records at their program-start values, deterministic timers, scripted message boxes and an
// analyzer that has finished its start-up dialogue.
#include <QCoreApplication>
#include <QResizeEvent>

#include <memory>
#include <ostream>
#include <vector>

#include "common/BandTable.h"
#include "common/Calibration.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FilesAndPaths.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "shell/CMainFrame.h"
#include "tests/support/ZolTestCase.h"

// One queued command as the sender will take it.
struct Queued {
    QByteArray text;
    int code = 0;
    float imFreq = 0.0f;
    bool operator==(const Queued&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Queued& q)
{
    return out << '{' << q.text.toStdString() << ", " << q.code << ", " << q.imFreq << '}';
}

// The queue from its head.
inline std::vector<Queued> Queue()
{
    std::vector<Queued> queue;
    for (int i = 0; i < CommSendPoint; ++i)
        queue.push_back({CommSendCmd[i], tagSend[i], fim[i]});
    return queue;
}

// Plain commands (step code 0, no IM frequency), then the last one carrying `lastImFreq`.
inline std::vector<Queued> Plain(std::initializer_list<const char*> texts, float lastImFreq = 0.0f)
{
    std::vector<Queued> queue;
    for (const char* text : texts)
        queue.push_back({QByteArray(text), 0, 0.0f});
    if (!queue.empty())
        queue.back().imFreq = lastImFreq;
    return queue;
}

inline std::vector<Queued> Concat(std::vector<Queued> a, const std::vector<Queued>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline float Stepped(const char* version) { return *Protocol::SteppedFirmVersion(version); }

inline void ResetBandRecords()
{
    ResetDeviceCommandQueue();
    ResetInstrumentLinkState();
    ResetInstrumentIdentity();
    ResetCalibration();
    ResetCompensation();
    ResetExternalReceiver();
    ResetRunResults();
    ResetMeasurementSetup();
    ResetRunSettings();
    ResetDisplaySettings();
    ResetCurveMarkers();
    ResetFilesAndPaths();
    ResetInterBandSetup();
    ResetFormViewCounters();
}

// The records at their program-start values, deterministic timers and scripted message boxes.
class BandRecordsTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
        ResetBandRecords();
    }
    void TearDown() override
    {
        MessageBoxScript::End();
        TimerHub::SetDeterministic(false);
        ZolTestCase::TearDown();
    }

    static constexpr int kAfterDialogue = 6;  // the start-up dialogue is over
};

class BandSetupTest : public BandRecordsTest {
protected:
    void SetUp() override
    {
        BandRecordsTest::SetUp();
        g_nMeasMode = MEAS_FIXED;
        g_init = kAfterDialogue;  // the set-up's stage step does nothing
        FirmVersion = Stepped("6.0");
        m_frame = std::make_unique<CMainFrame>();
        m_view = std::make_unique<CKesmarFormView>();
        m_view->m_devType = QStringLiteral("QX-1300");
        // A curve area of a real screen's size: its plot width is what the axes divide by.
        // The view is not shown, so the size reaches the control by hand.
        const QSize size(kCurveWidth, kCurveHeight);
        QResizeEvent resized(size, m_view->m_graph.size());
        m_view->m_graph.resize(size);
        QCoreApplication::sendEvent(&m_view->m_graph, &resized);
    }

    void TearDown() override
    {
        m_view.reset();
        m_frame.reset();
        BandRecordsTest::TearDown();
    }

    // The set-up of `band` with `imType` in `mode`.
    void SetUpBand(int band, int imType = IMTYPE_IM3, int mode = MEAS_FIXED)
    {
        m_frame->m_bandIndex = band;
        m_frame->m_imType = imType;
        g_nMeasMode = mode;
        m_view->HardBandInit();
    }

    static constexpr int kCurveWidth = 1000;
    static constexpr int kCurveHeight = 600;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CKesmarFormView> m_view;
};
