// The band menu's commands: guards, model and firmware checks, the queue they leave and the
// band set-up that follows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>

#include "common/InstallInfo.h"
#include "common/RunSettings.h"
#include "shell/ConfigTexts.h"
#include "tests/shell/BandFrameFixture.h"

namespace {

// Chooses bands from the menu and checks what each choice leaves behind: the queued commands, the
// band index, the name on the panel, the menu ticks and the flag that says whether the PCS path
// means AWS. A test sets model and firmware with Identify, scripts the answer to a question if
// there is one, and then calls Choose. The expected queue is the band-path command followed by the
// set-up's commands, compared in order. Fresh separates cases that must not see each other's band,
// queue or messages. Refusals matter as much as successes, since a refused choice must leave
// queue, band and flag as they were.
const char kModelRefused[] = "此机型不能选择此频带";

// The band-path command followed by the band set-up's commands of a fixed IM3 run.
std::vector<Queued> BandQueue(const char* bandPath, float imFreq)
{
    // The powers are in tenths of a dBm, 00430 being 43.0. The frequency is the third-order
    // product 2 * f1 - f2, which callers write out from the band's two tones.
    return Plain({bandPath, "#RECUT1", "#SPWA00430", "#SPWB00430"}, imFreq);
}

}  // namespace

// The cases lie on both sides of each model's firmware limit, and the path changes in opposite
// directions: the QX-1200 goes from #SAB3 to #SAB1 at 5.7, the QX-1300 from #SAB1 to #SAB3 at 5.0.
TEST_F(BandFrameTest, EgsmPathByModelAndFirmware)
{
    struct Case {
        const char* model;
        const char* firmware;
        const char* command;
    };
    const Case cases[] = {
        {"QX-1200", "5.6", "#SAB3"},
        {"QX-1200", "5.7", "#SAB1"},
        {"QX-1300", "4.9", "#SAB1"},
        {"QX-1300", "5.0", "#SAB3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        // Without a fresh start the second case would choose the band already selected, which
        // deselects it.
        Fresh();
        Identify(c.model, c.firmware);
        Choose(ID_EGSM_SEL);
        // 2 * 935 - 960 = 910, the frequency the panel shows as 910.0 below.
        EXPECT_EQ(Queue(), BandQueue(c.command, 2 * 935.0f - 960.0f));
        EXPECT_EQ(g_strSabCommand, c.command);
        EXPECT_EQ(Frame().m_bandIndex, BAND_EGSM);
        EXPECT_EQ(View().m_Band_sel, "EGSM");
        EXPECT_EQ(EditText(IDC_BAND), "EGSM");
        EXPECT_EQ(EditText(IDC_FIM), "910.0");
        EXPECT_TRUE(Ticked(ID_EGSM_SEL));
        EXPECT_FALSE(Ticked(ID_AMPS_SEL));
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
    }
}

TEST_F(BandFrameTest, AwsByFirmwareAndTheFlagOnlyOnSuccess)
{
    // Starts at 0, the opposite of what a successful AWS choice sets, so a flag written before the
    // model check would show.
    g_bPcsPathIsAws = 0;
    Identify("QX-1300", "5.9");
    Choose(ID_AWS_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kModelRefused));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Frame().m_bandIndex, BAND_NONE);
    EXPECT_EQ(g_bPcsPathIsAws, 0);  // a refused command leaves the path's meaning alone

    for (const auto& [firmware, command] : {std::pair{"5.9", "#SAB4"}, std::pair{"6.0", "#SAB1"}}) {
        SCOPED_TRACE(firmware);
        Fresh();
        g_bPcsPathIsAws = 0;
        Identify("QX-1500", firmware);
        Choose(ID_AWS_SEL);
        // The firmware changes only the path command; the tones are the same, 2 * 1933 - 2155 =
        // 1711.
        EXPECT_EQ(Queue(), BandQueue(command, 2 * 1933.0f - 2155.0f));
        EXPECT_EQ(Frame().m_bandIndex, BAND_AWS);
        EXPECT_EQ(View().m_Band_sel, "AWS");
        EXPECT_EQ(g_bPcsPathIsAws, 1);
        // The PCS menu item is ticked as well when AWS is chosen.
        EXPECT_TRUE(Ticked(ID_PCS_SEL));
    }
}

// Both conditions are needed: a QX-1800 is refused at 6.1 and accepted at 6.2, and a QX-1300 is
// refused even at 6.2.
TEST_F(BandFrameTest, WcsNeedsFirmware62)
{
    g_bPcsPathIsAws = 0;
    Identify("QX-1800", "6.1");
    Choose(ID_WCS_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kModelRefused));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(g_bPcsPathIsAws, 0);

    Fresh();
    Identify("QX-1800", "6.2");
    Choose(ID_WCS_SEL);
    EXPECT_EQ(Queue(), BandQueue("#SAB3", 2 * 2345.0f - 2360.0f));
    EXPECT_EQ(Frame().m_bandIndex, BAND_WCS);
    EXPECT_EQ(View().m_Band_sel, "WCS");
    // WCS sets this flag just as AWS does, though it has a path command of its own.
    EXPECT_EQ(g_bPcsPathIsAws, 1);
    EXPECT_TRUE(Ticked(ID_WCS_SEL));

    Fresh();
    Identify("QX-1300", "6.2");
    Choose(ID_WCS_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kModelRefused));
}

namespace {

// Something queued and a command in flight, with its reply half received.
void QueueAndInFlight(CKesmarFormView& view)
{
    // Two kinds of waiting entry: a reading with a code and an IM frequency, and a plain command
    // with neither. A test can then tell whether an entry was dropped or only lost its frequency.
    PushCommand("#IMP?", 1, 912.0f);
    PushCommand("#SFA09350");
    // The command in flight has its code and frequency in slots of their own, which emptying the
    // queue must not touch.
    tagSend[kInFlightCodeSlot] = 11;
    fim[kInFlightFimSlot] = 910.0f;
    // Marks of a reply that is partly in; they only have to be recognisable afterwards.
    view.tagCommPend = 15;
    tagtemp = 4;
    CommPendCt = 2;
    StoreData[3] = -100.0f;
    // Stored points and their tables, filled because the resets differ in how much of them they
    // clear.
    fimStd[0] = 900.0f;
    fimSWeepStdPoint[0] = 5;
    g_nSweepStdPointDown[0] = 6;
}

}  // namespace

// From firmware 6.0 on, a band choice drops what is waiting and the stored points. The command
// already sent keeps its code, frequency and receive state, since the rest of its reply is still
// to come and has to be matched to it.
TEST_F(BandFrameTest, Firmware60EmptiesTheQueueButNotTheCommandInFlight)
{
    QueueAndInFlight(View());
    Choose(ID_EGSM_SEL);
    EXPECT_EQ(Queue(), BandQueue("#SAB3", 910.0f));
    EXPECT_EQ(tagSend[kInFlightCodeSlot], 11);
    EXPECT_FLOAT_EQ(fim[kInFlightFimSlot], 910.0f);
    EXPECT_EQ(View().tagCommPend, 15);
    EXPECT_EQ(tagtemp, 4);
    EXPECT_EQ(CommPendCt, 2);
    EXPECT_FLOAT_EQ(StoreData[3], 0.0f);
    EXPECT_FLOAT_EQ(fimStd[0], 0.0f);
    EXPECT_EQ(fimSWeepStdPoint[0], 0);
    EXPECT_EQ(g_nSweepStdPointDown[0], 0);
}

// The same start as in the test before, with the firmware one step lower: the two waiting commands
// stay in front of the band's four, and the stored points and tables are kept.
TEST_F(BandFrameTest, Firmware59AppendsBehindWhatIsQueued)
{
    Identify("QX-1300", "5.9");
    QueueAndInFlight(View());
    Choose(ID_EGSM_SEL);
    // The band set-up clears the IM frequencies of what was queued before.
    EXPECT_EQ(Queue(), Concat({{"#IMP?", 1, 0.0f}, {"#SFA09350", 0, 0.0f}}, BandQueue("#SAB3", 910.0f)));
    EXPECT_FLOAT_EQ(fimStd[0], 900.0f);
    EXPECT_EQ(fimSWeepStdPoint[0], 5);
}

// The AWS and WCS commands reset less than the EGSM one: the queue and the stored frequencies go,
// but both tables of sweep points keep their values.
TEST_F(BandFrameTest, AwsAndWcsResetKeepsThePointTables)
{
    for (const auto& [model, firmware, command] :
         {std::tuple{"QX-1500", "6.0", ID_AWS_SEL}, std::tuple{"QX-1800", "6.2", ID_WCS_SEL}}) {
        SCOPED_TRACE(model);
        Fresh();
        Identify(model, firmware);
        QueueAndInFlight(View());
        Choose(command);
        // The band path, #RECUT1 and the two powers; the two commands queued before are gone.
        EXPECT_EQ(Queue().size(), 4u);  // only the band's own commands
        EXPECT_FLOAT_EQ(fimStd[0], 0.0f);
        EXPECT_EQ(fimSWeepStdPoint[0], 5);
        EXPECT_EQ(g_nSweepStdPointDown[0], 6);
    }
}

TEST_F(BandFrameTest, ChoosingTheSelectedBandDeselectsIt)
{
    Choose(ID_EGSM_SEL);
    const std::vector<Queued> first = Queue();
    // A value no band set-up would leave here: if the second choice set the hardware up again,
    // this 1.0 would be overwritten.
    fix_f1 = 1.0f;
    Choose(ID_EGSM_SEL);
    EXPECT_EQ(Queue(), first);  // nothing more queued
    EXPECT_EQ(Frame().m_bandIndex, BAND_NONE);
    EXPECT_EQ(View().m_Band_sel, QString::fromUtf8("没有选择频带"));
    EXPECT_EQ(EditText(IDC_BAND), QString::fromUtf8("没有选择频带"));
    EXPECT_FLOAT_EQ(fix_f1, 1.0f);  // the hardware was not set up again
    EXPECT_FALSE(Ticked(ID_EGSM_SEL));
}

// An installation number of 0 has three outcomes in this table: some choices go ahead untouched,
// some restart the port scan and select nothing, and the two TETRA bands restart the scan and are
// selected all the same. The model counts too: EGSM goes ahead on a QX-1100 but not on a QX-1300.
TEST_F(BandFrameTest, InstallationNumberZeroRescansInstead)
{
    struct Case {
        int command;
        const char* model;
        bool scans;
        bool selects;
    };
    const Case cases[] = {
        {ID_EGSM_SEL, "QX-1100", false, true},     {ID_LTE_SEL, "QX-1100", false, true},
        {ID_AMPS_SEL, "QX-1100", false, true},     {ID_EGSM_SEL, "QX-1300", true, false},
        {ID_AMPS_SEL, "QX-1300", true, false},     {ID_DCS_SEL, "QX-1300", true, false},
        {ID_UMTS_SEL, "QX-1300", true, false},     {ID_TDF_SEL, "QX-1300", true, false},
        {ID_UMTS2_SEL, "QX-1800", true, false},    {ID_WIFI_SEL, "QX-1800", true, false},
        {ID_WIMAX_SEL, "QX-2000", true, false},    {ID_AWS_SEL, "QX-1500", true, false},
        {ID_DIGDIV_SEL, "QX-1300", false, true},   {ID_LTE700L_SEL, "QX-1300", false, true},
        {ID_LTE700U_SEL, "QX-1100", false, true},  {ID_TETRA390_SEL, "QX-1300", true, true},
        {ID_TETRA392_SEL, "QX-1100", true, true},
    };
    // The number starts at character 2, so this text holds "00000", which is 0.
    putFile("Install_info.ccz", "1000000");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " " + c.model);
        Fresh();
        Identify(c.model, "6.0");
        Choose(c.command);
        EXPECT_EQ(UnlitLampShown(), c.scans);  // the port scan starts over from the unlit lamp
        EXPECT_EQ(Frame().m_bandIndex != BAND_NONE, c.selects);
        // Commands are queued exactly when the band is selected; a choice that only scans leaves
        // the queue empty.
        EXPECT_EQ(CommSendPoint > 0, c.selects);
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
    }
}

// The first two characters are skipped: "1000001" leaves "00001", which is 1 and lets the choice
// through, while "10x" leaves "x", which counts as 0 and scans. In "10" nothing is left, so there
// is no number to test.
TEST_F(BandFrameTest, InstallationNumberThatCountsAsZeroOrNone)
{
    struct Case {
        const char* text;
        bool scans;
    };
    // Two characters hold no number; a text without digits from character 2 on counts as 0.
    const Case cases[] = {{"10", false}, {"1012345", false}, {"1000001", false}, {"10x", true}, {"1000000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh();
        putFile("Install_info.ccz", c.text);
        Choose(ID_EGSM_SEL);
        EXPECT_EQ(UnlitLampShown(), c.scans);
        EXPECT_EQ(Frame().m_bandIndex, c.scans ? BAND_NONE : BAND_EGSM);
    }
    // A file that cannot be opened skips the test.
    Fresh();
    // A folder under the file's name makes opening it fail, whatever rights the test runs with.
    QFile::remove(SettingPath("Install_info.ccz"));
    ASSERT_TRUE(QDir().mkpath(SettingPath("Install_info.ccz")));
    Choose(ID_EGSM_SEL);
    EXPECT_EQ(Frame().m_bandIndex, BAND_EGSM);
}

TEST_F(BandFrameTest, PcsQuestion)
{
    Identify("QX-1500", "6.0");
    g_bPcsPathIsAws = 1;
    // Cancel ends the command before anything changes: no queue, no band, and the flag keeps its
    // 1.
    MessageBoxScript::Answer(IDCANCEL);
    Choose(ID_PCS_SEL);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, QString::fromUtf8("选择PCS频段？ 是--PCS，否--AWS"));
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, QString::fromUtf8("确认频段PCS/AWS"));
    // The low four bits of the style hold the button set; the mask leaves out the icon bits.
    EXPECT_EQ(MessageBoxScript::Shown()[0].style & 0xF, unsigned(MB_YESNOCANCEL));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Frame().m_bandIndex, BAND_NONE);
    EXPECT_EQ(g_bPcsPathIsAws, 1);

    Fresh();
    g_bPcsPathIsAws = 0;
    MessageBoxScript::Answer(IDNO);
    Choose(ID_PCS_SEL);
    // A No means AWS. The path command is the #SAB1 that PCS gets below, so only the flag and the
    // tones tell the two bands apart: 2 * 1933 - 2155 = 1711 here, 2 * 1930 - 1990 = 1870 for PCS.
    EXPECT_EQ(Queue(), BandQueue("#SAB1", 2 * 1933.0f - 2155.0f));
    EXPECT_EQ(Frame().m_bandIndex, BAND_AWS);
    EXPECT_EQ(View().m_Band_sel, "AWS");
    EXPECT_EQ(g_bPcsPathIsAws, 1);
    EXPECT_TRUE(Ticked(ID_PCS_SEL));
    EXPECT_TRUE(Ticked(ID_AWS_SEL));

    Fresh();
    MessageBoxScript::Answer(IDYES);
    Choose(ID_PCS_SEL);
    EXPECT_EQ(Queue(), BandQueue("#SAB1", 2 * 1930.0f - 1990.0f));
    EXPECT_EQ(Frame().m_bandIndex, BAND_PCS);
    EXPECT_EQ(View().m_Band_sel, "PCS");
    EXPECT_EQ(g_bPcsPathIsAws, 0);
    EXPECT_TRUE(Ticked(ID_PCS_SEL));
}

TEST_F(BandFrameTest, PcsRefusedKeepsTheFlag)
{
    Identify("QX-1200", "6.0");
    // The flag starts at the opposite of what a Yes would set. It must be written only after the
    // model check, or the refused choice would change what the path stands for.
    g_bPcsPathIsAws = 1;
    MessageBoxScript::Answer(IDYES);
    Choose(ID_PCS_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kModelRefused));
    EXPECT_EQ(g_bPcsPathIsAws, 1);
}

TEST_F(BandFrameTest, TdScdmaALeavesIm3AndFixedMode)
{
    // IM7 and sweep are both settings this band does not keep, so the choice has to change the
    // order and the mode together.
    Frame().m_imType = IMTYPE_IM7;
    g_nMeasMode = MEAS_SWEEP;
    putFile("testmode.ccz", "2");
    Choose(ID_TDA_SEL);
    EXPECT_EQ(Frame().m_imType, IMTYPE_IM3);
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    EXPECT_EQ(View().m_imText, "IM3");
    EXPECT_EQ(View().m_modeText, QString::fromUtf8("点频模式"));
    EXPECT_EQ(EditText(IDC_MODE), QString::fromUtf8("点频模式"));
    // The forced fixed mode is not written to the settings file, so the stored mode stays as it
    // was.
    EXPECT_EQ(fileBytes("testmode.ccz"), "2");
    // With f1 at 2020.0, a third-order product of 2015.0 puts f2 at 2025.0, since 2 * 2020 - 2025
    // = 2015.
    EXPECT_EQ(Queue(), BandQueue("#SAB6", 2015.0f));
    EXPECT_EQ(View().m_f1Text, "2020.0");
}

// Without a model EGSM is refused, but TETRA 390 is still accepted and set up, its product being 2
// * 390 - 397 = 383.
TEST_F(BandFrameTest, UnidentifiedAnalyzerSelectsTetraOnly)
{
    Identify("", "1.7");
    FirmVersion = kInitialFirmVersion;
    Choose(ID_EGSM_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kModelRefused));
    Fresh();
    Choose(ID_TETRA390_SEL);
    // Firmware 1.7 knows no "#RECUT1".
    EXPECT_EQ(Queue(), Plain({"#SAB4", "#SPWA00430", "#SPWB00430"}, 2 * 390.0f - 397.0f));
    EXPECT_EQ(View().m_Band_sel, "TETRA 390");
}

TEST_F(BandFrameTest, GuardsRefuseBeforeAnythingChanges)
{
    auto* start = qobject_cast<QAbstractButton*>(View().Control(IDC_START_STOP));
    ASSERT_NE(start, nullptr);
    // The guard tells a run in progress by the button's caption, so changing the text is enough to
    // raise it and no run has to be started. The same holds for the calibration button below.
    start->setText(QString::fromUtf8("停止测量"));
    Choose(ID_EGSM_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("\n请先停止测量！"));
    // Put back at once, or this guard would answer in place of the ones tested next.
    start->setText(QString::fromUtf8("启动测量"));

    Fresh();
    auto* calibrate = qobject_cast<QAbstractButton*>(View().Control(IDC_CAL_START));
    ASSERT_NE(calibrate, nullptr);
    calibrate->setText(QString::fromUtf8("停止校准"));
    Choose(ID_EGSM_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("\n请先停止测量！"));
    calibrate->setText(QString::fromUtf8("校准"));

    Fresh();
    // Lamps showing no connection count as an initialisation not yet finished, which has a message
    // of its own.
    LinkView::ShowLampsNotConnected(View());
    Choose(ID_EGSM_SEL);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("请在初始化完成后选择频带."));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Frame().m_bandIndex, BAND_NONE);
}

TEST_F(BandFrameTest, ResetMeasurementViewClearsTheRunsTraces)
{
    g_strMarkerText2 = QStringLiteral("850.0");
    g_strMarkerName1 = QStringLiteral("-121.0");
    // A slot far into the list, so that clearing only the first entries would not pass.
    g_strLoadedFiles[2047] = QStringLiteral("z.dat");
    g_nRunFileNo = 5;
    g_bShowingFile = 1;
    g_strWorstValue = QStringLiteral("-100.0");
    View().ToggleFileStrip();  // the strip of a multi-file load is shown
    ASSERT_EQ(g_bFileStripShown, 1);
    // Set directly and not through the menu, so no path command is queued: the expected queue
    // below has the set-up's commands alone, with 2 * 869 - 894 = 844.
    Frame().m_bandIndex = BAND_AMPS;
    Frame().ResetMeasurementView();
    EXPECT_EQ(g_bFileStripShown, 0);
    EXPECT_TRUE(g_strMarkerText2.isEmpty());
    EXPECT_TRUE(g_strMarkerName1.isEmpty());
    EXPECT_TRUE(g_strLoadedFiles[2047].isEmpty());
    EXPECT_EQ(g_nRunFileNo, 0);  // with the rest of the run's progress
    EXPECT_EQ(g_bShowingFile, 0);
    EXPECT_TRUE(g_strWorstValue.isEmpty());
    EXPECT_EQ(Queue(), Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 2 * 869.0f - 894.0f));
}

// The fixed mode TD-SCDMA-A forces shows the fixed mode's repetition, as the mode command
// would: a single run, or continuous with a series; never the sweep's several or spectrum.
TEST_F(BandFrameTest, TdScdmaARepetitionIsTheFixedModes)
{
    const struct {
        int sweeps;
        int withSpectrum;
        unsigned char endless;
        // The texts expected before and after the choice: several sweeps or a spectrum become a
        // single run, while an endless series stays continuous even with three sweeps set.
        const char* sweepText;
        const char* fixedText;
    } cases[] = {
        {3, 0, 0, "多次", "单次"},
        {1, 1, 0, "附带频谱", "单次"},
        {3, 0, 1, "持续", "持续"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sweepText);
        // Moves off TD-SCDMA-A, which the case before left selected; choosing it again would only
        // deselect it.
        Choose(ID_LTE_SEL);
        g_nMeasMode = MEAS_SWEEP;
        g_nSweepTimes = c.sweeps;
        g_bWithSpectrum = c.withSpectrum;
        tagEndless = c.endless;
        // The settings above are written straight into the globals, so the shown text has to be
        // brought in line by hand.
        View().m_repeatText = RepeatText(MEAS_SWEEP);
        ASSERT_EQ(View().m_repeatText, QString::fromUtf8(c.sweepText));
        Choose(ID_TDA_SEL);
        ASSERT_EQ(g_nMeasMode, MEAS_FIXED);
        EXPECT_EQ(View().m_repeatText, QString::fromUtf8(c.fixedText));
        EXPECT_EQ(EditText(IDC_REPEAT), QString::fromUtf8(c.fixedText));
    }
}
