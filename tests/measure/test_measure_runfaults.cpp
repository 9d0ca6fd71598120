// Runs against a misbehaving analyzer: it falls silent in the middle of a sweep, answers late,
// answers in pieces. Nothing crashes, nothing stored is lost, and a lost analyzer is found again.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>

#include "common/SettingFiles.h"
#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "results/CurveTexts.h"
#include "measure/RunSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "tests/support/CurveTextsDrawn.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ToneWire.h"
#include "tests/support/WaitFor.h"

namespace {

class RunFaultTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        g_nMeasMode = MEAS_SWEEP;
    }
};

}  // namespace

TEST_F(RunFaultTest, SilenceInTheMiddleOfASweepStopsTheRunAndTheAnalyzerIsFoundAgain)
{
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    const float firstUpValue = StoreData[0];
    ASSERT_NE(firstUpValue, 0.0f);
    m_sim.AddFault(SimFault(FaultKind::Silence));
    ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
    EXPECT_NE(g_nResultStatus, RESULT_PASS);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_FLOAT_EQ(StoreData[0], firstUpValue);  // what was stored stays
    EXPECT_EQ(g_nSweepPhase, 0);
    EXPECT_FALSE(Running(TimerId::SweepTimer));
    // The silent analyzer is still sent the tones off, each given its reply time, then the
    // scan looks for it again.
    ASSERT_TRUE(Drive([this] { return Running(TimerId::scanCommtimer); }));
    EXPECT_FALSE(Running(TimerId::commsendTimer));
    const QList<QByteArray> afterPass = From(Commands(), "#MSWL0");
    EXPECT_TRUE(afterPass.contains("#SPA0") && afterPass.contains("#SPB0"));

    m_sim.ClearFaults();
    m_sim.ClearLog();
    Timers().Fire(TimerId::scanCommtimer);  // the scan two seconds later
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    ASSERT_TRUE(Drive([this] { return g_nInitialization >= 1 && Idle() && m_sim.ReceivedCommands().contains("#SSTd"); }));
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    // The tones the silent analyzer never answered go off first, then the reset.
    const QList<QByteArray> wire = Commands();
    const qsizetype reset = wire.indexOf("#SR");
    ASSERT_GE(reset, 2);
    EXPECT_EQ(wire.mid(0, reset), ToneCommands(wire.mid(0, reset)));
    EXPECT_EQ(wire.mid(reset - 2, 2), (QList<QByteArray>{"#SPA0", "#SPB0"}));

    // The next run starts as usual on the found analyzer.
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

TEST_F(RunFaultTest, LateRepliesSlowTheSweepButLoseNothing)
{
    m_quietMs = 400;  // a reply-timer tick stands for more than the delay
    m_sim.AddFault(SimFault(FaultKind::Late, "#IMP?", 150));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    const QList<float> levels = AnsweredLevels();
    ASSERT_EQ(levels.size(), 9);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(StoreData[i], levels[i]) << i;
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], levels[3 + j]) << j;
}

TEST_F(RunFaultTest, RepliesInPiecesAreCollectedWhole)
{
    m_sim.AddFault(SimFault(FaultKind::Split, QByteArray(), 3));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    EXPECT_EQ(Commands().mid(Commands().size() - 3), (QList<QByteArray>{"#SMREF", "#SPA0", "#SPB0"}));
    const QList<float> levels = AnsweredLevels();
    ASSERT_EQ(levels.size(), 9);
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], levels[3 + j]) << j;
}

TEST_F(RunFaultTest, AFixedRunSurvivesPiecesAndALateReply)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    m_quietMs = 400;
    m_sim.AddFault(SimFault(FaultKind::Split, "#IMP?", 4));
    m_sim.AddFault(SimFault(FaultKind::Late, "#IMP?", 100, 3));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(StoreDataPot, 12);
    // "#M2T1" keeps both tones on, so all twelve read the product, none the floor.
    EXPECT_GT(StoreData[0], float(kFloorDbm) + 1.0f);
    EXPECT_EQ(std::count(StoreData, StoreData + 12, StoreData[0]), 12);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

namespace {

Fault LevelReplies(const QByteArray& reply, int times)
{
    Fault f = SimFault(FaultKind::Reply, "#IMP?", 0, times);
    f.reply = reply;
    return f;
}

}  // namespace

// Every reading the run asked for and did not get keeps it from passing, and is counted: a
// garbled reply, a level that does not fit its reply, a reply cut short. The sweep asks for
// nine readings.
TEST_F(RunFaultTest, ASweepThatLostReadingsDoesNotPassAndCountsThem)
{
    const struct {
        const char* why;
        Fault fault;
        int lost;
    } cases[] = {
        {"most replies garbled", SimFault(FaultKind::Garbage, "#IMP?", 0, 6), 6},
        {"a garbled number", LevelReplies("IMP  -1#5.3dBm\r", 1), 1},
        {"a number wider than its window", LevelReplies("IMP-1234.56dBm\r", 1), 1},
        {"a reply cut short", SimFault(FaultKind::Shorter, "#IMP?", 3, 1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_sim.ClearFaults();
        m_sim.AddFault(c.fault);
        View().OnStartStopMeas();
        ASSERT_TRUE(DriveUntilRunEnds());
        EXPECT_EQ(m_endStatus, RESULT_NONE);
        EXPECT_EQ(g_nRunLostReadings, c.lost);
        EXPECT_EQ(std::count_if(StoreData, StoreData + 3, [](float v) { return v != 0.0f; }) +
                      std::count_if(g_fStoreDataDown, g_fStoreDataDown + 6, [](float v) { return v != 0.0f; }),
                  9 - c.lost);
        EXPECT_TRUE(std::none_of(StoreData, StoreData + 3, [](float v) { return v > 0.0f; }));
        EXPECT_EQ(LostReadingsText(g_nRunLostReadings), QStringLiteral("未判定：%1 个读数丢失").arg(c.lost));
        EXPECT_FALSE(m_sim.State().rf.tone1.on);
    }
    // The next run that gets every reading passes again.
    m_sim.ClearFaults();
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    EXPECT_EQ(g_nRunLostReadings, 0);
    EXPECT_TRUE(LostReadingsText(g_nRunLostReadings).isEmpty());
}

TEST_F(RunFaultTest, AFixedRunWithAGarbledReplyDoesNotPass)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    m_sim.AddFault(SimFault(FaultKind::Garbage, "#IMP?", 0, 3));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_NONE);
    EXPECT_EQ(g_nRunLostReadings, 2);
    EXPECT_FALSE(m_sim.State().twoToneRunning);
}

// A level above the limit fails whatever its sign, in every run kind.
TEST_F(RunFaultTest, ALevelAboveZeroFailsTheRun)
{
    g_AlarmLimit = -90.0f;
    for (int mode : {MEAS_FIXED, MEAS_SWEEP}) {
        SCOPED_TRACE(mode);
        g_nMeasMode = mode;
        g_nTwoToneTimeMs = 1000;
        m_sim.ClearFaults();
        m_sim.AddFault(LevelReplies("IMP  +12.50dBm\r", 3));
        View().OnStartStopMeas();
        ASSERT_TRUE(DriveUntilRunEnds());
        EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
        EXPECT_EQ(g_nRunLostReadings, 0);
        EXPECT_GE(std::count(StoreData, StoreData + kStoreDataSize, 12.5f), 2);
    }
}

TEST_F(RunFaultTest, ASpectrumRunReadingAPositiveLevelFails)
{
    g_AlarmLimit = -90.0f;
    g_nMeasMode = MEAS_SPECTRUM;
    m_sim.AddFault(LevelReplies("IMP  +12.50dBm\r", -1));
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Commands().count("#SFA08700") == 2; }));
    View().OnStartStopMeas();
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
    EXPECT_GT(StoreData[0], 0.0f);
}

// The analyzer falls silent in a spectrum run: the run ends unjudged, keeps what it stored and
// says why.
TEST_F(RunFaultTest, SilenceInASpectrumRunEndsItUnjudgedWithItsReason)
{
    g_nMeasMode = MEAS_SPECTRUM;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Commands().count("#SFA08700") == 2; }));
    const std::vector<float> stored(StoreData, StoreData + kStoreDataSize);
    ASSERT_TRUE(std::any_of(stored.begin(), stored.end(), [](float v) { return v != 0.0f; }));
    m_sim.AddFault(SimFault(FaultKind::Silence));
    ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(g_nRunBreak, RunBreak::AnalyzerSilent);
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != 0.0f) {
            EXPECT_EQ(StoreData[i], stored[i]) << i;
        }
    }
    const QString drawn = drawn::CurveTexts(View().m_graph);
    EXPECT_TRUE(drawn.contains(QStringLiteral("未判定：分析仪没有回答"))) << drawn.toStdString();
}

// A reading of exactly 0.0 dBm is a value, not an empty place: it is kept and fails.
TEST_F(RunFaultTest, AReadingOfZeroDbmIsKeptAndFails)
{
    g_AlarmLimit = -90.0f;
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    m_sim.AddFault(LevelReplies("IMP     0.0dBm\r", -1));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    EXPECT_EQ(g_nRunLostReadings, 0);
}

// A run that failed and also lost a reading does not pass when the operator raises the line.
TEST_F(RunFaultTest, ARaisedLineDoesNotPassARunThatLostReadings)
{
    g_AlarmLimit = -90.0f;
    View().SetAlarmLevel(-90.0f);
    m_sim.AddFault(LevelReplies("IMP  -1#5.3dBm\r", 1));  // the first reading
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    m_sim.AddFault(LevelOnce(-60.0));
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    ASSERT_EQ(g_nRunLostReadings, 1);
    auto* edit = qobject_cast<QLineEdit*>(View().Control(IDC_ALARM_LEVEL));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("-50"));
    View().OnKillfocusAlarmLevel();
    EXPECT_FLOAT_EQ(g_AlarmLimit, -50.0f);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
}

// A set-up command the analyzer refuses: its error is shown at once, a run measured with the
// analyzer's own old setting gets no PASS, and once the analyzer takes the command the next run
// passes again.
TEST_F(RunFaultTest, ARefusedSetUpIsShownAndItsRunDoesNotPass)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    m_sim.AddFault(Fault::ErrorFor("#SPWA", "SYNTAX ERROR"));
    View().HardBandInit();
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_TRUE(Commands().contains("#SPWA00430"));
    EXPECT_EQ(g_nResultStatus, RESULT_SYNTAX_ERROR);  // the curve's error stamp
    EXPECT_EQ(RefusedSetupStatus(), RESULT_SYNTAX_ERROR);

    View().OnStartStopMeas();
    EXPECT_EQ(g_nResultStatus, RESULT_SYNTAX_ERROR);  // still shown while the run goes
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_GT(StoreDataPot, 0);  // levels were read, at powers the program did not set
    EXPECT_EQ(m_endStatus, RESULT_SYNTAX_ERROR);

    m_sim.ClearFaults();
    View().HardBandInit();
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_EQ(RefusedSetupStatus(), RESULT_NONE);
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

// A power the analyzer answered with a garbled text at the band set-up is not known to be in
// force: a run measured with it gets no PASS, the next start sends it again, and once the
// analyzer echoes it the run passes.
TEST_F(RunFaultTest, AnUnconfirmedPowerIsSentAgainByTheNextStart)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    m_sim.AddFault(SimFault(FaultKind::Garbage, "#SPWA", 0, 1));
    View().HardBandInit();
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_TRUE(Commands().contains("#SPWA00430"));
    EXPECT_TRUE(SetupUnconfirmed("SPWA"));
    EXPECT_EQ(RefusedSetupStatus(), RESULT_NONE);  // no error to show

    m_sim.ClearLog();
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(Commands().count("#SPWA00430"), 1);
    EXPECT_FALSE(SetupUnconfirmed());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

// A result file asked for while a run goes is refused with the launchers' message, by the
// load command before its dialog and by the frame's own show: the run keeps its curve, its
// line losses and its lost count, and ends without a verdict.
// An error reply to a tone's frequency, or an answer that is not its echo (garbled): the level
// read after it may be the old frequency's, so it is a lost reading, never stored; a refused
// run keeps the error's stamp and its record names it, a garbled one has no error to show and
// no PASS either.
TEST_F(RunFaultTest, AReadingAfterARefusedFrequencyIsLost)
{
    Fault refusal = Fault::ErrorFor("#SFA", "OUT OF RANGE");
    refusal.times = 1;
    const struct {
        const char* name;
        Fault fault;
        int endStatus;
    } answers[] = {
        {"refused", refusal, RESULT_OUT_OF_RANGE},
        {"garbled", SimFault(FaultKind::Garbage, "#SFA", 0, 1), RESULT_NONE},
    };
    for (const auto& answer : answers) {
        for (const int mode : {int(MEAS_SWEEP), int(MEAS_FIXED)}) {
            SCOPED_TRACE(answer.name);
            SCOPED_TRACE(mode);
            g_nMeasMode = mode;
            g_nTwoToneTimeMs = 1000;
            m_sim.ClearFaults();
            m_sim.ClearLog();
            NoteSetupTaken("SFA");  // a fixed run's refused pair stands after it; each case starts afresh
            m_sim.AddFault(answer.fault);
            View().OnStartStopMeas();
            ASSERT_TRUE(DriveUntilRunEnds());
            EXPECT_EQ(m_endStatus, answer.endStatus);
            if (answer.endStatus == RESULT_OUT_OF_RANGE) {
                EXPECT_EQ(g_nRunBreak, RunBreak::OutOfRange);
            }
            const qsizetype stored = std::count_if(StoreData, StoreData + kStoreDataSize, [](float v) { return v != 0.0f; });
            if (mode == MEAS_SWEEP) {
                // One point's reading lost, the other eight stored at their points.
                EXPECT_EQ(g_nRunLostReadings, 1);
                EXPECT_EQ(stored, 8);
            } else {
                // The fixed pair was refused: every level of the run is the old pair's.
                EXPECT_GE(g_nRunLostReadings, 1);
                EXPECT_EQ(stored, 0);
                EXPECT_EQ(StoreDataPot, 0);
            }
            EXPECT_EQ(LostReadingsToSave(), std::optional<int>(g_nRunLostReadings));
        }
    }
}

// The analyzer moves to each point whatever becomes of its reading: with tone 2's frequency
// refused, every reading of the up pass is lost, and the f1 read-out still follows tone 1 to
// the pass's last point, as the analyzer transmits it.
TEST_F(RunFaultTest, TheReadoutFollowsTheToneWhileItsReadingsAreLost)
{
    Fault refusal = Fault::ErrorFor("#SFB", "PLL NOT LOCKED");
    refusal.times = 1;
    m_sim.AddFault(refusal);
    View().OnStartStopMeas();
    double highestShown = 0.0;
    ASSERT_TRUE(Drive([this, &highestShown] {
        if (g_nSweepPhase == 1)
            highestShown = std::max(highestShown, RunSteps::NumberIn(View().m_f1Text));
        return g_nSweepPhase == 2 || !View().RunShown();
    }));
    EXPECT_EQ(g_nResultStatus, RESULT_PLL_NOT_LOCKED);
    EXPECT_GE(g_nRunLostReadings, 1);
    EXPECT_NEAR(highestShown, g_fSweepStopF1, 0.05);
    View().StopMeas();
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
}

// A run stopped before its first reading stored nothing: no verdict and its reason, and the
// curve and its report picture show nothing of the run before it.
TEST_F(RunFaultTest, ARunStoppedBeforeItsFirstReadingIsUnjudgedAndCarriesNothingOfTheOneBefore)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(m_endStatus, RESULT_PASS);
    ASSERT_TRUE(drawn::CurveTexts(View().m_graph).contains(QStringLiteral("Max:<")));
    const QString worstBefore = g_strWorstValue;
    ASSERT_FALSE(worstBefore.isEmpty());

    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    View().OnStartStopMeas();  // stopped before any level came
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_NONE);
    EXPECT_EQ(g_nRunBreak, RunBreak::NothingStored);
    EXPECT_EQ(LostReadingsToSave(), std::optional<int>(0));
    for (const bool print : {false, true}) {
        const QString drawn = drawn::CurveTexts(View().m_graph, print);
        EXPECT_TRUE(drawn.contains(QStringLiteral("未判定：没有读数"))) << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(QStringLiteral("Max:<"))) << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(worstBefore)) << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(QStringLiteral("P A S S")));
    }
}

TEST_F(RunFaultTest, NoFileIsShownWhileARunGoes)
{
    FileDialogScript::Begin();
    struct EndScript {
        ~EndScript() { FileDialogScript::End(); }
    } endScript;
    g_PathLoss2 = 1.5f;
    m_sim.AddFault(SimFault(FaultKind::Garbage, "#IMP?", 0, 6));
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return g_nRunLostReadings >= 2; }));
    ASSERT_TRUE(View().RunShown());
    const float pathLoss = g_fRunPathLoss;
    MessageBoxScript::Clear();
    EXPECT_FALSE(m_frame->CurrentShow(SettingPath(QStringLiteral("any.dat"))));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止测量！"));
    MessageBoxScript::Clear();
    FileDialogScript::AnswerFiles({SettingPath(QStringLiteral("any.dat"))});
    m_frame->Actions().Trigger(ID_LOAD_DATA);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止测量！"));
    EXPECT_TRUE(FileDialogScript::Asked().empty());
    EXPECT_FLOAT_EQ(g_fRunPathLoss, pathLoss);
    EXPECT_FLOAT_EQ(g_PathLoss2, 1.5f);
    EXPECT_EQ(g_bShowingFile, 0);
    EXPECT_TRUE(View().RunShown());
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_NONE);
    EXPECT_EQ(g_nRunLostReadings, 6);
}

namespace {

class RunBreakTest : public RunFaultTest {
protected:
    // The run started with `fault` on its set-up ends with the tones off and the curve saying
    // why it has no verdict.
    void ExpectBrokenOff(const Fault& fault, const char* text)
    {
        m_sim.AddFault(fault);
        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown());
        ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
        EXPECT_EQ(g_nResultStatus, RESULT_NONE);
        EXPECT_EQ(g_bRunReadFailed, 1);
        const QString drawn = drawn::CurveTexts(View().m_graph);
        EXPECT_TRUE(drawn.contains(QString::fromUtf8(text))) << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(QStringLiteral("P A S S")));
    }
};

}  // namespace

// A set-up command the analyzer never answers (or answers after the give-up) ends the run.
TEST_F(RunBreakTest, ASetUpNeverAnsweredSaysTheAnalyzerDidNotAnswer)
{
    ExpectBrokenOff(SimFault(FaultKind::Silence, "#SFA"), "未判定：分析仪没有回答");
}

TEST_F(RunBreakTest, APortThatGoesAwaySaysTheLinkWasLost)
{
    ExpectBrokenOff(SimFault(FaultKind::Vanish, "#SFA"), "未判定：与分析仪的连接中断");
}
