// Every way a run ends, with every slow instrument at the edge of its bound: the analyzer's level
// replies held to the last reply-timer tick before the give-up or past it, an external receiver
// (spectrum analyzer, NRV, NRP) or the USB sensor taking nearly its exchange bound for each
// reading or failing at it, and the sensor reading its floor slowly; and fixed runs through
// receivers far slower than the run's tick (0.6 s and 0.7 s a reading, at levels under the line
// and above it), whose warm-up ends by its time so that they keep what their time has room for.
// Each row is judged on the simulated analyzer's own record (its wire, its tones, the queries it
// took) and the instrument's: both tones off at the end and after it, no level asked for while
// they are off, the tones on no longer than the run's clock allows, the window's thread never
// held beyond the instrument's bound while a tone is on, a press made during a slow exchange
// acted on when it returns and never taken as a new start, and the verdict as the reading rules
// give it.
//
// The instruments' slowness is time on the run's clock (common/RunClock), never a real wait: a
// receiver's reading moves the clock on inside the call that waits for it, and while the
// analyzer holds a reply the clock steps on by the fixed run's tick with the run's timers ticking
// and the reply timer ticking every second, so that the reply lands on the chosen side of the
// time-out however busy the machine is.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/RunClock.h"
#include "link/ExternalReceivers.h"
#include "link/LinkView.h"
#include "measure/RunRules.h"
#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "shell/CommandIds.h"
#include "tests/measure/HeldReply.h"
#include "tests/measure/PostedPress.h"
#include "tests/measure/RecordReadings.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ScriptedReceiver.h"
#include "tests/measure/ToneWire.h"

namespace {

enum class Instrument { Analyzer, SpectrumAnalyzer, Nrv, Nrp, Sensor, SensorFloor };
enum class Slow { Inside, Past };
enum class End { Own, Button, Space, F4, CtrlM, Esc, Band, Mode, Load, Close, Request, LostPort, Series };
// How the run ends: by itself (its time, its last point, its series), by the operator, for a
// lost receiver or a lost analyzer, or on the exit road.
enum class Cause { OwnEnd, Operator, LostReceiver, LostAnalyzer, Release };

struct Row {
    Instrument instrument;
    Slow slow;
    int mode;
    End end;
    int readMs = 0;          // a receiver's time a reading when not the slowness's own
    bool aboveLine = false;  // the receiver answers a level above the alarm line
};

constexpr Instrument kInstruments[] = {Instrument::Analyzer, Instrument::SpectrumAnalyzer, Instrument::Nrv,
                                       Instrument::Nrp,      Instrument::Sensor,           Instrument::SensorFloor};
constexpr const char* kInstrumentNames[] = {"analyzer", "spectrumAnalyzer", "nrv", "nrp", "sensor", "sensorFloor"};
constexpr End kEnds[] = {End::Own,  End::Button, End::Space, End::F4,    End::CtrlM,   End::Esc,     End::Band,
                         End::Mode, End::Load,   End::Close, End::Request, End::LostPort, End::Series};
constexpr const char* kEndNames[] = {"ownEnd", "button", "space", "f4",      "ctrlM",    "esc",   "band",
                                     "mode",   "load",   "close", "request", "lostPort", "series"};

std::vector<Row> AllRows()
{
    std::vector<Row> rows;
    for (const Instrument instrument : kInstruments)
        for (const Slow slow : {Slow::Inside, Slow::Past})
            for (const int mode : {MEAS_FIXED, MEAS_SWEEP})
                for (const End end : kEnds)
                    // A floor is an answer: past its bound the sensor is the silent sensor's row.
                    if (!(instrument == Instrument::SensorFloor && slow == Slow::Past))
                        rows.push_back({instrument, slow, mode, end});
    return rows;
}

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    const Row& r = info.param;
    const std::string speed = r.readMs != 0     ? "_" + std::to_string(r.readMs) + "ms_"
                              : r.slow == Slow::Inside ? "_inside_"
                                                       : "_past_";
    return std::string(kInstrumentNames[int(r.instrument)]) + speed + (r.aboveLine ? "aboveLine_" : "") +
           (r.mode == MEAS_FIXED ? "fixed_" : "sweep_") + kEndNames[int(r.end)];
}

bool IsPress(End end) { return end == End::Button || end == End::Space || end == End::F4 || end == End::CtrlM; }

Cause ExpectedCause(const Row& r)
{
    if (IsPress(r.end) || r.end == End::Esc)
        return Cause::Operator;
    if (r.end == End::Request)
        return Cause::Release;
    if (r.end == End::LostPort)
        return Cause::LostAnalyzer;
    if (r.slow == Slow::Past)
        return r.instrument == Instrument::Analyzer ? Cause::LostAnalyzer : Cause::LostReceiver;
    if (r.instrument == Instrument::SensorFloor)
        return Cause::LostReceiver;
    return Cause::OwnEnd;  // a refused command changes nothing of the run
}

int ReceiverTypeOf(Instrument instrument)
{
    switch (instrument) {
    case Instrument::Nrv:
        return RX_NRV;
    case Instrument::Nrp:
        return RX_NRP;
    case Instrument::Sensor:
    case Instrument::SensorFloor:
        return RX_NRPZ;
    default:
        return RX_ANALYZER;
    }
}

constexpr int kTwoToneMs = 5000;
constexpr int kStepMs = HeldReply::kStepMs;
constexpr float kAlarmDbm = -20.0f;
constexpr double kReceiverDbm = -100.0;
constexpr double kSensorDbm = -70.0;  // above the sensor's floor
constexpr double kAboveLineDbm = -10.0;
constexpr int kInsideMs = int(kRunExchangeBoundMs) - 100;
constexpr int kAnalyzerBoundMs = HeldReply::kBoundMs;
constexpr int kSweepPointWaitMs = 3000;  // a sensor at its floor holds a sweep point this long
constexpr char kReceiverLostText[] = "外部接收机没有读数，测量已停止。";
constexpr char kStopFirst[] = "请先停止测量！";
constexpr int kAfterEndPasses = 20;

// A fixed run through a receiver that takes much longer than the run's tick for each reading:
// 0.6 s, and 0.7 s (the table's own inside rows) with a level above the line, so that the
// verdict shows what the kept readings say.
std::vector<Row> SpeedRows()
{
    constexpr Instrument kReceivers[] = {Instrument::SpectrumAnalyzer, Instrument::Nrv, Instrument::Nrp,
                                         Instrument::Sensor};
    constexpr int kSlowReadingMs = 600;
    std::vector<Row> rows;
    for (const Instrument instrument : kReceivers) {
        for (const bool above : {false, true})
            rows.push_back({instrument, Slow::Inside, MEAS_FIXED, End::Own, kSlowReadingMs, above});
        rows.push_back({instrument, Slow::Inside, MEAS_FIXED, End::Own, kInsideMs, true});
    }
    return rows;
}

// The scripted receiver, slow: each reading takes its time on the run's clock inside the call
// that asked for it, while the window's thread waits; what it answered is kept.
class SlowReceiver : public ScriptedReceiver {
public:
    std::optional<ReceiverReading> Read(AnalyzerReadOrder order) override
    {
        if (!toneOn())
            ++readsWithTonesOff;
        std::optional<ReceiverReading> reading = ScriptedReceiver::Read(order);
        heldMs += readMs;
        if (reading && !(sensor && reading->dbm <= kSensorFloorDbm)) {
            answered.push_back(reading->dbm);
            answeredAtMs.push_back(RunClock::NowMs());
        } else {
            ++failed;
        }
        return reading;
    }

    std::function<bool()> toneOn;
    std::int64_t heldMs = 0;  // the run's clock spent inside readings
    std::vector<double> answered;
    std::vector<std::int64_t> answeredAtMs;  // the run's clock at the end of each answered reading
    int failed = 0;
    int readsWithTonesOff = 0;
};

class SlowEndsTest : public RunFixture, public testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        if (HasFatalFailure())
            return;
        ConnectByLink();
        if (HasFatalFailure())
            return;
        FileDialogScript::Begin();
        const Row row = GetParam();
        g_nMeasMode = row.mode;
        g_nTwoToneTimeMs = kTwoToneMs;
        g_AlarmLimit = kAlarmDbm;
        View().SetAlarmLevel(kAlarmDbm);
        if (row.end == End::Series)
            MakeSeriesOfTwo(row.mode);
        m_receiver.toneOn = [this] { return ToneOnAtAnalyzer(); };
        if (row.instrument == Instrument::Analyzer)
            m_sim.AddFault(SimFault(FaultKind::Hold, "#IMP?"));
        else
            UseSlowReceiver(row);
        QObject::connect(&m_sim, &SimulatedAnalyzer::CommandReceived, &m_context, [this](const QByteArray& frame) {
            if (frame != "#IMP?")
                return;
            ++m_queries;
            if (!ToneOnAtAnalyzer())
                ++m_queriesWithTonesOff;
        });
        m_beat.setInterval(0);
        QObject::connect(&m_beat, &QTimer::timeout, &m_context, [this] { Beat(); });
        m_beat.start();
    }

    void TearDown() override
    {
        m_beat.stop();
        FileDialogScript::End();
        RunFixture::TearDown();
    }

    void MakeSeriesOfTwo(int mode)
    {
        if (mode == MEAS_FIXED) {
            tagEndless = 1;
            EndlessTimes = 2;
            g_nEndlessIntervalSet = 1;
        } else {
            g_nSweepTimes = 2;
            g_nSweepIntervalSet = 1;
        }
    }

    void UseSlowReceiver(const Row& row)
    {
        g_nReceiverPort = RECEIVER_EXTERNAL;
        g_nReceiverType = ReceiverTypeOf(row.instrument);
        m_receiver.sensor = g_nReceiverType == RX_NRPZ;
        if (row.slow == Slow::Past) {
            // The reader gives up at its bound: no level.
            m_receiver.readMs = int(kRunExchangeBoundMs);
            m_receiver.levels = {std::numeric_limits<double>::quiet_NaN()};
        } else {
            m_receiver.readMs = row.readMs != 0 ? row.readMs : kInsideMs;
            m_receiver.levels = {row.instrument == Instrument::SensorFloor ? ScriptedReceiver::kSensorFloorDbm
                                 : row.aboveLine                           ? kAboveLineDbm
                                 : m_receiver.sensor                       ? kSensorDbm
                                                                           : kReceiverDbm};
        }
        m_receiver.reconnect = RunReceiver::Reconnect::Declined;
        m_receiver.whileReading = [this] { OnSlowExchange(); };
        SetRunReceiver(&m_receiver);
    }

    bool ReceiverRow() const { return GetParam().instrument != Instrument::Analyzer; }

    bool ToneOnAtAnalyzer()
    {
        const AnalyzerState& s = m_sim.State();
        return s.twoToneRunning || s.rf.tone1.on || s.rf.tone2.on;
    }

    // The analyzer's tones on the run's clock, and the run's end as the window shows it.
    void Sample()
    {
        const bool on = ToneOnAtAnalyzer();
        const std::int64_t now = RunClock::NowMs();
        if (on && !m_toneOn)
            m_stretches.push_back({now, -1});
        if (!on && m_toneOn)
            m_stretches.back().second = now;
        m_toneOn = on;
        const bool shown = View().RunShown();
        if (!shown && m_runShown) {
            // What the run's end judged: a reconnection later sets the point tables up afresh.
            m_endStatus = g_nResultStatus;
            m_plannedAtEnd = PlannedReadings();
            m_keptAtEnd = KeptReadings();
            m_lostAtEnd = g_nRunLostReadings;
        }
        m_runShown = shown;
    }

    // The zero-interval heartbeat: the run's clock a reading took between two passes of the
    // event loop is the time the window's thread was held.
    void Beat()
    {
        if (ToneOnAtAnalyzer())
            m_longestHoldMs = std::max(m_longestHoldMs, m_receiver.heldMs - m_heldAtBeat);
        m_heldAtBeat = m_receiver.heldMs;
        Sample();
    }

    // One slow exchange begins: a receiver's reading, or a level query whose reply the analyzer
    // holds. The row's end is made during the first one with a tone on.
    void OnSlowExchange()
    {
        if (!View().RunShown()) {
            ++m_exchangesAfterEnd;
            return;
        }
        if (m_endMade || !ToneOnAtAnalyzer())
            return;
        m_endMade = true;
        m_endAtMs = RunClock::NowMs();
        m_exchangesAtEnd = ReceiverRow() ? m_receiver.reads : m_queries;
        MakeEnd();
    }

    void Later(const std::function<void()>& what) { QMetaObject::invokeMethod(&m_context, what, Qt::QueuedConnection); }

    void MakeEnd()
    {
        const End end = GetParam().end;
        const std::uint64_t stamp = NowStamp();
        switch (end) {
        case End::Button:
        case End::Space:
        case End::F4:
        case End::CtrlM: {
            // An operator who sees nothing happen presses again.
            const Press press = end == End::Button ? Press::Button
                                : end == End::Space ? Press::Space
                                : end == End::F4    ? Press::F4
                                                    : Press::Shortcut;
            PostPress(View(), press, stamp);
            PostPress(View(), press, stamp + 1);
            break;
        }
        case End::Esc:
            PostKey(View(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, stamp);
            break;
        case End::Band:
            Later([this] { m_frame->Actions().Trigger(ID_EGSM_SEL); });
            break;
        case End::Mode:
            Later([this] { m_frame->Actions().Trigger(g_nMeasMode == MEAS_FIXED ? ID_SWEEP_MODE : ID_FIXED_FREQ_MODE); });
            break;
        case End::Load:
            FileDialogScript::AnswerFiles({SettingPath(QStringLiteral("any.dat"))});
            Later([this] { m_frame->Actions().Trigger(ID_LOAD_DATA); });
            break;
        case End::Close:
            Later([this] { m_frame->close(); });
            break;
        case End::Request:
            Later([] { EndOnRequest(); });
            break;
        case End::LostPort:
            m_sim.Vanish();
            break;
        case End::Own:
        case End::Series:
            break;
        }
    }

    // The run's clock: a fixed run's tick moves it on by its period, a held reply by its steps;
    // the run's timers tick on while a reply is awaited.
    bool DriveSlow(const std::function<bool()>& done)
    {
        ClockDrive how;
        how.tick = [this] { FireRunTimers(); };
        how.idle = [this] {
            if (Running(TimerId::T2messuretimer))
                RunClock::AdvanceForTests(tone2SetTimes);
            FireRunTimers();
        };
        how.pass = [this] { Sample(); };
        how.atHeld = [this] { OnSlowExchange(); };
        return DriveOnTheClock(m_held, how, done);
    }

    bool RunOver()
    {
        return !View().RunShown() && !View().ReleaseUnderWay() && Idle() && !m_sim.HoldsReplies() &&
               !m_sim.RepliesPending();
    }

    // The analyzer comes back on its link and the scan finds it again.
    void FindTheAnalyzerAgain()
    {
        ASSERT_TRUE(DriveSlow([this] { return !View().RunShown() && Running(TimerId::scanCommtimer); }));
        ASSERT_TRUE(m_sim.Reappear());
        Timers().Fire(TimerId::scanCommtimer);
        ASSERT_TRUE(DriveSlow([this] { return !View().Control(IDC_LAMP_GREEN)->isHidden() && g_init >= 5 && Idle(); }));
    }

    // After the end: the settings check and the other timers go on for a while.
    void GoOnAfterTheEnd()
    {
        for (int pass = 0; pass < kAfterEndPasses; ++pass) {
            if (Running(TimerId::SettingCheck))
                Timers().Fire(TimerId::SettingCheck);
            ASSERT_TRUE(DriveSlow([this] { return RunOver(); }));
        }
    }

    int PlannedReadings() const
    {
        if (g_nMeasMode == MEAS_FIXED)
            return RunRules::FixedValueTarget(g_nRunTwoToneMs, tone2SetTimes, g_nReceiverPort);
        int points = 0;
        for (int i = 0; i < kSweepPoints; ++i)
            points += (fimSWeepStdPoint[i] >= 0) + (g_nSweepStdPointDown[i] >= 0);
        return points;
    }

    std::vector<float> KeptReadings() const
    {
        if (g_nMeasMode == MEAS_FIXED)
            return std::vector<float>(StoreData, StoreData + std::max(StoreDataPot, 0));
        std::vector<float> kept;
        const SweepReadings readings = ReadingsOfTheRecords();
        for (const auto* pass : {&readings.up, &readings.down})
            for (const SweepReading& r : *pass)
                kept.push_back(r.level);
        return kept;
    }

    std::vector<double> AnsweredLevelsOfTheRow() const
    {
        if (ReceiverRow())
            return m_receiver.answered;
        std::vector<double> levels;
        for (const float level : AnsweredLevels())
            levels.push_back(level);
        return levels;
    }

    int FailedReadings() const { return ReceiverRow() ? m_receiver.failed : m_held.GivenUp(); }

    // A fixed run drops the readings of the tones' first ticks while they settle: the warm-up's
    // ticks, or their time on the run's clock from the tone-on, whichever ends first. A receiver
    // slower than the ticks stretches them, not the warm-up: the readings it answered once that
    // time was over are kept, those before it dropped.
    void ExpectTheWarmUpEndedByItsTime(int keptCount) const
    {
        ASSERT_FALSE(m_stretches.empty());
        const int warmUpTicks = RunRules::WarmUpTicks(tone2SetTimes);
        const std::int64_t warmUpMs = std::int64_t(warmUpTicks) * tone2SetTimes;
        const std::int64_t toneOnMs = m_stretches.front().first;
        const std::vector<std::int64_t>& at = m_receiver.answeredAtMs;
        // A step either side of the warm-up's time: the clock runs on in real time too.
        const auto settled =
            std::count_if(at.begin(), at.end(), [&](std::int64_t ms) { return ms - toneOnMs > warmUpMs + kStepMs; });
        const auto early =
            std::count_if(at.begin(), at.end(), [&](std::int64_t ms) { return ms - toneOnMs < warmUpMs - kStepMs; });
        const int dropped = int(at.size()) - keptCount;
        EXPECT_GE(keptCount, 1);
        EXPECT_GE(keptCount, settled) << dropped << " of " << at.size() << " readings dropped";
        EXPECT_GE(dropped, std::min<std::ptrdiff_t>(early, warmUpTicks)) << at.size() << " readings";
        EXPECT_LE(dropped, warmUpTicks);
    }

    // What the tones of one run may last on the run's clock: a fixed run its time bound, a sweep
    // each point's bound, then one more exchange of the instrument and two ticks. A run stopped
    // from outside, up to the stop, then the reading the stop was made in (the window waits on a
    // receiver; an analyzer's late reply holds only the queue, not the tones-off).
    std::int64_t AllowedOnMs(std::int64_t stretchStartMs) const
    {
        const Row row = GetParam();
        const std::int64_t exchange = ReceiverRow() ? std::int64_t(kRunExchangeBoundMs) : kAnalyzerBoundMs;
        const Cause cause = ExpectedCause(row);
        std::int64_t run = 0;
        if ((cause == Cause::Operator || cause == Cause::Release) && m_endAtMs >= stretchStartMs) {
            const std::int64_t reading = ReceiverRow() ? m_receiver.readMs : 0;
            return m_endAtMs - stretchStartMs + reading + 3 * kStepMs;
        } else if (row.mode == MEAS_FIXED) {
            run = RunRules::FixedTimeBoundMs(m_plannedAtEnd, tone2SetTimes, !ReceiverRow());
        } else {
            const std::int64_t point =
                row.instrument == Instrument::SensorFloor ? kSweepPointWaitMs + kInsideMs : exchange;
            run = m_plannedAtEnd * point;
        }
        return run + exchange + 2 * kStepMs;
    }

    ::testing::AssertionResult EndedAs(Cause cause)
    {
        const bool receiverLost = ShownText(kReceiverLostText);
        const bool analyzerLost = g_nRunBreak == RunBreak::AnalyzerSilent || g_nRunBreak == RunBreak::LinkLost;
        bool as = false;
        switch (cause) {
        case Cause::OwnEnd:
            as = !receiverLost && !analyzerLost && !View().LettingGo();
            break;
        case Cause::Operator:
            // Acted on when the exchange it was made in returned: no later one was begun.
            as = !receiverLost && m_exchangesAtEnd >= 1 &&
                 (ReceiverRow() ? m_receiver.reads : m_queries) == m_exchangesAtEnd;
            break;
        case Cause::LostReceiver:
            as = receiverLost;
            break;
        case Cause::LostAnalyzer:
            as = analyzerLost;
            break;
        case Cause::Release:
            as = View().LettingGo();
            break;
        }
        if (as)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "receiver lost " << receiverLost << ", analyzer lost " << analyzerLost
                                             << ", letting go " << View().LettingGo() << ", exchanges "
                                             << (ReceiverRow() ? m_receiver.reads : m_queries) << " (at the end "
                                             << m_exchangesAtEnd << ")";
    }

    QObject m_context;  // the connections to the simulator end with the test
    QTimer m_beat;
    SlowReceiver m_receiver;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_stretches;  // tones on, from .. to
    bool m_toneOn = false;
    bool m_runShown = true;
    int m_plannedAtEnd = 0;
    std::vector<float> m_keptAtEnd;
    int m_lostAtEnd = 0;
    std::int64_t m_longestHoldMs = 0;
    std::int64_t m_heldAtBeat = 0;
    bool m_endMade = false;
    std::int64_t m_endAtMs = -1;
    int m_exchangesAtEnd = 0;
    int m_exchangesAfterEnd = 0;
    int m_queries = 0;
    int m_queriesWithTonesOff = 0;
    HeldReply m_held{m_sim, GetParam().slow == Slow::Past ? HeldReply::kPastTicks : HeldReply::kInsideTicks};
};

}  // namespace

TEST_P(SlowEndsTest, TheTonesGoOffInTimeAndTheResultIsJudgedAsItsReadingsSay)
{
    const Row row = GetParam();
    const Cause cause = ExpectedCause(row);
    View().OnStartStopMeas();
    ASSERT_TRUE(View().RunShown());
    if (row.end == End::LostPort) {
        FindTheAnalyzerAgain();
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(DriveSlow([this] { return RunOver(); }));
    if (row.end != End::Request && row.end != End::LostPort)
        GoOnAfterTheEnd();
    ASSERT_FALSE(HasFatalFailure());

    // The end, as the analyzer's wire and its own state show it.
    EXPECT_TRUE(m_endMade || row.end == End::Own || row.end == End::Series);
    EXPECT_TRUE(EndedAs(cause));
    EXPECT_TRUE(TonesLeftOff(Commands()));
    EXPECT_FALSE(ToneOnAtAnalyzer());
    EXPECT_EQ(m_queriesWithTonesOff, 0);
    EXPECT_EQ(m_receiver.readsWithTonesOff, 0);
    EXPECT_EQ(m_exchangesAfterEnd, 0);
    const bool twoRuns = row.end == End::Series && cause == Cause::OwnEnd;
    EXPECT_EQ(m_stretches.size(), twoRuns ? 2u : 1u) << "a press taken as a new start, or a run that did not come";
    if (row.end != End::LostPort) {
        for (const auto& [from, to] : m_stretches) {
            ASSERT_GE(to, from);
            EXPECT_LE(to - from, AllowedOnMs(from)) << "tones on from " << from << " to " << to;
        }
    }
    if (ReceiverRow()) {
        EXPECT_LE(m_longestHoldMs, std::int64_t(kRunExchangeBoundMs));
    }
    if (row.end == End::Band || row.end == End::Mode || row.end == End::Load || row.end == End::Close) {
        bool refused = false;
        for (const ShownMessage& m : MessageBoxScript::Shown())
            refused = refused || m.text.contains(QString::fromUtf8(kStopFirst));
        EXPECT_TRUE(refused);
        EXPECT_EQ(g_nMeasMode, row.mode);
        EXPECT_EQ(g_bShowingFile, 0);
        EXPECT_TRUE(FileDialogScript::Asked().empty());
    }

    // The verdict as the reading rules give it: a PASS only over readings the instrument
    // answered, none failed or lost; a run that ends short of its readings by itself or by a
    // lost instrument counts every one it did not keep lost.
    const std::vector<float>& kept = m_keptAtEnd;
    const int keptCount = int(std::count_if(kept.begin(), kept.end(), [](float v) { return v != 0.0f; }));
    const int missing = m_plannedAtEnd - keptCount;
    const bool stoppedFromOutside = cause == Cause::Operator || cause == Cause::Release;
    if (!stoppedFromOutside) {
        EXPECT_EQ(m_lostAtEnd, missing);
    }
    const bool mayPass =
        keptCount > 0 && FailedReadings() == 0 && m_lostAtEnd == 0 && (missing == 0 || stoppedFromOutside);
    const bool aboveLine = std::any_of(kept.begin(), kept.end(), [](float v) { return v != 0.0f && v > kAlarmDbm; });
    EXPECT_EQ(m_endStatus, aboveLine ? RESULT_FAIL_FINAL : mayPass ? RESULT_PASS : RESULT_NONE)
        << keptCount << " kept, " << missing << " missing, " << FailedReadings() << " failed, "
        << m_lostAtEnd << " lost";
    const std::vector<double> answered = AnsweredLevelsOfTheRow();
    for (const float value : kept) {
        if (value == 0.0f)
            continue;
        const bool wasAnswered = std::any_of(answered.begin(), answered.end(),
                                             [value](double level) { return std::abs(level - value) < 0.05; });
        EXPECT_TRUE(wasAnswered) << value;
    }
    if (row.mode == MEAS_FIXED && row.end == End::Own && cause == Cause::OwnEnd && ReceiverRow())
        ExpectTheWarmUpEndedByItsTime(keptCount);
}

INSTANTIATE_TEST_SUITE_P(Rows, SlowEndsTest, ::testing::ValuesIn(AllRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Speeds, SlowEndsTest, ::testing::ValuesIn(SpeedRows()), RowName);
