#include "measure/RunReceiver.h"

#include "common/ExternalReceiver.h"
#include "link/ExternalReceivers.h"

namespace {

constexpr int kSweepSensorReads = 100;

// The program's receiver: the link's VISA exchange, reading recipe and asked reconnect. A run's
// exchanges are bounded: its tones may be on while the window's thread waits on them.
class ProgramReceiver : public RunReceiver {
public:
    void Write(const QString& command) override
    {
        const ReceiverExchangeBound bound(kRunExchangeBoundMs);
        VisaWriteRead(command);
    }

    std::optional<ReceiverReading> Read(AnalyzerReadOrder order) override
    {
        const ReceiverExchangeBound bound(kRunExchangeBoundMs);
        return ReadExternalReceiver(order);
    }

    Reconnect AskedReconnect() override
    {
        switch (AskReconnect()) {
        case AskedReconnectResult::Declined:
            return Reconnect::Declined;
        case AskedReconnectResult::Failed:
            return Reconnect::Failed;
        case AskedReconnectResult::Reconnected:
            break;
        }
        ResendAnalyzerSetup();
        return Reconnect::Reconnected;
    }
};

ProgramReceiver g_programReceiver;
RunReceiver* g_receiver = &g_programReceiver;
int g_lostReadings = 0;
int g_sensorFloorReads = 0;  // readings of the sweep point in flight that found the sensor's floor

}  // namespace

RunReceiver& ActiveRunReceiver() { return *g_receiver; }

void SetRunReceiver(RunReceiver* receiver) { g_receiver = receiver ? receiver : &g_programReceiver; }

void WriteToReceiver(const char* command) { g_receiver->Write(QString::fromLatin1(command)); }

bool ReceiverLost(const std::optional<ReceiverReading>& reading)
{
    g_lostReadings = reading ? 0 : g_lostReadings + 1;
    return g_lostReadings >= kLostReceiverReadings;
}

void ResetLostReadings()
{
    g_lostReadings = 0;
    g_sensorFloorReads = 0;
}

namespace {

// The sensor's text for a value that is no level: at or below its floor.
bool SensorReadsNothing(const std::optional<ReceiverReading>& reading)
{
    return reading && reading->text == QLatin1String(kSensorFloorText);
}

}  // namespace

SweepPointRead ReadSweepPoint(int receiverType)
{
    std::optional<ReceiverReading> reading = g_receiver->Read(AnalyzerReadOrder::SweepThenMarker);
    if (receiverType != RX_NRPZ || !SensorReadsNothing(reading)) {
        g_sensorFloorReads = 0;
        return {false, reading};
    }
    if (++g_sensorFloorReads < kSweepSensorReads)
        return {true, std::nullopt};
    g_sensorFloorReads = 0;
    return {false, std::nullopt};
}

bool SweepPointReadingAgain() { return g_sensorFloorReads > 0; }

std::optional<ReceiverReading> ReadFixedLevel(int receiverType)
{
    const std::optional<ReceiverReading> reading = g_receiver->Read(AnalyzerReadOrder::MarkerThenSweep);
    return receiverType == RX_NRPZ && SensorReadsNothing(reading) ? std::nullopt : reading;
}
