// The receiver detector calibration: the generator frequency text, the two readings, the
// slope and intercept bytes and their writes into the analyzer's table page.
#include <gtest/gtest.h>

#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "factory/CalibrationRules.h"
#include "tests/factory/FactoryFixture.h"

namespace {

TEST(DetectorRules, SlopeAndInterceptBytes)
{
    struct Case {
        int v50, v80;
        int k, c;
        unsigned char bytes[4];
    };
    const Case cases[] = {
        {1234, 700, 18, 2134, {0, 18, 8, 86}},
        {2000, 1100, 30, 3500, {0, 30, 13, 172}},
        {1500, 1500, 0, 1500, {0, 0, 5, 220}},
        {1014, 1000, 0, 1014, {0, 0, 3, 246}},    // remainder 14: truncated
        {1015, 1000, 1, 1065, {0, 1, 4, 41}},     // remainder 15: rounded up
        {60000, 1000, 1967, 158350, {7, 175, 0, 0}},  // the intercept of which only the check knows
    };
    for (const Case& c : cases) {
        const RxCalValues v = RxCalFromReadings(c.v50, c.v80);
        EXPECT_EQ(v.slope, c.k) << c.v50;
        EXPECT_EQ(v.intercept, c.c) << c.v50;
        if (c.c <= 65535) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(v.bytes[i], c.bytes[i]) << c.v50 << " byte " << i;
        }
    }
}

class DetectorTest : public FactoryFixture {
protected:
    void SetUp() override
    {
        FactoryFixture::SetUp();
        Connect();  // AMPS, IM3
        View().OnCalibration();
        MessageBoxScript::Clear();
    }
    void Tones(const char* f1, const char* f2)
    {
        SetEdit(IDC_ADC_CAL_F1, QString::fromLatin1(f1));
        SetEdit(IDC_ADC_CAL_F2, QString::fromLatin1(f2));
    }
    void ReplyAdc(const char* digits)
    {
        Fault f = SimFault(FaultKind::Reply, "#ADC?", 0, 1);
        f.reply = QByteArray("ADC") + digits + "\r";
        m_sim.AddFault(f);
    }
    bool Settle() { return Drive([this] { return Idle() && !Running(TimerId::WaitCommTimer); }); }
    QString GenText() { return View().ControlCaption(IDC_CAL_GEN_TEXT); }
};

TEST_F(DetectorTest, GeneratorTextFollowsTheOrderAndTheBand)
{
    struct Case {
        int imType;
        int band;
        const char* f1;
        const char* f2;
        const char* text;  // nullptr: unchanged
    };
    const Case cases[] = {
        {IMTYPE_IM3, BAND_AMPS, "869", "894", "Set 0844 in signal generator."},
        {IMTYPE_IM3, BAND_AMPS, "869.7", "894", "Set 0844 in signal generator."},
        {IMTYPE_IM5, BAND_AMPS, "869", "880", "Set 0847 in signal generator."},
        {IMTYPE_IM3, BAND_AMPS, "869", "900", nullptr},  // f2 outside the carriers
        {IMTYPE_IM11, BAND_AMPS, "894", "893", nullptr},  // 899: outside the IM range
        {IMTYPE_IM3, BAND_DIGDIV, "790", "822", "Set 0854 in signal generator."},
    };
    for (const Case& c : cases) {
        m_frame->m_imType = c.imType;
        m_frame->m_bandIndex = c.band;
        if (c.band == BAND_DIGDIV) {
            g_nCarrierBandLow = 790, g_nCarrierBandHigh = 822, g_nImBandLow = 832, g_nImBandHigh = 862;
        }
        View().m_calGenText = QStringLiteral("before");
        View().UpdateData(false);
        Tones(c.f1, c.f2);
        m_sim.ClearLog();
        View().OnUpdateCalGenF1();
        ASSERT_TRUE(Settle());
        const QString expected = c.text ? QString::fromLatin1(c.text) : QStringLiteral("before");
        EXPECT_EQ(GenText(), expected) << c.f1 << " " << c.f2;
        const QList<QByteArray> tuned = CommandsStarting("#SF");
        if (c.text)
            EXPECT_EQ(tuned.size(), 2) << c.f1;
        else
            EXPECT_TRUE(tuned.isEmpty()) << c.f1;
    }
    EXPECT_EQ(g_nImCoefF1, 2);
    EXPECT_EQ(g_nImCoefF2, 1);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    m_frame->m_imType = IMTYPE_NONE;
    Tones("869", "894");
    View().OnUpdateCalGenF1();
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("请选择 IM"));
    EXPECT_EQ(CommSendPoint, 0);
}

TEST_F(DetectorTest, EachReadingGoesToTheLevelThatAskedForIt)
{
    Tones("869", "894");
    ReplyAdc("00700");
    View().OnGetVolt(false);
    EXPECT_EQ(g_nAdcVolt80, -1);
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SFA08690", "#SFB08940", "#ADC?"}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g_nAdcVolt80, 700);
    EXPECT_EQ(g_nAdcVolt50, 0);

    // A -50 dBm reading without its reply does not take the -80 dBm one after it.
    g_nAdcVolt50 = -1;  // its press went unanswered
    ReplyAdc("00690");
    View().OnGetVolt(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g_nAdcVolt80, 690);
    EXPECT_EQ(g_nAdcVolt50, -1);
    ReplyAdc("01234");
    View().OnGetVolt(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g_nAdcVolt50, 1234);
    EXPECT_TRUE(View().m_hwInitLog.contains(QStringLiteral("\r\nADC01234\r\n")));
}

// A reading tunes the analyzer to the panel's frequencies only where they lie in the band's
// carrier range (AMPS 869 .. 894 MHz): any other is refused with the range message, nothing
// is sent and the reading stays as it was.
TEST_F(DetectorTest, AReadingOutsideTheBandIsRefused)
{
    const std::pair<const char*, const char*> refused[] = {
        {"99999", "894"}, {"-5", "894"}, {"2147483647", "894"}, {"869", "868"}, {"abc", "894"},
    };
    g_nAdcVolt50 = 1234;
    for (const auto& [f1, f2] : refused) {
        MessageBoxScript::Clear();
        Tones(f1, f2);
        View().OnGetVolt(true);
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("无效值(已超出频带范围)，重新输入")) << f1 << " " << f2;
        EXPECT_EQ(CommSendPoint, 0) << f1;
        EXPECT_EQ(g_nAdcVolt50, 1234) << f1;
    }
    MessageBoxScript::Clear();
    Tones("869", "894");
    View().OnGetVolt(true);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SFA08690", "#SFB08940", "#ADC?"}));
}

// A reading the analyzer never answers is told once the link gives the analyzer up; the
// write then asks for that reading.
TEST_F(DetectorTest, AReadingTheAnalyzerNeverAnswersIsTold)
{
    Tones("869", "894");
    m_sim.AddFault(SimFault(FaultKind::Silence, ""));
    View().OnGetVolt(false);
    ASSERT_TRUE(Drive([] { return g_nAdcVolt80 != -1; }));
    EXPECT_EQ(MessageBoxScript::LastText(),
              QStringLiteral("接收机校准：-80dBm 的读数没有完成，分析仪不再应答。\r\n请检查连接后重新读数。"));
    EXPECT_EQ(g_nAdcVolt80, 0);
    g_nAdcVolt50 = 1234;
    View().OnWriteAdcCal();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Please get volt of -80dBm firstly!"));
}

// A reading counts only where the analyzer took the reading's tones and answered the query
// with its five digits: a detector read while the analyzer stands refused on a frequency, or a
// garbled reply, is no reading of the generator's level, and the write asks for it again.
TEST_F(DetectorTest, AReadingOfRefusedTonesOrAGarbledReplyIsNoReading)
{
    struct Case {
        const char* what;
        const char* command;  // the command whose reply the analyzer alters
        const char* reply;
        const char* message;
    };
    const Case cases[] = {
        {"f1 refused", "#SFA", "PLL NOT LOCKED\r",
         "接收机校准：-50dBm 的读数无效，分析仪没有接受 f1 和 f2 的频率。\r\n请检查后重新读数。"},
        {"f2 refused", "#SFB", "OUT OF RANGE\r",
         "接收机校准：-50dBm 的读数无效，分析仪没有接受 f1 和 f2 的频率。\r\n请检查后重新读数。"},
        {"digits garbled", "#ADC?", "ADC12?45\r",
         "接收机校准：-50dBm 的读数无效，分析仪应答“ADC12?45”。\r\n请检查后重新读数。"},
        {"digits cut short", "#ADC?", "ADC123\r\r\r",
         "接收机校准：-50dBm 的读数无效，分析仪应答“ADC123”。\r\n请检查后重新读数。"},
        {"query refused", "#ADC?", "SYNTAX ERROR\r",
         "接收机校准：-50dBm 的读数无效，分析仪应答“SYNTAX ERROR”。\r\n请检查后重新读数。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxScript::Clear();
        m_sim.ClearFaults();
        Tones("869", "894");
        // A good reading of the level first: the refused one must not leave it standing either.
        ReplyAdc("01234");
        View().OnGetVolt(true);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(g_nAdcVolt50, 1234);
        Fault fault = SimFault(FaultKind::Reply, c.command, 0, 1);
        fault.reply = c.reply;
        m_sim.AddFault(fault);
        if (QByteArray(c.command) != "#ADC?")
            ReplyAdc("01234");
        View().OnGetVolt(true);
        ASSERT_TRUE(Settle());
        EXPECT_LT(g_nAdcVolt50, 1);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message));
        g_nAdcVolt80 = 700;
        m_sim.ClearLog();
        View().OnWriteAdcCal();
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Please get volt of -50dBm firstly!"));
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(CommandsStarting("$RBSWE").isEmpty());
    }
    // The tones taken again: the next reading counts.
    MessageBoxScript::Clear();
    m_sim.ClearFaults();
    ReplyAdc("01234");
    View().OnGetVolt(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g_nAdcVolt50, 1234);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(DetectorTest, WritesSlopeAndInterceptToTheTablePage)
{
    struct Case {
        const char* firmware;
        const char* sab;
        QList<QByteArray> frames;
    };
    const Case cases[] = {
        {"5.2", "#SAB3",
         {QByteArray("$RBSWEnb\x00\r", 10), QByteArray("$RBSWEnc\x12\r", 10), QByteArray("$RBSWEn\xA0\x08\r", 10),
          QByteArray("$RBSWEn\xA1\x56\r", 10)}},
        {"5.7", "#SAB0",
         {QByteArray("$RBSWE}b\x00\r", 10), QByteArray("$RBSWE}c\x12\r", 10), QByteArray("$RBSWE}\x9A\x08\r", 10),
          QByteArray("$RBSWE}\x9B\x56\r", 10)}},
        {"4.9", "#SAB7",
         {QByteArray("$RBSWEdb\x00\r", 10), QByteArray("$RBSWEdc\x12\r", 10), QByteArray("$RBSWEd`\x08\r", 10),
          QByteArray("$RBSWEda\x56\r", 10)}},
    };
    for (const Case& c : cases) {
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        FirmVersion = Stepped(c.firmware);
        g_strSabCommand = c.sab;
        g_nAdcVolt50 = 1234;
        g_nAdcVolt80 = 700;
        View().OnWriteAdcCal();
        EXPECT_EQ(Queued().first(), QByteArray("#WAITE0"));
        EXPECT_EQ(Queued().last(), QByteArray("#WAITE1"));
        ASSERT_TRUE(Settle()) << c.firmware;
        EXPECT_EQ(Frames(), c.frames) << c.firmware;
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Calibration finished. \r\nRe-power your equipment."));
        // The readings stay: the write can be repeated.
        EXPECT_EQ(g_nAdcVolt50, 1234);
    }
    EXPECT_EQ(m_sim.State().memory[100][96], 8);
    EXPECT_EQ(m_sim.State().memory[100][97], 86);
}

// "Calibration finished." only after the analyzer echoed all four writes; the first write
// refused, answered otherwise or not at all stops the rest and is named.
TEST_F(DetectorTest, EveryWriteCountsOnlyWithItsEcho)
{
    struct Case {
        const char* what;
        FaultKind kind;
        const char* command;
        const char* reply;
        int frames;  // writes the analyzer received
        const char* message;
    };
    const Case cases[] = {
        {"silent from the first write", FaultKind::Silence, "$RBSWE", nullptr, 1,
         "接收机校准已停止：页 125、地址 98 写入 0：分析仪没有应答。\r\n之后没有再写入任何值，请重新写入。"},
        {"every write refused", FaultKind::Reply, "$RBSWE", "SYNTAX ERROR\r", 1,
         "接收机校准已停止：页 125、地址 98 写入 0：分析仪应答“SYNTAX ERROR”，不是该命令的回显。\r\n"
         "之后没有再写入任何值，请重新写入。"},
        {"the intercept's high byte answered with another value", FaultKind::Reply, "$RBSWE}\xa0", "RBSWE}\xa0\x09\r",
         3,
         "接收机校准已停止：页 125、地址 160 写入 8：分析仪应答“RBSWE}\\xa0\\x09”，不是该命令的回显。\r\n"
         "之后没有再写入任何值，请重新写入。"},
    };
    for (const Case& c : cases) {
        m_sim.ClearLog();
        m_sim.ClearFaults();
        MessageBoxScript::Clear();
        FirmVersion = Stepped("6.2");
        g_strSabCommand = "#SAB3";
        g_nAdcVolt50 = 1234;
        g_nAdcVolt80 = 700;
        Fault fault = SimFault(c.kind, c.command);
        if (c.reply)
            fault.reply = c.reply;
        m_sim.AddFault(fault);
        View().OnWriteAdcCal();
        ASSERT_TRUE(Settle()) << c.what;
        EXPECT_EQ(CommandsStarting("$RBSWE").size(), c.frames) << c.what;
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_FALSE(ShownText("Calibration finished. \r\nRe-power your equipment.")) << c.what;
        EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText) << c.what;
        EXPECT_EQ(CommSendPoint, 0) << c.what;
    }
}

TEST_F(DetectorTest, WriteRefusesWithoutUsableReadingsOrBandPath)
{
    struct Case {
        int v50, v80;
        const char* firmware;
        const char* sab;
        const char* message;
    };
    const Case cases[] = {
        {0, 700, "5.2", "#SAB3", "Please get volt of -50dBm firstly!"},
        {-1, 700, "5.2", "#SAB3", "Please get volt of -50dBm firstly!"},
        {1234, -1, "5.2", "#SAB3", "Please get volt of -80dBm firstly!"},
        {1234, 700, "5.2", "#SAB", "Please re-select the band or re-connect the device!"},
        {700, 1234, "5.2", "#SAB3", "-50dBm 的读数必须大于 -80dBm 的读数。\r\n请重新读取这两个读数。"},
        {1234, 1234, "5.2", "#SAB3", "-50dBm 的读数必须大于 -80dBm 的读数。\r\n请重新读取这两个读数。"},
        {60000, 1000, "5.2", "#SAB3",
         "检波器读数得出的截距超出 0 到 65535。\r\n请重新读取这两个读数。"},
        {1234, 700, "5.2", "#SAB10", "此固件中频带通路 #SAB10 没有检波器地址。"},
    };
    for (const Case& c : cases) {
        MessageBoxScript::Clear();
        g_nAdcVolt50 = c.v50;
        g_nAdcVolt80 = c.v80;
        FirmVersion = Stepped(c.firmware);
        g_strSabCommand = c.sab;
        View().OnWriteAdcCal();
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message)) << c.v50 << " " << c.sab;
        EXPECT_EQ(CommSendPoint, 0) << c.v50 << " " << c.sab;
    }
    // Page "d" keeps one intercept address for every path: a two-digit path writes there.
    g_nAdcVolt50 = 1234;
    g_nAdcVolt80 = 700;
    FirmVersion = Stepped("4.9");
    g_strSabCommand = "#SAB10";
    View().OnWriteAdcCal();
    EXPECT_EQ(CommSendPoint, 6);
}

}  // namespace
