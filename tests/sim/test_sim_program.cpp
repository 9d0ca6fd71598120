/*
 * Follows the simulator's options from the argument list to the running program. ParseSimOptions
 * and ParseFault are checked on their results, ApplySimOptions on a simulator in this process, and
 * the built program as a child process. The child is judged from outside only: its path file,
 * link, output, log and exit code. ZOLSIM_PROGRAM has to be defined by the build as a string
 * literal.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "link/Protocol.h"
#include "sim/SimOptions.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/sim/PtyClient.h"
#include "tests/support/WaitFor.h"

TEST(SimOptions, IdentityAndModelOptions)
{
    SimOptions o;
    QString error;
    ASSERT_TRUE(ParseSimOptions({"--firmware", "5.6", "--model", "QX-1800", "--band-path", "3",
                                 "--serial-number", "300", "--status", "0x44", "--baud", "0",
                                 "--im-level", "5=-101.5", "--extended-version", "--seed", "9"},
                                o, &error))
        << error.toStdString();
    EXPECT_EQ(o.identity.firmware, "5.6");
    EXPECT_TRUE(o.identity.extendedVersion);
    EXPECT_EQ(o.identity.modelCode, "QX-1800");
    // No option gives the description; it follows from the model.
    EXPECT_EQ(o.identity.description, "QX-1800 PIM");
    EXPECT_EQ(o.bandPath, 3);
    EXPECT_EQ(o.identity.serialNumber, 300);
    // The status is accepted in hexadecimal with a 0x prefix.
    EXPECT_EQ(o.status, 0x44);
    EXPECT_EQ(o.baud, 0);
    ASSERT_EQ(o.imLevels.size(), 1);
    EXPECT_EQ(o.imLevels[0].first, 5);
    EXPECT_DOUBLE_EQ(o.imLevels[0].second, -101.5);
    EXPECT_EQ(o.seed, 9u);
}

TEST(SimOptions, BadOptionsAreRefusedWithAMessage)
{
    // Among these, 6.25 has a second decimal, 4 is an even order, "--baud" lacks its value, and
    // 70000 does not fit the two bytes a serial number has in memory.
    const QStringList bad[] = {
        {"--firmware", "6.25"}, {"--band-path", "12"}, {"--im-level", "4=-100"}, {"--bogus"},
        {"--baud"}, {"--fault", "explode"}, {"--fault", "late=abc"}, {"--serial-number", "70000"},
    };
    for (const QStringList& args : bad) {
        SimOptions o;
        QString error;
        EXPECT_FALSE(ParseSimOptions(args, o, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(SimOptions, FaultSpecs)
{
    QString error;
    // The form is kind=amount@command*times; all but the kind can be left out, as the specs below
    // show.
    auto late = ParseFault("late=3000@#IDN?*1", &error);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->kind, FaultKind::Late);
    EXPECT_EQ(late->amount, 3000);
    EXPECT_EQ(late->command, "#IDN?");
    EXPECT_EQ(late->times, 1);
    auto pll = ParseFault("pll-not-locked@#IMP?", &error);
    ASSERT_TRUE(pll);
    EXPECT_EQ(pll->reply, "PLL NOT LOCKED\r");
    // Without "*times" the count is -1, not one.
    EXPECT_EQ(pll->times, -1);
    auto reply = ParseFault("reply=IMP  -1x5.3dBm@#IMP?", &error);
    ASSERT_TRUE(reply);
    // The text between '=' and '@' is taken as it stands, both spaces included, and gets a CR.
    EXPECT_EQ(reply->reply, "IMP  -1x5.3dBm\r");
    auto split = ParseFault("split=1", &error);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->command, "");
}

TEST(SimOptions, AppliedToASimulator)
{
    SimOptions o;
    ASSERT_TRUE(ParseSimOptions({"--firmware", "4.0", "--model", "QX-2000", "--band-path", "7",
                                 "--im-level", "3=-95", "--fault", "out-of-range@#SFA"},
                                o, nullptr));
    SimulatedAnalyzer sim;
    ApplySimOptions(o, sim);
    EXPECT_EQ(sim.State().bandPath, 7);
    EXPECT_DOUBLE_EQ(sim.Rf().ImLevel(3), -95.0);
    // The low three bits of this byte tell the model, so the check also shows that applying the
    // options seeded the memory anew.
    EXPECT_EQ(sim.State().memory['}'][95] & 7, 3);  // QX-2000
    sim.SetBaud(0);
    ASSERT_TRUE(sim.Start());
    PtyClient client(sim.SlavePath());
    // The fault from the options meets "#SFA" commands only; "#IDN?" below is answered as usual.
    EXPECT_EQ(client.Ask("#SFA08690"), "OUT OF RANGE\r");
    EXPECT_TRUE(client.Ask("#IDN?").contains(",v4.0"));
}

// The program itself: it tells its path through the path file and the link, answers, and
// cleans both up when it is stopped.
TEST(ZolsimProgram, RunsUntilStoppedAndCleansUp)
{
    QTemporaryDir dir;
    const QString pathFile = dir.filePath(QStringLiteral("path"));
    const QString link = dir.filePath(QStringLiteral("tty"));
    const QString log = dir.filePath(QStringLiteral("frames.log"));
    QProcess sim;
    sim.start(QStringLiteral(ZOLSIM_PROGRAM),
              {"--print-path", "--path-file", pathFile, "--link", link, "--log", log, "--baud", "0",
               "--model", "QX-1500", "--firmware", "6.1"});
    ASSERT_TRUE(sim.waitForStarted());
    // The path file is the sign that the program is up; the link must not be opened before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pathFile); }, kEventBoundMs));
    QFile f(pathFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // With a link set, the program reports the link and not the terminal behind it.
    EXPECT_EQ(f.readAll().trimmed(), link.toLocal8Bit());
    // The line may have been buffered during the wait above. Waiting for new output would then
    // time out, so canReadLine is asked first.
    ASSERT_TRUE(sim.canReadLine() || sim.waitForReadyRead(kEventBoundMs));
    EXPECT_EQ(sim.readLine().trimmed(), link.toLocal8Bit());
    {
        PtyClient client(link);
        ASSERT_TRUE(client.IsOpen());
        const QByteArray idn = client.Ask("#IDN?");
        EXPECT_EQ(Protocol::FindModelCode(idn), QByteArray("QX-1500"));
        EXPECT_EQ(client.Ask("#SR"), "SR\r");
    }
    // On Unix this sends SIGTERM. The program has to catch it and return, or the exit status would
    // be a crash and the files would remain.
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(kEventBoundMs));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
    // isSymLink is true even for a link whose target is gone, so a leftover link is noticed after
    // the terminal has closed.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFile::exists(pathFile));
    // Read after the exit, when the program has written all it will.
    QFile frames(log);
    ASSERT_TRUE(frames.open(QIODevice::ReadOnly));
    const QByteArray text = frames.readAll();
    // The log spells a CR as a backslash and an r, which keeps each frame on one line.
    EXPECT_TRUE(text.contains("rx #IDN?\\r"));
    EXPECT_TRUE(text.contains("tx SR\\r"));
}

TEST(ZolsimProgram, BadOptionExitsWithUsage)
{
    QProcess sim;
    sim.start(QStringLiteral(ZOLSIM_PROGRAM), {"--band-path", "99"});
    ASSERT_TRUE(sim.waitForFinished(kEventBoundMs));
    // Code 2 tells a refused option from the 0 of a normal stop.
    EXPECT_EQ(sim.exitCode(), 2);
    EXPECT_TRUE(sim.readAllStandardError().contains("usage: zolsim"));
}
