/*
 * Runs the settings dialogs as an operator would and checks what each leaves behind. A test sets
 * the globals and setting files, builds a dialog, calls OnInitDialog to fill its fields, enters
 * text or clicks, and confirms. It then looks at the last message, whether the dialog closed with
 * OK, the stored files and the globals. Those globals, the files and the message record are shared
 * state, so table-driven tests reset what they compare before the next case. Several tests also
 * count on starting with zero loss and no loss files.
 */
#include <QCheckBox>
#include <QDate>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "common/ShellTypes.h"
#include "settings/CPowerCalcDlg.h"
#include "settings/CResolutionCustomDlg.h"
#include "settings/CSweeptimes.h"
#include "settings/FileNamingDialogs.h"
#include "settings/LossDialogs.h"
#include "tests/settings/SettingsDialogFixture.h"

namespace {

// The prompt expected when a line loss is confirmed in dBc mode for a band that has no tone power
// to work from.
const QString kNoBand = QStringLiteral("请选择频带");

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class OtherDialogsTest : public SettingsDialogTest {};

TEST_F(OtherDialogsTest, LineLossIsWrittenInTenthsAndReadsBack)
{
    CLineLossDlg dialog(BAND_EGSM);
    dialog.OnInitDialog();
    Type(dialog, CLineLossDlg::IDC_LOSS1, QStringLiteral("0.7"));
    Type(dialog, CLineLossDlg::IDC_LOSS2, QStringLiteral("2.5"));
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    // Four digits of tenths: 0.7 is 7 tenths, stored as 0007, and 2.5 is 25 tenths, stored as
    // 0025.
    EXPECT_EQ(fileBytes("pathloss.ccz"), "0007");
    EXPECT_EQ(fileBytes("pathloss2.ccz"), "0025");
    EXPECT_FLOAT_EQ(ReadPathLoss(kPathLossFile), 0.7f);
    EXPECT_FLOAT_EQ(g_PathLoss2, 2.5f);
    EXPECT_EQ(g_nMarkerRefresh, 10);
}

// The files hold tenths: a loss typed in hundredths is taken as the tenth it is stored as, so
// the loss in force is the one a restart reads back.
TEST_F(OtherDialogsTest, LineLossInForceIsTheOneStored)
{
    // Each typed loss is rounded to the nearest tenth. 0.05 is half a tenth and goes up to 0.1,
    // 0.04 goes down to 0, 2.54 becomes 25 tenths and 2.56 becomes 26. 180.96 rounds to 181.0,
    // which is the top of the range and still accepted.
    const struct {
        const char *typed1, *typed2, *file1, *file2;
        float loss1, loss2;
    } cases[] = {
        {"0.05", "2.54", "0001", "0025", 0.1f, 2.5f},
        {"0.04", "2.56", "0000", "0026", 0.0f, 2.6f},
        {"180.96", "0", "1810", "0000", 181.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed1);
        CLineLossDlg dialog(BAND_EGSM);
        dialog.OnInitDialog();
        Type(dialog, CLineLossDlg::IDC_LOSS1, QString::fromLatin1(c.typed1));
        Type(dialog, CLineLossDlg::IDC_LOSS2, QString::fromLatin1(c.typed2));
        dialog.OnOK();
        ASSERT_TRUE(ClosedWithOk(dialog));
        EXPECT_EQ(fileBytes("pathloss.ccz"), c.file1);
        EXPECT_EQ(fileBytes("pathloss2.ccz"), c.file2);
        EXPECT_FLOAT_EQ(g_PathLoss, c.loss1);
        EXPECT_FLOAT_EQ(g_PathLoss2, c.loss2);
        EXPECT_FLOAT_EQ(ReadPathLoss(kPathLossFile), g_PathLoss);
        EXPECT_FLOAT_EQ(ReadPathLoss(kPathLoss2File), g_PathLoss2);
        // A dialog opened afterwards must show the rounded loss and not the text typed before, so
        // pressing OK again would not move the value.
        CLineLossDlg again(BAND_EGSM);
        again.OnInitDialog();
        EXPECT_FLOAT_EQ(Text(again, CLineLossDlg::IDC_LOSS1).toFloat(), c.loss1);
    }
}

// One tenth above the limit is enough to be refused. The range check has to come before any
// storing, since neither the loss in force nor the file may change.
TEST_F(OtherDialogsTest, LineLossRangeStoresNothing)
{
    CLineLossDlg dialog(BAND_EGSM);
    dialog.OnInitDialog();
    Type(dialog, CLineLossDlg::IDC_LOSS1, QStringLiteral("181.1"));
    dialog.OnOK();
    EXPECT_FALSE(ClosedWithOk(dialog));
    EXPECT_EQ(LastMessage(), "请输入一个介于 0 和 181 之间的数字。");
    EXPECT_FLOAT_EQ(g_PathLoss, 0.0f);
    EXPECT_FALSE(fileExists("pathloss.ccz"));
}

TEST_F(OtherDialogsTest, PortTwoGateFromTheInstallation)
{
    // The cases fit one rule: the third character decides. A 0 or an X there turns port two off,
    // as in 120 and 1AX; a 1 leaves it on, as in 121. With no third character, or no file at all,
    // port two stays on.
    const struct {
        const char* install;  // nullptr: no file
        bool port2;
    } cases[] = {{"120", false}, {"1A0", false}, {"1AX", false}, {"12", true}, {"121", true},
                 {nullptr, true}, {"0000000", false}, {"0010000", true}};
    for (const auto& c : cases) {
        // Removed first so that the case without a file does not read the one written by the case
        // before it.
        QFile::remove(SettingPath("Install_info.ccz"));
        if (c.install)
            putFile("Install_info.ccz", c.install);
        CLineLossDlg dialog(BAND_EGSM);
        dialog.OnInitDialog();
        const char* name = c.install ? c.install : "(none)";
        // The field, its label and its unit have to be switched together.
        for (int id : {CLineLossDlg::IDC_LOSS2, CLineLossDlg::IDC_LOSS2_LABEL,
                       CLineLossDlg::IDC_LOSS2_UNIT})
            EXPECT_EQ(Enabled(dialog, id), c.port2) << name << " " << id;
        // The installation file has no say over port one, whose loss can be entered in all these
        // cases.
        EXPECT_TRUE(Enabled(dialog, CLineLossDlg::IDC_LOSS1)) << name;
    }
}

TEST_F(OtherDialogsTest, LineLossInDbcRebasesByTheChangeOfReference)
{
    // Two five-digit tones in tenths of a dBm: 00430 and 00430, so 43.0 dBm each.
    putFile("egsm_pow_setup.ccz", "0043000430");
    g_DbcMode = 1;
    g_DbcReference = 43.0f;   // tone 1 at 43.0 dBm, no loss yet
    g_AlarmLimit = -133.0f;   // -90 dBm
    std::vector<float> shifts;
    int redraws = 0;
    const auto rebase = [&shifts](float shift) { shifts.push_back(shift); };
    const auto redraw = [&redraws] { ++redraws; };
    // The same loss is confirmed twice. The first press takes the reference from 43.0 to 42.5 and
    // raises the alarm limit by the same 0.5, so limit plus reference stays -90 dBm. The second
    // finds the reference already at 42.5 and must shift by 0. Applying the whole loss each time
    // would drift to 42.0.
    for (int press = 0; press < 2; ++press) {
        CLineLossDlg dialog(BAND_EGSM, rebase, redraw);
        dialog.OnInitDialog();
        Type(dialog, CLineLossDlg::IDC_LOSS1, QStringLiteral("0.5"));
        dialog.OnOK();
        EXPECT_TRUE(ClosedWithOk(dialog));
        EXPECT_FLOAT_EQ(g_DbcReference, 42.5f);
        EXPECT_FLOAT_EQ(g_AlarmLimit, -132.5f);  // still -90 dBm
    }
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_FLOAT_EQ(shifts[0], 0.5f);
    EXPECT_FLOAT_EQ(shifts[1], 0.0f);  // OK again changes nothing
    // The redraw runs for each accepted press, also when the shift is 0.
    EXPECT_EQ(redraws, 2);
}

// A loss whose new dBc reference would carry the alarm limit outside 0 ~ -200 dBc changes
// nothing: a workbook saved with such a limit would be one its own loader refuses.
TEST_F(OtherDialogsTest, LineLossInDbcKeepsTheAlarmLimitWithinItsBounds)
{
    putFile("egsm_pow_setup.ccz", "0043000430");
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    g_AlarmLimit = -10.0f;  // +33 dBm: 10 dB less reference makes it 0 dBc, 10.5 dB +0.5 dBc
    std::vector<float> shifts;
    CLineLossDlg dialog(BAND_EGSM, [&shifts](float shift) { shifts.push_back(shift); }, [] {});
    dialog.OnInitDialog();
    Type(dialog, CLineLossDlg::IDC_LOSS1, QStringLiteral("10.5"));
    dialog.OnOK();
    // The new limit is worked out before anything is written: 43.0 - 10.5 gives a reference of
    // 32.5, and 33 - 32.5 is 0.5 dBc. The refusal therefore leaves the reference, limit, loss and
    // file alone and never calls the rebase callback.
    EXPECT_FALSE(ClosedWithOk(dialog));
    EXPECT_EQ(LastMessage(), "告警门限将变为 0.5 dBc，不在 0 ~ -200 之间，请先修改告警门限");
    EXPECT_FLOAT_EQ(g_DbcReference, 43.0f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -10.0f);
    EXPECT_FLOAT_EQ(g_PathLoss, 0.0f);
    EXPECT_TRUE(shifts.empty());
    EXPECT_FALSE(fileExists("pathloss.ccz"));

    Type(dialog, CLineLossDlg::IDC_LOSS1, QStringLiteral("10"));  // exactly 0 dBc is a limit
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    // The same dialog accepts a corrected loss after a refusal: the reference becomes 33.0, and
    // +33 dBm against it is exactly 0 dBc.
    EXPECT_FLOAT_EQ(g_AlarmLimit, 0.0f);
}

// A band power file holding a tone the power dialog would refuse is not the band's power: the
// band set-up sends 43.0 dBm in its place, and the dBc reference and the compensation check go
// by the tone the analyzer sends.
TEST_F(OtherDialogsTest, LossDialogsTakeTheTonesInForceOfADamagedPowerFile)
{
    // Different kinds of damage, all in tone 1 or in the length: 10.0 dBm, which is too low, text
    // that is no number, 99.9 dBm, a file with one tone instead of two, and 46.9 dBm, just above
    // the 46 dBm limit.
    const char* damaged[] = {"0010000100", "abcde00430", "0099900430", "00430", "0046900460"};
    for (const char* file : damaged) {
        SCOPED_TRACE(file);
        putFile("egsm_pow_setup.ccz", file);
        // Set again for each file, because the pass before ended with the reference and the limit
        // rebased and dBc mode off.
        g_DbcMode = 1;
        g_DbcReference = 43.0f;  // the band set-up's 43.0 dBm, no loss yet
        g_AlarmLimit = -133.0f;  // -90 dBm
        g_PathLoss = 0.0f;
        MessageBoxScript::Clear();
        CLineLossDlg loss(BAND_EGSM, [](float) {}, [] {});
        loss.OnInitDialog();
        Type(loss, CLineLossDlg::IDC_LOSS1, QStringLiteral("0.5"));
        loss.OnOK();
        EXPECT_TRUE(ClosedWithOk(loss));
        EXPECT_FLOAT_EQ(g_DbcReference, 42.5f);
        EXPECT_FLOAT_EQ(g_AlarmLimit, -132.5f);  // still -90 dBm

        // The loss just confirmed is taken away again: the report shows tone 1 less the line loss,
        // so 0.5 left in force would give 42.5dBm where 43.0dBm is expected.
        g_DbcMode = 0;
        g_PathLoss = 0.0f;
        for (const char* comp : {"3.5", "3"}) {
            strpow1 = strpow2 = QStringLiteral("00430");
            // A marker text: if it is still there after OK, the refusal wrote no report.
            g_strReport[17] = QStringLiteral("before");
            MessageBoxScript::Clear();
            CPowerCompDlg dialog(BAND_EGSM);
            dialog.OnInitDialog();
            Type(dialog, CPowerCompDlg::IDC_COMP1, QString::fromLatin1(comp));
            dialog.OnOK();
            // The std::string makes this compare the characters; comparing two const char pointers
            // with == would compare addresses.
            if (comp == std::string("3.5")) {  // 43.0 + 3.5 dB is above 46 dBm
                EXPECT_EQ(LastMessage(), QStringLiteral("f1功率值补偿超出范围（最大值不能大于46dbm）"));
                EXPECT_FALSE(ClosedWithOk(dialog));
                EXPECT_EQ(g_strReport[17], "before");
            } else {
                EXPECT_TRUE(ClosedWithOk(dialog));
                EXPECT_EQ(strpow1, "00430");
                // The first seven characters are the tone 1 part of the report, which is enough to
                // see which power was used.
                EXPECT_EQ(g_strReport[17].left(7), "43.0dBm");
            }
        }
    }
}

// In dBc mode a line loss also moves the reference, which is worked out from the band's tone
// power. For a band without such a power the dialog asks for a band and must store nothing, not
// even the loss itself.
TEST_F(OtherDialogsTest, LineLossInDbcWithoutABandStoresNothing)
{
    const int bands[] = {BAND_NONE, BAND_WIFI, BAND_TETRA390, BAND_WCS};
    for (int band : bands) {
        g_DbcMode = 1;
        MessageBoxScript::Clear();
        CLineLossDlg dialog(band);
        dialog.OnInitDialog();
        Type(dialog, CLineLossDlg::IDC_LOSS1, QStringLiteral("1.5"));
        dialog.OnOK();
        EXPECT_EQ(LastMessage(), kNoBand) << band;
        EXPECT_FALSE(ClosedWithOk(dialog)) << band;
        EXPECT_FLOAT_EQ(g_PathLoss, 0.0f) << band;
        EXPECT_FALSE(fileExists("pathloss.ccz")) << band;
    }
    // These file names do not follow the band names: TDE uses the tdc file and TDA the td file.
    // Mixing them up would take the reference from another band's power.
    EXPECT_EQ(LineLossPowerFile(BAND_TDE), "tdc_pow_setup.ccz");
    EXPECT_EQ(LineLossPowerFile(BAND_TDA), "td_pow_setup.ccz");
    EXPECT_EQ(LineLossPowerFile(BAND_AMPS), "amps_pow_setup.ccz");
}

TEST_F(OtherDialogsTest, ReceiveLossBounds)
{
    // Both ends of 0 to 181 are accepted. A negative loss and one that is too large have different
    // prompts. The text must be a number as a whole before its range is looked at, so -1 dB gets
    // the number prompt and not the one for a negative loss.
    const struct {
        const char* text;
        const char* message;  // nullptr: accepted
        float loss;
    } cases[] = {
        {"2.5", nullptr, 2.5f},
        {"0", nullptr, 0.0f},
        {"181", nullptr, 181.0f},
        {"-1", "接收线路损耗补偿超出范围（最小值不能小于0dbm）", 7.0f},
        {"181.5", "请输入一个介于 0 和 181 之间的数字。", 7.0f},
        {"abc", "请输入一个数字。", 7.0f},
        {"-1 dB", "请输入一个数字。", 7.0f},
    };
    for (const auto& c : cases) {
        // Starts from 7 and not from 0, so that a refused entry which was stored as zero would be
        // noticed.
        g_PathLoss2 = 7.0f;
        g_strRxLossText = QStringLiteral("7");
        MessageBoxScript::Clear();
        CRxLossDlg dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(Text(dialog, CRxLossDlg::IDC_LOSS), "7");
        Type(dialog, CRxLossDlg::IDC_LOSS, QString::fromLatin1(c.text));
        dialog.OnOK();
        EXPECT_FLOAT_EQ(g_PathLoss2, c.loss) << c.text;
        if (c.message) {
            EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(g_strRxLossText, "7") << c.text;
        } else {
            EXPECT_TRUE(ClosedWithOk(dialog)) << c.text;
            // The text is kept exactly as typed, for the next opening of the dialog to show.
            EXPECT_EQ(g_strRxLossText, c.text);
        }
    }
}

TEST_F(OtherDialogsTest, PowerCompensationAgainstTheSelectedBand)
{
    const QString noNumber = NoNumberPrompt();
    // With both tones at 43.0 dBm there are 3.0 dB left up to the limit of 46. The sum is judged
    // after rounding to the tenth that is sent: 46.04 counts as 46.0 and passes, 46.05 counts as
    // 46.1 and is refused. An empty field is accepted, while text with a unit behind the number is
    // not.
    const struct {
        const char* f1;
        const char* f2;
        const char* message;  // nullptr: accepted; "": the exchange's number prompt
    } cases[] = {
        {"3.0", "3.0", nullptr},
        {"3.04", "", nullptr},  // 46.04 goes out as 46.0
        // 46.05 to 46.09 would go out as 46.1: the power command would refuse them.
        {"3.05", "0", "f1功率值补偿超出范围（最大值不能大于46dbm）"},
        {"3.06", "0", "f1功率值补偿超出范围（最大值不能大于46dbm）"},
        {"3.07", "0", "f1功率值补偿超出范围（最大值不能大于46dbm）"},
        {"3.08", "0", "f1功率值补偿超出范围（最大值不能大于46dbm）"},
        {"3.09", "0", "f1功率值补偿超出范围（最大值不能大于46dbm）"},
        {"0", "3.05", "f2功率值补偿超出范围（最大值不能大于46dbm）"},
        {"xyz", "0", ""},
        {"0", "1.5 dB", ""},
        {"3.1", "0", "f1功率值补偿超出范围（最大值不能大于46dbm）"},
        {"0", "3.1", "f2功率值补偿超出范围（最大值不能大于46dbm）"},
        {"-1", "0", "f1功率值补偿超出范围（最小值不能小于0dbm）"},
        {"0", "-0.5", "f2功率值补偿超出范围（最小值不能小于0dbm）"},
    };
    putFile("egsm_pow_setup.ccz", "0043000430");
    // At 30.0 dBm a compensation of 3.1 would pass, so the refusals below show that the file of
    // the dialog's own band is the one read.
    putFile("amps_pow_setup.ccz", "0030000300");  // another band's lower powers
    for (const auto& c : cases) {
        // 40.0 dBm differs from the 43.0 in the band file. After an accepted entry the new value
        // shows that the powers came from the file, and after a refusal the old one shows that
        // nothing was written.
        strpow1 = QStringLiteral("00400");
        strpow2 = QStringLiteral("00400");
        g_strReport[17] = QStringLiteral("before");
        g_strPowerCompText1.clear();
        g_strPowerCompText2.clear();
        MessageBoxScript::Clear();
        CPowerCompDlg dialog(BAND_EGSM);
        dialog.OnInitDialog();
        Type(dialog, CPowerCompDlg::IDC_COMP1, QString::fromLatin1(c.f1));
        Type(dialog, CPowerCompDlg::IDC_COMP2, QString::fromLatin1(c.f2));
        dialog.OnOK();
        if (c.message) {
            // An empty message in the table stands for the number prompt, which is fetched at run
            // time instead of being written out in each row.
            const QString expected = *c.message ? QString::fromUtf8(c.message) : noNumber;
            // One prompt for each press of OK: the first fault found ends the check.
            EXPECT_EQ(Shown(), 1u) << c.f1 << " " << c.f2;
            EXPECT_EQ(LastMessage(), expected) << c.f1 << " " << c.f2;
            EXPECT_FALSE(ClosedWithOk(dialog));
            // A refusal leaves the band's powers and the report as they were.
            EXPECT_EQ(strpow1, "00400");
            EXPECT_EQ(g_strReport[17], "before");
            EXPECT_TRUE(g_strPowerCompText2.isEmpty());
        } else {
            EXPECT_EQ(Shown(), 0u);
            EXPECT_TRUE(ClosedWithOk(dialog));
            // The powers become the tones of the band file, without the compensation added: 3.0
            // typed still leaves 00430.
            EXPECT_EQ(strpow1, "00430");
            EXPECT_EQ(strpow2, "00430");
            EXPECT_EQ(g_strReport[17], "43.0dBm        43.0dBm");
            // Note the crossed numbering: the text for f1 is kept in g_strPowerCompText2 and the
            // one for f2 in g_strPowerCompText1.
            EXPECT_EQ(g_strPowerCompText2, c.f1);
            EXPECT_EQ(g_strPowerCompText1, c.f2);
        }
    }
}

TEST_F(OtherDialogsTest, PowerCompensationWithoutBandFileUsesThePowersSent)
{
    strpow1 = QStringLiteral("00440");
    strpow2 = QStringLiteral("00430");
    g_PathLoss = 0.5f;
    CPowerCompDlg dialog(BAND_NONE);
    dialog.OnInitDialog();
    Type(dialog, CPowerCompDlg::IDC_COMP1, QStringLiteral("2.1"));
    dialog.OnOK();
    // 44.0 + 2.1 is 46.1 and refused. The line loss gives no extra room: 45.6 after the 0.5 dB
    // loss would have passed.
    EXPECT_EQ(LastMessage(), QStringLiteral("f1功率值补偿超出范围（最大值不能大于46dbm）"));
    Type(dialog, CPowerCompDlg::IDC_COMP1, QStringLiteral("2"));
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    EXPECT_EQ(strpow1, "00440");
    // In the report the loss does count for tone 1, 44.0 - 0.5 = 43.5, while tone 2 stands as
    // sent.
    EXPECT_EQ(g_strReport[17], "43.5dBm        43.0dBm");
}

TEST_F(OtherDialogsTest, ConverterLiveTexts)
{
    CPowerCalcDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_ZO), "50");
    // Typing in one field fills the other two at once. 0 dBm is 1 mW, and the voltage is the root
    // of power times Zo: the root of 0.001 W x 50 ohm is 0.2236 V, or 223.6 mV.
    Type(dialog, CPowerCalcDlg::IDC_DBM, QStringLiteral("0"));
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_MW), "1.000000");
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_MV), "223.606798");
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_DBM), "0");  // the typed text stays as typed
    // A new Zo keeps the power entered and works out the voltage again: the root of 0.001 x 75 is
    // 0.27386 V.
    Type(dialog, CPowerCalcDlg::IDC_ZO, QStringLiteral("75"));
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_MV), "273.861279");
    Type(dialog, CPowerCalcDlg::IDC_MW, QStringLiteral("0.001"));
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_DBM), "-30.000000");
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_MV), "8.660254");
    // The way back: the voltage squared over 75 ohm gives 1 mW again.
    Type(dialog, CPowerCalcDlg::IDC_MV, QStringLiteral("273.861279"));
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_MW), "1.000000");
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(OtherDialogsTest, ConverterNeverShowsNotANumber)
{
    CPowerCalcDlg dialog;
    dialog.OnInitDialog();
    // A good entry first, so the fields hold real results before the bad ones arrive.
    Type(dialog, CPowerCalcDlg::IDC_DBM, QStringLiteral("10"));
    // Inputs that plain arithmetic would turn into nan or inf: the logarithm of a negative or zero
    // power, and 1e6 dBm, whose power of ten is far beyond a double.
    const struct {
        int id;
        const char* text;
    } entries[] = {{CPowerCalcDlg::IDC_MW, "-1"},
                   {CPowerCalcDlg::IDC_MW, "0"},
                   {CPowerCalcDlg::IDC_MV, "0"},
                   {CPowerCalcDlg::IDC_DBM, "1e6"},
                   {CPowerCalcDlg::IDC_MV, "abc"}};
    for (const auto& e : entries) {
        Type(dialog, e.id, QString::fromLatin1(e.text));
        for (int id : {CPowerCalcDlg::IDC_MW, CPowerCalcDlg::IDC_DBM, CPowerCalcDlg::IDC_MV}) {
            EXPECT_FALSE(Text(dialog, id).contains(QStringLiteral("nan"))) << e.text;
            EXPECT_FALSE(Text(dialog, id).contains(QStringLiteral("inf"))) << e.text;
        }
        EXPECT_EQ(Text(dialog, e.id), e.text);  // nothing rewrote the entry
    }
}

// An entry with no conversion (no power, beyond every range, no number) empties the other
// fields: the previous entry's result never stands beside it.
TEST_F(OtherDialogsTest, ConverterEntryWithoutAResultClearsTheOtherFields)
{
    CPowerCalcDlg dialog;
    dialog.OnInitDialog();
    // 400 dBm is 1e40 mW and still fits a double, while 4000 dBm would be 1e400 and does not. The
    // remaining rows are no power at all, or text that is not a number as a whole, such as 46,5
    // with a comma.
    const struct {
        int typed;
        const char* before;
        const char* text;
    } cases[] = {{CPowerCalcDlg::IDC_DBM, "400", "4000"},
                 {CPowerCalcDlg::IDC_MW, "1", "-5"},
                 {CPowerCalcDlg::IDC_MV, "100", "0"},
                 // no number: its leading digits are no entry of their own
                 {CPowerCalcDlg::IDC_DBM, "40", "46,5"},
                 {CPowerCalcDlg::IDC_DBM, "40", "30dBm"},
                 {CPowerCalcDlg::IDC_MW, "1", "2 mW"},
                 {CPowerCalcDlg::IDC_MV, "100", "1e"},
                 {CPowerCalcDlg::IDC_DBM, "40", "-"},
                 {CPowerCalcDlg::IDC_DBM, "40", ""}};
    for (const auto& c : cases) {
        // The valid entry fills the other fields first; without it they could be empty from the
        // start and the check would prove nothing.
        Type(dialog, c.typed, QString::fromLatin1(c.before));
        Type(dialog, c.typed, QString::fromLatin1(c.text));
        for (int id : {CPowerCalcDlg::IDC_MW, CPowerCalcDlg::IDC_DBM, CPowerCalcDlg::IDC_MV}) {
            if (id != c.typed) {
                EXPECT_EQ(Text(dialog, id), "") << c.text;
            }
        }
        EXPECT_EQ(Text(dialog, c.typed), c.text);
    }
    // A new Zo for an entry without a power gives no voltage either.
    Type(dialog, CPowerCalcDlg::IDC_MW, QStringLiteral("-5"));
    Type(dialog, CPowerCalcDlg::IDC_ZO, QStringLiteral("75"));
    EXPECT_EQ(Text(dialog, CPowerCalcDlg::IDC_MV), "");
}

// A value being typed is no fault: the converter's Zo and the continuous dialog's pause are
// refused when the operator leaves the field or presses Enter, never while typing.
TEST_F(OtherDialogsTest, TypedFieldsAreRefusedOnLeavingNotWhileTyping)
{
    // Each row makes its own dialog through a factory, as the two are different classes. The last
    // text in typed stays in the field and is the one refused on leaving: 10001 is one above the
    // limit, and -3 is below 0.
    const struct {
        const char* name;
        std::function<std::unique_ptr<SmallDialog>()> make;
        int field;
        int next;  // where the focus goes on leaving
        std::vector<const char*> typed;
        const char* prompt;
    } cases[] = {
        {"converter Zo", [] { return std::make_unique<CPowerCalcDlg>(); }, CPowerCalcDlg::IDC_ZO,
         CPowerCalcDlg::IDC_DBM, {"", "0", "10001"}, "请输入一个介于 1 和 10000 之间的整数。"},
        {"continuous pause", [] { return std::make_unique<CRepeatMeasDlg>(); }, CRepeatMeasDlg::IDC_RUN_INTERVAL,
         CRepeatMeasDlg::IDC_COUNT, {"", "-", "-3"}, "请输入一个介于 0 和 2147483647 之间的整数。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SmallDialog> dialog = c.make();
        dialog->OnInitDialog();
        // Gives the converter a voltage for its starting Zo of 50, so a conversion with a bad Zo
        // would show up as a changed number.
        if (auto* converter = dynamic_cast<CPowerCalcDlg*>(dialog.get()))
            Type(*converter, CPowerCalcDlg::IDC_DBM, QStringLiteral("0"));
        // Keyboard focus needs an active window, so the dialog is really shown here. If it does
        // not become active the test stops, because the focus steps below would mean nothing.
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        Edit(*dialog, c.field)->setFocus(Qt::TabFocusReason);
        MessageBoxScript::Clear();
        for (const char* text : c.typed)
            Type(*dialog, c.field, QString::fromLatin1(text));
        EXPECT_EQ(Shown(), 0u) << "a prompt while typing";
        // 223.606798 mV is the result for 50 ohm: the last good Zo stays in use while a bad one is
        // being typed.
        if (dynamic_cast<CPowerCalcDlg*>(dialog.get())) {
            EXPECT_EQ(Text(*dialog, CPowerCalcDlg::IDC_MV), "223.606798") << "converted with a bad Zo";
        }
        // Moving the focus is what sets off the check, and it must prompt once.
        Edit(*dialog, c.next)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Shown(), 1u);
        EXPECT_EQ(LastMessage(), c.prompt);
        EXPECT_TRUE(Edit(*dialog, c.field)->hasFocus()) << "the refused field takes the focus back";
        MessageBoxScript::Clear();
        // Return ends editing in a Qt line edit and can also act on the dialog, so one key press
        // could easily refuse the same field twice.
        QTest::keyClick(Edit(*dialog, c.field), Qt::Key_Return);
        EXPECT_EQ(Shown(), 1u) << "Enter refuses once";
        EXPECT_EQ(LastMessage(), c.prompt);
        EXPECT_FALSE(ClosedWithOk(*dialog));
    }
}

TEST_F(OtherDialogsTest, CustomWindowSize)
{
    // The file holds the width and then the height, and the dialog starts from them.
    putFile("ResolutionCustom.ccz", "1024 768");
    CResolutionCustomDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(Text(dialog, CResolutionCustomDlg::IDC_WIDTH), "1024");
    EXPECT_EQ(Text(dialog, CResolutionCustomDlg::IDC_HEIGHT), "768");
    Type(dialog, CResolutionCustomDlg::IDC_WIDTH, QStringLiteral("6000"));
    dialog.OnOK();
    EXPECT_FALSE(ClosedWithOk(dialog));
    EXPECT_EQ(LastMessage(), "请输入一个介于 0 和 5000 之间的整数。");
    // The width is over 5000 while the height is fine; one bad field keeps the whole file
    // unchanged.
    EXPECT_EQ(fileBytes("ResolutionCustom.ccz"), "1024 768");
    Type(dialog, CResolutionCustomDlg::IDC_WIDTH, QStringLiteral("800"));
    Type(dialog, CResolutionCustomDlg::IDC_HEIGHT, QStringLiteral("600"));
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    // The bytes are compared exactly, including the space in front of the three-digit width.
    EXPECT_EQ(fileBytes("ResolutionCustom.ccz"), " 800 600");

    // Without a file both fields start at 0, which is itself inside the accepted range.
    QFile::remove(SettingPath("ResolutionCustom.ccz"));
    CResolutionCustomDlg fresh;
    fresh.OnInitDialog();
    EXPECT_EQ(Text(fresh, CResolutionCustomDlg::IDC_WIDTH), "0");
    EXPECT_EQ(Text(fresh, CResolutionCustomDlg::IDC_HEIGHT), "0");
}

TEST_F(OtherDialogsTest, XlsTemplateLayoutsExcludeEachOther)
{
    g_bAutoSaveXlsDetail = 1;
    CXlsTemplateDlg dialog;
    dialog.OnInitDialog();
    EXPECT_TRUE(Checked(dialog, CXlsTemplateDlg::IDC_XLS_DETAIL));
    // Choosing one layout clears the other at once in the dialog, before anything is confirmed.
    Click(dialog, CXlsTemplateDlg::IDC_XLS_SPLIT);
    EXPECT_TRUE(Checked(dialog, CXlsTemplateDlg::IDC_XLS_SPLIT));
    EXPECT_FALSE(Checked(dialog, CXlsTemplateDlg::IDC_XLS_DETAIL));
    // Leaving by Back drops the clicks: both flags keep the values they had when the dialog
    // opened.
    Click(dialog, CXlsTemplateDlg::IDC_BACK);
    EXPECT_EQ(g_bAutoSaveXlsSplit, 0);
    EXPECT_EQ(g_bAutoSaveXlsDetail, 1);

    CXlsTemplateDlg confirmed;
    confirmed.OnInitDialog();
    Click(confirmed, CXlsTemplateDlg::IDC_XLS_SPLIT);
    // Confirming writes both flags together, so the split layout going on also turns the detail
    // layout off.
    Click(confirmed, CXlsTemplateDlg::IDC_CONFIRM);
    EXPECT_EQ(g_bAutoSaveXlsSplit, 1);
    EXPECT_EQ(g_bAutoSaveXlsDetail, 0);
}

// No auto-save folder is set here, and the new folder has to be made below one. OK is refused, and
// neither the suffix nor the folder name is kept.
TEST_F(OtherDialogsTest, FileSuffixNeedsTheAutoSaveFolder)
{
    CFileSuffixDlg dialog;
    dialog.OnInitDialog();
    Type(dialog, CFileSuffixDlg::IDC_SUFFIX, QStringLiteral("_a"));
    Type(dialog, CFileSuffixDlg::IDC_FOLDER_NAME, QStringLiteral("x"));
    dialog.OnOK();
    EXPECT_EQ(LastMessage(), QStringLiteral("请先在菜单【自动存储】中选择存储文件夹!"));
    EXPECT_FALSE(ClosedWithOk(dialog));
    EXPECT_TRUE(g_strFileSuffix.isEmpty());
    EXPECT_TRUE(g_strFolderName.isEmpty());
}

TEST_F(OtherDialogsTest, FileSuffixMakesTheFolderBelowTheAutoSaveFolder)
{
    g_AutoSaveDir = SettingPath("AutoSave");
    {
        CFileSuffixDlg first;  // no folder name and none before: nothing to save into
        first.OnInitDialog();
        Type(first, CFileSuffixDlg::IDC_SUFFIX, QStringLiteral("_a"));
        first.OnOK();
        EXPECT_EQ(LastMessage(), QStringLiteral("创建文件夹失败!"));
        // The suffix is kept after the folder has been made, so a failure there leaves it empty.
        EXPECT_TRUE(g_strFileSuffix.isEmpty());
    }
    CFileSuffixDlg dialog;
    dialog.OnInitDialog();
    Type(dialog, CFileSuffixDlg::IDC_SUFFIX, QStringLiteral("_a"));
    // One backslash between two names. It is turned into a slash for the path, and both levels are
    // created.
    Type(dialog, CFileSuffixDlg::IDC_FOLDER_NAME, QStringLiteral("sub\\dir"));
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    EXPECT_EQ(g_strDataFolder, g_AutoSaveDir + "/sub/dir");
    EXPECT_TRUE(QDir(g_strDataFolder).exists());
    EXPECT_EQ(g_strFileSuffix, "_a");
    // The name is kept as typed, with its backslash, because the next dialog shows this text and
    // not the path.
    EXPECT_EQ(g_strFolderName, "sub\\dir");

    CFileSuffixDlg again;  // an empty name keeps the folder set before
    again.OnInitDialog();
    EXPECT_EQ(Text(again, CFileSuffixDlg::IDC_FOLDER_NAME), "sub\\dir");
    Type(again, CFileSuffixDlg::IDC_FOLDER_NAME, QString());
    again.OnOK();
    EXPECT_TRUE(ClosedWithOk(again));
    EXPECT_EQ(g_strDataFolder, g_AutoSaveDir + "/sub/dir");
}

TEST_F(OtherDialogsTest, DutSerialStartNumber)
{
    CDutSerialDlg dialog;
    dialog.OnInitDialog();
    Type(dialog, CDutSerialDlg::IDC_PREFIX, QStringLiteral("LOT"));
    // The start number is kept twice: as the number 12 for counting, and as the text 00012, whose
    // leading zeros would otherwise be lost when the dialog opens again.
    Type(dialog, CDutSerialDlg::IDC_START_NO, QStringLiteral("00012"));
    dialog.OnOK();
    EXPECT_TRUE(ClosedWithOk(dialog));
    EXPECT_EQ(g_nDutSerialNo, 12);
    EXPECT_EQ(g_strDutStartText, "00012");
    EXPECT_EQ(g_strDutPrefix, "LOT");
    const QDate today = QDate::currentDate();
    // Prefix, date and a closing space; the number itself is not part of this text.
    EXPECT_EQ(g_strDutSerialText, "LOT " + today.toString(QStringLiteral("yyyy-MM-dd")) + " ");

    CDutSerialDlg next;
    next.OnInitDialog();
    EXPECT_EQ(Text(next, CDutSerialDlg::IDC_START_NO), "00012");
    EXPECT_EQ(Edit(next, CDutSerialDlg::IDC_PREFIX)->maxLength(), 12);
    EXPECT_EQ(Edit(next, CDutSerialDlg::IDC_START_NO)->maxLength(), 5);
    // A letter behind, a letter in front and a space between digits: the whole text must be
    // digits, and a refusal leaves the earlier 12 in place.
    for (const char* bad : {"1a", "a1", "1 2"}) {
        MessageBoxScript::Clear();
        Type(next, CDutSerialDlg::IDC_START_NO, QString::fromLatin1(bad));
        next.OnOK();
        EXPECT_EQ(LastMessage(), QStringLiteral("开始序号值必须是数字字符!")) << bad;
        EXPECT_FALSE(ClosedWithOk(next)) << bad;
        EXPECT_EQ(g_nDutSerialNo, 12) << bad;
    }
    // An empty start number sets the serial number to 0 instead of keeping 12.
    Type(next, CDutSerialDlg::IDC_START_NO, QString());
    next.OnOK();
    EXPECT_EQ(g_nDutSerialNo, 0);
}

}  // namespace

// A prefix, suffix or folder name that cannot be a plain part of a file name (the folder name
// may hold folders below one another, never a ".." that climbs out of the saving folder) is refused, naming the character, before anything is kept; the prefix, which begins every DUT serial, cannot hold
// the spreadsheet's cell separator either.
TEST_F(OtherDialogsTest, NamingDialogsRefuseNamesThatCannotMakeAFile)
{
    g_AutoSaveDir = SettingPath("AutoSave");
    // Each row has one bad field and one good one, so the message also shows which field was
    // refused. Control characters are named by their code, as 0x01 or 0x09, since they could not
    // be read in a message. A .. is found in the middle of a folder name too, and behind a
    // backslash as well as a slash.
    const struct {
        const char* typed;
        const char* message;
        const char* folder;
    } names[] = {{"a/b", "后缀不能含有字符“/”", "x"},
                 {"a\\b", "后缀不能含有字符“\\”", "x"},
                 {"a\x01", "后缀不能含有字符“0x01”", "x"},
                 {"..", "后缀不能含有字符“..”", "x"},
                 {"_a", "文件夹名不能含有字符“..”", "../../x"},
                 {"_a", "文件夹名不能含有字符“..”", "..\\x"},
                 {"_a", "文件夹名不能含有字符“..”", "sub/../../x"},
                 {"_a", "文件夹名不能含有字符“..”", ".."},
                 {"_a", "文件夹名不能含有字符“0x09”", "a\tb"}};
    // A folder from an earlier choice; a refused name must not replace it.
    g_strDataFolder = SettingPath("AutoSave/kept");
    for (const auto& c : names) {
        CFileSuffixDlg dialog;
        dialog.OnInitDialog();
        Type(dialog, CFileSuffixDlg::IDC_SUFFIX, QString::fromLatin1(c.typed));
        Type(dialog, CFileSuffixDlg::IDC_FOLDER_NAME, QString::fromLatin1(c.folder));
        dialog.OnOK();
        EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message)) << c.typed << c.folder;
        EXPECT_FALSE(ClosedWithOk(dialog)) << c.typed << c.folder;
        EXPECT_TRUE(g_strFileSuffix.isEmpty()) << c.typed << c.folder;
        EXPECT_TRUE(g_strFolderName.isEmpty()) << c.typed << c.folder;
        EXPECT_EQ(g_strDataFolder, SettingPath("AutoSave/kept")) << c.typed << c.folder;
        EXPECT_FALSE(QDir(SettingPath("AutoSave") + "/../../x").exists()) << "nothing is made outside the saving folder";
    }
    const struct {
        // A prefix may not hold a slash at all, so ../../x is refused for its slash and not for
        // the dots, unlike a folder name.
        const char* typed;
        const char* message;
    } prefixes[] = {{"../../x", "前缀不能含有字符“/”"}, {"A;B", "前缀不能含有字符“;”"}};
    for (const auto& c : prefixes) {
        CDutSerialDlg dialog;
        dialog.OnInitDialog();
        Type(dialog, CDutSerialDlg::IDC_PREFIX, QString::fromLatin1(c.typed));
        dialog.OnOK();
        EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message)) << c.typed;
        EXPECT_FALSE(ClosedWithOk(dialog)) << c.typed;
        EXPECT_TRUE(g_strDutPrefix.isEmpty()) << c.typed;
    }
    // Hyphens, digits and underscores are ordinary characters in a prefix and are kept unchanged.
    CDutSerialDlg plain;
    plain.OnInitDialog();
    Type(plain, CDutSerialDlg::IDC_PREFIX, QStringLiteral("LOT-7_x"));
    plain.OnOK();
    EXPECT_TRUE(ClosedWithOk(plain));
    EXPECT_EQ(g_strDutPrefix, "LOT-7_x");
}
