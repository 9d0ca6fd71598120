// The inter-band test command (32975) with the dialog the start-up installs, run modally in a
// real frame: it opens the dialog for the frame's band, the view shows the order afterwards,
// the menu item is ticked while the test is on, and turning it off returns to the order shown
// before it was switched on.
#include "tests/shell/ResultFrameFixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/RunSettings.h"
#include "measure/FormControlIds.h"
#include "platform/ActionTable.h"
#include "settings/CInterBandDlg.h"
#include "shell/CommandIds.h"
#include "shell/InterBandLauncher.h"
#include "tests/support/WhenModal.h"

namespace {

const QString kCaption = QStringLiteral("频带间互调测量");

void Press(SmallDialog& dialog, int id) { qobject_cast<QAbstractButton*>(dialog.Control(id))->click(); }

class InterBandCommandTest : public ResultFrameTest {
protected:
    void SetUp() override
    {
        ResultFrameTest::SetUp();
        ResetInterBandSetup();
        InstallInterBandDialog();
    }
    void TearDown() override
    {
        SetInterBandDialogRunner({});
        ResetInterBandSetup();
        ResultFrameTest::TearDown();
    }
    void Trigger(int id) { frame().Actions().Trigger(id); }
    bool Ticked(int id)
    {
        frame().Actions().Update(id);
        return frame().Actions().Action(id)->isChecked();
    }
    QString ShownOrder() { return view().ControlCaption(IDC_IM_ORDER); }
    // Chooses an ordinary order as its command does.
    void ChooseOrder(int imType)
    {
        frame().m_imType = imType;
        view().m_imText = QStringLiteral("IM%1").arg(2 * imType + 1);
        view().UpdateData(false);
    }
};

TEST_F(InterBandCommandTest, SwitchingOnAndOffReturnsToTheOrderShownBefore)
{
    const struct {
        int band;
        int imType;  // the ordinary order before
        int order;   // the inter-band order the band opens with
        const char* rx;
    } cases[] = {
        {BAND_AMPS, IMTYPE_IM7, 2, "DCS 1800"},
        {BAND_EGSM, IMTYPE_IM11, 2, "PCS 1900"},
        {BAND_DCS, IMTYPE_IM5, 3, "UMTS 2100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        ResetInterBandSetup();
        MessageBoxScript::Clear();
        frame().m_bandIndex = c.band;
        ChooseOrder(c.imType);
        const QString before = view().m_imText;
        ASSERT_FALSE(Ticked(ID_INTER_BAND_TEST));

        WhenModal on([](SmallDialog& dialog) { Press(dialog, IDOK); });
        Trigger(ID_INTER_BAND_TEST);
        EXPECT_EQ(on.Seen(), kCaption);
        const QString label = QStringLiteral("频带间 IM%1").arg(c.order);
        EXPECT_EQ(frame().m_imType, IMTYPE_INTERBAND);
        EXPECT_EQ(view().m_imText, label);
        EXPECT_EQ(ShownOrder(), label);
        EXPECT_EQ(g_strInterBandRx, QString::fromLatin1(c.rx));
        EXPECT_EQ(g_bInterBand, 1);
        EXPECT_TRUE(Ticked(ID_INTER_BAND_TEST));
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("请确认你的设置适用于当前硬件设备！"));

        // The ordinary order commands are held while the test is on.
        Trigger(ID_IM9);
        EXPECT_EQ(frame().m_imType, IMTYPE_INTERBAND);

        // Opened again while on, the dialog still knows the order it replaced.
        WhenModal off([](SmallDialog& dialog) { Press(dialog, CInterBandDlg::IDC_CLOSE_INTER_BAND); });
        Trigger(ID_INTER_BAND_TEST);
        EXPECT_EQ(off.Seen(), kCaption);
        EXPECT_EQ(g_bInterBand, 0);
        EXPECT_EQ(frame().m_imType, c.imType);
        EXPECT_EQ(view().m_imText, before);
        EXPECT_EQ(ShownOrder(), before);
        EXPECT_FALSE(Ticked(ID_INTER_BAND_TEST));
    }
}

TEST_F(InterBandCommandTest, EscapeLeavesTheTestAsItWas)
{
    frame().m_bandIndex = BAND_AMPS;
    WhenModal on([](SmallDialog& dialog) { Press(dialog, IDOK); });
    Trigger(ID_INTER_BAND_TEST);
    ASSERT_EQ(g_bInterBand, 1);
    const float f1 = fix_f1;

    WhenModal escape([](SmallDialog& dialog) {
        Press(dialog, CInterBandDlg::IDC_IM4);  // a change that Esc drops
        dialog.OnCancel();
    });
    Trigger(ID_INTER_BAND_TEST);
    EXPECT_EQ(escape.Seen(), kCaption);
    EXPECT_EQ(g_bInterBand, 1);
    EXPECT_EQ(g_bInterIm2, 1);
    EXPECT_EQ(g_bInterIm4, 0);
    EXPECT_FLOAT_EQ(fix_f1, f1);
    EXPECT_EQ(frame().m_imType, IMTYPE_INTERBAND);
    EXPECT_TRUE(Ticked(ID_INTER_BAND_TEST));
}

TEST_F(InterBandCommandTest, TheRunStartOpensTheSameDialog)
{
    frame().m_bandIndex = BAND_DCS;
    WhenModal on([](SmallDialog& dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(RunInterBandDialog(), IDOK);
    EXPECT_EQ(on.Seen(), kCaption);
    EXPECT_EQ(g_bInterBand, 1);
    EXPECT_FLOAT_EQ(fix_f1, 1880.0f);
    EXPECT_FLOAT_EQ(g_fFixF2, 1805.0f);
    EXPECT_EQ(view().m_imText, QStringLiteral("频带间 IM3"));
}

TEST_F(InterBandCommandTest, ABandWithoutRulesKeepsTheDialogOpen)
{
    frame().m_bandIndex = BAND_UMTS;
    g_strInterBandRx = QStringLiteral("UMTS 2100");
    WhenModal refused([](SmallDialog& dialog) {
        Press(dialog, IDOK);  // refused: the dialog stays
        Press(dialog, CInterBandDlg::IDC_CLOSE_INTER_BAND);
    });
    Trigger(ID_INTER_BAND_TEST);
    EXPECT_EQ(refused.Seen(), kCaption);
    ASSERT_FALSE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(MessageBoxScript::Shown().front().text,
              QStringLiteral("频带间互调测试只适用于 AMPS、EGSM 和 DCS 频带"));
    EXPECT_EQ(g_bInterBand, 0);
    EXPECT_EQ(frame().m_imType, IMTYPE_IM3);
    EXPECT_EQ(ShownOrder(), QStringLiteral("IM3"));
}

// The dialog takes only a step the sweep start then takes: on EGSM with PCS 1900 at IM2 the
// receive band holds one point of a 40 MHz step, which the start would refuse.
TEST_F(InterBandCommandTest, TheDialogRefusesAStepTheSweepStartWouldRefuse)
{
    frame().m_bandIndex = BAND_EGSM;
    const struct {
        const char* step;
        const char* message;  // nullptr: taken
    } cases[] = {
        {"40", "扫频设置无效：频率步进大于接收频带的范围"},
        {"30", nullptr},
        {"30.06", "扫频设置无效：频率步进大于接收频带的范围"},  // stored as 30.1: 1880.1 is past the band
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ResetInterBandSetup();
        MessageBoxScript::Clear();
        bool stayedOpen = false;
        WhenModal on([&](SmallDialog& dialog) {
            qobject_cast<QLineEdit*>(dialog.Control(CInterBandDlg::IDC_STEP))->setText(QString::fromLatin1(c.step));
            Press(dialog, IDOK);
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.OnCancel();
        });
        Trigger(ID_INTER_BAND_TEST);
        EXPECT_EQ(stayedOpen, c.message != nullptr);
        EXPECT_EQ(g_bInterBand, c.message ? 0 : 1);
        if (c.message) {
            ASSERT_FALSE(MessageBoxScript::Shown().empty());
            EXPECT_EQ(MessageBoxScript::Shown().front().text, QString::fromUtf8(c.message));
        }
    }
}

// After the dialog the panel shows the tones and the IM frequency it set, as the wire and the
// run will have them.
TEST_F(InterBandCommandTest, TheReadoutsFollowTheDialog)
{
    frame().m_bandIndex = BAND_AMPS;
    g_nMeasMode = MEAS_FIXED;
    WhenModal on([](SmallDialog& dialog) {
        qobject_cast<QLineEdit*>(dialog.Control(CInterBandDlg::IDC_FIX_F1))->setText(QStringLiteral("880"));
        qobject_cast<QLineEdit*>(dialog.Control(CInterBandDlg::IDC_FIX_F2))->setText(QStringLiteral("880.04"));
        Press(dialog, IDOK);
    });
    Trigger(ID_INTER_BAND_TEST);
    ASSERT_EQ(g_bInterBand, 1);
    EXPECT_EQ(view().ControlCaption(IDC_F1), "880.0");
    EXPECT_EQ(view().ControlCaption(IDC_F2), "880.0");
    EXPECT_EQ(view().ControlCaption(IDC_FIM), "1760.0");  // IM2: f1 + f2
}

}  // namespace
