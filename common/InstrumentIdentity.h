#pragma once
#include <QString>

// Record InstrumentIdentity: what the analyzer said about itself.
//
// FirmVersion is single precision and only ever one of the values reached by adding 0.1f
// from 1.0f (or such a value plus 10 for a version reported after "ev"): a reported 5.6 is
// held as 5.599997, so it counts as below 5.6, and 6.0 as not above 6.0 but above 5.98.
// Never parse a version text with strtod.

inline constexpr float kInitialFirmVersion = 1.7f;
inline constexpr char kInitialDeviceSN[] = "00000";

extern float FirmVersion;        // 0 while a full dialogue waits for the identity reply
extern QString IMType;           // model code decoded from the model-type byte ("QX-...")
extern QString EqName;           // model description, assembled one character per reply
extern QString g_strModelDesc;   // model description, or the identity's model code until it arrives
extern QString DeviceSN;         // device serial number
extern int g_hwVariant;          // bit 0 of the first data byte of calibration table t

void ResetInstrumentIdentity();  // back to the initial values
