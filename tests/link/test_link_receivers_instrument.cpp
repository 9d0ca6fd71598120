// The simulated SCPI receiver's answers: what the program's receivers are tested against.
#include <gtest/gtest.h>

#include "sim/ScpiCommands.h"

namespace {

// Feeds single SCPI lines to AnswerScpiLine and checks both the reply and the state it leaves in
// m_state. SetUp takes noise and ripple out of the model and puts the third-order product at -100
// dBm, so that levels can be compared as exact text. A set command and a refused one both answer
// with empty text; only the error queue, read through NextError, tells them apart.
class ScpiAnswerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_rf.model.SetNoiseSigma(0.0);
        m_rf.model.SetRipple(0.0);
        m_rf.model.SetImLevel(3, -100.0);
    }
    QByteArray Ask(const QByteArray& line) { return AnswerScpiLine(m_state, m_rf, line); }
    QByteArray NextError() { return Ask("SYST:ERR?"); }

    ScpiState m_state;
    ScpiRf m_rf;
};

TEST_F(ScpiAnswerTest, EachKindNamesItself)
{
    EXPECT_EQ(Ask("*IDN?"), "SIMULATED,SPECTRUM ANALYZER,100001,1.0\n");
    m_state.kind = ScpiKind::NrvMeter;
    EXPECT_TRUE(Ask("*IDN?").contains("NRV"));
    m_state.kind = ScpiKind::NrpMeter;
    EXPECT_TRUE(Ask("*IDN?").contains("NRP"));
    // An identity set by hand replaces the one that goes with the kind, and the query is matched
    // whatever its case.
    m_state.identity = "OWN,TEXT";
    EXPECT_EQ(Ask("*idn?"), "OWN,TEXT\n");
}

TEST_F(ScpiAnswerTest, TheSetUpCommandsChangeTheAnalyzer)
{
    for (const char* command :
         {"FREQUENCY:CENTER 1775000000Hz", "FREQUENCY:SPAN 100000Hz", "DISP:WIND:TRAC:Y:RLEV -60dBm",
          "DISP:WIND:TRAC:Y:SCAL 100dB", "INP:ATT 5dB", "INP:GAIN:STAT ON", "BAND:RES 30Hz",
          "BAND:VID 1kHz", "DISP:WIND:TRAC:Y:SPAC LOG", "CALC:MARK1 ON", "INIT;*WAI",
          "CALC:MARK:STAT ON", "CALC:MARK:TRAC 1", "CALC:MARK:MAX:AUTO ON", "INIT:CONT OFF"})
        EXPECT_EQ(Ask(command), "") << command;
    // One read after the whole list is enough: an error from any command above would still be
    // waiting in the queue.
    EXPECT_EQ(NextError(), "0,\"No error\"\n");
    EXPECT_DOUBLE_EQ(m_state.centerHz, 1775e6);
    EXPECT_DOUBLE_EQ(m_state.attenuationDb, 5.0);
    EXPECT_TRUE(m_state.preamp);
    EXPECT_DOUBLE_EQ(m_state.rbwHz, 30.0);
    EXPECT_DOUBLE_EQ(m_state.vbwHz, 1000.0);
    EXPECT_TRUE(m_state.markerOn);
    EXPECT_FALSE(m_state.continuous);
    EXPECT_EQ(m_state.sweeps, 1);
    EXPECT_EQ(Ask("FREQ:CENT?"), "1775000000\n");
    EXPECT_EQ(Ask("FREQ:SPAN?"), "100000\n");
    // The query leaves out the WIND node that the set command named; both reach the same setting.
    EXPECT_EQ(Ask("DISP:TRAC:Y:RLEV?"), "-60\n");
}

TEST_F(ScpiAnswerTest, TheMarkerReadsTheProductWithinItsWindow)
{
    Ask("CALC:MARK1 ON");
    Ask("FREQ:SPAN 100kHz");
    Ask("FREQ:CENT 910MHz");  // 2 * 935 - 960
    EXPECT_EQ(Ask("CALC:MARK1:Y?"), "-100.00\n");
    // A 100 kHz span around 915 MHz covers 914.95 to 915.05 MHz, so the product at 910 MHz lies
    // outside it.
    Ask("FREQ:CENT 915MHz");
    EXPECT_EQ(Ask("CALC:MARK1:Y?"), "-150.00\n");  // the noise floor
    Ask("CALC:MARK1 OFF");
    EXPECT_EQ(Ask("CALC:MARK1:Y?"), "");
    EXPECT_TRUE(NextError().startsWith("-221"));
}

TEST_F(ScpiAnswerTest, TheMetersReadTheProduct)
{
    m_state.kind = ScpiKind::NrvMeter;
    EXPECT_EQ(Ask("SENS:DATA:AMPL?"), "-100.00\n");
    // The kind decides which queries exist: MEAS? is refused here and answered by the other meter,
    // which in turn refuses the marker query.
    EXPECT_EQ(Ask("MEAS?"), "");
    m_state.kind = ScpiKind::NrpMeter;
    EXPECT_EQ(Ask("MEAS?"), "-100.00\n");
    EXPECT_EQ(Ask("CALC:MARK1:Y?"), "");
    EXPECT_TRUE(NextError().startsWith("-113"));
}

TEST_F(ScpiAnswerTest, BadCommandsAreRefusedIntoTheErrorQueue)
{
    const struct {
        const char* command;
        const char* error;
    } cases[] = {
        {"INP:ATT ", "-109"},     {"INP:ATT 7dB", "-222"},       {"INP:ATT 80dB", "-222"},
        {"BAND:RES ", "-109"},    {"FREQ:CENT 1e12Hz", "-222"},  {"FREQ:SPAN 10parsec", "-131"},
        {"INP:GAIN:STAT MAYBE", "-104"}, {"FOO:BAR 1", "-113"},  {"CALC:MARK2 ON", "-113"},
        {"FREQ:CENT? 5", "-108"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ask(c.command), "") << c.command;
        // Reading the error straight after its command keeps the queue from handing a later case
        // an earlier code.
        EXPECT_TRUE(NextError().startsWith(c.error)) << c.command;
    }
    EXPECT_DOUBLE_EQ(m_state.attenuationDb, 10.0);  // nothing changed
}

TEST_F(ScpiAnswerTest, SeveralQueriesOnALineAnswerTogether)
{
    // The set command adds nothing to the reply; the two answers are joined by a semicolon and
    // share one line end.
    EXPECT_EQ(Ask("FREQ:SPAN 0;FREQ:SPAN?;INP:ATT?"), "0;10\n");
    EXPECT_EQ(Ask("*RST;FREQ:SPAN?"), "1000000\n");
}

}  // namespace
