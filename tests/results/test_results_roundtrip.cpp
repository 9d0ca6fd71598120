// Results saved in every form and loaded back, and result spreadsheets of other programs.
#include "common/CodePage.h"
#include "common/RunResults.h"
#include "results/ResultFiles.h"
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "results/ResultText.h"
#include "tests/results/ResultSamples.h"
#include "tests/results/ResultFileTestCase.h"

namespace {

// Saves a run as text, .dat and spreadsheet, reads each file back and compares the parsed result
// with the run. ReadResultContent brings a file of any of these forms to the same result text, so
// ParseResultText is the one parser behind them. The spreadsheet import is also tested in its
// parts: cells gathered into one semicolon-separated string, and such a string rebuilt into the
// text's lines. Two workbook fixtures then go through the whole path.
const QString kFixtures = QStringLiteral(ZOL_FIXTURES "/xls/");

// The tests compare these lists with EXPECT_EQ, so there is no tolerance: a float that differs in
// its last bit fails.
QList<float> Xs(const QList<ResultPoint>& points)
{
    QList<float> xs;
    for (const ResultPoint& p : points)
        xs.append(p.x);
    return xs;
}

QList<float> Levels(const QList<ResultPoint>& points)
{
    QList<float> levels;
    for (const ResultPoint& p : points)
        levels.append(p.level);
    return levels;
}

// The x values of one direction of a loaded sweep, through its slots.
QList<float> SlotXs(const LoadedResult& r, const QList<int>& pointSlots)
{
    QList<float> xs;
    // value() gives a default for a slot that fimStd lacks, so a bad slot shows as a wrong x
    // instead of a crash.
    for (const int slot : pointSlots)
        xs.append(r.fimStd.value(slot));
    return xs;
}

class RoundTripTest : public ResultFileTestCase {
protected:

    // The ending of the name selects the form. The checks are EXPECT because gtest's ASSERT works
    // only in functions that return void; after a failure the function goes on and parses whatever
    // text it got.
    LoadedResult saveAndLoad(const QString& name, const ResultData& data, SheetLayout layout)
    {
        QString error;
        EXPECT_TRUE(SaveResultFile(path(name), data, layout, &error)) << error.toStdString();
        const QByteArray text = ReadResultContent(path(name), &error);
        EXPECT_FALSE(text.isEmpty()) << name.toStdString() << error.toStdString();
        return ParseResultText(text);
    }

    // Holds the header values that both sample runs share; only the mode differs between them.
    static void expectHeader(const LoadedResult& r, bool sweep)
    {
        EXPECT_EQ(r.fixedMode, !sweep);
        EXPECT_FLOAT_EQ(r.f1, 869.0f);
        EXPECT_FLOAT_EQ(r.f2, 894.0f);
        EXPECT_EQ(r.f1StopText, "0871.0");
        EXPECT_EQ(r.f2StopText, "0889.0");
        EXPECT_FLOAT_EQ(r.power1, 43.0f);
        EXPECT_EQ(r.imText, "IM3");
        EXPECT_EQ(LoadedModelCode(r, QString()), "QX-1300");
        EXPECT_EQ(r.deviceSerial, "00000");
        EXPECT_EQ(r.dateText, "2015-11-20 14:05");
        // The next line dereferences the optional, so a missing limit has to stop here. This ends
        // the helper only, and the calling test goes on.
        ASSERT_TRUE(r.limit);
        EXPECT_FLOAT_EQ(*r.limit, -90.0f);
        EXPECT_EQ(r.dutSerial, QByteArray("DUT1"));
    }
};

TEST_F(RoundTripTest, FixedRunInEveryForm)
{
    const ResultData d = AmpsFixedResult();
    for (const char* name : {"f.txt", "f.dat", "f.xls"}) {
        SCOPED_TRACE(name);
        const LoadedResult r = saveAndLoad(QString::fromLatin1(name), d, SheetLayout::Fixed);
        expectHeader(r, false);
        EXPECT_EQ(r.times, Xs(d.up));
        EXPECT_EQ(r.upLevels, Levels(d.up));
        // The header has no field for the tick; it follows from the spacing of the point times,
        // 0.1 s apart, which makes 100 ms.
        EXPECT_EQ(LoadedFixedTickMs(r), 100);
    }
}

TEST_F(RoundTripTest, SweepRunInEveryForm)
{
    const ResultData d = AmpsSweepResult();
    for (const char* name : {"s.txt", "s.dat", "s.xls"}) {
        SCOPED_TRACE(name);
        const LoadedResult r = saveAndLoad(QString::fromLatin1(name), d, SheetLayout::Split);
        expectHeader(r, true);
        EXPECT_EQ(SlotXs(r, r.upSlots), Xs(d.up));
        EXPECT_EQ(SlotXs(r, r.downSlots), Xs(d.down));
        EXPECT_EQ(r.upLevels, Levels(d.up));
        EXPECT_EQ(r.downLevels, Levels(d.down));
    }
}

// A receiver's reading and the losses added to it have more decimals than the file's level
// field: the run keeps its values as the file holds them. Kept as measured, a run that FAILs
// by 0.0105 dB over a -40 dBm limit (-39.9895) was read back from its file as -39.99, 0.00998
// dB over: a PASS.
TEST_F(RoundTripTest, StoredLevelsLoadBackAsTheRunKeptThem)
{
    ResultData d = AmpsFixedResult();
    d.limit = -40.0f;
    // With 1.25 added these become -39.9895, the case beside the limit, -119.0833, about -93.755,
    // close to a half step, 1.2451, a level above zero, and -86.875, an exact tie between two
    // hundredths.
    const float readings[] = {-41.2395f, -120.3333f, -95.004999f, -0.0049f, -88.125f};
    float time = 0.0f;
    d.up.clear();
    for (const float reading : readings) {
        d.up.append({time, StorableLevel(reading + 1.25f)});
        time += 0.1f;
    }
    for (const char* name : {"r.txt", "r.dat", "r.xls"}) {
        SCOPED_TRACE(name);
        const LoadedResult r = saveAndLoad(QString::fromLatin1(name), d, SheetLayout::Fixed);
        // Equality holds only if StorableLevel returns the very float that parsing the two-decimal
        // field gives.
        EXPECT_EQ(r.upLevels, Levels(d.up));
    }
}

TEST_F(RoundTripTest, CommentAndLongSerialSurviveTheDat)
{
    ResultData d = AmpsFixedResult();
    d.deviceSerial = "QX13A123456";
    d.dbc = true;
    d.comment = QByteArray("\xD0\xA0\xA1\xA1 \xB0\xA1\n", 8);
    const LoadedResult r = saveAndLoad(QStringLiteral("c.dat"), d, SheetLayout::Fixed);
    // The 11-character serial makes the header 204 bytes instead of 198, so the date and the
    // points are found only with the shifted offsets.
    EXPECT_TRUE(r.longHeader);
    EXPECT_TRUE(r.dbcFile);
    EXPECT_EQ(r.deviceSerial, "QX13A123456");
    EXPECT_EQ(r.comment, d.comment);
    EXPECT_EQ(r.upLevels, Levels(d.up));
}

TEST_F(RoundTripTest, SheetsWithoutOrWithALongModelKeepTheOffsets)
{
    for (const char* model : {"", "QX-1300 SIM-ANALYZE", "QX13"}) {
        SCOPED_TRACE(model);
        ResultData d = AmpsSweepResult();
        d.model = model;
        // *model is the first character, zero for the empty name, which therefore gets an empty
        // code.
        d.modelCode = *model ? QStringLiteral("QX-1300") : QString();
        const LoadedResult r = saveAndLoad(QStringLiteral("m.xls"), d, SheetLayout::Split);
        // A long model must not pass for a long serial. The second name has 19 characters; written
        // whole into the 7-character field, it would move the date by 12.
        EXPECT_FALSE(r.longHeader);
        EXPECT_EQ(r.upLevels, Levels(d.up));
        EXPECT_EQ(r.downLevels, Levels(d.down));
        EXPECT_EQ(r.dateText, "2015-11-20 14:05");
    }
}

TEST_F(RoundTripTest, LoadingASpreadsheetLeavesItUntouched)
{
    ASSERT_TRUE(SaveResultFile(path("r.xls"), AmpsFixedResult(), SheetLayout::Fixed));
    // CSheetFile opened with its backup flag adds a sheet to the workbook it loads. Comparing all
    // bytes shows that reading a result does no such thing.
    const QByteArray before = readAll(path("r.xls"));
    EXPECT_FALSE(ReadResultContent(path("r.xls")).isEmpty());
    EXPECT_EQ(readAll(path("r.xls")), before);
}

TEST(SheetImport, CarrierCellRebuildsToTheTextLine)
{
    // The cells hold shorter forms that the text's fixed offsets need filled out: 1805MHz becomes
    // 1805.0 MHz, minute 5 becomes 05 and time 0.100 becomes 00.100. The Time and Level titles are
    // dropped.
    const QByteArray text = RebuildResultText(
        "f1: 1805MHz START: 1805MHz STOP: 1880MHz POWER: +43dBm;"
        "f2: 1880MHz START: 1880MHz STOP: 1850MHz POWER: +05dBm;MEAS IM3;UNIT dBm;2-TON;"
        "Model Nr QX-1300;SERIAL: 00300;2015-11-20-14-5;Time;Level;0.100;-105.23;"
        "Limit Line:;-90.000000;Ser No:;X;");
    // One empty line stands before the limit here, where ResultText writes two.
    EXPECT_EQ(text,
              "f1 1805.0 MHz START 1805.0 MHz STOP 1880.0 MHz POWER +43.0 dBm\n"
              "f2 1880.0 MHz START 1880.0 MHz STOP 1850.0 MHz POWER +05.0 dBm\n"
              "MEAS IM3 UNIT dBm 2-TON\n"
              "Model Nr. QX-1300, SERIAL 00300\n"
              "20151120 14:05\n\n"
              "00.100;-105.23\n"
              "\nLimit Line: -90.000000\n"
              "Ser No: X\n");
}

TEST(SheetImport, DownCellsGoInBeforeTheLimit)
{
    const QList<QStringList> rows = {
        {"h1", "h2"}, {"fIM", "Level"}, {"844.0", "-1", "850.0", "-3", " "},
        {" ", " ", "851.0", "-4"}, {"Limit Line: ", "-90"}};
    // Blank cells are left out, so the second data row gives just its down pair, 851.0 and -4. The
    // limit's label loses its trailing space.
    EXPECT_EQ(GatherSheetCells(rows), "h1;h2;fIM;Level;844.0;-1;850.0;-3;851.0;-4;Limit Line:;-90;");
    EXPECT_TRUE(GatherSheetCells({{" ", ""}}).isEmpty());
}

class FixtureLoadTest : public ZolTestCase {};

TEST_F(FixtureLoadTest, FixedFixtureLoads)
{
    QString error;
    const QByteArray text =
        ReadResultContent(kFixtures + QStringLiteral("fixed-by-spreadsheet-program.xls"), &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    // These 198 bytes are the whole header for a five-character serial, so a fault in the rebuild
    // shows here before the parser runs.
    EXPECT_EQ(text.left(198),
              "f1 0869.0 MHz START 0869.0 MHz STOP 0871.0 MHz POWER +43.0 dBm\n"
              "f2 0894.0 MHz START 0892.0 MHz STOP 0894.0 MHz POWER +43.0 dBm\n"
              "MEAS IM3 UNIT dBm 2-TON\n"
              "Model Nr. QX-1300, SERIAL 00300\n"
              "20151120 14:05\n\n");
    const LoadedResult r = ParseResultText(text);
    EXPECT_TRUE(r.fixedMode);
    EXPECT_EQ(r.times, QList<float>({0.0f, 0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(r.upLevels, QList<float>({-112.40f, -111.85f, -89.20f, -113.05f}));
    // A missing limit counts as 0 and fails against -90, without an empty optional being
    // dereferenced.
    EXPECT_FLOAT_EQ(r.limit.value_or(0.0f), -90.0f);
    EXPECT_EQ(r.dutSerial, QByteArray("DUT-0001"));
    EXPECT_EQ(r.deviceSerial, "00300");
}

TEST_F(FixtureLoadTest, SplitSweepFixtureLoads)
{
    QString error;
    const QByteArray text = ReadResultContent(kFixtures + QStringLiteral("sweep-split-by-xlwt.xls"), &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    const LoadedResult r = ParseResultText(text);
    EXPECT_FALSE(r.fixedMode);
    EXPECT_FALSE(r.longHeader);
    EXPECT_EQ(LoadedModelCode(r, QString()), "QX-1300");
    // The fixture's down sweep starts at the last up frequency: the repeated frequency is the
    // down sweep's first point.
    EXPECT_EQ(r.upLevels, QList<float>({-112.40f, -111.85f, -89.20f, -113.05f, -114.00f}));
    EXPECT_EQ(r.downLevels, QList<float>({-110.10f, -109.95f, -111.30f, -112.75f}));
    // The down slots keep the order of the sweep, so x falls from 848 to 845.
    EXPECT_EQ(SlotXs(r, r.downSlots), QList<float>({848.0f, 847.0f, 846.0f, 845.0f}));
    // The serial is held as code page bytes, so the expected text is converted before the
    // comparison.
    EXPECT_EQ(r.dutSerial, ToCodePage(QStringLiteral("样品-01")));
}

}  // namespace
