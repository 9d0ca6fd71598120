// The factory panels driven once more through every way their sequences end, and every key in
// every field. On the simulated analyzer's wire: the tones go off with the sender alone (no
// timer of the sequence needed) at every end, no run starts behind a panel, and after leaving
// factory mode the operator's panel (tones, fIM, axis) is as it was and the next run measures
// at the tones the panel shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>
#include <functional>
#include <string>

#include "common/FactorySequence.h"
#include "common/RunSettings.h"
#include "platform/ActionTable.h"
#include "platform/SerialPorts.h"
#include "shell/CommandIds.h"
#include "tests/factory/CalibrationFixture.h"
#include "tests/factory/OperatorPanel.h"

namespace {

using namespace FactoryView;

// A sequence that switches a tone on, in the panel it belongs to.
struct Sequence {
    const char* what;
    bool testPanel;
    bool isRun;  // it shows as a run: its panel cannot close under it
    std::function<void()> begin;
    std::function<void()> stop;    // its own stop
    std::function<bool()> finish;  // to its own end; empty when it has none
};

// The ways a sequence ends.
enum class End { Finish, Stop, Home, PanelClosed, PortVanished };
const std::pair<End, const char*> kEnds[] = {
    {End::Finish, "its own end"}, {End::Stop, "its stop"}, {End::Home, "Home"},
    {End::PanelClosed, "its panel closed"}, {End::PortVanished, "the port vanished"},
};

class EndsTest : public CalibrationFixture {
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        View().OnCalibration();  // closed: each case opens its own panel
        SetOperatorSettings();
    }

    bool TonesOffAtAnalyzer()
    {
        const AnalyzerState& s = m_sim.State();
        return !s.rf.tone1.on && !s.rf.tone2.on && !s.twoToneRunning;
    }
    bool ToneOnAtAnalyzer() { return !TonesOffAtAnalyzer(); }
    void ForgetShownRun()
    {
        View().ClearStoredCurves();
        StoreDataPot = 0;
        g_nResultStatus = RESULT_NONE;
        ClearLostReadings();
    }

    // The sequences' own timers, ticked whenever the link is idle, until none runs.
    bool RunSequenceTimers()
    {
        return Drive([this] {
            if (!Idle())
                return false;
            for (int id : {TimerId::CalStepTimer, TimerId::CalDoneTimer, TimerId::CalReadTimer})
                if (Running(id)) {
                    Timers().Fire(id);
                    return false;
                }
            return true;
        }, 60000);
    }

    // The analyzer's port goes away and the analyzer comes back on a new terminal, which the
    // port scan finds and identifies.
    void VanishAndComeBack()
    {
        m_sim.Vanish();
        ASSERT_TRUE(Drive([this] {
            if (Idle() && Running(TimerId::CalStepTimer))
                Timers().Fire(TimerId::CalStepTimer);
            return Running(TimerId::scanCommtimer) && !View().RunShown();
        }));
        ASSERT_TRUE(m_sim.Reappear());
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
        ASSERT_TRUE(Drive([this] {
            if (Running(TimerId::scanCommtimer))
                Timers().Fire(TimerId::scanCommtimer);
            return !View().Control(IDC_LAMP_GREEN)->isHidden() && g_init >= 5 && Idle();
        }));
    }

    void ConsoleSend(const char* command)
    {
        SetEdit(IDC_CONSOLE_CMD, QString::fromLatin1(command));
        View().OnConsoleSend();
    }
    bool FatigueRuns() { return Caption(IDC_FATIGUE_START) == QString::fromUtf8(kFatigueRunning); }
    bool UntilToneOn() { return Drive([this] { return ToneOnAtAnalyzer(); }); }

    std::vector<Sequence> Sequences()
    {
        return {
            {"power calibration", false, false,
             [this] {
                 View().OnCal();
                 ASSERT_TRUE(UntilToneOn());
             },
             [this] { View().OnCal(); }, [this] { return RunToEnd(60000); }},
            {"read-back", false, true,
             [this] {
                 Grid(869, 2, 873, 885, 2, 889, 36, 1, 37);
                 View().OnCalRead();
                 ASSERT_TRUE(DriveReadBackToFirstValue());
                 ASSERT_TRUE(ToneOnAtAnalyzer());
             },
             [this] { View().OnStartStopMeas(); }, [this] { return RunReadBack(60000); }},
            {"fatigue test", true, true,
             [this] {
                 EnterFatigue("2", "3", "1");
                 View().OnFatigueStartStop();
                 Timers().Fire(TimerId::FatigueTimer2);
                 Timers().Fire(TimerId::FatigueTimer1);
                 ASSERT_TRUE(View().RunShown());
                 ASSERT_TRUE(UntilToneOn());
             },
             [this] { View().OnFatigueStartStop(); }, [this] { return FinishFatigueTest(); }},
            {"tone from the console", true, false,
             [this] {
                 ConsoleSend("#SPA1");
                 ASSERT_TRUE(UntilToneOn());
             },
             [this] { ConsoleSend("#SPA0"); }, {}},
        };
    }

    // Its on and off periods tick until its one repeat is done.
    bool FinishFatigueTest()
    {
        for (int tick = 0; tick < 10 && FatigueRuns(); ++tick) {
            if (!Drive([this] { return Idle(); }))
                return false;
            for (int id : {TimerId::FatigueTimer3, TimerId::FatigueTimer1})
                if (Running(id))
                    Timers().Fire(id);
        }
        return !FatigueRuns() && Drive([this] { return Idle(); });
    }

    void PressKey(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        View().PreTranslateMessage(target, &press);
    }

    // After the end: factory mode left, the operator's panel as before the sequence, and a run
    // of the operator's at the tones the panel shows.
    void ExpectOperatorsPanelBack(const OperatorPanel& before, const std::string& what)
    {
        if (View().FactoryModeOn())
            PressHomeYes();
        ASSERT_TRUE(RunSequenceTimers()) << what;
        EXPECT_FALSE(View().FactoryModeOn()) << what;
        EXPECT_FALSE(FactorySequenceActive()) << what;
        EXPECT_TRUE(TonesOffAtAnalyzer()) << what;
        ForgetShownRun();  // a fatigue test's run shows its own verdict
        EXPECT_EQ(Describe(PanelOf(View())), Describe(before)) << what;
        ExpectOperatorSettings(what);

        m_holdRunTimers = false;
        g_nTwoToneTimeMs = 600000;
        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown()) << what;
        ASSERT_TRUE(Drive([this] { return m_receiver.reads > 0 && m_sim.State().twoToneRunning && Idle(); })) << what;
        const AnalyzerState& s = m_sim.State();
        EXPECT_NEAR(s.rf.tone1.freqMhz, View().m_f1Text.toDouble(), 0.05) << what;
        EXPECT_NEAR(s.rf.tone2.freqMhz, View().m_f2Text.toDouble(), 0.05) << what;
        View().OnStartStopMeas();
        ASSERT_TRUE(Drive([this] { return Idle(); })) << what;
        EXPECT_TRUE(TonesOffAtAnalyzer()) << what;
    }
};

TEST_F(EndsTest, EveryEndOfEverySequenceSwitchesItsTonesOffAtOnceAndGivesThePanelBack)
{
    for (const Sequence& sequence : Sequences()) {
        for (const auto& [end, endName] : kEnds) {
            if (end == End::Finish && !sequence.finish)
                continue;
            const std::string what = std::string(sequence.what) + ", " + endName;
            SCOPED_TRACE(what);
            g_bFactoryMode = 1;
            g_nMeasMode = MEAS_FIXED;
            ForgetShownRun();  // the last case's run: a read-back's curve takes its place
            View().HardBandInit();
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            const OperatorPanel before = PanelOf(View());
            sequence.testPanel ? View().OnFatigue() : View().OnCalibration();
            Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
            SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
            Tones(true, false);
            m_holdRunTimers = true;  // nothing of a run goes on but what the sender sends
            MessageBoxScript::Clear();
            sequence.begin();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(ToneOnAtAnalyzer());

            bool atOnce = true;
            switch (end) {
            case End::Finish:
                m_holdRunTimers = false;
                ASSERT_TRUE(sequence.finish());
                break;
            case End::Stop:
                sequence.stop();
                break;
            case End::Home:
                PressHomeYes();
                break;
            case End::PanelClosed: {
                const bool shown = sequence.testPanel ? TestPanelShown(View()) : CalibrationPanelShown(View());
                sequence.testPanel ? View().OnFatigue() : View().OnCalibration();
                if (sequence.isRun) {
                    // Refused while it runs (a read-back's start closed its panel already): the
                    // run goes on as it was, and its stop ends it.
                    EXPECT_TRUE(ShownText("\n请先停止测量！"));
                    EXPECT_EQ(sequence.testPanel ? TestPanelShown(View()) : CalibrationPanelShown(View()), shown);
                    EXPECT_TRUE(View().RunShown());
                    sequence.stop();
                }
                break;
            }
            case End::PortVanished:
                VanishAndComeBack();
                ASSERT_FALSE(HasFatalFailure());
                atOnce = false;  // the reconnection switches them off before anything else
                break;
            }
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            if (atOnce) {
                EXPECT_TRUE(TonesOffAtAnalyzer()) << Commands().join(' ').toStdString();
            }
            EXPECT_FALSE(View().RunShown());
            ASSERT_TRUE(RunSequenceTimers());
            EXPECT_TRUE(TonesOffAtAnalyzer()) << Commands().join(' ').toStdString();
            ExpectOperatorsPanelBack(before, what);
            ASSERT_FALSE(HasFatalFailure());
            m_sim.ClearLog();
        }
    }
}

// The unit switch while a sequence runs, from the menu or the toolbar: refused as every set-up
// command is, so the limit a sequence keeps aside comes back in the unit it was taken in, the
// operator's -95 dBm and not -95 dBc. Once nothing runs the switch goes.
TEST_F(EndsTest, TheUnitSwitchWaitsForTheSequenceThatRuns)
{
    for (const Sequence& sequence : Sequences()) {
        if (!sequence.finish)
            continue;  // a tone switched on from the console is no sequence
        SCOPED_TRACE(sequence.what);
        if (g_DbcMode == 1)
            m_frame->Actions().Trigger(ID_DBM_DBC);  // the case before let the switch through
        g_AlarmLimit = kOperatorAlarmLimit;
        View().SetAlarmLevel(kOperatorAlarmLimit);
        g_bFactoryMode = 1;
        g_nMeasMode = MEAS_FIXED;
        ForgetShownRun();
        View().HardBandInit();
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        sequence.testPanel ? View().OnFatigue() : View().OnCalibration();
        Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
        SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
        Tones(true, false);
        m_holdRunTimers = true;
        sequence.begin();
        ASSERT_FALSE(HasFatalFailure());
        MessageBoxScript::Clear();
        m_frame->Actions().Trigger(ID_DBM_DBC);
        EXPECT_EQ(g_DbcMode, 0);
        EXPECT_EQ(MessageBoxScript::Shown().size(), 1);
        EXPECT_FALSE(ShownText("Tone 1 和 Tone 2 的功率不同，不能设置 dBc"));

        sequence.stop();
        if (View().FactoryModeOn())
            PressHomeYes();
        ASSERT_TRUE(RunSequenceTimers());
        EXPECT_FALSE(FactorySequenceActive());
        EXPECT_EQ(g_DbcMode, 0);
        EXPECT_FLOAT_EQ(g_AlarmLimit + (g_DbcMode == 1 ? g_DbcReference : 0.0f), kOperatorAlarmLimit)
            << "the limit in force, in dBm";
        m_sim.ClearLog();
    }
    ForgetShownRun();
    MessageBoxScript::Clear();
    m_frame->Actions().Trigger(ID_DBM_DBC);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(g_DbcMode, 1);
    EXPECT_FLOAT_EQ(g_AlarmLimit + g_DbcReference, kOperatorAlarmLimit);
}

// Every key in every field of either panel, with a run of the operator's ready to start: no key
// starts one (Home asks to leave factory mode and, answered No, leaves everything as it is),
// and the console's Return sends its command and nothing else.
TEST_F(EndsTest, NoKeyInAnyFieldOfAPanelStartsARunOrSendsWhatThePanelDoesNotShow)
{
    g_bFactoryMode = 1;
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier}, {"Enter", Qt::Key_Enter, Qt::NoModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},   {"F4", Qt::Key_F4, Qt::NoModifier},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier}, {"Home", Qt::Key_Home, Qt::NoModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
    };
    for (bool testPanel : {true, false}) {
        testPanel ? View().OnFatigue() : View().OnCalibration();
        const std::span<const int> ids = testPanel ? TestPanelIds() : CalibrationPanelIds();
        for (int id : ids) {
            QWidget* field = View().Control(id);
            if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field))
                continue;
            for (const auto& k : keys) {
                SCOPED_TRACE(testing::Message() << "field " << id << " key " << k.name);
                SetEdit(IDC_CONSOLE_CMD, QStringLiteral("#IMP?"));
                g_bDutSerialEntered = 1;
                m_sim.ClearLog();
                MessageBoxScript::Clear();
                MessageBoxScript::Answer(IDNO);  // Home: stay in factory mode
                if (k.modifiers == Qt::ControlModifier)
                    m_frame->Actions().Trigger(ID_START_STOP_MEAS);  // the accelerator's command
                else
                    PressKey(field, k.key);
                ASSERT_TRUE(Drive([this] { return Idle(); }));
                EXPECT_FALSE(View().RunShown());
                EXPECT_TRUE(TonesOffAtAnalyzer());
                EXPECT_TRUE(View().FactoryModeOn());
                EXPECT_TRUE(testPanel ? TestPanelShown(View()) : CalibrationPanelShown(View()));
                const bool sent = id == IDC_CONSOLE_CMD &&
                                  (k.key == Qt::Key_Return || k.key == Qt::Key_Enter);
                EXPECT_EQ(Commands(), sent ? QList<QByteArray>{"#IMP?"} : QList<QByteArray>{})
                    << Commands().join(' ').toStdString();
                EXPECT_EQ(ShownText("你想退出工厂模式吗？"), k.key == Qt::Key_Home);
            }
        }
        testPanel ? View().OnFatigue() : View().OnCalibration();
    }
    g_bDutSerialEntered = 0;
}

// Every button of either panel pressed once with the operator's fixed run set up: no run
// starts behind the panel, and however what it started ends (Home), the tones are off and the
// operator's panel is as it was.
TEST_F(EndsTest, EveryButtonOfAPanelLeavesTheOperatorsPanelAndTheTonesAsTheyWere)
{
    for (bool testPanel : {true, false}) {
        const std::span<const int> ids = testPanel ? TestPanelIds() : CalibrationPanelIds();
        for (int id : ids) {
            auto* button = qobject_cast<QAbstractButton*>(View().Control(id));
            if (!button || id == IDC_HW_INIT)  // the initialisation cannot be left: its own tests
                continue;
            SCOPED_TRACE(testing::Message() << (testPanel ? "test" : "calibration") << " panel button " << id);
            g_bFactoryMode = 1;
            g_nMeasMode = MEAS_FIXED;
            ForgetShownRun();
            View().HardBandInit();
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            const OperatorPanel before = PanelOf(View());
            testPanel ? View().OnFatigue() : View().OnCalibration();
            Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
            SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
            EnterFatigue("2", "3", "1");
            m_holdRunTimers = true;
            MessageBoxScript::Clear();
            button->click();
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            if (id != IDC_CAL_READ && id != IDC_FATIGUE_START) {
                EXPECT_FALSE(View().RunShown());
            }
            ExpectOperatorsPanelBack(before, std::to_string(id));
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

}  // namespace
