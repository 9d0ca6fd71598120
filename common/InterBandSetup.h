#pragma once
#include <QString>

#include <functional>

// Record InterBandSetup: the inter-band measurement chosen in the inter-band dialog. The
// two tones lie in one band and the IM product measured falls into another system's
// receive band.

extern int g_bInterBand;          // 1 while an inter-band measurement is chosen
extern QString g_strInterBandRx;  // receive band: "DCS 1800", "PCS 1900" or "UMTS 2100"
// The order boxes of the dialog as its OK stored them (IM3 until the first OK). The run reads
// the first three; none of them set means IM5, whose flag only the dialog reads back.
extern int g_bInterIm2;  // f1 + f2
extern int g_bInterIm3;  // 2 f1 - f2
extern int g_bInterIm4;  // 3 f1 - f2
extern int g_bInterIm5;  // 3 f1 - 2 f2
// The frequency step the dialog's OK stored (0 before the first OK). The inter-band sweep
// steps by it: a result file shown since sets the shared step to its own.
extern float g_fInterBandStep;

// The inter-band order: 2, 3, 4 by the first flag set, else 5.
int InterBandImOrder();

void ResetInterBandSetup();  // back to the program-start values (off, no receive band, IM3)

// The inter-band dialog as the run start and the menu command open it: modal; IDOK when one of
// its two buttons ended it (switched on with the set-up stored, or switched off: g_bInterBand
// tells which), IDCANCEL for Esc or the close box (nothing changed), 0 when it could not be
// shown. The shell installs the real dialog at start-up; tests install a scripted one.
// Without one installed the dialog cannot be shown (0).
void SetInterBandDialogRunner(std::function<int()> runner);
int RunInterBandDialog();
