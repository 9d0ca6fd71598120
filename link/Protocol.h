#pragma once
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <span>

// The analyzer's device command protocol as plain functions: bytes in, bytes out. The sender,
// the reply parser and the simulated analyzer all use these, so the two sides of the wire
// cannot drift apart. Command texts are byte strings: they may hold 0x00, 0x0D and bytes
// above 0x7F (page and address bytes of memory commands, the status byte of "#SST").
namespace Protocol {

inline constexpr char kLineSettings[] = "9600,n,8,1";
inline constexpr int kBaud = 9600;
inline constexpr int kBitsPerByte = 10;      // start, 8 data, stop
inline constexpr char kCommandEnd = '\r';    // the one line end written after every command
inline constexpr int kUntilLineEnd = 1000;   // expected length: the reply ends at a line end
inline constexpr int kLevelReplyLength = 15; // "#IMP?"
inline constexpr int kQueryExtra = 4;        // "#SPWA?", "#SPWB?", "#ADC?": four more characters
inline constexpr int kLevelExtra = 10;
inline constexpr int kTableDataIndex = 7;    // first data byte of a binary memory reply

// Command names and fixed commands.
inline constexpr char kReset[] = "#SR";
inline constexpr char kIdentity[] = "#IDN?";
inline constexpr char kLevelQuery[] = "#IMP?";
inline constexpr char kBandPathQuery[] = "#SAB?";
inline constexpr char kStatusQuery[] = "#SST?";
inline constexpr char kAdcQuery[] = "#ADC?";
inline constexpr char kPowerAQuery[] = "#SPWA?";
inline constexpr char kPowerBQuery[] = "#SPWB?";
inline constexpr char kReflection[] = "#SMREF";
inline constexpr char kTransmission[] = "#SMTRA";
constexpr const char* PortModeCommand(bool transmission) { return transmission ? kTransmission : kReflection; }
inline constexpr char kExternalReceiver[] = "#USESA";
inline constexpr char kRecut[] = "#RECUT1";
inline constexpr char kFreqA[] = "#SFA";
inline constexpr char kFreqB[] = "#SFB";
inline constexpr char kSweepStartA[] = "#SSA";
inline constexpr char kSweepStartB[] = "#SSB";
inline constexpr char kSweepStopA[] = "#STA";
inline constexpr char kSweepStopB[] = "#STB";
inline constexpr char kSweepStep[] = "#SWA";
inline constexpr char kPowerA[] = "#SPWA";
inline constexpr char kPowerB[] = "#SPWB";
inline constexpr char kBandPath[] = "#SAB";
inline constexpr char kUseId[] = "#USEID";
inline constexpr char kStatus[] = "#SST";
inline constexpr char kLevelControl[] = "#RBSAL";
inline constexpr char kTwoToneTime[] = "#2TTIM";
inline constexpr char kMemoryRead[] = "$RBSRE";
inline constexpr char kMemoryWrite[] = "$RBSWE";
inline constexpr char kPageByteRead[] = "#RBSRE,";
inline constexpr char kReadName[] = "RBSRE";
inline constexpr char kWriteName[] = "RBSWE";

// Queue-only pseudo-commands, never written to the port.
inline constexpr char kWaitBinary[] = "#WAITE0";
inline constexpr char kWaitText[] = "#WAITE1";
inline constexpr char kWait[] = "#WAITE";
inline constexpr char kEndMarker[] = "#NULL";

// The analyzer's error replies and the result status each one sets.
inline constexpr char kSyntaxError[] = "SYNTAX ERROR";
inline constexpr char kOutOfRange[] = "OUT OF RANGE";
inline constexpr char kPllNotLocked[] = "PLL NOT LOCKED";
inline constexpr char kLevelUnit[] = "dBm";
inline constexpr char kModelPrefix[] = "QX-";

// Page letters of the analyzer's memory ("d" 100, "n" 110, "}" 125 as page bytes).
inline constexpr char kPageD = 'd';
inline constexpr char kPageN = 'n';
inline constexpr char kPageBrace = '}';
inline constexpr int kIdentityPage = 125;     // page of the "#RBSRE,125,0,nnn" reads
inline constexpr int kModelTypeAddress = 95;
inline constexpr int kSerialFirstAddress = 200;
inline constexpr int kSerialLastAddress = 210;
inline constexpr int kDescriptionFirstAddress = 211;
inline constexpr int kDescriptionLastAddress = 221;

// Step codes that travel with queued commands and change how a command is framed.
namespace Step {
inline constexpr int kPlain = 0;
inline constexpr int kFixedLevel = 1;
inline constexpr int kSweepUp = 2;
inline constexpr int kSweepDown = 3;
inline constexpr int kCalWriteX = 4;
inline constexpr int kCalWriteY = 5;
inline constexpr int kEepromByte = 6;
inline constexpr int kTableX = 7;
inline constexpr int kTableY = 8;
inline constexpr int kShownLevel = 11;
inline constexpr int kSweepUpLevel = 12;
inline constexpr int kSweepDownLevel = 13;
inline constexpr int kTableT = 14;
inline constexpr int kRxCalHigh = 15;
inline constexpr int kRxCalLow = 16;
inline constexpr int kRxCalB = 17;
inline constexpr int kRxCalC = 18;
inline constexpr int kAdcVolt50 = 10;      // "#ADC?" of the detector calibration's -50 dBm reading
inline constexpr int kAdcVolt80 = 19;      // ... and of its -80 dBm reading
inline constexpr int kFirstRunLevel = 21;
inline constexpr int kModelType = 95;
inline constexpr int kSerialFirst = 200;
inline constexpr int kSerialLast = 210;
inline constexpr int kDescriptionFirst = 211;
inline constexpr int kDescriptionLast = 221;
}  // namespace Step

// ---- command builders ----

// name + "%.5d" of the value in tenths, rounded half up: ("#SFA", 869.0) -> "#SFA08690".
QByteArray TenthsCommand(const char* name, double value);
QByteArray UseIdCommand(int imOrder);             // "#USEID" + order
QByteArray BandPathCommand(int path);             // "#SAB" + n
QByteArray StatusCommand(std::uint8_t status);    // "#SST" + the status byte itself
QByteArray PageByteReadCommand(int address);      // "#RBSRE,125,0," + "%.3d"
QByteArray TableReadCommand(char page, char table);          // "$RBSRE" + page + table + "0"
QByteArray MemoryReadCommand(std::uint8_t page, std::uint8_t address);   // "$RBSRE" + 2 bytes
QByteArray MemoryWriteCommand(std::uint8_t page, std::uint8_t address);  // "$RBSWE" + 2 bytes
// "#RBSAL" + value · 1000 as "%.0f", left-padded with "0" to five characters.
QByteArray LevelControlCommand(double value);
// "#2TTIM" + seconds, left-padded with "0" to two digits.
QByteArray TwoToneTimeCommand(int seconds);

// ---- sender rules ----

enum class Pseudo { None, SwitchBinary, SwitchText, Empty, EndMarker };
// "#WAITE0"/"#WAITE1" exactly, any other text holding "#WAITE", "#NULL" exactly.
Pseudo PseudoCommand(const QByteArray& text);

// The code a queued step code travels with: 20..199 except 95 go down by 10, and a result
// of 21 once more, so 21 and 31 both travel as 11, 22 as 12, 23 as 13.
int InFlightStepCode(int queuedCode);

// The binary reads whose reply stays in the port's buffer until the reply timer takes its
// first data byte (tables x, y, t and the EEPROM byte).
constexpr bool CollectedByReplyTimer(int code)
{
    return code == Step::kTableX || code == Step::kTableY || code == Step::kTableT
        || code == Step::kEepromByte;
}

// Page of the start-up table reads: "}" from firmware 5.6, "n" above 4.99, else "d".
char TablePageLetter(float firmVersion);
// Page the hardware initialisation chooses itself: "}" above 5.6, "n" above 4.99, else "d".
char HwInitPageLetter(float firmVersion);
// A text holding "$RBSREd" with the "d" replaced by TablePageLetter.
QByteArray WithTablePage(const QByteArray& text, float firmVersion);

// The echo the reply must hold: without the first character and a trailing "?", or with
// "RBSRE" read as "RBSWE" (the analyzer answers numeric reads under the write's name).
QByteArray ExpectedEcho(const QByteArray& text);

// Expected reply length of a sent text (after the page rule) with its in-flight code,
// before memory-write data bytes are counted; kUntilLineEnd for line-end replies.
int ExpectedReplyLength(const QByteArray& text, int inFlightCode, bool hwInitRunning);

// Where the data bytes of a "$RBSWE" write come from.
enum class ByteSource { CalTable, RxCal, EepromValue };
struct WriteDataRule {
    ByteSource source;
    int firstIndex;
    int count;        // bytes written after the text
    int addedLength;  // added to the expected reply length
};
// The first matching data rule of a sent text holding "$RBSWE", or nullopt when none
// matches (then no data bytes are written).
std::optional<WriteDataRule> MemoryWriteRule(const QByteArray& sentText, int inFlightCode);
// The data bytes of a rule; empty when a source table is too short for it.
QByteArray MemoryWriteBytes(const WriteDataRule& rule, std::span<const std::uint8_t> calTable,
                            std::span<const std::uint8_t> rxCal, std::uint8_t eepromValue);

// Wire time of a number of bytes at the line's baud rate, in microseconds.
qint64 WireTimeUs(qint64 bytes, int baud = kBaud);

// ---- reply reading ----

// Result status of an error reply: 2 "SYNTAX ERROR", 3 "OUT OF RANGE", 4 "PLL NOT LOCKED",
// 0 when the reply holds none of them.
int ErrorReplyStatus(const QByteArray& reply);

// The name of a set-up command from its echo: a command that sets what the analyzer sends out
// (tones, their powers, the sweep, the band path, the IM order, the port mode), "SPWA" for
// the echo "SPWA00430"; nullopt for queries ("SPWA" of "#SPWA?"), reads and the rest.
std::optional<QByteArray> SetupCommandName(const QByteArray& echo);

// The firmware version in an identity reply, stepped in single precision from 1.0 by 0.1
// below 20.0: the first v with "v" + "%.1f" in the text, plus 10 when "ev" precedes it.
std::optional<float> FindFirmVersion(const QByteArray& reply);
// The single-precision value the stepping gives a "%.1f" version text ("5.6" -> 5.599997);
// nullopt when the text is not one of the stepped versions.
std::optional<float> SteppedFirmVersion(const QByteArray& versionText);

// The model code of an identity reply: from the first "QX" up to a space, comma, CR, LF or
// other white space, or the end; nullopt when the text holds no "QX-".
std::optional<QByteArray> FindModelCode(const QByteArray& reply);

// The model code selected by bits 2..0 of the model-type byte; nullopt for 101 and 111.
std::optional<QByteArray> ModelCodeFromTypeByte(int typeByte);
// The type byte whose bits select a model code; nullopt for a code without one.
std::optional<int> TypeByteForModelCode(const QByteArray& modelCode);

// The number after the last comma (the whole text when it has none), as atoi reads it.
int NumberAfterLastComma(const QByteArray& reply);

// Band path of a reply holding "SAB" + digits, the digits read whole; nullopt without digits.
std::optional<int> BandPathFromReply(const QByteArray& reply);

// The status byte after the first "T" of an "SST" reply; nullopt when none follows.
std::optional<std::uint8_t> StatusFromReply(const QByteArray& reply);

// The level of a reply holding "dBm": the characters after the last "m" dropped, the last
// ten kept, "dBm" dropped; nullopt when what remains is not a number (a garbled level) or
// when the number goes on before those ten characters (it does not fit the reply).
std::optional<float> LevelFromReply(const QByteArray& reply);

// The text of an "ADC" reply after its first "C", at most five characters.
QByteArray AdcTextFromReply(const QByteArray& reply);

// The first data byte of a binary memory reply (index 7); nullopt when it is shorter.
std::optional<std::uint8_t> TableDataByte(const QByteArray& reply);

// The echo that answers a memory command as it went out, its data bytes included: "RBSWE" +
// page + address + data of a write, "RBSRE" + page + address of a read (a table read's
// trailing "0" is not repeated); empty for any other text.
QByteArray MemoryEcho(const QByteArray& sent);
// The byte that follows `echo` in `reply` (a read's value, a write's line end); nullopt when
// the reply does not hold the echo with a byte after it. A refusal or a garbled reply has none.
std::optional<std::uint8_t> ByteAfterEcho(const QByteArray& reply, const QByteArray& echo);

// Whether a received piece ends with a line end (CR or LF).
bool EndsWithLineEnd(const QByteArray& piece);

}  // namespace Protocol
