// The IM setup file format, the TD-SCDMA-A tone file and the frequency commands of a setup.
#include <gtest/gtest.h>

#include "common/DeviceCommandQueue.h"
#include "common/ImSetupFile.h"
#include "common/MeasurementSetup.h"
#include "measure/ImSetupCommands.h"
#include "tests/support/ZolTestCase.h"

namespace {

// Follows a setup from its stored text to the commands queued from it. The parser cuts the text
// into five-character fields of tenths of a MHz, and the kIm indices name their places in that
// order. The tests feed it texts and files, then look at the parsed values, the global setup
// variables or the send queue. Those globals outlive a test, so SetUp resets them first; the test
// of the frequency commands compares the whole queue and relies on it starting empty.
class ImSetupFileTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetDeviceCommandQueue();
        ResetMeasurementSetup();
    }
    // Copies the filled part of the global queue, entries 0 to CommSendPoint - 1, so that one
    // comparison checks the texts, their number and their order.
    QList<QByteArray> Queued() const
    {
        QList<QByteArray> texts;
        for (int i = 0; i < CommSendPoint; ++i)
            texts.append(CommSendCmd[i]);
        return texts;
    }
};

}  // namespace

TEST_F(ImSetupFileTest, FieldsInFileOrder)
{
    const ImSetupValues values = ParseImSetup("087000894008690089400871008890000100869008940");
    EXPECT_EQ(values.fieldsRead, 9);
    const float expected[] = {870.0f, 894.0f, 869.0f, 894.0f, 871.0f, 889.0f, 1.0f, 869.0f, 894.0f};
    for (int i = 0; i < kImSetupFields; ++i)
        EXPECT_FLOAT_EQ(values.mhz[i], expected[i]) << i;
}

TEST_F(ImSetupFileTest, ShortLongAndEmptyTexts)
{
    const ImSetupValues two = ParseImSetup("0935009600");
    EXPECT_EQ(two.fieldsRead, 2);
    EXPECT_FLOAT_EQ(two.mhz[kImFixF2], 960.0f);
    EXPECT_FLOAT_EQ(two.mhz[kImStep], 0.0f);  // a field the file lacks reads as 0

    const ImSetupValues piece = ParseImSetup("09350093");  // a shorter last piece is a field
    EXPECT_EQ(piece.fieldsRead, 2);
    // The last piece is 093, read as 93 and divided by ten. It is not padded to five characters,
    // which would give 930.0.
    EXPECT_FLOAT_EQ(piece.mhz[kImFixF2], 9.3f);

    const ImSetupValues longer = ParseImSetup(QByteArray(50, '1'));
    EXPECT_EQ(longer.fieldsRead, 9);  // further text is ignored

    EXPECT_EQ(ParseImSetup("").fieldsRead, 0);
    EXPECT_EQ(FiveCharFields("0043000440", 2), (QList<QByteArray>{"00430", "00440"}));
}

// A field is the number its text starts with, as the C library reads it, then / 10.
TEST_F(ImSetupFileTest, AFieldIsTheDecimalNumberItsTextStartsWith)
{
    // Fields may hold a decimal point, blanks, a sign or an exponent: 1e3 is 1000 before the
    // division, hence 100.0. Text without a leading number gives 0, and so do inf and nan,
    // although strtod accepts both words.
    const struct {
        const char* field;
        float mhz;
    } cases[] = {
        {"877.5", 87.75f}, {"08700", 870.0f}, {" 8695", 869.5f}, {"-0012", -1.2f}, {"12abc", 1.2f},
        {"1e3  ", 100.0f}, {"abcde", 0.0f},   {"     ", 0.0f},   {"inf  ", 0.0f}, {"nan  ", 0.0f},
    };
    for (const auto& c : cases) {
        const ImSetupValues values = ParseImSetup(QByteArray("09350") + c.field);
        EXPECT_EQ(values.fieldsRead, 2) << c.field;
        EXPECT_FLOAT_EQ(values.mhz[kImFixF1], 935.0f) << c.field;
        EXPECT_FLOAT_EQ(values.mhz[kImFixF2], c.mhz) << c.field;
    }
}

TEST_F(ImSetupFileTest, ReadingCreatesTheFileOnlyWhenAsked)
{
    // The order matters: the call with true must find no file and leave none behind before the
    // call with false creates an empty one, which then reads as zero fields.
    EXPECT_FALSE(ReadImSetupFile("egsm_im3_setup.ccz", true).has_value());
    EXPECT_FALSE(fileExists("egsm_im3_setup.ccz"));
    const std::optional<ImSetupValues> created = ReadImSetupFile("egsm_im3_setup.ccz", false);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->fieldsRead, 0);
    EXPECT_TRUE(fileExists("egsm_im3_setup.ccz"));
    putFile("egsm_im3_setup.ccz", "09350");
    EXPECT_EQ(ReadImSetupFile("egsm_im3_setup.ccz", true)->fieldsRead, 1);
}

TEST_F(ImSetupFileTest, TdScdmaAToneOne)
{
    EXPECT_FLOAT_EQ(ReadTdaToneOne(), 2020.0f);
    EXPECT_FALSE(fileExists("tdb_f1.ccz"));  // never created
    putFile("tdb_f1.ccz", "");
    EXPECT_FLOAT_EQ(ReadTdaToneOne(), 2020.0f);
    // This file holds plain MHz with a decimal point, so nothing is divided by ten: 2021.5 is kept
    // and 999 is cut off.
    putFile("tdb_f1.ccz", "2021.5999");  // six characters are read
    EXPECT_FLOAT_EQ(ReadTdaToneOne(), 2021.5f);
}

TEST_F(ImSetupFileTest, StoredInTheSetUpValues)
{
    StoreImSetup(ParseImSetup("087000894008690089400871008890000100869008940"));
    EXPECT_FLOAT_EQ(fix_f1, 870.0f);
    EXPECT_FLOAT_EQ(g_fFixF2, 894.0f);
    EXPECT_FLOAT_EQ(g_fSweepStartF1, 869.0f);
    EXPECT_FLOAT_EQ(g_fSweepStartF2, 894.0f);
    EXPECT_FLOAT_EQ(g_fSweepStopF1, 871.0f);
    EXPECT_FLOAT_EQ(g_fSweepStopF2, 889.0f);
    EXPECT_FLOAT_EQ(step, 1.0f);
    EXPECT_FLOAT_EQ(g_fSwpFixF1, 869.0f);
    EXPECT_FLOAT_EQ(swpfixf2, 894.0f);
}

TEST_F(ImSetupFileTest, FrequencyCommandsRoundHalfUp)
{
    // 935.25 and 937.75 are exact in binary, so times ten they are true halves, 9352.5 and 9377.5.
    // Rounding to even would turn the first into 9352, not 9353. 960.04 gives 9600.4 and goes
    // down.
    ImSetupValues values;
    values.mhz[kImFixF1] = 935.25f;  // 9352.5 tenths: the half goes up
    values.mhz[kImFixF2] = 960.04f;
    values.mhz[kImSweepStartF1] = 925.0f;
    values.mhz[kImSweepStartF2] = 960.0f;
    values.mhz[kImSweepStopF1] = 937.75f;
    values.mhz[kImSweepStopF2] = 946.0f;
    values.mhz[kImStep] = 0.5f;
    QueueFixedTones(values);
    QueueSweepSettings(values);
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SFA09353", "#SFB09600", "#SSA09250", "#SSB09600", "#STA09378",
                                           "#STB09460", "#SWA00005"}));
    for (int i = 0; i < CommSendPoint; ++i)
        EXPECT_EQ(tagSend[i], 0);
}
