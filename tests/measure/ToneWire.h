#pragma once
// The wire as the evidence about the tones: the tone commands the simulated analyzer received,
// and whether every tone switched on was switched off again afterwards.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

inline bool IsToneCommand(const QByteArray& command)
{
    return command.startsWith("#M2T") || command.startsWith("#SPA") || command.startsWith("#SPB");
}

// The tone commands the analyzer received, in order.
inline QList<QByteArray> ToneCommands(const QList<QByteArray>& commands)
{
    QList<QByteArray> tones;
    for (const QByteArray& c : commands)
        if (IsToneCommand(c))
            tones.append(c);
    return tones;
}

// Every tone the analyzer was told to switch on was switched off again afterwards.
inline ::testing::AssertionResult TonesLeftOff(const QList<QByteArray>& commands)
{
    bool twoTone = false, toneA = false, toneB = false;
    for (const QByteArray& c : ToneCommands(commands)) {
        const bool on = c.endsWith('1');
        (c.startsWith("#M2T") ? twoTone : c.startsWith("#SPA") ? toneA : toneB) = on;
        if (c == "#M2T0")
            toneA = toneB = false;  // the two-tone run's end switches both tones off
    }
    if (!twoTone && !toneA && !toneB)
        return ::testing::AssertionSuccess();
    QByteArray tones;
    for (const QByteArray& c : ToneCommands(commands))
        tones += c + ' ';
    return ::testing::AssertionFailure() << "a tone stays on; tone commands: " << tones.constData();
}
