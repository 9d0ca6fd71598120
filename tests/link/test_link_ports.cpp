// Port discovery, the connect button's three states, the disconnect hold and the watchdog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include "link/Protocol.h"
#include "tests/link/LinkFixture.h"

namespace {

// The texts mean "scan devices", "connect device" and "disconnect". The tests set them on the
// button to choose a state, because the button's text decides what ConnectDev and OnButton1 do.
constexpr char kScan[] = "扫描设备";
constexpr char kConnect[] = "连接设备";
constexpr char kDisconnect[] = "断开连接";

// Adds two more simulated analyzers to the fixture's one. They run from the start, but a scan sees
// them only after UsePorts has listed their paths.
class PortsTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        m_second.SetBaud(0);
        ASSERT_TRUE(m_second.Start());
        m_third.SetBaud(0);
        ASSERT_TRUE(m_third.Start());
    }
    void TearDown() override
    {
        m_second.Stop();
        m_third.Stop();
        LinkFixture::TearDown();
    }

    // Replaces the whole list of extra ports, so the fixture's simulator has to be named again if
    // it is to stay. An empty list leaves a scan nothing to find.
    void UsePorts(const QStringList& paths)
    {
        qputenv(SerialPorts::kExtraPortsVariable, paths.join(QLatin1Char(':')).toLocal8Bit());
    }

    // A path that exists but is no serial device: opening it is refused.
    QString NotAPort(const QString& name)
    {
        const QString path = m_root.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QString ButtonText() { return View().m_btnScan->text(); }
    // Asks for the widget's own hidden flag. isVisible would also be false whenever a parent
    // window is not on screen.
    bool Shown(int id) { return !View().Control(id)->isHidden(); }
    bool PortListOffered()
    {
        return Shown(IDC_PORT_LIST) && Shown(IDC_PORT_LABEL) && View().Control(IDC_PORT_LIST)->isEnabled();
    }
    QString PortOpenOn() { return View().m_MSComm.DevicePath(); }

    SimulatedAnalyzer m_second;
    SimulatedAnalyzer m_third;
};

}  // namespace

TEST_F(PortsTest, OnePortIsOpenedAndTheFullDialogueBegins)
{
    // In deterministic mode the test fires the timer itself, so the period of 2000 is never waited
    // for.
    Timers().SetTimer(TimerId::scanCommtimer, 2000);
    Timers().Fire(TimerId::scanCommtimer);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_EQ(PortOpenOn(), m_sim.SlavePath());
    EXPECT_EQ(View().m_ncom, QString::number(SimPort()));
    EXPECT_EQ(View().m_comSet, QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(g_nOpenedPort, SimPort());
    EXPECT_EQ(CommSendPoint, 2);  // "#SR", "#IDN?"
    EXPECT_EQ(CommSendCmd[1], "#IDN?");
    EXPECT_EQ(ButtonText(), QString::fromUtf8(kScan));  // a scan's connection leaves the button
    EXPECT_FALSE(Running(TimerId::ConnectWaitTimer));
    // With the start-up flag off and a model code known, the next scan takes the short dialogue;
    // with either condition missing the identity is asked first.
    g_isSWStart = 0;
    View().m_devType = QStringLiteral("QX-1300");  // identified by the first dialogue
    // ScanComm gives 1 when it opened a port, 0 when the choice is left to the operator or the
    // port failed to open, and -1 when it found nothing.
    EXPECT_EQ(View().ScanComm(), 1);
    ASSERT_EQ(CommSendPoint, 6);  // the short dialogue: "#SR", then stage 2 with the tones off first
    EXPECT_EQ(CommSendCmd[0], "#SR");
    EXPECT_EQ(CommSendCmd[1], "#M2T0");
    EXPECT_EQ(CommSendCmd[4], "#SMREF");
    EXPECT_EQ(g_init, 2);
    // A model code that is not known (emptied by the connect commands): the identity is asked.
    View().m_devType.clear();
    EXPECT_EQ(View().ScanComm(), 1);
    // Behind the tones-off the short dialogue had queued, which a new dialogue keeps.
    ASSERT_GE(CommSendPoint, 2);
    EXPECT_EQ(CommSendCmd[CommSendPoint - 2], "#SR");
    EXPECT_EQ(CommSendCmd[CommSendPoint - 1], "#IDN?");
    EXPECT_EQ(g_init, 0);
}

// A scan a command starts (the connect button, a band chosen with nothing connected) while the
// periodic one still looks ends that one too once it found the port: the next tick would scan
// again, mid-run, and close the port of a transmitting analyzer to open it once more.
TEST_F(PortsTest, AScanThatFoundThePortEndsThePeriodicScan)
{
    Timers().SetTimer(TimerId::scanCommtimer, 2000);
    EXPECT_EQ(View().ScanComm(), 1);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_EQ(PortOpenOn(), m_sim.SlavePath());
}

TEST_F(PortsTest, NoPortKeepsTheScanGoingWithTheButtonHidden)
{
    UsePorts({});
    Timers().SetTimer(TimerId::scanCommtimer, 2000);
    Timers().Fire(TimerId::scanCommtimer);
    // Finding nothing is the result that keeps the periodic scan alive. A port opened or a list
    // offered ends it.
    EXPECT_TRUE(Running(TimerId::scanCommtimer));
    EXPECT_EQ(View().ScanComm(), -1);
    EXPECT_EQ(ButtonText(), QString::fromUtf8(kScan));
    EXPECT_FALSE(Shown(IDC_SCAN));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(PortsTest, TheScanStopsTheLinkFirst)
{
    g_init = 6;
    g_nInitialization = 1;
    TagSettingcheck = 1;
    // The start value is 0x64. The stop clears bit 0x04 and leaves the others, hence 0x60 below.
    g_bySstStatus = 0x60 | 0x04;
    PushCommand("#IMP?");
    View().tagCommPend = 15;
    for (int id : {TimerId::SettingCheck, TimerId::commsendTimer, TimerId::WaitCommTimer})
        Timers().SetTimer(id, 100);
    // With no port to find, the scan queues no new dialogue and starts no timer, so the empty
    // state checked below comes from the stop alone.
    UsePorts({});
    EXPECT_EQ(View().ScanComm(), -1);
    EXPECT_EQ(g_init, 0);
    EXPECT_EQ(g_nInitialization, 0);
    EXPECT_EQ(TagSettingcheck, 0);
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_EQ(View().tagCommPend, 0);
    EXPECT_EQ(g_bySstStatus, 0x60);
    EXPECT_TRUE(Timers().Running().empty());
    EXPECT_TRUE(Shown(IDC_LAMP_UNLIT));
    EXPECT_FALSE(Shown(IDC_LAMP_GREEN));
}

// With exactly two ports the scan picks without asking: it skips the one in g_nOpenedPort and
// takes the other. If the stored number matches neither, the first one listed is taken.
TEST_F(PortsTest, OfTwoPortsTheOneNotOpenedLastIsTaken)
{
    UsePorts({m_sim.SlavePath(), m_second.SlavePath()});
    const int first = SerialPorts::NumberForDevice(m_sim.SlavePath());
    const int second = SerialPorts::NumberForDevice(m_second.SlavePath());
    g_nOpenedPort = first;
    EXPECT_EQ(View().ScanComm(), 1);
    EXPECT_EQ(PortOpenOn(), m_second.SlavePath());
    EXPECT_EQ(g_nOpenedPort, second);
    g_nOpenedPort = 7;  // opened last: neither of them
    EXPECT_EQ(View().ScanComm(), 1);
    EXPECT_EQ(PortOpenOn(), m_sim.SlavePath());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// Without a remembered port there is nothing to tell the two apart, so the scan opens neither,
// ends the periodic scan and waits for the operator.
TEST_F(PortsTest, TwoPortsWithoutAPortOpenedBeforeAreOffered)
{
    UsePorts({m_sim.SlavePath(), m_second.SlavePath()});
    Timers().SetTimer(TimerId::scanCommtimer, 2000);
    Timers().Fire(TimerId::scanCommtimer);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_TRUE(PortListOffered());
}

TEST_F(PortsTest, ThreePortsAreOfferedAndOnlyTheOperatorConnects)
{
    UsePorts({m_sim.SlavePath(), m_second.SlavePath(), m_third.SlavePath()});
    // A remembered port decides only between two. With three it is ignored and the port stays
    // closed.
    g_nOpenedPort = SerialPorts::NumberForDevice(m_sim.SlavePath());
    Timers().SetTimer(TimerId::scanCommtimer, 2000);
    Timers().Fire(TimerId::scanCommtimer);
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_TRUE(PortListOffered());
    EXPECT_EQ(ButtonText(), QString::fromUtf8(kConnect));
    EXPECT_TRUE(Shown(IDC_SCAN));
    QComboBox* list = View().m_cbPort;
    ASSERT_EQ(list->count(), 3);
    // The list must keep the order of g_portList, as the operator's choice is made by position.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->itemText(i), g_portList[i]);
    EXPECT_EQ(g_nPortCount, 3);

    // The operator picks the third port.
    list->setCurrentIndex(2);
    View().m_btnScan->click();
    EXPECT_EQ(PortOpenOn(), m_third.SlavePath());
    // Connecting by the button starts the watchdog timer, which a connection made by a scan does
    // not.
    EXPECT_TRUE(Running(TimerId::ConnectWaitTimer));
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("没有选择频带"));
    EXPECT_EQ(CommSendCmd[1], "#IDN?");
}

TEST_F(PortsTest, TheListIsRebuiltOnEveryScan)
{
    UsePorts({m_sim.SlavePath(), m_second.SlavePath(), m_third.SlavePath()});
    EXPECT_EQ(View().ScanComm(), 0);
    UsePorts({m_sim.SlavePath()});
    EXPECT_EQ(View().ScanComm(), 1);
    EXPECT_EQ(g_nPortCount, 1);
    // Entries left from the longer scan must be emptied, not just hidden by the smaller count.
    EXPECT_TRUE(g_portList[1].isEmpty());
    EXPECT_TRUE(g_portList[2].isEmpty());
}

TEST_F(PortsTest, AtMostSixteenPortNames)
{
    // None of these paths can be opened, but with more than two ports the scan doesn't try, so no
    // message interferes.
    QStringList paths;
    for (int i = 0; i < 18; ++i)
        paths << NotAPort(QStringLiteral("port%1").arg(i));
    UsePorts(paths);
    EXPECT_EQ(View().ScanComm(), 0);
    EXPECT_EQ(g_nPortCount, kPortListSize);
    // Extra ports are numbered from COM3, so the sixteenth and last one kept, at index 15, is
    // COM18. The two paths beyond it are dropped.
    EXPECT_EQ(g_portList[15], QStringLiteral("COM18"));
    EXPECT_EQ(View().m_cbPort->count(), kPortListSize);
}

TEST_F(PortsTest, APortThatCannotBeOpenedIsReportedAndTheListOffered)
{
    UsePorts({NotAPort(QStringLiteral("notaport"))});
    // A port that was found but refused also ends the periodic scan; otherwise the same message
    // would come back with every tick.
    Timers().SetTimer(TimerId::scanCommtimer, 2000);
    EXPECT_EQ(View().ScanComm(), 0);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Port[COM3] is not be connected!"));
    EXPECT_FALSE(Running(TimerId::scanCommtimer));
    EXPECT_TRUE(PortListOffered());
    EXPECT_EQ(g_init, 0);
}

TEST_F(PortsTest, TheThirdScanAfterTimeOutsFindsNothingThenScanningGoesOn)
{
    for (int scan = 1; scan <= 2; ++scan) {
        // Set before each scan to stand for a link that ended in time-outs. Two such scans connect
        // again and raise g_nFailedScans; the third reports nothing found, although the port is
        // still listed, and sets the counter back to 0. The fourth then connects.
        CommPendCt = 5;
        EXPECT_EQ(View().ScanComm(), 1) << scan;
        EXPECT_EQ(g_nFailedScans, scan);
    }
    CommPendCt = 5;
    EXPECT_EQ(View().ScanComm(), -1);
    EXPECT_EQ(g_nFailedScans, 0);
    EXPECT_FALSE(Shown(IDC_SCAN));
    EXPECT_EQ(View().ScanComm(), 1);
}

TEST_F(PortsTest, PortTextsOfTheList)
{
    // The number is the text after "COM" up to the last colon, or to the end if there is none. So
    // "COM4:a:b" gives "4:a", and the digits are not checked at this step.
    const struct {
        const char* text;
        const char* number;
    } cases[] = {{"COM12", "12"}, {"COM9:USB serial", "9"}, {"COM4:a:b", "4:a"}, {"COMx", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Needed in every round, because the failed connection of the round before set the button
        // back to the scan text.
        View().m_btnScan->setText(QString::fromUtf8(kConnect));
        View().m_cbPort->clear();
        View().m_cbPort->addItem(QString::fromLatin1(c.text));
        View().OnButton1();
        EXPECT_EQ(View().m_ncom, QString::fromLatin1(c.number));
        // None of them names the simulator: the connection fails.
        EXPECT_FALSE(View().m_MSComm.GetPortOpen());
        EXPECT_EQ(ButtonText(), QString::fromUtf8(kScan));
        EXPECT_FALSE(PortListOffered());
        EXPECT_FALSE(Running(TimerId::ConnectWaitTimer));
    }
}

TEST_F(PortsTest, APortTextWithoutDigitsIsNotConnected)
{
    ASSERT_TRUE(OpenSimPort());
    View().m_ncom = QStringLiteral("x");
    // The port text is rejected before the current port is touched, so a bad entry can't cut an
    // existing connection.
    EXPECT_EQ(View().SetComm(), 0);
    EXPECT_EQ(PortOpenOn(), m_sim.SlavePath());  // the open port is left alone
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// The highest number accepted is 16. The message asks the operator to change the device's port
// number to one below 17, and no opening is attempted.
TEST_F(PortsTest, APortNumberAbove16AsksForRenumbering)
{
    View().m_ncom = QStringLiteral("17");
    EXPECT_EQ(View().SetComm(), 0);
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("请修改你的设备的串口号，使之小于17")));
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
}

// A disconnect shows at once on the button, the queue and the timers, but the port itself stays
// open for 20 ticks of the layout timer.
TEST_F(PortsTest, TheDisconnectHoldClosesThePortTwoSecondsLater)
{
    View().m_btnScan->setText(QString::fromUtf8(kDisconnect));
    ASSERT_TRUE(OpenSimPort());
    View().m_devType = QStringLiteral("QX-1300");
    for (int id : {TimerId::SettingCheck, TimerId::commsendTimer, TimerId::WaitCommTimer,
                   TimerId::HardBandInitOn})
        Timers().SetTimer(id, 100);
    PushCommand("#SR");
    View().OnButton1();
    EXPECT_EQ(View().m_connectHold, 20);
    EXPECT_EQ(ButtonText(), QString::fromUtf8(kConnect));
    EXPECT_TRUE(View().m_devType.isEmpty());
    EXPECT_EQ(View().m_replyFlag, QStringLiteral("0"));
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_TRUE(PortListOffered());
    EXPECT_TRUE(Timers().Running().empty());
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());

    View().OnButton1();  // within the hold: nothing
    EXPECT_EQ(ButtonText(), QString::fromUtf8(kConnect));
    EXPECT_EQ(View().m_connectHold, 20);
    // Nineteen ticks bring the hold from 20 down to 1 with the port still open; the twentieth
    // brings it to 0 and closes the port.
    for (int tick = 1; tick < 20; ++tick)
        Timers().Fire(TimerId::LayoutTimer);
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    Timers().Fire(TimerId::LayoutTimer);
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_EQ(View().m_connectHold, 0);
}

TEST_F(PortsTest, TheWatchdogDropsAPendingStartWithoutAModelCode)
{
    // The fault names no command, so it holds for all of them and no reply can ever supply a model
    // code.
    m_sim.AddFault(SimFault(FaultKind::Silence));
    View().m_btnScan->setText(QString::fromUtf8(kConnect));
    View().m_ncom = QString::number(SimPort());
    g_bStartAfterConnect = 1;
    EXPECT_EQ(View().ConnectDev(), 1);
    EXPECT_TRUE(Running(TimerId::ConnectWaitTimer));
    // Ten ticks are only counted. The eleventh gives up: it closes the port, stops the timer,
    // resets the counter and drops the pending start, all without a message.
    for (int tick = 0; tick < 10; ++tick)
        Timers().Fire(TimerId::ConnectWaitTimer);
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    EXPECT_EQ(g_nConnectWaitTicks, 10);
    Timers().Fire(TimerId::ConnectWaitTimer);
    EXPECT_FALSE(View().m_MSComm.GetPortOpen());
    EXPECT_FALSE(Running(TimerId::ConnectWaitTimer));
    EXPECT_EQ(g_nConnectWaitTicks, 0);
    EXPECT_EQ(g_bStartAfterConnect, 0);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(PortsTest, TheWatchdogSeesTheModelCodeAndShowsTheDisconnectState)
{
    View().m_btnScan->setText(QString::fromUtf8(kConnect));
    View().m_ncom = QString::number(SimPort());
    g_bStartAfterConnect = 1;
    ASSERT_EQ(View().ConnectDev(), 1);
    // Drive fires the send, reply and band timers but not the watchdog, so the button can't change
    // until the watchdog is fired by hand below.
    ASSERT_TRUE(Drive([this] { return !View().m_devType.isEmpty(); }));
    Timers().Fire(TimerId::ConnectWaitTimer);
    EXPECT_EQ(ButtonText(), QString::fromUtf8(kDisconnect));
    EXPECT_FALSE(PortListOffered());
    EXPECT_FALSE(Running(TimerId::ConnectWaitTimer));
    // Handed to the run start, which waits for the end of the start-up dialogue (timer 34).
    EXPECT_EQ(g_bStartAfterConnect, 1);
    EXPECT_EQ(Timers().Period(TimerId::WaitQueueTimer), 300);
}

TEST_F(PortsTest, ConnectDevResults)
{
    UsePorts({});
    View().m_btnScan->setText(QString::fromUtf8(kScan));
    // A stale number: a scan that finds no port must also forget the port opened last.
    g_nOpenedPort = 5;
    EXPECT_EQ(View().ConnectDev(), -1);
    EXPECT_EQ(g_nOpenedPort, 0);
    View().m_btnScan->setText(QString::fromUtf8(kConnect));
    // No device has this number, so opening fails. The button then falls back to the scan text and
    // the lamp goes dark.
    View().m_ncom = QStringLiteral("9");
    g_nInitialization = 1;
    View().m_Band_sel = QStringLiteral("LTE");
    EXPECT_EQ(View().ConnectDev(), 0);
    EXPECT_EQ(g_nInitialization, 0);
    EXPECT_EQ(ButtonText(), QString::fromUtf8(kScan));
    EXPECT_TRUE(Shown(IDC_LAMP_UNLIT));
    EXPECT_EQ(View().m_Band_sel, QStringLiteral("LTE"));  // ConnectDev leaves the band alone
    // The disconnect state keeps the band timer running.
    View().m_btnScan->setText(QString::fromUtf8(kDisconnect));
    // OnButton1 stops this timer on a disconnect, while ConnectDev called directly leaves it
    // running and only starts the hold.
    Timers().SetTimer(TimerId::HardBandInitOn, 10);
    EXPECT_EQ(View().ConnectDev(), 0);
    EXPECT_TRUE(Running(TimerId::HardBandInitOn));
    EXPECT_EQ(View().m_connectHold, 20);
    EXPECT_EQ(View().ConnectDev(), 0);  // held
}
