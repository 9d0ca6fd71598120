#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "common/SettingFiles.h"
#include "mixcalc/MixCalcLauncher.h"
#include "tests/support/ZolTestCase.h"
#include "tests/support/WaitFor.h"

namespace {

constexpr const char* kSleeper = "#!/bin/sh\nexec sleep 30\n";
constexpr const char* kStubborn = "#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 1; done\n";

class Launcher : public ZolTestCase {};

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
    putFile(QStringLiteral("MixCalc.ccz"), kSleeper);
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    EXPECT_EQ(MixCalcLauncher::CopyPath(), SettingPath(QStringLiteral("MixCalc")));
    EXPECT_EQ(fileBytes(QStringLiteral("MixCalc")), QByteArray(kSleeper));
    EXPECT_TRUE(QFileInfo(MixCalcLauncher::CopyPath()).isExecutable());
    EXPECT_EQ(launcher.RunningCount(), 1);
    QElapsedTimer clock;
    clock.start();
    launcher.CloseCalculators();
    EXPECT_LT(clock.elapsed(), 1500);  // it ended on the request, not by the kill
    EXPECT_EQ(launcher.RunningCount(), 0);
    EXPECT_TRUE(launcher.DeleteCalculatorCopy());
    EXPECT_FALSE(fileExists(QStringLiteral("MixCalc")));
    EXPECT_TRUE(fileExists(QStringLiteral("MixCalc.ccz")));
    EXPECT_TRUE(launcher.DeleteCalculatorCopy());  // nothing left to delete
}

TEST_F(Launcher, KillsACalculatorThatIgnoresTheRequest)
{
    putFile(QStringLiteral("MixCalc.ccz"), kStubborn);
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    QThread::msleep(200);  // let the script set its trap
    launcher.CloseCalculators();
    EXPECT_EQ(launcher.RunningCount(), 0);
}

TEST_F(Launcher, EveryCommandStartsOneMoreAndTheExitClosesThemAll)
{
    putFile(QStringLiteral("MixCalc.ccz"), kSleeper);
    MixCalcLauncher launcher;
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);
    ASSERT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::Started);  // over the running copy
    EXPECT_EQ(launcher.RunningCount(), 2);
    launcher.CloseCalculators();
    EXPECT_EQ(launcher.RunningCount(), 0);
}

TEST_F(Launcher, ACopyThatCannotStartIsReported)
{
    putFile(QStringLiteral("MixCalc.ccz"), "not a program");
    MixCalcLauncher launcher;
    EXPECT_EQ(launcher.StartCalculator(), MixCalcLauncher::StartResult::StartFailed);
    EXPECT_EQ(launcher.RunningCount(), 0);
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
    ASSERT_TRUE(calculator.waitForStarted());
    for (int i = 0; i < 100 && !CatchesTerm(calculator.processId()); ++i)
        QThread::msleep(50);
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
    QThread::msleep(300);
    EXPECT_EQ(launcher.RunningCount(), 1);
    launcher.CloseCalculators();
    EXPECT_EQ(launcher.RunningCount(), 0);
    EXPECT_TRUE(launcher.DeleteCalculatorCopy());
}

}  // namespace
