#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

#include <csignal>

#include "tests/support/WaitFor.h"

// The zolscpi program: it prints its loopback resource, answers SCPI on that port and ends
// cleanly on SIGTERM.
namespace {

// Starts zolscpi with --print-resource --port 0 and the given options, and reads the port
// from the resource line it prints; 0 when that failed.
quint16 StartProgram(QProcess& program, const QStringList& options)
{
    program.start(QStringLiteral(ZOLSCPI_PROGRAM),
                  QStringList{"--print-resource", "--port", "0"} + options);
    if (!program.waitForStarted(kEventBoundMs))
        return 0;
    while (!program.canReadLine()) {
        if (!program.waitForReadyRead(kEventBoundMs))
            return 0;
    }
    const QString resource = QString::fromLatin1(program.readLine().trimmed());
    const QRegularExpression pattern(QStringLiteral("^TCPIP0::127\\.0\\.0\\.1::(\\d+)::SOCKET$"));
    const QRegularExpressionMatch match = pattern.match(resource);
    EXPECT_TRUE(match.hasMatch()) << resource.toStdString();
    return match.hasMatch() ? match.captured(1).toUShort() : 0;
}

// Ends the program with SIGTERM and checks that it exits normally with code 0.
void Terminate(QProcess& program)
{
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kEventBoundMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// Sends one line and returns the reply line without its line end; empty on time-out.
QByteArray Ask(QTcpSocket& socket, const QByteArray& line)
{
    socket.write(line + '\n');
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kEventBoundMs))
            return {};
    }
    return socket.readLine().trimmed();
}

struct KindCase {
    const char* kind;
    const char* identity;
    const char* setup;  // a command sent before the query, or empty
    const char* query;
};

const KindCase kKinds[] = {
    {"analyzer", "SIMULATED,SPECTRUM ANALYZER,100001,1.0", "CALC:MARK1 ON", "CALC:MARK1:Y?"},
    {"nrv", "SIMULATED,NRV,100002,1.0", "", "SENS:DATA:AMPL?"},
    {"nrp", "SIMULATED,NRP,100003,1.0", "", "MEAS?"},
};

}  // namespace

TEST(ZolscpiProgram, EachKindIdentifiesItselfMeasuresAndStopsOnSigterm)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        QProcess program;
        const quint16 port = StartProgram(program, {"--kind", c.kind});
        ASSERT_NE(port, 0);
        {
            QTcpSocket socket;
            socket.connectToHost(QStringLiteral("127.0.0.1"), port);
            ASSERT_TRUE(socket.waitForConnected(kEventBoundMs)) << socket.errorString().toStdString();
            EXPECT_EQ(Ask(socket, "*IDN?"), QByteArray(c.identity));
            if (*c.setup)
                socket.write(QByteArray(c.setup) + '\n');
            const QByteArray reply = Ask(socket, c.query);
            bool ok = false;
            reply.toDouble(&ok);
            EXPECT_TRUE(ok) << c.query << " -> " << reply.toStdString();
            EXPECT_EQ(Ask(socket, "SYST:ERR?"), QByteArray("0,\"No error\""));
        }
        Terminate(program);
    }
}

TEST(ZolscpiProgram, RefuseOptionRefusesConnections)
{
    QProcess program;
    const quint16 port = StartProgram(program, {"--refuse"});
    ASSERT_NE(port, 0);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_FALSE(socket.waitForConnected(kEventBoundMs));
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
    Terminate(program);
}
