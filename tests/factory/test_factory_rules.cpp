// The calibration's arithmetic and the receive-loss table's text, as tables of cases.
#include <gtest/gtest.h>

#include "factory/CalibrationRules.h"
#include "link/Protocol.h"
#include "measure/RxLossTable.h"
#include "tests/link/LinkFixture.h"

namespace {

TEST(CalibrationRules, PagesByToneFirmwareAndLevel)
{
    struct Case {
        bool toneF1;
        const char* firmware;
        float level;
        int high, low;
    };
    // The firmware rows sit on both sides of the layout change, 4.9 and 5.0, because a wrong
    // comparison there would send a point to another level's or tone's page.
    const Case cases[] = {
        {true, "5.0", 43.0f, 23, 50},  {true, "4.9", 43.0f, 10, 24},
        {false, "5.0", 43.0f, 77, 104}, {false, "4.9", 43.0f, 38, 52},
        {true, "6.2", 36.0f, 16, 43},  {false, "6.2", 46.0f, 80, 107},
        {true, "5.0", 42.6f, 23, 50},  // rounded up above .5
        {true, "5.0", 42.5f, 22, 49},  // kept at .5
    };
    for (const Case& c : cases) {
        const CalPages pages = PagesFor(c.toneF1, Stepped(c.firmware), c.level);
        EXPECT_EQ(pages.high, c.high) << c.firmware << " " << c.level;
        EXPECT_EQ(pages.low, c.low) << c.firmware << " " << c.level;
    }
}

// The stored value is the middle of the bracket in thousandths plus one: 1.0 and 1.5 give 1.25, so
// 1250 + 1 = 1251. It splits into bytes as 4 * 256 + 227. Because of the added one, a setting of
// 0.0 is stored as 1 and not as 0.
TEST(CalibrationRules, ValueAndItsTwoDataBytes)
{
    struct Case {
        float low, high;
        int v, hi, lo;
    };
    const Case cases[] = {
        {2.5f, 2.5f, 2501, 9, 197},
        {0.0f, 0.0f, 1, 0, 1},
        {5.0f, 5.0f, 5001, 19, 137},
        {0.5f, 0.5f, 501, 1, 245},
        {1.0f, 1.5f, 1251, 4, 227},
    };
    for (const Case& c : cases) {
        const CalValue value = ValueOf(c.low, c.high);
        EXPECT_EQ(value.v, c.v) << c.low;
        EXPECT_EQ(value.high, c.hi) << c.low;
        EXPECT_EQ(value.low, c.lo) << c.low;
    }
}

// An address depends on band, model and frequency, and for some bands on the firmware too. The
// model sets the spacing: in AMPS the QX-1300 reaches address 13 at 894 MHz, counting in 2 MHz
// steps from 871, while the QX-1600 reaches 25 at the same frequency, one address per MHz. The
// firmware boundary differs by band: EGSM and LTE change between 3.9 and 4.0, UMTS between 4.9 and
// 5.0.
TEST(CalibrationRules, FrequencyAddressesByBandAndModel)
{
    struct Case {
        const char* band;
        CalModel model;
        const char* firmware;
        int freq;
        bool lowLte;
        // Empty means the band has no row in the tables, which a caller must tell apart from a
        // real address before it writes.
        std::optional<int> address;
    };
    const Case cases[] = {
        {"AMPS", CalModel::QX1300, "4.0", 894, false, 13},
        {"AMPS", CalModel::QX1300, "4.0", 871, false, 1},
        {"AMPS", CalModel::QX1600, "4.0", 894, false, 25},
        {"AMPS", CalModel::Other, "4.0", 870, false, 1},
        {"DCS", CalModel::QX1300, "4.0", 1806, false, 101},
        {"EGSM", CalModel::QX1300, "4.0", 926, false, 15},
        {"EGSM", CalModel::Other, "3.9", 926, false, 81},
        {"EGSM", CalModel::Other, "4.0", 926, false, 31},
        {"PCS", CalModel::QX1300, "4.0", 1933, false, 140},
        {"PCS", CalModel::QX1600, "4.0", 1933, false, 131},
        {"PCS", CalModel::Other, "4.0", 1933, false, 83},
        {"LTE", CalModel::QX1300, "4.0", 700, true, 34},
        {"LTE", CalModel::QX1300, "4.0", 747, false, 58},
        {"LTE", CalModel::Other, "3.9", 750, false, 202},
        {"LTE", CalModel::Other, "4.0", 750, false, 122},
        {"UMTS", CalModel::QX1300, "4.0", 2113, false, 172},
        {"UMTS", CalModel::Other, "4.9", 2113, false, 153},
        {"UMTS", CalModel::Other, "5.0", 2113, false, 163},
        {"TD-SCDMA-A", CalModel::QX1300, "4.0", 2021, false, 209},
        {"TD-SCDMA-A", CalModel::Other, "5.0", 2020, false, 235},
        {"DIG-DIV", CalModel::QX1300, "4.0", 793, false, 83},
        {"DIG-DIV", CalModel::Other, "4.0", 800, false, 190},
        {"TD-SCDMA-F", CalModel::Other, "4.0", 1903, false, 213},
        {"TD-SCDMA-E", CalModel::Other, "4.0", 2360, false, 90},
        {"AWS", CalModel::Other, "4.0", 1941, false, 5},
        {"WiMax", CalModel::Other, "4.0", 3520, false, 10},
        {"UMTS2", CalModel::QX1300, "4.0", 2625, false, 5},
        {"Wifi", CalModel::Other, "4.0", 2450, false, std::nullopt},
        {"amps", CalModel::Other, "4.0", 870, false, std::nullopt},  // the band text is exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrequencyAddress(QString::fromLatin1(c.band), c.model, Stepped(c.firmware), c.freq, c.lowLte),
                  c.address)
            << c.band << " " << c.freq;
}

// Count includes both ends but only whole steps: (894 - 871) / 2 gives 11 steps, hence 12 points,
// the last at 893. A step of zero or below counts as an empty grid, so it neither divides by zero
// nor runs backwards.
TEST(CalibrationRules, GridsAndTheExtraStopPoint)
{
    EXPECT_EQ((CalGrid{871, 2, 894}.Count()), 12);  // 871 .. 893
    EXPECT_EQ((CalGrid{869, 1, 880}.Count()), 12);
    EXPECT_EQ((CalGrid{36, 1, 46}.Count()), 11);
    EXPECT_EQ((CalGrid{869, 0, 880}.Count()), 0);
    EXPECT_EQ((CalGrid{869, -1, 880}.Count()), 0);

    const CalGrid amps{871, 2, 894};
    // The extra point exists for certain pairs of model and stop frequency only: 894 has one on
    // the QX-1300 but not on the QX-1600, which has one at 2155.
    EXPECT_TRUE(HasStopPoint(CalModel::QX1300, 894));
    EXPECT_FALSE(HasStopPoint(CalModel::Other, 894));
    EXPECT_TRUE(HasStopPoint(CalModel::QX1600, 2155));
    EXPECT_FALSE(HasStopPoint(CalModel::QX1600, 894));
    // Row numbers start at 0, so row 11 is 871 + 22 = 893, the last regular point. Row 12 would
    // compute to 895, past the stop, and is replaced only where the model has a stop point.
    EXPECT_EQ(LoggedFrequency(CalModel::QX1300, amps, 11), 893);
    EXPECT_EQ(LoggedFrequency(CalModel::QX1300, amps, 12), 894);  // row N: 895 logged as the stop
    EXPECT_EQ(LoggedFrequency(CalModel::Other, amps, 12), 895);
}

// Starts move up by 1 MHz, never down, when their parity does not fit the model's grid for the
// band: even in PCS on the QX-1300, odd in AMPS. In LTE700 the two starts are judged together: 744
// is below 745, so 745 becomes 746, whereas 746 and 746 both become 747. Models other than the
// QX-1300 and QX-1600 keep what was entered.
TEST(CalibrationRules, StartsAlignToTheModelsGrid)
{
    struct Case {
        CalModel model;
        int band;
        int f1, f2;
        int alignedF1, alignedF2;
    };
    const Case cases[] = {
        {CalModel::QX1300, BAND_PCS, 1931, 1930, 1932, 1930},
        {CalModel::QX1300, BAND_AMPS, 870, 885, 871, 885},
        {CalModel::QX1300, BAND_LTE700, 745, 744, 746, 744},  // a start below 745: even
        {CalModel::QX1300, BAND_LTE700, 746, 746, 747, 747},
        {CalModel::QX1600, BAND_AWS, 1931, 1933, 1932, 1934},
        {CalModel::Other, BAND_PCS, 1931, 1933, 1931, 1933},
    };
    for (const Case& c : cases) {
        // AlignStarts changes its arguments in place, so it works on copies of the constant case.
        int f1 = c.f1, f2 = c.f2;
        AlignStarts(c.model, c.band, f1, f2);
        EXPECT_EQ(f1, c.alignedF1) << c.band;
        EXPECT_EQ(f2, c.alignedF2) << c.band;
    }
}

TEST(CalibrationRules, BracketNarrowsTowardTheReading)
{
    struct Case {
        float low, high;
        double out, target, setting;
        float newLow, newHigh;
    };
    const Case cases[] = {
        {0.0f, 5.0f, 43.03, 43.0, 2.5, 2.498f, 2.5f},   // just above: pinned at once
        {0.0f, 5.0f, 44.0, 43.0, 2.5, 0.0f, 2.5f},      // above
        {0.0f, 5.0f, 42.0, 43.0, 2.5, 2.5f, 5.0f},      // below
        {0.0f, 5.0f, 42.97, 43.0, 2.5, 2.5f, 2.502f},   // just below
        {0.0f, 5.0f, 43.0, 43.0, 2.5, 2.5f, 2.502f},    // equal counts as low
        {3.0f, 4.0f, 44.0, 43.0, 4.5, 3.0f, 4.0f},      // the setting lies outside: unchanged
    };
    for (const Case& c : cases) {
        float low = c.low, high = c.high;
        NarrowBracket(low, high, c.out, c.target, c.setting);
        EXPECT_FLOAT_EQ(low, c.newLow) << c.out;
        EXPECT_FLOAT_EQ(high, c.newHigh) << c.out;
    }
    // The pinned width of 0.002 has to count as found, or a reading that met the target would not
    // end the search; 0.01 is still too wide.
    EXPECT_TRUE(BracketFound(2.498f, 2.5f));
    EXPECT_FALSE(BracketFound(2.49f, 2.5f));
}

// A narrow bracket alone does not prove success, since a search that runs into the end of its
// window, or straddles a jump in the output, narrows just the same. PointReached therefore also
// wants a reading close to the target: 0.03 dB off passes, 0.05 dB does not.
TEST(CalibrationRules, AFoundPointIsReachedOnlyWhereAReadingMetItsTarget)
{
    struct Case {
        const char* what;
        CalPoint point;  // level, low, high, window low, window high
        QList<std::pair<double, double>> readings;  // setting, output
        bool reached;
    };
    // In the last row the first reading is 0.03 dB short and meets the target; the later one, 0.5
    // dB over, must not undo that.
    const Case cases[] = {
        {"a reading 0.02 dB over", {43.0f, 3.0f, 3.2f, 0.0f, 5.0f}, {{3.1, 43.02}}, true},
        {"pinned at the window's end", {43.0f, 4.99f, 5.0f, 0.0f, 5.0f}, {{4.997, 42.97}}, true},
        {"0.1 dB short at the top of the range", {43.0f, 4.99f, 5.0f, 0.0f, 5.0f}, {{4.995, 42.9}}, false},
        {"0.05 dB over at the bottom of the range", {43.0f, 0.0f, 0.01f, 0.0f, 5.0f}, {{0.005, 43.05}}, false},
        {"0.3 dB short at a seeded window's top", {43.0f, 3.3f, 3.309f, 2.909f, 3.309f}, {{3.305, 42.7}}, false},
        // A step of the output between two settings 0.004 apart: 0.51 dB below, 0.1 dB above.
        {"a step over the target", {40.0f, 3.2f, 3.3f, 0.0f, 5.0f}, {{3.248, 39.49}, {3.252, 40.1}}, false},
        {"the step's lower side met", {40.0f, 3.2f, 3.3f, 0.0f, 5.0f}, {{3.248, 39.97}, {3.252, 40.5}}, true},
    };
    for (const Case& c : cases) {
        CalPoint point = c.point;
        for (const auto& [setting, out] : c.readings)
            TakeReading(point, out, setting);
        EXPECT_EQ(PointReached(point), c.reached) << c.what;
        // Pinning next to the end of a window must not leave the bracket inverted.
        EXPECT_LE(point.low, point.high) << c.what;
    }

    // Seeding opens the earlier result by 0.2 on each side and makes that the window as well:
    // 3.107 to 3.109 becomes 2.907 to 3.309.
    const CalPoint seeded = SeededPoint({43.0f, 3.107f, 3.109f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(seeded.low, 2.907f);
    EXPECT_FLOAT_EQ(seeded.high, 3.309f);
    EXPECT_EQ(seeded.windowLow, seeded.low);
    EXPECT_EQ(seeded.windowHigh, seeded.high);
    EXPECT_FALSE(WindowIsWholeRange(seeded));
    // Here 4.902 + 0.2 would be 5.102, so the upper end is held at 5.0, the limit of the range.
    const CalPoint top = SeededPoint({43.0f, 4.9f, 4.902f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(top.high, 5.0f);
    CalPoint widened = top;
    WidenToWholeRange(widened);
    EXPECT_TRUE(WindowIsWholeRange(widened));
    EXPECT_EQ(widened.low, 0.0f);
    EXPECT_EQ(widened.high, 5.0f);
}

// The setting is sent as five digits of thousandths. 0.3125 is exact in binary, so 312.5 is a true
// tie, and rounding to even would give 312 instead of 313.
TEST(CalibrationRules, LevelControlTextRoundsHalfAwayFromZero)
{
    const std::pair<double, const char*> cases[] = {
        {2.5, "#RBSAL02500"}, {0.0, "#RBSAL00000"}, {0.3125, "#RBSAL00313"}, {5.0, "#RBSAL05000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Protocol::LevelControlCommand(value), QByteArray(text)) << value;
}

RxLossArray Losses(std::initializer_list<std::pair<RxLossSlot, float>> set, float others = 0.0f)
{
    RxLossArray losses{};
    // The common value goes in first so that the listed slots can override it; a slot without a
    // table row stays 0.
    for (const RxLossRow& row : kRxLossRows)
        losses[row.slot] = others;
    for (const auto& [slot, value] : set)
        losses[slot] = value;
    return losses;
}

// The text has no separators: 13 fields of five characters make 65 bytes, and a field is found by
// its position alone. The minus sign takes the place of one leading zero.
TEST(RxLossTableText, FieldsAreFiveCharactersPaddedWithZeros)
{
    EXPECT_EQ(FormatRxLossTable(Losses({})), QByteArray("000.0").repeated(13));
    const std::optional<QByteArray> mixed = FormatRxLossTable(Losses({{RXLOSS_LTE, -1.5f}}, 2.0f));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->size(), 65);
    EXPECT_TRUE(mixed->startsWith("-01.5002.0002.0"));

    const std::pair<float, const char*> fields[] = {
        {2.5f, "002.5"}, {-12.5f, "-12.5"}, {9.9f, "009.9"}, {-99.9f, "-99.9"}, {-0.04f, "-00.0"},
    };
    // AMPS is the third row, so its field starts at byte 10.
    for (const auto& [value, text] : fields)
        EXPECT_EQ(FormatRxLossTable(Losses({{RXLOSS_AMPS, value}}))->mid(10, 5), QByteArray(text)) << value;
    // A sixth character would shift each field after it, so the whole table is refused rather than
    // one value cut short.
    EXPECT_FALSE(FormatRxLossTable(Losses({{RXLOSS_AMPS, -123.4f}})));  // six characters: never written
}

// Nine full fields are the least the reader accepts; 44 bytes are refused as a whole. Rows beyond
// a shorter text read as 0.
TEST(RxLossTableText, ReaderTakesFortyFiveBytesAndMore)
{
    EXPECT_FALSE(ParseRxLossTable(QByteArray("001.0").repeated(9).left(44)));

    const std::optional<RxLossArray> short45 = ParseRxLossTable(QByteArray("001.5").repeated(9));
    ASSERT_TRUE(short45);
    for (int field = 0; field < kRxLossRowCount; ++field)
        EXPECT_FLOAT_EQ((*short45)[kRxLossRows[field].slot], field < 9 ? 1.5f : 0.0f) << field;

    QByteArray text = QByteArray("012.3") + "-99.9" + "009.9" + "-01.5" + "009.9";
    // The explicit length keeps the bytes after the zero, which would otherwise end the string.
    // The literal is split because "\02" would be read as a single octal escape.
    text += QByteArray("1\0" "2.0", 5);  // a zero byte ends field 5 after "1"
    text += QByteArray("000.0").repeated(7);
    ASSERT_EQ(text.size(), 65);
    const std::optional<RxLossArray> read = ParseRxLossTable(text);
    ASSERT_TRUE(read);
    // An out-of-range field reads as 0 without spoiling its neighbours, while 9.9 and -99.9 are
    // still accepted.
    EXPECT_FLOAT_EQ((*read)[RXLOSS_LTE], 0.0f);  // 12.3 is out of range
    EXPECT_FLOAT_EQ((*read)[RXLOSS_DIGDIV], -99.9f);
    EXPECT_FLOAT_EQ((*read)[RXLOSS_AMPS], 9.9f);
    EXPECT_FLOAT_EQ((*read)[RXLOSS_EGSM], -1.5f);
    EXPECT_FLOAT_EQ((*read)[RXLOSS_DCS], 9.9f);
    EXPECT_FLOAT_EQ((*read)[RXLOSS_PCS], 1.0f);

    // What the writer writes, the reader reads back.
    const RxLossArray written = Losses({{RXLOSS_LTE, -1.5f}, {RXLOSS_TD_C, 9.9f}, {RXLOSS_AWS, -99.9f}}, 2.0f);
    // The round trip is exact only for values with one decimal that are within the reader's range,
    // which these are. The result is dereferenced directly because each of them fits five
    // characters.
    const std::optional<RxLossArray> back = ParseRxLossTable(*FormatRxLossTable(written));
    ASSERT_TRUE(back);
    for (const RxLossRow& row : kRxLossRows)
        EXPECT_FLOAT_EQ((*back)[row.slot], written[row.slot]) << row.label;
}

}  // namespace
