// The view's start-up: each setting file with its width and rule, the automatic-save folder,
// the receive-loss table, the timers, and the one-time body.
#include <QDir>
#include <QFile>

#include <climits>

#include <sys/stat.h>

#include "common/AlarmLimitFile.h"
#include "common/CodePage.h"
#include "common/Edition.h"
#include "measure/PanelFonts.h"
#include "tests/measure/FormViewFixture.h"

namespace {

// The list is checked for existence only, so a setting file that start-up begins to create goes
// untested until its name is added here. What each file leads to when empty is checked by the
// values below the loop.
const char* const kStartupFiles[] = {
    "dbmset.ccz",        "2tone_time.ccz",     "TagImageOnly.ccz",   "pathloss.ccz",
    "pathloss2.ccz",     "Install_info.ccz",   "LastBmpPath.ccz",    "LastJpgPath.ccz",
    "LastPdfPath.ccz",   "AutoSavePath.ccz",   "LastLoadPath.ccz",   "loss.conf",
    "tagWarningOn.ccz",  "tagWarningStampOn.ccz", "AlarmUp.ccz",     "BeepVolume.ccz",
    "UnderBeepVolume.ccz", "ReportLang.ccz",   "Sweeptime.ccz",      "SweepInter.ccz",
    "user_EN.ccz",
};

TEST_F(FormViewTest, EmptySettingsFolderGivesEveryDefault)
{
    // The view is built and started with nothing written beforehand, so each value checked here
    // comes from the program's initial values or from an empty file.
    CKesmarFormView view;
    view.OnInitialUpdate();
    for (const char* name : kStartupFiles)
        EXPECT_TRUE(fileExists(name)) << name << " is created empty";
    EXPECT_EQ(g_YAxisBottom, -150.0f);
    EXPECT_EQ(g_YAxisTop, -60.0f);
    EXPECT_EQ(g_nTwoToneTimeMs, 5000);
    EXPECT_EQ(g_bImageOnly, 0);
    EXPECT_EQ(g_PathLoss, 0.0f);
    EXPECT_EQ(g_PathLoss2, 0.0f);
    // An alarm file never written holds no limit: the initial one judges, not a 0 dBm line.
    EXPECT_EQ(g_AlarmLimit, -90.0f);
    // An empty file counts as one that was read, so the copy takes the -90.0 too. When the file
    // cannot be opened the copy stays at 0.0, as UnopenableFileKeepsTheInitialValue checks.
    EXPECT_EQ(g_AlarmLimitCopy, -90.0f);
    EXPECT_EQ(view.AlarmLevel(), -90.0f);
    EXPECT_EQ(EditText(view, IDC_ALARM_LEVEL), "-90.0");
    EXPECT_EQ(g_bWarningOn, 0);
    EXPECT_EQ(g_bWarningStampOn, 0);
    EXPECT_EQ(g_nBeepFreq, 0);
    EXPECT_EQ(g_nUnderBeepFreq, 0);
    EXPECT_EQ(g_nReportLang, 0);
    EXPECT_EQ(g_nSweepTimes, 1);
    EXPECT_EQ(g_nSweepInterval, 0);
    EXPECT_EQ(g_nSweepIntervalSet, 0);
    // With no path stored, the folder falls back to AutoSave inside the settings folder, and
    // start-up has to create it as well as name it.
    EXPECT_EQ(g_AutoSaveDir, SettingPath("AutoSave"));
    EXPECT_TRUE(QDir(SettingPath("AutoSave")).exists());
    EXPECT_TRUE(g_strLastBmpPath.isEmpty());
    EXPECT_TRUE(LastLoadPath.isEmpty());
    for (float loss : view.m_rxLoss)
        EXPECT_EQ(loss, 0.0f);
    EXPECT_EQ(g_isSWStart, 1);
    EXPECT_EQ(g_SettingsChanged, 1);
    EXPECT_EQ(g_nInitialUpdateCount, 1);
    // Each marker selection starts with 1 in its first element and 0 in its second; the six arrays
    // are separate globals, so each needs its own check.
    for (const int* selection : {g_nMarkerUpSel1, g_nMarkerUpSel2, g_nMarkerUpSel3,
                                 g_nMarkerDownSel1, g_nMarkerDownSel2, g_nMarkerDownSel3}) {
        EXPECT_EQ(selection[0], 1);
        EXPECT_EQ(selection[1], 0);
    }
    // Emptiness is not an error: only content that breaks a file's rule, such as letters in a
    // number file, is reported to the operator.
    EXPECT_TRUE(MessageBoxScript::Shown().empty());  // no file shows a message
}

TEST_F(FormViewTest, StartsThePortScanAndTheLayoutTimer)
{
    CKesmarFormView view;
    view.OnInitialUpdate();
    // The whole map is compared, so an extra timer left running fails the test just as a missing
    // one or a changed interval does.
    const std::map<int, int> running = {{TimerId::LayoutTimer, 100}, {TimerId::scanCommtimer, 2000}};
    EXPECT_EQ(view.Timers().Running(), running);
}

// One file's content and what it gives.
struct FileCase {
    // This becomes the last part of the test's name, so it must be unique in the list and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* file;
    QByteArray content;
    // Runs after start-up and receives the view, because some results live in the view (alarm
    // level, loss table) and others in globals, for which the argument is ignored.
    std::function<void(CKesmarFormView&)> check;
};

class StartupFiles : public FormViewTest, public testing::WithParamInterface<FileCase> {};

// Each case tests one file's own rule, and the rules differ even between one-digit files: in
// TagImageOnly.ccz a "2" gives 0, while in ReportLang.ccz a "7" gives 1. A path that holds a
// double quote is dropped whole and leaves an empty string.
TEST_P(StartupFiles, ReadsTheFileByItsRule)
{
    const FileCase& c = GetParam();
    // The content has to be in place before OnInitialUpdate, since the files are read during that
    // first call and not again.
    putFile(c.file, c.content);
    CKesmarFormView view;
    view.OnInitialUpdate();
    c.check(view);
}

// The global is captured by reference because the case list is built before the tests run: a copy
// would hold the value from before start-up. So pass only objects that outlive the tests, never a
// temporary. Both arguments share T, which is why the unsigned char globals need a cast on the
// expected value. Messages are not checked here; use Refused for that.
template <typename T>
std::function<void(CKesmarFormView&)> Is(const T& global, T expected)
{
    return [&global, expected](CKesmarFormView&) { EXPECT_EQ(global, expected); };
}

// Requires exactly one message, so a second file refused by mistake also fails the case. The
// ASSERT stops this function before LastText is asked for a text that was never shown; it leaves
// only this function, so the caller goes on.
void ExpectRefused(const char* file)
{
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("设置文件 %1 中的值超出范围，已改用默认值。").arg(QString::fromLatin1(file)));
}

// A value its dialog would not take: the initial value stays and the file is named.
template <typename T>
std::function<void(CKesmarFormView&)> Refused(const T& global, T expected, const char* file)
{
    // The file name is kept as a bare pointer, not copied, so it must be a string literal or
    // something else that lives until the case has run.
    return [&global, expected, file](CKesmarFormView&) {
        EXPECT_EQ(global, expected);
        ExpectRefused(file);
    };
}

// A time the measurement dialog would not take: the run keeps its 5 s and the operator is told
// which file was refused.
std::function<void(CKesmarFormView&)> TwoToneRefused()
{
    // The cases that lead here are zero, a negative number, text that is not wholly a number, and
    // a time too large to be held in milliseconds.
    return [](CKesmarFormView&) {
        EXPECT_EQ(g_nTwoToneTimeMs, 5000);
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(),
                  QString::fromUtf8("设置文件 2tone_time.ccz 中的值超出范围，已改用默认值。"));
    };
}

// Compares the range alone, without looking at messages. Two rules are pinned through it: a pair
// of zeros gives the initial -150 .. -60, whereas a single zero is taken as written, and a file
// with one line leaves the top at 0.0.
std::function<void(CKesmarFormView&)> YAxis(float bottom, float top)
{
    return [bottom, top](CKesmarFormView&) {
        EXPECT_EQ(g_YAxisBottom, bottom);
        EXPECT_EQ(g_YAxisTop, top);
    };
}

// A y range that is no number: the initial -150 .. -60 stays and the file is named, as no number.
std::function<void(CKesmarFormView&)> YAxisRefused()
{
    return [](CKesmarFormView& view) {
        // YAxis returns a check, so the second pair of brackets runs it at once on this view.
        YAxis(-150.0f, -60.0f)(view);
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(),
                  QString::fromUtf8("设置文件 dbmset.ccz 中的值不是数字，已改用默认值。"));
    };
}

// The limit is held in several places that must agree: the global, its copy, the view's own level
// and the text in the edit field. The text is compared separately because it must show one
// decimal, as in "0.0". Further decimals in the file are dropped, not rounded: "-85.47" gives
// -85.4 and not -85.5.
std::function<void(CKesmarFormView&)> Alarm(float limit, const char* shown)
{
    return [limit, shown](CKesmarFormView& view) {
        EXPECT_FLOAT_EQ(g_AlarmLimit, limit);
        EXPECT_FLOAT_EQ(g_AlarmLimitCopy, limit);
        EXPECT_FLOAT_EQ(view.AlarmLevel(), limit);
        auto* edit = qobject_cast<QLineEdit*>(view.Control(IDC_ALARM_LEVEL));
        EXPECT_EQ(edit->text(), shown);
    };
}

// An alarm line the alarm dialog would not store: the initial -90.0 judges, the file is named
// with its reason, a value out of range or a text that is no number.
std::function<void(CKesmarFormView&)> AlarmRefused(const char* reason = "超出范围")
{
    // The reason is inserted into the message, so one check serves both refusals: the default text
    // for a number outside -200.0 .. 0.0, such as 5.0 or -200.1, and the "no number" text for
    // input like "-85,5".
    return [reason](CKesmarFormView& view) {
        Alarm(-90.0f, "-90.0")(view);
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(),
                  QString::fromUtf8("设置文件 AlarmUp.ccz 中的值%1，已改用默认值。").arg(QString::fromUtf8(reason)));
    };
}

// Name only the slots that should differ from zero. All the others are compared with 0.0, so a
// loss that lands in the wrong slot is caught, and Losses({}) means a table that is zero
// throughout.
std::function<void(CKesmarFormView&)> Losses(std::vector<std::pair<RxLossSlot, float>> expected)
{
    return [expected](CKesmarFormView& view) {
        // The empty braces set every slot to 0.0 first; without them the slots not listed would
        // hold indeterminate values.
        RxLossArray want{};
        for (const auto& [slot, loss] : expected)
            want[slot] = loss;
        for (int slot = 0; slot < kRxLossSlots; ++slot)
            EXPECT_FLOAT_EQ(view.m_rxLoss[slot], want[slot]) << "slot " << slot;
    };
}

// Joins the fields with no separator, because the loss file is told apart by position: each field
// must be exactly five characters, padded with zeros, or all the fields after it shift.
QByteArray Fields(std::initializer_list<const char*> fields)
{
    QByteArray text;
    for (const char* field : fields)
        text += field;
    return text;
}

// Thirteen fields of five characters make 65 bytes, and the cases cut them by length: 45 bytes are
// nine whole fields, 62 are twelve and the two characters "-0", and 44 are one short of nine,
// which loads nothing. The second field, "010.0", is above the largest accepted 9.9 and therefore
// reads as 0.0 in each expected table.
const QByteArray kThirteenFields = Fields({"-12.5", "010.0", "002.5", "-01.5", "000.0", "009.9", "-99.9",
                                           "001.0", "002.0", "003.0", "004.0", "005.0", "-06.0"});

// Number files are read up to a fixed width and the rest is ignored: in "00000123" the first seven
// characters give 12 s, so 12000 ms. The largest accepted time is 2147483 s, as 2147483000 still
// fits an int and 2147484000 would not. Path losses are stored in tenths without a point: "0025"
// is 2.5, "1810" is the upper limit of 181.0, and "2.5" is refused. When a width or limit changes,
// both the last accepted and the first refused value need to move.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StartupFiles,
    testing::Values(
        FileCase{"yaxis_one_zero", "dbmset.ccz", "0.0\r\n-60.0", YAxis(0.0f, -60.0f)},
        FileCase{"yaxis_both_zero", "dbmset.ccz", "0.0\r\n0.0", YAxis(-150.0f, -60.0f)},
        FileCase{"yaxis_as_written", "dbmset.ccz", "-140.0\r\n-70.0", YAxis(-140.0f, -70.0f)},
        FileCase{"yaxis_one_line", "dbmset.ccz", "-120.0", YAxis(-120.0f, 0.0f)},
        FileCase{"twotone_zero", "2tone_time.ccz", "0000000", TwoToneRefused()},
        FileCase{"twotone_letters", "2tone_time.ccz", "abc", TwoToneRefused()},
        FileCase{"twotone_number_then_letters", "2tone_time.ccz", "12s", TwoToneRefused()},
        FileCase{"twotone_minus_five", "2tone_time.ccz", "-5", TwoToneRefused()},
        FileCase{"twotone_one", "2tone_time.ccz", "0000001", Is(g_nTwoToneTimeMs, 1000)},
        FileCase{"twotone_12s", "2tone_time.ccz", "0000012", Is(g_nTwoToneTimeMs, 12000)},
        FileCase{"twotone_width", "2tone_time.ccz", "00000123", Is(g_nTwoToneTimeMs, 12000)},
        FileCase{"twotone_negative", "2tone_time.ccz", "-000005", TwoToneRefused()},
        FileCase{"twotone_beyond_dialog", "2tone_time.ccz", "2147484", TwoToneRefused()},
        FileCase{"twotone_far_beyond", "2tone_time.ccz", "9999999", TwoToneRefused()},
        FileCase{"twotone_largest_exact", "2tone_time.ccz", "2147483", Is(g_nTwoToneTimeMs, 2147483000)},
        FileCase{"image_only", "TagImageOnly.ccz", "1", Is(g_bImageOnly, (unsigned char)1)},
        FileCase{"image_only_other", "TagImageOnly.ccz", "2", Is(g_bImageOnly, (unsigned char)0)},
        FileCase{"pathloss", "pathloss.ccz", "0025", Is(g_PathLoss, 2.5f)},
        FileCase{"pathloss_width", "pathloss.ccz", "00255", Is(g_PathLoss, 2.5f)},
        FileCase{"pathloss2", "pathloss2.ccz", "0030", Is(g_PathLoss2, 3.0f)},
        FileCase{"pathloss_largest", "pathloss.ccz", "1810", Is(g_PathLoss, 181.0f)},
        FileCase{"pathloss_beyond_dialog", "pathloss.ccz", "1811", Refused(g_PathLoss, 0.0f, "pathloss.ccz")},
        FileCase{"pathloss2_negative", "pathloss2.ccz", "-010", Refused(g_PathLoss2, 0.0f, "pathloss2.ccz")},
        FileCase{"warning_off", "tagWarningOn.ccz", "1", Is(g_bWarningOn, 1)},
        FileCase{"warning_width", "tagWarningOn.ccz", "12", Is(g_bWarningOn, 1)},
        FileCase{"stamp_off", "tagWarningStampOn.ccz", "1", Is(g_bWarningStampOn, 1)},
        FileCase{"alarm_cut_47", "AlarmUp.ccz", "-85.47", Alarm(-85.4f, "-85.4")},
        FileCase{"alarm_cut_44", "AlarmUp.ccz", "-85.44", Alarm(-85.4f, "-85.4")},
        FileCase{"alarm_exact", "AlarmUp.ccz", "-90.0", Alarm(-90.0f, "-90.0")},
        FileCase{"alarm_positive", "AlarmUp.ccz", "5.0", AlarmRefused()},
        FileCase{"alarm_zero", "AlarmUp.ccz", "0.0", Alarm(0.0f, "0.0")},
        FileCase{"alarm_letters", "AlarmUp.ccz", "abc", AlarmRefused("不是数字")},
        FileCase{"alarm_number_then_letters", "AlarmUp.ccz", "-85x", AlarmRefused("不是数字")},
        FileCase{"alarm_decimal_comma", "AlarmUp.ccz", "-85,5", AlarmRefused("不是数字")},
        FileCase{"alarm_below_dialog", "AlarmUp.ccz", "-200.1", AlarmRefused()},
        FileCase{"alarm_lowest", "AlarmUp.ccz", "-200.0", Alarm(-200.0f, "-200.0")},
        FileCase{"alarm_empty", "AlarmUp.ccz", "", Alarm(-90.0f, "-90.0")},
        FileCase{"alarm_width", "AlarmUp.ccz", "-123.4567", Alarm(-123.4f, "-123.4")},
        FileCase{"beep", "BeepVolume.ccz", "1500", Is(g_nBeepFreq, 1500)},
        FileCase{"beep_width", "BeepVolume.ccz", "22009", Is(g_nBeepFreq, 2200)},
        FileCase{"under_beep", "UnderBeepVolume.ccz", "1900", Is(g_nUnderBeepFreq, 1900)},
        FileCase{"report_lang", "ReportLang.ccz", "7", Is(g_nReportLang, (unsigned char)1)},
        FileCase{"report_lang_zero", "ReportLang.ccz", "0", Is(g_nReportLang, (unsigned char)0)},
        FileCase{"sweeps_zero", "Sweeptime.ccz", "0000000", Is(g_nSweepTimes, 1)},
        FileCase{"sweeps_three", "Sweeptime.ccz", "0000003", Is(g_nSweepTimes, 3)},
        FileCase{"sweeps_largest", "Sweeptime.ccz", "0001000", Is(g_nSweepTimes, 1000)},
        FileCase{"sweeps_beyond_dialog", "Sweeptime.ccz", "0001001", Refused(g_nSweepTimes, 1, "Sweeptime.ccz")},
        FileCase{"interval_negative", "SweepInter.ccz", "-000002", Is(g_nSweepIntervalSet, 0)},
        FileCase{"interval_four", "SweepInter.ccz", "0000004",
                 [](CKesmarFormView&) {
                     // One file sets two globals, and both must hold the value after start-up.
                     EXPECT_EQ(g_nSweepInterval, 4);
                     EXPECT_EQ(g_nSweepIntervalSet, 4);
                 }},
        // A number file holding no number as its writer writes them is refused, not read as 0.
        FileCase{"yaxis_letters", "dbmset.ccz", "abc\r\n-70.0", YAxisRefused()},
        FileCase{"yaxis_second_letters", "dbmset.ccz", "-140.0\r\n-7x", YAxisRefused()},
        FileCase{"pathloss_letters", "pathloss.ccz", "abc", Refused(g_PathLoss, 0.0f, "pathloss.ccz")},
        FileCase{"pathloss2_binary", "pathloss2.ccz", QByteArray("\x01\xff\x02", 3),
                 Refused(g_PathLoss2, 0.0f, "pathloss2.ccz")},
        FileCase{"pathloss_decimal", "pathloss.ccz", "2.5", Refused(g_PathLoss, 0.0f, "pathloss.ccz")},
        FileCase{"warning_letter", "tagWarningOn.ccz", "x", Refused(g_bWarningOn, 0, "tagWarningOn.ccz")},
        FileCase{"stamp_letter", "tagWarningStampOn.ccz", "?", Refused(g_bWarningStampOn, 0, "tagWarningStampOn.ccz")},
        FileCase{"beep_letters", "BeepVolume.ccz", "loud", Refused(g_nBeepFreq, 0, "BeepVolume.ccz")},
        FileCase{"under_beep_half_number", "UnderBeepVolume.ccz", "19k", Refused(g_nUnderBeepFreq, 0, "UnderBeepVolume.ccz")},
        FileCase{"report_lang_letter", "ReportLang.ccz", "E", Refused(g_nReportLang, (unsigned char)0, "ReportLang.ccz")},
        FileCase{"sweeps_letters", "Sweeptime.ccz", "three", Refused(g_nSweepTimes, 1, "Sweeptime.ccz")},
        FileCase{"interval_letters", "SweepInter.ccz", "1e3", Refused(g_nSweepIntervalSet, 0, "SweepInter.ccz")},
        FileCase{"pathloss_empty", "pathloss.ccz", "", Is(g_PathLoss, 0.0f)},
        FileCase{"sweeps_empty", "Sweeptime.ccz", "", Is(g_nSweepTimes, 1)},
        FileCase{"bmp_path", "LastBmpPath.ccz", "/data/reports", Is(g_strLastBmpPath, QString("/data/reports"))},
        FileCase{"bmp_path_quote", "LastBmpPath.ccz", "/data/\"x", Is(g_strLastBmpPath, QString())},
        FileCase{"jpg_path_quote", "LastJpgPath.ccz", "\"", Is(g_strLastJpgPath, QString())},
        FileCase{"load_path", "LastLoadPath.ccz", "/data/1.dat", Is(LastLoadPath, QString("/data/1.dat"))},
        FileCase{"rxloss_44", "loss.conf", kThirteenFields.left(44), Losses({})},
        FileCase{"rxloss_45", "loss.conf", kThirteenFields.left(45),
                 Losses({{RXLOSS_LTE, -12.5f}, {RXLOSS_DIGDIV, 0.0f}, {RXLOSS_AMPS, 2.5f},
                         {RXLOSS_EGSM, -1.5f}, {RXLOSS_DCS, 0.0f}, {RXLOSS_PCS, 9.9f},
                         {RXLOSS_TD_B, -99.9f}, {RXLOSS_UMTS, 1.0f}, {RXLOSS_UMTS2, 2.0f}})},
        FileCase{"rxloss_62", "loss.conf", kThirteenFields.left(62),  // the last field reads "-0"
                 Losses({{RXLOSS_LTE, -12.5f}, {RXLOSS_DIGDIV, 0.0f}, {RXLOSS_AMPS, 2.5f},
                         {RXLOSS_EGSM, -1.5f}, {RXLOSS_DCS, 0.0f}, {RXLOSS_PCS, 9.9f},
                         {RXLOSS_TD_B, -99.9f}, {RXLOSS_UMTS, 1.0f}, {RXLOSS_UMTS2, 2.0f},
                         {RXLOSS_WIMAX, 3.0f}, {RXLOSS_AWS, 4.0f}, {RXLOSS_TD_A, 5.0f}})},
        FileCase{"rxloss_65", "loss.conf", kThirteenFields,
                 Losses({{RXLOSS_LTE, -12.5f}, {RXLOSS_DIGDIV, 0.0f}, {RXLOSS_AMPS, 2.5f},
                         {RXLOSS_EGSM, -1.5f}, {RXLOSS_DCS, 0.0f}, {RXLOSS_PCS, 9.9f},
                         {RXLOSS_TD_B, -99.9f}, {RXLOSS_UMTS, 1.0f}, {RXLOSS_UMTS2, 2.0f},
                         {RXLOSS_WIMAX, 3.0f}, {RXLOSS_AWS, 4.0f}, {RXLOSS_TD_A, 5.0f},
                         {RXLOSS_TD_C, -6.0f}})},
        FileCase{"rxloss_longer", "loss.conf", kThirteenFields + "999.9",
                 [](CKesmarFormView& view) { EXPECT_FLOAT_EQ(view.m_rxLoss[RXLOSS_TD_C], -6.0f); }},
        FileCase{"rxloss_out_of_range", "loss.conf", Fields({"-99.9", "009.9", "-100.", "010.0", "012.3"}) +
                                                         kThirteenFields.mid(25),
                 [](CKesmarFormView& view) {
                     // The first two fields are the outer limits, -99.9 and 9.9, and both are
                     // still accepted.
                     EXPECT_FLOAT_EQ(view.m_rxLoss[RXLOSS_LTE], -99.9f);
                     EXPECT_FLOAT_EQ(view.m_rxLoss[RXLOSS_DIGDIV], 9.9f);
                     // "-100.", "010.0" and "012.3" lie outside the limits. Each gives 0.0 in its
                     // own slot while its neighbours keep their values, unlike a field with
                     // letters, which has the file named to the operator.
                     EXPECT_EQ(view.m_rxLoss[RXLOSS_AMPS], 0.0f);
                     EXPECT_EQ(view.m_rxLoss[RXLOSS_EGSM], 0.0f);
                     EXPECT_EQ(view.m_rxLoss[RXLOSS_DCS], 0.0f);
                 }},
        // A table with a field that is no number, or cut short of one, holds losses nobody set.
        FileCase{"rxloss_letters", "loss.conf", kThirteenFields.left(5) + "abcde" + kThirteenFields.mid(10),
                 [](CKesmarFormView& view) {
                     // The field before the letters has been read and is kept; the refusal does
                     // not clear the whole table.
                     EXPECT_FLOAT_EQ(view.m_rxLoss[RXLOSS_LTE], -12.5f);
                     EXPECT_EQ(view.m_rxLoss[RXLOSS_DIGDIV], 0.0f);
                     ExpectRefused("loss.conf");
                 }},
        FileCase{"rxloss_cut_short", "loss.conf", kThirteenFields.left(20),
                 [](CKesmarFormView& view) {
                     // Twenty bytes are four well-formed fields, yet none is used: a table this
                     // short is refused as a whole and all slots stay at zero.
                     Losses({})(view);
                     ExpectRefused("loss.conf");
                 }}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// The settings folder is every edition's: a folder or file a path file names, written by an
// edition of another code page (the Chinese edition's GBK, the others' Windows-1252), is the one
// that was chosen after a language switch, not a folder of other characters made for it.
TEST_F(FormViewTest, StoredPathsOfAnotherEditionNameTheFoldersChosen)
{
    // The writer is the edition whose code page encodes the path, the reader the one that starts
    // up and has to decode it. The folder is UTF-8 in this source and is converted for each use.
    struct Case {
        Language writer;
        Language reader;
        const char* folder;
    } cases[] = {
        {LANG_CHINESE, LANG_ENGLISH, "测试结果"},
        {LANG_CHINESE, LANG_GERMAN, "测试结果"},
        {LANG_GERMAN, LANG_CHINESE, "Prüfergebnisse"},
    };
    for (const Case& c : cases) {
        const QString folder = m_root.path() + "/" + QString::fromUtf8(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString report = folder + "/1.pdf";
        // The writer's edition must be set before ToCodePage, which gives the bytes that edition
        // would have stored; the reader's is set only after both files are written. In
        // Windows-1252 the letter ü is the single byte 0xFC, which GBK takes as the first half of
        // a two-byte character, so reading with the wrong code page would name another folder.
        SetEdition({c.writer, false});
        putFile("AutoSavePath.ccz", ToCodePage(folder));
        putFile("LastPdfPath.ccz", ToCodePage(report));
        SetEdition({c.reader, false});
        // Listed after the chosen folder was made and before start-up, so any folder that start-up
        // adds under a misread name shows up as a difference.
        const QStringList before = QDir(m_root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Start-up does its reading once per program run. Without this reset the second and third
        // pass would read nothing and compare values left by the pass before.
        ResetFormViewCounters();
        CKesmarFormView view;
        view.OnInitialUpdate();
        // Compared as std::string so that a failure prints the paths as text.
        EXPECT_EQ(g_AutoSaveDir.toStdString(), folder.toStdString());
        EXPECT_EQ(g_strLastPdfPath.toStdString(), report.toStdString());
        EXPECT_EQ(QDir(m_root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before) << c.folder;
    }
    // The edition outlives the view and the test, so it is put back here; otherwise later tests
    // would run with the Chinese edition of the last case.
    SetEdition({});
}

TEST_F(FormViewTest, InstallationNumberZeroDropsThePort2LineLoss)
{
    struct Case {
        const char* install;
        float pathLoss2;
    };
    // The third character decides: "1100123" has a 0 there and drops the loss to 0.0, while
    // "1110000" has a 1 and keeps the stored 3.0, despite the zeros behind it. With "11" or an
    // empty file there is no third character and the loss stays as well.
    for (const Case c : {Case{"1100123", 0.0f}, Case{"1110000", 3.0f}, Case{"11", 3.0f}, Case{"", 3.0f}}) {
        ResetFormViewCounters();
        // "0030" is 3.0, a loss other than zero, so that a dropped loss can be told from one that
        // was never loaded.
        putFile("pathloss2.ccz", "0030");
        putFile("Install_info.ccz", c.install);
        CKesmarFormView view;
        view.OnInitialUpdate();
        EXPECT_EQ(g_PathLoss2, c.pathLoss2) << c.install;
    }
}

TEST_F(FormViewTest, AutoSaveFolderComesFromItsFileOnly)
{
    const QString folder = m_root.path() + "/Results";
    putFile("LastPdfPath.ccz", (m_root.path() + "/a/much/longer/folder/name").toUtf8());
    // The folder does not exist yet, so the last check of this test also shows that start-up
    // creates a stored folder and not just the default one.
    putFile("AutoSavePath.ccz", folder.toUtf8());
    CKesmarFormView view;
    view.OnInitialUpdate();
    EXPECT_EQ(g_AutoSaveDir, folder);  // no text of the longer path before it remains
    EXPECT_TRUE(QDir(folder).exists());
}

TEST_F(FormViewTest, AutoSaveFolderWithAQuoteGivesTheDefault)
{
    // The path is not cut at the quote: "/data/" must not come out of it, only the default folder,
    // which then has to exist too.
    putFile("AutoSavePath.ccz", "/data/\"results");
    CKesmarFormView view;
    view.OnInitialUpdate();
    EXPECT_EQ(g_AutoSaveDir, SettingPath("AutoSave"));
    EXPECT_TRUE(QDir(g_AutoSaveDir).exists());
}

TEST_F(FormViewTest, AlarmFileHoldsDbmAndIsReadIntoTheDisplayUnit)
{
    // The file holds dBm and the limit is in dBc, so limit = file value - 43.0 here: "-97.0" gives
    // -140.0. The decimals are cut after the conversion: "-90.05" becomes -133.05 and then -133.0.
    // The range is also judged after it, so "-157.0" is just accepted at -200.0 and "-157.1" is
    // not.
    struct Case {
        const char* file;
        float limit;
    };
    // Mode and reference have to be set before the view starts, since the conversion happens while
    // the file is read.
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    // A file above the reference (above 0 dBc) was never written by the dialog, nor one below
    // -200 dBc: the initial -90.0 stands for them as for an empty file. One above 0 dBm is a dBc
    // limit above the reference (-30 dBc at 43 dBm).
    for (const Case c : {Case{"-97.0", -140.0f}, Case{"13.0", -30.0f}, Case{"-90.05", -133.0f},
                         Case{"50.0", -90.0f}, Case{"", -90.0f}, Case{"0.0", -43.0f}, Case{"-157.0", -200.0f},
                         Case{"-157.1", -90.0f}}) {
        ResetFormViewCounters();
        g_AlarmLimit = -90.0f;  // the program's initial limit, for each start
        putFile("AlarmUp.ccz", c.file);
        CKesmarFormView view;
        view.OnInitialUpdate();
        EXPECT_FLOAT_EQ(g_AlarmLimit, c.limit) << c.file;
        EXPECT_FLOAT_EQ(view.AlarmLevel(), c.limit) << c.file;
    }
    // The way back adds the reference: -140.0 + 43.0 is written as "-97.0", the same text that the
    // first case reads as -140.0.
    EXPECT_TRUE(WriteAlarmLimitFile(-140.0f));
    EXPECT_EQ(fileBytes("AlarmUp.ccz"), "-97.0");
    g_DbcMode = 0;
    // With the dBc mode off the limit is written without conversion. Writing rounds to one
    // decimal, so -85.25 becomes "-85.3", whereas reading cuts the surplus digits.
    EXPECT_TRUE(WriteAlarmLimitFile(-85.25f));
    EXPECT_EQ(fileBytes("AlarmUp.ccz"), "-85.3");
}

TEST_F(FormViewTest, UnopenableFileKeepsTheInitialValue)
{
    // A folder in the file's place cannot be opened as a file.
    QDir(SettingPath("")).mkdir("AlarmUp.ccz");
    // A second file of another kind, so the rule is shown for a plain number as well as for the
    // alarm limit with its edit field.
    QDir(SettingPath("")).mkdir("2tone_time.ccz");
    CKesmarFormView view;
    view.OnInitialUpdate();
    EXPECT_EQ(g_AlarmLimit, -90.0f);
    EXPECT_EQ(view.AlarmLevel(), -90.0f);
    EXPECT_EQ(g_AlarmLimitCopy, 0.0f);  // taken only from a file that was read
    EXPECT_EQ(EditText(view, IDC_ALARM_LEVEL), "-90.0");
    EXPECT_EQ(g_nTwoToneTimeMs, 5000);
}

// A pipe or a device in a setting file's place is not read (the read of a pipe would never
// end, one of a device would fill the memory): the start goes on with the initial values.
TEST_F(FormViewTest, ASettingFileThatIsAPipeOrADeviceKeepsTheInitialValue)
{
    // Owner read and write rights are given so that the file is passed over for being a pipe and
    // not for lack of permission. If start-up opened it for reading in the ordinary way, the test
    // would hang, as nothing ever writes to the other end.
    ASSERT_EQ(mkfifo(QFile::encodeName(SettingPath("AlarmUp.ccz")).constData(), 0600), 0);
    // The device is reached through a symbolic link, so the kind of file must be judged by the
    // link's target and not by the link itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), SettingPath("2tone_time.ccz")));
    ASSERT_EQ(mkfifo(QFile::encodeName(SettingPath("dbmset.ccz")).constData(), 0600), 0);
    CKesmarFormView view;
    view.OnInitialUpdate();
    EXPECT_EQ(g_AlarmLimit, -90.0f);
    EXPECT_EQ(EditText(view, IDC_ALARM_LEVEL), "-90.0");
    EXPECT_EQ(g_nTwoToneTimeMs, 5000);
    EXPECT_EQ(g_YAxisBottom, -150.0f);
}

// The operator learns which setting files were passed over: their values are the defaults,
// not what the files were meant to hold. One box names them all, in the order they are read.
TEST_F(FormViewTest, SettingFilesThatAreNoRegularFilesAreNamedOnce)
{
    // The files are made in another order than the message lists them. The expected order, dbmset,
    // 2tone_time, AlarmUp, is neither the order of creation nor the alphabetical one, so only the
    // reading order fits.
    ASSERT_EQ(mkfifo(QFile::encodeName(SettingPath("AlarmUp.ccz")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), SettingPath("2tone_time.ccz")));
    ASSERT_EQ(mkfifo(QFile::encodeName(SettingPath("dbmset.ccz")).constData(), 0600), 0);
    CKesmarFormView view;
    view.OnInitialUpdate();
    // Told with what could not be written, once the start-up has had its time.
    for (int tick = 0; tick < 1000 && MessageBoxScript::Shown().empty(); ++tick)
        view.Timers().Fire(TimerId::LayoutTimer);
    // The loop above fires the timer by hand and stops at the first message or after 1000 ticks.
    // If no message ever comes, this line fails instead of the test running on without end.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("以下设置文件不是普通文件，未读取，已改用默认值：%1")
                  .arg(QStringLiteral("dbmset.ccz, 2tone_time.ccz, AlarmUp.ccz")));
    EXPECT_EQ(g_nTwoToneTimeMs, 5000);
    // One more tick after the message must not bring it up again.
    view.Timers().Fire(TimerId::LayoutTimer);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);  // told once
}

TEST_F(FormViewTest, LaterInitialUpdatesOnlyRepaint)
{
    CKesmarFormView view;
    view.OnInitialUpdate();
    // Both timers are stopped so that the empty map checked at the end proves that no later call
    // on this view starts them again.
    view.Timers().KillTimer(TimerId::LayoutTimer);
    view.Timers().KillTimer(TimerId::scanCommtimer);
    // Both values are valid and differ from the ones loaded, so a second reading of the files
    // would show as 5 sweeps or a limit of -70.0.
    putFile("Sweeptime.ccz", "0000005");
    putFile("AlarmUp.ccz", "-70.0");
    // The two flags are cleared to tell the two kinds of work apart: later calls must raise
    // g_SettingsChanged again but leave g_isSWStart alone.
    g_SettingsChanged = 0;
    g_isSWStart = 0;

    // Each round calls the started view again and also a newly built one. The one-time body is
    // guarded for the whole program and not per view, so neither may run it.
    for (int call = 2; call <= 3; ++call) {
        view.OnInitialUpdate();
        CKesmarFormView other;
        other.OnInitialUpdate();
    }
    EXPECT_EQ(g_nSweepTimes, 1);
    EXPECT_EQ(g_AlarmLimit, -90.0f);
    EXPECT_EQ(g_isSWStart, 0);
    EXPECT_TRUE(view.Timers().Running().empty());
    EXPECT_EQ(g_SettingsChanged, 1);
    // Still 1 after four further calls: the counter stands for the one-time body, not for the
    // number of calls.
    EXPECT_EQ(g_nInitialUpdateCount, 1);
}

TEST_F(FormViewTest, StartUpGivesThePanelItsFontsAndPictures)
{
    CKesmarFormView view;
    view.OnInitialUpdate();
    // The complete family list is compared, fallbacks and their order included, so a font set up
    // with a single family fails.
    for (const QFont* font : {&view.m_fontFreq, &view.m_fontText, &view.m_fontLabel, &view.m_fontResult})
        EXPECT_EQ(font->families(), PanelFontFamilies());
    EXPECT_EQ(view.Control(IDC_RESULT)->font(), view.m_fontResult);
    EXPECT_EQ(view.Control(IDC_F1)->font(), view.m_fontFreq);
    EXPECT_EQ(view.Control(IDC_BAND)->font(), view.m_fontText);
    EXPECT_EQ(view.Control(IDC_EXIT)->font(), view.m_fontLabel);  // the later assignment wins
    EXPECT_EQ(view.Control(IDC_SCAN)->font(), view.m_fontLabel);
    // QFont gives -1 as the pixel size of a font sized in points, so this holds only if the result
    // font is sized in pixels.
    EXPECT_GT(view.m_fontResult.pixelSize(), view.m_fontFreq.pixelSize());
}

}  // namespace
