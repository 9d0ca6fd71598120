// Sweep and spectrum runs against the simulated analyzer, and the sweep timers tick by tick.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "common/RunClock.h"
#include "measure/RunRules.h"
#include "measure/RunSteps.h"
#include "measure/StartPress.h"
#include "tests/measure/PostedPress.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ScriptedReceiver.h"
#include "tests/measure/ToneWire.h"

namespace {

// AMPS IM3 on firmware 3.0: tone 1 869 -> 871 with tone 2 at 894, then tone 2 894 -> 889
// with tone 1 at 869; IM frequencies 844 .. 849.
const QList<QByteArray> kUpAndDownPass = {
    "#SFA08700", "#IMP?", "#SFA08710", "#IMP?", "#MDNL1", "#SFA08690", "#SFB08940", "#IMP?",
    "#SFB08930", "#IMP?", "#SFB08920", "#IMP?", "#SFB08910", "#IMP?", "#SFB08900", "#IMP?",
    "#SFB08890", "#IMP?", "#SPA0",     "#SPB0", "#MSWL0",    "#SFB08940",
};

class SweepRunTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        g_nMeasMode = MEAS_SWEEP;
    }

    // fim and step code of the queued entry with this text (the last one).
    std::pair<float, int> EntryOf(const QByteArray& text)
    {
        for (int i = CommSendPoint - 1; i >= 0; --i)
            if (CommSendCmd[i] == text)
                return {fim[i], tagSend[i]};
        return {-1.0f, -1};
    }

    void FireSweep(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            Timers().Fire(TimerId::SweepTimer);
    }

    // The tone's frequency the analyzer took last, from its "#SFA"/"#SFB" command.
    double LastTone(const char* prefix) const
    {
        const QList<QByteArray> commands = Commands();
        for (qsizetype i = commands.size() - 1; i >= 0; --i)
            if (commands[i].startsWith(prefix))
                return commands[i].mid(4).toDouble() / 10.0;
        return 0.0;
    }

    // Starts a run and drives it to its end, looking at the read-outs whenever the link is idle
    // in the down pass, before the next point is queued (the analyzer dwells on the one it took
    // last): they show the tones it holds. Returns how often it looked.
    int DriveLookingAtTheDownPassReadouts()
    {
        int looks = 0;
        m_holdRunTimers = true;  // the run's timers tick here, once each look at the idle link
        View().OnStartStopMeas();
        EXPECT_TRUE(Drive([&] {
            if (View().tagCommPend != 0 || CommSendPoint != 0)
                return false;
            if (View().RunShown() && g_nSweepPhase == 2) {
                ++looks;
                EXPECT_DOUBLE_EQ(RunSteps::NumberIn(View().m_f1Text), LastTone("#SFA")) << Commands().join(' ').constData();
                EXPECT_DOUBLE_EQ(RunSteps::NumberIn(View().m_f2Text), LastTone("#SFB")) << Commands().join(' ').constData();
            }
            FireRunTimers();
            return !View().RunShown() && Idle();
        }));
        return looks;
    }
};

}  // namespace

TEST_F(SweepRunTest, AnUpAndDownPassIsSentStoredDrawnAndPasses)
{
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    const QList<QByteArray> start = {"#SAB0", "#SPA1", "#SPB1", "#SR", "#SMREF", "#SFB08940",
                                     "#SFA08690", "#MSWL1", "#MDNL0", "#IMP?"};
    QList<QByteArray> expected = start + kUpAndDownPass;
    expected += {"#SMREF", "#SPA0", "#SPB0"};
    EXPECT_EQ(Commands(), expected);

    ExpectSweepValuesStored(3, 6);
    EXPECT_FLOAT_EQ(fimStd[0], 844.0f);
    EXPECT_FLOAT_EQ(fimStd[5], 849.0f);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    EXPECT_EQ(g_nSweepPhase, 0);
    EXPECT_FALSE(m_sim.State().rf.tone1.on);
    EXPECT_FALSE(m_sim.State().rf.tone2.on);
    EXPECT_FALSE(CurveRefreshRunning());
    EXPECT_EQ(g_strReport[15], QStringLiteral("扫频模式"));
    EXPECT_EQ(g_strReport[19], QStringLiteral("869.0MHz       894.0MHz"));
}

TEST_F(SweepRunTest, TheAnalyzersOwnSweepLeavesOutTheBandPathAndTagsAnSr)
{
    SetOwnSweep(true);
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    const QList<QByteArray> start = {"#SPA1", "#SPB1", "#SFB08940", "#SFA08690", "#MSWL1", "#MDNL0", "#SR", "#IMP?"};
    EXPECT_EQ(Commands().mid(0, start.size()), start);
    EXPECT_EQ(Commands().mid(start.size(), kUpAndDownPass.size()), kUpAndDownPass);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    EXPECT_NE(StoreData[0], 0.0f);
}

TEST_F(SweepRunTest, OneLevelAboveTheLineFailsTheSweep)
{
    g_AlarmLimit = -90.0f;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    m_sim.AddFault(LevelOnce(-60.0));
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(std::count(g_fStoreDataDown, g_fStoreDataDown + 6, -60.0f), 1);
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
}

TEST_F(SweepRunTest, ASpectrumPassRepeatsUntilTheOperatorStops)
{
    g_nMeasMode = MEAS_SPECTRUM;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Commands().count("#SFA08700") == 2; }));
    const QList<QByteArray> firstPass = {"#USEID3",   "#SAB0", "#SR",       "#SFB08940", "#SFA08690",
                                         "#IMP?",     "#SFA08700", "#IMP?", "#SFA08710", "#IMP?",
                                         "#SFA08690", "#IMP?", "#SPA0",     "#SPB0",     "#MSWL0",
                                         "#SFB08940", "#SFB08940", "#SFA08690", "#SR", "#IMP?"};
    EXPECT_EQ(Commands().mid(0, firstPass.size()), firstPass);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(StoreData[i], 0.0f) << i;
    EXPECT_FLOAT_EQ(fimStd[1], 846.0f);
    EXPECT_NE(CurveRow(CurveStore::StoreUp, 0)[2], 0.0f);
    View().OnStartStopMeas();
    EXPECT_EQ(Queued(), QList<QByteArray>{"#SMREF"});  // no tone command in spectrum mode
    EXPECT_EQ(g_nSweepPhase, 0);
    EXPECT_FALSE(Running(TimerId::SpectrumSweepTimer));
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

TEST_F(SweepRunTest, AStopAfterASpectrumRunPutsTheChosenOrderBack)
{
    m_frame->m_imType = IMTYPE_IM5;
    g_nMeasMode = MEAS_SPECTRUM;
    View().OnStartStopMeas();
    View().OnStartStopMeas();
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#USEID5", "#SMREF"}));
}

TEST_F(SweepRunTest, StopDuringASweepSwitchesTheTonesOff)
{
    g_nResultStatus = RESULT_NONE;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    // The simulator's "#SR" switches its tones off; the analyzer's tones are on in a sweep.
    m_sim.State().rf.tone1.on = m_sim.State().rf.tone2.on = true;
    m_sim.AddFault(Fault::ErrorFor("#SFB", Protocol::kPllNotLocked));
    ASSERT_TRUE(Drive([] { return g_nResultStatus == RESULT_PLL_NOT_LOCKED; }));
    View().OnStartStopMeas();
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#MSWL0", "#SPA0", "#SPB0", "#SMREF"}));
    m_sim.ClearFaults();
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_FALSE(m_sim.State().rf.tone1.on);
    EXPECT_FALSE(m_sim.State().rf.tone2.on);
    EXPECT_EQ(g_nResultStatus, RESULT_PLL_NOT_LOCKED);
    EXPECT_EQ(View().m_f1Text, QStringLiteral("869.0"));
    EXPECT_EQ(View().m_f2Text, QStringLiteral("894.0"));
}

TEST_F(SweepRunTest, ThreeSweepsBackToBackFillThreeCurveRows)
{
    g_nSweepTimes = 3;
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(Commands().count("#MSWL1"), 3);
    EXPECT_EQ(Commands().count("#MSWL0"), 1);  // the tones go off after the last sweep only
    EXPECT_EQ(Commands().count("#SAB0"), 1);
    EXPECT_EQ(finish_swp_tms, 2);
    for (int row = 0; row < 3; ++row) {
        EXPECT_NE(CurveRow(CurveStore::StoreUp, row)[0], 0.0f) << row;
        EXPECT_NE(CurveRow(CurveStore::StoreDown, row)[5], 0.0f) << row;
    }
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

TEST_F(SweepRunTest, APauseBetweenSweepsSwitchesTheTonesOffForItsLength)
{
    g_nSweepTimes = 2;
    g_nSweepIntervalSet = 2;
    m_holdPauses = true;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Running(TimerId::WaitNextSweep) && Idle(); }));
    EXPECT_EQ(Commands().mid(Commands().size() - 3), (QList<QByteArray>{"#MSWL0", "#SPA0", "#SPB0"}));
    EXPECT_EQ(g_nSweepPhase, 4);
    Timers().Fire(TimerId::commsendTimer);  // idle ticks repeat the pass end and find it paused
    EXPECT_TRUE(Running(TimerId::WaitNextSweep));
    Timers().Fire(TimerId::WaitNextSweep);
    Timers().Fire(TimerId::WaitNextSweep);
    EXPECT_EQ(finish_swp_tms, 0);
    Timers().Fire(TimerId::WaitNextSweep);  // N + 1 ticks: the next sweep
    EXPECT_EQ(finish_swp_tms, 1);
    EXPECT_EQ(g_nSweepPhase, 1);
    EXPECT_EQ(g_nSweepInterval, 2);
    m_holdPauses = false;
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(Commands().count("#MSWL1"), 2);
}

TEST_F(SweepRunTest, Firmware60SwitchesTheTonesOverFifteenTicks)
{
    FirmVersion = 6.0f;
    View().OnStartStopMeas();
    EXPECT_EQ(From(Queued(), "#MDNL0").mid(0, 2), (QList<QByteArray>{"#MDNL0", "#SR"}));
    EXPECT_EQ(Queued().count("#SR"), 11);  // ten before the tones, one after
    FireSweep(2);  // 870, 871
    const int before = CommSendPoint;
    FireSweep(1);  // count 0: tones off
    EXPECT_EQ(Queued().mid(before), (QList<QByteArray>{"#SPA0", "#SPB0"}));
    FireSweep(6);  // counts 1 .. 6: the latch at 6
    EXPECT_EQ(Queued().last(), "#MDNL1");
    FireSweep(6);  // counts 7 .. 12: tones on at 12
    EXPECT_EQ(Queued().mid(Queued().size() - 2), (QList<QByteArray>{"#SPA1", "#SPB1"}));
    EXPECT_EQ(g_nSweepPhase, 1);
    FireSweep(3);  // 13, 14, then 15: the down pass starts in the same tick
    EXPECT_EQ(g_nSweepPhase, 2);
    EXPECT_EQ(Queued().mid(Queued().size() - 3), (QList<QByteArray>{"#SFA08690", "#SFB08940", "#IMP?"}));
}

TEST_F(SweepRunTest, Firmware17LatchesBothDirections)
{
    FirmVersion = 1.7f;
    View().OnStartStopMeas();
    EXPECT_EQ(From(Queued(), "#MSWL1"), (QList<QByteArray>{"#MSWL1", "#MDNL0", "#MUPL1", "#IMP?"}));
    EXPECT_EQ(EntryOf("#MUPL1"), std::make_pair(844.0f, 2));
    FireSweep(3);
    EXPECT_EQ(From(Queued(), "#MDNL1").mid(0, 2), (QList<QByteArray>{"#MDNL1", "#MUPL0"}));
}

TEST_F(SweepRunTest, AReversedBandComputesEveryPointFromToneTwo)
{
    m_frame->m_bandIndex = BAND_DIGDIV;
    View().OnStartStopMeas();
    // DIG-DIV IM3: tone 1 791 -> 810 with tone 2 821; tone 2 821 -> 812 with tone 1 791.
    EXPECT_FLOAT_EQ(EntryOf("#MDNL0").first, 2 * 821.0f - 791.0f);
    FireSweep(1);
    EXPECT_FLOAT_EQ(EntryOf("#SFA07920").first, 2 * 821.0f - 792.0f);
    FireSweep(19);  // 793 .. 810, then the switch
    EXPECT_EQ(g_nSweepPhase, 2);
    EXPECT_FLOAT_EQ(EntryOf("#SFB08210").first, 2 * 821.0f - 791.0f);
    FireSweep(1);
    EXPECT_FLOAT_EQ(EntryOf("#SFB08200").first, 2 * 820.0f - 791.0f);
    View().OnStartStopMeas();
}

// A stored step of 0 or below, or a sweep beyond the band, is refused with its file at the
// start: the run sweeps the band's plan, and nothing of the file is sent.
TEST_F(SweepRunTest, ABadStepOrASweepBeyondTheBandIsRefusedWithItsFile)
{
    // The IM setup file's fields: fixed tones, sweep starts, sweep stops, step, held tones.
    const struct {
        const char* stopF1;
        const char* stepField;
    } cases[] = {{"08710", "00000"}, {"08710", "-0010"}, {"10691", "00001"}};  // step 0, -1.0, and 0.1 MHz over 200 MHz
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stepField);
        putFile("amps_im3_setup.ccz", QByteArray("08690089400869008940") + c.stopF1 + "08890" + c.stepField +
                                          "0869008940");
        g_nStartRefused = 0;
        MessageBoxScript::Clear();
        View().OnStartStopMeas();
        EXPECT_EQ(g_nStartRefused, 0);
        EXPECT_TRUE(View().RunShown());
        EXPECT_FLOAT_EQ(step, 1.0f);
        for (const QByteArray& command : Queued())
            EXPECT_FALSE(command.contains(c.stepField) || command.contains(c.stopF1)) << command.toStdString();
        View().OnStartStopMeas();
        ASSERT_TRUE(DriveUntilRunEnds());
    }
}

TEST_F(SweepRunTest, TheSweepTimerHoldsWhileTheQueueIsNearlyFull)
{
    View().OnStartStopMeas();
    while (CommSendPoint < kQueueCapacity - 4)
        PushCommand("#SR");
    const int before = CommSendPoint;
    const float next = g_fSweepCurFreq;
    FireSweep(3);
    EXPECT_EQ(CommSendPoint, before);
    EXPECT_FLOAT_EQ(g_fSweepCurFreq, next);  // no point is lost: the stepping waits
    EmptyCommandQueue();
    FireSweep(1);
    EXPECT_EQ(Queued().first(), "#SFA08700");
    View().OnStartStopMeas();
}

namespace {

class ExternalSweepTest : public SweepRunTest {
protected:
    void SetUp() override
    {
        SweepRunTest::SetUp();
        g_nReceiverPort = RECEIVER_EXTERNAL;
        g_nReceiverType = RX_ANALYZER;
        SetRunReceiver(&m_receiver);
    }
    ScriptedReceiver m_receiver;
};

}  // namespace

TEST_F(ExternalSweepTest, ExternalValuesAreFiledLikeTheAnalyzersOwn)
{
    for (int k = 0; k < 9; ++k)
        m_receiver.levels.push_back(-100.0 - k);
    View().OnStartStopMeas();
    EXPECT_TRUE(Running(TimerId::AnalyzerSweepTimer));
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(Commands().count("#IMP?"), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(StoreData[i], float(-100 - i)) << i;  // up point i at i
    for (int j = 0; j < 6; ++j)
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], float(-103 - j)) << j;  // down point j at 2000 + j
    EXPECT_EQ(m_receiver.orders.front(), AnalyzerReadOrder::SweepThenMarker);
    EXPECT_TRUE(m_receiver.writes.contains(QStringLiteral("FREQUENCY:CENTER 846000000Hz")));
    const qsizetype singleSweeps = m_receiver.writes.indexOf(QStringLiteral("INIT:CONT OFF"));
    ASSERT_GE(singleSweeps, 0);
    EXPECT_GT(m_receiver.writes.indexOf(QStringLiteral("INIT:CONT ON")), singleSweeps);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

// A USB sensor that reads its floor is asked again, but one reading a step of the timer, with
// the events handled between: the window never waits on a hundred slow readings, and a Stop
// made while the sensor reads nothing ends the run at once.
TEST_F(ExternalSweepTest, ASensorAtItsFloorIsReadOnceATimerStep)
{
    g_nReceiverType = RX_NRPZ;
    m_receiver.sensor = true;
    g_AlarmLimit = -10.0f;
    View().SetAlarmLevel(g_AlarmLimit);
    m_receiver.levels.assign(30, ScriptedReceiver::kSensorFloorDbm);  // the first point, 30 times
    m_receiver.levels.push_back(-50.0);
    int lastReads = 0;
    int mostInAStep = 0;
    const auto step = [&] {
        mostInAStep = std::max(mostInAStep, m_receiver.reads - lastReads);
        lastReads = m_receiver.reads;
    };
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([&] { step(); return !View().RunShown() && Idle(); }));
    EXPECT_EQ(mostInAStep, 1);
    EXPECT_EQ(m_receiver.reads, 30 + 9);
    EXPECT_EQ(g_nRunLostReadings, 0);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);

    m_receiver.levels = {ScriptedReceiver::kSensorFloorDbm};  // from now on, never a level
    m_receiver.reads = lastReads = 0;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([&] { step(); return m_receiver.reads >= 5; }));
    View().OnStartStopMeas();  // Stop
    EXPECT_FALSE(View().RunShown());
    const int readsAtStop = m_receiver.reads;
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_EQ(m_receiver.reads, readsAtStop);
    EXPECT_EQ(mostInAStep, 1);
    EXPECT_TRUE(TonesLeftOff(Commands()));
}

// A USB sensor reads its floor a few times at every point before it gives a level: while it
// is read again, the analyzer already transmits the point's tones, and the read-outs show them.
TEST_F(ExternalSweepTest, TheReadoutsShowThePointsTonesWhileTheSensorIsReadAgain)
{
    g_nReceiverType = RX_NRPZ;
    m_receiver.sensor = true;
    for (int point = 0; point < 9; ++point)
        m_receiver.levels.insert(m_receiver.levels.end(), {ScriptedReceiver::kSensorFloorDbm,
                                                           ScriptedReceiver::kSensorFloorDbm, -50.0});
    g_AlarmLimit = -10.0f;
    View().SetAlarmLevel(g_AlarmLimit);
    int readingsChecked = 0;
    m_receiver.whileReading = [&] {
        if (!View().RunShown() || View().tagCommPend != 0)
            return;  // only once the analyzer has taken what it was sent
        ++readingsChecked;
        EXPECT_DOUBLE_EQ(RunSteps::NumberIn(View().m_f1Text), LastTone("#SFA")) << Commands().join(' ').constData();
        EXPECT_DOUBLE_EQ(RunSteps::NumberIn(View().m_f2Text), LastTone("#SFB")) << Commands().join(' ').constData();
    };
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
    EXPECT_GE(readingsChecked, 9 * 3 - 3);
    EXPECT_EQ(g_nRunLostReadings, 0);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

// With an external receiver a point's reading comes only at the end of its dwell: from the
// moment the down pass's first commands are taken, the read-outs show the held tone 1 and the
// first point of tone 2, not the up pass's last point for the whole first dwell. With the
// analyzer's own receiver each point's level reply moves them, never a step ahead of the tones.
TEST_F(ExternalSweepTest, TheReadoutsShowTheDownPassTonesFromItsFirstPoint)
{
    for (int k = 0; k < 9; ++k)
        m_receiver.levels.push_back(-100.0 - k);
    EXPECT_GE(DriveLookingAtTheDownPassReadouts(), 6);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

TEST_F(SweepRunTest, TheReadoutsShowTheDownPassTonesBetweenItsPoints)
{
    EXPECT_GE(DriveLookingAtTheDownPassReadouts(), 6);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
}

// A sensor that takes 0.7 s to read its floor (inside the exchange bound): a point waits for it
// only for as long as its hundred readings take at the timer's pace, then is lost; the sweep
// goes on and cannot pass.
TEST_F(ExternalSweepTest, ASlowSensorAtItsFloorHoldsAPointOnlyForItsTime)
{
    g_nReceiverType = RX_NRPZ;
    m_receiver.sensor = true;
    m_receiver.readMs = 700;
    m_receiver.levels = {ScriptedReceiver::kSensorFloorDbm};
    MessageBoxScript::Answer(IDNO);  // the reconnect question of the lost readings
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
    // Each point is given up at the reading that finds its 3 s past (the fifth): the points
    // lost one after another tell a lost receiver, which ends the run.
    EXPECT_EQ(m_receiver.reads, 5 * kLostReceiverReadings);
    EXPECT_NE(g_nResultStatus, RESULT_PASS);
    EXPECT_EQ(g_nRunLostReadings, 9);  // no point of the curve was kept
    EXPECT_TRUE(TonesLeftOff(Commands()));
}


// The receiver answers every reading after 0.7 s, with nothing: the run ends for the lost
// receiver inside the timer call that waited on it. A press the operator made meanwhile, at the
// Stop the window still showed, comes only after the call: whether it comes before the window
// could show the end or later, it starts nothing. A press made once the end is shown starts the
// next run at once, with no wait.
TEST_F(ExternalSweepTest, APressMadeWhileASlowReadingHeldTheWindowIsNoStart)
{
    m_receiver.reconnect = RunReceiver::Reconnect::Declined;
    for (const Press press : {Press::Button, Press::Space, Press::F4, Press::Shortcut}) {
        for (const bool comesAtOnce : {true, false}) {
            SCOPED_TRACE(testing::Message() << "press " << int(press) << (comesAtOnce ? " at once" : " later"));
            m_receiver.readMs = 700;
            m_receiver.levels = {std::numeric_limits<double>::quiet_NaN()};
            m_receiver.reads = 0;
            std::uint64_t heldStamp = 0;
            m_receiver.whileReading = [&] {
                heldStamp = NowStamp();
                if (comesAtOnce && m_receiver.reads == kLostReceiverReadings)  // the run ends in this call
                    PostPress(View(), press, heldStamp);
            };
            PostPress(View(), press, NowStamp());
            QCoreApplication::sendPostedEvents();
            ASSERT_TRUE(View().RunShown());
            ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
            ASSERT_EQ(m_receiver.reads, kLostReceiverReadings);
            m_receiver.whileReading = nullptr;
            m_sim.ClearLog();
            if (!comesAtOnce)
                PostPress(View(), press, heldStamp);
            QCoreApplication::sendPostedEvents();
            EXPECT_FALSE(View().RunShown());
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            for (const QByteArray& tone : ToneCommands(Commands()))
                EXPECT_TRUE(tone.endsWith('0')) << Commands().join(' ').constData();

            m_receiver.readMs = 0;
            m_receiver.levels = {-100.0};
            PostPress(View(), press, NowStamp());
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(View().RunShown());
            View().OnStartStopMeas();  // the Stop it shows
            ASSERT_FALSE(View().RunShown());
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            EXPECT_TRUE(TonesLeftOff(Commands()));
        }
    }
}

TEST_F(ExternalSweepTest, AFailedReconnectEndsTheSweepWithoutPassing)
{
    m_receiver.levels = {-100.0, std::numeric_limits<double>::quiet_NaN(), -100.0};
    m_receiver.reconnect = RunReceiver::Reconnect::Failed;
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_receiver.reconnects, 1);
    EXPECT_EQ(m_endStatus, RESULT_NONE);
    EXPECT_EQ(StoreData[1], 0.0f);  // the failed reading is not stored
    EXPECT_FALSE(CurveRefreshRunning());
}

TEST_F(ExternalSweepTest, ALostReceiverEndsAnEndlessSeriesOfSweeps)
{
    tagEndless = 1;
    EndlessTimes = 0;
    m_receiver.levels = {-100.0, -100.0, std::numeric_limits<double>::quiet_NaN()};
    MessageBoxScript::Answer(IDNO);  // the reconnect question
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_receiver.reads, 2 + kLostReceiverReadings);
    EXPECT_EQ(Commands().mid(Commands().size() - 3), (QList<QByteArray>{"#SPA0", "#SPB0", "#SMREF"}));
    EXPECT_EQ(m_endStatus, RESULT_NONE);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("外部接收机没有读数，测量已停止。"));
}

// The analyzer lost while the receiver question of a pass end is open: the loss ends the run,
// and whatever the operator answers, no next sweep starts on the closed port.
TEST_F(ExternalSweepTest, AnAnalyzerLostWhileTheReceiverQuestionIsOpenEndsTheRunForGood)
{
    for (const RunReceiver::Reconnect answer :
         {RunReceiver::Reconnect::Declined, RunReceiver::Reconnect::Reconnected, RunReceiver::Reconnect::Failed}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Connect();
        g_nSweepTimes = 2;  // a second sweep follows the pass end that asks
        m_receiver.reconnects = 0;
        m_receiver.levels = {-100.0, std::numeric_limits<double>::quiet_NaN(), -100.0};
        m_receiver.reconnect = answer;
        qsizetype writesWhenAsked = -1;
        m_receiver.whileAsked = [&] {
            m_sim.Vanish();
            ASSERT_TRUE(WaitFor([&] { return !View().RunShown(); }));  // the loss stops the run
            writesWhenAsked = m_receiver.writes.size();
        };
        View().OnStartStopMeas();
        ASSERT_TRUE(Drive([&] { return m_receiver.reconnects > 0; }));
        m_receiver.whileAsked = {};
        // What the run's timers would do next, given every chance.
        FireRunTimers();
        FireSweep(3);
        EXPECT_FALSE(View().RunShown());
        EXPECT_FALSE(Running(TimerId::SweepTimer));
        EXPECT_FALSE(Running(TimerId::AnalyzerSweepTimer));
        EXPECT_TRUE(Running(TimerId::scanCommtimer));  // the analyzer is looked for again
        EXPECT_EQ(m_receiver.reconnects, 1);
        EXPECT_EQ(m_receiver.writes.size(), writesWhenAsked);  // nothing of a next sweep
        ASSERT_TRUE(m_sim.Reappear());
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
    }
}

TEST_F(SweepRunTest, TheSpectrumReadoutsFollowTheToneOnEveryPass)
{
    g_nMeasMode = MEAS_SPECTRUM;
    View().OnStartStopMeas();
    // The f1 and fIM read-outs as they change, pass by pass ("#SR" starts each pass).
    QList<QList<std::pair<QString, QString>>> passes;
    ASSERT_TRUE(Drive([this, &passes] {
        const int pass = int(Commands().count("#SR"));
        if (pass > passes.size())
            passes.append(QList<std::pair<QString, QString>>());
        const std::pair<QString, QString> now{View().m_f1Text, View().m_fimText};
        if (!passes.isEmpty() && (passes.last().isEmpty() || passes.last().last() != now))
            passes.last().append(now);
        return pass == 3;
    }));
    View().OnStartStopMeas();
    ASSERT_EQ(passes.size(), 3);
    EXPECT_EQ(passes[1], passes[0]);
    // Tone 1 is read out at every point of the pass, the stop one with its IM frequency.
    const std::pair<QString, QString> stop{QStringLiteral("871.0"), QStringLiteral("848.0")};
    EXPECT_EQ(passes[1].first().first, QStringLiteral("869.0"));
    EXPECT_TRUE(passes[1].contains(stop));
}

// A sweep's points are its frequencies, whatever the window's size: a narrower curve during the
// run and a wider one after it change only the drawing, and a save writes every point.
TEST_F(SweepRunTest, TheWindowsSizeChangesOnlyTheDrawingOfASweep)
{
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Commands().count("#IMP?") >= 3; }));
    View().m_graph.resize(200, kCurveHeight);
    View().m_graph.grab();
    ASSERT_TRUE(DriveUntilRunEnds());
    View().m_graph.resize(kCurveWidth + 300, kCurveHeight);
    View().m_graph.grab();
    ExpectSweepValuesStored(3, 6);
    const std::vector<float> up(StoreData, StoreData + 3);
    const std::vector<float> down(g_fStoreDataDown, g_fStoreDataDown + 6);

    const QString path = SettingPath(QStringLiteral("AutoSave/sweep.txt"));
    ASSERT_EQ(m_frame->DataSave(path), SaveOutcome::Written);
    View().m_graph.resize(300, kCurveHeight);
    ASSERT_TRUE(m_frame->CurrentShow(path));
    EXPECT_EQ(std::vector<float>(StoreData, StoreData + 3), up);
    EXPECT_EQ(std::vector<float>(g_fStoreDataDown, g_fStoreDataDown + 6), down);
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(fimStd[g_nSweepStdPointDown[j]], 844.0f + float(j), 0.01f) << j;
}
