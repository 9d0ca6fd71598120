#pragma once
// The link under test as the program runs it: a working form view with its real serial
// control on a simulated analyzer's pseudo-terminal, the timer hub in deterministic mode and
// scripted message boxes. Drive() plays the part of the timers.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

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
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/SerialPorts.h"
#include "platform/TimerHub.h"
#include "shell/CMainFrame.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/support/LinkRecords.h"
#include "tests/support/ZolTestCase.h"
#include "tests/support/QuietLine.h"
#include "tests/support/WaitFor.h"


// The stored value of a reported firmware version ("5.6" -> 5.599997).
inline float Stepped(const char* version) { return *Protocol::SteppedFirmVersion(version); }

// A fault of the simulated analyzer for the commands starting with `command` (all when empty).
inline Fault SimFault(FaultKind kind, const QByteArray& command = {}, int amount = 0,
                      const QByteArray& reply = {})
{
    Fault f;
    f.kind = kind;
    f.command = command;
    f.amount = amount;
    f.reply = reply;
    return f;
}

inline Fault ReplyFor(const QByteArray& command, const QByteArray& reply)
{
    return SimFault(FaultKind::Reply, command, 0, reply);
}

class LinkFixture : public ZolTestCase {
protected:
    static constexpr int kSettledPasses = QuietLine::kSettledPasses;

    void SetUp() override
    {
        ZolTestCase::SetUp();
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
        ResetLinkRecords();
        g_isSWStart = 1;  // the view's start-up sets it once per program run
        m_sim.SetBaud(0);
        m_sim.ClearLog();
        m_sim.ClearFaults();
        QString error;
        ASSERT_TRUE(m_sim.Start(&error)) << error.toStdString();
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
        m_frame = std::make_unique<CMainFrame>();
        m_view = std::make_unique<CKesmarFormView>();
    }

    void TearDown() override
    {
        m_view.reset();
        m_frame.reset();
        m_sim.Stop();
        qunsetenv(SerialPorts::kExtraPortsVariable);
        MessageBoxScript::End();
        TimerHub::SetDeterministic(false);
        ZolTestCase::TearDown();
    }

    CKesmarFormView& View() { return *m_view; }
    TimerHub& Timers() { return m_view->Timers(); }
    bool Running(int id) { return Timers().IsRunning(id); }

    // The number the serial layer gives the simulator's port.
    int SimPort() { return SerialPorts::NumberForDevice(m_sim.SlavePath()); }

    // Opens the simulator's port as SetComm does.
    bool OpenSimPort()
    {
        m_view->m_ncom = QString::number(SimPort());
        return m_view->SetComm() == 1;
    }

    // The exchange has settled once the simulator has no reply piece waiting and a few passes
    // of the event loop brought nothing new: what either side wrote has been read. Bounded
    // generously, never by a fixed time, so a busy machine only makes it slower.
    bool Settle(int maxMs = kEventBoundMs)
    {
        QElapsedTimer clock;
        clock.start();
        int quietPasses = 0;
        qsizetype frames = m_sim.Log().size();
        while (quietPasses < kSettledPasses) {
            if (clock.elapsed() > maxMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (m_sim.Log().size() != frames || m_sim.RepliesPending()) {
                frames = m_sim.Log().size();
                quietPasses = 0;
            } else {
                ++quietPasses;
            }
        }
        return true;
    }

    // Runs the link until `done`: the pump and the band timer tick at every step, and the
    // reply timer ticks whenever the line has stayed quiet (when `replyTicks`).
    bool Drive(const std::function<bool()>& done, int maxMs = kEventBoundMs, bool replyTicks = true)
    {
        QElapsedTimer clock;
        clock.start();
        QuietLine line(m_sim, View().m_MSComm);
        while (!done()) {
            if (clock.elapsed() > maxMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            line.Pass();
            if (Running(TimerId::commsendTimer))
                Timers().Fire(TimerId::commsendTimer);
            if (Running(TimerId::HardBandInitOn))
                Timers().Fire(TimerId::HardBandInitOn);
            if (replyTicks && Running(TimerId::WaitCommTimer) && line.TickDue())
                Timers().Fire(TimerId::WaitCommTimer);
        }
        return true;
    }

    // Until the queue is sent and no reply is awaited.
    bool DriveUntilIdle(int maxMs = kEventBoundMs)
    {
        return Drive([this] { return CommSendPoint == 0 && m_view->tagCommPend == 0; }, maxMs);
    }

    // Every byte the program wrote, in order.
    QByteArray Wire() const
    {
        QByteArray bytes;
        for (const WireFrame& frame : m_sim.Log()) {
            if (frame.direction == WireFrame::Received)
                bytes += frame.bytes;
        }
        return bytes;
    }

    SimulatedAnalyzer m_sim;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CKesmarFormView> m_view;
};
