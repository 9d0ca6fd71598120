// The result text and scrambled result files, byte for byte.
#include "results/DatScramble.h"
#include "results/ResultFields.h"
#include "results/ResultText.h"
#include "tests/results/ResultSamples.h"

#include <gtest/gtest.h>

namespace {

// Checks the writer's output at exact byte positions, because each header field is found by its
// offset and one that changes width moves everything behind it. Whole headers and texts come
// first, then the field formatters that hold those widths, and last the stored bytes, where the
// text file has CRLF line ends and the .dat file has the halves of its bytes swapped. The text and
// file cases start from a sample run and change just the fields they test.
TEST(ResultText, FixedAmpsHeaderIsThe198ByteLayout)
{
    const QByteArray header = ResultHeaderText(AmpsFixedResult());
    EXPECT_EQ(header, QByteArray(kAmpsFixedHeader));
    // Stops the test on a wrong length, since header[53] needs an index inside the array.
    ASSERT_EQ(header.size(), 198);
    EXPECT_EQ(header.mid(3, 6), "0869.0");
    EXPECT_EQ(header[53], '+');
    EXPECT_EQ(header.mid(54, 4), "43.0");
    // A carrier line is 63 bytes with its newline, so f2's value stands at 3 + 63 = 66.
    EXPECT_EQ(header.mid(66, 6), "0894.0");
    EXPECT_EQ(header.mid(131, 3), "IM3");
    EXPECT_EQ(header.mid(140, 3), "dBm");
    EXPECT_EQ(header.mid(144, 5), "2-TON");
    EXPECT_EQ(header.mid(160, 7), "QX-1300");
    EXPECT_EQ(header.mid(176, 5), "00000");
    EXPECT_EQ(header.mid(182, 8), "20151120");
    EXPECT_EQ(header.mid(191, 5), "14:05");
}

TEST(ResultText, FixedPointLinesAndTail)
{
    ResultData d = AmpsFixedResult();
    d.comment = "line one\nline two";
    // The last point has its own newline, so the two newlines before the limit leave two empty
    // lines. The comment goes last, with no newline added.
    EXPECT_EQ(ResultText(d), QByteArray(kAmpsFixedHeader)
                                 + "00.000;-095.32\n00.100;-005.00\n00.200;-105.32\n"
                                   "\n\nLimit Line: -90.000000\nSer No: DUT1\nline one\nline two");
}

TEST(ResultText, Im11HeaderIsOneByteLonger)
{
    ResultData d = AmpsFixedResult();
    d.imOrder = 11;
    const QByteArray header = ResultHeaderText(d);
    EXPECT_EQ(header.size(), 199);
    EXPECT_EQ(header.mid(131, 4), "IM11");
    EXPECT_EQ(header.mid(141, 3), "dBm");
}

// The serial grows from 5 to 11 characters: the header becomes 198 + 6 = 204 bytes and the date
// moves from 182 to 188.
TEST(ResultText, ElevenCharacterSerialMovesThePointsTo204)
{
    ResultData d = AmpsFixedResult();
    d.deviceSerial = "QX13A123456";
    const QByteArray text = ResultText(d);
    EXPECT_EQ(ResultHeaderText(d).size(), 204);
    EXPECT_EQ(text.mid(176, 11), "QX13A123456");
    EXPECT_EQ(text.mid(188, 8), "20151120");
    EXPECT_EQ(text.mid(204, 7), "00.000;");
}

TEST(ResultText, ShortSerialIsPaddedWithZeros)
{
    ResultData d = AmpsFixedResult();
    d.deviceSerial = "123";
    EXPECT_EQ(ResultHeaderText(d).mid(176, 6), "00123\n");
}

// Both units have three characters and both mode words five, so neither choice moves a later
// field.
TEST(ResultText, UnitAndModeWords)
{
    ResultData d = AmpsSweepResult();
    d.dbc = true;
    EXPECT_EQ(ResultHeaderText(d).mid(140, 10), "dBc SWEEP\n");
    d.sweep = false;
    EXPECT_EQ(ResultHeaderText(d).mid(140, 10), "dBc 2-TON\n");
}

TEST(ResultText, SweepListsUpThenDownWithoutSeparator)
{
    ResultData d = AmpsSweepResult();
    d.up = {{844.0f, -110.5f}, {845.0f, -111.0f}};
    d.down = {{844.0f, -120.0f}};
    // Only the frequency falling back from 845 to 844 shows where the down sweep starts.
    EXPECT_EQ(ResultPointLines(d), "0844.0;-110.50\n0845.0;-111.00\n0844.0;-120.00\n");
}

TEST(ResultText, LowPowersAndFrequenciesKeepTheOffsets)
{
    ResultData d = AmpsFixedResult();
    d.power1 = 5.0f;
    d.power2 = -3.5f;
    d.f1 = 50.0f;
    const QByteArray header = ResultHeaderText(d);
    ASSERT_EQ(header.size(), 198);
    EXPECT_EQ(header.mid(3, 6), "0050.0");
    EXPECT_EQ(header.mid(53, 5), "+05.0");
    EXPECT_EQ(header.mid(66, 6), "0894.0");
    // The plus is fixed text, and a minus takes one of the power field's four places, so -3.5
    // gives "+-3.5".
    EXPECT_EQ(header.mid(116, 5), "+-3.5");
    EXPECT_EQ(header.mid(131, 3), "IM3");
}

struct FieldCase {
    double value;
    const char* text;
};

// The sign comes first and the zeros fill in behind it, seven characters in all.
TEST(ResultFields, LevelField)
{
    for (const FieldCase& c : {FieldCase{-5.0, "-005.00"}, FieldCase{-105.32, "-105.32"},
                               FieldCase{-95.32, "-095.32"}, FieldCase{-0.5, "-000.50"},
                               FieldCase{0.0, "0000.00"}, FieldCase{3.5, "0003.50"}})
        EXPECT_EQ(LevelField(c.value), c.text) << c.value;
}

// 810.25 is exact in binary and so a true tie, which must round up to 0810.3.
TEST(ResultFields, FrequencyField)
{
    for (const FieldCase& c : {FieldCase{869.0, "0869.0"}, FieldCase{1930.0, "1930.0"},
                               FieldCase{100.0, "0100.0"}, FieldCase{50.0, "0050.0"},
                               FieldCase{0.0, "0000.0"}, FieldCase{810.25, "0810.3"}})
        EXPECT_EQ(FrequencyField(c.value), c.text) << c.value;
}

// Rounding comes before padding, so 9.96 is 10.0 and needs no zero. When one decimal would not fit
// in four characters it is dropped: -12.3 becomes -012.
TEST(ResultFields, PowerFieldTakesFourCharacters)
{
    for (const FieldCase& c : {FieldCase{43.0, "43.0"}, FieldCase{43.04, "43.0"},
                               FieldCase{9.96, "10.0"}, FieldCase{5.0, "05.0"},
                               FieldCase{0.0, "00.0"}, FieldCase{-5.0, "-5.0"},
                               FieldCase{-12.3, "-012"}, FieldCase{-138.0, "-138"},
                               FieldCase{100.0, "0100"}})
        EXPECT_EQ(PowerField(c.value), c.text) << c.value;
}

TEST(ResultFields, TimeField)
{
    for (const FieldCase& c : {FieldCase{0.0, "00.000"}, FieldCase{0.3, "00.300"},
                               FieldCase{12.345, "12.345"}, FieldCase{123.456, "123.456"}})
        EXPECT_EQ(TimeField(c.value), c.text) << c.value;
}

// A short name is filled with spaces on the left and a long one cut on the right, which keeps the
// serial at 176.
TEST(ResultFields, ModelFieldIsSevenCharacters)
{
    EXPECT_EQ(ModelField("QX-1300"), "QX-1300");
    EXPECT_EQ(ModelField("QX13"), "   QX13");
    EXPECT_EQ(ModelField("QX-1300 SIM"), "QX-1300");
    EXPECT_EQ(ModelField(""), "       ");
}

TEST(ResultFiles, TextFileStoresCrLfAndEndsAfterAnEmptyComment)
{
    const QByteArray bytes = ResultTextFileBytes(AmpsFixedResult());
    EXPECT_TRUE(bytes.startsWith("f1 0869.0 MHz START 0869.0 MHz STOP 0871.0 MHz POWER +43.0 dBm\r\nf2 "));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\nLimit Line: -90.000000\r\nSer No: DUT1\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST(ResultFiles, CommentLosesItsCrsAndKeepsItsGbkBytes)
{
    ResultData d = AmpsFixedResult();
    d.comment = QByteArray("\xD0\xA0\xA1\xA1\r\nok", 8);
    const QByteArray text = ResultText(d);
    // A CR kept here would be stored as CR CR LF, because the file form puts a CR before the line
    // feed.
    EXPECT_TRUE(text.endsWith(QByteArray("Ser No: DUT1\n\xD0\xA0\xA1\xA1\nok", 20)));
    EXPECT_TRUE(ResultTextFileBytes(d).endsWith(QByteArray("\n\xD0\xA0\xA1\xA1\r\nok", 9)));
}

TEST(ResultFiles, DatFileBeginsWithTheSwappedHeader)
{
    const QByteArray dat = ResultDatFileBytes(AmpsFixedResult());
    EXPECT_EQ(dat.left(9), QByteArray("\x66\x13\x02\x03\x83\x63\x93\xE2\x03", 9));
}

TEST(ResultFiles, DatOfGbkCommentHoldsSubstituteAndReadsBackWhole)
{
    ResultData d = AmpsFixedResult();
    d.comment = QByteArray("\xB0\xA1\xD0\xA0 end\n", 9);
    const QByteArray dat = ResultDatFileBytes(d);
    EXPECT_TRUE(dat.contains('\x1A'));                        // from 0xA1
    EXPECT_TRUE(dat.contains(QByteArray("\x0D\x0D\x0A", 3)));  // 0xD0 0xA0 as CR LF, stored CR CR LF
    // Line ends are converted after the swap, so reading has to undo them first, and it must not
    // take 0x1A for the end of the text.
    EXPECT_EQ(ResultTextFromFileBytes(dat), ResultText(d));
}

}  // namespace
