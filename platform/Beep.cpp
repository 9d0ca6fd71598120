/*
 * Makes a tone by writing a wave file and handing it to an external player. Beep records the
 * request first, then checks length, frequency range and whether sound is allowed before Play
 * runs. The record is therefore the same on a silent machine. Play builds its file with BeepWave,
 * which itself needs no audio device.
 */
#include "platform/Beep.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kLowestHz = 37;       // the range the Windows tone accepted, within what the
constexpr int kHighestHz = 20000;   // sample rate can carry
constexpr int kLongestMs = 10000;
constexpr double kAmplitude = 0.3 * 32767;
constexpr int kFadeSamples = 64;    // soft edges, so the tone does not click

int g_count = 0;
int g_lastFrequency = 0;

void PutLe16(QByteArray& out, int value)
{
    // The cast keeps a negative sample's two's complement bits, so signed audio passes through
    // unchanged.
    const quint16 le = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void PutLe32(QByteArray& out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

bool SoundAllowed()
{
    // Being set is enough, whatever the variable's value.
    if (qEnvironmentVariableIsSet("ZOL_NO_AUDIO"))
        return false;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" || QGuiApplication::platformName() == "offscreen")
        return false;
    return true;
}

// Plays the tone through the system's player without waiting for it; the wave files live in
// a private folder of this run.
void Play(int frequencyHz, int durationMs)
{
    const QString player = QStandardPaths::findExecutable(QStringLiteral("aplay"));
    if (player.isEmpty())
        return;
    // Static, because the detached player may still be reading after this call returns; the folder
    // is removed when the program exits normally.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return;
    const QString path = folder->filePath(QStringLiteral("tone-%1-%2.wav").arg(frequencyHz).arg(durationMs));
    // The name holds both values the wave depends on, so a repeated tone reuses its file.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(BeepWave(frequencyHz, durationMs)) < 0)
            return;
    }
    QProcess::startDetached(player, {QStringLiteral("-q"), path});
}

}  // namespace

QByteArray BeepWave(int frequencyHz, int durationMs)
{
    // The clamp keeps the product within int: at most 10000 * 44100 = 441000000. A 100 ms tone has
    // 4410 samples, 8820 data bytes.
    const int samples = std::clamp(durationMs, 0, kLongestMs) * kSampleRate / 1000;
    const quint32 dataBytes = static_cast<quint32>(samples) * 2;
    QByteArray out;
    out.append("RIFF");
    // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header.
    PutLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, 1);  // mono
    PutLe32(out, kSampleRate);
    PutLe32(out, kSampleRate * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    out.append("data");
    PutLe32(out, dataBytes);
    for (int i = 0; i < samples; ++i) {
        // The gain is 0 at the first and last sample and reaches 1 after 64 samples; a tone under
        // 129 samples never gets to full volume.
        const double edge = std::min({1.0, double(i) / kFadeSamples, double(samples - 1 - i) / kFadeSamples});
        const double phase = 2 * std::numbers::pi * frequencyHz * i / kSampleRate;
        PutLe16(out, static_cast<int>(std::lround(kAmplitude * edge * std::sin(phase))));
    }
    return out;
}

void Beep(int frequencyHz, int durationMs)
{
    if (frequencyHz <= 0)
        return;
    ++g_count;
    g_lastFrequency = frequencyHz;
    if (durationMs > 0 && frequencyHz >= kLowestHz && frequencyHz <= kHighestHz && SoundAllowed())
        Play(frequencyHz, durationMs);
}

int BeepCount() { return g_count; }

int LastBeepFrequency() { return g_lastFrequency; }

void ResetBeepRecord()
{
    g_count = 0;
    g_lastFrequency = 0;
}
