// What the saver takes from the run and the band, and how the result files are replaced.
#include "common/ShellTypes.h"
#include "results/ResultFiles.h"
#include "results/ResultPoints.h"
#include "results/ResultText.h"
#include "results/SaveBandTable.h"
#include "results/SheetFile.h"
#include "results/Workbook.h"
#include "tests/results/ResultSamples.h"
#include "tests/results/ResultFileTestCase.h"
#include "tests/results/WorkbookRows.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

class ResultSaveTest : public ResultFileTestCase {
protected:
    // Hidden files are listed too, so a temporary file left by a save would show up. QDir sorts by
    // name, which lets the tests compare with a literal list.
    QStringList folderEntries() const
    {
        return QDir(m_root.path()).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST(ResultPoints, RunTick)
{
    struct Case {
        int tick, port, reply, fromFile, expected;
    };
    // The rules in turn: without a reply time the tick stays; with port 1 a slower reply raises it
    // to 250; with port 0 the reply is ignored; 50 is raised to the minimum of 100; a tick of 300
    // already exceeds the reply; and a tick from a file, 200, beats all of these.
    for (const Case& c : {Case{100, 1, 0, 0, 100}, Case{100, 1, 250, 0, 250},
                          Case{100, 0, 250, 0, 100}, Case{50, 0, 0, 0, 100},
                          Case{300, 1, 250, 0, 300}, Case{100, 1, 250, 200, 200}})
        EXPECT_EQ(RunTickMs(c.tick, c.port, c.reply, c.fromFile), c.expected);
}

// The analyzer's own receiver keeps the reply to the last tick's query too: 52 values.
TEST(ResultPoints, FixedRunOfFiveSecondsHas52Values)
{
    std::vector<float> store(4000, -100.0f);
    store[50] = -80.0f;
    const QList<ResultPoint> points = FixedResultPoints(store, 5000, 100, false, 0.0f);
    // 5000 / 100 is 50 gaps, so 51 places from time 0 to 5.0 s, and the reading after the run's
    // time makes 52.
    ASSERT_EQ(points.size(), 52);
    EXPECT_FLOAT_EQ(points[50].x, 5.0f);
    EXPECT_FLOAT_EQ(points[50].level, -80.0f);
    EXPECT_FLOAT_EQ(points[51].x, 5.1f);
    const QList<ResultPoint> dbc = FixedResultPoints(store, 200, 100, true, 40.0f);
    // 200 ms gives 3 places plus the one after them. In dBc the reference is subtracted: -100 − 40
    // = -140.
    ASSERT_EQ(dbc.size(), 4);
    EXPECT_FLOAT_EQ(dbc[0].level, -140.0f);
    // The run's time would ask for about 10,000 points, but the list ends with the store's 4000
    // places.
    EXPECT_EQ(FixedResultPoints(store, 1000000, 100, false, 0.0f).size(), 4000);
}

// The store's place after the run's time holds a reading only with the analyzer's own
// receiver; an empty place (an external receiver's run, a loaded file) adds no point.
TEST(ResultPoints, TakeTheReadingAfterTheTimeOnlyWhenItIsThere)
{
    // The run covers 51 places. With 52 filled the next one is added, with 60 still just one more
    // is taken, and with 30 the unfilled places up to the run's time keep their points.
    const struct {
        int stored;
        int expected;
    } cases[] = {{52, 52}, {51, 51}, {60, 52}, {30, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<float> store(4000, 0.0f);
        std::fill_n(store.begin(), c.stored, -100.0f);
        // The last filled place gets its own level, so an offset by one place would be noticed.
        store[c.stored - 1] = -80.0f;
        const QList<ResultPoint> points = FixedResultPoints(store, 5000, 100, false, 0.0f);
        ASSERT_EQ(points.size(), c.expected);
        EXPECT_FLOAT_EQ(points.last().x, float(c.expected - 1) / 10.0f);
        // With 60 filled places the marked one lies beyond the returned list and must not be
        // indexed.
        if (c.stored <= c.expected) {
            EXPECT_FLOAT_EQ(points[c.stored - 1].level, -80.0f);
        }
    }
}

// A run cut short leaves empty places (0.0) up to its time: in dBc as in dBm each is written
// as the 0.00 that reads back as no reading, never as 0 minus the reference.
TEST(ResultPoints, EmptyPlacesStayEmptyInDbcAsInDbm)
{
    std::vector<float> store(4000, 0.0f);
    std::fill_n(store.begin(), 3, -100.0f);
    store[4] = -90.0f;  // a reading after an empty place
    for (const bool dbc : {false, true}) {
        SCOPED_TRACE(dbc ? "dBc" : "dBm");
        const float reference = dbc ? 43.0f : 0.0f;
        const QList<ResultPoint> points = FixedResultPoints(store, 500, 100, dbc, reference);
        // 500 ms gives places 0 to 5. Place 6 is empty and adds no point, although the run has
        // gaps before it.
        ASSERT_EQ(points.size(), 6);
        // Places 3 and 5 are empty and stay 0.0 in both units, while the reading of -90 between
        // them becomes -133 in dBc.
        const float expected[6] = {-100.0f - reference, -100.0f - reference, -100.0f - reference,
                                   0.0f, -90.0f - reference, 0.0f};
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(points[i].level, expected[i]) << i;
    }
}

TEST(ResultPoints, SweepSkipsZeroLevelsAndEndsAtTheFirstEmptySlot)
{
    const std::vector<float> fim = {844.0f, 845.0f, 846.0f};
    const std::vector<float> levels = {-110.0f, 0.0f, -112.0f, -113.0f};
    // -1 marks the end of the sweep, so the level -113.0 stored at that place is not used. The
    // second point has a slot but the level 0.0, which means no reading, and it is left out.
    const std::vector<int> pointSlots = {0, 1, 2, -1};
    const QList<ResultPoint> points = SweepResultPoints(levels, pointSlots, fim, true, 43.0f);
    ASSERT_EQ(points.size(), 2);
    EXPECT_FLOAT_EQ(points[0].x, 844.0f);
    EXPECT_FLOAT_EQ(points[0].level, -153.0f);
    EXPECT_FLOAT_EQ(points[1].x, 846.0f);
}

TEST(SaveBandTable, BuiltInValuesAndVariantShifts)
{
    // Dereferencing without a check holds just for selections the table knows; the last three
    // lines of this test show some for which the optional is empty.
    const HeaderFrequencies amps = *BuiltInFrequencies(BAND_AMPS, IMTYPE_IM3, 0);
    // For AMPS these are the fixed pair 869 and 894, f1 from 869 to 871, f2 falling from 894 to
    // 889, and the held pair.
    EXPECT_EQ(amps, (HeaderFrequencies{869, 894, 869, 871, 894, 889, 869, 894}));
    // The third argument selects a variant of the band, for which the table's stop frequency can
    // differ.
    EXPECT_FLOAT_EQ((*BuiltInFrequencies(BAND_AMPS, IMTYPE_IM5, 1))[kStopF2], 879.0f);
    EXPECT_FLOAT_EQ((*BuiltInFrequencies(BAND_DCS, IMTYPE_IM3, 1))[kStopF2], 1825.0f);
    EXPECT_FLOAT_EQ((*BuiltInFrequencies(BAND_TETRA390, IMTYPE_IM5, 0))[kStartF1], 391.5f);
    EXPECT_FLOAT_EQ((*BuiltInFrequencies(BAND_UMTS2, IMTYPE_IM5, 0))[kHeldF2], 2690.0f);
    EXPECT_FALSE(BuiltInFrequencies(BAND_NONE, IMTYPE_IM3, 0));
    EXPECT_FALSE(BuiltInFrequencies(BAND_AMPS, IMTYPE_INTERBAND, 0));
    EXPECT_FALSE(BuiltInFrequencies(BAND_TETRA392, IMTYPE_IM9, 0));
}

TEST(SaveBandTable, SelectionsStepsAndFiles)
{
    EXPECT_FALSE(SaveSupportsSelection(BAND_LTE700L, IMTYPE_INTERBAND));
    EXPECT_TRUE(SaveSupportsSelection(BAND_LTE700U, IMTYPE_IM11));
    EXPECT_FALSE(SaveSupportsSelection(BAND_TETRA390, IMTYPE_IM9));
    EXPECT_TRUE(SaveSupportsSelection(BAND_TETRA392, IMTYPE_IM7));
    // The saver supports this selection although BuiltInFrequencies has no entry for it, so
    // support does not promise that built-in frequencies exist.
    EXPECT_TRUE(SaveSupportsSelection(BAND_AMPS, IMTYPE_INTERBAND));
    EXPECT_EQ(SaveSweepStep(BAND_LTE700L, IMTYPE_IM5), 1.0f);
    EXPECT_EQ(SaveSweepStep(BAND_DIGDIV, IMTYPE_IM11), 1.0f);
    EXPECT_EQ(SaveSweepStep(BAND_TETRA390, IMTYPE_IM3), 0.5f);
    // The step is optional as well: DIG-DIV has one for IM11 but none for IM3, and a caller has to
    // handle the empty case.
    EXPECT_FALSE(SaveSweepStep(BAND_DIGDIV, IMTYPE_IM3));
    EXPECT_EQ(BandPowerSetupFile(BAND_AMPS), "amps_pow_setup.ccz");
    EXPECT_EQ(BandPowerSetupFile(BAND_TDA), "td_pow_setup.ccz");
    EXPECT_EQ(BandImSetupFile(BAND_TETRA390, IMTYPE_IM7), "TETRA_A_im7_setup.ccz");
    EXPECT_EQ(BandImSetupFile(BAND_DIGDIV, IMTYPE_IM11), "dig-div_im11_setup.ccz");
    // An empty name stands for a band without a power setup file.
    EXPECT_TRUE(BandPowerSetupFile(BAND_QR1100).isEmpty());
    // The text is cut every five characters into "00430", "00425" and "01". A shorter rest still
    // counts as a field.
    EXPECT_EQ(FiveCharFields("004300042501"), QList<int>({430, 425, 1}));
}

TEST_F(ResultSaveTest, AmpsWithoutSetupFilesTakesTheBuiltInValuesAndLeavesEmptyFiles)
{
    const SaveHeader header = ReadSaveHeader(BAND_AMPS, IMTYPE_IM3, 0);
    ASSERT_TRUE(header.frequencies);
    EXPECT_EQ(*header.frequencies, *BuiltInFrequencies(BAND_AMPS, IMTYPE_IM3, 0));
    EXPECT_FLOAT_EQ(header.power1, 43.0f);
    EXPECT_EQ(header.imOrder, 3);
    // ReadSaveHeader is not a pure read: setup files that did not exist are there afterwards,
    // empty, and the built-in values are used.
    EXPECT_TRUE(fileExists(QStringLiteral("amps_pow_setup.ccz")));
    EXPECT_TRUE(fileBytes(QStringLiteral("amps_im3_setup.ccz")).isEmpty());
}

TEST_F(ResultSaveTest, SetupFilesOverrideThePowersAndTheFixedAndSweepValues)
{
    // Each field is five characters in tenths: "00400" is 40.0 dBm and "00425" is 42.5 dBm. In the
    // next file "19300" is 1930.0 MHz.
    putFile(QStringLiteral("pcs_pow_setup.ccz"), "0040000425");
    putFile(QStringLiteral("pcs_im5_setup.ccz"), "193001950019400");
    const SaveHeader header = ReadSaveHeader(BAND_PCS, IMTYPE_IM5, 0);
    EXPECT_FLOAT_EQ(header.power1, 40.0f);
    EXPECT_FLOAT_EQ(header.power2, 42.5f);
    const HeaderFrequencies& f = *header.frequencies;
    EXPECT_FLOAT_EQ(f[kFixF1], 1930.0f);
    EXPECT_FLOAT_EQ(f[kFixF2], 1950.0f);
    EXPECT_FLOAT_EQ(f[kStartF1], 1940.0f);
    EXPECT_FLOAT_EQ(f[kStartF2], 0.0f);  // fields the file lacks count 0
    EXPECT_FLOAT_EQ(f[kStopF1], 0.0f);
    EXPECT_FLOAT_EQ(f[kHeldF1], 1950.0f);  // held values always from the table

    ResultData sweep;
    // sweep has to be set before the frequencies are applied, because it decides which pair
    // becomes f1 and f2: here the held pair 1950 and 1990, not the fixed pair 1930 and 1950 from
    // the file.
    sweep.sweep = true;
    ApplyHeaderFrequencies(sweep, f);
    EXPECT_FLOAT_EQ(sweep.f1, 1950.0f);
    EXPECT_FLOAT_EQ(sweep.f2, 1990.0f);
    EXPECT_FLOAT_EQ(sweep.f1Start, 1940.0f);
}

TEST_F(ResultSaveTest, TdScdmaAFixedPairComesFromItsFile)
{
    // Without tdb_f1.ccz the value is 2020.0, and unlike the setup files of AMPS above this file
    // is not created by reading.
    EXPECT_FLOAT_EQ((*ReadSaveHeader(BAND_TDA, IMTYPE_IM3, 0).frequencies)[kFixF1], 2020.0f);
    EXPECT_FALSE(fileExists(QStringLiteral("tdb_f1.ccz")));
    // This file holds a plain decimal number, not five-character fields in tenths.
    putFile(QStringLiteral("tdb_f1.ccz"), "2017.5");
    // Four fields of 1000.0 would replace the fixed pair in another band. For TD-SCDMA-A the pair
    // must ignore them: f1 comes from tdb_f1.ccz and f2 stays 2025.
    putFile(QStringLiteral("td_im3_setup.ccz"), "10000100001000010000");
    const HeaderFrequencies f = *ReadSaveHeader(BAND_TDA, IMTYPE_IM3, 0).frequencies;
    EXPECT_FLOAT_EQ(f[kFixF1], 2017.5f);
    EXPECT_FLOAT_EQ(f[kFixF2], 2025.0f);
}

TEST(ResultFiles, KindOfAPath)
{
    struct Case {
        const char* path;
        bool text, scramble;
    };
    // Two separate choices follow from the ending. The case of the letters does not matter for
    // .txt and .dat; .dat is scrambled text, and .aa is scrambled without being the text form.
    for (const Case& c : {Case{"a.txt", true, false}, Case{"a.TXT", true, false},
                          Case{"a.dat", true, true}, Case{"a.DAT", true, true},
                          Case{"a.xls", false, false}, Case{"a.csv", false, false},
                          Case{"a.xa", false, false}, Case{"a.aa", false, true}}) {
        const ResultFileKind kind = ResultFileKindOf(QString::fromLatin1(c.path));
        EXPECT_EQ(kind.text, c.text) << c.path;
        EXPECT_EQ(kind.scramble, c.scramble) << c.path;
    }
}

TEST_F(ResultSaveTest, OverwritingALongerFileLeavesNoTraceOfIt)
{
    // 5000 bytes are more than the new text needs, so writing over them without cutting the file
    // would leave a tail of x.
    write(path("r.txt"), QByteArray(5000, 'x'));
    ASSERT_TRUE(SaveResultFile(path("r.txt"), AmpsFixedResult(), SheetLayout::Fixed));
    EXPECT_EQ(readAll(path("r.txt")), ResultTextFileBytes(AmpsFixedResult()));
    ASSERT_TRUE(SaveResultFile(path("r.DAT"), AmpsFixedResult(), SheetLayout::Fixed));
    EXPECT_EQ(readAll(path("r.DAT")), ResultDatFileBytes(AmpsFixedResult()));
    EXPECT_EQ(folderEntries(), QStringList({"r.DAT", "r.txt"}));  // no temporary file left
}

TEST_F(ResultSaveTest, ASpreadsheetReplacesTheOldWorkbookWhole)
{
    // The old file is to have two sheets. The braces on the next line end the CSheetFile object
    // before the path is saved again.
    ASSERT_TRUE(SaveResultFile(path("r.xls"), AmpsSweepResult(), SheetLayout::Split));
    { CSheetFile backup(path("r.xls"), kResultSheetName, true); }  // adds a second sheet
    ASSERT_TRUE(SaveResultFile(path("r.xls"), AmpsFixedResult(), SheetLayout::Fixed));
    const std::optional<Workbook> book = ReadWorkbookFile(path("r.xls"), nullptr);
    ASSERT_TRUE(book);
    // A single sheet shows that the save replaced the workbook and did not add to the one on disk.
    ASSERT_EQ(book->sheets.size(), 1);
    EXPECT_EQ(book->sheets[0].name, "ZOL_Test");
    EXPECT_EQ(book->sheets[0].rowCount(), 7);
    EXPECT_EQ(RowsOf(book->sheets[0])[0][4].text, "2-TON");
}

TEST_F(ResultSaveTest, NoLayoutWritesNothing)
{
    // true means that nothing failed, not that a file exists: without a layout there is nothing to
    // write.
    ASSERT_TRUE(SaveResultFile(path("s.xls"), AmpsSweepResult(), SheetLayout::None));
    EXPECT_FALSE(QFile::exists(path("s.xls")));
}

TEST_F(ResultSaveTest, OtherEndingsGiveTheDelimitedForm)
{
    ASSERT_TRUE(SaveResultFile(path("r.csv"), AmpsFixedResult(), SheetLayout::Fixed));
    const QByteArray csv = readAll(path("r.csv"));
    // Cells stand in quotes with the sheet name ZOL_Test between them as the separator, and rows
    // end in CR LF. Numbers keep their padded form, so -5.0 appears as -005.00.
    EXPECT_TRUE(csv.startsWith("\"f1: 869MHz START: 869MHz STOP: 871MHz POWER: +43dBm\"ZOL_Test\"f2: "));
    EXPECT_TRUE(csv.contains("\r\n\"0.100\"ZOL_Test\"-005.00\"\r\n"));
    ASSERT_TRUE(SaveResultFile(path("r.aa"), AmpsFixedResult(), SheetLayout::Fixed));
    // The .aa ending takes the same delimited route but scrambles it. Comparing the first four
    // bytes is enough to tell it from the .csv output.
    EXPECT_EQ(readAll(path("r.aa")).left(4), QByteArray("\"\x66\x13\xA3", 4));
}

TEST_F(ResultSaveTest, AFailedWriteKeepsTheOldFileAndReportsFailure)
{
    ASSERT_TRUE(SaveResultFile(path("r.txt"), AmpsFixedResult(), SheetLayout::Fixed));
    ASSERT_TRUE(SaveResultFile(path("r.xls"), AmpsFixedResult(), SheetLayout::Fixed));
    // Both old files are read before the limit is set, for the comparison byte by byte afterwards.
    const QByteArray oldText = readAll(path("r.txt"));
    const QByteArray oldBook = readAll(path("r.xls"));
    ResultData bigger = AmpsFixedResult();
    for (int i = 0; i < 2000; ++i)
        bigger.up.append({static_cast<float>(i) / 10.0f, -100.0f});
    {
        // The limit lasts for this block, so the checks after it run without it. The 2003 points
        // of bigger need far more than 1000 bytes.
        const FileSizeLimit limit(1000);
        QString error;
        EXPECT_FALSE(SaveResultFile(path("r.txt"), bigger, SheetLayout::Fixed, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(SaveResultFile(path("r.dat"), bigger, SheetLayout::Fixed));
        EXPECT_FALSE(SaveResultFile(path("r.xls"), bigger, SheetLayout::Fixed, &error));
    }
    EXPECT_EQ(readAll(path("r.txt")), oldText);
    EXPECT_EQ(readAll(path("r.xls")), oldBook);
    // There was no r.dat before, so the failed save must not leave a partial one either.
    EXPECT_FALSE(QFile::exists(path("r.dat")));
    EXPECT_EQ(folderEntries(), QStringList({"r.txt", "r.xls"}));
}

// A result of a few points fits whole in the file's write buffer: the limit is met only when
// the buffer is flushed. Every kind of result file then fails and the old file stays as it was.
TEST_F(ResultSaveTest, AShortSaveThatMeetsTheLimitKeepsTheOldFileByteForByte)
{
    ResultData longer = AmpsFixedResult();
    for (int i = 0; i < 200; ++i)
        longer.up.append({static_cast<float>(i) / 10.0f, -100.0f});
    for (const char* name : {"SN 00000.txt", "SN 00000.dat", "SN 00000.xls"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SaveResultFile(path(name), AmpsFixedResult(), SheetLayout::Fixed));
        const QByteArray good = readAll(path(name));
        // The probe has the same ending and so the same file format. Its size tells how large the
        // longer result becomes in that format.
        const QString probe = path(QStringLiteral("probe") + QString::fromLatin1(name).right(4));
        ASSERT_TRUE(SaveResultFile(probe, longer, SheetLayout::Fixed));
        const qint64 longerSize = QFileInfo(probe).size();
        // The probe has to go, or it would appear in the folder list at the end.
        ASSERT_TRUE(QFile::remove(probe));
        // These two checks secure the setup: the limit must fall short of the new file, and the
        // new file must fit in the buffer, or the failure would not come at the flush.
        ASSERT_GT(longerSize, good.size() + 100);
        ASSERT_LT(longerSize, 16384);  // below the write buffer
        {
            // The limit is 100 bytes above the old size, so a file as large as the old one would
            // pass and the longer one cannot.
            const FileSizeLimit limit(static_cast<rlim_t>(good.size()) + 100);
            QString error;
            EXPECT_FALSE(SaveResultFile(path(name), longer, SheetLayout::Fixed, &error));
            EXPECT_FALSE(error.isEmpty());
        }
        EXPECT_EQ(readAll(path(name)), good);
    }
    EXPECT_EQ(folderEntries(), QStringList({"SN 00000.dat", "SN 00000.txt", "SN 00000.xls"}));
}

// A new file that cannot be written whole is not left behind cut short.
TEST_F(ResultSaveTest, AShortSaveThatMeetsTheLimitLeavesNoNewFile)
{
    const FileSizeLimit limit(100);
    EXPECT_FALSE(SaveResultFile(path("r.txt"), AmpsFixedResult(), SheetLayout::Fixed));
    EXPECT_FALSE(SaveResultFile(path("r.xls"), AmpsFixedResult(), SheetLayout::Fixed));
    // Neither a target nor a hidden temporary file may remain after the two failed saves.
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(ResultSaveTest, ASheetThatCannotBeBuiltKeepsTheOldFile)
{
    ASSERT_TRUE(SaveResultFile(path("r.xls"), AmpsFixedResult(), SheetLayout::Fixed));
    const QByteArray old = readAll(path("r.xls"));
    SheetRows tooMany = FixedSheetRows(AmpsFixedResult());
    // The loop stops at 65,537 rows, one more than an .xls sheet can hold. The save therefore
    // fails while the sheet is built, with no limit on the file size involved.
    while (tooMany.size() <= 65536)
        tooMany.append({QStringLiteral("0.1"), QStringLiteral("-100.00")});
    QString error;
    EXPECT_FALSE(SaveResultSheet(path("r.xls"), tooMany, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path("r.xls")), old);
    EXPECT_EQ(folderEntries(), QStringList({"r.xls"}));
}

}  // namespace
