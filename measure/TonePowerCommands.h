#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

class CKesmarFormView;

// The tone-power commands "#SPWA" and "#SPWB": the stored power (a text of tenths of a dBm, as
// strpow1/strpow2 hold it) plus the view's compensation in dB, to the nearest tenth, never
// above 46.0 dBm, sent as "%.5d" tenths. Every command that sets a tone's power is built here.

// command + "%.5d" of the compensated power; nullopt after the tone's message ("f1"/"f2" in
// front of the text) when it is above 46.0 dBm.
std::optional<QByteArray> TonePowerCommand(const QString& power, const QString& compensation, const char* tone,
                                           const char* command);

struct TonePowerCommands {
    QByteArray toneA;  // "#SPWA" ...
    QByteArray toneB;  // "#SPWB" ...
};
// Both tones from strpow1/strpow2 and the view's compensations; nullopt after the message of
// the first tone that is too high (nothing is queued).
std::optional<TonePowerCommands> ViewTonePowerCommands(const CKesmarFormView& view);
// True when the last power command written for a tone (g_strTonePowerWritten) is not the one
// the band's powers and the view's compensations make: something else set the tone since.
bool TonePowersWrittenDiffer(const CKesmarFormView& view);
