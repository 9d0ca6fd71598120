// The band hardware set-up: records, commands, IM frequency axes and the start-up stage.
#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "common/ShellTypes.h"
#include "imsetup/ImSetupModel.h"
#include "measure/BandPlan.h"
#include "tests/measure/BandSetupFixture.h"

namespace {

// The texts are compared as UTF-8 with the last message box of a refused compensation. The limit
// they name, 46 dBm, is 460 in the tenths of a dBm that the power commands carry.
const char kF1TooHigh[] = "f1功率值补偿超出范围（最大值不能大于46dbm）";
const char kF2TooHigh[] = "f2功率值补偿超出范围（最大值不能大于46dbm）";

// Copies the axis out of fimStd up to the first entry below 0.1, which closes the list, so values
// left further back by a longer axis are not compared. If the first entry is already below 0.1,
// the result is empty.
std::vector<float> Axis()
{
    std::vector<float> axis;
    for (float value : fimStd) {
        if (value < 0.1f)
            break;
        axis.push_back(value);
    }
    return axis;
}

// Copies exactly count entries without looking for the end mark, so count must stay within the
// table. Callers that want to check the closing -1 ask for one entry more than there are points.
std::vector<int> Points(const int* table, int count)
{
    return std::vector<int>(table, table + count);
}

// The queue expected where no tone frequencies go out with the set-up, as in sweep and spectrum
// mode on the band's own plan. The digits are tenths of a dBm: 00430 is 43.0 dBm.
const std::vector<Queued> kPowersOnly = Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"});

}  // namespace

TEST_F(BandSetupTest, AmpsIm3SweepWithoutSetupFiles)
{
    SetUpBand(BAND_AMPS, IMTYPE_IM3, MEAS_SWEEP);
    EXPECT_EQ(Queue(), kPowersOnly);  // no frequency command: the plan goes out with the run
    EXPECT_EQ(Axis(), (std::vector<float>{844, 845, 846, 847, 848, 849}));
    // Each table entry is an index into the axis. Tone 2 stays at 894 while tone 1 steps 869, 870,
    // 871, and because f1 counts twice the products 844, 846, 848 skip every other axis value:
    // indexes 0, 2, 4.
    EXPECT_EQ(Points(fimSWeepStdPoint, 4), (std::vector<int>{0, 2, 4, -1}));
    // Going down, tone 1 stays at 869 and tone 2 falls from 894 to 889. The product 2·869 − f2
    // then rises by one at a time from 844 to 849 and uses all six axis values.
    EXPECT_EQ(Points(g_nSweepStdPointDown, 7), (std::vector<int>{0, 1, 2, 3, 4, 5, -1}));
    ASSERT_GT(g_nPlotWidth, 500);  // the curve control's plot width
    // The scale is plot width per MHz: the axis spans 849 − 844 = 5 MHz. It is the span that
    // divides, not the number of points.
    EXPECT_FLOAT_EQ(fimSize, static_cast<float>(g_nPlotWidth) / 5.0f);
    EXPECT_EQ(m_view->m_f1Text, "869.0");
    EXPECT_EQ(m_view->m_f2Text, "894.0");
    EXPECT_EQ(m_view->m_fimText, "844.0");
    EXPECT_EQ(g_nImCoefF1, 2);
    EXPECT_EQ(g_nImCoefF2, 1);
    EXPECT_FLOAT_EQ(step, 1.0f);
    EXPECT_EQ(g_nCarrierBandLow, 869);
    EXPECT_EQ(g_nCarrierBandHigh, 894);
    EXPECT_EQ(g_nImBandLow, 824);
    EXPECT_EQ(g_nImBandHigh, 849);
    EXPECT_EQ(m_view->m_calF1Start, 869);
    EXPECT_EQ(m_view->m_calF1Stop, 880);
    EXPECT_EQ(m_view->m_calF2Start, 885);
    EXPECT_EQ(m_view->m_calF2Stop, 894);
    EXPECT_EQ(m_view->m_adcCalF1Text, "869");
    EXPECT_EQ(m_view->m_adcCalF2Text, "894");
    EXPECT_EQ(strpow1, "00430");
    EXPECT_TRUE(fileExists("amps_pow_setup.ccz"));   // created empty
    EXPECT_TRUE(fileExists("amps_im3_setup.ccz"));
    EXPECT_EQ(g_init, kAfterDialogue + 1);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(BandSetupTest, VariantHardwareMovesTheCalibrationAndPlanValues)
{
    g_hwVariant = 1;
    SetUpBand(BAND_AMPS, IMTYPE_IM5, MEAS_SWEEP);
    // On variant 0 tone 1 stops at 880 and tone 2 starts at 885. Here both limits move to the far
    // edge of the 869 to 894 carrier band, so the two calibration ranges are no longer kept apart.
    EXPECT_EQ(m_view->m_calF1Stop, 894);
    EXPECT_EQ(m_view->m_calF2Start, 869);
    EXPECT_FLOAT_EQ(g_fSweepStopF2, 879.0f);  // 885 − 6v
    EXPECT_FLOAT_EQ(g_fSweepStopF1, 879.0f);
    // Going back to variant 0 within the same test shows that the variant is taken into account at
    // each set-up and that nothing of the variant 1 plan stays behind.
    g_hwVariant = 0;
    SetUpBand(BAND_AMPS, IMTYPE_IM5, MEAS_SWEEP);
    EXPECT_FLOAT_EQ(g_fSweepStopF2, 885.0f);
}

TEST_F(BandSetupTest, RecutOnlyAboveFirmware349)
{
    FirmVersion = 3.49f;  // not above 3.49 in single precision
    SetUpBand(BAND_EGSM);
    // In fixed mode the queue also carries the product to be measured. For this band it is 2·935 −
    // 960 = 910.
    EXPECT_EQ(Queue(), Plain({"#SPWA00430", "#SPWB00430"}, 910.0f));
    ResetDeviceCommandQueue();
    FirmVersion = Stepped("3.5");
    SetUpBand(BAND_EGSM);
    EXPECT_EQ(Queue(), Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 910.0f));
}

// Compensation is added to the stored or default power before the command is built, and the sum
// may reach 460 but not pass it. Tone 1 is checked and queued before tone 2 is looked at, so the
// point where a pass ends can be read from the queue.
TEST_F(BandSetupTest, ToneTwoPowerWithCompensation)
{
    struct Case {
        const char* file;
        const char* compensation1;
        const char* compensation2;
        std::vector<Queued> queue;
        const char* message;
    };
    // A power file holds two five-digit fields in tenths of a dBm, tone 1 first: 431 + 3 gives
    // 00434, and 440 − 15 gives 00425. From the default, 430 + 30 = 460 still goes out while 430 +
    // 31 = 461 is refused. A refusal for tone 2 leaves tone 1's command in the queue.
    const Case cases[] = {
        {"", "3.0", "", Plain({"#RECUT1", "#SPWA00460", "#SPWB00430"}, 910.0f), nullptr},
        {"0043100430", "0.3", "", Plain({"#RECUT1", "#SPWA00434", "#SPWB00430"}, 910.0f), nullptr},
        {"0045000440", "", "-1.5", Plain({"#RECUT1", "#SPWA00450", "#SPWB00425"}, 910.0f), nullptr},
        {"", "3.1", "", Plain({"#RECUT1"}), kF1TooHigh},
        {"", "", "3.2", Plain({"#RECUT1", "#SPWA00430"}), kF2TooHigh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.compensation1) + "/" + c.compensation2);
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        // A completed pass raises g_init by one, so it has to start from the same value in every
        // case for the comparisons below to hold.
        g_init = kAfterDialogue;
        // A value other than RESULT_NONE is needed here: a completed pass clears it and a refused
        // one leaves it, which tells the two apart.
        g_nResultStatus = RESULT_PASS;
        putFile("egsm_pow_setup.ccz", c.file);
        m_view->m_power1_compensation = QString::fromLatin1(c.compensation1);
        m_view->m_power2_compensation = QString::fromLatin1(c.compensation2);
        SetUpBand(BAND_EGSM);
        EXPECT_EQ(Queue(), c.queue);
        if (c.message) {
            EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message));
            EXPECT_EQ(g_init, kAfterDialogue);  // the pass ended: nothing else was touched
            EXPECT_EQ(g_nResultStatus, RESULT_PASS);
        } else {
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
            EXPECT_EQ(g_init, kAfterDialogue + 1);
            EXPECT_EQ(g_nResultStatus, RESULT_NONE);
        }
    }
    EXPECT_EQ(strpow1, "00430");  // the powers keep their values without compensation
}

// Two of the models calibrate in steps of 2 and the others listed here in steps of 1. Both tones
// get the same step.
TEST_F(BandSetupTest, CalibrationStepByModel)
{
    for (const char* model : {"QX-1300", "QX-1600", "QX-1200", ""}) {
        m_view->m_devType = QString::fromLatin1(model);
        SetUpBand(BAND_EGSM);
        const int expected = m_view->m_devType == "QX-1300" || m_view->m_devType == "QX-1600" ? 2 : 1;
        EXPECT_EQ(m_view->m_calF1Delta, expected) << model;
        EXPECT_EQ(m_view->m_calF2Delta, expected) << model;
    }
}

TEST_F(BandSetupTest, ImSetupFileOverridesThePlanAndGoesOutFirst)
{
    // Nine five-digit fields in tenths of a MHz: the fixed pair 870.0 and 894.0, the start pair
    // 869.0 and 894.0, the stop pair 871.0 and 889.0, the step 1.0, and one more pair, 869.0 and
    // 894.0, that has no command of its own.
    putFile("amps_im3_setup.ccz", "087000894008690089400871008890000100869008940");
    SetUpBand(BAND_AMPS, IMTYPE_IM3, MEAS_FIXED);
    EXPECT_FLOAT_EQ(fix_f1, 870.0f);
    EXPECT_FLOAT_EQ(g_fFixF2, 894.0f);
    EXPECT_FLOAT_EQ(g_fSweepStopF2, 889.0f);
    EXPECT_FLOAT_EQ(swpfixf2, 894.0f);
    // The seven frequency commands come before "#RECUT1" and the powers, in the order of the
    // file's fields. The product follows the file's fixed pair: 2·870 − 894 = 846.
    EXPECT_EQ(Queue(), Plain({"#SFA08700", "#SFB08940", "#SSA08690", "#SSB08940", "#STA08710", "#STB08890",
                              "#SWA00010", "#RECUT1", "#SPWA00430", "#SPWB00430"},
                             2 * 870.0f - 894.0f));
}

TEST_F(BandSetupTest, TdScdmaAUsesItsStoredToneNotAnIm3File)
{
    // The content is well formed, so if this band read an IM3 file, fix_f1 would become 870
    // instead of the 2020 expected below.
    putFile("td_im3_setup.ccz", "087000894008690089400871008890000100869008940");
    SetUpBand(BAND_TDA);
    EXPECT_FLOAT_EQ(fix_f1, 2020.0f);
    EXPECT_FLOAT_EQ(g_fFixF2, 2025.0f);
    EXPECT_EQ(m_view->m_f1Text, "2020.0");
    EXPECT_EQ(m_view->m_f2Text, "2025.0");
    // The set-up creates missing power and IM files empty, but it does not create the one for the
    // stored tone.
    EXPECT_FALSE(fileExists("tdb_f1.ccz"));
    EXPECT_EQ(Queue(), Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 2015.0f));
    EXPECT_EQ(g_nImBandLow, 2015);
    EXPECT_EQ(g_nImBandHigh, 2015);

    ResetDeviceCommandQueue();
    // The stored tone is a plain decimal number in MHz, unlike the five-digit fields of the other
    // setting files.
    putFile("tdb_f1.ccz", "2021.5");
    putFile("td_im5_setup.ccz", "093500960009250096000937009460000100925009600");
    SetUpBand(BAND_TDA, IMTYPE_IM5);
    EXPECT_FLOAT_EQ(fix_f1, 935.0f);  // the IM5 file read after the stored tone
    EXPECT_EQ(m_view->m_f1Text, "935.0");  // fixed mode shows the file's pair
    EXPECT_EQ(Queue(), Concat(Plain({"#SFA09350", "#SFB09600", "#SSA09250", "#SSB09600", "#STA09370", "#STB09460",
                                     "#SWA00010", "#RECUT1", "#SPWA00430"}),
                              {{"#SPWB00430", 0, 3.0f * 935.0f - 2.0f * 960.0f}}));

    // A cut file would send its missing fields as 0 MHz: it is refused, the stored tone stays.
    ResetDeviceCommandQueue();
    putFile("td_im5_setup.ccz", "20200");
    SetUpBand(BAND_TDA, IMTYPE_IM5);
    EXPECT_FLOAT_EQ(fix_f1, 2021.5f);
    // With the IM5 file refused, tone 1 comes from tdb_f1.ccz and tone 2 from the band's plan:
    // 3·2021.5 − 2·2025 = 2014.5. No frequency command is queued.
    EXPECT_EQ(Queue(), Concat(Plain({"#RECUT1", "#SPWA00430"}), {{"#SPWB00430", 0, 3.0f * 2021.5f - 2.0f * 2025.0f}}));
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("设置文件 td_im5_setup.ccz 中的值超出范围，已改用默认值。"));
}

// An order without a plan for this band still sets the coefficients, creates its setup file and
// sends the powers. Only the plan values stay as the preceding IM3 set-up left them.
TEST_F(BandSetupTest, TetraWithoutThatOrderSaysNotSupportedAndKeepsThePlan)
{
    SetUpBand(BAND_TETRA390, IMTYPE_IM3);
    // A marker no plan would give: finding it again after the IM9 set-up proves that the sweep
    // start was not written.
    g_fSweepStartF1 = 123.0f;
    ResetDeviceCommandQueue();
    SetUpBand(BAND_TETRA390, IMTYPE_IM9);
    EXPECT_EQ(MessageBoxScript::LastText(), "Not Supported");
    EXPECT_FLOAT_EQ(g_fSweepStartF1, 123.0f);
    EXPECT_FLOAT_EQ(fix_f1, 390.0f);
    EXPECT_EQ(g_nImCoefF1, 5);
    EXPECT_EQ(g_nImCoefF2, 4);
    EXPECT_TRUE(fileExists("TETRA_A_im9_setup.ccz"));
    // The new coefficients meet the kept IM3 pair: 5·390 − 4·397 = 1950 − 1588 = 362.
    EXPECT_EQ(Queue(), Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 5 * 390.0f - 4 * 397.0f));
    EXPECT_EQ(g_init, kAfterDialogue + 2);  // the set-up went on
}

// The inter-band type has no row in these bands. The two LTE700 halves and the TETRA band each
// show one message, while EGSM passes over it silently.
TEST_F(BandSetupTest, OrdersWithoutARowSaySomethingOnlyForTetraAndLte700)
{
    for (const int band : {BAND_EGSM, BAND_LTE700L, BAND_LTE700U, BAND_TETRA422}) {
        MessageBoxScript::Clear();
        SetUpBand(band, IMTYPE_INTERBAND);
        const bool says = band != BAND_EGSM;
        EXPECT_EQ(MessageBoxScript::Shown().size(), says ? 1u : 0u) << band;
    }
}

TEST_F(BandSetupTest, FixedTickPeriod)
{
    struct Case {
        int receiver;
        int replyMs;
        int period;
    };
    // The period is never below 100 ms here. A reply time lengthens it only with the internal
    // receiver, so 180 counts in the last case and is ignored in the first.
    const Case cases[] = {{RECEIVER_EXTERNAL, 180, 100}, {RECEIVER_INTERNAL, 0, 100}, {RECEIVER_INTERNAL, 180, 180}};
    for (const Case& c : cases) {
        g_nReceiverPort = c.receiver;
        RealReceiveTime = c.replyMs;
        g_nTwoToneTimeMs = 5000;  // 5000 / plot width + 1 is below 100
        SetUpBand(BAND_EGSM);
        EXPECT_EQ(tone2SetTimes, c.period) << c.receiver << " " << c.replyMs;
        // Fixed mode draws no frequency axis, so the scale is 0 instead of a width per MHz.
        EXPECT_FLOAT_EQ(fimSize, 0.0f);
        EXPECT_EQ(StoreDataPot, 0);
        EXPECT_FLOAT_EQ(g_fWorstFreq, 910.0f);
    }
}

// The run's up pass steps tone 1 upward with tone 2 held in every band: in a reversed band its
// products fall one step of f1 at a time, and each of them has its point.
TEST_F(BandSetupTest, ReversedDigDivsUpPassStepsToneOne)
{
    SetUpBand(BAND_DIGDIV, IMTYPE_IM3, MEAS_SWEEP);
    const std::vector<float> axis = Axis();
    ASSERT_EQ(axis.size(), 20u);
    EXPECT_FLOAT_EQ(axis.front(), 832.0f);
    EXPECT_FLOAT_EQ(axis.back(), 851.0f);
    // In a reversed band the product is 2·f2 − f1, so it falls while tone 1 rises from 791 to 810.
    // The axis stays in ascending order, which is why the first up point has the highest index and
    // the last one index 0.
    EXPECT_EQ(fimSWeepStdPoint[0], 19);  // 2·821 − 791 = 851
    EXPECT_EQ(fimSWeepStdPoint[19], 0);  // 2·821 − 810 = 832
    EXPECT_EQ(g_nSweepStdPointDown[0], 1);  // 2·812 − 791 = 833
    EXPECT_EQ(m_view->m_fimText, "851.0");  // 2·821 − 791
    EXPECT_EQ(g_nImBandLow, 832);

    ResetDeviceCommandQueue();
    SetUpBand(BAND_DIGDIV, IMTYPE_IM3, MEAS_FIXED);
    // The fixed product uses the reversed formula too and gives 851. The usual 2·f1 − f2 would
    // give 761, far below both tones.
    EXPECT_EQ(Queue().back().imFreq, 2 * 821.0f - 791.0f);
}

TEST_F(BandSetupTest, Lte700UKeepsThePreviousRangesAndIsReversed)
{
    // This band brings no ranges of its own, so AMPS is set up first to put known values there.
    // The assertions on 824, 894 and 869 below depend on this order.
    SetUpBand(BAND_AMPS);
    ResetDeviceCommandQueue();
    SetUpBand(BAND_LTE700U, IMTYPE_IM3, MEAS_SWEEP);
    EXPECT_EQ(g_nImBandLow, 824);  // AMPS's
    EXPECT_EQ(g_nCarrierBandHigh, 894);
    EXPECT_EQ(m_view->m_calF1Start, 869);
    EXPECT_EQ(m_view->m_adcCalF1Text, "869");
    const std::vector<float> axis = Axis();
    ASSERT_EQ(axis.size(), 17u);  // 776 .. 792, up and down on the same points
    EXPECT_FLOAT_EQ(axis.front(), 776.0f);
    EXPECT_FLOAT_EQ(axis.back(), 792.0f);
    EXPECT_EQ(fimSWeepStdPoint[0], 16);  // 2·760 − 728
    EXPECT_EQ(fimSWeepStdPoint[16], 0);  // 2·760 − 744
    EXPECT_EQ(g_nSweepStdPointDown[0], 0);  // 2·752 − 728
    EXPECT_EQ(m_view->m_fimText, "792.0");  // 2·760 − 728
    EXPECT_EQ(Queue(), kPowersOnly);
}

// Sets up each band and order that has a built-in plan, on both hardware variants, and checks that
// the product of the first up point lies in the band's IM range, both ends included.
TEST_F(BandSetupTest, EveryPlanStartsInsideItsBandsImRange)
{
    // The analyzer's UMTS2 defaults from IM5 on hold tone 2 at 2695 MHz, which puts their first
    // up points just below the receive band; they are kept as the analyzer has them.
    struct Outside {
        int imType;
        float first;
    };
    // These are the products of the first up point. For IM5, tone 1 at 2627 gives 3·2627 − 2·2695
    // = 2491.
    const Outside umts2[] = {{IMTYPE_IM5, 2491}, {IMTYPE_IM7, 2487}, {IMTYPE_IM9, 2480}, {IMTYPE_IM11, 2479}};
    int checked = 0;
    for (const int v : {0, 1}) {
        g_hwVariant = v;
        for (int band = BAND_AMPS; band <= BAND_WCS; ++band) {
            if (band == BAND_LTE700L || band == BAND_LTE700U)
                continue;  // no ranges of their own
            for (int imType = IMTYPE_IM3; imType <= IMTYPE_IM11; ++imType) {
                if (!BuiltInPlan(band, imType, v))
                    continue;
                SCOPED_TRACE(std::to_string(band) + " type " + std::to_string(imType) + " v " + std::to_string(v));
                ResetDeviceCommandQueue();
                SetUpBand(band, imType, MEAS_SWEEP);
                // This has to stop the test before the next line: an empty point list starts with
                // -1, which would index in front of fimStd.
                ASSERT_GE(fimSWeepStdPoint[0], 0);
                const float first = fimStd[fimSWeepStdPoint[0]];
                const Outside* known = nullptr;
                for (const Outside& o : umts2)
                    if (band == BAND_UMTS2 && o.imType == imType)
                        known = &o;
                if (known) {
                    EXPECT_FLOAT_EQ(first, known->first);
                    // The exceptions are pinned from both sides, by value and by lying below the
                    // range. A changed UMTS2 plan therefore shows up here and its row in the table
                    // has to be revised.
                    EXPECT_LT(first, g_nImBandLow);
                } else {
                    EXPECT_GE(first, g_nImBandLow);
                    EXPECT_LE(first, g_nImBandHigh);
                }
                ++checked;
            }
        }
    }
    // Thirteen bands with five orders, the four TETRA bands with three, WCS with five; twice.
    EXPECT_EQ(checked, 2 * (13 * 5 + 4 * 3 + 5));
}

// A stored step of 0 is refused with the whole file before anything of it is sent: the sweep
// and the spectrum are built on the band's plan.
TEST_F(BandSetupTest, StepOfZeroIsRefusedWithItsFile)
{
    // The seventh field, the step, is 00000 while the other eight are filled in. A single bad
    // field is enough to drop the whole file.
    putFile("egsm_im3_setup.ccz", "093500960009250096000937009460000000925009600");
    for (const int mode : {MEAS_SWEEP, MEAS_SPECTRUM}) {
        SCOPED_TRACE(mode);
        ResetDeviceCommandQueue();
        g_init = kAfterDialogue;
        SetUpBand(BAND_EGSM, IMTYPE_IM3, mode);
        EXPECT_EQ(Queue(), kPowersOnly);
        EXPECT_FLOAT_EQ(step, 1.0f);
        EXPECT_FALSE(Axis().empty());
        EXPECT_EQ(g_init, kAfterDialogue + 1);  // the set-up still ends normally
    }
    // The messages are not cleared between the two modes, so the single entry covers both set-ups.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);  // told once
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("设置文件 egsm_im3_setup.ccz 中的值超出范围，已改用默认值。"));
}

// Without a row for the band the pass ends early: nothing is queued and g_init is not raised. The
// step is already back at 1.0 by then, which the 0.5 put there beforehand makes visible.
TEST_F(BandSetupTest, BandsWithoutARowEndTheSetUp)
{
    for (const int band : {BAND_NONE, BAND_QR1100}) {
        step = 0.5f;
        SetUpBand(band);
        EXPECT_TRUE(Queue().empty()) << band;
        EXPECT_EQ(g_init, kAfterDialogue) << band;
        EXPECT_FLOAT_EQ(step, 1.0f);  // set before the band is looked up
    }
}

TEST_F(BandSetupTest, WifiIsSetUpAndTheDialogueGoesOn)
{
    SetUpBand(BAND_WIFI);
    // The product is 2·2442 − 2484 = 2400, exactly the lower end of the IM range checked next.
    EXPECT_EQ(Queue(), Plain({"#RECUT1", "#SPWA00430", "#SPWB00430"}, 2 * 2442.0f - 2484.0f));
    EXPECT_EQ(g_nImBandLow, 2400);
    EXPECT_EQ(g_nImBandHigh, 2428);
    EXPECT_EQ(g_init, kAfterDialogue + 1);
}

TEST_F(BandSetupTest, SpectrumListLeavesTheDownPointsAlone)
{
    // A marker in the down table. Spectrum mode fills only the up points, so the 7 has to survive
    // the set-up.
    g_nSweepStdPointDown[0] = 7;
    SetUpBand(BAND_AMPS, IMTYPE_IM7, MEAS_SPECTRUM);
    // Tone 1 from 877 to 880 with tone 2 at 894, always as the third order.
    EXPECT_EQ(Axis(), (std::vector<float>{860, 862, 864, 866}));
    // The points are numbered along the axis without gaps, because the axis holds only the
    // products of this one pass: 2·877 − 894 = 860 up to 2·880 − 894 = 866.
    EXPECT_EQ(Points(fimSWeepStdPoint, 5), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(g_nSweepStdPointDown[0], 7);
    // Four points, but a span of 866 − 860 = 6 MHz, and the span sets the scale.
    EXPECT_FLOAT_EQ(fimSize, static_cast<float>(g_nPlotWidth) / 6.0f);
    EXPECT_EQ(m_view->m_fimText, "860.0");
    EXPECT_EQ(m_view->m_f1Text, "877.0");
    EXPECT_EQ(m_view->m_f2Text, "894.0");
}

TEST_F(BandSetupTest, ResultsAndReadOutsAreReset)
{
    // Each of these is first given a value that differs from its reset state, since a field that
    // was already clear would prove nothing.
    g_nResultStatus = RESULT_FAIL_FINAL;
    g_nShowSweepGroup = 3;
    m_view->m_resultText = QStringLiteral("-120.3 dBm");
    m_view->m_consoleReply = QStringLiteral("SR");
    StoreData[5] = -110.0f;
    StoreDataPot = 9;
    g_PathLoss = 2.5f;
    SetUpBand(BAND_EGSM);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(g_nShowSweepGroup, 0);
    EXPECT_TRUE(m_view->m_resultText.isEmpty());
    EXPECT_TRUE(m_view->m_consoleReply.isEmpty());
    EXPECT_FLOAT_EQ(StoreData[5], 0.0f);
    EXPECT_EQ(StoreDataPot, 0);
    EXPECT_EQ(g_byCalTable[11], 25);
    EXPECT_EQ(m_view->m_f1Text, "935.0");
    EXPECT_EQ(m_view->m_fimText, "910.0");
}

TEST_F(BandSetupTest, DuringTheDialogueTheSetUpStartsTheStatusStage)
{
    // The start value decides what follows. From kAfterDialogue a set-up only adds one, while from
    // 3 it reaches 4 and the status stage runs on in the same pass, so the status command ends up
    // last in the queue.
    g_init = 3;
    g_isSWStart = 0;
    SetUpBand(BAND_EGSM);
    EXPECT_EQ(g_init, 5);  // 4 after the set-up, and the status stage counts on
    EXPECT_EQ(Queue().back().text, Protocol::StatusCommand(kSstStartStatus));
}

TEST_F(BandSetupTest, WithoutAMainWindowOnlyTheMessageShows)
{
    m_frame.reset();
    // With the main window gone the method returns after its message, before it queues a command
    // or raises g_init.
    m_view->HardBandInit();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("使用ZOL软件时，其它窗口不要挡住测试界面或测试界面最小化。"));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(g_init, kAfterDialogue);
}

// Damaged setting files: nothing the dialogs would refuse is sent; the band's defaults stand in
// and the operator is told which file was refused.
TEST_F(BandSetupTest, DamagedSettingFilesAreRefusedBeforeAnythingIsSent)
{
    // The file text and the expected commands are both built from the band's own values, so the
    // "good" case stays right if the built-in plan changes.
    const QByteArray goodIm3 = ImSetupFileText(BuiltInValues(3, BAND_LTE700, 0, false));
    const std::vector<Queued> goodIm3Commands = [&] {
        std::vector<Queued> queue;
        const ImSetupValues v = BuiltInValues(3, BAND_LTE700, 0, false);
        for (const QByteArray& command : ImSetCommands(v, true, true))
            queue.push_back({command, 0, 0.0f});
        return queue;
    }();
    struct Case {
        const char* name;
        const char* file;
        QByteArray text;
        std::vector<Queued> frequencies;  // before "#RECUT1"
        const char* powers[2];
        bool refused;
    };
    // Powers are judged tone by tone: 00461 falls back to 00430 while its neighbour 00400 is kept,
    // and 00460 and 00200 are still accepted. A frequency file is refused as a whole, so its cases
    // expect no frequency command. An empty file means defaults and is no reason for a message.
    const Case cases[] = {
        {"letters", "lte_pow_setup.ccz", "abcdefghij", {}, {"00430", "00430"}, true},
        {"cut", "lte_pow_setup.ccz", "00100", {}, {"00430", "00430"}, true},
        {"negative", "lte_pow_setup.ccz", "-0050-0050", {}, {"00430", "00430"}, true},
        {"one tone high", "lte_pow_setup.ccz", "0046100400", {}, {"00430", "00400"}, true},
        {"edges", "lte_pow_setup.ccz", "0046000200", {}, {"00460", "00200"}, false},
        {"empty", "lte_pow_setup.ccz", "", {}, {"00430", "00430"}, false},
        {"nines", "lte_im3_setup.ccz", QByteArray(45, '9'), {}, {"00430", "00430"}, true},
        {"zeros", "lte_im3_setup.ccz", QByteArray(45, '0'), {}, {"00430", "00430"}, true},
        {"garbled", "lte_im3_setup.ccz", "07450xxxxx", {}, {"00430", "00430"}, true},
        {"outside the band", "lte_im3_setup.ccz", "093500960005000096000900005000000010925009600", {},
         {"00430", "00430"}, true},
        {"good", "lte_im3_setup.ccz", goodIm3, goodIm3Commands, {"00430", "00430"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A settings folder of its own: a file is told of once per folder.
        QTemporaryDir root;
        qputenv("ZOL_ROOT", root.path().toLocal8Bit());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("ZOL")));
        // The environment variable and the ZOL folder have to be in place before this call, and
        // the call before putFile, so that the case's file lands in the new folder.
        SetSystemDrive();
        ResetDeviceCommandQueue();
        MessageBoxScript::Clear();
        g_init = kAfterDialogue;
        putFile(c.file, c.text);
        SetUpBand(BAND_LTE700, IMTYPE_IM3, MEAS_SWEEP);
        std::vector<Queued> expected = c.frequencies;
        for (const char* text : {"#RECUT1", "#SPWA", "#SPWB"})
            expected.push_back({QByteArray(text), 0, 0.0f});
        // The last two expected entries are the bare "#SPWA" and "#SPWB", completed here with the
        // case's digits, for example to "#SPWA00430".
        expected[expected.size() - 2].text += c.powers[0];
        expected.back().text += c.powers[1];
        std::vector<Queued> queued = Queue();
        // The product frequency is blanked on both sides, so this test compares the commands and
        // their order but not the frequency that goes with them.
        for (Queued& q : queued)
            q.imFreq = 0.0f;
        EXPECT_EQ(queued, expected);
        EXPECT_EQ(strpow1, c.powers[0]);
        EXPECT_EQ(strpow2, c.powers[1]);
        if (c.refused) {
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
            EXPECT_EQ(MessageBoxScript::LastText(),
                      QString::fromUtf8("设置文件 %1 中的值超出范围，已改用默认值。").arg(QString::fromLatin1(c.file)));
        } else {
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
        }
        EXPECT_EQ(g_init, kAfterDialogue + 1);
    }
}

// The same file refused again (another band change, a run start) is not told again.
TEST_F(BandSetupTest, ARefusedFileIsToldOnce)
{
    putFile("lte_pow_setup.ccz", "-0050-0050");
    SetUpBand(BAND_LTE700);
    // Another order reads the same power file again. It is refused again and the defaults are
    // used, but the message count stays at one.
    SetUpBand(BAND_LTE700, IMTYPE_IM5);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    putFile("lte_im5_setup.ccz", QByteArray(45, '9'));
    SetUpBand(BAND_LTE700, IMTYPE_IM5);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);  // another file is told of
}
