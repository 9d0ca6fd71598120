#pragma once
#include <QString>

// Record InterBandSetup: the inter-band measurement chosen in the inter-band dialog. The
// two tones lie in one band and the IM product measured falls into another system's
// receive band.

extern int g_bInterBand;          // 1 while an inter-band measurement is chosen
extern QString g_strInterBandRx;  // receive band: "DCS 1800", "PCS 1900" or "UMTS 2100"
extern int g_bInterIm2;           // the chosen order; none of the three set means IM5
extern int g_bInterIm3;
extern int g_bInterIm4;

// The inter-band order: 2, 3, 4 by the first flag set, else 5.
int InterBandImOrder();

void ResetInterBandSetup();  // back to the initial values
