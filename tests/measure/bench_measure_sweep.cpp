// Benchmark, not a test: a 100-point sweep (50 points of tone 1 up, 50 of tone 2 down) on real
// timers against the simulated analyzer paced at 9600 baud, from the press of the start button
// to the run's end, beside the time its commands and replies need on the wire alone.
//
//   bench_measure_sweep [--runs N]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "common/DeviceCommandQueue.h"
#include "common/InstrumentLinkState.h"
#include "common/NumberFormat.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/SerialPorts.h"
#include "shell/CMainFrame.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/support/WaitFor.h"

namespace {

// AMPS IM3: tone 1 869 -> 918 MHz with tone 2 at 894, tone 2 944 -> 895 with tone 1 at 869.
constexpr char kHundredPointPlan[] = "086900894008690094400918008950000100869008940";
constexpr int kBenchSweepPoints = 100;
constexpr int kConnectLimitMs = 20000;
constexpr int kRunLimitMs = 120000;


// Bytes on the wire in both directions since the log was cleared.
qint64 WireBytes(const SimulatedAnalyzer& sim)
{
    qint64 bytes = 0;
    for (const WireFrame& frame : sim.Log())
        bytes += frame.bytes.size();
    return bytes;
}

bool Idle(const CKesmarFormView& view) { return CommSendPoint == 0 && view.tagCommPend == 0; }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    qputenv("ZOL_ROOT", root.path().toLocal8Bit());
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    MessageBoxScript::Begin();
    SimulatedAnalyzer sim;
    AnalyzerIdentity identity;
    identity.firmware = "4.0";
    identity.modelCode = "QX-1300";
    sim.SetIdentity(identity);
    sim.SetBaud(Protocol::kBaud);
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }
    qputenv(SerialPorts::kExtraPortsVariable, sim.SlavePath().toLocal8Bit());

    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame())
        return 1;
    frame->resize(1280, 960);
    CKesmarFormView& view = *frame->GetActiveView();
    view.m_ncom = QString::number(SerialPorts::NumberForDevice(sim.SlavePath()));
    if (view.SetComm() != 1)
        return 1;
    view.Timers().KillTimer(TimerId::scanCommtimer);  // the port is open: as a successful scan leaves it
    view.DoInitPA();
    if (!WaitFor([&] { return g_init >= 5 && g_nInitialization >= 1 && Idle(view); }, kConnectLimitMs)) {
        std::fprintf(stderr, "the start-up dialogue did not end\n");
        return 1;
    }
    QFile plan(SettingPath(QStringLiteral("amps_im3_setup.ccz")));
    if (!plan.open(QIODevice::WriteOnly) || plan.write(kHundredPointPlan) < 0)
        return 1;
    plan.close();
    g_nMeasMode = MEAS_SWEEP;
    g_bySstStatus = sim.State().status = 0x60;  // the program steps the sweep itself

    std::printf("100-point sweep (50 up, 50 down) at %d baud, internal receiver\n", Protocol::kBaud);
    for (int run = 0; run < runs; ++run) {
        view.Timers().KillTimer(TimerId::SettingCheck);
        WaitFor([&] { return Idle(view); }, kConnectLimitMs);
        sim.ClearLog();
        QElapsedTimer clock;
        clock.start();
        view.OnStartStopMeas();
        if (!WaitFor([&] { return !view.RunShown() && Idle(view); }, kRunLimitMs)) {
            std::fprintf(stderr, "run %d did not end\n", run + 1);
            return 1;
        }
        const double measuredMs = double(clock.elapsed());
        const double wireMs = 1000.0 * WireBytes(sim) * Protocol::kBitsPerByte / Protocol::kBaud;
        const int commands = int(sim.ReceivedCommands().size());
        std::printf("run %d: %s ms, wire-time limit %s ms for %d commands (%s%% of the run on the wire); "
                    "the sweep timer steps one point per %d ms, %d ms for the %d points\n",
                    run + 1, CFormat("%.0f", measuredMs).c_str(), CFormat("%.0f", wireMs).c_str(), commands,
                    CFormat("%.0f", 100.0 * wireMs / measuredMs).c_str(), kSweepTimerPeriodMs,
                    kSweepTimerPeriodMs * kBenchSweepPoints, kBenchSweepPoints);
    }
    MessageBoxScript::End();
    frame.reset();
    sim.Stop();
    return 0;
}
