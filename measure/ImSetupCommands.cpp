/*
 * Turns the frequencies of an IM setup into queued device commands. Each table pairs a command
 * name with the index of its value in the setup, and one shared template walks whichever table it
 * is given.
 */
#include "measure/ImSetupCommands.h"

#include "common/DeviceCommandQueue.h"
#include "link/Protocol.h"

namespace {

struct FieldCommand {
    const char* name;
    ImSetupField field;
};

constexpr FieldCommand kFixedTones[] = {
    {Protocol::kFreqA, kImFixF1},
    {Protocol::kFreqB, kImFixF2},
};

constexpr FieldCommand kSweepSettings[] = {
    {Protocol::kSweepStartA, kImSweepStartF1}, {Protocol::kSweepStartB, kImSweepStartF2},
    {Protocol::kSweepStopA, kImSweepStopF1},   {Protocol::kSweepStopB, kImSweepStopF2},
    {Protocol::kSweepStep, kImStep},
};

template <std::size_t N>
void Queue(const FieldCommand (&commands)[N], const ImSetupValues& values)
{
    // Table order is queue order: both sweep starts are pushed before the stops, and the step
    // last.
    for (const FieldCommand& command : commands)
        PushCommand(Protocol::TenthsCommand(command.name, values.mhz[command.field]));
}

}  // namespace

void QueueFixedTones(const ImSetupValues& values) { Queue(kFixedTones, values); }

void QueueSweepSettings(const ImSetupValues& values) { Queue(kSweepSettings, values); }
