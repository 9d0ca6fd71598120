// Sessions of the VISA layer: resource managers and the instrument sessions they opened.
#include "platform/Visa.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/VisaResources.h"
#include "platform/VisaTransport.h"

namespace {

// One entry of the session table, for a resource manager or an instrument. A manager has no
// transport, so code that uses the transport must get its session through FindInstrument. The
// entry owns the transport: erasing the entry destroys it.
struct Session {
    bool manager = false;
    ViSession owner = VI_NULL;  // the resource manager of an instrument session
    VisaAliases aliases;        // resource managers: the alias file as it was at opening
    std::unique_ptr<VisaTransport> transport;
    ViUInt32 timeoutMs = kVisaDefaultTimeoutMs;
    ViUInt32 readMode = VI_FLUSH_WHEN_FULL;
    ViUInt32 writeMode = VI_FLUSH_WHEN_FULL;
    ViUInt32 readBufSize = kVisaDefaultBufSize;
    ViUInt32 writeBufSize = kVisaDefaultBufSize;
};

// Built at first use. A map leaves its other entries in place when one is added or erased, so a
// pointer from Find stays good until its own session is closed.
std::map<ViSession, Session>& Sessions()
{
    static std::map<ViSession, Session> sessions;
    return sessions;
}

// Session numbers are not reused within a run, so a stale number cannot reach a new session.
ViSession NewSessionId()
{
    static ViSession next = VI_NULL;
    // VI_NULL is stepped over because it stands for "no session": viOpen leaves it behind on
    // failure, and managers have it as their owner.
    do {
        ++next;
    } while (next == VI_NULL || Sessions().count(next) != 0);
    return next;
}

Session* Find(ViSession vi)
{
    const auto found = Sessions().find(vi);
    return found == Sessions().end() ? nullptr : &found->second;
}

// Null for an unknown number and for a manager alike. Callers ask Find again to tell the two
// apart: a manager gets a "not supported" status, an unknown number VI_ERROR_INV_OBJECT.
Session* FindInstrument(ViSession vi)
{
    Session* session = Find(vi);
    return session != nullptr && !session->manager ? session : nullptr;
}

int g_connectAttempts = 0;
int g_connectTimeoutMs = kVisaConnectTimeoutMs;

// Whatever is not a TcpSocket goes the VXI-11 way, so a GPIB resource has to be replaced by its
// alias before the call, as viOpen does.
std::unique_ptr<VisaTransport> OpenTarget(const VisaResource& target, ViStatus* status)
{
    // Counted before the outcome is known, so failed attempts are included.
    ++g_connectAttempts;
    if (target.kind == VisaResource::TcpSocket)
        return OpenSocketTransport(target.host, target.port, status);
    return OpenVxi11Transport(target.host, target.deviceName, status);
}

bool BufferModeAllowed(ViUInt32 mode) { return mode == VI_FLUSH_ON_ACCESS || mode == VI_FLUSH_WHEN_FULL; }

}  // namespace

// Fixes an end time instead of a duration, so several waits can share one time-out. With 2000 ms
// set when the clock shows 500, the end is 2500, and at 1800 there are 700 left. The clock is
// common to all deadlines and starts with the first.
VisaDeadline::VisaDeadline(ViUInt32 timeoutMs) : m_infinite(timeoutMs == VI_TMO_INFINITE)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    m_endMs = clock.elapsed() + timeoutMs;
    m_clock = &clock;
}

int VisaDeadline::RemainingMs() const
{
    if (m_infinite)
        return -1;
    const qint64 left = m_endMs - m_clock->elapsed();
    // A ViUInt32 time-out can exceed an int: 3000000000 ms left is given as 2147483647. Without
    // the cut it could come out negative and be taken for the endless -1.
    return left <= 0 ? 0 : static_cast<int>(std::min<qint64>(left, INT32_MAX));
}

ViStatus viOpenDefaultRM(ViSession* rm)
{
    if (rm == nullptr)
        return VI_ERROR_INV_PARAMETER;
    Session session;
    session.manager = true;
    session.aliases = ReadVisaAliases();
    *rm = NewSessionId();
    Sessions().emplace(*rm, std::move(session));
    return VI_SUCCESS;
}

ViStatus viOpen(ViSession rm, const char* resource, ViUInt32 accessMode, ViUInt32 openTimeout,
                ViSession* vi)
{
    (void)openTimeout;
    if (vi == nullptr)
        return VI_ERROR_INV_PARAMETER;
    *vi = VI_NULL;
    // The caller's number is VI_NULL by now, so after any failure below it names no session, and
    // viClose answers it with a warning only.
    const Session* manager = Find(rm);
    if (manager == nullptr || !manager->manager)
        return VI_ERROR_INV_OBJECT;
    if (accessMode != VI_NO_LOCK)
        return VI_ERROR_INV_ACC_MODE;
    const auto parsed = resource == nullptr ? std::nullopt
                                            : ParseVisaResource(QString::fromLatin1(resource));
    if (!parsed)
        return VI_ERROR_INV_RSRC_NAME;
    VisaResource target = *parsed;
    // A GPIB name is reached only through the manager's aliases. The key is the parsed resource's
    // own text, not the caller's spelling.
    if (target.kind == VisaResource::Gpib) {
        const auto alias = manager->aliases.find(target.Text());
        if (alias == manager->aliases.end())
            return VI_ERROR_RSRC_NFOUND;
        target = alias->second;
    }
    // The session gets its number and its place in the table only once the transport is open, so a
    // failed attempt leaves nothing to close.
    ViStatus status = VI_SUCCESS;
    Session session;
    session.owner = rm;
    session.transport = OpenTarget(target, &status);
    if (!session.transport)
        return status;
    *vi = NewSessionId();
    Sessions().emplace(*vi, std::move(session));
    return VI_SUCCESS;
}

ViStatus viSetAttribute(ViSession vi, ViAttr attribute, ViUInt32 value)
{
    Session* session = FindInstrument(vi);
    if (session == nullptr)
        return Find(vi) != nullptr ? VI_ERROR_NSUP_ATTR : VI_ERROR_INV_OBJECT;
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        session->timeoutMs = value;
        return VI_SUCCESS;
    case VI_ATTR_RD_BUF_OPER_MODE:
    case VI_ATTR_WR_BUF_OPER_MODE:
        if (!BufferModeAllowed(value))
            return VI_ERROR_NSUP_ATTR_STATE;
        (attribute == VI_ATTR_RD_BUF_OPER_MODE ? session->readMode : session->writeMode) = value;
        return VI_SUCCESS;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus viGetAttribute(ViSession vi, ViAttr attribute, ViUInt32* value)
{
    const Session* session = FindInstrument(vi);
    if (session == nullptr)
        return Find(vi) != nullptr ? VI_ERROR_NSUP_ATTR : VI_ERROR_INV_OBJECT;
    if (value == nullptr)
        return VI_ERROR_INV_PARAMETER;
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        *value = session->timeoutMs;
        return VI_SUCCESS;
    case VI_ATTR_RD_BUF_OPER_MODE:
        *value = session->readMode;
        return VI_SUCCESS;
    case VI_ATTR_WR_BUF_OPER_MODE:
        *value = session->writeMode;
        return VI_SUCCESS;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size)
{
    Session* session = FindInstrument(vi);
    if (session == nullptr)
        return Find(vi) != nullptr ? VI_ERROR_NSUP_OPER : VI_ERROR_INV_OBJECT;
    // Either bit or both may be set, and both get the same size. Mask and size are checked before
    // anything is stored, so a refused call changes nothing.
    if (mask == 0 || (mask & ~(VI_READ_BUF | VI_WRITE_BUF)) != 0)
        return VI_ERROR_INV_MASK;
    if (size == 0)
        return VI_ERROR_INV_PARAMETER;
    if (mask & VI_READ_BUF) {
        session->readBufSize = size;
        session->transport->SetReadBufferSize(size);
    }
    if (mask & VI_WRITE_BUF)
        session->writeBufSize = size;
    return VI_SUCCESS;
}

namespace {

// A write or a read on an instrument session, with the session's time-out; the byte count
// is what the transport moved, 0 on every refusal.
template <typename Buffer, typename Move>
ViStatus Transfer(ViSession vi, Buffer buffer, ViUInt32 count, ViUInt32* retCount, Move move)
{
    ViUInt32 moved = 0;
    if (retCount != nullptr)
        *retCount = 0;
    Session* session = FindInstrument(vi);
    if (session == nullptr)
        return Find(vi) != nullptr ? VI_ERROR_NSUP_OPER : VI_ERROR_INV_OBJECT;
    // A null buffer with a count of 0 is let through to the transport.
    if (buffer == nullptr && count > 0)
        return VI_ERROR_INV_PARAMETER;
    // The count is handed back whatever the status, so a transfer that fails midway can still tell
    // how many bytes it moved.
    const ViStatus status = move(*session->transport, buffer, count, &moved, session->timeoutMs);
    if (retCount != nullptr)
        *retCount = moved;
    return status;
}

}  // namespace

ViStatus viWrite(ViSession vi, const char* buffer, ViUInt32 count, ViUInt32* retCount)
{
    // The arguments passed on are the buffer, the count, the place for the moved count and the
    // time-out, in that order; viRead uses the same path with a writable buffer.
    return Transfer(vi, buffer, count, retCount, [](auto& transport, auto... args) {
        return transport.Write(args...);
    });
}

ViStatus viRead(ViSession vi, char* buffer, ViUInt32 count, ViUInt32* retCount)
{
    return Transfer(vi, buffer, count, retCount, [](auto& transport, auto... args) {
        return transport.Read(args...);
    });
}

ViStatus viClose(ViSession vi)
{
    if (vi == VI_NULL)
        return VI_WARN_NULL_OBJECT;
    const Session* session = Find(vi);
    if (session == nullptr)
        return VI_ERROR_INV_OBJECT;
    // Closing a manager closes its instruments too: if manager 1 opened 2 and 3, all three go.
    // Other managers are not caught, as their owner is VI_NULL and that value was turned away
    // above.
    if (session->manager) {
        // The numbers are gathered first because erasing inside the loop would invalidate the
        // iterator it stands on.
        std::vector<ViSession> owned;
        for (const auto& [id, other] : Sessions())
            if (other.owner == vi)
                owned.push_back(id);
        for (ViSession id : owned)
            Sessions().erase(id);
    }
    // `session` points into the erased entry and must not be used after this.
    Sessions().erase(vi);
    return VI_SUCCESS;
}

// Managers count as well: one manager with two instruments gives 3.
int VisaOpenSessionCount() { return static_cast<int>(Sessions().size()); }

int VisaConnectAttempts() { return g_connectAttempts; }

// Zero or a negative value brings the default back. The setting is one for the whole program, not
// per session.
void SetVisaConnectTimeoutMs(int ms) { g_connectTimeoutMs = ms > 0 ? ms : kVisaConnectTimeoutMs; }

int VisaConnectTimeoutMs() { return g_connectTimeoutMs; }
