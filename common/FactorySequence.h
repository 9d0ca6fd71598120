#pragma once
#include <QByteArray>
#include <QString>

// Record FactorySequence: the one factory sequence that runs (power calibration, its
// read-back, hardware initialisation, fatigue test), which the run start and the set-up
// commands consult to refuse, and whether anything but the sequence itself changed the
// analyzer's tones or band while it ran.

enum class FactorySequence {
    None,
    PowerCalibration,
    ReadBack,
    HardwareInit,
    FatigueTest,
};

FactorySequence ActiveFactorySequence();
bool FactorySequenceActive();
// A new sequence takes over (the previous one, if any, is ended); nothing disturbed it yet.
void BeginFactorySequence(FactorySequence sequence);
// Ends `sequence` if it is the active one.
void EndFactorySequence(FactorySequence sequence);
// The message (UTF-8) that refuses a run start or a set-up command while a sequence runs.
const char* FactorySequenceRefusal();

// Set while the active sequence itself queues commands or starts a run; a tone or band
// command queued outside such a scope during a sequence marks the sequence disturbed.
class FactorySequenceStep {
public:
    FactorySequenceStep();
    ~FactorySequenceStep();
    FactorySequenceStep(const FactorySequenceStep&) = delete;
    FactorySequenceStep& operator=(const FactorySequenceStep&) = delete;

private:
    bool m_outer;
};
bool InFactorySequenceStep();

// The queue reports every command it takes.
void NoteQueuedCommand(const QByteArray& text);
// A tone or band command came from outside the sequence since it began.
bool FactorySequenceDisturbed();

// The link found the analyzer gone while the power calibration or the hardware
// initialisation ran (its port closed, or a reply never came): true when such a sequence
// runs, which is marked so; the link then sends nothing more of it. A fatigue test is marked
// too (false: its runs end through the link's own loss handling).
bool NoteAnalyzerLost();
// The analyzer stopped answering since the sequence began.
bool FactorySequenceLostAnalyzer();

// A command of the power calibration or the hardware initialisation was refused or answered
// with something other than its echo: true when such a sequence runs, which is marked so and
// keeps `what` (the shown text naming the command and its reply) for its end.
bool NoteSequenceCommandFailed(const QString& what);
// What failed since the sequence began; empty while nothing did.
QString FactorySequenceFailure();
// A tone, power, frequency or level-control command of the power calibration was refused or
// answered otherwise: as NoteSequenceCommandFailed, and what failed first was no memory write
// (the point whose writes went out before it was answered whole).
bool NoteCalibrationSettingFailed(const QString& what);
bool FactorySequenceSettingFailed();

void ResetFactorySequence();  // back to the initial values
