#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "tests/support/WaitFor.h"

namespace {

class DeterministicTimers : public testing::Test {
protected:
    void SetUp() override { TimerHub::SetDeterministic(true); }
    void TearDown() override { TimerHub::SetDeterministic(false); }

    std::vector<int> m_ticks;
    TimerHub m_hub{[this](int id) { m_ticks.push_back(id); }};
};

class RealTimers : public testing::Test {
protected:
    void SetUp() override { TimerHub::SetDeterministic(false); }
};

}  // namespace

TEST_F(DeterministicTimers, SettingARunningIdRenewsItsPeriodOnly)
{
    m_hub.SetTimer(4, 100);
    m_hub.SetTimer(4, 250);
    EXPECT_TRUE(m_hub.IsRunning(4));
    EXPECT_EQ(m_hub.Period(4), 250);
    EXPECT_EQ(m_hub.Running(), (std::map<int, int>{{4, 250}}));
    WaitPastTimersDue(300);
    EXPECT_TRUE(m_ticks.empty()) << "no real timer runs in deterministic mode";
}

TEST_F(DeterministicTimers, KillingAnUnknownIdIsHarmless)
{
    m_hub.SetTimer(8, 100);
    m_hub.KillTimer(99);
    m_hub.KillTimer(8);
    m_hub.KillTimer(8);
    EXPECT_FALSE(m_hub.IsRunning(8));
    EXPECT_EQ(m_hub.Period(8), 0);
    EXPECT_TRUE(m_hub.Running().empty());
}

TEST_F(DeterministicTimers, FireDeliversTheIdWhetherOrNotItIsSet)
{
    m_hub.SetTimer(25, 2000);
    m_hub.Fire(25);
    m_hub.Fire(7);
    EXPECT_EQ(m_ticks, (std::vector<int>{25, 7}));
}

TEST_F(RealTimers, ATickArrivesAndRepeats)
{
    std::vector<int> ticks;
    TimerHub hub([&](int id) { ticks.push_back(id); });
    hub.SetTimer(3, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }, kEventBoundMs));
    hub.KillTimer(3);
    const size_t seen = ticks.size();
    WaitPastTimersDue(100);
    EXPECT_EQ(ticks.size(), seen) << "a killed timer stays quiet";
    EXPECT_EQ(ticks.front(), 3);
}

// Told by the order of timers rather than by the clock: Qt delivers due timers in the order
// they are due, and a busy machine delays them all alike.
TEST_F(RealTimers, RestartBeforeExpiryPostponesTheTick)
{
    constexpr int kPeriodMs = 400;
    std::vector<int> ticks;
    TimerHub hub([&](int id) { ticks.push_back(id); });
    auto startedNow = [](int ms) {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        timer->start(ms);
        return timer;
    };
    const auto halfway = startedNow(kPeriodMs / 2);  // started first: due before the tick
    hub.SetTimer(5, kPeriodMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !halfway->isActive(); }, kEventBoundMs));
    ASSERT_TRUE(ticks.empty());
    // Due after the tick would have come without the restart, and before the restarted one.
    const auto beyondTheFirstDue = startedNow(kPeriodMs * 3 / 4);
    hub.SetTimer(5, kPeriodMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !beyondTheFirstDue->isActive(); }, kEventBoundMs));
    EXPECT_TRUE(ticks.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, kEventBoundMs));
}

TEST_F(RealTimers, RestartWithANewPeriodUsesTheNewPeriod)
{
    QElapsedTimer clock;
    std::vector<qint64> ticks;
    TimerHub hub([&](int) { ticks.push_back(clock.elapsed()); });
    clock.start();
    hub.SetTimer(18, 20);
    hub.SetTimer(18, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, kEventBoundMs));
    EXPECT_GE(ticks.front(), 270);  // a lower bound: a busy machine only makes it later
    EXPECT_EQ(hub.Period(18), 300);
}

TEST_F(RealTimers, HandlerMayKillItselfAndStartAnother)
{
    std::vector<int> ticks;
    TimerHub* hubPointer = nullptr;
    TimerHub hub([&](int id) {
        ticks.push_back(id);
        if (id == 13) {
            hubPointer->KillTimer(13);
            hubPointer->SetTimer(14, 10);
        } else {
            hubPointer->KillTimer(14);
            hubPointer->SetTimer(14, 10);  // restarts its own id from inside its tick
            hubPointer->KillTimer(14);
        }
    });
    hubPointer = &hub;
    hub.SetTimer(13, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, kEventBoundMs));
    WaitPastTimersDue(100);
    EXPECT_EQ(ticks, (std::vector<int>{13, 14}));
    EXPECT_TRUE(hub.Running().empty());
}

// A branch that asks a question from inside its tick: the other timers keep arriving in the
// box's nested loop, and a second delivery of the same branch (here fired by hand, as a
// window would deliver it) is refused by the guard. The hub's own timer for the id does not
// tick again until its branch has returned.
TEST_F(RealTimers, GuardKeepsABranchFromReenteringWhileItsBoxIsOpen)
{
    constexpr int kAsking = 31;
    constexpr int kSender = 3;
    bool busy = false;
    int ran = 0;
    int refused = 0;
    int senderTicks = 0;
    int answer = 0;
    TimerHub* hubPointer = nullptr;
    TimerHub hub([&](int id) {
        if (id == kSender) {
            if (++senderTicks == 3)
                hubPointer->Fire(kAsking);
            return;
        }
        ReentryGuard guard(busy);
        if (!guard) {
            ++refused;
            return;
        }
        ++ran;
        answer = AfxMessageBox(QStringLiteral("设备已经重启？"), MB_YESNO);
        hubPointer->KillTimer(kAsking);
        hubPointer->KillTimer(kSender);
    });
    hubPointer = &hub;

    QElapsedTimer clock;
    clock.start();
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && (senderTicks >= 6 || clock.elapsed() > kEventBoundMs))  // never hang the suite
            box->button(QMessageBox::Yes)->click();
    });
    answering.start();
    hub.SetTimer(kAsking, 10);
    hub.SetTimer(kSender, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hub.IsRunning(kAsking); }, kEventBoundMs));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_GE(senderTicks, 6) << "the sender kept ticking while the box was open";
    EXPECT_EQ(answer, IDYES);
    EXPECT_FALSE(busy);
}
