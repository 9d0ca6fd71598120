// The USB power sensor on the kernel's test-and-measurement driver, against a simulated
// device file: found when present, set up with its SCPI settings, read as level texts.
#include <QElapsedTimer>

#include "common/ShellTypes.h"
#include "link/ReceiverReading.h"
#include "platform/UsbtmcSensor.h"
#include "sim/SimulatedUsbtmcSensor.h"
#include "tests/link/ReceiverFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class UsbtmcSensorTest : public ReceiverFixture {
protected:
    void SetUp() override
    {
        ReceiverFixture::SetUp();
        QString error;
        ASSERT_TRUE(m_sensor.Start(&error)) << error.toStdString();
        qputenv(kUsbtmcDevicesVariable, m_sensor.DevicePath().toLocal8Bit());
    }
    void TearDown() override
    {
        ReceiverFixture::TearDown();
        qunsetenv(kUsbtmcDevicesVariable);
        m_sensor.Stop();
    }
    // The device file's reader runs on its own thread: the last line sent may still be on its
    // way to it.
    bool CommandArrived(const QByteArray& command)
    {
        return WaitFor([&] { return !m_sensor.Commands().isEmpty() && m_sensor.Commands().last() == command; },
                       10000);
    }
    SimulatedUsbtmcSensor m_sensor;
};

}  // namespace

TEST_F(UsbtmcSensorTest, APresentDeviceIsTheSensorAndIsSetUp)
{
    ConnectExternalReceiver();
    ASSERT_EQ(g_nReceiverType, RX_NRPZ);
    EXPECT_NE(g_hNrpSession, 0u);
    ASSERT_TRUE(CommandArrived("INIT:CONT ON"));
    EXPECT_EQ(m_sensor.Commands(),
              (QList<QByteArray>{"*IDN?", "*RST", "SENS:FUNC \"POW:AVG\"", "SENS:APER 0.01", "SENS:SMO:STAT ON",
                                 "SENS:AVER:STAT ON", "SENS:AVER:COUN:AUTO ON", "SENS:AVER:COUN:AUTO:NSR 0.1",
                                 "SENS:AVER:COUN:AUTO:MTIM 64", "INIT:CONT ON"}));
    g_nReceiverType = RX_NRPZ;
    CloseExternalReceiver();
    EXPECT_TRUE(CommandArrived("INIT:CONT OFF"));
}

TEST_F(UsbtmcSensorTest, ReadingsGiveTheLevelTextsAndBadRepliesNone)
{
    ConnectExternalReceiver();
    ASSERT_EQ(g_nReceiverType, RX_NRPZ);
    const struct {
        QByteArray reply;
        std::optional<QString> text;
    } cases[] = {
        {"1.000000e-03", QStringLiteral("0.000")},  // 1 mW
        {"1e-09", QStringLiteral("-60.000")},
        {"1e-12", QStringLiteral("-80")},           // below the floor
        {"0", QStringLiteral("-80")},
        {"1.0e-03,2.0e-03", QStringLiteral("0.000")},  // the first value of a list
        {"NOT A NUMBER", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        m_sensor.SetReply(c.reply);
        const std::optional<ReceiverReading> reading = ReadExternalReceiver();
        EXPECT_EQ(reading ? std::optional<QString>(reading->text) : std::nullopt, c.text) << c.reply.constData();
    }
    EXPECT_EQ(m_sensor.Commands().count("FETC?"), qsizetype(std::size(cases)));
}

TEST_F(UsbtmcSensorTest, ASilentSensorTimesOutAndTheSimulatedOneWins)
{
    NrpSession session = 0;
    ASSERT_EQ(rsnrpz_init("USB::0x0aad::*", true, true, &session), NRP_SUCCESS);
    ASSERT_EQ(rsnrpz_chans_initiate(session), NRP_SUCCESS);
    m_sensor.SetReply({});
    double watts = 5.0;
    EXPECT_EQ(rsnrpz_meass_readMeasurement(session, 1, 300, &watts), NRP_ERROR_TIMEOUT);
    EXPECT_EQ(watts, 5.0);  // left alone
    EXPECT_EQ(rsnrpz_close(session), NRP_SUCCESS);
    ASSERT_TRUE(CommandArrived("INIT:CONT OFF"));

    // The simulated sensor, when there is one, is taken before any device file.
    PowerSensorSim::Install({1e-3, NRP_SUCCESS});
    const qsizetype before = m_sensor.Commands().size();
    ASSERT_EQ(rsnrpz_init("USB::0x0aad::*", true, true, &session), NRP_SUCCESS);
    EXPECT_EQ(m_sensor.Commands().size(), before);
    EXPECT_EQ(rsnrpz_close(session), NRP_SUCCESS);
}

// A run's reading of a silent sensor gives up after the run's exchange bound, not the sensor's
// own 10 s.
TEST_F(UsbtmcSensorTest, UnderTheRunsBoundASilentSensorIsALostReadingAfterTheBound)
{
    ConnectExternalReceiver();
    ASSERT_EQ(g_nReceiverType, RX_NRPZ);
    m_sensor.SetReply({});
    QElapsedTimer clock;
    clock.start();
    {
        const ReceiverExchangeBound bound(kRunExchangeBoundMs);
        EXPECT_EQ(ReadExternalReceiver(AnalyzerReadOrder::MarkerThenSweep), std::nullopt);
    }
    EXPECT_GE(clock.elapsed(), qint64(kRunExchangeBoundMs) - 50);
    EXPECT_LT(clock.elapsed(), qint64(kSensorTimeoutMs) / 2);
}

// A reply that comes after the reader gave up on it goes out just before the next query's own:
// the next reading is that query's level, neither the late one nor lost.
TEST_F(UsbtmcSensorTest, AReplyLatePastTheWaitIsNotTheNextReading)
{
    ConnectExternalReceiver();
    ASSERT_EQ(g_nReceiverType, RX_NRPZ);
    const ReceiverExchangeBound bound(kRunExchangeBoundMs);
    ReplyFaults late;
    late.lateBeyond = true;
    m_sensor.SetReplyFaults(late);
    m_sensor.SetReply("1e-09");  // -60 dBm, held past the wait
    EXPECT_EQ(ReadExternalReceiver(), std::nullopt);
    m_sensor.SetReplyFaults({});
    m_sensor.SetReply("1e-10");
    const std::optional<ReceiverReading> next = ReadExternalReceiver();
    EXPECT_EQ(next ? std::optional<QString>(next->text) : std::nullopt, QStringLiteral("-70.000"));
}

TEST(UsbtmcCandidates, ListedPathsFollowTheKernelDevices)
{
    qputenv(kUsbtmcDevicesVariable, "/tmp/a:/tmp/b");
    const QStringList paths = UsbtmcCandidates("USB::0x0aad::*");
    qunsetenv(kUsbtmcDevicesVariable);
    ASSERT_GE(paths.size(), 2);
    EXPECT_EQ(paths.mid(paths.size() - 2), QStringList({"/tmp/a", "/tmp/b"}));
    for (const QString& path : paths.mid(0, paths.size() - 2))
        EXPECT_TRUE(path.startsWith(QStringLiteral("/dev/usbtmc")));
}
