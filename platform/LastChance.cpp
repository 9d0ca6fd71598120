#include "platform/LastChance.h"

#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "common/InstrumentLinkState.h"

namespace {

std::atomic<int> g_portFd{-1};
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

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        LastChance::WriteTonesOff();
    if (g_previousHandler)
        g_previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

namespace LastChance {

void SetPortDescriptor(int fd) { g_portFd.store(fd); }

int PortDescriptor() { return g_portFd.load(); }

bool WriteTonesOff()
{
    const int fd = g_portFd.load();
    if (fd < 0 || g_byTonesOnWire == 0)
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
}

}  // namespace LastChance
