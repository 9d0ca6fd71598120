// The panel's rules as plain functions: y-range steps, the read-out's alarm band, colours and
// beep arming, the compensation line, the marker tick and worst point, the alarm text check
// and the verdict after the alarm line moved.
#include <gtest/gtest.h>

#include <vector>

#include "common/RunResults.h"
#include "measure/FormControlIds.h"
#include "measure/PanelRules.h"
#include "measure/PanelState.h"
#include "results/CurveMath.h"

namespace {

struct StepCase {
    int state;
    float top, bottom;
    bool moved;
    float newTop, newBottom;
};

TEST(PanelRules, YRangeStepKeepsSpanFloorAndCeiling)
{
    const StepCase cases[] = {
        {YREPEAT_RAISE_BOTTOM, -60, -150, true, -60, -149},
        {YREPEAT_RAISE_BOTTOM, -60, -62, false, -60, -62},   // span of 2 dB: nothing moves
        {YREPEAT_RAISE_BOTTOM, -60, -63, true, -60, -62},
        {YREPEAT_LOWER_BOTTOM, -60, -199, true, -60, -200},
        {YREPEAT_LOWER_BOTTOM, -60, -200, false, -60, -200},  // the floor
        {YREPEAT_LOWER_TOP, -60, -150, true, -61, -150},
        {YREPEAT_LOWER_TOP, -148, -150, false, -148, -150},
        {YREPEAT_RAISE_TOP, -1, -150, true, 0, -150},
        {YREPEAT_RAISE_TOP, 0, -150, false, 0, -150},          // the ceiling
        {YREPEAT_NONE, -60, -150, false, -60, -150},
    };
    for (const StepCase& c : cases) {
        float top = c.top, bottom = c.bottom;
        EXPECT_EQ(StepYRange(c.state, top, bottom), c.moved) << c.state << " " << c.bottom;
        EXPECT_EQ(top, c.newTop);
        EXPECT_EQ(bottom, c.newBottom);
    }
}

struct ReadoutCase {
    float value, line;
    bool alarmOn, dbc;
    ReadoutBand band;
    BeepArming beeps;
};

TEST(PanelRules, ReadoutBandAndBeepsFollowTheFailRule)
{
    const ReadoutCase cases[] = {
        {-75.0f, -80.0f, true, false, ReadoutBand::Above, {0, 7, 1}},      // 3 slow beeps
        {-65.0f, -80.0f, true, false, ReadoutBand::FarAbove, {3, 0, 1}},   // 7 quick beeps
        {-70.0f, -80.0f, true, false, ReadoutBand::FarAbove, {3, 0, 1}},   // exactly 10 dB
        {-80.05f, -80.0f, true, false, ReadoutBand::Normal, {3, 7, 0}},    // under the line
        {-79.98f, -80.0f, true, false, ReadoutBand::Above, {0, 7, 1}},     // 0.02 dB: FAIL
        {-75.0f, -80.0f, false, false, ReadoutBand::Normal, {3, 7, 0}},    // alarm check off
        {0.0f, -80.0f, true, false, ReadoutBand::Normal, {3, 7, 0}},       // no value
        {-0.05f, -80.0f, true, false, ReadoutBand::Normal, {3, 7, 0}},
        {-135.0f, -140.0f, true, true, ReadoutBand::Above, {0, 7, 1}},     // dBc
        {-141.0f, -140.0f, true, true, ReadoutBand::Normal, {3, 7, 0}},
    };
    for (const ReadoutCase& c : cases) {
        const ReadoutBand band = ClassifyReadout(c.value, c.line, c.alarmOn, c.dbc, 43.0f);
        EXPECT_EQ(band, c.band) << c.value << " " << c.line;
        EXPECT_EQ(ArmBeeps(band), c.beeps) << c.value;
    }
}

TEST(PanelRules, ReadoutTurnsRedExactlyWhereTheCurveFails)
{
    // Around the line the read-out and the curve's FAIL test give the same answer, in single
    // precision, for every hundredth of a dB.
    for (int hundredths = -30; hundredths <= 30; ++hundredths) {
        const float value = -80.0f + float(hundredths) / 100.0f;
        const bool red = ClassifyReadout(value, -80.0f, true, false, 43.0f) != ReadoutBand::Normal;
        EXPECT_EQ(red, LevelFails(value, -80.0f)) << value;
    }
}

TEST(PanelRules, EditColoursFollowTheTable)
{
    const QColor status(2, 250, 250), panel(125, 105, 120), red(255, 0, 0);
    PanelColourState state;
    state.noBandSelected = false;
    state.stripSelected = 2;
    for (int id : {IDC_REFL_TRANS, IDC_COMP_STATUS, IDC_REPEAT, IDC_MODEL_DESC, IDC_IM_ORDER,
                   IDC_MODE, IDC_BAND, IDC_RESULT})
        EXPECT_EQ(PanelEditColours(id, state), (EditColours{status, panel})) << id;
    state.noBandSelected = true;
    EXPECT_EQ(PanelEditColours(IDC_BAND, state), (EditColours{red, panel}));
    state.readout = ReadoutBand::FarAbove;
    EXPECT_EQ(PanelEditColours(IDC_RESULT, state), (EditColours{red, panel}));
    // The selected strip slot (index 2 is edit 1028) and the others.
    EXPECT_EQ(PanelEditColours(IDC_FILE3, state),
              (EditColours{QColor(255, 255, 250), QColor(5, 0, 1)}));
    EXPECT_EQ(PanelEditColours(IDC_FILE7, state),
              (EditColours{QColor(2, 2, 0), QColor(255, 255, 255)}));
    for (int id : {IDC_F1, IDC_ALARM_LEVEL, IDC_MARKER1_FREQ, IDC_START_STOP})
        EXPECT_FALSE(PanelEditColours(id, state).has_value()) << id;
}

TEST(PanelRules, CompensationLine)
{
    EXPECT_EQ(CompensationText(kCompensationLineText, "0.5", "-1.2", "3.0"),
              QStringLiteral("F1功率补偿：0.5 dB F2 F2功率补偿：-1.2 dB Path Cable Loss:3.0 dB"));
    EXPECT_EQ(CompensationText(kCompensationLineText, "", "", ""),
              QStringLiteral("F1功率补偿： dB F2 F2功率补偿： dB Path Cable Loss: dB"));
}

// Each value as the line shows it: what the power rule takes, an empty box being 0 dB.
TEST(PanelRules, CompensationLineValues)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "0.0"}, {"  ", "0.0"}, {"4.5e0", "4.5"}, {"+2", "2.0"}, {"6.01", "6.0"}, {"0.25", "0.3"}};
    for (const auto& c : cases)
        EXPECT_EQ(CompensationShown(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

TEST(PanelRules, MarkerTickRule)
{
    struct Case {
        int tick, port, real, fixed, expected;
    };
    const Case cases[] = {
        {200, 1, 0, 0, 200},   // the run's tick
        {7, 1, 0, 0, 100},     // at least 100 ms
        {7, 1, 150, 0, 150},   // at least the reply time with the own receiver
        {7, 0, 150, 0, 100},   // an external receiver: the reply time does not count
        {200, 1, 150, 50, 50}, // a loaded file's tick wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerTickMs(c.tick, c.port, c.real, c.fixed), c.expected) << c.tick;
}

TEST(PanelRules, WorstPointMovesOnlyForMoreThanFiveHundredths)
{
    std::vector<float> row(2000, 0.0f);
    row[10] = -120.00f;
    row[11] = -120.04f;
    row[12] = -119.98f;
    GroupWorst worst = ScanWorstPoint(row.data());
    EXPECT_TRUE(worst.found);
    EXPECT_EQ(worst.pos, 10);
    EXPECT_FLOAT_EQ(worst.level, -120.0f);
    row[1999] = -119.94f;  // 0.06 dB above
    worst = ScanWorstPoint(row.data());
    EXPECT_EQ(worst.pos, 1999);
    row[13] = -0.5f;  // a level near 0 dBm is a reading like any other; only 0.0 marks no point
    worst = ScanWorstPoint(row.data());
    EXPECT_EQ(worst.pos, 13);
    std::vector<float> empty(2000, 0.0f);
    EXPECT_FALSE(ScanWorstPoint(empty.data()).found);
    EXPECT_EQ(ScanWorstPoint(empty.data()).pos, -1);
    EXPECT_FALSE(ScanWorstPoint(nullptr).found);
}

TEST(PanelRules, PointFrequencyGoesThroughThePointTable)
{
    std::vector<float> axis(2000, 0.0f);
    std::vector<int> table(2000, -1);
    axis[4] = 848.0f;
    table[2] = 4;
    table[3] = 2000;  // past the axis
    EXPECT_EQ(PointFrequency(table.data(), 2, axis.data()), 848.0f);
    EXPECT_FALSE(PointFrequency(table.data(), 0, axis.data()).has_value());
    EXPECT_FALSE(PointFrequency(table.data(), 3, axis.data()).has_value());
    EXPECT_FALSE(PointFrequency(table.data(), -1, axis.data()).has_value());
    EXPECT_FALSE(PointFrequency(table.data(), 2000, axis.data()).has_value());
}

TEST(PanelRules, AlarmTextCheck)
{
    struct Case {
        const char* text;
        AlarmTextCheck check;
        float value;
    };
    const Case cases[] = {
        {"", AlarmTextCheck::Empty, 0},        {"-85.5", AlarmTextCheck::Accepted, -85.5f},
        {"0", AlarmTextCheck::Accepted, 0},    {"-200", AlarmTextCheck::Accepted, -200},
        {"5", AlarmTextCheck::Refused, 0},     {"-200.1", AlarmTextCheck::Refused, 0},
        {"abc", AlarmTextCheck::Refused, 0},   {"-8x", AlarmTextCheck::Refused, 0},
        {" ", AlarmTextCheck::Refused, 0},     {" -90 ", AlarmTextCheck::Accepted, -90},
    };
    for (const Case& c : cases) {
        const AlarmText checked = CheckAlarmText(QString::fromLatin1(c.text));
        EXPECT_EQ(checked.check, c.check) << c.text;
        if (c.check == AlarmTextCheck::Accepted) {
            EXPECT_FLOAT_EQ(checked.value, c.value) << c.text;
        }
    }
}

TEST(PanelRules, VerdictAfterTheLineMoved)
{
    struct Case {
        int status;
        bool fails, running;
        int expected;
    };
    const Case cases[] = {
        {RESULT_FAIL_FINAL, false, false, RESULT_PASS},
        {RESULT_FAIL_FINAL, true, false, RESULT_FAIL_FINAL},
        {RESULT_PASS, true, false, RESULT_FAIL_FINAL},
        {RESULT_PASS, false, false, RESULT_PASS},
        {RESULT_FAIL, true, true, RESULT_FAIL},
        {RESULT_FAIL, false, true, RESULT_NONE},   // the run's stop gives the verdict
        {RESULT_FAIL, false, false, RESULT_PASS},
        {RESULT_OUT_OF_RANGE, false, false, RESULT_OUT_OF_RANGE},
        {RESULT_NONE, true, true, RESULT_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RejudgedStatus(c.status, c.fails, c.running), c.expected) << c.status;
        EXPECT_EQ(ShowsVerdict(c.status),
                  c.status == RESULT_FAIL || c.status == RESULT_FAIL_FINAL ||
                      c.status == RESULT_PASS);
    }
}

}  // namespace
