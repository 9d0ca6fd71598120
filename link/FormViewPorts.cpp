// Finding the analyzer's serial port, opening it, the connect button's three states and the
// two timers of a connection: the port scan (timer 25) and the connect watchdog (timer 6).
#include <QComboBox>
#include <QString>

#include "common/DeviceCommandQueue.h"
#include "common/FactorySequence.h"
#include "common/FrameSeam.h"
#include "common/InstrumentLinkState.h"
#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/SerialPorts.h"

namespace {

using LinkView::ConnectState;

constexpr int kHighestPort = 16;
constexpr int kPortPrefixLength = 3;   // "COM"
constexpr int kFailedScansLimit = 2;   // the third scan after reply time-outs finds nothing
constexpr int kConnectHoldTicks = 20;  // layout-timer ticks before a disconnect closes the port
constexpr int kConnectWaitLimit = 10;  // watchdog ticks without a model code
constexpr char kNotConnected[] = "Port[%1] is not be connected!";
constexpr char kRenumberMessage[] =
    "请修改你的设备的串口号，使之小于17\n我的电脑->设备管理器->双击:通讯端口->选择端口设置\n"
    "再点击里面的高级选项，里面有 COM 端口号的列表设置，选择你要更改成的 COM 号(例如 COM3)就可以了。\n"
    "最后刷新程序驱动，就可以看到原来的 COM** 变成 COM3 了";

QString NoBand() { return QString::fromUtf8(LinkView::kNoBandText); }

void StopLink(CKesmarFormView& view)
{
    TagSettingcheck = 0;
    g_nInitialization = 0;
    g_init = 0;
    LinkView::ShowLampsNotConnected(view);
    view.Timers().KillTimer(TimerId::SettingCheck);
    view.Timers().KillTimer(TimerId::commsendTimer);
    view.Timers().KillTimer(TimerId::WaitCommTimer);
    tagtemp = 0;
    ResetQueueKeepingStops();  // the next dialogue sends a stop's tones-off first
    view.tagCommPend = 0;
    g_bySstStatus &= static_cast<unsigned char>(~kSstSelfSweep);
}

// The list is rebuilt on every scan, so a port that went away leaves no name behind.
void RebuildPortList()
{
    for (QString& name : g_portList)
        name.clear();
    const QList<SerialPortEntry> ports = SerialPorts::List();
    g_nPortCount = 0;
    for (const SerialPortEntry& port : ports) {
        if (g_nPortCount >= kPortListSize) {
            TraceOut("port list full: %s left out\n", qPrintable(port.portName));
            break;
        }
        g_portList[g_nPortCount++] = port.portName;
    }
}

int PortNumber(const QString& name) { return LeadingInt(name.mid(kPortPrefixLength).toLatin1()); }

// The short dialogue only for an analyzer that was identified before: a connection after a
// loss, or one whose model code was emptied by the connect commands, asks for the identity.
// The scan found its port, whoever started it: the periodic scan is over, or its next tick
// would close the port of a connected analyzer to open it again.
void StartDialogue(CKesmarFormView& view)
{
    view.Timers().KillTimer(TimerId::scanCommtimer);
    if (g_isSWStart || view.m_devType.isEmpty())
        view.DoInitPA();
    else
        view.InitPA();
}

void ReportNotConnected(CKesmarFormView& view, const QString& port)
{
    view.Timers().KillTimer(TimerId::scanCommtimer);
    AfxMessageBox(QString::fromLatin1(kNotConnected).arg(port));
}

// The operator chooses the port: the periodic scan is over.
int OfferPortList(CKesmarFormView& view)
{
    view.Timers().KillTimer(TimerId::scanCommtimer);
    LinkView::ShowPortList(view, true);
    LinkView::SetConnectButton(view, ConnectState::Connect);
    LinkView::SetConnectButtonShown(view, true);
    if (QComboBox* list = view.m_cbPort) {
        for (int i = 0; i < g_nPortCount; ++i) {
            if (i < list->count())
                list->setItemText(i, g_portList[i]);
            else
                list->addItem(g_portList[i]);
        }
    }
    return 0;
}

// Two or more ports: connect at once to the port in use, or, of exactly two ports, to the
// one that was not opened last; otherwise the operator chooses.
int ScanSeveralPorts(CKesmarFormView& view)
{
    QString tried;
    if (LinkView::ConnectButtonText(view) == QString::fromUtf8(LinkView::kDisconnectText)) {
        tried = QStringLiteral("COM") + view.m_ncom;
    } else if (g_nPortCount == 2 && g_nOpenedPort != 0) {
        tried = PortNumber(g_portList[0]) == g_nOpenedPort ? g_portList[1] : g_portList[0];
        view.m_ncom = tried.mid(kPortPrefixLength);
    } else {
        return OfferPortList(view);
    }
    if (view.SetComm()) {
        StartDialogue(view);
        return 1;
    }
    ReportNotConnected(view, tried);
    return OfferPortList(view);
}

// "COM12" gives "12"; a text with a colon keeps what stands before its last colon.
QString PortTextNumber(const QString& text)
{
    QString number = text.mid(kPortPrefixLength);
    const int colon = number.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        number.truncate(colon);
    return number;
}

void ConnectFailed(CKesmarFormView& view)
{
    LinkView::SetConnectButton(view, ConnectState::Scan);
    LinkView::ShowPortList(view, false);
}

// The disconnect state: the link stops at once, the port closes when the hold runs out.
void Disconnect(CKesmarFormView& view, bool stopBandTimer)
{
    view.m_devType.clear();
    view.m_connectHold = kConnectHoldTicks;
    TagSettingcheck = 0;
    view.Timers().KillTimer(TimerId::SettingCheck);
    view.Timers().KillTimer(TimerId::WaitCommTimer);
    view.Timers().KillTimer(TimerId::commsendTimer);
    TagWaitTimerIsKilled = 1;
    if (stopBandTimer)
        view.Timers().KillTimer(TimerId::HardBandInitOn);
    view.m_replyFlag = QStringLiteral("0");
    EmptyCommandQueue();
    LinkView::SetConnectButton(view, ConnectState::Connect);
    g_nInitialization = 0;
    LinkView::ShowPortList(view, true);
    LinkView::ShowLampsNotConnected(view);
}

// A tone the analyzer was not heard switching off (a stop's tones-off still queued behind a slow
// reply) goes off, answered, before the link stops: the disconnect lets go of the analyzer as
// the exit does. A second click while it waits changes nothing.
void LetGoAndDisconnect(CKesmarFormView& view, bool stopBandTimer)
{
    if (view.ReleaseUnderWay())
        return;
    if (g_byTonesOnWire != 0 && view.m_MSComm.GetPortOpen() &&
        view.ReleaseAnalyzer([&view, stopBandTimer] {
            view.EndRelease();
            Disconnect(view, stopBandTimer);
        }))
        return;
    Disconnect(view, stopBandTimer);
}

// Returns the button's text, after the common first steps of both connect commands.
QString BeginConnectCommand(CKesmarFormView& view)
{
    view.m_devType.clear();
    view.UpdateData(false);
    g_init = 0;
    return LinkView::ConnectButtonText(view);
}

bool ConnectTo(CKesmarFormView& view)
{
    if (!view.SetComm())
        return false;
    g_init = 0;
    view.DoInitPA();
    view.Timers().SetTimer(TimerId::ConnectWaitTimer, LinkView::kConnectWaitMs);
    return true;
}

}  // namespace

int CKesmarFormView::ScanComm()
{
    StopLink(*this);
    if (LinkView::RunGoing(*this))
        StopMeasOnLinkLoss(RunBreak::LinkLost);
    RebuildPortList();
    if (CommPendCt > LinkView::kSilentTicks)
        ++g_nFailedScans;
    CommPendCt = 0;
    if (g_nPortCount == 0 || g_nFailedScans > kFailedScansLimit) {
        g_nFailedScans = 0;
        LinkView::SetConnectButton(*this, ConnectState::Scan);
        LinkView::SetConnectButtonShown(*this, false);
        return -1;
    }
    if (g_nPortCount > 1)
        return ScanSeveralPorts(*this);
    m_ncom = g_portList[0].mid(kPortPrefixLength);
    if (SetComm()) {
        StartDialogue(*this);
        return 1;
    }
    if (g_isSWStart)
        g_init = 0;
    ReportNotConnected(*this, g_portList[0]);
    return OfferPortList(*this);
}

int CKesmarFormView::SetComm()
{
    const int port = LeadingInt(m_ncom.toLatin1());
    if (port < 1) {
        // A port text without digits names no port: not connected, the port stays as it is.
        TraceOut("port \"%s\" names no port\n", qPrintable(m_ncom));
        return 0;
    }
    if (port > kHighestPort) {
        AfxMessageBox(QString::fromUtf8(kRenumberMessage));
        CloseReceiverSessions();
        QuitProgram();
        return 0;
    }
    if (m_MSComm.GetPortOpen())
        m_MSComm.SetPortOpen(false);
    g_nOpenedPort = port;
    m_comSet = QString::fromLatin1(Protocol::kLineSettings);
    m_MSComm.SetCommPort(static_cast<short>(port));
    m_MSComm.SetSettings(m_comSet);
    m_MSComm.SetInputMode(CMSComm::kInputModeText);
    m_MSComm.SetInputLen(0);
    m_MSComm.SetRThreshold(1);
    if (m_MSComm.GetPortOpen())
        m_MSComm.SetPortOpen(false);
    m_MSComm.SetPortOpen(true);
    if (!m_MSComm.GetPortOpen()) {
        // The port layer may refuse for want of its lock file (a full disk) while the analyzer
        // whose port was lost with a tone on is back on its device: the program cannot talk to
        // it, but the refused open wrote its tones-off.
        return 0;
    }
    return 1;
}

void CKesmarFormView::OnButton1()
{
    if (m_connectHold > 0)
        return;
    const QString state = BeginConnectCommand(*this);
    if (state == QString::fromUtf8(LinkView::kScanText)) {
        g_nOpenedPort = 0;
        ScanComm();
    } else if (state == QString::fromUtf8(LinkView::kConnectText)) {
        UpdateData(true);
        const QString text = m_cbPort ? m_cbPort->currentText() : QString();
        m_Band_sel = NoBand();
        if (!text.isEmpty())
            m_ncom = PortTextNumber(text);
        if (!ConnectTo(*this))
            ConnectFailed(*this);
    } else {
        m_Band_sel = NoBand();
        LetGoAndDisconnect(*this, true);
    }
}

int CKesmarFormView::ConnectDev()
{
    if (m_connectHold > 0)
        return 0;
    const QString state = BeginConnectCommand(*this);
    if (state == QString::fromUtf8(LinkView::kScanText)) {
        g_nOpenedPort = 0;
        return ScanComm();
    }
    if (state == QString::fromUtf8(LinkView::kConnectText)) {
        if (ConnectTo(*this))
            return 1;
        ConnectFailed(*this);
        g_nInitialization = 0;
        LinkView::ShowLampsNotConnected(*this);
        return 0;
    }
    LetGoAndDisconnect(*this, false);
    return 0;
}

void CKesmarFormView::ScanCommTimerTick() { ScanComm(); }

void CKesmarFormView::OnConnectWaitTimer()
{
    if (g_nConnectWaitTicks < kConnectWaitLimit) {
        if (m_devType.isEmpty()) {
            ++g_nConnectWaitTicks;
            return;
        }
        LinkView::SetConnectButton(*this, ConnectState::Disconnect);
        LinkView::ShowPortList(*this, false);
        g_nConnectWaitTicks = 0;
        Timers().KillTimer(TimerId::ConnectWaitTimer);
        // A pending start waits for the end of the start-up dialogue, then takes the button's way.
        StartAfterConnect();
        return;
    }
    Timers().KillTimer(TimerId::ConnectWaitTimer);
    g_nConnectWaitTicks = 0;
    if (m_MSComm.GetPortOpen())
        m_MSComm.SetPortOpen(false);
    // The start that waited for this connection goes with it; left running, its timer would
    // start the run on the closed port.
    LinkView::DropWaitingStart(*this);
}

void CKesmarFormView::OnPortLost()
{
    if (m_MSComm.GetPortOpen())
        return;  // opened again meanwhile
    if (LettingGo()) {
        EndReleaseWait();  // nothing more reaches the analyzer
        return;
    }
    if (FactorySequenceActive()) {
        // The sequence ends itself, saying so, when its next command finds the port closed.
        LinkView::DropSequenceOfLostAnalyzer();
        return;
    }
    if (LinkView::RunGoing(*this))
        StopMeasOnLinkLoss(RunBreak::LinkLost);
    StopLink(*this);
    TagWaitTimerIsKilled = 1;
    Timers().KillTimer(TimerId::HardBandInitOn);
    Timers().KillTimer(TimerId::ConnectWaitTimer);
    g_nConnectWaitTicks = 0;
    LinkView::DropWaitingStart(*this);
    // What answers on a port next may be another analyzer: it is asked who it is, as at the
    // program's start.
    g_isSWStart = 1;
    m_devType.clear();
    m_devSN.clear();
    UpdateData(false);
    Timers().SetTimer(TimerId::scanCommtimer, LinkView::kScanPeriodMs);
}
