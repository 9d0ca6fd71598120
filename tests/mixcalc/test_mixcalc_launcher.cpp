#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "common/SettingFiles.h"
#include "mixcalc/MixCalcLauncher.h"
#include "tests/support/ZolTestCase.h"
#include "tests/support/WaitFor.h"

namespace {

constexpr const char* kSleeper = "#!/bin/sh\nexec sleep 30\n";

class Launcher : public ZolTestCase {
protected:
    // A calculator stand-in that takes the termination request with `onRequest` and writes the
    // file "ready" once it does.
    QByteArray Script(const char* onRequest) const
    {
        return "#!/bin/sh\ntrap '" + QByteArray(onRequest) + "' TERM\necho > '" + SettingPath(QStringLiteral("ready")).toLocal8Bit()
            + "'\nwhile :; do sleep 1 & child=$!; wait $child; done\n";
    }
    // Its handler is in place.
    bool Ready() { return WaitFor([this] { return fileExists(QStringLiteral("ready")); }); }
};

// The process running `program`, 0 while there is none.
qint64 StartedFrom(const QString& program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == wanted)
            return pid;
    }
    return 0;
}

TEST_F(Launcher, MissingImageChangesNothing)
{
    putFile(QStringLiteral("MixCalc"), kSleeper);  // a copy left from an earlier run
    MixCalcLauncher launcher;
    EXPECT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::ImageMissing);
    EXPECT_EQ(launcher.RunningCount(), 0);
    EXPECT_EQ(fileBytes(QStringLiteral("MixCalc")), QByteArray(kSleeper));
    EXPECT_FALSE(QFileInfo(MixCalcLauncher::CopyPath()).isExecutable());  // not started either
}

TEST_F(Launcher, StartsTheCopyAndClosesItAtExit)
{
    // It notes the request before it ends; a kill would leave no note.
    const QByteArray script =
        Script(("kill $child; echo > \"" + SettingPath(QStringLiteral("asked")) + "\"; exit 0").toLocal8Bit().constData());
    putFile(QStringLiteral("MixCalc.ccz"), script);
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    EXPECT_EQ(MixCalcLauncher::CopyPath(), SettingPath(QStringLiteral("MixCalc")));
    EXPECT_EQ(fileBytes(QStringLiteral("MixCalc")), script);
    EXPECT_TRUE(QFileInfo(MixCalcLauncher::CopyPath()).isExecutable());
    // The command returns at once; the copy starts from the window's event loop.
    EXPECT_EQ(launcher.RunningCount(), 0);
    ASSERT_TRUE(WaitFor([&] { return launcher.RunningCount() == 1; }));
    ASSERT_TRUE(Ready());
    launcher.CloseCalculators();
    EXPECT_TRUE(fileExists(QStringLiteral("asked")));  // it ended on the request, not by the kill
    EXPECT_EQ(launcher.RunningCount(), 0);
    EXPECT_TRUE(launcher.DeleteCalculatorCopy());
    EXPECT_FALSE(fileExists(QStringLiteral("MixCalc")));
    EXPECT_TRUE(fileExists(QStringLiteral("MixCalc.ccz")));
    EXPECT_TRUE(launcher.DeleteCalculatorCopy());  // nothing left to delete
}

TEST_F(Launcher, KillsACalculatorThatIgnoresTheRequest)
{
    putFile(QStringLiteral("MixCalc.ccz"), Script(""));
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    ASSERT_TRUE(Ready());  // it ignores the request from now on
    launcher.CloseCalculators();
    EXPECT_EQ(launcher.RunningCount(), 0);
}

TEST_F(Launcher, EveryCommandStartsOneMoreAndTheExitClosesThemAll)
{
    putFile(QStringLiteral("MixCalc.ccz"), kSleeper);
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    ASSERT_TRUE(WaitFor([&] { return launcher.RunningCount() == 1; }));
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);  // over the running copy
    EXPECT_TRUE(WaitFor([&] { return launcher.RunningCount() == 2; }));
    launcher.CloseCalculators();
    EXPECT_EQ(launcher.RunningCount(), 0);
}

TEST_F(Launcher, ACopyThatCannotStartIsReported)
{
    putFile(QStringLiteral("MixCalc.ccz"), "not a program");
    MixCalcLauncher launcher;
    EXPECT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    WaitPastTimersDue(600);  // past the half second the copy settles: its start has been tried
    EXPECT_TRUE(WaitFor([&] { return launcher.RunningCount() == 0; }));
}

// An exit before the copy has settled starts nothing: no copy comes up to note its start.
TEST_F(Launcher, AnExitBeforeTheStartCancelsIt)
{
    putFile(QStringLiteral("MixCalc.ccz"), Script(""));
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    launcher.CloseCalculators();
    WaitPastTimersDue(2000);  // well past the half second the copy settles
    EXPECT_FALSE(fileExists(QStringLiteral("ready")));
}

QByteArray ProgramImage()
{
    QFile program(QStringLiteral(MIXCALC_PROGRAM));
    return program.open(QIODevice::ReadOnly) ? program.readAll() : QByteArray();
}

// The process has installed its handler of the termination request.
bool CatchesTerm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}


TEST_F(Launcher, TheCalculatorClosesItsDialogOnTheRequest)
{
    QProcess calculator;
    calculator.start(QStringLiteral(MIXCALC_PROGRAM), {});
    ASSERT_TRUE(calculator.waitForStarted(kEventBoundMs));
    ASSERT_TRUE(WaitFor([&] { return CatchesTerm(calculator.processId()); }));
    calculator.terminate();
    ASSERT_TRUE(calculator.waitForFinished(kEventBoundMs));
    EXPECT_EQ(calculator.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(calculator.exitCode(), 0);
}

TEST_F(Launcher, StartsTheRealCalculatorFromItsImage)
{
    putFile(QStringLiteral("MixCalc.ccz"), ProgramImage());
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    // Up and showing its dialog: it has taken over the termination request.
    ASSERT_TRUE(WaitFor([] { return CatchesTerm(StartedFrom(MixCalcLauncher::CopyPath())); }));
    EXPECT_EQ(launcher.RunningCount(), 1);
    launcher.CloseCalculators();
    EXPECT_EQ(launcher.RunningCount(), 0);
    EXPECT_TRUE(launcher.DeleteCalculatorCopy());
}

}  // namespace
