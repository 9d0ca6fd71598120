/*
 * Checks the record kept of requested beeps and the WAV data built for them. The wave test reads
 * the 44-byte header at fixed offsets, then the first sample after it.
 */
#include <QtEndian>
#include <gtest/gtest.h>

#include "platform/Beep.h"

namespace {

// WAV numbers are little-endian on every host. Callers must know that the bytes at the offset
// exist.
quint32 Le32(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 Le16(const QByteArray& bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

}  // namespace

TEST(Beep, OnlyAudibleFrequenciesAreRecorded)
{
    ResetBeepRecord();
    Beep(0, 200);
    Beep(-5, 200);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(LastBeepFrequency(), 0);
    Beep(2000, 100);
    // A zero duration still counts; only the frequency decides.
    Beep(800, 0);
    EXPECT_EQ(BeepCount(), 2);
    EXPECT_EQ(LastBeepFrequency(), 800);
    ResetBeepRecord();
    EXPECT_EQ(BeepCount(), 0);
}

TEST(Beep, WaveIsSixteenBitMonoPcmOfTheAskedLength)
{
    const QByteArray wave = BeepWave(1000, 100);
    ASSERT_GE(wave.size(), 44);
    EXPECT_EQ(wave.left(4), "RIFF");
    EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le16(wave, 20), 1);  // PCM
    EXPECT_EQ(Le16(wave, 22), 1);  // mono
    const quint32 rate = Le32(wave, 24);
    EXPECT_EQ(Le16(wave, 34), 16);
    EXPECT_EQ(wave.mid(36, 4), "data");
    // 100 ms is a tenth of the rate in samples, at two bytes each: a rate of 44100 would give
    // 8820.
    EXPECT_EQ(Le32(wave, 40), rate / 10 * 2);
    // The RIFF size leaves out its own tag and size field, 8 bytes together.
    EXPECT_EQ(Le32(wave, 4), quint32(wave.size() - 8));
    EXPECT_EQ(qint16(Le16(wave, 44)), 0) << "the tone fades in";
    EXPECT_EQ(BeepWave(1000, 0).size(), 44);
}
