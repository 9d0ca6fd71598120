#pragma once
#include <QByteArray>

// A tone of the given frequency and length where audio exists; nothing otherwise.
// Tests can count the requests.
void Beep(int frequencyHz, int durationMs);
int BeepCount();
int LastBeepFrequency();
void ResetBeepRecord();

// The tone as a 16-bit mono PCM wave file, as it is handed to the system's player.
QByteArray BeepWave(int frequencyHz, int durationMs);
