/*
 * Drives a simulated analyzer through a real pseudo-terminal and compares what the client reads
 * with what the simulator logged. The fixture starts the simulator, then opens its slave path with
 * PtyClient; a test adds faults, sends a command and checks the reply bytes, the log or both.
 * Simulator and client share one thread, so the simulator gets to work only while ReadUntil or
 * WaitFor runs the event loop: Send alone brings no answer. Faults act on the commands handled
 * while they are set, so a test waits for a command to arrive before it clears them.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "link/Protocol.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/sim/PtyClient.h"
#include "tests/support/WaitFor.h"

namespace {

// Each test gets its own simulator and client. m_client is declared after m_sim and so is
// destroyed first: the client's descriptor closes while the simulator still exists.
class SimulatedAnalyzerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pacing test sets 9600 itself; the others run at 0 so that their waits stay short.
        m_sim.SetBaud(0);
        QString error;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // simulator that did not start.
        ASSERT_TRUE(m_sim.Start(&error)) << error.toStdString();
        m_client = std::make_unique<PtyClient>(m_sim.SlavePath());
        ASSERT_TRUE(m_client->IsOpen());
    }
    // Time from the last received frame to the first reply piece after it, in ms.
    double ReplyDelayMs() const
    {
        // -1 means no command seen yet, and pieces sent before one are skipped. A later received
        // frame overwrites the time: received at 0 and 1000 us, sent at 5000 us gives 4.0 ms. The
        // first match returns, so with several exchanges in the log only the first is measured.
        qint64 received = -1;
        for (const WireFrame& f : m_sim.Log()) {
            if (f.direction == WireFrame::Received)
                received = f.timeUs;
            else if (received >= 0)
                return (f.timeUs - received) / 1000.0;
        }
        // Without a reply the result is negative, which fails the callers' lower bounds instead of
        // passing as a very fast reply.
        return -1.0;
    }
    // One entry for each sent log frame, not for each reply: a split reply shows up as several
    // pieces.
    QList<QByteArray> SentPieces() const
    {
        QList<QByteArray> pieces;
        for (const WireFrame& f : m_sim.Log()) {
            if (f.direction == WireFrame::Sent)
                pieces.append(f.bytes);
        }
        return pieces;
    }

    SimulatedAnalyzer m_sim;
    std::unique_ptr<PtyClient> m_client;
};

// An empty command lets the fault act on whichever command comes. The repeat count and the gap
// keep their defaults; tests that need them set them afterwards.
Fault Make(FaultKind kind, const QByteArray& command = {}, int amount = 0)
{
    Fault f;
    f.kind = kind;
    f.command = command;
    f.amount = amount;
    return f;
}

}  // namespace

TEST_F(SimulatedAnalyzerTest, AnswersOnThePseudoTerminalAndLogsEveryFrame)
{
    EXPECT_TRUE(m_sim.SlavePath().startsWith(QLatin1String("/dev/pts/")));
    EXPECT_EQ(m_client->Ask("#SR"), "SR\r");
    EXPECT_EQ(m_client->Ask("#SFA08690"), "SFA08690\r");
    // Received commands are kept without their CR, while the log entries checked below keep it.
    EXPECT_EQ(m_sim.ReceivedCommands(), (QList<QByteArray>{"#SR", "#SFA08690"}));
    EXPECT_EQ(m_sim.SentBytes(), "SR\rSFA08690\r");
    // Two commands and two unsplit replies make four frames. Fatal, because the lines below index
    // into the log.
    ASSERT_EQ(m_sim.Log().size(), 4);
    for (int i = 1; i < m_sim.Log().size(); ++i)
        EXPECT_GE(m_sim.Log()[i].timeUs, m_sim.Log()[i - 1].timeUs);
    EXPECT_EQ(m_sim.Log()[0].bytes, "#SR\r");
    EXPECT_EQ(m_sim.Log()[0].direction, WireFrame::Received);
}

TEST_F(SimulatedAnalyzerTest, TheProgramCanCloseAndReopenThePort)
{
    EXPECT_EQ(m_client->Ask("#SR"), "SR\r");
    // The old descriptor is closed before the new one opens, so for a moment the line has no
    // client at all and the simulator has to survive that.
    m_client.reset();
    m_client = std::make_unique<PtyClient>(m_sim.SlavePath());
    ASSERT_TRUE(m_client->IsOpen());
    EXPECT_EQ(m_client->Ask("#SAB?"), "SAB0\r");
    EXPECT_TRUE(m_sim.IsRunning());
}

TEST_F(SimulatedAnalyzerTest, MemoryWriteWithCarriageReturnBytes)
{
    // Page 110 ('n'), address 0x0D and data 0x0D, then the closing CR: three CRs in a row, of
    // which only the last ends the frame.
    const QByteArray write = QByteArray("$RBSWE") + char(110) + char(0x0D) + char(0x0D) + '\r';
    m_client->Send(write);
    // Read by count, 5 + 3 + 1 bytes, because Ask could stop at a CR that is only the echoed
    // address or data.
    EXPECT_EQ(m_client->ReadBytes(9), QByteArray("RBSWEn") + char(0x0D) + char(0x0D) + '\r');
    EXPECT_EQ(m_sim.State().memory[110][0x0D], 0x0D);
    // A write without its data byte is answered once the line stays quiet.
    EXPECT_EQ(m_client->Ask("$RBSWEdf"), "RBSWEdf\r");
}

TEST_F(SimulatedAnalyzerTest, PacedLikeANineThousandSixHundredBaudLine)
{
    m_sim.SetBaud(9600);
    // The command "#IMP?" with its CR is 6 bytes and the reply 15. At ten bits a byte, 21 bytes
    // take 210 / 9600 s.
    const double wireMs = Protocol::WireTimeUs(6 + 15) / 1000.0;  // 21.9 ms
    // Nor slower: the reply is out before a timer of twice the wire time, started as the
    // command arrives, fires. The analyzer's timers are this thread's, which Qt delivers in
    // the order they are due, so a busy machine delays both alike.
    QTimer twiceTheWireTime;
    twiceTheWireTime.setSingleShot(true);
    // Qt's default coarse timers may be off by some percent, which would blur the comparison.
    twiceTheWireTime.setTimerType(Qt::PreciseTimer);
    bool outBeforeIt = false;
    QObject::connect(&twiceTheWireTime, &QTimer::timeout, [&] { outBeforeIt = !SentPieces().isEmpty(); });
    // The timer is also the context object, so the connection ends with it; m_sim outlives the
    // locals the lambda refers to.
    QObject::connect(&m_sim, &SimulatedAnalyzer::CommandReceived, &twiceTheWireTime,
                     [&] { twiceTheWireTime.start(int(2 * wireMs)); });
    const QByteArray reply = m_client->Ask("#IMP?");
    ASSERT_EQ(reply.size(), 15);
    EXPECT_GE(ReplyDelayMs(), wireMs - 0.5);
    // The reply normally comes first, so the timer must still run out before the flag means
    // anything.
    ASSERT_TRUE(WaitFor([&] { return !twiceTheWireTime.isActive(); }));
    EXPECT_TRUE(outBeforeIt);
}

TEST_F(SimulatedAnalyzerTest, SilenceAndItsEnd)
{
    m_sim.AddFault(Make(FaultKind::Silence));
    m_client->Send("#SR\r");
    // The fault has to be in place when the command is handled; clearing it right after Send would
    // let the command be answered.
    ASSERT_TRUE(WaitFor([this] { return m_sim.ReceivedCommands().size() == 1; }));
    m_sim.ClearFaults();
    // Replies leave in the order of their commands: the next one alone on the line shows that
    // the silent command was never answered.
    EXPECT_EQ(m_client->Ask("#SR"), "SR\r");
    EXPECT_EQ(SentPieces(), QList<QByteArray>{"SR\r"});
    EXPECT_EQ(m_sim.ReceivedCommands().size(), 2);
}

// Which replies are late is the fault set's plan, told without a clock; that the analyzer
// holds a planned reply back is told on the line, by a time it cannot come before.
TEST(FaultSet, ALateFaultDelaysOnlyItsCommandAndOnlyAsOftenAsSet)
{
    FaultSet faults;
    Fault late = Make(FaultKind::Late, "#IDN?", 150);
    late.times = 1;
    faults.Add(late);
    auto delayUs = [&faults](const QByteArray& command) {
        const ReplyPlan plan = faults.Plan(command, "reply\r", 20);
        // -1 stands for a plan that sends nothing, so a missing reply cannot pass for an undelayed
        // one.
        return plan.chunks.isEmpty() ? qint64(-1) : plan.chunks.front().delayUs;
    };
    EXPECT_EQ(delayUs("#SR"), 20);
    // The amount is in milliseconds, the plan in microseconds: 150 ms on top of the given 20 us is
    // 150020. The "#SR" before it did not use up the single time.
    EXPECT_EQ(delayUs("#IDN?"), 20 + 150000);
    EXPECT_EQ(delayUs("#IDN?"), 20);  // used up
}

TEST_F(SimulatedAnalyzerTest, LateReplyOnceForTheChosenCommand)
{
    Fault late = Make(FaultKind::Late, "#IDN?", 150);
    late.times = 1;
    m_sim.AddFault(late);
    EXPECT_EQ(m_client->Ask("#SR"), "SR\r");
    // Without this ReplyDelayMs would measure the earlier "#SR" exchange.
    m_sim.ClearLog();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(m_client->Ask("#IDN?").contains("QX-1300"));
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_GE(ReplyDelayMs(), 149.0);
    EXPECT_TRUE(m_client->Ask("#IDN?").contains("QX-1300"));
}

TEST_F(SimulatedAnalyzerTest, SplitReplyByteByByte)
{
    // The amount is the piece size, so the nine bytes of "SFA08690\r" leave as nine pieces.
    Fault split = Make(FaultKind::Split, {}, 1);
    split.gapMs = 3;
    m_sim.AddFault(split);
    EXPECT_EQ(m_client->Ask("#SFA08690"), "SFA08690\r");
    const QList<QByteArray> pieces = SentPieces();
    ASSERT_EQ(pieces.size(), 9);
    for (const QByteArray& p : pieces)
        EXPECT_EQ(p.size(), 1);
}

TEST_F(SimulatedAnalyzerTest, ReplyShapeFaults)
{
    struct Case { Fault fault; QByteArray command; QByteArray reply; };
    // A fault's command matches as a prefix: "#SFA" catches "#SFA08690" but leaves "#SFB08940"
    // alone. Longer puts its three X before the CR, and Shorter by one loses the CR itself.
    const Case cases[] = {
        {Make(FaultKind::Longer, {}, 3), "#SR", "SRXXX\r"},
        {Make(FaultKind::Shorter, {}, 1), "#SR", "SR"},
        {Fault::ErrorFor("#SFA", Protocol::kOutOfRange), "#SFA08690", "OUT OF RANGE\r"},
        {Fault::ErrorFor("#SFA", Protocol::kOutOfRange), "#SFB08940", "SFB08940\r"},
        {Fault::ErrorFor("#IMP?", Protocol::kPllNotLocked), "#IMP?", "PLL NOT LOCKED\r"},
        {Fault::ErrorFor("", Protocol::kSyntaxError), "#SMREF", "SYNTAX ERROR\r"},
    };
    for (const Case& c : cases) {
        m_sim.ClearFaults();
        m_sim.AddFault(c.fault);
        m_client->Send(c.command + '\r');
        // Waits for the length, since the shortened reply has no CR to wait for.
        EXPECT_EQ(m_client->ReadUntil([&](const QByteArray& b) { return b.size() >= c.reply.size(); }, kEventBoundMs), c.reply)
            << c.command.constData();
        // Nothing more follows: the next reply comes alone.
        m_sim.ClearFaults();
        EXPECT_EQ(m_client->Ask("#SR"), "SR\r") << c.command.constData();
    }
}

TEST_F(SimulatedAnalyzerTest, GarbageKeepsTheLengthButNotTheText)
{
    m_sim.AddFault(Make(FaultKind::Garbage, "#IMP?"));
    m_client->Send("#IMP?\r");
    const QByteArray reply = m_client->ReadBytes(15);
    EXPECT_EQ(reply.size(), 15);
    EXPECT_FALSE(reply.contains("dBm"));
    EXPECT_FALSE(reply.contains('\r'));
    EXPECT_FALSE(Protocol::LevelFromReply(reply));
    m_sim.ClearFaults();
    // Here the amount sets the length: four bytes where "SR\r" has three.
    m_sim.AddFault(Make(FaultKind::Garbage, {}, 4));
    m_client->Send("#SR\r");
    EXPECT_EQ(m_client->ReadBytes(4).size(), 4);
}

// A held reply goes out only when the test lets it go, and the replies of the commands that
// came after it follow it in order, however long it was held.
TEST_F(SimulatedAnalyzerTest, AHeldReplyWaitsForItsReleaseAndKeepsTheOrder)
{
    Fault hold = Make(FaultKind::Hold, "#IMP?");
    hold.times = 1;
    m_sim.AddFault(hold);
    m_client->Send("#IMP?\r");
    ASSERT_TRUE(WaitFor([this] { return m_sim.HoldsReplies(); }));
    m_client->Send("#SR\r");
    // The second command must have arrived while the first reply is held, or the empty log below
    // would prove nothing about order.
    ASSERT_TRUE(WaitFor([this] { return m_sim.ReceivedCommands().size() == 2; }));
    EXPECT_TRUE(SentPieces().isEmpty());
    m_sim.ReleaseHeld();
    EXPECT_FALSE(m_sim.HoldsReplies());
    const QByteArray replies = m_client->ReadBytes(15 + 3);
    EXPECT_TRUE(replies.startsWith("IMP")) << replies.constData();
    EXPECT_TRUE(replies.endsWith("SR\r")) << replies.constData();
    EXPECT_EQ(m_client->Ask("#SR"), "SR\r");  // the fault held one reply only
}

TEST_F(SimulatedAnalyzerTest, PortVanishesAndComesBack)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("analyzer"));
    ASSERT_TRUE(m_sim.SetLinkPath(link));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), m_sim.SlavePath());
    m_sim.AddFault(Make(FaultKind::Vanish, "#IMP?"));
    int vanished = 0;
    QObject::connect(&m_sim, &SimulatedAnalyzer::Vanished, [&] { ++vanished; });
    EXPECT_EQ(m_client->Ask("#SR"), "SR\r");
    m_client->Send("#IMP?\r");
    ASSERT_TRUE(WaitFor([&] { return vanished > 0; }));
    EXPECT_EQ(vanished, 1);
    EXPECT_EQ(SentPieces(), QList<QByteArray>{"SR\r"});  // gone without a reply
    EXPECT_FALSE(m_sim.IsRunning());
    EXPECT_FALSE(QFileInfo::exists(link));
    m_client.reset();

    m_sim.ClearFaults();
    ASSERT_TRUE(m_sim.Reappear());
    // The link is compared with the slave path as it is now, which need not be the one from
    // before.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), m_sim.SlavePath());
    PtyClient again(link);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.Ask("#SR"), "SR\r");
}

TEST_F(SimulatedAnalyzerTest, LinkNeverReplacesAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(m_sim.SetLinkPath(file));
    EXPECT_FALSE(QFileInfo(file).isSymLink());
}

TEST_F(SimulatedAnalyzerTest, IdentityIsSettable)
{
    AnalyzerIdentity id;
    id.firmware = "5.6";
    id.modelCode = "QX-1500";
    // 300 in two bytes, 0x01 and 0x2C; the read at address 'y' below returns the low one.
    id.serialNumber = 0x012C;
    m_sim.SetIdentity(id);
    m_sim.State().bandPath = 2;
    const QByteArray idn = m_client->Ask("#IDN?");
    // The parsed version must lie strictly below the double 5.6, so comparing it for equality with
    // a literal would fail.
    EXPECT_LT(*Protocol::FindFirmVersion(idn), 5.6);
    EXPECT_EQ(Protocol::FindModelCode(idn), QByteArray("QX-1500"));
    EXPECT_EQ(m_client->Ask("#SAB?"), "SAB2\r");
    m_client->Send("$RBSREny0\r");
    EXPECT_EQ(Protocol::TableDataByte(m_client->ReadBytes(8)), 0x2C);
}
