// Reading result texts back: offsets, the serial-length rule, the sweep split and the
// frequency merge, band recognition and the dBc reference.
#include "common/ShellTypes.h"
#include "results/DatScramble.h"
#include "results/LegacyResult.h"
#include "results/LoadBandTable.h"
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "results/ResultText.h"
#include "tests/results/ResultSamples.h"
#include "tests/results/ResultFileTestCase.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

// The writer and the parser are checked against each other: ResultText builds the text and
// ParseResultText has to give the same fields back. A change of field widths or order on one side
// fails here unless the other side follows.
TEST(ResultLoad, FixedAmpsText)
{
    ResultData d = AmpsFixedResult();
    d.comment = "first\nsecond";
    const LoadedResult r = ParseResultText(ResultText(d));
    EXPECT_FALSE(r.longHeader);
    EXPECT_TRUE(r.fixedMode);
    EXPECT_FALSE(r.dbcFile);
    // Header values come back twice, as the file's own text with its leading zeros and as a
    // number: "0869.0" here and 869.0 in f1 below.
    EXPECT_EQ(r.f1Text, "0869.0");
    EXPECT_EQ(r.f2Text, "0894.0");
    EXPECT_EQ(r.f1StopText, "0871.0");
    EXPECT_EQ(r.power1Text, "43.0");
    EXPECT_FLOAT_EQ(r.f1, 869.0f);
    EXPECT_FLOAT_EQ(r.power2, 43.0f);
    EXPECT_EQ(r.imText, "IM3");
    EXPECT_EQ(r.imType, IMTYPE_IM3);
    // coefM and coefN are m and n in m·f1 − n·f2, so IM3 has m = 2.
    EXPECT_EQ(r.coefM, 2);
    EXPECT_EQ(r.modelToken, "QX-1300,");  // the comma after the field is no separator
    // The code in the file wins over the second argument, QX-9, and comes without the comma that
    // modelToken still carries.
    EXPECT_EQ(LoadedModelCode(r, QStringLiteral("QX-9")), "QX-1300");
    EXPECT_EQ(r.deviceSerial, "00000");
    EXPECT_EQ(r.dateText, "2015-11-20 14:05");
    // limit is an optional value. ASSERT ends the test when it is empty, so the dereference below
    // is not reached.
    ASSERT_TRUE(r.limit);
    EXPECT_FLOAT_EQ(*r.limit, -90.0f);
    EXPECT_EQ(r.dutSerial, QByteArray("DUT1"));
    EXPECT_EQ(r.comment, "first\nsecond");
    EXPECT_EQ(r.times, QList<float>({0.0f, 0.1f, 0.2f}));
    // The short value -5.0 between two longer ones must not shift the reading of the level after
    // it.
    EXPECT_EQ(r.upLevels, QList<float>({-95.32f, -5.0f, -105.32f}));
    EXPECT_TRUE(r.downLevels.isEmpty());
    EXPECT_FLOAT_EQ(r.fixedFim, 844.0f);  // 2 * 869 - 894
    // The tick is the gap between the first two times, 0.1 s − 0 s = 100 ms. The run's time is the
    // last time in the list, 0.2 s = 200 ms.
    EXPECT_EQ(LoadedFixedTickMs(r), 100);
    EXPECT_EQ(LoadedTwoToneTimeMs(r), 200);
}

TEST(ResultLoad, FixedTimingFromTheFirstTimes)
{
    ResultData d = AmpsFixedResult();
    // With points 0.2 s apart the tick has to become 200 ms: it follows the times in the text and
    // is not a constant 100 ms.
    d.up = {{0.0f, -100.0f}, {0.2f, -100.0f}, {0.4f, -100.0f}};
    EXPECT_EQ(LoadedFixedTickMs(ParseResultText(ResultText(d))), 200);
    d.up = {{0.0f, -100.0f}};
    EXPECT_EQ(LoadedTwoToneTimeMs(ParseResultText(ResultText(d))), 1000);  // one point: time 0 counts as 1,000 ms
    d.up.clear();
    for (int i = 0; i < 1200; ++i)  // times past 100 s widen the time field
        d.up.append({static_cast<float>(i) * 0.1f, -100.0f - static_cast<float>(i % 7)});
    const LoadedResult r = ParseResultText(ResultText(d));
    ASSERT_EQ(r.times.size(), 1200);
    // 1199 % 7 is 2, so the last level is -102.0. A reader that lost its place where the time
    // field widens would miss it.
    EXPECT_FLOAT_EQ(r.upLevels[1199], -100.0f - 1199 % 7);
    EXPECT_EQ(LoadedTwoToneTimeMs(r), 119900);
}

TEST(ResultLoad, ABlankModelFieldKeepsTheConnectedAnalyzersCode)
{
    // A text written with the model QX13 yields no model code, so LoadedModelCode returns its
    // second argument. FixedAmpsText covers the other branch, where the file's code beats that
    // argument.
    ResultData d = AmpsFixedResult();
    d.model = "QX13";
    EXPECT_EQ(LoadedModelCode(ParseResultText(ResultText(d)), QStringLiteral("QX-1300")), "QX-1300");
}

TEST(ResultLoad, Im11IsReadAtTheOneDigitOffsets)
{
    // "IM11" is one character longer than "IM3". The date and the three levels behind it must
    // still be found, and the extra character must not be taken for the long header.
    ResultData d = AmpsFixedResult();
    d.imOrder = 11;
    const LoadedResult r = ParseResultText(ResultText(d));
    EXPECT_EQ(r.imText, "IM11");
    EXPECT_EQ(r.imType, IMTYPE_IM11);
    // Order 11 is 6 + 5, the product 6·f1 − 5·f2, hence n = 5.
    EXPECT_EQ(r.coefN, 5);
    EXPECT_FALSE(r.longHeader);
    EXPECT_EQ(r.upLevels.size(), 3);
    EXPECT_EQ(r.dateText, "2015-11-20 14:05");
}

TEST(ResultLoad, ElevenCharacterSerialGivesTheLongHeader)
{
    ResultData d = AmpsFixedResult();
    // This serial has 11 characters where the sample's "00000" has 5, so what follows it in the
    // header sits 6 characters further on. The date and the levels below show that the parser
    // allowed for the shift.
    d.deviceSerial = "QX13A123456";
    const LoadedResult r = ParseResultText(ResultText(d));
    EXPECT_TRUE(r.longHeader);
    EXPECT_EQ(r.deviceSerial, "QX13A123456");
    EXPECT_EQ(r.dateText, "2015-11-20 14:05");
    EXPECT_EQ(r.upLevels, QList<float>({-95.32f, -5.0f, -105.32f}));
}

TEST(ResultLoad, SweepWithCoincidingFrequenciesGivesOneEntryEach)
{
    const LoadedResult r = ParseResultText(ResultText(AmpsSweepResult()));
    EXPECT_FALSE(r.fixedMode);
    // Nine points, four up and five down, share five table entries because 844 to 847 occur in
    // both sweeps. The slots are indexes into fimStd, one for each point of a sweep.
    EXPECT_EQ(r.fimStd, QList<float>({844.0f, 845.0f, 846.0f, 847.0f, 848.0f}));
    EXPECT_EQ(r.upSlots, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(r.downSlots, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(r.upLevels, QList<float>({-110.5f, -111.0f, -89.25f, -112.0f}));
    EXPECT_EQ(r.downLevels, QList<float>({-120.0f, -121.5f, -122.0f, -123.25f, -124.0f}));
    // 600 is the length the axis has to fill. The table spans 848 − 844 = 4 MHz, and a step of 0.5
    // divides that into 8 parts.
    const std::optional<LoadedScale> scale = LoadedSweepScale(r, 600);
    ASSERT_TRUE(scale);
    EXPECT_FLOAT_EQ(scale->step, 0.5f);      // 1 MHz of fIM is half a MHz of f1
    EXPECT_FLOAT_EQ(scale->fimSize, 75.0f);  // 600 / (4 / 0.5)
}

TEST(ResultLoad, UpFrequenciesAreMergedIntoTheDownTable)
{
    ResultData d = AmpsSweepResult();
    // The down frequencies 845 and 846 form the table first. Then 843.5 is inserted before them,
    // 845.02 is close enough to 845 to share its slot, and 849 goes to the end, which gives the up
    // slots 0, 1 and 3.
    d.up = {{843.5f, -100.0f}, {845.02f, -100.0f}, {849.0f, -100.0f}};
    d.down = {{845.0f, -101.0f}, {846.0f, -102.0f}};
    const LoadedResult r = ParseResultText(ResultText(d));
    EXPECT_EQ(r.fimStd, QList<float>({843.5f, 845.0f, 846.0f, 849.0f}));
    EXPECT_EQ(r.upSlots, QList<int>({0, 1, 3}));
    EXPECT_EQ(r.downSlots, QList<int>({1, 2}));  // moved up by the insertion before them
}

// A down sweep that begins at the up sweep's last frequency and falls (the inter-band f1 + f2)
// loads as it was saved, each point in its own list.
TEST(ResultLoad, ARepeatedFrequencyBeginsTheDownSweep)
{
    ResultData d = AmpsSweepResult();
    d.imOrder = 2;
    d.up.clear();
    d.down.clear();
    for (int i = 0; i <= 15; ++i)
        d.up.append({1865.0f + static_cast<float>(i), -100.0f - static_cast<float>(i)});
    for (int j = 0; j <= 10; ++j)
        d.down.append({1880.0f - static_cast<float>(j), -120.0f - static_cast<float>(j)});
    const LoadedResult r = ParseResultText(ResultText(d));
    // The text must split 16 to 11. A rule that waits for a falling frequency would leave the
    // second 1880 in the up list and split 17 to 10.
    ASSERT_EQ(r.upLevels.size(), 16);
    ASSERT_EQ(r.downLevels.size(), 11);
    EXPECT_EQ(r.upLevels.last(), -115.0f);
    EXPECT_EQ(r.downLevels.first(), -120.0f);
    // Levels keep the order of the file while fimStd is a merged table, so a point's frequency has
    // to be looked up through its slot and not by its position in the sweep.
    EXPECT_EQ(r.fimStd[r.upSlots.last()], 1880.0f);
    EXPECT_EQ(r.fimStd[r.downSlots.first()], 1880.0f);
    EXPECT_EQ(r.fimStd[r.downSlots.last()], 1870.0f);
    EXPECT_EQ(r.imType, 0);
    EXPECT_EQ(r.coefM, 1);  // f1 + f2: the sweep's axis is scaled by the tone step
    EXPECT_EQ(r.coefN, -1);
}

TEST(ResultLoad, AFallingFrequencyEndsTheUpSweep)
{
    ResultData d = AmpsSweepResult();
    d.up = {{844.0f, -100.0f}, {845.0f, -100.0f}};
    d.down = {{844.9f, -101.0f}, {844.0f, -102.0f}};  // exactly 0.1 below: still up
    const LoadedResult r = ParseResultText(ResultText(d));
    // 844.9 was saved as a down point but joins the up list, since the split is judged from the
    // frequencies. 844.0 lies 0.9 below the point before it, and that drop begins the down list.
    EXPECT_EQ(r.upLevels, QList<float>({-100.0f, -100.0f, -101.0f}));
    EXPECT_EQ(r.downLevels, QList<float>({-102.0f}));
}

// A sweep level at or above 0 dBm is a level of the file, not the end of its list.
TEST(ResultLoad, LevelsAboveZeroStayInTheSweep)
{
    ResultData d = AmpsSweepResult();
    // 12.5 stands inside the up list and 1234.56 opens the down list. A reader that took a level
    // of 0 or more for an end mark would lose the points behind them.
    d.up = {{844.0f, -100.0f}, {845.0f, 12.5f}, {846.0f, -101.0f}};
    d.down = {{845.5f, 1234.56f}, {844.5f, -102.0f}};
    const LoadedResult r = ParseResultText(ResultText(d));
    EXPECT_EQ(r.upLevels, QList<float>({-100.0f, 12.5f, -101.0f}));
    EXPECT_EQ(r.downLevels, QList<float>({1234.56f, -102.0f}));
    // LoadRefusal returns an empty optional for a result that may be shown, otherwise the message
    // for the user.
    EXPECT_FALSE(LoadRefusal(r, QStringLiteral("sweep.txt")));
}

// Only a file that reads to the end of its closing "Ser No:" line is shown.
TEST(ResultLoad, AFileThatDidNotReadWholeIsRefused)
{
    const QByteArray text = ResultText(AmpsFixedResult());
    // sizeof counts the literal's terminating zero, so 1 is taken off again. closed is then the
    // offset just past the line's newline.
    const qsizetype closed = text.indexOf("Ser No: DUT1\n") + qsizetype(sizeof "Ser No: DUT1\n") - 1;
    // Every shorter beginning of the text is tried, down to the one that lacks nothing but that
    // last newline. The expected message says that the file ended before its closing "Ser No:"
    // line.
    for (qsizetype cut = 1; cut < closed; ++cut)
        EXPECT_EQ(LoadRefusal(ParseResultText(text.left(cut)), QStringLiteral("run.txt")),
                  QStringLiteral("无法读取 run.txt：文件在其结尾的“Ser No:”行之前结束")) << cut;
    // What follows the closing line is not needed for the file to be accepted.
    EXPECT_FALSE(LoadRefusal(ParseResultText(text.left(closed)), QStringLiteral("run.txt")));
    EXPECT_FALSE(LoadRefusal(ParseResultText(text), QStringLiteral("run.txt")));
}

TEST(ResultLoad, LargeSweepsLoadCompletely)
{
    ResultData d = AmpsSweepResult();
    d.up.clear();
    d.down.clear();
    for (int i = 0; i < 2000; ++i) {
        // Both sweeps run from 800.0 to 999.9, so the drop back to 800.0 parts them. Neighbours
        // 0.1 MHz apart must stay separate entries while each down point joins its up twin: 4000
        // points, 2000 entries.
        d.up.append({800.0f + static_cast<float>(i) * 0.1f, -100.0f - static_cast<float>(i % 10)});
        d.down.append({800.0f + static_cast<float>(i) * 0.1f, -110.0f});
    }
    const LoadedResult r = ParseResultText(ResultText(d));
    EXPECT_EQ(r.upSlots.size(), 2000);
    EXPECT_EQ(r.downLevels.size(), 2000);
    EXPECT_EQ(r.fimStd.size(), 2000);
    EXPECT_FLOAT_EQ(r.upLevels[1999], -109.0f);
    // The limit and the DUT serial stand behind the point lists, so finding them shows that both
    // long lists were read to their end.
    ASSERT_TRUE(r.limit);
    EXPECT_EQ(r.dutSerial, QByteArray("DUT1"));
}

TEST(ResultLoad, DbcUnitAndMissingTail)
{
    ResultData d = AmpsFixedResult();
    d.dbc = true;
    QByteArray text = ResultText(d);
    // Cutting at the limit line also takes away the DUT serial and the comment. ParseResultText
    // still hands back what it could read; whether that is enough to show is left to LoadRefusal.
    text.truncate(text.indexOf("\nLimit"));
    const LoadedResult r = ParseResultText(text);
    EXPECT_TRUE(r.dbcFile);
    EXPECT_FALSE(r.limit);
    EXPECT_FALSE(r.dutSerial);
    EXPECT_TRUE(r.comment.isEmpty());
    EXPECT_EQ(r.upLevels.size(), 3);
}

TEST(ResultLoad, DamagedTextsReadAsEmptyFieldsWithoutHarm)
{
    const QByteArray text = ResultText(AmpsSweepResult());
    // The sample has four up levels, so a cut text that yields more would mean points were
    // invented or the sweeps wrongly split.
    for (qsizetype cut = 1; cut < text.size(); cut += 7)
        EXPECT_LE(ParseResultText(text.left(cut)).upLevels.size(), 4) << cut;
    // Here each field is a cell closed by a semicolon, and RebuildResultText turns the cells back
    // into result text, in which "f1:" becomes "f1 ".
    const QByteArray cells = "f1: 869MHz START: 869MHz STOP: 871MHz POWER: +43dBm;f2: 894MHz "
                             "START: 894MHz STOP: 889MHz POWER: +43dBm;MEAS IM3;UNIT dBm;SWEEP;"
                             "Model Nr;SERIAL: 00300;2015-11-20-14-5;fIM;Level;844.0;-1;";
    // The first cut keeps exactly "f1: ", so each tried text has the label whole, wherever else it
    // breaks off.
    for (qsizetype cut = 4; cut < cells.size(); ++cut)
        EXPECT_TRUE(RebuildResultText(cells.left(cut)).startsWith("f1 ")) << cut;
    QByteArray noise("f");
    // The formula gives the same bytes on each run, with values from 1 to 251. No zero byte
    // occurs, so nothing can stop early at a string end.
    for (int i = 0; i < 5000; ++i)
        noise += static_cast<char>((i * 37 + 11) % 251 + 1);
    const LoadedResult r = ParseResultText(noise);
    EXPECT_LE(r.fimStd.size(), 2000);
    EXPECT_FALSE(RebuildResultText(noise).isEmpty());
}

TEST(ResultLoad, ReportTexts)
{
    const LoadedReportTexts sweep = ReportTextsOf(ParseResultText(ResultText(AmpsSweepResult())));
    EXPECT_EQ(sweep.imOrder, "IM3");
    // The text means sweep mode; the one expected of the fixed run below means fixed-frequency
    // mode.
    EXPECT_EQ(sweep.mode, QStringLiteral("扫频模式"));
    // The values of f1 and f2 share one string, set apart by spaces as two columns, so the number
    // of spaces is part of the expected result.
    EXPECT_EQ(sweep.powers, "43.0dBm        43.0dBm");
    EXPECT_EQ(sweep.frequencies, "0869.0MHz      0894.0MHz");
    EXPECT_EQ(sweep.starts, "0869.0MHz      0894.0MHz");
    EXPECT_EQ(sweep.stops, "0871.0MHz      0889.0MHz");
    EXPECT_EQ(sweep.date, "2015-11-20 14:05");
    const LoadedReportTexts fixed = ReportTextsOf(ParseResultText(ResultText(AmpsFixedResult())));
    EXPECT_EQ(fixed.mode, QStringLiteral("点频模式"));
    // A fixed run has no sweep range to report, so its start text stays empty although the header
    // carries start values.
    EXPECT_TRUE(fixed.starts.isEmpty());
}

TEST(LoadBandTable, Recognition)
{
    // f1 and f2 are the tones in MHz, current is the band selected before the file is loaded, and
    // band and label are the expected answer.
    struct Case {
        float f1, f2;
        int current, band;
        const char* label;
    };
    // The pair of tones decides, not f1 alone: 2020 with 2025 is TD-SCDMA-A, with 2030 AWS. A
    // selected PCS gives way to the AMPS tones 869 and 894, but a selected LTE700L or LTE700U is
    // kept even when the tones match another band.
    for (const Case& c : {Case{925, 960, BAND_NONE, BAND_EGSM, "EGSM"},
                          Case{2020, 2025, BAND_NONE, BAND_TDA, "TD-SCDMA-A"},
                          Case{2020, 2030, BAND_NONE, BAND_AWS, "AWS"},
                          Case{2305, 2350, BAND_NONE, BAND_AWS, "AWS"},
                          Case{2110, 2170, BAND_NONE, BAND_UMTS, "UMTS"},
                          Case{869, 894, BAND_PCS, BAND_AMPS, "AMPS"},
                          Case{850, 894, BAND_NONE, BAND_DIGDIV, "DIG-DIV"},
                          Case{745, 792, BAND_NONE, BAND_LTE700, "LTE"},
                          Case{792, 822, BAND_NONE, BAND_DIGDIV, "DIG-DIV"},
                          Case{1930, 1990, BAND_NONE, BAND_PCS, "PCS"},
                          Case{1900, 1920, BAND_NONE, BAND_TDF, "TD-SCDMA-F"},
                          Case{1825, 1875, BAND_NONE, BAND_DCS, "DCS"},
                          Case{2442, 2484, BAND_NONE, BAND_TDE, "TD-SCDMA-E"},
                          Case{2620, 2695, BAND_NONE, BAND_UMTS2, "UMTS2"},
                          Case{3520, 3594, BAND_NONE, BAND_WIMAX, "WiMax"},
                          Case{1930, 1990, BAND_LTE700L, BAND_LTE700L, "LTE700L"},
                          Case{869, 894, BAND_LTE700U, BAND_LTE700U, "LTE700U"}}) {
        const LoadedBand band = RecognizeBand(c.f1, c.f2, c.current);
        EXPECT_EQ(band.bandIndex, c.band) << c.f1;
        EXPECT_STREQ(band.label, c.label) << c.f1;
    }
    // The report has its own wording for a band, apart from the short label.
    EXPECT_STREQ(RecognizeBand(869, 894, BAND_NONE).reportText, "AMPS 800");
}

TEST(LoadBandTable, DbcReference)
{
    // A file's own powers, its line loss already off, below what the power dialog takes.
    EXPECT_FLOAT_EQ(DbcReferenceOfFilePowers(18.5f, 18.5f), 18.5f);
    // A difference of 0.1 dB still counts as equal powers and the first one becomes the reference.
    // At 0.2 dB the reference is 43.0, whatever the file's powers are.
    EXPECT_FLOAT_EQ(DbcReferenceOfFilePowers(41.0f, 41.1f), 41.0f);
    EXPECT_FLOAT_EQ(DbcReferenceOfFilePowers(41.0f, 41.2f), 43.0f);  // powers differ
}

TEST(LegacyResult, SweepAndFixedLayouts)
{
    // 8 bytes of preamble, frequencies of 6 characters and a separator up to a field that
    // holds a line end, the up levels 3 bytes after that field, the down levels 9 bytes on.
    const QByteArray sweep = "LEGACY01"
                             "0844.0;0845.0;0844.0;"
                             "\n--up---\n"
                             "-100.0;-101.0;-102.0;"
                             "\n-down--\n"
                             "-110.0;-111.0;-112.0;";
    // Traced in bytes: the three frequencies fill 8 to 28, the field at 29 holds the line end and
    // stops the list, the up levels begin at 29 + 6 + 3 = 38, and the down levels at 59 + 9 = 68.
    const LegacyResult r = ParseLegacyResult(sweep);
    EXPECT_TRUE(r.sweep);
    EXPECT_EQ(r.fimStd, QList<float>({844.0f, 845.0f}));
    EXPECT_EQ(r.upSlots, QList<int>({0, 1, 0}));  // the repeated value points at its first entry
    EXPECT_EQ(r.upLevels, QList<float>({-100.0f, -101.0f, -102.0f}));
    EXPECT_EQ(r.downLevels, QList<float>({-110.0f, -111.0f, -112.0f}));
    // The entries lie 1 MHz apart; divided by the 2 passed in, that gives the step 0.5.
    const std::optional<LegacySweepScale> scale = LegacySweepScaleOf(r, 2, 600);
    ASSERT_TRUE(scale);
    EXPECT_FLOAT_EQ(scale->step, 0.5f);

    const QByteArray fixed = "LEGACY01"
                             "0000.0;0000.0;0000.0;0000.0;"
                             "\n--up---\n"
                             "-100.0;-101.0;-102.0;-103.0;";
    const LegacyResult f = ParseLegacyResult(fixed);
    // Frequencies that are all zero make it a fixed run. They still count the points: four of
    // them, so four levels are read and no down list is looked for.
    EXPECT_FALSE(f.sweep);
    EXPECT_EQ(f.upLevels.size(), 4);
    EXPECT_TRUE(f.downLevels.isEmpty());
    // This layout carries no times. Four points have three gaps of 100 ms between them, hence 300.
    EXPECT_EQ(LegacyTwoToneTimeMs(f), 300);
}

class ResultContentTest : public ResultFileTestCase {
protected:
    // Writes the bytes under the test folder and returns the full path, so that a test can pass
    // the result straight to the reader.
    QString put(const QString& name, const QByteArray& bytes) const
    {
        write(path(name), bytes);
        return path(name);
    }
};

TEST_F(ResultContentTest, TheContentDecidesNotTheName)
{
    const QByteArray text = ResultText(AmpsFixedResult());
    // Plain text under a .dat name and scrambled bytes under a .txt name must both give the same
    // text, so the reader has to look at the bytes.
    EXPECT_EQ(ReadResultContent(put(QStringLiteral("plain.dat"), ResultTextFileBytes(AmpsFixedResult()))), text);
    EXPECT_EQ(ReadResultContent(put(QStringLiteral("scrambled.txt"), ResultDatFileBytes(AmpsFixedResult()))), text);
    const QString missing = m_root.path() + QStringLiteral("/missing.dat");
    // A missing file and an empty one both give empty bytes; the return value does not tell them
    // apart.
    EXPECT_TRUE(ReadResultContent(missing).isEmpty());
    EXPECT_FALSE(QFile::exists(missing));  // loading creates nothing
    EXPECT_TRUE(ReadResultContent(put(QStringLiteral("empty.txt"), QByteArray())).isEmpty());
}

}  // namespace

// An inter-band IM2 sweep loads whole whatever the direction of its sweeps: the axis rises
// over every point and its scale spans them all.
TEST(ResultLoad, AnInterBandSweepLoadsOnAnAxisOverAllItsPoints)
{
    // Builds an order 2 result whose up points rise and whose down points fall by 1 MHz each. The
    // other header fields stay those of the AMPS sample.
    const auto sweep = [](float upFirst, int upPoints, float downFirst, int downPoints) {
        ResultData d = AmpsSweepResult();
        d.imOrder = 2;
        d.up.clear();
        d.down.clear();
        for (int i = 0; i < upPoints; ++i)
            d.up.append({upFirst + float(i), -110.0f - float(i)});
        for (int j = 0; j < downPoints; ++j)
            d.down.append({downFirst - float(j), -120.0f - float(j)});
        return d;
    };
    // In the first case the down sweep, 1870 to 1865, sets the lowest frequency and the up sweep,
    // 1870 to 1872, the highest. In the second the down sweep lies wholly inside the range of the
    // up sweep.
    const struct {
        const char* why;
        ResultData data;
        float lowest;
        float highest;
    } cases[] = {
        {"a down sweep falling from the up sweep's start", sweep(1870.0f, 3, 1870.0f, 6), 1865.0f, 1872.0f},
        {"a down sweep falling from the up sweep's end", sweep(1865.0f, 16, 1880.0f, 11), 1865.0f, 1880.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const LoadedResult r = ParseResultText(ResultText(c.data));
        // The loops below index the slots by the sizes of the saved lists, so a wrong split has to
        // end the test here.
        ASSERT_EQ(r.upLevels.size(), c.data.up.size());
        ASSERT_EQ(r.downLevels.size(), c.data.down.size());
        EXPECT_TRUE(std::is_sorted(r.fimStd.begin(), r.fimStd.end()));
        EXPECT_EQ(r.fimStd.first(), c.lowest);
        EXPECT_EQ(r.fimStd.last(), c.highest);
        for (qsizetype i = 0; i < c.data.up.size(); ++i)
            EXPECT_EQ(r.fimStd[r.upSlots[i]], c.data.up[i].x) << i;
        for (qsizetype j = 0; j < c.data.down.size(); ++j)
            EXPECT_EQ(r.fimStd[r.downSlots[j]], c.data.down[j].x) << j;
        // f1 + f2 has m = 1, so the step is the full 1 MHz. The first case gives 600 / 7, about
        // 85.7 for each MHz, the second 600 / 15 = 40.
        const std::optional<LoadedScale> scale = LoadedSweepScale(r, 600);
        ASSERT_TRUE(scale);
        EXPECT_FLOAT_EQ(scale->step, 1.0f);
        EXPECT_FLOAT_EQ(scale->fimSize, 600.0f / (c.highest - c.lowest));
    }
}

// The header's plan splits a sweep file where its down sweep begins, wherever that is: above
// the up sweep's end too (falling as IM2's does, or rising on), and in a band whose product is
// m·f2 − n·f1. A spreadsheet with a column pair per sweep says where itself.
TEST(ResultLoad, TheHeadersPlanSplitsTheSweeps)
{
    // tones holds f1, its start and stop, then f2, its start and stop. Each pair holds a sweep's
    // first frequency and its increment, which may be negative.
    const auto sweep = [](int order, std::array<float, 6> tones, std::pair<float, float> up, int upPoints,
                          std::pair<float, float> down, int downPoints) {
        ResultData d = AmpsSweepResult();
        d.imOrder = order;
        d.f1 = tones[0];
        d.f1Start = tones[1];
        d.f1Stop = tones[2];
        d.f2 = tones[3];
        d.f2Start = tones[4];
        d.f2Stop = tones[5];
        d.up.clear();
        d.down.clear();
        for (int i = 0; i < upPoints; ++i)
            d.up.append({up.first + up.second * float(i), -110.0f - float(i)});
        for (int j = 0; j < downPoints; ++j)
            d.down.append({down.first + down.second * float(j), -120.0f - float(j)});
        return d;
    };
    // The header's tones yield the points. IM2: 925 to 940 plus 940 gives 1865 to 1880, then 945.5
    // plus 935 to 930 gives 1880.5 to 1875.5. IM3: 2·f1 − 894 gives 844 to 848, then 2·875 − f2
    // gives 856 to 861. In the third case 2·f2 − 792 covers 832 to 852 and 2·822 − f1 covers 854
    // to 864. The last case starts at 857, so the split cannot depend on meeting 856 itself.
    const struct {
        const char* why;
        ResultData data;
    } cases[] = {
        {"IM2: the down sweep falls from above the up sweep's end",
         sweep(2, {945.5f, 925.0f, 940.0f, 940.0f, 935.0f, 930.0f}, {1865.0f, 1.0f}, 16, {1880.5f, -1.0f}, 6)},
        {"IM3: the down sweep rises on from above the up sweep's end",
         sweep(3, {875.0f, 869.0f, 871.0f, 894.0f, 894.0f, 889.0f}, {844.0f, 1.0f}, 5, {856.0f, 1.0f}, 6)},
        {"IM3 in a band of m·f2 − n·f1, the down sweep above the up sweep's end",
         sweep(3, {792.0f, 780.0f, 790.0f, 822.0f, 822.0f, 812.0f}, {832.0f, 2.0f}, 11, {854.0f, 1.0f}, 11)},
        {"a lost first down reading", sweep(3, {875.0f, 869.0f, 871.0f, 894.0f, 894.0f, 889.0f}, {844.0f, 1.0f}, 5,
                                            {857.0f, 1.0f}, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const LoadedResult r = ParseResultText(ResultText(c.data));
        ASSERT_EQ(r.upLevels.size(), c.data.up.size());
        ASSERT_EQ(r.downLevels.size(), c.data.down.size());
        for (qsizetype i = 0; i < c.data.up.size(); ++i)
            EXPECT_FLOAT_EQ(r.fimStd[r.upSlots[i]], c.data.up[i].x) << i;
        for (qsizetype j = 0; j < c.data.down.size(); ++j)
            EXPECT_FLOAT_EQ(r.fimStd[r.downSlots[j]], c.data.down[j].x) << j;
        EXPECT_FALSE(LoadRefusal(r, QStringLiteral("run.txt")));
    }
    // The header's tones say nothing of these points: the column pairs do.
    ResultData offPlan = sweep(2, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {1865.0f, 1.0f}, 4, {1869.5f, -1.0f}, 3);
    EXPECT_EQ(ParseResultText(ResultText(offPlan)).upLevels.size(), 5);  // rising on: taken as up
    // The second argument is the number of up points, known from the columns of a spreadsheet. It
    // overrides the guess: 4 and 3 points, where 1869.5 was counted as up before.
    const LoadedResult split = ParseResultText(ResultText(offPlan), 4);
    EXPECT_EQ(split.upLevels.size(), 4);
    EXPECT_EQ(split.downLevels.size(), 3);
}
