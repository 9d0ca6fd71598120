/*
 * Takes one level reading from the external receiver that g_nReceiverType names. VISA instruments
 * are queried by text command, while the sensor is read through its driver and its watts are
 * turned into dBm text. Both paths then share one parser and range check, so a caller gets the
 * text and its number together, or nothing. The receiver type and session must already be set by
 * the connection.
 */
#include "link/ReceiverReading.h"

#include <QRegularExpression>

#include <cmath>

#include "common/ExternalReceiver.h"
#include "common/NumberFormat.h"
#include "link/ExternalReceivers.h"
#include "platform/PowerSensor.h"

namespace {

constexpr char kMarkerQuery[] = "CALC:MARK1:Y?";
constexpr char kSweepCommand[] = "INIT;*WAI";
constexpr char kNrvQuery[] = "SENS:DATA:AMPL?";
constexpr char kNrpQuery[] = "MEAS?";
constexpr double kMwPerWatt = 1000.0;

// Two exchanges: the first sends the command, the second, with no text, fetches the reply. A
// failed send skips the fetch.
std::optional<QString> Query(const char* command)
{
    if (!VisaExchange(QString::fromLatin1(command)))
        return std::nullopt;
    return VisaExchange(QString());
}

std::optional<QString> AnalyzerText(AnalyzerReadOrder order)
{
    // *WAI makes the instrument finish the sweep before it takes the marker query. In the other
    // order the marker shows an earlier sweep.
    if (order == AnalyzerReadOrder::SweepThenMarker && !VisaExchange(QString::fromLatin1(kSweepCommand)))
        return std::nullopt;
    const auto text = Query(kMarkerQuery);
    // The marker is read; a failed start shows next time. After a failed query the receiver
    // is not tried a second time in the same reading.
    if (text && order == AnalyzerReadOrder::MarkerThenSweep)
        VisaExchange(QString::fromLatin1(kSweepCommand));
    return text;
}

std::optional<QString> SensorText()
{
    double watts = 0.0;
    const unsigned bound = ReceiverExchangeBoundMs();
    // A bound of 0 means no limit, so it must not become the timeout; otherwise the shorter time
    // wins.
    const int timeoutMs = bound != 0 && bound < unsigned(kSensorTimeoutMs) ? int(bound) : kSensorTimeoutMs;
    if (rsnrpz_meass_readMeasurement(g_hNrpSession, kSensorChannel, timeoutMs, &watts) !=
            NRP_SUCCESS ||
        !std::isfinite(watts))
        return std::nullopt;
    return SensorLevelText(watts);
}

std::optional<QString> ReceiverText(AnalyzerReadOrder order)
{
    switch (g_nReceiverType) {
    case RX_ANALYZER:
        return AnalyzerText(order);
    case RX_NRV:
        return Query(kNrvQuery);
    case RX_NRP:
        return Query(kNrpQuery);
    case RX_NRPZ:
        return SensorText();
    default:
        return std::nullopt;
    }
}

}  // namespace

QString SensorLevelText(double watts)
{
    const double mw = watts * kMwPerWatt;
    // Negated so that NaN, as well as zero and negative power, takes the floor text and never
    // reaches log10. Above the floor, 0.002 W is 2 mW and gives "3.010".
    if (!(mw > kSensorFloorMw))
        return QString::fromLatin1(kSensorFloorText);
    return QString::fromLatin1(CFormatBytes("%.3f", 10.0 * std::log10(mw)));
}

std::optional<double> ReplyLevel(const QString& reply)
{
    // Anchored at the start only: "-12.5 dBm" yields -12.5, but text before the number rejects the
    // reply.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const auto match = number.match(reply);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    if (!ok || !(value >= kLowestReceiverDbm && value <= kHighestReceiverDbm))
        return std::nullopt;
    return value;
}

std::optional<ReceiverReading> ReadExternalReceiver(AnalyzerReadOrder order)
{
    const auto text = ReceiverText(order);
    if (!text)
        return std::nullopt;
    const auto level = ReplyLevel(*text);
    if (!level)
        return std::nullopt;
    return ReceiverReading{*text, *level};
}
