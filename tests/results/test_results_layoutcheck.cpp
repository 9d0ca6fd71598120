// A result file reads whole by its layout or is refused: every header field and point line
// of its width and form, every number whole, a limit within the alarm dialog's bounds; a text
// of neither layout is refused; workbook number cells keep the text's field widths.
#include "common/RunResults.h"
#include "results/CommentText.h"
#include "results/LegacyResult.h"
#include "results/ResultFiles.h"
#include "results/ResultLayout.h"
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "results/ResultSheetLayouts.h"
#include "results/ResultText.h"
#include "results/Workbook.h"
#include "tests/results/ResultFileTestCase.h"
#include "tests/results/ResultSamples.h"

#include <functional>

namespace {

const QString kPath = QStringLiteral("run.txt");

std::optional<QString> Refusal(const QByteArray& text) { return LoadRefusal(ParseResultText(text), kPath); }

QString LineRefusal(int line)
{
    return QStringLiteral("无法读取 run.txt：第 %1 行不合结果文件的格式").arg(line);
}

// A sweep whose second up point sits on line 8 of its text.
ResultData SweepWithSecondPoint()
{
    ResultData d = AmpsSweepResult();
    d.up = {{895.0f, -80.0f}, {896.0f, -120.3f}, {912.0f, -80.0f}};
    return d;
}

TEST(ResultLayout, FieldsReadWholeOrNotAtAll)
{
    EXPECT_EQ(WholeNumber("-110.50"), -110.5);
    EXPECT_EQ(WholeNumber("0844.0"), 844.0);
    EXPECT_EQ(WholeNumber("+010.70"), 10.7);
    for (const char* bad : {"", "-", "+", "+-5", "-12 ", " -12", "-089,20", "1e5", "abc", "25x", "nan", "inf"})
        EXPECT_FALSE(WholeNumber(bad)) << bad;
    EXPECT_TRUE(PointLineInLayout("0844.0;-110.50", false));
    EXPECT_TRUE(PointLineInLayout("00.100;-105.23", true));
    EXPECT_TRUE(PointLineInLayout("100.000;-105.23", true));
    for (const char* bad : {"0896.0;-12", "0896.0;-120", "0896.0;-120.300", "896.0;-120.30", "0896.0-120.30",
                            "0896.0;-12.3.0", "00.100;-105.23x"})
        EXPECT_FALSE(PointLineInLayout(bad, false)) << bad;
    EXPECT_FALSE(PointLineInLayout("100.000;-105.23", false));
    EXPECT_FALSE(PointLineInLayout("0.100;-105.23", true));    // the time field is cut
}

TEST(ResultLayout, EverySavedFormReadsWhole)
{
    ResultData im11 = AmpsFixedResult();
    im11.imOrder = 11;
    ResultData longSerial = AmpsSweepResult();
    longSerial.deviceSerial = "QX13A123456";
    ResultData longFixed = AmpsFixedResult();
    longFixed.up.clear();
    for (int i = 0; i < 1200; ++i)  // times past 100 s widen the time field
        longFixed.up.append({static_cast<float>(i) * 0.1f, -100.0f});
    // The longest two-tone time spread over the store: past 100,000 s the field widens again.
    ResultData longestTime = AmpsFixedResult();
    longestTime.up.clear();
    for (int i = 0; i < 40; ++i)
        longestTime.up.append({static_cast<float>(i) * 55000.0f, -100.0f});  // up to 2,145,000 s
    ResultData dbc = AmpsSweepResult();
    dbc.dbc = true;
    dbc.limit = -150.0f;
    ResultData above = AmpsSweepResult();
    above.up = {{844.0f, 12.5f}, {845.0f, -101.0f}};
    for (const ResultData& d : {AmpsFixedResult(), AmpsSweepResult(), im11, longSerial, longFixed, longestTime, dbc, above}) {
        const LoadedResult r = ParseResultText(ResultText(d));
        EXPECT_EQ(r.faultLine, std::nullopt);
        EXPECT_EQ(LoadRefusal(r, kPath), std::nullopt);
        EXPECT_EQ(r.upLevels.size(), d.up.size());
    }
}

// A point field cut inside the list is never read as a level, nor does it shift the lines
// after it: the file is refused, naming the line.
TEST(ResultLayout, APointLineCutInsideTheListIsRefused)
{
    const QByteArray text = ResultText(SweepWithSecondPoint());
    ASSERT_TRUE(text.contains("\n0896.0;-120.30\n"));
    EXPECT_EQ(Refusal(text), std::nullopt);
    const int line = static_cast<int>(text.left(text.indexOf("0896.0;")).count('\n')) + 1;
    for (const char* cut : {"0896.0;-12", "0896.0;-120", "0896.0;", "0896", "0896.0;-120.3"}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(Refusal(QByteArray(text).replace("0896.0;-120.30", cut)), LineRefusal(line));
    }
    // A level that reads 0 would end the list there and leave the next lines unread.
    EXPECT_EQ(Refusal(QByteArray(text).replace("0896.0;-120.30", "0896.0;0000.00")), LineRefusal(line));
    // A fixed run's 0000.00 is a tick without a value, kept in its place.
    QByteArray fixed = ResultText(AmpsFixedResult());
    fixed.replace("00.100;-005.00", "00.100;0000.00");
    EXPECT_EQ(Refusal(fixed), std::nullopt);
}

TEST(ResultLayout, HeaderFieldsOfAnotherFormAreRefused)
{
    const QByteArray text = ResultText(AmpsFixedResult());
    const struct {
        const char* from;
        const char* to;
        int line;
    } cases[] = {
        {"START 0869.0", "START 08x9.0", 1},  {"POWER +43.0 dBm\nf2", "POWER +4,.0 dBm\nf2", 1},
        {"STOP 0889.0", "STOP 0889,0", 2},    {"UNIT dBm", "UNIT dBx", 3},
        {"2-TON", "2-TAN", 3},                {"MEAS IM3", "MEAS IMx", 3},
        {"20151120 14:05", "2015112x 14:05", 5}, {"20151120 14:05", "20151120 14.05", 5},
        {"14:05\n\n", "14:05\nx\n", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(Refusal(QByteArray(text).replace(c.from, c.to)), LineRefusal(c.line));
    }
}

TEST(ResultLayout, ALimitThatIsNotANumberOfTheAlarmBoundsIsRefused)
{
    const QByteArray text = ResultText(AmpsFixedResult());
    ASSERT_TRUE(text.contains("Limit Line: -90.000000\n"));
    const QString refused = QStringLiteral("无法读取 run.txt：其“Limit Line:”不是 0 ~ -200 之间的数");
    for (const char* limit : {"abc", "25.000000", "-250", "10", "-90,5", "-90.0x", "0.1"}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(Refusal(QByteArray(text).replace("-90.000000", limit)), refused);
    }
    for (const char* limit : {"0.000000", "-200.000000", "-99"}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(Refusal(QByteArray(text).replace("-90.000000", limit)), std::nullopt);
    }
}

// Neither layout: a result text behind a byte-order mark or an empty line, plain noise.
TEST(ResultLayout, ATextOfNeitherLayoutIsRefused)
{
    const QByteArray text = ResultText(AmpsFixedResult());
    const QString refused = QStringLiteral("无法读取 run.txt：文件不是结果文件的格式");
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF") + text, '\n' + text, QByteArray("hello world\n")}) {
        const LegacyResult legacy = ParseLegacyResult(bytes);
        EXPECT_EQ(LegacyRefusal(legacy, kPath), refused);
    }
    const QByteArray legacy = "LEGACY01"
                              "0844.0;0845.0;0844.0;"
                              "\n--up---\n"
                              "-100.0;-101.0;-102.0;"
                              "\n-down--\n"
                              "-110.0;-111.0;-112.0;";
    EXPECT_EQ(LegacyRefusal(ParseLegacyResult(legacy), kPath), std::nullopt);
    EXPECT_EQ(LegacyRefusal(ParseLegacyResult(legacy.left(legacy.size() - 4)), kPath), refused);  // cut
    EXPECT_EQ(LegacyRefusal(ParseLegacyResult(QByteArray(legacy).replace("-101.0", "-10,.0")), kPath), refused);
}

class SheetLayoutCheckTest : public ResultFileTestCase {
protected:
    // The split sweep workbook of `d`, its point cells (rows below the column names) made
    // number cells, as a spreadsheet program keeps them after an edit; `edit` changes cells.
    QString numberCellWorkbook(const ResultData& d, const std::function<void(WorkbookCell&)>& edit = {})
    {
        const QString file = path(QStringLiteral("numbers.xls"));
        EXPECT_TRUE(SaveResultFile(file, d, SheetLayout::Split));
        std::optional<Workbook> book = ReadWorkbookFile(file, nullptr);
        EXPECT_TRUE(book);
        if (!book)
            return file;
        const qsizetype sheet = book->indexOf(kResultSheetName);
        for (PlacedCell& placed : book->sheets[sheet].cells) {
            const std::optional<double> value = WholeNumber(placed.cell.text.toLatin1());
            if (placed.row >= 2 && placed.column <= 3 && value)
                placed.cell = WorkbookCell{QString::number(*value), *value};
            if (edit)
                edit(placed.cell);
        }
        write(file, Biff8WorkbookBytes(*book, nullptr).value_or(QByteArray()));
        return file;
    }
};

TEST_F(SheetLayoutCheckTest, NumberCellsLoadAsTheirFields)
{
    ResultData d = AmpsSweepResult();
    d.up = {{844.0f, -100.0f}, {845.0f, -80.0f}, {846.0f, -100.0f}};
    const QString file = numberCellWorkbook(d);
    const LoadedResult r = ParseResultText(ReadResultContent(file));
    EXPECT_EQ(LoadRefusal(r, file), std::nullopt);
    EXPECT_EQ(r.upLevels, QList<float>({-100.0f, -80.0f, -100.0f}));  // the -80 that fails a -90 line
    EXPECT_EQ(r.downLevels.size(), d.down.size());
    ASSERT_TRUE(r.limit);
    EXPECT_FLOAT_EQ(*r.limit, -90.0f);
}

TEST_F(SheetLayoutCheckTest, ACellThatDoesNotReadWholeRefusesTheWorkbook)
{
    ResultData d = AmpsSweepResult();
    d.up = {{844.0f, -100.0f}, {845.0f, -89.2f}, {846.0f, -100.0f}};
    const QString file = numberCellWorkbook(d, [](WorkbookCell& cell) {
        if (cell.number == -89.2)
            cell = WorkbookCell{QStringLiteral("-089,20"), std::nullopt};
    });
    const QByteArray text = ReadResultContent(file);
    ASSERT_TRUE(text.contains("-089,20"));
    const std::optional<QString> refusal = LoadRefusal(ParseResultText(text), file);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->contains(QStringLiteral("行不合结果文件的格式"))) << refusal->toStdString();
}

// A DUT serial that holds the gathered text's separator loads whole from a workbook, as from
// the .dat and .txt files of the same run.
TEST_F(SheetLayoutCheckTest, ASerialWithASemicolonLoadsWhole)
{
    ResultData d = AmpsFixedResult();
    d.dutSerial = "12;34 SN 00007";
    for (const char* name : {"serial.xls", "serial.txt", "serial.dat"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        ASSERT_TRUE(SaveResultFile(file, d, SheetLayout::Fixed));
        const LoadedResult r = ParseResultText(ReadResultContent(file));
        EXPECT_EQ(LoadRefusal(r, file), std::nullopt);
        EXPECT_EQ(r.dutSerial, QByteArray("12;34 SN 00007"));
        EXPECT_TRUE(r.comment.isEmpty()) << r.comment.constData();
    }
}

// A point cell left empty puts every cell after it out of step: the refusal names the first
// line that is out of its form, not a missing "Ser No:" line.
TEST(ResultLayout, AnEmptyPointCellNamesItsLine)
{
    SheetRows rows = ResultSheetRows(AmpsSweepResult(), SheetLayout::Split);
    const qsizetype pointRow = 3;  // the second up point
    ASSERT_GT(rows.size(), pointRow);
    rows[pointRow][1].clear();
    const QByteArray text = RebuildResultText(GatherSheetCells(rows));
    EXPECT_FALSE(ParseResultText(text).dutSerial) << "the cells after the empty one are out of step";
    const std::optional<QString> refusal = Refusal(text);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->contains(QStringLiteral("行不合结果文件的格式"))) << refusal->toStdString();
}

TEST(ResultLayout, SheetCellsAsFields)
{
    EXPECT_EQ(PointFieldText("-100", PointField::Level), "-100.00");
    EXPECT_EQ(PointFieldText("-89.2", PointField::Level), "-089.20");
    EXPECT_EQ(PointFieldText("844", PointField::Frequency), "0844.0");
    EXPECT_EQ(PointFieldText("0.1", PointField::Time), "00.100");
    // What the field cannot hold whole stays as it is, for the check to refuse.
    EXPECT_EQ(PointFieldText("-89.123", PointField::Level), "-89.123");
    EXPECT_EQ(PointFieldText("844.05", PointField::Frequency), "844.05");
    EXPECT_EQ(PointFieldText("-089,20", PointField::Level), "-089,20");
}

}  // namespace

// The loader takes every file the program itself writes, the longest run it stores and the
// largest comment it saves included, and refuses a larger comment at once, naming it: a
// comment it kept would be cut at the next save.
TEST(ResultLayout, TheLoadersBoundsAreThoseOfTheFilesTheProgramWrites)
{
    ResultData longest = AmpsFixedResult();
    longest.up.clear();
    for (int i = 0; i < kStoreDataSize; ++i)
        longest.up.append({static_cast<float>(i) * 0.1f, -110.0f});
    longest.up[2500].level = -50.0f;
    const QByteArray line(kCommentLineColumns, 'c');
    ResultData fullComment = AmpsSweepResult();
    for (int i = 0; i < kCommentMaxBytes / (kCommentLineColumns + 2); ++i)
        fullComment.comment += line + "\r\n";
    ResultData longerComment = fullComment;
    longerComment.comment += "x";
    const QString tooLong = QStringLiteral("无法读取 run.txt：其注释长于 %1 字节").arg(kCommentMaxBytes);
    // More points than a run stores are refused as such, never cut: a fixed run past the store,
    // a sweep direction past its 2,000 points, more frequencies than the axis holds.
    ResultData longer = longest;
    longer.up.append({static_cast<float>(kStoreDataSize) * 0.1f, -110.0f});
    const auto sweepOf = [](int up, int down, float downFirst, float downStep) {
        ResultData d = AmpsSweepResult();
        d.up.clear();
        d.down.clear();
        for (int i = 0; i < up; ++i)
            d.up.append({100.0f + 0.5f * static_cast<float>(i), -110.0f});
        for (int j = 0; j < down; ++j)
            d.down.append({downFirst + downStep * static_cast<float>(j), -111.0f});
        return d;
    };
    const QString tooMany = QStringLiteral("无法读取 run.txt：其点多于一次测量所存的点数（点频 %1 个，扫频每个方向 %2 个）")
                                .arg(kStoreDataSize)
                                .arg(kSweepPoints);
    const struct {
        const char* why;
        ResultData data;
        std::optional<QString> refusal;
    } cases[] = {
        {"the longest run", longest, std::nullopt},
        {"the largest comment", fullComment, std::nullopt},
        {"a larger comment", longerComment, tooLong},
        {"the largest sweep", sweepOf(kSweepPoints, kSweepPoints, 100.0f, 0.5f), std::nullopt},
        {"a fixed run past the store", longer, tooMany},
        {"a down sweep past its points", sweepOf(10, kSweepPoints + 1, 100.0f, 0.5f), tooMany},
        {"more frequencies than the axis", sweepOf(kSweepPoints, 10, 2000.0f, -10.0f), tooMany},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray text = ResultText(c.data);
        const LoadedResult r = ParseResultText(text);
        EXPECT_EQ(Refusal(text), c.refusal);
        if (c.refusal)
            continue;
        EXPECT_EQ(r.upLevels.size() + r.downLevels.size(), c.data.up.size() + c.data.down.size());
        EXPECT_EQ(r.comment, QByteArray(c.data.comment).replace('\r', QByteArray()));
    }
    EXPECT_GT(ResultText(longest).size(), 34000);
}
