// The workbook layer: BIFF8 files written by us and read back, and workbooks written by
// other programs; on sound files our reader gives what libfreexl gives.
#include "results/CompoundFile.h"
#include "results/Workbook.h"
#include "tests/results/ResultFileTestCase.h"
#include "tests/results/WorkbookRows.h"

#include <QFile>

#include <freexl.h>

namespace {

// The cell texts of every sheet as libfreexl reads them, trailing empty cells and rows left
// out; only for sound files (it is not safe on damaged ones).
QList<QList<QStringList>> FreexlTexts(const QString& path)
{
    QList<QList<QStringList>> sheets;
    const void* handle = nullptr;
    // A workbook that cannot be opened gives an empty list. The caller asserts that the list is
    // not empty, so a failed open cannot pass as agreement.
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK)
        return sheets;
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short i = 0; i < count; ++i) {
        QList<QStringList> rows;
        unsigned int rowCount = 0;
        unsigned short columns = 0;
        // A sheet that cannot be selected or measured still adds an empty entry below, which keeps
        // the later sheets at their own positions.
        if (freexl_select_active_worksheet(handle, i) == FREEXL_OK
            && freexl_worksheet_dimensions(handle, &rowCount, &columns) == FREEXL_OK) {
            for (unsigned int r = 0; r < rowCount; ++r) {
                QStringList row;
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue v;
                    freexl_get_cell_value(handle, r, c, &v);
                    if (v.type == FREEXL_CELL_INT)
                        row.append(QString::number(v.value.int_value));
                    else if (v.type == FREEXL_CELL_DOUBLE)
                        row.append(QString::number(v.value.double_value, 'g', 15));
                    else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                        row.append(QString::fromUtf8(v.value.text_value));
                    else
                        row.append(QString());
                }
                // Each row is read to the full width of the sheet, so short rows end in padding
                // that has to go. Empty cells between filled ones stay, and so does a cell holding
                // a single space.
                while (!row.isEmpty() && row.last().isEmpty())
                    row.removeLast();
                rows.append(row);
            }
        }
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        sheets.append(rows);
    }
    freexl_close(handle);
    return sheets;
}

// Reads the same file with our reader, in the same shape as FreexlTexts. Nothing is trimmed here,
// so the two agree only if RowsOf itself yields no trailing empty cells or rows.
QList<QList<QStringList>> OurTexts(const QString& path)
{
    QList<QList<QStringList>> sheets;
    QString error;
    const std::optional<Workbook> book = ReadWorkbookFile(path, &error);
    EXPECT_TRUE(book) << error.toStdString();
    // EXPECT_TRUE does not stop the function, so an empty workbook stands in after a failed read
    // and the result is an empty list.
    for (const WorkbookSheet& sheet : book.value_or(Workbook{}).sheets) {
        QList<QStringList> rows;
        for (const WorkbookRow& row : RowsOf(sheet)) {
            QStringList texts;
            for (const WorkbookCell& cell : row)
                texts.append(cell.text);
            rows.append(texts);
        }
        sheets.append(rows);
    }
    return sheets;
}

// ZOL_FIXTURES has to be a string literal, because it is joined to "/xls/" at compile time.
const QString kFixtures = QStringLiteral(ZOL_FIXTURES "/xls/");

// Without a number the cell is a text, even when it looks like one, as "844.0" does.
WorkbookCell Text(const QString& text) { return WorkbookCell{text, std::nullopt}; }

QStringList Texts(const WorkbookRow& row)
{
    QStringList texts;
    for (const WorkbookCell& cell : row)
        texts.append(cell.text);
    return texts;
}

class WorkbookTest : public ResultFileTestCase {
protected:
    // Writes the book to bytes, puts them in a file and reads that file back. A failure in either
    // step is recorded and gives nullopt, so callers must assert on the result before using it.
    // ASSERT macros are no choice here, since they need a function that returns void.
    std::optional<Workbook> roundTrip(const Workbook& book)
    {
        QString error;
        const std::optional<QByteArray> bytes = Biff8WorkbookBytes(book, &error);
        EXPECT_TRUE(bytes) << error.toStdString();
        if (!bytes)
            return std::nullopt;
        const QString file = path(QStringLiteral("book.xls"));
        write(file, *bytes);
        std::optional<Workbook> read = ReadWorkbookFile(file, &error);
        EXPECT_TRUE(read) << error.toStdString();
        return read;
    }
};

TEST_F(WorkbookTest, TextsNumbersAndSheetsSurvive)
{
    Workbook book;
    book.sheets.append(SheetOfRows(QStringLiteral("ZOL_Test"),
                                   {{Text("f1: 869MHz"), Text("样品-01"), Text(" ")},
                                    {Text(""), Text("b"), WorkbookCell{"-95.5", -95.5}}}));
    book.sheets.append(SheetOfRows(QStringLiteral("Zweite Übersicht"), {{Text("x")}}));
    book.sheets.append({QStringLiteral("Empty"), {}});
    const std::optional<Workbook> read = roundTrip(book);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->sheets.size(), 3);
    EXPECT_TRUE(read->sheets[2].cells.isEmpty());
    EXPECT_EQ(read->sheets[0].name, "ZOL_Test");
    EXPECT_EQ(read->sheets[1].name, QStringLiteral("Zweite Übersicht"));
    const QList<WorkbookRow> rows = RowsOf(read->sheets[0]);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(Texts(rows[0]), QStringList({"f1: 869MHz", "样品-01", " "}));
    EXPECT_TRUE(rows[1][0].isEmpty());
    EXPECT_EQ(rows[1][1].text, "b");
    ASSERT_TRUE(rows[1][2].number);
    // Exact comparison is fine, because -95.5 has an exact binary form.
    EXPECT_EQ(*rows[1][2].number, -95.5);
    // Sheets are found by name without regard to case.
    EXPECT_EQ(read->indexOf(QStringLiteral("zol_test")), 0);
}

TEST_F(WorkbookTest, LongAndManyStringsCrossRecordBoundaries)
{
    // Texts longer than a text column are cut to it as they are read; the strings after them
    // are read in step, so the long ones were stepped over whole, record boundaries included.
    QList<WorkbookRow> rows;
    const QString wide = QString(5000, QChar(0x6837));  // 10,000 bytes in UTF-16
    // Even at one byte per character, 9000 characters exceed the 8224 data bytes a BIFF8 record
    // can hold, so this string has to continue in another record, as the wide one does.
    const QString narrow = QString(9000, QLatin1Char('n'));
    // The third text begins with a Latin letter but needs 16-bit characters for the rest. The 255
    // characters behind the long texts show whether the reader is still in step.
    rows.append({Text(wide), Text(narrow), Text(QStringLiteral("x") + wide), Text(QString(255, 'y'))});
    // These 8000 distinct strings are far too many for a single record, so breaks also fall among
    // short strings.
    for (int i = 0; i < 4000; ++i)
        rows.append({Text(QStringLiteral("%1.0").arg(844 + i)), Text(QStringLiteral("-1%1").arg(i))});
    Workbook book;
    book.sheets.append(SheetOfRows(QStringLiteral("ZOL_Test"), rows));
    const std::optional<Workbook> read = roundTrip(book);
    ASSERT_TRUE(read);
    const QList<WorkbookRow> back = RowsOf(read->sheets[0]);
    ASSERT_EQ(back.size(), 4001);
    EXPECT_EQ(back[0][0].text, wide.left(kMostCellCharacters));
    EXPECT_EQ(back[0][1].text, narrow.left(kMostCellCharacters));
    EXPECT_EQ(back[0][2].text, (QStringLiteral("x") + wide).left(kMostCellCharacters));
    EXPECT_EQ(back[0][3].text, QString(255, 'y'));
    // Row 0 holds the long texts, so row 4000 comes from i = 3999: 844 + 3999 = 4843, and "-1"
    // followed by "3999".
    EXPECT_EQ(Texts(back[4000]), QStringList({"4843.0", "-13999"}));
}

TEST_F(WorkbookTest, WorkbooksThatDoNotFitAreRefused)
{
    QString error;
    // A workbook needs at least one sheet.
    EXPECT_FALSE(Biff8WorkbookBytes(Workbook{}, &error));
    // Names must not be empty, hold a slash or run past 31 characters; the last one here has 32.
    for (const QString& name : {QString(), QStringLiteral("a/b"), QString(32, QLatin1Char('s'))}) {
        Workbook book;
        book.sheets.append({name, {}});
        EXPECT_FALSE(Biff8WorkbookBytes(book, &error)) << name.toStdString();
    }
    Workbook twice;
    twice.sheets.append({QStringLiteral("A"), {}});
    // Names that differ only in case count as duplicates, and the error quotes the second one.
    twice.sheets.append({QStringLiteral("a"), {}});
    EXPECT_FALSE(Biff8WorkbookBytes(twice, &error));
    EXPECT_EQ(error, "Duplicate sheet name: a");
    Workbook wideSheet;
    // A BIFF8 sheet has 256 columns, so a row of 257 cells is one too wide.
    wideSheet.sheets.append(SheetOfRows(QStringLiteral("W"), {WorkbookRow(257, Text("c"))}));
    EXPECT_FALSE(Biff8WorkbookBytes(wideSheet, &error));
    Workbook tall;
    // Rows run from 0 to 65535, which makes 65536 the first index that does not fit.
    tall.sheets.append({QStringLiteral("T"), {PlacedCell{65536, 0, Text("c")}}});
    EXPECT_FALSE(Biff8WorkbookBytes(tall, &error));
    Workbook unordered;
    // The cells must be sorted by row: here one in row 1 comes before one in row 0.
    unordered.sheets.append({QStringLiteral("U"), {PlacedCell{1, 0, Text("b")}, PlacedCell{0, 3, Text("a")}}});
    EXPECT_FALSE(Biff8WorkbookBytes(unordered, &error));
    EXPECT_EQ(error, "Sheet U holds its cells out of order");
    Workbook many;
    // The <= adds one sheet more than the limit. Removing the last one then leaves exactly
    // kMostWorkbookSheets, which must be accepted.
    for (qsizetype i = 0; i <= kMostWorkbookSheets; ++i)
        many.sheets.append({QStringLiteral("S%1").arg(i), {}});
    EXPECT_FALSE(Biff8WorkbookBytes(many, &error));
    many.sheets.removeLast();
    EXPECT_TRUE(Biff8WorkbookBytes(many, &error)) << error.toStdString();
}

TEST(CompoundFile, OneStreamInWholeSectors)
{
    const std::optional<QByteArray> file = CompoundFileWithStream(QStringLiteral("Workbook"), "abc");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
    // header, 8 stream sectors (padded to the 4096-byte cut-off), directory, allocation table
    EXPECT_EQ(file->size(), 512 * 11);
    // The stream starts in the first sector, directly behind the 512-byte header.
    EXPECT_EQ(file->mid(512, 3), "abc");
}

TEST_F(WorkbookTest, ReadingANonWorkbookFails)
{
    // The file exists but is plain text, so the failure comes from its content; the missing file
    // below fails for want of any file.
    write(path(QStringLiteral("plain.xls")), "f1 0869.0 MHz");
    QString error;
    EXPECT_FALSE(ReadWorkbookFile(path(QStringLiteral("plain.xls")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ReadWorkbookFile(path(QStringLiteral("missing.xls")), &error));
}

TEST(WorkbookFixtures, SpreadsheetProgramWorkbookLoads)
{
    QString error;
    const std::optional<Workbook> book =
        ReadWorkbookFile(kFixtures + QStringLiteral("fixed-by-spreadsheet-program.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->sheets.size(), 1);
    EXPECT_EQ(book->sheets[0].name, "ZOL_Test");
    const QList<WorkbookRow> rows = RowsOf(book->sheets[0]);
    // The header, the titles, four readings, the limit line and the serial number.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(Texts(rows[0]),
              QStringList({"f1: 869MHz START: 869MHz STOP: 871MHz POWER: +43dBm",
                           "f2: 894MHz START: 892MHz STOP: 894MHz POWER: +43dBm", "MEAS IM3",
                           "UNIT dBm", "2-TON", "Model Nr QX-1300", "SERIAL: 00300",
                           "2015-11-20-14-5"}));
    EXPECT_EQ(Texts(rows[1]), QStringList({"Time", "Level"}));
    EXPECT_EQ(Texts(rows[4]), QStringList({"0.200", "-089.20"}));
    EXPECT_EQ(Texts(rows[6]), QStringList({"Limit Line: ", "-90.000000"}));
    EXPECT_EQ(Texts(rows[7]), QStringList({"Ser No: ", "DUT-0001"}));
}

TEST(WorkbookFixtures, OtherBiff8WriterWorkbookLoads)
{
    QString error;
    const std::optional<Workbook> book =
        ReadWorkbookFile(kFixtures + QStringLiteral("sweep-split-by-xlwt.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    // The number of sheets is not asserted here, so value(0) is used: without a sheet it gives a
    // default one, and the comparisons fail instead of reading past the end.
    EXPECT_EQ(book->sheets.value(0).name, "ZOL_Test");
    const QList<WorkbookRow> rows = RowsOf(book->sheets.value(0));
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0].value(5).text, "Model Nr QX-1300 SIM-ANALYZE");
    EXPECT_EQ(Texts(rows[2]), QStringList({"844.0", "-112.40", "848.0", "-110.10", " ", " ", " ", " "}));
    // The last of five point rows still has its first pair filled, followed by cells holding
    // single spaces.
    EXPECT_EQ(Texts(rows[6]).mid(0, 3), QStringList({"848.0", "-114.00", " "}));
    EXPECT_EQ(Texts(rows[8]), QStringList({"Ser No: ", QStringLiteral("样品-01")}));
}

TEST_F(WorkbookTest, OurReaderAgreesWithLibfreexlOnSoundFiles)
{
    Workbook book;
    WorkbookRow numbers;
    // These cells carry a number and no text, so the reader has to form the text itself. Zero,
    // whole numbers, fractions and a value printed with an exponent must all match the 15-digit
    // form used in FreexlTexts.
    for (double v : {0.0, -95.5, 43.0, 1805.25, 1.0e-7, 123456789.0})
        numbers.append(WorkbookCell{QString(), v});
    book.sheets.append(SheetOfRows(QStringLiteral("ZOL_Test"), {{Text("f1: 869MHz"), Text(""), Text("样品-01")}, numbers}));
    book.sheets.append(SheetOfRows(QStringLiteral("ZOL_Test_Backup"), {{Text(" "), Text("x")}}));
    const std::optional<QByteArray> bytes = Biff8WorkbookBytes(book, nullptr);
    ASSERT_TRUE(bytes);
    write(path(QStringLiteral("ours.xls")), *bytes);
    // Two of the files come from other writers, so agreement does not rest on our own writer
    // alone.
    for (const QString& file : {path(QStringLiteral("ours.xls")),
                                kFixtures + QStringLiteral("fixed-by-spreadsheet-program.xls"),
                                kFixtures + QStringLiteral("sweep-split-by-xlwt.xls")}) {
        SCOPED_TRACE(file.toStdString());
        const QList<QList<QStringList>> reference = FreexlTexts(file);
        ASSERT_FALSE(reference.isEmpty());
        EXPECT_EQ(OurTexts(file), reference);
    }
}

}  // namespace
