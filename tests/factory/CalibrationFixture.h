#pragma once
// The calibration panel against the simulated analyzer, whose output follows the level-control
// value (and, after a power command, the calibration in its memory), and a receiver behind the
// attenuator that reads it.
#include <QAbstractButton>

#include <cmath>
#include <functional>
#include <string>

#include "common/ExternalReceiver.h"
#include "factory/CalibrationRules.h"
#include "tests/factory/FactoryFixture.h"
#include "tests/support/WaitFor.h"


constexpr double kAttenuationDb = 40.0;

// The operator's settings that a read-back takes over and gives back when it ends.
constexpr float kOperatorAlarmLimit = -95.0f;
constexpr float kOperatorYAxisTop = -35.0f;
constexpr float kOperatorYAxisBottom = -145.0f;
constexpr int kOperatorSweepTimes = 4;

// Reads what the simulated analyzer puts out, less the attenuator.
class LoopReceiver : public RunReceiver {
public:
    explicit LoopReceiver(SimulatedAnalyzer& sim) : m_sim(sim) {}

    void Write(const QString& command) override { writes.append(command); }
    std::optional<ReceiverReading> Read(AnalyzerReadOrder) override
    {
        ++reads;
        if (onRead)
            onRead();
        if (failAfter >= 0 && reads > failAfter)
            return std::nullopt;
        if (noPower)  // the USB sensor's answer while it sees no power
            return ReceiverReading{QString::fromLatin1(kSensorFloorText), -80.0};
        const AnalyzerState& s = m_sim.State();
        double mw = 0.0;
        if (s.rf.tone1.on)
            mw += std::pow(10.0, s.OutputPowerDbm(true) / 10.0);
        if (s.rf.tone2.on)
            mw += std::pow(10.0, s.OutputPowerDbm(false) / 10.0);
        if (mw <= 0.0)
            return std::nullopt;
        const double dbm = 10.0 * std::log10(mw) - kAttenuationDb;
        return ReceiverReading{QString::number(dbm, 'f', 3), dbm};
    }
    Reconnect AskedReconnect() override { return Reconnect::Declined; }

    QStringList writes;
    int reads = 0;
    int failAfter = -1;
    bool noPower = false;
    std::function<void()> onRead;

private:
    SimulatedAnalyzer& m_sim;
};

// The level-control value that gives `dbm` at `mhz` in the simulated analyzer.
inline double ExactSetting(double dbm, int mhz)
{
    return (dbm - AnalyzerState::kOutputAtZeroDbm - AnalyzerState::kOutputDbPerGhz * mhz / 1000.0) /
           AnalyzerState::kOutputDbPerUnit;
}

class CalibrationFixture : public FactoryFixture {
public:
    using FactoryFixture::SetCaption;
    using FactoryFixture::SetEdit;
    using RunFixture::View;

protected:
    void SetUp() override
    {
        FactoryFixture::SetUp();
        Connect();
        // An analyzer on firmware 5.0, whose band path 2 is AMPS.
        FirmVersion = Stepped("5.0");
        m_sim.State().identity.firmware = "5.0";
        m_sim.State().bandPath = 2;
        g_strSabCommand = "#SAB2";
        g_nReceiverPort = RECEIVER_EXTERNAL;
        g_nReceiverType = RX_NRP;
        SetRunReceiver(&m_receiver);
        View().OnCalibration();
        Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
        SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
        Tones(true, false);
        MessageBoxScript::Clear();
    }

public:
    // The band text as the band commands set it (its edit only shows the member).
    void Band(const char* text)
    {
        View().UpdateData(true);  // the edit's change shows every member: take the panel first
        View().m_Band_sel = QString::fromLatin1(text);
        SetEdit(IDC_BAND, View().m_Band_sel);
    }
    void Grid(int f1s, int f1d, int f1e, int f2s, int f2d, int f2e, int ls, int ld, int le)
    {
        const std::pair<int, int> fields[] = {
            {IDC_CAL_F1_START, f1s}, {IDC_CAL_F1_DELTA, f1d}, {IDC_CAL_F1_STOP, f1e},
            {IDC_CAL_F2_START, f2s}, {IDC_CAL_F2_DELTA, f2d}, {IDC_CAL_F2_STOP, f2e},
            {IDC_CAL_LEVEL_START, ls}, {IDC_CAL_LEVEL_DELTA, ld}, {IDC_CAL_LEVEL_STOP, le},
        };
        for (const auto& [id, value] : fields)
            SetEdit(id, QString::number(value));
    }
    void Tones(bool f1, bool f2)
    {
        qobject_cast<QAbstractButton*>(View().Control(IDC_CAL_F1_CHECK))->setChecked(f1);
        qobject_cast<QAbstractButton*>(View().Control(IDC_CAL_F2_CHECK))->setChecked(f2);
    }

protected:
    // The calibration's timers tick whenever the link is idle, until its end step has run.
    bool RunToEnd(int maxMs = kEventBoundMs)
    {
        return Drive([this] {
            if (!Idle())
                return false;
            if (Running(TimerId::CalStepTimer))
                Timers().Fire(TimerId::CalStepTimer);
            else if (Running(TimerId::CalDoneTimer))
                Timers().Fire(TimerId::CalDoneTimer);
            return Idle() && !Running(TimerId::CalStepTimer) && !Running(TimerId::CalDoneTimer);
        }, maxMs);
    }

    // The operator's settings before a read-back: band AMPS, an alarm limit, a sweep count
    // and no endless run.
    void SetOperatorSettings()
    {
        m_frame->m_bandIndex = BAND_AMPS;
        g_AlarmLimit = kOperatorAlarmLimit;
        g_nSweepTimes = kOperatorSweepTimes;
        tagEndless = 0;
        g_bWarningOn = 0;  // the alarm check and the stamp on
        g_bWarningStampOn = 0;
        g_YAxisTop = kOperatorYAxisTop;
        g_YAxisBottom = kOperatorYAxisBottom;
    }
    void ExpectOperatorSettings(const std::string& what = {})
    {
        EXPECT_FLOAT_EQ(g_AlarmLimit, kOperatorAlarmLimit) << what;
        EXPECT_EQ(g_nSweepTimes, kOperatorSweepTimes) << what;
        EXPECT_EQ(g_bWarningOn, 0) << what;
        EXPECT_EQ(g_bWarningStampOn, 0) << what;
        EXPECT_FLOAT_EQ(g_YAxisTop, kOperatorYAxisTop) << what;
        EXPECT_FLOAT_EQ(g_YAxisBottom, kOperatorYAxisBottom) << what;
    }
    // The read-back's timer ticks whenever the link is idle, until `done`.
    bool DriveReadBack(const std::function<bool()>& done, int maxMs = kEventBoundMs)
    {
        return Drive([this, &done] {
            if (Idle() && Running(TimerId::CalReadTimer))
                Timers().Fire(TimerId::CalReadTimer);
            return done();
        }, maxMs);
    }
    // ... until the read-back has filled its first point.
    bool DriveReadBackToFirstValue()
    {
        return DriveReadBack([] { return StoreData[2] != 0.0f; });
    }
    // ... until the run has ended.
    bool RunReadBack(int maxMs = kEventBoundMs)
    {
        return DriveReadBack([this] { return !View().RunShown() && Idle(); }, maxMs);
    }

    int Stored(int highPage, int lowPage, int address)
    {
        const auto& memory = m_sim.State().memory;
        return memory[highPage][address] * 256 + memory[lowPage][address];
    }
    QStringList LogLines() { return View().m_hwInitLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    int MemoryWrites() { return int(CommandsStarting("$RBSWE").size()); }

    LoopReceiver m_receiver{m_sim};
};
