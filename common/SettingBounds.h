#pragma once

// The bounds the settings dialogs put on the values they write, stated once: the dialogs take
// nothing outside them, and whatever reads the same files back (the start-up, the band set-up,
// the run start) refuses a stored value outside them instead of sending it.

// Tone powers in dBm, as the power dialogs take them (the single-precision value typed).
inline constexpr float kMinTonePowerDbm = 19.99f;
inline constexpr float kMaxTonePowerDbm = 46.01f;
inline bool TonePowerInRange(float dbm) { return dbm >= kMinTonePowerDbm && dbm <= kMaxTonePowerDbm; }

// The fixed-frequency measuring time in whole seconds; the largest still fits the
// millisecond count of the run.
inline constexpr int kMinTwoToneSec = 1;
inline constexpr int kMaxTwoToneSec = 2147483;

// The alarm limit in the unit shown (dB or dBc), as the alarm dialog takes it.
inline constexpr double kAlarmEntryMax = 0.0;
inline constexpr double kAlarmEntryMin = -200.0;

// Sweeps per run: the curve display keeps 1000.
inline constexpr int kMaxSweepTimes = 1000;

// Line losses in dB, as the line-loss and receive-loss dialogs take them.
inline constexpr double kMaxLossDb = 181.0;

// TD-SCDMA-A's fixed tone 1: its carriers, 2010 to 2025 MHz.
inline constexpr float kTdaMinF1Mhz = 2010.0f;
inline constexpr float kTdaMaxF1Mhz = 2025.0f;
