// The soak explorer's command: plays seeds (a fixed set, or new ones for a number of minutes),
// or replays a script; on a failure prints the seed and the steps, shrinks them and writes the
// replay script. Exit status 1 when any invariant failed, 2 when a world could not be built.
#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

#include "common/NumberFormat.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "tests/soak/SoakRun.h"

namespace {

// Sums over the runs played so far. Each entry of failures is one line with the run's name, the
// invariant and the script's path, and main takes its last exit status from whether that list is
// empty.
struct Totals {
    long seeds = 0;
    long steps = 0;
    long checks = 0;
    long holdWarnings = 0;
    QStringList failures;
    Coverage coverage;
};

// The text goes through "%s" so that a percent sign in a failure detail is not read as a format.
// The flush puts each line out at once, so the output up to a crash or hang is not lost in the
// buffer.
void Print(const QString& text) { std::fprintf(stdout, "%s\n", qPrintable(text)); std::fflush(stdout); }

// Needs a result whose failure is set, since it is dereferenced unchecked. The steps as played are
// printed before shrinking starts, so they are on record however that ends.
void Report(const QString& what, const SoakResult& result, const SoakOptions& options, const QString& outDir,
            bool shrink, Totals& totals)
{
    const Failure& failure = *result.failure;
    Print(QStringLiteral("FAIL %1: invariant %2: %3").arg(what, failure.invariant, failure.detail));
    Print(QStringLiteral("steps:\n  ") + result.script.join(QStringLiteral("\n  ")));
    const QStringList shrunk = shrink ? Shrink(result.script, failure.invariant, options) : result.script;
    QDir().mkpath(outDir);
    // Spaces in the run's name become dashes: "seed 7" failing invariant X gives
    // replay-X-seed-7.txt. The same run and invariant give the same name again in that folder.
    const QString path = QDir(outDir).absoluteFilePath(
        QStringLiteral("replay-%1-%2.txt").arg(failure.invariant, QString(what).replace(QLatin1Char(' '), QLatin1Char('-'))));
    WriteScript(path, shrunk, QStringLiteral("%1: invariant %2: %3").arg(what, failure.invariant, failure.detail));
    // The script's first entry is not a step, hence the minus one: a script of 6 entries counts as
    // 5 steps.
    Print(QStringLiteral("shrunk to %1 steps:\n  %2").arg(shrunk.size() - 1).arg(shrunk.join(QStringLiteral("\n  "))));
    Print(QStringLiteral("replay: zol_soak --replay %1").arg(path));
    totals.failures.append(QStringLiteral("%1 %2 %3").arg(what, failure.invariant, path));
}

void Add(const SoakResult& result, Totals& totals)
{
    totals.steps += result.steps;
    totals.checks += result.checks;
    totals.holdWarnings += result.holdWarnings;
    for (const auto& [what, count] : result.coverage)
        totals.coverage[what] += count;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Has to follow the QApplication, which on Unix takes the locale from the environment and
    // could bring back a decimal comma.
    UseCLocaleForNumbers();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Seeded random exploration of the whole program"));
    parser.addHelpOption();
    parser.addOptions({
        {"seeds", "Seeds FROM:TO to play.", "range", "1:5"},
        {"minutes", "Play new seeds for this many minutes instead (from the time, or from --seeds' FROM).", "minutes"},
        {"steps", "Steps per seed.", "count", "200"},
        {"replay", "Replay a script file.", "file"},
        {"out", "Folder for replay scripts.", "folder", "."},
        {"hold-bound", "Bound in ms of the event loop held while a tone is on.", "ms", "500"},
        {"strict-hold", "A held event loop fails the run (else a warning)."},
        {"trace", "Print each step as it is played."},
        {"coverage", "Print the coverage table."},
        {"only", "Check this invariant alone.", "name"},
        {"no-shrink", "Report failures without shrinking them."},
        {"shrink", "With --replay: shrink a failing script (one shrunk in another build, say) and write it to --out."},
    });
    // Ends the program itself on --help or an unknown option, so nothing below runs then.
    parser.process(app);
    MessageBoxScript::Begin();
    FileDialogScript::Begin();

    SoakOptions options;
    options.steps = parser.value("steps").toInt();
    options.holdBoundMs = parser.value("hold-bound").toLongLong();
    options.strictHold = parser.isSet("strict-hold");
    options.trace = parser.isSet("trace");
    options.onlyInvariant = parser.value("only");
    Totals totals;
    const QString outDir = parser.value("out");

    // A replay returns from inside this block, so --seeds, --minutes and --coverage have no effect
    // on it.
    if (parser.isSet("replay")) {
        const SoakResult result = Replay(ReadScript(parser.value("replay")), options);
        Add(result, totals);
        if (!result.error.isEmpty()) {
            Print(QStringLiteral("the world could not be built: ") + result.error);
            return 2;
        }
        // A replay shrinks only on request, while the seed loop shrinks unless told not to. The
        // base name keeps the result apart from its source: replay-X-seed-7.txt failing X again is
        // written as replay-X-replay-X-seed-7.txt.
        if (result.failure && parser.isSet("shrink"))
            Report(QFileInfo(parser.value("replay")).baseName(), result, options, outDir, true, totals);
        else if (result.failure)
            Print(QStringLiteral("FAIL invariant %1 after step %2: %3")
                      .arg(result.failure->invariant).arg(result.failedAt).arg(result.failure->detail));
        else
            Print(QStringLiteral("replay passed: %1 steps, %2 checks").arg(result.steps).arg(result.checks));
        return result.failure ? 1 : 0;
    }

    QElapsedTimer clock;
    clock.start();
    const bool timed = parser.isSet("minutes");
    // Fractions count: 0.5 minutes gives 30000 ms.
    const qint64 untilMs = qint64(parser.value("minutes").toDouble() * 60000.0);
    const QStringList range = parser.value("seeds").split(QLatin1Char(':'));
    // Timed runs side by side each start from a FROM of their own, so none plays another's seeds.
    std::uint32_t seed = timed && !parser.isSet("seeds") ? std::uint32_t(QDateTime::currentSecsSinceEpoch())
                                                         : range.value(0).toUInt();
    // TO is inclusive and falls back to FROM, so "7" plays seed 7 alone. A timed run ignores it.
    const std::uint32_t last = range.value(1, range.value(0)).toUInt();
    for (;; ++seed) {
        // Tested only between seeds, so a timed run finishes the seed it is in, and its shrinking,
        // past the deadline. In a fixed set, a FROM above TO plays nothing.
        if (timed ? clock.elapsed() >= untilMs : seed > last)
            break;
        const SoakResult result = RunSeed(seed, options);
        ++totals.seeds;
        Add(result, totals);
        // Ends the whole run without the summary, and status 2 wins even if earlier seeds failed;
        // their reports and scripts are already out.
        if (!result.error.isEmpty()) {
            Print(QStringLiteral("seed %1: the world could not be built: %2").arg(seed).arg(result.error));
            return 2;
        }
        // A failing seed does not stop the loop; the next one is still played.
        if (result.failure)
            Report(QStringLiteral("seed %1").arg(seed), result, options, outDir, !parser.isSet("no-shrink"), totals);
        else
            Print(QStringLiteral("seed %1: %2 steps, %3 checks, held-loop warnings %4 (%5)")
                      .arg(seed).arg(result.steps).arg(result.checks).arg(result.holdWarnings).arg(result.script.value(0)));
    }
    if (parser.isSet("coverage"))
        Print(QStringLiteral("coverage:\n") + CoverageTable(totals.coverage));
    Print(QStringLiteral("seeds %1, steps %2, invariant checks %3, held-loop warnings %4, failures %5")
              .arg(totals.seeds).arg(totals.steps).arg(totals.checks).arg(totals.holdWarnings).arg(totals.failures.size()));
    for (const QString& failure : totals.failures)
        Print(QStringLiteral("  ") + failure);
    // Held-loop warnings are only counted and do not change the status.
    return totals.failures.isEmpty() ? 0 : 1;
}
