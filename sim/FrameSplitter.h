#pragma once
#include <QByteArray>
#include <QList>

// Splits the byte stream the program writes into command frames, each without its closing
// carriage return. Most commands end at the first CR, but memory commands carry raw page,
// address and data bytes that may themselves be 0x0D, and "#SST" carries the raw status byte:
// those are framed by position. A memory write whose byte after the address is a CR is either
// a write of the data byte 0x0D (another CR follows) or a write without data; when nothing
// follows yet, the splitter waits and the caller calls Idle() once the line stays quiet.
class FrameSplitter {
public:
    QList<QByteArray> Feed(const QByteArray& bytes);
    // True while the buffered bytes might still be one frame or another.
    bool Ambiguous() const { return m_ambiguous; }
    // The line stayed quiet: an undecided memory write ends without a data byte.
    QList<QByteArray> Idle();
    void Clear();
    QByteArray Pending() const { return m_buffer; }

private:
    QList<QByteArray> take(bool idle);

    QByteArray m_buffer;
    bool m_ambiguous = false;
};
