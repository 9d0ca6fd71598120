// Connecting the external receiver, the one exchange and its silent reconnect.
#include <QElapsedTimer>

#include <string>

#include "common/TraceOut.h"
#include "link/AnalyzerSetup.h"
#include "tests/link/ReceiverFixture.h"

namespace {

using ConnectTest = ReceiverFixture;

TEST_F(ConnectTest, AnEmptyAddressFileFindsTheAliasedInstrumentAndWritesItsAddress)
{
    putFile("gpib_addr.ccz", "");
    AliasAt("GPIB1::7::INSTR");
    ConnectExternalReceiver();
    EXPECT_EQ(fileBytes("gpib_addr.ccz"), "GPIB1::7::INSTR");
    EXPECT_EQ(g_nReceiverType, RX_ANALYZER);
    EXPECT_EQ(g_nVisaStatus, VI_SUCCESS);
    // Only the manager and the instrument are open: every failed probe closed its session.
    EXPECT_EQ(VisaOpenSessionCount(), 2);
    const QStringList received = Received(2 + DefaultAnalyzerSetupCommands().size());
    ASSERT_GE(received.size(), 2);
    EXPECT_EQ(received[0], "DISP:WIND:TRAC:Y:SPAC LOG");
    EXPECT_EQ(received[1], "*IDN?");
    EXPECT_EQ(received.mid(2), DefaultAnalyzerSetupCommands());
    EXPECT_EQ(SessionAttribute(VI_ATTR_TMO_VALUE), kAnalyzerTimeoutMs);
}

TEST_F(ConnectTest, TheDefaultAddressAnsweringNeedsNoScanAndWritesNothing)
{
    AliasAt(kDefaultGpibResource);
    ConnectExternalReceiver();
    EXPECT_EQ(g_nReceiverType, RX_ANALYZER);
    EXPECT_TRUE(fileExists("gpib_addr.ccz"));
    EXPECT_EQ(fileBytes("gpib_addr.ccz"), "");
    EXPECT_EQ(Connections(1), 1);
}

TEST_F(ConnectTest, TheStoredAddressIsTriedFirst)
{
    putFile("gpib_addr.ccz", "GPIB3::15::INSTR");
    AliasAt("GPIB3::15::INSTR");
    ConnectExternalReceiver();
    EXPECT_EQ(Connections(1), 1);
    EXPECT_EQ(g_nVisaStatus, VI_SUCCESS);
    EXPECT_EQ(fileBytes("gpib_addr.ccz"), "GPIB3::15::INSTR");
}

TEST_F(ConnectTest, TheIdentityDecidesTheReceiverTypeAndItsSession)
{
    const struct {
        const char* identity;
        int type;
        ViUInt32 timeoutMs;
        bool setUp;  // the analyzer set-up follows
    } cases[] = {
        {"SIMULATED,SPECTRUM ANALYZER,100001,1.0", RX_ANALYZER, kAnalyzerTimeoutMs, true},
        {"SIMULATED,NRV,100002,1.0", RX_NRV, kNrvTimeoutMs, false},
        {"SIMULATED,NRP,100003,1.0", RX_NRP, kVisaDefaultTimeoutMs, false},
        {"SIMULATED,NRP with NRV heads", RX_NRV, kNrvTimeoutMs, false},
        {"nrv in small letters", RX_ANALYZER, kAnalyzerTimeoutMs, true},
    };
    for (const auto& c : cases) {
        m_instrument.ClearLog();
        ConnectAtDefault(c.identity);
        SCOPED_TRACE(c.identity);
        EXPECT_EQ(g_nReceiverType, c.type);
        EXPECT_EQ(SessionAttribute(VI_ATTR_TMO_VALUE), c.timeoutMs);
        if (c.type == RX_NRV) {
            EXPECT_EQ(SessionAttribute(VI_ATTR_RD_BUF_OPER_MODE), VI_FLUSH_ON_ACCESS);
            EXPECT_EQ(SessionAttribute(VI_ATTR_WR_BUF_OPER_MODE), VI_FLUSH_ON_ACCESS);
        }
        EXPECT_EQ(VisaOpenSessionCount(), 2);  // the earlier connection's sessions are gone
    }
}

// A connection made after a failed exchange (its reconnect failed too, the error still set)
// starts clean: the identity read is the instrument's own, not a reply dropped by a reconnect,
// and a meter is given its own session, not the analyzer's set-up.
TEST_F(ConnectTest, AConnectionAfterAFailedExchangeReadsTheInstrumentsOwnIdentity)
{
    const struct {
        const char* identity;
        int type;
        ViUInt32 timeoutMs;
    } cases[] = {
        {"SIMULATED,NRV,100002,1.0", RX_NRV, kNrvTimeoutMs},
        {"SIMULATED,NRP,100003,1.0", RX_NRP, kVisaDefaultTimeoutMs},
        {"SIMULATED,SPECTRUM ANALYZER,100001,1.0", RX_ANALYZER, kAnalyzerTimeoutMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity);
        g_bVisaError = 1;
        m_instrument.ClearLog();
        ConnectAtDefault(c.identity);
        EXPECT_EQ(g_nReceiverType, c.type);
        EXPECT_EQ(g_bVisaError, 0);
        EXPECT_EQ(SessionAttribute(VI_ATTR_TMO_VALUE), c.timeoutMs);
    }
}

TEST_F(ConnectTest, AMeterGetsNoAnalyzerSetUp)
{
    m_instrument.SetIdentity("SIMULATED,NRP,100003,1.0");
    AliasAt(kDefaultGpibResource);
    ConnectExternalReceiver();
    EXPECT_EQ(Received(2), (QStringList{"DISP:WIND:TRAC:Y:SPAC LOG", "*IDN?"}));
}

TEST_F(ConnectTest, TheSetUpFileSendsItsFourteenCommands)
{
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#100#");
    AliasAt(kDefaultGpibResource);
    ConnectExternalReceiver();
    EXPECT_EQ(Received(16).mid(2), ExampleSetupCommands());
    const ScpiState state = m_instrument.State();
    EXPECT_DOUBLE_EQ(state.centerHz, 1775e6);
    EXPECT_DOUBLE_EQ(state.spanHz, 100e3);
    EXPECT_DOUBLE_EQ(state.refLevelDbm, -60.0);
    EXPECT_DOUBLE_EQ(state.rbwHz, 10.0);
    EXPECT_TRUE(state.markerOn);
    EXPECT_TRUE(state.markerPeak);
    EXPECT_EQ(state.sweeps, 1);
    EXPECT_TRUE(state.errors.empty()) << state.errors.front().toStdString();
}

TEST_F(ConnectTest, WithNoInstrumentAndNoSensorTheScanEndsAtOnce)
{
    g_nReceiverType = RX_NRP;
    const int attempts = VisaConnectAttempts();
    ConnectExternalReceiver();
    EXPECT_EQ(VisaConnectAttempts(), attempts);  // no address reached for a host: nothing to wait out
    EXPECT_EQ(g_nReceiverType, RX_NRP);  // kept
    EXPECT_LT(g_nVisaStatus, VI_SUCCESS);
    EXPECT_EQ(fileBytes("gpib_addr.ccz"), "");
    EXPECT_EQ(VisaOpenSessionCount(), 1);  // the resource manager
    EXPECT_EQ(m_instrument.Connections(), 0);
}

TEST_F(ConnectTest, WithoutAVisaInstrumentTheUsbSensorIsSetUp)
{
    PowerSensorSim::Install({1e-9, NRP_SUCCESS});
    ConnectExternalReceiver();
    EXPECT_EQ(g_nReceiverType, RX_NRPZ);
    EXPECT_NE(g_hNrpSession, 0u);
    const SensorSettings settings = PowerSensorSim::Settings();
    EXPECT_TRUE(settings.reset);
    EXPECT_DOUBLE_EQ(settings.apertureS, 0.01);
    EXPECT_TRUE(settings.smoothing);
    EXPECT_DOUBLE_EQ(settings.maxNoiseRatio, 0.1);
    EXPECT_DOUBLE_EQ(settings.upperTimeLimitS, 64.0);
    EXPECT_EQ(settings.initiated, 1);

    // Connecting again replaces the sensor session instead of failing on a busy sensor.
    const NrpSession first = g_hNrpSession;
    ConnectExternalReceiver();
    EXPECT_EQ(g_nReceiverType, RX_NRPZ);
    EXPECT_NE(g_hNrpSession, first);
}

TEST_F(ConnectTest, AnAddressFileThatIsNotAGpibAddressIsNotOpened)
{
    std::string traces;
    SetTraceSink([&](const std::string& text) { traces += text; });
    for (const char* stored : {"TCPIP::h::1::SOCKET", "GPIB0::20::INSTR;*RST", "garbage"}) {
        putFile("gpib_addr.ccz", stored);
        AliasAt("GPIB2::9::INSTR");
        ConnectExternalReceiver();
        EXPECT_EQ(fileBytes("gpib_addr.ccz"), "GPIB2::9::INSTR") << stored;  // found by the scan
    }
    SetTraceSink({});
    EXPECT_NE(traces.find("does not hold a GPIB address"), std::string::npos);
}

using ExchangeTest = ReceiverFixture;

TEST_F(ExchangeTest, AReadGivesTheReplyWithItsLineEnd)
{
    ConnectAtDefault();
    EXPECT_EQ(VisaWriteRead("FREQ:CENT?"), "");
    EXPECT_EQ(QByteArray(g_szVisaBuf), "FREQ:CENT?");
    EXPECT_EQ(g_nVisaRetCount, 10u);
    EXPECT_EQ(VisaWriteRead(""), "1000000000\n");
    EXPECT_EQ(g_nVisaStatus, VI_SUCCESS);
    EXPECT_EQ(g_bVisaError, 0);
}

TEST_F(ExchangeTest, AReadTakesAtMostAHundredBytesUpToAZeroByte)
{
    ConnectAtDefault();
    m_instrument.SetIdentity(QByteArray(150, 'A'));
    VisaWriteRead("*IDN?");
    EXPECT_EQ(VisaWriteRead(""), QString(100, u'A'));
    EXPECT_EQ(VisaWriteRead(""), QString(50, u'A') + "\n");  // the rest stays for the next read
    m_instrument.SetIdentity(QByteArray("AB\0CD", 5));
    VisaWriteRead("*IDN?");
    EXPECT_EQ(VisaWriteRead(""), "AB");
}

TEST_F(ExchangeTest, AFailedWriteReconnectsAndSendsNothingAgain)
{
    ConnectAtDefault();
    m_instrument.DropConnections();
    EXPECT_EQ(VisaWriteRead("CALC:MARK1:Y?"), "");
    EXPECT_EQ(g_bVisaError, 0);  // the silent reconnect worked
    EXPECT_EQ(Connections(2), 2);
    EXPECT_EQ(SessionAttribute(VI_ATTR_TMO_VALUE), kAnalyzerTimeoutMs);

    // The next read runs on the fresh session, which never saw the query: it waits out the
    // session's 5000 ms and fails in turn.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(VisaWriteRead(""), "");
    EXPECT_GE(clock.elapsed(), 4900);
    EXPECT_LT(clock.elapsed(), kNrvTimeoutMs);  // the analyzer's time-out, not the other one
    EXPECT_EQ(Connections(3), 3);
    EXPECT_TRUE(ReceivedBeforeNow().isEmpty());  // the failed command was never sent again
}

TEST_F(ExchangeTest, TheSilentReconnectRestoresTheNrvSession)
{
    ConnectAtDefault("SIMULATED,NRV,100002,1.0");
    m_instrument.SetDropOn("SENS:DATA:AMPL?");
    VisaWriteRead("SENS:DATA:AMPL?");
    EXPECT_EQ(VisaWriteRead(""), "");  // the meter dropped the connection
    EXPECT_EQ(g_bVisaError, 0);
    EXPECT_EQ(Connections(2), 2);
    EXPECT_EQ(SessionAttribute(VI_ATTR_TMO_VALUE), kNrvTimeoutMs);
    EXPECT_EQ(SessionAttribute(VI_ATTR_RD_BUF_OPER_MODE), VI_FLUSH_ON_ACCESS);
    EXPECT_EQ(SessionAttribute(VI_ATTR_WR_BUF_OPER_MODE), VI_FLUSH_ON_ACCESS);
}

// While a run's bound stands, a silent NRV's reading gives up after the bound, not after the
// meter's 40 s; the session keeps its own time-out for the exchanges outside a run.
TEST_F(ExchangeTest, UnderTheRunsBoundASilentMeterIsGivenUpAfterTheBound)
{
    ConnectAtDefault("SIMULATED,NRV,100002,1.0");
    m_instrument.SetSilent(true);
    QElapsedTimer clock;
    {
        const ReceiverExchangeBound bound(kRunExchangeBoundMs);
        EXPECT_EQ(ReceiverExchangeBoundMs(), kRunExchangeBoundMs);
        VisaWriteRead("SENS:DATA:AMPL?");
        clock.start();
        EXPECT_EQ(VisaExchange(QString()), std::nullopt);
    }
    EXPECT_GE(clock.elapsed(), qint64(kRunExchangeBoundMs) - 50);
    EXPECT_LT(clock.elapsed(), qint64(kNrvTimeoutMs) / 4);
    EXPECT_EQ(ReceiverExchangeBoundMs(), 0u);
    EXPECT_EQ(g_bVisaError, 0);  // reconnected, with the meter's own session set-up
    EXPECT_EQ(SessionAttribute(VI_ATTR_TMO_VALUE), kNrvTimeoutMs);
}

TEST_F(ExchangeTest, WhileTheReconnectFailsEveryExchangeTriesAgain)
{
    ConnectAtDefault();
    putFile("gpib_addr.ccz", kDefaultGpibResource);
    m_instrument.DropConnections();
    m_instrument.SetRefuseConnections(true);
    EXPECT_EQ(VisaWriteRead("INIT;*WAI"), "");
    EXPECT_EQ(g_bVisaError, 1);
    EXPECT_EQ(VisaWriteRead("INIT;*WAI"), "");
    EXPECT_EQ(g_bVisaError, 1);
    m_instrument.SetRefuseConnections(false);
    EXPECT_EQ(VisaWriteRead("INIT;*WAI"), "");  // fails on the dead session, then reconnects
    EXPECT_EQ(g_bVisaError, 0);
    EXPECT_EQ(VisaWriteRead("FREQ:SPAN?"), "");
    EXPECT_EQ(VisaWriteRead(""), "0\n");  // the default set-up's span
    EXPECT_EQ(Received(), QStringList{"FREQ:SPAN?"});
}

TEST_F(ExchangeTest, AnEmptyAddressFileReconnectsAtTheDefaultAddress)
{
    ConnectAtDefault();
    putFile("gpib_addr.ccz", "");
    m_instrument.DropConnections();
    VisaWriteRead("INIT;*WAI");
    EXPECT_EQ(g_bVisaError, 0);
    EXPECT_EQ(Connections(2), 2);
}

TEST_F(ExchangeTest, ACommandTooLongForTheBufferIsRefusedUnsent)
{
    ConnectAtDefault();
    EXPECT_EQ(VisaWriteRead(QString(kVisaBufSize, u'X')), "");
    EXPECT_EQ(g_bVisaError, 0);
    EXPECT_EQ(VisaWriteRead(QString(kVisaBufSize - 1, u'X')), "");
    EXPECT_EQ(Received(1), QStringList{QString(kVisaBufSize - 1, u'X')});
}

TEST_F(ExchangeTest, ClosingClosesTheSessionsAndTheSensor)
{
    PowerSensorSim::Install({1e-9, NRP_SUCCESS});
    ConnectExternalReceiver();
    ASSERT_EQ(g_nReceiverType, RX_NRPZ);
    CloseExternalReceiver();
    EXPECT_EQ(VisaOpenSessionCount(), 0);
    EXPECT_EQ(g_hNrpSession, 0u);
    EXPECT_FALSE(PowerSensorSim::Settings().open);
}

}  // namespace
