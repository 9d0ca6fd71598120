/*
 * Applies the reply switches to one answer at a time and keeps at most one late reply between
 * calls.
 */
#include "sim/ReplyFaults.h"

#include <utility>

namespace {

QByteArray Garbled(const QByteArray& reply)
{
    static const char kJunk[] = "#?x@!";
    const bool lineEnd = reply.endsWith('\n');
    QByteArray junk;
    for (qsizetype i = 0; i < reply.size() - (lineEnd ? 1 : 0); ++i)
        junk += kJunk[i % (sizeof kJunk - 1)];
    return lineEnd ? junk + '\n' : junk;
}

}  // namespace

QList<ReplyFaults::Sent> ReplyFaults::Out(const QByteArray& asked, const QByteArray& reply)
{
    QList<Sent> out;
    if (m_held)
        out.append(*std::exchange(m_held, std::nullopt));
    // A reply held earlier still goes out here.
    if (reply.isEmpty() || silent)
        return out;
    Sent sent{asked, garbage ? Garbled(reply) : reply};
    // The slot was emptied above, so storing here overwrites no earlier reply.
    if (lateBeyond)
        m_held = std::move(sent);
    else
        out.append(std::move(sent));
    return out;
}
