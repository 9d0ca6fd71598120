// The inter-band run start with the dialog the program installs, against the simulated
// analyzer: a tone outside the band opens the real dialog from the start button, and what its
// buttons leave behind is what the new start runs.
#include "tests/measure/RunFixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPainter>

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

namespace {

// The curve as the screen shows it.
QImage DrawnCurve(DataShow& graph)
{
    QImage image(956, 606, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    graph.Renderer().Render(painter, image.rect(), false);
    return image;
}

QByteArray Header(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return bytes.left(bytes.indexOf("MEAS"));  // the two tone lines
}

QByteArray Points(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const qsizetype from = bytes.indexOf("\r\n\r\n") + 4;
    return bytes.mid(from, bytes.indexOf("Ser No:") - from);
}

}  // namespace

// The dialog's OK after a sweep sets up the next run only: the result shown keeps its curve on
// its own axis, its maxima and, saved, the tones it was measured with; the next run takes the
// new step and tones.
TEST_F(InterBandDialogRunTest, OkAfterARunChangesTheNextRunOnly)
{
    ChooseEgsmWithToneOutside();
    g_nMeasMode = MEAS_SWEEP;
    fix_f1 = 926.0f;
    g_fSweepStartF1 = 926.0f;  // none of the dialog's defaults
    g_fSweepStopF1 = 930.0f;
    swpfixf2 = 939.0f;
    g_fSweepStartF2 = 939.0f;
    g_fSweepStopF2 = 936.0f;
    g_fSwpFixF1 = 926.0f;
    step = g_fInterBandStep = 1.0f;
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    ASSERT_TRUE(DriveUntilRunEnds());
    const QImage before = DrawnCurve(View().m_graph);
    const QString measured = SettingPath(QStringLiteral("measured.txt"));
    ASSERT_EQ(m_frame->DataSave(measured), SaveOutcome::Written);
    ASSERT_TRUE(Header(measured).startsWith("f1 0926.0 MHz START 0926.0 MHz STOP 0930.0")) << Header(measured).toStdString();

    WhenModal ok([](SmallDialog& dialog) {
        qobject_cast<QLineEdit*>(dialog.Control(CInterBandDlg::IDC_STEP))->setText(QStringLiteral("0.5"));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(RunInterBandDialog(), IDOK);
    ASSERT_FLOAT_EQ(g_fInterBandStep, 0.5f);
    ASSERT_NE(g_fSweepStartF1, 926.0f);  // the dialog's defaults for the band
    m_view->m_graph.LoadSweepIntoCurves();
    EXPECT_TRUE(DrawnCurve(View().m_graph) == before);
    const QString again = SettingPath(QStringLiteral("again.txt"));
    ASSERT_EQ(m_frame->DataSave(again), SaveOutcome::Written);
    EXPECT_EQ(Header(again), Header(measured));
    EXPECT_EQ(Points(again), Points(measured));

    ClearCommandQueue();
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    EXPECT_FLOAT_EQ(step, 0.5f);
    const QByteArray start = "#SFA" + QByteArray::number(qRound(g_fSweepStartF1 * 10.0f)).rightJustified(5, '0');
    EXPECT_TRUE(Queued().contains(start)) << Queued().join(' ').toStdString();  // the new start
    StopAndSettle();
}
