#pragma once
#include <cstdint>
#include <optional>

// The USB power sensor: the seven driver calls the program makes. A session is opened on a
// resource pattern ("USB::0x0aad::*" finds the first sensor), its continuous-average mode
// is configured on channel 1, measurements are started, and readings come in watts.
//
// Backends, the first that is there is taken at init:
//   - the simulated sensor: in tests PowerSensorSim::Install sets it up directly; in the
//     program the environment variable ZOL_SIM_SENSOR holds the level it reads, in dBm
//     ("-60", "-60dBm"; a text that is not a number leaves no simulated sensor);
//   - a sensor that speaks SCPI through the kernel's USB test-and-measurement driver: the
//     first device file of UsbtmcCandidates (UsbtmcSensor.h) that answers "*IDN?" (when the
//     identity is asked for); the calls send "*RST", "SENS:FUNC \"POW:AVG\"", "SENS:APER",
//     "SENS:SMO:STAT", "SENS:AVER:...", "INIT:CONT ON", and a reading asks "FETC?";
//   - none: init answers NRP_ERROR_NO_SENSOR at once.

using NrpSession = std::uint32_t;
using NrpStatus = std::int32_t;

inline constexpr NrpStatus NRP_SUCCESS = 0;
inline constexpr NrpStatus NRP_ERROR_NO_SENSOR = -1;        // nothing answered at init
inline constexpr NrpStatus NRP_ERROR_INVALID_SESSION = -2;
inline constexpr NrpStatus NRP_ERROR_PARAMETER = -3;        // channel or value out of range
inline constexpr NrpStatus NRP_ERROR_TIMEOUT = -4;          // no result within the time-out
inline constexpr NrpStatus NRP_ERROR_NOT_INITIATED = -5;    // read before a measurement started
inline constexpr NrpStatus NRP_ERROR_RESOURCE = -6;         // not a USB resource text
inline constexpr NrpStatus NRP_ERROR_IO = -7;               // the device did not take a command
inline constexpr NrpStatus NRP_ERROR_BAD_REPLY = -8;        // a reading that holds no number

inline constexpr char kSimSensorVariable[] = "ZOL_SIM_SENSOR";

NrpStatus rsnrpz_init(const char* resource, bool idQuery, bool reset, NrpSession* session);
// Averaging aperture in seconds, 1e-6 .. 1.
NrpStatus rsnrpz_chan_setContAvAperture(NrpSession session, int channel, double apertureS);
NrpStatus rsnrpz_chan_setContAvSmoothingEnabled(NrpSession session, int channel, bool enabled);
// Averages until the noise is below maxNoiseRatio (dB, above 0) or upperTimeLimit (s, above
// 0) has passed.
NrpStatus rsnrpz_avg_configureAvgNSRatio(NrpSession session, int channel, double maxNoiseRatio,
                                         double upperTimeLimitS);
NrpStatus rsnrpz_chans_initiate(NrpSession session);
// The result of the running measurement in watts; *watts is left alone on an error.
NrpStatus rsnrpz_meass_readMeasurement(NrpSession session, int channel, int timeoutMs,
                                       double* watts);
NrpStatus rsnrpz_close(NrpSession session);

// The simulated sensor.
struct SimulatedSensor {
    double watts = 1e-9;                    // what every reading gives
    NrpStatus readStatus = NRP_SUCCESS;     // a reading's status (an error leaves no value)
};

// What the program set on the sensor of the session, for tests.
struct SensorSettings {
    bool open = false;
    bool reset = false;
    double apertureS = 0.0;
    bool smoothing = false;
    double maxNoiseRatio = 0.0;
    double upperTimeLimitS = 0.0;
    int initiated = 0;     // starts since the session opened
    int reads = 0;
    int lastReadTimeoutMs = 0;
};

namespace PowerSensorSim {
void Install(const SimulatedSensor& sensor);
void Remove();  // back to the environment variable (or no sensor)
void Reset();   // for tests: Remove, and an open session is gone
SensorSettings Settings();  // of the open session, or of the last one
// The sensor ZOL_SIM_SENSOR describes, if any.
std::optional<SimulatedSensor> FromEnvironment();
}  // namespace PowerSensorSim
