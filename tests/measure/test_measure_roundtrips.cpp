// Every kind of run through every way it can end, against the simulated analyzer, saved in
// every form the program writes and loaded back through its own loader: the loaded points are
// the run's, and those the analyzer answered on the wire; the limit, the verdict, the count of
// lost readings and the reason are the run's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "common/AutoSave.h"
#include "common/InterBandSetup.h"
#include "common/SettingFiles.h"
#include "link/Protocol.h"
#include "tests/measure/RoundTripChecks.h"
#include "tests/measure/RunFixture.h"

namespace {

using namespace roundtrip;

enum class Kind {
    Fixed,
    Sweep,
    MultiSweep,
    Spectrum,
    SpectrumAfterSweep,  // a spectrum run right after a sweep run
    InterBandIm2,
    InterBandIm3,
    InterBandIm4,
    Series,
    FixedInDbc,  // shown in dBc, 43 dBm the reference
    SweepInDbc,
};
enum class Ending { Pass, Fail, LostReading, SetupError, Silence, Stop, PortVanished };

constexpr float kLimit = -90.0f;  // dBm
constexpr float kDbcReference = 43.0f;
constexpr double kFailLevel = -60.0;
constexpr int kMidRunReadings = 2;  // the ending comes after this many readings of its run

struct RoundTripCase {
    const char* name;
    Kind kind;
    Ending ending;
};
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

bool FixedKind(Kind kind) { return kind == Kind::Fixed || kind == Kind::Series || kind == Kind::FixedInDbc; }
bool SpectrumKind(Kind kind) { return kind == Kind::Spectrum || kind == Kind::SpectrumAfterSweep; }

// The readings a run's plan asks for: 12 values a fixed run (1 s at 100 ms ticks), 3 up and 6
// down a sweep, 3 a spectrum pass.
int PlannedReadings(Kind kind)
{
    switch (kind) {
    case Kind::Fixed:
    case Kind::FixedInDbc: return 12;
    case Kind::Series: return 2 * 12;
    case Kind::MultiSweep: return 3 * 9;
    case Kind::Spectrum:
    case Kind::SpectrumAfterSweep: return 3;
    default: return 9;
    }
}

// ---- What the wire says was answered ----

float ToneMhz(const QByteArray& command) { return command.mid(4).toFloat() / 10.0f; }

// The reply of each received frame: what the analyzer wrote before the next frame came.
QList<std::pair<QByteArray, QByteArray>> Exchanges(const QList<WireFrame>& log)
{
    QList<std::pair<QByteArray, QByteArray>> exchanges;
    for (const WireFrame& frame : log) {
        if (frame.direction == WireFrame::Received)
            exchanges.append({frame.bytes.trimmed(), {}});
        else if (!exchanges.isEmpty())
            exchanges.last().second += frame.bytes;
    }
    return exchanges;
}

// A level reply as the analyzer's own form writes it, nullopt for anything else.
std::optional<float> LevelOf(const QByteArray& reply)
{
    if (!reply.startsWith("IMP") || !reply.endsWith("dBm\r") || reply.size() != 15)
        return std::nullopt;
    bool ok = false;
    const float level = reply.mid(3, 8).trimmed().toFloat(&ok);
    return ok ? std::optional<float>(level) : std::nullopt;
}

// The readings that count: answered in the analyzer's form while both tones stood where the
// program had set them (a tone command answered with an error leaves its tone refused until
// the next one is taken). A series' second run begins with the level query `secondRunFrom`
// (counted from 0; 0: no second run).
std::vector<WireReading> WireReadings(const QList<WireFrame>& log, int secondRunFrom)
{
    std::vector<WireReading> readings;
    float f1 = 0.0f, f2 = 0.0f;
    bool refused = false, down = false;
    int queries = 0;
    for (const auto& [command, reply] : Exchanges(log)) {
        if (command.startsWith("#SFA") || command.startsWith("#SFB")) {
            refused = reply != command.mid(1) + '\r';
            if (!refused) {
                (command[3] == 'A' ? f1 : f2) = ToneMhz(command);
                down = command[3] == 'B';
            }
        }
        if (command != "#IMP?")
            continue;
        const int run = secondRunFrom > 0 && queries >= secondRunFrom ? 1 : 0;
        ++queries;
        if (const std::optional<float> level = LevelOf(reply); level && !refused)
            readings.push_back({run, down, f1, f2, *level});
    }
    return readings;
}

class RoundTripTest : public RunFixture, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect());
        putFile("Install_info.ccz", "1000001");
        g_AlarmLimit = kLimit;
        View().SetAlarmLevel(kLimit);
        g_nTwoToneTimeMs = 1000;
        // The automatic saving writes every form it can after the run, asking yes before it
        // writes a run that did not pass.
        g_AutoSaveOn = 1;
        g_bAutoSaveDat = g_bAutoSaveTxt = g_bAutoSaveXlsSplit = g_bAutoSaveXlsDetail = 1;
        g_strDutSerialText = QStringLiteral("RT ");
    }

    void TearDown() override
    {
        // The unit, the sweeps and the series of a row are no other row's.
        ResetInterBandSetup();
        ResetRunSettings();
        ResetDisplaySettings();
        RunFixture::TearDown();
    }

    void PlanRun(Kind kind)
    {
        switch (kind) {
        case Kind::Fixed: g_nMeasMode = MEAS_FIXED; break;
        case Kind::FixedInDbc:
        case Kind::SweepInDbc:
            g_nMeasMode = kind == Kind::FixedInDbc ? MEAS_FIXED : MEAS_SWEEP;
            g_DbcMode = 1;
            g_DbcReference = kDbcReference;
            g_AlarmLimit = kLimit - kDbcReference;
            View().SetAlarmLevel(g_AlarmLimit);
            break;
        case Kind::Sweep: g_nMeasMode = MEAS_SWEEP; break;
        case Kind::MultiSweep:
            g_nMeasMode = MEAS_SWEEP;
            g_nSweepTimes = 3;
            break;
        case Kind::Spectrum: g_nMeasMode = MEAS_SPECTRUM; break;
        case Kind::SpectrumAfterSweep:
            g_nMeasMode = MEAS_SWEEP;
            View().OnStartStopMeas();
            ASSERT_TRUE(DriveUntilRunEnds());
            ASSERT_EQ(m_endStatus, RESULT_PASS);
            g_nMeasMode = MEAS_SPECTRUM;
            m_sim.ClearLog();
            for (const QString& name : QDir(g_AutoSaveDir).entryList(QDir::Files))
                QFile::remove(g_AutoSaveDir + QLatin1Char('/') + name);
            break;
        case Kind::InterBandIm2: PlanInterBand(2, "DCS 1800"); break;
        case Kind::InterBandIm3: PlanInterBand(3, "PCS 1900"); break;
        case Kind::InterBandIm4: PlanInterBand(4, "DCS 1800"); break;
        case Kind::Series:
            g_nMeasMode = MEAS_FIXED;
            tagEndless = 1;
            EndlessTimes = 2;
            g_nEndlessIntervalSet = 0;
            g_bReplaceData = 1;
            break;
        }
    }

    // AMPS carriers into a receive band of the inter-band test, a sweep.
    void PlanInterBand(int order, const char* rx)
    {
        m_frame->m_imType = IMTYPE_INTERBAND;
        View().m_imText = QStringLiteral("频带间 IM%1").arg(order);
        g_bInterBand = 1;
        g_strInterBandRx = QString::fromLatin1(rx);
        g_bInterIm2 = order == 2;
        g_bInterIm3 = order == 3;
        g_bInterIm4 = order == 4;
        g_nMeasMode = MEAS_SWEEP;
        g_fSweepStartF1 = fix_f1 = g_fSwpFixF1 = 869.0f;
        g_fSweepStopF1 = 871.0f;
        g_fSweepStartF2 = swpfixf2 = g_fFixF2 = 894.0f;
        g_fSweepStopF2 = 889.0f;
        step = 1.0f;
        putFile("amps_pow_setup.ccz", "0043000430");
    }

    // The readings of the run so far (a series' second run: the first run's and its warm-up
    // before them).
    int RunReadings(Kind kind) const
    {
        const int levels = int(AnsweredLevels().size());
        return kind == Kind::Series ? levels - m_firstRunReadings : levels;
    }

    void RunToItsEnd(Kind kind, Ending ending)
    {
        const bool fixed = FixedKind(kind);
        if (ending == Ending::SetupError && fixed) {
            Fault refusal = Fault::ErrorFor("#SFB", Protocol::kOutOfRange);
            refusal.times = 1;
            m_sim.AddFault(refusal);
        }
        for (int run = 0; run < 2; ++run)
            MessageBoxScript::Answer(IDYES);  // the automatic saving's question, if it asks
        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown());
        if (kind == Kind::Series) {
            ASSERT_TRUE(Drive([] { return FinishedEndlessTimes >= 1; }));
            m_firstRunReadings = int(AnsweredLevels().size());
        }
        ASSERT_TRUE(Drive([&] { return RunReadings(kind) >= kMidRunReadings || !View().RunShown(); }));
        ASSERT_TRUE(View().RunShown()) << "the run ended before its ending";
        switch (ending) {
        case Ending::Pass: break;
        case Ending::Fail: m_sim.AddFault(LevelOnce(kFailLevel)); break;
        case Ending::LostReading: {
            Fault garbled = SimFault(FaultKind::Reply, "#IMP?", 0, 1);
            garbled.reply = "IMP  -1#5.3dBm\r";
            m_sim.AddFault(garbled);
            break;
        }
        case Ending::SetupError:
            if (!fixed) {
                Fault refusal = Fault::ErrorFor("#SFA", Protocol::kOutOfRange);
                refusal.times = 1;
                m_sim.AddFault(refusal);
            }
            break;
        case Ending::Silence: m_sim.AddFault(SimFault(FaultKind::Silence, {}, 0, 1)); break;
        case Ending::Stop: View().OnStartStopMeas(); break;
        case Ending::PortVanished:
            // On a level query, before its answer: a reply already written when the port went
            // would be lost on the way, not by the program, and the wire would still show it.
            m_sim.AddFault(SimFault(FaultKind::Vanish, "#IMP?", 0, 1));
            break;
        }
        // A spectrum run goes on until it is stopped: its natural end is a stop after a pass.
        if (SpectrumKind(kind) && (ending == Ending::Pass || ending == Ending::Fail || ending == Ending::LostReading
                                       || ending == Ending::SetupError)) {
            ASSERT_TRUE(Drive([this] { return AnsweredLevels().size() >= 9 && Idle(); }));
            View().OnStartStopMeas();
        }
        ASSERT_TRUE(Drive([this] { return !View().RunShown() && (Idle() || !View().m_MSComm.GetPortOpen()); }));
        m_sim.ClearFaults();
    }

    int m_firstRunReadings = 0;
};

TEST_P(RoundTripTest, TheReloadIsTheRunAndTheWire)
{
    const RoundTripCase c = GetParam();
    const bool fixed = FixedKind(c.kind);
    ASSERT_NO_FATAL_FAILURE(PlanRun(c.kind));
    ASSERT_NO_FATAL_FAILURE(RunToItsEnd(c.kind, c.ending));
    const Shown live = ShownNow(View(), fixed);
    // What the analyzer answered, as the run saves it.
    const std::vector<WireReading> wire = WireReadings(m_sim.Log(), m_firstRunReadings);
    const std::vector<float> wireFixed = fixed ? WireFixed(wire, 1) : std::vector<float>{};  // less its warm-up reading
    const SweepReadings wireSweep = fixed ? SweepReadings{} : WireSweep(wire, g_nImCoefF1, g_nImCoefF2);

    // How it ended.
    switch (c.ending) {
    case Ending::Pass: EXPECT_EQ(live.verdict, Verdict::Pass); break;
    case Ending::Fail: EXPECT_EQ(live.verdict, Verdict::Fail); break;
    case Ending::LostReading: EXPECT_EQ(live.lost, 1); break;
    case Ending::SetupError: EXPECT_EQ(live.why, RunBreak::OutOfRange); break;
    case Ending::Silence: EXPECT_EQ(live.why, RunBreak::AnalyzerSilent); break;
    case Ending::Stop: break;
    case Ending::PortVanished: EXPECT_EQ(live.why, RunBreak::LinkLost); break;
    }
    if (c.ending != Ending::Pass && c.ending != Ending::Fail && c.ending != Ending::Stop) {
        EXPECT_NE(live.verdict, Verdict::Pass);
    }
    if (c.ending == Ending::LostReading || c.ending == Ending::Silence || c.ending == Ending::PortVanished) {
        EXPECT_GE(live.lost, 1);
    }
    // A run never loses more readings than it asked for or its plan holds.
    EXPECT_LE(live.lost, std::max(int(Commands().count("#IMP?")), PlannedReadings(c.kind)));

    // Saved by hand in every form, beside what the automatic saving wrote: ".dat", ".txt" and
    // both workbooks (a fixed run's are both of the fixed layout).
    ExpectEveryFileReloadsTheRun(*m_frame, View(), fixed, {wireFixed, wireSweep}, live, 4);
}

std::vector<RoundTripCase> AllCases()
{
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Fixed, "Fixed"},
        {Kind::Sweep, "Sweep"},
        {Kind::MultiSweep, "MultiSweep"},
        {Kind::Spectrum, "Spectrum"},
        {Kind::SpectrumAfterSweep, "SpectrumAfterSweep"},
        {Kind::InterBandIm2, "InterBandIm2"},
        {Kind::InterBandIm3, "InterBandIm3"},
        {Kind::InterBandIm4, "InterBandIm4"},
        {Kind::Series, "Series"},
        {Kind::FixedInDbc, "FixedInDbc"},
        {Kind::SweepInDbc, "SweepInDbc"},
    };
    const std::pair<Ending, const char*> endings[] = {
        {Ending::Pass, "Pass"},       {Ending::Fail, "Fail"},       {Ending::LostReading, "LostReading"},
        {Ending::SetupError, "SetupError"}, {Ending::Silence, "Silence"}, {Ending::Stop, "Stop"},
        {Ending::PortVanished, "PortVanished"},
    };
    std::vector<RoundTripCase> cases;
    for (const auto& [kind, kindName] : kinds)
        for (const auto& [ending, endingName] : endings)
            cases.push_back({CaseName(std::string(kindName) + "_" + endingName), kind, ending});
    return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryRunAndEnding, RoundTripTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });
