// Series of runs against the simulated analyzer: the repeated run of a data-replace series
// (what it queues and restarts in each measuring mode, what it keeps), the data-replace series
// of fixed runs, and counted series of sweep runs with and without replacing the data.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include <algorithm>

#include "measure/RunSteps.h"
#include "results/DatScramble.h"
#include "measure/RunRules.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ScriptedReceiver.h"

namespace {

QList<QByteArray> Times(int n, const QByteArray& text) { return QList<QByteArray>(n, text); }

QList<QByteArray> Cat(std::initializer_list<QList<QByteArray>> parts)
{
    QList<QByteArray> all;
    for (const QList<QByteArray>& part : parts)
        all += part;
    return all;
}

constexpr float kSentinel = -77.0f;
constexpr float kFirstIm = 844.0f;  // AMPS IM3: 2 * 869 - 894, for the sweep and the spectrum

class SeriesFixture : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
    }

    void UseExternalReceiver()
    {
        g_nReceiverPort = RECEIVER_EXTERNAL;
        g_nReceiverType = RX_ANALYZER;
        SetRunReceiver(&m_receiver);
    }

    void CountedSeries(int runs, int interval, bool replace)
    {
        tagEndless = 1;
        EndlessTimes = runs;
        g_nEndlessIntervalSet = interval;
        g_bReplaceData = replace ? 1 : 0;
    }

    void ExpectNumberedFiles(int count)
    {
        EXPECT_EQ(g_nRunFileNo, count);
        for (int k = 0; k <= count; ++k) {
            const QString name = QString::number(k) + QStringLiteral(".dat");
            EXPECT_EQ(g_strLoadedFiles[k], k < count ? name : QString()) << k;
            EXPECT_EQ(QFile::exists(g_AutoSaveDir + QLatin1Char('/') + name), k < count) << k;
        }
    }

    ScriptedReceiver m_receiver;
};

// ---- The repeated run started at the end of a run, measuring mode by mode ----

struct RepeatCase {
    const char* name;
    int mode;
    float firmware;
    bool external;
    QList<QByteArray> queued;  // what the repeated run queues
    int tagged;                // the entry carrying the first point, -1 for none
    int pacingTimer;           // the timer it starts
    int period;
};

class RepeatedStart : public SeriesFixture, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedStart, RestartsTheAcquisitionAndKeepsTheRest)
{
    const RepeatCase& c = GetParam();
    g_nMeasMode = c.mode;
    g_nTwoToneTimeMs = 1000;
    FirmVersion = c.firmware;
    if (c.external)
        UseExternalReceiver();
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());

    // The state at a run's end: nothing queued, the pacing timers and the refresh stopped,
    // the last run's values in the store.
    EmptyCommandQueue();
    for (int id : {TimerId::T2messuretimer, TimerId::SweepTimer, TimerId::SpectrumSweepTimer,
                   TimerId::AnalyzerSweepTimer, TimerId::AnalyzerSpectrumTimer})
        Timers().KillTimer(id);
    View().m_graph.Timers().KillTimer(DataShow::kRefreshTimer);
    g_nSweepPhase = 4;
    StoreDataPot = 12;
    StoreData[1] = kSentinel;
    g_nWarmUpTicks = 9;
    g_nPhaseSwitchTicks = 7;
    g_bRunEndPending = 0;
    tone2SetTimes = 250;
    View().m_fimText = QStringLiteral("old");
    const QString modeLine = g_strReport[15];
    const int writesBefore = int(m_receiver.writes.size());

    View().StartMeasRepData();

    EXPECT_EQ(Queued(), c.queued);
    if (c.tagged >= 0) {
        EXPECT_EQ(tagSend[c.tagged], Protocol::Step::kSweepUp);
        EXPECT_FLOAT_EQ(fim[c.tagged], kFirstIm);
        if (!c.external) {
            EXPECT_EQ(tagSend[c.tagged + 1], Protocol::Step::kSweepUp + RunSteps::kFirstQueryOffset);
            EXPECT_FLOAT_EQ(fim[c.tagged + 1], kFirstIm);
        }
    } else if (!c.external) {
        EXPECT_EQ(tagSend[0], Protocol::Step::kFirstRunLevel);  // the warm-up reading
    }
    EXPECT_TRUE(Running(c.pacingTimer));
    EXPECT_EQ(Timers().Period(c.pacingTimer), c.period);
    EXPECT_EQ(CurveRefreshRunning(), c.mode == MEAS_FIXED || !c.external);
    EXPECT_EQ(g_bRunEndPending, 1);
    EXPECT_EQ(StoreDataPot, 0);
    EXPECT_FLOAT_EQ(StoreData[1], kSentinel);  // overwritten by the new values only
    EXPECT_EQ(g_nWarmUpTicks, 9);
    EXPECT_EQ(g_nPhaseSwitchTicks, c.firmware > 5.29f ? 0 : 7);
    EXPECT_EQ(m_receiver.writes.size(), writesBefore);  // nothing written to a receiver yet
    EXPECT_EQ(View().m_btnStartStop->text(), QStringLiteral("停止测量"));
    EXPECT_EQ(g_strReport[15], modeLine);

    if (c.mode == MEAS_FIXED) {
        EXPECT_EQ(tone2SetTimes, 100);
        EXPECT_EQ(View().m_fimText, QStringLiteral("old"));
        EXPECT_EQ(g_nSweepPhase, 4);
    } else {
        EXPECT_EQ(g_nSweepPhase, 1);
        EXPECT_EQ(View().m_fimText, QStringLiteral("844.0"));
        EXPECT_FLOAT_EQ(fimStd[0], kFirstIm);  // the axis of the run stays
    }
    if (c.mode != MEAS_FIXED && c.external) {
        // Two ticks of the run start are already counted: the first tick sets the analyzer
        // to single sweeps and hands over to the point timer.
        EXPECT_EQ(g_nAnalyzerSweepWait, 2);
        Timers().Fire(c.pacingTimer);
        EXPECT_EQ(m_receiver.writes.mid(writesBefore, 2), (QStringList{"INIT:CONT OFF", "CALC:MARK1 ON"}));
        EXPECT_FALSE(Running(c.pacingTimer));
        EXPECT_TRUE(Running(c.mode == MEAS_SWEEP ? TimerId::SweepTimer : TimerId::SpectrumSweepTimer));
        EXPECT_TRUE(CurveRefreshRunning());
    }
    if (c.mode != MEAS_FIXED) {
        EXPECT_FLOAT_EQ(g_fSweepCurFreq, 870.0f);
    }
    View().OnStartStopMeas();
}

const QList<QByteArray> kRepeatSweepFw60 =
    Cat({{"#SFB08940", "#SFA08690", "#SPA0", "#SPB0"}, Times(10, "#SR"), {"#MDNL0"}, Times(10, "#SR"),
         {"#SPA1", "#SPB1"}, Times(4, "#SR"), {"#IMP?"}});

INSTANTIATE_TEST_SUITE_P(
    Modes, RepeatedStart,
    testing::Values(
        RepeatCase{"fixed", MEAS_FIXED, 3.0f, false, {"#IMP?"}, -1, TimerId::T2messuretimer, 100},
        RepeatCase{"fixed_external", MEAS_FIXED, 3.0f, true, {}, -1, TimerId::T2messuretimer, 100},
        RepeatCase{"sweep_fw17", MEAS_SWEEP, 1.7f, false, {"#SFB08940", "#SFA08690", "#MDNL0", "#MUPL1", "#IMP?"}, 3,
                   TimerId::SweepTimer, 103},
        RepeatCase{"sweep_fw175", MEAS_SWEEP, 1.75f, false, {"#SFB08940", "#SFA08690", "#MDNL0", "#IMP?"}, 2,
                   TimerId::SweepTimer, 103},
        RepeatCase{"sweep_fw30", MEAS_SWEEP, 3.0f, false, {"#SFB08940", "#SFA08690", "#MDNL0", "#IMP?"}, 2,
                   TimerId::SweepTimer, 103},
        RepeatCase{"sweep_fw365", MEAS_SWEEP, 3.65f, false, {"#SFB08940", "#SFA08690", "#SR", "#IMP?"}, 2,
                   TimerId::SweepTimer, 103},
        RepeatCase{"sweep_fw529", MEAS_SWEEP, 5.29f, false, {"#SFB08940", "#SFA08690", "#SR", "#IMP?"}, 2,
                   TimerId::SweepTimer, 103},
        RepeatCase{"sweep_fw60", MEAS_SWEEP, 6.0f, false, kRepeatSweepFw60, int(kRepeatSweepFw60.size()) - 2,
                   TimerId::SweepTimer, 103},
        RepeatCase{"sweep_fw30_external", MEAS_SWEEP, 3.0f, true, {"#SFB08940", "#SFA08690", "#SR"}, 2,
                   TimerId::AnalyzerSweepTimer, 100},
        RepeatCase{"spectrum_external", MEAS_SPECTRUM, 3.0f, true, {"#SFB08940", "#SFA08690", "#SR"}, 2,
                   TimerId::AnalyzerSpectrumTimer, 100}),
    [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

// ---- Data-replace series of fixed runs ----

class FixedReplaceSeries : public SeriesFixture, public testing::WithParamInterface<int> {};

TEST_P(FixedReplaceSeries, RunsOverTheSameValuesAndSavesNoFiles)
{
    const int interval = GetParam();
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;  // ticks of 100 ms: 12 values a run
    g_AlarmLimit = -90.0f;
    CountedSeries(3, interval, true);
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 4; }));
    m_sim.AddFault(LevelOnce(-70.0));  // a value of the first run above the line
    ASSERT_TRUE(DriveUntilRunEnds());

    // A pause switches the two-tone run off; the repeated run after it switches it on again.
    const QList<QByteArray> pause =
        interval > 0 ? QList<QByteArray>{"#M2T0", "#SPA0", "#SPB0", "#M2T1"} : QList<QByteArray>{};
    const QList<QByteArray> expected = Cat({{"#SAB0", "#M2T1", "#SR", "#SMREF", "#SFA08690", "#SFB08940"},
                                            Times(13, "#IMP?"), pause, Times(13, "#IMP?"), pause,
                                            Times(13, "#IMP?"), {"#M2T0", "#SMREF"}});
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(FinishedEndlessTimes, 3);
    ExpectNumberedFiles(0);

    // The store holds the last run's twelve values; the first run's high one is overwritten,
    // but it failed the series.
    const QList<float> levels = AnsweredLevels();
    ASSERT_EQ(levels.size(), 39);
    EXPECT_EQ(StoreDataPot, 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_FLOAT_EQ(StoreData[k], levels[27 + k]) << k;
    EXPECT_EQ(std::count(StoreData, StoreData + 12, -70.0f), 0);
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    EXPECT_EQ(View().m_btnStartStop->text(), QStringLiteral("启动测量"));
    EXPECT_FALSE(Running(TimerId::T2messuretimer));
    EXPECT_FALSE(m_sim.State().twoToneRunning);
}

INSTANTIATE_TEST_SUITE_P(Intervals, FixedReplaceSeries, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "interval" + std::to_string(info.param);
                         });

// The first run's warm-up ends by its 17 ticks, or, with a receiver taking 160 ms of the run's
// clock a reading, by its 1.7 s after the tenth reading; either way the repeated run keeps all.
struct ReplaceWarmUp {
    const char* name;
    int readMs;
    int warmUpReadings;
};

class ReplaceSeriesWarmUp : public SeriesFixture, public testing::WithParamInterface<ReplaceWarmUp> {};

TEST_P(ReplaceSeriesWarmUp, OnlyTheFirstRunOfAReplaceSeriesDropsWarmUpReadings)
{
    const ReplaceWarmUp c = GetParam();
    UseExternalReceiver();
    m_receiver.readMs = c.readMs;
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;  // 11 values a run with an external receiver
    CountedSeries(2, 0, true);
    m_receiver.levels.assign(c.warmUpReadings + 11, -100.0);
    m_receiver.levels.push_back(-101.0);  // every reading of the second run
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_receiver.reads, c.warmUpReadings + 11 + 11);
    EXPECT_EQ(StoreDataPot, 11);
    for (int k = 0; k < 11; ++k)
        EXPECT_FLOAT_EQ(StoreData[k], -101.0f) << k;
    EXPECT_EQ(m_receiver.writes.count(QStringLiteral("INIT:CONT OFF")), 1);
    EXPECT_EQ(m_receiver.writes.last(), QStringLiteral("INIT:CONT ON"));
    EXPECT_EQ(FinishedEndlessTimes, 2);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    ExpectNumberedFiles(0);
}

INSTANTIATE_TEST_SUITE_P(WarmUps, ReplaceSeriesWarmUp,
                         testing::Values(ReplaceWarmUp{"byItsTicks", 0, 17}, ReplaceWarmUp{"byItsTime", 160, 10}),
                         [](const testing::TestParamInfo<ReplaceWarmUp>& info) { return info.param.name; });

// ---- Counted series of sweep runs ----

struct SweepSeriesCase {
    const char* name;
    bool replace;
    int interval;
};

class SweepSeries : public SeriesFixture, public testing::WithParamInterface<SweepSeriesCase> {};

TEST_P(SweepSeries, EachPassIsARunOfTheSeries)
{
    const SweepSeriesCase& c = GetParam();
    g_nMeasMode = MEAS_SWEEP;
    g_AlarmLimit = -90.0f;
    CountedSeries(3, c.interval, c.replace);
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    m_sim.AddFault(LevelOnce(-70.0));  // a down point of the first run above the line
    ASSERT_TRUE(DriveUntilRunEnds());

    // AMPS IM3 on firmware 3.0, as a single sweep run; within a series the tones stay on at
    // the end of a pass, except that they are off on the wire before a numbered file is saved.
    const QList<QByteArray> firstStart = {"#SAB0", "#SPA1", "#SPB1", "#SR", "#SMREF", "#SFB08940",
                                          "#SFA08690", "#MSWL1", "#MDNL0", "#IMP?"};
    const QList<QByteArray> pass = {"#SFA08700", "#IMP?", "#SFA08710", "#IMP?", "#MDNL1", "#SFA08690",
                                    "#SFB08940", "#IMP?", "#SFB08930", "#IMP?", "#SFB08920", "#IMP?",
                                    "#SFB08910", "#IMP?", "#SFB08900", "#IMP?", "#SFB08890", "#IMP?",
                                    "#SFB08940"};
    const QList<QByteArray> pause = c.interval > 0 ? QList<QByteArray>{"#MSWL0", "#SPA0", "#SPB0"} : QList<QByteArray>{};
    // After a pause the repeated run first takes the pause's "#MSWL0", "#SPA0", "#SPB0" back.
    const QList<QByteArray> resume =
        c.replace && c.interval > 0 ? QList<QByteArray>{"#MSWL1", "#SPA1", "#SPB1"} : QList<QByteArray>{};
    const QList<QByteArray> next =
        c.replace ? Cat({resume, {"#SFB08940", "#SFA08690", "#MDNL0", "#IMP?"}})
                  : QList<QByteArray>{"#SPA1", "#SPB1", "#SR", "#SFB08940", "#SFA08690", "#MSWL1", "#MDNL0", "#IMP?"};
    const QList<QByteArray> saved = c.replace ? QList<QByteArray>{} : QList<QByteArray>{"#M2T0", "#SPA0", "#SPB0"};
    EXPECT_EQ(Commands(), Cat({firstStart, pass, saved, pause, next, pass, saved, pause, next, pass, saved,
                               {"#SMREF", "#SPA0", "#SPB0"}}));

    EXPECT_EQ(FinishedEndlessTimes, 3);
    EXPECT_EQ(finish_swp_tms, 0);
    ExpectNumberedFiles(c.replace ? 0 : 3);
    if (!c.replace) {
        EXPECT_EQ(LastLoadPath, g_AutoSaveDir + QStringLiteral("/2.dat"));
    }

    // Both ways the store ends with the last pass's values; the first run's high value is gone
    // from it but failed the series.
    const QList<float> levels = AnsweredLevels();
    ASSERT_EQ(levels.size(), 27);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(StoreData[i], levels[18 + i]) << i;
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], levels[21 + j]) << j;
    EXPECT_EQ(std::count(g_fStoreDataDown, g_fStoreDataDown + 6, -70.0f), 0);
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    EXPECT_EQ(g_nSweepPhase, 0);
    EXPECT_FALSE(Running(TimerId::WaitNextSweep));
    EXPECT_FALSE(CurveRefreshRunning());
    EXPECT_EQ(View().m_btnStartStop->text(), QStringLiteral("启动测量"));
    EXPECT_FALSE(m_sim.State().rf.tone1.on);
    EXPECT_FALSE(m_sim.State().rf.tone2.on);
}

INSTANTIATE_TEST_SUITE_P(Modes, SweepSeries,
                         testing::Values(SweepSeriesCase{"clear_no_pause", false, 0},
                                         SweepSeriesCase{"clear_pause", false, 1},
                                         SweepSeriesCase{"replace_no_pause", true, 0},
                                         SweepSeriesCase{"replace_pause", true, 1}),
                         [](const testing::TestParamInfo<SweepSeriesCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SeriesFixture, APauseOfASweepSeriesCountsDownAndRestartsWithTheDataKept)
{
    g_nMeasMode = MEAS_SWEEP;
    CountedSeries(2, 2, true);
    m_holdPauses = true;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Running(TimerId::WaitNextSweep) && Idle(); }));
    EXPECT_EQ(FinishedEndlessTimes, 1);
    EXPECT_EQ(g_bPauseIdle, 0);
    EXPECT_EQ(g_bRunEndPending, 0);
    EXPECT_EQ(g_nSweepPhase, 4);
    EXPECT_FALSE(Running(TimerId::SweepTimer));
    const float firstUp = StoreData[0];
    ASSERT_NE(firstUp, 0.0f);
    Timers().Fire(TimerId::commsendTimer);  // idle ticks repeat the pass end and find the pause
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_EQ(FinishedEndlessTimes, 1);
    Timers().Fire(TimerId::WaitNextSweep);
    Timers().Fire(TimerId::WaitNextSweep);
    EXPECT_EQ(EndlessInterval, 0);
    EXPECT_TRUE(Running(TimerId::WaitNextSweep));
    Timers().Fire(TimerId::WaitNextSweep);  // N + 1 ticks: the repeated run
    EXPECT_FALSE(Running(TimerId::WaitNextSweep));
    EXPECT_EQ(EndlessInterval, 2);
    EXPECT_EQ(g_bPauseIdle, 1);
    EXPECT_EQ(g_bRunEndPending, 1);
    EXPECT_EQ(g_nSweepPhase, 1);
    EXPECT_TRUE(Running(TimerId::SweepTimer));
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#MSWL1", "#SPA1", "#SPB1", "#SFB08940", "#SFA08690", "#MDNL0", "#IMP?"}));
    EXPECT_FLOAT_EQ(StoreData[0], firstUp);  // kept until the new pass overwrites it
    m_holdPauses = false;
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(FinishedEndlessTimes, 2);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    ExpectNumberedFiles(0);
}

// The down pass leaves the f1 read-out at the held tone 1; a repeated run of a data-replace
// series steps tone 1 from its start again, and its read-out must start there with it, or each
// point of its up pass shows the held tone's distance below the tone the analyzer holds.
class ReplaceSweepReadout : public SeriesFixture, public testing::WithParamInterface<int> {};

TEST_P(ReplaceSweepReadout, TheRepeatedRunShowsTheStartOfItsUpPass)
{
    g_nMeasMode = MEAS_SWEEP;
    m_frame->m_imType = IMTYPE_IM5;  // AMPS IM5: tone 1 steps from 871 MHz and is held at 869
    CountedSeries(2, GetParam(), true);
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return FinishedEndlessTimes == 1 && g_nSweepPhase == 1 && g_bPauseIdle == 1; }));
    EXPECT_TRUE(Queued().contains("#SFA08710"));  // tone 1 from its start again
    EXPECT_EQ(View().m_f1Text, QStringLiteral("871.0"));
    EXPECT_EQ(View().m_f2Text, QStringLiteral("894.0"));
    ASSERT_TRUE(DriveUntilRunEnds());
}

INSTANTIATE_TEST_SUITE_P(Intervals, ReplaceSweepReadout, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "interval" + std::to_string(info.param);
                         });

}  // namespace

// ---- What a series asks ----

TEST_F(SeriesFixture, ASeriesSwitchesTheTonesOffBeforeItAsksAndListsOnlyWrittenFiles)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    CountedSeries(2, 0, false);
    const QString earlier = g_AutoSaveDir + QStringLiteral("/0.dat");
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a run of an earlier series");
    file.close();
    QByteArray toneCommandWhileAsked;
    MessageBoxScript::WhileShown([&](const ShownMessage& shown) {
        if (!shown.text.startsWith(QStringLiteral("文件已存在，是否覆盖？")))
            return;
        Drive([this] { return Idle(); });  // the box's loop keeps the sender going
        for (const QByteArray& command : Commands())
            if (command.startsWith("#M2T"))
                toneCommandWhileAsked = command;
    });
    MessageBoxScript::Answer(IDNO);
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    MessageBoxScript::WhileShown({});
    EXPECT_EQ(toneCommandWhileAsked, "#M2T0");
    EXPECT_EQ(FinishedEndlessTimes, 2);
    EXPECT_EQ(Commands().count("#M2T1"), 2);  // the next run switched them on again
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a run of an earlier series");
    EXPECT_TRUE(g_strLoadedFiles[0].isEmpty());  // declined: not this series' file
    EXPECT_TRUE(View().m_fileName[0].isEmpty());
    EXPECT_EQ(g_strLoadedFiles[1], QStringLiteral("1.dat"));
    EXPECT_TRUE(QFile::exists(g_AutoSaveDir + QStringLiteral("/1.dat")));
}

// Each run of a counted series saves its own file on its own readings: the first run's lost
// readings are in its file and no later one's, and the last run, which lost nothing, shows
// no loss.
TEST_F(SeriesFixture, EachRunOfASeriesCountsItsOwnLostReadings)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    CountedSeries(2, 0, false);
    m_sim.AddFault(SimFault(FaultKind::Garbage, "#IMP?", 0, 3));  // the first run's readings
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(FinishedEndlessTimes, 2);
    const auto fileText = [](const QString& name) {
        QFile file(g_AutoSaveDir + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? ResultTextFromFileBytes(file.readAll()) : QByteArray();
    };
    EXPECT_TRUE(fileText(QStringLiteral("0.dat")).contains("\nLost Readings: "));
    EXPECT_FALSE(fileText(QStringLiteral("1.dat")).contains("Lost Readings"));
    EXPECT_FALSE(fileText(QStringLiteral("1.dat")).isEmpty());
    EXPECT_EQ(g_nRunLostReadings, 0);
    EXPECT_EQ(g_bRunReadFailed, 0);
}

// The runs of a data-replace series fill the same slots, so they keep the tick the series
// started with: a narrower window in its course changes only how the series is drawn.
TEST_F(SeriesFixture, AReplaceSeriesKeepsItsTickWhateverTheWindowsSize)
{
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 30000;
    CountedSeries(2, 0, true);
    View().OnStartStopMeas();
    const int tick = tone2SetTimes;
    ASSERT_TRUE(Drive([] { return StoreDataPot >= 5; }));
    View().m_graph.resize(150, kCurveHeight);
    View().m_graph.grab();
    ASSERT_GT(RunRules::StartTickPeriod(g_nTwoToneTimeMs, g_nPlotWidth, true, RealReceiveTime), tick);
    ASSERT_TRUE(Drive([] { return FinishedEndlessTimes == 1 && StoreDataPot >= 1; }));
    EXPECT_EQ(tone2SetTimes, tick);
    EXPECT_EQ(Timers().Period(TimerId::T2messuretimer), tick);
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(StoreDataPot, RunRules::FixedValueTarget(g_nTwoToneTimeMs, tick, g_nReceiverPort));
}
