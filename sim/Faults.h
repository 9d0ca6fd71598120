#pragma once
#include <QByteArray>
#include <QList>

#include <cstdint>
#include <random>

// Fault switches of the simulated analyzer. Each fault applies to the commands whose text
// starts with `command` (every command when empty), for `times` matching commands (-1: until
// cleared). Faults change the reply of a command before it goes on the wire:
// - Silence: no reply at all;
// - Late: the reply comes `amount` ms later than it would;
// - Split: the reply goes out in pieces of `amount` bytes, `gapMs` apart;
// - Longer / Shorter: `amount` extra characters before the line end / the last `amount`
//   bytes left out;
// - Garbage: the reply is replaced by `amount` (0: as many as the reply has) random bytes;
// - Reply: the reply is replaced by `reply` (an error reply, a garbled level);
// - Vanish: the port disappears when the command arrives (no reply);
// - Hold: the reply waits until the test lets it go (SimulatedAnalyzer::ReleaseHeld), so that
//   a test decides on which side of the program's reply time-out it lands; the replies of
//   later commands wait behind it, as a device that answers in order would keep them.
enum class FaultKind { Silence, Late, Split, Longer, Shorter, Garbage, Reply, Vanish, Hold };

struct Fault {
    FaultKind kind = FaultKind::Silence;
    QByteArray command;
    int amount = 0;
    int gapMs = 2;
    QByteArray reply;
    int times = -1;

    static Fault ErrorFor(const QByteArray& command, const char* error);
};

// One write towards the program, `delayUs` after the previous one (the first after the
// command arrived).
struct ReplyChunk {
    qint64 delayUs = 0;
    QByteArray bytes;
};

struct ReplyPlan {
    QList<ReplyChunk> chunks;  // empty: nothing is written
    bool vanish = false;
    bool held = false;
};

class FaultSet {
public:
    void Add(const Fault& fault) { m_faults.append(fault); }
    void Clear() { m_faults.clear(); }
    bool IsEmpty() const { return m_faults.isEmpty(); }
    void SetSeed(std::uint32_t seed) { m_random.seed(seed); }

    // The writes for the reply of `command`, sent `baseDelayUs` after it arrived, with every
    // matching fault applied (and counted).
    ReplyPlan Plan(const QByteArray& command, const QByteArray& reply, qint64 baseDelayUs);

private:
    QByteArray garbage(int count);

    QList<Fault> m_faults;
    std::mt19937 m_random{7};
};
