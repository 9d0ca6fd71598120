// The run start: what it queues in each mode and on each firmware, its refusals, the band-path
// rule, the receive loss of every band, and the starts that wait (for the queue, for a
// connection).
#include <gtest/gtest.h>

#include <QPushButton>

#include "link/LinkView.h"
#include "measure/RunPlan.h"
#include "platform/ActionTable.h"
#include "shell/CommandIds.h"
#include "tests/measure/RunFixture.h"

namespace {

// Each test starts with an open connection, a fixed run selected and an installation number that
// lets the band path go out. Tests of other modes or numbers override these before they start.
class RunStartTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        g_nMeasMode = MEAS_FIXED;
        putFile("Install_info.ccz", "1000001");
    }

    // The text goes through the protocol's own version parsing, and the result is dereferenced at
    // once, so pass a version it accepts. Tests that need an exact threshold assign FirmVersion
    // directly.
    void Firmware(const char* version) { FirmVersion = *Protocol::SteppedFirmVersion(version); }
};

}  // namespace

TEST_F(RunStartTest, AmpsFixedRunQueuesItsSetUpInOrder)
{
    Firmware("5.6");
    View().OnStartStopMeas();
    // The whole queue is compared because order matters: the port choice comes before the tones,
    // and the level query comes last, once both frequencies are set. 08690 and 08940 are 869.0 and
    // 894.0 MHz in tenths.
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SAB0", "#M2T1", "#SR", "#RECUT1", "#SMREF", "#SFA08690",
                                           "#SFB08940", "#IMP?"}));
    // CommSendPoint counts the queued commands, so the last one, #IMP?, sits at CommSendPoint - 1.
    // Its tag marks the answer as the run's first level.
    EXPECT_EQ(tagSend[CommSendPoint - 1], Protocol::Step::kFirstRunLevel);
    EXPECT_EQ(tone2SetTimes, 100);
    // The displayed product is 2 x 869 - 894 = 844.0, and the worst frequency starts from the same
    // value.
    EXPECT_EQ(View().m_fimText, QStringLiteral("844.0"));
    EXPECT_EQ(g_strReport[18], QStringLiteral("869.0MHz       894.0MHz"));
    EXPECT_EQ(g_strReport[17], QStringLiteral("43.0dBm        43.0dBm"));
    EXPECT_EQ(g_strReport[14], QStringLiteral("反射模式"));
    EXPECT_FLOAT_EQ(g_fWorstFreq, 844.0f);
    EXPECT_EQ(g_bRunEndPending, 1);
    EXPECT_TRUE(Running(TimerId::T2messuretimer));
    EXPECT_TRUE(CurveRefreshRunning());
    for (int id : {TimerId::BeepTimer1, TimerId::BeepTimer2, TimerId::BeepTimer3})
        EXPECT_TRUE(Running(id)) << id;
    EXPECT_EQ(g_nBeepCount17, 7);  // armed silent
    EXPECT_FALSE(Running(TimerId::SettingCheck));
    EXPECT_EQ(TagSettingcheck, 0);
}

TEST_F(RunStartTest, TransmissionQueuesSmtraBeforeTheTones)
{
    Firmware("5.6");
    // The frame's port and the view's text are set by hand, and both are needed: the port is what
    // differs from the reflection run, and the text is what the report is expected to show.
    m_frame->m_reflTrans = PORT_TRANSMISSION;
    View().m_reflTransText = QStringLiteral("传输模式");
    g_PathLoss2 = 1.5f;
    View().OnStartStopMeas();
    // #SMTRA takes the place of #SMREF; the other commands and their order match the reflection
    // run. The run also takes its path loss from g_PathLoss2 here.
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SAB0", "#M2T1", "#SR", "#RECUT1", "#SMTRA", "#SFA08690",
                                           "#SFB08940", "#IMP?"}));
    EXPECT_EQ(g_strReport[14], QStringLiteral("传输模式"));
    EXPECT_FLOAT_EQ(g_fRunPathLoss, 1.5f);
}

TEST_F(RunStartTest, TheBandPathFollowsTheInstallationNumberAndFirmware)
{
    // A full number ending in 0 drops #SAB0 on firmware 5.6, but not on 3.49. The number 10 also
    // ends in 0 yet keeps the command, so a short or empty number counts as having the band path.
    // #RECUT1 follows the firmware alone: it is sent on 5.6 and not on 3.49, with the same number.
    const struct {
        const char* install;
        float firmware;
        bool bandPath;
        bool recut;
    } cases[] = {
        {"1000001", 5.6f, true, true},   {"1000000", 5.6f, false, true}, {"1000000", 3.49f, true, false},
        {"10", 5.6f, true, true},        {"", 5.6f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.install) + " " + std::to_string(c.firmware));
        putFile("Install_info.ccz", c.install);
        FirmVersion = c.firmware;
        // Commands left by the previous case would satisfy contains(), so the queue is emptied.
        // The first-run flag is set again because a later run of a series sends neither of the two
        // commands checked here.
        ClearCommandQueue();
        g_bFirstRunOfSeries = 1;
        View().StartMeas();
        EXPECT_EQ(Queued().contains("#SAB0"), c.bandPath);
        EXPECT_EQ(Queued().contains("#RECUT1"), c.recut);
        View().StopMeas();
    }
}

TEST_F(RunStartTest, ALaterRunOfASeriesSendsNeitherBandPathNorRecutNorSmref)
{
    Firmware("5.6");
    // Clearing the flag by hand stands for a second run. The port and band set-up is left out, but
    // the tones are sent again and the level query still closes the queue.
    g_bFirstRunOfSeries = 0;
    View().StartMeas();
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#M2T1", "#SR", "#SFA08690", "#SFB08940", "#IMP?"}));
}

TEST_F(RunStartTest, SweepOnFirmware30TagsTheDownLatch)
{
    g_nMeasMode = MEAS_SWEEP;
    View().OnStartStopMeas();
    const QList<QByteArray> tail = From(Queued(), "#SFB");
    // Tone 2 is set first and stays at 894 while tone 1 takes the first point, 869. The comparison
    // starts at #SFB, so the set-up before it is left to the other tests.
    EXPECT_EQ(tail, (QList<QByteArray>{"#SFB08940", "#SFA08690", "#MSWL1", "#MDNL0", "#IMP?"}));
    // The tag for the up pass sits on #MDNL0, the last command but one, and not on the level
    // query. Both carry the first point's product, 2 x 869 - 894 = 844.
    EXPECT_EQ(tagSend[CommSendPoint - 2], Protocol::Step::kSweepUp);
    EXPECT_FLOAT_EQ(fim[CommSendPoint - 2], 844.0f);
    EXPECT_EQ(tagSend[CommSendPoint - 1], 22);
    EXPECT_FLOAT_EQ(fim[CommSendPoint - 1], 844.0f);
    // The first point is already in the queue, so the current frequency holds the next one: 869 +
    // 1 = 870.
    EXPECT_FLOAT_EQ(g_fSweepCurFreq, 870.0f);
    EXPECT_EQ(g_nSweepPhase, 1);
    EXPECT_EQ(Timers().Period(TimerId::SweepTimer), 103);
}

TEST_F(RunStartTest, Firmware60ALaterSweepWithoutPauseSwitchesTheTonesFirst)
{
    g_nMeasMode = MEAS_SWEEP;
    FirmVersion = 6.0f;
    finish_swp_tms = 1;
    g_bFirstRunOfSeries = 0;
    View().StartMeas();
    // #SPA0 and #SPB0 open the queue, and #SPA1 and #SPB1 follow after two blocks of ten #SR with
    // #MDNL0 between them. So #MDNL0 goes out before the frequencies here, and not after #MSWL1 as
    // in the sweep above. The band path, #RECUT1 and port commands are missing because this is a
    // later run of a series.
    QList<QByteArray> expected = {"#SPA0", "#SPB0"};
    for (int i = 0; i < 10; ++i)
        expected.append("#SR");
    expected.append("#MDNL0");
    for (int i = 0; i < 10; ++i)
        expected.append("#SR");
    expected += {"#SPA1", "#SPB1", "#SR", "#SFB08940", "#SFA08690", "#MSWL1", "#IMP?"};
    EXPECT_EQ(Queued(), expected);
}

TEST_F(RunStartTest, AStartWithCommandsQueuedWaitsOnOldFirmware)
{
    // 4.29 and 4.3 stand on the two sides of the threshold: below it a start waits for an empty
    // queue, from it on the start goes ahead with commands still queued.
    FirmVersion = 4.29f;
    PushCommand("#SST?");
    m_holdPauses = true;
    View().OnStartStopMeas();
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(Timers().Period(TimerId::WaitQueueTimer), 300);
    // Firing the timer by hand while #SST? is still queued shows that a tick checks the queue
    // first and leaves the start waiting.
    Timers().Fire(TimerId::WaitQueueTimer);  // still queued: nothing
    EXPECT_FALSE(View().RunShown());
    // Once the queue drains, the next tick starts the run and ends the timer. The press after that
    // stops the run, since the same button does both.
    ASSERT_TRUE(Drive([this] { return View().RunShown(); }));
    EXPECT_FALSE(Running(TimerId::WaitQueueTimer));
    View().OnStartStopMeas();

    // The run's own commands must be gone before the second half, so that the single #SST? is what
    // the new start finds queued.
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    FirmVersion = 4.3f;
    PushCommand("#SST?");
    View().OnStartStopMeas();
    EXPECT_TRUE(View().RunShown());
}

TEST_F(RunStartTest, APressWhileAStartWaitsCancelsIt)
{
    FirmVersion = 4.29f;
    PushCommand("#SST?");
    View().OnStartStopMeas();
    ASSERT_TRUE(Running(TimerId::WaitQueueTimer));
    // While the wait timer runs, the button means cancel, although no run is shown yet.
    View().OnStartStopMeas();
    EXPECT_FALSE(Running(TimerId::WaitQueueTimer));
    // Draining the queue gives a surviving start its chance to begin. The absence of #M2T1 among
    // the sent commands then proves that none did.
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(Commands().contains("#M2T1"));
}

TEST_F(RunStartTest, StartAndStopEndTheTimersOfAnEarlierStart)
{
    // The three timers are set by hand as if left over from an earlier start. They are set again
    // before StopMeas because StartMeas has already ended them, and otherwise the second check
    // would prove nothing.
    for (int id : {TimerId::AnalyzerSweepTimer, TimerId::AnalyzerSpectrumTimer, TimerId::WaitQueueTimer})
        Timers().SetTimer(id, 100);
    View().StartMeas();
    for (int id : {TimerId::AnalyzerSweepTimer, TimerId::AnalyzerSpectrumTimer, TimerId::WaitQueueTimer})
        EXPECT_FALSE(Running(id)) << id;
    for (int id : {TimerId::AnalyzerSweepTimer, TimerId::AnalyzerSpectrumTimer, TimerId::WaitQueueTimer})
        Timers().SetTimer(id, 100);
    View().StopMeas();
    for (int id : {TimerId::AnalyzerSweepTimer, TimerId::AnalyzerSpectrumTimer, TimerId::WaitQueueTimer})
        EXPECT_FALSE(Running(id)) << id;
}

TEST_F(RunStartTest, ARefusedStartShowsItsMessageAndQueuesNothing)
{
    // Each row spoils one setting of an otherwise valid start. The loop rebuilds the valid state
    // before every row, so the message can be traced to that one change.
    const struct {
        const char* message;
        std::function<void(CMainFrame&)> set;
    } cases[] = {
        {"请选择传输模式或反射模式", [](CMainFrame& f) { f.m_reflTrans = 0; }},
        {"请选择频带", [](CMainFrame& f) { f.m_bandIndex = BAND_NONE; }},
        {"请选择频带", [](CMainFrame& f) { f.m_bandIndex = BAND_TETRA422; }},
        // The frame still holds a band, but the panel shows none: the analyzer was not set to it.
        {"请选择频带",
         [](CMainFrame& f) { f.GetActiveView()->m_Band_sel = QString::fromUtf8(LinkView::kNoBandText); }},
        // A shown file names its band, but the analyzer was never set to one: the start-up's
        // band report went unanswered.
        {"请选择频带",
         [](CMainFrame& f) {
             f.ShowFileBand(BAND_AMPS);
             g_nAnalyzerBand = BAND_NONE;
         }},
        {"请选择 IM", [](CMainFrame& f) { f.m_imType = IMTYPE_NONE; }},
        {"请选择测量模式", [](CMainFrame&) { g_nMeasMode = 0; }},
    };
    // Two rows overwrite the shown band and the analyzer's band, so both are kept here and put
    // back for each case.
    const QString shownBand = View().m_Band_sel;
    const int analyzerBand = g_nAnalyzerBand;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        View().m_Band_sel = shownBand;
        g_nAnalyzerBand = analyzerBand;
        m_frame->m_reflTrans = PORT_REFLECTION;
        m_frame->SelectBand(BAND_AMPS);
        m_frame->m_imType = IMTYPE_IM3;
        g_nMeasMode = MEAS_FIXED;
        // A loss other than 0 is needed to notice whether the refusal clears it.
        g_fRunRxLoss = 3.0f;
        c.set(*m_frame);
        g_nStartRefused = 0;
        MessageBoxScript::Clear();
        View().OnStartStopMeas();
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(g_nStartRefused, 1);
        EXPECT_EQ(CommSendPoint, 0);
        EXPECT_EQ(View().m_btnStartStop->text(), QStringLiteral("启动测量"));
        // Where the frame holds no band that can run, BAND_NONE or BAND_TETRA422, the refused
        // start also zeroes the receive loss. The refusals that leave AMPS in the frame are not
        // held to this.
        if (m_frame->m_bandIndex != BAND_AMPS) {
            EXPECT_FLOAT_EQ(g_fRunRxLoss, 0.0f);
        }
    }
}

TEST_F(RunStartTest, TetraWithoutAPlanRowSaysSoWithoutARefusal)
{
    // The band has a run entry but no row for IM9, so RunStartPlan is empty. That differs from
    // TETRA422, which has no entry and is refused with the request to select a band; here
    // g_nStartRefused stays 0.
    m_frame->m_bandIndex = BAND_TETRA390;
    m_frame->m_imType = IMTYPE_IM9;
    g_nStartRefused = 0;
    View().OnStartStopMeas();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Does not support the current selection!"));
    EXPECT_EQ(g_nStartRefused, 0);
    EXPECT_FALSE(View().RunShown());
}

TEST_F(RunStartTest, UmtsIm11UsesTheBuiltInPlanWithoutASetupFile)
{
    m_frame->m_bandIndex = BAND_UMTS;
    m_frame->m_imType = IMTYPE_IM11;
    View().OnStartStopMeas();
    // IM11 uses coefficients 6 and 5, whose sum is the order: 6 x 2130 - 5 x 2170 = 1930.
    EXPECT_FLOAT_EQ(fix_f1, 2130.0f);
    EXPECT_FLOAT_EQ(g_fFixF2, 2170.0f);
    EXPECT_EQ(View().m_fimText, QStringLiteral("1930.0"));
    EXPECT_EQ(g_nImCoefF1, 6);
    EXPECT_EQ(g_nImCoefF2, 5);
    EXPECT_EQ(g_strReport[13], QStringLiteral("IM11"));
}

TEST_F(RunStartTest, AnImSetupFileReplacesThePlanAndTonePowersComeFromThePowerFile)
{
    // Both files hold five-digit fields in tenths. The first two fields of the plan, 08700 and
    // 08940, are the fixed tones, so tone 1 moves from 869.0 to 870.0 MHz.
    putFile("amps_im3_setup.ccz", "087000894008690089400871008890000100869008940");
    putFile("amps_pow_setup.ccz", "0041500420");
    g_PathLoss = 0.5f;
    View().OnStartStopMeas();
    EXPECT_EQ(From(Queued(), "#SFA"), (QList<QByteArray>{"#SFA08700", "#SFB08940", "#IMP?"}));
    // strpow1 keeps the file's field as it stands, while the report subtracts the line loss: 41.5
    // - 0.5 = 41.0 and 42.0 - 0.5 = 41.5 dBm.
    EXPECT_EQ(strpow1, QStringLiteral("00415"));
    EXPECT_EQ(g_strReport[17], QStringLiteral("41.0dBm        41.5dBm"));
}

TEST_F(RunStartTest, EveryBandTakesTheReceiveLossOfItsSlot)
{
    const struct {
        int band;
        RxLossSlot slot;
    } cases[] = {
        {BAND_AMPS, RXLOSS_AMPS},         {BAND_TDA, RXLOSS_TD_B},         {BAND_TDF, RXLOSS_TD_A},
        {BAND_TDE, RXLOSS_TD_C},          {BAND_WIFI, RXLOSS_WIMAX},       {BAND_LTE700L, RXLOSS_LTE},
        {BAND_LTE700U, RXLOSS_LTE},       {BAND_WCS, RXLOSS_AWS},          {BAND_TETRA390, RXLOSS_TD_C},
        {BAND_TETRA392, RXLOSS_TD_C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        // With every other slot at 0, a run that read the wrong one would show 0 instead of 2.5.
        // Several bands share a slot: both LTE700 halves use RXLOSS_LTE, and TDE and the two TETRA
        // bands use RXLOSS_TD_C.
        View().m_rxLoss.fill(0.0f);
        View().SetRxLoss(c.slot, 2.5f);
        m_frame->m_bandIndex = c.band;
        View().StartMeas();
        EXPECT_FLOAT_EQ(g_fRunRxLoss, 2.5f);
        View().StopMeas();
        ClearCommandQueue();
    }
}

// A file shown in dBc has its levels against the file's powers with no line loss; a run in dBc
// takes its band's tone 1 less the line loss again, the band the run takes from the analyzer
// when the file named another. The limit keeps its dBm value, and so do the readings.
TEST_F(RunStartTest, ARunInDbcTakesItsOwnBandsReferenceAfterAShownFile)
{
    putFile("amps_pow_setup.ccz", "0043000430");
    putFile("egsm_pow_setup.ccz", "0040000400");
    g_PathLoss = 2.0f;
    // A short two-tone time keeps these real runs brief. The first run exists to produce the AMPS
    // file that both cases show.
    g_nTwoToneTimeMs = 1000;
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    const QString path = SettingPath(QStringLiteral("amps.dat"));
    ASSERT_EQ(m_frame->DataSave(path), SaveOutcome::Written);
    // The reference is the band's tone 1 power less the line loss: 43.0 - 2.0 = 41.0 for AMPS and
    // 40.0 - 2.0 = 38.0 for EGSM. In the second row the file names AMPS while the analyzer is on
    // EGSM, and the analyzer's band has to win.
    const struct {
        int analyzerBand;
        int commandId;  // 0: the analyzer stays on the file's band
        float reference;
    } cases[] = {{BAND_AMPS, 0, 41.0f}, {BAND_EGSM, ID_EGSM_SEL, 38.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analyzerBand);
        // ID_DBM_DBC toggles, so a case that ended in dBc is first switched back. The trigger
        // after the file is shown then surely enters dBc.
        if (g_DbcMode == 1)
            m_frame->Actions().Trigger(ID_DBM_DBC);
        if (c.commandId != 0)
            m_frame->Actions().Trigger(c.commandId);
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        ASSERT_EQ(g_nAnalyzerBand, c.analyzerBand);
        ASSERT_TRUE(m_frame->CurrentShow(path));
        m_frame->Actions().Trigger(ID_DBM_DBC);
        ASSERT_EQ(g_DbcMode, 1);
        // Limit plus reference is the limit in dBm. The start may change both parts, but their sum
        // has to stay the same.
        const float limitDbm = g_AlarmLimit + g_DbcReference;
        // Clearing the simulator's log leaves this run's levels as the ones AnsweredLevels can
        // return.
        m_sim.ClearLog();
        MessageBoxScript::Clear();

        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown());
        EXPECT_FLOAT_EQ(g_DbcReference, c.reference);
        EXPECT_FLOAT_EQ(g_AlarmLimit + g_DbcReference, limitDbm);
        EXPECT_FLOAT_EQ(View().AlarmLevel(), g_AlarmLimit);
        ASSERT_TRUE(DriveUntilRunEnds());
        const QList<float> levels = AnsweredLevels();
        ASSERT_FALSE(levels.isEmpty());
        // The level itself stays in dBm and the reference is subtracted for display: a level of
        // -100.0 would show as -141.0 against 41.
        EXPECT_EQ(View().m_resultText.trimmed(), QString::number(levels.last() - c.reference, 'f', 1));
    }
}

// The run's reference moves a dBc limit with it; one it would carry outside 0 ~ -200 dBc is
// refused before anything is sent, since the run's result could not be loaded back with it.
// A band set-up, which cannot be refused, keeps the reference it had.
TEST_F(RunStartTest, ARunWhoseReferenceWouldCarryTheLimitOutOfBoundsIsRefused)
{
    // The new limit is the old limit + 30 - the new reference. With 43.0 dBm, -190 becomes -203
    // and is refused, while -180 becomes -193 and passes. With 20.0 dBm, -5 becomes +5, which
    // breaks the upper bound.
    const struct {
        const char* powers;  // the band's power file: tone 1's reference at no line loss
        float limit;         // dBc against a reference of 30 dBm before the start
        const char* refusal;  // nullptr: the run starts
    } cases[] = {
        {"0043000430", -190.0f, "告警门限将变为 -203.0 dBc，不在 0 ~ -200 之间，请先修改告警门限"},
        {"0043000430", -180.0f, nullptr},
        {"0020000200", -5.0f, "告警门限将变为 5.0 dBc，不在 0 ~ -200 之间，请先修改告警门限"},
    };
    g_PathLoss = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        putFile("amps_pow_setup.ccz", c.powers);
        g_DbcMode = 1;
        g_DbcReference = 30.0f;
        g_AlarmLimit = c.limit;
        // The limit lives in the global and in the view's control. Both are set here, and both are
        // checked after a refusal.
        View().SetAlarmLevel(c.limit);
        g_nStartRefused = 0;
        MessageBoxScript::Clear();
        m_sim.ClearLog();
        View().OnStartStopMeas();
        if (!c.refusal) {
            EXPECT_TRUE(View().RunShown());
            EXPECT_FLOAT_EQ(g_DbcReference, 43.0f);
            EXPECT_FLOAT_EQ(g_AlarmLimit, c.limit - 13.0f);
            // The run has to end before the next case, which rewrites the reference and the limit.
            ASSERT_TRUE(DriveUntilRunEnds());
            continue;
        }
        // Waiting for idle comes first, so that a command queued by mistake would have reached the
        // simulator's log before the log is checked for being empty.
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(g_nStartRefused, 1);
        EXPECT_FALSE(View().RunShown());
        EXPECT_FLOAT_EQ(g_DbcReference, 30.0f);
        EXPECT_FLOAT_EQ(g_AlarmLimit, c.limit);
        EXPECT_FLOAT_EQ(View().AlarmLevel(), c.limit);
        EXPECT_TRUE(Commands().isEmpty()) << Commands().join(' ').toStdString();
        View().HardBandInit();  // a band set-up leaves the reference as it was too
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        EXPECT_FLOAT_EQ(g_DbcReference, 30.0f);
        EXPECT_FLOAT_EQ(g_AlarmLimit, c.limit);
    }
}

TEST_F(RunStartTest, WhileTheAnalyzerInitialisesTheStartWaits)
{
    // The port is open but initialisation is marked as not done, so the start shows a message and
    // queues nothing.
    g_nInitialization = 0;
    View().OnStartStopMeas();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("正在初始化，请稍等!"));
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(CommSendPoint, 0);
}

TEST_F(RunStartTest, WithoutAMainWindowTheStartIsRefusedSilently)
{
    // The view outlives its frame here. The test takes ownership, and the view must leave its Qt
    // parent before the frame is destroyed, or the frame would delete it too and the pointer would
    // dangle.
    std::unique_ptr<CKesmarFormView> view(m_view);
    view->setParent(nullptr);
    m_frame.reset();
    ASSERT_EQ(MainFrame(), nullptr);
    g_nStartRefused = 0;
    view->OnStartStopMeas();
    EXPECT_EQ(g_nStartRefused, 1);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

namespace {

// Unlike RunStartTest, this fixture does not connect, so each start below meets a closed port.
class ConnectStartTest : public RunFixture {};

}  // namespace

TEST_F(ConnectStartTest, AClosedPortIsConnectedFirstAndTheRunStartsAfterTheDialogue)
{
    g_nMeasMode = MEAS_FIXED;
    // The answer is scripted before the press because the question is asked inside
    // OnStartStopMeas.
    MessageBoxScript::Answer(IDYES);
    View().OnStartStopMeas();
    ASSERT_FALSE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(MessageBoxScript::Shown().front().text, QStringLiteral("设备未连接。现在连接？"));
    EXPECT_EQ(MessageBoxScript::Shown().front().caption, QStringLiteral("请先连接设备"));
    EXPECT_EQ(g_nStartRefused, 0);
    // Agreeing to connect does not count as a refusal. The flag remembers the start, and the run
    // begins later, when the event loop has carried the connection through.
    EXPECT_EQ(g_bStartAfterConnect, 1);
    EXPECT_FALSE(View().RunShown());
    ASSERT_TRUE(Drive([this] { return View().RunShown(); }));
    EXPECT_EQ(g_bStartAfterConnect, 0);
    ASSERT_TRUE(Drive([this] { return Commands().contains("#IMP?"); }));
    const QList<QByteArray> wire = Commands();
    const qsizetype status = wire.indexOf("#SSTd");
    // indexOf gives -1 for a missing command, and any position would then pass the comparison
    // below, so the presence of #SSTd is checked first.
    ASSERT_GE(status, 0);
    EXPECT_GT(wire.indexOf("#IMP?"), status);  // the dialogue ended before the run began
    EXPECT_FALSE(View().Control(IDC_LAMP_RED)->isHidden());
    EXPECT_FALSE(ShownText("正在初始化，请稍等!"));
    View().OnStartStopMeas();
}

TEST_F(ConnectStartTest, AConnectionThatNeverIdentifiesTakesThePendingStartWithIt)
{
    // The simulator stays silent, so the port opens but the device never identifies itself. The
    // scan button's text and the port number are set so that the start connects to this one port.
    m_sim.AddFault(SimFault(FaultKind::Silence));
    View().m_btnScan->setText(QString::fromUtf8(LinkView::kConnectText));  // a chosen port, not a scan
    View().m_ncom = QString::number(SerialPorts::NumberForDevice(m_sim.SlavePath()));
    MessageBoxScript::Answer(IDYES);
    View().OnStartStopMeas();
    ASSERT_EQ(g_bStartAfterConnect, 1);
    ASSERT_TRUE(Running(TimerId::WaitQueueTimer));
    // The wait timer is fired by hand instead of waiting in real time. The loop stops as soon as
    // the timer ends itself, and after eleven ticks at the latest.
    for (int tick = 0; tick <= 10 && Running(TimerId::ConnectWaitTimer); ++tick)
        Timers().Fire(TimerId::ConnectWaitTimer);
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_FALSE(Running(TimerId::WaitQueueTimer));
    EXPECT_EQ(g_bStartAfterConnect, 0);
    // The condition can never hold, so this simply keeps events running until the limit of 300 is
    // used up, which gives a leftover start the chance to show itself.
    Drive([] { return false; }, 300);
    EXPECT_FALSE(View().RunShown());
}

TEST_F(ConnectStartTest, DecliningTheConnectionRefusesTheStart)
{
    MessageBoxScript::Answer(IDNO);
    View().OnStartStopMeas();
    // Declining is a refusal, unlike the accepted connection above: the refused flag is set, no
    // start is kept for later and the port stays closed.
    EXPECT_EQ(g_nStartRefused, 1);
    EXPECT_EQ(g_bStartAfterConnect, 0);
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
}

TEST_F(ConnectStartTest, APressWhileTheConnectionIsMadeCancelsTheStart)
{
    MessageBoxScript::Answer(IDYES);
    View().OnStartStopMeas();
    ASSERT_EQ(g_bStartAfterConnect, 1);
    // The second press withdraws the pending start but not the connection. Initialisation still
    // completes and the queue empties, and even then no run appears.
    View().OnStartStopMeas();
    EXPECT_EQ(g_bStartAfterConnect, 0);
    ASSERT_TRUE(Drive([] { return g_nInitialization >= 1 && CommSendPoint == 0; }));
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_FALSE(View().RunShown());
}
