// VXI-11 instruments through liblxi. Its raw mode is not used: that mode reports a refused
// connection as success and raises SIGPIPE on the first write.
#include <QTcpSocket>

#include <lxi.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/VisaTransport.h"

namespace {

constexpr quint16 kPortMapperPort = 111;
// liblxi adds the milliseconds of its connect time-out without carrying into the seconds, so
// the time-out stays a whole number of seconds.
constexpr int kLinkTimeoutMs = 5000;
// The device answers a read with up to this many bytes; what the caller's buffer cannot take
// waits for the next read.
constexpr int kReplyScratchBytes = 65536;
constexpr char kDefaultDevice[] = "inst0";

void InitLxiOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { lxi_init(); });
}

// The RPC library writes to its socket without suppressing SIGPIPE; a connection the
// instrument dropped must give an error, not end the program. The signal is held back in
// this thread for the call and a SIGPIPE it raised is taken away afterwards.
class SigPipeGuard {
public:
    SigPipeGuard()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigPipeGuard()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!m_wasPending && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&m_pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    SigPipeGuard(const SigPipeGuard&) = delete;
    SigPipeGuard& operator=(const SigPipeGuard&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_old;
    bool m_wasPending = false;
};

int LxiTimeout(ViUInt32 timeoutMs)
{
    return timeoutMs > static_cast<ViUInt32>(INT_MAX) ? INT_MAX : static_cast<int>(timeoutMs);
}

// A host without a port mapper has no VXI-11 server; asking first keeps an absent
// instrument from holding the caller for the whole link time-out.
bool PortMapperAnswers(const QString& host)
{
    QTcpSocket probe;
    probe.connectToHost(host, kPortMapperPort);
    const bool answered = probe.waitForConnected(VisaConnectTimeoutMs());
    probe.abort();
    return answered;
}

class Vxi11Transport final : public VisaTransport {
public:
    explicit Vxi11Transport(int device) : m_device(device) {}
    ~Vxi11Transport() override
    {
        const SigPipeGuard guard;
        lxi_disconnect(m_device);
    }

    ViStatus Write(const char* data, ViUInt32 count, ViUInt32* written,
                   ViUInt32 timeoutMs) override
    {
        *written = 0;
        if (count > static_cast<ViUInt32>(INT_MAX))
            return VI_ERROR_INV_PARAMETER;
        const SigPipeGuard guard;
        const int sent = lxi_send(m_device, data, static_cast<int>(count), LxiTimeout(timeoutMs));
        if (sent < 0)
            return VI_ERROR_IO;
        *written = static_cast<ViUInt32>(std::min<long long>(sent, count));
        return *written == count ? VI_SUCCESS : VI_ERROR_IO;
    }

    ViStatus Read(char* data, ViUInt32 count, ViUInt32* got, ViUInt32 timeoutMs) override
    {
        *got = 0;
        if (m_pending.empty() && count > 0) {
            std::vector<char> reply(kReplyScratchBytes);
            const SigPipeGuard guard;
            const int received =
                lxi_receive(m_device, reply.data(), kReplyScratchBytes, LxiTimeout(timeoutMs));
            if (received < 0)
                return VI_ERROR_TMO;
            reply.resize(static_cast<size_t>(std::min(received, kReplyScratchBytes)));
            m_pending = std::move(reply);
        }
        const size_t take = std::min<size_t>(m_pending.size(), count);
        std::memcpy(data, m_pending.data(), take);
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(take));
        *got = static_cast<ViUInt32>(take);
        return m_pending.empty() ? VI_SUCCESS : VI_SUCCESS_MAX_CNT;
    }

private:
    int m_device;
    std::vector<char> m_pending;  // the rest of a reply the last read had no room for
};

}  // namespace

std::unique_ptr<VisaTransport> OpenVxi11Transport(const QString& host, const QString& device,
                                                  ViStatus* status)
{
    *status = VI_ERROR_RSRC_NFOUND;
    if (!PortMapperAnswers(host))
        return nullptr;
    InitLxiOnce();
    const QByteArray hostText = host.toLatin1();
    const QByteArray name = device.isEmpty() ? QByteArray(kDefaultDevice) : device.toLatin1();
    const SigPipeGuard guard;
    const int handle = lxi_connect(hostText.constData(), 0, name.constData(), kLinkTimeoutMs, VXI11);
    if (handle < 0)
        return nullptr;
    *status = VI_SUCCESS;
    return std::make_unique<Vxi11Transport>(handle);
}
