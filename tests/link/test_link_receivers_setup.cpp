// The spectrum analyzer's set-up file and the commands built from it.
#include <gtest/gtest.h>

#include "link/AnalyzerSetup.h"
#include "tests/link/ReceiverFixture.h"

namespace {

// Follows the analyzer's settings from file text to SCPI commands and back, without an instrument.
// ParseAnalyzerSetup cuts the text at its hashes and keeps the first four fields as text and the
// last four as list indexes; FormatAnalyzerSetup is its inverse. Values are checked only when a
// command is built, and one that fails leaves the command word without an argument. HzReplyAs and
// LevelReply turn the analyzer's replies into texts in the file's units, and StoredGpibResource
// vets the stored address.
TEST(AnalyzerSetupFile, FieldsAreTheRunsBeforeTheirHash)
{
    // A run counts only when its hash follows, so "abc" yields no field. Missing indexes are 0, as
    // is the unreadable "x", and runs after the eighth are dropped. Indexes such as 7 or -1 pass
    // through unchanged, because parsing checks no range.
    const struct {
        QByteArray text;
        const char* center;
        const char* scale;
        int attenuation, preamp, rbw, vbw;
    } cases[] = {
        {"1775#100#-60#100#0#0#1#2#", "1775", "100", 0, 0, 1, 2},
        {"1775#100#-60#100#", "1775", "100", 0, 0, 0, 0},
        {"1775#100#-60#100#6#1#12#12#9#9#", "1775", "100", 6, 1, 12, 12},
        {"abc", "", "", 0, 0, 0, 0},
        {"1775#100#-60#100#7#2#x#-1#", "1775", "100", 7, 2, 0, -1},
        {"##", "", "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const AnalyzerSetupFields fields = ParseAnalyzerSetup(c.text);
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(fields.center, c.center);
        EXPECT_EQ(fields.scale, c.scale);
        EXPECT_EQ(fields.attenuation, c.attenuation);
        EXPECT_EQ(fields.preamp, c.preamp);
        EXPECT_EQ(fields.rbw, c.rbw);
        EXPECT_EQ(fields.vbw, c.vbw);
    }
}

TEST(AnalyzerSetupFile, OnlyTheFirstHundredCharactersAreRead)
{
    // The 96 ones and their hash take 97 characters and "2#" brings it to 99, so "3" is the
    // hundredth and its hash is cut off.
    const QByteArray text = QByteArray(96, '1') + "#2#3#4#";
    const AnalyzerSetupFields fields = ParseAnalyzerSetup(text);
    EXPECT_EQ(fields.center, QByteArray(96, '1'));
    EXPECT_EQ(fields.span, "2");
    EXPECT_EQ(fields.refLevel, "");  // "3" ends after the hundredth character
}

TEST(AnalyzerSetupFile, TheExampleIsWrittenAsItsTwentyFiveCharacters)
{
    AnalyzerSetupFields fields;
    fields.center = "1775";
    fields.span = "100";
    fields.refLevel = "-60";
    fields.scale = "100";
    fields.rbw = 1;
    fields.vbw = 2;
    EXPECT_EQ(FormatAnalyzerSetup(fields), "1775#100#-60#100#0#0#1#2#");
    EXPECT_EQ(ParseAnalyzerSetup(FormatAnalyzerSetup(fields)).vbw, 2);
}

TEST(AnalyzerSetupCommands, TheExampleFileGivesTheFourteenCommands)
{
    EXPECT_EQ(AnalyzerSetupCommands(ParseAnalyzerSetup("1775#100#-60#100#")), ExampleSetupCommands());
    // Entries 4 to 7 follow centre, span, reference level and scale. Index 12 is the last
    // bandwidth, 10MHz.
    const QStringList full = AnalyzerSetupCommands(ParseAnalyzerSetup("1775#100#-60#100#6#1#12#12#"));
    EXPECT_EQ(full[4], "INP:ATT 30dB");
    // The preamplifier field is a list index and not a flag: 1 means OFF.
    EXPECT_EQ(full[5], "INP:GAIN:STAT OFF");
    EXPECT_EQ(full[6], "BAND:RES 10MHz");
    EXPECT_EQ(full[7], "BAND:VID 10MHz");
}

TEST(AnalyzerSetupCommands, AnEmptyFileSendsTheDefaults)
{
    // There are thirteen commands here, since no centre frequency is sent and the analyzer keeps
    // its own. The span is the literal text "000Hz", where SpanCommand("0") would give "0Hz".
    EXPECT_EQ(DefaultAnalyzerSetupCommands(),
              (QStringList{"FREQUENCY:SPAN 000Hz", "DISP:WIND:TRAC:Y:RLEV -60dBm",
                           "DISP:WIND:TRAC:Y:SCAL 100dB", "INP:ATT 0dB", "INP:GAIN:STAT ON",
                           "BAND:RES 30Hz", "BAND:VID 100Hz", "DISP:WIND:TRAC:Y:SPAC LOG",
                           "CALC:MARK1 ON", "INIT;*WAI", "CALC:MARK:STAT ON", "CALC:MARK:TRAC 1",
                           "CALC:MARK:MAX:AUTO ON"}));
}

TEST(AnalyzerSetupCommands, IndexesOutsideTheirListsSendTheWordAlone)
{
    // The word keeps its trailing blank and carries no value. The simulated analyzer refuses such
    // a line with -109, so the setting stays as it was.
    EXPECT_EQ(AttenuationCommand(7), "INP:ATT ");
    EXPECT_EQ(AttenuationCommand(-1), "INP:ATT ");
    EXPECT_EQ(PreampCommand(2), "INP:GAIN:STAT ");
    EXPECT_EQ(ResolutionBandwidthCommand(13), "BAND:RES ");
    EXPECT_EQ(VideoBandwidthCommand(4), "BAND:VID 1kHz");
}

// Numbers are read and written again: text of the file cannot reach the analyzer as text.
TEST(AnalyzerSetupCommands, CommandsCarryCheckedNumbersWithComputedUnits)
{
    // The centre is given in MHz and the span in kHz: 1775.5 becomes 1775500000Hz and 12.5 becomes
    // 12500Hz. Blanks around a number are allowed, but any other extra text voids it, even a unit
    // as in "-60dBm", because the function adds its own. A span of 0 is valid; a scale of 0 is
    // not.
    const struct {
        QString command;
        const char* expected;
    } cases[] = {
        {SpanCommand("12.5"), "FREQUENCY:SPAN 12500Hz"},
        {SpanCommand("0"), "FREQUENCY:SPAN 0Hz"},
        {SpanCommand(""), "FREQUENCY:SPAN "},
        {CenterCommand("1775.5"), "FREQUENCY:CENTER 1775500000Hz"},
        {CenterCommand(" 915 "), "FREQUENCY:CENTER 915000000Hz"},
        {CenterCommand("1775;*RST"), "FREQUENCY:CENTER "},
        {CenterCommand("1775\nINIT"), "FREQUENCY:CENTER "},
        {CenterCommand("-5"), "FREQUENCY:CENTER "},
        {CenterCommand("1e9"), "FREQUENCY:CENTER "},
        {RefLevelCommand("-60.5"), "DISP:WIND:TRAC:Y:RLEV -60.5dBm"},
        {RefLevelCommand("-60dBm"), "DISP:WIND:TRAC:Y:RLEV "},
        {ScaleCommand("100.5"), "DISP:WIND:TRAC:Y:SCAL 100.5dB"},
        {ScaleCommand("abc"), "DISP:WIND:TRAC:Y:SCAL "},
        {ScaleCommand("0"), "DISP:WIND:TRAC:Y:SCAL "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.command.toStdString(), c.expected);
}

TEST(AnalyzerReadBack, RepliesInHzBecomeMhzAndKhz)
{
    // This reverses the command units: 1775500000 / 1e6 gives "1775.5", and whole numbers carry no
    // decimals. A reply of 0 is a value, unlike an empty one.
    const struct {
        const char* reply;
        double hzPerUnit;
        std::optional<QByteArray> text;
    } cases[] = {
        {"1800000000\n", 1e6, "1800"}, {"1.8E+09\n", 1e6, "1800"}, {"1775500000\n", 1e6, "1775.5"},
        {"100000\n", 1e3, "100"},      {"12500\n", 1e3, "12.5"},   {"0\n", 1e3, "0"},
        {"", 1e6, std::nullopt},       {"abc\n", 1e6, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HzReplyAs(QString::fromLatin1(c.reply), c.hzPerUnit), c.text) << c.reply;
    EXPECT_EQ(LevelReply("-60\n"), QByteArray("-60"));
    // Unlike ReplyLevel, which takes a leading number, LevelReply wants the whole reply to be one,
    // apart from the line end.
    EXPECT_EQ(LevelReply("-60;*RST\n"), std::nullopt);
}

TEST(StoredAddress, OnlyAGpibAddressIsTaken)
{
    EXPECT_EQ(StoredGpibResource("GPIB1::7::INSTR"), QStringLiteral("GPIB1::7::INSTR"));
    // Case and line end are normalized, so a hand-edited file still gives the usual spelling. Text
    // after INSTR is not trimmed away but voids the address, as the next cases show.
    EXPECT_EQ(StoredGpibResource("gpib1::7::instr\r\n"), QStringLiteral("GPIB1::7::INSTR"));
    EXPECT_EQ(StoredGpibResource("TCPIP::h::1::SOCKET"), std::nullopt);
    EXPECT_EQ(StoredGpibResource("GPIB0::7::INSTR;*RST"), std::nullopt);
    EXPECT_EQ(StoredGpibResource(""), std::nullopt);
}

}  // namespace
