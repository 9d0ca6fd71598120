#pragma once
#include <QString>

#include <optional>

#include "link/ReceiverReading.h"

// What a run asks of the external receiver: SCPI writes to the spectrum analyzer, one level
// reading, and the asked reconnect after a failed exchange. The program's receiver is the
// link's; tests put a scripted one in its place. Every call is synchronous on the GUI thread.
class RunReceiver {
public:
    enum class Reconnect { Declined, Reconnected, Failed };

    virtual ~RunReceiver() = default;
    // Writes one command to the receiver (the answer is not looked at).
    virtual void Write(const QString& command) = 0;
    // One reading by the receiver type; nullopt when it failed or held no level.
    virtual std::optional<ReceiverReading> Read(AnalyzerReadOrder order) = 0;
    // The reconnect question after a failed exchange and, after a successful reconnect, the
    // analyzer's set-up from its file.
    virtual Reconnect AskedReconnect() = 0;
};

RunReceiver& ActiveRunReceiver();
void SetRunReceiver(RunReceiver* receiver);  // for tests; nullptr: the program's again

// Writes one SCPI command through the active receiver.
void WriteToReceiver(const char* command);
// Counts a run's readings that gave no level: true once kLostReceiverReadings of them came one
// after the other (the receiver is lost, or answers nothing usable); a level starts again.
inline constexpr int kLostReceiverReadings = 3;
bool ReceiverLost(const std::optional<ReceiverReading>& reading);
void ResetLostReadings();

// A sweep point's reading: the analyzer sweeps afresh before its marker is read; the USB
// sensor is read up to 100 times while it reads nothing ("-80"), one reading a call: `again`
// asks for the next call (a step of the timer later, the window's events handled between). A
// sensor that still reads nothing (zero, negative watts, below its range) gave no level.
struct SweepPointRead {
    bool again = false;
    std::optional<ReceiverReading> reading;  // without `again`: nullopt, the reading failed
};
SweepPointRead ReadSweepPoint(int receiverType);
// A fixed run's reading: the marker read before the next sweep starts; a sensor reading
// nothing is no level, as in a sweep.
std::optional<ReceiverReading> ReadFixedLevel(int receiverType);
