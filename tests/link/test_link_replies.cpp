// The reply parser on the real pseudo-terminal: pieces, completion, errors and every group.
#include <gtest/gtest.h>

#include <algorithm>

#include "measure/RunValues.h"

#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "link/Protocol.h"
#include "tests/link/LinkFixture.h"
#include "tests/support/WaitFor.h"

namespace {

// A level reply as the analyzer frames it: "IMP", the value in eight characters, "dBm".
QByteArray LevelReply(const char* value) { return "IMP" + QByteArray(value).rightJustified(8, ' ') + "dBm\r"; }

// Each test starts with the port open on the simulator, stage 6 in g_init and the pump timer
// running, so a queued command goes out without any dialogue. A test that needs the dialogue sets
// g_init back itself after SetUp().
class RepliesTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        g_init = 6;
        Timers().SetTimer(TimerId::commsendTimer, 10);  // the pump runs after a dialogue
        g_isSWStart = 0;
        // With an empty marker a level reply would only set the marker and be neither stored nor
        // shown, so the level tests need it filled beforehand.
        View().m_replyFlag = QStringLiteral("0");  // as a run start leaves it
        // A fatal failure in SetUp() makes gtest skip the test body, so no test runs against a
        // port that did not open.
        ASSERT_TRUE(OpenSimPort());
    }

    // Queues one command with its step code and IM frequency and drives the link until it is idle,
    // so the caller can check results at once. The ASSERT leaves only this helper: on a failure
    // the calling test still runs on to its next line.
    void Send(const QByteArray& command, int code = 0, float imFreq = 0.0f)
    {
        PushCommand(command, code, imFreq);
        ASSERT_TRUE(DriveUntilIdle());
    }
};

}  // namespace

TEST_F(RepliesTest, PiecesByteByByteAreCollectedUntilComplete)
{
    // A level reply is fifteen bytes ("IMP", eight characters, "dBm" and the carriage return), so
    // the parser has to join fifteen pieces before the value can be read.
    m_sim.AddFault(SimFault(FaultKind::Split, {}, 1));
    m_sim.AddFault(ReplyFor("#IMP?", LevelReply("-95.30")));
    Send("#SFA08690");
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(StoreDataPot, 1);
    EXPECT_FLOAT_EQ(StoreData[0], -95.3f);
    EXPECT_EQ(View().m_resultText, QStringLiteral("-95.3"));
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
}

TEST_F(RepliesTest, AWholeDialogueSurvivesBytewisePieces)
{
    g_init = 0;
    // With the flag at 1 the dialogue also reads the serial characters, and the last of them is
    // what brings g_init to 6. At 0 the wait below would never see that stage.
    g_isSWStart = 1;
    m_sim.AddFault(SimFault(FaultKind::Split, {}, 1));
    View().DoInitPA();
    // The queue can be empty while a reply is still awaited, so the stage, the queue and the
    // pending length are all part of the end condition.
    ASSERT_TRUE(Drive([this] { return g_init == 6 && CommSendPoint == 0 && View().tagCommPend == 0; }));
    const AnalyzerIdentity& identity = m_sim.State().identity;
    EXPECT_EQ(g_strModelDesc, QString::fromLatin1(identity.description));
    EXPECT_EQ(DeviceSN, QString::fromLatin1(identity.serialText));
    EXPECT_EQ(g_nInitialization, 3);  // the tone-power echo of the band set-up
}

TEST_F(RepliesTest, AnOverLongReplyCompletesAndTheNextCommandFollows)
{
    // The echo "SFA08690" with its carriage return is nine bytes, and this reply is longer. The
    // surplus must not run into the level reply that follows, which is why exactly one value of
    // -101.2 is expected.
    m_sim.AddFault(SimFault(FaultKind::Longer, "#SFA", 6));
    m_sim.AddFault(ReplyFor("#IMP?", LevelReply("-101.2")));
    Send("#SFA08690");
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(StoreDataPot, 1);
    EXPECT_FLOAT_EQ(StoreData[0], -101.2f);
}

TEST_F(RepliesTest, AShortReplyWithItsEchoEndsQuietlyAtTheSecondTick)
{
    // The cut reply still begins with the echo "IMP" but stays under the fifteen bytes awaited, so
    // it neither completes nor counts as silence.
    m_sim.AddFault(SimFault(FaultKind::Shorter, "#IMP?", 3));
    PushCommand("#IMP?", Protocol::Step::kFixedLevel);
    // A second command waits behind the broken one to show that the queue moves on once the wait
    // has been given up.
    PushCommand("#SR");
    ASSERT_TRUE(Drive([] { return CommSendPoint == 1; }, 5000, false));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TagWaitTimerIsKilled, 1);  // the echo came
    EXPECT_TRUE(Running(TimerId::WaitCommTimer));  // the guard still runs
    // The first tick leaves the fifteen awaited bytes in place and the second sets them to 0.
    // Nothing is stored, and the scan timer stays off, unlike in the case without an echo below.
    Timers().Fire(TimerId::WaitCommTimer);
    EXPECT_EQ(View().tagCommPend, 15);
    Timers().Fire(TimerId::WaitCommTimer);
    EXPECT_EQ(View().tagCommPend, 0);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_EQ(StoreDataPot, 0);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(m_sim.ReceivedCommands().back(), "#SR");
}

// The echo awaited for this command is the whole "SFA08690", so a cut reply does not hold it. The
// link then treats the analyzer as silent and starts the scan timer, where a reply with its echo
// just ends.
TEST_F(RepliesTest, AShortReplyWithoutItsEchoIsSilenceToTheLink)
{
    m_sim.AddFault(SimFault(FaultKind::Shorter, "#SFA", 4));
    // This is the state a settings status reply leaves behind, so the silence falls into normal
    // operation and not into the start-up.
    TagSettingcheck = 1;
    PushCommand("#SFA08690");
    ASSERT_TRUE(Drive([] { return CommSendPoint == 0; }, 5000, false));
    ASSERT_TRUE(Settle());
    // Four ticks must change nothing and the fifth must start the scan, so a limit that is one too
    // low or one too high fails here.
    for (int tick = 1; tick <= 4; ++tick)
        Timers().Fire(TimerId::WaitCommTimer);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    Timers().Fire(TimerId::WaitCommTimer);
    EXPECT_TRUE(Running(TimerId::scanCommtimer));
    // The pump stops together with the start of the scan, so no queued command is sent while the
    // scan timer runs.
    EXPECT_FALSE(Running(TimerId::commsendTimer));
}

// An error text has to end the wait by its content, not by its length: "SYNTAX ERROR" with its
// carriage return is 13 bytes, where "#IMP?" awaits 15 and "#IDN?" 1000. "PLL NOT LOCKED" happens
// to reach 15, but must still not be read as a level.
TEST_F(RepliesTest, EachErrorReplyCompletesAndSetsTheStatus)
{
    const struct {
        QByteArray command;
        QByteArray reply;
        int status;
    } cases[] = {
        {"#IMP?", "SYNTAX ERROR\r", RESULT_SYNTAX_ERROR},
        {"#IMP?", "OUT OF RANGE\r", RESULT_OUT_OF_RANGE},
        {"#IMP?", "PLL NOT LOCKED\r", RESULT_PLL_NOT_LOCKED},
        {"#IDN?", "SYNTAX ERROR\r", RESULT_SYNTAX_ERROR},
        {"#SFA", "OUT OF RANGE\r", RESULT_OUT_OF_RANGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        // A reply rule stays in force until it is cleared, and three cases answer the same
        // "#IMP?".
        m_sim.ClearFaults();
        m_sim.AddFault(ReplyFor(c.command, c.reply));
        // The status is reset so that each case proves its own change and not what the case before
        // it left.
        g_nResultStatus = RESULT_NONE;
        // "#SFA" is only the prefix by which the simulator picks the reply; the command sent needs
        // a frequency behind it.
        PushCommand(c.command == "#SFA" ? QByteArray("#SFA99990") : c.command);
        ASSERT_TRUE(Drive([] { return CommSendPoint == 0; }, 5000, false));
        ASSERT_TRUE(Drive([this] { return View().tagCommPend == 0; }, 2000, false));
        EXPECT_EQ(g_nResultStatus, c.status);
        EXPECT_FALSE(Running(TimerId::WaitCommTimer));
        // Error text left in the receive buffer would stand in front of the next reply.
        EXPECT_TRUE(View().m_revdatastr.isEmpty());
    }
}

TEST_F(RepliesTest, LevelsByStepCode)
{
    // Both losses are added to the reading: -95.3 + 0.5 + 0.2 = -94.6. The step code then decides
    // whether the corrected level is only shown or also stored.
    g_fRunPathLoss = 0.5f;
    g_fRunRxLoss = 0.2f;
    m_sim.AddFault(ReplyFor("#IMP?", LevelReply("-95.30")));
    Send("#IMP?", Protocol::Step::kShownLevel);
    EXPECT_EQ(StoreDataPot, 0);  // shown, not stored
    EXPECT_EQ(View().m_resultText, QStringLiteral("-94.6"));
    EXPECT_EQ(g_strWorstValue, QStringLiteral("-94.6"));  // an empty worst value holds none yet
    EXPECT_EQ(g_bNewData, 1);
    // The worst value is the highest level, so -94.6 replaces -300.
    g_strWorstValue = QStringLiteral("-300");
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(StoreDataPot, 1);
    EXPECT_FLOAT_EQ(StoreData[0], -95.3f + 0.5f + 0.2f);
    EXPECT_EQ(g_strWorstValue, QStringLiteral("-94.6"));
    // A read-out holding a space is frozen; dBc mode subtracts the reference.
    View().m_resultText = QStringLiteral("FAIL !");
    // The losses are added before the reference is taken off: -95.3 + 0.7 - 43.0 = -137.6.
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(View().m_resultText, QStringLiteral("FAIL !"));
    EXPECT_EQ(g_strWorstValue, QStringLiteral("-94.6"));  // -137.6 is lower
}

TEST_F(RepliesTest, AGarbledLevelIsRefusedNotStoredAsZero)
{
    // The reply has the full fifteen bytes and its "IMP", so it completes normally and only the
    // number check can refuse it. Taken as 0, it would stand above the negative levels and become
    // the worst value.
    m_sim.AddFault(ReplyFor("#IMP?", "IMP  -1x5.3dBm\r"));
    View().m_resultText = QStringLiteral("-90.0");
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(StoreDataPot, 0);
    EXPECT_EQ(View().m_resultText, QStringLiteral("-90.0"));
    EXPECT_EQ(g_bNewData, 0);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
}

TEST_F(RepliesTest, FixedValuesStopAtTheEndOfTheStore)
{
    m_sim.AddFault(ReplyFor("#IMP?", LevelReply("-95.30")));
    // The index already stands behind the last slot, so one more value would be written outside
    // the store.
    StoreDataPot = kStoreDataSize;
    // An empty worst value accepts any level, so it would show at once if the refused one got
    // through.
    g_strWorstValue.clear();
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(StoreDataPot, kStoreDataSize);
    // A level no run keeps is shown nowhere either: no screen or report holds a value saved nowhere.
    EXPECT_TRUE(View().m_resultText.isEmpty());
    EXPECT_TRUE(g_strWorstValue.isEmpty());
}

// A value is filed by its place in the sweep, found in two steps: the IM frequency picks an entry
// of fimStd, and the point table of the direction tells which sweep point has that entry.
TEST_F(RepliesTest, SweepValuesAreFiledByTheirImFrequency)
{
    const float axis[] = {1800.0f, 1801.0f, 1802.0f};
    for (int i = 0; i < 3; ++i)
        fimStd[i] = axis[i];
    // Each table lists axis entries in the order they are measured and ends with -1. Upward, point
    // 1 is entry 1 (1801 MHz); downward, point 0 is entry 2 (1802 MHz) and point 2 is entry 0
    // (1800 MHz).
    const int up[] = {0, 1, 2, -1};
    const int down[] = {2, 1, 0, -1};
    for (int j = 0; j < 4; ++j) {
        fimSWeepStdPoint[j] = up[j];
        g_nSweepStdPointDown[j] = down[j];
    }
    g_fSweepStopF1 = 900.0f;
    step = 1.0f;
    View().m_f1Text = QStringLiteral("890.0");
    m_sim.AddFault(ReplyFor("#IMP?", LevelReply("-99.00")));
    // 1801.02 is 0.02 MHz away from 1801.0 and so matches entry 1, upward point 1. F1 moves on by
    // one step, from 890.0 to 891.0, still below its stop of 900.
    Send("#IMP?", Protocol::Step::kSweepUpLevel, 1801.02f);
    EXPECT_FLOAT_EQ(StoreData[1], -99.0f);
    EXPECT_EQ(View().m_f1Text, QStringLiteral("891.0"));

    g_fSwpFixF1 = 880.0f;
    g_fSweepStopF2 = 920.0f;
    View().m_f2Text = QStringLiteral("925.0");
    // 1800.0 is entry 0, which is point 2 on the way down. F1 now shows its fixed frequency while
    // F2 steps down from 925.0 to 924.0.
    Send("#IMP?", Protocol::Step::kSweepDownLevel, 1800.0f);
    EXPECT_FLOAT_EQ(g_fStoreDataDown[2], -99.0f);
    EXPECT_EQ(View().m_f1Text, QStringLiteral("880.0"));
    EXPECT_EQ(View().m_f2Text, QStringLiteral("924.0"));

    // The first value of a direction holds the read-out instead.
    g_bStepValuePending = 1;
    // Without the pending flag F2 would step from 924.0 to 923.0. With it the read-out takes the
    // start frequency 930.0, and this one value uses the flag up.
    g_fSweepStartF2 = 930.0f;
    Send("#IMP?", Protocol::Step::kSweepDownLevel, 1802.0f);
    EXPECT_FLOAT_EQ(g_fStoreDataDown[0], -99.0f);
    EXPECT_EQ(View().m_f2Text, QStringLiteral("930.0"));
    EXPECT_EQ(g_bStepValuePending, 0);

    // No axis entry within 0.05 MHz: nothing is stored, the reading is lost, and the read-out
    // still follows the point, where the analyzer transmits.
    const int lostBefore = g_nRunLostReadings;
    // The nearest entry is 0.2 MHz away. F1 stood at 880.0 after the downward values, so one step
    // gives 881.0.
    Send("#IMP?", Protocol::Step::kSweepUpLevel, 1801.2f);
    EXPECT_EQ(g_nRunLostReadings, lostBefore + 1);
    EXPECT_EQ(View().m_f1Text, QStringLiteral("881.0"));
}

TEST_F(RepliesTest, ALevelWhileTheMarkerIsUnsetSetsItAndShowsNothing)
{
    View().m_replyFlag.clear();
    // The character behind the "P" becomes the marker, and the reply is used up by that: its
    // readable -95.3 is not stored or shown.
    m_sim.AddFault(ReplyFor("#IMP?", "IMPX  -95.3dBm\r"));
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(View().m_replyFlag, QStringLiteral("X"));
    EXPECT_EQ(StoreDataPot, 0);
    EXPECT_TRUE(View().m_resultText.isEmpty());
    // A level without any "P" leaves the marker and is dropped.
    View().m_replyFlag = QStringLiteral("Q");
    m_sim.ClearFaults();
    // This reply also has fifteen bytes, so it completes by its length although the echo "IMP" is
    // absent.
    m_sim.AddFault(ReplyFor("#IMP?", "     -95.30dBm\r"));
    Send("#IMP?", Protocol::Step::kFixedLevel);
    EXPECT_EQ(View().m_replyFlag, QStringLiteral("Q"));
    EXPECT_EQ(StoreDataPot, 0);
}

// The status reply sets the lamp and the ready state and arms the settings check. With
// g_bResetOnSst set it also clears the queue, the values, the axis and the result, and then clears
// the flag, so the next status reply leaves a new run's data alone.
TEST_F(RepliesTest, SettingsStatusTurnsTheLampGreenAndResetsOnce)
{
    g_bResetOnSst = 1;
    PushCommand("#SFA08690");
    // Each of these is filled so that the clearing can be seen; left at their defaults the checks
    // below would prove nothing.
    StoreData[5] = -80.0f;
    fimStd[0] = 900.0f;
    fimSWeepStdPoint[0] = 3;
    g_nResultStatus = RESULT_PASS;
    // The run before it in a data-replace series holds a value too.
    RunValues::KeepRunBeforeReplacing(View().m_graph.Store());
    // The reply carries a level behind the status letter to show that it is not taken for a level
    // reply as well.
    m_sim.AddFault(ReplyFor("#SST?", "SSTD -95.3dBm\r"));
    // The status request goes ahead of "#SFA08690", which is therefore still queued when the reply
    // clears the queue.
    PushCommandFront("#SST?");
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(g_bySstStatus, 'D');
    EXPECT_EQ(g_nInitialization, 1);
    EXPECT_FALSE(View().Control(IDC_LAMP_GREEN)->isHidden());
    EXPECT_EQ(CommSendPoint, 0);  // "#SFA08690" was dropped with the queue
    EXPECT_EQ(m_sim.ReceivedCommands(), QList<QByteArray>{"#SST?"});
    EXPECT_FLOAT_EQ(StoreData[5], 0.0f);
    EXPECT_FLOAT_EQ(fimStd[0], 0.0f);
    EXPECT_EQ(fimSWeepStdPoint[0], 0);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    // The earlier runs go with the values and the axis: a save then writes no point without its
    // frequency.
    const std::vector<float> shown = RunValues::HighestPerSlot(View().m_graph.Store());
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](float v) { return v == 0.0f; }));
    EXPECT_EQ(g_bResetOnSst, 0);
    EXPECT_TRUE(View().m_resultText.isEmpty());  // handled as "SST" only
    EXPECT_EQ(TagSettingcheck, 1);
    EXPECT_TRUE(Running(TimerId::SettingCheck));
}

TEST_F(RepliesTest, ReadyStatesOfRecutAndTonePower)
{
    Send("#RECUT1");
    EXPECT_EQ(g_nInitialization, 2);
    EXPECT_FALSE(View().Control(IDC_LAMP_GREEN)->isHidden());
    Send("#SPWA00430");
    EXPECT_EQ(g_nInitialization, 3);
    // A later "#RECUT1" must not take the ready state back from 3 to 2.
    Send("#RECUT1");
    EXPECT_EQ(g_nInitialization, 3);
}

TEST_F(RepliesTest, ATonePowerEchoFirstLightsTheLamp)
{
    // The lamp has to be off beforehand, otherwise the check at the end would pass without the
    // echo doing anything.
    ASSERT_TRUE(View().Control(IDC_LAMP_GREEN)->isHidden());
    Send("#SPWA00430");
    EXPECT_EQ(g_nInitialization, 3);
    EXPECT_FALSE(View().Control(IDC_LAMP_GREEN)->isHidden());
}

// The same path number means different bands on different models, and "SAB10" must not be read as
// "SAB1". The cases build on each other: the third keeps the command of the second, and the fourth
// keeps both the band and the command, so their order matters.
TEST_F(RepliesTest, BandPathRepliesSetTheBandByModel)
{
    const struct {
        const char* model;
        const char* firmware;
        QByteArray reply;
        int band;
        QByteArray command;
    } cases[] = {
        {"QX-1100", "6.2", "SAB10\r", BAND_QR1100, "#SAB10"},
        {"QX-1100", "6.2", "SAB1\r", BAND_DIGDIV, "#SAB1"},
        {"QX-1300", "6.0", "SAB8\r", BAND_LTE700L, "#SAB1"},  // command unchanged
        {"QX-2200", "6.2", "SAB0\r", BAND_LTE700L, "#SAB1"},  // not in the table: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        View().m_devType = QString::fromLatin1(c.model);
        FirmVersion = Stepped(c.firmware);
        m_sim.ClearFaults();
        m_sim.AddFault(ReplyFor("#SAB?", c.reply));
        Send("#SAB?");
        EXPECT_EQ(m_frame->m_bandIndex, c.band);
        EXPECT_EQ(g_strSabCommand, c.command);
    }
    // The band text is still that of the third case, since the model missing from the table
    // changes nothing.
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("LTE700L"));
}

TEST_F(RepliesTest, TdScdmaAPathSwitchesToIm3FixedMode)
{
    View().m_devType = QStringLiteral("QX-1500");
    FirmVersion = Stepped("5.0");
    // Order, mode and their texts all start at other values than the path demands, so a variable
    // that changes without its text, or the reverse, is noticed.
    m_frame->m_imType = IMTYPE_IM7;
    g_nMeasMode = MEAS_SWEEP;
    View().m_imText = QStringLiteral("IM7");
    View().m_modeText = QStringLiteral("扫频模式");
    m_sim.AddFault(ReplyFor("#SAB?", "SAB2\r"));
    Send("#SAB?");
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("TD-SCDMA-A"));
    EXPECT_EQ(m_frame->m_imType, IMTYPE_IM3);
    EXPECT_EQ(View().m_imText, QStringLiteral("IM3"));
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    EXPECT_EQ(View().m_modeText, QStringLiteral("点频模式"));
}

TEST_F(RepliesTest, DetectorReadings)
{
    // -1 marks the first reading as not yet taken. The first reply then fills g_nAdcVolt50, and a
    // later one goes to g_nAdcVolt80 and leaves the first alone.
    g_nAdcVolt50 = -1;
    m_sim.AddFault(ReplyFor("#ADC?", "ADC01234\r"));
    Send("#ADC?");
    EXPECT_EQ(g_nAdcVolt50, 1234);
    m_sim.ClearFaults();
    m_sim.AddFault(ReplyFor("#ADC?", "ADC00777\r"));
    Send("#ADC?");
    EXPECT_EQ(g_nAdcVolt50, 1234);
    EXPECT_EQ(g_nAdcVolt80, 777);
    EXPECT_EQ(View().m_hwInitLog, QStringLiteral("\r\nADC01234\r\n\r\nADC00777\r\n"));
}

// Each reply carries one character as a decimal code: 53 is "5", 75 is "K" and 83 is "S". The
// values 0 and 128 are not usable characters and are skipped, which gives "5KS". Address 210 is
// the last one and ends the dialogue: g_init goes to 6 and g_isSWStart to 0.
TEST_F(RepliesTest, SerialCharactersOfTheFirstConnection)
{
    g_init = 5;
    g_isSWStart = 1;
    const struct {
        int address;
        QByteArray value;
    } reads[] = {{200, "53"}, {201, "0"}, {202, "128"}, {203, "75"}, {210, "83"}};
    for (const auto& r : reads) {
        m_sim.ClearFaults();
        m_sim.AddFault(ReplyFor("#RBSRE", "RBSWE,125,0," + QByteArray::number(r.address) + "," + r.value + "\r"));
        Send(Protocol::PageByteReadCommand(r.address), r.address);
    }
    EXPECT_EQ(View().m_devSN, QStringLiteral("5KS"));
    EXPECT_EQ(DeviceSN, QStringLiteral("5KS"));
    EXPECT_EQ(g_init, 6);
    EXPECT_EQ(g_isSWStart, 0);
}

// Version and model code are found wherever they stand in the text and whatever separates them. A
// version written "ev" is held 10 higher, so "ev6.2" becomes about 16.2.
TEST_F(RepliesTest, IdentityVersionsAndModelCodes)
{
    const struct {
        QByteArray identity;
        const char* version;
        float plus;
        const char* model;
    } cases[] = {
        {"IDN,PIM ANALYZER,QX-1300,ev6.2", "6.2", 10.0f, "QX-1300"},
        {"IDN,PIM ANALYZER,v5.6 QX-1500", "5.6", 0.0f, "QX-1500"},  // the code ends the text
        {"IDN,QX-1800\tv6.1", "6.1", 0.0f, "QX-1800"},
        {"IDN,QX-2000 v4.0", "4.0", 0.0f, "QX-2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity.toStdString());
        // One test body covers all rows, so the fixture is rebuilt by hand. The calls stay paired:
        // the first TearDown() ends gtest's own SetUp(), and gtest's TearDown() ends the last one
        // here.
        TearDown();
        SetUp();
        g_init = 0;
        m_sim.State().identity.identityText = c.identity;
        View().DoInitPA();
        // The checks come as soon as stage 0 is left. On firmware 6.2 a longer run would go on to
        // read the description, which replaces the model code in g_strModelDesc.
        ASSERT_TRUE(Drive([] { return g_init >= 1; }));
        EXPECT_FLOAT_EQ(FirmVersion, Stepped(c.version) + c.plus);
        EXPECT_EQ(View().m_devType, QString::fromLatin1(c.model));
        EXPECT_EQ(g_strModelDesc, QString::fromLatin1(c.model));
        EXPECT_EQ(View().m_revdatastr_name, QString::fromLatin1(c.model));
    }
}

TEST_F(RepliesTest, ConsolePagesSeeEveryPiece)
{
    g_bShowRawReply = 1;
    // "SR" with its carriage return arrives as two bytes and then one; the console text must hold
    // both pieces joined, the line end included.
    m_sim.AddFault(SimFault(FaultKind::Split, {}, 2));
    Send("#SR");
    EXPECT_EQ(View().m_consoleReply, QStringLiteral("SR\r"));
}

// The status reply's clear keeps what every reset of the queue keeps: a tones-off queued
// meanwhile (an exit's) still goes out, first, and nothing else stays.
TEST_F(RepliesTest, SettingsStatusClearKeepsTheTonesOff)
{
    g_bResetOnSst = 1;
    PushCommand("#SFA08690");
    // The tones-off commands stand between two others, so the clear has to pick them out and close
    // the gap; keeping the head or the tail of the queue would not do.
    PushCommand("#SPA0");
    PushCommand("#SPB0");
    PushCommand("#SFB08940");
    m_sim.AddFault(ReplyFor("#SST?", "SSTd\r"));
    PushCommandFront("#SST?");
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(g_bResetOnSst, 0);
    EXPECT_EQ(m_sim.ReceivedCommands(), (QList<QByteArray>{"#SST?", "#SPA0", "#SPB0"}));
    // Only two commands were kept, so the third slot must hold no text of the old queue.
    EXPECT_TRUE(CommSendCmd[2].isEmpty());
}

// The analyzer reporting the TD-SCDMA-A path forces fixed mode with its repetition text.
TEST_F(RepliesTest, TdScdmaAPathShowsTheFixedModesRepetition)
{
    View().m_devType = QStringLiteral("QX-1500");
    FirmVersion = Stepped("5.0");
    g_nMeasMode = MEAS_SWEEP;
    // The sweep starts with the text for several repetitions, so that one left over after the
    // forced change to fixed mode would show.
    g_nSweepTimes = 3;
    View().m_repeatText = QStringLiteral("多次");
    m_sim.AddFault(ReplyFor("#SAB?", "SAB2\r"));
    Send("#SAB?");
    // The repetition text below only means something once the mode has really changed, hence the
    // ASSERT.
    ASSERT_EQ(g_nMeasMode, MEAS_FIXED);
    EXPECT_EQ(View().m_repeatText, QStringLiteral("单次"));
}
