#include "tests/soak/SoakRun.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <iterator>
#include <map>

#include "tests/soak/SoakSteps.h"

namespace {

const std::map<QString, WorldReceiver> kReceiverNames = {{QStringLiteral("analyzer"), WorldReceiver::SpectrumAnalyzer},
                                                         {QStringLiteral("nrv"), WorldReceiver::Nrv},
                                                         {QStringLiteral("nrp"), WorldReceiver::Nrp},
                                                         {QStringLiteral("sensor"), WorldReceiver::Sensor}};

// "start <plain|login> [<receiver> [external]] @seed": a start line without a receiver (an
// older script) has the spectrum analyzer and keeps the analyzer's own receiver.
WorldStart ParseStart(const QStringList& args)
{
    WorldStart start;
    start.login = args.value(0) == QStringLiteral("login");
    start.receiver = kReceiverNames.count(args.value(1)) ? kReceiverNames.at(args.value(1)) : WorldReceiver::SpectrumAnalyzer;
    start.external = args.value(2) == QStringLiteral("external");
    return start;
}

// The start line of a seed: the receiver and whether the operator chooses it at once come
// from the start's own seed.
QString StartLine(bool login, std::uint32_t seed)
{
    auto receiver = kReceiverNames.begin();
    std::advance(receiver, long(seed % kReceiverNames.size()));
    const bool external = (seed / kReceiverNames.size()) % 2 == 0;
    return QStringLiteral("start %1 %2 %3@%4")
        .arg(login ? QStringLiteral("login") : QStringLiteral("plain"), receiver->first,
             external ? QStringLiteral("external ") : QString())
        .arg(seed);
}

// Plays one script: the start line's world, then each step (its answers seeded by its own
// line) and the checks after it; a generator, when given, makes the steps as the world goes.
class Player {
public:
    Player(const SoakOptions& options, SoakResult& result)
        : m_options(options), m_result(result), m_world(options.planted), m_answers(m_world, result.coverage),
          m_checks(m_world, options.holdBoundMs, options.strictHold, options.onlyInvariant, &result.coverage)
    {
    }

    bool Begin(const QString& startLine)
    {
        const std::optional<Step> start = Step::Parse(startLine);
        if (!start || start->kind != QStringLiteral("start")) {
            m_result.error = QStringLiteral("the script does not begin with a start line");
            return false;
        }
        m_result.script.append(startLine);
        m_answers.BeginStep(start->seed);
        const bool built = m_world.Begin(ParseStart(start->args), &m_result.error);
        m_answers.EndStep();
        if (!built)
            return false;
        m_world.SetTickObserver([this] { m_checks.OnTick(); });
        m_checks.BeforeStep();  // what the start-up wrote is the program's own
        return !Check(m_checks.AfterStep({}));
    }

    // False once an invariant failed.
    bool Play(const Step& step)
    {
        m_result.script.append(step.Line());
        ++m_result.steps;
        if (m_options.trace)
            std::fprintf(stderr, "%4ld %s (clock %ld ms)\n", m_result.steps, qPrintable(step.Line()), m_world.ClockMs());
        ++m_result.coverage[step.kind + QLatin1Char(' ') + step.args.value(0)];
        m_checks.BeforeStep();
        m_world.BeginStep();
        m_answers.BeginStep(step.seed);
        PlayStep(m_world, step);
        m_world.Settle();
        m_world.EndStep();
        m_answers.EndStep();
        StepFacts facts{m_answers.SaveTargets(), m_answers.ResultTargets(), m_answers.ShownAtSave(), m_answers.LoadChosen(),
                        m_answers.LastOpened()};
        m_world.AfterSaves(facts.resultTargets, m_checks.RootBefore());
        return !Check(m_checks.AfterStep(facts));
    }

    void End()
    {
        if (!m_result.failure) {
            m_world.End();
            Check(m_checks.AtEnd());
        }
        m_result.checks = m_checks.Checks();
        m_result.holdWarnings = m_checks.HoldWarnings();
    }

    SoakWorld& World() { return m_world; }

private:
    bool Check(const std::optional<Failure>& failure)
    {
        if (!failure)
            return false;
        m_result.failure = failure;
        m_result.failedAt = int(m_result.script.size()) - 1;
        return true;
    }

    const SoakOptions& m_options;
    SoakResult& m_result;
    SoakWorld m_world;
    SoakAnswers m_answers;
    SoakChecks m_checks;
};

}  // namespace

SoakResult RunSeed(std::uint32_t seed, const SoakOptions& options)
{
    SoakResult result;
    std::seed_seq mixed{seed};  // neighbouring seeds start far apart
    std::mt19937 random(mixed);
    const bool login = random() % 2 == 0;
    const QString start = StartLine(login, random());
    Player player(options, result);
    if (player.Begin(start)) {
        for (int i = 0; i < options.steps; ++i)
            if (!player.Play(NextStep(player.World(), random)))
                break;
    }
    player.End();
    return result;
}

SoakResult Replay(const QStringList& script, const SoakOptions& options)
{
    SoakResult result;
    Player player(options, result);
    if (!script.isEmpty() && player.Begin(script.first())) {
        for (qsizetype i = 1; i < script.size(); ++i) {
            const std::optional<Step> step = Step::Parse(script[i]);
            if (step && !player.Play(*step))
                break;
        }
    }
    player.End();
    return result;
}

QStringList Shrink(const QStringList& script, const QString& invariant, const SoakOptions& options)
{
    const auto stillFails = [&](const QStringList& candidate) {
        const SoakResult result = Replay(candidate, options);
        return result.failure && result.failure->invariant == invariant;
    };
    QStringList best = script;
    // The start line stays; chunks of the steps go, halving the chunk down to one step.
    for (qsizetype chunk = std::max<qsizetype>(1, (best.size() - 1) / 2); chunk >= 1; chunk /= 2) {
        for (qsizetype at = 1; at < best.size();) {
            QStringList candidate = best;
            candidate.erase(candidate.begin() + at, candidate.begin() + std::min(at + chunk, candidate.size()));
            if (candidate.size() < best.size() && stillFails(candidate))
                best = candidate;
            else
                at += chunk;
        }
    }
    return best;
}

QStringList ReadScript(const QString& path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
            lines.append(trimmed);
    }
    return lines;
}

bool WriteScript(const QString& path, const QStringList& script, const QString& header)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString& line : header.split(QLatin1Char('\n')))
        out << "# " << line << '\n';
    for (const QString& line : script)
        out << line << '\n';
    return true;
}

QString CoverageTable(const Coverage& coverage)
{
    QString table;
    for (const auto& [what, count] : coverage)
        table += QStringLiteral("%1 %2\n").arg(count, 8).arg(what);
    return table;
}
