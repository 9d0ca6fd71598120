#pragma once
#include <QByteArray>

// Record DeviceCommandQueue: the one first-in-first-out queue of analyzer commands. Every
// part of the program appends here; only the sender takes the head. Text, step code, IM
// frequency and raw flag of one command always sit at the same index and move together.

inline constexpr int kQueueCapacity = 1000;      // commands the queue holds at most
inline constexpr int kInFlightCodeSlot = 1000;   // tagSend slot of the command in flight
inline constexpr int kInFlightFimSlot = 2000;    // fim slot of the command in flight

extern QByteArray CommSendCmd[kQueueCapacity];  // queued command texts (byte strings); 0 is the head
extern int tagSend[kQueueCapacity + 1];         // step codes; slot 1000: the one in flight
extern float fim[2 * kQueueCapacity + 1];       // IM frequency in MHz of the command's sweep point, 0 = none
// 1: text the operator typed on the console; it goes out as typed, without the handling
// of the queue-only pseudo-commands.
extern unsigned char CommSendRaw[kQueueCapacity];
extern int CommSendPoint;                       // number of queued commands = next free index

// Appends a command at the count. A push into a full queue is refused with a trace and
// returns false; nothing beyond the arrays is ever written.
bool PushCommand(const QByteArray& text, int code = 0, float imFreq = 0.0f);
// Appends a text that must go out exactly as it stands: typed console text (step code 0) and
// the factory panel's memory commands, whose page, address and data bytes are all in the text.
// The sender applies none of its pseudo-command, page or data-byte rules to it.
bool PushRawCommand(const QByteArray& text, int code = 0);
// Puts a command at the head, before everything queued (refused like a push when full).
bool PushCommandFront(const QByteArray& text, int code = 0, float imFreq = 0.0f);

// Removes the head; the remaining entries move down by one.
void RemoveHead();
// Makes the head the command in flight (its code and value into the in-flight slots),
// removes it and zeroes the freed last value.
void TakeHead();

void EmptyCommandQueue();  // the count to 0: the entries stay as stale slots
void ClearCommandQueue();  // the count and every code, text, value and flag to 0, in-flight slots too
// The count and every queued code, text, value and flag to 0; the command in flight keeps its
// slots, so its reply is still read as it was sent.
void ClearQueuedCommands();

// Removes every queued command of step `code` (those behind keep their order); the command in
// flight keeps its slots. Returns how many went.
int DropQueued(int code);

// The commands that leave the analyzer quiet: the tones off and the sweep's level latch off.
// No reset of the queue may drop one once it is queued, nor the "#SMREF" a stop queues after
// them.
bool IsToneOffCommand(const QByteArray& text);
// Whether a tones-off is still queued.
bool ToneOffQueued();
// A fresh start of the queue (a band change, a port scan, a new dialogue): every queued command
// goes but the tones-off and a "#SMREF" that follows one, which move to the head in their order
// and so go out first. The command in flight keeps its slots.
void ResetQueueKeepingStops();
// The full clear of ClearCommandQueue (every code, text, value and flag to 0, the in-flight
// slots too), but for the tones-off kept at the head as ResetQueueKeepingStops keeps them.
void ClearCommandQueueKeepingStops();

void ResetDeviceCommandQueue();  // back to the initial values
