// The inter-band dialog: what it shows by band, the defaults of its table, the mutually
// exclusive order boxes, OK's refusals in their order and its stores, and the close button.
#include <QCheckBox>
#include <QComboBox>

#include <array>
#include <optional>
#include <vector>

#include "common/InterBandSetup.h"
#include "common/ShellTypes.h"
#include "settings/CInterBandDlg.h"
#include "tests/settings/SettingsDialogFixture.h"

namespace {

using Dlg = CInterBandDlg;

const QString kInvalid = QStringLiteral("无效值(已超出频带范围)，重新输入");
const QString kNoRxBand = QStringLiteral("没有选择频带");
const QString kNoOrder = QStringLiteral("请选择 IM");
const QString kNoRules = QStringLiteral("频带间互调测试只适用于 AMPS、EGSM 和 DCS 频带");
const QString kConfirm = QStringLiteral("请确认你的设置适用于当前硬件设备！");

// The eight frequency fields in the order of the table's columns: fixed f1, fixed f2, start
// f1, stop f1, f2 held, start f2, stop f2, f1 held.
constexpr std::array<int, 8> kFrequencyIds = {Dlg::IDC_FIX_F1,   Dlg::IDC_FIX_F2,
                                              Dlg::IDC_START_F1, Dlg::IDC_STOP_F1,
                                              Dlg::IDC_SWP_FIX_F2, Dlg::IDC_START_F2,
                                              Dlg::IDC_STOP_F2,  Dlg::IDC_SWP_FIX_F1};
using Frequencies = std::array<float, 8>;

// Indexed by order minus 2: IM2 sits at 0 and IM5 at 3. ClickOrder, Ticked and Offered rely on
// this sequence; reordered, a click would change one box and run another's handler.
constexpr int kOrderIds[] = {Dlg::IDC_IM2, Dlg::IDC_IM3, Dlg::IDC_IM4, Dlg::IDC_IM5};

// The dialog reads its start state from globals and OK writes back to them, so the set-up is reset
// around each test. A test opens a dialog, changes its controls, calls a handler and compares the
// globals, the recorded boxes and the two vectors below.
class InterBandDlgTest : public SettingsDialogTest {
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        ResetInterBandSetup();
    }
    void TearDown() override
    {
        ResetInterBandSetup();
        SettingsDialogTest::TearDown();
    }

    // A dialog for the band, initialised as it is shown, whose frame and view calls are recorded.
    std::unique_ptr<Dlg> Open(int band, const QString& imLabelBefore = QStringLiteral("IM3"))
    {
        InterBandDialogHost host;
        host.band = band;
        host.imLabelBefore = imLabelBefore;
        // Both callbacks append to the fixture's vectors, so the dialog must not call them after
        // the fixture is gone. Open does not clear the vectors; a test that loops over dialogs
        // does so itself.
        host.setImType = [this](int imType) { m_imTypes.push_back(imType); };
        host.setImText = [this](const QString& text) { m_imTexts.push_back(text); };
        auto dialog = std::make_unique<Dlg>(std::move(host));
        dialog->OnInitDialog();
        return dialog;
    }

    static QComboBox* Combo(const Dlg& dialog)
    {
        return qobject_cast<QComboBox*>(dialog.Control(Dlg::IDC_RX_BAND));
    }
    static QString RxBand(const Dlg& dialog) { return Combo(dialog)->currentText(); }
    // toFloat gives 0 for empty or non-numeric text, so an expected row of eight zeros matches
    // fields left blank as well as fields that show 0.
    static Frequencies Fields(const Dlg& dialog)
    {
        Frequencies shown{};
        for (size_t i = 0; i < kFrequencyIds.size(); ++i)
            shown[i] = Text(dialog, kFrequencyIds[i]).toFloat();
        return shown;
    }
    // Ticks (or unticks) an order box as a click does: its new state, then its handler.
    static void ClickOrder(Dlg& dialog, int order)
    {
        // setChecked emits toggled() but not clicked(), so the handler is called by hand below,
        // after the box has its new state. The order must be 2 to 5, or the index leaves
        // kOrderIds.
        auto* box = qobject_cast<QCheckBox*>(dialog.Control(kOrderIds[order - 2]));
        box->setChecked(!box->isChecked());
        switch (order) {
        case 2: dialog.OnIm2(); break;
        case 3: dialog.OnIm3(); break;
        case 4: dialog.OnIm4(); break;
        default: dialog.OnIm5(); break;
        }
    }
    // The orders ticked, as "2", "45", "" ...
    static std::string Ticked(const Dlg& dialog)
    {
        // Digits are appended in ascending order, so comparing one string checks which orders are
        // ticked and also that no other one is.
        std::string ticked;
        for (int order = 2; order <= 5; ++order)
            if (Checked(dialog, kOrderIds[order - 2]))
                ticked += static_cast<char>('0' + order);
        return ticked;
    }
    static std::string Offered(const Dlg& dialog)
    {
        std::string offered;
        for (int order = 2; order <= 5; ++order)
            if (Enabled(dialog, kOrderIds[order - 2]))
                offered += static_cast<char>('0' + order);
        return offered;
    }
    static void TypePair(Dlg& dialog, float f1, float f2)
    {
        Type(dialog, Dlg::IDC_FIX_F1, QString::number(f1));
        Type(dialog, Dlg::IDC_FIX_F2, QString::number(f2));
    }

    std::vector<int> m_imTypes;
    std::vector<QString> m_imTexts;
};

// A macro, so that a failure is reported at the test's own line. Its arguments are evaluated again
// for each field and must have no side effects. The preprocessor splits at commas inside braces,
// so a braced list has to be passed in its own parentheses.
#define EXPECT_FREQUENCIES(shown, expected)                                   \
    for (size_t i_ = 0; i_ < kFrequencyIds.size(); ++i_)                      \
    EXPECT_FLOAT_EQ((shown)[i_], (expected)[i_]) << "field " << kFrequencyIds[i_]

TEST_F(InterBandDlgTest, OpensWithTheBandsReceiveBandOrderAndDefaults)
{
    // A stored choice that the band does not offer gives way to the band's own: AMPS with IM5
    // stored opens with IM2, and DCS with "DCS 1800" and IM2 stored opens with "UMTS 2100" and
    // IM3. EGSM leaves the receive band to the user, so a stored "UMTS 2100" is kept there, while
    // "DCS 1800" falls back to "PCS 1900".
    const struct {
        const char* name;
        int band;
        const char* storedRx;
        int im2, im3, im4, im5;  // the stored order flags
        const char* rx;          // shown
        bool rxChoosable;
        const char* ticked;
        const char* offered;
        // In the order of kFrequencyIds. The sweep ends keep the product inside the receive band:
        // for AMPS IM2 f1 stops at 891, as 891 + 894 = 1785, and for IM4 at 893, as 3 x 893 - 894
        // = 1785.
        Frequencies defaults;
    } cases[] = {
        // The program-start flags (IM3) give AMPS its IM2.
        {"AMPS start", BAND_AMPS, "", 0, 1, 0, 0, "DCS 1800", false, "2", "24",
         {869, 894, 869, 891, 894, 894, 869, 869}},
        {"AMPS IM4 kept", BAND_AMPS, "UMTS 2100", 0, 0, 1, 0, "DCS 1800", false, "4", "24",
         {869, 894, 869, 893, 894, 894, 869, 869}},
        {"AMPS after DCS IM5", BAND_AMPS, "UMTS 2100", 0, 0, 0, 1, "DCS 1800", false, "2", "24",
         {869, 894, 869, 891, 894, 894, 869, 869}},
        {"EGSM start", BAND_EGSM, "", 0, 1, 0, 0, "PCS 1900", true, "2", "24",
         {925, 940, 925, 940, 940, 935, 925, 945}},
        {"EGSM from AMPS", BAND_EGSM, "DCS 1800", 1, 0, 0, 0, "PCS 1900", true, "2", "24",
         {925, 940, 925, 940, 940, 935, 925, 945}},
        {"EGSM PCS IM4", BAND_EGSM, "PCS 1900", 0, 0, 1, 0, "PCS 1900", true, "4", "24",
         {940, 960, 937, 946, 960, 960, 940, 940}},
        // All eight become 960.
        {"EGSM UMTS IM2", BAND_EGSM, "UMTS 2100", 1, 0, 0, 0, "UMTS 2100", true, "2", "24",
         {960, 960, 960, 960, 960, 960, 960, 960}},
        {"EGSM UMTS IM4", BAND_EGSM, "UMTS 2100", 0, 0, 1, 0, "UMTS 2100", true, "4", "24",
         {960, 925, 949, 960, 925, 960, 925, 960}},
        {"DCS start", BAND_DCS, "", 0, 1, 0, 0, "UMTS 2100", false, "3", "35",
         {1880, 1805, 1863, 1880, 1805, 1840, 1805, 1880}},
        {"DCS from AMPS IM2", BAND_DCS, "DCS 1800", 1, 0, 0, 0, "UMTS 2100", false, "3", "35",
         {1880, 1805, 1863, 1880, 1805, 1840, 1805, 1880}},
        {"DCS IM5", BAND_DCS, "UMTS 2100", 0, 0, 0, 1, "UMTS 2100", false, "5", "35",
         {1880, 1805, 1844, 1880, 1805, 1860, 1805, 1880}},
        // No rules: nothing band-specific is filled, and IM5 is not offered.
        {"LTE", BAND_LTE700, "PCS 1900", 0, 1, 0, 0, "PCS 1900", true, "3", "234",
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"no band, stale IM5", BAND_NONE, "", 0, 0, 0, 1, "", true, "", "234",
         {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals must be set before Open, because the dialog reads them while it initialises.
        // Each pass sets all five, so no row depends on the one before.
        g_strInterBandRx = QString::fromLatin1(c.storedRx);
        g_bInterIm2 = c.im2;
        g_bInterIm3 = c.im3;
        g_bInterIm4 = c.im4;
        g_bInterIm5 = c.im5;
        auto dialog = Open(c.band);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("频带间互调测量"));
        EXPECT_EQ(RxBand(*dialog), QString::fromLatin1(c.rx));
        EXPECT_EQ(Enabled(*dialog, Dlg::IDC_RX_BAND), c.rxChoosable);
        EXPECT_EQ(Ticked(*dialog), c.ticked);
        EXPECT_EQ(Offered(*dialog), c.offered);
        EXPECT_FREQUENCIES(Fields(*dialog), c.defaults);
        EXPECT_EQ(Text(*dialog, Dlg::IDC_STEP), QStringLiteral("1"));
        // Opening stores nothing.
        EXPECT_EQ(g_strInterBandRx, QString::fromLatin1(c.storedRx));
        EXPECT_EQ(g_bInterBand, 0);
    }
}

// Ticking an order works out the product of the typed pair. A pair whose product falls in the
// receive band stays; otherwise the default pair for that band and order replaces it. The row
// names give the product: IM2 is f1 + f2, IM3 is 2 x f1 - f2, IM4 is 3 x f1 - f2 and IM5 is 3 x f1
// - 2 x f2. AMPS IM2 with 891 and 894 gives 1785 and stays, while 891.5 gives 1785.5 and the pair
// becomes 869 and 894.
TEST_F(InterBandDlgTest, TheFixedPairStaysWhenItsProductLiesInTheReceiveBand)
{
    const struct {
        const char* name;
        int band;
        const char* rx;  // chosen in the combo (EGSM only)
        int order;       // ticked last
        float f1, f2;    // typed
        // The typed values where they stay, the defaults where they do not. EGSM with UMTS 2100
        // and IM2 ends at 960 and 960 whatever was typed: their sum of 1920 is the highest that
        // the upper limit of 960 allows.
        float keptF1, keptF2;
        // Shows that the tick took effect even where the pair stays: EGSM PCS IM4 keeps 925 and
        // 925 but moves start f1 from the IM2 value 925 to 937.
        float startF1;   // the sweep fields are set in every case
    } cases[] = {
        {"AMPS IM2 1760", BAND_AMPS, nullptr, 2, 880, 880, 880, 880, 869},
        {"AMPS IM2 1669", BAND_AMPS, nullptr, 2, 869, 800, 869, 894, 869},
        {"AMPS IM2 edge 1785", BAND_AMPS, nullptr, 2, 891, 894, 891, 894, 869},
        {"AMPS IM2 1785.5", BAND_AMPS, nullptr, 2, 891.5f, 894, 869, 894, 869},
        {"AMPS IM4 1760", BAND_AMPS, nullptr, 4, 880, 880, 880, 880, 869},
        {"AMPS IM4 1813", BAND_AMPS, nullptr, 4, 894, 869, 869, 894, 869},
        {"EGSM PCS IM2 1870", BAND_EGSM, "PCS 1900", 2, 930, 940, 930, 940, 925},
        {"EGSM PCS IM2 1920", BAND_EGSM, "PCS 1900", 2, 960, 960, 925, 940, 925},
        {"EGSM PCS IM4 edge 1850", BAND_EGSM, "PCS 1900", 4, 925, 925, 925, 925, 937},
        {"EGSM PCS IM4 1920", BAND_EGSM, "PCS 1900", 4, 960, 960, 940, 960, 937},
        {"EGSM UMTS IM2 always", BAND_EGSM, "UMTS 2100", 2, 930, 935, 960, 960, 960},
        {"EGSM UMTS IM4 1955", BAND_EGSM, "UMTS 2100", 4, 960, 925, 960, 925, 949},
        {"EGSM UMTS IM4 1860", BAND_EGSM, "UMTS 2100", 4, 930, 930, 960, 925, 949},
        {"DCS IM3 1955", BAND_DCS, nullptr, 3, 1880, 1805, 1880, 1805, 1863},
        {"DCS IM3 1730", BAND_DCS, nullptr, 3, 1805, 1880, 1880, 1805, 1863},
        // 3 x 1880 - 2 x 1805 = 2030 lies in [1920, 2060].
        {"DCS IM5 2030", BAND_DCS, nullptr, 5, 1880, 1805, 1880, 1805, 1844},
        {"DCS IM5 1655", BAND_DCS, nullptr, 5, 1805, 1880, 1880, 1805, 1844},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Open(c.band);
        // The receive band is chosen before the typing, because a change of the selection refills
        // the frequency fields and would overwrite the typed pair.
        if (c.rx)
            Combo(*dialog)->setCurrentText(QString::fromLatin1(c.rx));
        if (Checked(*dialog, kOrderIds[c.order - 2]))
            ClickOrder(*dialog, c.order);  // untick first: the handler acts on a tick
        TypePair(*dialog, c.f1, c.f2);
        ClickOrder(*dialog, c.order);
        const Frequencies shown = Fields(*dialog);
        EXPECT_FLOAT_EQ(shown[0], c.keptF1);
        EXPECT_FLOAT_EQ(shown[1], c.keptF2);
        EXPECT_FLOAT_EQ(shown[2], c.startF1);
        EXPECT_EQ(Ticked(*dialog), std::string(1, static_cast<char>('0' + c.order)));
    }
}

// Ticking one order clears the other and loads its defaults. A click toggles, so its meaning
// depends on the state before it, which is why the opening state is asserted first.
TEST_F(InterBandDlgTest, OrderBoxesExcludeEachOtherAndMayAllEndUnticked)
{
    auto dialog = Open(BAND_AMPS);
    ASSERT_EQ(Ticked(*dialog), "2");
    ClickOrder(*dialog, 4);
    EXPECT_EQ(Ticked(*dialog), "4");
    EXPECT_FLOAT_EQ(Fields(*dialog)[3], 893.0f);  // the IM4 row's stop f1
    ClickOrder(*dialog, 2);
    EXPECT_EQ(Ticked(*dialog), "2");
    EXPECT_FLOAT_EQ(Fields(*dialog)[3], 891.0f);
    // Unticking changes nothing else, not even what was typed.
    Type(*dialog, Dlg::IDC_START_F1, QStringLiteral("870"));
    // IM2 is ticked at this point, so the click unticks it. The typed 870 must survive; a reload
    // of the defaults would bring back 869.
    ClickOrder(*dialog, 2);
    EXPECT_EQ(Ticked(*dialog), "");
    EXPECT_EQ(Text(*dialog, Dlg::IDC_START_F1), QStringLiteral("870"));
    EXPECT_EQ(Fields(*dialog)[3], 891.0f);
    EXPECT_EQ(Shown(), 0u);

    // The receive band's list follows the selection with the defaults (EGSM).
    auto egsm = Open(BAND_EGSM);
    ASSERT_EQ(RxBand(*egsm), QStringLiteral("PCS 1900"));
    Combo(*egsm)->setCurrentText(QStringLiteral("UMTS 2100"));
    EXPECT_FREQUENCIES(Fields(*egsm), (Frequencies{960, 960, 960, 960, 960, 960, 960, 960}));
    Combo(*egsm)->setCurrentText(QStringLiteral("PCS 1900"));
    EXPECT_FREQUENCIES(Fields(*egsm), (Frequencies{925, 940, 925, 940, 940, 935, 925, 945}));
}

// Rows that break two rules at once fix the order of OK's checks. A missing receive band is
// reported before a step of 0.04, a step of 0 before a band without rules, and a DCS f2 of 1900
// before a missing order. f1 may not sweep downward, nor f2 upward.
TEST_F(InterBandDlgTest, OkRefusesInOrderAndStoresNothing)
{
    struct Entry {
        int id;
        const char* text;
    };
    const struct {
        const char* name;
        int band;
        const char* storedRx;
        std::vector<Entry> entries;
        // Has to be the order the dialog opens with, 2 for AMPS and 3 for DCS, since ClickOrder
        // toggles and would tick any other box.
        int untick;  // an order box to untick before OK; 0 none
        const QString& message;
    } cases[] = {
        {"no receive band before the step", BAND_LTE700, "", {{Dlg::IDC_STEP, "0.04"}}, 0,
         kNoRxBand},
        {"step 0.04", BAND_AMPS, "", {{Dlg::IDC_STEP, "0.04"}}, 0, kInvalid},
        {"step 0.09", BAND_DCS, "", {{Dlg::IDC_STEP, "0.09"}}, 0, kInvalid},
        {"step before the band", BAND_LTE700, "PCS 1900", {{Dlg::IDC_STEP, "0"}}, 0, kInvalid},
        {"a band without rules", BAND_LTE700, "PCS 1900", {}, 0, kNoRules},
        {"no band", BAND_NONE, "UMTS 2100", {}, 0, kNoRules},
        {"AMPS fixed f1 868.9", BAND_AMPS, "", {{Dlg::IDC_FIX_F1, "868.9"}}, 0, kInvalid},
        {"AMPS fixed f2 894.1", BAND_AMPS, "", {{Dlg::IDC_FIX_F2, "894.1"}}, 0, kInvalid},
        {"AMPS f1 held 868", BAND_AMPS, "", {{Dlg::IDC_SWP_FIX_F1, "868"}}, 0, kInvalid},
        {"AMPS f2 held 895", BAND_AMPS, "", {{Dlg::IDC_SWP_FIX_F2, "895"}}, 0, kInvalid},
        {"AMPS start f1 above stop f1", BAND_AMPS, "",
         {{Dlg::IDC_START_F1, "892"}, {Dlg::IDC_STOP_F1, "891"}}, 0, kInvalid},
        {"AMPS stop f1 894.5", BAND_AMPS, "", {{Dlg::IDC_STOP_F1, "894.5"}}, 0, kInvalid},
        // f2 sweeps from high to low.
        {"AMPS f2 swept upward", BAND_AMPS, "",
         {{Dlg::IDC_START_F2, "869"}, {Dlg::IDC_STOP_F2, "894"}}, 0, kInvalid},
        {"EGSM stop f2 924.9", BAND_EGSM, "", {{Dlg::IDC_STOP_F2, "924.9"}}, 0, kInvalid},
        {"EGSM start f2 960.1", BAND_EGSM, "", {{Dlg::IDC_START_F2, "960.1"}}, 0, kInvalid},
        {"DCS start f1 1804", BAND_DCS, "", {{Dlg::IDC_START_F1, "1804"}}, 0, kInvalid},
        {"DCS limits before the order", BAND_DCS, "", {{Dlg::IDC_FIX_F2, "1900"}}, 3, kInvalid},
        {"AMPS no order", BAND_AMPS, "", {}, 2, kNoOrder},
        {"DCS no order", BAND_DCS, "", {}, 3, kNoOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxScript::Clear();
        ResetInterBandSetup();
        g_strInterBandRx = QString::fromLatin1(c.storedRx);
        step = 5.0f;  // what a refusal must leave alone
        // No row shows or types a step of 5 or a fixed f1 of 900, so a refusal that stored
        // something would be noticed.
        fix_f1 = 900.0f;
        m_imTypes.clear();
        m_imTexts.clear();
        auto dialog = Open(c.band);
        for (const Entry& entry : c.entries)
            Type(*dialog, entry.id, QString::fromUtf8(entry.text));
        if (c.untick)
            ClickOrder(*dialog, c.untick);
        dialog->OnOK();
        EXPECT_FALSE(ClosedWithOk(*dialog));
        ASSERT_EQ(Shown(), 1u);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(g_bInterBand, 0);
        EXPECT_EQ(g_strInterBandRx, QString::fromLatin1(c.storedRx));
        // IM3 is the flag after the reset, while AMPS and EGSM tick IM2 in the dialog, so an order
        // stored despite the refusal would show.
        EXPECT_EQ(g_bInterIm3, 1);
        EXPECT_FLOAT_EQ(step, 5.0f);
        EXPECT_FLOAT_EQ(fix_f1, 900.0f);
        EXPECT_TRUE(m_imTypes.empty());
        EXPECT_TRUE(m_imTexts.empty());
        // The values stay as typed.
        for (const Entry& entry : c.entries)
            EXPECT_EQ(Text(*dialog, entry.id), QString::fromUtf8(entry.text));
    }
}

TEST_F(InterBandDlgTest, OkStoresTheRoundedSetUpAndSwitchesTheTestOn)
{
    const float before = fix_f1;
    step = 0.5f;  // the step of the result shown
    auto dialog = Open(BAND_AMPS);
    Type(*dialog, Dlg::IDC_STEP, QStringLiteral("0.15"));
    Type(*dialog, Dlg::IDC_FIX_F1, QStringLiteral("880.05"));
    Type(*dialog, Dlg::IDC_FIX_F2, QStringLiteral("880.24"));
    Type(*dialog, Dlg::IDC_START_F1, QStringLiteral("870.25"));
    Type(*dialog, Dlg::IDC_STOP_F1, QStringLiteral("890.96"));
    Type(*dialog, Dlg::IDC_SWP_FIX_F2, QStringLiteral("893.94"));
    Type(*dialog, Dlg::IDC_START_F2, QStringLiteral("893"));
    Type(*dialog, Dlg::IDC_STOP_F2, QStringLiteral("870.449"));
    Type(*dialog, Dlg::IDC_SWP_FIX_F1, QStringLiteral("869.5"));
    ASSERT_EQ(fix_f1, before);
    dialog->OnOK();
    EXPECT_TRUE(ClosedWithOk(*dialog));
    EXPECT_FLOAT_EQ(step, 0.5f);              // the shown result keeps its scale
    EXPECT_FLOAT_EQ(g_fInterBandStep, 0.2f);  // what the next inter-band sweep steps by
    EXPECT_FLOAT_EQ(fix_f1, 880.1f);
    EXPECT_FLOAT_EQ(g_fFixF2, 880.2f);
    EXPECT_FLOAT_EQ(g_fSweepStartF1, 870.3f);
    EXPECT_FLOAT_EQ(g_fSweepStopF1, 891.0f);
    EXPECT_FLOAT_EQ(swpfixf2, 893.9f);
    EXPECT_FLOAT_EQ(g_fSweepStartF2, 893.0f);
    EXPECT_FLOAT_EQ(g_fSweepStopF2, 870.4f);
    EXPECT_FLOAT_EQ(g_fSwpFixF1, 869.5f);
    EXPECT_EQ(g_strInterBandRx, QStringLiteral("DCS 1800"));
    EXPECT_EQ((std::array{g_bInterIm2, g_bInterIm3, g_bInterIm4, g_bInterIm5}),
              (std::array{1, 0, 0, 0}));
    EXPECT_EQ(g_bInterBand, 1);
    EXPECT_EQ(g_SettingsChanged, 1);
    EXPECT_EQ(m_imTypes, std::vector<int>{IMTYPE_INTERBAND});
    EXPECT_EQ(m_imTexts, std::vector<QString>{QStringLiteral("频带间 IM2")});
    // A successful OK also shows one box, asking the user to check the settings against the
    // hardware, so a message alone does not mean a refusal.
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown().front().text, kConfirm);
    // The low four bits of a message box style select its buttons. With MB_OK the user can
    // acknowledge the text but not turn the set-up down.
    EXPECT_EQ(MessageBoxScript::Shown().front().style & 0xF, unsigned(MB_OK));
}

// Takes several pairs of band and order through OK. EGSM with UMTS 2100 and IM2 has 960 at both
// ends of its sweeps, so that row also shows that OK accepts a start equal to its stop.
TEST_F(InterBandDlgTest, OkNamesTheOrderAndStoresItsFlags)
{
    const struct {
        int band;
        const char* rx;  // chosen in the combo (EGSM only)
        int order;       // ticked
        const char* text;
        std::array<int, 4> flags;
        int runOrder;  // what the run reads of the flags
    } cases[] = {
        {BAND_AMPS, nullptr, 4, "频带间 IM4", {0, 0, 1, 0}, 4},
        {BAND_EGSM, "UMTS 2100", 2, "频带间 IM2", {1, 0, 0, 0}, 2},
        {BAND_EGSM, "PCS 1900", 4, "频带间 IM4", {0, 0, 1, 0}, 4},
        {BAND_DCS, nullptr, 3, "频带间 IM3", {0, 1, 0, 0}, 3},
        {BAND_DCS, nullptr, 5, "频带间 IM5", {0, 0, 0, 1}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // OK stores the order and the receive band, and the next Open would start from them; the
        // reset keeps the rows independent.
        ResetInterBandSetup();
        m_imTexts.clear();
        auto dialog = Open(c.band);
        if (c.rx)
            Combo(*dialog)->setCurrentText(QString::fromLatin1(c.rx));
        // A click toggles, so a box ticked on opening must be left alone. AMPS opens with IM2 and
        // needs a click for IM4; DCS opens with IM3 and needs none for it.
        if (!Checked(*dialog, kOrderIds[c.order - 2]))
            ClickOrder(*dialog, c.order);
        dialog->OnOK();
        ASSERT_TRUE(ClosedWithOk(*dialog));
        EXPECT_EQ(m_imTexts.back(), QString::fromUtf8(c.text));
        EXPECT_EQ((std::array{g_bInterIm2, g_bInterIm3, g_bInterIm4, g_bInterIm5}), c.flags);
        EXPECT_EQ(InterBandImOrder(), c.runOrder);
        EXPECT_EQ(g_strInterBandRx,
                  c.rx ? QString::fromLatin1(c.rx)
                       : QString::fromLatin1(c.band == BAND_AMPS ? "DCS 1800" : "UMTS 2100"));
    }
}

// The close button switches the inter-band test off and hands the host the earlier label with the
// IM type it names. A label that is no plain order, such as the empty one or "频带间 IM2", gives
// IMTYPE_NONE.
TEST_F(InterBandDlgTest, CloseReturnsToTheOrderShownBefore)
{
    const struct {
        const char* label;
        int imType;
    } cases[] = {{"IM3", IMTYPE_IM3},  {"IM5", IMTYPE_IM5},   {"IM7", IMTYPE_IM7},
                 {"IM9", IMTYPE_IM9},  {"IM11", IMTYPE_IM11}, {"", IMTYPE_NONE},
                 {"频带间 IM2", IMTYPE_NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const float before = fix_f1;
        g_bInterBand = 1;
        g_bInterIm2 = 1;
        g_strInterBandRx = QStringLiteral("DCS 1800");
        m_imTypes.clear();
        m_imTexts.clear();
        auto dialog = Open(BAND_AMPS, QString::fromUtf8(c.label));
        Type(*dialog, Dlg::IDC_FIX_F1, QStringLiteral("870"));
        Click(*dialog, Dlg::IDC_CLOSE_INTER_BAND);
        // The result is IDOK although the typed 870 is dropped, so a caller cannot take IDOK to
        // mean that a set-up was stored.
        EXPECT_EQ(dialog->result(), IDOK);
        EXPECT_EQ(g_bInterBand, 0);
        EXPECT_EQ(m_imTypes, std::vector<int>{c.imType});
        EXPECT_EQ(m_imTexts, std::vector<QString>{QString::fromUtf8(c.label)});
        // Nothing of the set-up is stored.
        EXPECT_FLOAT_EQ(fix_f1, before);
        EXPECT_EQ(g_strInterBandRx, QStringLiteral("DCS 1800"));
        EXPECT_EQ(g_bInterIm2, 1);
        EXPECT_EQ(Shown(), 0u);
    }
}

// Cancel leaves the switch alone and makes no host call, where the close button clears the one and
// makes the other. Running with 0 and 1 shows that the switch is neither set nor cleared.
TEST_F(InterBandDlgTest, EscapeChangesNothing)
{
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        g_bInterBand = on;
        const float before = fix_f1;
        m_imTypes.clear();
        auto dialog = Open(BAND_DCS);
        Type(*dialog, Dlg::IDC_FIX_F1, QStringLiteral("1850"));
        dialog->OnCancel();  // Esc and the close box
        EXPECT_EQ(dialog->result(), IDCANCEL);
        EXPECT_EQ(g_bInterBand, on);
        EXPECT_FLOAT_EQ(fix_f1, before);
        EXPECT_TRUE(m_imTypes.empty());
        EXPECT_EQ(g_bInterIm3, 1);
    }
}

}  // namespace
