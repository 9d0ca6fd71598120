#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "link/Protocol.h"
#include "platform/CMSComm.h"
#include "platform/SerialPorts.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/support/ZolTestCase.h"
#include "tests/support/WaitFor.h"

namespace {

// The serial layer on the simulated analyzer's real pseudo-terminal, found the way the
// program finds it: through ZOL_SERIAL_PORTS and the port's "COM" number.
class CMSCommTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        m_sim.SetBaud(0);
        QString error;
        ASSERT_TRUE(m_sim.Start(&error)) << error.toStdString();
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
        m_port = SerialPorts::NumberForDevice(m_sim.SlavePath());
        m_comm.SetCommPort(static_cast<short>(m_port));
        ASSERT_TRUE(m_comm.SetSettings(QStringLiteral("9600,n,8,1")));
        m_comm.SetInputMode(CMSComm::kInputModeText);
        m_comm.SetInputLen(0);
        m_comm.SetRThreshold(1);
        QObject::connect(&m_comm, &CMSComm::OnComm, [this] {
            ++m_events;
            EXPECT_EQ(m_comm.GetCommEvent(), CMSComm::kEventReceive);
            const QByteArray piece = m_comm.GetInput();
            m_pieces.append(piece);
            m_received += piece;
        });
    }
    void TearDown() override
    {
        qunsetenv(SerialPorts::kExtraPortsVariable);
        ZolTestCase::TearDown();
    }
    bool WaitFor(int bytes, int timeoutMs = kEventBoundMs)
    {
        return QTest::qWaitFor([&] { return m_received.size() >= bytes; }, timeoutMs);
    }
    QByteArray Exchange(const QByteArray& command, int replyBytes)
    {
        m_received.clear();
        EXPECT_TRUE(m_comm.SetOutput(command));
        EXPECT_TRUE(m_comm.SetOutput("\r"));
        WaitFor(replyBytes);
        return m_received;
    }

    SimulatedAnalyzer m_sim;
    CMSComm m_comm;
    int m_port = 0;
    int m_events = 0;
    QList<QByteArray> m_pieces;
    QByteArray m_received;
};

Fault Split(int bytes, int gapMs)
{
    Fault f;
    f.kind = FaultKind::Split;
    f.amount = bytes;
    f.gapMs = gapMs;
    return f;
}

}  // namespace

TEST_F(CMSCommTest, OpensByNumberAndExchanges)
{
    EXPECT_FALSE(m_comm.GetPortOpen());
    ASSERT_TRUE(m_comm.SetPortOpen(true)) << m_comm.LastError().toStdString();
    EXPECT_TRUE(m_comm.GetPortOpen());
    EXPECT_EQ(m_comm.DevicePath(), m_sim.SlavePath());
    EXPECT_EQ(m_comm.GetSettings(), QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(Exchange("#SR", 3), "SR\r");
    EXPECT_EQ(Exchange("#SFA08690", 9), "SFA08690\r");
    EXPECT_EQ(m_sim.ReceivedCommands(), (QList<QByteArray>{"#SR", "#SFA08690"}));
}

TEST_F(CMSCommTest, CloseAndReopen)
{
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_EQ(Exchange("#SR", 3), "SR\r");
    EXPECT_TRUE(m_comm.SetPortOpen(false));
    EXPECT_FALSE(m_comm.GetPortOpen());
    EXPECT_TRUE(m_comm.SetPortOpen(false));  // closing a closed port is harmless
    EXPECT_FALSE(m_comm.SetOutput("#SR\r"));  // nothing is written to a closed port
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_EQ(Exchange("#SAB?", 5), "SAB0\r");
    EXPECT_EQ(m_sim.ReceivedCommands().size(), 2);
}

TEST_F(CMSCommTest, OpeningDropsOldInput)
{
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    Fault late;
    late.kind = FaultKind::Late;
    late.amount = 60;
    m_sim.AddFault(late);
    // The reply comes while the port is closed to switch the input mode, as "#WAITE0" does.
    ASSERT_TRUE(m_comm.SetOutput("#IMP?\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_sim.ReceivedCommands().size() == 1; }, kEventBoundMs));
    m_comm.SetPortOpen(false);
    m_comm.SetInputMode(CMSComm::kInputModeBinary);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_sim.SentBytes().isEmpty(); }, kEventBoundMs));
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_EQ(m_comm.GetInputMode(), CMSComm::kInputModeBinary);
    // The line keeps the order of its bytes: once a later reply is in, the dropped one would
    // have come before it.
    m_sim.ClearFaults();
    m_sim.ClearLog();
    ASSERT_TRUE(m_comm.SetOutput("#SR\r"));
    ASSERT_TRUE(WaitFor(3));
    EXPECT_EQ(m_received, "SR\r");

    // Bytes received but not read are gone after a reopen as well.
    m_comm.SetRThreshold(0);
    m_sim.ClearLog();
    ASSERT_TRUE(m_comm.SetOutput("#SR\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_comm.GetInBufferCount() == 3; }, kEventBoundMs));
    m_comm.SetPortOpen(false);
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_TRUE(m_comm.GetInput().isEmpty());
}

TEST_F(CMSCommTest, BinaryRepliesArriveByteForByte)
{
    m_comm.SetInputMode(CMSComm::kInputModeBinary);
    AnalyzerIdentity id;
    id.serialNumber = 0x0D00;  // table x holds 0x0D, table y 0x00
    m_sim.SetIdentity(id);
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    const QByteArray x = Exchange("$RBSRE}x0", 7 + 8);
    EXPECT_EQ(Protocol::TableDataByte(x), 0x0D);
    EXPECT_EQ(x[8], '\0');  // table y follows table x
    // Text mode hands over the same bytes: the reply parser decides what they mean.
    m_comm.SetPortOpen(false);
    m_comm.SetInputMode(CMSComm::kInputModeText);
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_EQ(Exchange("$RBSRE}x0", 7 + 8), x);
}

TEST_F(CMSCommTest, WritesRawBytes)
{
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    QByteArray data;
    data += char(0x00);
    m_received.clear();
    ASSERT_TRUE(m_comm.SetOutput("$RBSWE"));
    ASSERT_TRUE(m_comm.SetOutput(QByteArray("\xFF\x0D", 2) + data));
    ASSERT_TRUE(m_comm.SetOutput("\r"));
    ASSERT_TRUE(WaitFor(9));
    EXPECT_EQ(m_sim.Log().front().bytes, QByteArray("$RBSWE\xFF\x0D\x00\r", 10));
    EXPECT_EQ(m_sim.State().memory[0xFF][0x0D], 0);
    EXPECT_EQ(m_received, QByteArray("RBSWE\xFF\x0D\x00\r", 9));
}

TEST_F(CMSCommTest, OneEventPerReceivedChunk)
{
    m_sim.AddFault(Split(1, 25));
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    {
        // The analyzer writes its next byte only once the last one has been taken in (it
        // shares this thread's event loop), so the nine bytes arrive as nine chunks however
        // busy the machine; each event hands over exactly what arrived.
        QObject pieceByPiece;
        qsizetype written = 0;
        QObject::connect(&m_sim, &SimulatedAnalyzer::ReplyWritten, &pieceByPiece, [&](const QByteArray& bytes) {
            written += bytes.size();
            WaitFor(static_cast<int>(written));
        });
        EXPECT_EQ(Exchange("#SFA08690", 9), "SFA08690\r");
    }
    EXPECT_EQ(m_events, 9);
    EXPECT_EQ(m_events, m_pieces.size());
    for (const QByteArray& p : m_pieces)
        EXPECT_EQ(p.size(), 1);

    m_sim.ClearFaults();
    m_events = 0;
    m_pieces.clear();
    EXPECT_EQ(Exchange("#IMP?", 15).size(), 15);
    EXPECT_EQ(m_events, 1);  // one write, one chunk
}

TEST_F(CMSCommTest, InputLenAndThreshold)
{
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    m_comm.SetRThreshold(0);
    m_comm.SetOutput("#SFA08690\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_comm.GetInBufferCount() == 9; }, kEventBoundMs));
    EXPECT_EQ(m_events, 0);  // no events without a threshold; the bytes wait all the same
    m_comm.SetInputLen(4);
    EXPECT_EQ(m_comm.GetInput(), "SFA0");
    m_comm.SetInputLen(0);
    EXPECT_EQ(m_comm.GetInput(), "8690\r");
    EXPECT_TRUE(m_comm.GetInput().isEmpty());
    EXPECT_EQ(m_comm.GetInputLen(), 0);
    EXPECT_EQ(m_comm.GetRThreshold(), 0);
}

TEST_F(CMSCommTest, RefusedOpensAreResults)
{
    struct Case { short port; };
    const Case cases[] = {{0}, {-1}, {static_cast<short>(m_port + 1)}, {16}};
    for (const Case& c : cases) {
        CMSComm other;
        other.SetCommPort(c.port);
        EXPECT_FALSE(other.SetPortOpen(true)) << c.port;
        EXPECT_FALSE(other.GetPortOpen());
        EXPECT_FALSE(other.LastError().isEmpty());
    }
    // In use by another control.
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    CMSComm second;
    second.SetCommPort(static_cast<short>(m_port));
    EXPECT_FALSE(second.SetPortOpen(true));
    EXPECT_FALSE(second.GetPortOpen());
    EXPECT_TRUE(m_comm.GetPortOpen());
    m_comm.SetPortOpen(false);
    EXPECT_TRUE(second.SetPortOpen(true));
}

// A port is held by one control whatever name it is opened by: a link to the device and the
// device itself are one port, in either order.
TEST_F(CMSCommTest, ALinkAndItsDeviceAreOnePort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("analyzer-tty"));
    ASSERT_TRUE(QFile::link(m_sim.SlavePath(), link));
    qputenv(SerialPorts::kExtraPortsVariable, (m_sim.SlavePath() + QLatin1Char(':') + link).toLocal8Bit());
    const short linkPort = static_cast<short>(SerialPorts::NumberForDevice(link));
    ASSERT_NE(linkPort, m_port);
    struct Case { short first, second; };
    for (const Case& c : {Case{static_cast<short>(m_port), linkPort}, Case{linkPort, static_cast<short>(m_port)}}) {
        CMSComm first, second;
        first.SetCommPort(c.first);
        second.SetCommPort(c.second);
        ASSERT_TRUE(first.SetPortOpen(true)) << first.LastError().toStdString();
        EXPECT_FALSE(second.SetPortOpen(true)) << c.second;
        EXPECT_FALSE(second.LastError().isEmpty());
        first.SetPortOpen(false);
        EXPECT_TRUE(second.SetPortOpen(true)) << second.LastError().toStdString();
    }
}

TEST_F(CMSCommTest, BadSettingsAreRefused)
{
    for (const char* bad : {"9600,n,8", "fast,n,8,1", "9600,x,8,1", "9600,n,9,1", "9600,n,8,3", ""}) {
        EXPECT_FALSE(m_comm.SetSettings(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(m_comm.GetSettings(), QStringLiteral("9600,n,8,1"));
    }
    EXPECT_TRUE(m_comm.SetSettings(QStringLiteral("19200,e,7,2")));
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_TRUE(m_comm.SetSettings(QStringLiteral("9600,n,8,1")));  // applied to the open port
    EXPECT_EQ(Exchange("#SR", 3), "SR\r");
}

// The simulator keeps a link with a stable name, so its port keeps its number across restarts.
TEST_F(CMSCommTest, AVanishedDeviceClosesThePortAndRefusesToOpenUntilItIsBack)
{
    const QString link = m_root.filePath(QStringLiteral("analyzer"));
    ASSERT_TRUE(m_sim.SetLinkPath(link));
    const short port = static_cast<short>(SerialPorts::NumberForDevice(link));
    m_comm.SetCommPort(port);
    ASSERT_TRUE(m_comm.SetPortOpen(true));
    EXPECT_EQ(Exchange("#SR", 3), "SR\r");
    m_sim.Vanish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_comm.GetPortOpen(); }, kEventBoundMs));
    EXPECT_FALSE(m_comm.SetOutput("#SR\r"));
    EXPECT_FALSE(m_comm.SetPortOpen(true));
    EXPECT_FALSE(m_comm.LastError().isEmpty());
    ASSERT_TRUE(m_sim.Reappear());
    ASSERT_TRUE(m_comm.SetPortOpen(true)) << m_comm.LastError().toStdString();
    EXPECT_EQ(Exchange("#SR", 3), "SR\r");
}
