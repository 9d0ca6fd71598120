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

// The analyzers a world may have: every model the band-path table or the model-type byte
// names, and a firmware on each side of each of the table's thresholds (4.99, 5.6, 5.8, 5.98),
// of 6.0, above which the start-up reads the model-type byte, and of 6.19, above which it reads
// the description too (6.2 is also the first that selects WCS).
const QList<QByteArray> kModels = {"QX-1100", "QX-1200", "QX-1300", "QX-1400", "QX-1500", "QX-1600",
                                   "QX-1700", "QX-1800", "QX-1900", "QX-2000", "QX-2100", "QX-2200"};
const QList<QByteArray> kFirmwares = {"4.9", "5.0", "5.6", "5.7", "5.8", "5.9", "6.0", "6.1", "6.2"};

const std::map<QString, Language> kLanguageNames = {{QStringLiteral("zh"), LANG_CHINESE},
                                                    {QStringLiteral("en"), LANG_ENGLISH},
                                                    {QStringLiteral("de"), LANG_GERMAN}};
constexpr char kMvk[] = "mvk";
constexpr char kExternal[] = "external";

template <typename Map>
QString NameOf(const Map& names, const typename Map::mapped_type& value)
{
    for (const auto& [name, mapped] : names)
        if (mapped == value)
            return name;
    return {};
}

// "start <plain|login> [<receiver> [external]] [<model> <firmware>] [<zh|en|de> [mvk]] @seed".
// What a start line leaves out (an older script) is today's first world: the spectrum analyzer
// beside the analyzer's own receiver, a QX-1300 at firmware 6.0, the Chinese standard edition.
WorldStart ParseStart(const QStringList& args)
{
    WorldStart start;
    start.login = args.value(0) == QStringLiteral("login");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (kReceiverNames.count(arg))
            start.receiver = kReceiverNames.at(arg);
        else if (arg == QLatin1String(kExternal))
            start.external = true;
        else if (arg.startsWith(QStringLiteral("QX-"))) {
            start.model = arg.toLatin1();
            start.firmware = args.value(++i).toLatin1();
        } else if (kLanguageNames.count(arg))
            start.edition.language = kLanguageNames.at(arg);
        else if (arg == QLatin1String(kMvk))
            start.edition.mvk = true;
    }
    start.external = start.external && !start.edition.mvk;  // that variant has no external receiver
    return start;
}

QString StartLine(const WorldStart& start, std::uint32_t seed)
{
    QStringList parts{QStringLiteral("start"), start.login ? QStringLiteral("login") : QStringLiteral("plain"),
                      NameOf(kReceiverNames, start.receiver)};
    if (start.external)
        parts.append(QLatin1String(kExternal));
    parts << QString::fromLatin1(start.model) << QString::fromLatin1(start.firmware)
          << NameOf(kLanguageNames, start.edition.language);
    if (start.edition.mvk)
        parts.append(QLatin1String(kMvk));
    parts.append(QStringLiteral("@%1").arg(seed));
    return parts.join(QLatin1Char(' '));
}

template <typename T>
T Take(std::uint32_t& bits, const QList<T>& items)
{
    const T& item = items[qsizetype(bits % std::uint32_t(items.size()))];
    bits /= std::uint32_t(items.size());
    return item;
}

// The start line of a seed: the receiver, whether the operator chooses it at once, the
// analyzer and the edition all come from the start's own seed (one in four worlds is of the
// variant without external receivers, which chooses none).
QString StartLine(bool login, std::uint32_t seed)
{
    std::uint32_t bits = seed;
    WorldStart start;
    start.login = login;
    QList<WorldReceiver> receivers;
    for (const auto& [name, receiver] : kReceiverNames)
        receivers.append(receiver);
    start.receiver = Take(bits, receivers);
    start.external = Take(bits, QList<bool>{true, false});
    start.model = Take(bits, kModels);
    start.firmware = Take(bits, kFirmwares);
    start.edition.language = Take(bits, QList<Language>{LANG_CHINESE, LANG_ENGLISH, LANG_GERMAN});
    start.edition.mvk = Take(bits, QList<bool>{true, false, false, false});
    start.external = start.external && !start.edition.mvk;
    return StartLine(start, seed);
}

// Plays one script: the start line's world, then each step (its answers seeded by its own
// line) and the checks after it; a generator, when given, makes the steps as the world goes.
class Player {
public:
    Player(const SoakOptions& options, SoakResult& result)
        : m_options(options), m_result(result), m_world(options.planted), m_answers(m_world, result.coverage),
          m_checks(m_world, options.holdBoundMs, options.strictHold, options.onlyInvariant, &result.coverage)
    {
        m_answers.SetTrace(options.trace);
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
        const WorldStart world = ParseStart(start->args);
        ++m_result.coverage[QStringLiteral("world %1 %2").arg(QString::fromLatin1(world.model), QString::fromLatin1(world.firmware))];
        ++m_result.coverage[QStringLiteral("world %1%2").arg(NameOf(kLanguageNames, world.edition.language),
                                                             world.edition.mvk ? QStringLiteral(" mvk") : QString())];
        const bool built = m_world.Begin(world, &m_result.error);
        m_answers.EndStep();
        if (!built)
            return false;
        m_world.SetTickObserver([this] { m_checks.OnTick(); });
        m_world.SetToneInReach([this] { return m_checks.ToneInReach(); });
        m_checks.BeforeStep();  // what the start-up wrote is the program's own
        StepFacts facts;
        facts.untranslated = m_answers.Untranslated();
        return !Check(m_checks.AfterStep(facts));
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
        StepFacts facts{m_answers.SaveTargets(), m_answers.ResultTargets(), m_answers.ShownAtSave(), m_answers.LoadChosen(),
                        m_answers.LastOpened(), m_answers.Untranslated()};
        m_world.AfterSaves(facts.resultTargets, m_checks.RootBefore());
        // The new start's login is answered with the step's own answers.
        const bool goOn = !Check(m_checks.AfterStep(facts)) && (!m_world.ProgramQuit() || StartAgain());
        m_answers.EndStep();
        return goOn;
    }

    // The program quit on its own, so its process ends here: what must hold after every end is
    // checked, and the operator starts it again. False when an invariant failed or the new
    // start left at its login.
    bool StartAgain()
    {
        m_world.LetQuitSettle();
        if (Check(m_checks.AtEnd()))
            return false;
        ++m_result.coverage[QStringLiteral("restart")];
        if (m_options.trace)
            std::fprintf(stderr, "       the program quit; it is started again\n");
        return m_world.Restart();
    }

    void End()
    {
        if (!m_result.failure) {
            m_world.End();
            Check(m_checks.AtEnd());
        }
        m_result.checks += m_checks.Checks();
        m_result.holdWarnings += m_checks.HoldWarnings();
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

// A script may hold several worlds, each from its start line on: they play one after another in
// this process, as seeds do, so that a fault that needs what an earlier program left behind in
// the process replays with that program's steps first.
SoakResult Replay(const QStringList& script, const SoakOptions& options)
{
    SoakResult result;
    for (qsizetype first = 0; first < script.size() && !result.failure && result.error.isEmpty();) {
        qsizetype next = first + 1;
        while (next < script.size() && !script[next].startsWith(QStringLiteral("start ")))
            ++next;
        Player player(options, result);
        if (player.Begin(script[first])) {
            for (qsizetype i = first + 1; i < next; ++i) {
                const std::optional<Step> step = Step::Parse(script[i]);
                if (step && !player.Play(*step))
                    break;
            }
        }
        player.End();
        first = next;
    }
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
