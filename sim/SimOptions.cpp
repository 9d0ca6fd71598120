/*
 * Turns a list of command-line words into a SimOptions record and then carries that record over to
 * a simulator. ParseSimOptions handles the two plain flags itself, gives fault texts to ParseFault
 * and looks up the other names in a table whose functions convert, check and store one value.
 * Parsing stops at the first bad word, so a false return leaves the record half filled.
 * ApplySimOptions comes afterwards and covers how the device behaves; the path, link and log
 * settings stay in the record for the caller.
 */
#include "sim/SimOptions.h"

#include "link/Protocol.h"
#include "sim/AnalyzerCommands.h"
#include "sim/SimulatedAnalyzer.h"

namespace {

// Longest description or serial text that is kept; further characters are cut off.
constexpr int kDescriptionLength = 11;

// One keyword of the fault syntax. Where `error` is set, the keyword stands for a fixed error
// reply and the user supplies no text.
struct FaultName {
    const char* name;
    FaultKind kind;
    const char* error;  // for the error replies
};
constexpr FaultName kFaultNames[] = {
    {"silence", FaultKind::Silence, nullptr},
    {"late", FaultKind::Late, nullptr},
    {"split", FaultKind::Split, nullptr},
    {"long", FaultKind::Longer, nullptr},
    {"short", FaultKind::Shorter, nullptr},
    {"garbage", FaultKind::Garbage, nullptr},
    {"vanish", FaultKind::Vanish, nullptr},
    {"reply", FaultKind::Reply, nullptr},
    {"syntax-error", FaultKind::Reply, Protocol::kSyntaxError},
    {"out-of-range", FaultKind::Reply, Protocol::kOutOfRange},
    {"pll-not-locked", FaultKind::Reply, Protocol::kPllNotLocked},
};

// Returning false lets a parser store its message and leave in a single statement; a null `error`
// means the caller wants no message.
bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Both bounds are inclusive, and `out` is written only on success, so a refused value leaves the
// old one in place. Base 0 follows the C prefixes, which makes a leading zero octal: "010" gives
// 8.
bool ToInt(const QString& text, int low, int high, int& out)
{
    bool ok = false;
    const int value = text.toInt(&ok, 0);  // "0x64" and "100" both read
    if (!ok || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Unlike ToInt, this writes `out` even on failure, when Qt returns 0.0, so the result counts only
// if true is returned.
bool ToDouble(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    return ok;
}

// The model code "QX-1300" gives "QX-1300 PIM", which is exactly 11 characters; a longer code
// loses the end of the suffix.
QByteArray DefaultDescription(const QByteArray& model)
{
    return (model + " PIM").left(kDescriptionLength);
}

// "ORDER=DBM"
bool ParseImLevel(const QString& text, SimOptions& options)
{
    const int eq = text.indexOf(QLatin1Char('='));
    int order = 0;
    double dbm = 0.0;
    // The order must be odd and within 3..11: "7=-110" is stored as order 7 at -110.0 dBm, while
    // "4=-110" and "13=-110" are refused. The tests run left to right, so a missing '=' is caught
    // before the text is cut there.
    if (eq < 0 || !ToInt(text.left(eq), 3, 11, order) || order % 2 == 0 || !ToDouble(text.mid(eq + 1), dbm))
        return false;
    options.imLevels.append({order, dbm});
    return true;
}

}  // namespace

// Takes the text apart from its end. "late=3000@#IDN?*1" first loses "*1" (times 1), then "@#IDN?"
// (command "#IDN?"), and the remaining "late=3000" splits into the name "late" and the amount
// 3000. A part that is absent leaves the default that Fault gives its field.
std::optional<Fault> ParseFault(const QString& faultText, QString* error)
{
    QString rest = faultText;
    Fault fault;
    const int star = rest.lastIndexOf(QLatin1Char('*'));
    if (star >= 0) {
        if (!ToInt(rest.mid(star + 1), 1, 1000000, fault.times)) {
            Fail(error, QStringLiteral("bad repeat count in fault \"%1\"").arg(faultText));
            return std::nullopt;
        }
        rest.truncate(star);
    }
    // The command is cut off before '=' is looked for, so an '=' inside a command is not mistaken
    // for the start of an amount.
    const int at = rest.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        fault.command = rest.mid(at + 1).toLatin1();
        rest.truncate(at);
    }
    const int eq = rest.indexOf(QLatin1Char('='));
    const QString name = eq >= 0 ? rest.left(eq) : rest;
    const QString value = eq >= 0 ? rest.mid(eq + 1) : QString();
    for (const FaultName& f : kFaultNames) {
        if (name != QLatin1String(f.name))
            continue;
        fault.kind = f.kind;
        // The fixed error text is tested first because those rows share the Reply kind with the
        // plain "reply" keyword, which takes its text from the value. For the other kinds the
        // value is a number in 0..1000000, and an empty one keeps the default amount.
        if (f.error)
            fault.reply = ErrorReply(f.error);
        else if (f.kind == FaultKind::Reply)
            fault.reply = value.toLatin1() + Protocol::kCommandEnd;
        else if (!value.isEmpty() && !ToInt(value, 0, 1000000, fault.amount)) {
            Fail(error, QStringLiteral("bad amount in fault \"%1\"").arg(faultText));
            return std::nullopt;
        }
        return fault;
    }
    Fail(error, QStringLiteral("unknown fault \"%1\"").arg(faultText));
    return std::nullopt;
}

namespace {

// One option that takes a value. `set` returns false to refuse the value, and ParseSimOptions then
// words the message.
struct ValueOption {
    const char* name;
    bool (*set)(const QString& value, SimOptions& options);
};

// The lambdas capture nothing, so they convert to the plain function pointer in ValueOption. A new
// option with a value needs just a row here and a line in SimUsage.
const ValueOption kValueOptions[] = {
    {"--path-file", [](const QString& v, SimOptions& o) { o.pathFile = v; return true; }},
    {"--link", [](const QString& v, SimOptions& o) { o.linkPath = v; return true; }},
    {"--log", [](const QString& v, SimOptions& o) { o.logFile = v; return true; }},
    {"--firmware",
     [](const QString& v, SimOptions& o) {
         // Stored first and checked afterwards: a version that SteppedFirmVersion can't turn into
         // a value ends the parsing.
         o.identity.firmware = v.toLatin1();
         return Protocol::SteppedFirmVersion(o.identity.firmware).has_value();
     }},
    {"--model", [](const QString& v, SimOptions& o) { o.identity.modelCode = v.toLatin1(); return true; }},
    {"--description",
     [](const QString& v, SimOptions& o) {
         o.identity.description = v.toLatin1().left(kDescriptionLength);
         // Remembered separately so that an empty description given on purpose is not replaced by
         // the default one.
         o.descriptionGiven = true;
         return true;
     }},
    {"--serial",
     [](const QString& v, SimOptions& o) {
         o.identity.serialText = v.toLatin1().left(kDescriptionLength);
         return true;
     }},
    {"--serial-number", [](const QString& v, SimOptions& o) { return ToInt(v, 0, 0xFFFF, o.identity.serialNumber); }},
    {"--hw-variant", [](const QString& v, SimOptions& o) { return ToInt(v, 0, 1, o.identity.hwVariant); }},
    {"--identity", [](const QString& v, SimOptions& o) { o.identity.identityText = v.toLatin1(); return true; }},
    {"--band-path", [](const QString& v, SimOptions& o) { return ToInt(v, 0, 11, o.bandPath); }},
    {"--status", [](const QString& v, SimOptions& o) { return ToInt(v, 0, 255, o.status); }},
    {"--baud", [](const QString& v, SimOptions& o) { return ToInt(v, 0, 4000000, o.baud); }},
    {"--delay-ms", [](const QString& v, SimOptions& o) { return ToInt(v, 0, 600000, o.delayMs); }},
    {"--im-level", ParseImLevel},
    {"--noise-floor", [](const QString& v, SimOptions& o) { return ToDouble(v, o.noiseFloor.emplace()); }},
    {"--noise", [](const QString& v, SimOptions& o) { return ToDouble(v, o.noiseSigma.emplace()); }},
    {"--seed",
     [](const QString& v, SimOptions& o) {
         // Read through an int because ToInt yields one, which is why the upper limit is
         // 0x7FFFFFFF and not the full unsigned range.
         int seed = 0;
         if (!ToInt(v, 0, 0x7FFFFFFF, seed))
             return false;
         o.seed = static_cast<unsigned>(seed);
         return true;
     }},
};

}  // namespace

bool ParseSimOptions(const QStringList& arguments, SimOptions& options, QString* error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--print-path")) {
            options.printPath = true;
            continue;
        }
        if (a == QLatin1String("--extended-version")) {
            options.identity.extendedVersion = true;
            continue;
        }
        // Whatever gets past the two flags needs a value, so a last word ends up here whether it
        // is unknown or merely lacks its value.
        if (i + 1 >= arguments.size())
            return Fail(error, QStringLiteral("unknown option or missing value: %1").arg(a));
        // The next word is taken as it stands, even with a leading dash; otherwise a level such as
        // -150 could not be given.
        const QString& v = arguments[++i];
        if (a == QLatin1String("--fault")) {
            // ParseFault has already stored its own, more exact message when it fails, so nothing
            // is added here.
            const auto fault = ParseFault(v, error);
            if (!fault)
                return false;
            options.faults.append(*fault);
            continue;
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& o : kValueOptions) {
            if (a == QLatin1String(o.name))
                option = &o;
        }
        if (!option)
            return Fail(error, QStringLiteral("unknown option: %1").arg(a));
        if (!option->set(v, options))
            return Fail(error, QStringLiteral("bad value for %1: %2").arg(a, v));
    }
    // Done after the loop because the default is built from the model code, and --model may stand
    // anywhere on the command line.
    if (!options.descriptionGiven)
        options.identity.description = DefaultDescription(options.identity.modelCode);
    return true;
}

// Optional levels and the seed are passed on only if they were given; otherwise the simulator
// keeps its own defaults. Faults are added to those it already has, so applying the same options
// twice adds them twice.
void ApplySimOptions(const SimOptions& options, SimulatedAnalyzer& sim)
{
    sim.SetIdentity(options.identity);
    sim.State().bandPath = options.bandPath;
    // ParseSimOptions limits the status to 0..255, so the narrowing loses nothing.
    sim.State().status = static_cast<std::uint8_t>(options.status);
    sim.SetBaud(options.baud);
    sim.SetResponseDelayMs(options.delayMs);
    for (const auto& [order, dbm] : options.imLevels)
        sim.Rf().SetImLevel(order, dbm);
    if (options.noiseFloor)
        sim.Rf().SetNoiseFloor(*options.noiseFloor);
    if (options.noiseSigma)
        sim.Rf().SetNoiseSigma(*options.noiseSigma);
    if (options.seed) {
        // One seed feeds both the level noise and the fault set, so a single option makes the two
        // repeatable together.
        sim.Rf().SetSeed(*options.seed);
        sim.SetFaultSeed(*options.seed);
    }
    for (const Fault& f : options.faults)
        sim.AddFault(f);
}

// The defaults quoted here are plain text and do not follow the code: a new default for the baud
// rate, for instance, has to be changed in SimOptions and here.
QString SimUsage()
{
    return QStringLiteral(
        "usage: zolsim [options]\n"
        "  --print-path            print the serial device path on stdout when ready\n"
        "  --path-file FILE        write the device path into FILE when ready\n"
        "  --link PATH             keep a symbolic link PATH to the device (stable name)\n"
        "  --log FILE              frame log with time stamps (\"-\": standard error)\n"
        "  --firmware X.Y          firmware version (default 6.2)\n"
        "  --extended-version      report the version after \"ev\"\n"
        "  --model CODE            model code (default QX-1300)\n"
        "  --description TEXT      model description, 11 characters\n"
        "  --serial TEXT           serial-number characters (page 125, 200..210)\n"
        "  --serial-number N       serial number in tables x and y (0..65535)\n"
        "  --hw-variant 0|1        bit 0 of table t\n"
        "  --identity TEXT         the whole identity reply instead of the built one\n"
        "  --band-path N           band path 0..11 (default 0)\n"
        "  --status BYTE           settings status byte (default 0x64)\n"
        "  --baud N                pace replies like a line of N baud; 0 answers at once (default 9600)\n"
        "  --delay-ms N            processing time before every reply\n"
        "  --im-level ORDER=DBM    IM product level at two 43 dBm tones\n"
        "  --noise-floor DBM       receiver noise floor (default -150)\n"
        "  --noise DB              standard deviation of the level noise (default 0.2)\n"
        "  --seed N                seed of the level noise and of garbage\n"
        "  --fault SPEC            KIND[=AMOUNT][@COMMAND][*TIMES], repeatable; KIND is silence,\n"
        "                          late=MS, split=BYTES, long=N, short=N, garbage[=N], vanish,\n"
        "                          reply=TEXT, syntax-error, out-of-range, pll-not-locked\n");
}
