#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include "measure/CKesmarFormView.h"
#include "measure/TimerId.h"
#include "platform/TimerHub.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/support/QuietLine.h"
#include "tests/support/WaitFor.h"

// The simulated analyzer as a QX-1300 on firmware 6.0 with its band path 0 (LTE).
inline void IdentifyAsQx1300(SimulatedAnalyzer& sim)
{
    AnalyzerIdentity identity;
    identity.firmware = "6.0";
    identity.modelCode = "QX-1300";
    identity.description = "QX-1300 PIM";
    identity.serialText = "KS000301";
    sim.SetIdentity(identity);
    sim.State().bandPath = 0;
}

// Runs the view's link against the simulated analyzer until `done`, with the view's timers in
// deterministic mode: the pump and the band timer at every step, the reply timer whenever the
// line has stayed quiet for a while. False after kEventBoundMs.
inline bool DriveLink(CKesmarFormView& view, const SimulatedAnalyzer& sim, const std::function<bool()>& done)
{
    TimerHub& timers = view.Timers();
    QElapsedTimer clock;
    clock.start();
    QuietLine line(sim, view.m_MSComm);
    while (!done()) {
        if (clock.elapsed() > kEventBoundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        line.Pass();
        for (const int id : {TimerId::commsendTimer, TimerId::HardBandInitOn}) {
            if (timers.IsRunning(id))
                timers.Fire(id);
        }
        if (timers.IsRunning(TimerId::WaitCommTimer) && line.TickDue())
            timers.Fire(TimerId::WaitCommTimer);
    }
    return true;
}
