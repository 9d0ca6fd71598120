// Damaged and crafted result files: every reader refuses them with its message, quickly and
// within a small amount of memory, and the BIFF8 reader checks every length it meets.
#include "results/CompoundFile.h"
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "results/Workbook.h"
#include "tests/results/ResultFileTestCase.h"
#include "tests/results/WorkbookRows.h"
#include "tests/support/ProcessorTime.h"

#include <QDir>
#include <QtEndian>

#include <sys/resource.h>

namespace {

// Feeds damaged input to the result file readers, partly from stored files and partly from bytes
// built here. The helpers work in layers: little-endian numbers form records, records form a
// workbook stream, and Read wraps that stream in a compound file and passes it to the workbook
// reader. A test can thus break one length or index while the rest stays valid, then compare the
// exact reason given. Time and peak memory are measured around the calls, so a refusal that comes
// late or after a huge allocation fails as well.
const QString kDamaged = QStringLiteral(ZOL_FIXTURES "/damaged/");
constexpr double kMostMs = 1000;  // processor time: a busy machine does not count
constexpr long kMostKb = 200 * 1024;

// On Linux the value is in kilobytes and is the highest use since the process started, so it never
// falls. The difference between two calls is the growth beyond the earlier peak, not the memory
// used in between.
long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The files to refuse; those named "xls-..." are sound workbooks that are hard to load
// (test_results_boundedload).
QStringList DamagedFiles(const QString& suffix)
{
    QStringList files = QDir(kDamaged).entryList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Name);
    files.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("xls-")); });
    return files;
}

// A BIFF record is its type and data length, two little-endian bytes each, followed by the data.
// The length field holds at most 65535, so longer data must not be passed.
QByteArray Record(quint16 type, const QByteArray& data)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(type, bytes.data());
    qToLittleEndian<quint16>(static_cast<quint16>(data.size()), bytes.data() + 2);
    return bytes + data;
}

QByteArray U16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The version 0x0600 marks BIFF8; kind 0x0005 opens the globals and 0x0010 a sheet. The 12 zero
// bytes fill the record's data to its 16 bytes.
QByteArray Bof(quint16 kind) { return Record(0x0809, U16(0x0600) + U16(kind) + QByteArray(12, '\0')); }

// A workbook stream: globals with one sheet "S" whose records are cells, then the sheet.
QByteArray WorkbookStream(const QByteArray& sst, const QByteArray& cells)
{
    // The length of 3 is given explicitly, because the zero option byte would otherwise end the
    // text.
    const QByteArray name = QByteArray("\x01\x00S", 3);
    const QByteArray globalsHead = Bof(0x0005) + sst;
    // The sheet entry holds the sheet's offset in the stream, so it must be known before the entry
    // is built: the globals so far, a record header of 4, offset and flags of 6, the name, and an
    // end record of 4. Without shared strings that is 20 + 4 + 6 + 3 + 4 = 37. A change to the
    // globals must be made here too.
    const qsizetype sheetAt = globalsHead.size() + 4 + 6 + name.size() + 4;
    const QByteArray globals = globalsHead
        + Record(0x0085, U32(static_cast<quint32>(sheetAt)) + U16(0) + name) + Record(0x000A, {});
    return globals + Bof(0x0010) + cells + Record(0x000A, {});
}

std::optional<Workbook> Read(const QByteArray& stream, QString* reason)
{
    const std::optional<QByteArray> file = CompoundFileWithStream(QStringLiteral("Workbook"), stream);
    EXPECT_TRUE(file);
    return ReadWorkbookBytes(file.value_or(QByteArray()), reason);
}

// Single-cell records share this start: row, column and a format index, here 15 for each cell. The
// caller adds the part that depends on the type.
QByteArray Cell(quint16 type, quint16 row, quint16 column, const QByteArray& rest)
{
    return Record(type, U16(row) + U16(column) + U16(15) + rest);
}

}  // namespace

class DamagedFilesTest : public ResultFileTestCase {};

TEST_F(DamagedFilesTest, EveryDamagedWorkbookIsRefusedQuicklyAndInLittleMemory)
{
    const QStringList files = DamagedFiles(QStringLiteral(".xls"));
    // Guards against a missing or empty folder, with which the loop would check nothing and still
    // pass.
    ASSERT_GE(files.size(), 6);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const long peakBefore = PeakKb();
        const double startMs = ProcessorMs();
        QString error;
        EXPECT_FALSE(ReadWorkbookFile(kDamaged + name, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("无法读取 ") + kDamaged + name + QStringLiteral("：")))
            << error.toStdString();
        EXPECT_TRUE(ReadResultContent(kDamaged + name, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
        // The limit covers both attempts, through the workbook reader and through the general one.
        EXPECT_LT(ProcessorMs() - startMs, kMostMs);
        EXPECT_LT(PeakKb() - peakBefore, kMostKb);
    }
}

// These texts load and parse, and are caught afterwards because a number does not fit its field.
TEST_F(DamagedFilesTest, ResultTextsWithValuesBeyondTheirFieldsAreRefused)
{
    const struct {
        const char* file;
        const char* field;
    } cases[] = {{"power-1e23.txt", "POWER"}, {"time-1e30.txt", "time"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray text = ReadResultContent(kDamaged + QString::fromLatin1(c.file));
        ASSERT_FALSE(text.isEmpty());
        const LoadedResult r = ParseResultText(text);
        EXPECT_EQ(UnrepresentableField(r), QString::fromLatin1(c.field));
        // Whatever reaches the timing stays defined: held to the int range.
        EXPECT_GT(LoadedTwoToneTimeMs(r), 0);
        // No value is expected here; the call has to cope with the huge time, since converting a
        // float outside the int range is undefined in C++.
        LoadedFixedTickMs(r);
    }
}

TEST(UnrepresentableField, FieldsAtTheirBoundsAreShown)
{
    // This result sits at or close to the bounds and is accepted. Each case changes one field in a
    // copy, so the name returned can come from that field alone.
    LoadedResult r;
    r.power1 = 9999.9f;
    r.power2 = -9999.9f;
    r.upLevels = {-99999.0f, 0.0f};
    r.times = {0.0f, 999999.0f};
    EXPECT_EQ(UnrepresentableField(r), std::nullopt);
    const struct {
        void (*spoil)(LoadedResult&);
        const char* field;
    } cases[] = {
        {[](LoadedResult& x) { x.power2 = 10001.0f; }, "POWER"},
        {[](LoadedResult& x) { x.power1 = std::numeric_limits<float>::quiet_NaN(); }, "POWER"},
        {[](LoadedResult& x) { x.f1 = std::numeric_limits<float>::infinity(); }, "frequency"},
        {[](LoadedResult& x) { x.fimStd = {844.0f, 2.0e6f}; }, "frequency"},
        {[](LoadedResult& x) { x.downLevels = {-1.0e7f}; }, "level"},
        {[](LoadedResult& x) { x.limit = -1.0e30f; }, "level"},
        {[](LoadedResult& x) { x.times = {0.0f, 3.0e6f}; }, "time"},
    };
    for (const auto& c : cases) {
        LoadedResult spoilt = r;
        c.spoil(spoilt);
        EXPECT_EQ(UnrepresentableField(spoilt), QString::fromLatin1(c.field)) << c.field;
    }
}

TEST(Biff8Reader, CellsOfEveryKindAreRead)
{
    // Shared strings "ab" (one-byte characters) and "样" (two-byte), split by a CONTINUE
    // record that starts with a new option byte.
    const QByteArray sst = Record(0x00FC, U32(2) + U32(2) + U16(2) + QByteArray("\x00" "ab", 3) + U16(2)
                                              + QByteArray("\x01", 1) + U16(0x6837))
        + Record(0x003C, QByteArray("\x00", 1) + "c");
    double number = -95.5;
    QByteArray numberBytes(8, '\0');
    std::memcpy(numberBytes.data(), &number, 8);
    // The first cell record names a shared string by index; text and number cells carry their
    // value themselves.
    const QByteArray cells = Cell(0x00FD, 0, 0, U32(0)) + Cell(0x00FD, 0, 2, U32(1))
        + Cell(0x0203, 1, 0, numberBytes)
        + Cell(0x027E, 1, 1, U32((43u << 2) | 0x02))                  // integer RK
        + Cell(0x027E, 1, 2, U32((4310u << 2) | 0x03))                // integer RK in hundredths
        + Cell(0x0204, 2, 1, U16(3) + QByteArray("\x00xyz", 4))       // a text of its own
        + Record(0x00BD, U16(3) + U16(0) + U16(15) + U32((1u << 2) | 2) + U16(15) + U32((2u << 2) | 2) + U16(1))
        + Cell(0x0205, 4, 0, QByteArray("\x01\x00", 2))               // TRUE
        + Cell(0x0006, 4, 1, numberBytes + U16(0) + U32(0) + U16(0)); // a formula's number
    QString reason;
    const std::optional<Workbook> book = Read(WorkbookStream(sst, cells), &reason);
    ASSERT_TRUE(book) << reason.toStdString();
    ASSERT_EQ(book->sheets.size(), 1);
    const QList<WorkbookRow> rows = RowsOf(book->sheets[0]);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0][0].text, "ab");
    // Column 1 has no record, yet the row must keep an empty place for it so that column 2 stays
    // at index 2.
    EXPECT_TRUE(rows[0][1].isEmpty());
    EXPECT_EQ(rows[0][2].text, QStringLiteral("样c"));
    EXPECT_EQ(rows[1][0].number, -95.5);
    EXPECT_EQ(rows[1][0].text, "-95.5");
    EXPECT_EQ(rows[1][1].text, "43");
    EXPECT_EQ(rows[1][2].text, "43.1");
    EXPECT_EQ(rows[2].size(), 2);
    EXPECT_EQ(rows[2][1].text, "xyz");
    EXPECT_EQ(rows[3].size(), 2);
    EXPECT_EQ(rows[3][1].text, "2");
    // A boolean is read as a number, so TRUE becomes 1.
    EXPECT_EQ(rows[4][0].number, 1.0);
    EXPECT_EQ(rows[4][1].text, "-95.5");
}

// Each case has one claim that its bytes do not bear out: index 1 in a table of one string, or
// 40000 characters where two follow. Column 256 is the first past the sheet, whose last is 255.
// Pairs of 6 bytes plus a last column of 2 cannot add up to 7. All must give the same reason.
TEST(Biff8Reader, LengthsAndIndexesBeyondTheirRecordsAreRefused)
{
    const QByteArray goodSst = Record(0x00FC, U32(1) + U32(1) + U16(1) + QByteArray("\x00" "a", 2));
    const struct {
        const char* what;
        QByteArray sst;
        QByteArray cells;
    } cases[] = {
        {"string index past the table", goodSst, Cell(0x00FD, 0, 0, U32(1))},
        {"text longer than its record", goodSst, Cell(0x0204, 0, 0, U16(40000) + QByteArray("\x00xy", 3))},
        {"shared string longer than the table", Record(0x00FC, U32(1) + U32(1) + U16(900) + QByteArray("\x01", 1)), {}},
        {"column past the sheet", goodSst, Cell(0x00FD, 0, 256, U32(0))},
        {"number record cut short", goodSst, Cell(0x0203, 0, 0, QByteArray(3, '\0'))},
        {"multiple-number record of odd size", goodSst, Record(0x00BD, U16(0) + U16(0) + QByteArray(7, '\0'))},
        {"record longer than any record", goodSst, QByteArray("\x03\x02\xFF\xFF", 4)},
    };
    for (const auto& c : cases) {
        QString reason;
        EXPECT_FALSE(Read(WorkbookStream(c.sst, c.cells), &reason)) << c.what;
        EXPECT_EQ(reason, "工作簿已损坏") << c.what;
    }
}

TEST(Biff8Reader, CellsFarApartCostThemselvesAndMoreThanAMillionAreRefused)
{
    // One cell at the last column of each of many rows: only the cells are kept.
    QByteArray farApart;
    // 8000 rows by 256 columns span 2,048,000 places, more than the limit of a million, so the
    // limit must count stored cells and not the area.
    for (quint16 row = 0; row < 8000; ++row)
        farApart += Cell(0x0203, row, 255, QByteArray(8, '\0'));
    QString reason;
    const long peakBefore = PeakKb();
    const std::optional<Workbook> book = Read(WorkbookStream({}, farApart), &reason);
    ASSERT_TRUE(book) << reason.toStdString();
    EXPECT_EQ(book->sheets[0].cells.size(), 8000);
    EXPECT_EQ(book->sheets[0].rowCount(), 8000u);
    EXPECT_EQ(book->sheets[0].columnCount(), 256u);
    EXPECT_LT(PeakKb() - peakBefore, kMostKb);

    // Rows of 256 numbers each in one multiple-number record, a million and one cells.
    QByteArray many;
    // The last row is 3906, since 3906 * 256 = 999,936. That makes 3907 rows and 1,000,192 cells,
    // just over the limit.
    for (quint16 row = 0; row * 256 <= 1000000; ++row) {
        QByteArray cells = U16(row) + U16(0);
        for (int c = 0; c < 256; ++c)
            cells += U16(15) + U32((1u << 2) | 2);
        many += Record(0x00BD, cells + U16(255));
    }
    EXPECT_FALSE(Read(WorkbookStream({}, many), &reason));
    EXPECT_EQ(reason, "工作簿的单元格多于可读取的数量");
}

TEST(Biff8Reader, OtherKindsOfFilesAreNamed)
{
    QString reason;
    EXPECT_FALSE(ReadWorkbookBytes("plain text", &reason));
    EXPECT_EQ(reason, "文件不是工作簿");
    EXPECT_FALSE(ReadWorkbookBytes(*CompoundFileWithStream(QStringLiteral("Other"), "x"), &reason));
    EXPECT_EQ(reason, "文件中没有工作簿");
    // Bof writes 0x0600 here as well, so the stream's name Book has to be enough for the reader to
    // report the older format.
    EXPECT_FALSE(ReadWorkbookBytes(*CompoundFileWithStream(QStringLiteral("Book"), Bof(0x0005)), &reason));
    EXPECT_EQ(reason, "工作簿的格式早于 BIFF8");
    // Record 0x002F announces encryption and must stop the reading before the sheets are looked
    // for.
    EXPECT_FALSE(Read(Bof(0x0005) + Record(0x002F, QByteArray(6, '\0')) + Record(0x000A, {}), &reason));
    EXPECT_EQ(reason, "工作簿有密码保护");
}

TEST(CompoundFileReader, ChainsThatLoopOrLeaveTheFileAreRefused)
{
    // 5000 bytes lie above the 4096 below which compound files use the small-sector stream, so the
    // content takes ten ordinary sectors of 512 bytes. The search below in lower case must find
    // the same stream.
    const QByteArray good = *CompoundFileWithStream(QStringLiteral("Workbook"), QByteArray(5000, 'w'));
    CompoundFileFault why = CompoundFileFault::NoStream;
    const std::optional<QByteArray> stream = StreamOfCompoundFile(good, QStringLiteral("workbook"), &why);
    ASSERT_TRUE(stream);
    EXPECT_EQ(*stream, QByteArray(5000, 'w'));

    // The allocation table follows the 10 stream sectors and the directory sector.
    const qsizetype fat = 512 * 12;
    const struct {
        const char* what;
        qsizetype at;
        quint32 value;
    } cases[] = {
        {"a chain that loops", fat + 4 * 3, 1},
        {"a sector past the file", fat + 4 * 3, 5000},
        {"a chain shorter than its stream", fat + 4 * 3, 0xFFFFFFFEu},
        {"a stream larger than its file", 512 * 11 + 128 + 120, 0x7FFFFFFF},
        {"an allocation table larger than the file", 44, 100000},
        {"a directory past the file", 48, 90000},
    };
    for (const auto& c : cases) {
        QByteArray bad = good;
        qToLittleEndian<quint32>(c.value, bad.data() + c.at);
        // Resets the reason, so that Damaged must come from this call and not from the previous
        // case.
        why = CompoundFileFault::NoStream;
        EXPECT_FALSE(StreamOfCompoundFile(bad, QStringLiteral("Workbook"), &why)) << c.what;
        EXPECT_EQ(why, CompoundFileFault::Damaged) << c.what;
    }
}
