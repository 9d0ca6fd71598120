// The factory sequences ended by their keys while the analyzer is slow: every reply held to the
// reply timer's last tick before the give-up, or past it. The key is pressed while a reply is
// awaited with a tone on; on the analyzer's own record the tones go off
// at once (the late reply holds the queue, not the tones-off), stay off, and no level is asked
// for while they are off. Left to themselves against it they still end, with the tones off. And
// a fatigue test against such an analyzer from its start: it ends with the tones off and says so
// rather than start cycle after cycle whose tones never come on.
// The sequence's timers tick by their periods on the run's clock.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "common/FactorySequence.h"
#include "common/RunClock.h"
#include "tests/factory/CalibrationFixture.h"
#include "tests/measure/HeldReply.h"
#include "tests/measure/ToneWire.h"

namespace {

// The fatigue test asks its external receiver, not the analyzer, while its tone is on; its stop
// is the run's stop of the measurement table.
enum class Sequence { PowerCalibration, ReadBack };
constexpr const char* kSequenceNames[] = {"powerCalibration", "readBack"};

struct Row {
    Sequence sequence;
    int replyTicks;  // the reply timer's ticks before the held reply comes
};

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return std::string(kSequenceNames[int(info.param.sequence)]) +
           (info.param.replyTicks == HeldReply::kInsideTicks ? "_inside" : "_past");
}

// The sequences' timers, ticked by their periods.
constexpr int kSequenceTimers[] = {TimerId::CalStepTimer,  TimerId::CalDoneTimer,  TimerId::CalReadTimer,
                                   TimerId::FatigueTimer1, TimerId::FatigueTimer2, TimerId::FatigueTimer3};
constexpr int kAfterEndSteps = 100;

// A factory sequence on the run's clock against an analyzer that holds its replies for
// `replyTicks` ticks of the reply timer.
class FactoryOnTheClock : public CalibrationFixture {
protected:
    explicit FactoryOnTheClock(int replyTicks) : m_held(m_sim, replyTicks) {}

    void SetUp() override
    {
        CalibrationFixture::SetUp();
        if (HasFatalFailure())
            return;
        View().OnCalibration();  // closed: the row opens its own panel
        QObject::connect(&m_sim, &SimulatedAnalyzer::CommandReceived, &m_context, [this](const QByteArray& frame) {
            if (frame == "#IMP?" && !ToneOnAtAnalyzer())
                ++m_queriesWithTonesOff;
        });
    }

    bool ToneOnAtAnalyzer()
    {
        const AnalyzerState& s = m_sim.State();
        return s.twoToneRunning || s.rf.tone1.on || s.rf.tone2.on;
    }

    // Every due timer of the sequence ticks; the next one due is `next` on the run's clock.
    void FireDueTimers()
    {
        const std::int64_t now = RunClock::NowMs();
        for (const auto& [id, period] : Timers().Running()) {
            if (std::find(std::begin(kSequenceTimers), std::end(kSequenceTimers), id) == std::end(kSequenceTimers))
                continue;
            auto [due, fresh] = m_due.try_emplace(id, now + period);
            if (!fresh && now >= due->second && Timers().IsRunning(id)) {
                due->second = now + period;
                Timers().Fire(id);
            }
        }
        std::erase_if(m_due, [this](const auto& entry) { return !Timers().IsRunning(entry.first); });
    }

    // The program on the run's clock: while a reply is held the clock steps on, else it moves
    // on by a step whenever the link is idle; the sequence's timers tick as they come due.
    // `atHeld` runs at the first pass of each held reply.
    bool DriveSequence(const std::function<bool()>& done, const std::function<void()>& atHeld = [] {})
    {
        ClockDrive how;
        how.tick = [this] { FireDueTimers(); };
        how.idle = [this] {
            RunClock::AdvanceForTests(HeldReply::kStepMs);
            FireDueTimers();
        };
        how.pass = [this] { Sample(); };
        how.atHeld = atHeld;
        return DriveOnTheClock(m_held, how, done);
    }

    void Sample()
    {
        const bool on = ToneOnAtAnalyzer();
        if (m_toneOn && !on && m_pressedAtMs >= 0 && m_offAtMs < 0)
            m_offAtMs = RunClock::NowMs();
        if (!m_toneOn && on && m_pressedAtMs >= 0)
            ++m_tonesOnAfterStop;
        m_toneOn = on;
        const bool active = FactorySequenceActive();
        if (m_sequenceActive && !active)
            m_sequenceEndedAtMs = RunClock::NowMs();
        m_sequenceActive = active;
    }

    bool Over() { return !ToneOnAtAnalyzer() && Idle() && !m_sim.HoldsReplies() && !m_sim.RepliesPending(); }

    QObject m_context;
    HeldReply m_held;
    std::map<int, std::int64_t> m_due;
    bool m_toneOn = false;
    bool m_sequenceActive = false;
    std::int64_t m_sequenceEndedAtMs = -1;
    std::int64_t m_pressedAtMs = -1;
    std::int64_t m_offAtMs = -1;
    int m_tonesOnAfterStop = 0;
    int m_queriesWithTonesOff = 0;
};

class FactorySlowEndsTest : public FactoryOnTheClock, public testing::WithParamInterface<Row> {
protected:
    FactorySlowEndsTest() : FactoryOnTheClock(GetParam().replyTicks) {}

    void SetUp() override
    {
        FactoryOnTheClock::SetUp();
        if (HasFatalFailure())
            return;
        SetOperatorSettings();
    }

    // As the factory ends' table begins them; the read-back at the analyzer's own speed up to
    // its first value, the others only started.
    void Begin()
    {
        g_bFactoryMode = 1;
        g_nMeasMode = MEAS_FIXED;
        View().HardBandInit();
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        View().OnCalibration();
        Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
        SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
        Tones(true, false);
        m_holdRunTimers = true;
        MessageBoxScript::Clear();
        switch (GetParam().sequence) {
        case Sequence::PowerCalibration:
            View().OnCal();
            break;
        case Sequence::ReadBack:
            Grid(869, 2, 873, 885, 2, 889, 36, 1, 37);
            View().OnCalRead();
            ASSERT_TRUE(DriveReadBackToFirstValue());
            break;
        }
    }

    void PressItsStop()
    {
        switch (GetParam().sequence) {
        case Sequence::PowerCalibration:
            View().OnCal();
            break;
        case Sequence::ReadBack:
            View().OnStartStopMeas();
            break;
        }
    }
};

// A fatigue test of 2 s on, 3 s off and 5 repeats against an analyzer that holds every reply
// from the test's start.
class SlowFatigueTest : public FactoryOnTheClock, public testing::WithParamInterface<int> {
protected:
    SlowFatigueTest() : FactoryOnTheClock(GetParam()) {}

    void SetUp() override
    {
        FactoryOnTheClock::SetUp();
        if (HasFatalFailure())
            return;
        g_nTwoToneTimeMs = 600000;  // the runs last longer than any on period
        View().OnFatigue();
        EnterFatigue("2", "3", "5");
        MessageBoxScript::Clear();
    }

    bool FatigueRuns() { return Caption(IDC_FATIGUE_START) == QString::fromUtf8(FactoryView::kFatigueRunning); }
};

constexpr int kFatigueCycleMs = 5000;
constexpr int kFatigueOnMs = 2000;
constexpr char kFatigueSilent[] = "疲劳测试已停止：分析仪不再应答。\r\n已完成 0 次。";

}  // namespace

TEST_P(FactorySlowEndsTest, ItsKeyPressedWhileAReplyIsLateSwitchesTheTonesOffAtOnce)
{
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    m_sim.AddFault(SimFault(FaultKind::Hold));  // from now on every reply is late
    // The key, at the first reply awaited with a tone on.
    ASSERT_TRUE(DriveSequence([this] { return m_pressedAtMs >= 0; }, [this] {
        if (m_pressedAtMs >= 0 || !ToneOnAtAnalyzer())
            return;
        m_pressedAtMs = RunClock::NowMs();
        PressItsStop();
    }));
    ASSERT_TRUE(DriveSequence([this] { return Over(); }));
    // Then the sequence's own timers go on for a while.
    int passes = 0;
    ASSERT_TRUE(DriveSequence([&] { return ++passes > kAfterEndSteps && Over(); }));

    ASSERT_GE(m_offAtMs, m_pressedAtMs);
    EXPECT_LE(m_offAtMs - m_pressedAtMs, 3 * HeldReply::kStepMs);
    EXPECT_EQ(m_tonesOnAfterStop, 0);
    EXPECT_FALSE(ToneOnAtAnalyzer());
    EXPECT_TRUE(TonesLeftOff(Commands()));
    EXPECT_EQ(m_queriesWithTonesOff, 0);
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(FactorySequenceActive());
}

// Left to itself against the late analyzer, the sequence still ends, with the tones off and
// none asked for a level while they are off: no step waits for ever on an answer, nor repeats.
// Past the reply time-out it says that the analyzer does not answer.
TEST_P(FactorySlowEndsTest, LeftToItselfItEndsWithTheTonesOff)
{
    constexpr std::int64_t kLongEnoughMs = 600000;  // ten minutes on the run's clock
    constexpr const char* kSilentTexts[] = {"校准已停止：分析仪不再应答。", "读出已停止：分析仪不再应答。"};
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    m_sim.AddFault(SimFault(FaultKind::Hold));
    const std::int64_t startMs = RunClock::NowMs();
    ASSERT_TRUE(DriveSequence([&] {
        return (!FactorySequenceActive() && Over()) || RunClock::NowMs() - startMs > kLongEnoughMs;
    }));
    EXPECT_FALSE(FactorySequenceActive());
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(ToneOnAtAnalyzer());
    EXPECT_TRUE(TonesLeftOff(Commands()));
    EXPECT_EQ(m_queriesWithTonesOff, 0);
    if (GetParam().replyTicks > HeldReply::kInsideTicks) {
        const QString silent = QString::fromUtf8(kSilentTexts[int(GetParam().sequence)]);
        const std::vector<ShownMessage>& shown = MessageBoxScript::Shown();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const ShownMessage& m) {
            return m.text.startsWith(silent);
        })) << silent.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FactorySlowEndsTest,
                         ::testing::Values(Row{Sequence::PowerCalibration, HeldReply::kInsideTicks},
                                           Row{Sequence::PowerCalibration, HeldReply::kPastTicks},
                                           Row{Sequence::ReadBack, HeldReply::kInsideTicks},
                                           Row{Sequence::ReadBack, HeldReply::kPastTicks}),
                         RowName);

// Every reply about 4 s late (the reply timer's last tick before its give-up) or past the
// give-up: the first cycle's tone-on is not answered within its 2 s on-period. That cycle is not
// counted, and at the end of its on-period the test ends with the tones off and says the
// analyzer does not answer, rather than start cycle after cycle whose tones never come on.
TEST_P(SlowFatigueTest, ACycleWhoseToneOnIsNotAnsweredInItsOnPeriodEndsTheTestSayingSo)
{
    constexpr std::int64_t kManyCyclesMs = 12 * kFatigueCycleMs;
    m_sim.AddFault(SimFault(FaultKind::Hold));
    const std::int64_t startMs = RunClock::NowMs();
    View().OnFatigueStartStop();
    ASSERT_TRUE(FatigueRuns());
    ASSERT_TRUE(DriveSequence([&] {
        return (!FatigueRuns() && Over()) || RunClock::NowMs() - startMs > kManyCyclesMs;
    }));
    ASSERT_FALSE(FatigueRuns()) << Commands().count("#M2T1") << " tone-ons, " << Commands().count("#M2T0")
                                << " tone-offs";
    const int tonesOffAtTheEnd = int(Commands().count("#M2T0"));
    int passes = 0;
    ASSERT_TRUE(DriveSequence([&] { return ++passes > kAfterEndSteps && Over(); }));

    EXPECT_FALSE(FactorySequenceActive());
    // At the first cycle's stop tick (its timers come due a step or so after their periods, a
    // step more on a loaded machine), not cycles later.
    EXPECT_LE(m_sequenceEndedAtMs - startMs, kFatigueCycleMs + kFatigueOnMs + 4 * HeldReply::kStepMs);
    EXPECT_EQ(View().m_fatigueDone, 0);
    EXPECT_EQ(std::count_if(MessageBoxScript::Shown().begin(), MessageBoxScript::Shown().end(),
                            [](const ShownMessage& m) { return m.text == QString::fromUtf8(kFatigueSilent); }),
              1);
    for (int id : {TimerId::FatigueTimer1, TimerId::FatigueTimer2, TimerId::FatigueTimer3})
        EXPECT_FALSE(Running(id)) << id;
    EXPECT_FALSE(View().RunShown());
    EXPECT_FALSE(ToneOnAtAnalyzer());
    EXPECT_TRUE(TonesLeftOff(Commands()));
    EXPECT_LE(Commands().count("#M2T1"), 1);
    EXPECT_EQ(Commands().count("#M2T0"), tonesOffAtTheEnd);  // nothing more once it has ended
}

INSTANTIATE_TEST_SUITE_P(Replies, SlowFatigueTest, ::testing::Values(HeldReply::kInsideTicks, HeldReply::kPastTicks),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == HeldReply::kInsideTicks ? "inside" : "past");
                         });
