// Runs read through the external receivers (a spectrum analyzer's marker, an NRV or NRP power
// meter on the SCPI simulator, the USB power sensor on its device file) through every way a
// receiver can end them (PASS, FAIL, a garbled reply, silence, a reply past the reader's wait,
// the sensor at its floor, the receiver gone, a tone the analyzer refused, the analyzer's port
// lost, Stop), saved in every form and loaded back: the loaded points are what the receiver
// answered, the run's losses added, and the verdict, the lost readings and the reason are the
// run's own. A counted series saves each run's numbered file, each loaded back against that
// run's readings; runs shown in dBc keep their levels; the spectrum analyzer lost at a run's
// end asks whether to try it again, answered either way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutex>

#include <cmath>
#include <optional>

#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "link/AnalyzerSetup.h"
#include "link/ExternalReceivers.h"
#include "link/Protocol.h"
#include "link/ReceiverReading.h"
#include "platform/ActionTable.h"
#include "platform/PowerSensor.h"
#include "platform/ScriptedAnswers.h"
#include "platform/UsbtmcSensor.h"
#include "platform/Visa.h"
#include "shell/CommandIds.h"
#include "sim/ScpiInstrument.h"
#include "sim/SimulatedUsbtmcSensor.h"
#include "tests/measure/RoundTripChecks.h"
#include "tests/measure/RunFixture.h"

namespace {

using namespace roundtrip;

enum class Receiver { SpectrumAnalyzer, Nrv, Nrp, Sensor };
enum class Kind {
    Fixed,
    Sweep,
    MultiSweep,
    Spectrum,
    Series,       // a counted series of fixed runs, each saved as its numbered file
    SweepSeries,  // the same of sweep runs
    FixedInDbc,  // shown in dBc, kDbcReference the reference
    SweepInDbc,
};
enum class Ending {
    Pass,
    Fail,
    Garbled,
    Silent,
    Late,
    SensorFloor,
    Gone,
    GoneThenBack,  // gone, and back when the program asks whether to try it again
    GoneForGood,   // gone, and still gone when the program tries it again at the operator's Yes
    ToneRefused,
    AnalyzerVanished,
    Stop
};

constexpr float kLimit = -50.0f;          // dBm, above every level but the failing one
constexpr double kLevelDbm = -70.0;       // what the receiver reads
constexpr double kFailDbm = -30.0;        // one reading above the limit
constexpr double kLateDbm = -65.5;        // the reading that comes after the reader gave up
const double kSensorFloorDbm = 10.0 * std::log10(kSensorFloorMw); // at or below it the sensor reads nothing
constexpr float kPathLossDb = 0.5f;
constexpr int kMidRunValues = 2;          // the ending comes after this many values of the run
constexpr int kWarmUpMs = 1600;           // a fixed run drops the readings of its first 1.6 s
constexpr int kSpectrumPasses = 3;
constexpr int kSeriesRuns = 2;
constexpr float kDbcReference = 43.0f;

bool FixedKind(Kind kind) { return kind == Kind::Fixed || kind == Kind::Series || kind == Kind::FixedInDbc; }
bool SeriesKind(Kind kind) { return kind == Kind::Series || kind == Kind::SweepSeries; }
bool GoneKind(Ending ending)
{
    return ending == Ending::Gone || ending == Ending::GoneThenBack || ending == Ending::GoneForGood;
}

struct RxCase {
    const char* name;
    Receiver receiver;
    Kind kind;
    Ending ending;
};
void PrintTo(const RxCase& c, std::ostream* out) { *out << c.name; }

// The readings a run's plan asks for: 11 values a fixed run (1 s at 100 ms ticks, one more than
// the ticks), 3 up and 6 down a sweep (three sweeps of a multi-sweep run), 3 a spectrum pass.
int PlannedReadings(Kind kind)
{
    switch (kind) {
    case Kind::Fixed:
    case Kind::FixedInDbc: return 11;
    case Kind::Series: return kSeriesRuns * 11;
    case Kind::SweepSeries: return kSeriesRuns * 9;
    case Kind::Sweep:
    case Kind::SweepInDbc: return 9;
    case Kind::MultiSweep: return 3 * 9;
    case Kind::Spectrum: return 3;
    }
    return 0;
}

// ---- The instruments' own records ----

// The analyzer's frames and the receiver's lines in the order they happened, each receiver line
// with the replies that went out after it. The receiver logs a line and its reply on its own
// thread before the reply is written, and the program waits for the reply, so a reading sits
// between the tone commands it was taken under.
class ExchangeRecord {
public:
    struct Entry {
        bool fromAnalyzer;
        QByteArray line;
        QList<QByteArray> replies;
    };

    void AnalyzerFrame(const QByteArray& frame)
    {
        QMutexLocker hold(&m_lock);
        m_entries.append({true, frame.trimmed(), {}});
    }

    void AnalyzerReply(const QByteArray& bytes)
    {
        QMutexLocker hold(&m_lock);
        for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
            if (m_entries[i].fromAnalyzer) {
                if (m_entries[i].replies.isEmpty())
                    m_entries[i].replies.append(QByteArray());
                m_entries[i].replies.last() += bytes;
                return;
            }
    }

    void ReceiverLog(const QByteArray& text)
    {
        QMutexLocker hold(&m_lock);
        if (text.startsWith("< ")) {
            m_entries.append({false, text.mid(2), {}});
            m_lastReceiverLine = m_entries.size() - 1;
        } else if (text.startsWith("> ") && m_lastReceiverLine >= 0) {
            m_entries[m_lastReceiverLine].replies.append(text.mid(2));
        }
    }

    QList<Entry> Entries() const
    {
        QMutexLocker hold(&m_lock);
        return m_entries;
    }

    void Clear()
    {
        QMutexLocker hold(&m_lock);
        m_entries.clear();
        m_lastReceiverLine = -1;
    }

private:
    mutable QMutex m_lock;
    QList<Entry> m_entries;
    qsizetype m_lastReceiverLine = -1;
};

const char* LevelQuery(Receiver receiver)
{
    switch (receiver) {
    case Receiver::SpectrumAnalyzer: return "CALC:MARK1:Y?";
    case Receiver::Nrv: return "SENS:DATA:AMPL?";
    case Receiver::Nrp: return "MEAS?";
    case Receiver::Sensor: return "FETC?";
    }
    return "";
}

// A reply's level in dBm: the meters and the marker answer dBm, the sensor watts; nullopt for
// a reply that holds no number and for the sensor at its floor.
std::optional<double> ReplyDbm(Receiver receiver, const QByteArray& reply)
{
    bool ok = false;
    const double value = reply.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    if (receiver != Receiver::Sensor)
        return value;
    const double dbm = value > 0.0 ? 10.0 * std::log10(value * 1000.0) : kSensorFloorDbm;
    return dbm > kSensorFloorDbm ? std::optional<double>(dbm) : std::nullopt;
}

// A level query's own reply: the simulators send a reply held past the reader's wait just
// before the next line's, so a line's own reply is the last that went out after it.
std::optional<QByteArray> OwnReply(const ExchangeRecord::Entry& entry)
{
    return entry.replies.isEmpty() ? std::nullopt : std::optional<QByteArray>(entry.replies.last());
}

float ToneMhz(const QByteArray& command) { return command.mid(4).toFloat() / 10.0f; }

// Every level query the receiver was asked, in order: the level it answered in time, the run's
// losses added, with the tones the analyzer had taken when it was read; nullopt for a query that
// gave none, and for one read while the analyzer had refused a tone frequency (it still sends the
// one before, whose level that is) until it takes the next. A run begins with its tones switched
// on: together ("#M2T1"), or tone 1 first while they were off ("#SPA1"); with `onlyRun` (counted
// from 0) the queries of that run of a series alone.
std::vector<std::optional<WireReading>> ReceiverReadings(const QList<ExchangeRecord::Entry>& record,
                                                         Receiver receiver, float losses, int onlyRun = -1)
{
    std::vector<std::optional<WireReading>> readings;
    float f1 = 0.0f, f2 = 0.0f;
    bool down = false, refused = false;
    int run = -1;
    bool tonesOn = false;
    for (const ExchangeRecord::Entry& entry : record) {
        if (entry.fromAnalyzer) {
            if (entry.line == "#M2T1" || (entry.line == "#SPA1" && !tonesOn)) {
                ++run;
                tonesOn = true;
            } else if (entry.line == "#M2T0" || entry.line == "#SPA0") {
                tonesOn = false;
            }
            if (entry.line.startsWith("#SFA") || entry.line.startsWith("#SFB")) {
                refused = entry.replies.value(0) != entry.line.mid(1) + '\r';
                if (!refused) {
                    (entry.line[3] == 'A' ? f1 : f2) = ToneMhz(entry.line);
                    down = entry.line[3] == 'B';
                }
            }
            continue;
        }
        if (entry.line != LevelQuery(receiver))
            continue;
        const std::optional<QByteArray> reply = OwnReply(entry);
        const std::optional<double> dbm = reply && !refused ? ReplyDbm(receiver, *reply) : std::nullopt;
        if (onlyRun < 0 || run == onlyRun)
            readings.push_back(dbm ? std::optional<WireReading>({0, down, f1, f2, float(*dbm) + losses})
                                   : std::nullopt);
    }
    return readings;
}

std::vector<WireReading> Levels(const std::vector<std::optional<WireReading>>& readings)
{
    std::vector<WireReading> levels;
    for (const std::optional<WireReading>& r : readings)
        if (r)
            levels.push_back(*r);
    return levels;
}

// A fixed run's warm-up: the readings of its first 1.6 s, one a tick.
int WarmUpReadings(int tickMs) { return kWarmUpMs / tickMs + 1; }

std::vector<std::optional<WireReading>> AfterWarmUp(std::vector<std::optional<WireReading>> readings, int tickMs)
{
    const std::ptrdiff_t warmUp = std::min<std::ptrdiff_t>(WarmUpReadings(tickMs), std::ssize(readings));
    readings.erase(readings.begin(), readings.begin() + warmUp);
    return readings;
}

// A fixed run loses every reading after its warm-up that gave no level, and every one of its
// plan it never asked for.
int FixedLost(const std::vector<std::optional<WireReading>>& afterWarmUp, int planned)
{
    const int failed = int(std::count(afterWarmUp.begin(), afterWarmUp.end(), std::nullopt));
    return failed + std::max(0, planned - int(afterWarmUp.size()));
}

int LevelQueries(const QList<ExchangeRecord::Entry>& record, Receiver receiver)
{
    return int(std::count_if(record.begin(), record.end(), [receiver](const ExchangeRecord::Entry& e) {
        return !e.fromAnalyzer && e.line == LevelQuery(receiver);
    }));
}

enum class ReplyFault { None, Silent, Garbage, LateBeyond };
ReplyFaults Faults(ReplyFault fault)
{
    ReplyFaults faults;
    faults.silent = fault == ReplyFault::Silent;
    faults.garbage = fault == ReplyFault::Garbage;
    faults.lateBeyond = fault == ReplyFault::LateBeyond;
    return faults;
}

// The endings a run reads through to its planned end.
bool GoesOnAfter(Ending ending)
{
    return ending == Ending::Pass || ending == Ending::Fail || ending == Ending::Garbled || ending == Ending::Late;
}

bool AnyStoredAbove(float limit)
{
    return std::any_of(StoreData, StoreData + kStoreDataSize, [limit](float v) { return v != 0.0f && v > limit; });
}

class ReceiverRoundTripTest : public RunFixture, public ::testing::WithParamInterface<RxCase> {
protected:
    void SetUp() override
    {
        qunsetenv(kSimSensorVariable);
        PowerSensorSim::Reset();
        ResetExternalReceiver();
        RunFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
        putFile("Install_info.ccz", "1000001");
        g_AlarmLimit = kLimit;
        View().SetAlarmLevel(kLimit);
        g_nTwoToneTimeMs = 1000;
        g_PathLoss2 = kPathLossDb;
        g_AutoSaveOn = 1;
        g_bAutoSaveDat = g_bAutoSaveTxt = g_bAutoSaveXlsSplit = g_bAutoSaveXlsDetail = 1;
        g_strDutSerialText = QStringLiteral("RX ");
        // Yes to saving a run that did not pass; No to trying a lost analyzer again, but Yes
        // where the row brings it back for that question.
        AnswerMessageBoxesWith([this](const ShownMessage& shown) {
            if (!shown.text.contains(QStringLiteral("重试")))
                return IDYES;
            ++m_retryQuestions;
            if (GetParam().ending == Ending::GoneForGood)
                return IDYES;
            if (GetParam().ending != Ending::GoneThenBack)
                return IDNO;
            m_instrument.SetRefuseConnections(false);
            m_entriesAtRetry = m_record.Entries().size();
            return IDYES;
        });
        QObject::connect(&m_sim, &SimulatedAnalyzer::CommandReceived, &m_sim,
                         [this](const QByteArray& frame) { m_record.AnalyzerFrame(frame); });
        QObject::connect(&m_sim, &SimulatedAnalyzer::ReplyWritten, &m_sim,
                         [this](const QByteArray& bytes) { m_record.AnalyzerReply(bytes); });
        ASSERT_NO_FATAL_FAILURE(ChooseExternalReceiver(GetParam().receiver));
    }

    void TearDown() override
    {
        AnswerMessageBoxesWith({});
        g_nReceiverType = RX_NRPZ;  // the sensor's session too
        CloseExternalReceiver();
        m_instrument.SetLogSink({});
        m_sensor.SetLogSink({});
        m_instrument.Stop();
        m_sensor.Stop();
        qunsetenv(kUsbtmcDevicesVariable);
        ResetRunSettings();
        ResetDisplaySettings();
        RunFixture::TearDown();
        PowerSensorSim::Reset();
        ResetExternalReceiver();
    }

    // The receiver beside the analyzer, found as the administrator's 设置 → 接收端口 → 外部 finds
    // it: the SCPI instrument at the default address through the alias file, or, with no
    // instrument there, the sensor on its device file.
    void ChooseExternalReceiver(Receiver receiver)
    {
        const auto sink = [this](const QByteArray& text) { m_record.ReceiverLog(text); };
        QString error;
        int type = RX_NRPZ;
        if (receiver == Receiver::Sensor) {
            ASSERT_TRUE(m_sensor.Start(&error)) << error.toStdString();
            qputenv(kUsbtmcDevicesVariable, m_sensor.DevicePath().toLocal8Bit());
            m_sensor.SetLogSink(sink);
        } else {
            const ScpiKind kind = receiver == Receiver::SpectrumAnalyzer ? ScpiKind::SpectrumAnalyzer
                                  : receiver == Receiver::Nrv            ? ScpiKind::NrvMeter
                                                                         : ScpiKind::NrpMeter;
            type = receiver == Receiver::SpectrumAnalyzer ? RX_ANALYZER : receiver == Receiver::Nrv ? RX_NRV : RX_NRP;
            m_instrument.SetKind(kind);
            ASSERT_TRUE(m_instrument.Start(0, &error)) << error.toStdString();
            putFile(QString::fromLatin1(kVisaAliasFile),
                    QByteArray(kDefaultGpibResource) + '=' + m_instrument.Resource().toLatin1() + "\n");
            m_instrument.SetLogSink(sink);
        }
        SetLevel(kLevelDbm);
        m_frame->Actions().Action(ID_EXTERNAL_RECEIVER)->trigger();
        ASSERT_EQ(g_nReceiverPort, RECEIVER_EXTERNAL);
        ASSERT_EQ(g_nReceiverType, type);
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        m_sim.ClearLog();
        m_record.Clear();
        MessageBoxScript::Clear();
    }

    void SetLevel(double dbm)
    {
        if (GetParam().receiver == Receiver::Sensor) {
            m_sensor.SetWatts(dbm <= kSensorFloorDbm ? 0.0 : std::pow(10.0, dbm / 10.0) / 1000.0);
            return;
        }
        m_instrument.ConfigureRf([dbm](ScpiRf& rf) {
            rf.model.SetNoiseSigma(0.0);
            rf.model.SetRipple(0.0);
            rf.model.SetNoiseFloor(dbm);  // the marker away from any product reads the floor
            rf.meterSource = [dbm] { return dbm; };
        });
    }

    // The receiver goes away for good: the instrument takes no connection and drops the one it
    // has, the sensor's device file is gone.
    void ReceiverGone()
    {
        if (GetParam().receiver == Receiver::Sensor) {
            m_sensor.Stop();
            return;
        }
        m_instrument.TakePending();
        m_instrument.SetRefuseConnections(true);
        m_instrument.DropConnections();
    }

    // Before a fault is switched the instrument takes every line the program sent.
    void SetFaults(const ReplyFaults& faults)
    {
        if (GetParam().receiver == Receiver::Sensor) {
            m_sensor.SetReplyFaults(faults);
            return;
        }
        m_instrument.TakePending();
        m_instrument.SetReplyFaults(faults);
    }

    // The fault (or the level) for the next reading only: it stands until the program has
    // taken that reading (`taken`), or the run has ended.
    void ForOneReading(const std::function<void()>& on, const std::function<bool()>& taken,
                       const std::function<void()>& off)
    {
        on();
        ASSERT_TRUE(Drive([&] { return taken() || !View().RunShown(); }));
        off();
    }

    void PlanRun(Kind kind)
    {
        g_nMeasMode = FixedKind(kind) ? MEAS_FIXED : kind == Kind::Spectrum ? MEAS_SPECTRUM : MEAS_SWEEP;
        if (kind == Kind::MultiSweep)
            g_nSweepTimes = 3;
        if (SeriesKind(kind)) {
            tagEndless = 1;
            EndlessTimes = kSeriesRuns;
            g_nEndlessIntervalSet = 0;
            g_bReplaceData = 0;  // each run its own numbered file
            g_strDataFolder = SettingPath(QStringLiteral("series"));
            ASSERT_TRUE(QDir().mkpath(g_strDataFolder));
        }
        if (kind == Kind::FixedInDbc || kind == Kind::SweepInDbc) {
            g_DbcMode = 1;
            g_DbcReference = kDbcReference;
            g_AlarmLimit = kLimit - kDbcReference;
            View().SetAlarmLevel(g_AlarmLimit);
        }
    }

    // The analyzer answers the next command for tone 1 (for tone 2 in a fixed run, whose tones
    // are set before its first reading) with "OUT OF RANGE", once.
    void RefuseATone(Kind kind)
    {
        Fault refusal = Fault::ErrorFor(kind == Kind::Fixed ? "#SFB" : "#SFA", Protocol::kOutOfRange);
        refusal.times = 1;
        m_sim.AddFault(refusal);
    }

    // What ends the run (or has a moment of it that the run reads through).
    void BringAbout(Kind kind, Ending ending)
    {
        const int lostBefore = g_nRunLostReadings;
        const auto oneLost = [lostBefore] { return g_nRunLostReadings > lostBefore; };
        switch (ending) {
        case Ending::Pass: break;
        case Ending::Fail:
            ForOneReading([this] { SetLevel(kFailDbm); }, [] { return AnyStoredAbove(kLimit); },
                          [this] { SetLevel(kLevelDbm); });
            break;
        case Ending::Garbled:
            ForOneReading([this] { SetFaults(Faults(ReplyFault::Garbage)); }, oneLost,
                          [this] { SetFaults(Faults(ReplyFault::None)); });
            break;
        case Ending::Silent: SetFaults(Faults(ReplyFault::Silent)); break;
        case Ending::Late:
            ForOneReading(
                [this] {
                    SetLevel(kLateDbm);
                    SetFaults(Faults(ReplyFault::LateBeyond));
                },
                oneLost,
                [this] {
                    SetFaults(Faults(ReplyFault::None));
                    SetLevel(kLevelDbm);
                });
            break;
        case Ending::SensorFloor: SetLevel(kSensorFloorDbm); break;
        case Ending::Gone:
        case Ending::GoneThenBack:
        case Ending::GoneForGood: ReceiverGone(); break;
        case Ending::AnalyzerVanished: m_sim.Vanish(); break;
        case Ending::ToneRefused:
            if (kind != Kind::Fixed)
                RefuseATone(kind);
            break;
        case Ending::Stop: View().OnStartStopMeas(); break;
        }
    }

    void RunToItsEnd(Kind kind, Ending ending)
    {
        if (ending == Ending::ToneRefused && FixedKind(kind))
            RefuseATone(Kind::Fixed);
        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown());
        // A series' ending comes in its last run.
        if (SeriesKind(kind)) {
            ASSERT_TRUE(Drive([this] { return FinishedEndlessTimes >= kSeriesRuns - 1 || !View().RunShown(); }));
            ASSERT_TRUE(View().RunShown()) << "the series ended before its last run";
            m_lastRunFrom = LevelQueries(m_record.Entries(), GetParam().receiver);
        }
        // A fixed run reads through its warm-up first.
        const int readings =
            m_lastRunFrom + kMidRunValues + (FixedKind(kind) ? WarmUpReadings(tone2SetTimes) : 0);
        ASSERT_TRUE(Drive([&] {
            return LevelQueries(m_record.Entries(), GetParam().receiver) >= readings || !View().RunShown();
        }));
        ASSERT_TRUE(View().RunShown()) << "the run ended before its ending";
        ASSERT_NO_FATAL_FAILURE(BringAbout(kind, ending));
        // A spectrum run goes on until it is stopped: its natural end is a stop after its passes.
        const bool endsByItself = ending == Ending::Silent || ending == Ending::SensorFloor || ending == Ending::Gone ||
                                  ending == Ending::GoneForGood || ending == Ending::AnalyzerVanished ||
                                  ending == Ending::Stop;
        if (kind == Kind::Spectrum && !endsByItself) {
            ASSERT_TRUE(Drive([this] {
                return !View().RunShown() ||
                       (LevelQueries(m_record.Entries(), GetParam().receiver) >= kSpectrumPasses * 3 && Idle());
            }));
            if (View().RunShown())
                View().OnStartStopMeas();
        }
        ASSERT_TRUE(Drive([this] { return !View().RunShown() && (Idle() || !View().m_MSComm.GetPortOpen()); }));
        SetFaults(Faults(ReplyFault::None));
        m_sim.ClearFaults();
    }

    // Each run of a series that came to its end saved its numbered file; loaded back, each shows
    // that run's readings with that run's verdict, lost readings and reason (the runs before the
    // last one passed whole).
    void ExpectNumberedFilesAreTheirRuns(const QList<ExchangeRecord::Entry>& record, float losses, const Shown& last)
    {
        const bool fixed = FixedKind(GetParam().kind);
        // A sweep reads through a refused tone (its readings there lost) to its end.
        const Ending ending = GetParam().ending;
        const bool lastRunEnded = GoesOnAfter(ending) || (!fixed && ending == Ending::ToneRefused);
        const int written = lastRunEnded ? kSeriesRuns : kSeriesRuns - 1;
        const QStringList names =
            QDir(g_strDataFolder).entryList({QStringLiteral("[0-9].dat")}, QDir::Files, QDir::Name);
        EXPECT_EQ(names.size(), written) << names.join(u' ').toStdString();
        for (int run = 0; run < written; ++run) {
            const QString path = g_strDataFolder + QStringLiteral("/%1.dat").arg(run);
            SCOPED_TRACE(path.toStdString());
            MessageBoxScript::Clear();
            ASSERT_TRUE(m_frame->CurrentShow(path)) << MessageBoxScript::LastText().toStdString();
            const Shown loaded = ShownNow(View(), fixed);
            const auto readings = ReceiverReadings(record, GetParam().receiver, losses, run);
            EXPECT_GE(Levels(readings).size(), size_t(kMidRunValues));
            if (fixed) {
                EXPECT_TRUE(SameFixed(loaded.fixed, WireFixed(Levels(AfterWarmUp(readings, tone2SetTimes)), 0)));
            } else {
                const SweepReadings wire = WireSweep(Levels(readings), g_nImCoefF1, g_nImCoefF2);
                EXPECT_TRUE(SameSweep(loaded.sweep.up, wire.up));
                EXPECT_TRUE(SameSweep(loaded.sweep.down, wire.down));
            }
            EXPECT_FLOAT_EQ(loaded.limit, last.limit);
            const bool lastRun = run == kSeriesRuns - 1;
            EXPECT_EQ(loaded.verdict, lastRun ? last.verdict : Verdict::Pass);
            EXPECT_EQ(loaded.lost, lastRun ? last.lost : 0);
            EXPECT_EQ(loaded.why, lastRun ? last.why : RunBreak::None);
        }
    }

    ScpiInstrument m_instrument;
    SimulatedUsbtmcSensor m_sensor;
    ExchangeRecord m_record;
    int m_lastRunFrom = 0;  // the level queries before a series' last run
    int m_retryQuestions = 0;
    qsizetype m_entriesAtRetry = -1;  // the record's length when the question was answered Yes
};

TEST_P(ReceiverRoundTripTest, TheReloadIsTheRunAndTheReceiversRecord)
{
    const RxCase c = GetParam();
    const bool fixed = FixedKind(c.kind);
    ASSERT_NO_FATAL_FAILURE(PlanRun(c.kind));
    // A spectrum analyzer had again gets its set-up again: one the record can show.
    if (c.ending == Ending::GoneThenBack)
        putFile(QString::fromLatin1(kAnalyzerSetupFile.name), "1775#100#-60#100#");
    ASSERT_NO_FATAL_FAILURE(RunToItsEnd(c.kind, c.ending));
    const Shown live = ShownNow(View(), fixed);
    const QList<ExchangeRecord::Entry> record = m_record.Entries();
    const float losses = g_fRunPathLoss + g_fRunRxLoss;
    // A series shows its last run.
    const auto readings = ReceiverReadings(record, c.receiver, losses, SeriesKind(c.kind) ? kSeriesRuns - 1 : -1);
    const auto afterWarmUp = AfterWarmUp(readings, tone2SetTimes);
    WireResult wire;
    if (fixed)
        wire.fixed = WireFixed(Levels(afterWarmUp), 0);
    else
        wire.sweep = WireSweep(Levels(readings), g_nImCoefF1, g_nImCoefF2);

    // The run shows what the receiver answered, the values it had before its ending at least
    // (but a fixed run whose tone stood refused from its start has none; a spectrum run's
    // records hold its last pass only, its curve and files hold them all).
    const size_t wireValues = fixed ? wire.fixed.size() : wire.sweep.up.size() + wire.sweep.down.size();
    EXPECT_GE(wireValues, fixed && c.ending == Ending::ToneRefused ? 0 : size_t(kMidRunValues));
    if (fixed) {
        EXPECT_TRUE(SameFixed(live.fixed, wire.fixed));
    } else if (c.kind == Kind::Sweep || c.kind == Kind::SweepInDbc || c.kind == Kind::SweepSeries) {
        EXPECT_TRUE(SameSweep(live.sweep.up, wire.sweep.up));
        EXPECT_TRUE(SameSweep(live.sweep.down, wire.sweep.down));
    }
    if (c.kind == Kind::FixedInDbc || c.kind == Kind::SweepInDbc) {
        EXPECT_FLOAT_EQ(live.limit, kLimit - kDbcReference);
    }
    // How it ended.
    switch (c.ending) {
    case Ending::Pass: EXPECT_EQ(live.verdict, Verdict::Pass); break;
    case Ending::Fail: EXPECT_EQ(live.verdict, Verdict::Fail); break;
    case Ending::Stop: break;
    case Ending::ToneRefused:
        EXPECT_EQ(live.why, RunBreak::OutOfRange);
        EXPECT_NE(live.verdict, Verdict::Pass);
        break;
    case Ending::AnalyzerVanished:
        EXPECT_EQ(live.why, RunBreak::LinkLost);
        EXPECT_NE(live.verdict, Verdict::Pass);
        EXPECT_GE(live.lost, 1);
        break;
    default:
        EXPECT_NE(live.verdict, Verdict::Pass);
        EXPECT_GE(live.lost, 1);
        break;
    }
    // The automatic saving asked before it wrote a run that did not pass, and only then.
    const std::vector<ShownMessage>& shown = MessageBoxScript::Shown();
    const bool asked = std::any_of(shown.begin(), shown.end(), [](const ShownMessage& m) {
        return m.text.startsWith(QStringLiteral("是否保存"));
    });
    // A spectrum run whose analyzer could not be had again at its pass's end ends there, unsaved.
    const bool endedUnsaved = c.kind == Kind::Spectrum && c.ending == Ending::GoneForGood;
    EXPECT_EQ(asked, live.verdict != Verdict::Pass && !endedUnsaved);
    // A stopped run is judged on what it has; any other run counts what it did not get.
    if (fixed && c.ending != Ending::Stop) {
        EXPECT_EQ(live.lost, FixedLost(afterWarmUp, PlannedReadings(Kind::Fixed)));
    }
    // A run never loses more readings than it asked for or its plan holds.
    EXPECT_LE(live.lost, std::max(LevelQueries(record, c.receiver), PlannedReadings(c.kind)));

    // The spectrum analyzer lost at the run's end: asked once whether to try it again; a Yes with
    // it back speaks to it again. No other receiver is asked. A spectrum run is asked at its pass's
    // end and goes on after a No, loses the analyzer again and is asked once more at its stop.
    const bool retryDue = c.receiver == Receiver::SpectrumAnalyzer && GoneKind(c.ending);
    const bool askedAgain = c.kind == Kind::Spectrum && c.ending == Ending::Gone;
    EXPECT_EQ(m_retryQuestions, retryDue ? (askedAgain ? 2 : 1) : 0);
    if (c.ending == Ending::GoneForGood) {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const ShownMessage& m) {
            return m.text == QStringLiteral("无法开启设备\n");
        }));
    }
    if (c.ending == Ending::GoneThenBack) {
        ASSERT_GE(m_entriesAtRetry, 0);
        const QList<ExchangeRecord::Entry> after = record.mid(m_entriesAtRetry);
        EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const ExchangeRecord::Entry& e) {
            return !e.fromAnalyzer && e.line.startsWith("FREQUENCY:CENTER 1775");
        }));
    }

    // ".dat", ".txt" and both workbooks (a fixed run's are both of the fixed layout).
    ExpectEveryFileReloadsTheRun(*m_frame, View(), fixed, wire, live, endedUnsaved ? 0 : 4);
    if (SeriesKind(c.kind))
        ExpectNumberedFilesAreTheirRuns(record, losses, live);
}

// Only the sensor has a floor it reads nothing at, and only the spectrum analyzer is asked for
// again when it is lost. A multi-sweep run is played through the endings that leave it going on
// into its later sweeps (the others end it in its first, as they end a sweep). A series is played
// through the endings of its last run (a tone refused at the start refuses a fixed series' first
// run, as it refuses a fixed run). The dBc rows look at what the unit changes: the levels and the
// limit of a run that passes, one that fails and one that loses a reading.
bool Played(Receiver receiver, Kind kind, Ending ending)
{
    if (ending == Ending::SensorFloor && receiver != Receiver::Sensor)
        return false;
    if ((ending == Ending::GoneThenBack || ending == Ending::GoneForGood) && receiver != Receiver::SpectrumAnalyzer)
        return false;
    switch (kind) {
    case Kind::MultiSweep: return GoesOnAfter(ending);
    case Kind::Series: return ending != Ending::ToneRefused;
    case Kind::SweepSeries: return true;
    case Kind::FixedInDbc:
    case Kind::SweepInDbc: return ending == Ending::Pass || ending == Ending::Fail || ending == Ending::Garbled;
    default: return true;
    }
}

std::vector<RxCase> AllCases()
{
    const std::pair<Receiver, const char*> receivers[] = {
        {Receiver::SpectrumAnalyzer, "SpectrumAnalyzer"},
        {Receiver::Nrv, "Nrv"},
        {Receiver::Nrp, "Nrp"},
        {Receiver::Sensor, "Sensor"},
    };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Fixed, "Fixed"},           {Kind::Sweep, "Sweep"},           {Kind::MultiSweep, "MultiSweep"},
        {Kind::Spectrum, "Spectrum"},     {Kind::Series, "Series"},         {Kind::SweepSeries, "SweepSeries"},
        {Kind::FixedInDbc, "FixedInDbc"}, {Kind::SweepInDbc, "SweepInDbc"},
    };
    const std::pair<Ending, const char*> endings[] = {
        {Ending::Pass, "Pass"},     {Ending::Fail, "Fail"}, {Ending::Garbled, "Garbled"},
        {Ending::Silent, "Silent"}, {Ending::Late, "Late"}, {Ending::SensorFloor, "SensorFloor"},
        {Ending::Gone, "Gone"},     {Ending::GoneThenBack, "GoneThenBack"}, {Ending::GoneForGood, "GoneForGood"},
        {Ending::ToneRefused, "ToneRefused"},
        {Ending::AnalyzerVanished, "AnalyzerVanished"}, {Ending::Stop, "Stop"},
    };
    std::vector<RxCase> cases;
    for (const auto& [receiver, receiverName] : receivers)
        for (const auto& [kind, kindName] : kinds)
            for (const auto& [ending, endingName] : endings) {
                if (!Played(receiver, kind, ending))
                    continue;
                const std::string name = std::string(receiverName) + "_" + kindName + "_" + endingName;
                cases.push_back({CaseName(name), receiver, kind, ending});
            }
    return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryReceiverRunAndEnding, ReceiverRoundTripTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<RxCase>& info) { return info.param.name; });
