/*
 * Builds the analyzer's command texts and takes its replies apart, without touching the port or
 * keeping state between calls. On the way out the sender turns the queued step code into the
 * in-flight one, puts in the table page, fetches the data bytes of a memory write, and only then
 * derives the echo and the reply length, so that these fit what is really sent. On the way back,
 * the readers that return an optional leave it empty when the field is absent or cut, which keeps
 * a missing answer apart from a genuine 0.
 */
#include "link/Protocol.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "common/NumberFormat.h"
#include "common/SettingFiles.h"

namespace Protocol {
namespace {

// Versions are reached by adding the step again and again, so a held version lies close to its
// decimal value without having to equal it.
constexpr float kVersionFirst = 1.0f;
constexpr float kVersionStep = 0.1f;
constexpr float kVersionEnd = 20.0f;
// The lowest extended version is thus held as 11.0, above both page limits, and takes the brace
// page.
constexpr float kExtendedVersionOffset = 10.0f;  // a version after "ev" is held 10 higher
constexpr int kLevelWindow = 10;                 // characters of a level reply that hold it
constexpr int kAdcDigits = 5;
constexpr double kTablePageBraceFrom = 5.6;      // compared with the stepped float version
// Just below 5.0, so that a stepped 5.0 that came out slightly low still passes while 4.9 does
// not.
constexpr double kPageNAbove = 4.99;
constexpr double kHwInitBraceAbove = 5.6;

// Codes whose reply ends at a line end (EEPROM byte access, table reads, receiver calibration).
constexpr int kLineEndCodes[] = {Step::kEepromByte, Step::kTableX,   Step::kTableY,
                                 Step::kTableT,     Step::kRxCalHigh, Step::kRxCalLow,
                                 Step::kRxCalB,     Step::kRxCalC};

// Searched in the text after its page letter was put in, which is why the same table reads stand
// here with d, n and }.
constexpr const char* kLineEndTexts[] = {"$RBSREdx", "$RBSREdy", "$RBSREdt", "$RBSREnt",
                                         "$RBSREnx", "$RBSREny", "$RBSRE}x", "$RBSRE}y",
                                         "$RBSRE}t", "#RBSRE,"};

// Data bytes of a memory write chosen by the page and address letters after "$RBSWE",
// tested in this order.
struct AddressRow {
    const char* pages;
    const char* addresses;
    ByteSource source;
    int index;
    int addedLength;
};
// For example, a write to page n, address x takes byte 4 of the calibration table and lengthens
// the awaited reply by 1.
constexpr AddressRow kAddressRows[] = {
    {"dn}", "e", ByteSource::CalTable, 2, 1},
    {"dn}", "d", ByteSource::CalTable, 13, 1},
    {"n}", "f", ByteSource::CalTable, 12, 1},  // page d has no address f
    {"dn}", "x", ByteSource::CalTable, 4, 1},
    {"dn}", "y", ByteSource::CalTable, 8, 1},
    {"dn}", "_", ByteSource::CalTable, 0, 1},  // the option byte
    {"dn}", "ijklmnop", ByteSource::CalTable, 11, 0},
    {"dn}", "s", ByteSource::CalTable, 1, 0},  // level-gauge delay
    {"dn}", "t", ByteSource::CalTable, 3, 0},  // sweep delay and the bridge bit
    {"dn}", "b", ByteSource::RxCal, 0, 0},
    {"dn}", "c", ByteSource::RxCal, 1, 0},
};

// Data bytes chosen by the step code when no address row matched.
struct CodeRow {
    int code;
    ByteSource source;
    int index;
    int count;
    int addedLength;
};
// MemoryWriteRule handles the first three codes before it looks at the address letters, the two
// receiver codes only after them.
constexpr CodeRow kCodeRows[] = {
    {Step::kCalWriteX, ByteSource::CalTable, 4, 3, 2},
    {Step::kCalWriteY, ByteSource::CalTable, 8, 3, 2},
    {Step::kEepromByte, ByteSource::EepromValue, 0, 1, 1},
    {Step::kRxCalHigh, ByteSource::RxCal, 2, 1, 1},
    {Step::kRxCalLow, ByteSource::RxCal, 3, 1, 1},
};

struct ModelTypeRow {
    int bits;
    const char* model;
};
constexpr ModelTypeRow kModelTypes[] = {
    {0, "QX-1200"}, {1, "QX-1500"}, {2, "QX-1800"},
    {3, "QX-2000"}, {4, "QX-1300"}, {6, "QX-2200"},  // 5 and 7 name no model
};

// Tries each page letter with each address letter; the key may stand anywhere in the text.
bool ContainsAddress(const QByteArray& text, const AddressRow& row)
{
    for (const char* page = row.pages; *page; ++page) {
        for (const char* address = row.addresses; *address; ++address) {
            QByteArray key(kMemoryWrite);
            key += *page;
            key += *address;
            if (text.contains(key))
                return true;
        }
    }
    return false;
}

QByteArray VersionDigits(float version) { return CFormatBytes("%.1f", static_cast<double>(version)); }

// Text already as long as the width is returned uncut, and zeros go before whatever stands first,
// so the digits should carry no sign.
QByteArray LeftPadded(QByteArray digits, int width)
{
    while (digits.size() < width)
        digits.prepend('0');
    return digits;
}

}  // namespace

// ---- command builders ----

QByteArray TenthsCommand(const char* name, double value)
{
    return QByteArray(name) + QByteArray::fromStdString(FormatTenths5(value));
}

QByteArray UseIdCommand(int imOrder) { return QByteArray(kUseId) + QByteArray::number(imOrder); }

QByteArray BandPathCommand(int path) { return QByteArray(kBandPath) + QByteArray::number(path); }

// The status travels as one raw byte, not as digits; a status of 0 is appended like any other.
QByteArray StatusCommand(std::uint8_t status)
{
    QByteArray text(kStatus);
    text += static_cast<char>(status);
    return text;
}

// The address takes three digits: 7 is sent as 007.
QByteArray PageByteReadCommand(int address)
{
    return QByteArray(kPageByteRead) + QByteArray::number(kIdentityPage) + ",0," +
           CFormatBytes("%.3d", address);
}

// A page given as kPageD is provisional: WithTablePage replaces it at sending with the page that
// fits the firmware.
QByteArray TableReadCommand(char page, char table)
{
    QByteArray text(kMemoryRead);
    text += page;
    text += table;
    text += '0';
    return text;
}

// Page and address are raw numbers here. Unless the command is queued as raw, a page byte equal to
// kPageD would be rewritten by WithTablePage.
QByteArray MemoryReadCommand(std::uint8_t page, std::uint8_t address)
{
    QByteArray text(kMemoryRead);
    text += static_cast<char>(page);
    text += static_cast<char>(address);
    return text;
}

// Holds no data bytes: the sender looks them up by MemoryWriteRule and writes them behind this
// text, but only for a command not queued as raw.
QByteArray MemoryWriteCommand(std::uint8_t page, std::uint8_t address)
{
    QByteArray text(kMemoryWrite);
    text += static_cast<char>(page);
    text += static_cast<char>(address);
    return text;
}

// The value goes out in thousandths, rounded and filled to five digits: 0.5 becomes 00500.
QByteArray LevelControlCommand(double value)
{
    return QByteArray(kLevelControl) + LeftPadded(CFormatBytes("%.0f", value * 1000.0), 5);
}

QByteArray TwoToneTimeCommand(int seconds)
{
    return QByteArray(kTwoToneTime) + CFormatBytes("%.2d", seconds);
}

// ---- sender rules ----

Pseudo PseudoCommand(const QByteArray& text)
{
    // Any other text that contains the wait name counts as an empty step and is never sent,
    // whereas the end marker must match whole.
    if (text.contains(kWait)) {
        if (text == kWaitBinary)
            return Pseudo::SwitchBinary;
        if (text == kWaitText)
            return Pseudo::SwitchText;
        return Pseudo::Empty;
    }
    return text == kEndMarker ? Pseudo::EndMarker : Pseudo::None;
}

// Codes from 20 to 199 are queued 10 higher than they are handled, kModelType excepted, and the
// one that lands on kFirstRunLevel drops by 10 more. To be applied once per command: a second pass
// would lower a code that is still 20 or more again.
int InFlightStepCode(int queuedCode)
{
    int code = queuedCode;
    if (code >= 20 && code <= 199 && code != Step::kModelType) {
        code -= 10;
        if (code == Step::kFirstRunLevel)
            code -= 10;
    }
    return code;
}

char TablePageLetter(float firmVersion)
{
    if (firmVersion >= kTablePageBraceFrom)
        return kPageBrace;
    if (firmVersion > kPageNAbove)
        return kPageN;
    return kPageD;
}

// The limit is tested with > here and with >= in TablePageLetter, yet both choose alike: 5.6 as a
// double has no exact float equal, so a float version is never level with it.
char HwInitPageLetter(float firmVersion)
{
    if (firmVersion > kHwInitBraceAbove)
        return kPageBrace;
    if (firmVersion > kPageNAbove)
        return kPageN;
    return kPageD;
}

QByteArray WithTablePage(const QByteArray& text, float firmVersion)
{
    const QByteArray key = QByteArray(kMemoryRead) + kPageD;
    const int at = text.indexOf(key);
    if (at < 0)
        return text;
    QByteArray paged = text;
    // The key's last character is the page letter, so this index hits that letter and leaves the
    // address behind it alone. Only the first read in the text is changed.
    paged[at + key.size() - 1] = TablePageLetter(firmVersion);
    return paged;
}

// "#M2T0" is echoed as "M2T0", and a query loses its question mark too. A read name turns into the
// write name here, while MemoryEcho keeps it; the sender therefore asks MemoryEcho first and uses
// this only when that returns nothing.
QByteArray ExpectedEcho(const QByteArray& text)
{
    QByteArray echo = text.mid(1);
    if (echo.endsWith('?'))
        echo.chop(1);
    else if (echo.contains(kReadName))
        echo.replace(kReadName, kWriteName);
    return echo;
}

int ExpectedReplyLength(const QByteArray& text, int inFlightCode, bool hwInitRunning)
{
    // The leading sign is counted although the echo lacks it, so "#M2T0" awaits 5 characters, one
    // more than its echo has.
    int length = static_cast<int>(text.size());
    if (text == kLevelQuery)
        length += kLevelExtra;
    else if (text == kPowerAQuery || text == kPowerBQuery || text == kAdcQuery)
        length += kQueryExtra;

    bool untilLineEnd = hwInitRunning || text == kIdentity;
    for (int code : kLineEndCodes)
        untilLineEnd = untilLineEnd || inFlightCode == code;
    for (const char* key : kLineEndTexts)
        untilLineEnd = untilLineEnd || text.contains(key);
    // The sender may still add a write's extra length to this mark; the reply timer compares with
    // >=, so the sum is recognised too.
    return untilLineEnd ? kUntilLineEnd : length;
}

// The order of the tests decides: the operator's byte, calibration points, address letters, and
// last the remaining step codes. Without a rule the sender adds neither data nor reply length.
std::optional<WriteDataRule> MemoryWriteRule(const QByteArray& sentText, int inFlightCode)
{
    if (!sentText.contains(kMemoryWrite))
        return std::nullopt;
    // A byte the operator entered on the memory page is written as entered, whatever its
    // page and address bytes happen to read as: they are numbers there, not letters.
    if (inFlightCode == Step::kEepromByte)
        return WriteDataRule{ByteSource::EepromValue, 0, 1, 1};
    // A calibration point's write carries its page, address and data bytes whatever letters
    // its text holds.
    for (const CodeRow& row : kCodeRows) {
        if (row.code == inFlightCode && (row.code == Step::kCalWriteX || row.code == Step::kCalWriteY))
            return WriteDataRule{row.source, row.index, row.count, row.addedLength};
    }
    for (const AddressRow& row : kAddressRows) {
        // An address row stands for a single byte, hence the fixed count of 1.
        if (ContainsAddress(sentText, row))
            return WriteDataRule{row.source, row.index, 1, row.addedLength};
    }
    for (const CodeRow& row : kCodeRows) {
        if (row.code == inFlightCode)
            return WriteDataRule{row.source, row.index, row.count, row.addedLength};
    }
    return std::nullopt;
}

QByteArray MemoryWriteBytes(const WriteDataRule& rule, std::span<const std::uint8_t> calTable,
                            std::span<const std::uint8_t> rxCal, std::uint8_t eepromValue)
{
    // The entered value is a single byte, so the rule's index and count are not consulted.
    if (rule.source == ByteSource::EepromValue)
        return QByteArray(1, static_cast<char>(eepromValue));
    const std::span<const std::uint8_t> table =
        rule.source == ByteSource::CalTable ? calTable : rxCal;
    // A range that does not fit gives no bytes at all rather than a part: index 8 with count 3
    // needs a table of at least 11. The sender notices by comparing the size with the count.
    if (rule.firstIndex < 0 || rule.firstIndex + rule.count > static_cast<int>(table.size()))
        return {};
    QByteArray bytes;
    for (int i = 0; i < rule.count; ++i)
        bytes += static_cast<char>(table[static_cast<size_t>(rule.firstIndex + i)]);
    return bytes;
}

// Multiplied before dividing, so that short messages do not round to 0 early; a baud rate of 0 or
// less gives 0 instead of a division by zero.
qint64 WireTimeUs(qint64 bytes, int baud)
{
    return baud > 0 ? bytes * kBitsPerByte * 1000000 / baud : 0;
}

// ---- reply reading ----

int ErrorReplyStatus(const QByteArray& reply)
{
    // The first text found decides, in this order. 0 only says that none of the three refusals is
    // there, not that the reply is complete.
    if (reply.contains(kSyntaxError))
        return 2;
    if (reply.contains(kOutOfRange))
        return 3;
    if (reply.contains(kPllNotLocked))
        return 4;
    return 0;
}

std::optional<QByteArray> SetupCommandName(const QByteArray& echo)
{
    // Without the leading "#": with a value after the name, or whole.
    static constexpr const char* kValued[] = {"SPWA", "SPWB", "SFA", "SFB", "SSA", "SSB", "STA",
                                              "STB",  "SWA",  "SAB", "USEID", "2TTIM"};
    static constexpr const char* kWhole[] = {"SMREF", "SMTRA"};
    for (const char* name : kValued) {
        // A bare name is the echo of a query, which sets nothing: "SPWA" gives no name, "SPWA"
        // with a value behind it does.
        if (echo.startsWith(name) && echo.size() > qsizetype(qstrlen(name)))
            return QByteArray(name);
    }
    for (const char* name : kWhole) {
        if (echo == name)
            return QByteArray(name);
    }
    return std::nullopt;
}

std::optional<float> FindFirmVersion(const QByteArray& reply)
{
    for (float v = kVersionFirst; v < kVersionEnd; v += kVersionStep) {
        const QByteArray digits = VersionDigits(v);
        // Comparing at one decimal absorbs the drift of the steps. The "v" ties the match to the
        // start of the number, so "v12.3" is not taken for 2.3; "ev1.2" is returned as about 11.2.
        if (reply.contains("v" + digits))
            return reply.contains("ev" + digits) ? v + kExtendedVersionOffset : v;
    }
    return std::nullopt;
}

// Returns the stepped value instead of parsing the text, so that the page limits see the same
// float as FindFirmVersion would give. The text needs exactly one decimal: "5.6" is found, "5.60"
// is not.
std::optional<float> SteppedFirmVersion(const QByteArray& versionText)
{
    for (float v = kVersionFirst; v < kVersionEnd; v += kVersionStep) {
        if (VersionDigits(v) == versionText)
            return v;
    }
    return std::nullopt;
}

std::optional<QByteArray> FindModelCode(const QByteArray& reply)
{
    if (!reply.contains(kModelPrefix))
        return std::nullopt;
    const int from = reply.indexOf("QX");
    int to = from;
    // The code runs up to a comma, white space or the end of the reply. The cast is needed because
    // isspace is undefined for negative char values.
    while (to < reply.size() && reply[to] != ',' &&
           !std::isspace(static_cast<unsigned char>(reply[to])))
        ++to;
    return reply.mid(from, to - from);
}

std::optional<QByteArray> ModelCodeFromTypeByte(int typeByte)
{
    for (const ModelTypeRow& row : kModelTypes) {
        // Only the three low bits name the model: a type byte of 10 leaves 2, which is QX-1800,
        // while 13 leaves 5 and names none.
        if (row.bits == (typeByte & 7))
            return QByteArray(row.model);
    }
    return std::nullopt;
}

// Gives the three low bits alone; whatever else a type byte carries is not in the result.
std::optional<int> TypeByteForModelCode(const QByteArray& modelCode)
{
    for (const ModelTypeRow& row : kModelTypes) {
        if (modelCode == row.model)
            return row.bits;
    }
    return std::nullopt;
}

int NumberAfterLastComma(const QByteArray& reply)
{
    const int comma = reply.lastIndexOf(',');
    // A reply without a comma is read from its start.
    return LeadingInt(comma >= 0 ? reply.mid(comma + 1) : reply);
}

std::optional<int> BandPathFromReply(const QByteArray& reply)
{
    const int at = reply.indexOf("SAB");
    if (at < 0)
        return std::nullopt;
    int end = at + 3;
    while (end < reply.size() && std::isdigit(static_cast<unsigned char>(reply[end])))
        ++end;
    // A name without digits is no answer, which keeps it apart from path 0.
    if (end == at + 3)
        return std::nullopt;
    return reply.mid(at + 3, end - at - 3).toInt();
}

std::optional<std::uint8_t> StatusFromReply(const QByteArray& reply)
{
    const int t = reply.indexOf('T');
    // A "T" at the very end means that the status byte has not come.
    if (t < 0 || t + 1 >= reply.size())
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[t + 1]);
}

namespace {
bool PartOfNumber(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-';
}
}  // namespace

std::optional<float> LevelFromReply(const QByteArray& reply)
{
    const int m = reply.lastIndexOf('m');
    if (m < 0)
        return std::nullopt;
    // Ten characters ending at the last "m", or fewer in a short reply. With the three of the unit
    // removed, seven remain for the number and its padding: " -23.45" reads as -23.45.
    QByteArray window = reply.left(m + 1).right(kLevelWindow);
    if (!window.endsWith(kLevelUnit))
        return std::nullopt;
    // A number that begins before the window does not fit it: read from the window alone it
    // would lose its sign or its leading digits.
    const qsizetype before = m + 1 - kLevelWindow - 1;
    // With "-123.456" before the unit the window would start at the 1, and the level would be read
    // as positive; the sign just ahead of the window gives it away.
    if (before >= 0 && PartOfNumber(reply[before]))
        return std::nullopt;
    window.chop(3);
    bool ok = false;
    const double value = window.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return static_cast<float>(value);
}

QByteArray AdcTextFromReply(const QByteArray& reply)
{
    const int c = reply.indexOf('C');
    // May return fewer than five characters, or some that are not digits; checking them is left to
    // the caller.
    return c < 0 ? QByteArray() : reply.mid(c + 1).left(kAdcDigits);
}

// Goes by position alone, whereas ByteAfterEcho first makes sure that the echo is there.
std::optional<std::uint8_t> TableDataByte(const QByteArray& reply)
{
    if (reply.size() <= kTableDataIndex)
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[kTableDataIndex]);
}

QByteArray MemoryEcho(const QByteArray& sent)
{
    constexpr int kHeader = 8;  // "$RBSxE" + page + address
    if (sent.size() < kHeader || sent[0] != '$')
        return {};
    // Both names are compared at the write name's length, so they have to stay equally long.
    const QByteArray name = sent.mid(1, qstrlen(kWriteName));
    if (name == kWriteName)
        return sent.mid(1);
    if (name == kReadName)
        return sent.mid(1, kHeader - 1);
    return {};
}

std::optional<std::uint8_t> ByteAfterEcho(const QByteArray& reply, const QByteArray& echo)
{
    // An empty echo would be found at position 0, and the reply's first byte would pass for data.
    if (echo.isEmpty())
        return std::nullopt;
    const qsizetype at = reply.indexOf(echo);
    if (at < 0 || at + echo.size() >= reply.size())
        return std::nullopt;
    return static_cast<std::uint8_t>(reply[at + echo.size()]);
}

bool EndsWithLineEnd(const QByteArray& piece)
{
    // The empty test has to come first, as back() may not be called on an empty array.
    return !piece.isEmpty() && (piece.back() == '\r' || piece.back() == '\n');
}

}  // namespace Protocol
