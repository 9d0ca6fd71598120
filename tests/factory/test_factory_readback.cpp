// The calibration read-back against the simulated analyzer and a receiver behind the
// attenuator: the queues of one and two tones, the curves they fill, the refusals, the
// sensor probe, the operator's stop, and a calibration read back end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/DisplaySettings.h"
#include "common/RunSettings.h"
#include "common/FactorySequence.h"
#include "tests/factory/CalibrationFixture.h"
#include "tests/measure/ToneWire.h"
#include "tests/support/CurveTextsDrawn.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace FactoryView;

constexpr float kUncalibratedDb = float(AnalyzerState::kUncalibratedErrorDb);

QByteArray Tenths(const char* name, int value) { return Protocol::TenthsCommand(name, value); }

class ReadBackTest : public CalibrationFixture {
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        SetOperatorSettings();
    }

    // The tone and point commands the analyzer received.
    QList<QByteArray> ToneCommands() const
    {
        QList<QByteArray> found;
        for (const QByteArray& c : Commands())
            if (c.startsWith("#SF") || c.startsWith("#SP"))
                found.append(c);
        return found;
    }

    float UpValue(int level, int axisIndex) { return CurveRow(CurveStore::StoreUp, level)[axisIndex]; }
    float DownValue(int level, int axisIndex) { return CurveRow(CurveStore::StoreDown, level)[axisIndex]; }
};

struct Part {
    const char* freq;   // "#SFA" or "#SFB"
    const char* power;  // "#SPWA" or "#SPWB"
    int start, delta, stop;
};

// The tone commands of a whole read-back: per level the first part's points, then (two
// tones) the switch to tone f2 and its points, then the sweep's end.
QList<QByteArray> ExpectedToneCommands(bool f1, bool f2, const Part& p1, const Part& p2, int ls, int ld, int le,
                                       int fixF2)
{
    QList<QByteArray> out{f1 ? "#SPA1" : "#SPB1"};
    const Part& first = f1 ? p1 : p2;
    for (int level = ls; level <= le; level += ld) {
        if (level != ls) {
            out << (f1 ? "#SPA1" : "#SPB1") << (f1 ? "#SPB0" : "#SPA0");
        }
        for (int f = first.start; f <= first.stop; f += first.delta)
            out << Tenths(first.freq, f) << Tenths(first.power, level);
        if (f1 && f2) {
            out << Tenths("#SFA", p1.start) << Tenths("#SFB", p2.start) << "#SPA0" << "#SPB1"
                << Tenths("#SPWB", level);
            for (int f = p2.start + p2.delta; f <= p2.stop; f += p2.delta)
                out << Tenths("#SFB", f) << Tenths("#SPWB", level);
        }
        if (level + ld > le)
            out << "#SPA0" << "#SPB0";
        out << Tenths("#SFB", fixF2);
    }
    out << "#SPA0" << "#SPB0";
    return out;
}

TEST_F(ReadBackTest, OneSweepPerLevelFillsTheCurvesOfItsTones)
{
    struct Case {
        const char* what;
        bool f1, f2;
        Part p1, p2;
        int ls, ld, le;
        std::vector<float> axis;
    };
    const Case cases[] = {
        {"f1 alone, three levels", true, false, {"#SFA", "#SPWA", 869, 2, 894}, {"#SFB", "#SPWB", 885, 2, 889},
         36, 1, 38, {869, 871, 873, 875, 877, 879, 881, 883, 885, 887, 889, 891, 893, 895}},
        {"both tones", true, true, {"#SFA", "#SPWA", 869, 2, 894}, {"#SFB", "#SPWB", 869, 2, 894},
         36, 1, 36, {869, 871, 873, 875, 877, 879, 881, 883, 885, 887, 889, 891, 893, 895}},
        {"f2 alone, two levels", false, true, {"#SFA", "#SPWA", 871, 2, 875}, {"#SFB", "#SPWB", 885, 2, 889},
         42, 1, 43, {885, 887, 889}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_sim.ClearLog();
        if (!FactoryView::CalibrationPanelShown(View()))
            View().OnCalibration();
        Grid(c.p1.start, c.p1.delta, c.p1.stop, c.p2.start, c.p2.delta, c.p2.stop, c.ls, c.ld, c.le);
        Tones(c.f1, c.f2);
        MessageBoxScript::Clear();
        View().OnCalRead();
        ASSERT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
        EXPECT_EQ(TagCalf1f2, 1);
        EXPECT_FALSE(FactoryView::CalibrationPanelShown(View()));
        EXPECT_TRUE(View().RunShown());
        EXPECT_EQ(Timers().Period(TimerId::CalReadTimer), 603);
        EXPECT_FALSE(Running(TimerId::SettingCheck));
        EXPECT_EQ(g_nSweepTimes, (c.le - c.ls) / c.ld + 1);
        for (size_t i = 0; i < c.axis.size(); ++i)
            EXPECT_FLOAT_EQ(fimStd[i], c.axis[i]) << i;
        EXPECT_EQ(fimStd[c.axis.size()], 0.0f);

        ASSERT_TRUE(RunReadBack());
        EXPECT_EQ(ToneCommands(), ExpectedToneCommands(c.f1, c.f2, c.p1, c.p2, c.ls, c.ld, c.le, c.p2.start));
        EXPECT_TRUE(m_receiver.writes.contains(
            QStringLiteral("FREQUENCY:CENTER ") + QString::number((c.f1 ? c.p1 : c.p2).start) + QStringLiteral("000000Hz")));

        // Each level's sweep is a curve row; nothing is calibrated yet, so every point reads
        // the level plus the analyzer's own error, less the 150 dB the curve holds it below.
        const int levels = (c.le - c.ls) / c.ld + 1;
        for (int k = 0; k < levels; ++k) {
            const float expected = float(c.ls + k * c.ld) + kUncalibratedDb - 150.0f;
            const Part& first = c.f1 ? c.p1 : c.p2;
            for (int f = first.start; f <= first.stop; f += first.delta)
                EXPECT_NEAR(UpValue(k, SweepAxisEntry(float(f))), expected, 0.01) << k << " " << f;
            for (int f = c.p2.start; c.f1 && c.f2 && f <= c.p2.stop; f += c.p2.delta)
                EXPECT_NEAR(DownValue(k, SweepAxisEntry(float(f))), expected, 0.01) << k << " " << f;
            if (!(c.f1 && c.f2)) {
                EXPECT_EQ(DownValue(k, 0), 0.0f);
            }
        }
        EXPECT_EQ(UpValue(levels, 0), 0.0f);

        // The end: the panel idle, the operator's settings back; the curve keeps its
        // output-power labels until the next start.
        EXPECT_EQ(Caption(IDC_START_STOP), QString::fromUtf8(kIdle));
        EXPECT_EQ(TagCalf1f2, 1);
        ExpectOperatorSettings();
        EXPECT_TRUE(Running(TimerId::SettingCheck));
        EXPECT_FALSE(Running(TimerId::CalReadTimer));
        EXPECT_FALSE(ShownText("Calibration finished!"));
    }
}

TEST_F(ReadBackTest, TheStartQueuesTheBandPathAndSetsTheAxisOfTheLevels)
{
    Grid(871, 2, 875, 885, 2, 889, 36, 1, 46);
    m_holdRunTimers = true;
    View().OnCalRead();
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#RECUT1", "#SAB2", "#SPA1", "#SFA08710", "#SPWA00360"}));
    EXPECT_EQ(tagSend[4], Protocol::Step::kSweepUp);
    EXPECT_FLOAT_EQ(fim[4], 871.0f);
    EXPECT_FLOAT_EQ(g_YAxisTop, -103.0f);
    EXPECT_FLOAT_EQ(g_YAxisBottom, -115.0f);
    EXPECT_EQ(View().m_f1Text, QStringLiteral("871.0"));
    EXPECT_EQ(View().m_f2Text, QStringLiteral("885.0"));
    EXPECT_EQ(g_strReport[12], QStringLiteral("AMPS 800/") + g_strModelDesc + QLatin1Char('/') + DeviceSN);
    View().OnStartStopMeas();
}

TEST_F(ReadBackTest, StartChecksRefuseWithTheirMessagesBeforeAnythingChanges)
{
    struct Case {
        const char* what;
        std::function<void(ReadBackTest&)> set;
        const char* message;
    };
    const Case cases[] = {
        {"internal receiver", [](ReadBackTest&) { g_nReceiverPort = RECEIVER_INTERNAL; },
         "请选择“设置-〉接收端口-〉外部”"},
        {"calibration running", [](ReadBackTest& t) { t.SetCaption(IDC_CAL_START, kCalRunning); },
         "Please stop calibration firstly."},
        {"attenuation 0.05", [](ReadBackTest& t) { t.SetEdit(IDC_ATTENUATION, QStringLiteral("0.05")); },
         "Please input \"Attenuation Cell\""},
        {"no tone", [](ReadBackTest& t) { t.Tones(false, false); }, "Please select f1 or/and f2 to read."},
        {"1 MHz on the QX-1300", [](ReadBackTest& t) { t.Grid(871, 1, 875, 885, 2, 889, 42, 1, 43); },
         "Please use 2MHz as delta for QX-1300/QX-1600."},
        {"port closed", [](ReadBackTest& t) { t.View().m_MSComm.SetPortOpen(false); },
         "Please check if your equipment is connected with your PC."},
        {"level delta 0", [](ReadBackTest& t) { t.Grid(871, 2, 875, 885, 2, 889, 42, 0, 43); },
         "Please use a delta above 0 for the frequencies and the levels."},
        {"f2 delta below 0", [](ReadBackTest& t) {
             t.View().m_devType = QStringLiteral("QX-1500");
             t.Tones(false, true);
             t.Grid(871, 2, 875, 885, -2, 889, 42, 1, 43);
         }, "Please use a delta above 0 for the frequencies and the levels."},
        {"1001 frequencies", [](ReadBackTest& t) {
             t.View().m_devType = QStringLiteral("QX-1500");
             t.Grid(1, 1, 1001, 885, 2, 889, 42, 1, 43);
         }, "The calibration grid holds at most 1000 frequencies and 100 levels."},
        {"101 levels", [](ReadBackTest& t) { t.Grid(871, 2, 875, 885, 2, 889, 0, 1, 100); },
         "The calibration grid holds at most 1000 frequencies and 100 levels."},
        {"2999 axis points", [](ReadBackTest& t) {
             t.View().m_devType = QStringLiteral("QX-1500");
             t.Tones(true, true);
             t.Grid(1, 1, 1000, 1001, 2, 2999, 42, 1, 43);
         }, "The read-back axis holds at most 2000 frequencies."},
        {"no address row", [](ReadBackTest& t) { t.Band("Wifi"); },
         "This band and grid have no place in the calibration tables."},
        {"address above 255", [](ReadBackTest& t) {
             t.View().m_devType = QStringLiteral("QX-1500");
             t.Grid(871, 1, 1200, 885, 2, 889, 42, 1, 43);
         }, "This band and grid have no place in the calibration tables."},
        {"page below 0", [](ReadBackTest& t) {
             FirmVersion = Stepped("4.9");
             t.Grid(871, 2, 875, 885, 2, 889, 10, 1, 12);
         }, "This band and grid have no place in the calibration tables."},
    };
    for (const Case& c : cases) {
        g_nReceiverPort = RECEIVER_EXTERNAL;
        FirmVersion = Stepped("5.0");
        View().m_devType = QStringLiteral("QX-1300");
        View().m_MSComm.SetPortOpen(true);
        SetCaption(IDC_CAL_START, kCalIdle);
        Band("AMPS");
        Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
        SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
        Tones(true, false);
        g_strMarkerText1 = QStringLiteral("880.0");
        MessageBoxScript::Clear();
        c.set(*this);
        View().OnCalRead();
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(TagCalf1f2, 0) << c.what;
        EXPECT_EQ(CommSendPoint, 0) << c.what;
        EXPECT_FALSE(Running(TimerId::CalReadTimer)) << c.what;
        EXPECT_FALSE(View().RunShown()) << c.what;
        EXPECT_EQ(g_strMarkerText1, QStringLiteral("880.0")) << c.what;
        EXPECT_FLOAT_EQ(g_AlarmLimit, kOperatorAlarmLimit) << c.what;
    }
}

TEST_F(ReadBackTest, ABandWithoutReadBackIsRefusedBeforeTheShownRunIsCleared)
{
    for (int band : {int(BAND_NONE), int(BAND_WIFI), int(BAND_TETRA390), int(BAND_LTE700L)}) {
        m_frame->m_bandIndex = band;
        g_nStartRefused = 0;
        g_strMarkerText1 = QStringLiteral("880.0");
        finish_swp_tms = 2;
        m_view->m_graph.Store().Row(CurveStore::StoreUp, 0)[5] = -100.0f;
        MessageBoxScript::Clear();
        View().OnCalRead();
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("请选择频带")) << band;
        EXPECT_EQ(g_nStartRefused, 1) << band;
        EXPECT_EQ(g_strMarkerText1, QStringLiteral("880.0")) << band;
        EXPECT_EQ(finish_swp_tms, 2) << band;
        EXPECT_EQ(UpValue(0, 5), -100.0f) << band;
        EXPECT_EQ(TagCalf1f2, 0) << band;
        EXPECT_EQ(CommSendPoint, 0) << band;
    }
}

TEST_F(ReadBackTest, AnOperatorStopEndsItAndGivesTheOperatorsSettingsBack)
{
    // Stopped after a few points; the second time after a second start on top of the first.
    for (bool startedTwice : {false, true}) {
        SCOPED_TRACE(startedTwice);
        if (!FactoryView::CalibrationPanelShown(View()))
            View().OnCalibration();
        Grid(869, 2, 894, 885, 2, 889, 36, 1, 38);
        MessageBoxScript::Clear();
        View().OnCalRead();
        ASSERT_EQ(TagCalf1f2, 1);
        EXPECT_FLOAT_EQ(g_AlarmLimit, 0.0f);
        ASSERT_TRUE(DriveReadBackToFirstValue());
        if (startedTwice) {
            // A second start while it runs is refused and takes nothing over.
            View().OnCalRead();
            EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Please stop calibration firstly."));
            EXPECT_FLOAT_EQ(g_AlarmLimit, 0.0f);
        }
        m_sim.ClearLog();
        View().OnStartStopMeas();
        EXPECT_FALSE(View().RunShown());
        EXPECT_FALSE(Running(TimerId::CalReadTimer));
        EXPECT_EQ(TagCalf1f2, 1);
        ExpectOperatorSettings();
        ASSERT_TRUE(Drive([this] {
            if (Running(TimerId::CalReadTimer))
                Timers().Fire(TimerId::CalReadTimer);
            return Idle();
        }));
        const QList<QByteArray> tones = ToneCommands();
        EXPECT_TRUE(tones.contains("#SPA0"));
        EXPECT_TRUE(tones.contains("#SPB0"));
        EXPECT_TRUE(CommandsStarting("#SPWA").isEmpty());
        EXPECT_FALSE(ShownText("Calibration finished!"));
    }
}

// An analyzer that stops answering during a read-back ends it as it ends a run, with the
// operator's settings back, and the read-back says so.
TEST_F(ReadBackTest, AnAnalyzerThatStopsAnsweringEndsItSayingSo)
{
    Grid(869, 2, 894, 885, 2, 889, 36, 1, 38);
    View().OnCalRead();
    ASSERT_TRUE(DriveReadBackToFirstValue());
    m_sim.AddFault(SimFault(FaultKind::Silence, ""));
    const int sentBefore = int(Commands().size());
    ASSERT_TRUE(DriveReadBack([this] { return !View().RunShown() && ShownText("读出已停止：分析仪不再应答。\r\n请检查连接后重新读出。"); }));
    EXPECT_FALSE(FactorySequenceActive());
    ExpectOperatorSettings();
    // It stopped at the first unanswered command instead of sending one after another.
    EXPECT_LE(int(Commands().size()) - sentBefore, 4);
}

// The operator's limit comes back as the limit in force, in the unit shown when the read-back
// ends: were it given back as the number it was, a -95 dBm limit would return as -95 dBc.
TEST_F(ReadBackTest, TheLimitGivenBackKeepsItsDbmValueWhateverTheUnitAtTheEnd)
{
    View().OnCalibration();
    Grid(869, 2, 894, 885, 2, 889, 36, 1, 38);
    View().OnCalRead();
    ASSERT_TRUE(DriveReadBackToFirstValue());
    g_DbcMode = 1;  // nothing offered switches the unit now; the limit must not rest on that
    g_DbcReference = 40.0f;
    View().OnStartStopMeas();
    ASSERT_FALSE(View().RunShown());
    EXPECT_FLOAT_EQ(g_AlarmLimit, kOperatorAlarmLimit - 40.0f);
}

TEST_F(ReadBackTest, TheUsbSensorIsProbedTenTimesThenBothTonesGoOff)
{
    g_nReceiverType = RX_NRPZ;
    m_receiver.noPower = true;
    Grid(871, 2, 875, 885, 2, 889, 42, 1, 42);
    View().OnCalRead();
    EXPECT_EQ(g_nRxReadErrCount, 1);
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    // The power command waits in flight; nothing moves on while the sensor is probed.
    EXPECT_EQ(CommandsStarting("#SPWA"), (QList<QByteArray>{"#SPWA00420"}));
    for (int tick = 1; tick <= 10; ++tick) {
        Timers().Fire(TimerId::CalReadTimer);
        EXPECT_EQ(m_receiver.reads, tick);
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << tick;
    }
    m_sim.ClearLog();
    Timers().Fire(TimerId::CalReadTimer);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_TRUE(ShownText("Receiver Error! \r\nCheck power meter sensor."));
    EXPECT_FALSE(Running(TimerId::CalReadTimer));
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    EXPECT_EQ(ToneCommands(), (QList<QByteArray>{"#SPA0", "#SPB0"}));
    EXPECT_TRUE(View().RunShown());  // until the operator stops it
    View().OnStartStopMeas();
    EXPECT_FALSE(View().RunShown());
    EXPECT_FLOAT_EQ(g_AlarmLimit, kOperatorAlarmLimit);
}

TEST_F(ReadBackTest, AUsbSensorThatReadsAPowerLetsTheSweepGoOn)
{
    g_nReceiverType = RX_NRPZ;
    Grid(871, 2, 875, 885, 2, 889, 42, 1, 42);
    View().OnCalRead();
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    Timers().Fire(TimerId::CalReadTimer);
    EXPECT_EQ(g_nRxReadErrCount, 0);
    ASSERT_TRUE(RunReadBack());
    EXPECT_EQ(CommandsStarting("#SFA"), (QList<QByteArray>{"#SFA08710", "#SFA08730", "#SFA08750"}));
    EXPECT_NEAR(UpValue(0, 2), 42.0f + kUncalibratedDb - 150.0f, 0.01);
}

TEST_F(ReadBackTest, ACalibratedGridReadsBackAtItsLevels)
{
    // Calibrate tone f1 over 871 .. 875 MHz at 42 and 43 dBm, then read the grid back.
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(ShownText("Calibration finished!"));
    ASSERT_EQ(MemoryWrites(), 2 * 3 * 2);
    MessageBoxScript::Clear();
    m_sim.ClearLog();
    View().OnCalRead();
    ASSERT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
    ASSERT_TRUE(RunReadBack());
    EXPECT_EQ(CommandsStarting("#SPWA"),
              (QList<QByteArray>{"#SPWA00420", "#SPWA00420", "#SPWA00420", "#SPWA00430", "#SPWA00430", "#SPWA00430"}));
    for (int level : {0, 1}) {
        for (int k = 0; k < 3; ++k) {
            // The bisection stops within a few thousandths of the setting: 4 dB per unit.
            EXPECT_NEAR(UpValue(level, k), 42.0f + float(level) - 150.0f, 0.05) << level << " " << k;
        }
    }
    // A point that was not calibrated (44 dBm) still shows the analyzer's own error.
    View().OnCalibration();
    Grid(871, 2, 875, 885, 2, 889, 44, 1, 44);
    View().OnCalRead();
    ASSERT_TRUE(RunReadBack());
    EXPECT_NEAR(UpValue(0, 0), 44.0f + kUncalibratedDb - 150.0f, 0.01);
}

}  // namespace

// A read-back's curve holds output powers, not a PIM run: it is never judged or stamped while
// it is shown, whatever the operator's line, and leaving factory mode takes it away, so that
// nothing of it shows a verdict, is saved as a result or reported afterwards.
TEST_F(ReadBackTest, AReadBacksCurveIsNeverJudgedAndGoesWithTheFactoryMode)
{
    View().OnCalibration();
    Grid(869, 2, 875, 885, 2, 889, 36, 1, 37);
    Tones(true, false);
    View().OnCalRead();
    ASSERT_TRUE(RunReadBack());
    ASSERT_NE(UpValue(0, SweepAxisEntry(869.0f)), 0.0f);
    for (float line : {-200.0f, 0.0f}) {  // every value above it, every value below it
        SCOPED_TRACE(line);
        g_AlarmLimit = line;
        View().ReloadCurves();
        EXPECT_EQ(g_nResultStatus, RESULT_NONE);
        const QString drawn = drawn::CurveTexts(View().m_graph);
        EXPECT_FALSE(drawn.contains(QStringLiteral("F A I L")));
        EXPECT_FALSE(drawn.contains(QStringLiteral("P A S S")));
    }

    // Home, then yes: factory mode ends and the curve with it.
    g_AlarmLimit = -200.0f;
    ASSERT_TRUE(View().EndFactoryTools());
    View().LeaveFactoryMode();
    EXPECT_EQ(TagCalf1f2, 0);
    EXPECT_TRUE(std::all_of(StoreData, StoreData + kStoreDataSize, [](float v) { return v == 0.0f; }));
    View().ReloadCurves();
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_EQ(UpValue(0, 0), 0.0f);
    const QString drawn = drawn::CurveTexts(View().m_graph);
    EXPECT_FALSE(drawn.contains(QStringLiteral("F A I L")));
    EXPECT_FALSE(drawn.contains(QStringLiteral("upMax")));
    // Esc, the stop that runs with no run shown, finds nothing to pass.
    View().StopMeas();
    EXPECT_NE(g_nResultStatus, RESULT_PASS);
}

// The tone read-outs follow the read-back's points: each shows the frequency its tone was last
// sent, during the read-back and after its end, never a point beyond its stop (the read-back's
// tones step up on both curves).
TEST_F(ReadBackTest, TheToneReadoutsShowTheLastFrequencySent)
{
    struct Case {
        const char* what;
        bool f1, f2;
        const char* f1Shown;
        const char* f2Shown;
    };
    const Case cases[] = {
        // Tone f1 alone steps up to its stop; tone f2 goes back to its start at each sweep's end;
        // with both, tone f1 went back to its start for the f2 part.
        {"f1 alone", true, false, "875.0", "885.0"},
        {"f2 alone", false, true, "871.0", "885.0"},
        {"both tones", true, true, "871.0", "885.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!FactoryView::CalibrationPanelShown(View()))
            View().OnCalibration();
        Grid(871, 2, 875, 885, 2, 889, 36, 1, 36);
        Tones(c.f1, c.f2);
        g_fSweepStopF1 = 894.0f;  // the operator's sweeps, wider than the read-back's
        g_fSweepStopF2 = 869.0f;
        m_sim.ClearLog();
        View().OnCalRead();
        // Whatever is shown meanwhile lies on the grid: f1 871 .. 875, f2 885 .. 889.
        ASSERT_TRUE(DriveReadBack([this] {
            const double f1 = View().m_f1Text.toDouble();
            const double f2 = View().m_f2Text.toDouble();
            EXPECT_TRUE(f1 >= 871.0 && f1 <= 875.0 && f2 >= 885.0 && f2 <= 889.0)
                << View().m_f1Text.toStdString() << " " << View().m_f2Text.toStdString();
            return !View().RunShown() && Idle();
        }));
        EXPECT_EQ(View().m_f1Text, QString::fromLatin1(c.f1Shown));
        EXPECT_EQ(View().m_f2Text, QString::fromLatin1(c.f2Shown));
        const QList<QByteArray> f2Sent = CommandsStarting("#SFB");
        ASSERT_FALSE(f2Sent.isEmpty());
        EXPECT_EQ(f2Sent.last(), "#SFB08850");
    }
}

// A USB sensor that goes silent from the start, during the first tone's points, or by the probe
// before the second tone's part: the read-back switches the tones off and says so in one box.
TEST_F(ReadBackTest, ASensorThatGoesSilentEndsItWithOneBox)
{
    g_nReceiverType = RX_NRPZ;
    for (const int failAfter : {0, 2, 4, 7}) {
        SCOPED_TRACE(failAfter);
        if (!FactoryView::CalibrationPanelShown(View()))
            View().OnCalibration();
        Grid(869, 2, 873, 885, 2, 887, 42, 1, 43);
        Tones(true, true);
        m_receiver.reads = 0;
        m_receiver.failAfter = failAfter;
        MessageBoxScript::Clear();
        m_sim.ClearLog();
        View().OnCalRead();
        // The read-back's timer ticks at its pace, whatever the queue holds (a point waits in
        // flight while the sensor is probed).
        const auto tick = [this] {
            if (Running(TimerId::CalReadTimer) && View().tagCommPend == 0)
                Timers().Fire(TimerId::CalReadTimer);
        };
        ASSERT_TRUE(Drive([&] { tick(); return !MessageBoxScript::Shown().empty() && Idle(); }));
        ASSERT_TRUE(Drive([&] { tick(); return Idle() && !Running(TimerId::CalReadTimer); }));
        if (View().RunShown())
            View().OnStartStopMeas();  // the operator's stop after the message
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        QStringList texts;
        for (const ShownMessage& shown : MessageBoxScript::Shown())
            texts << shown.text;
        EXPECT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(TonesLeftOff(Commands()));
        m_receiver.failAfter = -1;
    }
}
