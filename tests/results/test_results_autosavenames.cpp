// Names and running numbers of the automatic saving.
#include <gtest/gtest.h>

#include "results/AutoSaveNames.h"

namespace {

// Runs tables of texts through the functions that number result files and serials, and compares
// names and numbers with the expected ones. A name starts with a number, is advanced from one
// result to the next, and can be stepped back; further checks cover which names may be used and
// how they join a folder. The cases share no state.
struct NameCase {
    const char* name;
    const char* result;
    int number;
};

}  // namespace

TEST(AutoSaveNames, StartNameKeepsItsDigitsOrGetsAZero)
{
    // Just the digits right before the extension count: the date in the fifth case is ignored and
    // 00042 reads as 42.
    const NameCase cases[] = {
        {"/d/0.dat", "/d/0.dat", 0},
        {"/d/ABC007.txt", "/d/ABC007.txt", 7},
        {"/d/ABC.pdf", "/d/ABC0.pdf", 0},
        {"/d/12.xls", "/d/12.xls", 12},
        {"/d/A1 2015-11-20  SN 00042.dat", "/d/A1 2015-11-20  SN 00042.dat", 42},
        {".dat", "0.dat", 0},
    };
    for (const NameCase& c : cases) {
        const NumberedName named = StartNumberedName(QString::fromUtf8(c.name));
        EXPECT_EQ(named.name, QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(named.number, c.number) << c.name;
    }
}

TEST(AutoSaveNames, AdvanceKeepsTheWidthAndGrowsPastIt)
{
    // 00007 becomes 00008, while 99 grows to 100. Digits followed by other text are not final, so
    // 1 is appended. Twenty nines carry correctly in the name, but the number stops at the largest
    // 32-bit int.
    const NameCase cases[] = {
        {"/d/A1 2015-11-20  SN 00007.dat", "/d/A1 2015-11-20  SN 00008.dat", 8},
        {"/d/A099.txt", "/d/A100.txt", 100},
        {"/d/A99.txt", "/d/A100.txt", 100},
        {"/d/SN 00007X.dat", "/d/SN 00007X1.dat", 1},
        {"/d/SN 00007_sweep.xls", "/d/SN 00007_sweep1.xls", 1},
        {"/d/99999999999999999999.dat", "/d/100000000000000000000.dat", 2147483647},
    };
    for (const NameCase& c : cases) {
        const NumberedName named = AdvanceNumberedName(QString::fromUtf8(c.name));
        EXPECT_EQ(named.name, QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(named.number, c.number) << c.name;
    }
}

TEST(AutoSaveNames, StepBackLowersTheFinalNumber)
{
    // Zero is the floor, and borrowing keeps the width: 00100 gives 00099.
    const std::pair<const char*, const char*> cases[] = {
        {"A1 SN 00007", "A1 SN 00006"},
        {"A1 SN 00000", "A1 SN 00000"},
        {"A1 SN 00100", "A1 SN 00099"},
        {"no digits", "no digits"},
        {"", ""},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(StepBackTrailingNumber(QString::fromUtf8(text)), QString::fromUtf8(result)) << text;
}

TEST(AutoSaveNames, SerialTextAndNumber)
{
    // The number is padded to five digits, and six stay whole. The serial's own final blank plus
    // the one before SN makes two.
    EXPECT_EQ(NextDutSerial(QStringLiteral("A1 2015-11-20 "), 7), QStringLiteral("A1 2015-11-20  SN 00007"));
    EXPECT_EQ(NextDutSerial(QString(), 123456), QStringLiteral(" SN 123456"));
}

TEST(AutoSaveNames, OnlyPlainFileNamesPass)
{
    // Two dots are refused as the whole name, not as part of one. Both separators count, as do tab
    // and line feed.
    const std::pair<const char*, bool> cases[] = {
        {"A1 2015-11-20  SN 00007.dat", true},
        {"..dat", true},
        {"a..b.txt", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.dat", false},
        {"sub/x.dat", false},
        {"sub\\x.dat", false},
        {"x\ty.dat", false},
        {"x\ny.dat", false},
    };
    for (const auto& [name, passes] : cases)
        EXPECT_EQ(IsSingleFileName(QString::fromUtf8(name)), passes) << name;
}

TEST(AutoSaveNames, PathInFolderReadsEitherSeparator)
{
    // One slash joins the parts whether or not the folder ends in one, and a backslash comes out
    // as a slash.
    EXPECT_EQ(PathInFolder(QStringLiteral("/a/b"), QStringLiteral("x.dat")), QStringLiteral("/a/b/x.dat"));
    EXPECT_EQ(PathInFolder(QStringLiteral("/a/b/"), QStringLiteral("x.dat")), QStringLiteral("/a/b/x.dat"));
    EXPECT_EQ(PathInFolder(QStringLiteral("/a\\b"), QStringLiteral("x.dat")), QStringLiteral("/a/b/x.dat"));
}
