/*
 * Exercises the VISA calls end to end: it parses resource names, resolves GPIB addresses through
 * an alias file, and opens, writes, reads and closes sessions over a local connection. A test
 * opens a resource manager first, then an instrument session under it, and checks both the
 * returned status and what the simulated instrument recorded. The alias file has to be in place
 * before the manager opens. Closing the manager takes its sessions with it, so most tests leave
 * their instrument session to the tear-down, which then expects no open session at all.
 */
#include <QElapsedTimer>

#include <cstring>

#include "platform/Visa.h"
#include "sim/ScpiInstrument.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZolTestCase.h"

namespace {

// "Fails at once": before the time-out it would otherwise wait out, which these tests make as
// long as the longest wait for an event, so that a busy machine cannot reach it.
constexpr int kAtOnceMs = kEventBoundMs;

// The VISA layer against the simulated SCPI instrument on loopback.
class VisaTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        // The base set-up runs first. If the instrument cannot start, the fatal assertion keeps
        // the test body from running, and the tear-down still copes because m_rm is null.
        ZolTestCase::SetUp();
        QString error;
        ASSERT_TRUE(m_instrument.Start(0, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        if (m_rm != VI_NULL)
            viClose(m_rm);
        // The connect time-out belongs to no session, so a value set by one test would otherwise
        // carry over into the next.
        SetVisaConnectTimeoutMs(0);
        // Counts managers as well as instrument sessions, so a test that opens a second manager
        // must close that one itself.
        EXPECT_EQ(VisaOpenSessionCount(), 0);
        ZolTestCase::TearDown();
    }

    void Alias(const QByteArray& lines) { putFile(QString::fromLatin1(kVisaAliasFile), lines); }
    QByteArray AliasTo(const char* gpib) const
    {
        // Gives one line of the form "GPIB1::7::INSTR=<the instrument's resource>", ended by a
        // newline so that further lines can follow it.
        return QByteArray(gpib) + '=' + m_instrument.Resource().toLatin1() + '\n';
    }
    // A resource manager opened after the alias file was written.
    ViSession Manager()
    {
        // Overwrites m_rm, the only handle the tear-down closes. A second call in one test, also
        // by way of OpenDirect, would leave the first manager open and fail the session count.
        EXPECT_EQ(viOpenDefaultRM(&m_rm), VI_SUCCESS);
        return m_rm;
    }
    ViSession OpenDirect()
    {
        ViSession vi = VI_NULL;
        EXPECT_EQ(viOpen(Manager(), m_instrument.Resource().toLatin1().constData(), VI_NO_LOCK, 0, &vi),
                  VI_SUCCESS);
        return vi;
    }
    static ViStatus Write(ViSession vi, const char* text)
    {
        ViUInt32 count = 0;
        const ViStatus status = viWrite(vi, text, static_cast<ViUInt32>(std::strlen(text)), &count);
        // The count is checked only on success, because some tests expect the write to fail and
        // look at the status alone.
        if (status == VI_SUCCESS) {
            EXPECT_EQ(count, std::strlen(text));
        }
        return status;
    }
    static QByteArray Read(ViSession vi, ViUInt32 size, ViStatus* status)
    {
        // For a size of 9 the buffer holds 17 bytes, all 0x7f. The read may fill indexes 0 to 8,
        // and index 9 must still be 0x7f afterwards.
        QByteArray buffer(static_cast<qsizetype>(size) + 8, '\x7f');  // room to see an overrun
        ViUInt32 count = 0;
        *status = viRead(vi, buffer.data(), size, &count);
        EXPECT_LE(count, size);
        EXPECT_EQ(buffer.at(static_cast<qsizetype>(size)), '\x7f');
        return buffer.left(static_cast<qsizetype>(count));
    }

    ScpiInstrument m_instrument;
    ViSession m_rm = VI_NULL;
};

TEST(VisaResourceText, FormsAreParsedAndWrittenCanonically)
{
    // The accepted forms show what gets filled in: a missing board number becomes 0, a missing
    // device name becomes inst0, and lower case becomes upper case. The refused ones include ports
    // outside 1 to 65535, text after INSTR, and a host that starts with a hyphen or contains a
    // space.
    const struct {
        const char* text;
        const char* canonical;  // nullptr: refused
    } cases[] = {
        {"GPIB0::20::INSTR", "GPIB0::20::INSTR"},
        {"gpib1::7::instr", "GPIB1::7::INSTR"},
        {"GPIB::7::INSTR", "GPIB0::7::INSTR"},
        {"TCPIP0::127.0.0.1::5025::SOCKET", "TCPIP0::127.0.0.1::5025::SOCKET"},
        {"TCPIP0::127.0.0.1::INSTR", "TCPIP0::127.0.0.1::inst0::INSTR"},
        {"TCPIP0::127.0.0.1::inst1::INSTR", "TCPIP0::127.0.0.1::inst1::INSTR"},
        {"GPIB0::100::INSTR", nullptr},
        {"GPIB0::7::INSTR;*RST", nullptr},
        {"TCPIP0::127.0.0.1::0::SOCKET", nullptr},
        {"TCPIP0::127.0.0.1::70000::SOCKET", nullptr},
        {"TCPIP0::-host::5025::SOCKET", nullptr},
        {"TCPIP0::a b::5025::SOCKET", nullptr},
        {"ASRL1::INSTR", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseVisaResource(QString::fromLatin1(c.text));
        if (c.canonical == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            // Fatal, unlike the check for refused names, because the next line dereferences the
            // optional.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->Text().toStdString(), c.canonical);
        }
    }
}

TEST_F(VisaTest, AnAliasedGpibAddressReachesTheInstrument)
{
    // The comment line and the blank line ahead of the entry must not keep it from being found.
    Alias("# bench set-up\n\n" + AliasTo("GPIB1::7::INSTR"));
    ViSession vi = VI_NULL;
    ASSERT_EQ(viOpen(Manager(), "GPIB1::7::INSTR", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    ViStatus status = 0;
    EXPECT_EQ(Read(vi, 100, &status), "SIMULATED,SPECTRUM ANALYZER,100001,1.0\n");
    EXPECT_EQ(status, VI_SUCCESS);
    // The list has the exact bytes of one command, so opening the session sent nothing of its own.
    EXPECT_EQ(m_instrument.ReceivedCommands(), QList<QByteArray>{"*IDN?"});
}

TEST_F(VisaTest, AnAddressWithoutAliasFailsAtOnce)
{
    // Three ways to have no usable alias: the entry is commented out, it has no equals sign, or it
    // leads to another GPIB address instead of a network resource.
    Alias("#GPIB0::20::INSTR=" + m_instrument.Resource().toLatin1() + "\nGPIB0::21::INSTR\n" +
          "GPIB0::22::INSTR=GPIB0::23::INSTR\n");
    // Taken as a starting value, so the test compares a difference and does not depend on attempts
    // made earlier in the process.
    const int attempts = VisaConnectAttempts();
    const ViSession rm = Manager();
    for (const char* address : {"GPIB0::20::INSTR", "GPIB0::21::INSTR", "GPIB0::22::INSTR"}) {
        // Starts as a non-null number to show that a failed open itself sets the handle to
        // VI_NULL.
        ViSession vi = 12345;
        EXPECT_EQ(viOpen(rm, address, VI_NO_LOCK, 0, &vi), VI_ERROR_RSRC_NFOUND) << address;
        EXPECT_EQ(vi, VI_NULL);
        EXPECT_EQ(Write(vi, "*IDN?"), VI_ERROR_INV_OBJECT);
    }
    EXPECT_EQ(VisaConnectAttempts(), attempts);  // none reached for a host: nothing to wait out
    EXPECT_EQ(m_instrument.Connections(), 0);
}

TEST_F(VisaTest, TheAliasFileIsReadWhenAManagerOpens)
{
    const ViSession before = Manager();
    Alias(AliasTo("GPIB0::9::INSTR"));
    ViSession vi = VI_NULL;
    // The first manager keeps the aliases it found when it opened, so an entry written later is
    // unknown to it but known to the next manager.
    EXPECT_EQ(viOpen(before, "GPIB0::9::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_RSRC_NFOUND);
    ViSession after = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&after), VI_SUCCESS);
    EXPECT_EQ(viOpen(after, "GPIB0::9::INSTR", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
    // Also closes the instrument session opened under this manager; the tear-down closes only the
    // first one.
    EXPECT_EQ(viClose(after), VI_SUCCESS);
}

TEST_F(VisaTest, ARefusedConnectionFailsAtOnce)
{
    m_instrument.SetRefuseConnections(true);
    SetVisaConnectTimeoutMs(kAtOnceMs);
    QElapsedTimer clock;
    clock.start();
    ViSession vi = VI_NULL;
    EXPECT_EQ(viOpen(Manager(), m_instrument.Resource().toLatin1().constData(), VI_NO_LOCK, 0, &vi),
              VI_ERROR_RSRC_NFOUND);
    EXPECT_LT(clock.elapsed(), kAtOnceMs);
    m_instrument.SetRefuseConnections(false);
    // Uses m_rm because Manager() would open another manager. The success shows that the earlier
    // refusal leaves the manager usable.
    EXPECT_EQ(viOpen(m_rm, m_instrument.Resource().toLatin1().constData(), VI_NO_LOCK, 0, &vi),
              VI_SUCCESS);
}

TEST_F(VisaTest, AVxi11InstrumentThatIsNotThereFailsFast)
{
    SetVisaConnectTimeoutMs(kAtOnceMs);
    QElapsedTimer clock;
    clock.start();
    ViSession vi = VI_NULL;
    // VISA errors are negative and warnings positive, so this accepts any error without fixing
    // which one.
    EXPECT_LT(viOpen(Manager(), "TCPIP0::127.0.0.1::inst0::INSTR", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
    EXPECT_EQ(vi, VI_NULL);
    EXPECT_LT(clock.elapsed(), kAtOnceMs);
}

TEST_F(VisaTest, ReadsHonourTheSessionTimeOut)
{
    const ViSession vi = OpenDirect();
    m_instrument.SetSilent(true);
    // Longer than a new session's time-out: a read that ends after it waited the session's own.
    constexpr ViUInt32 kTimeoutMs = kVisaDefaultTimeoutMs + 500;
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kTimeoutMs), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    QElapsedTimer clock;
    clock.start();
    ViStatus status = 0;
    EXPECT_TRUE(Read(vi, 100, &status).isEmpty());
    EXPECT_EQ(status, VI_ERROR_TMO);
    // Only a lower bound, with 10 ms of slack for clock differences; a slow machine can lengthen
    // the wait but not fail the test.
    EXPECT_GE(clock.elapsed(), kTimeoutMs - 10);
}

TEST_F(VisaTest, ALateAnswerWithinTheTimeOutArrives)
{
    const ViSession vi = OpenDirect();
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kEventBoundMs), VI_SUCCESS);
    m_instrument.SetReplyDelayMs(300);
    ASSERT_EQ(Write(vi, "FREQ:CENT?"), VI_SUCCESS);
    ViStatus status = 0;
    EXPECT_EQ(Read(vi, 100, &status), "1000000000\n");
    EXPECT_EQ(status, VI_SUCCESS);

    // An answer that comes only after the longest wait for an event: the read's 100 ms end first.
    m_instrument.SetReplyDelayMs(kEventBoundMs);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "FREQ:SPAN?"), VI_SUCCESS);
    EXPECT_TRUE(Read(vi, 100, &status).isEmpty());
    EXPECT_EQ(status, VI_ERROR_TMO);
}

TEST_F(VisaTest, AReadTakesNoMoreThanItsBufferAndKeepsTheRest)
{
    const ViSession vi = OpenDirect();
    ASSERT_EQ(Write(vi, "*IDN?"), VI_SUCCESS);
    ViStatus status = 0;
    EXPECT_EQ(Read(vi, 9, &status), "SIMULATED");
    // Nine bytes fill the buffer before the answer ends, which is reported as a success of its own
    // kind. The second read gets the remainder without a new query.
    EXPECT_EQ(status, VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(Read(vi, 100, &status), ",SPECTRUM ANALYZER,100001,1.0\n");
    EXPECT_EQ(status, VI_SUCCESS);
}

TEST_F(VisaTest, ADroppedConnectionFailsTheNextWriteAndRead)
{
    const ViSession vi = OpenDirect();
    ASSERT_EQ(Write(vi, "DISP:WIND:TRAC:Y:SPAC LOG"), VI_SUCCESS);
    ASSERT_EQ(Write(vi, "*OPC?"), VI_SUCCESS);
    ViStatus status = 0;
    ASSERT_EQ(Read(vi, 100, &status), "1\n");  // the instrument has taken both
    m_instrument.DropConnections();
    EXPECT_EQ(Write(vi, "CALC:MARK1:Y?"), VI_ERROR_CONN_LOST);
    EXPECT_TRUE(Read(vi, 100, &status).isEmpty());
    EXPECT_EQ(status, VI_ERROR_CONN_LOST);
    // The query written after the drop is absent, so the failed write did not reach the instrument
    // through a new connection.
    EXPECT_EQ(m_instrument.ReceivedCommands(),
              (QList<QByteArray>{"DISP:WIND:TRAC:Y:SPAC LOG", "*OPC?"}));
}

TEST_F(VisaTest, AConnectionDroppedOnAQueryFailsItsReadAtOnce)
{
    const ViSession vi = OpenDirect();
    m_instrument.SetDropOn("MEAS?");
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kAtOnceMs), VI_SUCCESS);
    // The write still succeeds, since the connection goes only once the instrument has the
    // command; the loss shows up in the read.
    ASSERT_EQ(Write(vi, "MEAS?"), VI_SUCCESS);
    QElapsedTimer clock;
    clock.start();
    ViStatus status = 0;
    Read(vi, 100, &status);
    EXPECT_EQ(status, VI_ERROR_CONN_LOST);
    EXPECT_LT(clock.elapsed(), kAtOnceMs);
}

TEST_F(VisaTest, AttributesAndBuffersTakeOnlyTheirValues)
{
    const ViSession vi = OpenDirect();
    ViUInt32 value = 0;
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &value), VI_SUCCESS);
    EXPECT_EQ(value, kVisaDefaultTimeoutMs);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 40000), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &value), VI_SUCCESS);
    EXPECT_EQ(value, 40000u);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS), VI_SUCCESS);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_ON_ACCESS), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RD_BUF_OPER_MODE, &value), VI_SUCCESS);
    EXPECT_EQ(value, VI_FLUSH_ON_ACCESS);
    // A known attribute with an unsupported value gives a different error from an attribute that
    // the session does not have, as the next two checks show.
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_RD_BUF_OPER_MODE, 7), VI_ERROR_NSUP_ATTR_STATE);
    EXPECT_EQ(viSetAttribute(vi, 0x3FFF0001, 1), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetAttribute(m_rm, VI_ATTR_TMO_VALUE, 1), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetBuf(vi, VI_READ_BUF | VI_WRITE_BUF, 4000), VI_SUCCESS);
    // A bad mask and a zero size are told apart by their status codes.
    EXPECT_EQ(viSetBuf(vi, 4, 4000), VI_ERROR_INV_MASK);
    EXPECT_EQ(viSetBuf(vi, VI_READ_BUF, 0), VI_ERROR_INV_PARAMETER);
    EXPECT_EQ(viSetAttribute(VI_NULL, VI_ATTR_TMO_VALUE, 5000), VI_ERROR_INV_OBJECT);
}

TEST_F(VisaTest, ClosingTheManagerClosesItsSessions)
{
    const ViSession vi = OpenDirect();
    // The manager and the instrument session each count as one.
    EXPECT_EQ(VisaOpenSessionCount(), 2);
    EXPECT_EQ(viClose(m_rm), VI_SUCCESS);
    // Cleared so that the tear-down does not close the same manager again.
    m_rm = VI_NULL;
    EXPECT_EQ(VisaOpenSessionCount(), 0);
    // A handle that has already been closed is an error, while closing VI_NULL gives only a
    // warning.
    EXPECT_EQ(viClose(vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(VI_NULL), VI_WARN_NULL_OBJECT);
    ViSession again = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&again), VI_SUCCESS);
    EXPECT_NE(again, vi);  // numbers are not handed out twice
    viClose(again);
}

TEST_F(VisaTest, BadArgumentsAreRefused)
{
    ViSession vi = VI_NULL;
    const ViSession rm = Manager();
    // A malformed name is reported as such, unlike a well-formed address without an alias, which
    // gives VI_ERROR_RSRC_NFOUND.
    EXPECT_EQ(viOpen(rm, "GPIB0::7::INSTR;*RST", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(viOpen(rm, nullptr, VI_NO_LOCK, 0, &vi), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(viOpen(rm, "GPIB0::7::INSTR", 1, 0, &vi), VI_ERROR_INV_ACC_MODE);
    EXPECT_EQ(viOpen(VI_NULL, "GPIB0::7::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viOpenDefaultRM(nullptr), VI_ERROR_INV_PARAMETER);
    ViUInt32 count = 0;
    // The manager is a valid session, so reading or writing on it is an unsupported operation, not
    // an invalid object.
    EXPECT_EQ(viWrite(rm, "x", 1, &count), VI_ERROR_NSUP_OPER);
    char buffer[4];
    EXPECT_EQ(viRead(rm, buffer, sizeof buffer, &count), VI_ERROR_NSUP_OPER);
}

}  // namespace
