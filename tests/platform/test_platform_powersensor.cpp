/*
 * Checks the rsnrpz calls against the simulated sensor of PowerSensorSim. A session is opened with
 * rsnrpz_init, given its settings, initiated, read and closed; a read before initiating or after
 * closing gives an error code. The sensor comes from PowerSensorSim::Install or else from an
 * environment variable. Both outlast a single test, so the fixture clears them before and after
 * each one.
 */
#include <cmath>

#include "platform/PowerSensor.h"
#include "tests/support/ZolTestCase.h"

namespace {

constexpr char kResource[] = "USB::0x0aad::*";

class PowerSensorTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        PowerSensorSim::Reset();
        // A value inherited from the shell would provide a sensor where a test expects none.
        qunsetenv(kSimSensorVariable);
    }
    void TearDown() override
    {
        PowerSensorSim::Reset();
        qunsetenv(kSimSensorVariable);
        ZolTestCase::TearDown();
    }
    // Uses EXPECT because gtest's fatal assertions work only in functions returning void. If
    // opening fails, the tests go on with whatever init stored.
    NrpSession OpenInitiated()
    {
        NrpSession session = 0;
        EXPECT_EQ(rsnrpz_init(kResource, true, true, &session), NRP_SUCCESS);
        EXPECT_EQ(rsnrpz_chans_initiate(session), NRP_SUCCESS);
        return session;
    }
};

TEST_F(PowerSensorTest, WithoutASensorInitFailsAtOnce)
{
    // Starts at 77 to show that a failed init writes 0, which later calls refuse as a session.
    NrpSession session = 77;
    EXPECT_EQ(rsnrpz_init(kResource, true, true, &session), NRP_ERROR_NO_SENSOR);
    EXPECT_EQ(session, 0u);
    double watts = 5.0;
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_ERROR_INVALID_SESSION);
    EXPECT_EQ(watts, 5.0);
    EXPECT_EQ(rsnrpz_close(session), NRP_ERROR_INVALID_SESSION);
}

TEST_F(PowerSensorTest, TheSimulatedSensorTakesItsSettingsAndReads)
{
    // The first value is the power in watts that a reading returns, the second the status it ends
    // with.
    PowerSensorSim::Install({2e-11, NRP_SUCCESS});
    NrpSession session = 0;
    ASSERT_EQ(rsnrpz_init(kResource, true, true, &session), NRP_SUCCESS);
    EXPECT_NE(session, 0u);
    EXPECT_EQ(rsnrpz_chan_setContAvAperture(session, 1, 0.01), NRP_SUCCESS);
    EXPECT_EQ(rsnrpz_chan_setContAvSmoothingEnabled(session, 1, true), NRP_SUCCESS);
    EXPECT_EQ(rsnrpz_avg_configureAvgNSRatio(session, 1, 0.1, 64.0), NRP_SUCCESS);
    double watts = 0.0;
    // The settings above are accepted before initiating, but a reading is not.
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_ERROR_NOT_INITIATED);
    EXPECT_EQ(rsnrpz_chans_initiate(session), NRP_SUCCESS);
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_SUCCESS);
    EXPECT_DOUBLE_EQ(watts, 2e-11);
    const SensorSettings settings = PowerSensorSim::Settings();
    EXPECT_TRUE(settings.open);
    EXPECT_TRUE(settings.reset);
    EXPECT_DOUBLE_EQ(settings.apertureS, 0.01);
    EXPECT_TRUE(settings.smoothing);
    EXPECT_DOUBLE_EQ(settings.maxNoiseRatio, 0.1);
    EXPECT_DOUBLE_EQ(settings.upperTimeLimitS, 64.0);
    EXPECT_EQ(settings.initiated, 1);
    // The refused reading counts as well: one before initiating and one after.
    EXPECT_EQ(settings.reads, 2);
    EXPECT_EQ(settings.lastReadTimeoutMs, 10000);
    EXPECT_EQ(rsnrpz_close(session), NRP_SUCCESS);
    // The settings can still be read after closing, while the session number is no longer valid.
    EXPECT_FALSE(PowerSensorSim::Settings().open);
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_ERROR_INVALID_SESSION);
}

TEST_F(PowerSensorTest, ValuesOutOfRangeAreRefused)
{
    PowerSensorSim::Install({});
    const NrpSession session = OpenInitiated();
    double watts = 0.0;
    // Channel 1 is accepted elsewhere; 2 here and 0 below are refused.
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 2, 10000, &watts), NRP_ERROR_PARAMETER);
    EXPECT_EQ(rsnrpz_chan_setContAvAperture(session, 1, 0.0), NRP_ERROR_PARAMETER);
    EXPECT_EQ(rsnrpz_chan_setContAvAperture(session, 1, 2.0), NRP_ERROR_PARAMETER);
    EXPECT_EQ(rsnrpz_avg_configureAvgNSRatio(session, 1, -1.0, 64.0), NRP_ERROR_PARAMETER);
    EXPECT_EQ(rsnrpz_chan_setContAvSmoothingEnabled(session, 0, true), NRP_ERROR_PARAMETER);
    NrpSession other = 0;
    // The sensor is already in use at this point, so the resource name is checked before
    // availability. The null pointer below is likewise reported as a bad parameter, not as a
    // sensor in use.
    EXPECT_EQ(rsnrpz_init("GPIB0::20::INSTR", true, true, &other), NRP_ERROR_RESOURCE);
    EXPECT_EQ(rsnrpz_init(kResource, true, true, &other), NRP_ERROR_NO_SENSOR);  // in use
    EXPECT_EQ(rsnrpz_init(kResource, true, true, nullptr), NRP_ERROR_PARAMETER);
}

TEST_F(PowerSensorTest, AFailingReadingLeavesTheValueAlone)
{
    PowerSensorSim::Install({1e-3, NRP_ERROR_TIMEOUT});
    const NrpSession session = OpenInitiated();
    double watts = -1.0;
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_ERROR_TIMEOUT);
    EXPECT_EQ(watts, -1.0);
    PowerSensorSim::Install({1e-3, NRP_SUCCESS});  // the open session reads the new values
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_SUCCESS);
    EXPECT_DOUBLE_EQ(watts, 1e-3);
}

TEST_F(PowerSensorTest, TheEnvironmentVariableGivesTheLevelInDbm)
{
    // Watts are 10^(dBm/10)/1000: -60 dBm is 1e-6 mW, so 1e-9 W, and 0 dBm is 1 mW. Blanks and the
    // unit are optional, but other trailing text refuses the value.
    const struct {
        const char* text;
        double watts;  // 0: no sensor
    } cases[] = {
        {"-60", 1e-9}, {"0dBm", 1e-3}, {" -30.5 dBm ", std::pow(10.0, -3.05) / 1000.0},
        {"+10", 1e-2}, {"abc", 0.0},   {"-60;x", 0.0}, {"", 0.0},
    };
    for (const auto& c : cases) {
        qputenv(kSimSensorVariable, c.text);
        const auto sensor = PowerSensorSim::FromEnvironment();
        // An exact comparison works because the zeros are written in the table, not calculated.
        if (c.watts == 0.0) {
            EXPECT_FALSE(sensor.has_value()) << c.text;
            NrpSession session = 0;
            EXPECT_EQ(rsnrpz_init(kResource, true, true, &session), NRP_ERROR_NO_SENSOR) << c.text;
            continue;
        }
        ASSERT_TRUE(sensor.has_value()) << c.text;
        // The tolerance scales with the value, since a fixed one would be too coarse for 1e-9 W or
        // needlessly tight for 1e-2 W.
        EXPECT_NEAR(sensor->watts, c.watts, c.watts * 1e-12) << c.text;
        const NrpSession session = OpenInitiated();
        double watts = 0.0;
        EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_SUCCESS);
        EXPECT_NEAR(watts, c.watts, c.watts * 1e-12);
        // An open session keeps the sensor in use, so without this the next round's init would
        // fail.
        rsnrpz_close(session);
    }
}

TEST_F(PowerSensorTest, AnInstalledSensorWinsOverTheVariable)
{
    // The variable alone would give 1e-9 W, so the reading shows which source was used.
    qputenv(kSimSensorVariable, "-60");
    PowerSensorSim::Install({5e-6, NRP_SUCCESS});
    const NrpSession session = OpenInitiated();
    double watts = 0.0;
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 10000, &watts), NRP_SUCCESS);
    EXPECT_DOUBLE_EQ(watts, 5e-6);
}

}  // namespace
