#pragma once
// Record ExternalReceiver: which receiver measures and the sessions of an external one.

#include <cstdint>

enum ReceiverPort : int { RECEIVER_EXTERNAL = 0, RECEIVER_INTERNAL = 1 };
// The documented names of the same two values.
inline constexpr int RXPORT_EXTERNAL = RECEIVER_EXTERNAL;
inline constexpr int RXPORT_INTERNAL = RECEIVER_INTERNAL;

// What kind of external receiver the last connection found (g_nReceiverType).
enum ReceiverType : int { RX_ANALYZER = 1, RX_NRV = 2, RX_NRP = 3, RX_NRPZ = 4 };

extern int g_nReceiverPort;  // ReceiverPort
extern int g_nReceiverType;     // 1 spectrum analyzer, 2 NRV, 3 NRP on GPIB, 4 NRP-Z USB sensor
// The read-back's probes of the USB power sensor: 0 ready, 1 to 10 probing, above 10 failed.
extern int g_nRxReadErrCount;
inline constexpr int kSensorProbes = 10;
// While the sensor is probed the command pump holds the commands that carry a point; a sensor
// that failed its probes holds nothing, so the tones' switch-off still goes out.
inline bool SensorProbing() { return g_nRxReadErrCount > 0 && g_nRxReadErrCount <= kSensorProbes; }

// The external receiver's sessions and the state of the last VISA exchange.
inline constexpr int kVisaBufSize = 512;
extern std::uint32_t g_hVisaRM;       // default resource manager session
extern std::uint32_t g_hVisaInstr;    // instrument session
extern std::int32_t g_nVisaStatus;    // status of the last VISA call; negative is an error
extern std::uint32_t g_nVisaRetCount; // bytes taken by the last write
extern char g_szVisaBuf[kVisaBufSize];  // the last command written, zero-ended
extern int g_bVisaError;              // 1 after a failed exchange until a reconnect succeeds
extern std::uint32_t g_hNrpSession;   // USB power-sensor session while g_nReceiverType is 4

void ResetExternalReceiver();  // back to the initial values
