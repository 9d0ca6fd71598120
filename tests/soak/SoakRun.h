#pragma once
// Plays scripts in fresh worlds: a seed's generated script, a replayed one, and the shrinker
// that drops steps while the same invariant still fails.
#include <QString>
#include <QStringList>

#include <optional>

#include "tests/soak/SoakAnswers.h"
#include "tests/soak/SoakInvariants.h"
#include "tests/soak/SoakWorld.h"

struct SoakOptions {
    int steps = 200;
    qint64 holdBoundMs = 500;
    bool strictHold = false;
    PlantedFaults planted;
    bool trace = false;  // prints each step as it is played
    QString onlyInvariant;  // checks this one alone (empty: every invariant)
};

struct SoakResult {
    QStringList script;             // the steps played, the start first
    std::optional<Failure> failure;
    int failedAt = -1;              // the index in script of the step after which it failed
    long steps = 0;
    long checks = 0;
    long holdWarnings = 0;
    QString error;                  // the world could not be built
    Coverage coverage;
};

// A new script from `seed`, played as it is made.
SoakResult RunSeed(std::uint32_t seed, const SoakOptions& options);
// A script played as it stands.
SoakResult Replay(const QStringList& script, const SoakOptions& options);
// The shortest script found that still fails `invariant`, dropping chunks, then single steps.
QStringList Shrink(const QStringList& script, const QString& invariant, const SoakOptions& options);

QStringList ReadScript(const QString& path);
bool WriteScript(const QString& path, const QStringList& script, const QString& header);
QString CoverageTable(const Coverage& coverage);
