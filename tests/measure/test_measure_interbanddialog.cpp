// The inter-band run start with the dialog the program installs, against the simulated
// analyzer: a tone outside the band opens the real dialog from the start button, and what its
// buttons leave behind is what the new start runs.
#include "tests/measure/RunFixture.h"

#include <QAbstractButton>

#include "common/InterBandSetup.h"
#include "settings/CInterBandDlg.h"
#include "shell/InterBandLauncher.h"
#include "tests/support/WhenModal.h"

namespace {

void Press(SmallDialog& dialog, int id) { qobject_cast<QAbstractButton*>(dialog.Control(id))->click(); }

class InterBandDialogRunTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        putFile("Install_info.ccz", "1000001");
        putFile("egsm_pow_setup.ccz", "0043000430");
        g_nTwoToneTimeMs = 1000;
        InstallInterBandDialog();
    }
    void TearDown() override
    {
        SetInterBandDialogRunner(nullptr);
        RunFixture::TearDown();
    }

    // An EGSM inter-band IM2 fixed run whose stored tone 1 lies above the band.
    void ChooseEgsmWithToneOutside()
    {
        m_frame->m_bandIndex = BAND_EGSM;
        View().m_Band_sel = QStringLiteral("EGSM");
        m_frame->m_imTypeBeforeInterBand = IMTYPE_IM5;
        m_frame->m_imType = IMTYPE_INTERBAND;
        View().m_imText = QStringLiteral("频带间 IM2");
        g_bInterBand = 1;
        g_strInterBandRx = QStringLiteral("PCS 1900");
        g_bInterIm2 = 1;
        g_bInterIm3 = 0;
        g_nMeasMode = MEAS_FIXED;
        fix_f1 = 961.0f;
        g_fFixF2 = 940.0f;
    }

    void StopAndSettle()
    {
        View().OnStartStopMeas();
        ASSERT_TRUE(Drive([this] { return Idle(); }));
    }
};

}  // namespace

TEST_F(InterBandDialogRunTest, OkInTheDialogStartsTheRunWithItsTones)
{
    ChooseEgsmWithToneOutside();
    WhenModal ok([](SmallDialog& dialog) { Press(dialog, IDOK); });
    View().OnStartStopMeas();
    EXPECT_EQ(ok.Seen(), QStringLiteral("频带间互调测量"));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("请确认你的设置适用于当前硬件设备！"));
    ASSERT_TRUE(View().RunShown());
    // The dialog's EGSM IM2 defaults into PCS 1900.
    EXPECT_FLOAT_EQ(fix_f1, 925.0f);
    EXPECT_FLOAT_EQ(g_fFixF2, 940.0f);
    EXPECT_EQ(From(Queued(), "#SFA"), (QList<QByteArray>{"#SFA09250", "#SFB09400", "#IMP?"}));
    EXPECT_EQ(View().m_fimText, QStringLiteral("1865.0"));
    EXPECT_EQ(View().m_imText, QStringLiteral("频带间 IM2"));
    StopAndSettle();
}

TEST_F(InterBandDialogRunTest, TurningTheTestOffStartsTheOrderShownBefore)
{
    ChooseEgsmWithToneOutside();
    WhenModal off([](SmallDialog& dialog) { Press(dialog, CInterBandDlg::IDC_CLOSE_INTER_BAND); });
    View().OnStartStopMeas();
    EXPECT_EQ(off.Seen(), QStringLiteral("频带间互调测量"));
    EXPECT_EQ(g_bInterBand, 0);
    EXPECT_EQ(m_frame->m_imType, IMTYPE_IM5);
    EXPECT_EQ(View().m_imText, QStringLiteral("IM5"));
    // The ordinary run of the order shown before: 3 f1 - 2 f2.
    ASSERT_TRUE(View().RunShown());
    EXPECT_EQ(g_nImCoefF1, 3);
    EXPECT_EQ(g_nImCoefF2, 2);
    StopAndSettle();
}

TEST_F(InterBandDialogRunTest, EscapeInTheDialogRefusesTheStart)
{
    ChooseEgsmWithToneOutside();
    WhenModal escape([](SmallDialog& dialog) { dialog.OnCancel(); });
    g_nStartRefused = 0;
    View().OnStartStopMeas();
    EXPECT_EQ(escape.Seen(), QStringLiteral("频带间互调测量"));
    EXPECT_EQ(g_nStartRefused, 1);
    EXPECT_FALSE(View().RunShown());
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_EQ(g_bInterBand, 1);
    EXPECT_FLOAT_EQ(fix_f1, 961.0f);
}
