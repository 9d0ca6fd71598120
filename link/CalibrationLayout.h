#pragma once
#include <QString>

#include <optional>

// Where the analyzer keeps its output-power calibration: a point of tone f1 or f2 at one level
// lives in two pages (the high and the low byte of its level-control value times 1000), at the
// address of its frequency within the band's row. The calibration writes there, and the
// analyzer's firmware (the simulated one too) reads there when a power command sets a level.

enum class CalModel { QX1300, QX1600, Other };
CalModel CalModelOf(const QString& modelCode);

// The two pages of a point: the tone (f1 or f2), the firmware and the level rounded.
struct CalPages {
    int high;  // first write: V / 256
    int low;   // second write: V % 256
};
CalPages PagesFor(bool toneF1, float firmVersion, float level);

// The EEPROM address of a logged frequency; nullopt for a band without an address row.
// lowLteStart: the f1 or f2 start lies below 745 MHz (LTE's lower range on the QX-1300).
std::optional<int> FrequencyAddress(const QString& band, CalModel model, float firmVersion,
                                    int freqMhz, bool lowLteStart);

// A byte of page or address must be one byte on the wire, and pages stop at 255.
inline bool IsByte(int value) { return value >= 0 && value <= 255; }
