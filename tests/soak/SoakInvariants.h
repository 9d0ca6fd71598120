#pragma once
// What must always hold, one table: each invariant reads the simulators' own records and the
// files on disk (never the program's idea of them) after every step, and once more after the
// exit road. A check returns an empty text when it holds, else what it saw.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "tests/soak/SoakAnswers.h"
#include "tests/soak/SoakWorld.h"

// What a step did that the checks must know: where its file dialogs pointed.
struct StepFacts {
    QStringList saveTargets;
    QStringList resultTargets;  // saved as results: they must read back
    std::vector<ShownResult> shownAtSave;  // for each of them, what the program showed then
    bool loadChosen = false;
    QString loadedPath;
    QStringList untranslated;  // Chinese texts the step's dialogs and boxes showed in another edition
};

// One PIM run as the analyzer saw it: from the panel showing it until it showed idle.
struct RunWindow {
    size_t firstLevel = 0;   // index into the world's answered levels
    size_t endLevel = 0;
    bool factory = false;    // started by a factory sequence (a read-back, a calibration, a fatigue test)
    bool fixed = false;      // a fixed run: its values are StoreData[0 .. StoreDataPot)
    bool ended = false;
    long endedAtCheck = -1;
};

class SoakChecks;

struct Invariant {
    const char* name;
    std::function<QString(SoakChecks&, const StepFacts&)> afterStep;
    std::function<QString(SoakChecks&)> atEnd;  // may be empty
};
const std::vector<Invariant>& Invariants();

struct Failure {
    QString invariant;
    QString detail;
};

class SoakChecks {
public:
    // The bound of invariant 6 (ms): the event loop held while a tone is on. Strict: a breach
    // fails the run; otherwise it is counted as a warning.
    // `only`: the one invariant checked (empty: all of them).
    SoakChecks(SoakWorld& world, qint64 holdBoundMs, bool strictHold, QString only = {}, Coverage* coverage = nullptr);

    void BeforeStep();
    std::optional<Failure> AfterStep(const StepFacts& facts);
    std::optional<Failure> AtEnd();
    long Checks() const { return m_checks; }
    long HoldWarnings() const { return m_holdWarnings; }

    // For the invariants.
    SoakWorld& World() { return m_world; }
    void OnTick();  // follows the run windows at every tick
    bool ToneInReach();  // a tone on at the analyzer is one the running program may reach
    const std::optional<RunWindow>& LastRun() const { return m_lastRun; }
    // The run still shown, its window reaching to now (a series judges each sweep as it ends).
    std::optional<RunWindow> CurrentRun() const;
    long CheckRound() const { return m_round; }
    int& TonesUnshownSteps() { return m_tonesUnshown; }
    long& TonesUnshownSinceMs() { return m_tonesUnshownSinceMs; }
    int& LastStatus() { return m_lastStatus; }
    QString& LastLoadedPath() { return m_lastLoadedPath; }
    const FileSnapshot& RootBefore() const { return m_rootBefore; }
    qint64 HoldBoundMs() const { return m_holdBoundMs; }
    bool StrictHold() const { return m_strictHold; }
    void NoteHoldWarning() { ++m_holdWarnings; }
    long RssAtStartKb() const { return m_rssStartKb; }
    // What the checks reached, for the coverage table ("run fixed", "checked accepted"...).
    void Reached(const QString& what)
    {
        if (m_coverage)
            ++(*m_coverage)[what];
    }

private:
    std::optional<Failure> Run(bool end, const StepFacts& facts);

    SoakWorld& m_world;
    qint64 m_holdBoundMs;
    bool m_strictHold;
    QString m_only;
    long m_checks = 0;
    long m_holdWarnings = 0;
    long m_round = 0;
    bool m_runShown = false;
    std::optional<RunWindow> m_current;
    std::optional<RunWindow> m_lastRun;
    int m_tonesUnshown = 0;
    long m_tonesUnshownSinceMs = 0;
    int m_lastStatus = 0;
    QString m_lastLoadedPath;  // the file a load chose last, shown while g_bShowingFile
    FileSnapshot m_rootBefore;
    long m_rssStartKb = 0;
    Coverage* m_coverage = nullptr;
};

long ResidentKb();  // the process's resident memory
