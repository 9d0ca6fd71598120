// The power calibration end to end: the program on the simulated analyzer's serial line and a
// simulated NRP power meter on loopback TCP, reached through the program's own VISA path,
// which reads the analyzer's output behind the attenuator. The EEPROM the simulator keeps
// must hold, for every point, a setting that gives the level the meter saw.
#include <gtest/gtest.h>

#include <cmath>

#include "common/FactorySequence.h"
#include "link/ExternalReceivers.h"
#include "platform/Visa.h"
#include "sim/ScpiInstrument.h"
#include "tests/factory/CalibrationFixture.h"

namespace {

class EndToEndTest : public CalibrationFixture {
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        QString error;
        ASSERT_TRUE(m_meter.Start(0, &error)) << error.toStdString();
        m_meter.ConfigureRf([this](ScpiRf& rf) {
            rf.meterSource = [this] {
                m_seen.append(m_sim.State().OutputPowerDbm(true) - kAttenuationDb);
                return m_seen.back();
            };
        });
        putFile(QString::fromLatin1(kVisaAliasFile),
                QByteArray(kDefaultGpibResource) + '=' + m_meter.Resource().toLatin1() + "\n");
        putFile(QString::fromLatin1(kGpibAddrFile.name), kDefaultGpibResource);
        View().VisaConnect();
        ASSERT_EQ(g_nReceiverType, RX_NRP);
        g_nReceiverPort = RECEIVER_EXTERNAL;
        SetRunReceiver(nullptr);  // the program's own receiver: VISA to the meter
    }
    void TearDown() override
    {
        m_meter.ConfigureRf([](ScpiRf& rf) { rf.meterSource = nullptr; });
        CloseExternalReceiver();
        m_meter.Stop();
        CalibrationFixture::TearDown();
    }

    ScpiInstrument m_meter{ScpiKind::NrpMeter};
    QList<double> m_seen;  // every level the meter read, on its own thread
};

TEST_F(EndToEndTest, AGridAcross34DbmConvergesAndTheEepromHoldsWhatTheMeterSaw)
{
    Grid(871, 2, 875, 885, 2, 889, 30, 2, 36);
    View().OnCal();
    ASSERT_TRUE(RunToEnd(120000));
    EXPECT_TRUE(ShownText("Calibration finished!"));
    EXPECT_FALSE(FactorySequenceActive());
    EXPECT_EQ(CommandsStarting("#SPWA").count("#SPWA00340"), 3);  // once per frequency
    EXPECT_EQ(MemoryWrites(), 2 * 3 * 4);
    EXPECT_GE(m_seen.size(), 3 * 4);
    for (const auto& [mhz, address] : {std::pair{871, 1}, {873, 2}, {875, 3}}) {
        for (int level : {30, 32, 34, 36}) {
            const double setting = Stored(level - 20, level + 7, address) / 1000.0;
            const double out = AnalyzerState::LevelControlOutputDbm(setting, mhz);
            EXPECT_NEAR(out, level, 0.05) << mhz << " MHz " << level << " dBm";
        }
    }
    // A power command now hands the tone to what was written: the meter reads the level set.
    MessageBoxScript::Clear();
    PushCommand("#SFA08730");
    PushCommand("#SPA1");
    PushCommand("#SPWA00340");
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    VisaWriteRead(QStringLiteral("MEAS?"));
    const double reading = VisaWriteRead(QString()).toDouble() + kAttenuationDb;
    EXPECT_NEAR(reading, 34.0, 0.05);
}

}  // namespace
