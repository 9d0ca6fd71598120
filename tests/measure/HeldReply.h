#pragma once
// The time of a reply the simulated analyzer holds (FaultKind::Hold), on the run's clock: each
// pass moves the clock on by a step, the timers that run meanwhile tick, the program's reply
// timer ticks every second, and the reply goes once that timer has ticked as often as asked:
// its last tick before the give-up (just inside the reply time-out), or the give-up itself
// (just past it). Nothing here waits in real time.
#include <functional>

#include "common/RunClock.h"
#include "link/LinkView.h"
#include "measure/TimerId.h"
#include "platform/TimerHub.h"
#include "sim/SimulatedAnalyzer.h"

class HeldReply {
public:
    static constexpr int kStepMs = 100;  // a fixed run's tick
    static constexpr int kInsideTicks = LinkView::kSilentTicks;
    static constexpr int kPastTicks = LinkView::kSilentTicks + 1;
    // The analyzer's bound: the reply timer's ticks up to the give-up.
    static constexpr int kBoundMs = kPastTicks * LinkView::kReplyTimerMs;

    HeldReply(SimulatedAnalyzer& sim, int replyTicks) : m_sim(sim), m_replyTicks(replyTicks) {}

    // One pass while the analyzer holds a reply; `tick` fires the timers that tick meanwhile.
    // True at the first pass of each held reply.
    bool Step(TimerHub& timers, const std::function<void()>& tick)
    {
        const bool first = m_steps == 0;
        RunClock::AdvanceForTests(kStepMs);
        ++m_steps;
        tick();
        if (m_steps % kStepsPerReplyTick != 0)
            return first;
        if (timers.IsRunning(TimerId::WaitCommTimer))
            timers.Fire(TimerId::WaitCommTimer);
        if (m_steps / kStepsPerReplyTick < m_replyTicks)
            return first;
        if (m_replyTicks > kInsideTicks)
            ++m_givenUp;
        m_steps = 0;
        m_sim.ReleaseHeld();
        return first;
    }

    // A pass with no reply held: the next held one counts from its start.
    void NoneHeld() { m_steps = 0; }
    // Replies the program gave up on before they came.
    int GivenUp() const { return m_givenUp; }

private:
    static constexpr int kStepsPerReplyTick = LinkView::kReplyTimerMs / kStepMs;

    SimulatedAnalyzer& m_sim;
    int m_replyTicks;
    int m_steps = 0;
    int m_givenUp = 0;
};
