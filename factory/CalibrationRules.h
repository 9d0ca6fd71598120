#pragma once
#include <QString>

#include <optional>

// The output-power calibration's arithmetic as plain functions: grids, the analyzer's
// calibration pages and addresses, the data bytes of a found point, the bisection step.

inline constexpr int kCalMaxFrequencies = 1000;  // rows of a tone's table
inline constexpr int kCalMaxLevels = 100;        // columns of a tone's table
inline constexpr float kCalSettingLow = 0.0f;    // the level-control range
inline constexpr float kCalSettingHigh = 5.0f;

// S + k·D for k = 0 .. N−1, N = (E − S) / D + 1 (integer division); 0 points for D ≤ 0.
struct CalGrid {
    int start = 0;
    int delta = 1;
    int stop = 0;
    int Count() const { return delta > 0 ? (stop - start) / delta + 1 : 0; }
    int At(int k) const { return start + k * delta; }
};

enum class CalModel { QX1300, QX1600, Other };
CalModel CalModelOf(const QString& modelCode);

// Models that calibrate one more point at some stop frequencies (the 2 MHz grid misses them).
bool HasStopPoint(CalModel model, int stopMhz);
// The frequency logged and addressed for grid row k; the extra stop row logs as the stop.
int LoggedFrequency(CalModel model, const CalGrid& grid, int k);

// The two pages of a point: the tone (f1 or f2), the firmware and the level rounded.
struct CalPages {
    int high;  // first write: V / 256
    int low;   // second write: V % 256
};
CalPages PagesFor(bool toneF1, float firmVersion, float level);

// The stored value of a found bracket and its two data bytes.
struct CalValue {
    int v;
    int high;
    int low;
};
CalValue ValueOf(float low, float high);

// The EEPROM address of a logged frequency; nullopt for a band without an address row.
// lowLteStart: the f1 or f2 start lies below 745 MHz (LTE's lower range on the QX-1300).
std::optional<int> FrequencyAddress(const QString& band, CalModel model, float firmVersion,
                                    int freqMhz, bool lowLteStart);

// A byte of page or address must be one byte on the wire, and pages stop at 255.
inline bool IsByte(int value) { return value >= 0 && value <= 255; }

// One bisection reading against one point: out = reading + attenuation, target L, setting A.
// The point's bracket narrows toward the side the reading shows.
void NarrowBracket(float& low, float& high, double out, double target, double setting);
// The bracket is narrow enough to take its middle.
inline bool BracketFound(float low, float high) { return double(high) - double(low) < 0.007; }

// The start frequencies made even or odd to the model's 2 MHz grid. band: BandIndex.
void AlignStarts(CalModel model, int band, int& f1Start, int& f2Start);

// The receive detector's slope k (counts per dB, rounded to the nearer count) and intercept c
// (the reading extrapolated to 0 dBm) from its readings at -50 and -80 dBm, with the four
// table bytes: k high, k low, c high, c low.
struct RxCalValues {
    int slope;
    int intercept;
    unsigned char bytes[4];
};
RxCalValues RxCalFromReadings(int volt50, int volt80);
