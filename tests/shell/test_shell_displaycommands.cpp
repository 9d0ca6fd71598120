// The display and option commands: dBm/dBc with the band's power file, skins, layouts and
// image only, histogram, serial field, the alarm, stamp and beep switches with their files,
// the shown sweep group and the information boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "common/ShellSettings.h"
#include "measure/FormLayout.h"
#include "platform/Skin.h"
#include "shell/DisplayRules.h"
#include "tests/shell/BandFrameFixture.h"

namespace {

// The narrow literals hold UTF-8, so every comparison goes through QString::fromUtf8; fromLatin1
// would garble the Chinese text and never match.
const char kSelectBand[] = "请选择频带";
const char kUnequalTones[] = "Tone 1 和 Tone 2 的功率不同，不能设置 dBc";
// The leading newline belongs to the box's text: the tests compare the whole string, so dropping
// it here fails each refusal check during a run.
const char kStopFirst[] = "\n请先停止测量！";

// ExpectUnitLabels walks this list, so a label added here is checked in every unit test, refused
// switches included.
constexpr int kUnitLabels[] = {IDC_RESULT_UNIT, IDC_MARKER1_DBM, IDC_MARKER2_DBM, IDC_MARKER3_DBM,
                               IDC_ALARM_UNIT};

// Fixture for commands chosen through the menu of a built frame. The helpers set view texts and
// globals directly, so a test can stand in a finished or running state without measuring anything.
class DisplayTest : public BandFrameTest {
protected:
    // Changes nothing but the start button's caption, and no run begins. That is enough for the
    // tests that expect a refusal, because the commands take the caption as the sign of a run. The
    // ASSERT leaves this helper alone; the calling test goes on.
    void SetRunning(bool running)
    {
        auto* start = qobject_cast<QAbstractButton*>(View().Control(IDC_START_STOP));
        ASSERT_NE(start, nullptr);
        start->setText(QString::fromUtf8(running ? "停止测量" : "启动测量"));
    }
    // The five unit labels all read `text`.
    void ExpectUnitLabels(const char* text)
    {
        // A missing label ends this helper at the ASSERT, with its control id in the message,
        // before the null pointer is used.
        for (int id : kUnitLabels) {
            auto* label = qobject_cast<QLabel*>(View().Control(id));
            ASSERT_NE(label, nullptr) << id;
            EXPECT_EQ(label->text(), QString::fromLatin1(text)) << id;
        }
    }
    // The read-outs and alarm line of a finished EGSM run in dBm.
    void ShowReadouts(const char* level)
    {
        // The level goes into the texts as given, and the limit becomes -90.0 in both places that
        // hold it, whatever unit is on. Called while dBc is on, the same numbers therefore stand
        // for dBc. The view's line and g_AlarmLimit must be set together, since the tests check
        // that a switch moves both.
        View().m_resultText = QString::fromLatin1(level);
        View().m_worstLevelText = QString::fromLatin1(level);
        View().SetAlarmLevel(-90.0f);
        g_AlarmLimit = -90.0f;
    }
    QString Skin() { return CurrentSkinPath(); }
    // The three skins in the settings folder, as the installation lays them out.
    void InstallSkins()
    {
        // All three files have the same content, so the tests tell the loaded skins apart by path
        // and not by look.
        for (const char* name : {"XPCorona.ssk", "Minimized.ssk", "SoftCrystal.ssk"})
            putFile(QString::fromLatin1(name), QByteArray("QWidget { color: black; }"));
    }
    // The skin is reached through free functions and not through the frame, so it is taken off
    // here before the base tears the frame down; otherwise it could carry over into the next test.
    void TearDown() override
    {
        RemoveSkin();
        BandFrameTest::TearDown();
    }
};

}  // namespace

// ---- dBm / dBc ----

TEST_F(DisplayTest, EgsmToDbcAndBack)
{
    Selected(BAND_EGSM);
    // Two fields of five digits in tenths of a dBm, tone 1 then tone 2: "00430" twice is 43.0 dBm
    // each. Equal powers are what lets the switch go through.
    putFile("egsm_pow_setup.ccz", "0043000430");
    g_PathLoss = 0.5f;
    ShowReadouts("-120.3");

    Choose(ID_DBM_DBC);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(g_DbcMode, 1);
    EXPECT_EQ(fileBytes("unit.ccz"), "1");
    // The reference is the tone power less the path loss: 43.0 - 0.5 = 42.5. Going to dBc takes it
    // off each level, so the limit becomes -90.0 - 42.5 = -132.5 and the read-out -120.3 - 42.5 =
    // -162.8.
    EXPECT_FLOAT_EQ(g_DbcReference, 42.5f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -132.5f);
    EXPECT_FLOAT_EQ(View().AlarmLevel(), -132.5f);
    EXPECT_EQ(EditText(IDC_ALARM_LEVEL), "-132.5");
    EXPECT_EQ(View().m_resultText, "-162.8");
    EXPECT_EQ(View().ControlCaption(IDC_RESULT), "-162.8");
    EXPECT_EQ(View().m_worstLevelText, "-162.8");
    ExpectUnitLabels("dBc    ");
    EXPECT_EQ(g_nMarkerRefresh, 10);
    EXPECT_TRUE(Ticked(ID_DBM_DBC));

    // Set back to 0 so that the 10 expected below must come from the second switch and not be left
    // over from the first.
    g_nMarkerRefresh = 0;
    Choose(ID_DBM_DBC);
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_EQ(fileBytes("unit.ccz"), "0");
    EXPECT_FLOAT_EQ(g_AlarmLimit, -90.0f);
    EXPECT_EQ(EditText(IDC_ALARM_LEVEL), "-90.0");
    EXPECT_EQ(View().m_resultText, "-120.3");
    EXPECT_EQ(View().m_worstLevelText, "-120.3");
    ExpectUnitLabels("dBm    ");
    EXPECT_EQ(g_nMarkerRefresh, 10);
    EXPECT_FALSE(Ticked(ID_DBM_DBC));
}

// The curve's worst-value line holds a level in the unit shown: it follows the switch.
TEST_F(DisplayTest, TheWorstValueLineFollowsTheUnit)
{
    Selected(BAND_EGSM);
    putFile("egsm_pow_setup.ccz", "0043000430");
    // No path loss is set in this test and the reference is the full 43.0, hence -120.3 - 43.0 =
    // -163.3 below.
    g_strWorstValue = QStringLiteral("-120.3");
    Choose(ID_DBM_DBC);
    ASSERT_EQ(g_DbcMode, 1);
    EXPECT_EQ(g_strWorstValue, QStringLiteral("-163.3"));
    Choose(ID_DBM_DBC);
    EXPECT_EQ(g_strWorstValue, QStringLiteral("-120.3"));
    // A shown file's name in its place stays.
    g_strWorstValue = QStringLiteral("-12.dat");
    // The name begins like a number. A switch that converted whatever leading number it found
    // would turn it into -55.0, so the whole text has to be a level before it is shifted.
    Choose(ID_DBM_DBC);
    EXPECT_EQ(g_strWorstValue, QStringLiteral("-12.dat"));
    Choose(ID_DBM_DBC);
}

// Texts that carry no measured level must not be shifted by the reference. -0.1 is the edge: it
// still counts as no level, where a real read-out such as -120.3 is converted.
TEST_F(DisplayTest, ReadoutsWithoutALevelStayAsTheyAre)
{
    Selected(BAND_EGSM);
    for (const char* text : {"0.0", "", "-0.1"}) {
        SCOPED_TRACE(text);
        ShowReadouts(text);
        Choose(ID_DBM_DBC);
        ASSERT_EQ(g_DbcMode, 1);
        EXPECT_EQ(View().m_resultText, QString::fromLatin1(text));
        EXPECT_EQ(View().m_worstLevelText, QString::fromLatin1(text));
        // Back to dBm, so that the next text starts from the same unit and its first command
        // enters dBc again.
        Choose(ID_DBM_DBC);
        EXPECT_EQ(View().m_resultText, QString::fromLatin1(text));
    }
}

// Runs the dBc command against different power files and checks both results of each: whether the
// unit changes, and which reference is left behind.
TEST_F(DisplayTest, PowerFilesAndTheReference)
{
    // One power file with a path loss, and what the command makes of them.
    struct Case {
        const char* file;
        float pathLoss;
        bool enters;
        float reference;  // after the command, entered or not
    };
    // An accepted row gives power less path loss, such as 43.0 - 1.5 = 41.5 for the empty file. A
    // refused row leaves tone 1's power without the loss: "0043000431" with 0.5 gives 43.0, not
    // 42.5. Powers out of range fall back to 43.0 before the loss is taken off, so "-9999-9999"
    // gives 42.5.
    const Case cases[] = {
        {"", 1.5f, true, 41.5f},             // empty: both tones 43.0
        {"0040000400", 0.0f, true, 40.0f},
        {"0043000431", 0.5f, false, 43.0f},  // 0.1 dB apart: refused, tone 1's power kept
        {"0043000429", 0.5f, false, 43.0f},
        {"00400", 0.0f, false, 40.0f},       // the missing tone 2 reads as 0
        // Powers the power dialog would not take (a file the start-up refused): 43.0 each.
        {"-9999-9999", 0.5f, true, 42.5f},
        {"0050000500", 0.0f, true, 43.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fresh();
        // Starting from 43.0 makes the "00400" row telling: its 40.0 cannot be left over, so a
        // refused command does store tone 1's power.
        g_DbcReference = 43.0f;
        Selected(BAND_EGSM);
        putFile("egsm_pow_setup.ccz", c.file);
        g_PathLoss = c.pathLoss;
        ShowReadouts("-120.3");
        Choose(ID_DBM_DBC);
        EXPECT_EQ(g_DbcMode, c.enters ? 1 : 0);
        EXPECT_FLOAT_EQ(g_DbcReference, c.reference);
        EXPECT_EQ(fileBytes("unit.ccz"), c.enters ? "1" : "0");
        EXPECT_EQ(MessageBoxScript::LastText(), c.enters ? QString() : QString::fromUtf8(kUnequalTones));
        if (c.enters) {
            Choose(ID_DBM_DBC);  // back to dBm for the next case
        } else {
            // A refusal must leave no half-made switch: limit, read-out and labels are all still
            // in dBm although the reference may have changed.
            EXPECT_FLOAT_EQ(g_AlarmLimit, -90.0f);
            EXPECT_EQ(View().m_resultText, "-120.3");
            ExpectUnitLabels("dBm    ");
        }
    }
}

// Each band has a power file of its own, and some bands have no dBc at all. The refused ones get
// the same box as no band chosen.
TEST_F(DisplayTest, BandsThatEnterDbc)
{
    struct Case {
        int band;
        const char* file;  // nullptr: the band is refused
    };
    // File names are matched as spelled here, with mixed case between bands, which matters on a
    // case-sensitive file system.
    const Case cases[] = {
        {BAND_WIFI, "wifi_pow_setup.ccz"},       {BAND_WCS, "wcs_pow_setup.ccz"},
        {BAND_AMPS, "amps_pow_setup.ccz"},       {BAND_TDA, "td_pow_setup.ccz"},
        {BAND_TETRA392, "TETRA_B_pow_setup.ccz"}, {BAND_LTE700U, "LTE700U_pow_setup.ccz"},
        {BAND_NONE, nullptr},                    {BAND_TETRA422, nullptr},
        {BAND_TETRA462, nullptr},                {BAND_QR1100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        Fresh();
        g_DbcMode = 0;
        Selected(c.band);
        if (c.file)
            putFile(QString::fromLatin1(c.file), "0041000410");
        Choose(ID_DBM_DBC);
        EXPECT_EQ(g_DbcMode, c.file ? 1 : 0);
        EXPECT_EQ(MessageBoxScript::LastText(), c.file ? QString() : QString::fromUtf8(kSelectBand));
        if (c.file) {
            // 41.0 differs from the 43.0 an empty power file yields, so this shows that the band's
            // own file was read.
            EXPECT_FLOAT_EQ(g_DbcReference, 41.0f);
        }
        // The command is a toggle: left in dBc, the mode would carry over. A refused band is still
        // in dBm, and choosing the command for it would just raise the box again.
        if (g_DbcMode == 1)
            Choose(ID_DBM_DBC);
    }
}

// Setting up a band while dBc is on must replace the reference and move the limit by the
// difference, so that the limit's absolute level stays the same.
TEST_F(DisplayTest, AStoredDbcUnitTakesItsReferenceWhenTheBandIsSetUp)
{
    // The start restored dBc from unit.ccz; the reference is the band's, not the default 43.0.
    g_DbcMode = 1;
    g_PathLoss = 1.0f;
    putFile("egsm_pow_setup.ccz", "0041000410");
    View().SetAlarmLevel(-133.0f);
    g_AlarmLimit = -133.0f;  // -90.0 dBm against the default reference
    // The band index is set on the frame and HardBandInit called directly, so no dBc command runs
    // and the new reference can come from nothing but the band's set-up.
    Frame().m_bandIndex = BAND_EGSM;
    View().HardBandInit();
    // 41.0 from the file less the 1.0 path loss is 40.0. The limit goes back over the old
    // reference, -133.0 + 43.0 = -90.0 dBm, and then takes the new one, -90.0 - 40.0 = -130.0 dBc.
    EXPECT_FLOAT_EQ(g_DbcReference, 40.0f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -130.0f);  // the limit keeps its -90.0 dBm
    EXPECT_FLOAT_EQ(View().AlarmLevel(), -130.0f);

    // In dBm the reference waits for the dBc command.
    g_DbcMode = 0;
    g_DbcReference = 43.0f;
    g_AlarmLimit = -90.0f;
    View().HardBandInit();
    EXPECT_FLOAT_EQ(g_DbcReference, 43.0f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -90.0f);
}

// A limit the switch would carry outside the alarm bounds is one no entry, save or load could
// take in the other unit: the switch is refused and the unit, limit and read-outs stay.
TEST_F(DisplayTest, TheUnitSwitchKeepsTheAlarmLimitWithinItsBounds)
{
    Selected(BAND_EGSM);
    putFile("egsm_pow_setup.ccz", "0043000430");
    // A start unit and a limit whose converted value leaves the range -200 to 0, which holds in
    // both units.
    struct Case {
        int dbcMode;
        float limit;
        const char* shown;  // the refused limit in the other unit
    };
    // The reference is 43.0 throughout: -170.0 - 43.0 = -213.0, 0.0 + 43.0 = 43.0 and -40.0 + 43.0
    // = 3.0.
    const Case cases[] = {
        {0, -170.0f, "-213.0 dBc"},  // a low dBm limit below -200 dBc
        {1, 0.0f, "43.0 dBm"},       // 0 dBc is above 0 dBm
        {1, -40.0f, "3.0 dBm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Gives a limit of -90.0 first, which converts to -133.0 and so lets the switch into dBc
        // below through. With the -170.0 of the case before, that preparing switch would itself be
        // refused.
        ShowReadouts("-120.3");
        if (c.dbcMode == 1 && g_DbcMode == 0)
            Choose(ID_DBM_DBC);
        ASSERT_EQ(g_DbcMode, c.dbcMode);
        MessageBoxScript::Clear();
        // Set a second time because entering dBc has moved the read-outs to -163.3, while the
        // check after the refusal expects -120.3.
        ShowReadouts("-120.3");
        View().SetAlarmLevel(c.limit);
        g_AlarmLimit = c.limit;
        const QByteArray unitFile = fileBytes("unit.ccz");
        // Taken before the command instead of written out, so that one check serves the dBm case
        // and the dBc cases.
        const QString unitLabel = qobject_cast<QLabel*>(View().Control(IDC_ALARM_UNIT))->text();
        Choose(ID_DBM_DBC);
        EXPECT_EQ(g_DbcMode, c.dbcMode);
        EXPECT_EQ(fileBytes("unit.ccz"), unitFile);
        EXPECT_FLOAT_EQ(g_AlarmLimit, c.limit);
        EXPECT_FLOAT_EQ(View().AlarmLevel(), c.limit);
        EXPECT_EQ(View().m_resultText, "-120.3");
        ExpectUnitLabels(qPrintable(unitLabel));
        EXPECT_TRUE(MessageBoxScript::LastText().contains(QString::fromLatin1(c.shown)))
            << MessageBoxScript::LastText().toStdString();
    }
    // At the bounds it goes: -157 dBm is -200 dBc, and back.
    ShowReadouts("-120.3");
    // The last case leaves dBc on with a limit of -40.0, which could not go back. The read-outs
    // just set make it -90.0, and -90.0 + 43.0 = -47.0 dBm is within the range.
    if (g_DbcMode == 1)
        Choose(ID_DBM_DBC);
    ASSERT_EQ(g_DbcMode, 0);
    // -157.0 - 43.0 lands exactly on -200.0, so this pins the bound as inclusive.
    View().SetAlarmLevel(-157.0f);
    g_AlarmLimit = -157.0f;
    MessageBoxScript::Clear();
    Choose(ID_DBM_DBC);
    EXPECT_EQ(g_DbcMode, 1);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -200.0f);
    Choose(ID_DBM_DBC);
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -157.0f);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// A run keeps its limit and levels in the unit it started in: the switch waits for its stop,
// either way.
TEST_F(DisplayTest, TheUnitSwitchWaitsForTheRunsStop)
{
    Selected(BAND_EGSM);
    putFile("egsm_pow_setup.ccz", "0043000430");
    for (const int dbcMode : {0, 1}) {
        SCOPED_TRACE(dbcMode);
        // The pass before ended with the caption of a run. Without this, the switch into the
        // wanted unit would be refused and the ASSERT below would fail.
        SetRunning(false);
        if (g_DbcMode != dbcMode)
            Choose(ID_DBM_DBC);
        ASSERT_EQ(g_DbcMode, dbcMode);
        ShowReadouts("-120.3");
        // The limit is -90.0 here in either unit and would convert within the bounds, to -133.0
        // dBc or -47.0 dBm, so the refusal below is down to the run.
        const float limit = g_AlarmLimit;
        const QByteArray unitFile = fileBytes("unit.ccz");
        MessageBoxScript::Clear();
        SetRunning(true);
        Choose(ID_DBM_DBC);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kStopFirst));
        EXPECT_EQ(g_DbcMode, dbcMode);
        EXPECT_EQ(fileBytes("unit.ccz"), unitFile);
        EXPECT_FLOAT_EQ(g_AlarmLimit, limit);
        EXPECT_FLOAT_EQ(View().AlarmLevel(), limit);
        EXPECT_EQ(View().m_resultText, "-120.3");
    }
    SetRunning(false);
}

// The command can reach a frame before its view exists and must return without touching the unit
// or raising a box.
TEST_F(DisplayTest, DbcWithoutAViewDoesNothing)
{
    CMainFrame bare;  // never created: no view
    Selected(BAND_EGSM);
    // A band is set on this frame too, so that the missing view, and not a missing band, is what
    // stops the command.
    bare.m_bandIndex = BAND_EGSM;
    bare.OnDbmDbc();
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// ---- sweep groups ----

TEST_F(DisplayTest, SweepGroupsReactUpToTheSweepCount)
{
    // With a single sweep no group reacts, not even group 1, because it would be the whole run.
    // With three sweeps, groups 1 to 3 react and 4 to 10 are ignored.
    for (const int sweeps : {1, 3}) {
        for (int group = 1; group <= 10; ++group) {
            SCOPED_TRACE(std::to_string(sweeps) + " sweeps, group " + std::to_string(group));
            g_nSweepTimes = sweeps;
            g_nShowSweepGroup = 0;
            g_nResultStatus = RESULT_FAIL_FINAL;  // a stored FAIL run
            // Group 10 has an id of its own, so it is not computed as the first id plus 9. The
            // cast to int gives both branches of the conditional a common type.
            const int commandId = group == 10 ? int(ID_SWEEP_GROUP_10) : ID_SWEEP_GROUP_1 + group - 1;
            Choose(commandId);
            const bool reacts = sweeps == 3 && group <= 3;
            EXPECT_EQ(g_nShowSweepGroup, reacts ? group : 0);
            EXPECT_EQ(Ticked(commandId), reacts);
            EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
            Choose(commandId);  // the same group again shows all sweeps
            EXPECT_EQ(g_nShowSweepGroup, 0);
            EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
        }
    }
}

// Group 2 is within the three sweeps and would be shown if idle; with the run's caption on, group
// 3 has to stay.
TEST_F(DisplayTest, SweepGroupSwitchesAndRefusesDuringARun)
{
    g_nSweepTimes = 3;
    Choose(ID_SWEEP_GROUP_1);
    Choose(ID_SWEEP_GROUP_1 + 2);
    EXPECT_EQ(g_nShowSweepGroup, 3);  // another group replaces the shown one
    SetRunning(true);
    Choose(ID_SWEEP_GROUP_1 + 1);
    EXPECT_EQ(g_nShowSweepGroup, 3);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kStopFirst));
}

// ---- skins ----

TEST_F(DisplayTest, SkinCommands)
{
    InstallSkins();
    // Starts from the state in which no skin is chosen, so the first command has to load its file
    // and set the tick.
    Frame().m_skin = SKIN_START;
    Choose(ID_SKIN_BLUEGRAY);
    EXPECT_EQ(Frame().m_skin, SKIN_BLUEGREY);
    // The skin's code is stored as seven digits with leading zeros, and a change of that width
    // would fail these checks.
    EXPECT_EQ(fileBytes("skin.ccz"), "0000003");
    EXPECT_TRUE(Skin().endsWith("Minimized.ssk"));
    EXPECT_TRUE(Ticked(ID_SKIN_BLUEGRAY));
    Choose(ID_SKIN_BLUEGRAY);  // twice: back to the vivid skin
    EXPECT_EQ(Frame().m_skin, SKIN_VIVID);
    EXPECT_EQ(fileBytes("skin.ccz"), "0000002");
    EXPECT_TRUE(Skin().endsWith("XPCorona.ssk"));
    EXPECT_FALSE(Ticked(ID_SKIN_BLUEGRAY));
    EXPECT_TRUE(Ticked(ID_SKIN_VIVID));

    // The dynamic skin follows the same rule as the blue-gray one: chosen while on, it gives way
    // to the vivid skin and does not leave the window without one.
    Choose(ID_SKIN_DYNAMIC);
    EXPECT_TRUE(Skin().endsWith("SoftCrystal.ssk"));
    EXPECT_EQ(fileBytes("skin.ccz"), "0000004");
    EXPECT_TRUE(Ticked(ID_SKIN_DYNAMIC));
    Choose(ID_SKIN_DYNAMIC);
    EXPECT_EQ(Frame().m_skin, SKIN_VIVID);
    EXPECT_TRUE(Skin().endsWith("XPCorona.ssk"));
}

TEST_F(DisplayTest, VividWhenOnOnlyRewritesItsFile)
{
    InstallSkins();
    Frame().m_skin = SKIN_VIVID;
    // m_skin says vivid while no skin is loaded. A command that loaded the file again would show
    // in the path, and the emptied setting file below shows whether it was rewritten.
    RemoveSkin();
    putFile("skin.ccz", "");
    Choose(ID_SKIN_VIVID);
    EXPECT_TRUE(Skin().isEmpty());  // nothing loaded
    EXPECT_EQ(fileBytes("skin.ccz"), "0000002");

    Frame().m_skin = SKIN_START;  // after a normal start no item is ticked
    EXPECT_FALSE(Ticked(ID_SKIN_VIVID));
    Choose(ID_SKIN_VIVID);
    EXPECT_TRUE(Skin().endsWith("XPCorona.ssk"));
    EXPECT_TRUE(Ticked(ID_SKIN_VIVID));
}

// Choosing a skin also places the window for the current layout and ends the tracking of a custom
// size. No skin files are installed here, so the placing does not depend on one.
TEST_F(DisplayTest, SkinPlacesTheWindowForTheLayout)
{
    Frame().show();
    QCoreApplication::processEvents();
    g_nLayout = LAYOUT_1280X1024;
    g_bTrackCustomSize = 1;
    Choose(ID_SKIN_BLUEGRAY);
    EXPECT_EQ(g_bTrackCustomSize, 0);
    // The window is 50 less high than the layout's screen, 1024 - 50 = 974, at full width.
    EXPECT_EQ(Frame().size(), QSize(1280, 1024 - 50));
    EXPECT_FALSE(Frame().isHidden());
}

// ---- layouts and image only ----

// A 1600 x 1000 screen's layout: the window is 950 high and the view loses its bars to that;
// the compensation line still shows whole, above the status bar, and goes back to its own
// place at 1280 x 1024.
TEST_F(DisplayTest, CompensationLineShowsWholeInALowWindow)
{
    Frame().show();
    QCoreApplication::processEvents();
    // Two fields of four digits, width then height: 1600 by 1000. Less the 50 in height, the
    // window is the 950 asserted below.
    putFile("ResolutionCustom.ccz", "16001000");
    g_nLayout = LAYOUT_CUSTOM;
    View().LayoutControls();
    QCoreApplication::processEvents();
    ASSERT_EQ(Frame().frameGeometry().size(), QSize(1600, 950));
    const int line[] = {IDC_POWER1_COMP_LABEL, IDC_POWER1_COMP,   IDC_POWER1_COMP_UNIT,
                        IDC_POWER2_COMP_LABEL, IDC_POWER2_COMP,   IDC_POWER2_COMP_UNIT,
                        IDC_RX_LOSS_COMP_LABEL, IDC_RX_LOSS_COMP, IDC_RX_LOSS_COMP_UNIT};
    for (int id : line) {
        const QRect rect = View().Control(id)->geometry();
        EXPECT_TRUE(View().rect().contains(rect))
            << id << " at " << rect.top() << ".." << rect.bottom() << " in a view "
            << View().height() << " high";
        // Being inside the view is not enough: the line must not slide up over the compensation
        // status either.
        EXPECT_GE(rect.top(), View().Control(IDC_COMP_STATUS)->geometry().bottom()) << id;
    }
    g_nLayout = LAYOUT_1280X1024;
    View().LayoutControls();
    QCoreApplication::processEvents();
    // Back at this layout each control must stand exactly on the rectangle of its spec, so a shift
    // made for the low window must not add up or stay behind.
    for (int id : line)
        EXPECT_EQ(View().Control(id)->geometry(), FindControlSpec(id)->rect.ToQRect()) << id;
}

// The codes are what the setting file stores, so they must not be renumbered. Code 7, the custom
// size, has no row here because these commands choose fixed sizes or fit the screen.
TEST_F(DisplayTest, LayoutCommandsSetTheirCode)
{
    struct Case {
        int commandId;
        int code;
    };
    const Case cases[] = {
        {ID_RES_1600X1200, 1}, {ID_RES_1024X768, 2}, {ID_RES_1920X1200, 3}, {ID_RES_1440X900, 4},
        {ID_RES_1280X800, 5},  {ID_RES_1280X1024, 6}, {ID_RES_1024X600, 8}, {ID_FIT_SCREEN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each row starts as if a custom size were being tracked, and the custom item must still
        // end up without its tick.
        g_bTrackCustomSize = 1;
        Choose(c.commandId);
        EXPECT_EQ(g_nLayout, c.code);
        EXPECT_EQ(fileBytes("Resolution.ccz"), QByteArray::number(c.code));
        EXPECT_TRUE(Ticked(c.commandId));
        EXPECT_FALSE(Ticked(ID_CUSTOM_RESOLUTION));
    }
}

// A factory panel holds the window at its own size: a layout chosen meanwhile is refused, the
// operator's comes back when the panel closes, and the window cannot be made smaller than it.
TEST_F(DisplayTest, LayoutCommandsWaitForTheFactoryPanels)
{
    // A layout that is neither of the two tried below, so that a wrongly accepted command and a
    // failed return both show.
    Choose(ID_RES_1024X768);
    ASSERT_EQ(g_nLayout, LAYOUT_1024X768);
    // Each handler is a toggle: the first call opens the panel and the second closes it.
    const std::pair<const char*, void (CKesmarFormView::*)()> panels[] = {
        {"test panel", &CKesmarFormView::OnFatigue}, {"calibration panel", &CKesmarFormView::OnCalibration}};
    for (const auto& [what, toggle] : panels) {
        SCOPED_TRACE(what);
        (View().*toggle)();
        ASSERT_TRUE(View().FactoryPanelShown());
        const QSize panelSize = View().window()->size();
        // The minimum size equal to the panel's size is what keeps the window from being shrunk;
        // closing has to release it again, as the width check at the end shows.
        EXPECT_EQ(View().window()->minimumSize(), panelSize);
        for (int command : {ID_RES_1600X1200, ID_FIT_SCREEN}) {
            MessageBoxScript::Clear();
            Choose(command);
            EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("不能设置")) << command;
            EXPECT_FALSE(Ticked(command)) << command;
        }
        EXPECT_EQ(View().window()->size(), panelSize);
        (View().*toggle)();
        EXPECT_EQ(g_nLayout, LAYOUT_1024X768);
        EXPECT_TRUE(Ticked(ID_RES_1024X768));
        EXPECT_LT(View().window()->minimumSize().width(), panelSize.width());
    }
}

// Two separate refusals. 1024 by 600 is too small, and the command then leaves its file unwritten;
// an open calibration panel refuses it even in a layout that was just accepted.
TEST_F(DisplayTest, ImageOnlyNeedsRoomAndAClosedCalibrationPanel)
{
    g_nLayout = LAYOUT_1024X600;
    Choose(ID_IMAGE_ONLY);
    EXPECT_EQ(g_bImageOnly, 0);
    EXPECT_TRUE(fileBytes("TagImageOnly.ccz").isEmpty());

    g_nLayout = LAYOUT_1920X1200;  // counts as 1024 by 1024
    Choose(ID_IMAGE_ONLY);
    EXPECT_EQ(g_bImageOnly, 1);
    EXPECT_EQ(fileBytes("TagImageOnly.ccz"), "1");
    EXPECT_TRUE(Ticked(ID_IMAGE_ONLY));
    Choose(ID_IMAGE_ONLY);
    EXPECT_EQ(g_bImageOnly, 0);
    EXPECT_EQ(fileBytes("TagImageOnly.ccz"), "0");

    auto* calibration = qobject_cast<QAbstractButton*>(View().Control(IDC_CAL_PANEL));
    ASSERT_NE(calibration, nullptr);
    // The button's caption stands for the panel's state, so no real panel has to be opened. The
    // layout is still the one that worked above, which leaves the caption as the reason for the
    // refusal.
    calibration->setText(QStringLiteral("关闭"));  // the calibration panel is open
    Choose(ID_IMAGE_ONLY);
    EXPECT_EQ(g_bImageOnly, 0);
}

TEST_F(DisplayTest, CommandScreenSizes)
{
    using DisplayRules::LayoutScreenSize;
    // A size unlike every layout's, so the result for code 0 can come from nothing but the screen
    // passed in.
    const QSize screen(1600, 900);
    EXPECT_EQ(LayoutScreenSize(0, screen, std::nullopt), screen);
    EXPECT_EQ(LayoutScreenSize(8, screen, std::nullopt), QSize(1024, 600));
    // Code 7 uses the size read from the custom file; an empty optional stands for a file that
    // could not be opened and gives 1280 by 1024.
    EXPECT_EQ(LayoutScreenSize(7, screen, QSize(1100, 700)), QSize(1100, 700));
    EXPECT_EQ(LayoutScreenSize(7, screen, std::nullopt), QSize(1280, 1024));  // file not opened
    EXPECT_EQ(DisplayRules::ImageOnlyScreenSize(6, QSize(1280, 1024)), QSize(1024, 1024));
    EXPECT_EQ(DisplayRules::ImageOnlyScreenSize(8, QSize(1024, 600)), QSize(1024, 600));
    // One dimension is enough: a width above 1024 or a height of at least 768. The three sizes sit
    // on those edges, and 1024 by 767 misses both by one.
    EXPECT_TRUE(DisplayRules::FitsSkinnedWindow(QSize(1025, 600)));
    EXPECT_TRUE(DisplayRules::FitsSkinnedWindow(QSize(800, 768)));
    EXPECT_FALSE(DisplayRules::FitsSkinnedWindow(QSize(1024, 767)));
}

// ---- histogram and serial field ----

TEST_F(DisplayTest, HistogramTogglesItsFile)
{
    // The file must follow each switch at once, on and off, as it is read back straight after the
    // command.
    Choose(ID_HISTOGRAM);
    EXPECT_EQ(g_bHistogram, 1);
    EXPECT_EQ(fileBytes("histogram.ccz"), "1");
    EXPECT_TRUE(Ticked(ID_HISTOGRAM));
    Choose(ID_HISTOGRAM);
    EXPECT_EQ(g_bHistogram, 0);
    EXPECT_EQ(fileBytes("histogram.ccz"), "0");
    EXPECT_FALSE(Ticked(ID_HISTOGRAM));
}

TEST_F(DisplayTest, SerialFieldShowsAndHides)
{
    Choose(ID_SERIAL_NUMBER_FIELD);
    EXPECT_EQ(g_bShowSerialNo, 1);
    EXPECT_FALSE(View().Control(IDC_DUT_SERIAL)->isHidden());
    EXPECT_FALSE(View().Control(IDC_DUT_SERIAL_LABEL)->isHidden());
    Choose(ID_SERIAL_NUMBER_FIELD);
    EXPECT_EQ(g_bShowSerialNo, 0);
    EXPECT_TRUE(View().Control(IDC_DUT_SERIAL)->isHidden());

    // The field is hidden at this point, so a command that slipped through during the run would
    // set the flag to 1 and be noticed.
    SetRunning(true);
    Choose(ID_SERIAL_NUMBER_FIELD);
    EXPECT_EQ(g_bShowSerialNo, 0);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kStopFirst));
}

// ---- alarm, stamp and beeps ----

TEST_F(DisplayTest, AlarmAndStampSwitchesWriteBothFiles)
{
    // Both flags are inverted: 0 means the alarm or its stamp is on, and 1 means it is off.
    struct Case {
        int commandId;
        int warningBefore, stampBefore;
        int warningAfter, stampAfter;
    };
    const Case cases[] = {
        {ID_ALARM_ON_OFF, 0, 0, 1, 1},        // off: the stamp goes with it
        {ID_ALARM_ON_OFF, 1, 1, 0, 1},        // on: the stamp stays hidden
        {ID_ALARM_STAMP_ON_OFF, 1, 1, 0, 0},  // the stamp brings the alarm check
        {ID_ALARM_STAMP_ON_OFF, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.commandId) + " from " + std::to_string(c.warningBefore) +
                     std::to_string(c.stampBefore));
        g_bWarningOn = c.warningBefore;
        g_bWarningStampOn = c.stampBefore;
        Choose(c.commandId);
        EXPECT_EQ(g_bWarningOn, c.warningAfter);
        EXPECT_EQ(g_bWarningStampOn, c.stampAfter);
        // Both files are checked after every command, including the rows where one flag keeps its
        // value.
        EXPECT_EQ(fileBytes("tagWarningOn.ccz"), QByteArray::number(c.warningAfter));
        EXPECT_EQ(fileBytes("tagWarningStampOn.ccz"), QByteArray::number(c.stampAfter));
        // The tick shows the function being on, which is flag value 0; comparing with 1 would turn
        // the menu round.
        EXPECT_EQ(Ticked(ID_ALARM_ON_OFF), c.warningAfter == 0);
        EXPECT_EQ(Ticked(ID_ALARM_STAMP_ON_OFF), c.stampAfter == 0);
    }
}

TEST_F(DisplayTest, VolumesAndTheBeepBelowTheLine)
{
    struct Case {
        int commandId;
        int freq;
        const char* file;
    };
    // The file holds the frequency as four digits, so 500 is stored as "0500" and silence as
    // "0000".
    const Case cases[] = {{ID_VOLUME_LARGE, 2200, "2200"},
                          {ID_VOLUME_MEDIUM, 1500, "1500"},
                          {ID_VOLUME_SMALL, 500, "0500"},
                          {ID_VOLUME_NONE, 0, "0000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Choose(c.commandId);
        EXPECT_EQ(g_nBeepFreq, c.freq);
        EXPECT_EQ(fileBytes("BeepVolume.ccz"), c.file);
        // The four volumes exclude each other, so each choice must also take the tick from the one
        // before.
        for (const Case& other : cases)
            EXPECT_EQ(Ticked(other.commandId), other.commandId == c.commandId);
    }
    // Set to off first, since the command toggles between 0 and 1900 and the first choice has to
    // switch the beep on.
    g_nUnderBeepFreq = 0;
    Choose(ID_UNDER_ALARM_BEEP);
    EXPECT_EQ(g_nUnderBeepFreq, 1900);
    EXPECT_EQ(fileBytes("UnderBeepVolume.ccz"), "1900");
    EXPECT_TRUE(Ticked(ID_UNDER_ALARM_BEEP));
    Choose(ID_UNDER_ALARM_BEEP);
    EXPECT_EQ(g_nUnderBeepFreq, 0);
    EXPECT_EQ(fileBytes("UnderBeepVolume.ccz"), "0000");
}

// ---- information boxes ----

TEST_F(DisplayTest, DeviceSerialAndName)
{
    // Both boxes show their global's text unchanged, with no caption or prefix added to it.
    DeviceSN = QStringLiteral("12345");
    g_strModelDesc = QStringLiteral("QX-1300 PIM Analyzer");
    Choose(ID_SHOW_DEVICE_SERIAL);
    EXPECT_EQ(MessageBoxScript::LastText(), "12345");
    Choose(ID_SHOW_DEVICE_NAME);
    EXPECT_EQ(MessageBoxScript::LastText(), "QX-1300 PIM Analyzer");
}
