#pragma once
#include <QByteArray>
#include <QString>

// Which band a loaded result is shown as, from its two first frequencies.

struct LoadedBand {
    int bandIndex;
    const char* label;       // the view's band text
    const char* reportText;  // the report's band text (slot 12 before model and serial)
};

// While LTE700L or LTE700U is selected, every file is taken as of that band; otherwise the
// frequencies choose (tested in this order): below 800 MHz LTE or DIG-DIV, below 900 AMPS
// or DIG-DIV, then EGSM, DCS, TD-SCDMA-F, PCS or AWS, exactly 2020/2025 TD-SCDMA-A,
// UMTS or AWS, TD-SCDMA-E, UMTS2, and WiMax above. Wifi, TETRA and WCS files show as the
// band their frequencies fall in.
LoadedBand RecognizeBand(float f1, float f2, int currentBand);

// The dBc reference of a shown dBc file from the powers it holds (the line loss already taken
// off when it was measured): its tone-1 power, or 43.0 dBm when its two powers differ by more
// than 0.1 dB.
float DbcReferenceOfFilePowers(float power1, float power2);
