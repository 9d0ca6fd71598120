#pragma once
#include <QString>

#include <cstdint>
#include <optional>

#include "common/SettingFiles.h"

// The external receivers: a spectrum analyzer, an NRV or an NRP power meter reached over
// VISA with SCPI, or the USB power sensor. The sessions live in the ExternalReceiver record
// from connection to exit. Every call blocks the GUI thread until the instrument answered or
// its time-out passed; while a ReceiverExchangeBound stands (a run, whose tones may be on),
// that time-out is at most the bound.

// The instrument's address: the first 20 characters, written whole after a scan found it.
// Only a GPIB address text is taken from it; anything else (a LAN host typed in) is not
// opened, the LAN side of an address is the alias file's business.
inline constexpr SettingFile kGpibAddrFile{"gpib_addr.ccz", 20};
inline constexpr char kDefaultGpibResource[] = "GPIB0::20::INSTR";
inline constexpr char kInternalReceiverMarker[] = "internalreceiver.ccz";

// The probe that tells whether an instrument answers (logarithmic y axis).
inline constexpr char kProbeCommand[] = "DISP:WIND:TRAC:Y:SPAC LOG";
inline constexpr char kIdentityQuery[] = "*IDN?";
inline constexpr char kSensorResource[] = "USB::0x0aad::*";

inline constexpr unsigned kAnalyzerTimeoutMs = 5000;
inline constexpr unsigned kNrvTimeoutMs = 40000;
inline constexpr unsigned kNrvBufferBytes = 4000;
inline constexpr unsigned kVisaReplyBytes = 100;  // one read takes at most this much
inline constexpr int kSensorTimeoutMs = 10000;
inline constexpr int kSensorChannel = 1;

// While a run may have a tone on, no receiver exchange holds the window's thread longer than
// this, whatever the receiver's own time-out: Stop is taken within a second, and a receiver
// that went silent is a lost reading after this wait (its lost readings end the run).
inline constexpr unsigned kRunExchangeBoundMs = 800;

// The bound on every receiver exchange (VISA reads, writes and the silent reconnect's
// connection, the USB sensor's reading) for as long as the object lives; they nest.
class ReceiverExchangeBound {
public:
    explicit ReceiverExchangeBound(unsigned boundMs);
    ~ReceiverExchangeBound();
    ReceiverExchangeBound(const ReceiverExchangeBound&) = delete;
    ReceiverExchangeBound& operator=(const ReceiverExchangeBound&) = delete;

private:
    unsigned m_previousMs;
};
// The bound in force, 0 for none.
unsigned ReceiverExchangeBoundMs();

// The address scan: boards 0..9, addresses 1..99 on each.
inline constexpr int kScanBoards = 10;
inline constexpr int kScanLastAddress = 99;

// One exchange: an empty command reads (the reply up to 100 bytes, up to its first zero
// byte), any other command is written. A failure sets g_bVisaError and is followed by a
// silent reconnect to the connection's address that restores the receiver type's session set-up;
// the failed command is not repeated. Empty for a write and for any failure.
QString VisaWriteRead(const QString& command);
// The same exchange, telling a failure (nullopt) from an empty reply.
std::optional<QString> VisaExchange(const QString& command);

// Connects the external receiver: the stored address, else the scan, else the USB sensor;
// then the identity decides g_nReceiverType and the session is set up for it; a spectrum
// analyzer gets its set-up. Sessions of an earlier connection are closed first.
void ConnectExternalReceiver();
// The spectrum analyzer's set-up from "rs_ANALYZER_setup.ccz" (type 1 only); then, when an
// exchange failed and the external receiver is chosen, the asked reconnect.
void RunAnalyzerSetup();
// Reads the set-up file again and, when it holds anything, sends its fourteen commands.
void ResendAnalyzerSetup();

// Asks whether to try the analyzer again and reconnects. A failure has shown its message
// ("无法开启 VISA 资源管理器的任务！\n", "无法开启设备\n", "无法设置设备参数\n"); the run steps
// end at a failure but go on after No, so the two are told apart.
enum class AskedReconnectResult { Declined, Reconnected, Failed };
AskedReconnectResult AskReconnect();
// The same; true only when the analyzer answers again.
bool AskedReconnect();

// Closes the instrument session, the resource manager and, for the USB sensor, the sensor.
void CloseExternalReceiver();
// The instrument session, then the resource manager (statuses in g_nVisaStatus).
void CloseVisaSessions();

// Session settings of a receiver type on the open instrument session: the NRV time-out and
// buffers, the NRP's library default, else the analyzer's 5000 ms. The first failing status.
std::int32_t ApplyReceiverSessionSetup(int receiverType);

// The address a connection tries: the stored one, or the default when the file gives nothing;
// nullopt when the file holds something that is not a GPIB address.
std::optional<QString> ReceiverAddress();
// The address text of the file: a canonical GPIB resource, or nullopt for anything else.
std::optional<QString> StoredGpibResource(const QByteArray& text);
// The scan; true when an instrument answered, its address is then in "gpib_addr.ccz" and
// its session in g_hVisaInstr. Sessions of addresses that did not answer are closed.
bool ScanGpibAddresses();
