/*
 * Drives the dialogs for the alarm limit, the y axis, the sweeps and their timing, the markers and
 * the shown sweep group by calling their handlers directly, mostly OnInitDialog, then typing or
 * clicking, then OnOK. Results are read from the global settings, the .ccz text files and the
 * recorded message boxes. The dialogs load their fields from the globals and files on opening, so
 * a test prepares those first. A gtest fixture is set up once per test and not per table row, so
 * the loops put back the state their rows depend on.
 */
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QFile>

#include <cstdlib>

#include "common/AlarmLimitFile.h"
#include "settings/CAlarmLimitDlg.h"
#include "settings/CSweeptimes.h"
#include "settings/CYAxisDlg.h"
#include "settings/MarkerDialogs.h"
#include "settings/SettingsRules.h"
#include "tests/settings/SettingsDialogFixture.h"

namespace {

// Compared whole with the recorded message, so a change of wording in a dialog has to be made here
// as well.
const QString kEmptyLimit = QStringLiteral("告警门限不能为空！");
const QString kLimitRange = QStringLiteral("告警门限范围应该在 0 ~ -200 之间");
const QString kNotNumber = QStringLiteral("请输入一个数字。");
const QString kAxisInvalid = QStringLiteral("无效值(已超出频带范围)，重新输入");
const QString kRefused = QStringLiteral("不能设置");

class LimitDialogsTest : public SettingsDialogTest {};

// Both ends of the range are accepted: 0 and -200 pass, 0.1 and -200.1 do not. An accepted limit
// goes to the file with one decimal, to both globals and once to the callback; a refused one
// reaches none of them and leaves the dialog open.
TEST_F(LimitDialogsTest, AlarmLimitEntries)
{
    const struct {
        const char* text;
        const QString* message;  // nullptr: accepted
        const char* file;
    } cases[] = {
        {"0", nullptr, "0.0"},
        {"-200", nullptr, "-200.0"},
        {"-95.5", nullptr, "-95.5"},
        {"0.1", &kLimitRange, ""},
        {"-200.1", &kLimitRange, ""},
        {"abc", &kNotNumber, ""},
        {"-85,5", &kNotNumber, ""},  // no edition reads a decimal comma
        {"", &kEmptyLimit, ""},
    };
    for (const auto& c : cases) {
        ResetDisplaySettings();
        g_SettingsChanged = 0;
        // The file is emptied in each pass, so that an empty file after OK proves that a refusal
        // wrote nothing.
        putFile("AlarmUp.ccz", "");
        MessageBoxScript::Clear();
        int told = 0;
        CAlarmLimitDlg dialog([&told] { ++told; });
        dialog.OnInitDialog();
        EXPECT_EQ(Text(dialog, CAlarmLimitDlg::IDC_LIMIT), "-90") << c.text;
        Type(dialog, CAlarmLimitDlg::IDC_LIMIT, QString::fromLatin1(c.text));
        dialog.OnOK();
        EXPECT_EQ(fileBytes("AlarmUp.ccz"), c.file) << c.text;
        if (c.message) {
            EXPECT_EQ(LastMessage(), *c.message) << c.text;
            EXPECT_FALSE(ClosedWithOk(dialog)) << c.text;
            EXPECT_FLOAT_EQ(g_AlarmLimit, -90.0f) << c.text;
            EXPECT_EQ(g_SettingsChanged, 0) << c.text;
            EXPECT_EQ(told, 0) << c.text;
        } else {
            EXPECT_EQ(Shown(), 0u) << c.text;
            EXPECT_TRUE(ClosedWithOk(dialog)) << c.text;
            EXPECT_FLOAT_EQ(g_AlarmLimit, float(atof(c.text))) << c.text;
            EXPECT_FLOAT_EQ(g_AlarmLimitCopy, g_AlarmLimit) << c.text;
            EXPECT_EQ(g_SettingsChanged, 1) << c.text;
            EXPECT_EQ(told, 1) << c.text;
        }
    }
}

// The file keeps the limit in dBm: every dBc limit within the dialog's 0 .. -200 is taken, one
// above the reference too (-30 dBc at 43 dBm is +13 dBm), and comes back as itself in dBc. A
// start in dBm reads a limit above 0 dBm as none: the initial limit stands, and the file is named.
TEST_F(LimitDialogsTest, AlarmLimitInDbcIsKeptInDbmAndReadsBack)
{
    const struct {
        const char* text;
        const char* file;             // nullptr: refused, the file keeps "-90.0"
        std::optional<float> dbm;     // the limit after a restart in dBm; nullopt: refused
    } cases[] = {
        {"-60", "-17.0", -17.0f}, {"-43", "0.0", 0.0f},   {"-133", "-90.0", -90.0f},
        {"-200", "-157.0", -157.0f}, {"-30", "13.0", std::nullopt}, {"-42.9", "0.1", std::nullopt},
        {"0", "43.0", std::nullopt}, {"0.1", nullptr, std::nullopt}, {"-200.1", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        putFile("AlarmUp.ccz", "-90.0");
        MessageBoxScript::Clear();
        g_DbcMode = 1;
        g_DbcReference = 43.0f;
        // -133 dBc at a reference of 43 dBm is -90 dBm, so the limit in force agrees with the file
        // before the entry.
        g_AlarmLimit = -133.0f;
        CAlarmLimitDlg dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(Edit(dialog, CAlarmLimitDlg::IDC_UNIT), nullptr);  // a label, not an edit
        EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(CAlarmLimitDlg::IDC_UNIT))->text(), "dBc    ");
        Type(dialog, CAlarmLimitDlg::IDC_LIMIT, QString::fromLatin1(c.text));
        dialog.OnOK();
        if (!c.file) {
            EXPECT_EQ(LastMessage(), kLimitRange);
            EXPECT_FALSE(ClosedWithOk(dialog));
            EXPECT_FLOAT_EQ(g_AlarmLimit, -133.0f);
            EXPECT_EQ(fileBytes("AlarmUp.ccz"), "-90.0");
            continue;
        }
        EXPECT_TRUE(ClosedWithOk(dialog));
        EXPECT_FLOAT_EQ(g_AlarmLimit, float(atof(c.text)));
        EXPECT_EQ(fileBytes("AlarmUp.ccz"), c.file);
        // A restart in dBc at the same reference, and one in dBm.
        EXPECT_EQ(ReadAlarmLimitFile()->kind, AlarmFileLimit::Value);
        // Reading in dBc takes the reference off again: the row "-60" stores -60 + 43 = -17.0, and
        // -17.0 - 43 gives back -60.
        EXPECT_FLOAT_EQ(ReadAlarmLimitFile()->limit, float(atof(c.text)));
        g_DbcMode = 0;
        const AlarmFileLimit dbm = *ReadAlarmLimitFile();
        EXPECT_EQ(dbm.kind, c.dbm ? AlarmFileLimit::Value : AlarmFileLimit::Refused);
        if (c.dbm) {
            EXPECT_FLOAT_EQ(dbm.limit, *c.dbm);
        }
    }
}

// No mode is set here, so the test relies on the fixture starting in dBm. The trailing spaces are
// part of the label's text.
TEST_F(LimitDialogsTest, AlarmLimitUnitInDbm)
{
    CAlarmLimitDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(CAlarmLimitDlg::IDC_UNIT))->text(), "dBm    ");
}

// The top may not exceed 0, the bottom may not go below -200, and the top must lie above the
// bottom: -100 over -102 passes, -100 over -99 does not. Storing hangs on OnConfirm, as Enter
// closes the dialog without it.
TEST_F(LimitDialogsTest, YAxisInDbm)
{
    const struct {
        const char* top;
        const char* bottom;
        bool accepted;
    } cases[] = {
        {"0", "-200", true},
        {"1", "-150", false},
        {"-100", "-99", false},
        {"-100", "-102", true},
        {"-60", "-200.5", false},
    };
    for (const auto& c : cases) {
        ResetDisplaySettings();
        putFile("dbmset.ccz", "");
        MessageBoxScript::Clear();
        CYAxisDlg dialog;
        dialog.OnInitDialog();
        Type(dialog, CYAxisDlg::IDC_TOP, QString::fromLatin1(c.top));
        Type(dialog, CYAxisDlg::IDC_BOTTOM, QString::fromLatin1(c.bottom));
        dialog.OnConfirm();
        EXPECT_EQ(ClosedWithOk(dialog), c.accepted) << c.top << " " << c.bottom;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(g_YAxisTop, float(atof(c.top)));
            EXPECT_FLOAT_EQ(g_YAxisBottom, float(atof(c.bottom)));
            // The bottom comes first, then the top, with one decimal and no line end after the
            // second: "0" and "-200" give "-200.0", a line break and "0.0".
            EXPECT_EQ(fileBytes("dbmset.ccz"),
                      QByteArray::number(atof(c.bottom), 'f', 1) + "\r\n" +
                          QByteArray::number(atof(c.top), 'f', 1));
        } else {
            EXPECT_EQ(LastMessage(), kAxisInvalid);
            EXPECT_FLOAT_EQ(g_YAxisTop, -60.0f);
            EXPECT_FLOAT_EQ(g_YAxisBottom, -150.0f);
            EXPECT_EQ(fileBytes("dbmset.ccz"), "");
        }
    }
}

// The globals and the file stay in dBm while the fields show dBc: with a reference of 43, -60
// appears as -103 and -150 as -193. The 0 dBm limit still applies to the top, so -42.9 is refused
// as 0.1 dBm and -43 is taken as 0. The refusal leaves the dialog open, so the second entry goes
// into the same one.
TEST_F(LimitDialogsTest, YAxisInDbcShowsAndTakesRelativeValues)
{
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    CYAxisDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(Text(dialog, CYAxisDlg::IDC_TOP), "-103");
    EXPECT_EQ(Text(dialog, CYAxisDlg::IDC_BOTTOM), "-193");
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(CYAxisDlg::IDC_TOP_UNIT))->text(), "dBc");
    Type(dialog, CYAxisDlg::IDC_TOP, QStringLiteral("-42.9"));
    dialog.OnConfirm();
    EXPECT_EQ(LastMessage(), kAxisInvalid);
    Type(dialog, CYAxisDlg::IDC_TOP, QStringLiteral("-43"));
    dialog.OnConfirm();
    EXPECT_TRUE(ClosedWithOk(dialog));
    EXPECT_FLOAT_EQ(g_YAxisTop, 0.0f);
    EXPECT_FLOAT_EQ(g_YAxisBottom, -150.0f);
    EXPECT_EQ(fileBytes("dbmset.ccz"), "-150.0\r\n0.0");
    EXPECT_EQ(g_SettingsChanged, 1);
}

// The Return key ends the dialog with OK but bypasses OnConfirm, so the typed -70 is dropped and
// no file is written.
TEST_F(LimitDialogsTest, YAxisEnterEndsWithoutStoring)
{
    CYAxisDlg dialog;
    dialog.OnInitDialog();
    Type(dialog, CYAxisDlg::IDC_TOP, QStringLiteral("-70"));
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(ClosedWithOk(dialog));
    EXPECT_FLOAT_EQ(g_YAxisTop, -60.0f);
    EXPECT_FALSE(fileExists("dbmset.ccz"));
}

// One OK writes all three files, each as seven digits, though just the time was typed: the count
// of 1 and the pause of 0 are written as they stood. The time is typed in seconds and held in
// milliseconds, so 7 becomes 7000.
TEST_F(LimitDialogsTest, MeasuringTimeAndItsFiles)
{
    putFile("2tone_time.ccz", "0000000");
    CSweeptimes dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(Text(dialog, CSweeptimes::IDC_TWO_TONE_TIME), "5");  // refused: the 5 s in force
    Type(dialog, CSweeptimes::IDC_TWO_TONE_TIME, QStringLiteral("7"));
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    EXPECT_EQ(g_nTwoToneTimeMs, 7000);
    EXPECT_EQ(fileBytes("2tone_time.ccz"), "0000007");
    EXPECT_EQ(fileBytes("Sweeptime.ccz"), "0000001");
    EXPECT_EQ(fileBytes("SweepInter.ccz"), "0000000");
}

// A measuring-time file the start-up refuses leaves the time in force as it was: the dialog
// shows that time, and OK keeps it, not a time the file's text reads as.
TEST_F(LimitDialogsTest, MeasuringTimeOfARefusedFileIsTheOneInForce)
{
    const struct {
        const char* file;
        // The time the dialog falls back on when the file is refused. "12x" with 7000 in force
        // shows 7 and not the 12 that a lenient parse would give, while the valid "0000012"
        // overrides 5000 and shows 12.
        int inForceMs;
        const char* shown;
    } cases[] = {
        {"0000000", 5000, "5"}, {"abc", 5000, "5"},       {"9999999", 5000, "5"},
        {"12x", 7000, "7"},     {"-000003", 5000, "5"},   {"0000012", 5000, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        putFile("2tone_time.ccz", c.file);
        g_nTwoToneTimeMs = c.inForceMs;
        CSweeptimes dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(Text(dialog, CSweeptimes::IDC_TWO_TONE_TIME), c.shown);
        dialog.OnOK();
        EXPECT_TRUE(ClosedWithOk(dialog));
        EXPECT_EQ(g_nTwoToneTimeMs, atoi(c.shown) * 1000);
        // OK rewrites the file from the time shown, so a refused text such as "abc" is replaced by
        // "0000005".
        EXPECT_EQ(fileBytes("2tone_time.ccz"), SevenDigits(atoi(c.shown)));
    }
}

TEST_F(LimitDialogsTest, MeasuringTimeOutOfRangeStoresNothing)
{
    CSweeptimes dialog;
    dialog.OnInitDialog();
    Type(dialog, CSweeptimes::IDC_TWO_TONE_TIME, QStringLiteral("0"));
    dialog.OnOK();
    EXPECT_FALSE(ClosedWithOk(dialog));
    // The upper bound is the largest number of seconds that still fits a 32-bit int in
    // milliseconds: 2147483 x 1000 = 2147483000, and one second more would overflow.
    EXPECT_EQ(LastMessage(), "请输入一个介于 1 和 2147483 之间的整数。");
    EXPECT_EQ(g_nTwoToneTimeMs, 5000);
    EXPECT_FALSE(fileExists("Sweeptime.ccz"));
}

// The spectrum choice overrides the stored count of 5 and pause of 3: the count field is emptied
// and disabled, and OK stores two sweeps with no pause. The set pause is cleared along with the
// one in use.
TEST_F(LimitDialogsTest, SpectrumGivesTwoSweepsWithoutPause)
{
    g_nSweepTimes = 5;
    g_nSweepIntervalSet = 3;
    CSweeptimes dialog;
    dialog.OnInitDialog();
    Click(dialog, CSweeptimes::IDC_SPECTRUM);
    EXPECT_TRUE(Text(dialog, CSweeptimes::IDC_SWEEP_TIMES).isEmpty());
    EXPECT_FALSE(Enabled(dialog, CSweeptimes::IDC_SWEEP_TIMES));
    dialog.OnOK();
    EXPECT_EQ(g_nSweepTimes, 2);
    EXPECT_EQ(g_nSweepInterval, 0);
    EXPECT_EQ(g_nSweepIntervalSet, 0);
    EXPECT_EQ(tagEndless, 0);
    EXPECT_EQ(g_bWithSpectrum, 1);
    EXPECT_EQ(fileBytes("Sweeptime.ccz"), "0000002");
}

// Continuous mode empties the count field, yet OK still stores the 5 typed before the click. The
// worst value is checked ahead of OnOK because the click itself resets it.
TEST_F(LimitDialogsTest, ContinuousKeepsTheLastTypedCount)
{
    CSweeptimes dialog;
    dialog.OnInitDialog();
    Type(dialog, CSweeptimes::IDC_SWEEP_TIMES, QStringLiteral("5"));
    EXPECT_TRUE(Enabled(dialog, CSweeptimes::IDC_INTERVAL));
    Type(dialog, CSweeptimes::IDC_INTERVAL, QStringLiteral("4"));
    Click(dialog, CSweeptimes::IDC_CONTINUOUS);
    EXPECT_TRUE(Text(dialog, CSweeptimes::IDC_SWEEP_TIMES).isEmpty());
    EXPECT_TRUE(Enabled(dialog, CSweeptimes::IDC_CONTINUOUS_SETUP));
    EXPECT_EQ(g_strWorstValue, "-300");
    dialog.OnOK();
    EXPECT_EQ(g_nSweepTimes, 5);
    EXPECT_EQ(g_nSweepInterval, 4);
    EXPECT_EQ(tagEndless, 1);
    EXPECT_EQ(g_nShowSweepGroup, 0);
}

TEST_F(LimitDialogsTest, SweepCountAndIntervalRefusals)
{
    const struct {
        const char* count;
        const char* interval;
    } cases[] = {{"1500", "0"}, {"1001", "2"}, {"3", "-1"}};
    for (const auto& c : cases) {
        ResetRunSettings();
        MessageBoxScript::Clear();
        CSweeptimes dialog;
        dialog.OnInitDialog();
        Type(dialog, CSweeptimes::IDC_SWEEP_TIMES, QString::fromLatin1(c.count));
        // Typed after the count, because a count of 1 empties and disables the pause field.
        Type(dialog, CSweeptimes::IDC_INTERVAL, QString::fromLatin1(c.interval));
        dialog.OnOK();
        EXPECT_EQ(LastMessage(), kRefused) << c.count;
        EXPECT_FALSE(ClosedWithOk(dialog)) << c.count;
        EXPECT_EQ(g_nSweepTimes, 1) << c.count;
        EXPECT_FALSE(fileExists("Sweeptime.ccz")) << c.count;
    }
}

// The count and the pause are read whole and only as wide as their seven-digit files: what
// OK stores is what the start-up reads back.
TEST_F(LimitDialogsTest, SweepCountAndIntervalAreReadWhole)
{
    // Text that reads as a number but is not a plain integer is refused, such as "1e3" and "2.5".
    // Eight digits do not fit the file and are refused by range, while seven nines pass. Blanks
    // around the digits are ignored, so " 12 " is stored as "0000012".
    const struct {
        const char* count;
        const char* interval;
        const char* message;   // nullptr: taken
        const char* stored;    // SweepInter.ccz after OK
    } cases[] = {
        {"3", "1e3", "请输入一个整数。", nullptr},
        {"3", "abc", "请输入一个整数。", nullptr},
        {"3", "2.5", "请输入一个整数。", nullptr},
        {"3", "99999999", "请输入一个介于 0 和 9999999 之间的整数。", nullptr},
        {"3x", "4", "请输入一个整数。", nullptr},
        {"3", "9999999", nullptr, "9999999"},
        {" 3 ", " 12 ", nullptr, "0000012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.interval);
        ResetRunSettings();
        // Removed in each pass, as a file left by an accepted row would hide that a refused one
        // wrote nothing.
        QFile::remove(SettingPath("SweepInter.ccz"));
        MessageBoxScript::Clear();
        CSweeptimes dialog;
        dialog.OnInitDialog();
        Type(dialog, CSweeptimes::IDC_SWEEP_TIMES, QString::fromLatin1(c.count));
        Type(dialog, CSweeptimes::IDC_INTERVAL, QString::fromLatin1(c.interval));
        dialog.OnOK();
        EXPECT_EQ(LastMessage(), c.message ? QString::fromUtf8(c.message) : QString());
        EXPECT_EQ(ClosedWithOk(dialog), c.message == nullptr);
        if (c.stored)
            EXPECT_EQ(fileBytes("SweepInter.ccz"), c.stored);
        else
            EXPECT_FALSE(fileExists("SweepInter.ccz"));
    }
}

// A count of 1 leaves nothing to pause between, so the pause field is emptied and disabled. Going
// back to 3 brings the 6 back, so emptying the field must not lose the set pause.
TEST_F(LimitDialogsTest, SweepCountEnablesTheInterval)
{
    g_nSweepTimes = 3;
    g_nSweepIntervalSet = 6;
    CSweeptimes dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(Text(dialog, CSweeptimes::IDC_INTERVAL), "6");
    Type(dialog, CSweeptimes::IDC_SWEEP_TIMES, QStringLiteral("1"));
    EXPECT_TRUE(Text(dialog, CSweeptimes::IDC_INTERVAL).isEmpty());
    EXPECT_FALSE(Enabled(dialog, CSweeptimes::IDC_INTERVAL));
    Type(dialog, CSweeptimes::IDC_SWEEP_TIMES, QStringLiteral("3"));
    EXPECT_EQ(Text(dialog, CSweeptimes::IDC_INTERVAL), "6");
    EXPECT_TRUE(Enabled(dialog, CSweeptimes::IDC_INTERVAL));
    EXPECT_TRUE(Enabled(dialog, CSweeptimes::IDC_INTERVAL_LABEL));
}

// The two boxes work as a pair with exactly one ticked: clicking a ticked box unticks it and ticks
// the other. The third click therefore takes Replace off again, and OK stores 0 for it. A count of
// 0 is accepted.
TEST_F(LimitDialogsTest, ContinuousDialogSwitchAndValues)
{
    g_bReplaceData = 1;
    CRepeatMeasDlg dialog;
    dialog.OnInitDialog();
    EXPECT_TRUE(Checked(dialog, CRepeatMeasDlg::IDC_REPLACE));
    EXPECT_FALSE(Checked(dialog, CRepeatMeasDlg::IDC_CLEAR));
    Click(dialog, CRepeatMeasDlg::IDC_CLEAR);
    EXPECT_FALSE(Checked(dialog, CRepeatMeasDlg::IDC_REPLACE));
    EXPECT_TRUE(Checked(dialog, CRepeatMeasDlg::IDC_CLEAR));
    Click(dialog, CRepeatMeasDlg::IDC_CLEAR);
    EXPECT_TRUE(Checked(dialog, CRepeatMeasDlg::IDC_REPLACE));
    Click(dialog, CRepeatMeasDlg::IDC_REPLACE);
    Type(dialog, CRepeatMeasDlg::IDC_COUNT, QStringLiteral("0"));
    Type(dialog, CRepeatMeasDlg::IDC_RUN_INTERVAL, QStringLiteral("8"));
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    EXPECT_EQ(EndlessTimes, 0);
    EXPECT_EQ(EndlessInterval, 8);
    EXPECT_EQ(g_nEndlessIntervalSet, 8);
    EXPECT_EQ(g_bReplaceData, 0);
}

TEST_F(LimitDialogsTest, ContinuousDialogRangeRefusesAll)
{
    CRepeatMeasDlg dialog;
    dialog.OnInitDialog();
    Type(dialog, CRepeatMeasDlg::IDC_COUNT, QStringLiteral("1000001"));
    dialog.OnOK();
    EXPECT_FALSE(ClosedWithOk(dialog));
    EXPECT_EQ(LastMessage(), "请输入一个介于 0 和 1000000 之间的整数。");
    EXPECT_EQ(EndlessTimes, 10);
}

// With three sweeps the entries 0 to 2 can be taken. Index 3 or 9 keeps the group as it was, even
// though that group, 5, lies beyond the sweeps itself. OK closes the dialog's hold on the marker
// in both cases, so the mode returns to 1.
TEST_F(LimitDialogsTest, MarkerGroupBoundedBySweeps)
{
    g_nSweepTimes = 3;
    const struct {
        int index;
        int group;  // what the marker then reads
    } cases[] = {{0, 0}, {2, 2}, {3, 5}, {9, 5}};
    for (const auto& c : cases) {
        ResetCurveMarkers();
        g_nMarkerGroup2 = 5;
        g_nMarkerMode2 = 1;
        g_nMarkerUpSel2[4] = 1;
        CMarker2Dlg dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(g_nMarkerMode2, 0) << "off while the dialog is open";
        // The entries count from one with two digits, so group 5 appears as "06".
        EXPECT_EQ(dialog.m_comboGroup->currentText(), "06");
        dialog.m_comboGroup->setCurrentIndex(c.index);
        dialog.OnOK();
        EXPECT_EQ(g_nMarkerGroup2, c.group) << c.index;
        // A change of group clears the marker's selection; keeping group 5 keeps it.
        EXPECT_EQ(g_nMarkerUpSel2[4], c.group == 5 ? 1 : 0) << c.index;
        EXPECT_EQ(g_nMarkerMode2, 1) << c.index;
    }
}

// setEditText changes the text without selecting an entry, so the typed 7 does not alter the
// group. For the cancelled dialog index 4 lies within the ten sweeps, so the unchanged group comes
// from Cancel and not from the bound.
TEST_F(LimitDialogsTest, MarkerTypedTextAndCancelKeepTheGroup)
{
    g_nSweepTimes = 10;
    g_nMarkerGroup1 = 1;
    g_nMarkerMode1 = 1;
    CMarker1Dlg typed;
    typed.OnInitDialog();
    typed.m_comboGroup->setEditText(QStringLiteral("7"));
    typed.OnOK();
    EXPECT_EQ(g_nMarkerGroup1, 1);
    EXPECT_EQ(g_nMarkerMode1, 1);

    g_nMarkerMode3 = 1;
    CMarker3Dlg cancelled;
    EXPECT_EQ(cancelled.windowTitle(), "Marker 3 设置");
    cancelled.OnInitDialog();
    cancelled.m_comboGroup->setCurrentIndex(4);
    cancelled.OnCancel();
    EXPECT_EQ(g_nMarkerGroup3, 0);
    EXPECT_EQ(g_nMarkerMode3, 1);
}

// Text typed into the group box: a whole number that is no entry keeps the group and closes;
// anything that is no number is refused with the exchange's prompt, the dialog staying open
// (and the marker off) until a valid entry or Cancel.
TEST_F(LimitDialogsTest, MarkerTypedTextThatIsNoNumberIsRefused)
{
    const QString noInteger = NoNumberPrompt(true);
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"zz", true}, {"3x", true}, {"1.5", true}, {"7", false}, {"", false}, {"  ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageBoxScript::Clear();
        g_nSweepTimes = 10;
        g_nMarkerGroup1 = 1;
        g_nMarkerMode1 = 1;
        CMarker1Dlg dialog;
        dialog.OnInitDialog();
        dialog.m_comboGroup->setEditText(QString::fromLatin1(c.typed));
        dialog.OnOK();
        EXPECT_EQ(g_nMarkerGroup1, 1);
        if (c.refused) {
            ASSERT_EQ(Shown(), 1u);
            EXPECT_EQ(LastMessage(), noInteger);
            EXPECT_FALSE(ClosedWithOk(dialog));
            EXPECT_EQ(g_nMarkerMode1, 0);  // still open
            // Cancel gives the marker its mode back, so the check after the branches holds for
            // refused and accepted text alike.
            dialog.OnCancel();
        } else {
            EXPECT_EQ(Shown(), 0u);
            EXPECT_TRUE(ClosedWithOk(dialog));
        }
        EXPECT_EQ(g_nMarkerMode1, 1);
    }
}

// Two limits act differently. A group above the sweep count, such as 4 with three sweeps, closes
// the dialog and leaves the shown group at 2, while 100001 is over the field's own range and keeps
// the dialog open. Groups 0 and 3 are taken, and the result status is not touched.
TEST_F(LimitDialogsTest, SweepGroupDialogChangesOnlyWhatIsShown)
{
    const struct {
        const char* value;
        int shown;
    } cases[] = {{"0", 0}, {"3", 3}, {"4", 2}, {"100000", 2}};
    for (const auto& c : cases) {
        g_nSweepTimes = 3;
        g_nShowSweepGroup = 2;
        g_nResultStatus = RESULT_FAIL_FINAL;
        CSweepGroupDlg dialog;
        dialog.OnInitDialog();
        Type(dialog, CSweepGroupDlg::IDC_GROUP, QString::fromLatin1(c.value));
        dialog.OnOK();
        EXPECT_TRUE(ClosedWithOk(dialog)) << c.value;
        EXPECT_EQ(g_nShowSweepGroup, c.shown) << c.value;
        EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL) << c.value;
    }
    CSweepGroupDlg refused;
    refused.OnInitDialog();
    Type(refused, CSweepGroupDlg::IDC_GROUP, QStringLiteral("100001"));
    refused.OnOK();
    EXPECT_FALSE(ClosedWithOk(refused));
}

}  // namespace
