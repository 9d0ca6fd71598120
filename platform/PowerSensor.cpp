// The power-sensor calls over the simulated sensor, a sensor on the kernel's USB
// test-and-measurement driver (SCPI), or over no sensor at all.
#include "platform/PowerSensor.h"

#include "platform/UsbtmcSensor.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <memory>

namespace {

constexpr int kSensorChannel = 1;  // the sensor has one measuring channel
constexpr double kMinApertureS = 1e-6;
constexpr double kMaxApertureS = 1.0;
constexpr char kUsbResourcePrefix[] = "USB::";
constexpr int kIdentityTimeoutMs = 2000;

// While a session is open exactly one of `active` and `device` is set, and the calls below choose
// their path by testing `device`. A `session` of 0 means none is open.
struct SensorState {
    std::optional<SimulatedSensor> installed;
    std::optional<SimulatedSensor> active;  // the simulated sensor behind the open session
    std::unique_ptr<UsbtmcDevice> device;   // or the device file behind it
    NrpSession session = 0;
    // Grows by one with each open and is not taken back by a close: after session 1 is closed the
    // next one is 2, so the old handle no longer matches.
    NrpSession lastSession = 0;
    SensorSettings settings;
};

SensorState& State()
{
    static SensorState state;
    return state;
}

// 0 dBm is 1 mW: 10 dBm gives 10 / 1000 = 0.01 W, and -30 dBm gives 0.001 / 1000 = 1e-6 W.
double DbmToWatts(double dbm) { return std::pow(10.0, dbm / 10.0) / 1000.0; }

// The test against 0 is needed because the stored session is 0 while closed, and a zero handle
// would otherwise match it.
bool Open(NrpSession session) { return session != 0 && session == State().session; }

// The session is judged first, so a wrong channel on a closed session reports the session.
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
    // A session on a device file has no `active` and stays on its device; the installed sensor
    // then waits for the next open.
    if (State().active)
        State().active = sensor;  // an open session reads the new values at once
}

// Only later opens are affected: a session already open keeps its own copy in `active`.
void Remove() { State().installed.reset(); }

// Drops the sensor, the session and the settings but carries the numbering on, so a handle from
// before cannot match a session opened afterwards.
void Reset()
{
    const NrpSession last = State().lastSession;
    State().installed.reset();
    State().active.reset();
    State().device.reset();
    State().session = 0;
    State().settings = SensorSettings{};
    State().lastSession = last;
}

SensorSettings Settings() { return State().settings; }

// Reads a level in dBm, the unit being optional: "-20 dBm" and "-20" both give 1e-5 W. An unset
// variable or any other text gives no sensor.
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

namespace {

// The first device file that answers as a sensor: its identity when asked for, then the reset
// and the average-power function.
std::unique_ptr<UsbtmcDevice> OpenUsbtmcSensor(const char* resource, bool idQuery, bool reset)
{
    for (const QString& path : UsbtmcCandidates(QByteArray(resource))) {
        std::unique_ptr<UsbtmcDevice> device = UsbtmcDevice::Open(path);
        if (!device)
            continue;
        if (idQuery) {
            const std::optional<QByteArray> identity = device->Query("*IDN?", kIdentityTimeoutMs);
            if (!identity || identity->trimmed().isEmpty())
                continue;
        }
        // The reset goes first, since it would undo a function chosen before it. A device that
        // refuses either command is dropped and the next candidate tried.
        if ((reset && !device->Write("*RST")) || !device->Write("SENS:FUNC \"POW:AVG\""))
            continue;
        return device;
    }
    return nullptr;
}

// A setting sent to the device file of the open session, if it is one.
NrpStatus SendSetting(const QByteArray& command)
{
    // A simulated session has no device, so the setting counts as sent.
    SensorState& state = State();
    if (state.device && !state.device->Write(command))
        return NRP_ERROR_IO;
    return NRP_SUCCESS;
}

QByteArray Number(double value) { return QByteArray::number(value, 'g', 10); }

// The first value of a FETC? reply ("1.0e-03" or "1.0e-03,..."), in watts.
std::optional<double> ReplyWatts(const QByteArray& reply)
{
    // An empty reply still splits into one empty part, which fails to convert. "nan" and "inf" do
    // convert, hence the separate test for a finite value.
    bool ok = false;
    const double watts = reply.split(',').first().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(watts))
        return std::nullopt;
    return watts;
}

}  // namespace

// Tries the installed simulation, then the one from the environment, and only without either the
// device files. The state changes only once a sensor is found, and the caller's handle is zeroed
// before the resource is checked, so a failed open leaves 0 in it.
NrpStatus rsnrpz_init(const char* resource, bool idQuery, bool reset, NrpSession* session)
{
    (void)idQuery;
    if (session == nullptr)
        return NRP_ERROR_PARAMETER;
    *session = 0;
    if (resource == nullptr || !QByteArray(resource).startsWith(kUsbResourcePrefix))
        return NRP_ERROR_RESOURCE;
    SensorState& state = State();
    if (state.session != 0)  // already held by an open session
        return NRP_ERROR_NO_SENSOR;
    const auto sensor = state.installed ? state.installed : PowerSensorSim::FromEnvironment();
    std::unique_ptr<UsbtmcDevice> device = sensor ? nullptr : OpenUsbtmcSensor(resource, idQuery, reset);
    if (!sensor && !device)
        return NRP_ERROR_NO_SENSOR;
    state.active = sensor;
    state.device = std::move(device);
    state.session = state.lastSession + 1;
    state.lastSession = state.session;
    // The initiate count starts again at 0, so a new session must be initiated before its first
    // reading.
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
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; both
    // limits are allowed.
    if (!(apertureS >= kMinApertureS && apertureS <= kMaxApertureS))
        return NRP_ERROR_PARAMETER;
    // Recorded before it is sent, so Settings() shows the requested value even when the write
    // fails.
    State().settings.apertureS = apertureS;
    return SendSetting("SENS:APER " + Number(apertureS));
}

NrpStatus rsnrpz_chan_setContAvSmoothingEnabled(NrpSession session, int channel, bool enabled)
{
    if (const NrpStatus status = CheckChannel(session, channel); status != NRP_SUCCESS)
        return status;
    State().settings.smoothing = enabled;
    return SendSetting(enabled ? "SENS:SMO:STAT ON" : "SENS:SMO:STAT OFF");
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
    // Sent in this order up to the first failure; the commands before it have already reached the
    // device.
    for (const QByteArray& command : {QByteArray("SENS:AVER:STAT ON"), QByteArray("SENS:AVER:COUN:AUTO ON"),
                                      "SENS:AVER:COUN:AUTO:NSR " + Number(maxNoiseRatio),
                                      "SENS:AVER:COUN:AUTO:MTIM " + Number(upperTimeLimitS)})
        if (const NrpStatus status = SendSetting(command); status != NRP_SUCCESS)
            return status;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_chans_initiate(NrpSession session)
{
    if (!Open(session))
        return NRP_ERROR_INVALID_SESSION;
    // Reading needs this count above 0; for a device, the command starts the continuous measuring
    // that FETC? later takes its values from.
    ++State().settings.initiated;
    return SendSetting("INIT:CONT ON");
}

NrpStatus rsnrpz_meass_readMeasurement(NrpSession session, int channel, int timeoutMs,
                                       double* watts)
{
    if (const NrpStatus status = CheckChannel(session, channel); status != NRP_SUCCESS)
        return status;
    if (watts == nullptr || timeoutMs < 0)
        return NRP_ERROR_PARAMETER;
    SensorState& state = State();
    // Counted before the initiate check, so a reading refused for a missing initiate is counted as
    // well, but one with a bad channel or argument is not.
    ++state.settings.reads;
    state.settings.lastReadTimeoutMs = timeoutMs;
    if (state.settings.initiated == 0)
        return NRP_ERROR_NOT_INITIATED;
    if (state.device) {
        const std::optional<QByteArray> reply = state.device->Query("FETC?", timeoutMs);
        // No reply is reported as a timeout, whatever the cause. The caller's value is written
        // only on success.
        if (!reply)
            return NRP_ERROR_TIMEOUT;
        const std::optional<double> value = ReplyWatts(*reply);
        if (!value)
            return NRP_ERROR_BAD_REPLY;
        *watts = *value;
        return NRP_SUCCESS;
    }
    // Without a device an open session holds a simulated sensor, so `active` is set here. Its
    // scripted status lets a failed reading be played.
    if (state.active->readStatus != NRP_SUCCESS)
        return state.active->readStatus;
    *watts = state.active->watts;
    return NRP_SUCCESS;
}

NrpStatus rsnrpz_close(NrpSession session)
{
    if (!Open(session))
        return NRP_ERROR_INVALID_SESSION;
    // Must come before the device is released. The result is not looked at, so the session closes
    // even when the sensor no longer answers.
    if (State().device)
        State().device->Write("INIT:CONT OFF");
    State().session = 0;
    State().active.reset();
    State().device.reset();
    // The other settings stay readable after the close, until the next open or Reset() replaces
    // them.
    State().settings.open = false;
    return NRP_SUCCESS;
}
