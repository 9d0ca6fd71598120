// The inter-band run start: the receive band's grid with the sweep's points on it, what the
// start queues (the tone powers of a series' first run), the dialog when tone 1 lies outside
// the band and the loop back to the button, the refusals, and whole fixed and sweep runs
// against the simulated analyzer.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

#include "common/SettingFiles.h"
#include "measure/AxisBuilders.h"
#include "measure/InterBandOrders.h"
#include "tests/measure/RecordReadings.h"
#include "tests/measure/RunFixture.h"
#include "tests/support/CurveTextsDrawn.h"

namespace {

// An order and band without a grid row give an empty vector, so a wrong lookup shows up as a
// failed size check in the caller and not as a dereferenced empty optional.
std::vector<float> Grid(int order, const char* rx, float step)
{
    const std::optional<InterBandGridRow> row = FindInterBandGrid(order, QString::fromLatin1(rx));
    return row ? InterBandGrid(*row, step) : std::vector<float>{};
}

}  // namespace

TEST(InterBandGrid, TheAxisIsTheReceiveBandsGridOfTheOrder)
{
    // The entry count is the span divided by the step, plus one: 1738 to 1785 in steps of 1 is 47
    // steps and 48 entries. A step that does not divide the span stops short of its end: 366 steps
    // of 0.3 from 1920 reach 2029.8, and 2030 gets no entry.
    const struct {
        int order;
        const char* rx;
        float step;
        size_t entries;
        float first;
        float last;
    } cases[] = {
        {2, "DCS 1800", 1.0f, 48, 1738.0f, 1785.0f},   {2, "PCS 1900", 1.0f, 31, 1850.0f, 1880.0f},
        {2, "UMTS 2100", 1.0f, 2, 1920.0f, 1921.0f},   {3, "PCS 1900", 1.0f, 36, 1920.0f, 1955.0f},
        {4, "DCS 1800", 1.0f, 73, 1713.0f, 1785.0f},   {4, "UMTS 2100", 0.5f, 71, 1920.0f, 1955.0f},
        {5, "DCS 1800", 0.5f, 221, 1920.0f, 2030.0f},  {5, "UMTS 2100", 0.3f, 367, 1920.0f, 2029.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.order) + " " + c.rx);
        const std::vector<float> grid = Grid(c.order, c.rx, c.step);
        ASSERT_EQ(grid.size(), c.entries);
        EXPECT_FLOAT_EQ(grid.front(), c.first);
        // The last entry is compared with a tolerance because a step such as 0.3 has no exact
        // float value, and hundreds of steps lie between the first entry and this one.
        EXPECT_NEAR(grid.back(), c.last, 0.001f);
    }
    EXPECT_FALSE(FindInterBandGrid(2, QStringLiteral("GSM 850")));
    EXPECT_FALSE(FindInterBandGrid(4, QString()));
    EXPECT_TRUE(FindInterBandGrid(3, QStringLiteral("anything")));  // IM3 and IM5 take any band
}

TEST(InterBandGrid, TheOrdersCoefficientsFollowTheFirstFlagSet)
{
    // The flags are tested in the order IM2, IM3, IM4, and the first one set wins, whatever the
    // later ones say; with none set the order is IM5. The second coefficient is subtracted: 1 and
    // -1 with tones at 869 and 894 give 869 + 894 = 1763, so IM2 is a sum, while 2 and 1 give 2*f1
    // - f2.
    const struct {
        int im2, im3, im4;
        int order, m, n;
    } cases[] = {
        {1, 0, 0, 2, 1, -1}, {1, 1, 1, 2, 1, -1}, {0, 1, 1, 3, 2, 1}, {0, 0, 1, 4, 3, 1}, {0, 0, 0, 5, 3, 2},
    };
    for (const auto& c : cases) {
        g_bInterIm2 = c.im2;
        g_bInterIm3 = c.im3;
        g_bInterIm4 = c.im4;
        const InterBandOrder o = InterBandOrderOfFlags();
        EXPECT_EQ(o.order, c.order);
        EXPECT_EQ(o.m, c.m);
        EXPECT_EQ(o.n, c.n);
    }
    // The flags are globals that outlive this test, so the set-up is reset before the next test
    // reads it.
    ResetInterBandSetup();
}

TEST(InterBandGrid, StepsThatCannotMakeAGridAreRefused)
{
    // The rows are dereferenced unchecked, so these three lookups must succeed; the axis test
    // above builds its grids from the same rows.
    const InterBandGridRow dcs = *FindInterBandGrid(2, QStringLiteral("DCS 1800"));
    const InterBandGridRow umts = *FindInterBandGrid(2, QStringLiteral("UMTS 2100"));
    const InterBandGridRow im5 = *FindInterBandGrid(5, QString());
    EXPECT_EQ(CheckInterBandGrid(dcs, 1.0f), GridRefusal::None);
    EXPECT_EQ(CheckInterBandGrid(dcs, 0.0f), GridRefusal::BadStep);
    EXPECT_EQ(CheckInterBandGrid(dcs, -1.0f), GridRefusal::BadStep);
    EXPECT_EQ(CheckInterBandGrid(dcs, 47.0f), GridRefusal::None);        // 1738 and 1785
    // The DCS 1800 grid spans 47 MHz. A step equal to the span still gives both ends, a larger one
    // would leave a single entry, which is no axis. That is a refusal of its own, apart from
    // BadStep, because the user is shown a different message.
    EXPECT_EQ(CheckInterBandGrid(dcs, 47.2f), GridRefusal::StepPastSpan);
    EXPECT_EQ(CheckInterBandGrid(umts, 100.0f), GridRefusal::None);      // always its two entries
    EXPECT_EQ(CheckInterBandGrid(im5, 0.06f), GridRefusal::None);        // 1835 entries
    // BadStep covers two cases: a step that is zero or negative, and one so fine that the grid
    // would need too many entries.
    EXPECT_EQ(CheckInterBandGrid(im5, 0.05f), GridRefusal::BadStep);     // 2202 would be needed
    EXPECT_TRUE(InterBandGrid(dcs, 0.0f).empty());
}

TEST(InterBandGrid, TheSweepsPointsAreFiledAtTheirGridEntries)
{
    // AMPS, IM2 into DCS 1800: up 869 .. 871 with 894 held, down 894 .. 889 with 869 held.
    SweepPlan plan;
    // The up sweep moves f1 from startF1 to stopF1 with f2 held at swpFixF2; the down sweep moves
    // f2 from startF2 down to stopF2 with f1 held at swpFixF1. The two held tones are independent,
    // so changing swpFixF2 further down shifts the up points only.
    plan.startF1 = 869.0f;
    plan.stopF1 = 871.0f;
    plan.swpFixF2 = 894.0f;
    plan.startF2 = 894.0f;
    plan.stopF2 = 889.0f;
    plan.swpFixF1 = 869.0f;
    plan.step = 1.0f;
    plan.m = 1;
    plan.n = -1;
    plan.plotWidth = 800;
    // A point's number is its index on the axis: 869 + 894 = 1763 lies 25 steps above 1738, hence
    // entry 25. The down sweep starts at the same 1763 and shares that entry, then walks towards
    // lower indices. The pixel width divides the plot by the 47 gaps, not by the 48 entries.
    const IMAxis axis = PlaceSweepOnGrid(plan, Grid(2, "DCS 1800", 1.0f));
    ASSERT_EQ(axis.axis.size(), 48u);
    EXPECT_EQ(axis.upPoints, (std::vector<int>{25, 26, 27}));                 // 1763 .. 1765
    EXPECT_EQ(axis.downPoints, (std::vector<int>{25, 24, 23, 22, 21, 20}));  // 1763 .. 1758
    EXPECT_FLOAT_EQ(axis.fimSize, 800.0f / 47.0f);

    // A point between two entries, or past the grid, gets its own entry in order; the points
    // on the grid keep theirs, moved with the entries behind the new one.
    plan.startF1 = 868.5f;
    // 868.5 + 894 = 1762.5, so all 23 up points fall halfway between grid entries and each adds
    // one, giving 71 in all. The down points still lie on whole MHz, but their indices have moved:
    // 1763 was entry 25 and now has 1762.5 in front of it. That is why the loops below look the
    // frequency up through the index and expect no fixed indices.
    plan.stopF1 = 890.5f;
    plan.swpFixF2 = 894.0f;
    const IMAxis off = PlaceSweepOnGrid(plan, Grid(2, "DCS 1800", 1.0f));
    ASSERT_EQ(off.upPoints.size(), 23u);  // 1762.5 .. 1784.5
    EXPECT_EQ(off.axis.size(), 48u + 23u);
    EXPECT_TRUE(std::is_sorted(off.axis.begin(), off.axis.end()));
    for (size_t i = 0; i < off.upPoints.size(); ++i) {
        ASSERT_GE(off.upPoints[i], 0) << i;
        EXPECT_FLOAT_EQ(off.axis[off.upPoints[i]], 1762.5f + float(i)) << i;
    }
    for (size_t j = 0; j < off.downPoints.size(); ++j) {
        ASSERT_GE(off.downPoints[j], 0) << j;
        EXPECT_FLOAT_EQ(off.axis[off.downPoints[j]], 1763.0f - float(j)) << j;
    }
    // Holding f2 half a MHz higher puts the same f1 range back on the raster: 868.5 + 894.5 = 1763
    // and 890.5 + 894.5 = 1785. No entry is added and the indices are the plain grid ones again.
    plan.swpFixF2 = 894.5f;
    const IMAxis on = PlaceSweepOnGrid(plan, Grid(2, "DCS 1800", 1.0f));
    EXPECT_EQ(on.axis.size(), 48u);
    EXPECT_EQ(on.upPoints.front(), 25);   // 1763
    EXPECT_EQ(on.upPoints.back(), 47);    // 1785, the last entry
    plan.stopF1 = 891.5f;                 // 1786 at the end: past the grid
    const IMAxis past = PlaceSweepOnGrid(plan, Grid(2, "DCS 1800", 1.0f));
    EXPECT_EQ(past.upPoints.front(), 25);
    EXPECT_EQ(past.upPoints.back(), 48);  // its own entry after 1785
    EXPECT_FLOAT_EQ(past.axis.back(), 1786.0f);
    EXPECT_EQ(past.upPoints[past.upPoints.size() - 2], 47);

    // A step that does not divide the grid: every point still has its entry.
    plan.startF1 = 869.0f;
    plan.stopF1 = 890.0f;
    plan.swpFixF2 = 894.0f;
    plan.step = 7.0f;
    // The grid now runs 1738, 1745, 1752, 1759, 1766 and so on, while the up points are 1763,
    // 1770, 1777 and 1784. None of them meets a grid entry although both use the same step,
    // because they start from different frequencies, so each needs its own entry.
    const IMAxis seventh = PlaceSweepOnGrid(plan, Grid(2, "DCS 1800", 7.0f));
    for (size_t i = 0; i < seventh.upPoints.size(); ++i) {
        ASSERT_GE(seventh.upPoints[i], 0) << i;
        EXPECT_FLOAT_EQ(seventh.axis[seventh.upPoints[i]], 1763.0f + 7.0f * float(i)) << i;
    }
    for (size_t j = 0; j < seventh.downPoints.size(); ++j)
        EXPECT_GE(seventh.downPoints[j], 0) << j;
    plan.step = 1.0f;

    // With a single entry there is no gap to divide the plot width by, so the result is a fixed
    // 1.0.
    EXPECT_FLOAT_EQ(PixelsPerStep({1920.0f}, 1.0f, 800), 1.0f);  // fewer than two entries
}

namespace {

// Runs the view against the simulated analyzer with a scripted dialog in place of the real one.
// The runner installed in SetUp notes what was queued and what the button said at the moment the
// dialog opened, then returns the answer of m_dialog. A test sets up a run with ChooseAmpsIm2,
// changes what it is about, starts it and checks the queue, the globals or the finished run.
class InterBandRunTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        putFile("Install_info.ccz", "1000001");
        g_nTwoToneTimeMs = 1000;  // ticks of 100 ms
        SetInterBandDialogRunner([this] {
            ++m_dialogCalls;
            m_queuedAtDialog = Queued();
            m_buttonAtDialog = View().m_btnStartStop->text();
            // Without a scripted answer the dialog cancels. OK would be the wrong default: while
            // tone 1 stays outside the band the start opens the dialog again after each OK, so an
            // unexpected dialog would never let the test end.
            return m_dialog ? m_dialog() : IDCANCEL;
        });
    }

    void TearDown() override
    {
        // The runner captures this fixture, so it is taken out before the fixture goes away;
        // otherwise a later start could call into a destroyed object.
        SetInterBandDialogRunner(nullptr);
        RunFixture::TearDown();
    }

    // What the inter-band dialog stores for AMPS carriers, IM2 into DCS 1800.
    void ChooseAmpsIm2(int mode)
    {
        // Fills the fixed tones and both sweeps whatever the mode, so a test can switch
        // g_nMeasMode afterwards and still have a complete set-up. It leaves m_reflTrans,
        // FirmVersion and the compensations alone; tests that loop over those must set them for
        // each case.
        m_frame->m_bandIndex = BAND_AMPS;
        m_frame->m_imType = IMTYPE_INTERBAND;
        View().m_imText = QStringLiteral("频带间 IM2");
        g_bInterBand = 1;
        g_strInterBandRx = QStringLiteral("DCS 1800");
        g_bInterIm2 = 1;
        g_bInterIm3 = g_bInterIm4 = 0;
        g_nMeasMode = mode;
        fix_f1 = 869.0f;
        g_fFixF2 = 894.0f;
        g_fSweepStartF1 = 869.0f;
        g_fSweepStopF1 = 871.0f;
        swpfixf2 = 894.0f;
        g_fSweepStartF2 = 894.0f;
        g_fSweepStopF2 = 889.0f;
        g_fSwpFixF1 = 869.0f;
        step = 1.0f;
    }

    // An AMPS IM2 run with the tone powers 43.0 and 40.0 dBm, started by the button.
    void StartWithPowers(int mode)
    {
        ChooseAmpsIm2(mode);
        // The file holds two fields of five digits in tenths of a dBm: 00430 is 43.0 for tone 1
        // and 00400 is 40.0 for tone 2.
        putFile("amps_pow_setup.ccz", "0043000400");
        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown());
    }

    // A refusal must leave four marks: the message, the refused flag, an empty queue and no run
    // shown. The flag is expected to be exactly 1 and nothing here resets it, so a test that
    // starts more than once zeroes it before each start.
    void ExpectRefused(const char* message)
    {
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(message));
        EXPECT_EQ(g_nStartRefused, 1);
        EXPECT_EQ(CommSendPoint, 0);
        EXPECT_FALSE(View().RunShown());
    }

    int m_dialogCalls = 0;
    std::function<int()> m_dialog;
    // A copy taken while the dialog is open. Checking the queue after the start would not do,
    // since by then the second attempt has filled it.
    QList<QByteArray> m_queuedAtDialog;
    QString m_buttonAtDialog;
};

}  // namespace

TEST_F(InterBandRunTest, TheFirstFixedRunSetsTheTonePowersAfterTheReflection)
{
    ChooseAmpsIm2(MEAS_FIXED);
    putFile("amps_pow_setup.ccz", "0043000400");
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    // The powers come after #SMREF and before the tone frequencies. Both kinds of value are sent
    // in tenths: #SPWA00430 is 43.0 dBm and #SFA08690 is 869.0 MHz. A first run alone has #SAB0,
    // #SMREF and the two power commands; a later run of the series leaves them out.
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SAB0", "#M2T1", "#SR", "#SMREF", "#SPWA00430", "#SPWB00400",
                                           "#SFA08690", "#SFB08940", "#IMP?"}));
    EXPECT_EQ(g_nImCoefF1, 1);
    EXPECT_EQ(g_nImCoefF2, -1);
    EXPECT_EQ(View().m_fimText, QStringLiteral("1763.0"));
    EXPECT_FLOAT_EQ(g_fWorstFreq, 1763.0f);
    EXPECT_EQ(g_strReport[13], QStringLiteral("频带间 IM2"));
    EXPECT_EQ(g_strReport[15], QStringLiteral("点频模式"));
    EXPECT_EQ(g_strReport[17], QStringLiteral("43.0dBm        40.0dBm"));
    EXPECT_TRUE(g_strReport[12].startsWith(QStringLiteral("AMPS 800/")));
    EXPECT_EQ(m_dialogCalls, 0);
}

// A file shown since the inter-band set-up (an IM3 file: the frame's order IM3, the view's
// text "IM3") changes nothing of what the next inter-band run records.
TEST_F(InterBandRunTest, AShownFileLeavesTheRunItsOwnOrder)
{
    ChooseAmpsIm2(MEAS_FIXED);
    m_frame->m_imType = IMTYPE_IM3;
    View().m_imText = QStringLiteral("IM3");
    putFile("amps_pow_setup.ccz", "0043000400");
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    // The start writes the order and its text anew from the inter-band flags, so the frame, the
    // view and the report agree again whatever was shown in between.
    EXPECT_EQ(m_frame->m_imType, IMTYPE_INTERBAND);
    EXPECT_EQ(View().m_imText, QStringLiteral("频带间 IM2"));
    EXPECT_EQ(g_strReport[13], QStringLiteral("频带间 IM2"));
    EXPECT_EQ(g_nImCoefF1, 1);
    EXPECT_EQ(g_nImCoefF2, -1);
}

// A shown sweep file sets the shared step to its own (IM3: half its first frequency step); the
// inter-band sweep steps by the step of its set-up.
TEST_F(InterBandRunTest, AShownFileLeavesTheSweepItsOwnStep)
{
    ChooseAmpsIm2(MEAS_SWEEP);
    g_fInterBandStep = 1.0f;  // as the dialog's OK stored it
    // The two steps differ so that the test can tell which one the run took: with 0.5 the next up
    // point would be 869.5. The other tests here write only step and leave g_fInterBandStep alone,
    // and their runs go by step.
    step = 0.5f;              // as a shown file left it
    putFile("amps_pow_setup.ccz", "0043000400");
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    EXPECT_FLOAT_EQ(step, 1.0f);
    EXPECT_FLOAT_EQ(g_fSweepCurFreq, 870.0f);  // the second up point, one step above 869
}

TEST_F(InterBandRunTest, TonePowersCarryTheCompensationAndNeverTheFilesTextRaw)
{
    ChooseAmpsIm2(MEAS_FIXED);
    const struct {
        const char* file;
        const char* comp1;
        const char* comp2;
        const char* spwa;
        const char* spwb;
    } cases[] = {
        {"0043000400", "3.0", "0", "#SPWA00460", "#SPWB00400"},
        {"0043000400", "", "-1.25", "#SPWA00430", "#SPWB00388"},  // 38.75 to the nearest tenth
        // Damaged files: 4.3 and 4.0 dBm, and a missing tone 2, are not sent: 43.0 dBm stands in.
        {"43.0 40.0 ", "", "", "#SPWA00430", "#SPWB00430"},
        {"00415", "", "", "#SPWA00415", "#SPWB00430"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        putFile("amps_pow_setup.ccz", c.file);
        View().m_power1_compensation = QString::fromLatin1(c.comp1);
        View().m_power2_compensation = QString::fromLatin1(c.comp2);
        ClearCommandQueue();
        // Powers are queued only in the first run of a series, and StartMeas is called directly
        // here, so the flag is set again before each case. Without it there would be no power
        // commands to compare.
        g_bFirstRunOfSeries = 1;
        View().StartMeas();
        // Skips #SAB0, #M2T1, #SR and #SMREF, which come first in a fixed first run; the queue has
        // to be cleared before each case for this position to hold.
        EXPECT_EQ(Queued().mid(4, 2), (QList<QByteArray>{c.spwa, c.spwb}));
        View().StopMeas();
    }
}

TEST_F(InterBandRunTest, ATonePowerAbove46DbmRefusesTheStartBeforeAnythingIsQueued)
{
    for (const int mode : {MEAS_FIXED, MEAS_SWEEP}) {
        for (const bool second : {false, true}) {
            SCOPED_TRACE(std::to_string(mode) + (second ? " f2" : " f1"));
            ChooseAmpsIm2(mode);
            // Both tones are at 43.0 dBm, so 3.1 on one of them gives 46.1, a tenth above the
            // limit. The other tone stays at 43.0, so the message must name the tone that is
            // really too high.
            putFile("amps_pow_setup.ccz", "0043000430");
            View().m_power1_compensation = QString::fromLatin1(second ? "0" : "3.1");
            View().m_power2_compensation = QString::fromLatin1(second ? "3.1" : "0");
            MessageBoxScript::Clear();
            g_nStartRefused = 0;
            View().OnStartStopMeas();
            ExpectRefused(second ? "f2功率值补偿超出范围（最大值不能大于46dbm）"
                                 : "f1功率值补偿超出范围（最大值不能大于46dbm）");
        }
    }
    // A later run of a series sends no powers, so nothing holds it back.
    ChooseAmpsIm2(MEAS_FIXED);
    // The file and the 3.1 on tone 2 are still those of the last refused case. The run starts all
    // the same, because a later run neither sends nor checks the powers.
    g_bFirstRunOfSeries = 0;
    View().StartMeas();
    EXPECT_TRUE(View().RunShown());
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#M2T1", "#SR", "#SFA08690", "#SFB08940", "#IMP?"}));
}

TEST_F(InterBandRunTest, ToneOneOutsideTheBandOpensTheDialogAndStartsAgainAfterOk)
{
    ChooseAmpsIm2(MEAS_FIXED);
    m_frame->m_bandIndex = BAND_EGSM;
    g_strInterBandRx = QStringLiteral("PCS 1900");
    // EGSM transmits from 925 to 960 MHz, so 961 is just outside and the start has to ask. The
    // scripted dialog corrects the tones and answers OK, after which the start begins again from
    // the top and reads the new values: 925 + 940 = 1865.
    fix_f1 = 961.0f;
    m_dialog = [] {
        fix_f1 = 925.0f;  // the dialog's EGSM IM2 defaults into PCS 1900
        g_fFixF2 = 940.0f;
        return IDOK;
    };
    View().OnStartStopMeas();
    EXPECT_EQ(m_dialogCalls, 1);
    EXPECT_TRUE(m_queuedAtDialog.isEmpty());  // nothing of the first attempt
    EXPECT_EQ(m_buttonAtDialog, QStringLiteral("启动测量"));
    ASSERT_TRUE(View().RunShown());
    // The set-up is queued once, by the second attempt. The band check comes before the first
    // command, so the attempt that opened the dialog leaves nothing behind.
    EXPECT_EQ(Queued().count("#M2T1"), 1);
    EXPECT_EQ(From(Queued(), "#SFA"), (QList<QByteArray>{"#SFA09250", "#SFB09400", "#IMP?"}));
    EXPECT_EQ(View().m_f1Text, QStringLiteral("925.0"));
    EXPECT_EQ(View().m_fimText, QStringLiteral("1865.0"));
    EXPECT_TRUE(g_strReport[12].startsWith(QStringLiteral("EGSM 900/")));
}

TEST_F(InterBandRunTest, TheDialogLoopsWhileToneOneStaysOutsideAndCancelRefuses)
{
    ChooseAmpsIm2(MEAS_FIXED);
    m_frame->m_bandIndex = BAND_EGSM;
    fix_f1 = 961.0f;
    int answers = 0;
    // The first two calls answer OK without moving the tone, the third cancels. The start
    // therefore checks the tone anew after each OK and does not take the answer as proof that it
    // was corrected.
    m_dialog = [&answers] { return ++answers < 3 ? IDOK : IDCANCEL; };
    g_nStartRefused = 0;
    View().OnStartStopMeas();
    EXPECT_EQ(m_dialogCalls, 3);  // OK twice with the tone still outside, then Cancel
    EXPECT_EQ(g_nStartRefused, 1);
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_FALSE(View().RunShown());
    // Cancelling gives up this start only; the inter-band test stays switched on.
    EXPECT_EQ(g_bInterBand, 1);
}

TEST_F(InterBandRunTest, TurningTheTestOffInTheDialogStartsAnOrdinaryRun)
{
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        ChooseAmpsIm2(MEAS_FIXED);
        fix_f1 = 700.0f;
        // After the dialog the start looks at g_bInterBand before it looks at the answer: once the
        // test is off, even Cancel goes on to an ordinary run. That run uses its own tones, so the
        // 700 MHz left in fix_f1 neither stops it nor reaches the queue.
        m_dialog = [this, answer] {
            g_bInterBand = 0;  // the dialog's close button: back to IM3
            m_frame->m_imType = IMTYPE_IM3;
            return answer;
        };
        m_dialogCalls = 0;
        View().OnStartStopMeas();
        EXPECT_EQ(m_dialogCalls, 1);
        ASSERT_TRUE(View().RunShown());
        EXPECT_EQ(g_nImCoefF1, 2);  // the ordinary AMPS IM3 run with its own plan
        EXPECT_EQ(From(Queued(), "#SFA"), (QList<QByteArray>{"#SFA08690", "#SFB08940", "#IMP?"}));
        // A second press stops the run, and the test waits until all is idle so that the next
        // answer starts from rest; otherwise the next press would act on the run still showing.
        View().OnStartStopMeas();
        ASSERT_TRUE(Drive([this] { return Idle(); }));
    }
}

TEST_F(InterBandRunTest, AStartFromATimerNeverOpensTheDialog)
{
    ChooseAmpsIm2(MEAS_FIXED);
    fix_f1 = 700.0f;
    m_dialog = [] { return IDOK; };
    const char* outside = "固定 f1 不在频带范围内，请在“频带间互调测试”中重新设置频率";

    // The start that waits for the queue (timer 34) on firmware up to 4.29.
    FirmVersion = 4.29f;
    // A command left in the queue makes the button's start wait on the timer. By the time it goes
    // on, the button's handler has returned, and a start from there must refuse with the message
    // where the button would have opened the dialog.
    PushCommand("#SST?");
    View().OnStartStopMeas();
    ASSERT_TRUE(Running(TimerId::WaitQueueTimer));
    ASSERT_TRUE(Drive([this] { return !Running(TimerId::WaitQueueTimer); }));
    EXPECT_EQ(m_dialogCalls, 0);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(outside));
    EXPECT_EQ(g_nStartRefused, 1);
    EXPECT_FALSE(View().RunShown());

    // A series' next run and a start made outside the button's handler.
    MessageBoxScript::Clear();
    g_bFirstRunOfSeries = 0;
    Timers().SetTimer(TimerId::WaitNextSweep, 1000);
    g_nSweepInterval = 0;
    Timers().Fire(TimerId::WaitNextSweep);
    View().StartMeas();
    EXPECT_EQ(m_dialogCalls, 0);
    // One message for the fired timer and one for the direct StartMeas call; each start reports
    // its own refusal, and neither queues a command.
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(CommSendPoint, 0);
}

TEST_F(InterBandRunTest, ADialogThatCannotBeShownRefusesTheStartWithAMessage)
{
    ChooseAmpsIm2(MEAS_SWEEP);
    // Only fix_f1 is moved outside AMPS, which ends at 894 MHz, while the sweep's own tones stay
    // inside. The check is thus on the fixed tone 1 in sweep mode as well.
    fix_f1 = 900.0f;
    // Neither 0 nor -1 is IDOK or IDCANCEL; they stand for a dialog that could not be created.
    // Asking again would loop without end, so the start refuses after one call. The call counter
    // is not reset between the codes, hence 1 and then 2.
    for (const int code : {0, -1}) {
        m_dialog = [code] { return code; };
        g_nStartRefused = 0;
        MessageBoxScript::Clear();
        View().OnStartStopMeas();
        EXPECT_EQ(m_dialogCalls, code == 0 ? 1 : 2);
        ExpectRefused("固定 f1 不在频带范围内，请在“频带间互调测试”中重新设置频率");
    }
    SetInterBandDialogRunner(nullptr);  // none installed at all
    g_nStartRefused = 0;
    View().OnStartStopMeas();
    ExpectRefused("固定 f1 不在频带范围内，请在“频带间互调测试”中重新设置频率");
}

TEST_F(InterBandRunTest, StartsThatCannotBeInterBandAreRefused)
{
    // Each case spoils one part of a valid set-up, so the message can only come from that part.
    // The UMTS and PCS cases also fix an order: 869 MHz lies in neither band, yet no dialog opens,
    // so the choice of band is judged before tone 1.
    const struct {
        const char* message;
        std::function<void(CMainFrame&)> set;
    } cases[] = {
        {"请选择频带", [](CMainFrame& f) { f.m_bandIndex = BAND_UMTS; }},
        {"请选择频带", [](CMainFrame& f) { f.m_bandIndex = BAND_PCS; }},
        {"请选择测量模式", [](CMainFrame&) { g_nMeasMode = MEAS_SPECTRUM; }},
        {"请选择测量模式", [](CMainFrame&) { g_nMeasMode = 0; }},
        {"请选择传输模式或反射模式", [](CMainFrame& f) { f.m_reflTrans = 0; }},
        {"频带间互调测试的接收频带无效，请在“频带间互调测试”中重新选择",
         [](CMainFrame&) { g_strInterBandRx = QStringLiteral("GSM 850"); }},
        {"频带间互调测试的接收频带无效，请在“频带间互调测试”中重新选择",
         [](CMainFrame&) { g_strInterBandRx.clear(); }},
        {"扫频设置无效：步进必须大于 0，且扫频点数不能超过 2000 点",
         [](CMainFrame&) { g_nMeasMode = MEAS_SWEEP; step = 0.0f; }},
        {"扫频设置无效：步进必须大于 0，且扫频点数不能超过 2000 点",
         [](CMainFrame&) { g_nMeasMode = MEAS_SWEEP; step = -0.5f; }},
        {"扫频设置无效：步进必须大于 0，且扫频点数不能超过 2000 点",
         [](CMainFrame&) {
             g_nMeasMode = MEAS_SWEEP;
             g_bInterIm2 = 0;  // IM5: 1920 .. 2030 in steps of 0.05 needs 2202 entries
             step = 0.05f;
         }},
        {"扫频设置无效：频率步进大于接收频带的范围", [](CMainFrame&) { g_nMeasMode = MEAS_SWEEP; step = 48.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ChooseAmpsIm2(MEAS_FIXED);
        // ChooseAmpsIm2 does not set the port, so it is put back here; the case that sets it to 0
        // would otherwise spoil the cases after it.
        m_frame->m_reflTrans = PORT_REFLECTION;
        // A non-zero loss, so that the check at the end can see it being cleared when the band is
        // refused.
        g_fRunRxLoss = 3.0f;
        c.set(*m_frame);
        g_nStartRefused = 0;
        MessageBoxScript::Clear();
        View().OnStartStopMeas();
        ExpectRefused(c.message);
        EXPECT_EQ(m_dialogCalls, 0);
        if (m_frame->m_bandIndex != BAND_AMPS) {
            EXPECT_FLOAT_EQ(g_fRunRxLoss, 0.0f);
        }
    }
}

TEST_F(InterBandRunTest, TheSweepsAxisIsTheGridAndItsPointsLieOnIt)
{
    const struct {
        int im2, im3, im4;
        const char* rx;
        float step;
        size_t entries;
        float first;
        float last;
    } cases[] = {
        {1, 0, 0, "DCS 1800", 1.0f, 48, 1738.0f, 1785.0f},
        {1, 0, 0, "UMTS 2100", 1.0f, 2, 1920.0f, 1921.0f},
        {0, 0, 0, "DCS 1800", 0.5f, 221, 1920.0f, 2030.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rx);
        ChooseAmpsIm2(MEAS_SWEEP);
        g_strInterBandRx = QString::fromLatin1(c.rx);
        g_bInterIm2 = c.im2;
        g_bInterIm3 = c.im3;
        g_bInterIm4 = c.im4;
        step = c.step;
        ClearCommandQueue();
        View().StartMeas();
        ASSERT_TRUE(View().RunShown());
        // The grid's entries, in order, with the entries of the points that miss it (the
        // tones of AMPS give IM products outside UMTS 2100 and, at IM5, outside DCS 1800).
        const size_t entries = size_t(std::find_if(fimStd, fimStd + kSweepPoints, [](float f) { return f < 0.1f; }) - fimStd);
        const std::vector<float> axis(fimStd, fimStd + entries);
        EXPECT_TRUE(std::is_sorted(axis.begin(), axis.end()));
        const std::vector<float> grid = Grid(c.im2 ? 2 : 5, c.rx, c.step);
        ASSERT_EQ(grid.size(), c.entries);
        EXPECT_FLOAT_EQ(grid.front(), c.first);
        EXPECT_NEAR(grid.back(), c.last, 0.001f);
        // Entries added for stray points must not push out any of the grid's own, so each grid
        // frequency is still looked up on the finished axis.
        for (float g : grid)
            EXPECT_GE(SweepAxisEntry(g), 0) << g;
        // Only IM2 into DCS 1800 has its products on the grid. IM2 gives 1758 to 1765, far below
        // the two UMTS 2100 entries, and IM5 gives 3*869 - 2*894 = 819 for the first point, far
        // below 1920. In those cases the axis must grow.
        const bool onGrid = std::string(c.rx) == "DCS 1800" && c.im2;
        if (onGrid) {
            EXPECT_EQ(entries, c.entries);
        } else {
            EXPECT_GT(entries, c.entries);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(fimSWeepStdPoint[i], 0) << i;
        for (int j = 0; j < 6; ++j)
            EXPECT_GE(g_nSweepStdPointDown[j], 0) << j;
        EXPECT_FLOAT_EQ(fimSize, PixelsPerStep(axis, c.step, g_nPlotWidth));
        View().StopMeas();
    }
    // IM2 into DCS 1800: the points 1763 .. 1765 up and 1763 .. 1758 down, each at its entry.
    ChooseAmpsIm2(MEAS_SWEEP);
    ClearCommandQueue();
    View().StartMeas();
    EXPECT_EQ(g_nImCoefF1, 1);
    EXPECT_EQ(g_nImCoefF2, -1);
    EXPECT_EQ(View().m_fimText, QStringLiteral("1763.0"));
    // The points are followed by -1, so the fourth up value and the seventh down value show where
    // each list ends and that nothing of an earlier, longer sweep remains.
    EXPECT_EQ(std::vector<int>(fimSWeepStdPoint, fimSWeepStdPoint + 4), (std::vector<int>{25, 26, 27, -1}));
    EXPECT_EQ(std::vector<int>(g_nSweepStdPointDown, g_nSweepStdPointDown + 7),
              (std::vector<int>{25, 24, 23, 22, 21, 20, -1}));
    EXPECT_EQ(SweepValueSlot(1764.0f, true), 1);
    // Down values are numbered behind the whole block of up values: 1760 is the fourth down point
    // after 1763, 1762 and 1761, so its slot is kSweepPoints + 3. The flag is needed because 1763
    // belongs to both sweeps.
    EXPECT_EQ(SweepValueSlot(1760.0f, false), kSweepPoints + 3);
}

TEST_F(InterBandRunTest, TheSweepsSetUpOnEachFirmware)
{
    putFile("amps_pow_setup.ccz", "0043000400");
    QList<QByteArray> resets;
    for (int i = 0; i < 10; ++i)
        resets.append("#SR");
    const QList<QByteArray> tail = {"#SFB08940", "#SFA08690", "#MSWL1"};
    // What changes with the firmware is mainly the place of #MDNL0: at 6.0 it comes early,
    // followed by ten #SR, and at 3.0 and 1.7 it comes after the tones; 1.7 adds #MUPL1. With the
    // own sweep the #SR moves to just before #IMP?, and #SAB0, the powers and #SMREF are left out
    // even in a first run.
    const struct {
        const char* name;
        float firmware;
        bool firstRun;
        bool ownSweep;
        QList<QByteArray> expected;
    } cases[] = {
        {"3.0 first", 3.0f, true, false,
         QList<QByteArray>{"#SAB0", "#SPA1", "#SPB1", "#SR", "#SPWA00430", "#SPWB00400", "#SMREF"} + tail +
             QList<QByteArray>{"#MDNL0", "#IMP?"}},
        {"6.0 first", 6.0f, true, false,
         QList<QByteArray>{"#SAB0", "#MDNL0"} + resets +
             QList<QByteArray>{"#SPA1", "#SPB1", "#SR", "#RECUT1", "#SPWA00430", "#SPWB00400", "#SMREF"} + tail +
             QList<QByteArray>{"#IMP?"}},
        {"6.0 later", 6.0f, false, false,
         QList<QByteArray>{"#MDNL0"} + resets + QList<QByteArray>{"#SPA1", "#SPB1", "#SR"} + tail +
             QList<QByteArray>{"#IMP?"}},
        {"1.7 first", 1.7f, true, false,
         QList<QByteArray>{"#SAB0", "#SPA1", "#SPB1", "#SR", "#SPWA00430", "#SPWB00400", "#SMREF"} + tail +
             QList<QByteArray>{"#MDNL0", "#MUPL1", "#IMP?"}},
        {"3.0 own sweep", 3.0f, true, true,
         QList<QByteArray>{"#SPA1", "#SPB1"} + tail + QList<QByteArray>{"#MDNL0", "#SR", "#IMP?"}},
        {"6.0 own sweep", 6.0f, true, true,
         QList<QByteArray>{"#MDNL0"} + resets + QList<QByteArray>{"#SPA1", "#SPB1"} + tail +
             QList<QByteArray>{"#SR", "#IMP?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseAmpsIm2(MEAS_SWEEP);
        FirmVersion = c.firmware;
        SetOwnSweep(c.ownSweep);
        finish_swp_tms = c.firstRun ? 0 : 1;
        g_bFirstRunOfSeries = c.firstRun ? 1 : 0;
        g_nSweepInterval = 0;
        ClearCommandQueue();
        View().StartMeas();
        EXPECT_EQ(Queued(), c.expected);
        // The tagged entry carries the first point's IM frequency, f1 + f2.
        EXPECT_EQ(tagSend[CommSendPoint - 2], Protocol::Step::kSweepUp);
        EXPECT_FLOAT_EQ(fim[CommSendPoint - 2], 1763.0f);
        EXPECT_EQ(tagSend[CommSendPoint - 1], 22);
        View().StopMeas();
    }
    // The setting outlives the loop, and the last two cases switched it on.
    SetOwnSweep(false);
}

TEST_F(InterBandRunTest, TransmissionQueuesSmtraAndTheFirstRunsPowersWithoutSmref)
{
    putFile("amps_pow_setup.ccz", "0043000400");
    m_frame->m_reflTrans = PORT_TRANSMISSION;
    View().m_reflTransText = QStringLiteral("传输模式");
    ChooseAmpsIm2(MEAS_FIXED);
    View().StartMeas();
    // #SMTRA takes the place that #SMREF has in reflection mode; the powers still follow it and
    // still come before the frequencies.
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SAB0", "#M2T1", "#SR", "#SMTRA", "#SPWA00430", "#SPWB00400",
                                           "#SFA08690", "#SFB08940", "#IMP?"}));
    EXPECT_EQ(g_strReport[14], QStringLiteral("传输模式"));
}

TEST_F(InterBandRunTest, AFixedRunEndsWithItsCurveAndVerdict)
{
    StartWithPowers(MEAS_FIXED);
    ASSERT_TRUE(DriveUntilRunEnds());
    const QList<QByteArray> wire = Commands();
    const QList<QByteArray> setUp = {"#SAB0",     "#M2T1",     "#SR",       "#SMREF", "#SPWA00430",
                                     "#SPWB00400", "#SFA08690", "#SFB08940", "#IMP?"};
    EXPECT_EQ(wire.mid(0, setUp.size()), setUp);
    EXPECT_EQ(wire.mid(wire.size() - 2), (QList<QByteArray>{"#M2T0", "#SMREF"}));
    EXPECT_DOUBLE_EQ(m_sim.State().rf.tone2.powerDbm, 40.0);  // the analyzer took the powers

    ExpectFixedValuesStored(12);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    EXPECT_FLOAT_EQ(g_fWorstFreq, 1763.0f);
    EXPECT_EQ(g_strReport[13], QStringLiteral("频带间 IM2"));
    EXPECT_FALSE(View().RunShown());
}

TEST_F(InterBandRunTest, ASweepRunFilesEveryPointOnTheReceiveBandsAxis)
{
    StartWithPowers(MEAS_SWEEP);
    ASSERT_TRUE(DriveUntilRunEnds());
    // Nine #IMP? queries, one for each point: f1 steps through 869, 870 and 871 with f2 at 894,
    // then #MDNL1 opens the down sweep, f1 goes back to 869 and f2 steps from 894 to 889. Only the
    // moving tone is sent between two points of a sweep.
    const QList<QByteArray> expected = {
        "#SAB0",     "#SPA1",     "#SPB1",     "#SR",       "#SPWA00430", "#SPWB00400", "#SMREF",
        "#SFB08940", "#SFA08690", "#MSWL1",    "#MDNL0",    "#IMP?",      "#SFA08700",  "#IMP?",
        "#SFA08710", "#IMP?",     "#MDNL1",    "#SFA08690", "#SFB08940",  "#IMP?",      "#SFB08930",
        "#IMP?",     "#SFB08920", "#IMP?",     "#SFB08910", "#IMP?",      "#SFB08900",  "#IMP?",
        "#SFB08890", "#IMP?",     "#SPA0",     "#SPB0",     "#MSWL0",     "#SFB08940",  "#SMREF",
        "#SPA0",     "#SPB0"};
    EXPECT_EQ(Commands(), expected);

    // Every value is filed at its point, and the curve holds it over the receive band.
    ExpectSweepValuesStored(3, 6);
    EXPECT_FLOAT_EQ(fimStd[0], 1738.0f);
    EXPECT_FLOAT_EQ(fimStd[47], 1785.0f);
    EXPECT_FLOAT_EQ(fimStd[fimSWeepStdPoint[2]], 1765.0f);
    EXPECT_FLOAT_EQ(fimStd[g_nSweepStdPointDown[5]], 1758.0f);
    EXPECT_EQ(m_endStatus, RESULT_PASS);
    EXPECT_EQ(g_strReport[15], QStringLiteral("扫频模式"));
}

TEST_F(InterBandRunTest, OneLevelAboveTheLineFailsTheInterBandSweep)
{
    ChooseAmpsIm2(MEAS_SWEEP);
    g_AlarmLimit = -90.0f;
    View().OnStartStopMeas();
    // The fault is armed only once the down sweep has begun, so the high level lands among the six
    // down readings; armed earlier it would be spent on an up point. One such reading is enough to
    // fail the run.
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    m_sim.AddFault(LevelOnce(-60.0));
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(std::count(g_fStoreDataDown, g_fStoreDataDown + 6, -60.0f), 1);
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
}

// Tones off the receive band's raster (the dialog takes any tenth of a MHz): every reading is
// still filed at its own frequency, drawn, judged and counted; one above the line fails.
TEST_F(InterBandRunTest, ASweepOffTheReceiveGridKeepsEveryReading)
{
    ChooseAmpsIm2(MEAS_SWEEP);
    // The up products become 868.5 + 894 = 1762.5 to 1764.5 and the down products 869.5 + 894 =
    // 1763.5 to 1758.5. All nine lie halfway between entries of the 1 MHz grid.
    g_fSweepStartF1 = 868.5f;
    g_fSweepStopF1 = 870.5f;
    g_fSwpFixF1 = 869.5f;
    g_AlarmLimit = -90.0f;
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    // The run is set up but no query has been answered yet, so the one high level goes to the
    // first point, which is StoreData[0] below.
    m_sim.AddFault(LevelOnce(-60.0));  // the first up reading, at 1762.5 MHz
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_TRUE(Commands().contains("#SFA08685"));
    ExpectSweepValuesStored(3, 6);
    EXPECT_EQ(g_nRunLostReadings, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(fimSWeepStdPoint[i], 0) << i;
        EXPECT_FLOAT_EQ(fimStd[fimSWeepStdPoint[i]], 1762.5f + float(i)) << i;
    }
    for (int j = 0; j < 6; ++j) {
        ASSERT_GE(g_nSweepStdPointDown[j], 0) << j;
        EXPECT_FLOAT_EQ(fimStd[g_nSweepStdPointDown[j]], 1763.5f - float(j)) << j;
    }
    EXPECT_FLOAT_EQ(StoreData[0], -60.0f);
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);
}

// The analyzer falls silent after five readings of an IM2 sweep: the run is broken off, keeps
// the five (stored, drawn, saved) and counts the four it never asked for; the file says so.
TEST_F(InterBandRunTest, ASweepBrokenOffBySilenceKeepsItsReadingsAndCountsTheRest)
{
    ChooseAmpsIm2(MEAS_SWEEP);
    // 892 MHz is the third down point. Before it the analyzer has answered three up points and the
    // down points at 894 and 893; the four at 892, 891, 890 and 889 remain unread.
    m_sim.AddFault(SimFault(FaultKind::Silence, "#SFB08920"));
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    ASSERT_TRUE(Drive([this] { return !View().RunShown(); }));
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(g_nRunBreak, RunBreak::AnalyzerSilent);
    const QList<float> levels = AnsweredLevels();
    ASSERT_EQ(levels.size(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(StoreData[i], levels[i]) << i;
        EXPECT_FLOAT_EQ(CurveRow(CurveStore::StoreUp, 0)[i], levels[i]) << i;
    }
    for (int j = 0; j < 2; ++j) {
        // The answered levels are in the order they were read, so the down readings follow the
        // three up ones and start at index 3.
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], levels[3 + j]) << j;
        EXPECT_FLOAT_EQ(CurveRow(CurveStore::StoreDown, 0)[j], levels[3 + j]) << j;
    }
    EXPECT_EQ(g_nRunLostReadings, 4);

    const QString path = SettingPath(QStringLiteral("broken.txt"));
    ASSERT_EQ(m_frame->DataSave(path), SaveOutcome::Written);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Levels are negative and follow a semicolon in the saved text, so this counts the readings
    // written: five, with no filler for the four lost ones.
    EXPECT_EQ(bytes.count(";-"), 5) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nLost Readings: 4\r\nRun Break: ANALYZER SILENT\r\n")) << bytes.toStdString();
}

namespace {

// The maxima the curve draws ("upMax:<…>", "dwMax:<…>").
QStringList DrawnMaxima(DataShow& graph)
{
    const QString texts = drawn::CurveTexts(graph);
    QStringList maxima;
    static const QRegularExpression kMax(QStringLiteral("(up|dw)Max:<[^>]*>"));
    for (auto it = kMax.globalMatch(texts); it.hasNext();)
        maxima.append(it.next().captured(0));
    return maxima;
}

}  // namespace

// EGSM tones, IM2 into PCS 1900, f1 held above the up sweep's end: the down sweep begins at
// 1880.5 MHz, far above the up sweep's last point (1869.0), and falls from there. Saved in
// every form and loaded back, each reading lies on the sweep that read it: the maxima and the
// stamp are the run's.
TEST_F(InterBandRunTest, ALoadedSweepKeepsEachReadingOnTheSweepThatReadIt)
{
    ChooseAmpsIm2(MEAS_SWEEP);
    m_frame->m_bandIndex = BAND_EGSM;
    g_strInterBandRx = QStringLiteral("PCS 1900");
    fix_f1 = 925.0f;
    g_fFixF2 = 940.0f;
    g_fSweepStartF1 = 925.0f;
    g_fSweepStopF1 = 929.0f;
    swpfixf2 = 940.0f;
    g_fSweepStartF2 = 935.0f;
    g_fSweepStopF2 = 932.0f;
    // Up runs from 925 + 940 = 1865 to 1869, five points; down from 945.5 + 935 = 1880.5 to
    // 1877.5, four points. The gap between them means a loader cannot tell the sweeps apart by
    // assuming that the down sweep starts where the up sweep ended.
    g_fSwpFixF1 = 945.5f;
    g_AlarmLimit = -90.0f;
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    ASSERT_TRUE(Drive([] { return g_nSweepPhase == 2; }));
    m_sim.AddFault(LevelOnce(-60.0));  // the first down reading, at 1880.5 MHz
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    // Taken before anything is loaded, because showing a file replaces the records these readings
    // come from.
    const SweepReadings live = ReadingsOfTheRecords();
    ASSERT_EQ(live.up.size(), 5u);
    ASSERT_EQ(live.down.size(), 4u);
    ASSERT_EQ(live.down.front(), (SweepReading{1880.5f, -60.0f}));
    const QStringList liveMaxima = DrawnMaxima(View().m_graph);
    ASSERT_EQ(liveMaxima.size(), 2) << liveMaxima.join(u' ').toStdString();
    EXPECT_EQ(liveMaxima[1], QStringLiteral("dwMax:<1880.5, -60.0>"));

    g_bXlsSplitRequest = 1;
    // All three forms are saved before the first is loaded. Saving after a file has been shown
    // would write that file's data again and no longer the run's own.
    for (const char* name : {"im2.txt", "im2.dat", "im2.xls"}) {
        SCOPED_TRACE(name);
        const QString path = SettingPath(QString::fromLatin1(name));
        g_bXlsSplitWritten = 0;
        ASSERT_EQ(m_frame->DataSave(path), SaveOutcome::Written);
    }
    for (const char* name : {"im2.txt", "im2.dat", "im2.xls"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m_frame->CurrentShow(SettingPath(QString::fromLatin1(name))));
        EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
        // The loaded records have to be put into the curves before the drawn maxima can be
        // compared with those of the live run.
        View().m_graph.LoadSweepIntoCurves();
        const SweepReadings loaded = ReadingsOfTheRecords();
        EXPECT_EQ(loaded.up, live.up) << loaded.up;
        EXPECT_EQ(loaded.down, live.down) << loaded.down;
        EXPECT_EQ(DrawnMaxima(View().m_graph), liveMaxima);
    }

    // Saved again, a shown file names its own tones, whatever is set up for the next run.
    g_fSweepStartF1 = g_fSwpFixF1 = 930.0f;
    const auto toneLines = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().left(130) : QByteArray();
    };
    ASSERT_TRUE(m_frame->CurrentShow(SettingPath(QStringLiteral("im2.txt"))));
    const QString again = SettingPath(QStringLiteral("again.txt"));
    ASSERT_EQ(m_frame->DataSave(again), SaveOutcome::Written);
    EXPECT_EQ(toneLines(again), toneLines(SettingPath(QStringLiteral("im2.txt"))));
}
