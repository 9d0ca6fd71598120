// link_bench: how many commands per second the serial layer gets through against the
// simulated analyzer paced at 9600 baud, beside the wire limit for the same commands (the
// time their bytes take on the line alone). The simulator runs on a thread of its own, as an
// analyzer on the other end of a cable would. Not a test: it prints numbers.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <vector>

#include "common/NumberFormat.h"
#include "common/SettingFiles.h"
#include "link/Protocol.h"
#include "link/bench/SenderBench.h"
#include "platform/CMSComm.h"
#include "platform/SerialPorts.h"
#include "sim/SimulatedAnalyzer.h"

namespace {

constexpr int kDefaultRounds = 20;
constexpr int kReplyTimeoutMs = 2000;

// A measuring cycle's commands, each with a reply of fixed length.
const char* const kCommands[] = {"#SFA08690", "#SFB08940", "#SPWA00430", "#SPWB00430",
                                 "#SPA1",     "#IMP?",     "#SST?",      "#SAB?"};

struct Row {
    QByteArray command;
    int replyBytes = 0;
    qint64 wireUs = 0;
    qint64 measuredUs = 0;
    int count = 0;
};

// Sends one command and waits for its whole reply; returns the round-trip time or -1.
qint64 Exchange(CMSComm& comm, const QByteArray& command, int replyBytes)
{
    QByteArray got;
    QEventLoop loop;
    const auto conn = QObject::connect(&comm, &CMSComm::OnComm, &loop, [&] {
        got += comm.GetInput();
        if (got.size() >= replyBytes)
            loop.quit();
    });
    QTimer::singleShot(kReplyTimeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    comm.SetOutput(command);
    comm.SetOutput(QByteArray(1, Protocol::kCommandEnd));
    loop.exec();
    QObject::disconnect(conn);
    return got.size() >= replyBytes ? clock.nsecsElapsed() / 1000 : -1;
}

// "--rounds N" (default 20).
int Rounds(const QStringList& args)
{
    const int at = args.indexOf(QStringLiteral("--rounds"));
    const int rounds = at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : kDefaultRounds;
    return rounds > 0 ? rounds : kDefaultRounds;
}

}  // namespace

int main(int argc, char** argv)
{
    // The program's half runs the real form view; it needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseCLocaleForNumbers();
    const int rounds = Rounds(app.arguments());
    QTemporaryDir root;  // the port numbers go into a settings folder of its own
    qputenv("ZOL_ROOT", root.path().toLocal8Bit());
    SetSystemDrive();
    QDir().mkpath(SettingFolder());

    QThread simThread;
    auto* sim = new SimulatedAnalyzer;
    sim->SetBaud(Protocol::kBaud);
    sim->moveToThread(&simThread);
    QObject::connect(&simThread, &QThread::finished, sim, &QObject::deleteLater);
    simThread.start();
    bool started = false;
    QMetaObject::invokeMethod(sim, [&] { started = sim->Start(); }, Qt::BlockingQueuedConnection);
    if (!started) {
        std::fprintf(stderr, "link_bench: the simulator could not open a pseudo-terminal\n");
        return 1;
    }
    const QString device = sim->SlavePath();
    CMSComm comm;
    comm.SetCommPort(static_cast<short>(SerialPorts::NumberForDevice(device)));
    comm.SetSettings(QString::fromLatin1(Protocol::kLineSettings));
    comm.SetRThreshold(1);
    if (!comm.SetPortOpen(true)) {
        std::fprintf(stderr, "link_bench: %s\n", qPrintable(comm.LastError()));
        return 1;
    }

    std::vector<Row> rows;
    for (const char* c : kCommands) {
        Row r;
        r.command = c;
        r.replyBytes = Protocol::ExpectedReplyLength(r.command, Protocol::Step::kPlain, false);
        r.wireUs = Protocol::WireTimeUs(r.command.size() + 1 + r.replyBytes);
        rows.push_back(r);
    }
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        for (Row& r : rows) {
            const qint64 us = Exchange(comm, r.command, r.replyBytes);
            if (us < 0) {
                ++failed;
                continue;
            }
            r.measuredUs += us;
            ++r.count;
        }
    }
    comm.SetPortOpen(false);

    qint64 wireUs = 0;
    qint64 measuredUs = 0;
    int count = 0;
    std::printf("link_bench: %d baud, %d rounds of %zu commands\n", Protocol::kBaud, rounds, rows.size());
    std::printf("%-12s %6s %9s %12s\n", "command", "bytes", "wire ms", "measured ms");
    for (const Row& r : rows) {
        const double mean = r.count ? r.measuredUs / 1000.0 / r.count : 0.0;
        std::printf("%-12s %6lld %9s %12s\n", r.command.constData(),
                    static_cast<long long>(r.command.size() + 1 + r.replyBytes),
                    CFormat("%.2f", r.wireUs / 1000.0).c_str(), CFormat("%.2f", mean).c_str());
        wireUs += r.wireUs * r.count;
        measuredUs += r.measuredUs;
        count += r.count;
    }
    if (count == 0 || measuredUs == 0) {
        std::fprintf(stderr, "link_bench: no reply came\n");
        simThread.quit();
        simThread.wait();
        return 1;
    }
    const double achieved = count * 1e6 / measuredUs;
    const double limit = count * 1e6 / wireUs;
    std::printf("%s\n", CFormat("achieved %.1f commands/s, wire limit %.1f commands/s (%.1f %%)", achieved,
                                limit, 100.0 * achieved / limit).c_str());
    std::printf("%s\n", CFormat("time beyond the wire: %.3f ms per command (%.1f %% of the cycle)",
                                (measuredUs - wireUs) / 1000.0 / count,
                                100.0 * (measuredUs - wireUs) / measuredUs).c_str());
    if (failed)
        std::printf("%d commands got no complete reply\n", failed);

    const std::vector<QByteArray> commands(std::begin(kCommands), std::end(kCommands));
    const int senderLeft = BenchSender(device, rounds, commands);
    simThread.quit();
    simThread.wait();
    return failed || senderLeft ? 1 : 0;
}
