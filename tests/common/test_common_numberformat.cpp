/*
 * Checks how numbers become text and device fields, and how text becomes code page bytes. The
 * number tests are tables of rounding ties, padding and out-of-range values. The code page tests
 * depend on the edition set by SetEdition, which is shared state, so each sets its own first.
 */
#include <gtest/gtest.h>

#include "common/CodePage.h"
#include "common/Edition.h"
#include "common/NumberFormat.h"

#include <limits>

TEST(NumberFormat, FixedRoundsExactTiesAwayFromZero)
{
    struct Case { const char* format; double value; const char* expected; };
    // Only a value that binary holds exactly can be a tie: 810.25 is one, while 0.15 is stored
    // slightly lower and goes down. Rounding may add a digit, as 9.96 shows, and a negative value
    // rounded to zero keeps its sign.
    const Case cases[] = {
        {"%.1f", 810.25, "810.3"},   // exact tie: away from zero (glibc alone says 810.2)
        {"%.1f", -810.25, "-810.3"},
        {"%.1f", 0.15, "0.1"},       // 0.1499999... is no tie
        {"%.1f", 43.0, "43.0"},
        {"%.2f", 0.125, "0.13"},
        {"%.0f", 2.5, "3"},
        {"%.1f", 9.96, "10.0"},
        {"%.1f", 99.95, "100.0"},    // 99.9500000000000028...
        {"%.1f", -0.04, "-0.0"},
        {"%6.1f", 3.25, "   3.3"},
        {"%06.1f", -3.25, "-003.3"},
        {"%-6.1fx", 3.25, "3.3   x"},
        {"%.3f", 1234.5, "1234.500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFormat(c.format, c.value), c.expected) << c.format << " " << c.value;
}

TEST(NumberFormat, MixedDirectivesAndIntegers)
{
    EXPECT_EQ(CFormat("#IMP%.5d,%s%%", 431, "ab"), "#IMP00431,ab%");
    EXPECT_EQ(CFormat("%.1d|%.4d|%.7d", 3, 500, 3), "3|0500|0000003");
    EXPECT_EQ(CFormat("%.1f dBm", 43.0), "43.0 dBm");
}

TEST(NumberFormat, TenthsRoundHalfUp)
{
    struct Case { double value; const char* expected; };
    // 43.15 is 431.5 tenths and goes up to 432; 2.04 is 20.4 tenths and goes down to 20.
    const Case cases[] = {
        {43.1, "00431"}, {43.15, "00432"}, {43.1f + 0.3f, "00434"}, {0.0, "00000"},
        {1805.0, "18050"}, {935.05, "09351"}, {2.04, "00020"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTenths5(c.value), c.expected) << c.value;
}

TEST(NumberFormat, ConversionsToIntAreHeldToItsRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case { double value; int expected; };
    // In range the fraction is cut towards zero. A plain cast of the other values would be
    // undefined in C++, so they must be caught before it.
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {2147483646.0, 2147483646}, {1e30, kMax},
        {-1e30, kMin}, {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturatedInt(c.value), c.expected) << c.value;
    // A huge power, as a damaged result file may hold, gives a defined field.
    EXPECT_EQ(TenthsRoundedHalfUp(1e23), kMax);
    // Five digits are a minimum, so a held value comes out longer than the usual field.
    EXPECT_EQ(FormatTenths5(-1e23), "-2147483648");
}

TEST(CodePage, ChineseEditionUsesGbk)
{
    SetEdition({LANG_CHINESE, false});
    const QString text = QStringLiteral("启动测量");
    const QByteArray gbk = ToCodePage(text);
    EXPECT_EQ(gbk.size(), 8);
    EXPECT_EQ(gbk, QByteArray("\xC6\xF4\xB6\xAF\xB2\xE2\xC1\xBF"));
    EXPECT_EQ(FromCodePage(gbk), text);
    // Counts bytes, not characters: four for "ZOL " and two for each Chinese character.
    EXPECT_EQ(CodePageLength(QStringLiteral("ZOL 测试")), 8);
}

TEST(CodePage, OtherEditionsUseWindows1252)
{
    SetEdition({LANG_GERMAN, false});
    // The literal is split because the "f" after \xFC would be read as another hex digit.
    EXPECT_EQ(ToCodePage(QStringLiteral("Prüfung")), QByteArray("Pr\xFC" "fung"));
    // A character the code page lacks becomes a question mark.
    EXPECT_EQ(ToCodePage(QStringLiteral("测")), QByteArray("?"));
    // Puts the Chinese edition back for whatever test runs next in this process.
    SetEdition({LANG_CHINESE, false});
}
