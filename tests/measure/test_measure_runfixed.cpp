// Fixed two-tone runs against the simulated analyzer: the wire, the stored values, the curve,
// the verdict, series with their numbered files and pauses, and the tick's edge cases.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "common/RunClock.h"
#include "link/ExternalReceivers.h"
#include "measure/RunRules.h"
#include "measure/TonePowerCommands.h"
#include "platform/Visa.h"
#include "results/CurveTexts.h"
#include "results/ResultPoints.h"
#include "sim/ScpiInstrument.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ToneWire.h"
#include "tests/measure/ScriptedReceiver.h"
#include "tests/support/CurveTextsDrawn.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WaitFor.h"

namespace {

class FixedRunTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        g_nMeasMode = MEAS_FIXED;
        g_nTwoToneTimeMs = 1000;  // ticks of 100 ms: 12 values
    }

    void StartRun()
    {
        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown());
    }

    int ImpQueries(const QList<QByteArray>& commands) { return int(commands.count("#IMP?")); }
};

}  // namespace

TEST_F(FixedRunTest, ARunSendsItsSetUpCollectsItsValuesAndPasses)
{
    StartRun();
    EXPECT_EQ(View().m_btnStartStop->text(), QStringLiteral("停止测量"));
    EXPECT_FALSE(View().Control(IDC_LAMP_RED)->isHidden());
    EXPECT_FALSE(View().m_btnScan->isEnabled());
    EXPECT_EQ(Timers().Period(TimerId::T2messuretimer), 100);
    ASSERT_TRUE(DriveUntilRunEnds());

    const QList<QByteArray> wire = Commands();
    const QList<QByteArray> setUp = {"#SAB0", "#M2T1", "#SR", "#SMREF", "#SFA08690", "#SFB08940", "#IMP?"};
    EXPECT_EQ(wire.mid(0, setUp.size()), setUp);
    EXPECT_EQ(ImpQueries(wire), 13);  // the warm-up reading and the 12 values
    EXPECT_EQ(wire.mid(wire.size() - 2), (QList<QByteArray>{"#M2T0", "#SMREF"}));

    ExpectFixedValuesStored(12);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    EXPECT_EQ(View().m_btnStartStop->text(), QStringLiteral("启动测量"));
    EXPECT_FALSE(View().Control(IDC_LAMP_GREEN)->isHidden());
    EXPECT_TRUE(View().m_btnScan->isEnabled());
    EXPECT_FALSE(Running(TimerId::T2messuretimer));
    EXPECT_FALSE(CurveRefreshRunning());
    EXPECT_EQ(Timers().Period(TimerId::SettingCheck), 2000);
    EXPECT_FALSE(m_sim.State().twoToneRunning);
    EXPECT_EQ(g_strReport[12], QStringLiteral("AMPS 800/") + g_strModelDesc + QLatin1Char('/') + DeviceSN);
    EXPECT_EQ(g_strReport[13], QStringLiteral("IM3"));
    EXPECT_EQ(g_strReport[15], QStringLiteral("点频模式"));
}

TEST_F(FixedRunTest, OneLevelAboveTheLineFailsTheRun)
{
    g_AlarmLimit = -90.0f;
    StartRun();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 4; }));
    m_sim.AddFault(LevelOnce(-70.0));
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(std::count(StoreData, StoreData + 12, -70.0f), 1);
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
}

// The saving's questions after a failed run wait for the operator: the tones go off first,
// not when the question is answered.
TEST_F(FixedRunTest, TheTonesAreOffWhileTheSavingAsksAboutAFailedRun)
{
    g_AlarmLimit = -90.0f;
    g_AutoSaveOn = 1;
    g_bAutoSaveDat = 1;
    QByteArray toneCommandWhileAsked;
    bool toneOnWhileAsked = true;
    int statusWhenAsked = RESULT_NONE;
    MessageBoxScript::WhileShown([&](const ShownMessage& shown) {
        if (shown.text != QStringLiteral("是否保存不合格测试数据文件？"))
            return;
        statusWhenAsked = g_nResultStatus;
        Drive([this] { return Idle(); });  // the box's loop keeps the sender going
        for (const QByteArray& command : Commands())
            if (command.startsWith("#M2T"))
                toneCommandWhileAsked = command;
        toneOnWhileAsked = m_sim.State().twoToneRunning;
    });
    MessageBoxScript::Answer(IDNO);
    StartRun();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 4; }));
    m_sim.AddFault(LevelOnce(-70.0));
    ASSERT_TRUE(DriveUntilRunEnds());
    MessageBoxScript::WhileShown({});
    ASSERT_EQ(statusWhenAsked, RESULT_FAIL_FINAL);
    EXPECT_EQ(toneCommandWhileAsked, "#M2T0");
    EXPECT_FALSE(toneOnWhileAsked);
}

TEST_F(FixedRunTest, TheLastValueIsJudgedEvenWhenNoCurveReloadSawIt)
{
    g_AlarmLimit = -90.0f;
    StartRun();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 11; }));
    m_sim.AddFault(LevelOnce(-75.0));  // the twelfth value, after the last refresh tick
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 12; }));
    View().m_graph.Timers().KillTimer(DataShow::kRefreshTimer);
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
}

TEST_F(FixedRunTest, AnAnalyzerErrorIsTheRunsResult)
{
    const struct {
        const char* error;
        int status;
    } cases[] = {
        {Protocol::kSyntaxError, RESULT_SYNTAX_ERROR},
        {Protocol::kOutOfRange, RESULT_OUT_OF_RANGE},
        {Protocol::kPllNotLocked, RESULT_PLL_NOT_LOCKED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        m_sim.ClearFaults();
        m_sim.AddFault(Fault::ErrorFor("#SFB", c.error));
        StartRun();
        ASSERT_TRUE(DriveUntilRunEnds());
        EXPECT_EQ(g_nResultStatus, c.status);
    }
}

TEST_F(FixedRunTest, StopLeavesTheTonesOffAndJudgesTheValuesItHas)
{
    StartRun();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 3; }));
    View().OnStartStopMeas();
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#M2T0", "#SMREF"}));
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_FALSE(m_sim.State().twoToneRunning);
    EXPECT_FALSE(m_sim.State().rf.tone1.on);
    EXPECT_FALSE(m_sim.State().rf.tone2.on);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    EXPECT_TRUE(View().m_resultText.endsWith(QLatin1Char(' ')));  // frozen
    EXPECT_FALSE(Running(TimerId::T2messuretimer));
    EXPECT_FALSE(Running(TimerId::BeepTimer1));
}

TEST_F(FixedRunTest, AStopBeforeAnyValueGivesNoVerdict)
{
    StartRun();
    View().OnStartStopMeas();
    EXPECT_EQ(StoreDataPot, 0);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
}

TEST_F(FixedRunTest, ASeriesOfThreeRunsSavesNumberedFilesWithPausesBetween)
{
    tagEndless = 1;
    EndlessTimes = 3;
    g_nEndlessIntervalSet = 1;  // one second: two ticks of timer 21
    m_holdPauses = true;
    StartRun();
    for (int pause = 0; pause < 2; ++pause) {
        SCOPED_TRACE(pause);
        ASSERT_TRUE(Drive([this] { return Running(TimerId::WaitNextSweep) && Idle(); }));
        EXPECT_EQ(Commands().mid(Commands().size() - 3), (QList<QByteArray>{"#M2T0", "#SPA0", "#SPB0"}));
        EXPECT_FALSE(Running(TimerId::T2messuretimer));
        EXPECT_TRUE(View().RunShown());
        Timers().Fire(TimerId::WaitNextSweep);  // counts the one second down
        EXPECT_TRUE(Running(TimerId::WaitNextSweep));
        EXPECT_EQ(CommSendPoint, 0);
        Timers().Fire(TimerId::WaitNextSweep);  // the next run
        EXPECT_FALSE(Running(TimerId::WaitNextSweep));
        EXPECT_TRUE(Running(TimerId::T2messuretimer));
    }
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(FinishedEndlessTimes, 3);
    for (int k = 0; k < 3; ++k) {
        const QString name = QString::number(k) + QStringLiteral(".dat");
        EXPECT_EQ(g_strLoadedFiles[k], name);
        EXPECT_TRUE(QFile::exists(g_AutoSaveDir + QLatin1Char('/') + name)) << k;
    }
    EXPECT_TRUE(g_strLoadedFiles[3].isEmpty());
    EXPECT_EQ(LastLoadPath, g_AutoSaveDir + QStringLiteral("/2.dat"));
    EXPECT_EQ(g_bFileStripShown, 1);
    EXPECT_EQ(g_nStripLast, 6);
    EXPECT_EQ(g_nStripSelected, 2);
    EXPECT_EQ(View().m_fileName[2], QStringLiteral("2.dat"));

    const QList<QByteArray> wire = Commands();
    EXPECT_EQ(wire.count("#M2T1"), 3);
    EXPECT_EQ(wire.count("#SAB0"), 1);  // the band path on the first run only
    EXPECT_EQ(wire.count("#SPA0"), 2 + 3);  // tones off for each pause, and before each numbered file
    EXPECT_EQ(ImpQueries(wire), 3 * 13);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

// A counted series whose numbered file cannot be written (a full disk, here a file-size
// limit; a folder that is gone; a folder in the file's place): the series stops at that first
// failed save with the tones off. The stop's automatic saving still keeps the run where it can;
// when it fails too (the same folder), the one box names every file not saved.
TEST_F(FixedRunTest, ASeriesStopsAtItsFirstFailedSave)
{
    enum class Trouble { FullDisk, FolderGone, FolderInTheFilesPlace };
    const struct {
        const char* name;
        Trouble trouble;
        bool autoSave;
        bool autoSaveWritten;
    } cases[] = {
        {"full disk, no automatic saving", Trouble::FullDisk, false, false},
        {"full disk, automatic saving", Trouble::FullDisk, true, false},
        {"folder gone, automatic saving", Trouble::FolderGone, true, false},
        {"a folder named 0.dat, automatic saving", Trouble::FolderInTheFilesPlace, true, true},
    };
    const QString folder = g_AutoSaveDir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAutoSave();
        g_AutoSaveDir = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
        ASSERT_TRUE(QDir().mkpath(g_AutoSaveDir));
        if (c.trouble == Trouble::FolderInTheFilesPlace) {
            ASSERT_TRUE(QDir().mkpath(g_AutoSaveDir + QStringLiteral("/0.dat")));
        }
        g_AutoSaveOn = c.autoSave ? 1 : 0;
        g_bAutoSaveDat = g_bAutoSaveTxt = 1;
        tagEndless = 1;
        EndlessTimes = 3;
        g_nEndlessIntervalSet = 0;
        g_nRunFileNo = 0;
        std::fill(std::begin(g_strLoadedFiles), std::end(g_strLoadedFiles), QString());
        MessageBoxScript::Clear();
        m_sim.ClearLog();
        StartRun();
        std::optional<FileSizeLimit> limit;
        if (c.trouble == Trouble::FullDisk)
            limit.emplace(100);
        if (c.trouble == Trouble::FolderGone) {
            ASSERT_TRUE(QDir(g_AutoSaveDir).removeRecursively());
        }
        ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
        limit.reset();
        EXPECT_EQ(FinishedEndlessTimes, 1);
        const QList<QByteArray> wire = Commands();
        EXPECT_EQ(wire.count("#M2T1"), 1);
        EXPECT_GT(wire.lastIndexOf("#M2T0"), wire.lastIndexOf("#M2T1"));
        EXPECT_FALSE(m_sim.State().twoToneRunning);
        EXPECT_FALSE(Running(TimerId::T2messuretimer));
        const QString numbered = g_AutoSaveDir + QStringLiteral("/0.dat");
        EXPECT_FALSE(QFileInfo(numbered).isFile());
        EXPECT_TRUE(g_strLoadedFiles[0].isEmpty());

        // Questions aside (a folder in the file's place is asked about as a file that exists),
        // the operator is told once.
        QStringList messages;
        for (const ShownMessage& shown : MessageBoxScript::Shown())
            if (shown.style != MB_YESNO)
                messages.append(shown.text);
        ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
        const QString told = messages[0];
        EXPECT_TRUE(told.startsWith(QStringLiteral("文件保存失败\n\n") + numbered)) << told.toStdString();
        const QString kept = g_AutoSaveDir + QStringLiteral("/SN 00000.dat");
        EXPECT_EQ(QFileInfo(kept).isFile(), c.autoSaveWritten);
        // A file not written is named as not saved, and its running number stays.
        const bool autoSaveFailed = c.autoSave && !c.autoSaveWritten;
        EXPECT_EQ(told.contains(kept), autoSaveFailed) << told.toStdString();
        EXPECT_EQ(g_nAutoSaveSeq[0], c.autoSaveWritten ? 1 : 0);
        EXPECT_FALSE(told.contains(QStringLiteral("SN 00000.txt"))) << "the saving ends at its first failure";
        if (HasFailure())
            break;
    }
}

// The analyzer lost while a series' numbered file asks to be overwritten: the loss ends the
// series, and the answer starts no next run on the closed port.
TEST_F(FixedRunTest, AnAnalyzerLostWhileASeriesFileAsksEndsTheSeries)
{
    tagEndless = 1;
    EndlessTimes = 3;
    g_nEndlessIntervalSet = 0;
    putFile(QStringLiteral("AutoSave/0.dat"), "an older run");
    MessageBoxScript::WhileShown([this](const ShownMessage& shown) {
        if (!shown.text.startsWith(QStringLiteral("文件已存在，是否覆盖？")))
            return;
        m_sim.Vanish();
        ASSERT_TRUE(WaitFor([this] { return !View().RunShown(); }));  // the loss stops the series
    });
    MessageBoxScript::Answer(IDYES);
    StartRun();
    ASSERT_TRUE(Drive([] { return !MessageBoxScript::Shown().empty(); }));
    MessageBoxScript::WhileShown({});
    FireRunTimers();
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(Running(TimerId::T2messuretimer));
    EXPECT_FALSE(Running(TimerId::WaitNextSweep));
    EXPECT_TRUE(Running(TimerId::scanCommtimer));
    EXPECT_EQ(Commands().count("#M2T1"), 1);
}

TEST_F(FixedRunTest, AnEndlessSeriesRunsUntilTheOperatorStops)
{
    tagEndless = 1;
    EndlessTimes = 0;
    g_nEndlessIntervalSet = 0;
    StartRun();
    ASSERT_TRUE(Drive([] { return g_nRunFileNo >= 2 && StoreDataPot >= 5; }));
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(g_strLoadedFiles[0], QStringLiteral("0.dat"));
    EXPECT_EQ(g_strLoadedFiles[1], QStringLiteral("1.dat"));
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);  // judged on the values of the run it stopped
    EXPECT_EQ(Commands().last(), "#SMREF");
    EXPECT_FALSE(m_sim.State().twoToneRunning);
}

TEST_F(FixedRunTest, AnEndlessSeriesPausesAsSetBetweenItsRuns)
{
    tagEndless = 1;
    EndlessTimes = 0;
    g_nEndlessIntervalSet = 2;
    m_holdPauses = true;
    StartRun();
    ASSERT_TRUE(Drive([this] { return Running(TimerId::WaitNextSweep); }));
    EXPECT_EQ(g_nRunFileNo, 1);
    EXPECT_EQ(g_bPauseIdle, 0);
    Timers().Fire(TimerId::WaitNextSweep);
    EXPECT_EQ(EndlessInterval, 1);
    View().OnStartStopMeas();  // a stop during the pause ends the series
    EXPECT_FALSE(Running(TimerId::WaitNextSweep));
    EXPECT_EQ(g_bPauseIdle, 1);
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    StartRun();
    EXPECT_EQ(EndlessInterval, 2);  // the next series pauses as set again
    View().OnStartStopMeas();
}

TEST_F(FixedRunTest, ALevelQueryIsQueuedOnlyWhenNoneIsWaiting)
{
    StartRun();
    for (int i = 0; i < 5; ++i)
        Timers().Fire(TimerId::T2messuretimer);
    EXPECT_EQ(Queued().count("#IMP?"), 2);  // the warm-up query and one tick query
}

TEST_F(FixedRunTest, ARunStoppedByTheReplyTimeOutDoesNotPass)
{
    StartRun();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 3; }));
    m_sim.AddFault(SimFault(FaultKind::Silence));
    ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    // The tones off go out, each given its reply time, before the scan looks again.
    ASSERT_TRUE(Drive([this] { return Running(TimerId::scanCommtimer); }));
    EXPECT_TRUE(From(Commands(), "#M2T1").contains("#M2T0"));
}

TEST_F(FixedRunTest, AnAnalyzerLostAtTheStartLeavesNoLevelShown)
{
    StartRun();
    m_sim.AddFault(SimFault(FaultKind::Silence));
    ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
    EXPECT_EQ(StoreDataPot, 0);
    EXPECT_TRUE(View().m_resultText.trimmed().isEmpty()) << View().m_resultText.toStdString();
    EXPECT_TRUE(View().m_worstLevelText.isEmpty());
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
}

namespace {

class ExternalFixedRunTest : public FixedRunTest {
protected:
    void SetUp() override
    {
        FixedRunTest::SetUp();
        g_nReceiverPort = RECEIVER_EXTERNAL;
        g_nReceiverType = RX_ANALYZER;
        SetRunReceiver(&m_receiver);
    }
    ScriptedReceiver m_receiver;
};

}  // namespace

TEST_F(ExternalFixedRunTest, TheWarmUpDropsTheFirstReadings)
{
    g_nTwoToneTimeMs = 5000;
    g_fRunPathLoss = 0.0f;
    g_PathLoss2 = 0.5f;
    m_receiver.levels = {-100.0};
    StartRun();
    EXPECT_EQ(m_receiver.writes.mid(0, 2), (QStringList{"INIT:CONT OFF", "FREQUENCY:CENTER 844000000Hz"}));
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(StoreDataPot, 51);
    EXPECT_EQ(m_receiver.reads, 51 + 17);
    EXPECT_FLOAT_EQ(StoreData[0], -99.5f);
    EXPECT_EQ(m_receiver.orders.front(), AnalyzerReadOrder::MarkerThenSweep);
    EXPECT_EQ(m_receiver.writes.last(), QStringLiteral("INIT:CONT ON"));
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

TEST_F(ExternalFixedRunTest, AFailedReadingIsNotStoredAndTheRunDoesNotPass)
{
    // The 17 warm-up readings, five values, a failed reading, then values again.
    m_receiver.levels.assign(22, -100.0);
    m_receiver.levels.push_back(std::numeric_limits<double>::quiet_NaN());
    m_receiver.levels.push_back(-101.0);
    m_receiver.reconnect = RunReceiver::Reconnect::Declined;
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(StoreDataPot, 11);
    EXPECT_EQ(std::count(StoreData, StoreData + 11, 0.0f), 0);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(g_nRunLostReadings, 1);
    EXPECT_EQ(m_receiver.reconnects, 1);  // offered once, at the run's end
}

// A receiver lost at the start (its readings fail in the warm-up) or after five values ends
// the run with the tones off and says so; the run's lost readings are every one of its values
// it did not keep, the ones never asked for too.
TEST_F(ExternalFixedRunTest, ALostReceiverEndsTheRunWithTheTonesOffAndSaysSo)
{
    const struct {
        const char* when;
        int goodReadings;  // the warm-up's 17 first
        int kept;
    } cases[] = {{"in the warm-up", 0, 0}, {"after five values", 22, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        m_receiver.reads = m_receiver.reconnects = 0;
        m_receiver.levels.assign(c.goodReadings, -100.0);
        m_receiver.levels.push_back(std::numeric_limits<double>::quiet_NaN());
        MessageBoxScript::Answer(IDNO);  // the reconnect question
        StartRun();
        ASSERT_TRUE(DriveUntilRunEnds());
        EXPECT_EQ(m_receiver.reads, c.goodReadings + kLostReceiverReadings);
        EXPECT_EQ(StoreDataPot, c.kept);
        const int notKept = RunRules::FixedValueTarget(g_nTwoToneTimeMs, tone2SetTimes, g_nReceiverPort) - c.kept;
        EXPECT_EQ(g_nRunLostReadings, notKept);
        EXPECT_EQ(LostReadingsText(g_nRunLostReadings), QStringLiteral("未判定：%1 个读数丢失").arg(notKept));
        const QList<QByteArray> wire = Commands();
        EXPECT_LT(wire.lastIndexOf("#M2T1"), wire.lastIndexOf("#M2T0"));
        EXPECT_FALSE(Running(TimerId::T2messuretimer));
        EXPECT_EQ(m_endStatus, RESULT_NONE);
        EXPECT_EQ(m_receiver.reconnects, 1);
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("外部接收机没有读数，测量已停止。"));
    }
}

TEST_F(ExternalFixedRunTest, ASweepWithoutAReadingShowsNothingOfTheRunBefore)
{
    m_receiver.levels = {-100.0};
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(View().m_worstLevelText, QStringLiteral("-100.0"));
    g_nMeasMode = MEAS_SWEEP;
    m_receiver.levels = {std::numeric_limits<double>::quiet_NaN()};
    MessageBoxScript::Answer(IDNO);  // the reconnect question
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_TRUE(View().m_resultText.trimmed().isEmpty()) << View().m_resultText.toStdString();
    EXPECT_TRUE(View().m_worstLevelText.isEmpty());
    EXPECT_TRUE(View().m_worstFreqText.isEmpty());
    EXPECT_TRUE(View().m_fimText.isEmpty());
}

TEST_F(ExternalFixedRunTest, AReadingAboveZeroDbmFailsTheRun)
{
    g_AlarmLimit = -90.0f;
    m_receiver.levels.assign(20, -100.0);  // the warm-up and the first values
    m_receiver.levels.push_back(12.5);
    m_receiver.levels.push_back(-100.0);
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(std::count(StoreData, StoreData + StoreDataPot, 12.5f), 1);
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    // The read-outs and the curve's maximum show the level as measured, whatever its sign.
    EXPECT_EQ(View().m_worstLevelText, QStringLiteral("12.5"));
    EXPECT_EQ(View().m_resultText.trimmed(), QStringLiteral("12.5"));
    EXPECT_TRUE(drawn::CurveTexts(View().m_graph).contains(QStringLiteral("Max:<"))) << drawn::CurveTexts(View().m_graph).toStdString();
}

// A USB sensor that reads nothing (zero or negative watts, below its range) gave no level: the
// reading is lost, not a measured -80 dBm.
TEST_F(ExternalFixedRunTest, ASensorReadingNothingIsALostReading)
{
    g_nReceiverType = RX_NRPZ;
    m_receiver.sensor = true;
    m_receiver.levels.assign(20, -50.0);  // the warm-up and the first values
    m_receiver.levels.push_back(ScriptedReceiver::kSensorFloorDbm);
    m_receiver.levels.push_back(-50.0);
    m_receiver.reconnect = RunReceiver::Reconnect::Declined;
    g_AlarmLimit = -10.0f;  // the -50 dBm readings pass: only the lost one stops a PASS
    View().SetAlarmLevel(g_AlarmLimit);
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(std::count(StoreData, StoreData + StoreDataPot, -80.0f), 0);
    EXPECT_EQ(std::count(StoreData, StoreData + StoreDataPot, -50.0f), StoreDataPot);
    EXPECT_EQ(g_nRunLostReadings, 1);
    EXPECT_EQ(m_endStatus, RESULT_NONE);
}

TEST_F(ExternalFixedRunTest, TheStoreEndsTheRunAtItsLastPlace)
{
    g_nTwoToneTimeMs = 2000000;
    g_nPlotWidth = 2000;
    StartRun();
    // A tick of 100 ms over 2000 s: more values than the store holds (no plot is that wide, so
    // the run's tick is put in by hand).
    g_nRunTickMs = 100;
    tone2SetTimes = 100;
    m_frame->hide();  // 4000 ticks without a repaint each
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(StoreDataPot, kStoreDataSize);
    EXPECT_TRUE(ShownText("测量值已达 4000 个，本次测量到此结束。"));
}

namespace {

// The program's own receiver: VISA to the simulated spectrum analyzer at the default address.
class ScpiFixedRunTest : public FixedRunTest {
protected:
    void SetUp() override
    {
        FixedRunTest::SetUp();
        QString error;
        ASSERT_TRUE(m_instrument.Start(0, &error)) << error.toStdString();
        putFile(QString::fromLatin1(kVisaAliasFile),
                QByteArray(kDefaultGpibResource) + '=' + m_instrument.Resource().toLatin1() + "\n");
        View().VisaConnect();
        ASSERT_EQ(g_nReceiverType, RX_ANALYZER);
        g_nReceiverPort = RECEIVER_EXTERNAL;
    }
    void TearDown() override
    {
        CloseExternalReceiver();
        m_instrument.Stop();
        FixedRunTest::TearDown();
    }
    ScpiInstrument m_instrument;
};

}  // namespace

TEST_F(ScpiFixedRunTest, AReceiverLostMidRunEndsItWithinABoundOfReconnects)
{
    g_nTwoToneTimeMs = 5000;
    StartRun();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 3; }));
    m_instrument.SetRefuseConnections(true);
    m_instrument.DropConnections();
    const int attempts = VisaConnectAttempts();
    MessageBoxScript::Answer(IDNO);  // the reconnect question
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_LT(StoreDataPot, 51);
    // A reconnect per failed reading and one for the end's "INIT:CONT ON", no more.
    EXPECT_LE(VisaConnectAttempts() - attempts, kLostReceiverReadings + 1);
    const QList<QByteArray> wire = Commands();
    EXPECT_LT(wire.lastIndexOf("#M2T1"), wire.lastIndexOf("#M2T0"));
    EXPECT_EQ(m_endStatus, RESULT_NONE);
    EXPECT_TRUE(ShownText("与 R&S 频谱仪通信失败 \n重试"));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("外部接收机没有读数，测量已停止。"));
}

// The receiver gone for good: the reconnect question, and after Yes the reconnect's own
// failure, come before the message that the run stopped; No asks nothing more.
TEST_F(ScpiFixedRunTest, AReceiverGoneForGoodIsToldAfterEitherAnswer)
{
    const QString question = QStringLiteral("与 R&S 频谱仪通信失败 \n重试");
    const QString stopped = QStringLiteral("外部接收机没有读数，测量已停止。");
    const struct {
        int answer;
        QStringList boxes;
    } cases[] = {
        {IDYES, {question, QStringLiteral("无法开启设备\n"), stopped}},
        {IDNO, {question, stopped}},
    };
    g_nTwoToneTimeMs = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        m_instrument.SetRefuseConnections(false);
        View().VisaConnect();
        ASSERT_EQ(g_bVisaError, 0);
        MessageBoxScript::Clear();
        StartRun();
        ASSERT_TRUE(Drive([] { return StoreDataPot >= 3; }));
        m_instrument.SetRefuseConnections(true);
        m_instrument.DropConnections();
        MessageBoxScript::Answer(c.answer);
        ASSERT_TRUE(DriveUntilRunEnds());
        QStringList shown;
        for (const ShownMessage& box : MessageBoxScript::Shown())
            shown.append(box.text);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(m_endStatus, RESULT_NONE);
        EXPECT_FALSE(m_sim.State().twoToneRunning);
    }
}

// An analyzer that answers each level 2.5 s late while the run's tick goes on at its period:
// the run ends at its time plus one reply wait (here 12 values + the first reading + 10 ticks
// of 100 ms), not when it has counted its values; the readings it had no room for are lost,
// so it cannot pass, and its tones go off.
TEST_F(FixedRunTest, ASlowAnalyzerDoesNotStretchTheRun)
{
    m_holdRunTimers = true;
    StartRun();
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    m_sim.AddFault(SimFault(FaultKind::Late, "#IMP?", 2500));
    int ticks = 0;
    while (View().RunShown() && ticks < 100) {
        Timers().Fire(TimerId::T2messuretimer);
        ++ticks;
        int steps = 0;
        Drive([&steps] { return steps++ > 0; });  // one step: the query goes out
    }
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(ticks, RunRules::FixedTickBound(12, 100, true) + 1);
    EXPECT_GT(g_nRunLostReadings, 0);
    EXPECT_NE(g_nResultStatus, RESULT_PASS);
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_TRUE(Commands().contains("#M2T0"));
    EXPECT_EQ(ToneCommands(Commands()).last(), QByteArray("#M2T0"));
}

struct LateClock {
    const char* name;
    int advanceEachTickMs;  // what each tick's exchange took
    int advanceOnceMs;      // a stop of the process ...
    int onceAtTick;         // ... before this tick
    int lastTick;           // the tick the run ends on at the latest
};

class LateClockRunTest : public FixedRunTest, public ::testing::WithParamInterface<LateClock> {};

// The run's time is measured on the clock from its "#M2T1", not in ticks: an exchange that
// takes 600 ms of each 100 ms tick (a 1 s run, bounded at 2.3 s) or a process stopped for 8 s
// ends the run on the first tick past its time, with the tones off and every reading it had
// no room for counted lost, so it cannot pass.
TEST_P(LateClockRunTest, ARunPastItsTimeOnTheClockEndsAtOnce)
{
    const LateClock c = GetParam();
    m_holdRunTimers = true;
    StartRun();
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1") && Commands().contains("#IMP?"); }));
    const int target = RunRules::FixedValueTarget(g_nTwoToneTimeMs, tone2SetTimes, g_nReceiverPort);
    int ticks = 0;
    while (View().RunShown() && ticks < 100) {
        ++ticks;
        RunClock::AdvanceForTests(c.advanceEachTickMs + (ticks == c.onceAtTick ? c.advanceOnceMs : 0));
        Timers().Fire(TimerId::T2messuretimer);
        ASSERT_TRUE(Drive([this] { return Idle(); }));
    }
    EXPECT_FALSE(View().RunShown());
    EXPECT_LE(ticks, c.lastTick);
    EXPECT_LT(StoreDataPot, target);
    EXPECT_GE(g_nRunLostReadings, target - StoreDataPot);
    EXPECT_NE(g_nResultStatus, RESULT_PASS);
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_EQ(ToneCommands(Commands()).last(), QByteArray("#M2T0"));
}

INSTANTIATE_TEST_SUITE_P(Clock, LateClockRunTest,
                         ::testing::Values(LateClock{"slowExchanges", 600, 0, 0, 5},
                                           LateClock{"stopped", 0, 8000, 4, 4}),
                         [](const ::testing::TestParamInfo<LateClock>& info) { return info.param.name; });

// A calibration (here its last command, a tone power it set) leaves the analyzer at its own
// power: the next start sends the band's powers before the tones go on, and only that start.
TEST_F(FixedRunTest, AfterACalibrationTheNextStartSendsTheBandsPowers)
{
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(From(Commands(), "#SPW"), QList<QByteArray>{});  // no calibration, no powers

    TagCalf1f2 = 1;
    PushCommand("#SPWA00370");
    ASSERT_TRUE(Drive([this] { return Idle() && Commands().contains("#SPWA00370"); }));
    TagCalf1f2 = 0;
    m_sim.ClearLog();
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    const std::optional<TonePowerCommands> band = ViewTonePowerCommands(View());
    ASSERT_TRUE(band.has_value());
    const QList<QByteArray> wire = Commands();
    const qsizetype toneOn = wire.indexOf("#M2T1");
    ASSERT_GE(toneOn, 0);
    EXPECT_TRUE(wire.mid(0, toneOn).contains(band->toneA)) << wire.join(' ').constData();
    EXPECT_TRUE(wire.mid(0, toneOn).contains(band->toneB));

    m_sim.ClearLog();
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_FALSE(Commands().contains(band->toneA));
}

// The run's tick, its number of values and the times of its points are fixed at its start:
// a wider curve during the run and a narrower one after it change only how it is drawn.
TEST_F(FixedRunTest, TheWindowsSizeChangesOnlyTheDrawingOfARun)
{
    g_nTwoToneTimeMs = 60000;
    View().m_graph.resize(300, kCurveHeight);
    View().m_graph.grab();
    const int narrowWidth = g_nPlotWidth;
    StartRun();
    const int tick = tone2SetTimes;
    ASSERT_EQ(tick, g_nTwoToneTimeMs / narrowWidth + 1);
    ASSERT_GT(tick, 150);  // the wide curve would give a tick of 100 ms
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 5; }));

    View().m_graph.resize(kCurveWidth, kCurveHeight);
    View().m_graph.grab();
    EXPECT_GT(g_nPlotWidth, 2 * narrowWidth);
    EXPECT_EQ(tone2SetTimes, tick);
    EXPECT_EQ(Timers().Period(TimerId::T2messuretimer), tick);
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(StoreDataPot, RunRules::FixedValueTarget(g_nTwoToneTimeMs, tick, g_nReceiverPort));
    EXPECT_EQ(Commands().count("#IMP?"), StoreDataPot + 1);

    View().m_graph.resize(200, kCurveHeight);
    View().m_graph.grab();
    EXPECT_EQ(tone2SetTimes, tick);
    // What the saving writes: a point for each tick of the run, at the tick's time.
    const int savedTick = RunTickMs(tone2SetTimes, g_nReceiverPort, RealReceiveTime, g_nFixedTickMs);
    const QList<ResultPoint> points =
        FixedResultPoints(std::span<const float>(StoreData, kStoreDataSize), g_nTwoToneTimeMs, savedTick, false, 0.0f);
    ASSERT_EQ(points.size(), StoreDataPot);  // the reply to the last query too
    EXPECT_FLOAT_EQ(points.last().x, float(points.size() - 1) * float(tick) / 1000.0f);
    EXPECT_NEAR(points[3].level, StoreData[3], 0.051);
}

// A receiver that stops answering with the tones on: each reading is given up after the run's
// exchange bound, not the receiver's own time-out, so the lost readings end the run and the
// tones go off within a few bounds; the window's thread is never held longer than one bound.
TEST_F(ScpiFixedRunTest, ASilentReceiverEndsTheRunWithinItsBoundedExchanges)
{
    g_nTwoToneTimeMs = 5000;
    StartRun();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 3; }));
    m_instrument.SetSilent(true);
    MessageBoxScript::Answer(IDNO);  // the reconnect question
    QElapsedTimer clock;
    clock.start();
    qint64 longestTick = 0;
    m_holdRunTimers = true;
    ASSERT_TRUE(Drive([&] {
        if (Running(TimerId::T2messuretimer) && Idle()) {
            QElapsedTimer tick;
            tick.start();
            Timers().Fire(TimerId::T2messuretimer);
            longestTick = std::max(longestTick, tick.elapsed());
        }
        return !View().RunShown();
    }));
    m_holdRunTimers = false;
    ASSERT_TRUE(DriveUntilRunEnds());
    const QList<QByteArray> wire = Commands();
    EXPECT_LT(wire.lastIndexOf("#M2T1"), wire.lastIndexOf("#M2T0"));
    // The receiver's own 5 s for each of the lost readings would be 15 s at least.
    EXPECT_LT(clock.elapsed(), qint64(kLostReceiverReadings) * kAnalyzerTimeoutMs);
    EXPECT_LT(longestTick, qint64(kAnalyzerTimeoutMs) / 2);
    EXPECT_EQ(m_endStatus, RESULT_NONE);
    EXPECT_GE(g_nRunLostReadings, kLostReceiverReadings - 1);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("外部接收机没有读数，测量已停止。"));
}

// A finished run keeps the time it was measured over: a new two-tone time set after it (for the
// next run) neither shortens what the curve shows of it nor what a save writes of it.
TEST_F(FixedRunTest, ANewTwoToneTimeAfterARunKeepsItsReadingsAndTheirTimes)
{
    g_nTwoToneTimeMs = 3000;
    StartRun();
    ASSERT_TRUE(DriveUntilRunEnds());
    const int tick = tone2SetTimes;
    const int values = StoreDataPot;
    ASSERT_EQ(values, RunRules::FixedValueTarget(3000, tick, g_nReceiverPort));
    const QString before = drawn::CurveTexts(View().m_graph);

    g_nTwoToneTimeMs = 1000;  // as the two-tone time's dialog leaves it for the next run
    View().m_graph.grab();
    EXPECT_EQ(drawn::CurveTexts(View().m_graph), before);
    const QString path = SettingPath(QStringLiteral("AutoSave/kept.txt"));
    ASSERT_EQ(m_frame->DataSave(path), SaveOutcome::Written);
    ASSERT_TRUE(m_frame->CurrentShow(path));
    // The file holds every reading, the reply to the last tick's query too: its time is one
    // tick after the run's.
    EXPECT_EQ(g_nTwoToneTimeMs, 3000 + tick);
    EXPECT_EQ(g_nFixedTickMs, tick);
    for (int k = 0; k < values; ++k)
        EXPECT_NE(StoreData[k], 0.0f) << k;
}
