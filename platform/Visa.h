#pragma once
#include <QString>

#include <cstdint>
#include <optional>

// The instrument I/O layer the program talks to its external receivers through: a resource
// manager, instrument sessions opened by resource text, a time-out and buffer settings per
// session, and raw writes and reads, all answering with a status (0 success, positive a
// success with a remark, negative an error).
//
// Resource texts:
//   TCPIP<b>::<host>::<port>::SOCKET   raw SCPI over TCP; a write ends its message with a
//                                      line feed, a read ends at a line feed
//   TCPIP<b>::<host>[::<name>]::INSTR  a VXI-11 instrument (device name default "inst0")
//   GPIB<b>::<a>::INSTR                resolved through the alias file "visa_alias.ccz" of
//                                      the settings folder (one "GPIB0::7::INSTR=TCPIP0::..."
//                                      a line, "#" starts a comment line); an address
//                                      without an alias is not present
// The alias file is read when a resource manager opens. An instrument that is not there fails
// at once (a refused connection, an address without an alias); a host that does not answer
// is given up after kVisaConnectTimeoutMs.
//
// GUI thread only: every call blocks until it is done or its time-out has passed.

using ViStatus = std::int32_t;
using ViSession = std::uint32_t;
using ViUInt32 = std::uint32_t;
using ViUInt16 = std::uint16_t;
using ViAttr = std::uint32_t;

inline constexpr ViSession VI_NULL = 0;

// Status values.
inline constexpr ViStatus VI_SUCCESS = 0;
inline constexpr ViStatus VI_SUCCESS_MAX_CNT = 1;       // read stopped at the buffer's size
inline constexpr ViStatus VI_WARN_NULL_OBJECT = 2;      // closing VI_NULL: nothing to do
inline constexpr ViStatus VI_ERROR_SYSTEM_ERROR = -1;   // the layer itself cannot work
inline constexpr ViStatus VI_ERROR_INV_OBJECT = -2;     // not an open session
inline constexpr ViStatus VI_ERROR_RSRC_NFOUND = -3;    // no instrument at that resource
inline constexpr ViStatus VI_ERROR_INV_RSRC_NAME = -4;  // the resource text is malformed
inline constexpr ViStatus VI_ERROR_INV_ACC_MODE = -5;
inline constexpr ViStatus VI_ERROR_TMO = -6;            // the time-out passed
inline constexpr ViStatus VI_ERROR_CONN_LOST = -7;      // the instrument closed the connection
inline constexpr ViStatus VI_ERROR_IO = -8;
inline constexpr ViStatus VI_ERROR_NSUP_ATTR = -9;      // unknown attribute
inline constexpr ViStatus VI_ERROR_NSUP_ATTR_STATE = -10;  // value not allowed
inline constexpr ViStatus VI_ERROR_INV_MASK = -11;
inline constexpr ViStatus VI_ERROR_INV_PARAMETER = -12;  // a missing pointer or session kind
inline constexpr ViStatus VI_ERROR_NSUP_OPER = -13;      // not for this kind of session

// Attributes and their values.
inline constexpr ViAttr VI_ATTR_TMO_VALUE = 0x3FFF001A;        // ms
inline constexpr ViAttr VI_ATTR_RD_BUF_OPER_MODE = 0x3FFF002A;
inline constexpr ViAttr VI_ATTR_WR_BUF_OPER_MODE = 0x3FFF002D;
inline constexpr ViUInt32 VI_FLUSH_ON_ACCESS = 1;
inline constexpr ViUInt32 VI_FLUSH_WHEN_FULL = 2;
inline constexpr ViUInt32 VI_TMO_IMMEDIATE = 0;
inline constexpr ViUInt32 VI_TMO_INFINITE = 0xFFFFFFFFu;
inline constexpr ViUInt16 VI_READ_BUF = 1;
inline constexpr ViUInt16 VI_WRITE_BUF = 2;
inline constexpr ViUInt32 VI_NO_LOCK = 0;

inline constexpr ViUInt32 kVisaDefaultTimeoutMs = 2000;  // a new session's time-out
inline constexpr ViUInt32 kVisaDefaultBufSize = 4096;
inline constexpr int kVisaConnectTimeoutMs = 2000;      // whole seconds (see VisaVxi11.cpp)
inline constexpr char kVisaAliasFile[] = "visa_alias.ccz";

ViStatus viOpenDefaultRM(ViSession* rm);
// accessMode must be VI_NO_LOCK; openTimeout is not used (nothing is locked). On failure
// *vi is VI_NULL.
ViStatus viOpen(ViSession rm, const char* resource, ViUInt32 accessMode, ViUInt32 openTimeout,
                ViSession* vi);
ViStatus viSetAttribute(ViSession vi, ViAttr attribute, ViUInt32 value);
ViStatus viGetAttribute(ViSession vi, ViAttr attribute, ViUInt32* value);
// mask: VI_READ_BUF | VI_WRITE_BUF; size in bytes, at least 1.
ViStatus viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size);
ViStatus viWrite(ViSession vi, const char* buffer, ViUInt32 count, ViUInt32* retCount);
// Reads at most `count` bytes into `buffer`; *retCount tells how many arrived (also on a
// time-out). Ends at the message's end (VI_SUCCESS) or a full buffer (VI_SUCCESS_MAX_CNT).
ViStatus viRead(ViSession vi, char* buffer, ViUInt32 count, ViUInt32* retCount);
// An instrument session, or a resource manager with every session it opened.
ViStatus viClose(ViSession vi);

// A resource text taken apart; nullopt when it is not one of the three forms above.
struct VisaResource {
    enum Kind { Gpib, TcpSocket, TcpInstr };
    Kind kind = Gpib;
    int board = 0;
    int address = 0;       // GPIB address, 0..99 (the program's scan probes 1..99)
    QString host;          // TCPIP forms
    quint16 port = 0;      // SOCKET
    QString deviceName;    // INSTR, "inst0" when not given
    QString Text() const;  // the canonical text: "GPIB0::7::INSTR", ...
};
std::optional<VisaResource> ParseVisaResource(const QString& text);

// Number of sessions open now, resource managers included (for tests of clean-up).
int VisaOpenSessionCount();

// For tests. Connections to a host the layer has begun since the program started: each is a
// wait of up to the connect time-out, which a test may set (0 or less: kVisaConnectTimeoutMs
// again), so that "it did not wait for the time-out" does not rest on how fast the machine is.
int VisaConnectAttempts();
void SetVisaConnectTimeoutMs(int ms);
int VisaConnectTimeoutMs();
