// One reading per receiver type, and the reconnect that asks the operator.
#include <cmath>

#include "link/AnalyzerSetup.h"
#include "link/ReceiverReading.h"
#include "tests/link/ReceiverFixture.h"

namespace {

// Checks how a receiver's raw answer becomes a level and when it must give none: watts through
// SensorLevelText, reply text through ReplyLevel, whole exchanges through ReadExternalReceiver. A
// failed or meaningless answer comes back as an empty optional, so that it can't be mistaken for 0
// dBm. Connecting sets g_nReceiverType, which the reading depends on, so tests connect first. The
// later tests drive AskReconnect and its callers with answers given to MessageBoxScript before the
// call.
const QString kAskText = QStringLiteral("与 R&S 频谱仪通信失败 \n重试");
const QString kAskCaption = QStringLiteral("扫描 R&S 频谱仪设备");

TEST(SensorLevel, WattsGiveTheLevelTextAboveTheFloor)
{
    // The level is 10 * log10(watts * 1000): 6e-11 W is 6e-8 mW, which gives -72.218. Anything at
    // or below 4.9e-11 W becomes the fixed text "-80", although 4.9e-11 W would work out at about
    // -73.1; zero and negative watts, which have no logarithm, end there too.
    const struct {
        double watts;
        const char* text;
    } cases[] = {
        {0.0, "-80"},      {-1e-3, "-80"},       {9e-12, "-80"},    {2e-11, "-80"},    {4.9e-11, "-80"},
        {6e-11, "-72.218"}, {1e-9, "-60.000"},   {1e-3, "0.000"},   {2e-3, "3.010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SensorLevelText(c.watts).toStdString(), c.text) << c.watts;
}

TEST(ReplyLevel, OnlyARepliesLeadingNumberCounts)
{
    // Leading blanks, a sign, an exponent and a trailing unit are all accepted, but 1e400
    // overflows a double and is no reading. Both limits belong to the range: 100 and -200 pass,
    // 100.5 and -200.5 do not.
    const struct {
        const char* reply;
        std::optional<double> level;
    } cases[] = {
        {"-65.23\n", -65.23}, {"  -1.5E+01\n", -15.0}, {"+3", 3.0},   {"-80", -80.0},
        {"12dBm", 12.0},      {"", std::nullopt},      {"\n", std::nullopt},
        {"abc", std::nullopt}, {"1e400", std::nullopt},
        // No reading: SCPI's "not a number", infinity, levels beyond any receiver's range.
        {"9.91E37\n", std::nullopt}, {"1E39", std::nullopt}, {"-9.91E37", std::nullopt},
        {"inf", std::nullopt},         {"100.5", std::nullopt}, {"-200.5", std::nullopt},
        {"100", 100.0},                {"-200", -200.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplyLevel(QString::fromLatin1(c.reply)), c.level) << c.reply;
}

class ReadingTest : public ReceiverFixture {
protected:
    // The analyzer tuned to the IM3 product of its default tones (2 * 935 - 960 MHz).
    void TuneToProduct()
    {
        m_instrument.ConfigureRf([](ScpiRf& rf) { rf.model.SetImLevel(3, -100.0); });
        // Centre 910 MHz, span 100 kHz, reference level -60 dBm, scale 100 dB, then four list
        // indexes. The file has to be there before connecting, because that is when it is sent to
        // the analyzer.
        putFile("rs_ANALYZER_setup.ccz", "910#100#-60#100#0#0#3#3#");
        ConnectAtDefault();
    }
};

TEST_F(ReadingTest, TheAnalyzerReadsItsMarkerThenStartsTheNextSweep)
{
    TuneToProduct();
    const auto reading = ReadExternalReceiver();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->text, "-100.00\n");
    EXPECT_DOUBLE_EQ(reading->dbm, -100.0);
    // With the marker asked first, the level comes from a sweep started earlier, and the new sweep
    // is left running for the next reading. In the other order *WAI holds the marker query back
    // until the sweep just started is complete.
    EXPECT_EQ(Received(2), (QStringList{"CALC:MARK1:Y?", "INIT;*WAI"}));

    m_instrument.ClearLog();
    ASSERT_TRUE(ReadExternalReceiver(AnalyzerReadOrder::SweepThenMarker).has_value());
    EXPECT_EQ(Received(2), (QStringList{"INIT;*WAI", "CALC:MARK1:Y?"}));
}

// What an instrument answers when its marker holds no valid value (SCPI's "not a number"),
// an overflow, and a level beyond any receiver: no reading. A level above 0 dBm is one.
TEST_F(ReadingTest, AMarkerThatHoldsNoLevelIsNoReading)
{
    TuneToProduct();
    // 150 is a proper number but above ReplyLevel's limit of 100. The 0.0 case keeps a true zero
    // level apart from no reading.
    const struct {
        double level;
        std::optional<double> read;
    } cases[] = {
        {9.91e37, std::nullopt},
        {1e39, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {150.0, std::nullopt},
        {12.5, 12.5},
        {0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        m_instrument.ConfigureRf([&c](ScpiRf& rf) { rf.model.SetImLevel(3, c.level); });
        const auto reading = ReadExternalReceiver();
        EXPECT_EQ(reading.has_value(), c.read.has_value());
        // The check above does not end the test when it fails, so both optionals are tested before
        // either is dereferenced.
        if (reading && c.read) {
            EXPECT_DOUBLE_EQ(reading->dbm, *c.read);
        }
    }
}

TEST_F(ReadingTest, TheMetersAnswerTheirOwnQueries)
{
    m_instrument.ConfigureRf([](ScpiRf& rf) { rf.model.SetImLevel(3, -95.0); });
    const struct {
        ScpiKind kind;
        const char* identity;
        const char* query;
    } cases[] = {
        {ScpiKind::NrvMeter, "SIMULATED,NRV,100002,1.0", "SENS:DATA:AMPL?"},
        {ScpiKind::NrpMeter, "SIMULATED,NRP,100003,1.0", "MEAS?"},
    };
    for (const auto& c : cases) {
        // The kind has to be set before connecting, since the receiver type is settled then and
        // selects the query used later.
        m_instrument.SetKind(c.kind);
        ConnectAtDefault(c.identity);
        const auto reading = ReadExternalReceiver();
        ASSERT_TRUE(reading.has_value()) << c.query;
        EXPECT_EQ(reading->text, "-95.00\n");
        // A meter gets its one query and nothing else; unlike the analyzer, it has no sweep to
        // start.
        EXPECT_EQ(Received(), QStringList{c.query});
    }
}

TEST_F(ReadingTest, AFailedExchangeIsNoReadingRatherThanZeroDbm)
{
    TuneToProduct();
    m_instrument.SetDropOn("CALC:MARK1:Y?");
    EXPECT_FALSE(ReadExternalReceiver().has_value());
    EXPECT_EQ(g_bVisaError, 0);  // the silent reconnect followed
    // Without this the next marker query would drop the connection again. No connect call is
    // needed here, as the failed reading has already reconnected.
    m_instrument.SetDropOn({});
    EXPECT_TRUE(ReadExternalReceiver().has_value());
}

TEST_F(ReadingTest, TheSensorReadingChecksItsStatus)
{
    const struct {
        double watts;
        NrpStatus status;
        std::optional<QString> text;
    } cases[] = {
        {0.0, NRP_SUCCESS, QStringLiteral("-80")},
        {1e-9, NRP_SUCCESS, QStringLiteral("-60.000")},
        {1e-3, NRP_SUCCESS, QStringLiteral("0.000")},
        {1e-3, NRP_ERROR_TIMEOUT, std::nullopt},
        {NAN, NRP_SUCCESS, std::nullopt},
    };
    // The simulated sensor must be installed before connecting to be found. The later Install
    // calls only change what it reads, and the session stays in use.
    PowerSensorSim::Install({});
    ConnectExternalReceiver();
    ASSERT_EQ(g_nReceiverType, RX_NRPZ);
    for (const auto& c : cases) {
        PowerSensorSim::Install({c.watts, c.status});
        const auto reading = ReadExternalReceiver();
        // The status outranks the value: 1e-3 W with a time-out gives nothing, while the same
        // watts with success give "0.000". NAN is refused even with a success status.
        EXPECT_EQ(reading ? std::optional<QString>(reading->text) : std::nullopt, c.text) << c.watts;
        EXPECT_EQ(PowerSensorSim::Settings().lastReadTimeoutMs, kSensorTimeoutMs);
    }
}

TEST_F(ReadingTest, NoReceiverTypeNoReading)
{
    g_nReceiverType = 0;
    EXPECT_FALSE(ReadExternalReceiver().has_value());
}

using AskedReconnectTest = ReceiverFixture;

TEST_F(AskedReconnectTest, NoEndsItAfterTheQuestion)
{
    g_bVisaError = 1;
    MessageBoxScript::Answer(IDNO);
    EXPECT_EQ(AskReconnect(), AskedReconnectResult::Declined);
    // Declining clears the error flag as well, so the refusal isn't followed by another question
    // for the same failure.
    EXPECT_EQ(g_bVisaError, 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    const ShownMessage& shown = MessageBoxScript::Shown()[0];
    EXPECT_EQ(shown.text, kAskText);
    EXPECT_EQ(shown.caption, kAskCaption);
    // The low four bits of a message box style hold its button set; icon and other flags lie above
    // them and are masked out.
    EXPECT_EQ(shown.style & 0xF, unsigned(MB_YESNO));
    EXPECT_EQ(m_instrument.Connections(), 0);
}

TEST_F(AskedReconnectTest, YesFindsTheAnalyzerAgain)
{
    ConnectAtDefault();
    // An empty file holds no stored address, so the analyzer has to be found without one.
    putFile("gpib_addr.ccz", "");
    m_instrument.DropConnections();
    MessageBoxScript::Answer(IDYES);
    EXPECT_TRUE(AskedReconnect());
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(Connections(2), 2);
    EXPECT_EQ(SessionAttribute(VI_ATTR_TMO_VALUE), kAnalyzerTimeoutMs);
    EXPECT_EQ(Received(1), QStringList{"DISP:WIND:TRAC:Y:SPAC LOG"});
    // The resource manager and one instrument session: those of the dropped connection have not
    // piled up.
    EXPECT_EQ(VisaOpenSessionCount(), 2);
}

TEST_F(AskedReconnectTest, YesScansWhenTheStoredAddressIsSilent)
{
    putFile("gpib_addr.ccz", "GPIB0::5::INSTR");
    AliasAt("GPIB4::44::INSTR");
    MessageBoxScript::Answer(IDYES);
    EXPECT_TRUE(AskedReconnect());
    // The address found by the scan replaces the silent one, so the next connect can go straight
    // to it.
    EXPECT_EQ(fileBytes("gpib_addr.ccz"), "GPIB4::44::INSTR");
}

TEST_F(AskedReconnectTest, NoInstrumentShowsItsMessage)
{
    MessageBoxScript::Answer(IDYES);
    EXPECT_EQ(AskReconnect(), AskedReconnectResult::Failed);
    // The first box is the question, the second the failure message, which comes once the search
    // has found nothing.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[1].text, QStringLiteral("无法开启设备\n"));
    EXPECT_EQ(MessageBoxScript::Shown()[1].caption, QString::fromLatin1(kAppTitle));
}

TEST_F(AskedReconnectTest, TheAnalyzerSetUpAsksWhenTheSilentReconnectFailed)
{
    ConnectAtDefault();
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#100#");
    g_nReceiverPort = RXPORT_EXTERNAL;
    m_instrument.DropConnections();
    // Dropping the connection alone would be mended by the silent reconnect; refusing new ones
    // makes that fail and brings up the question.
    m_instrument.SetRefuseConnections(true);
    MessageBoxScript::Answer(IDNO);
    RunAnalyzerSetup();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(), kAskText);
    EXPECT_TRUE(Received().isEmpty());

    // With the internal receiver chosen nobody is asked.
    MessageBoxScript::Clear();
    g_nReceiverPort = RXPORT_INTERNAL;
    RunAnalyzerSetup();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // The flag stays set here, whereas a declined question clears it.
    EXPECT_EQ(g_bVisaError, 1);
}

TEST_F(AskedReconnectTest, AfterASuccessTheSetUpFileIsSentAgain)
{
    ConnectAtDefault();
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#100#");
    ResendAnalyzerSetup();
    EXPECT_EQ(Received(14), ExampleSetupCommands());
    m_instrument.ClearLog();
    // With an empty file the resend sends nothing and does not fall back on
    // DefaultAnalyzerSetupCommands.
    putFile("rs_ANALYZER_setup.ccz", "");
    ResendAnalyzerSetup();
    EXPECT_TRUE(ReceivedBeforeNow().isEmpty());
}

}  // namespace
