#pragma once
// The band and configuration commands under test: the main frame as the start-up creates it,
// the analyzer identified and its start-up dialogue over (the green lamp on), the records at
// their program-start values, deterministic timers and scripted message boxes.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QLineEdit>

#include <functional>
#include <memory>

#include "link/LinkView.h"
#include "platform/ActionTable.h"
#include "platform/SerialPorts.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/measure/BandSetupFixture.h"
#include "tests/support/SimulatedLink.h"

class BandFrameTest : public BandRecordsTest {
protected:
    void SetUp() override
    {
        BandRecordsTest::SetUp();
        putFile("internalreceiver.ccz", "");  // the analyzer's own receiver: no VISA at creation
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->LoadFrame());
        ResetDeviceCommandQueue();
        g_init = kAfterDialogue;
        g_nInitialization = 1;
        Identify("QX-1300", "6.0");
        LinkView::ShowGreenLamp(View());
        MessageBoxScript::Clear();
    }

    void TearDown() override
    {
        m_frame.reset();
        m_sim.Stop();
        qunsetenv(SerialPorts::kExtraPortsVariable);
        BandRecordsTest::TearDown();
    }

    CKesmarFormView& View() { return *m_frame->GetActiveView(); }
    CMainFrame& Frame() { return *m_frame; }
    void Identify(const char* model, const char* firmware)
    {
        View().m_devType = QString::fromLatin1(model);
        FirmVersion = Stepped(firmware);
    }
    void Choose(int commandId) { m_frame->Actions().Trigger(commandId); }
    bool Ticked(int commandId)
    {
        m_frame->Actions().Update(commandId);
        return m_frame->Actions().Action(commandId)->isChecked();
    }
    QString EditText(int id)
    {
        auto* edit = qobject_cast<QLineEdit*>(View().Control(id));
        return edit ? edit->text() : QString();
    }
    bool UnlitLampShown() { return !View().Control(IDC_LAMP_UNLIT)->isHidden(); }
    // Back to "no band, nothing queued, analyzer ready" between the cases of a table.
    void Fresh()
    {
        ResetDeviceCommandQueue();
        m_frame->m_bandIndex = BAND_NONE;
        View().m_Band_sel = BandTextOf(BAND_NONE);
        g_init = kAfterDialogue;
        LinkView::ShowGreenLamp(View());
        MessageBoxScript::Clear();
    }

    // Opens the view's port on a simulated analyzer, as the port set-up does.
    void OpenPort()
    {
        m_sim.SetBaud(0);
        QString error;
        ASSERT_TRUE(m_sim.Start(&error)) << error.toStdString();
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
        View().m_ncom = QString::number(SerialPorts::NumberForDevice(m_sim.SlavePath()));
        ASSERT_EQ(View().SetComm(), 1);
    }
    // A QX-1300 with firmware 6.0 on the simulated analyzer, its port open and its start-up
    // dialogue not yet run.
    void ConnectSimulatedAnalyzer()
    {
        g_init = 0;
        g_nInitialization = 0;
        g_isSWStart = 1;
        LinkView::ShowLampsNotConnected(View());
        IdentifyAsQx1300(m_sim);
        OpenPort();
    }

    // The analyzer connected and through its start-up dialogue, as after the port scan.
    void StartAnalyzer()
    {
        ConnectSimulatedAnalyzer();
        View().DoInitPA();
        ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
        ASSERT_TRUE(DriveUntilIdle());
    }

    // Runs the link until `done`: the pump and the band timer at every step, the reply timer
    // whenever the line has stayed quiet for a while. False after kEventBoundMs.
    bool Drive(const std::function<bool()>& done) { return DriveLink(View(), m_sim, done); }
    bool DriveUntilIdle()
    {
        return Drive([this] { return CommSendPoint == 0 && View().tagCommPend == 0; });
    }

    // A band as the band command leaves it, without its commands.
    void Selected(int band)
    {
        m_frame->m_bandIndex = band;
        View().m_Band_sel = BandTextOf(band);
    }

    SimulatedAnalyzer m_sim;
    std::unique_ptr<CMainFrame> m_frame;
};
