// The analyzer's start-up dialogue against the simulated analyzer, stage by stage.
#include <gtest/gtest.h>

#include "common/ShellTypes.h"
#include "link/Protocol.h"
#include "tests/link/LinkFixture.h"

namespace {

// Builds the wire text of single-byte reads for the addresses first to last, both included, each
// with the carriage return the sender adds. Reads(200, 210) is therefore eleven commands.
QByteArray Reads(int first, int last)
{
    QByteArray bytes;
    for (int a = first; a <= last; ++a)
        bytes += Protocol::PageByteReadCommand(a) + '\r';
    return bytes;
}

const QByteArray kDescriptionReads = Reads(211, 221);
const QByteArray kSerialReads = Reads(200, 210);
// The band set-up once the band path is known: "#RECUT1" and the two tone powers.
const QByteArray kBandSetUp = "#RECUT1\r#SPWA00430\r#SPWB00430\r";

// A test first tells the simulator who it is with Identify(), then runs the dialogue and compares
// the wire as one string, so a missing, additional or misplaced command fails it.
class StartupTest : public LinkFixture {
protected:
    // Has to be called before the dialogue, whose questions are answered from these values.
    // bandPath is the number returned to "#SAB?"; an empty serialText leaves no serial characters
    // to read.
    void Identify(const char* firmware, const char* model, int bandPath = 0,
                  const char* serialText = "KS000300")
    {
        AnalyzerIdentity identity;
        identity.firmware = firmware;
        identity.modelCode = model;
        identity.description = QByteArray(model) + " PIM";
        identity.serialText = serialText;
        m_sim.SetIdentity(identity);
        m_sim.State().bandPath = bandPath;
    }

    // A whole first dialogue: open, DoInitPA, run until the settings status came back.
    void RunDialogue()
    {
        ASSERT_TRUE(OpenSimPort());
        View().DoInitPA();
        // An empty queue alone does not mean the end, because later stages queue their commands
        // only when earlier replies have come in. The ready state shows that the band set-up or
        // the settings status was answered; the second wait then lets the last reply arrive.
        ASSERT_TRUE(Drive([] { return g_nInitialization >= 1 && CommSendPoint == 0; }));
        ASSERT_TRUE(DriveUntilIdle());
    }

    // The lamp is made of three controls, so green counts only when the other two are hidden.
    bool GreenLamp()
    {
        return !View().Control(IDC_LAMP_GREEN)->isHidden() && View().Control(IDC_LAMP_UNLIT)->isHidden() &&
               View().Control(IDC_LAMP_RED)->isHidden();
    }
};

}  // namespace

TEST_F(StartupTest, Firmware62ReadsModelTypeDescriptionAndSerial)
{
    Identify("6.2", "QX-1300", 0);
    RunDialogue();
    // The firmware decides what follows "#IDN?": 6.2 reads the model type and the description, 6.1
    // the type alone, 6.0 and several older ones three tables, and 4.0 nothing. From "#M2T0" on
    // the dialogue is the same for all of them.
    EXPECT_EQ(Wire(), "#SR\r#IDN?\r#RBSRE,125,0,095\r" + kDescriptionReads + "#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r#USEID3\r" + kBandSetUp +
                          kSerialReads + "#SSTd\r");
    EXPECT_FLOAT_EQ(FirmVersion, Stepped("6.2"));
    // The version is built up in steps and ends slightly below the literal 6.2f, so a comparison
    // with a plain literal falls on the lower side.
    EXPECT_LT(FirmVersion, 6.2f);
    EXPECT_EQ(View().m_devType, QStringLiteral("QX-1300"));
    EXPECT_EQ(IMType, QStringLiteral("QX-1300"));
    EXPECT_EQ(g_strModelDesc, QStringLiteral("QX-1300 PIM"));
    EXPECT_EQ(View().m_revdatastr_name, QStringLiteral("QX-1300 PIM"));
    EXPECT_EQ(DeviceSN, QStringLiteral("KS000300"));
    EXPECT_EQ(View().m_devSN, QStringLiteral("KS000300"));
    EXPECT_EQ(g_init, 6);
    EXPECT_EQ(g_isSWStart, 0);
    EXPECT_EQ(g_nInitialization, 3);  // the tone-power echo of the band set-up
    EXPECT_TRUE(GreenLamp());
    EXPECT_EQ(TagSettingcheck, 1);
    EXPECT_EQ(Timers().Period(TimerId::SettingCheck), 2000);
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("LTE"));
    EXPECT_EQ(m_frame->m_bandIndex, BAND_LTE700);
    EXPECT_EQ(g_strSabCommand, "#SAB0");
    // 0x64 is the letter "d" of the "#SSTd" that closes the dialogue.
    EXPECT_EQ(g_bySstStatus, 0x64);
    EXPECT_FALSE(Running(TimerId::HardBandInitOn));
    EXPECT_GT(RealReceiveTime, 0);
}

TEST_F(StartupTest, Firmware61ReadsOnlyTheModelType)
{
    Identify("6.1", "QX-1800", 1);
    RunDialogue();
    EXPECT_EQ(Wire(), "#SR\r#IDN?\r#RBSRE,125,0,095\r#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r#USEID3\r" + kBandSetUp + kSerialReads + "#SSTd\r");
    EXPECT_EQ(View().m_devType, QStringLiteral("QX-1800"));
    EXPECT_EQ(g_strModelDesc, QStringLiteral("QX-1800"));  // the identity's code: no description
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("Wifi"));  // 6.1 is above 5.98
    EXPECT_TRUE(GreenLamp());
}

TEST_F(StartupTest, Firmware60And56ReadTheTablesAndGoOn)
{
    const struct {
        const char* firmware;
        char page;
    } cases[] = {{"6.0", '}'}, {"5.6", 'n'}, {"5.0", 'n'}, {"4.1", 'd'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        TearDown();
        SetUp();
        Identify(c.firmware, "QX-1500", 2, "");
        // The tables deliver the serial as a number, shown with five digits: 300 becomes "00300".
        // The serial characters are still read afterwards, but the empty text adds nothing.
        m_sim.State().identity.serialNumber = 300;
        m_sim.State().identity.hwVariant = 1;
        // Comes after the fields are set, since the table reads are answered from the memory
        // filled here.
        m_sim.State().SeedMemory();
        RunDialogue();
        const QByteArray tables = QByteArray("$RBSRE") + c.page + "x0\r$RBSRE" + c.page + "y0\r$RBSRE" +
                                  c.page + "t0\r";
        EXPECT_EQ(Wire(), "#SR\r#IDN?\r" + tables + "#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r#USEID3\r" + kBandSetUp + kSerialReads + "#SSTd\r");
        EXPECT_EQ(DeviceSN, QStringLiteral("00300"));
        EXPECT_EQ(View().m_devSN, QStringLiteral("00300"));
        EXPECT_EQ(g_hwVariant, 1);
        // The table reads switch the input to binary; it has to be back in text mode for the
        // replies that follow.
        EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText);
        EXPECT_EQ(View().m_devType, QStringLiteral("QX-1500"));
        EXPECT_TRUE(GreenLamp());
    }
}

TEST_F(StartupTest, TableSerialIsNotExtendedByTheSerialCharacters)
{
    // Firmware of the table reads also answers the serial-character reads; the serial stays
    // the tables' five digits, within the 11 characters the field and the result header hold.
    for (const char* firmware : {"4.5", "5.6", "6.0"}) {
        SCOPED_TRACE(firmware);
        TearDown();
        SetUp();
        // The serial text is deliberately not empty: appended to "00300" it would give
        // "00300SN000300", 13 characters and too long.
        Identify(firmware, "QX-1500", 2, "SN000300");
        m_sim.State().identity.serialNumber = 300;
        m_sim.State().SeedMemory();
        RunDialogue();
        EXPECT_TRUE(Wire().contains(kSerialReads));
        EXPECT_EQ(DeviceSN, QStringLiteral("00300"));
        EXPECT_EQ(View().m_devSN, QStringLiteral("00300"));
    }
}

// No command is queued after the identity here, so there is no reply to move the dialogue on, and
// it must reach the tones-off commands by itself.
TEST_F(StartupTest, Firmware40QueuesNothingAtStageOne)
{
    Identify("4.0", "QX-2000", 0);
    RunDialogue();
    EXPECT_EQ(Wire(), "#SR\r#IDN?\r#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r#USEID3\r" + kBandSetUp + kSerialReads + "#SSTd\r");
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("WiMax"));
    EXPECT_EQ(g_init, 6);
    EXPECT_TRUE(GreenLamp());
}

TEST_F(StartupTest, ExtendedVersionIsHeldTenHigher)
{
    Identify("6.2", "QX-1200", 5);
    m_sim.State().identity.extendedVersion = true;
    RunDialogue();
    // The raised version, about 16.2, must still count as 6.2 or later: the wire is the same as
    // for a plain 6.2.
    EXPECT_FLOAT_EQ(FirmVersion, Stepped("6.2") + 10.0f);
    EXPECT_EQ(Wire(), "#SR\r#IDN?\r#RBSRE,125,0,095\r" + kDescriptionReads + "#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r#USEID3\r" + kBandSetUp +
                          kSerialReads + "#SSTd\r");
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("LTE700U"));
}

TEST_F(StartupTest, ModelCodeOfEveryModelTypeRow)
{
    const struct {
        const char* model;
        int bandPath;
        const char* band;
    } rows[] = {
        {"QX-1200", 0, "AMPS"}, {"QX-1500", 0, "DCS"},  {"QX-1800", 3, "WCS"},
        {"QX-2000", 0, "WiMax"}, {"QX-1300", 10, "TD-SCDMA-F"}, {"QX-2200", 0, "没有选择频带"},
    };
    // QX-2200 has to stay the last row, because the checks after the loop look at the state it
    // leaves.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        TearDown();
        SetUp();
        Identify("6.1", row.model, row.bandPath);
        ASSERT_TRUE(OpenSimPort());
        View().DoInitPA();
        // A band path the table does not cover leaves the band unset: timer 24 keeps waiting.
        ASSERT_TRUE(Drive([] {
            // The first alternative is the dialogue stuck at stage 3 without a band, the second a
            // band set-up that was answered. The first can also hold for a moment in a good row,
            // so the link is driven on until idle.
            return (g_init >= 3 && CommSendPoint == 0 && g_nInitialization == 0) || g_nInitialization >= 1;
        }));
        ASSERT_TRUE(DriveUntilIdle());
        EXPECT_EQ(View().m_devType, QString::fromLatin1(row.model));
        EXPECT_EQ(View().m_Band_sel, QString::fromUtf8(row.band));
    }
    EXPECT_EQ(g_init, 3);  // QX-2200: stage 3 waits for a band
    EXPECT_TRUE(Running(TimerId::HardBandInitOn));
}

TEST_F(StartupTest, UnknownModelTypeBitsKeepTheModelCode)
{
    Identify("6.1", "QX-1100", 0);  // the type byte names no model (bits 101)
    // Set beforehand so that a type byte without a model can be seen to change nothing; the device
    // type then follows this value and not the QX-1100 of the identity.
    IMType = QStringLiteral("QX-1500");
    RunDialogue();
    EXPECT_EQ(IMType, QStringLiteral("QX-1500"));
    EXPECT_EQ(View().m_devType, QStringLiteral("QX-1500"));
}

TEST_F(StartupTest, ShortDialogueKeepsTheIdentity)
{
    Identify("6.2", "QX-1300", 0);
    RunDialogue();
    // The log is emptied so that the wire below holds the second dialogue alone.
    m_sim.ClearLog();
    // InitPA() enters at stage 2, so the identity, type and description reads are left out and
    // their earlier results have to survive.
    View().InitPA();
    EXPECT_EQ(g_init, 2);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(Wire(), "#SR\r#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r#USEID3\r" + kBandSetUp + "#SSTd\r");
    EXPECT_EQ(g_init, 5);  // without the serial reads the stage waits for the next band set-up
    EXPECT_EQ(DeviceSN, QStringLiteral("KS000300"));
    EXPECT_EQ(g_strModelDesc, QStringLiteral("QX-1300 PIM"));
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("LTE"));
}

TEST_F(StartupTest, SecondFullDialogueReadsTheDescriptionAgainButNotTheSerial)
{
    Identify("6.2", "QX-1300", 0);
    RunDialogue();
    m_sim.ClearLog();
    // Stage 0 asks for the full dialogue again. g_isSWStart is still 0 from the end of the first
    // one, which is why the serial reads are missing this time.
    g_init = 0;
    View().DoInitPA();
    // Checked before the link is driven, so it is DoInitPA() itself that empties the name.
    EXPECT_TRUE(EqName.isEmpty());
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(Wire(), "#SR\r#IDN?\r#RBSRE,125,0,095\r" + kDescriptionReads + "#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r#USEID3\r" + kBandSetUp + "#SSTd\r");
    EXPECT_EQ(g_strModelDesc, QStringLiteral("QX-1300 PIM"));
    EXPECT_EQ(DeviceSN, QStringLiteral("00000"));  // reset at stage 0, not read again
}

TEST_F(StartupTest, ReceiverStageFollowsTheImOrderAndTheReceiver)
{
    Identify("4.0", "QX-1300", 0);
    m_frame->m_imType = IMTYPE_IM7;
    RunDialogue();
    // The IM order gives the digit of the command: IM7 makes "#USEID7" where the other tests see
    // "#USEID3".
    EXPECT_TRUE(Wire().contains("#SAB?\r#USEID7\r"));
    m_sim.ClearLog();
    // With the external receiver no "#USEID" command is sent at all, and the band set-up follows
    // "#SAB?" directly.
    g_nReceiverPort = RECEIVER_EXTERNAL;
    View().InitPA();
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(Wire(), "#SR\r#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r" + kBandSetUp + "#SSTd\r");
}

TEST_F(StartupTest, IdentityWithoutVersionKeepsTheDialogueAtStageZero)
{
    Identify("6.2", "QX-1300", 0);
    // This text is sent in place of the one built from the fields, so the firmware given above
    // never reaches the program. The model code is still taken from it, but without a version the
    // stage cannot advance.
    m_sim.State().identity.identityText = "IDN,PIM ANALYZER,QX-1300";
    ASSERT_TRUE(OpenSimPort());
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return CommSendPoint == 0; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g_init, 0);
    EXPECT_EQ(View().m_devType, QStringLiteral("QX-1300"));
    EXPECT_EQ(View().tagCommPend, 1000);  // the reply stays open
    EXPECT_TRUE(Running(TimerId::WaitCommTimer));  // and the reply timer will end it
    // The echo "IDN" has come, so two ticks are enough to give up the wait.
    Timers().Fire(TimerId::WaitCommTimer);
    Timers().Fire(TimerId::WaitCommTimer);
    EXPECT_EQ(View().tagCommPend, 0);
    EXPECT_FALSE(Running(TimerId::WaitCommTimer));
    EXPECT_FALSE(Running(TimerId::scanCommtimer));  // the settings check is not armed yet
}

// A program run that ended while it could not reach the analyzer (or was killed) may have left
// it transmitting; the next run's dialogue cannot know, and switches both tones and the
// two-tone measurement off as soon as the analyzer is identified, the short dialogue of a
// reconnection too.
TEST_F(StartupTest, TonesAnotherRunLeftOnGoOffOnceTheAnalyzerIsIdentified)
{
    // Changes the simulator directly and not by commands, so the program has no record of the
    // tones. Clearing the log makes sure that the commands found later come from the dialogue
    // under test.
    const auto leaveTransmitting = [this] {
        m_sim.State().twoToneRunning = true;
        m_sim.State().rf.tone1.on = true;
        m_sim.State().rf.tone2.on = true;
        m_sim.ClearLog();
    };
    const auto expectSwitchedOff = [this] {
        EXPECT_FALSE(m_sim.State().twoToneRunning);
        EXPECT_FALSE(m_sim.State().rf.tone1.on);
        EXPECT_FALSE(m_sim.State().rf.tone2.on);
        EXPECT_TRUE(Wire().contains("#M2T0\r#SPA0\r#SPB0\r#SMREF\r#SAB?\r")) << Wire().toStdString();
        // The program's own record must agree with the analyzer: no tone is on.
        EXPECT_EQ(g_byTonesOnWire, 0);
    };
    Identify("6.1", "QX-1800", 1);
    leaveTransmitting();
    RunDialogue();
    expectSwitchedOff();

    // The second round takes the short dialogue, which skips the identity but must still send the
    // same commands.
    leaveTransmitting();
    View().InitPA();
    ASSERT_TRUE(DriveUntilIdle());
    expectSwitchedOff();
}
