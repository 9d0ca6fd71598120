#pragma once
#include <QString>

#include <cstdint>

// A band of the calculator: the carriers must lie in its downlink (inclusive, 0.1 MHz), and
// its uplink is the default IM range (MHz).
struct CalcBandRow {
    const char* text;
    int32_t carrierLow;
    int32_t carrierHigh;
    float imFrom;
    float imTo;
};

inline constexpr CalcBandRow kCalcBands[] = {
    {"LTE 700", 7450, 7930, 698.0f, 730.0f},
    {"DIG-DIV", 7900, 8220, 832.0f, 862.0f},  // the IM range lies above the carriers
    {"AMPS 800", 8690, 8940, 824.0f, 849.0f},
    {"EGSM 900", 9250, 9600, 880.0f, 915.0f},
    {"DCS 1800", 18050, 18800, 1710.0f, 1785.0f},
    {"PCS 1900", 19300, 19900, 1850.0f, 1910.0f},
    {"TD-SCDMA 2000", 20100, 20250, 2000.0f, 2040.0f},
    {"UMTS 2100", 21100, 21700, 1920.0f, 2060.0f},
    {"UMTS II 2600", 26200, 26950, 2545.0f, 2580.0f},
    {"WiMax 3500", 35100, 35940, 3410.0f, 3484.0f},
};

inline constexpr const char* kStartBand = "EGSM 900";

const CalcBandRow* FindCalcBand(const QString& text);
