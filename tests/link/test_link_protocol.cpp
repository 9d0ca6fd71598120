/*
 * Pins the serial protocol of the analyzer link against literal tables: the bytes a command is
 * built from, the echo and length its reply should have, and the values read back out of replies.
 * The tests call free functions without a port or shared state, so they can run in any order. Some
 * feed one function's result into the next, as the link must: version text to stepped version to
 * page letter, write rule to data bytes, command to memory echo to value. Functions that can fail
 * return an optional, and an empty one means the input was refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "common/NumberFormat.h"
#include "link/Protocol.h"

using namespace Protocol;

namespace {

// Takes ints so that letters, control codes and values above 127 can stand in one list. A plain
// string literal would end at the first zero byte when it becomes a QByteArray.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += static_cast<char>(v);
    return b;
}

}  // namespace

// Frequencies, powers and steps travel as tenths in at least five digits: 869.0 becomes 8690 and
// is sent as 08690. Levels travel as thousandths with the same padding, 2.5 giving 02500, but the
// width is a minimum, so 123.456 goes out as six digits and is not cut.
TEST(Protocol, CommandBuildersGiveGoldenBytes)
{
    struct Case { QByteArray built; QByteArray expected; };
    const Case cases[] = {
        {TenthsCommand(kFreqA, 869.0), "#SFA08690"},
        {TenthsCommand(kFreqB, 894.0), "#SFB08940"},
        {TenthsCommand(kPowerA, 43.0), "#SPWA00430"},
        {TenthsCommand(kPowerB, 43.15), "#SPWB00432"},   // tenths round half up
        {TenthsCommand(kSweepStep, 1.0), "#SWA00010"},
        {TenthsCommand(kSweepStartA, 871.0), "#SSA08710"},
        {TenthsCommand(kSweepStopB, 885.0), "#STB08850"},
        {UseIdCommand(3), "#USEID3"},
        {UseIdCommand(11), "#USEID11"},
        {BandPathCommand(10), "#SAB10"},
        {StatusCommand(0x64), "#SSTd"},
        {StatusCommand(0x0D), Bytes({'#', 'S', 'S', 'T', 0x0D})},
        {PageByteReadCommand(95), "#RBSRE,125,0,095"},
        {PageByteReadCommand(221), "#RBSRE,125,0,221"},
        {TableReadCommand(kPageD, 'x'), "$RBSREdx0"},
        {MemoryReadCommand(5, 120), Bytes({'$', 'R', 'B', 'S', 'R', 'E', 5, 120})},
        {MemoryWriteCommand(110, 0), Bytes({'$', 'R', 'B', 'S', 'W', 'E', 110, 0})},
        {MemoryWriteCommand(125, 0xFF), QByteArray("$RBSWE}") + char(0xFF)},
        {LevelControlCommand(2.5), "#RBSAL02500"},
        {LevelControlCommand(0.0), "#RBSAL00000"},
        {LevelControlCommand(123.456), "#RBSAL123456"},
        {TwoToneTimeCommand(5), "#2TTIM05"},
        {TwoToneTimeCommand(10), "#2TTIM10"},
    };
    // The failure message is in hex because several commands hold control bytes, or a zero byte
    // that would cut a text message short.
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.expected.toHex().constData();
    // Eight is the dollar sign, the five letters of the name, and one byte each for page and
    // address.
    EXPECT_EQ(MemoryWriteCommand(0, 0).size(), 8);  // a NUL byte is kept, not an end
}

// The switch and end-marker commands match on the whole text only. Other text that merely contains
// #WAITE still counts as Empty, while #NULL with a trailing space is no pseudo command at all.
TEST(Protocol, PseudoCommands)
{
    EXPECT_EQ(PseudoCommand("#WAITE0"), Pseudo::SwitchBinary);
    EXPECT_EQ(PseudoCommand("#WAITE1"), Pseudo::SwitchText);
    EXPECT_EQ(PseudoCommand("#WAITE"), Pseudo::Empty);
    EXPECT_EQ(PseudoCommand("x#WAITE0"), Pseudo::Empty);  // holds "#WAITE" but is not "#WAITE0"
    EXPECT_EQ(PseudoCommand("#NULL"), Pseudo::EndMarker);
    EXPECT_EQ(PseudoCommand("#NULL "), Pseudo::None);
    EXPECT_EQ(PseudoCommand("#SR"), Pseudo::None);
}

// The mapping is irregular, so it is pinned point by point: 20 to 23 lose ten, 31 loses twenty, 95
// and 200 stay. Codes 21 and 31 both travel as 11, so the queued code cannot be recovered from the
// travelling one.
TEST(Protocol, InFlightStepCodes)
{
    const std::pair<int, int> cases[] = {
        {0, 0}, {1, 1}, {7, 7}, {19, 19}, {20, 10}, {21, 11}, {22, 12}, {23, 13},
        {31, 11}, {32, 22}, {95, 95}, {199, 189}, {200, 200}, {221, 221},
    };
    for (auto [queued, travels] : cases)
        EXPECT_EQ(InFlightStepCode(queued), travels) << queued;
}

TEST(Protocol, SteppedVersionsSitJustBelowTheirDecimal)
{
    // Parsing the text straight to a float would give exactly 5.0 and fail here. The offset is not
    // constant either: 9.5 comes out exact and 9.6 slightly high.
    EXPECT_FLOAT_EQ(*SteppedFirmVersion("5.0"), 4.9999976f);
    EXPECT_LT(*SteppedFirmVersion("5.6"), 5.6);
    // The nearest float to 5.6 is about 5.5999999 and would pass the check above too. It lies
    // 2.9e-6 from this value, so the tolerance of 1e-6 is what tells the two apart.
    EXPECT_NEAR(*SteppedFirmVersion("5.6"), 5.599997, 1e-6);
    EXPECT_NEAR(*SteppedFirmVersion("6.0"), 5.999997, 1e-6);
    EXPECT_NEAR(*SteppedFirmVersion("6.2"), 6.1999965, 1e-6);
    EXPECT_EQ(*SteppedFirmVersion("9.5"), 9.5f);
    EXPECT_GT(*SteppedFirmVersion("9.6"), 9.6);
    EXPECT_FALSE(SteppedFirmVersion("20.0"));
    EXPECT_FALSE(SteppedFirmVersion("abc"));
}

// Version 5.0 arrives as 4.9999976 and must still get page n, so the lower limit has to lie below
// that value and above the stepped 4.9. A plain comparison with 5.0 would give page d.
TEST(Protocol, TablePageLetterByFirmware)
{
    struct Case { const char* firmware; char table; char hwInit; };
    const Case cases[] = {
        {"4.9", 'd', 'd'}, {"5.0", 'n', 'n'}, {"5.6", 'n', 'n'},  // 5.6 is held below 5.6
        {"5.7", '}', '}'}, {"6.2", '}', '}'}, {"4.0", 'd', 'd'},
    };
    for (const Case& c : cases) {
        // Dereferenced unchecked, so each firmware text in the table must be one that
        // SteppedFirmVersion accepts.
        const float v = *SteppedFirmVersion(c.firmware);
        EXPECT_EQ(TablePageLetter(v), c.table) << c.firmware;
        EXPECT_EQ(HwInitPageLetter(v), c.hwInit) << c.firmware;
        // The command is written with page d, and only that byte is exchanged; the address and the
        // trailing 0 stay as they were.
        EXPECT_EQ(WithTablePage("$RBSREdx0", v), QByteArray("$RBSRE") + c.table + "x0");
    }
    EXPECT_EQ(WithTablePage("#SR", 6.0f), "#SR");
    EXPECT_EQ(WithTablePage("$RBSREnx0", 4.0f), "$RBSREnx0");  // only page d is replaced
}

// The echo is the command without its leading # or $ and without a closing question mark. A read's
// RBSRE also turns into RBSWE, in the numeric and the binary form alike.
TEST(Protocol, ExpectedEchoes)
{
    struct Case { QByteArray text; QByteArray echo; };
    const Case cases[] = {
        {"#SR", "SR"},
        {"#IMP?", "IMP"},
        {"#SAB?", "SAB"},
        {"#IDN?", "IDN"},
        {"#SFA08690", "SFA08690"},
        {"#RBSRE,125,0,095", "RBSWE,125,0,095"},  // numeric reads answer under the write's name
        {"$RBSREnx0", "RBSWEnx0"},
        {"$RBSWEn_", "RBSWEn_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpectedEcho(c.text), c.echo) << c.text.constData();
}

// A fixed length counts the echo, the value and the line end: SFA08690 is 8 + 1 = 9, and a level
// such as "IMP  -105.3dBm" is 14 + 1 = 15. The step code matters as well as the text: #SMREF is
// read to the line end for codes 6 and 16, but has 6 bytes for code 9.
TEST(Protocol, ExpectedReplyLengths)
{
    struct Case { QByteArray text; int code; bool hwInit; int length; };
    const Case cases[] = {
        {"#SR", 0, false, 3},
        {"#IMP?", 11, false, 15},
        {"#SFA08690", 0, false, 9},
        {"#SPWA?", 0, false, 10},
        {"#SPWB?", 0, false, 10},
        {"#ADC?", 0, false, 9},
        {"#SAB?", 0, false, 5},
        {"#IDN?", 0, false, kUntilLineEnd},
        {"#RBSRE,125,0,095", 95, false, kUntilLineEnd},
        {"$RBSRE}x0", 7, false, kUntilLineEnd},
        {"$RBSREny0", 0, false, kUntilLineEnd},
        {"$RBSREnt0", 0, false, kUntilLineEnd},
        {"$RBSREd_0", 0, false, 9},          // the option read completes by the reply time-out
        {"$RBSWE", 4, false, 6},             // data bytes are counted separately
        {"#SST?", 0, false, 5},
        {"#BDT0", 0, true, kUntilLineEnd},   // every reply of the hardware initialisation
        {"#SMREF", 6, false, kUntilLineEnd},
        {"#SMREF", 16, false, kUntilLineEnd},
        {"#SMREF", 9, false, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpectedReplyLength(c.text, c.code, c.hwInit), c.length) << c.text.constData();
}

TEST(Protocol, MemoryWriteDataRules)
{
    // Each entry carries its own index, so an expected 0xA4 reads as entry 4 of this table. The
    // receiver values start at 0x10 and the entered value is 7, so a byte taken from the wrong
    // source cannot match by chance.
    std::array<std::uint8_t, 14> cal{};
    for (size_t i = 0; i < cal.size(); ++i)
        cal[i] = static_cast<std::uint8_t>(0xA0 + i);
    const std::array<std::uint8_t, 4> rx{0x10, 0x11, 0x12, 0x13};
    constexpr std::uint8_t kEeprom = 7;

    // The added length is not the number of data bytes: the three-byte writes of codes 4 and 5 add
    // 2, and addresses i and p send one byte but add 0. It must not be worked out from the size of
    // the data.
    struct Case { QByteArray text; int code; QByteArray bytes; int added; };
    const Case cases[] = {
        {"$RBSWEde", 0, Bytes({0xA2}), 1},
        {"$RBSWE}e", 0, Bytes({0xA2}), 1},
        {"$RBSWEnd", 0, Bytes({0xAD}), 1},
        {"$RBSWEnf", 0, Bytes({0xAC}), 1},
        {"$RBSWEnx", 7, Bytes({0xA4}), 1},
        {"$RBSWE}y", 8, Bytes({0xA8}), 1},
        {"$RBSWEn_", 0, Bytes({0xA0}), 1},
        {"$RBSWEdi", 0, Bytes({0xAB}), 0},
        {"$RBSWE}p", 0, Bytes({0xAB}), 0},
        {"$RBSWEnb", 17, Bytes({0x10}), 0},
        {"$RBSWEnc", 18, Bytes({0x11}), 0},
        {"$RBSWE", 4, Bytes({0xA4, 0xA5, 0xA6}), 2},
        {"$RBSWE", 5, Bytes({0xA8, 0xA9, 0xAA}), 2},
        {QByteArray("$RBSWEn") + char(160), 15, Bytes({0x12}), 1},
        {QByteArray("$RBSWEn") + char(161), 16, Bytes({0x13}), 1},
        {"$RBSWEd`", 15, Bytes({0x12}), 1},
        {"$RBSWEda", 16, Bytes({0x13}), 1},
        // The memory page writes the entered value even where its page and address bytes
        // read as letters of a calibration address (110 "n", 100 "d").
        {MemoryWriteCommand(110, 100), 6, Bytes({kEeprom}), 1},
        {MemoryWriteCommand(5, 120), 6, Bytes({kEeprom}), 1},
    };
    for (const Case& c : cases) {
        // The code has to be weighed before the letters. Page 110 and address 100 read as "nd",
        // which under code 0 selects entry 13, 0xAD; under code 6 the same text must give the
        // entered value 7.
        const auto rule = MemoryWriteRule(c.text, c.code);
        // Stops the test on a missing rule, since the next lines dereference it.
        ASSERT_TRUE(rule) << c.text.toHex().constData();
        EXPECT_EQ(MemoryWriteBytes(*rule, cal, rx, kEeprom), c.bytes) << c.text.toHex().constData();
        EXPECT_EQ(rule->addedLength, c.added) << c.text.toHex().constData();
    }
    // The same address f does exist on page n, where it takes entry 12.
    EXPECT_FALSE(MemoryWriteRule("$RBSWEdf", 0));  // page d has no address f
    // "s" and "t" take their bytes from the table like the other addresses, never from the text.
    EXPECT_EQ(MemoryWriteRule("$RBSWEns", 0)->firstIndex, 1);
    EXPECT_EQ(MemoryWriteRule("$RBSWE}t", 0)->firstIndex, 3);
    EXPECT_FALSE(MemoryWriteRule("$RBSREnx0", 6));  // a read carries no data
    // Three bytes from entry 12 would need entries 12 to 14, but the table ends at 13. The result
    // is then empty, not the two bytes that would still fit.
    const WriteDataRule past{ByteSource::CalTable, 12, 3, 2};
    EXPECT_TRUE(MemoryWriteBytes(past, cal, rx, kEeprom).isEmpty());
}

// The error text is looked for anywhere in the reply, so stray bytes ahead of it do not hide it. A
// reply without one gives 0.
TEST(Protocol, ErrorReplies)
{
    EXPECT_EQ(ErrorReplyStatus("SYNTAX ERROR\r"), 2);
    EXPECT_EQ(ErrorReplyStatus("xxOUT OF RANGE"), 3);
    EXPECT_EQ(ErrorReplyStatus("PLL NOT LOCKED\r"), 4);
    EXPECT_EQ(ErrorReplyStatus("SFA08690\r"), 0);
}

// The commands whose refusal leaves the analyzer with settings the program did not make.
TEST(Protocol, SetupCommandNames)
{
    // A command that takes a value is named only when the value follows: SPWA00430 gives SPWA, but
    // bare SPWA gives nothing. SMREF and SMTRA take none and are named as they stand.
    const struct {
        const char* echo;
        const char* name;  // nullptr: not a set-up command
    } cases[] = {
        {"SPWA00430", "SPWA"}, {"SPWA-0005", "SPWA"}, {"SPWB00430", "SPWB"}, {"SFA07450", "SFA"},
        {"STB99999", "STB"},   {"SWA00000", "SWA"},   {"SAB3", "SAB"},       {"USEID5", "USEID"},
        {"SMREF", "SMREF"},    {"SMTRA", "SMTRA"},    {"SPWA", nullptr},     {"SAB", nullptr},
        {"SST", nullptr},      {"IMP", nullptr},      {"RBSWE", nullptr},    {"SR", nullptr},
        {"M2T1", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> name = SetupCommandName(c.echo);
        EXPECT_EQ(name.has_value(), c.name != nullptr) << c.echo;
        // Checks both sides, so a mismatch already reported above does not go on to dereference an
        // empty optional or build on a null name.
        if (name && c.name) {
            EXPECT_EQ(*name, c.name) << c.echo;
        }
    }
}

TEST(Protocol, FirmVersionFromIdentity)
{
    EXPECT_NEAR(*FindFirmVersion("IDN,PIM ANALYZER,QX-1300,v6.2\r"), 6.1999965, 1e-6);
    // An e before the v adds ten to the version. The text also contains "v6.2", so a search that
    // ignored the e would report 6.2.
    EXPECT_NEAR(*FindFirmVersion("IDN,QX-1300,ev6.2\r"), 16.2, 1e-5);
    EXPECT_LT(*FindFirmVersion("IDN,QX-1300,ev6.2\r"), 16.2);
    EXPECT_LT(*FindFirmVersion("v5.6"), 5.6);
    EXPECT_NEAR(*FindFirmVersion("v1.0 and v6.2"), 1.0, 1e-6);  // the lowest version hits first
    EXPECT_FALSE(FindFirmVersion("IDN,QX-1300\r"));
    EXPECT_FALSE(FindFirmVersion("v20.0"));
}

TEST(Protocol, ModelCodeFromIdentity)
{
    struct Case { QByteArray reply; const char* model; };
    const Case cases[] = {
        {"IDN,PIM ANALYZER,QX-1300,v6.2\r", "QX-1300"},
        {"IDN QX-1500 v5.6", "QX-1500"},
        {"IDN,v6.2,QX-2200", "QX-2200"},        // at the very end of the text
        {"IDN,v6.2,QX-1800\r\n", "QX-1800"},    // a line end ends it too
        {"IDN,v6.2,QX-1800\tmore", "QX-1800"},
        {"QQX-1100,", "QX-1100"},
    };
    // An empty optional compares unequal to any model, so a model that is not found fails here
    // without a separate check.
    for (const Case& c : cases)
        EXPECT_EQ(FindModelCode(c.reply), QByteArray(c.model)) << c.reply.constData();
    EXPECT_FALSE(FindModelCode("IDN,QX1300,v6.2"));
}

// Only the low three bits select the model: 0x74 & 7 is 4, and 0xF8 & 7 is 0. The way back yields
// just those bits, so the upper bits of a type byte are lost and must be kept elsewhere if they
// are needed.
TEST(Protocol, ModelTypeBits)
{
    const std::pair<int, const char*> cases[] = {
        {0, "QX-1200"}, {1, "QX-1500"}, {2, "QX-1800"}, {3, "QX-2000"},
        {4, "QX-1300"}, {6, "QX-2200"}, {0x74, "QX-1300"}, {0xF8, "QX-1200"},
    };
    for (auto [byte, model] : cases) {
        EXPECT_EQ(ModelCodeFromTypeByte(byte), QByteArray(model)) << byte;
        EXPECT_EQ(TypeByteForModelCode(model), byte & 7);
    }
    EXPECT_FALSE(ModelCodeFromTypeByte(5));
    EXPECT_FALSE(ModelCodeFromTypeByte(7));
    // FindModelCode accepts this model in an identity text, yet it has no type byte, so a model
    // that was found can still fail here.
    EXPECT_FALSE(TypeByteForModelCode("QX-1100"));
}

TEST(Protocol, NumbersInReplies)
{
    EXPECT_EQ(NumberAfterLastComma("RBSWE,125,0,200,53\r"), 53);
    // A missing number reads as 0, the same as a real zero; the caller cannot tell them apart.
    EXPECT_EQ(NumberAfterLastComma("RBSWE,125,0,200,\r"), 0);
    EXPECT_EQ(NumberAfterLastComma("128"), 128);
    EXPECT_EQ(BandPathFromReply("SAB10\r"), 10);  // read whole, not "1"
    EXPECT_EQ(BandPathFromReply("SAB3\r"), 3);
    EXPECT_FALSE(BandPathFromReply("SAB\r"));
    EXPECT_EQ(StatusFromReply("SSTd\r"), 0x64);
    // The status is a raw byte and may equal a carriage return. Trimming line ends before reading
    // it would lose this value.
    EXPECT_EQ(StatusFromReply(QByteArray("SST\x0d", 4)), 0x0D);
    EXPECT_FALSE(StatusFromReply("SST"));
    EXPECT_EQ(AdcTextFromReply("ADC01234\r"), "01234");
    // Up to five characters after the echo are taken untrimmed, so a short reply keeps its line
    // end.
    EXPECT_EQ(AdcTextFromReply("ADC1\r"), "1\r");
    EXPECT_EQ(AdcTextFromReply("nothing"), "");
}

// The number is read from the seven characters just before "dBm". For "IMP  -105.3dBm" that is "
// -105.3", with the padding blank allowed.
TEST(Protocol, LevelsAndGarbledLevels)
{
    struct Case { QByteArray reply; float level; };
    const Case cases[] = {
        {"IMP  -105.3dBm\r", -105.3f},
        {"IMP  -95.0dBm\r", -95.0f},
        {"IMP -123.45dBm\r", -123.45f},
        {"IMP    12.5dBm", 12.5f},
        {"IMP  +12.50dBm\r", 12.5f},
        {"IMP-1000.0dBm\r", -1000.0f},  // seven characters: the number fills the window
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(*LevelFromReply(c.reply), c.level) << c.reply.constData();
    EXPECT_FALSE(LevelFromReply("IMP  -1#5.3dBm\r"));
    EXPECT_FALSE(LevelFromReply("IMP        dBm\r"));
    EXPECT_FALSE(LevelFromReply("IMP-95.3dBm\r"));  // the window reaches into the echo
    EXPECT_FALSE(LevelFromReply("IMP  -105.3"));
    // An eight-character number does not fit the window: never read with its sign cut off.
    EXPECT_FALSE(LevelFromReply("IMP-1234.56dBm\r"));
    EXPECT_FALSE(LevelFromReply("IMP+1234.56dBm\r"));
    // The window alone would hold 2345678 here, a valid number with its first digit lost. The
    // character ahead of the window therefore has to be looked at too.
    EXPECT_FALSE(LevelFromReply("IMP 12345678dBm\r"));
    EXPECT_FALSE(LevelFromReply("IMP-0.123456dBm\r"));
}

// A memory reply counts only when it repeats the command: name, page, address and a write's
// data; the byte after that echo is a read's value.
TEST(Protocol, MemoryRepliesAreReadAfterTheirEcho)
{
    EXPECT_EQ(MemoryEcho(QByteArray("$RBSWE\x02\x21\x2C", 9)), QByteArray("RBSWE\x02\x21\x2C"));
    // Unlike ExpectedEcho, this keeps the name RBSRE and drops the trailing 0, which is not part
    // of what the reply repeats.
    EXPECT_EQ(MemoryEcho("$RBSREnx0"), QByteArray("RBSREnx"));
    EXPECT_EQ(MemoryEcho("$RBSREn"), QByteArray());
    EXPECT_EQ(MemoryEcho("#RBSRE,125,0,095"), QByteArray());
    EXPECT_EQ(MemoryEcho("#SFA08690"), QByteArray());

    const QByteArray readEcho = MemoryEcho("$RBSREnx0");
    EXPECT_EQ(ByteAfterEcho(QByteArray("RBSREnx") + char(0x2C), readEcho), 0x2C);
    // The echo may start after a stray byte, and the value is the byte right behind it even when
    // that byte looks like a line end.
    EXPECT_EQ(ByteAfterEcho(QByteArray("\rRBSREnx") + char(0x0D) + "junk", readEcho), 0x0D);
    EXPECT_FALSE(ByteAfterEcho("SYNTAX ERROR\r", readEcho));  // its 8th byte is no value
    EXPECT_FALSE(ByteAfterEcho(QByteArray("RBSREny") + char(0x2C), readEcho));
    EXPECT_FALSE(ByteAfterEcho("RBSREnx", readEcho));
    // An empty echo would be found at the start of any text, so it has to be refused outright.
    // Commands for which MemoryEcho gives nothing thus never yield a value.
    EXPECT_FALSE(ByteAfterEcho("RBSREnx\x01", QByteArray()));
    const QByteArray writeEcho = MemoryEcho(QByteArray("$RBSWE\x02\x21\x2C", 9));
    // The write's echo includes its data, so the byte behind it is only the line end; its presence
    // confirms the stored value.
    EXPECT_TRUE(ByteAfterEcho(QByteArray("RBSWE\x02\x21\x2C\r"), writeEcho));
    EXPECT_FALSE(ByteAfterEcho(QByteArray("RBSWE\x02\x21\x2D\r"), writeEcho));  // another value stored
}

TEST(Protocol, TableDataByteNeverReadsPastTheReply)
{
    // The value is the eighth byte, so a reply of seven bytes or fewer has none.
    EXPECT_EQ(TableDataByte(QByteArray("RBSREnx") + char(0x2C)), 0x2C);
    EXPECT_FALSE(TableDataByte("RBSREnx"));
    EXPECT_FALSE(TableDataByte(""));
    EXPECT_TRUE(EndsWithLineEnd("SR\r"));
    EXPECT_TRUE(EndsWithLineEnd("x\n"));
    EXPECT_FALSE(EndsWithLineEnd("SR"));
    EXPECT_FALSE(EndsWithLineEnd(""));
}

TEST(Protocol, WireTime)
{
    EXPECT_EQ(WireTimeUs(0), 0);
    EXPECT_EQ(WireTimeUs(96), 100000);   // 96 bytes of 10 bits at 9600 baud: 100 ms
    // A rate of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(WireTimeUs(10, 0), 0);
}
