// The factory sequences against what a technician does while they run: panel edits, the run
// start's keys and buttons, a tone command from elsewhere, a receiver that sees no output,
// run ends and reconnects with a panel open, and leaving factory mode.
#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "common/AccessModes.h"
#include "common/FactorySequence.h"
#include "common/RunSettings.h"
#include "tests/factory/CalibrationFixture.h"
#include "tests/factory/OperatorPanel.h"

namespace {

using namespace FactoryView;

constexpr char kStopCalibrationFirst[] = "Please stop calibration firstly.";

// A receiver that always reads the same level, whatever the analyzer puts out.
class FixedReceiver : public RunReceiver {
public:
    explicit FixedReceiver(double dbm) : m_dbm(dbm) {}
    void Write(const QString&) override {}
    std::optional<ReceiverReading> Read(AnalyzerReadOrder) override
    {
        return ReceiverReading{QString::number(m_dbm, 'f', 2), m_dbm};
    }
    Reconnect AskedReconnect() override { return Reconnect::Declined; }

private:
    double m_dbm;
};

class SequenceTest : public CalibrationFixture {
protected:
    // The calibration's steps, each followed by `during` once, until `steps` steps have run.
    void Steps(int steps)
    {
        for (int k = 0; k < steps; ++k) {
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            ASSERT_TRUE(Running(TimerId::CalStepTimer)) << k;
            Timers().Fire(TimerId::CalStepTimer);
        }
    }
    // The stored value of tone f1's point on firmware 5.0 (pages level − 20 and level + 7).
    int StoredF1(int level, int address) { return Stored(level - 20, level + 7, address); }
    void ExpectCalibrated(int mhz, int address, std::initializer_list<int> levels, const char* what)
    {
        for (int level : levels)
            EXPECT_NEAR(StoredF1(level, address), ExactSetting(level, mhz) * 1000.0, 10.0)
                << what << ": " << mhz << " MHz " << level << " dBm";
    }
    // Behind a panel only the panels' own sequences (fatigue test, read-back) start a run.
    void StartAsTheSequencesDo()
    {
        FactorySequenceStep own;
        View().OnStartStopMeas();
    }
    void PressSpace()
    {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        View().PreTranslateMessage(&View(), &space);
    }
};

TEST_F(SequenceTest, ALevelDeltaTypedDuringACalibrationChangesNothing)
{
    struct Case {
        const char* what;
        const char* delta;
        std::function<void()> reread;  // what makes the panel be read again
    };
    const auto clickF2 = [this] {
        qobject_cast<QAbstractButton*>(View().Control(IDC_CAL_F2_CHECK))->click();
    };
    const auto typeDetectorF1 = [this] {
        auto* edit = qobject_cast<QLineEdit*>(View().Control(IDC_ADC_CAL_F1));
        edit->setText(QStringLiteral("880"));
        emit edit->textEdited(edit->text());
    };
    const Case cases[] = {
        {"delta 0, f2 box clicked", "0", clickF2},
        {"delta 0, detector f1 typed", "0", typeDetectorF1},
        {"delta 10, f2 box clicked", "10", clickF2},
        {"delta 10, detector f1 typed", "10", typeDetectorF1},
    };
    for (const Case& c : cases) {
        m_sim.State().memory = {};
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        Grid(871, 2, 873, 885, 2, 889, 42, 1, 43);
        Tones(true, false);
        View().OnCal();
        Steps(3);
        SetEdit(IDC_CAL_LEVEL_DELTA, QString::fromLatin1(c.delta));
        c.reread();
        ASSERT_TRUE(RunToEnd()) << c.what;
        EXPECT_TRUE(ShownText("Calibration finished!")) << c.what;
        EXPECT_EQ(MemoryWrites(), 2 * 2 * 2) << c.what;
        EXPECT_LT(CommandsStarting("#RBSAL").size(), 60) << c.what;
        EXPECT_TRUE(CommandsStarting("#SFA08800").isEmpty()) << c.what;
        ExpectCalibrated(871, 1, {42, 43}, c.what);
        ExpectCalibrated(873, 2, {42, 43}, c.what);
        EXPECT_FALSE(FactorySequenceActive()) << c.what;
    }
}

TEST_F(SequenceTest, LevelGridsAcrossTheHighRangeConvergeAndEnd)
{
    struct Case {
        int start, delta, stop;
        QList<QByteArray> power;  // the tone's power commands: low range, 34 dBm, back
        std::initializer_list<int> levels;
    };
    const Case cases[] = {
        {30, 2, 36, {"#SPWA00300", "#SPWA00340", "#SPWA00300"}, {30, 32, 34, 36}},
        {31, 2, 35, {"#SPWA00310", "#SPWA00340", "#SPWA00310"}, {31, 33, 35}},
        {30, 3, 39, {"#SPWA00300", "#SPWA00340", "#SPWA00300"}, {30, 33, 36, 39}},
        {32, 1, 35, {"#SPWA00320", "#SPWA00340", "#SPWA00320"}, {32, 33, 34, 35}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.start) + " step " + std::to_string(c.delta);
        m_sim.State().memory = {};
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        Grid(871, 2, 871, 885, 2, 889, c.start, c.delta, c.stop);
        View().OnCal();
        ASSERT_TRUE(RunToEnd(60000)) << what;
        EXPECT_TRUE(ShownText("Calibration finished!")) << what;
        EXPECT_EQ(CommandsStarting("#SPWA"), c.power) << what;
        EXPECT_EQ(MemoryWrites(), 2 * int(c.levels.size())) << what;
        ExpectCalibrated(871, 1, c.levels, what.c_str());
    }
}

TEST_F(SequenceTest, RunStartsDuringACalibrationAreRefusedAndTheTableIsTheSame)
{
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"none", [] {}},
        {"start button", [this] {
             qobject_cast<QAbstractButton*>(View().Control(IDC_START_STOP))->click();
         }},
        {"Space", [this] { PressSpace(); }},
        {"F4", [this] { View().OnKeyDown(Qt::Key_F4, &View()); }},
        {"menu command", [this] { m_frame->OnStartStopMeas(); }},
        {"exit", [this] { View().OnExit(); }},
    };
    for (const Case& c : cases) {
        m_sim.State().memory = {};
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        Grid(871, 2, 873, 885, 2, 889, 38, 2, 40);
        View().OnCal();
        Steps(4);
        c.start();
        EXPECT_FALSE(View().RunShown()) << c.what;
        if (std::string(c.what) == "exit") {
            // The refusal names the calibration, not a measurement.
            EXPECT_EQ(MessageBoxScript::LastText(),
                      QStringLiteral("你想退出 ZOL 并断开与所有设备的连接吗？\n") + QString::fromUtf8(kStopCalibrationFirst));
        } else if (std::string(c.what) != "none") {
            EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kStopCalibrationFirst)) << c.what;
        }
        ASSERT_TRUE(RunToEnd()) << c.what;
        EXPECT_TRUE(ShownText("Calibration finished!")) << c.what;
        EXPECT_TRUE(CommandsStarting("#SFA08690").isEmpty()) << c.what;
        EXPECT_EQ(MemoryWrites(), 2 * 2 * 2) << c.what;
        ExpectCalibrated(871, 1, {38, 40}, c.what);
        ExpectCalibrated(873, 2, {38, 40}, c.what);
    }
}

TEST_F(SequenceTest, SetUpCommandsAreRefusedWhileASequenceRuns)
{
    View().OnCal();
    Steps(2);
    for (const auto& [what, command] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"fixed mode", [this] { m_frame->OnFixedFreqMode(); }},
             {"read-back", [this] { View().OnCalRead(); }},
             {"-50 dBm reading", [this] { View().OnGetVolt(true); }},
         }) {
        MessageBoxScript::Clear();
        const int queued = CommSendPoint;
        command();
        EXPECT_FALSE(MessageBoxScript::LastText().isEmpty()) << what;
        EXPECT_EQ(CommSendPoint, queued) << what;
    }
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
}

// Not only the power calibration: in a fatigue test's off-period no run is shown, and the
// mode and IM commands are refused all the same, since the next on-period runs fixed.
TEST_F(SequenceTest, SetUpCommandsAreRefusedInAFatigueTestsOffPeriod)
{
    View().OnFatigue();
    EnterFatigue("2", "3", "5");
    View().OnFatigueStartStop();
    ASSERT_FALSE(View().RunShown());
    ASSERT_TRUE(FactorySequenceActive());
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"sweep mode", [this] { m_frame->OnSweepMode(); }},
        {"spectrum mode", [this] { m_frame->OnSpectrumMode(); }},
        {"IM5", [this] { m_frame->OnImOrder(IMTYPE_IM5); }},
    };
    for (const auto& [what, command] : commands) {
        MessageBoxScript::Clear();
        const int queued = CommSendPoint;
        const int imType = m_frame->m_imType;
        command();
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(FactorySequenceRefusal())) << what;
        EXPECT_EQ(CommSendPoint, queued) << what;
        EXPECT_EQ(g_nMeasMode, MEAS_FIXED) << what;
        EXPECT_EQ(m_frame->m_imType, imType) << what;
    }
    View().OnFatigueStartStop();
    EXPECT_FALSE(FactorySequenceActive());
}

TEST_F(SequenceTest, AToneCommandFromElsewhereStopsTheCalibrationWithoutWriting)
{
    Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
    View().OnCal();
    Steps(3);
    PushCommand("#SFA08690");  // not the calibration's own
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(ShownText("Calibration stopped: the tones or the band were changed during the calibration.\r\n"
                          "Nothing more was written."));
    EXPECT_FALSE(ShownText("Calibration finished!"));
    EXPECT_EQ(MemoryWrites(), 0);
    EXPECT_FALSE(FactorySequenceActive());
}

TEST_F(SequenceTest, ALevelNoSettingGivesIsNeverWritten)
{
    // Readings behind the 40 dB attenuator: far below, far above, and a level above the
    // analyzer's range.
    struct Case {
        double reading;
        int level;
        const char* message;
    };
    const Case cases[] = {
        {-120.0, 42, "校准已停止：871 MHz 处目标 42.0 dBm，接收机读数 -80.00 dBm。"},
        {30.0, 42, "校准已停止：871 MHz 处目标 42.0 dBm，接收机读数 70.00 dBm。"},
    };
    for (const Case& c : cases) {
        FixedReceiver receiver(c.reading);
        SetRunReceiver(&receiver);
        MessageBoxScript::Clear();
        m_sim.ClearLog();
        Grid(871, 2, 875, 885, 2, 889, c.level, 1, c.level + 1);
        View().OnCal();
        ASSERT_TRUE(RunToEnd()) << c.reading;
        EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QString::fromUtf8(c.message)))
            << MessageBoxScript::LastText().toStdString();
        EXPECT_EQ(MemoryWrites(), 0) << c.reading;
        EXPECT_LE(CommandsStarting("#RBSAL").size(), kCalMaxReadingsPerPoint) << c.reading;
    }
    SetRunReceiver(&m_receiver);
    // Above the analyzer's 50 dBm: it refuses the level's power, and the readings after it are
    // not of that level.
    MessageBoxScript::Clear();
    Grid(871, 2, 871, 885, 2, 889, 52, 1, 52);
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(
        QStringLiteral("校准已停止：命令 #SPWA00520：分析仪应答“OUT OF RANGE”")))
        << MessageBoxScript::LastText().toStdString();
    EXPECT_EQ(MemoryWrites(), 0);
}

// A receiver whose path from the analyzer loses `lossDb` more at one frequency of tone f1
// than at the others (a negative loss reads more there).
class UnevenReceiver : public LoopReceiver {
public:
    UnevenReceiver(SimulatedAnalyzer& sim, int mhz, double lossDb) : LoopReceiver(sim), m_sim(sim), m_mhz(mhz), m_lossDb(lossDb)
    {
    }
    std::optional<ReceiverReading> Read(AnalyzerReadOrder order) override
    {
        std::optional<ReceiverReading> reading = LoopReceiver::Read(order);
        if (reading && std::lround(m_sim.State().rf.tone1.freqMhz) == m_mhz) {
            reading->dbm -= m_lossDb;
            reading->text = QString::number(reading->dbm, 'f', 3);
        }
        return reading;
    }

private:
    SimulatedAnalyzer& m_sim;
    int m_mhz;
    double m_lossDb;
};

// The message of a point not reached: its frequency, the last output read and the level.
struct NotReached {
    int mhz = 0;
    double out = 0.0;
    double level = 0.0;
};
std::optional<NotReached> NotReachedIn(const QString& text)
{
    static const QRegularExpression message(QStringLiteral(
        "^校准已停止：(\\d+) MHz 处目标 ([\\d.]+) dBm，接收机读数 (-?[\\d.]+) dBm。\r\n"
        "没有设置能得到这个电平；该点没有写入任何值。$"));
    const QRegularExpressionMatch m = message.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return NotReached{m.captured(1).toInt(), m.captured(3).toDouble(), m.captured(2).toDouble()};
}

// The simulated analyzer gives 29.56 to 49.56 dBm at 871 MHz. A level just outside, or one
// that a receiver reading less (or more) at one frequency puts just outside, ends its bracket
// at an end of the window: never written, however close the output came.
TEST_F(SequenceTest, ALevelMissedByLessThanADecibelIsNeverWritten)
{
    struct Case {
        const char* what;
        int level;
        const char* attenuation;  // on the panel; the receiver sits behind 40 dB
        int stop;                 // of the f1 grid from 871 MHz
        double lossAt873;
        double miss;              // of the last reading: out - level
        int mhz;                  // of the point not reached
        int writes;               // of the points before it
    };
    const Case cases[] = {
        {"0.44 dB above the range", 50, "40", 871, 0.0, -0.455, 871, 0},
        {"0.56 dB below the range", 29, "40", 871, 0.0, 0.584, 871, 0},
        {"0.14 dB above the range", 50, "40.3", 871, 0.0, -0.155, 871, 0},
        {"0.84 dB above the range", 50, "39.6", 871, 0.0, -0.855, 871, 0},
        {"seeded window at the top of the range", 49, "40", 873, 0.9, -0.356, 873, 2},
        {"seeded window inside the range, then its top", 48, "40", 873, 2.3, -0.756, 873, 2},
        {"seeded window at the bottom of the range", 30, "40", 873, -0.7, 0.283, 873, 2},
    };
    for (const Case& c : cases) {
        UnevenReceiver receiver(m_sim, 873, c.lossAt873);
        SetRunReceiver(&receiver);
        m_sim.State().memory = {};
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        Grid(871, 2, c.stop, 885, 2, 889, c.level, 1, c.level);
        SetEdit(IDC_ATTENUATION, QString::fromLatin1(c.attenuation));
        View().OnCal();
        ASSERT_TRUE(RunToEnd()) << c.what;
        EXPECT_FALSE(ShownText("Calibration finished!")) << c.what;
        const std::optional<NotReached> shown = NotReachedIn(MessageBoxScript::LastText());
        if (!shown) {
            ADD_FAILURE() << c.what << ": " << MessageBoxScript::LastText().toStdString();
            continue;
        }
        EXPECT_EQ(shown->mhz, c.mhz) << c.what;
        EXPECT_EQ(shown->level, c.level) << c.what;
        EXPECT_NEAR(shown->out - c.level, c.miss, 0.011) << c.what;
        EXPECT_EQ(MemoryWrites(), c.writes) << c.what;
        EXPECT_EQ(StoredF1(c.level, 2), 0) << c.what;  // 873 MHz
        EXPECT_FALSE(FactorySequenceActive()) << c.what;
    }
    SetRunReceiver(&m_receiver);
}

// An output with a step: 41.56 dBm just below the setting 3.0 at 871 MHz, 42.16 dBm from it
// on. The bisection closes on the step with readings on both sides of 42 dBm and none within
// its tolerance: that level is not reached, whatever the bracket's width, and nothing is
// written for it; 41 dBm, below the step, is.
TEST_F(SequenceTest, ALevelInsideAStepOfTheOutputIsNeverWritten)
{
    m_sim.State().outputStepAt = 3.0;
    m_sim.State().outputStepDb = 0.6;
    for (int level : {42, 41}) {
        m_sim.State().memory = {};
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        Grid(871, 2, 873, 885, 2, 889, level, 1, level);
        View().OnCal();
        ASSERT_TRUE(RunToEnd()) << level;
        if (level == 41) {
            EXPECT_TRUE(ShownText("Calibration finished!"));
            EXPECT_EQ(MemoryWrites(), 4);
            continue;
        }
        EXPECT_FALSE(ShownText("Calibration finished!"));
        const std::optional<NotReached> shown = NotReachedIn(MessageBoxScript::LastText());
        ASSERT_TRUE(shown) << MessageBoxScript::LastText().toStdString();
        EXPECT_EQ(shown->mhz, 871);
        EXPECT_EQ(shown->level, 42.0);
        EXPECT_GT(std::fabs(shown->out - 42.0), kCalNearTargetDb);
        EXPECT_EQ(MemoryWrites(), 0);
        EXPECT_FALSE(FactorySequenceActive());
    }
}

// A frequency whose setting lies outside the window seeded from the first frequency (the
// first frequency's bracket widened by 0.2) is searched again over the whole range.
TEST_F(SequenceTest, ASeededWindowThatMissesIsSearchedAgainOverTheWholeRange)
{
    for (double loss : {1.0, 0.9, -0.9, -1.5}) {
        UnevenReceiver receiver(m_sim, 873, loss);
        SetRunReceiver(&receiver);
        m_sim.State().memory = {};
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
        View().OnCal();
        ASSERT_TRUE(RunToEnd()) << loss;
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Calibration finished!")) << loss;
        EXPECT_EQ(MemoryWrites(), 2 * 3 * 2) << loss;
        ExpectCalibrated(871, 1, {42, 43}, "871 MHz");
        ExpectCalibrated(875, 3, {42, 43}, "875 MHz");
        for (int level : {42, 43})
            EXPECT_NEAR(StoredF1(level, 2), ExactSetting(level + loss, 873) * 1000.0, 10.0) << loss << " " << level;
    }
    SetRunReceiver(&m_receiver);
}

// The analyzer lost during a calibration, after four steps: its port vanishing on a level
// setting or on a point's first table write, or no reply to the level settings at all.
struct LossCase {
    const char* what;  // the test's name
    FaultKind kind;
    const char* command;
    int writes;  // table writes the analyzer received
    const char* reply = nullptr;   // the reply a Reply fault gives
    const char* stopped = "校准已停止：分析仪不再应答。\r\n之后没有再写入任何值。";
    bool halfWritten = false;      // the message names the point whose writes were on their way
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.what; }

class AnalyzerLossTest : public SequenceTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(AnalyzerLossTest, ACalibrationThatLosesTheAnalyzerSaysSoAndWritesNothingMore)
{
    const LossCase& c = GetParam();
    View().OnCal();
    Steps(4);
    Fault fault = SimFault(c.kind, c.command);
    if (c.reply)
        fault.reply = c.reply;
    m_sim.AddFault(fault);
    ASSERT_TRUE(RunToEnd());
    const QString text = MessageBoxScript::LastText();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.stopped))) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("871 MHz、42.0 dBm 的点可能只写入了一部分，请重新校准该点。")), c.halfWritten)
        << text.toStdString();
    EXPECT_FALSE(ShownText("Calibration finished!"));
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);  // not a level no setting gives
    EXPECT_EQ(MemoryWrites(), c.writes);
    EXPECT_FALSE(FactorySequenceActive());
    EXPECT_EQ(Caption(IDC_CAL_START), QString::fromUtf8(kCalIdle));
    EXPECT_FALSE(Running(TimerId::CalStepTimer));
}

const LossCase kLosses[] = {
    {"VanishOnASetting", FaultKind::Vanish, "#RBSAL", 0},
    {"NoReplyToASetting", FaultKind::Silence, "#RBSAL", 0},
    {"VanishOnATableWrite", FaultKind::Vanish, "$RBSWE", 1, nullptr, "校准已停止：分析仪不再应答。", true},
    {"NoReplyToATableWrite", FaultKind::Silence, "$RBSWE", 1, nullptr, "校准已停止：分析仪不再应答。", true},
    {"RefusedTableWrite", FaultKind::Reply, "$RBSWE", 1, "SYNTAX ERROR\r",
     "校准已停止：页 22、地址 1 写入 ", true},
    {"AnotherReplyToATableWrite", FaultKind::Reply, "$RBSWE", 1, "RBSWE\x16\x01\x00\r",
     "校准已停止：页 22、地址 1 写入 ", true},
    // A setting, a frequency or a power the analyzer refuses or answers with something else:
    // what the receiver reads next is not the output at the point, and is not written.
    {"RefusedSetting", FaultKind::Reply, "#RBSAL", 0, "OUT OF RANGE\r",
     "校准已停止：命令 #RBSAL"},
    {"GarbledReplyToASetting", FaultKind::Reply, "#RBSAL", 0, "RBSAL0?5?0\r",
     "校准已停止：命令 #RBSAL"},
    {"RefusedFrequency", FaultKind::Reply, "#SFA08730", 4, "PLL NOT LOCKED\r",
     "校准已停止：命令 #SFA08730：分析仪应答“PLL NOT LOCKED”"},
};
INSTANTIATE_TEST_SUITE_P(Losses, AnalyzerLossTest, ::testing::ValuesIn(kLosses),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.what); });

// However a power calibration ends with its tone on, the tone goes off at once: the panel
// closed, its stop button, factory mode left by Home. Nothing waits for the end step.
TEST_F(SequenceTest, EveryEndOfACalibrationSwitchesItsToneOffAtOnce)
{
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"panel closed", [this] { View().OnCalibration(); }},
        {"stop button", [this] { View().OnCal(); }},
        {"Home", [this] { PressHomeYes(); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        if (!CalibrationPanelShown(View()))
            View().OnCalibration();
        Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
        View().OnCal();
        ASSERT_TRUE(Drive([this] { return Idle() && (g_byTonesOnWire & kToneA) != 0; }));
        m_sim.ClearLog();
        end();
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        EXPECT_TRUE(Commands().contains("#SPA0")) << Commands().join(' ').toStdString();
        EXPECT_EQ(g_byTonesOnWire & kToneA, 0);
        EXPECT_FALSE(m_sim.State().rf.tone1.on);
        ASSERT_TRUE(RunToEnd());
        MessageBoxScript::Clear();
    }
}

// Timer 18 stays off while a panel is shown, however a run ends or the analyzer reconnects,
// and what the operator typed on the panel stays.
TEST_F(SequenceTest, RunEndsAndReconnectsLeaveTheSettingsCheckOffWhileAPanelIsShown)
{
    struct Case {
        const char* what;
        std::function<void()> event;
    };
    const Case cases[] = {
        {"operator stop", [this] {
             g_nMeasMode = MEAS_FIXED;
             StartAsTheSequencesDo();
             ASSERT_TRUE(View().RunShown());
             View().OnStartStopMeas();
         }},
        {"fixed run ends by itself", [this] {
             g_nMeasMode = MEAS_FIXED;
             g_nTwoToneTimeMs = 200;
             StartAsTheSequencesDo();
             ASSERT_TRUE(DriveUntilRunEnds(20000));
         }},
        {"calibration ends", [this] {
             Grid(871, 2, 871, 885, 2, 889, 43, 1, 43);
             View().OnCal();
             ASSERT_TRUE(RunToEnd());
         }},
        {"sweep run ends by itself", [this] {
             g_nMeasMode = MEAS_SWEEP;
             g_nSweepTimes = 1;
             tagEndless = 0;
             StartAsTheSequencesDo();
             ASSERT_TRUE(View().RunShown());
             ASSERT_TRUE(DriveUntilRunEnds(30000));
         }},
        {"settings-status reply", [this] {
             PushCommand(Protocol::kStatusQuery);
             ASSERT_TRUE(Drive([this] { return Idle(); }));
         }},
    };
    for (bool testPanel : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (testPanel ? ", test panel" : ", calibration panel");
            if (testPanel != TestPanelShown(View()))
                testPanel ? View().OnFatigue() : View().OnCalibration();
            if (!CalibrationPanelShown(View()) && !testPanel)
                View().OnCalibration();
            ASSERT_EQ(TestPanelShown(View()), testPanel) << what;
            SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
            c.event();
            ASSERT_TRUE(Drive([this] { return Idle(); })) << what;
            EXPECT_FALSE(Running(TimerId::SettingCheck)) << what;
            EXPECT_EQ(TagSettingcheck, 0) << what;
            // Typed after the end: two seconds later (a tick of timer 18, were it on) it stands.
            SetEdit(kRxLossRows[0].editId, QStringLiteral("1.5"));
            m_sim.ClearLog();
            if (Running(TimerId::SettingCheck))
                Timers().Fire(TimerId::SettingCheck);
            ASSERT_TRUE(Drive([this] { return Idle(); })) << what;
            EXPECT_TRUE(CommandsStarting("#SST").isEmpty()) << what;
            if (!testPanel) {
                EXPECT_EQ(Edit(kRxLossRows[0].editId), QStringLiteral("1.5")) << what;
            }
        }
    }
    // Closing the panel brings the check back.
    View().OnFatigue();
    EXPECT_TRUE(Running(TimerId::SettingCheck));
}

class LeavingTest : public SequenceTest {
protected:
    void SetUp() override
    {
        SequenceTest::SetUp();
        SetOperatorSettings();
    }
    void ExpectLeftCleanly(const char* what)
    {
        EXPECT_FALSE(View().FactoryModeOn()) << what;
        EXPECT_FALSE(FactorySequenceActive()) << what;
        EXPECT_FALSE(View().RunShown()) << what;
        EXPECT_FALSE(TestPanelShown(View())) << what;
        EXPECT_FALSE(CalibrationPanelShown(View())) << what;
        for (int id : {IDC_FATIGUE_START, IDC_CAL_START, IDC_CAL_READ})
            EXPECT_FALSE(Shown(id)) << what << " " << id;
        for (int id : {TimerId::FatigueTimer1, TimerId::FatigueTimer2, TimerId::FatigueTimer3,
                       TimerId::CalReadTimer, TimerId::CalStepTimer})
            EXPECT_FALSE(Running(id)) << what << " timer " << id;
        ExpectOperatorSettings(what);
    }
};

TEST_F(LeavingTest, HomeYesStopsWhatRunsAndClosesThePanels)
{
    struct Case {
        const char* what;
        std::function<void()> begin;
    };
    const Case cases[] = {
        {"fatigue on-period", [this] {
             m_holdRunTimers = true;
             g_nTwoToneTimeMs = 600000;
             View().OnFatigue();
             EnterFatigue("2", "3", "5");
             View().OnFatigueStartStop();
             Timers().Fire(TimerId::FatigueTimer1);
             ASSERT_TRUE(View().RunShown());
         }},
        {"fatigue off-period", [this] {
             View().OnFatigue();
             EnterFatigue("2", "3", "5");
             View().OnFatigueStartStop();
             ASSERT_FALSE(View().RunShown());
         }},
        {"read-back", [this] {
             Grid(869, 2, 894, 885, 2, 889, 36, 1, 38);
             View().OnCalRead();
             ASSERT_TRUE(DriveReadBackToFirstValue());
         }},
        {"power calibration", [this] {
             View().OnCal();
             Steps(3);
         }},
    };
    for (const Case& c : cases) {
        if (!CalibrationPanelShown(View()) && !TestPanelShown(View()))
            View().OnCalibration();
        MessageBoxScript::Clear();
        c.begin();
        ASSERT_TRUE(FactorySequenceActive()) << c.what;
        PressHomeYes();
        ASSERT_TRUE(Drive([this] {
            if (Idle() && Running(TimerId::CalDoneTimer))
                Timers().Fire(TimerId::CalDoneTimer);
            return Idle() && !Running(TimerId::CalDoneTimer);
        })) << c.what;
        ExpectLeftCleanly(c.what);
        EXPECT_FALSE(ShownText("Calibration finished!")) << c.what;
        // The next start runs with the operator's settings.
        g_nMeasMode = MEAS_FIXED;
        View().OnStartStopMeas();
        EXPECT_TRUE(View().RunShown()) << c.what;
        View().OnStartStopMeas();
        ExpectOperatorSettings(c.what);
        m_holdRunTimers = false;
    }
}

TEST_F(LeavingTest, AReadBackEndedByItselfGivesTheSettingsBackWithTheAxisLabels)
{
    Grid(869, 2, 873, 885, 2, 889, 36, 1, 37);
    View().OnCalRead();
    EXPECT_EQ(g_bCalAxisShown, 1);  // labels every 1 dB, the output power
    ASSERT_TRUE(RunReadBack(30000));
    ExpectOperatorSettings();
    EXPECT_FALSE(FactorySequenceActive());
    EXPECT_EQ(TagCalf1f2, 1);  // the curve's values are the read-back's
    // Its curve stays drawn on its own axis, labelled with the output powers 35 .. 38 dBm, not
    // 150 dB below them on the operator's PIM axis (-145 .. -35 dBm).
    const QString drawnAfterEnd = drawn::CurveTexts(View().m_graph);
    for (const char* label : {"35.0", "36.0", "37.0", "38.0"})
        EXPECT_TRUE(drawnAfterEnd.contains(QLatin1String(label))) << label;
    EXPECT_FALSE(drawnAfterEnd.contains(QStringLiteral("-35.0")));
    PressHomeYes();
    EXPECT_EQ(g_bCalAxisShown, 0);  // the operator's axis labels its own way, with the curve gone
    const QString drawnAfterLeaving = drawn::CurveTexts(View().m_graph);
    EXPECT_TRUE(drawnAfterLeaving.contains(QStringLiteral("-35.0")));
    EXPECT_TRUE(drawnAfterLeaving.contains(QStringLiteral("-145.0")));
    EXPECT_EQ(TagCalf1f2, 0);
    EXPECT_FLOAT_EQ(g_AlarmLimit, kOperatorAlarmLimit);

    // An ordinary run after it is judged against the limit again: far above it, it fails.
    Fault above = SimFault(FaultKind::Reply, "#IMP?");
    above.reply = LevelReply(-70.0);
    m_sim.AddFault(above);
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 1000;
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_FAIL_FINAL);

    // That run's result shown after a second read-back takes the read-back's curve away: it is
    // drawn on the operator's axis and judged against his limit again.
    const QString saved = SettingPath(QStringLiteral("after-readback.txt"));
    m_frame->DataSave(saved);
    ASSERT_TRUE(QFile::exists(saved));
    View().OnCalibration();
    Grid(869, 2, 873, 885, 2, 889, 36, 1, 37);
    View().OnCalRead();
    ASSERT_TRUE(RunReadBack(30000));
    ASSERT_EQ(g_bCalAxisShown, 1);
    ASSERT_TRUE(m_frame->ShowSavedResult(saved));
    EXPECT_EQ(TagCalf1f2, 0);
    EXPECT_EQ(g_bCalAxisShown, 0);
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
    EXPECT_TRUE(drawn::CurveTexts(View().m_graph).contains(QStringLiteral("-35.0")));
}

// Leaving factory mode on every road out of a read-back gives the operator's panel back as it
// was: its own tones, fIM and axis, not the read-back's grid until the next run.
TEST_F(LeavingTest, EveryRoadOutOfAReadBackGivesTheOperatorsTonesAndAxisBack)
{
    struct Road {
        const char* what;
        std::function<void()> leave;
    };
    const Road roads[] = {
        {"Home during the read-back", [this] {
             ASSERT_TRUE(DriveReadBackToFirstValue());
             PressHomeYes();
         }},
        {"the read-back's own end, then Home", [this] {
             ASSERT_TRUE(RunReadBack(30000));
             PressHomeYes();
         }},
        {"a stop, then Home", [this] {
             ASSERT_TRUE(DriveReadBackToFirstValue());
             View().StopMeas();
             ASSERT_TRUE(Drive([this] { return Idle(); }));
             PressHomeYes();
         }},
    };
    for (int mode : {MEAS_FIXED, MEAS_SWEEP}) {
        for (const Road& road : roads) {
            const std::string what = std::string(road.what) + (mode == MEAS_FIXED ? ", fixed" : ", sweep");
            g_nMeasMode = mode;
            View().HardBandInit();
            ASSERT_TRUE(Drive([this] { return Idle(); })) << what;
            const OperatorPanel before = PanelOf(View());
            if (!CalibrationPanelShown(View()))
                View().OnCalibration();
            Grid(869, 2, 873, 885, 2, 889, 36, 1, 37);
            SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
            Tones(true, true);
            View().OnCalRead();
            ASSERT_TRUE(FactorySequenceActive()) << what;
            road.leave();
            ASSERT_TRUE(Drive([this] { return Idle(); })) << what;
            ASSERT_FALSE(View().FactoryModeOn()) << what;
            const OperatorPanel after = PanelOf(View());
            EXPECT_EQ(Describe(after), Describe(before)) << what;
            ExpectOperatorSettings(what);
        }
    }
}

}  // namespace
