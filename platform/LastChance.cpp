#include "platform/LastChance.h"

#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <limits.h>
#include <termios.h>
#include <unistd.h>

#include "common/InstrumentLinkState.h"

namespace {

std::atomic<int> g_portFd{-1};
// The lost port's device, read by a signal handler: written only while g_deviceKnown is false.
char g_device[PATH_MAX] = {};
struct termios g_line {};
bool g_lineKnown = false;
std::atomic<bool> g_deviceKnown{false};
std::atomic<int> g_reopenedFd{-1};
QtMessageHandler g_previousHandler = nullptr;
bool g_installed = false;

constexpr char kTonesOff[] = "#M2T0\r#SPA0\r#SPB0\r";

bool WriteAll(int fd, const char* bytes, size_t size)
{
    // The port is opened non-blocking: a full output buffer is tried again a bounded number
    // of times rather than waited on.
    constexpr int kMaxTries = 1000;
    for (int tries = 0; size > 0 && tries < kMaxTries; ++tries) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written > 0) {
            bytes += written;
            size -= static_cast<size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
    }
    return size == 0;
}

void AtExit() { LastChance::WriteTonesOff(); }

// The signals whose default action ends the process and that nothing in the program asks for:
// an abort (a failed assertion, an uncaught exception), the faults, Ctrl+\, stray user
// signals, an alarm nobody set, a trap without a debugger, the resource limits. SIGTERM,
// SIGHUP and SIGINT are requests to end, taken by TerminationSignals.
constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,    SIGQUIT, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGTRAP, SIGSYS,  SIGXCPU,   SIGXFSZ, SIGVTALRM,
                                 SIGIO,   SIGPWR,  SIGSTKFLT};
struct sigaction g_previousActions[NSIG] {};
std::terminate_handler g_previousTerminate = nullptr;
std::atomic<bool> g_fatalWritten{false};

// Once per process: a terminate's abort comes here again through SIGABRT.
void WriteTonesOffOnce()
{
    if (!g_fatalWritten.exchange(true))
        LastChance::WriteTonesOff();
}

// The tones-off, then the signal's own end: the action that was there before ours (the default
// one, or a sanitizer's report) is put back and the signal raised again. A fault returns to the
// faulting instruction and faults again under that action.
void OnFatalSignal(int signal)
{
    const int savedErrno = errno;
    WriteTonesOffOnce();
    ::sigaction(signal, &g_previousActions[signal], nullptr);
    ::raise(signal);
    errno = savedErrno;
}

void OnTerminate()
{
    WriteTonesOffOnce();
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

void InstallFatalSignals()
{
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER;  // the raise inside the handler is delivered at once
    for (int signal : kFatalSignals) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;  // started ignored (nohup): it ends nothing, and stays so
        g_previousActions[signal] = previous;
        ::sigaction(signal, &action, nullptr);
    }
    // A write to a closed pipe or socket (a print filter, a receiver's connection) is told by
    // its EPIPE, which every writer handles; the signal would only end the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    g_previousTerminate = std::set_terminate(OnTerminate);
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        WriteTonesOffOnce();
    if (g_previousHandler)
        g_previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

namespace LastChance {

void SetPortDescriptor(int fd) { g_portFd.store(fd); }

int PortDescriptor() { return g_portFd.load(); }

void SetPortDevice(const char* device, const termios* line)
{
    g_deviceKnown.store(false);
    if (const int reopened = g_reopenedFd.exchange(-1); reopened >= 0)
        ::close(reopened);
    const size_t length = device ? std::strlen(device) : 0;
    if (length == 0 || length >= sizeof g_device)
        return;
    std::memcpy(g_device, device, length + 1);
    g_lineKnown = line != nullptr;
    if (line)
        g_line = *line;
    g_deviceKnown.store(true);
}

bool TonesMayBeOn() { return g_byTonesOnWire != 0; }

bool WriteTonesOff()
{
    if (!TonesMayBeOn())
        return false;
    int fd = g_portFd.load();
    if (fd < 0)
        fd = g_reopenedFd.load();
    if (fd < 0 && g_deviceKnown.load()) {
        // Opened once for the rest of the process: the end closes it.
        fd = ::open(g_device, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && g_lineKnown)
            ::tcsetattr(fd, TCSANOW, &g_line);
        g_reopenedFd.store(fd);
    }
    if (fd < 0)
        return false;
    return WriteAll(fd, kTonesOff, sizeof kTonesOff - 1);
}

void Install()
{
    if (g_installed)
        return;
    g_installed = true;
    std::atexit(AtExit);
    g_previousHandler = qInstallMessageHandler(OnMessage);
    InstallFatalSignals();
}

}  // namespace LastChance
