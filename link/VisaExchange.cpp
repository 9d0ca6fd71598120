// The one exchange with a VISA receiver, its silent reconnect and the sessions' set-up.
#include <QByteArray>

#include <algorithm>
#include <cstring>

#include "common/ExternalReceiver.h"
#include "common/TraceOut.h"
#include "link/ExternalReceivers.h"
#include "platform/PowerSensor.h"
#include "platform/Visa.h"

namespace {

unsigned g_exchangeBoundMs = 0;

void Record(ViStatus status) { g_nVisaStatus = status; }

// The session's time-out cut to the exchange bound for one exchange, then given back to the
// session in use afterwards (a reconnect in between has set up the same value again). The
// attribute calls leave g_nVisaStatus to the exchange.
class BoundedSessionTimeout {
public:
    BoundedSessionTimeout()
    {
        if (g_exchangeBoundMs == 0 || viGetAttribute(g_hVisaInstr, VI_ATTR_TMO_VALUE, &m_timeoutMs) < VI_SUCCESS)
            return;
        m_cut = m_timeoutMs > g_exchangeBoundMs;
        if (m_cut)
            viSetAttribute(g_hVisaInstr, VI_ATTR_TMO_VALUE, g_exchangeBoundMs);
    }
    ~BoundedSessionTimeout()
    {
        if (m_cut)
            viSetAttribute(g_hVisaInstr, VI_ATTR_TMO_VALUE, m_timeoutMs);
    }
    BoundedSessionTimeout(const BoundedSessionTimeout&) = delete;
    BoundedSessionTimeout& operator=(const BoundedSessionTimeout&) = delete;

private:
    ViUInt32 m_timeoutMs = 0;
    bool m_cut = false;
};

// The connection of a reconnect waits no longer than the exchange bound either.
class BoundedConnectTimeout {
public:
    BoundedConnectTimeout() : m_connectMs(VisaConnectTimeoutMs())
    {
        if (g_exchangeBoundMs != 0 && unsigned(m_connectMs) > g_exchangeBoundMs)
            SetVisaConnectTimeoutMs(int(g_exchangeBoundMs));
    }
    ~BoundedConnectTimeout() { SetVisaConnectTimeoutMs(m_connectMs); }
    BoundedConnectTimeout(const BoundedConnectTimeout&) = delete;
    BoundedConnectTimeout& operator=(const BoundedConnectTimeout&) = delete;

private:
    int m_connectMs;
};

std::optional<QString> ReadReply()
{
    char reply[kVisaReplyBytes] = {};
    ViUInt32 got = 0;
    const ViStatus status = viRead(g_hVisaInstr, reply, kVisaReplyBytes, &got);
    Record(status);
    if (status < VI_SUCCESS)
        return std::nullopt;
    // Only what arrived counts, and the text ends at its first zero byte.
    const size_t length = std::min<size_t>(got, kVisaReplyBytes);
    const char* end = static_cast<const char*>(std::memchr(reply, '\0', length));
    return QString::fromLatin1(reply, end ? end - reply : static_cast<qsizetype>(length));
}

// False when the write failed; a command too long for the buffer is refused unsent.
bool WriteCommand(const QString& command, bool* refused)
{
    const QByteArray bytes = command.toLatin1();
    if (bytes.size() >= kVisaBufSize) {
        TraceOut("VISA command of %d bytes refused\n", static_cast<int>(bytes.size()));
        *refused = true;
        return false;
    }
    std::memcpy(g_szVisaBuf, bytes.constData(), static_cast<size_t>(bytes.size()));
    g_szVisaBuf[bytes.size()] = '\0';
    const ViStatus status = viWrite(g_hVisaInstr, g_szVisaBuf, static_cast<ViUInt32>(bytes.size()),
                                    &g_nVisaRetCount);
    Record(status);
    return status >= VI_SUCCESS;
}

// A new session at the receiver's address with the receiver type's set-up; the error flag
// goes back to 0 only when all of that worked. The failed command is not sent again.
void SilentReconnect()
{
    const BoundedConnectTimeout bounded;
    CloseVisaSessions();
    ViSession rm = VI_NULL;
    Record(viOpenDefaultRM(&rm));
    g_hVisaRM = rm;
    if (g_nVisaStatus < VI_SUCCESS)
        return;
    // The address the connection took, the default one too: a receiver found there at the
    // start is found again when it comes back.
    const auto resource = ReceiverAddress();
    if (!resource)
        return;
    ViSession vi = VI_NULL;
    Record(viOpen(g_hVisaRM, resource->toLatin1().constData(), VI_NO_LOCK, 0, &vi));
    g_hVisaInstr = vi;
    if (g_nVisaStatus < VI_SUCCESS || ApplyReceiverSessionSetup(g_nReceiverType) < VI_SUCCESS)
        return;
    g_bVisaError = 0;
}

ViStatus SetAndRecord(ViStatus status)
{
    Record(status);
    return status;
}

}  // namespace

ReceiverExchangeBound::ReceiverExchangeBound(unsigned boundMs) : m_previousMs(g_exchangeBoundMs)
{
    g_exchangeBoundMs = boundMs;
}

ReceiverExchangeBound::~ReceiverExchangeBound() { g_exchangeBoundMs = m_previousMs; }

unsigned ReceiverExchangeBoundMs() { return g_exchangeBoundMs; }

std::optional<QString> VisaExchange(const QString& command)
{
    std::optional<QString> result;
    bool refused = false;
    {
        const BoundedSessionTimeout bounded;
        if (command.isEmpty())
            result = ReadReply();
        else if (WriteCommand(command, &refused))
            result = QString();
    }
    if (!result && !refused)
        g_bVisaError = 1;
    if (g_bVisaError == 1)
        SilentReconnect();
    return result;
}

void CloseVisaSessions()
{
    Record(viClose(g_hVisaInstr));
    Record(viClose(g_hVisaRM));
    g_hVisaInstr = VI_NULL;
    g_hVisaRM = VI_NULL;
}

QString VisaWriteRead(const QString& command) { return VisaExchange(command).value_or(QString()); }

std::int32_t ApplyReceiverSessionSetup(int receiverType)
{
    if (receiverType == RX_NRP)
        return VI_SUCCESS;  // the library's own time-out
    if (receiverType != RX_NRV)
        return SetAndRecord(viSetAttribute(g_hVisaInstr, VI_ATTR_TMO_VALUE, kAnalyzerTimeoutMs));
    ViStatus status = SetAndRecord(viSetAttribute(g_hVisaInstr, VI_ATTR_TMO_VALUE, kNrvTimeoutMs));
    if (status >= VI_SUCCESS)
        status = SetAndRecord(viSetBuf(g_hVisaInstr, VI_READ_BUF | VI_WRITE_BUF, kNrvBufferBytes));
    if (status >= VI_SUCCESS)
        status = SetAndRecord(viSetAttribute(g_hVisaInstr, VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS));
    if (status >= VI_SUCCESS)
        status = SetAndRecord(viSetAttribute(g_hVisaInstr, VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS));
    return status;
}

std::optional<QString> StoredGpibResource(const QByteArray& text)
{
    const auto resource = ParseVisaResource(QString::fromLatin1(text).trimmed());
    if (!resource || resource->kind != VisaResource::Gpib) {
        if (!text.isEmpty())
            TraceOut("%s does not hold a GPIB address; not opened\n", kGpibAddrFile.name);
        return std::nullopt;
    }
    return resource->Text();
}

void CloseExternalReceiver()
{
    CloseVisaSessions();
    if (g_nReceiverType == RX_NRPZ && g_hNrpSession != 0) {
        rsnrpz_close(g_hNrpSession);
        g_hNrpSession = 0;
    }
}
