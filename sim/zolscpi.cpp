// zolscpi: the simulated SCPI receiver as a program. It listens on 127.0.0.1, prints its
// resource text with --print-resource and answers until it is interrupted. Point the
// program at it with an alias line in the settings folder's "visa_alias.ccz", e.g.
//   GPIB0::20::INSTR=TCPIP0::127.0.0.1::5025::SOCKET
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <map>

#include "common/NumberFormat.h"
#include "sim/ScpiInstrument.h"
#include "sim/SignalQuit.h"

namespace {

constexpr char kUsage[] =
    "usage: zolscpi [--kind analyzer|nrv|nrp] [--port N] [--identity TEXT] [--print-resource]\n"
    "               [--tone1 MHZ] [--tone2 MHZ] [--power1 DBM] [--power2 DBM] [--order N]\n"
    "               [--im-level ORDER=DBM] [--noise-floor DBM] [--noise DB] [--seed N]\n"
    "               [--refuse] [--silent] [--late MS] [--drop-on TEXT] [--log]\n";

// The command line in parsed form. The defaults are what a run without arguments uses.
struct Options {
    ScpiKind kind = ScpiKind::SpectrumAnalyzer;
    quint16 port = 5025;
    QByteArray identity;
    bool printResource = false;
    bool refuse = false;
    bool silent = false;
    bool log = false;
    int lateMs = 0;
    QByteArray dropOn;
    // All changes to the RF model, chained into one function. It starts as a function that does
    // nothing, so the first link has something to call.
    std::function<void(ScpiRf&)> rf = [](ScpiRf&) {};
};

// Writes 0.0 to `value` when the text is not a number, so callers must look at the result first.
bool ToDouble(const QString& text, double* value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

// Adds one change of the RF model; false when the value is not a number.
bool AddRf(Options& options, const QString& name, const QString& value)
{
    double number = 0.0;
    if (name == QLatin1String("--im-level")) {
        const QStringList parts = value.split(u'=');
        double level = 0.0;
        // Exactly one '=' is accepted: "3=-110" splits into two parts, whereas "3" gives one and
        // "3=1=2" gives three.
        if (parts.size() != 2 || !ToDouble(parts[1], &level))
            return false;
        const int order = parts[0].toInt();
        // The capture copies the chain built so far before the assignment replaces it. Earlier
        // changes run first, so several --im-level options add up and the last one for the same
        // order is applied last.
        options.rf = [previous = options.rf, order, level](ScpiRf& rf) {
            previous(rf);
            rf.model.SetImLevel(order, level);
        };
        return true;
    }
    if (!ToDouble(value, &number))
        return false;
    // Options whose value is a single number. The table is static, so it is built on the first
    // call only; each entry says where its number goes.
    static const std::map<QString, std::function<void(ScpiRf&, double)>> setters = {
        {QStringLiteral("--tone1"), [](ScpiRf& rf, double v) { rf.tones.tone1.freqMhz = v; }},
        {QStringLiteral("--tone2"), [](ScpiRf& rf, double v) { rf.tones.tone2.freqMhz = v; }},
        {QStringLiteral("--power1"), [](ScpiRf& rf, double v) { rf.tones.tone1.powerDbm = v; }},
        {QStringLiteral("--power2"), [](ScpiRf& rf, double v) { rf.tones.tone2.powerDbm = v; }},
        {QStringLiteral("--order"), [](ScpiRf& rf, double v) { rf.tones.imOrder = static_cast<int>(v); }},
        {QStringLiteral("--noise-floor"), [](ScpiRf& rf, double v) { rf.model.SetNoiseFloor(v); }},
        {QStringLiteral("--noise"), [](ScpiRf& rf, double v) { rf.model.SetNoiseSigma(v); }},
        {QStringLiteral("--seed"), [](ScpiRf& rf, double v) { rf.model.SetSeed(static_cast<std::uint32_t>(v)); }},
    };
    const auto setter = setters.find(name);
    if (setter == setters.end())
        return false;
    // The setter is copied into the new link along with its number and runs later, when the
    // instrument applies the chain. With "--tone1 930 --tone1 935" both run in turn, and 935
    // remains.
    options.rf = [previous = options.rf, set = setter->second, number](ScpiRf& rf) {
        previous(rf);
        set(rf, number);
    };
    return true;
}

// Leaves `kind` untouched for an unknown name; the match is exact and case-sensitive.
bool ParseKind(const QString& text, ScpiKind* kind)
{
    static const std::map<QString, ScpiKind> kinds = {
        {QStringLiteral("analyzer"), ScpiKind::SpectrumAnalyzer},
        {QStringLiteral("nrv"), ScpiKind::NrvMeter},
        {QStringLiteral("nrp"), ScpiKind::NrpMeter},
    };
    const auto found = kinds.find(text);
    if (found == kinds.end())
        return false;
    *kind = found->second;
    return true;
}

// Stops at the first bad option with a message in `error`, which must not be null here. Options
// before it have already been stored.
bool ParseOptions(const QStringList& args, Options& options, QString* error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& name = args[i];
        if (name == QLatin1String("--print-resource")) { options.printResource = true; continue; }
        if (name == QLatin1String("--refuse")) { options.refuse = true; continue; }
        if (name == QLatin1String("--silent")) { options.silent = true; continue; }
        if (name == QLatin1String("--log")) { options.log = true; continue; }
        // The four flags are dealt with above, so any other word needs a successor; an unknown
        // word in last place gets this message too.
        if (i + 1 >= args.size()) {
            *error = name + QStringLiteral(" needs a value");
            return false;
        }
        const QString value = args[++i];
        bool ok = true;
        // toUShort fails beyond 65535, so a port that doesn't fit is refused and never wrapped.
        // Names not listed here fall through to AddRf, whose false covers both an unknown name and
        // a bad number.
        if (name == QLatin1String("--kind"))
            ok = ParseKind(value, &options.kind);
        else if (name == QLatin1String("--port"))
            options.port = static_cast<quint16>(value.toUShort(&ok));
        else if (name == QLatin1String("--identity"))
            options.identity = value.toLatin1();
        else if (name == QLatin1String("--late"))
            options.lateMs = value.toInt(&ok);
        else if (name == QLatin1String("--drop-on"))
            options.dropOn = value.toLatin1();
        else
            ok = AddRf(options, name, value);
        if (!ok) {
            *error = QStringLiteral("bad option %1 %2").arg(name, value);
            return false;
        }
    }
    return true;
}

// Called before Start, so that the first client already meets the configured identity, levels and
// delays.
void Apply(const Options& options, ScpiInstrument& instrument)
{
    instrument.SetIdentity(options.identity);
    instrument.ConfigureRf(options.rf);
    instrument.SetSilent(options.silent);
    instrument.SetReplyDelayMs(options.lateMs);
    instrument.SetDropOn(options.dropOn);
    if (options.log)
        instrument.SetLogSink([](const QByteArray& line) {
            std::fprintf(stderr, "%s\n", line.constData());
            // Flushed line by line so that each entry is handed on before the next command.
            std::fflush(stderr);
        });
}

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before its arguments are read and before any event loop work; mid(1) below drops
    // the program's own name.
    QCoreApplication app(argc, argv);
    UseCLocaleForNumbers();
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options options;
    QString error;
    if (!ParseOptions(arguments, options, &error)) {
        std::fprintf(stderr, "zolscpi: %s\n%s", qPrintable(error), kUsage);
        // Exit code 2 means a wrong command line, 1 a port that could not be opened; otherwise the
        // event loop's code is returned.
        return 2;
    }
    ScpiInstrument instrument(options.kind);
    Apply(options, instrument);
    if (!instrument.Start(options.port, &error)) {
        std::fprintf(stderr, "zolscpi: cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    if (options.refuse)
        instrument.SetRefuseConnections(true);
    // Set up before the resource is printed, so a script that waits for that line and then sends
    // SIGTERM finds the handler in place.
    QuitOnSignals(app);
    if (options.printResource) {
        std::printf("%s\n", qPrintable(instrument.Resource()));
        // Standard output to a pipe is buffered in blocks, so without the flush a waiting script
        // would not see the line while the program runs.
        std::fflush(stdout);
    }
    // Returns once a signal has made the application quit, so the instrument is stopped in an
    // orderly way before its destructor runs.
    const int code = app.exec();
    instrument.Stop();
    return code;
}
