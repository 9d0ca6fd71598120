// The simulated receivers' reply faults: what goes on the wire after each line, with no wait in
// real time, so a test that drives a reader replays the same way on a busy machine.
#include <gtest/gtest.h>

#include <QTcpSocket>

#include "sim/ReplyFaults.h"
#include "sim/ScpiInstrument.h"

namespace {

struct Line {
    QByteArray asked;
    QByteArray reply;   // the instrument's own answer ("" for a line that asks nothing)
    QByteArray onWire;  // what goes out after it
};

struct Case {
    const char* name;
    ReplyFaults faults;
    std::vector<Line> lines;
};

ReplyFaults Faults(bool silent, bool garbage, bool late)
{
    ReplyFaults faults;
    faults.silent = silent;
    faults.garbage = garbage;
    faults.lateBeyond = late;
    return faults;
}

QByteArray Wire(const QList<ReplyFaults::Sent>& sent)
{
    QByteArray bytes;
    for (const ReplyFaults::Sent& one : sent)
        bytes += one.bytes;
    return bytes;
}

}  // namespace

TEST(ReplyFaults, EachFaultShapesWhatGoesOnTheWire)
{
    const std::vector<Case> cases = {
        {"none", {}, {{"MEAS?", "-61.20\n", "-61.20\n"}, {"INIT", "", ""}}},
        {"silent", Faults(true, false, false), {{"MEAS?", "-61.20\n", ""}, {"*IDN?", "X\n", ""}}},
        {"garbage", Faults(false, true, false), {{"MEAS?", "-61.20\n", "#?x@!#\n"}}},
        // Late beyond the reader's wait: each reply comes with the next line, a line that asks
        // nothing too, so the reader that gave up reads the old reply at its next query.
        {"late", Faults(false, false, true),
         {{"MEAS?", "-61.20\n", ""}, {"INIT", "", "-61.20\n"}, {"MEAS?", "-62.00\n", ""}, {"MEAS?", "-63.00\n", "-62.00\n"}}},
    };
    for (const Case& c : cases) {
        ReplyFaults faults = c.faults;
        for (const Line& line : c.lines)
            EXPECT_EQ(Wire(faults.Out(line.asked, line.reply)), line.onWire) << c.name << " after " << line.asked.constData();
    }
}

TEST(ReplyFaults, AHeldReplyNamesTheLineThatAskedAndGoesWithALaterSwitchOff)
{
    ReplyFaults faults = Faults(false, false, true);
    EXPECT_TRUE(faults.Out("MEAS?", "-61.20\n").isEmpty());
    faults.Switch({});
    const QList<ReplyFaults::Sent> sent = faults.Out("*IDN?", "X\n");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].asked, "MEAS?");
    EXPECT_EQ(sent[0].bytes, "-61.20\n");
    EXPECT_EQ(sent[1].asked, "*IDN?");
}

// Through the instrument: a reply held beyond a reader's wait reaches the same connection with
// the next line's answer, never a new connection, and the record names what went out.
TEST(ReplyFaults, TheInstrumentHoldsALateReplyForItsConnectionOnly)
{
    ScpiInstrument instrument(ScpiKind::NrpMeter);
    ASSERT_TRUE(instrument.Start());
    instrument.SetIdentity("SIM,NRP");
    instrument.SetReplyFaults(Faults(false, false, true));
    const auto ask = [](QTcpSocket& socket, const QByteArray& line) {
        socket.write(line + '\n');
        EXPECT_TRUE(socket.waitForBytesWritten(5000));
    };
    QTcpSocket first;
    first.connectToHost(QStringLiteral("127.0.0.1"), instrument.Port());
    ASSERT_TRUE(first.waitForConnected(5000));
    ask(first, "*IDN?");
    instrument.TakePending();
    EXPECT_EQ(first.bytesAvailable(), 0);
    instrument.SetReplyFaults({});
    ask(first, "*OPC?");
    QByteArray got;
    while (!got.contains("1\n") && first.waitForReadyRead(5000))
        got += first.readAll();
    EXPECT_EQ(got, "SIM,NRP\n1\n");

    instrument.SetReplyFaults(Faults(false, false, true));
    ask(first, "*IDN?");
    instrument.TakePending();
    QTcpSocket second;
    second.connectToHost(QStringLiteral("127.0.0.1"), instrument.Port());
    ASSERT_TRUE(second.waitForConnected(5000));
    instrument.SetReplyFaults({});
    ask(second, "*OPC?");
    ASSERT_TRUE(second.waitForReadyRead(5000));
    EXPECT_EQ(second.readAll(), "1\n");  // the first connection's held reply is not here

    const QList<ReplyFaults::Sent> answers = instrument.Answers();
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[0].asked, "*IDN?");
    EXPECT_EQ(answers[1].asked, "*OPC?");
    EXPECT_EQ(answers[2].asked, "*OPC?");
}
