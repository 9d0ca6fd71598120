#pragma once
#include <QString>

// Record MeasurementSetup: what is measured (band of the run, tone frequencies in MHz and
// powers, IM coefficients, the band's ranges and the losses added to every received value).

extern int g_SetupBand;  // BandIndex of the open band power dialog
extern int g_nRunBand;   // BandIndex of the current run
extern float fix_f1;
extern float g_fFixF2;
extern float g_fSweepStartF1;
extern float g_fSweepStopF1;
extern float swpfixf2;  // tone 2 held while tone 1 sweeps
extern float g_fSweepStartF2;
extern float g_fSweepStopF2;
extern float g_fSwpFixF1;  // tone 1 held while tone 2 sweeps
extern float step;         // sweep step in MHz
extern float g_fSweepCurFreq;
extern float g_fSweepCurF2;  // tone 2 of the next down point
extern int g_nSweepPhase;
extern int g_nImCoefF1;  // fIM = g_nImCoefF1 * f1 - g_nImCoefF2 * f2
extern int g_nImCoefF2;
extern QString strpow1;  // tone powers as the analyzer's field: tenths of a dBm, "%.5d"
extern QString strpow2;
extern float g_fRunPathLoss;
extern float g_fRunRxLoss;
extern int g_nCarrierBandLow;
extern int g_nCarrierBandHigh;
extern int g_nImBandLow;
extern int g_nImBandHigh;

void ResetMeasurementSetup();  // back to the initial values
