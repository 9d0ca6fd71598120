/*
 * Checks the sum of a power field in tenths of a dBm and a compensation text in dB, and the exact
 * scaling of decimal texts. The first test walks a grid and compares with integer arithmetic; the
 * tables then feed texts that a sum in doubles or a strict parser would get wrong.
 */
#include <gtest/gtest.h>

#include "common/Compensation.h"
#include "common/NumberFormat.h"

#include <QString>

#include <climits>

namespace {

// The precision pads with zeros to five digits: 380 becomes "00380".
QString PowerField(int tenths) { return QString::asprintf("%.5d", tenths); }

// Holds for values from zero up, as a negative remainder would bring its own sign: 5 gives "0.05",
// 295 gives "2.95".
QString Hundredths(int hundredths) { return QString::asprintf("%d.%02d", hundredths / 100, hundredths % 100); }

}  // namespace

// Every stored power of 38.0 .. 46.0 dBm with every compensation of 0.00 .. 2.95 dB in
// hundredths: the sum in integer hundredths, rounded half up to tenths, is what goes out.
TEST(CompensatedPower, SumsRoundAsDecimalsOverTheWholeRange)
{
    for (int power = 380; power <= 460; ++power) {
        for (int comp = 0; comp <= 295; ++comp) {
            // Adding 5 before the division rounds half up: 393 with 0.05 is (3930 + 5 + 5) / 10 =
            // 394, with 0.04 it is 3939 / 10 = 393.
            const int expected = (power * 10 + comp + 5) / 10;
            ASSERT_EQ(CompensatedPowerTenths(PowerField(power), Hundredths(comp)), expected)
                << power << " + " << Hundredths(comp).toStdString();
            const std::optional<int> wire = TonePowerOnWireTenths(PowerField(power), Hundredths(comp));
            // A sum above the limit gives no value at all; it is not cut down to the limit.
            ASSERT_EQ(wire.has_value(), expected <= kMaxTonePowerTenths) << power << " " << comp;
            if (wire) {
                ASSERT_EQ(*wire, expected);
            }
        }
    }
}

TEST(CompensatedPower, TextsReadAsWritten)
{
    struct Case {
        const char* power;
        const char* compensation;
        int tenths;
    };
    // As a double, the text with the long row of nines equals 0.05 and would round up to 394, so
    // 393 proves decimal work. An empty power counts as 0.
    const Case cases[] = {
        {"00393", "0.05", 394},  // 39.35: a tie, up
        {"00393", "0.15", 395},  // 39.45
        {"00393", "0.049", 393},
        {"00393", "0.0499999999999999999999", 393},
        {"00393", "0.0500000000000000000001", 394},
        {"00393", "", 393},
        {"00393", "xyz", 393},   // no number: no compensation
        {"00430", "4.5e0", 475},
        {"00430", "45e-1", 475},
        {"00430", " +2 ", 450},
        {"00430", "-0", 430},
        {"00393", "-0.05", 393},  // 39.25: a tie, up
        {"00393", "-0.06", 392},
        {"00430", "1e400", 430},  // beyond a double: no number, as the check refuses it
        {"00430", "1e-400", 430},
        {"", "3", 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompensatedPowerTenths(QString::fromLatin1(c.power), QString::fromLatin1(c.compensation)), c.tenths)
            << c.power << " + " << c.compensation;
}

TEST(DecimalText, ScaledExactlyAndFlooredBelowTheLastDigit)
{
    struct Case {
        const char* text;
        int scale;
        long long value;
    };
    // The value is the text times ten to the scale, floored towards minus infinity: -39.35 at
    // scale 1 is -393.5 and gives -394. Results stop at 10^18 on either side.
    const Case cases[] = {
        {"39.35", 2, 3935},    {"39.35", 1, 393},       {"-39.35", 1, -394}, {"  00393xyz", 0, 393},
        {"4.5e0", 1, 45},      {"4.5E+1", 0, 45},       {"1e", 0, 1},        {"1e-", 0, 1},
        {".5", 1, 5},          {"5.", 0, 5},            {"", 3, 0},          {"-", 0, 0},
        {"abc", 2, 0},         {"1e30", 0, 1000000000000000000LL},           {"-1e30", 0, -1000000000000000000LL},
        {"0.1", 30, 1000000000000000000LL},             {"-0.0001", 2, -1},  {"-0", 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalTextScaled(QByteArray(c.text), c.scale), c.value) << c.text << " " << c.scale;
}
