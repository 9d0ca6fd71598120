#pragma once
#include <QString>

#include <optional>

// One reading of the external receiver, as the measurement, sweep and calibration steps take
// it: the level text in dBm and its number. A failed exchange, a failed sensor reading or a
// reply that holds no number is no reading (nullopt), never a level of 0 dBm.
struct ReceiverReading {
    QString text;
    double dbm = 0.0;
};

// The spectrum analyzer either reads the marker of the sweep started before and then starts
// the next one (a fixed-frequency tick), or first sweeps at new frequencies (a sweep step).
enum class AnalyzerReadOrder { MarkerThenSweep, SweepThenMarker };

std::optional<ReceiverReading> ReadExternalReceiver(
    AnalyzerReadOrder order = AnalyzerReadOrder::MarkerThenSweep);

// The USB sensor's level text of a reading in watts: "%.3f" dBm above its floor of 5e-08 mW
// (about -73 dBm, below which it reads noise), "-80" at or below it.
inline constexpr char kSensorFloorText[] = "-80";
inline constexpr double kSensorFloorMw = 5e-8;
QString SensorLevelText(double watts);

// The levels a receiver can report. Outside lies no reading: SCPI's "not a number" 9.91E37
// (no valid marker), an overflow, infinity.
inline constexpr double kLowestReceiverDbm = -200.0;
inline constexpr double kHighestReceiverDbm = 100.0;

// The level at the start of a reply ("-65.23\n"); nullopt when it does not start with one or
// when that number is not a level within the receiver's range.
std::optional<double> ReplyLevel(const QString& reply);
