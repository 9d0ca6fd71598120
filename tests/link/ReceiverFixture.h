#pragma once
// The external receivers as the program drives them, against the simulated SCPI instrument
// on loopback (reached through an alias of the settings folder's "visa_alias.ccz"), the
// simulated power sensor and scripted message boxes.
#include <QStringList>
#include <QTest>

#include <ostream>

#include "common/ExternalReceiver.h"
#include "link/ExternalReceivers.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSensor.h"
#include "platform/Visa.h"
#include "sim/ScpiInstrument.h"
#include "tests/support/ZolTestCase.h"
#include "tests/support/WaitFor.h"

// Readable failures for texts and lists of them.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class ReceiverFixture : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetExternalReceiver();
        PowerSensorSim::Reset();
        qunsetenv(kSimSensorVariable);
        MessageBoxScript::Begin();
        QString error;
        ASSERT_TRUE(m_instrument.Start(0, &error)) << error.toStdString();
        m_instrument.ConfigureRf([](ScpiRf& rf) {
            rf.model.SetNoiseSigma(0.0);
            rf.model.SetRipple(0.0);
        });
    }
    void TearDown() override
    {
        g_nReceiverType = RX_NRPZ;  // closes the sensor too
        CloseExternalReceiver();
        EXPECT_EQ(VisaOpenSessionCount(), 0);
        MessageBoxScript::End();
        PowerSensorSim::Reset();
        ResetExternalReceiver();
        ZolTestCase::TearDown();
    }

    // The instrument answers at this GPIB address.
    void AliasAt(const char* gpib)
    {
        putFile(QString::fromLatin1(kVisaAliasFile),
                QByteArray(gpib) + '=' + m_instrument.Resource().toLatin1() + "\n");
    }
    // What the instrument received; commands without a reply may still be on their way, so
    // this waits a little for at least `atLeast` lines.
    QStringList Received(int atLeast = 0) const
    {
        [[maybe_unused]] const bool arrived = QTest::qWaitFor(
            [&] { return m_instrument.ReceivedCommands().size() >= atLeast; }, kEventBoundMs);
        QStringList lines;
        for (const QByteArray& line : m_instrument.ReceivedCommands())
            lines.append(QString::fromLatin1(line));
        return lines;
    }
    // Commands go one way without an answer; a query answered means the instrument has taken
    // everything sent before it.
    void Sync()
    {
        VisaWriteRead(QStringLiteral("*OPC?"));
        ASSERT_EQ(VisaWriteRead(QString()), "1\n");
    }
    // What the instrument received before now: once a query is answered it has taken
    // everything sent before it (the query itself is left out). For "nothing was sent".
    QStringList ReceivedBeforeNow()
    {
        Sync();
        QStringList lines = Received();
        if (!lines.isEmpty() && lines.last() == QLatin1String("*OPC?"))
            lines.removeLast();
        return lines;
    }
    // Connections the instrument accepted; it counts them on its own thread, a moment after
    // the program's side is connected.
    int Connections(int atLeast) const
    {
        [[maybe_unused]] const bool arrived =
            QTest::qWaitFor([&] { return m_instrument.Connections() >= atLeast; }, kEventBoundMs);
        return m_instrument.Connections();
    }
    ViUInt32 SessionAttribute(ViAttr attribute) const
    {
        ViUInt32 value = 0;
        EXPECT_EQ(viGetAttribute(g_hVisaInstr, attribute, &value), VI_SUCCESS);
        return value;
    }
    // Connected to the instrument at the default address (also stored, so that the silent
    // reconnect finds it), its log cleared.
    void ConnectAtDefault(const QByteArray& identity = {})
    {
        m_instrument.SetIdentity(identity);
        AliasAt(kDefaultGpibResource);
        putFile("gpib_addr.ccz", kDefaultGpibResource);
        ConnectExternalReceiver();
        ASSERT_EQ(g_nVisaStatus, VI_SUCCESS);
        Sync();
        m_instrument.ClearLog();
    }

    ScpiInstrument m_instrument;
};

// The fourteen commands of the example set-up file "1775#100#-60#100#".
inline QStringList ExampleSetupCommands()
{
    return {"FREQUENCY:CENTER 1775000000Hz", "FREQUENCY:SPAN 100000Hz",
            "DISP:WIND:TRAC:Y:RLEV -60dBm",  "DISP:WIND:TRAC:Y:SCAL 100dB",
            "INP:ATT 0dB",                   "INP:GAIN:STAT ON",
            "BAND:RES 10Hz",                 "BAND:VID 10Hz",
            "DISP:WIND:TRAC:Y:SPAC LOG",     "CALC:MARK1 ON",
            "INIT;*WAI",                     "CALC:MARK:STAT ON",
            "CALC:MARK:TRAC 1",              "CALC:MARK:MAX:AUTO ON"};
}
