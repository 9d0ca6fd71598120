/*
 * Tracks which factory sequence is running and what went wrong during it. Begin clears the old
 * findings, the Note functions add new ones while the sequence runs, and the query functions read
 * them, even after End, until the next Begin or a reset. The command queue reports each command it
 * accepts, and a FactorySequenceStep object marks the stretch in which such commands are the
 * sequence's own.
 */
#include "common/FactorySequence.h"

#include "common/PanelTexts.h"

namespace {

FactorySequence g_active = FactorySequence::None;
bool g_inStep = false;
bool g_disturbed = false;
bool g_lostAnalyzer = false;
QString g_failure;
bool g_settingFailed = false;  // g_failure is a calibration setting's

// Commands that move a tone's frequency or power, switch a tone or set the level control or
// the band path.
constexpr const char* kToneAndBandCommands[] = {"#SFA", "#SFB", "#SPWA", "#SPWB", "#SPA",
                                                "#SPB", "#SAB", "#RBSAL"};

// Matches by prefix, so values after the command do not matter: "#SPA0" and "#SPA1" both count
// through "#SPA".
bool ChangesTonesOrBand(const QByteArray& text)
{
    for (const char* prefix : kToneAndBandCommands) {
        if (text.startsWith(prefix))
            return true;
    }
    return false;
}

constexpr char kStopCalibrationFirst[] = "Please stop calibration firstly.";
constexpr char kWaitForInit[] = "Please wait for the hardware initialization to finish.";
constexpr char kStopFatigueFirst[] = "\n请先停止疲劳测试！";

}  // namespace

FactorySequence ActiveFactorySequence() { return g_active; }

bool FactorySequenceActive() { return g_active != FactorySequence::None; }

// Takes over without asking whether another sequence is active, so callers have to check first.
// g_inStep is left alone because it belongs to the step objects.
void BeginFactorySequence(FactorySequence sequence)
{
    g_active = sequence;
    g_disturbed = false;
    g_lostAnalyzer = false;
    g_failure.clear();
    g_settingFailed = false;
}

void EndFactorySequence(FactorySequence sequence)
{
    // A late end from a sequence that has since been replaced must not stop its successor.
    if (g_active == sequence)
        g_active = FactorySequence::None;
}

const char* FactorySequenceRefusal()
{
    switch (g_active) {
    case FactorySequence::PowerCalibration:
    case FactorySequence::ReadBack:
        return kStopCalibrationFirst;
    case FactorySequence::HardwareInit:
        return kWaitForInit;
    case FactorySequence::FatigueTest:
        return kStopFatigueFirst;
    default:
        return kStopFirstText;
    }
}

// Remembers the outer state so that steps can nest: when an inner one ends, the flag stays true
// until the outermost is destroyed.
FactorySequenceStep::FactorySequenceStep() : m_outer(g_inStep) { g_inStep = true; }

FactorySequenceStep::~FactorySequenceStep() { g_inStep = m_outer; }

bool InFactorySequenceStep() { return g_inStep; }

void NoteQueuedCommand(const QByteArray& text)
{
    // Only commands queued outside a step count as foreign, so a sequence must hold a step object
    // while it queues its own.
    if (g_active != FactorySequence::None && !g_inStep && ChangesTonesOrBand(text))
        g_disturbed = true;
}

bool FactorySequenceDisturbed() { return g_disturbed; }

bool NoteAnalyzerLost()
{
    // A fatigue test's commands are its runs': the link's own loss handling ends them.
    if (g_active == FactorySequence::FatigueTest)
        g_lostAnalyzer = true;
    // False tells the caller that no calibration or hardware initialization took charge of the
    // loss, which includes the fatigue test although its flag was set just above.
    if (g_active != FactorySequence::PowerCalibration && g_active != FactorySequence::HardwareInit)
        return false;
    g_lostAnalyzer = true;
    return true;
}

bool FactorySequenceLostAnalyzer() { return g_lostAnalyzer; }

bool NoteSequenceCommandFailed(const QString& what)
{
    if (g_active != FactorySequence::PowerCalibration && g_active != FactorySequence::HardwareInit)
        return false;
    // The first failure is kept, since later ones may only follow from it.
    if (g_failure.isEmpty())
        g_failure = what;
    return true;
}

QString FactorySequenceFailure() { return g_failure; }

bool NoteCalibrationSettingFailed(const QString& what)
{
    if (g_active != FactorySequence::PowerCalibration)
        return false;
    if (g_failure.isEmpty()) {
        g_failure = what;
        // Set only when this is the first failure and the analyzer was not already lost; otherwise
        // the setting is not blamed.
        g_settingFailed = !g_lostAnalyzer;
    }
    // True means that a calibration is running, even if an earlier failure kept this text from
    // being stored.
    return true;
}

bool FactorySequenceSettingFailed() { return g_settingFailed; }

void ResetFactorySequence()
{
    g_active = FactorySequence::None;
    g_inStep = false;
    g_disturbed = false;
    g_lostAnalyzer = false;
    g_failure.clear();
    g_settingFailed = false;
}
