// The three layouts of the result spreadsheet as rows of cells.
#include "common/CodePage.h"
#include "common/ShellTypes.h"
#include "results/ResultSheetLayouts.h"
#include "tests/results/ResultSamples.h"

#include <gtest/gtest.h>

namespace {

// The short serial 300 comes out padded to five digits, 00300, while the minute in the date stays
// unpadded as 5. HeaderVariants checks the padded form of the date.
TEST(SheetLayouts, HeaderCells)
{
    ResultData d = AmpsFixedResult();
    d.deviceSerial = "300";
    EXPECT_EQ(ResultSheetHeader(d),
              QStringList({"f1: 869MHz START: 869MHz STOP: 871MHz POWER: +43dBm",
                           "f2: 894MHz START: 894MHz STOP: 889MHz POWER: +43dBm", "MEAS IM3",
                           "UNIT dBm", "2-TON", "Model Nr QX-1300", "SERIAL: 00300",
                           "2015-11-20-14-5"}));
}

TEST(SheetLayouts, HeaderVariants)
{
    ResultData d = AmpsSweepResult();
    d.dbc = true;
    d.imOrder = 11;
    d.modelCode.clear();  // not yet identified: no model description
    // A one-digit power is padded to two digits behind its sign, so 5.0 becomes +05dBm.
    d.power1 = 5.0f;
    // With fromShownFile set, the minute takes two digits: the last header cell ends in 05, not 5.
    d.date.fromShownFile = true;
    const QStringList header = ResultSheetHeader(d);
    EXPECT_EQ(header[0], "f1: 869MHz START: 869MHz STOP: 871MHz POWER: +05dBm");
    EXPECT_EQ(header[2], "MEAS IM11");
    EXPECT_EQ(header[3], "UNIT dBc");
    EXPECT_EQ(header[4], "SWEEP");
    EXPECT_EQ(header[5], "Model Nr");
    EXPECT_EQ(header[7], "2015-11-20-14-05");
}

TEST(SheetLayouts, FixedLayoutHoldsOnlyTheMeasuredValues)
{
    const SheetRows rows = FixedSheetRows(AmpsFixedResult());
    // One header row, one title row, three readings, then the limit line and the serial number.
    // The assertion must stop the test here, because the lines below index up to rows[6].
    ASSERT_EQ(rows.size(), 1 + 1 + 3 + 2);
    EXPECT_EQ(rows[1], QStringList({"Time", "Level"}));
    EXPECT_EQ(rows[2], QStringList({"0.000", "-095.32"}));
    // Levels are padded to three digits before the point, so -5 reads -005.00.
    EXPECT_EQ(rows[3], QStringList({"0.100", "-005.00"}));
    EXPECT_EQ(rows[4], QStringList({"0.200", "-105.32"}));
    EXPECT_EQ(rows[5], QStringList({"Limit Line: ", "-90.000000"}));
    EXPECT_EQ(rows[6], QStringList({"Ser No: ", "DUT1"}));
}

TEST(SheetLayouts, SplitLayoutPutsTheSweepsSideBySide)
{
    ResultData d = AmpsSweepResult();
    // The serial is stored as code page bytes, and the last row must give it back as the same
    // Unicode text.
    d.dutSerial = ToCodePage(QStringLiteral("样品-'01"));
    const SheetRows rows = SplitSheetRows(d);
    ASSERT_EQ(rows.size(), 2 + 5 + 2);  // the longer down sweep decides
    EXPECT_EQ(rows[1], QStringList({"fIM", "Level"}));
    EXPECT_EQ(rows[2], QStringList({"844.0", "-110.50", "844.0", "-120.00", " ", " ", " ", " "}));
    EXPECT_EQ(rows[5], QStringList({"847.0", "-112.00", "847.0", "-123.25", " ", " ", " ", " "}));
    // The up sweep ends at 847.0, so its pair is filled with single spaces, not empty strings, and
    // the row keeps its eight cells.
    EXPECT_EQ(rows[6], QStringList({" ", " ", "848.0", "-124.00", " ", " ", " ", " "}));
    EXPECT_EQ(rows[7], QStringList({"Limit Line: ", "-90.000000"}));
    EXPECT_EQ(rows[8], QStringList({"Ser No: ", QStringLiteral("样品-'01")}));
}

TEST(SheetLayouts, DetailLayoutRunsTheCarriersByStep)
{
    ResultData d = AmpsSweepResult();
    d.step = 0.5f;
    d.dbc = true;
    const SheetRows rows = DetailSheetRows(d);
    // Titles, the down heading, five down points, the up heading and four up points make 12 rows.
    ASSERT_EQ(rows.size(), 1 + 1 + 5 + 1 + 4);
    EXPECT_EQ(rows[0].size(), 9);
    EXPECT_EQ(rows[0][0], "Carrier 1 Freq, MHz");
    EXPECT_EQ(rows[1], QStringList({"Down Sweep Detail"}));
    EXPECT_EQ(rows[2], QStringList({"869.0", "894.5", "43.0", "43.0", "dBm", "IM3", "844.0",
                                    "-120.00", "dBc"}));
    EXPECT_EQ(rows[3][1], "894.0");
    EXPECT_EQ(rows[7], QStringList({"Up Sweep Detail"}));
    // The up sweep moves the first carrier by the step: 868.5 in its first row and 868.5 + 3 * 0.5
    // = 870.0 in its fourth, with the second carrier at 894.0 in both.
    EXPECT_EQ(rows[8].mid(0, 2), QStringList({"868.5", "894.0"}));
    EXPECT_EQ(rows[11].mid(0, 2), QStringList({"870.0", "894.0"}));
}

TEST(SheetLayouts, ChoosingTheLayout)
{
    struct Case {
        int mode;
        bool written, autoSplit, request, detail;
        SheetLayout layout;
    };
    // Fixed mode wins over the flags. With written false, a sweep gets Split when autoSplit or
    // request is set, even if detail is set too; with written true, the same flags give Detail.
    for (const Case& c : {Case{MEAS_FIXED, true, true, true, true, SheetLayout::Fixed},
                          Case{MEAS_SWEEP, false, true, false, true, SheetLayout::Split},
                          Case{MEAS_SWEEP, false, false, true, false, SheetLayout::Split},
                          Case{MEAS_SWEEP, true, true, true, true, SheetLayout::Detail},
                          Case{MEAS_SPECTRUM, false, false, false, true, SheetLayout::Detail},
                          Case{MEAS_SWEEP, false, false, false, false, SheetLayout::None}})
        EXPECT_EQ(ChooseSheetLayout(c.mode, c.written, c.autoSplit, c.request, c.detail), c.layout);
}

}  // namespace
