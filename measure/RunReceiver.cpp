#include "measure/RunReceiver.h"

#include "common/ExternalReceiver.h"
#include "common/RunClock.h"
#include "link/ExternalReceivers.h"

namespace {

constexpr int kSweepSensorReads = 100;
// A sweep point waits for the sensor no longer than this on the run's clock, from its first
// reading: a hundred readings at the timer's pace fit in it, while a sensor slow to read its
// floor (or a stopped process) would otherwise hold both tones on for minutes at one point.
// The point is then lost, as after a hundred readings of the floor.
constexpr std::int64_t kSweepPointWaitMs = 3000;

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
std::int64_t g_pointWaitStartMs = 0;  // the run's clock at the first of them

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
    if (g_sensorFloorReads == 0)
        g_pointWaitStartMs = RunClock::NowMs();
    std::optional<ReceiverReading> reading = g_receiver->Read(AnalyzerReadOrder::SweepThenMarker);
    if (receiverType != RX_NRPZ || !SensorReadsNothing(reading)) {
        g_sensorFloorReads = 0;
        return {false, reading};
    }
    if (++g_sensorFloorReads < kSweepSensorReads && RunClock::NowMs() - g_pointWaitStartMs < kSweepPointWaitMs)
        return {true, std::nullopt};
    g_sensorFloorReads = 0;
    return {false, std::nullopt};
}

std::optional<ReceiverReading> ReadFixedLevel(int receiverType)
{
    const std::optional<ReceiverReading> reading = g_receiver->Read(AnalyzerReadOrder::MarkerThenSweep);
    return receiverType == RX_NRPZ && SensorReadsNothing(reading) ? std::nullopt : reading;
}
