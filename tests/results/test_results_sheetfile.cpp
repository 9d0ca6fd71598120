// CSheetFile: the table operations, their refusals, both storage modes and the backups.
#include "results/SheetFile.h"
#include "results/Workbook.h"
#include "tests/results/ResultFileTestCase.h"
#include "tests/results/WorkbookRows.h"

namespace {

// Drives CSheetFile as a table in memory that is written to its file on each change or, after
// DeferWrites, by WriteAll. Its rows and columns count from 1 and row 1 is the header; row 0 means
// append to PutRow and the next row to GetRow. The second constructor argument names the sheet of
// an .xls file and is the separator between quoted fields in the delimited files. The third asks
// for a backup when an existing file is loaded. A refused call returns false and leaves its reason
// in LastError.
class SheetFileTest : public ResultFileTestCase {
protected:
    // Counts rows from 0, unlike CSheetFile, so its row 1 is row 0 here. A row past the end gives
    // an empty list, which fails the comparison instead of crashing.
    static QStringList sheetRow(const WorkbookSheet& sheet, qsizetype row)
    {
        QStringList texts;
        for (const WorkbookCell& cell : RowsOf(sheet).value(row))
            texts.append(cell.text);
        return texts;
    }

    // A result-like workbook of three rows in sheet "ZOL_Test".
    void makeWorkbook(const QString& file) const
    {
        // The backup flag has no effect here, as there is no file to load yet; the next open with
        // the flag makes the first backup.
        CSheetFile sheet(file, QStringLiteral("ZOL_Test"), true);
        sheet.DeferWrites();
        ASSERT_TRUE(sheet.SetHeaderRow({"A", "B"}, false));
        ASSERT_TRUE(sheet.PutRow({"1", "2"}, 0));
        ASSERT_TRUE(sheet.PutRow({"3", "4"}, 0));
        ASSERT_TRUE(sheet.WriteAll());
    }
};

TEST_F(SheetFileTest, TheEndingChoosesTheMode)
{
    // The case of the ending does not matter.
    EXPECT_TRUE(CSheetFile(path("a.XLS"), QStringLiteral("ZOL_Test"), false).IsWorkbook());
    CSheetFile delimited(path("a.csv"), QStringLiteral("ZOL_Test"), false);
    EXPECT_FALSE(delimited.IsWorkbook());
    // A delimited file takes a row without a header, which a workbook refuses. Nothing is
    // deferred, so the row is in the file at once.
    ASSERT_TRUE(delimited.PutRow({"a", "b"}, 0));
    EXPECT_EQ(readAll(path("a.csv")), "\"a\"ZOL_Test\"b\"\r\n");
}

TEST_F(SheetFileTest, NewWorkbookIsCreatedByTheFirstWrite)
{
    CSheetFile sheet(path("new.xls"), QStringLiteral("ZOL_Test"), true);
    // A missing workbook is not a connection error: the table starts empty, and opening it creates
    // no file.
    EXPECT_FALSE(sheet.SheetExists());
    EXPECT_TRUE(sheet.ConnectionError().isEmpty());
    EXPECT_FALSE(QFile::exists(path("new.xls")));
    sheet.DeferWrites();
    ASSERT_TRUE(sheet.SetHeaderRow({"Name", "Value"}, false));
    ASSERT_TRUE(sheet.PutRow({"it's", "x"}, 0));
    EXPECT_FALSE(QFile::exists(path("new.xls")));  // deferred
    ASSERT_TRUE(sheet.WriteAll());
    EXPECT_TRUE(sheet.SheetExists());

    QString error;
    const std::optional<Workbook> book = ReadWorkbookFile(path("new.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->sheets.size(), 1);
    EXPECT_EQ(book->sheets[0].name, "ZOL_Test");
    EXPECT_EQ(sheetRow(book->sheets[0], 0), QStringList({"Name", "Value"}));
    EXPECT_EQ(sheetRow(book->sheets[0], 1), QStringList({"it's", "x"}));  // the quote unchanged
}

TEST_F(SheetFileTest, LoadingWithBackupFlagCopiesIntoTheBackupSheetOnce)
{
    makeWorkbook(path("r.xls"));
    {
        CSheetFile sheet(path("r.xls"), QStringLiteral("ZOL_Test"), true);
        EXPECT_TRUE(sheet.SheetExists());
        EXPECT_TRUE(sheet.BackupMade());
        // The header counts as a row: one header and two data rows.
        EXPECT_EQ(sheet.RowCount(), 3);
    }
    std::optional<Workbook> book = ReadWorkbookFile(path("r.xls"), nullptr);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 2);
    EXPECT_EQ(book->sheets[1].name, "ZOL_Test_Backup");
    EXPECT_EQ(sheetRow(book->sheets[1], 2), QStringList({"3", "4"}));

    CSheetFile again(path("r.xls"), QStringLiteral("ZOL_Test"), true);
    EXPECT_TRUE(again.SheetExists());
    EXPECT_FALSE(again.BackupMade());  // the backup sheet exists: the backup fails quietly
    EXPECT_EQ(ReadWorkbookFile(path("r.xls"), nullptr)->sheets.size(), 2);
}

TEST_F(SheetFileTest, WriteAllOnALoadedSheetRecreatesItAndKeepsOtherSheets)
{
    makeWorkbook(path("r.xls"));
    { CSheetFile backup(path("r.xls"), QStringLiteral("ZOL_Test"), true); }
    // The open above left a backup sheet behind, which gives this write another sheet to keep.
    // Without the flag no further backup is tried.
    CSheetFile sheet(path("r.xls"), QStringLiteral("ZOL_Test"), false);
    sheet.DeferWrites();
    ASSERT_TRUE(sheet.PutRow({"5", "6"}, 0));
    ASSERT_TRUE(sheet.WriteAll());
    const std::optional<Workbook> book = ReadWorkbookFile(path("r.xls"), nullptr);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 2);
    // The rewritten sheet keeps its place before the backup.
    EXPECT_EQ(book->sheets[0].name, "ZOL_Test");
    EXPECT_EQ(book->sheets[0].rowCount(), 4);
    EXPECT_EQ(sheetRow(book->sheets[0], 3), QStringList({"5", "6"}));
    EXPECT_EQ(book->sheets[1].rowCount(), 3);
}

TEST_F(SheetFileTest, GetRowReadsAndAdvances)
{
    makeWorkbook(path("r.xls"));
    CSheetFile sheet(path("r.xls"), QStringLiteral("ZOL_Test"), false);
    QStringList row;
    ASSERT_TRUE(sheet.GetRow(row, 0));
    EXPECT_EQ(row, QStringList({"A", "B"}));
    ASSERT_TRUE(sheet.GetRow(row, 0));
    EXPECT_EQ(row, QStringList({"1", "2"}));
    // An explicit row number also moves the reading place. After row 3 the next call with 0 asks
    // for row 4 of 3 and is refused.
    ASSERT_TRUE(sheet.GetRow(row, 3));
    EXPECT_EQ(row, QStringList({"3", "4"}));
    EXPECT_FALSE(sheet.GetRow(row, 0));
    EXPECT_EQ(sheet.LastError(), "Desired row is greater than total number of rows in spreadsheet\n");
    EXPECT_EQ(row, QStringList({"3", "4"}));  // untouched by the refusal
    EXPECT_FALSE(sheet.GetRow(row, 4));
}

TEST_F(SheetFileTest, PutCellPastTheEndAddsBlankRows)
{
    for (const char* name : {"cells.xls", "cells.txt"}) {
        // The same argument serves both files: ";" is the sheet name in cells.xls and the
        // separator in cells.txt.
        CSheetFile sheet(path(QString::fromLatin1(name)), QStringLiteral(";"), false);
        sheet.DeferWrites();
        ASSERT_TRUE(sheet.SetHeaderRow({"A", "B", "C"}, false));
        ASSERT_TRUE(sheet.PutRow({"1", "2", "3"}, 0));
        // The arguments are value, column, row. The table has 2 rows, so a cell in row 5 adds rows
        // 3 and 4 as fillers and then row 5 around the x.
        ASSERT_TRUE(sheet.PutCell(QStringLiteral("x"), 2, 5));
        // A blank cell is a single space in a workbook but an empty string in a delimited table.
        const QString blank = sheet.IsWorkbook() ? QStringLiteral(" ") : QString();
        QStringList row;
        for (qint32 r : {3, 4}) {
            ASSERT_TRUE(sheet.GetRow(row, r));
            EXPECT_EQ(row, QStringList(3, blank)) << name << r;
        }
        ASSERT_TRUE(sheet.GetRow(row, 5));
        EXPECT_EQ(row, QStringList({blank, "x", blank})) << name;
        ASSERT_TRUE(sheet.PutCell(QStringLiteral("y"), 3, 2));
        ASSERT_TRUE(sheet.GetRow(row, 2));
        EXPECT_EQ(row, QStringList({"1", "2", "y"})) << name;
        EXPECT_EQ(sheet.RowCount(), 5);
    }
}

TEST_F(SheetFileTest, PutRowInsertsReplacesAndFills)
{
    CSheetFile sheet(path("rows.csv"), QStringLiteral(","), false);
    sheet.DeferWrites();
    ASSERT_TRUE(sheet.SetHeaderRow({"h1", "h2"}, false));
    ASSERT_TRUE(sheet.PutRow({"a"}, 0));
    ASSERT_TRUE(sheet.PutRow({"b"}, 2));        // inserted before row 2
    ASSERT_TRUE(sheet.PutRow({"c"}, 3, true));  // replaces the old row 2
    ASSERT_TRUE(sheet.PutRow({"d"}, 5));        // row 4 a filler
    ASSERT_TRUE(sheet.WriteAll());
    // The table goes from h, a to h, b, a, then to h, b, c, and ends with the filler and d. The
    // filler is as wide as the header, two empty fields, while short rows keep their own length.
    EXPECT_EQ(readAll(path("rows.csv")), "\"h1\",\"h2\"\r\n\"b\"\r\n\"c\"\r\n\"\",\"\"\r\n\"d\"\r\n");
}

TEST_F(SheetFileTest, RefusalsLeaveTheTableAsItWas)
{
    CSheetFile sheet(path("e.xls"), QStringLiteral("ZOL_Test"), false);
    sheet.DeferWrites();
    // The refused call runs while the arguments are evaluated, so LastError() in the body already
    // holds its message.
    const auto refused = [&](bool ok, const char* text) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(sheet.LastError(), QString::fromLatin1(text));
    };
    refused(sheet.PutRow({"a"}, 0), "No header row. Add header row first\n");
    refused(sheet.SetHeaderRow({"A", "A"}, false), "Duplicate header row field:A\n");
    ASSERT_TRUE(sheet.SetHeaderRow({"A", "B"}, false));
    refused(sheet.PutRow({"1", "2", "3"}, 0),
            "Number of columns to be added cannot be greater than the number of fields\n");
    // Replacing row 1 means replacing the header, and one column is fewer than the two it has.
    // This message has no newline at its end.
    refused(sheet.PutRow({"X"}, 1, true),
            "Number of columns in new header row cannot be less than the number of columns in "
            "previous header row");
    refused(sheet.PutCell(QStringLiteral("v"), 0, 2), "Column cannot be zero\n");
    refused(sheet.PutCell(QStringLiteral("v"), 4, 2),
            "Cell column to be added cannot be greater than the number of fields\n");
    // Column 1 of row 1 is the header field A; the change would make the header B, B.
    refused(sheet.PutCell(QStringLiteral("B"), 1, 1), "Duplicate header row field:B\n");
    EXPECT_EQ(sheet.RowCount(), 1);
    QStringList row;
    ASSERT_TRUE(sheet.GetRow(row, 1));
    EXPECT_EQ(row, QStringList({"A", "B"}));
}

TEST_F(SheetFileTest, SetHeaderRowExtendsOrReplaces)
{
    makeWorkbook(path("h.xls"));
    CSheetFile sheet(path("h.xls"), QStringLiteral("ZOL_Test"), false);
    sheet.DeferWrites();
    // One duplicate refuses the whole row. C is not added either, or the next call would find it
    // already there.
    EXPECT_FALSE(sheet.SetHeaderRow({"C", "A"}, false));
    EXPECT_EQ(sheet.LastError(), "Duplicate header row field:A\n");
    // Without the replace flag, new fields go in to the right of the existing ones.
    ASSERT_TRUE(sheet.SetHeaderRow({"C"}, false));
    QStringList row;
    ASSERT_TRUE(sheet.GetRow(row, 1));
    EXPECT_EQ(row, QStringList({"A", "B", "C"}));
    EXPECT_EQ(sheet.ColumnCount(), 3);
    ASSERT_TRUE(sheet.SetHeaderRow({"X", "Y", "Z"}, true));
    ASSERT_TRUE(sheet.GetRow(row, 1));
    EXPECT_EQ(row, QStringList({"X", "Y", "Z"}));
}

TEST_F(SheetFileTest, WithoutDeferredWritesEveryChangeRewritesTheFile)
{
    CSheetFile sheet(path("live.csv"), QStringLiteral(";"), false);
    ASSERT_TRUE(sheet.SetHeaderRow({"A"}, false));
    EXPECT_EQ(readAll(path("live.csv")), "\"A\"\r\n");
    // The cell lies past the only header field, which a delimited file allows. Column 1 is filled
    // with an empty field and the header line stays as it was.
    ASSERT_TRUE(sheet.PutCell(QStringLiteral("b"), 2, 2));
    EXPECT_EQ(readAll(path("live.csv")), "\"A\"\r\n\"\";\"b\"\r\n");
}

TEST_F(SheetFileTest, DelimitedRowsSplitByTheirQuotes)
{
    const QString sep = QStringLiteral("ZOL_Test");
    // The empty last field is kept, so a row does not lose columns when it is split.
    EXPECT_EQ(SplitDelimitedRow(QStringLiteral("\"a\"ZOL_Test\"b\"ZOL_Test\"\""), sep),
              QStringList({"a", "b", ""}));
    // Without quotes the bare separator divides the row; with no separator either, as in "plain"
    // below, the whole text is one field.
    EXPECT_EQ(SplitDelimitedRow(QStringLiteral("a,b"), QStringLiteral(",")), QStringList({"a", "b"}));
    EXPECT_EQ(SplitDelimitedRow(QStringLiteral("\"only\""), sep), QStringList({"only"}));
    EXPECT_EQ(SplitDelimitedRow(QStringLiteral("plain"), sep), QStringList({"plain"}));
    EXPECT_EQ(JoinDelimitedRow({"a", "b\"c"}, sep), "\"a\"ZOL_Test\"b\"c\"");
}

TEST_F(SheetFileTest, DelimitedLoadAndBakBackup)
{
    write(path("d.txt"), "\"h1\";\"h2\"\r\n\"1\";\"2\";\"3\"\r\nlast");
    CSheetFile sheet(path("d.txt"), QStringLiteral(";"), true);
    EXPECT_TRUE(sheet.SheetExists());
    EXPECT_TRUE(sheet.BackupMade());
    EXPECT_EQ(sheet.RowCount(), 3);
    // The widest row sets the count: the header has two fields, but the second line has three.
    EXPECT_EQ(sheet.ColumnCount(), 3);
    // The backup is written from the loaded table and is not a byte copy: the last line gains
    // quotes and a line end.
    EXPECT_EQ(readAll(path("d.txt.bak")), "\"h1\";\"h2\"\r\n\"1\";\"2\";\"3\"\r\n\"last\"\r\n");
    QStringList row;
    ASSERT_TRUE(sheet.GetRow(row, 3));
    EXPECT_EQ(row, QStringList({"last"}));

    CSheetFile missing(path("none.txt"), QStringLiteral(";"), true);
    EXPECT_FALSE(missing.SheetExists());
    EXPECT_EQ(missing.LastError(), "Error in opening file\n");
    // Nothing was loaded, so the flag leaves no .bak file behind.
    EXPECT_FALSE(QFile::exists(path("none.txt.bak")));
}

TEST_F(SheetFileTest, DelimitedWriteFailureIsReported)
{
    CSheetFile sheet(path("no/such/folder.csv"), QStringLiteral(";"), false);
    // Writes are not deferred, so PutRow writes the file itself and returns that failure. The
    // missing folders are not created.
    EXPECT_FALSE(sheet.PutRow({"a"}, 0));
    EXPECT_EQ(sheet.LastError(), "Error writing file\n");
}

TEST_F(SheetFileTest, AFileThatIsNoWorkbookIsNeverReplaced)
{
    write(path("text.xls"), "not a workbook at all");
    CSheetFile sheet(path("text.xls"), QStringLiteral("ZOL_Test"), true);
    EXPECT_FALSE(sheet.ConnectionError().isEmpty());
    EXPECT_FALSE(sheet.SheetExists());
    // Without this, SetHeaderRow would try to write the file itself. Deferred, the change succeeds
    // in memory and the refusal comes from WriteAll, with the file's bytes unchanged.
    sheet.DeferWrites();
    ASSERT_TRUE(sheet.SetHeaderRow({"A"}, false));
    EXPECT_FALSE(sheet.WriteAll());
    EXPECT_EQ(readAll(path("text.xls")), "not a workbook at all");
}

}  // namespace
