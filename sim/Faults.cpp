/*
 * Turns one finished reply into a plan of timed writes, bent by the faults that match its command.
 * Plan walks the faults in the order they were added, each working on the bytes the one before
 * left, and gathers delay, split and flags on the way. The chunks are cut after that walk, so a
 * split applies to the final bytes wherever it stands in the list.
 */
#include "sim/Faults.h"

#include "link/Protocol.h"
#include "sim/AnalyzerCommands.h"

namespace {

constexpr char kPadding = 'X';
constexpr int kUsPerMs = 1000;

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

QByteArray Longer(QByteArray reply, int extra)
{
    // Padding goes before the trailing CR or LF, so the reply still ends as a line: "AB" and a CR,
    // made longer by two, becomes "ABXX" and a CR.
    qsizetype at = reply.size();
    while (at > 0 && LineEnd(reply[at - 1]))
        --at;
    reply.insert(at, QByteArray(qMax(0, extra), kPadding));
    return reply;
}

QList<ReplyChunk> Split(const QByteArray& reply, qint64 firstDelayUs, int pieceBytes, int gapMs)
{
    QList<ReplyChunk> chunks;
    const int piece = qMax(1, pieceBytes);
    for (qsizetype at = 0; at < reply.size(); at += piece) {
        // Delays count from the previous chunk, so the base delay belongs to the first alone.
        const qint64 delay = at == 0 ? firstDelayUs : qint64(gapMs) * kUsPerMs;
        chunks.append({delay, reply.mid(at, piece)});
    }
    return chunks;
}

}  // namespace

Fault Fault::ErrorFor(const QByteArray& command, const char* error)
{
    Fault f;
    f.kind = FaultKind::Reply;
    f.command = command;
    f.reply = ErrorReply(error);
    return f;
}

QByteArray FaultSet::garbage(int count)
{
    // Printable noise without line ends or the letters the program looks for in a reply.
    static constexpr char kAlphabet[] = "#%&*+-/0123456789<=>@[]^_gjkqwz{|}~";
    // The upper bound is inclusive and the array also holds a closing zero, hence minus 2.
    std::uniform_int_distribution<int> pick(0, int(sizeof kAlphabet) - 2);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += kAlphabet[pick(m_random)];
    return bytes;
}

ReplyPlan FaultSet::Plan(const QByteArray& command, const QByteArray& reply, qint64 baseDelayUs)
{
    QByteArray bytes = reply;
    qint64 delayUs = baseDelayUs;
    int splitBytes = 0;
    int splitGapMs = 0;
    bool silent = false;
    bool vanish = false;
    bool held = false;
    for (Fault& f : m_faults) {
        // Zero means used up; a negative count never runs down.
        if (f.times == 0 || !command.startsWith(f.command))
            continue;
        if (f.times > 0)
            --f.times;
        switch (f.kind) {
        case FaultKind::Silence: silent = true; break;
        case FaultKind::Vanish: vanish = true; break;
        case FaultKind::Hold: held = true; break;
        case FaultKind::Late: delayUs += qint64(f.amount) * kUsPerMs; break;
        case FaultKind::Split:
            splitBytes = f.amount;
            splitGapMs = f.gapMs;
            break;
        case FaultKind::Longer: bytes = Longer(bytes, f.amount); break;
        case FaultKind::Shorter: bytes.chop(qMin<qsizetype>(qMax(0, f.amount), bytes.size())); break;
        case FaultKind::Garbage: bytes = garbage(f.amount > 0 ? f.amount : int(bytes.size())); break;
        case FaultKind::Reply: bytes = f.reply; break;
        }
    }
    ReplyPlan plan;
    plan.vanish = vanish;
    plan.held = held;
    // The flags are set before this return, so the caller sees them even with no chunks.
    if (silent || vanish || bytes.isEmpty())
        return plan;
    if (splitBytes > 0)
        plan.chunks = Split(bytes, delayUs, splitBytes, splitGapMs);
    else
        plan.chunks.append({delayUs, bytes});
    return plan;
}
