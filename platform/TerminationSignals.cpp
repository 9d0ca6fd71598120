/*
 * Carries signals into the event loop through a pipe: OnSignal writes one byte, the notifier sees
 * the read end become readable, and TakeRequest empties the pipe and runs the callback. The pipe
 * and notifier outlive Uninstall, and a later Install uses them again.
 */
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "common/TraceOut.h"
#include "platform/LastChance.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
std::atomic<int> g_requests{0};
QSocketNotifier* g_notifier = nullptr;
std::function<void()> g_onRequest;

void OnSignal(int signal)
{
    // fetch_add gives the count before this signal: 0 lets the first go on to the pipe, 1 ends the
    // process.
    if (g_requests.fetch_add(1) > 0) {
        LastChance::WriteTonesOff();
        ::_exit(TerminationSignals::ExitStatusFor(signal));
    }
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

bool OpenPipe()
{
    if (g_pipe[0] >= 0)
        return true;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        TraceOut("termination signals: no pipe\n");
        return false;
    }
    return true;
}

void TakeRequest()
{
    char bytes[16];
    // Unread bytes would make the notifier fire again; the non-blocking read ends the loop once
    // the pipe is empty.
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (g_onRequest)
        g_onRequest();
}

}  // namespace

namespace TerminationSignals {

void Install(std::function<void()> onRequest)
{
    g_onRequest = std::move(onRequest);
    if (!OpenPipe())
        return;
    g_requests.store(0);
    if (!g_notifier) {
        g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, [] { TakeRequest(); });
        // The notifier is the application's child and goes with it; the cleared pointer lets
        // Install make another.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { g_notifier = nullptr; });
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

void Uninstall()
{
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    g_onRequest = {};
    g_requests.store(0);
}

}  // namespace TerminationSignals
