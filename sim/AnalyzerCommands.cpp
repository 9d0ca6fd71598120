/*
 * Answers one analyzer command at a time against a state and an RF model that the caller owns.
 * AnswerCommand finds the frame's entry in kHandlers and hands the chosen function a Context,
 * which bundles the state, the model, the frame and the text after the prefix. Setters check the
 * argument, store it in AnalyzerState and echo the command; queries build their reply from that
 * state or from the level RfModel computes out of it. The state outlives the call, so what one
 * command stores decides what later queries report.
 */
#include "sim/AnalyzerCommands.h"

#include <QList>

#include <cctype>
#include <cmath>
#include <optional>

#include "common/NumberFormat.h"
#include "link/Protocol.h"

namespace {

using Protocol::kCommandEnd;

// Reflection sets this bit in the status byte and Transmission clears it, leaving the other seven
// alone: 0x05 becomes 0x25 and then 0x05 again. StatusQuery thus reports the direction along with
// whatever Status stored.
constexpr std::uint8_t kReflectionBit = 0x20;
constexpr double kLevelLimitDb = 999.9;  // what eight characters with one decimal hold
constexpr double kAdcPerDb = 500.0;      // detector: 500 counts per dB above -160 dBm
constexpr double kAdcZeroDbm = -160.0;
constexpr int kAdcMax = 99999;
constexpr int kTenthsDigits = 5;
constexpr int kMemoryHeader = 8;         // "$RBSxE" + page byte + address byte

// Holds references only, among them one to AnswerCommand's local argument, so a handler must not
// keep it beyond its own call.
struct Context {
    AnalyzerState& state;
    RfModel& rf;
    const QByteArray& frame;
    const QByteArray& argument;  // the frame after the handler's prefix
};

// The acknowledgement is the command itself without its first character, closed by kCommandEnd.
// The frame must therefore arrive without its end mark, which the exact names and the length
// checks of the memory commands also rely on.
QByteArray Echo(const QByteArray& frame) { return frame.mid(1) + kCommandEnd; }
QByteArray Syntax() { return ErrorReply(Protocol::kSyntaxError); }
QByteArray Range() { return ErrorReply(Protocol::kOutOfRange); }

bool AllDigits(const QByteArray& text)
{
    // The loop below would let an empty text pass, and toInt would then turn a missing argument
    // into 0.
    if (text.isEmpty())
        return false;
    for (char c : text) {
        // isdigit is undefined for negative values, and a byte of 0x80 or more is negative where
        // char is signed.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Five digits of a value in tenths.
std::optional<double> Tenths(const QByteArray& argument)
{
    // The length is fixed, so leading zeros are required: "09350" gives 935.0, while "9350" and
    // "935.0" give no value.
    if (argument.size() != kTenthsDigits || !AllDigits(argument))
        return std::nullopt;
    return argument.toInt() / 10.0;
}

// Clamping comes before formatting, so the field keeps its width and never carries a sign: 42
// becomes "00042", -3 becomes "00000" and 120000 becomes "99999".
QByteArray FiveDigits(int value) { return CFormatBytes("%.5d", qBound(0, value, kAdcMax)); }

// ---- settings ----

QByteArray SetFrequency(Context& c, double* target)
{
    const auto mhz = Tenths(c.argument);
    if (!mhz)
        return Syntax();
    // Both limits are themselves allowed. The target is written only after this check, so a
    // refused command leaves the previous frequency in force.
    if (*mhz < c.state.minFreqMhz || *mhz > c.state.maxFreqMhz)
        return Range();
    *target = *mhz;
    return Echo(c.frame);
}

QByteArray FreqA(Context& c) { return SetFrequency(c, &c.state.rf.tone1.freqMhz); }
QByteArray FreqB(Context& c) { return SetFrequency(c, &c.state.rf.tone2.freqMhz); }
QByteArray SweepStartA(Context& c) { return SetFrequency(c, &c.state.sweepStartA); }
QByteArray SweepStartB(Context& c) { return SetFrequency(c, &c.state.sweepStartB); }
QByteArray SweepStopA(Context& c) { return SetFrequency(c, &c.state.sweepStopA); }
QByteArray SweepStopB(Context& c) { return SetFrequency(c, &c.state.sweepStopB); }

QByteArray SweepStep(Context& c)
{
    const auto mhz = Tenths(c.argument);
    if (!mhz)
        return Syntax();
    // Unlike the start and stop frequencies, the step is not held against the band limits; five
    // digits are enough.
    c.state.sweepStep = *mhz;
    return Echo(c.frame);
}

QByteArray SetPower(Context& c, Tone& tone)
{
    const auto dbm = Tenths(c.argument);
    if (!dbm)
        return Syntax();
    if (*dbm < c.state.minPowerDbm || *dbm > c.state.maxPowerDbm)
        return Range();
    tone.powerDbm = *dbm;
    return Echo(c.frame);
}

// A power command puts the tone back on its calibration.
QByteArray PowerA(Context& c)
{
    c.state.rawLevelA = false;
    return SetPower(c, c.state.rf.tone1);
}
QByteArray PowerB(Context& c)
{
    c.state.rawLevelB = false;
    return SetPower(c, c.state.rf.tone2);
}

// prefix + "0" or "1".
QByteArray Switch(Context& c, bool* target)
{
    if (c.argument != "0" && c.argument != "1")
        return Syntax();
    // SweepPhase passes no target: its commands have their argument checked and are echoed, but
    // nothing is stored.
    if (target)
        *target = c.argument == "1";
    return Echo(c.frame);
}

QByteArray ToneA(Context& c) { return Switch(c, &c.state.rf.tone1.on); }
QByteArray ToneB(Context& c) { return Switch(c, &c.state.rf.tone2.on); }
// The two-tone measurement drives both tones for as long as it runs.
QByteArray TwoTone(Context& c)
{
    const QByteArray reply = Switch(c, &c.state.twoToneRunning);
    // The echo is how Switch shows that it accepted the argument. After a syntax error the tones
    // must stay as they are, as twoToneRunning was not updated either.
    if (reply == Echo(c.frame))
        c.state.rf.tone1.on = c.state.rf.tone2.on = c.state.twoToneRunning;
    return reply;
}
QByteArray SweepPhase(Context& c) { return Switch(c, nullptr); }

QByteArray BandPath(Context& c)
{
    if (!AllDigits(c.argument))
        return Syntax();
    const int path = c.argument.toInt();
    if (path > 11)
        return Range();
    c.state.bandPath = path;
    return Echo(c.frame);
}

QByteArray UseId(Context& c)
{
    if (!AllDigits(c.argument))
        return Syntax();
    const int order = c.argument.toInt();
    // The model marks an order it has no level for with kNoLevelDbm, so the orders accepted here
    // are those the model knows.
    if (c.rf.ImLevel(order) == RfModel::kNoLevelDbm)
        return Range();
    c.state.rf.imOrder = order;
    // Choosing an order also returns to the internal receiver; this undoes what ExternalReceiver
    // sets.
    c.state.externalReceiver = false;
    return Echo(c.frame);
}

QByteArray Status(Context& c)
{
    if (c.argument.size() != 1)
        return Syntax();
    // The argument is one raw byte, not digits, and it replaces the whole status, the reflection
    // bit included.
    c.state.status = static_cast<std::uint8_t>(c.argument[0]);
    return Echo(c.frame);
}

QByteArray LevelControl(Context& c)
{
    if (c.argument.size() < kTenthsDigits || !AllDigits(c.argument))
        return Syntax();
    // The digits count thousandths: "12345" gives 12.345. Both tones then go by the raw level
    // until PowerA or PowerB clears the flag of its own tone.
    c.state.levelControl = c.argument.toDouble() / 1000.0;
    c.state.rawLevelA = c.state.rawLevelB = true;
    return Echo(c.frame);
}

QByteArray TwoToneTime(Context& c)
{
    if (c.argument.size() < 2 || !AllDigits(c.argument))
        return Syntax();
    c.state.twoToneSeconds = c.argument.toInt();
    return Echo(c.frame);
}

// ---- exact commands ----

// The program sends "#SR" between the commands of a run (right after "#M2T1", after the tones
// of a sweep are switched on), so it must leave the tones and the two-tone run as they are.
QByteArray Reset(Context& c) { return Echo(c.frame); }

QByteArray Reflection(Context& c)
{
    c.state.transmission = false;
    c.state.status |= kReflectionBit;
    return Echo(c.frame);
}

QByteArray Transmission(Context& c)
{
    c.state.transmission = true;
    c.state.status &= static_cast<std::uint8_t>(~kReflectionBit);
    return Echo(c.frame);
}

QByteArray ExternalReceiver(Context& c)
{
    c.state.externalReceiver = true;
    return Echo(c.frame);
}

// For commands that have no effect on the simulated state but still need their acknowledgement.
QByteArray Plain(Context& c) { return Echo(c.frame); }

QByteArray Identity(Context& c) { return c.state.IdentityReply() + kCommandEnd; }

QByteArray Level(Context& c)
{
    // The limit keeps the number within the eight characters of the format, so the unit stays at a
    // fixed place in the reply: -112.3 is sent as two blanks and "-112.3".
    const double level = qBound(-kLevelLimitDb, c.rf.MeasuredLevelDbm(c.state.rf), kLevelLimitDb);
    return "IMP" + CFormatBytes("%8.1f", level) + Protocol::kLevelUnit + kCommandEnd;
}

QByteArray BandPathQuery(Context& c) { return "SAB" + QByteArray::number(c.state.bandPath) + kCommandEnd; }

QByteArray StatusQuery(Context& c) { return "SST" + QByteArray(1, static_cast<char>(c.state.status)) + kCommandEnd; }

QByteArray Adc(Context& c)
{
    // A level of -100 dBm lies 60 dB above the zero point and gives 30000 counts. Levels below
    // -160 dBm come out negative, and FiveDigits turns them into 0.
    const double counts = kAdcPerDb * (c.rf.MeasuredLevelDbm(c.state.rf) - kAdcZeroDbm);
    return "ADC" + FiveDigits(static_cast<int>(std::lround(counts))) + kCommandEnd;
}

QByteArray PowerQuery(Context& c, const Tone& tone)
{
    // The reply's name is the four characters after the frame's first one, so one function serves
    // both tones.
    return c.frame.mid(1, 4) + FiveDigits(TenthsRoundedHalfUp(tone.powerDbm)) + kCommandEnd;
}

QByteArray PowerAQuery(Context& c) { return PowerQuery(c, c.state.rf.tone1); }
QByteArray PowerBQuery(Context& c) { return PowerQuery(c, c.state.rf.tone2); }

// ---- memory ----

// "#RBSRE,page,bank,address": the byte in decimal after the echo under the write's name.
QByteArray PageByteRead(Context& c)
{
    const QList<QByteArray> fields = c.argument.split(',');
    // The bank has to be a number, but it does not take part in the lookup; it only returns in the
    // echo.
    if (fields.size() != 3 || !AllDigits(fields[0]) || !AllDigits(fields[1]) || !AllDigits(fields[2]))
        return Syntax();
    const int page = fields[0].toInt();
    const int address = fields[2].toInt();
    if (page >= AnalyzerState::kPageCount || address >= AnalyzerState::kPageSize)
        return Range();
    const int value = c.state.memory[static_cast<size_t>(page)][static_cast<size_t>(address)];
    // mid(6) starts at the comma after "#RBSRE", so a read of "2,0,16" is answered with the
    // write's name, ",2,0,16", a comma and the value.
    return Protocol::kWriteName + c.frame.mid(6) + ',' + QByteArray::number(value) + kCommandEnd;
}

QByteArray MemoryRead(Context& c)
{
    // A ninth byte holding the character '0' asks for a run of bytes instead of one; any other
    // ninth byte is a syntax error.
    const bool table = c.frame.size() == kMemoryHeader + 1 && c.frame[kMemoryHeader] == '0';
    if (c.frame.size() != kMemoryHeader && !table)
        return Syntax();
    // Page and address are raw bytes; without the cast, values from 128 up could become negative
    // indexes.
    const auto page = static_cast<unsigned char>(c.frame[6]);
    const auto address = static_cast<unsigned char>(c.frame[7]);
    QByteArray reply = Protocol::kReadName + c.frame.mid(6, 2);
    const int count = table ? kTableReadBytes : 1;
    // A table read that starts near the end of a page stops there, so its reply is shorter than
    // kTableReadBytes.
    for (int i = 0; i < count && address + i < AnalyzerState::kPageSize; ++i)
        reply += static_cast<char>(c.state.memory[page][static_cast<size_t>(address + i)]);
    return reply;
}

QByteArray MemoryWrite(Context& c)
{
    if (c.frame.size() != kMemoryHeader && c.frame.size() != kMemoryHeader + 1)
        return Syntax();
    // Only a frame with a ninth byte carries a value to store; one of eight bytes is acknowledged
    // and changes nothing.
    if (c.frame.size() == kMemoryHeader + 1) {
        const auto page = static_cast<unsigned char>(c.frame[6]);
        const auto address = static_cast<unsigned char>(c.frame[7]);
        c.state.memory[page][address] = static_cast<std::uint8_t>(c.frame[kMemoryHeader]);
    }
    return Protocol::kWriteName + c.frame.mid(6) + kCommandEnd;
}

struct Handler {
    const char* name;
    bool exact;  // the whole frame, else a prefix followed by an argument
    QByteArray (*answer)(Context&);
};

// Exact commands first, then prefixes; a longer prefix comes before a shorter one it starts with.
constexpr Handler kHandlers[] = {
    {Protocol::kReset, true, Reset},
    {Protocol::kIdentity, true, Identity},
    {Protocol::kLevelQuery, true, Level},
    {Protocol::kBandPathQuery, true, BandPathQuery},
    {Protocol::kStatusQuery, true, StatusQuery},
    {Protocol::kAdcQuery, true, Adc},
    {Protocol::kPowerAQuery, true, PowerAQuery},
    {Protocol::kPowerBQuery, true, PowerBQuery},
    {Protocol::kReflection, true, Reflection},
    {Protocol::kTransmission, true, Transmission},
    {Protocol::kExternalReceiver, true, ExternalReceiver},
    {Protocol::kRecut, true, Plain},
    {"#RBSPA0", true, Plain},
    {"#BDT0", true, Plain},
    {"#BDT1", true, Plain},
    {"#RBSPD0", true, Plain},
    {"#RBSPD1", true, Plain},
    {"#RBSPD2", true, Plain},
    {"#RBSPD3", true, Plain},
    {"#RBSPD4", true, Plain},
    {"#RBSPD5", true, Plain},
    {Protocol::kPageByteRead, false, PageByteRead},
    {Protocol::kMemoryRead, false, MemoryRead},
    {Protocol::kMemoryWrite, false, MemoryWrite},
    {Protocol::kLevelControl, false, LevelControl},
    {Protocol::kTwoToneTime, false, TwoToneTime},
    {Protocol::kPowerA, false, PowerA},
    {Protocol::kPowerB, false, PowerB},
    {Protocol::kFreqA, false, FreqA},
    {Protocol::kFreqB, false, FreqB},
    {Protocol::kSweepStartA, false, SweepStartA},
    {Protocol::kSweepStartB, false, SweepStartB},
    {Protocol::kSweepStopA, false, SweepStopA},
    {Protocol::kSweepStopB, false, SweepStopB},
    {Protocol::kSweepStep, false, SweepStep},
    {Protocol::kStatus, false, Status},
    {Protocol::kBandPath, false, BandPath},
    {Protocol::kUseId, false, UseId},
    {"#SPA", false, ToneA},
    {"#SPB", false, ToneB},
    {"#M2T", false, TwoTone},
    {"#MSWL", false, SweepPhase},
    {"#MUPL", false, SweepPhase},
    {"#MDNL", false, SweepPhase},
};

}  // namespace

QByteArray ErrorReply(const char* error) { return QByteArray(error) + kCommandEnd; }

QByteArray AnswerCommand(AnalyzerState& state, RfModel& rf, const QByteArray& frame)
{
    // An empty frame gets no reply at all, not even an error.
    if (frame.isEmpty())
        return {};
    // The first match wins, which is why the table's order matters. An exact entry passes over a
    // longer frame, which can still match a prefix further down; a frame that matches nothing is a
    // syntax error.
    for (const Handler& h : kHandlers) {
        const bool match = h.exact ? frame == h.name : frame.startsWith(h.name);
        if (!match)
            continue;
        const QByteArray argument = h.exact ? QByteArray() : frame.mid(qstrlen(h.name));
        Context c{state, rf, frame, argument};
        return h.answer(c);
    }
    return Syntax();
}
