/*
 * Interprets lines of SCPI text against a remembered instrument state and an RF model.
 * AnswerScpiLine cuts a line into messages, and AnswerMessage offers each one first to the common
 * commands and then to those of the state's kind. Those handlers return nullopt for a header they
 * don't know and an empty text for a command that was taken but has no reply, so that only the
 * first case becomes an undefined header. Errors never go into the reply: they wait in the state's
 * queue until SYSTem:ERRor? takes them out. Nothing here locks, so the caller must keep state and
 * model to one thread at a time.
 */
#include "sim/ScpiCommands.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "common/NumberFormat.h"

namespace {

// With these two tones the third-order products lie at 910 and 985 MHz.
constexpr double kDefaultTone1Mhz = 935.0;
constexpr double kDefaultTone2Mhz = 960.0;
constexpr double kMaxAttenuationDb = 70.0;
constexpr double kAttenuationStepDb = 5.0;
constexpr double kMaxFrequencyHz = 50.0e9;
// When the queue is full AddError drops the new error, so the oldest ones, nearest the cause, are
// kept.
constexpr size_t kMaxErrors = 20;

// The error texts are stored just as SYSTem:ERRor? sends them, number, comma and quoted text, so
// the queue needs no formatting.
constexpr char kErrUndefinedHeader[] = "-113,\"Undefined header\"";
constexpr char kErrMissingParameter[] = "-109,\"Missing parameter\"";
constexpr char kErrDataType[] = "-104,\"Data type error\"";
constexpr char kErrInvalidSuffix[] = "-131,\"Invalid suffix\"";
constexpr char kErrOutOfRange[] = "-222,\"Data out of range\"";
constexpr char kErrQueryOnly[] = "-108,\"Parameter not allowed\"";
constexpr char kErrConflict[] = "-221,\"Settings conflict\"";
constexpr char kNoError[] = "0,\"No error\"";

// One program message: header, whether it asks, its parameter text.
struct Message {
    // Held without its question mark, so a command and its query match the same pattern.
    QByteArray header;
    bool query = false;
    QByteArray parameter;
};

// A header node of a pattern such as "[SENSe:]FREQuency:CENTer": the long form, the short
// form (its capitals), whether it may be left out, whether it takes a numeric suffix ("#").
struct Node {
    QByteArray longForm;
    QByteArray shortForm;
    bool optional = false;
    bool suffix = false;
};

// Cuts a pattern at its colons, which leaves brackets on the pieces: "[SENSe:]FREQuency" becomes
// "[SENSe" and "]FREQuency". The optional flag therefore lives outside the loop and is carried
// from piece to piece. The result is an optional SENS or SENSE followed by a required FREQ or
// FREQUENCY.
QList<Node> PatternNodes(const char* pattern)
{
    QList<Node> nodes;
    bool optional = false;
    for (QByteArray part : QByteArray(pattern).split(':')) {
        Node node;
        if (part.startsWith(']')) {  // "[SENSe:]FREQuency": the bracket closes after the colon
            optional = false;
            part = part.mid(1);
        }
        if (part.startsWith('[')) {
            optional = true;
            part = part.mid(1);
        }
        // Taken before the closing bracket is looked at, so that a piece with both brackets, such
        // as "[STATe]", is still optional itself while the next piece is not.
        node.optional = optional;
        if (part.endsWith(']')) {
            part.chop(1);
            optional = false;
        }
        // Must come after the brackets are gone, because "#" is only recognised as the last
        // character.
        if (part.endsWith('#')) {
            node.suffix = true;
            part.chop(1);
        }
        // The capitals are collected before the piece is turned to upper case, which would wipe
        // out the difference between the two forms.
        for (char c : part)
            if (c >= 'A' && c <= 'Z')
                node.shortForm += c;
        node.longForm = part.toUpper();
        if (node.shortForm.isEmpty())
            node.shortForm = node.longForm;
        nodes.append(node);
    }
    return nodes;
}

// Compares one header node without regard to case. Only the full long or short form counts: "freq"
// and "FREQUENCY" match FREQuency, "FREQU" does not.
bool NodeMatches(const Node& node, QByteArray token)
{
    token = token.toUpper();
    if (node.suffix) {
        // Walks back over trailing digits, so "MARK1" is compared as "MARK"; a missing suffix
        // means 1, and "MARK2" is refused.
        qsizetype digits = token.size();
        while (digits > 0 && token[digits - 1] >= '0' && token[digits - 1] <= '9')
            --digits;
        const QByteArray suffix = token.mid(digits);
        if (!suffix.isEmpty() && suffix != "1")  // one marker, one window, one trace
            return false;
        token.truncate(digits);
    }
    return token == node.longForm || token == node.shortForm;
}

// Matches pattern nodes from n on against header tokens from t on, by recursion. Both lists must
// run out together, so a header that is too short or too long fails.
bool NodesMatch(const QList<Node>& nodes, qsizetype n, const QList<QByteArray>& tokens, qsizetype t)
{
    if (n == nodes.size())
        return t == tokens.size();
    // An optional node is first tried as left out, then as present. "FREQ:CENT" skips SENSe at
    // once; for "SENS:FREQ:CENT" the skip fails at FREQuency and the second attempt uses up
    // "SENS".
    if (nodes[n].optional && NodesMatch(nodes, n + 1, tokens, t))
        return true;
    return t < tokens.size() && NodeMatches(nodes[n], tokens[t]) &&
           NodesMatch(nodes, n + 1, tokens, t + 1);
}

bool HeaderIs(const Message& message, const char* pattern)
{
    QByteArray header = message.header;
    // The leading colon that names the root would otherwise give an empty first token and no
    // match.
    if (header.startsWith(':'))
        header = header.mid(1);
    return NodesMatch(PatternNodes(pattern), 0, header.split(':'), 0);
}

// Splits at the first space, so "FREQ:CENT 935 MHZ" keeps "935 MHZ" whole as its parameter. The
// question mark is looked for at the end of the header, not of the text, which lets a query with a
// parameter be seen as a query and be refused later by AnswerMessage.
Message ParseMessage(const QByteArray& text)
{
    Message message;
    const QByteArray trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(' ');
    message.header = space < 0 ? trimmed : trimmed.left(space);
    message.parameter = space < 0 ? QByteArray() : trimmed.mid(space + 1).trimmed();
    if (message.header.endsWith('?')) {
        message.query = true;
        message.header.chop(1);
    }
    return message;
}

void AddError(ScpiState& state, const char* error)
{
    if (state.errors.size() < kMaxErrors)
        state.errors.emplace_back(error);
}

// Units are written in upper case, as NumberParameter compares them; the factor leads to the unit
// the state stores. The empty unit lets a bare number through.
struct UnitRow {
    const char* unit;
    double factor;
};
constexpr UnitRow kFrequencyUnits[] = {{"", 1.0}, {"HZ", 1.0}, {"KHZ", 1e3}, {"MHZ", 1e6}, {"GHZ", 1e9}};
constexpr UnitRow kLevelUnits[] = {{"", 1.0}, {"DBM", 1.0}};
constexpr UnitRow kDbUnits[] = {{"", 1.0}, {"DB", 1.0}};

// A number with an optional unit of the given list; an error is queued when it is not one.
template <size_t N>
std::optional<double> NumberParameter(ScpiState& state, const QByteArray& text,
                                      const UnitRow (&units)[N])
{
    // The first group is the number and the second the letters after it: "935 MHZ" gives 935 and
    // MHZ, so 935e6. An exponent counts only with digits behind it, so "1E" is the number 1 with
    // the unknown unit E and ends as an invalid suffix.
    static const QRegularExpression number(QStringLiteral(
        "^([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*([A-Za-z]*)$"));
    // An absent parameter is told apart from a malformed one, since the two have different error
    // numbers.
    if (text.isEmpty()) {
        AddError(state, kErrMissingParameter);
        return std::nullopt;
    }
    const auto match = number.match(QString::fromLatin1(text));
    if (!match.hasMatch()) {
        AddError(state, kErrDataType);
        return std::nullopt;
    }
    const QByteArray unit = match.captured(2).toLatin1().toUpper();
    for (const UnitRow& row : units)
        if (unit == row.unit)
            return match.captured(1).toDouble() * row.factor;
    AddError(state, kErrInvalidSuffix);
    return std::nullopt;
}

// Takes exactly ON, OFF, 1 or 0 in either case; any other text queues an error and leaves the
// setting to the caller unchanged.
std::optional<bool> SwitchParameter(ScpiState& state, const QByteArray& text)
{
    const QByteArray value = text.toUpper();
    if (value == "ON" || value == "1")
        return true;
    if (value == "OFF" || value == "0")
        return false;
    AddError(state, text.isEmpty() ? kErrMissingParameter : kErrDataType);
    return std::nullopt;
}

// Qt's number texts do not follow the locale.
QByteArray NumberText(double value) { return QByteArray::number(value, 'g', 10); }

// A setting that is set by a command and read back by its query.
struct Setting {
    const char* pattern;
    std::function<QByteArray(const ScpiState&)> query;   // null: set only
    std::function<void(ScpiState&, const QByteArray&)> set;  // null: query only
};

// The field is passed as a member pointer, so centre and span share one check. A span may be 0, a
// centre may not. On an error the old value stays.
void SetFrequency(ScpiState& state, const QByteArray& text, double ScpiState::*field, bool span)
{
    const auto hz = NumberParameter(state, text, kFrequencyUnits);
    if (!hz)
        return;
    if (*hz < 0.0 || *hz > kMaxFrequencyHz || (!span && *hz == 0.0)) {
        AddError(state, kErrOutOfRange);
        return;
    }
    state.*field = *hz;
}

// Stores the number as parsed, with no range check; text that is not a number of the given unit
// list leaves the field as it was.
template <size_t N>
void SetNumber(ScpiState& state, const QByteArray& text, double ScpiState::*field,
               const UnitRow (&units)[N])
{
    if (const auto value = NumberParameter(state, text, units))
        state.*field = *value;
}

void SetAttenuation(ScpiState& state, const QByteArray& text)
{
    const auto db = NumberParameter(state, text, kDbUnits);
    if (!db)
        return;
    // Values between the steps are refused, not rounded: 15 leaves no remainder and is taken, 12
    // leaves 2 and is out of range.
    if (*db < 0.0 || *db > kMaxAttenuationDb || std::fmod(*db, kAttenuationStepDb) != 0.0) {
        AddError(state, kErrOutOfRange);
        return;
    }
    state.attenuationDb = *db;
}

void SetBandwidth(ScpiState& state, const QByteArray& text, double ScpiState::*field)
{
    const auto hz = NumberParameter(state, text, kFrequencyUnits);
    if (!hz)
        return;
    // Zero is refused because MarkerLevel falls back on the resolution bandwidth when the span is
    // zero and then needs a window with some width.
    if (*hz <= 0.0) {
        AddError(state, kErrOutOfRange);
        return;
    }
    state.*field = *hz;
}

void SetSwitch(ScpiState& state, const QByteArray& text, bool ScpiState::*field)
{
    if (const auto on = SwitchParameter(state, text))
        state.*field = *on;
}

void SetSpacing(ScpiState& state, const QByteArray& text)
{
    const QByteArray value = text.toUpper();
    if (value == "LOG" || value == "LOGARITHMIC")
        state.logScale = true;
    else if (value == "LIN" || value == "LINEAR")
        state.logScale = false;
    else
        AddError(state, text.isEmpty() ? kErrMissingParameter : kErrDataType);
}

void SetMarkerTrace(ScpiState& state, const QByteArray& text)
{
    const auto trace = NumberParameter(state, text, kLevelUnits);
    if (!trace)
        return;
    if (*trace != 1.0) {  // the simulated analyzer shows one trace
        AddError(state, kErrOutOfRange);
        return;
    }
    state.markerTrace = 1;
}

QByteArray SwitchText(bool on) { return on ? "1" : "0"; }

// The table that drives the analyzer's settings, built once on first use. Each row has both a
// query and a setter, which AnswerAnalyzer calls directly. A new setting needs a field in
// ScpiState and a row here. Centre and span are written with "%.0f" because NumberText, with its
// ten digits, would turn 50 GHz into 5e+10.
const QList<Setting>& AnalyzerSettings()
{
    static const QList<Setting> settings = {
        {"[SENSe:]FREQuency:CENTer", [](const ScpiState& s) { return CFormatBytes("%.0f", s.centerHz); },
         [](ScpiState& s, const QByteArray& p) { SetFrequency(s, p, &ScpiState::centerHz, false); }},
        {"[SENSe:]FREQuency:SPAN", [](const ScpiState& s) { return CFormatBytes("%.0f", s.spanHz); },
         [](ScpiState& s, const QByteArray& p) { SetFrequency(s, p, &ScpiState::spanHz, true); }},
        {"DISPlay:[WINDow#:]TRACe#:Y:[SCALe:]RLEVel", [](const ScpiState& s) { return NumberText(s.refLevelDbm); },
         [](ScpiState& s, const QByteArray& p) { SetNumber(s, p, &ScpiState::refLevelDbm, kLevelUnits); }},
        {"DISPlay:[WINDow#:]TRACe#:Y:SCALe", [](const ScpiState& s) { return NumberText(s.scaleDb); },
         [](ScpiState& s, const QByteArray& p) { SetNumber(s, p, &ScpiState::scaleDb, kDbUnits); }},
        {"DISPlay:[WINDow#:]TRACe#:Y:SPACing", [](const ScpiState& s) { return QByteArray(s.logScale ? "LOG" : "LIN"); },
         SetSpacing},
        {"INPut:ATTenuation", [](const ScpiState& s) { return NumberText(s.attenuationDb); }, SetAttenuation},
        {"INPut:GAIN:STATe", [](const ScpiState& s) { return SwitchText(s.preamp); },
         [](ScpiState& s, const QByteArray& p) { SetSwitch(s, p, &ScpiState::preamp); }},
        {"[SENSe:]BANDwidth:RESolution", [](const ScpiState& s) { return NumberText(s.rbwHz); },
         [](ScpiState& s, const QByteArray& p) { SetBandwidth(s, p, &ScpiState::rbwHz); }},
        {"[SENSe:]BANDwidth:VIDeo", [](const ScpiState& s) { return NumberText(s.vbwHz); },
         [](ScpiState& s, const QByteArray& p) { SetBandwidth(s, p, &ScpiState::vbwHz); }},
        {"CALCulate#:MARKer#:[STATe]", [](const ScpiState& s) { return SwitchText(s.markerOn); },
         [](ScpiState& s, const QByteArray& p) { SetSwitch(s, p, &ScpiState::markerOn); }},
        {"CALCulate#:MARKer#:TRACe", [](const ScpiState& s) { return NumberText(s.markerTrace); }, SetMarkerTrace},
        {"CALCulate#:MARKer#:MAXimum:AUTO", [](const ScpiState& s) { return SwitchText(s.markerPeak); },
         [](ScpiState& s, const QByteArray& p) { SetSwitch(s, p, &ScpiState::markerPeak); }},
        {"INITiate:CONTinuous", [](const ScpiState& s) { return SwitchText(s.continuous); },
         [](ScpiState& s, const QByteArray& p) { SetSwitch(s, p, &ScpiState::continuous); }},
    };
    return settings;
}

// The marker follows the peak within the span (a zero span sees the resolution bandwidth).
QByteArray MarkerLevel(ScpiState& state, ScpiRf& rf)
{
    // With the marker off the error is queued and the empty text returned still counts as handled,
    // so no undefined header is added to it.
    if (!state.markerOn) {
        AddError(state, kErrConflict);
        return {};
    }
    // The window is handed over as if it were the receiver's bandwidth. With centre 910 MHz and
    // span 1 MHz, a product from 909.5 to 910.5 MHz is seen; outside that the marker reads the
    // floor.
    const double windowHz = std::max(state.spanHz, state.rbwHz);
    return ScpiLevelText(rf.model.LevelAtDbm(rf.tones, state.centerHz / 1e6, windowHz / 1e6));
}

QByteArray MeterLevel(ScpiRf& rf)
{
    // A level from meterSource goes out as it is, without the model's floor or noise.
    return ScpiLevelText(rf.meterSource ? rf.meterSource() : rf.model.MeasuredLevelDbm(rf.tones));
}

// Common commands every kind answers; nullopt when the message is not one of them.
std::optional<QByteArray> AnswerCommon(ScpiState& state, const Message& m)
{
    // The query flag is part of each test, so the wrong form, such as "*RST?", falls through and
    // ends as an undefined header.
    if (HeaderIs(m, "*IDN") && m.query)
        return state.IdentityReply();
    if (HeaderIs(m, "*RST") && !m.query) {
        state.Reset();
        return QByteArray();
    }
    if (HeaderIs(m, "*CLS") && !m.query) {
        state.errors.clear();
        return QByteArray();
    }
    // Each message is finished before the next one starts, so there is nothing to wait for, and
    // "*OPC?" can answer 1 at once.
    if ((HeaderIs(m, "*WAI") || HeaderIs(m, "*OPC")) && !m.query)
        return QByteArray();
    if (HeaderIs(m, "*OPC") && m.query)
        return QByteArray("1");
    // Each query removes the oldest error, so a client can repeat it until it reads number 0.
    if (HeaderIs(m, "SYSTem:ERRor:[NEXT]") && m.query) {
        if (state.errors.empty())
            return QByteArray(kNoError);
        // Copied, not referenced, because pop_front destroys the element.
        const QByteArray error = state.errors.front();
        state.errors.pop_front();
        return error;
    }
    return std::nullopt;
}

std::optional<QByteArray> AnswerAnalyzer(ScpiState& state, ScpiRf& rf, const Message& m)
{
    if (HeaderIs(m, "CALCulate#:MARKer#:Y") && m.query)
        return MarkerLevel(state, rf);
    if (HeaderIs(m, "INITiate:[IMMediate]") && !m.query) {
        // A sweep is only counted; the marker's level is worked out when it is asked for.
        ++state.sweeps;
        return QByteArray();
    }
    for (const Setting& setting : AnalyzerSettings()) {
        if (!HeaderIs(m, setting.pattern))
            continue;
        // A setter reports its own errors in the queue, so the message counts as handled even when
        // its parameter was refused.
        if (m.query)
            return setting.query(state);
        setting.set(state, m.parameter);
        return QByteArray();
    }
    return std::nullopt;
}

std::optional<QByteArray> AnswerMeter(ScpiState& state, ScpiRf& rf, const Message& m)
{
    // The two meter kinds differ here just in the header that asks for a reading; both then read
    // through MeterLevel.
    const char* pattern =
        state.kind == ScpiKind::NrvMeter ? "[SENSe#:]DATA:AMPLitude" : "MEASure#:[POWer]";
    if (!HeaderIs(m, pattern))
        return std::nullopt;
    if (!m.query) {
        AddError(state, kErrUndefinedHeader);
        return QByteArray();
    }
    return MeterLevel(rf);
}

QByteArray AnswerMessage(ScpiState& state, ScpiRf& rf, const Message& m)
{
    // Blank messages, as after a trailing ";", pass without an error.
    if (m.header.isEmpty())
        return {};
    std::optional<QByteArray> reply = AnswerCommon(state, m);
    if (!reply)
        reply = state.kind == ScpiKind::SpectrumAnalyzer ? AnswerAnalyzer(state, rf, m)
                                                          : AnswerMeter(state, rf, m);
    if (!reply) {
        AddError(state, kErrUndefinedHeader);
        return {};
    }
    // Checked after the header is known, so an unknown header with a parameter queues only the
    // undefined header. The error takes the place of the reply.
    if (m.query && !m.parameter.isEmpty()) {
        AddError(state, kErrQueryOnly);
        return {};
    }
    return *reply;
}

}  // namespace

QByteArray ScpiState::IdentityReply() const
{
    if (!identity.isEmpty())
        return identity;
    switch (kind) {
    case ScpiKind::NrvMeter:
        return "SIMULATED,NRV,100002,1.0";
    case ScpiKind::NrpMeter:
        return "SIMULATED,NRP,100003,1.0";
    case ScpiKind::SpectrumAnalyzer:
        break;
    }
    return "SIMULATED,SPECTRUM ANALYZER,100001,1.0";
}

void ScpiState::Reset()
{
    // Starting from a fresh state means that a field added later is reset without a change here.
    // The error queue and the sweep count start again too; whatever must survive has to be copied
    // across by hand.
    ScpiState fresh;
    fresh.kind = kind;
    fresh.identity = identity;
    *this = fresh;
}

// A tone is off by default and would leave nothing but the floor to measure, so both are switched
// on at the reference power.
ScpiRf::ScpiRf()
{
    tones.tone1 = {kDefaultTone1Mhz, RfModel::kReferencePowerDbm, true};
    tones.tone2 = {kDefaultTone2Mhz, RfModel::kReferencePowerDbm, true};
}

QByteArray ScpiLevelText(double dbm) { return CFormatBytes("%.2f", dbm); }

// Runs the messages from left to right on the same state, so in "CALC:MARK ON;CALC:MARK:Y?;*OPC?"
// the marker is on before it is read, and the reply is the level, ";1" and a line end. A message
// that fails does not stop those after it.
QByteArray AnswerScpiLine(ScpiState& state, ScpiRf& rf, const QByteArray& line)
{
    QList<QByteArray> replies;
    for (const QByteArray& part : line.split(';')) {
        const Message message = ParseMessage(part);
        const QByteArray reply = AnswerMessage(state, rf, message);
        // A query that failed adds nothing, not even an empty field, so there can be fewer replies
        // than queries.
        if (message.query && !reply.isEmpty())
            replies.append(reply);
    }
    return replies.isEmpty() ? QByteArray() : replies.join(';') + '\n';
}
