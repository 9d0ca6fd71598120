// The command pump and the sender, with the bytes checked on the simulator's wire.
#include <gtest/gtest.h>

#include "link/Protocol.h"
#include "tests/link/LinkFixture.h"

namespace {

// The port stays closed here. Tests that look at the wire open it themselves; the others use the
// closed port to check the sender's bookkeeping without any reply coming in.
class SenderTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        g_init = 6;  // the start-up dialogue is over
        Timers().SetTimer(TimerId::commsendTimer, 10);  // the pump runs after a dialogue
    }

    // Sends the head with one pump tick and returns what the sender armed.
    void SendOne()
    {
        // One tick sends at most one command, so firing it by hand lets a test look at the state
        // between the sending and the reply.
        Timers().Fire(TimerId::commsendTimer);
    }
};

}  // namespace

TEST_F(SenderTest, AnEmptyQueueSendsNothingAndStartsNoTimer)
{
    ASSERT_TRUE(OpenSimPort());
    SendOne();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Wire().isEmpty());
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_EQ(View().tagCommPend, 0);
}

TEST_F(SenderTest, OneCommandInFlightUntilItsReply)
{
    ASSERT_TRUE(OpenSimPort());
    PushCommand("#SFA08690");
    PushCommand("#SFB09000");
    SendOne();
    // Nine bytes are awaited: the eight of the echo "SFA08690" and the carriage return.
    EXPECT_EQ(View().tagCommPend, 9);
    EXPECT_EQ(TagCurrentCommand, "SFA08690");
    EXPECT_EQ(TagWaitTimerIsKilled, 0);
    EXPECT_EQ(Timers().Period(TimerId::WaitCommTimer), 1000);
    SendOne();  // a reply is awaited: the pump holds the next command
    EXPECT_EQ(CommSendPoint, 1);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(Wire(), "#SFA08690\r#SFB09000\r");
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_EQ(TagWaitTimerIsKilled, 1);
}

// The awaited length counts the carriage return: "#ADC?" is answered by "ADC", five digits and the
// line end, which makes 9. 1000 stands where no fixed length is awaited. The page letter of a
// table read depends on the firmware, "d" for 4.9, "n" for 5.0 and "}" for 5.7, and the echo has
// to follow it.
TEST_F(SenderTest, PageLetterEchoAndExpectedLength)
{
    struct Case {
        QByteArray text;
        int code;
        const char* firmware;
        QByteArray wire;
        int expected;
        QByteArray echo;
    };
    const Case cases[] = {
        {"#IMP?", 0, "6.2", "#IMP?", 15, "IMP"},
        {"#SFA08690", 0, "6.2", "#SFA08690", 9, "SFA08690"},
        {"#SPWA?", 0, "6.2", "#SPWA?", 10, "SPWA"},
        {"#ADC?", 0, "6.2", "#ADC?", 9, "ADC"},
        {"#IDN?", 0, "6.2", "#IDN?", 1000, "IDN"},
        {"#RBSRE,125,0,095", 95, "6.2", "#RBSRE,125,0,095", 1000, "RBSWE,125,0,095"},
        // A binary table read is answered under the read's name, page and table letter.
        {"$RBSREdx0", 7, "4.9", "$RBSREdx0", 1000, "RBSREdx"},
        {"$RBSREdx0", 7, "5.0", "$RBSREnx0", 1000, "RBSREnx"},
        {"$RBSREdy0", 8, "5.6", "$RBSREny0", 1000, "RBSREny"},  // 5.6 is held below 5.6
        {"$RBSREdt0", 14, "5.7", "$RBSRE}t0", 1000, "RBSRE}t"},
    };
    ASSERT_TRUE(OpenSimPort());
    QByteArray wire;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " v" + c.firmware);
        // The version must be set before the command goes out, because it decides the page letter.
        FirmVersion = Stepped(c.firmware);
        PushCommand(c.text, c.code);
        SendOne();
        EXPECT_EQ(View().tagCommPend, c.expected);
        EXPECT_EQ(TagCurrentCommand, c.echo);
        ASSERT_TRUE(DriveUntilIdle());
        wire += c.wire + '\r';
    }
    EXPECT_EQ(Wire(), wire);
}

TEST_F(SenderTest, StepCodesTravelLoweredAndAWriteToAClosedPortCountsAsSent)
{
    // Codes 21 and 31 both travel as 11, 22 as 12 and 23 as 13; the others arrive unchanged, page
    // addresses such as 95 and 200 among them.
    const std::pair<int, int> codes[] = {{21, 11}, {31, 11}, {22, 12}, {23, 13}, {12, 12},
                                         {95, 95}, {200, 200}, {221, 221}, {5, 5}, {0, 0}};
    for (const auto& [queued, travelling] : codes) {
        PushCommand("#SR", queued, 901.5f);
        SendOne();
        EXPECT_EQ(tagSend[kInFlightCodeSlot], travelling) << queued;
        EXPECT_FLOAT_EQ(fim[kInFlightFimSlot], 901.5f);
        // Nothing was written, yet the command is in flight and the reply timer runs.
        EXPECT_EQ(View().tagCommPend, 3);
        EXPECT_TRUE(Running(TimerId::WaitCommTimer));
        // No reply can come through the closed port, so the wait is ended by hand; otherwise the
        // pump would hold the next command.
        View().tagCommPend = 0;
    }
    EXPECT_EQ(CommSendPoint, 0);
}

TEST_F(SenderTest, WaitStepsSwitchTheInputModeAndWriteNothing)
{
    ASSERT_TRUE(OpenSimPort());
    // These values belong to the command in flight. A wait step is not one, so it must leave both
    // as they are.
    tagSend[kInFlightCodeSlot] = 42;
    fim[kInFlightFimSlot] = 7.0f;
    PushCommand("#WAITE0");
    PushCommand("#SR");
    SendOne();
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeBinary);
    EXPECT_EQ(CommSendPoint, 1);
    EXPECT_EQ(CommSendCmd[0], "#SR");
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_EQ(tagSend[kInFlightCodeSlot], 42);
    EXPECT_FLOAT_EQ(fim[kInFlightFimSlot], 7.0f);
    EXPECT_EQ(View().tagCommPend, 0);
    PushCommand("#WAITE1");
    // The step is recognised anywhere in the text, so this one is not written either, and with
    // neither 0 nor 1 behind it the input mode stays as it was.
    PushCommand("x#WAITEy");
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText);
    EXPECT_EQ(Wire(), "#SR\r");
}

TEST_F(SenderTest, InputSwitchesNeverOpenAClosedPort)
{
    PushCommand("#WAITE0");
    SendOne();
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeBinary);
    PushCommand("$RBSREdx0", 7);
    // The mode goes back to text so that the binary table read has to switch it itself, again
    // without opening the port.
    View().m_MSComm.SetInputMode(CMSComm::kInputModeText);
    SendOne();
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeBinary);
}

TEST_F(SenderTest, EndMarkerEndsTheWaitWithoutWriting)
{
    ASSERT_TRUE(OpenSimPort());
    // Unlike a wait step, the end marker does hand its step code and frequency to the in-flight
    // slots, although nothing is written.
    PushCommand("#NULL", 5, 3.0f);
    View().tagCommPend = 0;
    CommPendCt = 3;
    SendOne();
    EXPECT_EQ(tagSend[kInFlightCodeSlot], 5);
    EXPECT_FLOAT_EQ(fim[kInFlightFimSlot], 3.0f);
    EXPECT_EQ(CommPendCt, 0);
    EXPECT_EQ(TagWaitTimerIsKilled, 1);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Wire().isEmpty());
}

TEST_F(SenderTest, EndMarkerOfTheHardwareInitialisationAsksForARepower)
{
    g_bHwInitRunning = 1;
    Timers().SetTimer(TimerId::commsendTimer, 10);
    PushCommand("#NULL");
    // This command must be dropped: the end of the initialisation empties the queue and stops the
    // pump, and only the repower timer goes on.
    PushCommand("#SR");
    SendOne();
    EXPECT_EQ(View().m_hwInitLog, QStringLiteral("Initialize finished."));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("初始化完成 \r\n请重新启动设备"));
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_FALSE(Running(TimerId::commsendTimer));
    EXPECT_EQ(Timers().Period(TimerId::Repowertimer), 2000);
}

TEST_F(SenderTest, HardwareInitialisationWaitsForALineEndAfterEveryCommand)
{
    g_bHwInitRunning = 1;
    PushCommand("#SFA08690");
    SendOne();
    // Outside the initialisation the same command awaits 9 bytes. Here the length is put out of
    // reach, and each command sent adds a dot to the log.
    EXPECT_EQ(View().tagCommPend, 1000);
    EXPECT_EQ(View().m_hwInitLog, QStringLiteral("."));
}

TEST_F(SenderTest, MemoryWritesCarryTheirDataBytes)
{
    // Each byte differs from the others, so a wrong index or the wrong table shows on the wire:
    // entry 2 of the calibration table is 0x12, entry 2 of the receiver table 0x42.
    for (int i = 0; i < kCalTableBytes; ++i)
        g_byCalTable[i] = static_cast<unsigned char>(0x10 + i);
    for (int i = 0; i < kRxCalBytes; ++i)
        g_byRxCal[i] = static_cast<unsigned char>(0x40 + i);
    View().m_eepromValue = 0x7E;
    FirmVersion = Stepped("6.2");
    struct Case {
        QByteArray text;
        int code;
        QByteArray data;
        int expected;
    };
    const auto cal = [](int i) { return QByteArray(1, char(0x10 + i)); };
    const auto rx = [](int i) { return QByteArray(1, char(0x40 + i)); };
    // The address letter picks the data, on any page that has it. Where the text is the same the
    // step code decides: "$RBSWEds" carries entries 4 to 6 with code 4 and entries 8 to 10 with
    // code 5.
    const Case cases[] = {
        {"$RBSWE}e", 0, cal(2), 9},
        {"$RBSWEnd", 0, cal(13), 9},
        {"$RBSWEnf", 0, cal(12), 9},
        {"$RBSWEdf", 0, {}, 8},  // page d has no address f
        {"$RBSWE}x", 0, cal(4), 9},
        {"$RBSWEdy", 0, cal(8), 9},
        {"$RBSWEn_", 0, cal(0), 9},
        {"$RBSWEdk", 0, cal(11), 8},
        {"$RBSWEdb", 17, rx(0), 1000},
        {"$RBSWEdc", 18, rx(1), 1000},
        {"$RBSWEds", 4, cal(4) + cal(5) + cal(6), 10},
        {"$RBSWEds", 5, cal(8) + cal(9) + cal(10), 10},
        {QByteArray("$RBSWE") + char(5) + char(7), 6, QByteArray(1, char(0x7E)), 1001},
        {"$RBSWEd0", 15, rx(2), 1001},
        {"$RBSWEd`", 16, rx(3), 1001},
    };
    ASSERT_TRUE(OpenSimPort());
    QByteArray wire;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        PushCommand(c.text, c.code);
        SendOne();
        EXPECT_EQ(View().tagCommPend, c.expected);
        ASSERT_TRUE(DriveUntilIdle());
        // The data bytes go between the command text and the carriage return.
        wire += c.text + c.data + '\r';
    }
    EXPECT_EQ(Wire(), wire);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Calibration finished. \r\nRe-power your equipment."));
}

// "#M2T1" and "#SPA1" both belong to a run start, yet the serial number must appear once. The
// report text already ends in a space, so the number is joined on directly.
TEST_F(SenderTest, RunStartAddsTheSerialNumberToTheReportOnce)
{
    DeviceSN = QStringLiteral("00300");
    g_strReport[12] = QStringLiteral("LTE QX-1300 ");
    PushCommand("#M2T1");
    PushCommand("#SPA1");
    PushCommand("#SR");
    for (int i = 0; i < 3; ++i) {
        SendOne();
        View().tagCommPend = 0;
    }
    EXPECT_EQ(g_strReport[12], QStringLiteral("LTE QX-1300 00300"));
}

TEST_F(SenderTest, TypedConsoleTextGoesOutAsTyped)
{
    ASSERT_TRUE(OpenSimPort());
    // Queued with PushCommand() these two texts would be an end marker and a wait step, and
    // neither would reach the wire. Queued raw they are written, and the input mode does not
    // change.
    PushRawCommand("#NULL");
    PushRawCommand("#WAITE0");
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(Wire(), "#NULL\r#WAITE0\r");
    EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText);
}

TEST_F(SenderTest, PumpWaitsForThePowerSensorOnCommandsWithAPoint)
{
    // Both commands carry a frequency, and that is what makes the pump look at the sensor's error
    // count.
    PushCommand("#SFA08690", 2, 2110.0f);
    PushCommand("#SFA08700", 2, 2111.0f);
    SendOne();
    // With no reply awaited any more, the error count is the only thing left that can hold the
    // second command.
    View().tagCommPend = 0;
    // The console text serves as a witness: it is cleared when a command is really sent, not when
    // the pump holds one back.
    View().m_consoleReply = QStringLiteral("old");
    g_nRxReadErrCount = 1;
    SendOne();
    EXPECT_EQ(CommSendPoint, 1);
    EXPECT_EQ(View().m_consoleReply, QStringLiteral("old"));
    g_nRxReadErrCount = 0;
    SendOne();
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_TRUE(View().m_consoleReply.isEmpty());
}
