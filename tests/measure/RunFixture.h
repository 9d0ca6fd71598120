#pragma once
// A run as the program makes it: the main frame with its working view, the real serial layer
// on the simulated analyzer's pseudo-terminal, the timer hubs in deterministic mode and
// scripted message boxes. Drive() plays the part of the timers; the run's own timers tick only
// when the analyzer has answered everything (a tick slower than the analyzer), so each test
// sees the exchange in a fixed order.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <functional>
#include <memory>

#include "common/AutoSave.h"
#include "common/Calibration.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FilesAndPaths.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/PanelState.h"
#include "measure/RunReceiver.h"
#include "platform/Beep.h"
#include "platform/MessageBoxes.h"
#include "platform/SerialPorts.h"
#include "platform/TimerHub.h"
#include "shell/CMainFrame.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/support/LinkRecords.h"
#include "tests/measure/HeldReply.h"
#include "tests/support/ZolTestCase.h"
#include "tests/support/QuietLine.h"
#include "tests/support/WaitFor.h"

inline void ResetRunRecords()
{
    ResetLinkRecords();
    ResetCompensation();
    ResetCurveMarkers();
    ResetFilesAndPaths();
    ResetAutoSave();
    ResetInterBandSetup();
    ResetPanelState();
    ResetFormViewCounters();
    ResetBeepRecord();
}

inline Fault SimFault(FaultKind kind, const QByteArray& command = {}, int amount = 0, int times = -1)
{
    Fault f;
    f.kind = kind;
    f.command = command;
    f.amount = amount;
    f.times = times;
    return f;
}

// "IMP" + "%8.1f" + "dBm" + CR, as the analyzer answers a level query.
inline QByteArray LevelReply(double dbm)
{
    return "IMP" + QByteArray::number(dbm, 'f', 1).rightJustified(8, ' ') + "dBm\r";
}

inline Fault LevelOnce(double dbm)
{
    Fault f = SimFault(FaultKind::Reply, "#IMP?", 0, 1);
    f.reply = LevelReply(dbm);
    return f;
}

class RunFixture : public ZolTestCase {
protected:
    static constexpr int kQuietMs = QuietLine::kDefaultQuietMs;
    static constexpr double kFloorDbm = -120.0;
    static constexpr int kCurveWidth = 900;
    static constexpr int kCurveHeight = 450;

    void SetUp() override
    {
        ZolTestCase::SetUp();
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
        ResetRunRecords();
        g_isSWStart = 1;
        QDir().mkpath(SettingPath(QStringLiteral("AutoSave")));
        g_AutoSaveDir = SettingPath(QStringLiteral("AutoSave"));
        Identify("4.0", "QX-1300");
        m_sim.SetBaud(0);
        m_sim.Rf().SetNoiseSigma(0.0);
        m_sim.Rf().SetRipple(0.0);
        m_sim.Rf().SetNoiseFloor(kFloorDbm);
        QString error;
        ASSERT_TRUE(m_sim.Start(&error)) << error.toStdString();
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->LoadFrame());
        m_view = m_frame->GetActiveView();
        ASSERT_NE(m_view, nullptr);
        m_frame->show();  // a hidden control would take its size only when shown
        m_view->m_graph.resize(kCurveWidth, kCurveHeight);  // a plot about 800 pixels wide
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        SetRunReceiver(nullptr);
        m_frame.reset();
        m_sim.Stop();
        qunsetenv(SerialPorts::kExtraPortsVariable);
        MessageBoxScript::End();
        TimerHub::SetDeterministic(false);
        ZolTestCase::TearDown();
    }

    void Identify(const char* firmware, const char* model, int bandPath = 0)
    {
        AnalyzerIdentity identity;
        identity.firmware = firmware;
        identity.modelCode = model;
        identity.description = QByteArray(model) + " PIM";
        m_sim.SetIdentity(identity);
        m_sim.State().bandPath = bandPath;
    }

    CKesmarFormView& View() { return *m_view; }
    TimerHub& Timers() { return m_view->Timers(); }
    bool Running(int id) { return Timers().IsRunning(id); }
    bool CurveRefreshRunning() { return m_view->m_graph.Timers().IsRunning(DataShow::kRefreshTimer); }

    // Opens the simulator's port as the scan does; the scan timer of the start-up stops then.
    bool OpenSimPort()
    {
        const QString device = m_portLink.isEmpty() ? m_sim.SlavePath() : m_portLink;
        m_view->m_ncom = QString::number(SerialPorts::NumberForDevice(device));
        m_view->Timers().KillTimer(TimerId::scanCommtimer);
        return m_view->SetComm() == 1;
    }

    // The whole start-up dialogue (QX-1300 on firmware 4.0 with band path 0 selects AMPS and
    // lights the ready lamp), then an empty log, no settings check and the analyzer's own sweep
    // off. The runs then take the analyzer for one of firmware 3.0: no "#RECUT1", the down
    // latch of the analyzer's own receiver, and a start that waits for an empty queue.
    void Connect()
    {
        ASSERT_TRUE(OpenSimPort());
        View().DoInitPA();
        ASSERT_TRUE(Drive([this] { return !View().Control(IDC_LAMP_GREEN)->isHidden() && g_init >= 5 && Idle(); }));
        FirmVersion = 3.0f;
        Timers().KillTimer(TimerId::SettingCheck);
        Timers().KillTimer(TimerId::scanCommtimer);
        SetOwnSweep(false);
        m_sim.ClearLog();
        MessageBoxScript::Clear();
    }

    // Connect, then fixed runs that go on until the operator stops them.
    void ConnectForStoppedRuns()
    {
        Connect();
        g_nMeasMode = MEAS_FIXED;
        g_nTwoToneTimeMs = 600000;
    }

    // Connect, with the port named by a link that follows the simulator's terminal, as a
    // device link names an adapter: an analyzer that vanishes comes back under the same name,
    // whatever number its new terminal gets.
    void ConnectByLink()
    {
        m_portLink = SettingPath(QStringLiteral("zolsim-tty"));
        ASSERT_TRUE(m_sim.SetLinkPath(m_portLink));
        qputenv(SerialPorts::kExtraPortsVariable, m_portLink.toLocal8Bit());
        Connect();
    }

    void SetOwnSweep(bool on)
    {
        const std::uint8_t status = on ? 0x64 : 0x60;
        g_bySstStatus = status;
        m_sim.State().status = status;
    }

    bool Idle() { return CommSendPoint == 0 && m_view->tagCommPend == 0; }

    // Runs the program until `done`: the pump and the band timer every step, the reply timer
    // when the line stays quiet, and the run's timers (4, 5, 33, 21, 34, the curve refresh)
    // when the analyzer has answered everything queued.
    bool Drive(const std::function<bool()>& done, int maxMs = kEventBoundMs)
    {
        ClockDrive how;
        how.idle = [this] {
            if (!m_holdRunTimers)
                FireRunTimers();
        };
        return DriveLoop(nullptr, how, done, maxMs);
    }

    // Drive() on the run's clock, against an analyzer that holds its replies: a held reply's
    // time goes by in `held`'s steps, with `how.tick` firing the timers that tick meanwhile;
    // with none held, the reply timer ticks when the line stays quiet and `how.idle` runs while
    // the link is idle. `how.pass` runs after each pass, `how.atHeld` at the first pass of each
    // held reply.
    struct ClockDrive {
        std::function<void()> tick = [] {};
        std::function<void()> idle = [] {};
        std::function<void()> pass = [] {};
        std::function<void()> atHeld = [] {};
    };
    bool DriveOnTheClock(HeldReply& held, const ClockDrive& how, const std::function<bool()>& done)
    {
        return DriveLoop(&held, how, done, kEventBoundMs);
    }

    void FireRunTimers()
    {
        for (int id : {TimerId::T2messuretimer, TimerId::SweepTimer, TimerId::SpectrumSweepTimer,
                       TimerId::AnalyzerSweepTimer, TimerId::AnalyzerSpectrumTimer, TimerId::WaitNextSweep,
                       TimerId::WaitQueueTimer, TimerId::CloseZOL})
            if (Running(id) && !(m_holdPauses && id == TimerId::WaitNextSweep))
                Timers().Fire(id);
        if (CurveRefreshRunning())
            m_view->m_graph.Timers().Fire(DataShow::kRefreshTimer);
    }

    // Until the run has ended and its end commands are sent. m_endStatus keeps the verdict as
    // the run end gave it (the curve's repaint later shows a FAIL as status 1 again).
    bool DriveUntilRunEnds(int maxMs = kEventBoundMs)
    {
        m_endStatus = -1;
        return Drive([this] {
            if (View().RunShown())
                return false;
            if (m_endStatus < 0)
                m_endStatus = g_nResultStatus;
            return Idle();
        }, maxMs);
    }

    QList<QByteArray> Commands() const { return m_sim.ReceivedCommands(); }

    // The levels the analyzer answered to "#IMP?", in order.
    QList<float> AnsweredLevels() const
    {
        QList<float> levels;
        const QByteArray sent = m_sim.SentBytes();
        for (qsizetype at = sent.indexOf("IMP"); at >= 0; at = sent.indexOf("IMP", at + 3))
            levels.append(sent.mid(at + 3, 8).trimmed().toFloat());
        return levels;
    }

    // A fixed run's values are the levels answered after the warm-up reading, and the curve
    // holds them.
    void ExpectFixedValuesStored(int values)
    {
        ASSERT_EQ(StoreDataPot, values);
        const QList<float> levels = AnsweredLevels();
        ASSERT_EQ(levels.size(), values + 1);
        const float* row = CurveRow(CurveStore::DataUp, 0);
        for (int k = 0; k < values; ++k) {
            EXPECT_FLOAT_EQ(StoreData[k], levels[k + 1]) << k;
            EXPECT_FLOAT_EQ(row[k], StoreData[k]) << k;
        }
    }

    // A sweep's up values are the first levels answered, its down values the rest, each at
    // its point and in the curve's first sweep.
    void ExpectSweepValuesStored(int up, int down)
    {
        const QList<float> levels = AnsweredLevels();
        ASSERT_EQ(levels.size(), up + down);
        for (int i = 0; i < up; ++i) {
            EXPECT_FLOAT_EQ(StoreData[i], levels[i]) << i;
            EXPECT_FLOAT_EQ(CurveRow(CurveStore::StoreUp, 0)[i], levels[i]) << i;
        }
        for (int j = 0; j < down; ++j) {
            EXPECT_FLOAT_EQ(g_fStoreDataDown[j], levels[up + j]) << j;
            EXPECT_FLOAT_EQ(CurveRow(CurveStore::StoreDown, 0)[j], levels[up + j]) << j;
        }
    }

    QList<QByteArray> Queued() const
    {
        QList<QByteArray> texts;
        for (int i = 0; i < CommSendPoint; ++i)
            texts.append(CommSendCmd[i]);
        return texts;
    }

    const float* CurveRow(CurveStore::Table table, int row) { return m_view->m_graph.Store().Row(table, row); }

    bool ShownText(const char* text) const
    {
        for (const ShownMessage& m : MessageBoxScript::Shown())
            if (m.text == QString::fromUtf8(text))
                return true;
        return false;
    }

private:
    // The one loop of Drive() and DriveOnTheClock(); without `held` a reply the analyzer holds
    // is waited for as any other.
    bool DriveLoop(HeldReply* held, const ClockDrive& how, const std::function<bool()>& done, int maxMs)
    {
        QElapsedTimer clock;
        clock.start();
        QuietLine line(m_sim, m_view->m_MSComm, m_quietMs);
        while (!done()) {
            if (clock.elapsed() > maxMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            line.Pass();
            how.pass();
            for (int id : {TimerId::commsendTimer, TimerId::HardBandInitOn})
                if (Running(id))
                    Timers().Fire(id);
            if (held && m_sim.HoldsReplies()) {
                if (held->Step(Timers(), how.tick))
                    how.atHeld();
            } else {
                if (held)
                    held->NoneHeld();
                if (Running(TimerId::WaitCommTimer) && line.TickDue())
                    Timers().Fire(TimerId::WaitCommTimer);
                if (Idle())
                    how.idle();
            }
            how.pass();
        }
        return true;
    }

protected:
    int m_quietMs = kQuietMs;
    QString m_portLink;  // the link the port is opened by, empty: the terminal itself
    int m_endStatus = -1;
    bool m_holdPauses = false;  // Drive leaves the pause timer to the test
    bool m_holdRunTimers = false;  // Drive leaves all the run's timers to the test
    SimulatedAnalyzer m_sim;
    std::unique_ptr<CMainFrame> m_frame;
    CKesmarFormView* m_view = nullptr;
};

// The commands of `all` from the first that starts with `first` on.
inline QList<QByteArray> From(const QList<QByteArray>& all, const QByteArray& first)
{
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i].startsWith(first))
            return all.mid(i);
    return {};
}
