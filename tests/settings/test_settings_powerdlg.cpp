// The band power dialogs: the stored powers, Set with its checks, the commands for the
// selected band, the dBc reference, the tabs and receive losses per band, TD-SCDMA-A's pair.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/AccessModes.h"
#include "common/Compensation.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/MeasurementSetup.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "imsetup/ImSetupModel.h"
#include "imsetup/ImSetupPage.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/CBandPowerDlg.h"
#include "settings/TD_SETUP.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QueuedTexts.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZolTestCase.h"

namespace {

const std::string kInvalid = "无效值(已超出频带范围)，重新输入";
const std::string kHardware = "请确认你的设置适用于当前硬件设备！";
const std::string kNumber = "请输入一个数字。";
const std::string kUnequal = "Tone 1 和 Tone 2 的功率不同，不能设置 dBc";

class FakeHost : public PowerDialogHost {
public:
    bool HasView() const override { return view; }
    QString SelectedBandText() const override { return band; }
    int CurrentImType() const override { return IMTYPE_IM3; }
    float RxLoss(int slot) const override { return slot * 0.5f - 5.0f; }  // a value per slot
    void ShiftViewLevels(float delta) override { shifts.push_back(delta); }
    void ShowDbmView() override { ++dbmShown; }
    QString ToneCompensation(int tone) const override { return tone == 1 ? comp1 : comp2; }
    void TonesApplied() override { ++tonesApplied; }
    bool RefuseUntilDialogueEnds() override { return initialising; }
    bool initialising = false;  // the analyzer's start-up dialogue is still to end
    int tonesApplied = 0;
    bool view = true;
    QString comp1;
    QString comp2;
    QString band = QStringLiteral("AMPS");
    std::vector<float> shifts;
    int dbmShown = 0;
};

class PowerDlgTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetDeviceCommandQueue();
        ResetMeasurementSetup();
        ResetDisplaySettings();
        ResetAccessModes();
        g_PathLoss = 0.0f;
        g_SettingsChanged = 0;
        strpow1 = strpow2 = QStringLiteral("00430");
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        m_dlg.reset();
        MessageBoxScript::End();
        ZolTestCase::TearDown();
    }
    CPowerSetupDlg& Open(int band)
    {
        m_dlg.reset();
        if (band == BAND_TDA)
            m_dlg = std::make_unique<TD_SETUP>(&m_host);
        else
            m_dlg = std::make_unique<CBandPowerDlg>(*FindBandPowerRow(band), &m_host);
        m_dlg->OnInitDialog();
        return *m_dlg;
    }
    CBandPowerDlg& Band() { return *static_cast<CBandPowerDlg*>(m_dlg.get()); }
    QLineEdit* EditOf(int id) { return qobject_cast<QLineEdit*>(m_dlg->Control(id)); }
    QComboBox* ComboOf(int id) { return qobject_cast<QComboBox*>(m_dlg->Control(id)); }
    QCheckBox* Sync() { return qobject_cast<QCheckBox*>(m_dlg->Control(CPowerSetupDlg::IDC_SYNC)); }
    bool SetEnabled() { return m_dlg->Control(CPowerSetupDlg::IDC_SET)->isEnabled(); }
    // Both texts as typed, with the sync box cleared first so that neither copies the other.
    void Type(const QString& f1, const QString& f2)
    {
        if (Sync()->isChecked())
            Sync()->click();
        EditOf(CPowerSetupDlg::IDC_F1_POWER)->setText(f1);
        EditOf(CPowerSetupDlg::IDC_F2_POWER)->setText(f2);
    }
    std::vector<std::string> Queued() { return QueuedTexts(); }
    std::vector<std::string> Shown() { return ShownTexts(); }

    FakeHost m_host;
    std::unique_ptr<CPowerSetupDlg> m_dlg;
};

TEST_F(PowerDlgTest, StoredPowersAsTheDialogShowsThem)
{
    const struct {
        const char* file;
        const char* f1;
        const char* f2;
        bool sync;
    } cases[] = {
        {"", "43.0", "43.0", true},
        {"0040000430", "40.0", "43.0", false},
        // What the band set-up sends: a missing or refused tone is 43.0, never the file's value.
        {"00400", "40.0", "43.0", false},
        {"0043004", "43.0", "43.0", true},
        {"0050000500", "43.0", "43.0", true},
        {"0040000100", "40.0", "43.0", false},
        {"004300043099999", "43.0", "43.0", true},
        {"0043000434", "43.0", "43.4", false},
    };
    for (const auto& c : cases) {
        putFile("amps_pow_setup.ccz", c.file);
        Open(BAND_AMPS);
        EXPECT_EQ(EditOf(1058)->text().toStdString(), c.f1) << c.file;
        EXPECT_EQ(EditOf(1060)->text().toStdString(), c.f2) << c.file;
        EXPECT_EQ(Sync()->isChecked(), c.sync) << c.file;
        EXPECT_EQ(ComboOf(1059)->currentText(), "dBm");
        EXPECT_EQ(ComboOf(1061)->currentText(), "dBm");
        EXPECT_EQ(ComboOf(1059)->count(), 2);
    }
}

TEST_F(PowerDlgTest, SetChecksRoundsAndStores)
{
    const struct {
        const char* f1;
        const char* f2;
        bool watts;
        const char* file;  // nullptr: refused, the file keeps "0040000410"
        std::vector<std::string> shown;
    } cases[] = {
        {"19.99", "46.01", false, "0020000460", {kHardware}},
        {"19.98", "43", false, nullptr, {kInvalid}},
        {"43", "46.02", false, nullptr, {kInvalid}},
        {"43.05", "43.06", false, "0043000431", {}},
        {"40.25", "43", false, "0040300430", {}},
        {"32.98", "43", false, "0033000430", {kHardware}},
        {"32.99", "43", false, "0033000430", {}},
        // A field is one number in its box's unit, or it is refused with the number prompt.
        {"abc", "43", false, nullptr, {kNumber}},
        {"45,5", "43", false, nullptr, {kNumber}},
        {"43", "44.5 W", false, nullptr, {kNumber}},
        {"", "43", false, nullptr, {kNumber}},
        {" 44.5 ", "4.35e1", false, "0044500435", {}},
        {"20", "20", true, "0043000430", {}},
        {"40", "20", true, "0046000430", {}},
        {"40.3", "20", true, nullptr, {kInvalid}},
        {"0", "20", true, nullptr, {kInvalid}},
        {"-1", "20", true, nullptr, {kInvalid}},
    };
    for (const auto& c : cases) {
        putFile("amps_pow_setup.ccz", "0040000410");
        MessageBoxScript::Clear();
        Open(BAND_AMPS);
        Type(QString::fromLatin1(c.f1), QString::fromLatin1(c.f2));
        if (c.watts) {
            ComboOf(1061)->setCurrentIndex(1);
            m_dlg->OnSelchangeUnit2();
            ASSERT_EQ(ComboOf(1059)->currentText(), "W");
        }
        m_dlg->OnSetPower();
        EXPECT_EQ(fileBytes("amps_pow_setup.ccz").toStdString(), c.file ? c.file : "0040000410") << c.f1 << " " << c.f2;
        EXPECT_EQ(Shown(), c.shown) << c.f1 << " " << c.f2;
        EXPECT_EQ(SetEnabled(), c.file == nullptr) << c.f1;
    }
}

// After a Set the boxes show the powers stored and sent, in dBm, not what was typed.
TEST_F(PowerDlgTest, AfterASetTheBoxesShowThePowersInForce)
{
    const struct {
        const char* f1;
        const char* f2;
        bool watts;
        const char* shown1;
        const char* shown2;
    } cases[] = {
        {"39.25", "43", false, "39.3", "43.0"},
        {" 44.5 ", "4.35e1", false, "44.5", "43.5"},
        {"20", "20", true, "43.0", "43.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f1);
        putFile("amps_pow_setup.ccz", "0040000410");
        Open(BAND_AMPS);
        Type(QString::fromLatin1(c.f1), QString::fromLatin1(c.f2));
        if (c.watts) {
            ComboOf(1061)->setCurrentIndex(1);
            m_dlg->OnSelchangeUnit2();
        }
        m_dlg->OnSetPower();
        EXPECT_EQ(EditOf(CPowerSetupDlg::IDC_F1_POWER)->text(), c.shown1);
        EXPECT_EQ(EditOf(CPowerSetupDlg::IDC_F2_POWER)->text(), c.shown2);
        EXPECT_EQ(ComboOf(1059)->currentIndex(), 0);  // dBm
        EXPECT_FALSE(SetEnabled());
    }
}

TEST_F(PowerDlgTest, CommandsOnlyForTheSelectedBand)
{
    Open(BAND_AMPS);
    m_dlg->OnSetPower();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"#SPWA00430", "#SPWB00430"}));
    EXPECT_EQ(tagSend[0], 0);
    EXPECT_EQ(tagSend[1], 0);

    ResetDeviceCommandQueue();
    m_host.band = QStringLiteral("EGSM");
    Open(BAND_AMPS);
    Type("40", "41");
    m_dlg->OnSetPower();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(strpow1, "00430");
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0040000410");

    m_host.band = QStringLiteral("TETRA 390");
    Open(BAND_TETRA390);
    Type("40", "40");
    m_dlg->OnSetPower();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"#SPWA00400", "#SPWB00400"}));
    EXPECT_EQ(strpow1, "00400");
    EXPECT_EQ(strpow2, "00400");
    EXPECT_EQ(fileBytes("TETRA_A_pow_setup.ccz"), "0040000400");
}

// Set sends each power with the compensation in force, by the rule of every other power
// command; a Set that would take a tone above 46.0 dBm with it changes nothing.
TEST_F(PowerDlgTest, SetSendsThePowersWithTheCompensationInForce)
{
    const struct {
        const char *comp1, *comp2, *f1, *f2;
        const char* file;  // nullptr: refused, the file keeps "0043000430"
        std::vector<std::string> queued;
        std::vector<std::string> shown;
    } cases[] = {
        {"2.0", "2.0", "43", "43", "0043000430", {"#SPWA00450", "#SPWB00450"}, {}},
        {"", "", "43", "43", "0043000430", {"#SPWA00430", "#SPWB00430"}, {}},
        {"1.05", "0.04", "43", "40", "0043000400", {"#SPWA00441", "#SPWB00400"}, {}},
        {"3.0", "3.0", "43", "43", "0043000430", {"#SPWA00460", "#SPWB00460"}, {}},
        {"3.0", "3.0", "45", "43", nullptr, {}, {"f1功率值补偿超出范围（最大值不能大于46dbm）"}},
        {"0", "3.0", "43", "43.1", nullptr, {}, {"f2功率值补偿超出范围（最大值不能大于46dbm）"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.comp1) + "/" + c.comp2 + " " + c.f1 + "/" + c.f2);
        putFile("amps_pow_setup.ccz", "0043000430");
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        strpow1 = strpow2 = QStringLiteral("00430");
        m_host.comp1 = QString::fromLatin1(c.comp1);
        m_host.comp2 = QString::fromLatin1(c.comp2);
        Open(BAND_AMPS);
        Type(QString::fromLatin1(c.f1), QString::fromLatin1(c.f2));
        m_dlg->OnSetPower();
        EXPECT_EQ(fileBytes("amps_pow_setup.ccz").toStdString(), c.file ? c.file : "0043000430");
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(SetEnabled(), c.file == nullptr);
        EXPECT_EQ(strpow1, c.file ? QString::fromLatin1(c.file).left(5) : QStringLiteral("00430"));
    }
}

TEST_F(PowerDlgTest, NoViewOrNoFolderChangesNothing)
{
    m_host.view = false;
    Open(BAND_AMPS);
    m_dlg->OnSetPower();
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "");
    EXPECT_TRUE(SetEnabled());

    m_host.view = true;
    ASSERT_TRUE(QDir(SettingFolder()).removeRecursively());
    Open(BAND_AMPS);
    // Unreadable: empty texts, the sync box clear, and still dBm.
    EXPECT_EQ(EditOf(1058)->text(), "");
    EXPECT_FALSE(Sync()->isChecked());
    EXPECT_EQ(ComboOf(1059)->currentIndex(), 0);
    Type("20", "20");
    m_dlg->OnSetPower();
    EXPECT_EQ(Shown(), (std::vector<std::string>{kHardware, "打开文件错误"}));
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(SetEnabled());
}

TEST_F(PowerDlgTest, DbcReferenceFollowsTheSelectedBandsToneOne)
{
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    g_PathLoss = 0.5f;
    g_AlarmLimit = -150.0f;
    Open(BAND_AMPS);
    Type("40", "40");
    m_dlg->OnSetPower();
    EXPECT_FLOAT_EQ(g_DbcReference, 39.5f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -146.5f);
    ASSERT_EQ(m_host.shifts.size(), 1u);
    EXPECT_FLOAT_EQ(m_host.shifts[0], 3.5f);
    EXPECT_EQ(g_DbcMode, 1);

    // Another band's dialog stores its powers but leaves the reference alone.
    m_host.shifts.clear();
    m_host.band = QStringLiteral("EGSM");
    Open(BAND_AMPS);
    Type("41", "43");
    m_dlg->OnSetPower();
    EXPECT_FLOAT_EQ(g_DbcReference, 39.5f);
    EXPECT_TRUE(m_host.shifts.empty());
    EXPECT_TRUE(Shown().empty());
}

// In dBc a Set keeps the alarm limit's dBm value: one that would carry the limit outside
// 0 ~ -200 in the unit shown after it (dBc for equal tones, dBm for unequal ones, which end
// dBc) changes nothing, here or on the analyzer. A workbook saved with such a limit would be
// one its own loader refuses.
TEST_F(PowerDlgTest, ASetThatWouldCarryTheAlarmLimitOutsideItsBoundsChangesNothing)
{
    const struct {
        float limit;  // dBc, at a reference of 43 dBm
        const char *f1, *f2;
        const char* message;  // nullptr: the Set goes through
    } cases[] = {
        {-199.0f, "46", "46", "告警门限将变为 -202.0 dBc，不在 0 ~ -200 之间，请先修改告警门限"},
        {-10.0f, "30", "30", "告警门限将变为 3.0 dBc，不在 0 ~ -200 之间，请先修改告警门限"},
        {-10.0f, "40", "43", "告警门限将变为 33.0 dBm，不在 0 ~ -200 之间，请先修改告警门限"},
        {-197.0f, "46", "46", nullptr},  // -200.0 dBc is a limit
        {-150.0f, "40", "43", nullptr},  // -107 dBm
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f1) + "/" + c.f2 + " at " + std::to_string(c.limit));
        MessageBoxScript::Clear();
        ResetDeviceCommandQueue();
        putFile("amps_pow_setup.ccz", "0043000430");
        strpow1 = strpow2 = QStringLiteral("00430");
        m_host.shifts.clear();
        g_DbcMode = 1;
        g_DbcReference = 43.0f;
        g_AlarmLimit = c.limit;
        Open(BAND_AMPS);
        Type(QString::fromLatin1(c.f1), QString::fromLatin1(c.f2));
        m_dlg->OnSetPower();
        if (!c.message) {
            EXPECT_FALSE(m_host.shifts.empty());
            continue;
        }
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back(), c.message);
        EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0043000430");
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(strpow1, QStringLiteral("00430"));
        EXPECT_TRUE(m_host.shifts.empty());
        EXPECT_EQ(g_DbcMode, 1);
        EXPECT_FLOAT_EQ(g_DbcReference, 43.0f);
        EXPECT_FLOAT_EQ(g_AlarmLimit, c.limit);
    }
}

TEST_F(PowerDlgTest, DbcToleranceByBand)
{
    const struct {
        int band;
        const char* label;
        const char* f2;
        bool rebases;
    } cases[] = {
        {BAND_AMPS, "AMPS", "43.05", true},  {BAND_AMPS, "AMPS", "43.1", false},
        {BAND_AWS, "AWS", "43.1", true},     {BAND_PCS, "PCS", "43.1", true},
        {BAND_DIGDIV, "DIG-DIV", "43.1", true}, {BAND_UMTS, "UMTS", "43.08", true},
        {BAND_WCS, "WCS", "43.2", false},    {BAND_TETRA392, "TETRA 392", "43.08", true},
    };
    for (const auto& c : cases) {
        g_DbcMode = 1;
        g_DbcReference = 40.0f;
        g_AlarmLimit = -100.0f;
        m_host.shifts.clear();
        m_host.dbmShown = 0;
        MessageBoxScript::Clear();
        QFile::remove(SettingPath("unit.ccz"));
        m_host.band = QString::fromLatin1(c.label);
        Open(c.band);
        Type("43.0", QString::fromLatin1(c.f2));
        m_dlg->OnSetPower();
        SCOPED_TRACE(std::string(c.label) + " " + c.f2);
        if (c.rebases) {
            EXPECT_EQ(g_DbcMode, 1);
            EXPECT_FLOAT_EQ(g_DbcReference, 43.0f);
            EXPECT_FLOAT_EQ(g_AlarmLimit, -103.0f);
            EXPECT_TRUE(Shown().empty());
        } else {
            EXPECT_EQ(Shown(), std::vector<std::string>{kUnequal});
            EXPECT_EQ(g_DbcMode, 0);
            EXPECT_EQ(fileBytes("unit.ccz"), "0");
            EXPECT_FLOAT_EQ(g_DbcReference, 40.0f);
            EXPECT_FLOAT_EQ(g_AlarmLimit, -60.0f);
            ASSERT_EQ(m_host.shifts.size(), 1u);
            EXPECT_FLOAT_EQ(m_host.shifts[0], 40.0f);
            EXPECT_EQ(m_host.dbmShown, 1);
            EXPECT_EQ(g_nMarkerRefresh, 10);
        }
    }
}

TEST_F(PowerDlgTest, EveryBandsTabsCaptionAndReceiveLoss)
{
    for (const BandPowerRow& row : BandPowerRows()) {
        if (row.band == BAND_TDA)
            continue;
        g_SetupBand = 99;
        Open(row.band);
        SCOPED_TRACE(row.className);
        EXPECT_EQ(g_SetupBand, row.setupBand);
        EXPECT_EQ(m_dlg->windowTitle(), QString::fromUtf8(row.caption));
        const int tabs = row.band == BAND_TETRA390 || row.band == BAND_TETRA392 ? 4 : 5;
        ASSERT_EQ(Band().PageCount(), tabs);
        for (int i = 0; i < tabs; ++i)
            EXPECT_EQ(Band().Sheet()->tabText(i), QStringLiteral("IM%1").arg(2 * i + 3));
        EXPECT_TRUE(Band().Page(0)->Loaded());
        EXPECT_FALSE(Band().Page(1)->Loaded());  // a page loads when its tab is first shown
        EXPECT_EQ(EditOf(CPowerSetupDlg::IDC_RX_LOSS)->text(), FloatFieldText(m_host.RxLoss(row.rxLossSlot)));
        EXPECT_FALSE(EditOf(CPowerSetupDlg::IDC_RX_LOSS)->isEnabled());
        // The whole sheet fits in the dialog, beside the power group.
        EXPECT_TRUE(m_dlg->rect().contains(Band().Sheet()->geometry())) << row.className;
        EXPECT_LT(Band().Sheet()->geometry().right(), m_dlg->Control(CPowerSetupDlg::IDC_F1_POWER)->x());
    }
    // The shared slots.
    const std::map<int, int> shared = {{BAND_WIFI, 7},     {BAND_WIMAX, 7},     {BAND_WCS, 24},  {BAND_AWS, 24},
                                      {BAND_TDE, 27},      {BAND_TETRA390, 27}, {BAND_TETRA392, 27}};
    for (const auto& [band, slot] : shared)
        EXPECT_EQ(FindBandPowerRow(band)->rxLossSlot, slot) << band;
}

TEST_F(PowerDlgTest, LeavingATabWithoutANumberKeepsIt)
{
    Open(BAND_AMPS);
    auto* edit = qobject_cast<QLineEdit*>(Band().Page(0)->Control(1090));
    edit->setText("");
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    Band().Sheet()->setCurrentIndex(2);
    EXPECT_EQ(Band().Sheet()->currentIndex(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"请输入一个数字。"});
    EXPECT_FALSE(Band().Page(2)->Loaded());
    edit->setText("870");
    Band().Sheet()->setCurrentIndex(2);
    EXPECT_EQ(Band().Sheet()->currentIndex(), 2);
    EXPECT_TRUE(Band().Page(2)->Loaded());
    EXPECT_TRUE(fileExists("amps_im7_setup.ccz"));
    EXPECT_FALSE(fileExists("amps_im5_setup.ccz"));
}

// The prompt comes up over the page being left: a click on another tab never shows that tab
// first (a page not yet loaded would show its bare template behind the prompt).
TEST_F(PowerDlgTest, AClickOnAnotherTabAsksWhileTheLeftPageStillShows)
{
    Open(BAND_AMPS);
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    qobject_cast<QLineEdit*>(Band().Page(0)->Control(1090))->setText("");
    MessageBoxScript::End();  // a real box, so the sheet can be looked at while it is up
    int indexWhileAsked = -1;
    bool otherShownWhileAsked = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        indexWhileAsked = Band().Sheet()->currentIndex();
        otherShownWhileAsked = Band().Page(2)->isVisible();
        box->done(QMessageBox::Ok);
    });
    poll.start(5);
    QTabBar* tabs = Band().Sheet()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    MessageBoxScript::Begin();
    EXPECT_EQ(indexWhileAsked, 0);
    EXPECT_FALSE(otherShownWhileAsked);
    EXPECT_EQ(Band().Sheet()->currentIndex(), 0);
    EXPECT_TRUE(Band().Page(0)->isVisible());
    EXPECT_FALSE(Band().Page(2)->Loaded());
}

TEST_F(PowerDlgTest, SyncUnitsAndDefault)
{
    putFile("amps_pow_setup.ccz", "0043000430");
    Open(BAND_AMPS);
    ASSERT_TRUE(Sync()->isChecked());
    m_dlg->OnSetPower();
    ASSERT_FALSE(SetEnabled());
    EditOf(1058)->setText("44.5");
    EXPECT_EQ(EditOf(1060)->text(), "44.5");
    EXPECT_TRUE(SetEnabled());

    ComboOf(1059)->setCurrentIndex(1);
    m_dlg->OnSelchangeUnit1();
    EXPECT_EQ(ComboOf(1061)->currentText(), "W");

    Sync()->click();  // off
    EditOf(1058)->setText("40");
    EXPECT_EQ(EditOf(1060)->text(), "44.5");
    Sync()->click();  // on: tone 2 takes tone 1
    EXPECT_EQ(EditOf(1060)->text(), "40");

    m_dlg->OnDefaultPower();
    EXPECT_EQ(EditOf(1058)->text(), "43.0");
    EXPECT_EQ(EditOf(1060)->text(), "43.0");
    EXPECT_EQ(ComboOf(1059)->currentIndex(), 0);
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0043000430");  // stored only by Set
}

TEST_F(PowerDlgTest, ExitIsOkAndCancelIsNoFailure)
{
    putFile("amps_pow_setup.ccz", "0040000400");
    {
        AMPS_SETUP dlg(&m_host);
        QTimer::singleShot(0, &dlg, [&] {
            dlg.OnDefaultPower();
            qobject_cast<QPushButton*>(dlg.Control(CPowerSetupDlg::IDC_EXIT))->click();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(g_SettingsChanged, 1);
    }
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0040000400");
    g_SettingsChanged = 0;
    TETRA_B_SETUP dlg(&m_host);
    QTimer::singleShot(0, &dlg, [&] { dlg.reject(); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(g_SettingsChanged, 0);
}

// ---- TD-SCDMA-A ----

TEST_F(PowerDlgTest, TdaToneOneLockedOutsideFactoryMode)
{
    const auto& dlg = Open(BAND_TDA);
    EXPECT_TRUE(EditOf(TD_SETUP::IDC_FIX_F1)->isReadOnly());
    EXPECT_TRUE(EditOf(TD_SETUP::IDC_FIX_F2)->isReadOnly());
    EXPECT_TRUE(dlg.Control(TD_SETUP::IDC_TWO_TONE_SET)->isHidden());
    EXPECT_EQ(EditOf(TD_SETUP::IDC_FIX_F1)->text(), "2020");
    EXPECT_EQ(EditOf(TD_SETUP::IDC_FIX_F2)->text(), "2025");
    EXPECT_EQ(EditOf(CPowerSetupDlg::IDC_RX_LOSS)->text(), FloatFieldText(m_host.RxLoss(4)));
    EXPECT_FALSE(fileExists("tdb_f1.ccz"));

    g_SetupBand = BAND_DCS;
    g_bTdFixedFreqLocked = 0;
    Open(BAND_TDA);
    EXPECT_FALSE(EditOf(TD_SETUP::IDC_FIX_F1)->isReadOnly());
    EXPECT_FALSE(m_dlg->Control(TD_SETUP::IDC_TWO_TONE_SET)->isHidden());
    EXPECT_EQ(g_SetupBand, BAND_DCS);
}

TEST_F(PowerDlgTest, TdaStoredToneOne)
{
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {{"2030.25", "2030.2"}, {"12345.6", "12345"}, {"abc", "0"}, {"", "2020"}};
    for (const auto& c : cases) {
        putFile("tdb_f1.ccz", c.file);
        Open(BAND_TDA);
        EXPECT_EQ(EditOf(TD_SETUP::IDC_FIX_F1)->text().toStdString(), c.shown) << c.file;
    }
}

TEST_F(PowerDlgTest, TdaTwoToneSetOnlyForItsBandAndInItsRange)
{
    g_bTdFixedFreqLocked = 0;
    const struct {
        const char* band;
        const char* f1;
        const char* file;  // nullptr: not written
        std::vector<std::string> queued;
        std::vector<std::string> shown;
    } cases[] = {
        {"TD-SCDMA-A", "2021.5", "2021.5", {"#SFA20215", "#SFB20250"}, {}},
        {"AMPS", "2021.5", "2021.5", {}, {}},
        {"TD-SCDMA-A", "2030", nullptr, {}, {kInvalid}},
        {"TD-SCDMA-A", "2009.9", nullptr, {}, {kInvalid}},
        {"TD-SCDMA-A", "2025", nullptr, {}, {kInvalid}},  // on tone 2: no intermodulation
        {"TD-SCDMA-A", "2024.96", nullptr, {}, {kInvalid}},
        {"TD-SCDMA-A", "2024.9", "2024.9", {"#SFA20249", "#SFB20250"}, {}},
        // Sent and stored to its tenth, and so shown in the dialog too.
        {"TD-SCDMA-A", "2021.25", "2021.3", {"#SFA20213", "#SFB20250"}, {}},
        {"AMPS", "2021.25", "2021.3", {}, {}},
        {"TD-SCDMA-A", "abc", nullptr, {}, {"请输入一个数字。"}},
    };
    for (const auto& c : cases) {
        QFile::remove(SettingPath("tdb_f1.ccz"));
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        m_host.band = QString::fromUtf8(c.band);
        Open(BAND_TDA);
        EditOf(TD_SETUP::IDC_FIX_F1)->setText(QString::fromLatin1(c.f1));
        static_cast<TD_SETUP&>(*m_dlg).OnSetTwoTone();
        SCOPED_TRACE(std::string(c.band) + " " + c.f1);
        EXPECT_EQ(fileExists("tdb_f1.ccz"), c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(fileBytes("tdb_f1.ccz").toStdString(), c.file);
            EXPECT_EQ(EditOf(TD_SETUP::IDC_FIX_F1)->text().toStdString(), c.file);
        }
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(Shown(), c.shown);
        // What went to the analyzer is the pair in force, and the panel's read-outs follow.
        const bool sent = !c.queued.empty();
        EXPECT_EQ(m_host.tonesApplied, sent ? 1 : 0);
        if (sent) {
            EXPECT_FLOAT_EQ(fix_f1, float(atof(c.file)));
            EXPECT_FLOAT_EQ(g_fFixF2, 2025.0f);
        }
        m_host.tonesApplied = 0;
    }
}

// A tone 1 that cannot be stored is the one in force for this run, as the operator is told:
// what was sent, what the panel shows and what the next run start reads are the same.
TEST_F(PowerDlgTest, ATdaToneOneThatCannotBeStoredHoldsForThisRun)
{
    g_bTdFixedFreqLocked = 0;
    m_host.band = QStringLiteral("TD-SCDMA-A");
    Open(BAND_TDA);
    EditOf(TD_SETUP::IDC_FIX_F1)->setText(QStringLiteral("2012.5"));
    {
        const FileSizeLimit full(0);
        static_cast<TD_SETUP&>(*m_dlg).OnSetTwoTone();
    }
    EXPECT_FALSE(fileExists("tdb_f1.ccz") && !fileBytes("tdb_f1.ccz").isEmpty());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"#SFA20125", "#SFB20250"}));
    EXPECT_FLOAT_EQ(fix_f1, 2012.5f);
    EXPECT_FLOAT_EQ(ReadTdaToneOne(), 2012.5f);  // the next run start
    // Stored once the file can be written again: the file and the run agree.
    static_cast<TD_SETUP&>(*m_dlg).OnSetTwoTone();
    EXPECT_EQ(fileBytes("tdb_f1.ccz"), "2012.5");
    EXPECT_FLOAT_EQ(ReadTdaToneOne(), 2012.5f);
}

TEST_F(PowerDlgTest, TdaPowersGoToTheirOwnFile)
{
    m_host.band = QStringLiteral("TD-SCDMA-A");
    Open(BAND_TDA);
    Type("41", "41");
    m_dlg->OnSetPower();
    EXPECT_EQ(fileBytes("td_pow_setup.ccz"), "0041000410");
    EXPECT_EQ(Queued(), (std::vector<std::string>{"#SPWA00410", "#SPWB00410"}));
}

// Keys typed into a unit box, with and without Enter (which presses the dialog's default
// button): each box keeps exactly its two entries, both show the same unit, and a Set
// applies the unit they show.
TEST_F(PowerDlgTest, TypedUnitsNeverApplyAUnitTheBoxesDoNotShow)
{
    constexpr int kWaitMs = kEventBoundMs;
    const struct {
        int box;
        const char* keys;
        bool enter;
    } cases[] = {
        {CPowerSetupDlg::IDC_F1_UNIT, "mW", true},  {CPowerSetupDlg::IDC_F1_UNIT, "mW", false},
        {CPowerSetupDlg::IDC_F1_UNIT, "W", false},  {CPowerSetupDlg::IDC_F1_UNIT, "W", true},
        {CPowerSetupDlg::IDC_F2_UNIT, "mW", true},  {CPowerSetupDlg::IDC_F2_UNIT, "W", false},
        {CPowerSetupDlg::IDC_F1_UNIT, "dBm", true}, {CPowerSetupDlg::IDC_F1_UNIT, "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.enter ? " Enter" : "") + " in " + std::to_string(c.box));
        putFile("amps_pow_setup.ccz", "0040000400");
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        Open(BAND_AMPS);
        m_dlg->show();
        m_dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
        QComboBox* box = ComboOf(c.box);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, kWaitMs));
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        if (c.enter)
            QTest::keyClick(box, Qt::Key_Return);
        for (int id : {CPowerSetupDlg::IDC_F1_UNIT, CPowerSetupDlg::IDC_F2_UNIT}) {
            QComboBox* unit = ComboOf(id);
            ASSERT_EQ(unit->count(), 2) << id;
            EXPECT_EQ(unit->itemText(0), "dBm");
            EXPECT_EQ(unit->itemText(1), "W");
        }
        const QString shown = ComboOf(CPowerSetupDlg::IDC_F1_UNIT)->currentText();
        EXPECT_EQ(ComboOf(CPowerSetupDlg::IDC_F2_UNIT)->currentText(), shown);
        ASSERT_TRUE(shown == "dBm" || shown == "W") << shown.toStdString();
        // An Enter that pressed Set left the boxes showing the 46.0 dBm it applied.
        const bool at46 = shown == "W" || EditOf(CPowerSetupDlg::IDC_F1_POWER)->text() == "46.0";
        m_dlg->OnSetPower();  // whatever Enter did, Set now applies what the boxes show
        EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), at46 ? "0046000460" : "0040000400");
        ASSERT_FALSE(Queued().empty());
        EXPECT_EQ(Queued().back(), at46 ? "#SPWB00460" : "#SPWB00400");
        m_dlg->hide();
    }
}

// The power Set takes the fields first: a field that does not read (TD-SCDMA-A's fixed f1 in
// factory mode) stops it with the exchange's prompt, so nothing but what the fields show is
// ever stored or sent.
TEST_F(PowerDlgTest, APowerSetStopsAtAFieldThatDoesNotRead)
{
    g_bTdFixedFreqLocked = 0;
    m_host.band = QStringLiteral("TD-SCDMA-A");
    const struct {
        const char* fixF1;
        const char* file;  // nullptr: Set stopped, the file keeps "0043000430"
        std::vector<std::string> queued;
        std::vector<std::string> shown;
    } cases[] = {
        {"abc", nullptr, {}, {"请输入一个数字。"}},
        {"", nullptr, {}, {"请输入一个数字。"}},
        {"2021.5", "0040000400", {"#SPWA00400", "#SPWB00400"}, {}},
        {"3000", "0040000400", {"#SPWA00400", "#SPWB00400"}, {}},  // f1 has no range of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixF1);
        putFile("td_pow_setup.ccz", "0043000430");
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        Open(BAND_TDA);
        EditOf(TD_SETUP::IDC_FIX_F1)->setText(QString::fromLatin1(c.fixF1));
        Type("40", "40");
        m_dlg->OnSetPower();
        EXPECT_EQ(fileBytes("td_pow_setup.ccz").toStdString(), c.file ? c.file : "0043000430");
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(strpow1, c.file ? "00400" : "00430");
    }
}

}  // namespace

// While the analyzer's start-up dialogue would drop what is queued, a Set for the selected
// band (powers, the TD-SCDMA-A pair, an IM page) changes nothing, here or on the analyzer; a
// Set for another band sends nothing and is stored as ever.
TEST_F(PowerDlgTest, ASetForTheSelectedBandWaitsForTheStartUpDialogue)
{
    m_host.initialising = true;
    putFile("amps_pow_setup.ccz", "0043000430");
    Open(BAND_AMPS);
    Type("40", "41");
    m_dlg->OnSetPower();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(strpow1, "00430");
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0043000430");

    CImSetupPage* im3 = Band().Page(0);
    im3->OnSetActive();
    const QByteArray setupBefore = fileBytes(SetupFileFor(im3->Order().imOrder, BAND_AMPS));
    im3->m_fixF1 += 1.0f;
    im3->ShowMembers();
    im3->OnSetImSetup();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(fileBytes(SetupFileFor(im3->Order().imOrder, BAND_AMPS)), setupBefore);
    // Once it is over, the same Sets go out.
    m_host.initialising = false;
    im3->OnSetImSetup();
    EXPECT_FALSE(Queued().empty());
    ResetDeviceCommandQueue();
    m_dlg->OnSetPower();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"#SPWA00400", "#SPWB00410"}));
    ResetDeviceCommandQueue();
    m_host.initialising = true;

    m_host.band = QStringLiteral("EGSM");
    Open(BAND_AMPS);
    Type("40", "41");
    m_dlg->OnSetPower();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0040000410");

    g_bTdFixedFreqLocked = 0;
    QFile::remove(SettingPath("tdb_f1.ccz"));
    m_host.tonesApplied = 0;
    m_host.band = QStringLiteral("TD-SCDMA-A");
    Open(BAND_TDA);
    EditOf(TD_SETUP::IDC_FIX_F1)->setText(QStringLiteral("2021.5"));
    static_cast<TD_SETUP&>(*m_dlg).OnSetTwoTone();
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(fileExists("tdb_f1.ccz"));
    EXPECT_EQ(m_host.tonesApplied, 0);
}
