/*
 * Defines the globals that describe a measurement, and one function that puts them all back. The
 * starting values stand both in the definitions and in the reset, so a changed default has to be
 * changed in both places.
 */
#include "common/MeasurementSetup.h"

#include "common/ImSetupFile.h"

int g_SetupBand = 0;
int g_nRunBand = 0;
float fix_f1 = 0.0f;
float g_fFixF2 = 0.0f;
float g_fSweepStartF1 = 0.0f;
float g_fSweepStopF1 = 0.0f;
float swpfixf2 = 0.0f;
float g_fSweepStartF2 = 0.0f;
float g_fSweepStopF2 = 0.0f;
float g_fSwpFixF1 = 0.0f;
float step = 0.0f;
float g_fSweepCurFreq = 0.0f;
float g_fSweepCurF2 = 0.0f;
int g_nSweepPhase = 0;
int g_nImCoefF1 = 0;
int g_nImCoefF2 = 0;
// In tenths of a dBm, so 00430 is 43.0 dBm.
QString strpow1 = QStringLiteral("00430");
QString strpow2 = QStringLiteral("00430");
float g_fRunPathLoss = 0.0f;
float g_fRunRxLoss = 0.0f;
int g_nCarrierBandLow = 0;
int g_nCarrierBandHigh = 5000;
int g_nImBandLow = 0;
int g_nImBandHigh = 5000;

void ResetMeasurementSetup()
{
    // This goes beyond the globals defined above: assigning them alone would not be the full
    // reset.
    ForgetKeptTdaToneOne();
    g_SetupBand = 0;
    g_nRunBand = 0;
    fix_f1 = g_fFixF2 = 0.0f;
    g_fSweepStartF1 = g_fSweepStopF1 = swpfixf2 = 0.0f;
    g_fSweepStartF2 = g_fSweepStopF2 = g_fSwpFixF1 = 0.0f;
    step = 0.0f;
    g_fSweepCurFreq = 0.0f;
    g_fSweepCurF2 = 0.0f;
    g_nSweepPhase = 0;
    g_nImCoefF1 = g_nImCoefF2 = 0;
    strpow1 = strpow2 = QStringLiteral("00430");
    g_fRunPathLoss = g_fRunRxLoss = 0.0f;
    g_nCarrierBandLow = 0;
    g_nCarrierBandHigh = 5000;
    g_nImBandLow = 0;
    g_nImBandHigh = 5000;
}
