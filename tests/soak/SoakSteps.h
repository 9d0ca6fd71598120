#pragma once
// The steps the explorer plays, one table: each kind says whether the program's current state
// offers it, makes its arguments from the generator, and plays them. A step is one line of
// text ("<kind> <arguments> @<seed of its answers>"), so a script is the list of its lines.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <random>
#include <vector>

class SoakWorld;

struct StepKind {
    const char* name;
    int weight;  // how often the generator picks it among those offered
    // The arguments of one step of this kind in the world's state; nullopt: not offered now.
    std::function<std::optional<QStringList>(SoakWorld&, std::mt19937&)> make;
    std::function<void(SoakWorld&, const QStringList& args)> play;
    // For a sequence's kind: the steps ("<kind> <arguments>") that follow the one just made,
    // which the generator plays before it picks again; empty for the others.
    std::function<QStringList(SoakWorld&, std::mt19937&, const QStringList& args)> plan;
};
const std::vector<StepKind>& StepKinds();

struct Step {
    QString kind;
    QStringList args;
    std::uint32_t seed = 0;

    QString Line() const;
    static std::optional<Step> Parse(const QString& line);
};

// The next step for the world's state.
Step NextStep(SoakWorld& world, std::mt19937& random);
// Plays one step's action (its answers are the caller's); false for an unknown kind.
bool PlayStep(SoakWorld& world, const Step& step);
