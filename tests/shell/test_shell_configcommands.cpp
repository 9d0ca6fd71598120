// The measuring configuration: mode, IM order, port mode, receiver port, inter-band and
// start/stop commands with their guards, texts, files and queues.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>

#include "common/ExternalReceiver.h"
#include "imsetup/ImSetupModel.h"
#include "link/ExternalReceivers.h"
#include "platform/Visa.h"
#include "tests/shell/BandFrameFixture.h"

namespace {

// Nine fields: fixed 935.0 / 960.0, sweep starts 925.0 / 960.0, stops 937.0 / 946.0, step 1.0,
// held 925.0 / 960.0.
const char kEgsmIm3File[] = "093500960009250096000937009460000100925009600";
// Each field is five digits counting tenths of a MHz, so 935.0 is stored as 09350 and sent as
// "#SFA09350". The first seven of the nine fields each give one command, in file order; the two
// held values at the end give none.
const std::vector<Queued> kEgsmFileCommands = Plain({"#SFA09350", "#SFB09600", "#SSA09250", "#SSB09600",
                                                     "#STA09370", "#STB09460", "#SWA00010"});
// The same list without its first two commands, #SFA and #SFB, so the fixed tones are left alone.
// It must stay equal to the last five entries of kEgsmFileCommands.
const std::vector<Queued> kEgsmSweepCommands =
    Plain({"#SSA09250", "#SSB09600", "#STA09370", "#STB09460", "#SWA00010"});

// A band's built-in IM setup as its setup file holds it, and the commands of its values.
QByteArray BuiltInFile(int imOrder, int band) { return ImSetupFileText(BuiltInValues(imOrder, band, 0, false)); }
// Turns the commands for the built-in values into queue entries that carry no IM frequency. A test
// that expects one on the last entry adds it through WithLastImFreq or by appending commands that
// have it.
std::vector<Queued> BuiltInCommands(int imOrder, int band, bool sweep = true)
{
    std::vector<Queued> queue;
    for (const QByteArray& command : ImSetCommands(BuiltInValues(imOrder, band, 0, false), true, sweep))
        queue.push_back({command, 0, 0.0f});
    return queue;
}

// Works on its own copy, so the caller's list keeps its value and can be used again in the same
// expectation. The list must not be empty, because back() is written without a check.
std::vector<Queued> WithLastImFreq(std::vector<Queued> queue, float imFreq)
{
    queue.back().imFreq = imFreq;
    return queue;
}

class ConfigTest : public BandFrameTest {
protected:
    // Fakes a run by changing the button's caption alone: no measurement starts and nothing is
    // queued. The guards tested here respond to that caption, so the texts must match the
    // program's exactly.
    void SetRunning(bool running)
    {
        auto* start = qobject_cast<QAbstractButton*>(View().Control(IDC_START_STOP));
        // A failed ASSERT leaves this helper but not the calling test, which would go on with the
        // caption unchanged.
        ASSERT_NE(start, nullptr);
        start->setText(QString::fromUtf8(running ? "停止测量" : "启动测量"));
    }
};

}  // namespace

TEST_F(ConfigTest, SpectrumModeFromFixed)
{
    Selected(BAND_EGSM);
    g_nMeasMode = MEAS_FIXED;
    // The answer has to be in place before the command, since the question is asked while Choose
    // is still running.
    MessageBoxScript::Answer(IDNO);  // the run start asks to connect first: not now
    Choose(ID_SPECTRUM_MODE);
    EXPECT_EQ(g_nMeasMode, MEAS_SPECTRUM);
    EXPECT_EQ(View().m_modeText, QString::fromUtf8("频谱模式"));
    EXPECT_EQ(EditText(IDC_MODE), QString::fromUtf8("频谱模式"));
    EXPECT_EQ(View().m_repeatText, QString::fromUtf8("持续"));
    EXPECT_EQ(fileBytes("testmode.ccz"), "3");
    EXPECT_EQ(Queue(), Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}));  // the view was reset
    // The IM3 product of the two tones, 2 * f1 - f2: 1850 - 960 = 890 MHz.
    EXPECT_FLOAT_EQ(fimStd[0], 2 * 925.0f - 960.0f);
    EXPECT_EQ(g_nStartRefused, 1);  // the run start was asked for
    EXPECT_TRUE(Ticked(ID_SPECTRUM_MODE));
    EXPECT_FALSE(Ticked(ID_FIXED_FREQ_MODE));
}

// The marker text shows what the refresh does: it reaches the edit box, so the view's members were
// copied to the controls, and it survives, so the mode text was not worked out again. The file is
// emptied beforehand so that a write would show.
TEST_F(ConfigTest, TheModeThatIsSetOnlyRefreshesTheView)
{
    Selected(BAND_EGSM);
    g_nMeasMode = MEAS_FIXED;
    putFile("testmode.ccz", "");
    View().m_modeText = QStringLiteral("shown");
    Choose(ID_FIXED_FREQ_MODE);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(fileBytes("testmode.ccz"), "");
    EXPECT_EQ(EditText(IDC_MODE), "shown");
}

// Takes the guards one at a time, clearing the previous obstacle before setting the next, so that
// each message can come from one cause. The mode has to stay fixed throughout.
TEST_F(ConfigTest, SweepModeGuards)
{
    Selected(BAND_EGSM);
    g_nMeasMode = MEAS_FIXED;
    g_nInitialization = 0;
    Choose(ID_SWEEP_MODE);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("正在初始化，请稍等!"));
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);

    MessageBoxScript::Clear();
    g_nInitialization = 1;
    // On this band the command is dropped silently: no message, no mode change and nothing queued.
    Selected(BAND_TDA);
    Choose(ID_SWEEP_MODE);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    EXPECT_TRUE(Queue().empty());

    Selected(BAND_EGSM);
    LinkView::ShowLampsNotConnected(View());
    g_bShowingFile = 1;
    Choose(ID_SWEEP_MODE);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能设置"));
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);

    // The file display is switched off and the lamp made green first; otherwise the earlier
    // refusal could hide the one for a run.
    g_bShowingFile = 0;
    LinkView::ShowGreenLamp(View());
    SetRunning(true);
    Choose(ID_SWEEP_MODE);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("\n请先停止测量！"));
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
}

TEST_F(ConfigTest, SweepRepetitionText)
{
    struct Case {
        unsigned char endless;
        int withSpectrum;
        int sweeps;
        const char* text;
    };
    // The rows show the precedence: endless wins over the spectrum option, which wins over the
    // sweep count. The first row has all three set and still reads as endless; the count decides
    // between the last two texts only when both flags are 0.
    const Case cases[] = {{1, 1, 3, "持续"}, {0, 1, 3, "附带频谱"}, {0, 0, 3, "多次"}, {0, 0, 1, "单次"}};
    Selected(BAND_EGSM);
    for (const Case& c : cases) {
        // Back to fixed mode before each case, because choosing the mode already set would only
        // refresh the view and leave the previous case's text.
        g_nMeasMode = MEAS_FIXED;
        tagEndless = c.endless;
        g_bWithSpectrum = c.withSpectrum;
        g_nSweepTimes = c.sweeps;
        Choose(ID_SWEEP_MODE);
        EXPECT_EQ(View().m_repeatText, QString::fromUtf8(c.text));
        EXPECT_EQ(EditText(IDC_REPEAT), QString::fromUtf8(c.text));
        EXPECT_EQ(fileBytes("testmode.ccz"), "2");
    }
    tagEndless = 1;
    Choose(ID_FIXED_FREQ_MODE);
    EXPECT_EQ(View().m_repeatText, QString::fromUtf8("持续"));
    // The fixed-mode text is worked out on a change of mode, so the test goes through sweep mode
    // and back to make the new flag count.
    tagEndless = 0;
    Choose(ID_SWEEP_MODE);
    Choose(ID_FIXED_FREQ_MODE);
    EXPECT_EQ(View().m_repeatText, QString::fromUtf8("单次"));
}

TEST_F(ConfigTest, EgsmIm3QueuesThirteenCommandsAfterTheSetUp)
{
    OpenPort();
    Selected(BAND_EGSM);
    putFile("egsm_im3_setup.ccz", kEgsmIm3File);
    View().m_replyFlag = QStringLiteral("1");
    Choose(ID_IM3);
    // The view's reset comes first: seven commands from the file, then three of its own. The last
    // one carries the IM3 frequency, 2 * 935 - 960 = 910 MHz.
    const std::vector<Queued> setUp =
        Concat(kEgsmFileCommands, Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 910.0f));
    // The order's own commands follow the reset: the receiver command, five sweep values, then all
    // seven file values, 1 + 5 + 7 = 13. The sweep values are therefore sent twice.
    const std::vector<Queued> own =
        Concat(Concat(Plain({"#USEID3"}), kEgsmSweepCommands), kEgsmFileCommands);
    EXPECT_EQ(own.size(), 13u);
    EXPECT_EQ(Queue(), Concat(setUp, own));
    EXPECT_TRUE(View().m_replyFlag.isEmpty());
    EXPECT_EQ(View().m_imText, "IM3");
    EXPECT_TRUE(Ticked(ID_IM3));

    // Again: the reset and the commands are repeated. The new set-up clears the IM frequency
    // that the first one gave its last command.
    Choose(ID_IM3);
    // Nothing drains the queue in this test, so both rounds stand in it one after the other, 23
    // entries each.
    EXPECT_EQ(Queue(), Concat(Concat(WithLastImFreq(setUp, 0.0f), own), Concat(setUp, own)));
}

TEST_F(ConfigTest, Im5RepeatedAlsoRepeats)
{
    OpenPort();
    Selected(BAND_EGSM);
    Choose(ID_IM5);
    // No setup file is written here, so the band's plan supplies the tones and no file values are
    // queued. The IM5 frequency is 3 * f1 - 2 * f2: 2802 - 1920 = 882 MHz.
    const std::vector<Queued> once = Concat(Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 3 * 934.0f - 2 * 960.0f),
                                            Plain({"#USEID5"}));
    EXPECT_EQ(Queue(), once);
    EXPECT_EQ(Frame().m_imType, IMTYPE_IM5);
    EXPECT_EQ(EditText(IDC_IM_ORDER), "IM5");
    Choose(ID_IM5);
    std::vector<Queued> first = once;
    // Index 2 is the last of the three reset commands, the one that carried the IM frequency until
    // the second reset cleared it.
    first[2].imFreq = 0.0f;
    EXPECT_EQ(Queue(), Concat(first, once));
}

TEST_F(ConfigTest, ExternalReceiverQueuesNoUseId)
{
    OpenPort();
    Selected(BAND_EGSM);
    g_nReceiverPort = RECEIVER_EXTERNAL;
    putFile("egsm_im7_setup.ccz", BuiltInFile(7, BAND_EGSM));
    Choose(ID_IM7);
    // The set-up sends the IM7 file's values, then both loaders: no receiver command.
    const ImSetupValues v = BuiltInValues(7, BAND_EGSM, 0, false);
    const std::vector<Queued> file = BuiltInCommands(7, BAND_EGSM);
    // Skipping two entries leaves out the fixed-tone pair, which gives the sweep loader's share of
    // the same file.
    const std::vector<Queued> sweep(file.begin() + 2, file.end());
    const std::vector<Queued> setUp =
        Concat(file, Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"},
                           4 * v.mhz[kImFixF1] - 3 * v.mhz[kImFixF2]));
    EXPECT_EQ(Queue(), Concat(Concat(setUp, sweep), file));
}

// A cut IM file would send its missing fields as 0 MHz: each loader refuses it, the band's
// plan stands, and the operator is told once.
TEST_F(ConfigTest, ACutImFileIsRefusedByEveryLoader)
{
    OpenPort();
    Selected(BAND_EGSM);
    Frame().m_imType = IMTYPE_IM5;
    // Ten digits make only the first two of the nine fields.
    putFile("egsm_im3_setup.ccz", "0935009600");
    Choose(ID_IM3);
    EXPECT_FLOAT_EQ(step, 1.0f);
    EXPECT_GT(g_fSweepStopF1, 900.0f);  // the plan's
    // The expected frequency is taken from the tones in force after the command, so it follows the
    // plan's values and not the file's.
    EXPECT_EQ(Queue(), Concat(Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 2 * fix_f1 - g_fFixF2),
                              Plain({"#USEID3"})));
    // Several loaders refuse the same file during one command, yet only one message may appear.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("设置文件 egsm_im3_setup.ccz 中的值超出范围，已改用默认值。"));
}

TEST_F(ConfigTest, BandsWithoutLoadersQueueOnlyTheReceiverCommand)
{
    OpenPort();
    struct Case {
        int band;
        const char* model;
        float imFreq;
    };
    const Case cases[] = {
        {BAND_WCS, "QX-1800", 2 * 2345.0f - 2360.0f},
        {BAND_WIFI, "QX-1800", 2 * 2442.0f - 2484.0f},
        {BAND_TDA, "QX-1300", 2 * 2020.0f - 2025.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        // The queue is emptied for each band, since commands left from the previous one would
        // spoil the exact comparison.
        ResetDeviceCommandQueue();
        Selected(c.band);
        View().m_devType = QString::fromLatin1(c.model);
        // TD-SCDMA-A never reads it.
        putFile(ImSetupFileName(BandFileWord(c.band), 3), BuiltInFile(3, c.band == BAND_TDA ? BAND_EGSM : c.band));
        Choose(ID_IM3);
        const ImSetupValues v = BuiltInValues(3, c.band, 0, false);
        // TD-SCDMA-A expects the reset alone, with 2 * 2020 - 2025 = 2015 MHz on its last command.
        // The other two bands get their file's values first, and the IM frequency comes from that
        // file's fixed tones.
        const std::vector<Queued> setUp =
            c.band == BAND_TDA ? Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, c.imFreq)
                               : WithLastImFreq(Concat(BuiltInCommands(3, c.band),
                                                       Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"})),
                                                v.mhz[kImFixF1] * 2.0f - v.mhz[kImFixF2]);
        // Unlike EGSM, no sweep or file values follow the receiver command; the file's values
        // appear once, from the reset.
        EXPECT_EQ(Queue(), Concat(setUp, Plain({"#USEID3"})));
    }
    EXPECT_FLOAT_EQ(fix_f1, 2020.0f);  // TD-SCDMA-A: the stored tone, 2020.0 without tdb_f1.ccz
    EXPECT_FLOAT_EQ(g_fFixF2, 2025.0f);
}

TEST_F(ConfigTest, HigherOrdersAreIgnoredOnTheTdScdmaBands)
{
    OpenPort();
    for (const int band : {BAND_TDA, BAND_TDF}) {
        Selected(band);
        // Order and label are set again for each band, so that an unchanged IM3 afterwards shows
        // the command was ignored.
        Frame().m_imType = IMTYPE_IM3;
        View().m_imText = QStringLiteral("IM3");
        Choose(ID_IM9);
        EXPECT_EQ(Frame().m_imType, IMTYPE_IM3) << band;
        EXPECT_EQ(View().m_imText, "IM3");
        EXPECT_TRUE(Queue().empty());
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
    }
}

TEST_F(ConfigTest, ImOrderWithThePortClosedRecordsAndResetsOnly)
{
    Selected(BAND_EGSM);
    Choose(ID_IM7);
    EXPECT_EQ(Frame().m_imType, IMTYPE_IM7);
    EXPECT_EQ(View().m_imText, "IM7");
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("请先连接设备"));
    // Only the reset's commands are here and #USEID7 is missing, although the order itself was
    // recorded. The IM7 frequency is 4 * f1 - 3 * f2: 3756 - 2850 = 906 MHz.
    EXPECT_EQ(Queue(), Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 4 * 939.0f - 3 * 950.0f));
}

TEST_F(ConfigTest, InterBandHoldsTheImOrder)
{
    OpenPort();
    Selected(BAND_EGSM);
    // The flag and the order type are set together to put the program in the inter-band state;
    // choosing IM3 is then ignored without a message.
    g_bInterBand = 1;
    Frame().m_imType = IMTYPE_INTERBAND;
    Choose(ID_IM3);
    EXPECT_EQ(Frame().m_imType, IMTYPE_INTERBAND);
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(Ticked(ID_INTER_BAND_TEST));

    SetRunning(true);
    Choose(ID_INTER_BAND_TEST);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("\n请先停止测量！"));
}

TEST_F(ConfigTest, PortModes)
{
    Choose(ID_TRANSMISSION);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("请先连接设备"));
    EXPECT_EQ(Frame().m_reflTrans, PORT_REFLECTION);

    OpenPort();
    g_bySstStatus = kSstStartStatus;
    View().m_replyFlag = QStringLiteral("1");
    Choose(ID_TRANSMISSION);
    EXPECT_EQ(Frame().m_reflTrans, PORT_TRANSMISSION);
    // Transmission clears bit 0x20 of the status byte and leaves the other bits alone. Choosing
    // reflection further down sets it again, which restores the start value.
    EXPECT_EQ(g_bySstStatus, kSstStartStatus & ~0x20);
    EXPECT_EQ(View().m_reflTransText, QString::fromUtf8("传输模式"));
    EXPECT_EQ(EditText(IDC_REFL_TRANS), QString::fromUtf8("传输模式"));
    EXPECT_TRUE(View().Control(IDC_REFLECTION_PICTURE)->isHidden());
    EXPECT_FALSE(View().Control(IDC_TRANSMISSION_PICTURE)->isHidden());
    EXPECT_EQ(fileBytes("reftrans.ccz"), "2");
    EXPECT_TRUE(View().m_replyFlag.isEmpty());
    EXPECT_EQ(Queue(), Plain({"#SMTRA"}));
    EXPECT_TRUE(Ticked(ID_TRANSMISSION));

    // The same mode again writes nothing and queues nothing.
    putFile("reftrans.ccz", "");
    Choose(ID_TRANSMISSION);
    EXPECT_EQ(Queue(), Plain({"#SMTRA"}));
    EXPECT_EQ(fileBytes("reftrans.ccz"), "");

    Choose(ID_REFLECTION);
    EXPECT_EQ(Frame().m_reflTrans, PORT_REFLECTION);
    EXPECT_EQ(g_bySstStatus, kSstStartStatus);
    EXPECT_FALSE(View().Control(IDC_REFLECTION_PICTURE)->isHidden());
    EXPECT_TRUE(View().Control(IDC_TRANSMISSION_PICTURE)->isHidden());
    EXPECT_EQ(fileBytes("reftrans.ccz"), "1");
    EXPECT_EQ(Queue(), Plain({"#SMTRA", "#SMREF"}));
    EXPECT_TRUE(Ticked(ID_REFLECTION));
}

TEST_F(ConfigTest, InternalReceiverSendsAValidOrder)
{
    struct Case {
        int imType;
        int interIm2, interIm3, interIm4;
        const char* command;
    };
    // In the inter-band state order 5 is sent only when none of the three flags is set; a single
    // IM2, IM3 or IM4 flag gives 3. With no order chosen, 3 is sent too.
    const Case cases[] = {
        {IMTYPE_IM7, 0, 0, 0, "#USEID7"},        {IMTYPE_IM11, 0, 0, 0, "#USEID11"},
        {IMTYPE_NONE, 0, 0, 0, "#USEID3"},       {IMTYPE_INTERBAND, 0, 1, 0, "#USEID3"},
        {IMTYPE_INTERBAND, 0, 0, 0, "#USEID5"},  {IMTYPE_INTERBAND, 1, 0, 0, "#USEID3"},
        {IMTYPE_INTERBAND, 0, 0, 1, "#USEID3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ResetDeviceCommandQueue();
        // The marker file is removed first, so finding it afterwards proves that the command
        // created it.
        QFile::remove(SettingPath("internalreceiver.ccz"));
        g_nReceiverPort = RECEIVER_EXTERNAL;
        Frame().m_imType = c.imType;
        g_bInterIm2 = c.interIm2;
        g_bInterIm3 = c.interIm3;
        g_bInterIm4 = c.interIm4;
        Choose(ID_INTERNAL_RECEIVER);
        EXPECT_EQ(Queue(), Plain({c.command}));
        EXPECT_EQ(g_nReceiverPort, RECEIVER_INTERNAL);
        EXPECT_TRUE(fileExists("internalreceiver.ccz"));
        EXPECT_TRUE(Ticked(ID_INTERNAL_RECEIVER));
        EXPECT_FALSE(Ticked(ID_EXTERNAL_RECEIVER));
    }
}

TEST_F(ConfigTest, ReceiverCommandsRefuseDuringARun)
{
    SetRunning(true);
    Choose(ID_EXTERNAL_RECEIVER);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("\n请先停止测量！"));
    g_nReceiverPort = RECEIVER_EXTERNAL;
    Choose(ID_INTERNAL_RECEIVER);
    // Two messages, one for each refused command; the receiver port keeps the value it had before
    // the second.
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(g_nReceiverPort, RECEIVER_EXTERNAL);
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(fileExists("internalreceiver.ccz"));  // the fixture's marker is untouched
}

TEST_F(ConfigTest, ExternalReceiverRemovesTheMarkerAndConnects)
{
    Choose(ID_EXTERNAL_RECEIVER);
    EXPECT_EQ(g_nReceiverPort, RECEIVER_EXTERNAL);
    EXPECT_FALSE(fileExists("internalreceiver.ccz"));
    EXPECT_EQ(Queue(), Plain({"#USESA"}));
    EXPECT_TRUE(Ticked(ID_EXTERNAL_RECEIVER));
    // The view looked for the receiver: the resource manager is open, no instrument was found.
    EXPECT_EQ(VisaOpenSessionCount(), 1);
    // The session is closed inside the test so that it does not stay open for later tests that
    // count sessions.
    CloseExternalReceiver();
    EXPECT_EQ(VisaOpenSessionCount(), 0);
}

TEST_F(ConfigTest, TheAnalyzerSetUpNeedsTheExternalReceiverAndNoRun)
{
    g_nReceiverPort = RECEIVER_INTERNAL;
    Choose(ID_RS_ANALYZER_SETUP);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("请选择“设置-〉接收端口-〉外部”"));
    // With the receiver condition met, the run is the one obstacle left, so the second message
    // must come from that guard.
    g_nReceiverPort = RECEIVER_EXTERNAL;
    SetRunning(true);
    Choose(ID_RS_ANALYZER_SETUP);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("\n请先停止测量！"));
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(ConfigTest, StartStopCommandGoesToTheView)
{
    MessageBoxScript::Answer(IDNO);
    Choose(ID_START_STOP_MEAS);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);  // the view's start asks to connect
    EXPECT_EQ(g_nStartRefused, 1);
}

TEST_F(ConfigTest, SerialNumberItemFollowsItsFlag)
{
    // The tick is read from the flag on each query, so changing the variable is enough and no
    // command has to be chosen.
    g_bShowSerialNo = 1;
    EXPECT_TRUE(Ticked(ID_SERIAL_NUMBER_FIELD));
    g_bShowSerialNo = 0;
    EXPECT_FALSE(Ticked(ID_SERIAL_NUMBER_FIELD));
}
