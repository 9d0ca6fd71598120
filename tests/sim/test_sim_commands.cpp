/*
 * Checks the command interpreter on its own, with no terminal, event loop or faults. Each test
 * hands AnswerCommand a frame without its closing CR and gets the reply back at once. The state
 * and the RF model live through a whole test, so the order of commands matters: settings made by
 * one show up in later queries. Replies are often taken apart with the Protocol functions, which
 * ties the simulator's format to the parser that reads it.
 */
#include <gtest/gtest.h>

#include "link/Protocol.h"
#include "sim/AnalyzerCommands.h"
#include "sim/AnalyzerState.h"

namespace {

class AnalyzerCommands : public testing::Test {
protected:
    void SetUp() override
    {
        m_state.SeedMemory();
        // With noise and ripple off a level depends on the settings alone, which is what allows
        // the 0.05 tolerance below.
        m_rf.SetNoiseSigma(0.0);
        m_rf.SetRipple(0.0);
    }
    QByteArray Ask(const QByteArray& frame) { return AnswerCommand(m_state, m_rf, frame); }

    AnalyzerState m_state;
    RfModel m_rf;
};

// Builds frames from byte values, so a zero byte can be part of one; a QByteArray made from a
// plain C string would end there.
QByteArray B(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += static_cast<char>(v);
    return b;
}

}  // namespace

// Every fixed-length reply is exactly as long as the sender expects, so it completes by count.
TEST_F(AnalyzerCommands, RepliesHaveTheExpectedLength)
{
    // All run on one state, so "#SAB?" reports what "#SAB3" set. The value has one digit on
    // purpose: "SAB10\r" would be a byte longer.
    const QByteArray commands[] = {
        "#SR", "#SMREF", "#SMTRA", "#USEID3", "#USEID11", "#USESA", "#SSTd", "#SST?", "#SAB3",
        "#SAB?", "#SFA08690", "#SFB08940", "#SSA08710", "#SSB08910", "#STA08790", "#STB08850",
        "#SWA00010", "#SPWA00430", "#SPWB00430", "#SPWA?", "#SPWB?", "#SPA1", "#SPA0", "#SPB1",
        "#SPB0", "#IMP?", "#M2T1", "#M2T0", "#MSWL1", "#MSWL0", "#MUPL1", "#MUPL0", "#MDNL1",
        "#MDNL0", "#RECUT1", "#ADC?", "#RBSAL02500", "#2TTIM10",
    };
    for (const QByteArray& c : commands) {
        const QByteArray reply = Ask(c);
        EXPECT_EQ(reply.size(), Protocol::ExpectedReplyLength(c, 0, false)) << c.constData() << " -> " << reply.constData();
        EXPECT_TRUE(reply.contains(Protocol::ExpectedEcho(c))) << c.constData();
        EXPECT_TRUE(reply.endsWith('\r')) << c.constData();
    }
}

TEST_F(AnalyzerCommands, Queries)
{
    m_state.bandPath = 10;
    EXPECT_EQ(Ask("#SAB?"), "SAB10\r");
    EXPECT_EQ(Ask("#SST?"), "SSTd\r");
    // 0x44 is 'D'. The byte after "#SST" is stored as it came, case included, and the next query
    // returns it.
    EXPECT_EQ(Ask("#SST\x44"), "SSTD\r");
    EXPECT_EQ(Ask("#SST?"), "SSTD\r");
    EXPECT_EQ(Ask("#SPWA00455"), "SPWA00455\r");
    EXPECT_EQ(Ask("#SPWA?"), "SPWA00455\r");
    // Setting the first tone's power leaves the second at its starting value.
    EXPECT_EQ(Ask("#SPWB?"), "SPWB00430\r");
    EXPECT_EQ(Ask("#SAB4"), "SAB4\r");
    EXPECT_EQ(m_state.bandPath, 4);
}

TEST_F(AnalyzerCommands, IdentityCarriesVersionAndModel)
{
    const QByteArray reply = Ask("#IDN?");
    EXPECT_TRUE(reply.endsWith('\r'));
    // Compared with the stepped value, not the literal 6.2, because the parser's result need not
    // equal that double.
    EXPECT_EQ(Protocol::FindFirmVersion(reply), Protocol::SteppedFirmVersion("6.2"));
    EXPECT_EQ(Protocol::FindModelCode(reply), QByteArray("QX-1300"));
    m_state.identity.extendedVersion = true;
    m_state.identity.firmware = "5.6";
    // The extended form reads as ten more: 5.6 becomes 15.6.
    EXPECT_NEAR(*Protocol::FindFirmVersion(Ask("#IDN?")), 15.6, 1e-5);
    // A set identity text replaces the whole reply, version and model included; only the CR is
    // added.
    m_state.identity.identityText = "MPX OTHER";
    EXPECT_EQ(Ask("#IDN?"), "MPX OTHER\r");
}

TEST_F(AnalyzerCommands, PageByteReadsOfTheSeededPage)
{
    m_state.identity.modelCode = "QX-1800";
    m_state.identity.serialText = "SN5";
    m_state.identity.description = "QX-1800 PIM";
    // Seeded again, since the pages still hold the identity from SetUp.
    m_state.SeedMemory();
    const QByteArray type = Ask("#RBSRE,125,0,095");
    // A page-byte read is answered with "RBSWE", not with an echo of "RBSRE".
    EXPECT_TRUE(type.startsWith("RBSWE,125,0,095,"));
    EXPECT_EQ(Protocol::ModelCodeFromTypeByte(Protocol::NumberAfterLastComma(type)), QByteArray("QX-1800"));
    // The serial text starts at address 200, one character an address and zero after its end:
    // "SN5" fills 200 to 202.
    EXPECT_EQ(Ask("#RBSRE,125,0,200"), "RBSWE,125,0,200,83\r");  // 'S'
    EXPECT_EQ(Ask("#RBSRE,125,0,202"), "RBSWE,125,0,202,53\r");  // '5'
    EXPECT_EQ(Ask("#RBSRE,125,0,203"), "RBSWE,125,0,203,0\r");   // past the text
    QByteArray description;
    // Eleven addresses for the eleven characters of "QX-1800 PIM".
    for (int a = 211; a <= 221; ++a)
        description += char(Protocol::NumberAfterLastComma(Ask(Protocol::PageByteReadCommand(a))));
    EXPECT_EQ(description, "QX-1800 PIM");
    m_state.identity.modelCode = "QX-1100";  // no type bits: 101 leaves the code alone
    m_state.SeedMemory();
    EXPECT_FALSE(Protocol::ModelCodeFromTypeByte(Protocol::NumberAfterLastComma(Ask("#RBSRE,125,0,095"))));
    // 300 does not fit a byte address, so it is out of range, while a command with a field left
    // out is a syntax error.
    EXPECT_EQ(Ask("#RBSRE,125,0,300"), "OUT OF RANGE\r");
    EXPECT_EQ(Ask("#RBSRE,125,095"), "SYNTAX ERROR\r");
}

TEST_F(AnalyzerCommands, TableReadsCarryTheirFirstByteAtIndexSeven)
{
    m_state.identity.serialNumber = 300;  // 0x01, 0x2C
    m_state.identity.hwVariant = 1;
    m_state.SeedMemory();
    // The serial number and the variant are readable at the same addresses on all three pages.
    for (char page : {'d', 'n', '}'}) {
        const QByteArray x = Ask(Protocol::TableReadCommand(page, 'x'));
        const QByteArray y = Ask(Protocol::TableReadCommand(page, 'y'));
        const QByteArray t = Ask(Protocol::TableReadCommand(page, 't'));
        EXPECT_TRUE(x.startsWith(QByteArray("RBSRE") + page + 'x'));
        EXPECT_EQ(x.size(), 7 + kTableReadBytes);
        EXPECT_EQ(Protocol::TableDataByte(x), 0x01);
        EXPECT_EQ(Protocol::TableDataByte(y), 0x2C);
        // Only the lowest bit is compared; the byte's other bits are left open.
        EXPECT_EQ(*Protocol::TableDataByte(t) & 1, 1);
    }
}

TEST_F(AnalyzerCommands, MemoryWritesAreStoredAndReadBack)
{
    EXPECT_EQ(Ask(QByteArray("$RBSWEnx") + char(0x30)), QByteArray("RBSWEnx0\r"));
    EXPECT_EQ(m_state.memory['n']['x'], 0x30);
    // Page 5, address 120 and a data byte that is itself a CR. The reply echoes it and then adds
    // its own CR, hence two at the end.
    const QByteArray raw = B({'$', 'R', 'B', 'S', 'W', 'E', 5, 120, 0x0D});
    EXPECT_EQ(Ask(raw), B({'R', 'B', 'S', 'W', 'E', 5, 120, 0x0D, 0x0D}));
    const QByteArray read = Ask(Protocol::MemoryReadCommand(5, 120));
    EXPECT_EQ(read, B({'R', 'B', 'S', 'R', 'E', 5, 120, 0x0D}));  // eight bytes, no line end
    EXPECT_EQ(Ask("$RBSWEdf"), "RBSWEdf\r");                        // no data byte: nothing stored
    EXPECT_EQ(m_state.memory['d']['f'], 0);
    // The option byte shares its byte with the model type; a write replaces both.
    Ask(QByteArray("$RBSWE}_") + char(0x34));
    // '}' is 125 and '_' is 95, so the write above and this read name the same memory cell by two
    // commands; 0x34 is 52.
    EXPECT_EQ(Ask("#RBSRE,125,0,095"), "RBSWE,125,0,095,52\r");
    EXPECT_EQ(Ask("$RBSREn_0").left(8), QByteArray("RBSREn_") + char(m_state.memory['n']['_']));
}

TEST_F(AnalyzerCommands, LevelFollowsTonesAndOrder)
{
    auto level = [this] { return *Protocol::LevelFromReply(Ask("#IMP?")); };
    Ask("#SFA09350");
    Ask("#SFB09600");
    Ask("#SPWA00430");
    Ask("#SPWB00430");
    // Frequencies and powers alone give no intermodulation; the tones have to be switched on.
    EXPECT_NEAR(level(), m_rf.NoiseFloor(), 0.05);  // tones off
    Ask("#SPA1");
    Ask("#SPB1");
    Ask("#USEID3");
    EXPECT_NEAR(level(), m_rf.ImLevel(3), 0.05);
    Ask("#USEID5");
    EXPECT_NEAR(level(), m_rf.ImLevel(5), 0.05);
    Ask("#SPWA00440");
    // Raising one tone from 00430 to 00440 lifts the level by 3.0, so ImLevel holds for both tones
    // at 00430.
    EXPECT_NEAR(level(), m_rf.ImLevel(5) + 3.0, 0.05);
    Ask("#SPA0");
    // One tone off is enough to fall back to the noise floor.
    EXPECT_NEAR(level(), m_rf.NoiseFloor(), 0.05);
    EXPECT_EQ(Ask("#IMP?").size(), Protocol::kLevelReplyLength);
}

TEST_F(AnalyzerCommands, DetectorReadingFollowsTheLevel)
{
    Ask("#SPA1");
    Ask("#SPB1");
    // Skips "ADC" and takes the five digits. Text that is no number would give 0 for both readings
    // and fail the comparison.
    const int high = Ask("#ADC?").mid(3, 5).toInt();
    Ask("#SPWA00300");
    const int low = Ask("#ADC?").mid(3, 5).toInt();
    EXPECT_GT(high, low);
}

TEST_F(AnalyzerCommands, ErrorReplies)
{
    struct Case { QByteArray command; QByteArray reply; };
    // A command of the wrong form, such as "#SFA869" with three digits for five, is a syntax
    // error. One of the right form with a value the analyzer refuses, such as the even order in
    // "#USEID4", is out of range.
    const Case cases[] = {
        {"#NOPE", "SYNTAX ERROR\r"},
        {"#SFA869", "SYNTAX ERROR\r"},
        {"#SFA0869x", "SYNTAX ERROR\r"},
        {"#SFA00050", "OUT OF RANGE\r"},
        {"#SFA70000", "OUT OF RANGE\r"},
        {"#SPWA00600", "OUT OF RANGE\r"},
        {"#SAB12", "OUT OF RANGE\r"},
        {"#SABx", "SYNTAX ERROR\r"},
        {"#USEID4", "OUT OF RANGE\r"},
        {"#SPA2", "SYNTAX ERROR\r"},
        {"#RBSAL25", "SYNTAX ERROR\r"},
        {"$RBSWEnxyz", "SYNTAX ERROR\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ask(c.command), c.reply) << c.command.constData();
    // An empty frame gets no reply at all, not even an error.
    EXPECT_TRUE(Ask("").isEmpty());
    EXPECT_DOUBLE_EQ(m_state.rf.tone1.freqMhz, 0.0);  // refused settings change nothing
}

TEST_F(AnalyzerCommands, SettingsAreKept)
{
    Ask("#SMTRA");
    EXPECT_TRUE(m_state.transmission);
    // Bit 0x20 of the status is the inverse of transmission: clear after "#SMTRA", set after
    // "#SMREF".
    EXPECT_EQ(m_state.status & 0x20, 0);
    Ask("#SMREF");
    EXPECT_FALSE(m_state.transmission);
    EXPECT_EQ(m_state.status & 0x20, 0x20);
    Ask("#USESA");
    EXPECT_TRUE(m_state.externalReceiver);
    Ask("#USEID7");
    EXPECT_EQ(m_state.rf.imOrder, 7);
    // Choosing an order also switches back from the external receiver.
    EXPECT_FALSE(m_state.externalReceiver);
    Ask("#RBSAL02500");
    // The digits count thousandths: 02500 is 2.5.
    EXPECT_DOUBLE_EQ(m_state.levelControl, 2.5);
    Ask("#2TTIM05");
    EXPECT_EQ(m_state.twoToneSeconds, 5);
    Ask("#M2T1");
    EXPECT_TRUE(m_state.twoToneRunning);
    // Starting the run switches both tones on, and stopping it switches both off.
    EXPECT_TRUE(m_state.rf.tone1.on && m_state.rf.tone2.on);
    Ask("#SR");  // the run's own "#SR" leaves it running
    EXPECT_TRUE(m_state.twoToneRunning);
    Ask("#M2T0");
    EXPECT_FALSE(m_state.twoToneRunning);
    EXPECT_FALSE(m_state.rf.tone1.on || m_state.rf.tone2.on);
}
