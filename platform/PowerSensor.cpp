// The power-sensor calls over the simulated sensor, or over no sensor at all.
#include "platform/PowerSensor.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace {

constexpr int kSensorChannel = 1;  // the sensor has one measuring channel
constexpr double kMinApertureS = 1e-6;
constexpr double kMaxApertureS = 1.0;
constexpr char kUsbResourcePrefix[] = "USB::";

struct SensorState {
    std::optional<SimulatedSensor> installed;
    std::optional<SimulatedSensor> active;  // the sensor behind the open session
    NrpSession session = 0;
    NrpSession lastSession = 0;
    SensorSettings settings;
};

SensorState& State()
{
    static SensorState state;
    return state;
}

double DbmToWatts(double dbm) { return std::pow(10.0, dbm / 10.0) / 1000.0; }

bool Open(NrpSession session) { return session != 0 && session == State().session; }

NrpStatus CheckChannel(NrpSession session, int channel)
{
    if (!Open(session))
        return NRP_ERROR_INVALID_SESSION;
    return channel == kSensorChannel ? NRP_SUCCESS : NRP_ERROR_PARAMETER;
}

}  // namespace

namespace PowerSensorSim {

void Install(const SimulatedSensor& sensor)
{
    State().installed = sensor;
    if (State().active)
        State().active = sensor;  // an open session reads the new values at once
}

void Remove() { State().installed.reset(); }

void Reset()
{
    const NrpSession last = State().lastSession;
    State() = SensorState{};
    State().lastSession = last;
}

SensorSettings Settings() { return State().settings; }

std::optional<SimulatedSensor> FromEnvironment()
{
    const QByteArray text = qgetenv(kSimSensorVariable).trimmed();
    static const QRegularExpression level(QStringLiteral("^([-+]?\\d+(?:\\.\\d*)?)\\s*(?:dBm)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = level.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return std::nullopt;
    SimulatedSensor sensor;
    sensor.watts = DbmToWatts(match.captured(1).toDouble());
    return sensor;
}

}  // namespace PowerSensorSim

NrpStatus rsnrpz_init(const char* resource, bool idQuery, bool reset, NrpSession* session)
{
    (void)idQuery;
    if (session == nullptr)
        return NRP_ERROR_PARAMETER;
    *session = 0;
    if (resource == nullptr || !QByteArray(resource).startsWith(kUsbResourcePrefix))
        return NRP_ERROR_RESOURCE;
    SensorState& state = State();
    const auto sensor = state.installed ? state.installed : PowerSensorSim::FromEnvironment();
    if (!sensor || state.session != 0)  // absent, or already held by an open session
        return NRP_ERROR_NO_SENSOR;
    state.active = sensor;
    state.session = state.lastSession + 1;
    state.lastSession = state.session;
    state.settings = SensorSettings{};
    state.settings.open = true;
    state.settings.reset = reset;
    *session = state.session;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_chan_setContAvAperture(NrpSession session, int channel, double apertureS)
{
    if (const NrpStatus status = CheckChannel(session, channel); status != NRP_SUCCESS)
        return status;
    if (!(apertureS >= kMinApertureS && apertureS <= kMaxApertureS))
        return NRP_ERROR_PARAMETER;
    State().settings.apertureS = apertureS;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_chan_setContAvSmoothingEnabled(NrpSession session, int channel, bool enabled)
{
    if (const NrpStatus status = CheckChannel(session, channel); status != NRP_SUCCESS)
        return status;
    State().settings.smoothing = enabled;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_avg_configureAvgNSRatio(NrpSession session, int channel, double maxNoiseRatio,
                                         double upperTimeLimitS)
{
    if (const NrpStatus status = CheckChannel(session, channel); status != NRP_SUCCESS)
        return status;
    if (!(maxNoiseRatio > 0.0) || !(upperTimeLimitS > 0.0))
        return NRP_ERROR_PARAMETER;
    State().settings.maxNoiseRatio = maxNoiseRatio;
    State().settings.upperTimeLimitS = upperTimeLimitS;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_chans_initiate(NrpSession session)
{
    if (!Open(session))
        return NRP_ERROR_INVALID_SESSION;
    ++State().settings.initiated;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_meass_readMeasurement(NrpSession session, int channel, int timeoutMs,
                                       double* watts)
{
    if (const NrpStatus status = CheckChannel(session, channel); status != NRP_SUCCESS)
        return status;
    if (watts == nullptr || timeoutMs < 0)
        return NRP_ERROR_PARAMETER;
    SensorState& state = State();
    ++state.settings.reads;
    state.settings.lastReadTimeoutMs = timeoutMs;
    if (state.settings.initiated == 0)
        return NRP_ERROR_NOT_INITIATED;
    if (state.active->readStatus != NRP_SUCCESS)
        return state.active->readStatus;
    *watts = state.active->watts;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_close(NrpSession session)
{
    if (!Open(session))
        return NRP_ERROR_INVALID_SESSION;
    State().session = 0;
    State().active.reset();
    State().settings.open = false;
    return NRP_SUCCESS;
}
