/*
 * Runs the analyzer dialog against a simulated instrument and checks what its controls show, what
 * is stored in rs_ANALYZER_setup.ccz and which commands go out. The file holds eight fields, each
 * ended by #: centre, span, reference level, scale, then the list indexes for attenuation, preamp,
 * RBW and VBW. OnInitDialog loads them and lets the analyzer's answers replace the first three;
 * OnOK checks the fields, stores them, sends them and reads back. Because opening already sends
 * queries, tests that check what OnOK or OnDefaults sends clear the instrument's log after
 * OnInitDialog.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/Compensation.h"
#include "settings/CRSAnalyzerDlg.h"
#include "tests/link/ReceiverFixture.h"

namespace {

// For a refused value the dialog adds a line break and the label of the field, so tests compare
// either the start or the whole text.
const QString kInvalid = QStringLiteral("无效值(已超出频带范围)，重新输入");
const QString kAsk = QStringLiteral("与 R&S 频谱仪通信失败 \n重试");

// The dialog against the simulated analyzer: what it shows, stores and sends.
class AnalyzerDlgTest : public ReceiverFixture {
protected:
    void SetUp() override
    {
        ReceiverFixture::SetUp();
        // The counter is global, so it is reset to keep one test's changes out of the next.
        g_SettingsChanged = 0;
    }
    // Connected with the analyzer showing 1800 MHz, a 200 kHz span and -40 dBm.
    void ConnectAnalyzer()
    {
        ConnectAtDefault();
        // These values differ from the 1775, 100 and -60 that the tests put in the file, so each
        // text shows whether it came from the analyzer or from the file.
        for (const char* command : {"FREQUENCY:CENTER 1800000000Hz", "FREQUENCY:SPAN 200000Hz",
                                    "DISP:WIND:TRAC:Y:RLEV -40dBm"})
            VisaWriteRead(command);
        Sync();
        // Cleared last, so that the log starts without these set-up commands.
        m_instrument.ClearLog();
    }
    QString Text(const CRSAnalyzerDlg& dlg, int id) const
    {
        // The id must name a line edit, since qobject_cast gives null for any other kind of
        // widget.
        return qobject_cast<QLineEdit*>(dlg.Control(id))->text();
    }
    void SetText(CRSAnalyzerDlg& dlg, int id, const QString& text)
    {
        // setText emits textChanged but not textEdited, and nothing when the text stays the same.
        // The checks on the Set button rely on that signal.
        qobject_cast<QLineEdit*>(dlg.Control(id))->setText(text);
    }
    int Selected(const CRSAnalyzerDlg& dlg, int id) const
    {
        // The result is -1 when nothing is selected.
        return qobject_cast<QComboBox*>(dlg.Control(id))->currentIndex();
    }
    void Select(CRSAnalyzerDlg& dlg, int id, int index)
    {
        qobject_cast<QComboBox*>(dlg.Control(id))->setCurrentIndex(index);
    }
    // The default texts and selections, with the given centre.
    void ExpectDefaults(const CRSAnalyzerDlg& dlg, const char* center) const
    {
        EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_CENTER), center);
        EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_SPAN), "0");
        EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_REF_LEVEL), "-60");
        EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_SCALE), "100");
        EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_PREAMP), 0);
        EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_ATTENUATION), 0);
        EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_VBW), 2);
        EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_RBW), 1);
    }
    bool SetEnabled(const CRSAnalyzerDlg& dlg) const
    {
        return dlg.Control(CRSAnalyzerDlg::IDC_SET)->isEnabled();
    }
};

TEST_F(AnalyzerDlgTest, WithAnEmptyFileAndNoAnalyzerItShowsTheDefaults)
{
    // The answer must be in place before OnInitDialog, which already brings up the reconnect
    // question.
    MessageBoxScript::Answer(IDNO);
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    ExpectDefaults(dlg, "915");
    // The failed exchanges end in the asked reconnect.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(), kAsk);
    EXPECT_TRUE(SetEnabled(dlg));
    EXPECT_FALSE(dlg.Control(CRSAnalyzerDlg::IDC_CENTER)->isEnabled());
}

TEST_F(AnalyzerDlgTest, TheAnalyzersAnswersReplaceTheFilesTexts)
{
    ConnectAnalyzer();
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#90#3#1#5#6#");
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_CENTER), "1800");
    EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_SPAN), "200");
    EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_REF_LEVEL), "-40");
    EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_SCALE), "90");  // not asked
    // The four selections are not queried either, so they keep the file's indexes 3, 1, 5 and 6.
    EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_ATTENUATION), 3);
    EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_PREAMP), 1);
    EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_RBW), 5);
    EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_VBW), 6);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(Received(), (QStringList{"FREQ:CENT?", "FREQ:SPAN?", "DISP:TRAC:Y:RLEV?"}));
}

TEST_F(AnalyzerDlgTest, SetStoresSendsAndReadsBack)
{
    ConnectAnalyzer();
    // Index 12 of the RBW list stands for 10 MHz, and index 0 of the VBW list for 10 Hz.
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#100#0#0#12#0#");
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    m_instrument.ClearLog();
    // The field is in kHz, so 12.5 has to go out as 12500Hz.
    SetText(dlg, CRSAnalyzerDlg::IDC_SPAN, "12.5");
    dlg.OnOK();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // Centre and level are stored as 1800 and -40, the analyzer's answers at opening, not as the
    // 1775 and -60 the file held before.
    EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz"), "1800#12.5#-40#100#0#0#12#0#");
    // Fifteen lines set the analyzer and read its marker, and the three queries from opening
    // follow. The trailing blanks in some commands are part of the comparison.
    EXPECT_EQ(Received(18), (QStringList{"FREQUENCY:CENTER 1800000000Hz", "FREQUENCY:SPAN 12500Hz",
                                         "DISP:WIND:TRAC:Y:RLEV -40dBm", "DISP:WIND:TRAC:Y:SCAL 100dB",
                                         "INP:ATT 0dB   ", "INP:GAIN:STAT ON   ", "BAND:RES 10MHz",
                                         "BAND:VID 10Hz   ", "DISP:WIND:TRAC:Y:SPAC LOG",
                                         "CALC:MARK1 ON", "INIT;*WAI", "CALC:MARK:STAT ON",
                                         "CALC:MARK:TRAC 1", "CALC:MARK:MAX:AUTO ON",
                                         "CALC:MARK1:Y?", "FREQ:CENT?", "FREQ:SPAN?",
                                         "DISP:TRAC:Y:RLEV?"}));
    EXPECT_DOUBLE_EQ(m_instrument.State().rbwHz, 10e6);
    EXPECT_EQ(g_SettingsChanged, 1);
    // A completed set disables the button; changing a text or a selection enables it again.
    EXPECT_FALSE(SetEnabled(dlg));
    SetText(dlg, CRSAnalyzerDlg::IDC_SCALE, "90");
    EXPECT_TRUE(SetEnabled(dlg));
    dlg.OnOK();
    EXPECT_FALSE(SetEnabled(dlg));
    Select(dlg, CRSAnalyzerDlg::IDC_VBW, 3);
    EXPECT_TRUE(SetEnabled(dlg));
}

TEST_F(AnalyzerDlgTest, ValuesOutsideTheRulesAreRefusedWithNothingStoredOrSent)
{
    ConnectAnalyzer();
    const QByteArray stored = "1775#100#-60#100#0#0#1#2#";
    // Some texts would do harm beyond their own field: the # in "12#5" is the file's separator and
    // would shift the fields after it, and "1;*RST" carries a second command.
    const struct {
        int id;
        const char* text;
        bool valid;
    } cases[] = {
        {CRSAnalyzerDlg::IDC_SCALE, "105", false},   {CRSAnalyzerDlg::IDC_SCALE, "100.5", true},
        {CRSAnalyzerDlg::IDC_SCALE, "", false},      {CRSAnalyzerDlg::IDC_SCALE, "-10", false},
        {CRSAnalyzerDlg::IDC_SPAN, "", false},       {CRSAnalyzerDlg::IDC_SPAN, "1;*RST", false},
        {CRSAnalyzerDlg::IDC_SPAN, "12#5", false},   {CRSAnalyzerDlg::IDC_REF_LEVEL, "abc", false},
        {CRSAnalyzerDlg::IDC_REF_LEVEL, "-60.5", true}, {CRSAnalyzerDlg::IDC_CENTER, "", false},
    };
    for (const auto& c : cases) {
        // The file is written anew for each case, because an accepted case stores over it.
        putFile("rs_ANALYZER_setup.ccz", stored);
        CRSAnalyzerDlg dlg;
        dlg.OnInitDialog();
        m_instrument.ClearLog();
        MessageBoxScript::Clear();
        SetText(dlg, c.id, QString::fromLatin1(c.text));
        dlg.OnOK();
        SCOPED_TRACE(c.text);
        if (c.valid) {
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
            EXPECT_EQ(Received(18).size(), 18);
            continue;
        }
        EXPECT_TRUE(MessageBoxScript::LastText().startsWith(kInvalid + "\n"));
        EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz"), stored);
        EXPECT_TRUE(ReceivedBeforeNow().isEmpty());
        // Set stays enabled after a refusal, so the value can be corrected and set again.
        EXPECT_TRUE(SetEnabled(dlg));
    }
}

// The file keeps its first 100 characters: a set-up longer than that would come back cut at
// the next start, so it is refused, naming the field that would not read back.
TEST_F(AnalyzerDlgTest, ASetUpTheFileCannotHoldIsRefusedNamingTheField)
{
    ConnectAnalyzer();
    const QByteArray stored = "1775#100#-60#100#0#0#1#2#";
    putFile("rs_ANALYZER_setup.ccz", stored);
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    m_instrument.ClearLog();
    // As a number this is still 100, so only its length can be the reason for the refusal.
    SetText(dlg, CRSAnalyzerDlg::IDC_SPAN, QString(120, u'0') + "100");
    dlg.OnOK();
    EXPECT_EQ(MessageBoxScript::LastText(), kInvalid + "\nFreq_span (Ref: 0) (kHz):");
    EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz"), stored);
    EXPECT_TRUE(ReceivedBeforeNow().isEmpty());

    // The longest span that fits reads back whole.
    MessageBoxScript::Clear();
    // The other fields and separators take 22 characters, which leaves 78 for the span: 100 - 22 -
    // 3 = 75 zeros followed by "100".
    const QString longest = QString(100 - QByteArray("1800##-40#100#0#0#1#2#").size() - 3, u'0') + "100";
    SetText(dlg, CRSAnalyzerDlg::IDC_SPAN, longest);
    dlg.OnOK();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz").size(), 100);
    CRSAnalyzerDlg again;
    m_instrument.SetSilent(true);  // the file's texts, not the analyzer's answers
    // The silent analyzer makes the exchanges fail, so the reconnect question needs its answer.
    MessageBoxScript::Answer(IDNO);
    const ReceiverExchangeBound quick(200);
    again.OnInitDialog();
    EXPECT_EQ(Text(again, CRSAnalyzerDlg::IDC_SPAN), longest);
}

// A value the analyzer reports out of every range (its "no value" 9.91E37) is not shown as
// one: the file's text stays, and the dialog can still be set.
TEST_F(AnalyzerDlgTest, AReplyThatIsNoValueLeavesTheFilesText)
{
    ConnectAnalyzer();
    VisaWriteRead("DISP:WIND:TRAC:Y:RLEV 9.91E37dBm");
    Sync();
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#100#0#0#1#2#");
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(Text(dlg, CRSAnalyzerDlg::IDC_REF_LEVEL), "-60");
    // The level kept from the file is a valid one, so this set goes through without a message.
    dlg.OnOK();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(AnalyzerDlgTest, AnIndexOutsideItsListSelectsNothingAndIsRefused)
{
    ConnectAnalyzer();
    // The attenuation index 7 is one past the end of the list, whose last entry is 6.
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#100#7#0#1#2#");
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    // QComboBox turns an index outside its list into -1, which OnOK then refuses by naming the
    // field.
    EXPECT_EQ(Selected(dlg, CRSAnalyzerDlg::IDC_ATTENUATION), -1);
    dlg.OnOK();
    EXPECT_EQ(MessageBoxScript::LastText(), kInvalid + "\nInput_Attenuation:");
    Select(dlg, CRSAnalyzerDlg::IDC_ATTENUATION, 6);
    MessageBoxScript::Clear();
    dlg.OnOK();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz"), "1800#200#-40#100#6#0#1#2#");
}

TEST_F(AnalyzerDlgTest, DefaultsFollowTheBandAndStoreNothing)
{
    const struct {
        int band;
        const char* center;
    } cases[] = {
        {BAND_AMPS, "844"},  {BAND_EGSM, "910"},  {BAND_LTE700, "745"}, {BAND_DCS, "1775"},
        {BAND_UMTS, "2050"}, {BAND_PCS, "1874"},  {BAND_WIMAX, "3426"}, {BAND_TDA, "2025"},
        {BAND_TDF, "1880"},  {BAND_UMTS2, "915"}, {BAND_DIGDIV, "832"}, {BAND_AWS, "1710"},
        {BAND_TDE, "2300"},  {BAND_NONE, "915"},  {BAND_WCS, "915"},
    };
    // Bands without a centre of their own, such as BAND_NONE and BAND_WCS, fall back to 915.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultCenterForBand(c.band).toStdString(), c.center) << c.band;

    ConnectAnalyzer();
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-50#90#3#1#5#6#");
    // With this band the default centre is 1874, which can be told from both the fallback 915 and
    // the analyzer's 1800.
    CRSAnalyzerDlg dlg(BAND_PCS);
    dlg.OnInitDialog();
    // Setting first stores the values and disables the button, so whatever OnDefaults changes
    // afterwards stands out.
    dlg.OnOK();
    m_instrument.ClearLog();
    ASSERT_FALSE(SetEnabled(dlg));
    dlg.OnDefaults();
    ExpectDefaults(dlg, "1874");
    EXPECT_TRUE(SetEnabled(dlg));
    // The file still holds what OnOK stored: the analyzer's 1800, 200 and -40 with the file's own
    // scale and indexes.
    EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz"), "1800#200#-40#90#3#1#5#6#");
    EXPECT_TRUE(ReceivedBeforeNow().isEmpty());
}

TEST_F(AnalyzerDlgTest, AFileThatCannotBeWrittenSendsNothing)
{
    ConnectAnalyzer();
    ASSERT_TRUE(QFile::remove(SettingPath("rs_ANALYZER_setup.ccz")));
    // A folder cannot be opened for writing as a file, so storing has to fail.
    ASSERT_TRUE(QDir().mkpath(SettingPath("rs_ANALYZER_setup.ccz")));  // a folder in its place
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    m_instrument.ClearLog();
    dlg.OnOK();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("打开文件错误"));
    // The change is counted even though the file could not be written.
    EXPECT_EQ(g_SettingsChanged, 1);
    EXPECT_TRUE(ReceivedBeforeNow().isEmpty());
}

TEST_F(AnalyzerDlgTest, AFailedSetOffersTheAskedReconnect)
{
    ConnectAnalyzer();
    CRSAnalyzerDlg dlg;
    dlg.OnInitDialog();
    // The connection is dropped only after opening, so the failure falls in OnOK.
    m_instrument.DropConnections();
    putFile("gpib_addr.ccz", "");  // the silent reconnect has no address to go to
    putFile("visa_alias.ccz", "");
    MessageBoxScript::Answer(IDNO);
    dlg.OnOK();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(), kAsk);
    // Storing comes before sending, so the set-up is in the file although the analyzer never
    // received it. Scale and indexes are the defaults, as no file was put in place.
    EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz"), "1800#200#-40#100#0#0#1#2#");
}

TEST_F(AnalyzerDlgTest, ExitClosesWithoutStoring)
{
    MessageBoxScript::Answer(IDNO);
    CRSAnalyzerDlg dlg;
    // DoModal blocks in its own event loop, so the click is queued beforehand and runs once that
    // loop is going.
    QTimer::singleShot(0, &dlg, [&dlg] {
        qobject_cast<QPushButton*>(dlg.Control(CRSAnalyzerDlg::IDC_EXIT))->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(fileBytes("rs_ANALYZER_setup.ccz"), "");
    EXPECT_EQ(g_SettingsChanged, 0);
}

}  // namespace
