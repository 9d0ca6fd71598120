#pragma once
#include <QElapsedTimer>
#include <QString>

#include <memory>

#include "platform/Visa.h"

// One connection to an instrument behind a session: raw SCPI on TCP or VXI-11. Internal to
// the VISA layer.
class VisaTransport {
public:
    virtual ~VisaTransport() = default;
    virtual ViStatus Write(const char* data, ViUInt32 count, ViUInt32* written,
                           ViUInt32 timeoutMs) = 0;
    virtual ViStatus Read(char* data, ViUInt32 count, ViUInt32* got, ViUInt32 timeoutMs) = 0;
    // Read-buffer size for the connection (the session's buffer setting).
    virtual void SetReadBufferSize(ViUInt32 bytes) { (void)bytes; }
};

// Both fail with VI_ERROR_RSRC_NFOUND when nothing answers at the address.
std::unique_ptr<VisaTransport> OpenSocketTransport(const QString& host, quint16 port,
                                                   ViStatus* status);
std::unique_ptr<VisaTransport> OpenVxi11Transport(const QString& host, const QString& device,
                                                  ViStatus* status);

// Deadline arithmetic shared by the transports: VI_TMO_INFINITE never ends.
class VisaDeadline {
public:
    explicit VisaDeadline(ViUInt32 timeoutMs);
    bool Infinite() const { return m_infinite; }
    // Milliseconds left (0 when passed); -1 for an infinite time-out, as Qt's waits take it.
    int RemainingMs() const;
    bool Passed() const { return !m_infinite && RemainingMs() == 0; }

private:
    bool m_infinite;
    qint64 m_endMs;
    const QElapsedTimer* m_clock;
};
