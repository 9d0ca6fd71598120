/*
 * Queues every command before the clock starts, then lets the view's timer drain the queue inside
 * a local event loop until nothing is queued or pending, or the run limit passes. Wall time and
 * this thread's CPU time are taken around that loop and set against the wire time computed
 * beforehand. The queue and its counters are globals shared with the view, so the port must be
 * open and the queue filled before the timer starts.
 */
#include "link/bench/SenderBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include "common/DeviceCommandQueue.h"
#include "common/InstrumentLinkState.h"
#include "common/NumberFormat.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/SerialPorts.h"

namespace {

constexpr int kTickMs = LinkView::kSenderPeriodMs;
constexpr int kRunLimitMs = 120000;
constexpr double kTargetSharePercent = 5.0;

// CPU time of the calling thread only: time asleep in the event loop and work on other threads,
// such as the simulator's, do not count.
qint64 ThreadCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Reply bytes on the wire: the expected length (the echo and its CR are as long as the command).
int ReplyBytes(const QByteArray& command)
{
    return Protocol::ExpectedReplyLength(command, Protocol::Step::kPlain, false);
}

}  // namespace

int BenchSender(const QString& device, int rounds, const std::vector<QByteArray>& commands)
{
    CKesmarFormView view;
    // The dialogue is over: replies are read as during a run, the settings check is armed.
    g_init = 6;
    TagSettingcheck = 1;
    view.m_replyFlag = QStringLiteral("0");
    view.m_ncom = QString::number(SerialPorts::NumberForDevice(device));
    if (!view.SetComm()) {
        std::fprintf(stderr, "link_bench: the view could not open %s\n", qPrintable(device));
        // Every command counts as not completed, so the caller ends with a failure code.
        return rounds * int(commands.size());
    }

    qint64 wireUs = 0;
    qint64 quantizedUs = 0;  // each cycle rounded up to the pump's next tick
    for (int round = 0; round < rounds; ++round) {
        for (const QByteArray& command : commands) {
            PushCommand(command);
            const qint64 us = Protocol::WireTimeUs(command.size() + 1 + ReplyBytes(command));
            wireUs += us;
            // With a 10 ms tick, 20800 us counts as 30000, while exactly 20000 stays 20000.
            quantizedUs += (us + kTickMs * 1000 - 1) / (kTickMs * 1000) * (kTickMs * 1000);
        }
    }
    const int total = CommSendPoint;

    QEventLoop loop;
    // An empty queue alone is not the end: the last command may still be waiting for its reply.
    const auto done = [&view] { return CommSendPoint == 0 && view.tagCommPend == 0; };
    QObject::connect(&view.m_MSComm, &CMSComm::OnComm, &loop, [&] {
        if (done())
            loop.quit();
    });
    // A reply that never comes would otherwise keep the loop running for good.
    QTimer::singleShot(kRunLimitMs, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const qint64 cpuStart = ThreadCpuUs();
    wall.start();
    view.Timers().SetTimer(TimerId::commsendTimer, kTickMs);
    loop.exec();
    const qint64 wallUs = wall.nsecsElapsed() / 1000;
    const qint64 cpuUs = ThreadCpuUs() - cpuStart;
    view.Timers().KillTimer(TimerId::commsendTimer);
    view.m_MSComm.SetPortOpen(false);

    const int left = CommSendPoint + (view.tagCommPend != 0 ? 1 : 0);
    const int sent = total - left;
    if (sent <= 0) {
        std::fprintf(stderr, "link_bench: the program sent nothing\n");
        return total;
    }
    // Divides a total in microseconds into milliseconds per command: 3000000 us over 100 commands
    // gives 30 ms.
    const double perCycle = 1000.0 * sent;
    const double share = 100.0 * double(cpuUs) / double(wallUs);
    std::printf("\nthrough the program (queue, %d ms pump, sender, reply parser): %d commands\n",
                kTickMs, sent);
    std::printf("%s\n", CFormat("achieved %.1f commands/s; tick-quantized wire limit %.1f commands/s",
                                sent * 1e6 / wallUs, sent * 1e6 / quantizedUs).c_str());
    // The waiting part is the remainder after wire and CPU time, so the three parts add up to the
    // measured cycle.
    std::printf("%s\n", CFormat("per cycle: %.2f ms measured = %.2f ms wire + %.2f ms waiting for the "
                                "tick and the line + %.3f ms the program's own work",
                                wallUs / perCycle, wireUs / perCycle,
                                (wallUs - wireUs - cpuUs) / perCycle, cpuUs / perCycle).c_str());
    std::printf("%s\n", CFormat("the program's own share of each cycle: %.2f %% (target below %.0f %%)%s",
                                share, kTargetSharePercent,
                                share < kTargetSharePercent ? "" : "  ** above target **").c_str());
    if (left)
        std::printf("%d commands did not complete\n", left);
    return left;
}
