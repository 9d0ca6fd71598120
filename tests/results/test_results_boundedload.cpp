// Workbooks crafted to make the loader work hard for few bytes: each is loaded or refused
// with the loader's message, in bounded time and memory. Each load runs in a child process,
// so its processor time and peak memory are its own; processor time, not wall time, so a busy
// machine does not fail the bounds.
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "results/ResultSheetLayouts.h"
#include "results/Workbook.h"
#include "tests/results/CraftedWorkbooks.h"
#include "tests/results/MeasuredLoad.h"
#include "tests/results/ResultFileTestCase.h"
#include "tests/results/ResultSamples.h"
#include "tests/results/WorkbookRows.h"

namespace {

const QString kDamaged = QStringLiteral(ZOL_FIXTURES "/damaged/");
// Far above what the loads take, even in a sanitizer build on a loaded machine (the slowest case
// takes about 1 s there idle, and was seen at 4 s with the machine's cores all busy), and far
// below what the unbounded reading took (seconds to minutes, hundreds of megabytes to gigabytes).
constexpr double kMostCpuSeconds = 10.0;
constexpr long kMostGrowthKb = 200 * 1024;  // a release build stays below 25 MB

QByteArray Fixture(const char* name)
{
    QFile file(kDamaged + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BoundedLoadTest : public ResultFileTestCase {};

TEST_F(BoundedLoadTest, CraftedWorkbooksAreLoadedOrRefusedInBoundedTimeAndMemory)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* outcome;  // how the report begins
    } cases[] = {
        {"fixture: one shared string of 65,535 characters named by 1000 cells",
         Fixture("xls-one-shared-string-1000-cells.xls"), "loaded"},
        {"fixture: numbers at IV1 and A65536", Fixture("xls-two-numbers-A1-IV1-A65536.xls"), "loaded"},
        {"one string of 32,767 characters named by 3000 cells", Crafted::OneLongStringManyCells(3000, 32767), "loaded"},
        {"20,000 sheet entries naming one sheet of 20,000 cells", Crafted::ManyEntriesOneSheet(20000, 20000),
         "refused: 无法读取 "},
        {"200 sheet entries naming one sheet of 20,000 cells", Crafted::ManyEntriesOneSheet(200, 20000),
         "refused: 无法读取 "},
        {"2000 numbers 32 rows apart, by turns in columns A and IV", Crafted::FarApartCells(2000), "loaded"},
        {"a number in every row, by turns in columns A and IV", Crafted::FarApartCells(65536), "loaded"},
    };
    const Measured baseline = InChild([] { return QByteArray(); });
    ASSERT_TRUE(baseline.ended);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString file = path(QStringLiteral("crafted.xls"));
        write(file, c.bytes);
        const Measured m = InChild([&] { return LoadOutcome(file); });
        ASSERT_TRUE(m.ended) << "the load did not end within " << kLoadChildSeconds << " s";
        EXPECT_TRUE(m.report.startsWith(c.outcome)) << m.report.toStdString();
        EXPECT_LT(m.cpuSeconds, kMostCpuSeconds);
        EXPECT_LT(m.peakKb - baseline.peakKb, kMostGrowthKb);
    }
}

TEST_F(BoundedLoadTest, RefusalsNameTheirReason)
{
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {Crafted::ManyEntriesOneSheet(kMostWorkbookSheets + 1, 10), "工作簿的工作表多于 256 个"},
        {Crafted::ManyEntriesOneSheet(2, 10), "工作簿已损坏"},  // two entries, one substream
    };
    for (const auto& c : cases) {
        QString reason;
        EXPECT_FALSE(ReadWorkbookBytes(c.bytes, &reason));
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_TRUE(ReadWorkbookBytes(Crafted::ManyEntriesOneSheet(1, 10), nullptr));
}

TEST_F(BoundedLoadTest, TextsAreCutToATextColumnAndTheGatheredTextToWhatTheLoaderReads)
{
    QString reason;
    const std::optional<Workbook> book = ReadWorkbookBytes(Crafted::OneLongStringManyCells(3, 32767), &reason);
    ASSERT_TRUE(book) << reason.toStdString();
    ASSERT_EQ(book->sheets.value(0).cells.size(), 3);
    for (const PlacedCell& placed : book->sheets[0].cells)
        EXPECT_EQ(placed.cell.text, QString(kMostCellCharacters, QLatin1Char('A')));

    // 5000 cells of 255 characters would gather 1.28 MB: the text stops at 1 MB.
    const QString path = this->path(QStringLiteral("long.xls"));
    write(path, Crafted::OneLongStringManyCells(5000, 300));
    const QByteArray text = ReadResultContent(path);
    EXPECT_GT(text.size(), 1000000);
    EXPECT_LT(text.size(), 1100000);
}

// A result sheet whose serial row lies at the sheet's last row, A65536: the rows between are
// empty, and the values of both ends load as from the dense sheet.
TEST_F(BoundedLoadTest, ASparseResultSheetLoadsItsValues)
{
    const SheetRows rows = ResultSheetRows(AmpsFixedResult(), SheetLayout::Fixed);
    ASSERT_EQ(rows.last().value(0), "Ser No: ");
    QList<WorkbookRow> cells;
    for (const QStringList& row : rows) {
        WorkbookRow texts;
        for (const QString& text : row)
            texts.append(WorkbookCell{text, std::nullopt});
        cells.append(texts);
    }
    const WorkbookSheet dense = SheetOfRows(QStringLiteral("ZOL_Test"), cells);
    WorkbookSheet sparse = dense;
    for (PlacedCell& placed : sparse.cells)
        if (placed.row == quint32(rows.size() - 1))
            placed.row = 65535;
    write(path(QStringLiteral("dense.xls")), Crafted::WorkbookFile({dense}));
    write(path(QStringLiteral("sparse.xls")), Crafted::WorkbookFile({sparse}));
    const QByteArray text = ReadResultContent(path(QStringLiteral("sparse.xls")));
    EXPECT_EQ(text, ReadResultContent(path(QStringLiteral("dense.xls"))));
    const LoadedResult r = ParseResultText(text);
    EXPECT_EQ(r.f1Text, "0869.0");
    EXPECT_EQ(r.upLevels.value(2), -105.32f);
    EXPECT_EQ(r.dutSerial, QByteArray("DUT1"));
}

TEST_F(BoundedLoadTest, SheetsKeepTheOrderOfTheSheetListWhateverTheOrderOfTheirSubstreams)
{
    WorkbookSheet a{QStringLiteral("A"), {PlacedCell{0, 0, Crafted::Number(1)}}};
    WorkbookSheet b{QStringLiteral("B"), {PlacedCell{0, 0, Crafted::Number(2)}}};
    CompoundFileFault why = CompoundFileFault::Damaged;
    QByteArray stream = *StreamOfCompoundFile(Crafted::WorkbookFile({a, b}), QStringLiteral("Workbook"), &why);
    // Swap where the two sheet entries point: the list names B's substream first.
    const qsizetype first = stream.indexOf(QByteArray("\x85\x00", 2));
    const qsizetype second = stream.indexOf(QByteArray("\x85\x00", 2), first + 4);
    const QByteArray offsetOfA = stream.mid(first + 4, 4);
    stream.replace(first + 4, 4, stream.mid(second + 4, 4));
    stream.replace(second + 4, 4, offsetOfA);
    QString reason;
    const std::optional<Workbook> book =
        ReadWorkbookBytes(*CompoundFileWithStream(QStringLiteral("Workbook"), stream), &reason);
    ASSERT_TRUE(book) << reason.toStdString();
    ASSERT_EQ(book->sheets.size(), 2);
    EXPECT_EQ(book->sheets[0].name, "A");
    EXPECT_EQ(book->sheets[0].cells.value(0).cell.text, "2");
    EXPECT_EQ(book->sheets[1].cells.value(0).cell.text, "1");
}

}  // namespace
