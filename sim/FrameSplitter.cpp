/*
 * Cuts a growing byte buffer into command frames. Next looks at the start of the buffer and
 * reports a whole frame, a need for more bytes, or a CR that can be read two ways; take repeats
 * this until no whole frame is left. The remainder stays buffered for the next Feed or Idle, so a
 * frame may arrive in several pieces.
 */
#include "sim/FrameSplitter.h"

#include "link/Protocol.h"

namespace {

constexpr char kEnd = Protocol::kCommandEnd;

enum class Step { Frame, NeedMore, Ambiguous };

struct Cut {
    Step step;
    qsizetype frameLength = 0;  // bytes of the frame, without its CR
    qsizetype consumed = 0;     // bytes taken from the buffer
};

Cut UpToEnd(const QByteArray& buf, qsizetype from)
{
    const qsizetype end = buf.indexOf(kEnd, from);
    if (end < 0)
        return {Step::NeedMore};
    // The length counts from the buffer's start, although the search skipped raw bytes that may
    // equal a CR.
    return {Step::Frame, end, end + 1};
}

// Position k holds an optional raw byte, and a CR ends the frame after it.
Cut OptionalByteThenEnd(const QByteArray& buf, qsizetype k, bool idle)
{
    if (buf.size() <= k)
        return {Step::NeedMore};
    if (buf[k] != kEnd) {
        if (buf.size() < k + 2)
            return {Step::NeedMore};
        if (buf[k + 1] == kEnd)
            return {Step::Frame, k + 1, k + 2};
        return UpToEnd(buf, k + 1);  // malformed: the analyzer rejects it as a whole
    }
    // With k at 8, a CR there followed by another CR is data 0x0D; followed by anything else it
    // closes the frame, and that next byte starts a new one.
    if (buf.size() >= k + 2)
        return buf[k + 1] == kEnd ? Cut{Step::Frame, k + 1, k + 2} : Cut{Step::Frame, k, k + 1};
    return idle ? Cut{Step::Frame, k, k + 1} : Cut{Step::Ambiguous};
}

bool StillPrefix(const QByteArray& buf, const char* prefix)
{
    const QByteArray p(prefix);
    return buf.size() < p.size() && p.startsWith(buf);
}

Cut Next(const QByteArray& buf, bool idle)
{
    constexpr qsizetype kMemoryHeader = 8;  // "$RBSxE" + page byte + address byte
    const char* positional[] = {Protocol::kMemoryWrite, Protocol::kMemoryRead, Protocol::kStatus};
    // Framing depends on the command, so a buffer that is still the beginning of one of these
    // cannot be cut.
    for (const char* prefix : positional) {
        if (StillPrefix(buf, prefix))
            return {Step::NeedMore};
    }
    if (buf.startsWith(Protocol::kMemoryWrite)) {
        if (buf.size() < kMemoryHeader)
            return {Step::NeedMore};
        return OptionalByteThenEnd(buf, kMemoryHeader, idle);
    }
    if (buf.startsWith(Protocol::kMemoryRead)) {
        if (buf.size() < kMemoryHeader)
            return {Step::NeedMore};
        return UpToEnd(buf, kMemoryHeader);
    }
    if (buf.startsWith(Protocol::kStatus))
        return OptionalByteThenEnd(buf, 4, idle);
    return UpToEnd(buf, 0);
}

}  // namespace

QList<QByteArray> FrameSplitter::Feed(const QByteArray& bytes)
{
    m_buffer += bytes;
    return take(false);
}

QList<QByteArray> FrameSplitter::Idle() { return take(true); }

void FrameSplitter::Clear()
{
    m_buffer.clear();
    m_ambiguous = false;
}

QList<QByteArray> FrameSplitter::take(bool idle)
{
    QList<QByteArray> frames;
    // Judged afresh on each call, since new bytes or a quiet line can settle the doubt.
    m_ambiguous = false;
    while (!m_buffer.isEmpty()) {
        const Cut cut = Next(m_buffer, idle);
        if (cut.step != Step::Frame) {
            m_ambiguous = cut.step == Step::Ambiguous;
            break;
        }
        frames.append(m_buffer.left(cut.frameLength));
        m_buffer.remove(0, cut.consumed);
    }
    return frames;
}
