/*
 * Calls the rules behind the settings controls as plain functions, so no window is opened and each
 * result can be compared directly. Tables hold the inputs beside the expected verdict or text, and
 * the boundary rows sit just inside and just outside a limit. The measuring-mode tests differ: a
 * SweeptimesForm carries state from call to call, so a field is changed first and the matching
 * handler is run after it, as a click or a keystroke would do. Tests share no variables; the
 * folder test works in a temporary directory of its own.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "settings/SettingsRules.h"
#include "platform/DataExchange.h"

namespace {

TEST(SettingsRules, AlarmEntries)
{
    const struct {
        const char* text;
        AlarmEntry check;
        // Stays 0 for a refused or empty entry, so the number that was typed must not leak out:
        // "0.1" gives OutOfRange with 0, not 0.1.
        float value;
    } cases[] = {
        {"", AlarmEntry::Empty, 0.0f},
        {"0", AlarmEntry::Accepted, 0.0f},
        {"-200", AlarmEntry::Accepted, -200.0f},
        {"-90.5", AlarmEntry::Accepted, -90.5f},
        {" -30 ", AlarmEntry::Accepted, -30.0f},
        {"0.1", AlarmEntry::OutOfRange, 0.0f},
        {"-200.1", AlarmEntry::OutOfRange, 0.0f},
        {"abc", AlarmEntry::NotNumber, 0.0f},
        {"-90x", AlarmEntry::NotNumber, 0.0f},  // the whole entry, not its leading number
        {"-", AlarmEntry::NotNumber, 0.0f},
        {"-85,5", AlarmEntry::NotNumber, 0.0f},  // every edition reads the decimal point only
        {"-1e3", AlarmEntry::OutOfRange, 0.0f},
    };
    for (const auto& c : cases) {
        const AlarmEntryCheck got = CheckAlarmEntry(QString::fromLatin1(c.text));
        // EXPECT lets the loop go on after a failing row, and the streamed text tells which row it
        // was.
        EXPECT_EQ(got.check, c.check) << c.text;
        EXPECT_FLOAT_EQ(got.value, c.value) << c.text;
    }
}

TEST(SettingsRules, YAxisRangesInDbmAndDbc)
{
    const struct {
        // The reference is what turns a shown value back into dBm by addition: -103 + 43 = -60 and
        // -193 + 43 = -150. The limits of 0 and -200 dBm apply to these sums, so -42.9 with
        // reference 43 fails at +0.1 dBm.
        float top, bottom, reference;
        bool accepted;
    } cases[] = {
        {0.0f, -200.0f, 0.0f, true},
        {1.0f, -200.0f, 0.0f, false},      // above 0 dBm
        {-100.0f, -99.0f, 0.0f, false},    // bottom above top
        {-100.0f, -101.0f, 0.0f, false},   // less than 2 dB between them
        {-100.0f, -102.0f, 0.0f, true},
        {-60.0f, -200.1f, 0.0f, false},    // below -200 dBm
        {-43.0f, -243.0f, 43.0f, true},    // dBc: the top at 0 dBm, the bottom at -200 dBm
        {-42.9f, -150.0f, 43.0f, false},
        {-103.0f, -243.1f, 43.0f, false},
        {-103.0f, -193.0f, 43.0f, true},   // -60/-150 dBm shown in dBc
    };
    for (const auto& c : cases)
        EXPECT_EQ(YAxisRangeAccepted(c.top, c.bottom, c.reference), c.accepted)
            << c.top << " " << c.bottom << " " << c.reference;
    // The lower value comes first, then a CR LF, then the upper one.
    EXPECT_EQ(DbmSetText(-150.0f, -60.0f), "-150.0\r\n-60.0");
    // -102.25 is exact in binary, so this is a true tie: it must round away from zero to -102.3,
    // where rounding half to even would give -102.2.
    EXPECT_EQ(DbmSetText(-102.25f, 0.0f), "-102.3\r\n0.0");
}

// The six controls' states as one text: S(etup) L(count label) C(count edit) I(interval
// label) E(interval edit) U(nit), upper case when enabled.
std::string Enabled(const SweeptimesForm& f)
{
    // One letter per control in a fixed order, so a mismatch shows at a glance which control is
    // wrong.
    std::string s;
    s += f.setupButton ? 'S' : 's';
    s += f.countLabel ? 'L' : 'l';
    s += f.countEdit ? 'C' : 'c';
    s += f.intervalLabel ? 'I' : 'i';
    s += f.intervalEdit ? 'E' : 'e';
    s += f.intervalUnit ? 'U' : 'u';
    return s;
}

TEST(SettingsRules, MeasuringModeStartsFromTheRunSettings)
{
    const struct {
        const char* name;
        int continuous, spectrum, sweeps, interval;
        const char* enabled;
        const char* countText;
        const char* intervalText;
    } cases[] = {
        {"one sweep", 0, 0, 1, 4, "sLCieu", "1", ""},
        {"some sweeps", 0, 0, 3, 4, "sLCIEU", "3", "4"},
        {"continuous", 1, 0, 3, 4, "Slcieu", "", ""},
        {"spectrum", 0, 1, 2, 0, "slcieu", "", ""},
    };
    for (const auto& c : cases) {
        SweeptimesForm form;
        // The two mode flags must be in the form before InitSweeptimes runs, because they decide
        // the outcome: 3 sweeps at interval 4 fill both edits in the plain mode and leave both
        // blank in the continuous one.
        form.continuous = c.continuous;
        form.spectrum = c.spectrum;
        InitSweeptimes(form, c.sweeps, c.interval);
        EXPECT_EQ(Enabled(form), c.enabled) << c.name;
        EXPECT_EQ(form.sweepTimes, QString::fromLatin1(c.countText)) << c.name;
        EXPECT_EQ(form.interval, QString::fromLatin1(c.intervalText)) << c.name;
        // The last values are kept even where the edit is blank. In the continuous row the count
        // edit shows nothing while lastSweepTimes is "3".
        EXPECT_EQ(form.lastSweepTimes, QString::number(c.sweeps)) << c.name;
        EXPECT_EQ(form.lastInterval, QString::number(c.interval)) << c.name;
    }
}

TEST(SettingsRules, MeasuringModeEnableRules)
{
    SweeptimesForm form;
    InitSweeptimes(form, 5, 7);
    EXPECT_EQ(Enabled(form), "sLCIEU");

    // Both flags are set by hand, a state the handlers do not leave behind, to show that the
    // clicked mode wins and clears the other.
    form.continuous = 1;
    form.spectrum = 1;
    ContinuousClicked(form);
    EXPECT_EQ(form.spectrum, 0);  // the two modes exclude each other
    EXPECT_EQ(Enabled(form), "Slcieu");
    EXPECT_TRUE(form.sweepTimes.isEmpty());
    EXPECT_EQ(form.lastSweepTimes, "5");  // what OK takes

    // Leaving continuous mode does not bring back the 5 sweeps: the count restarts at 1, in the
    // edit and in the last value. The last interval, 7, survives and is needed a few steps below.
    form.continuous = 0;
    ContinuousClicked(form);
    EXPECT_EQ(Enabled(form), "sLCieu");
    EXPECT_EQ(form.sweepTimes, "1");
    EXPECT_EQ(form.lastSweepTimes, "1");

    form.sweepTimes = QStringLiteral("3");
    SweepTimesEdited(form);
    EXPECT_EQ(Enabled(form), "sLCIEU");
    EXPECT_EQ(form.interval, "7");  // the last interval typed comes back
    // A count of 1 switches the interval controls off and blanks the edit, but the form still
    // remembers the interval apart from that text.
    form.sweepTimes = QStringLiteral("1");
    SweepTimesEdited(form);
    EXPECT_EQ(Enabled(form), "sLCieu");
    EXPECT_TRUE(form.interval.isEmpty());
    form.sweepTimes.clear();
    SweepTimesEdited(form);
    EXPECT_EQ(Enabled(form), "sLCieu");  // an empty count changes nothing
    EXPECT_EQ(form.lastSweepTimes, "1");

    form.continuous = 1;
    ContinuousClicked(form);
    // Entering spectrum mode overwrites the remembered values with 2 sweeps and interval 0, unlike
    // continuous mode, which leaves them as they were.
    form.spectrum = 1;
    SpectrumClicked(form);
    EXPECT_EQ(form.continuous, 0);
    EXPECT_EQ(Enabled(form), "slcieu");
    EXPECT_EQ(form.lastSweepTimes, "2");
    EXPECT_EQ(form.lastInterval, "0");

    // Set by hand although continuous is off, so the check below can tell "left alone" from
    // "switched off".
    form.setupButton = true;
    form.spectrum = 0;
    SpectrumClicked(form);
    EXPECT_EQ(Enabled(form), "SLCieu");  // the settings button keeps its state
    EXPECT_EQ(form.sweepTimes, "1");

    form.interval = QStringLiteral("9");
    IntervalEdited(form);
    EXPECT_EQ(form.lastInterval, "9");
    // Clearing the edit is not a new value: the 9 stays remembered, just as an empty count leaves
    // the last count.
    form.interval.clear();
    IntervalEdited(form);
    EXPECT_EQ(form.lastInterval, "9");
}

TEST(SettingsRules, MeasuringModeResults)
{
    const struct {
        const char* count;
        const char* interval;
        bool accepted;
        // For refused rows these are placeholders, since there is no result to compare. An empty
        // or zero count is accepted and becomes 1 sweep.
        int sweeps, pause;
    } cases[] = {
        {"5", "3", true, 5, 3},
        {"1000", "0", true, 1000, 0},
        {"1001", "0", false, 0, 0},
        {"1500", "0", false, 0, 0},  // refused whatever the mode
        {"0", "0", true, 1, 0},
        {"", "", true, 1, 0},
        {"2", "-1", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto got = SweeptimesResult(QString::fromLatin1(c.count), QString::fromLatin1(c.interval));
        // ASSERT ends the test at the first wrong verdict; the check on got below keeps an empty
        // result from being dereferenced.
        ASSERT_EQ(got.has_value(), c.accepted) << c.count << "/" << c.interval;
        if (got) {
            EXPECT_EQ(got->sweepTimes, c.sweeps) << c.count;
            EXPECT_EQ(got->interval, c.pause) << c.count;
        }
    }
    EXPECT_EQ(SevenDigits(7), "0000007");
    EXPECT_EQ(SevenDigits(2147483), "2147483");
    EXPECT_EQ(TwoToneSecondsFromFile("0000000"), std::nullopt);  // refused by the start-up
    EXPECT_EQ(TwoToneSecondsFromFile("2147484"), std::nullopt);
    // The largest value accepted: 2147483 s is 2147483000 ms, which still fits a signed 32-bit int
    // (at most 2147483647), while 2147484 s would be 2147484000 ms.
    EXPECT_EQ(TwoToneSecondsFromFile("2147483"), 2147483);
    EXPECT_EQ(TwoToneSecondsFromFile("0000012"), 12);
    EXPECT_EQ(TwoToneSecondsFromFile(""), std::nullopt);
}

TEST(SettingsRules, ReplaceAndClearAreOneSwitch)
{
    int replace = 1, clear = 0;
    FlipReplaceClear(replace, clear, false);  // "清屏模式" while data-replace is shown
    EXPECT_EQ(replace, 0);
    EXPECT_EQ(clear, 1);
    FlipReplaceClear(replace, clear, false);
    EXPECT_EQ(replace, 1);
    EXPECT_EQ(clear, 0);
    // Starts from the same pair as the first call and ends the same way, so here the last argument
    // makes no difference. The two flags must stay opposite after each flip.
    FlipReplaceClear(replace, clear, true);
    EXPECT_EQ(replace, 0);
    EXPECT_EQ(clear, 1);
}

TEST(SettingsRules, GroupBounds)
{
    // The index counts from 0, so with 3 sweeps 0 to 2 are valid and 3 is refused.
    const struct {
        int index, sweeps;
        std::optional<int> group;
    } markers[] = {
        {0, 3, 0}, {2, 3, 2}, {3, 3, std::nullopt}, {9, 3, std::nullopt},
        {-1, 3, std::nullopt}, {0, 1, 0}, {1, 1, std::nullopt}, {9, 1000, 9},
    };
    for (const auto& c : markers)
        EXPECT_EQ(MarkerGroupChoice(c.index, c.sweeps), c.group) << c.index << " of " << c.sweeps;
    const struct {
        // Unlike the marker index, the value may equal the number of sweeps: with 3 sweeps 0 to 3
        // are valid and 4 is refused.
        int value, sweeps;
        std::optional<int> group;
    } shown[] = {
        {0, 3, 0}, {3, 3, 3}, {4, 3, std::nullopt}, {-1, 3, std::nullopt},
        {1000, 1000, 1000}, {1001, 5000, std::nullopt},  // the store keeps 1000 sweeps
    };
    for (const auto& c : shown)
        EXPECT_EQ(ShownSweepGroupChoice(c.value, c.sweeps), c.group) << c.value << " of " << c.sweeps;
}

TEST(SettingsRules, LevelTextsAndTonePower)
{
    const struct {
        const char* text;
        // Added to the number read from the text: -162.8 + 42.5 = -120.3. Texts of "0.0" and
        // "-0.1" come back unshifted, and a trailing unit is dropped, leaving one decimal.
        float shift;
        const char* shifted;
    } cases[] = {
        {"-120.3", -0.5f, "-120.8"},
        {"-162.8", 42.5f, "-120.3"},
        {"0.0", 3.0f, "0.0"},  // no level
        {"", 3.0f, ""},
        {"-0.1", 3.0f, "-0.1"},
        {"-0.2", 0.0f, "-0.2"},
        {"-95.04 dBm", 0.0f, "-95.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftedLevelText(QString::fromLatin1(c.text), c.shift), c.shifted) << c.text;
    EXPECT_FLOAT_EQ(ToneOnePower(""), 43.0f);
    // Ten digits hold two powers of five digits in tenths of a dBm; the first, 00445, is 44.5.
    EXPECT_FLOAT_EQ(ToneOnePower("0044500430"), 44.5f);
    // A tone the power dialog refuses is sent as 43.0 dBm by the band set-up.
    EXPECT_FLOAT_EQ(ToneOnePower("004"), 43.0f);
    // Here 00100 reads as 10.0 dBm, a well-formed number that is still replaced by 43.0.
    EXPECT_FLOAT_EQ(ToneOnePower("0010000100"), 43.0f);
}

TEST(SettingsRules, PowerCompensationLimits)
{
    // The powers as five-digit tenths; the compensated power is rounded half up, as the
    // power commands round it, and may be at most 46.0 dBm.
    const struct {
        // c1 and c2 are the typed compensations, p1 and p2 the powers they are added to. An empty
        // compensation counts as 0, so 00460 alone just reaches the limit.
        const char *c1, *c2, *p1, *p2;
        // The first tone is judged before the second: with "-0.1" and "9.0" both are wrong and
        // F1BelowZero is reported. Below zero is about the compensation itself, as 43.0 - 0.1
        // would still be a positive power.
        CompCheck check;
    } cases[] = {
        {"3.0", "3.0", "00430", "00430", CompCheck::Accepted},
        {"3.04", "0", "00430", "00430", CompCheck::Accepted},  // 46.04 goes out as 46.0
        {"3.05", "0", "00430", "00430", CompCheck::F1AboveMax},  // 46.05 goes out as 46.1
        {"3.09", "0", "00430", "00430", CompCheck::F1AboveMax},
        {"3.1", "0.0", "00430", "00430", CompCheck::F1AboveMax},
        {"0.0", "3.1", "00430", "00430", CompCheck::F2AboveMax},
        {"0", "3.06", "00430", "00430", CompCheck::F2AboveMax},
        {"-0.1", "9.0", "00430", "00430", CompCheck::F1BelowZero},
        {"0.0", "-0.1", "00430", "00430", CompCheck::F2BelowZero},
        {"0.0", "0.0", "00461", "00400", CompCheck::F1AboveMax},
        {"", "", "00460", "00460", CompCheck::Accepted},
        {"6.0", "6.0", "00400", "00400", CompCheck::Accepted},
        // Read whole: a text that is not one number is refused, not read by its start.
        {"xyz", "0", "00430", "00430", CompCheck::F1NotNumber},
        {"0", "2,5", "00430", "00430", CompCheck::F2NotNumber},
        {"1 dB", "0", "00430", "00430", CompCheck::F1NotNumber},
        {" 2.5 ", "+1", "00430", "00430", CompCheck::Accepted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckPowerCompensation(c.c1, c.c2, c.p1, c.p2), c.check) << c.c1 << " " << c.c2;
    EXPECT_EQ(PowerCompMessage(CompCheck::F1AboveMax),
              QStringLiteral("f1功率值补偿超出范围（最大值不能大于46dbm）"));
    EXPECT_EQ(PowerCompMessage(CompCheck::F2BelowZero),
              QStringLiteral("f2功率值补偿超出范围（最小值不能小于0dbm）"));
    EXPECT_TRUE(PowerCompMessage(CompCheck::Accepted).isEmpty());
    EXPECT_EQ(PowerCompMessage(CompCheck::F2NotNumber), NumberPrompt());
    EXPECT_EQ(OutputPowerReportText(43.0, 42.5, 0.5), "42.5dBm        42.5dBm");
}

TEST(SettingsRules, ConverterValues)
{
    const auto dbm0 = FromDbm(0.0, 50);
    // The result is optional, so the test must stop here when it is empty, before the dereferences
    // below.
    ASSERT_TRUE(dbm0);
    EXPECT_EQ(ConverterText(dbm0->mw), "1.000000");
    // The voltage in mV is the root of mW x ohm x 1000: for 1 mW across 50 ohm the root of 50000,
    // and across 75 ohm the root of 75000, which is 273.861279.
    EXPECT_EQ(ConverterText(dbm0->mv), "223.606798");
    EXPECT_EQ(ConverterText(*MvAcross(1.0, 75)), "273.861279");
    const auto small = FromMw(0.001, 50);  // a small power is still a power
    ASSERT_TRUE(small);
    EXPECT_EQ(ConverterText(small->dbm), "-30.000000");
    EXPECT_EQ(ConverterText(small->mv), "7.071068");
    // The way back from a voltage already rounded to six decimals; the leftover of about 1e-8 dB
    // vanishes in the printed text.
    const auto fromMv = FromMv(223.606798, 50);
    ASSERT_TRUE(fromMv);
    EXPECT_EQ(ConverterText(fromMv->dbm), "0.000000");
    // Nothing without a power, and never a value that is not a number.
    EXPECT_FALSE(FromMw(0.0, 50));
    EXPECT_FALSE(FromMw(-1.0, 50));
    EXPECT_FALSE(FromMv(0.0, 50));
    EXPECT_FALSE(FromDbm(1e6, 50));   // 10^100000 mW
    EXPECT_FALSE(FromMv(1e-300, 50));  // the power underflows to nothing
    // A resistance of 0 is refused even though 0 dBm is a valid power.
    EXPECT_FALSE(FromDbm(0.0, 0));
    EXPECT_FALSE(MvAcross(1.0, 0));
    EXPECT_FALSE(MvAcross(0.0, 50));
}

TEST(SettingsRules, CustomSizeTexts)
{
    // The text is eight characters long here, with blanks padding the shorter numbers on the left.
    EXPECT_EQ(CustomSizeText(800, 600), " 800 600");
    EXPECT_EQ(CustomSizeText(5000, 0), "5000   0");
    const struct {
        const char* text;
        int width, height;
    } cases[] = {{"1024 768", 1024, 768}, {" 800 600", 800, 600}, {"", 0, 0}, {"1280", 1280, 0}};
    for (const auto& c : cases) {
        // Reading ignores leading blanks, and a missing number becomes 0, so "1280" gives a height
        // of 0.
        const CustomSize size = CustomSizeFromFile(c.text);
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
    }
}

TEST(SettingsRules, FileNaming)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    EXPECT_FALSE(MakeFolder(QString()));
    const QString nested = DataFolderPath(root.path(), QStringLiteral("sub\\dir"));
    EXPECT_EQ(nested, root.path() + "/sub/dir");
    // Neither "sub" nor "dir" exists yet, so both levels must be made in one call, and the
    // trailing slash must not disturb it.
    EXPECT_TRUE(MakeFolder(nested + "/"));
    EXPECT_TRUE(QDir(nested).exists());
    EXPECT_TRUE(MakeFolder(nested));  // already there
    // A slash already at the end of the root is not doubled.
    EXPECT_EQ(DataFolderPath(QStringLiteral("/data/"), QStringLiteral("a")), "/data/a");
    // A folder below a file cannot be made, and says so.
    QFile file(root.path() + "/plain");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(MakeFolder(root.path() + "/plain/below"));

    const struct {
        const char* text;
        // An empty text passes, but blanks are not trimmed and a sign is not a digit, so "12 " and
        // "-1" fail.
        bool digits;
    } starts[] = {{"", true}, {"00012", true}, {"1a", false}, {"a1", false}, {"12 ", false}, {"-1", false}};
    for (const auto& c : starts)
        EXPECT_EQ(IsDutStartNumber(QString::fromLatin1(c.text)), c.digits) << c.text;
    // Month and day are padded to two digits, and the blank at the end is part of the result.
    EXPECT_EQ(DutSerialText(QStringLiteral("LOT"), 2026, 3, 7), "LOT 2026-03-07 ");
}

}  // namespace
