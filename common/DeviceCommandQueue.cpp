/*
 * Stores analyzer commands in four parallel arrays, with CommSendPoint as both the count and the
 * next free index. Commands enter at the tail or the head, and each accepted one is reported to
 * the factory sequence before it is stored. TakeHead moves the head's code and frequency into
 * slots beyond the queue, where the partial clears leave them until the next take. The clearing
 * functions differ in whether they spare those slots and the queued tones-off commands.
 */
#include "common/DeviceCommandQueue.h"

#include <algorithm>

#include "common/FactorySequence.h"
#include "common/PendingSetup.h"
#include "common/TraceOut.h"

QByteArray CommSendCmd[kQueueCapacity];
int tagSend[kQueueCapacity + 1] = {};
float fim[2 * kQueueCapacity + 1] = {};
unsigned char CommSendRaw[kQueueCapacity] = {};
int CommSendPoint = 0;

namespace {

bool Refused(const QByteArray& text)
{
    if (CommSendPoint < kQueueCapacity)
        return false;
    TraceOut("command queue full (%d): %s refused\n", kQueueCapacity, text.constData());
    return true;
}

// Every write of an entry goes through here, so a move cannot leave one of the four parts behind
// at the old index.
void Put(int index, const QByteArray& text, int code, float imFreq, bool raw)
{
    CommSendCmd[index] = text;
    tagSend[index] = code;
    fim[index] = imFreq;
    CommSendRaw[index] = raw ? 1 : 0;
}

// The capacity check comes first, so a refused command is neither stored nor noted as a
// disturbance of a factory sequence.
bool Append(const QByteArray& text, int code, float imFreq, bool raw)
{
    if (Refused(text))
        return false;
    NoteQueuedCommand(text);
    Put(CommSendPoint, text, code, imFreq, raw);
    ++CommSendPoint;
    return true;
}

}  // namespace

bool PushCommand(const QByteArray& text, int code, float imFreq)
{
    return Append(text, code, imFreq, false);
}

bool PushRawCommand(const QByteArray& text, int code) { return Append(text, code, 0.0f, true); }

bool PushCommandFront(const QByteArray& text, int code, float imFreq)
{
    if (Refused(text))
        return false;
    NoteQueuedCommand(text);
    // Runs from the tail down so that each entry is copied before it is overwritten: with three
    // queued, 2 goes to 3, 1 to 2 and 0 to 1, which frees slot 0.
    for (int i = CommSendPoint; i > 0; --i)
        Put(i, CommSendCmd[i - 1], tagSend[i - 1], fim[i - 1], CommSendRaw[i - 1] != 0);
    Put(0, text, code, imFreq, false);
    ++CommSendPoint;
    return true;
}

void RemoveHead()
{
    if (CommSendPoint <= 0)
        return;
    for (int i = 0; i + 1 < CommSendPoint; ++i)
        Put(i, CommSendCmd[i + 1], tagSend[i + 1], fim[i + 1], CommSendRaw[i + 1] != 0);
    --CommSendPoint;
}

void TakeHead()
{
    if (CommSendPoint <= 0)
        return;
    // Must precede RemoveHead, which overwrites slot 0 with the next entry.
    fim[kInFlightFimSlot] = fim[0];
    tagSend[kInFlightCodeSlot] = tagSend[0];
    RemoveHead();
    // The count is already lowered, so it now indexes the freed slot; that slot's text and code
    // stay behind as stale data.
    fim[CommSendPoint] = 0.0f;
}

void EmptyCommandQueue() { CommSendPoint = 0; }

void ClearCommandQueue()
{
    CommSendPoint = 0;
    std::fill(std::begin(CommSendCmd), std::end(CommSendCmd), QByteArray());
    std::fill(std::begin(tagSend), std::end(tagSend), 0);
    std::fill(std::begin(fim), std::end(fim), 0.0f);
    std::fill(std::begin(CommSendRaw), std::end(CommSendRaw), 0);
}

void ClearQueuedCommands()
{
    CommSendPoint = 0;
    std::fill(std::begin(CommSendCmd), std::end(CommSendCmd), QByteArray());
    // Stops short of slot 1000, and the fill of fim short of slot 2000, so the reply to the
    // command in flight can still be matched.
    std::fill(tagSend, tagSend + kInFlightCodeSlot, 0);
    std::fill(fim, fim + kInFlightFimSlot, 0.0f);
    std::fill(std::begin(CommSendRaw), std::end(CommSendRaw), 0);
}

// Compares the whole text, so a longer command that merely begins with "#SPA0" is no match.
bool IsToneOffCommand(const QByteArray& text)
{
    static constexpr const char* kOffs[] = {"#M2T0", "#SPA0", "#SPB0", "#MSWL0"};
    return std::any_of(std::begin(kOffs), std::end(kOffs), [&](const char* off) { return text == off; });
}

bool ToneOffQueued()
{
    for (int i = 0; i < CommSendPoint; ++i) {
        if (CommSendRaw[i] == 0 && IsToneOffCommand(CommSendCmd[i]))
            return true;
    }
    return false;
}

// Compacts in place; kept never exceeds i, so no unread entry is overwritten. Codes 5, 7, 5, 8
// with code 5 dropped become 7, 8 and the result is 2.
int DropQueued(int code)
{
    int kept = 0;
    for (int i = 0; i < CommSendPoint; ++i) {
        if (tagSend[i] != code)
            Put(kept++, CommSendCmd[i], tagSend[i], fim[i], CommSendRaw[i] != 0);
    }
    const int dropped = CommSendPoint - kept;
    for (int i = kept; i < CommSendPoint; ++i)
        Put(i, QByteArray(), 0, 0.0f, false);
    CommSendPoint = kept;
    return dropped;
}

// For example "#SMREF", "#SFA", "#SPA0", "#SMREF" shrinks to "#SPA0", "#SMREF": the first "#SMREF"
// goes because nothing had been kept before it. Raw entries are dropped even when their text is a
// tones-off.
void ResetQueueKeepingStops()
{
    int kept = 0;
    for (int i = 0; i < CommSendPoint; ++i) {
        const QByteArray& text = CommSendCmd[i];
        // A "#SMREF" of its own (the start-up dialogue's) goes with the rest.
        const bool keep = CommSendRaw[i] == 0 && (IsToneOffCommand(text) || (kept > 0 && text == "#SMREF"));
        if (keep)
            Put(kept++, text, tagSend[i], fim[i], false);
    }
    const int count = CommSendPoint;
    for (int i = kept; i < count; ++i)
        Put(i, QByteArray(), 0, 0.0f, false);
    CommSendPoint = kept;
}

void ClearCommandQueueKeepingStops()
{
    ResetQueueKeepingStops();
    const int kept = CommSendPoint;
    // Starting at kept spares the stops, while running to the array ends also wipes the in-flight
    // slots and stale entries beyond the old count.
    std::fill(std::begin(CommSendCmd) + kept, std::end(CommSendCmd), QByteArray());
    std::fill(std::begin(tagSend) + kept, std::end(tagSend), 0);
    std::fill(std::begin(fim) + kept, std::end(fim), 0.0f);
    std::fill(std::begin(CommSendRaw) + kept, std::end(CommSendRaw), 0);
}

void ResetDeviceCommandQueue()
{
    ClearCommandQueue();
    ResetPendingSetups();
}
