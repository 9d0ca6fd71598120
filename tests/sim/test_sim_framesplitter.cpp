/*
 * Cuts a byte stream into command frames and returns them without their closing CR. Feed hands out
 * the frames that are complete and keeps the rest for the next call. Memory commands and "#SST"
 * carry raw bytes that may be CRs, so their end is found by position. Where the bytes so far allow
 * two readings, Ambiguous is true until more bytes or a call of Idle settle it.
 */
#include <gtest/gtest.h>

#include "sim/FrameSplitter.h"

namespace {

QByteArray B(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += static_cast<char>(v);
    return b;
}

}  // namespace

TEST(FrameSplitter, SplitsAtCarriageReturns)
{
    FrameSplitter s;
    // "#SF" has no CR yet; it stays behind and is joined with the next bytes fed.
    EXPECT_EQ(s.Feed("#SR\r#IDN?\r#SF"), (QList<QByteArray>{"#SR", "#IDN?"}));
    EXPECT_EQ(s.Feed("A08690\r"), (QList<QByteArray>{"#SFA08690"}));
    EXPECT_TRUE(s.Pending().isEmpty());
}

TEST(FrameSplitter, MemoryCommandsAreFramedByPosition)
{
    struct Case { QByteArray wire; QList<QByteArray> frames; };
    const QByteArray writeHead = B({'$', 'R', 'B', 'S', 'W', 'E', 0x0D, 0x0D});
    // A full write is six letters plus page, address and data, so the CR that ends it is the tenth
    // byte. After "$RBSWEdf" the CR could be data, but the '#' behind it shows that the frame had
    // already ended.
    const Case cases[] = {
        // page, address and data bytes that are CRs stay inside the frame
        {writeHead + B({0x0D, 0x0D}), {writeHead + B({0x0D})}},
        {writeHead + B({0x07, 0x0D}), {writeHead + B({0x07})}},
        {QByteArray("$RBSWEnx") + B({0x00, 0x0D}) + "#SR\r", {QByteArray("$RBSWEnx") + B({0x00}), "#SR"}},
        // a write without a data byte, followed by the next command
        {QByteArray("$RBSWEdf\r#SR\r"), {"$RBSWEdf", "#SR"}},
        {B({'$', 'R', 'B', 'S', 'R', 'E', 5, 0x0D, 0x0D}), {B({'$', 'R', 'B', 'S', 'R', 'E', 5, 0x0D})}},
        {QByteArray("$RBSREdx0\r"), {"$RBSREdx0"}},
        {B({'#', 'S', 'S', 'T', 0x0D, 0x0D}), {B({'#', 'S', 'S', 'T', 0x0D})}},
        {QByteArray("#SST?\r#SSTd\r"), {"#SST?", "#SSTd"}},
        {QByteArray("#SSA08710\r"), {"#SSA08710"}},
        {QByteArray("#SS\r"), {"#SS"}},
    };
    for (const Case& c : cases) {
        // A new splitter for each case, so no leftover bytes reach the next one.
        FrameSplitter s;
        EXPECT_EQ(s.Feed(c.wire), c.frames) << c.wire.toHex().constData();
        EXPECT_FALSE(s.Ambiguous());
    }
}

TEST(FrameSplitter, ByteByByteGivesTheSameFrames)
{
    const QByteArray wire = QByteArray("#SR\r$RBSWE") + B({110, 0x0D, 0x0D, 0x0D}) + "#IMP?\r";
    FrameSplitter s;
    QList<QByteArray> frames;
    // No call sees the byte that follows, so each decision has to survive from one Feed to the
    // next.
    for (char c : wire)
        frames += s.Feed(QByteArray(1, c));
    EXPECT_EQ(frames, (QList<QByteArray>{"#SR", QByteArray("$RBSWE") + B({110, 0x0D, 0x0D}), "#IMP?"}));
}

TEST(FrameSplitter, AWriteEndingInACrWaitsForTheLineToGoQuiet)
{
    FrameSplitter s;
    EXPECT_TRUE(s.Feed("$RBSWEdf\r").isEmpty());
    EXPECT_TRUE(s.Ambiguous());
    // The CR stands where the data byte would be. Silence decides that it was the end, and the
    // frame comes out without data.
    EXPECT_EQ(s.Idle(), (QList<QByteArray>{"$RBSWEdf"}));
    EXPECT_FALSE(s.Ambiguous());
    EXPECT_TRUE(s.Pending().isEmpty());
}

TEST(FrameSplitter, MalformedPositionalFrameEndsAtTheNextCr)
{
    FrameSplitter s;
    // "#SST" takes one byte, so with two the CR is not at its expected place. The frame is still
    // passed on whole, and "#SR" is not swallowed.
    EXPECT_EQ(s.Feed("#SSTab\r#SR\r"), (QList<QByteArray>{"#SSTab", "#SR"}));
}
