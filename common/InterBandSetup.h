#pragma once
#include <QString>

#include <functional>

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

// The inter-band dialog as the run start and the menu command open it: modal, IDOK, IDCANCEL,
// or 0 when it could not be shown. The shell installs the real dialog at start-up; tests
// install a scripted one. Without one installed the dialog cannot be shown (0).
void SetInterBandDialogRunner(std::function<int()> runner);
int RunInterBandDialog();
