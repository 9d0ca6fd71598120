/*
 * Exercises the bounded command queue, which is kept in global arrays that share one index: text,
 * code, value and raw flag, with CommSendPoint as the count. Pushes add at the end or at the
 * front, TakeHead moves the head's code and value to the in-flight slots and shifts the rest down,
 * and RemoveHead only shifts. The remaining tests cover the full and the empty queue, the two ways
 * of emptying it and the reset that keeps stop commands. Because the arrays outlive a test, the
 * fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DeviceCommandQueue.h"
#include "common/TraceOut.h"

namespace {

class CommandQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetDeviceCommandQueue();
        // The sink captures this object, so it must not outlive the test; TearDown replaces it
        // with an empty one.
        SetTraceSink([this](const std::string& text) { m_traces.push_back(text); });
    }
    void TearDown() override { SetTraceSink({}); }

    std::vector<std::string> m_traces;
};

}  // namespace

TEST_F(CommandQueueTest, PushAppendsAtTheCountWithCodeValueAndFlag)
{
    EXPECT_TRUE(PushCommand("#SR"));
    EXPECT_TRUE(PushCommand("#SFA08690", 2, 1805.5f));
    EXPECT_TRUE(PushRawCommand("#NULL"));
    ASSERT_EQ(CommSendPoint, 3);
    EXPECT_EQ(CommSendCmd[1], "#SFA08690");
    EXPECT_EQ(tagSend[1], 2);
    EXPECT_FLOAT_EQ(fim[1], 1805.5f);
    EXPECT_EQ(CommSendRaw[1], 0);
    EXPECT_EQ(CommSendRaw[2], 1);
    EXPECT_EQ(tagSend[2], 0);
}

// The four arrays have to shift together. If one stayed behind, a command would go out with its
// neighbour's code, value or raw flag.
TEST_F(CommandQueueTest, TakeHeadMovesTheHeadInFlightAndShiftsTheRest)
{
    PushCommand("#SFA08690", 2, 1805.5f);
    PushCommand("#IMP?", 12, 1805.5f);
    PushRawCommand("#WAITE");
    TakeHead();
    EXPECT_EQ(tagSend[kInFlightCodeSlot], 2);
    EXPECT_FLOAT_EQ(fim[kInFlightFimSlot], 1805.5f);
    ASSERT_EQ(CommSendPoint, 2);
    EXPECT_EQ(CommSendCmd[0], "#IMP?");
    EXPECT_EQ(tagSend[0], 12);
    EXPECT_EQ(CommSendRaw[1], 1);  // the flag moved with its text
    EXPECT_FLOAT_EQ(fim[2], 0.0f);  // the freed last value
    RemoveHead();
    EXPECT_EQ(CommSendCmd[0], "#WAITE");
    EXPECT_EQ(tagSend[kInFlightCodeSlot], 2);  // a plain removal leaves the in-flight slots
}

TEST_F(CommandQueueTest, FrontPushGoesBeforeEverything)
{
    PushCommand("#RBSPA0");
    PushCommand("#NULL");
    EXPECT_TRUE(PushCommandFront("$RBSWEn_"));
    ASSERT_EQ(CommSendPoint, 3);
    EXPECT_EQ(CommSendCmd[0], "$RBSWEn_");
    EXPECT_EQ(CommSendCmd[1], "#RBSPA0");
    EXPECT_EQ(CommSendCmd[2], "#NULL");
}

// Every kind of push must refuse at capacity. The in-flight slots lie in the same arrays behind
// the queue, so a write past the end could overwrite the code of the command awaiting its reply.
TEST_F(CommandQueueTest, TheThousandAndFirstPushIsRefusedAndTraced)
{
    for (int i = 0; i < kQueueCapacity; ++i)
        ASSERT_TRUE(PushCommand("#IMP?", 1));
    EXPECT_TRUE(m_traces.empty());
    EXPECT_FALSE(PushCommand("#SR"));
    EXPECT_FALSE(PushRawCommand("#SR"));
    EXPECT_FALSE(PushCommandFront("#SR"));
    EXPECT_EQ(CommSendPoint, kQueueCapacity);
    EXPECT_EQ(CommSendCmd[kQueueCapacity - 1], "#IMP?");
    EXPECT_EQ(tagSend[kInFlightCodeSlot], 0);  // the slot past the queue stays untouched
    ASSERT_EQ(m_traces.size(), 3u);
    EXPECT_NE(m_traces[0].find("#SR"), std::string::npos);
    // After one pop there is room again.
    TakeHead();
    // TakeHead left capacity minus one entries, so this push lands in the last slot again.
    EXPECT_TRUE(PushCommand("#SR"));
    EXPECT_EQ(CommSendCmd[kQueueCapacity - 1], "#SR");
}

TEST_F(CommandQueueTest, EmptyKeepsStaleSlotsClearZeroesEverything)
{
    PushCommand("#IMP?", 12, 900.0f);
    // Puts code 12 and value 900 in flight, so that the checks after ClearCommandQueue show that
    // those slots are zeroed too.
    TakeHead();
    PushCommand("#SFB09000", 3, 901.0f);
    EmptyCommandQueue();
    EXPECT_EQ(CommSendPoint, 0);
    // EmptyCommandQueue only sets the count to 0; the old text stays in its slot until it is
    // overwritten or cleared.
    EXPECT_EQ(CommSendCmd[0], "#SFB09000");
    ClearCommandQueue();
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_TRUE(CommSendCmd[0].isEmpty());
    EXPECT_EQ(tagSend[0], 0);
    EXPECT_EQ(tagSend[kInFlightCodeSlot], 0);
    EXPECT_FLOAT_EQ(fim[kInFlightFimSlot], 0.0f);
}

TEST_F(CommandQueueTest, PopOfAnEmptyQueueDoesNothing)
{
    TakeHead();
    RemoveHead();
    EXPECT_EQ(CommSendPoint, 0);
}

// A fresh start of the queue keeps what a stop queued to leave the analyzer quiet, at the head
// and in its order; everything else goes, and the command in flight keeps its slots.
TEST_F(CommandQueueTest, AResetKeepsTheStopCommandsAtTheHead)
{
    struct Case {
        std::vector<const char*> queued;
        std::vector<const char*> kept;
    };
    // In the second row "#SFA09350" and "#IMP?" are dropped from around the stop commands, and the
    // four kept ones close up in their old order. "#SMREF" counts as a stop only behind a
    // tones-off command.
    const Case cases[] = {
        {{"#IMP?", "#M2T0", "#SMREF"}, {"#M2T0", "#SMREF"}},
        {{"#SFA09350", "#MSWL0", "#SPA0", "#SPB0", "#IMP?", "#SMREF"}, {"#MSWL0", "#SPA0", "#SPB0", "#SMREF"}},
        {{"#SAB3", "#RECUT1", "#SPWA00430"}, {}},
        {{"#M2T1", "#SPA1", "#SPB1"}, {}},  // switching on is not kept
        {{"#SR", "#SMREF", "#SAB?"}, {}},    // a "#SMREF" that no tones-off came before
        {{}, {}},
    };
    for (const Case& c : cases) {
        ResetDeviceCommandQueue();
        // A marker value: the reset must leave the code of the command in flight as it is.
        tagSend[kInFlightCodeSlot] = 7;
        for (const char* text : c.queued)
            PushCommand(text, 3, 900.0f);
        PushRawCommand("#M2T0");  // typed text is not a queued stop
        ResetQueueKeepingStops();
        ASSERT_EQ(CommSendPoint, static_cast<int>(c.kept.size())) << c.queued.size();
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(CommSendCmd[i], c.kept[i]);
            EXPECT_EQ(tagSend[i], 3);
            EXPECT_FLOAT_EQ(fim[i], 900.0f);
        }
        EXPECT_EQ(ToneOffQueued(), !c.kept.empty());
        // The extra slot is the raw command's. With three queued texts and two kept, slots 2 and 3
        // must be cleared.
        for (size_t i = c.kept.size(); i < c.queued.size() + 1; ++i) {
            EXPECT_TRUE(CommSendCmd[i].isEmpty()) << i;
            EXPECT_EQ(CommSendRaw[i], 0);
        }
        EXPECT_EQ(tagSend[kInFlightCodeSlot], 7);
    }
}
