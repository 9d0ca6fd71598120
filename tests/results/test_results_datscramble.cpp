// The .dat scrambling, its line-end rule and its reading rule.
#include "results/DatScramble.h"

#include <gtest/gtest.h>

namespace {

TEST(DatScramble, SwapsTheHalvesOfEveryByte)
{
    EXPECT_EQ(SwapNibbles(QByteArray("\x31\x0A\xA1\x66\xD0", 5)), QByteArray("\x13\xA0\x1A\x66\x0D", 5));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(SwapNibbles(SwapNibbles(all)), all);
}

TEST(DatScramble, TextModeLineEnds)
{
    EXPECT_EQ(ToTextModeLineEnds("a\nb\r\n\n"), "a\r\nb\r\r\n\r\n");
    EXPECT_EQ(FromTextModeLineEnds("a\r\nb\r\r\n\r\n\rc"), "a\nb\r\n\n\rc");
    const QByteArray tricky("\r\n\r\r\n\n\r", 7);
    EXPECT_EQ(FromTextModeLineEnds(ToTextModeLineEnds(tricky)), tricky);
}

TEST(DatScramble, ScrambledLineFeedsGainACarriageReturn)
{
    // 0xA0 scrambles to 0x0A, which a text-mode write stores as CR LF; LF scrambles to 0xA0.
    EXPECT_EQ(ScrambleResultText(QByteArray("\xA0\n", 2)), QByteArray("\x0D\x0A\xA0", 3));
}

TEST(DatScramble, EveryByteSurvivesTheRoundTrip)
{
    QByteArray text("f1 ");
    for (int b = 1; b < 256; ++b)
        text += static_cast<char>(b);
    text += QByteArray("\xD0\xA0\x0D\x0A\xA1\x1A", 6);
    EXPECT_EQ(ResultTextFromFileBytes(ScrambleResultText(text)), text);
}

TEST(DatScramble, ReadingDecidesByTheSecondByte)
{
    EXPECT_EQ(ResultTextFromFileBytes("f1 0869.0\r\nrest"), "f1 0869.0\nrest");
    EXPECT_EQ(ResultTextFromFileBytes(ScrambleResultText("f1 0869.0\nrest")), "f1 0869.0\nrest");
    // Reading goes on past 0x1A, and stops un-scrambling at a zero byte.
    EXPECT_EQ(ResultTextFromFileBytes(QByteArray("\x66\x13\x1A\x03\x00\x13", 6)),
              QByteArray("f1\xA1\x30\x00\x13", 6));
}

}  // namespace
