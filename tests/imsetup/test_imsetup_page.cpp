// The IM setup page as the operator uses it: loading a band, typing, Default, Verify, Set and
// save-as-default, against real setting files and the command queue.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "common/AccessModes.h"
#include "common/DeviceCommandQueue.h"
#include "common/InstrumentIdentity.h"
#include "common/MeasurementSetup.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "common/TraceOut.h"
#include "imsetup/ImSetupPage.h"
#include "platform/MessageBoxes.h"
#include "tests/support/QueuedTexts.h"
#include "tests/support/ZolTestCase.h"

namespace {

const QString kInvalid = QStringLiteral("无效值(已超出频带范围)，重新输入");
const QString kHardware = QStringLiteral("请确认你的设置适用于当前硬件设备！");
const QString kFileError = QStringLiteral("打开文件错误");
const QString kNumberPrompt = QStringLiteral("请输入一个数字。");

class FakeHost : public ImPageHost {
public:
    bool HasView() const override { return view; }
    QString SelectedBandText() const override { return band; }
    bool RefuseUntilDialogueEnds() override { return false; }
    int CurrentImType() const override { return imType; }
    bool view = true;
    QString band = QStringLiteral("AMPS");
    int imType = IMTYPE_IM3;
};

class ImPageTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetDeviceCommandQueue();
        ResetAccessModes();
        g_hwVariant = 0;
        g_SetupBand = BAND_AMPS;
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        MessageBoxScript::End();
        SetTraceSink({});
        ZolTestCase::TearDown();
    }
    CImSetupPage& Open(int order, int band = BAND_AMPS)
    {
        g_SetupBand = band;
        m_page = std::make_unique<CImSetupPage>(order, &m_host);
        m_page->OnSetActive();
        return *m_page;
    }
    QLineEdit* EditOf(int id) { return qobject_cast<QLineEdit*>(m_page->Control(id)); }
    QString Text(int id) { return EditOf(id)->text(); }
    void Type(int id, const QString& text) { EditOf(id)->setText(text); }  // one change notification
    bool SetEnabled() { return m_page->Control(CImSetupPage::IDC_SET)->isEnabled(); }
    QString ShownReadout()
    {
        return qobject_cast<QPlainTextEdit*>(m_page->Control(CImSetupPage::IDC_READOUT))->toPlainText();
    }
    std::vector<std::string> Queued() { return QueuedTexts(); }
    std::vector<std::string> Shown() { return ShownTexts(); }

    FakeHost m_host;
    std::unique_ptr<CImSetupPage> m_page;
};

TEST_F(ImPageTest, LoadingShowsTheBuiltInValuesAndLeavesAnEmptyFile)
{
    CImSetupPage& page = Open(9);
    EXPECT_EQ(Text(1090), "880");
    EXPECT_EQ(Text(1097), "885");
    EXPECT_EQ(qobject_cast<QLabel*>(page.Control(CImSetupPage::IDC_BAND_TEXT))->text(),
              "Tx (Carrier): 869-894MHz    Rx (IM): 824-849MHz");
    EXPECT_TRUE(fileExists("amps_im9_setup.ccz"));
    EXPECT_EQ(fileBytes("amps_im9_setup.ccz"), "");
    EXPECT_TRUE(ShownReadout().isEmpty());
    EXPECT_TRUE(SetEnabled());
    EXPECT_TRUE(page.Control(CImSetupPage::IDC_SAVE_DEFAULT)->isHidden());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// A file the band set-up would refuse (fields missing, read as 0, or out of the limits) is not
// what is in use: the page shows the built-in values then, as the band set-up takes them.
TEST_F(ImPageTest, StoredFieldsReplaceAllNineValuesWhenTheBandSetUpTakesThem)
{
    const struct {
        const char* file;
        float fixF1, fixF2, startF1;
    } cases[] = {
        {"08775", 877, 894, 877},
        {"0870008850", 877, 894, 877},
        {"087800894008770089400880008870000100877008940ignored", 878, 894, 877},
        {"08a70abcde", 877, 894, 877},
        {"99999999999999999999999999999999999999999999", 877, 894, 877},
    };
    for (const auto& c : cases) {
        putFile("amps_im7_setup.ccz", c.file);
        CImSetupPage& page = Open(7);
        EXPECT_EQ(page.m_fixF1, c.fixF1) << c.file;
        EXPECT_EQ(page.m_fixF2, c.fixF2) << c.file;
        EXPECT_EQ(page.m_startF1, c.startF1) << c.file;
    }
}

TEST_F(ImPageTest, BandsWithoutARowShowTheFallbackAndTouchNoFile)
{
    CImSetupPage& page = Open(11, BAND_TETRA392);
    EXPECT_EQ(Text(1090), "869.5");
    EXPECT_EQ(Text(1098), "1.5");
    EXPECT_EQ(qobject_cast<QLabel*>(page.Control(CImSetupPage::IDC_BAND_TEXT))->text(),
              "Tx (Carrier): 869-894MHz    Rx (IM): 824-849MHz");
    page.OnDefaultImSetup();
    EXPECT_EQ(Text(1098), "1");
    page.OnSetImSetup();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_TRUE(QDir(SettingFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImPageTest, SetQueuesByBandAndOrder)
{
    const struct {
        const char* what;
        const char* band;
        int imType;
        std::vector<std::string> queued;
    } cases[] = {
        {"band and order current", "AMPS", IMTYPE_IM7,
         {"#SFA08770", "#SFB08940", "#SSA08770", "#SSB08940", "#STA08800", "#STB08870", "#SWA00010"}},
        {"another order", "AMPS", IMTYPE_IM9, {"#SFA08770", "#SFB08940"}},
        {"another band", "EGSM", IMTYPE_IM7, {}},
        {"the label compared exactly", "amps", IMTYPE_IM7, {}},
        {"no band", "没有选择频带", IMTYPE_IM7, {}},
    };
    for (const auto& c : cases) {
        ResetDeviceCommandQueue();
        QFile::remove(SettingPath("amps_im7_setup.ccz"));
        m_host.band = QString::fromUtf8(c.band);
        m_host.imType = c.imType;
        Open(7).OnSetImSetup();
        EXPECT_EQ(Queued(), c.queued) << c.what;
        EXPECT_EQ(fileBytes("amps_im7_setup.ccz"), "087700894008770089400880008870000100877008940") << c.what;
        EXPECT_FALSE(SetEnabled()) << c.what;
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << c.what;
    }
}

// The page shows each tone as it is sent and stored, to its tenth, not as it was typed.
TEST_F(ImPageTest, SetShowsTheTonesToTheTenthTheyAreSentAndStored)
{
    m_host.band = QStringLiteral("AMPS");
    m_host.imType = IMTYPE_IM7;
    CImSetupPage& page = Open(7);
    ResetDeviceCommandQueue();
    Type(1090, "877.25");
    page.OnSetImSetup();
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(Queued().front(), "#SFA08773");
    EXPECT_TRUE(fileBytes("amps_im7_setup.ccz").startsWith("08773"));
    EXPECT_EQ(Text(1090), "877.3");
    EXPECT_FALSE(SetEnabled());
}

TEST_F(ImPageTest, TypingEnablesSetAndAnErrorNoteDisablesItAgain)
{
    CImSetupPage& page = Open(3);
    page.OnSetImSetup();
    ASSERT_FALSE(SetEnabled());
    const QByteArray stored = fileBytes("amps_im3_setup.ccz");
    ResetDeviceCommandQueue();
    Type(1090, "870");
    EXPECT_TRUE(SetEnabled());
    EXPECT_TRUE(ShownReadout().isEmpty());  // shown at the next transfer only
    Type(1090, "900");
    EXPECT_FALSE(SetEnabled());
    EXPECT_TRUE(page.m_readout.startsWith(QStringLiteral("固定 f1 超出范围！！！\r\n")));
    page.OnVerifyInput();
    EXPECT_TRUE(ShownReadout().startsWith(QStringLiteral("固定 f1 超出范围！！！\n")));
    page.OnSetImSetup();
    EXPECT_EQ(Shown(), std::vector<std::string>{kInvalid.toStdString()});
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_EQ(fileBytes("amps_im3_setup.ccz"), stored);
    EXPECT_EQ(stored.toStdString(), "086900894008690089400871008890000100869008940");
}

// The check says when it cannot read an entry, and keeps what was typed, so that the next Set
// refuses it too rather than sending the value it had before.
TEST_F(ImPageTest, TheCheckSaysWhatItCannotReadAndKeepsIt)
{
    CImSetupPage& page = Open(3);
    page.OnSetImSetup();
    ResetDeviceCommandQueue();
    MessageBoxScript::Clear();
    Type(1090, "745,5");
    page.OnVerifyInput();
    EXPECT_EQ(Shown(), std::vector<std::string>{kNumberPrompt.toStdString()});
    EXPECT_EQ(EditOf(1090)->text(), QStringLiteral("745,5"));
    MessageBoxScript::Clear();
    page.OnSetImSetup();
    EXPECT_EQ(Shown(), std::vector<std::string>{kNumberPrompt.toStdString()});
    EXPECT_EQ(CommSendPoint, 0);
}

// Typing a half-made entry shows no box; the read-out reads the edits quietly, and stops at
// the edit that holds no number in the page's own exchange order.
TEST_F(ImPageTest, IncompleteEntryIsReadQuietlyUpToItsField)
{
    for (int order : {7, 9}) {
        CImSetupPage& page = Open(order);
        const float startBefore = page.m_startF1;
        Type(1090, "");     // fixed f1 cleared to be retyped
        Type(1092, "870");  // start f1
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << order;
        // IM9 reads its sweep fields before the fixed pair; IM7 stops at fixed f1 first.
        EXPECT_EQ(page.m_startF1, order == 9 ? 870.0f : startBefore) << order;
    }
}

TEST_F(ImPageTest, SetRefusesAnEntryThatIsNoNumberAndStoresNothing)
{
    for (int order : {3, 9}) {
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        Open(order);
        Type(1096, "88x");  // stop f2
        m_page->OnSetImSetup();
        EXPECT_EQ(Shown(), std::vector<std::string>{kNumberPrompt.toStdString()}) << order;
        EXPECT_EQ(CommSendPoint, 0) << order;
        EXPECT_EQ(fileBytes(SetupFileFor(order, BAND_AMPS)), "") << order;
        EXPECT_TRUE(SetEnabled()) << order;
    }
}

TEST_F(ImPageTest, NoViewMeansNothingAtAll)
{
    m_host.view = false;
    Open(5);
    Type(1090, "x");
    m_page->OnSetImSetup();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_EQ(fileBytes("amps_im5_setup.ccz"), "");
}

TEST_F(ImPageTest, FileErrorWithoutASettingsFolderSendsNothing)
{
    Open(3);
    ASSERT_TRUE(QDir(SettingFolder()).removeRecursively());
    m_page->OnSetImSetup();
    EXPECT_EQ(Shown(), std::vector<std::string>{kFileError.toStdString()});
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_TRUE(SetEnabled());
    // Nothing was applied: no later box may say the setting holds for this run.
    EXPECT_TRUE(TakeUnwritableSettings().isEmpty());
    g_bFactoryMode = 1;
    m_page->OnSaveDefaultImSetup();
    EXPECT_EQ(Shown(), (std::vector<std::string>{kFileError.toStdString(), kFileError.toStdString()}));
    EXPECT_TRUE(TakeUnwritableSettings().isEmpty());
}

// Set judges the values as they go out: typed digits beyond a tenth are rounded first, and an
// IM that the rounding moves out of the receive band is refused with nothing stored or sent.
TEST_F(ImPageTest, SetJudgesTheValuesAsTheyAreSent)
{
    m_host.band = QStringLiteral("EGSM");
    Open(3, BAND_EGSM);
    Type(1090, "935.06");
    Type(1091, "955.149");
    m_page->OnSetImSetup();
    EXPECT_EQ(Shown(), std::vector<std::string>{kInvalid.toStdString()});
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_EQ(fileBytes("egsm_im3_setup.ccz"), "");
}

TEST_F(ImPageTest, HardwareWarningOnlyOnStandardHardware)
{
    m_host.imType = IMTYPE_IM7;
    for (int variant : {0, 1}) {
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        g_hwVariant = variant;
        Open(7);
        Type(1090, "881");
        m_page->OnSetImSetup();
        EXPECT_EQ(Shown(), variant == 0 ? std::vector<std::string>{kHardware.toStdString()} : std::vector<std::string>{});
        EXPECT_EQ(fileBytes("amps_im7_setup.ccz").left(5), "08810");
        EXPECT_EQ(CommSendPoint, 7);
    }
}

TEST_F(ImPageTest, Im3TracesTheStepField)
{
    std::vector<std::string> traced;
    SetTraceSink([&](const std::string& text) { traced.push_back(text); });
    Open(3).OnSetImSetup();
    Open(5).OnSetImSetup();
    EXPECT_EQ(traced, std::vector<std::string>{" in IM3_SETIP step str:00010"});
}

TEST_F(ImPageTest, DefaultReadsTheBandDefaultFileAndShowsTheReadout)
{
    CImSetupPage& page = Open(7);
    page.OnSetImSetup();
    page.OnDefaultImSetup();
    EXPECT_TRUE(SetEnabled());
    EXPECT_TRUE(fileExists("amps_im7_setup_default.ccz"));
    EXPECT_EQ(ShownReadout(), QStringLiteral("-------------fIM-------------\n-上扫频- 826.0 - 838.0\n"
                                             "-下扫频- 826.0 - 847.0\n--点频-- 826.0"));
    putFile("amps_im7_setup_default.ccz", "087000880008770089400880008870000100877008940");
    page.OnDefaultImSetup();
    EXPECT_EQ(Text(1090), "870");
    EXPECT_EQ(Text(1091), "880");
    // A default that leaves the hardware's sub-ranges still lets Set on: only errors disable it.
    EXPECT_TRUE(SetEnabled());
}

TEST_F(ImPageTest, SaveAsDefaultIsAFactoryFunction)
{
    Open(7, BAND_DCS);
    EXPECT_TRUE(m_page->Control(CImSetupPage::IDC_SAVE_DEFAULT)->isHidden());
    m_page->OnSaveDefaultImSetup();  // reached without the button: the handler checks too
    EXPECT_FALSE(fileExists("dcs_im7_setup_default.ccz"));

    g_bFactoryMode = 1;
    CImSetupPage& page = Open(7, BAND_DCS);
    EXPECT_FALSE(page.Control(CImSetupPage::IDC_SAVE_DEFAULT)->isHidden());
    Type(1090, "1839.05");
    page.OnSaveDefaultImSetup();
    EXPECT_EQ(fileBytes("dcs_im7_setup_default.ccz"), "183911880018380188001840018590000101840018800");
    EXPECT_EQ(fileBytes("dcs_im7_setup.ccz"), "");
    EXPECT_EQ(CommSendPoint, 0);
    page.OnDefaultImSetup();
    EXPECT_EQ(Text(1090), "1839.1");
}

TEST_F(ImPageTest, SaveAsDefaultOnTetraByOrder)
{
    g_bFactoryMode = 1;
    for (int order : {5, 7, 9}) {
        Open(order, BAND_TETRA392).OnSaveDefaultImSetup();
        EXPECT_EQ(fileExists(DefaultFileFor(order, BAND_TETRA392)), order == 5) << order;
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << order;
    }
}

}  // namespace
