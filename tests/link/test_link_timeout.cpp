// The reply timer (timer 10), the band-set-up timer (24) and the re-power question (31).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/support/WaitFor.h"

#include "link/Protocol.h"
#include "common/ShellTypes.h"
#include "tests/link/LinkFixture.h"

namespace {

class TimeoutTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        g_init = 6;
        Timers().SetTimer(TimerId::commsendTimer, 10);  // the pump runs after a dialogue
        ASSERT_TRUE(OpenSimPort());
    }

    // Sends the head and lets its reply (if any) arrive; the reply timer is left to the test.
    // The head is on the wire once the simulator logged it; its reply, if any, once the
    // simulator has written every piece and the program's port has taken them in.
    void SendAndSettle()
    {
        const qsizetype frames = m_sim.ReceivedCommands().size();
        Timers().Fire(TimerId::commsendTimer);
        ASSERT_TRUE(WaitFor([&] { return m_sim.ReceivedCommands().size() > frames; }));
        ASSERT_TRUE(Settle());
    }

    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Timers().Fire(TimerId::WaitCommTimer);
    }
};

}  // namespace

TEST_F(TimeoutTest, AnEchoedReplyStopsTheTimerBeforeItsSecondTick)
{
    PushCommand("#IMP?", Protocol::Step::kShownLevel);
    SendAndSettle();
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_EQ(CommPendCt, 0);
}

TEST_F(TimeoutTest, SilenceGivesUpAtTheFifthTickAndTheScanReconnects)
{
    m_sim.AddFault(SimFault(FaultKind::Silence, "#SFA"));
    TagSettingcheck = 1;
    g_bySstStatus = 0x60 | 0x04;
    Timers().SetTimer(TimerId::SettingCheck, 2000);
    Timers().SetTimer(TimerId::commsendTimer, 10);
    PushCommand("#SFA08690");
    PushCommand("#SFB09000");
    SendAndSettle();
    Tick(4);
    EXPECT_EQ(CommSendPoint, 1);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    Tick();
    EXPECT_EQ(CommPendCt, 5);
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_FALSE(Running(TimerId::commsendTimer));
    EXPECT_FALSE(Running(TimerId::SettingCheck));
    EXPECT_EQ(TagSettingcheck, 0);
    EXPECT_EQ(g_bySstStatus, 0x60);
    EXPECT_EQ(Timers().Period(TimerId::scanCommtimer), 2000);
    EXPECT_EQ(View().tagCommPend, 0);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    // The scan 2 s later finds the analyzer again and starts the short dialogue.
    m_sim.ClearFaults();
    m_sim.ClearLog();
    Timers().Fire(TimerId::scanCommtimer);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_EQ(g_nFailedScans, 1);
    EXPECT_EQ(CommPendCt, 0);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(m_sim.ReceivedCommands().first(), "#SR");
}

TEST_F(TimeoutTest, ACalibrationLosesFiveSecondsAndGoesOn)
{
    m_sim.AddFault(SimFault(FaultKind::Silence, "#SFA"));
    TagCalf1f2 = 1;
    PushCommand("#SFA08690");
    PushCommand("#SFB09000");
    SendAndSettle();
    Tick(5);
    EXPECT_EQ(CommPendCt, 0);
    EXPECT_EQ(CommSendPoint, 1);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(m_sim.ReceivedCommands().last(), "#SFB09000");
}

TEST_F(TimeoutTest, ALateIdentityEndsAtTheSecondTickWithoutARescan)
{
    m_sim.AddFault(SimFault(FaultKind::Silence, "#IDN?"));
    PushCommand("#IDN?");
    SendAndSettle();
    Tick(2);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_EQ(View().tagCommPend, 0);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
}

TEST_F(TimeoutTest, AnUnfinishedLineEndReplyWithTheSettingsCheckArmedIsALostAnalyzer)
{
    m_sim.AddFault(SimFault(FaultKind::Silence, "#IDN?"));
    TagSettingcheck = 1;
    PushCommand("#IDN?");
    SendAndSettle();
    Tick(2);
    EXPECT_TRUE(Running(TimerId::scanCommtimer));
    EXPECT_EQ(TagSettingcheck, 0);
    EXPECT_FALSE(Running(TimerId::commsendTimer));
}

TEST_F(TimeoutTest, BinaryTableRepliesAreCollectedAtTheSecondTick)
{
    m_sim.State().identity.serialNumber = 0x012C;
    m_sim.State().identity.hwVariant = 1;
    m_sim.State().SeedMemory();
    FirmVersion = Stepped("5.6");
    PushCommand("$RBSREdx0", Protocol::Step::kTableX);
    SendAndSettle();
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeBinary);
    Tick(2);
    EXPECT_EQ(DeviceSN, QStringLiteral("256"));
    PushCommand("$RBSREdy0", Protocol::Step::kTableY);
    SendAndSettle();
    Tick(2);
    EXPECT_EQ(DeviceSN, QStringLiteral("00300"));
    EXPECT_EQ(View().m_devSN, QStringLiteral("00300"));
    PushCommand("$RBSREdt0", Protocol::Step::kTableT);
    SendAndSettle();
    Tick(2);
    EXPECT_EQ(g_hwVariant, 1);
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText);
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    EXPECT_EQ(View().tagCommPend, 0);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
}

TEST_F(TimeoutTest, ABinaryReplyShorterThanEightBytesIsNeverReadPastItsEnd)
{
    m_sim.AddFault(ReplyFor("$RBSRE", "RBSRE"));
    DeviceSN = QStringLiteral("00000");
    PushCommand("$RBSREdx0", Protocol::Step::kTableX);
    SendAndSettle();
    Tick(2);
    EXPECT_EQ(DeviceSN, QStringLiteral("00000"));
    View().m_eepromValue = 9;
    PushCommand("$RBSREd\x05", Protocol::Step::kEepromByte);
    SendAndSettle();
    Tick(2);
    EXPECT_EQ(View().m_eepromValue, 9);
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
}

TEST_F(TimeoutTest, ALatePieceOfATimedOutReplyIsNotCountedInTheNextBinaryRead)
{
    // The table reply comes after the reply timer has collected nothing; the EEPROM read that
    // follows takes its own reply's byte, not the late piece's.
    Fault late = SimFault(FaultKind::Late, "$RBSREdx", 150);
    late.times = 1;
    m_sim.AddFault(late);
    m_sim.State().memory['d'][0x41] = 0xA5;
    DeviceSN = QStringLiteral("00000");
    PushCommand("$RBSREdx0", Protocol::Step::kTableX);
    Timers().Fire(TimerId::commsendTimer);
    ASSERT_TRUE(WaitFor([&] { return !m_sim.ReceivedCommands().isEmpty(); }));
    Tick(2);  // collected before the reply came: nothing
    EXPECT_EQ(DeviceSN, QStringLiteral("00000"));
    ASSERT_TRUE(WaitFor([&] { return !m_sim.RepliesPending() && View().m_MSComm.GetInBufferCount() > 0; }));

    const qsizetype sent = m_sim.SentBytes().size();
    PushCommand(Protocol::MemoryReadCommand('d', 0x41), Protocol::Step::kEepromByte);
    SendAndSettle();
    // The read ends once its echo and byte are in, or at the reply timer's collecting tick.
    ASSERT_TRUE(WaitFor([&] {
        return View().tagCommPend == 0 || View().m_MSComm.GetInBufferCount() >= m_sim.SentBytes().size() - sent;
    }));
    if (Running(TimerId::WaitCommTimer))
        Tick(2);
    EXPECT_EQ(View().m_eepromValue, 0xA5);
}

TEST_F(TimeoutTest, EepromByteReadGoesToThePanel)
{
    m_sim.State().memory['d'][0x41] = 0xA5;
    PushCommand("#WAITE0");
    PushCommand(Protocol::MemoryReadCommand('d', 0x41), Protocol::Step::kEepromByte);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(View().m_eepromValue, 0xA5);
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText);
}

TEST_F(TimeoutTest, OptionByteOfTheHardwareInitialisationIsWrittenBeforeTheEnd)
{
    g_bHwInitRunning = 1;
    FirmVersion = Stepped("5.6");
    m_sim.State().memory['n'][Protocol::kModelTypeAddress] = 0x04;
    View().m_bPaErrorCheck = 0;   // the PA error check is off: 0x10
    View().m_bLevelDetector = 1;  // 0x20
    View().m_bSwitchMatrix = 0;
    PushCommand("$RBSREn_0");
    PushCommand("#NULL");
    SendAndSettle();
    Tick(2);
    EXPECT_EQ(g_byCalTable[0], 0x34);
    ASSERT_EQ(CommSendPoint, 2);
    EXPECT_EQ(CommSendCmd[0], "$RBSWEn_");
    EXPECT_EQ(CommSendCmd[1], "#NULL");
    ASSERT_TRUE(Drive([] { return CommSendPoint == 0; }));
    ASSERT_TRUE(Drive([this] { return Wire().endsWith(QByteArray("$RBSWEn_") + char(0x34) + '\r'); }, 2000, false));
    EXPECT_EQ(m_sim.State().memory['n']['_'], 0x34);
}

TEST_F(TimeoutTest, OptionByteOnPageDIsNotTakenWithFirmware56)
{
    g_bHwInitRunning = 1;
    FirmVersion = Stepped("5.6");
    m_sim.AddFault(ReplyFor("$RBSRE", QByteArray("RBSREd_\x04")));
    PushCommand("$RBSREd_0");
    SendAndSettle();
    Tick(2);
    EXPECT_EQ(g_byCalTable[0], 0);
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_TRUE(View().m_revdatastr.isEmpty());
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
}

TEST_F(TimeoutTest, BandTimerWaitsForABandAndRunsTheSetUpOnce)
{
    g_init = 3;
    View().m_Band_sel = QStringLiteral("没有选择频带");
    Timers().SetTimer(TimerId::HardBandInitOn, 10);
    for (int i = 0; i < 5; ++i)
        Timers().Fire(TimerId::HardBandInitOn);
    EXPECT_EQ(g_init, 3);
    EXPECT_TRUE(Running(TimerId::HardBandInitOn));
    View().m_Band_sel = QStringLiteral("LTE");  // as the band-path reply sets both
    m_frame->m_bandIndex = BAND_LTE700;
    Timers().Fire(TimerId::HardBandInitOn);
    EXPECT_FALSE(Running(TimerId::HardBandInitOn));
    EXPECT_EQ(g_init, 5);  // the set-up moved the dialogue through stage 4
    EXPECT_EQ(CommSendCmd[CommSendPoint - 1], "#SSTd");
}

// A band path with no set-up row, or one no band of the model table knows: the dialogue still
// ends, at its status stage, and says which analyzer has no band set up: by its model code, or
// when its type bits name none, by the description the panel shows.
TEST_F(TimeoutTest, ABandWithoutASetUpEndsTheDialogueAndSaysSo)
{
    struct Case {
        const char* model;
        const char* description;
        const char* bandText;
        int band;
        int fires;  // band-timer ticks before the dialogue ends
        const char* named;
    };
    const Case cases[] = {
        {"QX-1100", "QX-1100 PIM", "QR1100", BAND_QR1100, 1, "QX-1100"},
        {"QX-2200", "", "没有选择频带", BAND_NONE, 501, "QX-2200"},
        {"", "QX-1100 PIM", "没有选择频带", BAND_NONE, 501, "QX-1100 PIM"},
        {"", "", "没有选择频带", BAND_NONE, 501, "?"},
    };
    for (const Case& c : cases) {
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        g_init = 3;
        View().m_devType = QString::fromLatin1(c.model);
        View().m_revdatastr_name = QString::fromLatin1(c.description);
        View().m_Band_sel = QString::fromUtf8(c.bandText);
        m_frame->m_bandIndex = c.band;
        View().DoInitPA();  // stage 3 starts the band timer and its count
        ASSERT_TRUE(Running(TimerId::HardBandInitOn)) << c.model;
        for (int i = 0; i < c.fires - 1; ++i)
            Timers().Fire(TimerId::HardBandInitOn);
        EXPECT_EQ(g_init, 3) << c.model;
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << c.model;
        Timers().Fire(TimerId::HardBandInitOn);
        EXPECT_FALSE(Running(TimerId::HardBandInitOn)) << c.model;
        EXPECT_EQ(g_init, 5) << c.model;
        ASSERT_GT(CommSendPoint, 0) << c.model;
        EXPECT_EQ(CommSendCmd[CommSendPoint - 1], "#SSTd") << c.model;
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("分析仪 %1 的频带没有设置：请选择频带。").arg(c.named));
    }
}

// A band whose set-up ends early (a tone power beyond 46 dBm with its compensation) still ends
// the dialogue; the set-up's own message says why, and no other claims that no band is set up.
TEST_F(TimeoutTest, ABandSetUpThatEndsEarlyEndsTheDialogueWithItsOwnMessage)
{
    g_init = 3;
    View().m_Band_sel = QStringLiteral("LTE");
    m_frame->m_bandIndex = BAND_LTE700;
    View().m_power1_compensation = QStringLiteral("3.1");  // 43.0 + 3.1 dBm
    MessageBoxScript::Clear();
    Timers().SetTimer(TimerId::HardBandInitOn, 10);
    Timers().Fire(TimerId::HardBandInitOn);
    EXPECT_FALSE(Running(TimerId::HardBandInitOn));
    EXPECT_EQ(g_init, 5);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << MessageBoxScript::LastText().toStdString();
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("f1功率值补偿超出范围（最大值不能大于46dbm）"));
}

TEST_F(TimeoutTest, RepowerQuestionRepeatsUntilYes)
{
    Timers().SetTimer(TimerId::Repowertimer, 2000);
    MessageBoxScript::Answer(IDNO);
    Timers().Fire(TimerId::Repowertimer);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("设备已经重启？"));
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, QStringLiteral("重启设备"));
    EXPECT_EQ(Timers().Period(TimerId::Repowertimer), 2000);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));

    View().m_hwInitLog = QStringLiteral("Initialize finished.");
    TagSettingcheck = 1;
    Timers().SetTimer(TimerId::commsendTimer, 10);
    Timers().SetTimer(TimerId::SettingCheck, 2000);
    MessageBoxScript::Answer(IDYES);
    Timers().Fire(TimerId::Repowertimer);
    EXPECT_FALSE(Running(TimerId::Repowertimer));
    EXPECT_TRUE(View().m_hwInitLog.isEmpty());
    EXPECT_FALSE(Running(TimerId::commsendTimer));
    EXPECT_FALSE(Running(TimerId::SettingCheck));
    EXPECT_EQ(TagSettingcheck, 0);
    EXPECT_EQ(Timers().Period(TimerId::scanCommtimer), 2000);
}
